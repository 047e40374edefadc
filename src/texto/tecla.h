#pragma once

#include <cstddef>
#include <string_view>

namespace quibrel {

/// Whether `codigos`, the bytes read so far at a key wait, make up one
/// whole key: a plain byte, a UTF-8 character, or an escape sequence of a
/// cursor or function key (CSI, SS3, the Linux console's "ESC [ [ A"), a
/// terminal's report (DCS, to ESC \), or an Alt-combination, of such a
/// sequence too (ESC and the sequence). A lone ESC is not whole yet, nor
/// ESC ESC: more may follow.
bool tecla_completa(std::string_view codigos);

/// How many of the first `codigos` make up one whole key; 0 when they only
/// begin one that more codes would finish. Past the codes any key sends,
/// the press is over: junk is taken whole.
std::size_t tamanho_da_tecla(std::string_view codigos);

/// How many of the first `codigos` make up whole keys, one after another;
/// what follows them only begins one.
std::size_t teclas_inteiras(std::string_view codigos);

}  // namespace quibrel
