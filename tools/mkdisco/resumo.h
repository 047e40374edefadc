#pragma once

#include <optional>
#include <string>
#include <string_view>

// The line that ends a run that wrote its picture: what the picture holds,
// as its DISCO.TXT ends with it, and the command that browses it.
namespace quibrel::mkdisco {

/// The totals at the end of the DISCO.TXT in the folder `pasta` (an open
/// descriptor), in UTF-8 with their blanks folded: "88 ficheiro(s)
/// 3.175.136 bytes; 24 pasta(s) 17.784.832 bytes livres". Only the file's
/// last bytes are read, however big it is.
std::optional<std::string> totais_da_imagem(int pasta);

/// How to start the shell on the folder `caminho`: the quibrel beside this
/// program, by its name alone when PATH finds this one, else by its path;
/// plain "quibrel" when there is none beside it.
std::string comando_que_a_mostra(std::string_view caminho);

}  // namespace quibrel::mkdisco
