#pragma once

#include <string_view>

// DOS wildcards on the names of a listing's entries, compared as the shell
// compares names: a-z and A-Z alike, every other byte as itself.
namespace quibrel {

/// Whether `nome` is one of the names `padrao` stands for. Both split at
/// their last dot into a name and an extension, each matched on its own:
/// "*" stands for any run of characters, "?" for one character or, at the
/// end of its part, for none. A pattern without a dot stands for any
/// extension ("COMMAND" is "COMMAND.*", "*" is "*.*"); "*." takes only the
/// names without one.
bool corresponde(std::string_view padrao, std::string_view nome);

/// The characters after the pattern's last wildcard, which every name it
/// stands for ends with (a-z case aside): so a search can pass over lines
/// that cannot hold a match without reading them as entries.
std::string_view fim_fixo(std::string_view padrao);

}  // namespace quibrel
