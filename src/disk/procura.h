#pragma once

#include <string>
#include <string_view>

#include "ficheiros/leitor_texto.h"

namespace quibrel {

/// Reads pieces of 255 bytes until one is the header `esperado`, which is
/// left in `linha`; false when the file ends first, with `linha` then holding
/// no piece in particular.
bool procurar_cabecalho(LeitorTexto& ficheiro, std::string_view esperado, std::string& linha);

/// Reads pieces of 80 bytes until one is the totals line, which is left in
/// `linha`; false when the file ends first, as for `procurar_cabecalho`.
bool procurar_totais(LeitorTexto& ficheiro, std::string& linha);

}  // namespace quibrel
