#pragma once

#include <string_view>

// The texts the disk commands write, as code page 860 bytes ("\xA2" is "ó",
// "\xA0" "á", "\x87" "ç"); the shell's own are in shell/mensagens.h.
namespace quibrel::mensagens {

inline constexpr std::string_view directorio_invalido = "Direct\xA2rio inv\xA0lido\n\n";

inline constexpr std::string_view prima_uma_tecla = "Prima uma tecla para continuar . . .\n\n";
/// "(continuaçao de %s)\n"
inline constexpr std::string_view continuacao_antes = "(continua\x87" "ao de ";
inline constexpr std::string_view continuacao_depois = ")\n";

}  // namespace quibrel::mensagens
