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

// The extended mode's texts ("\x84" is "ã", "\x87" "ç").
/// DIR with a pattern that no entry matches.
inline constexpr std::string_view ficheiro_nao_encontrado = "Ficheiro n\x84o encontrado\n\n";
/// TREE where the folder holds no other.
inline constexpr std::string_view nao_ha_subpastas = "N\x84o existem subpastas\n";
/// A drive letter that the picture does not hold.
inline constexpr std::string_view unidade_invalida = "Especifica\x87\x84o de unidade inv\xA0lida\n\n";

}  // namespace quibrel::mensagens
