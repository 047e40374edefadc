#pragma once

#include <string_view>

namespace quibrel {

/// What CLS sends: cursor to the top-left, then blank the screen.
inline constexpr std::string_view sequencia_limpar_ecra = "\x1b[H\x1b[2J";

/// The cursor's shape while typing writes over (an underline, as at a DOS
/// prompt), and the terminal's default shape back.
inline constexpr std::string_view cursor_por_cima = "\x1b[4 q";
inline constexpr std::string_view cursor_por_omissao = "\x1b[0 q";
/// Asks the terminal which shape its cursor has (DECRQSS of DECSCUSR);
/// one that knows answers with the report below, and the shape's number
/// and " q" after it, then ESC \.
inline constexpr std::string_view perguntar_pelo_cursor = "\x1bP$q q\x1b\\";
inline constexpr std::string_view resposta_do_cursor = "\x1bP1$r";

}  // namespace quibrel
