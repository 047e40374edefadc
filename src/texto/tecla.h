#pragma once

#include <string_view>

namespace quibrel {

/// Whether `codigos`, the bytes read so far at a key wait, make up one
/// whole key: a plain byte, a UTF-8 character, or an escape sequence of a
/// cursor or function key (CSI, SS3, the Linux console's "ESC [ [ A") or
/// of an Alt-combination. A lone ESC is not whole yet: more may follow.
bool tecla_completa(std::string_view codigos);

}  // namespace quibrel
