#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consola/completador.h"
#include "ficheiros/ficheiros_dados.h"
#include "ficheiros/leitor_texto.h"

namespace quibrel {

/// Tab after "CD " or "CD\": `linha` is the text before the cursor and
/// `path` the current directory. Offers the directories directly below the
/// path the completed text would reach, from the headers of DISCO.TXT read
/// afresh. Nothing when the line is no such CD or no directory fits.
std::optional<Completacao> completar_cd(FicheirosDados& ficheiros, std::string_view path, std::string_view linha);

/// The names of the directories directly below `base` (a path that ends
/// with a backslash) that start with `parcial`, a-z case aside: in the form
/// the file writes them, sorted, each once.
std::vector<std::string> directorios_abaixo(LeitorTexto& disco, std::string_view base,
                                            std::string_view parcial);

}  // namespace quibrel
