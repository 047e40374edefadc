#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "consola/completador.h"
#include "ficheiros/ficheiros_dados.h"
#include "ficheiros/leitor_texto.h"

namespace quibrel {

/// A screenful of names: past this many, Tab asks before it lists them.
inline constexpr std::size_t maximo_de_nomes_mostrados = 100;

/// Tab after "CD " or "CD\": `linha` is the text before the cursor and
/// `path` the current directory. Offers the directories directly below the
/// path the completed text would reach, from the headers of DISCO.TXT read
/// afresh; past a screenful of them, only how many there are and what
/// lists them all, reading the file afresh again. Nothing when the line is
/// no such CD or no directory fits. However many the listing holds, it
/// keeps no more than a screenful of names.
std::optional<Completacao> completar_cd(FicheirosDados& ficheiros, std::string_view path, std::string_view linha);

/// Hands to `cada` the name of each directory directly below `base` (a
/// path that ends with a backslash) that starts with `parcial`, a-z case
/// aside, in the form and the order the file writes them, each name once.
void por_cada_directorio_abaixo(LeitorTexto& disco, std::string_view base, std::string_view parcial,
                                const std::function<void(std::string_view nome)>& cada);

}  // namespace quibrel
