#pragma once

#include <string_view>

namespace quibrel {

/// What CLS sends: cursor to the top-left, then blank the screen.
inline constexpr std::string_view sequencia_limpar_ecra = "\x1b[H\x1b[2J";

/// The cursor's shape while typing writes over (an underline, as at a DOS
/// prompt), and the terminal's own shape back.
inline constexpr std::string_view cursor_por_cima = "\x1b[4 q";
inline constexpr std::string_view cursor_proprio = "\x1b[0 q";

}  // namespace quibrel
