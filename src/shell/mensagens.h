#pragma once

#include <string_view>

// Every text the shell itself writes, as code page 860 bytes ("\xA2" is "ó",
// "\x84" "ã", "\xA0" "á", "\x87" "ç", "\x94" "õ"). A literal is split where
// the letter after an escape could be read as one more hex digit. The disk
// commands' texts are in disk/mensagens_disco.h.
namespace quibrel::mensagens {

inline constexpr std::string_view banner = "Quibrel 1.0\n";

inline constexpr std::string_view principal_encontrado = "Ficheiro de dados principal encontrado\n";
inline constexpr std::string_view principal_nao_encontrado =
    "Ficheiro de dados principal n\x84o encontrado\n";
inline constexpr std::string_view auxiliares_encontrado = "Ficheiro de dados auxiliares encontrado\n";
inline constexpr std::string_view auxiliares_nao_encontrado =
    "Ficheiro de dados auxiliares n\x84o encontrado\n";
inline constexpr std::string_view informacoes_encontrado =
    "Ficheiro de informa\x87\x94" "es gerais encontrado\n";
inline constexpr std::string_view informacoes_nao_encontrado =
    "Ficheiro de informa\x87\x94" "es gerais n\x84o encontrado\n";

/// The prompt is `path` followed by this.
inline constexpr std::string_view fim_do_prompt = " > ";
inline constexpr std::string_view comando_invalido = "Comando ou nome de ficheiro inv\xA0lido\n\n";

/// The help's first text, also written on the way out.
inline constexpr std::string_view titulo = "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n";
inline constexpr std::string_view ajuda[] = {
    titulo,
    "Comandos disponiveis:\n\n",
    " CLS\n",
    " CD <direct\xA2rio>\n",
    " SAIR ou EXIT\n",
    " DIR </p/ah>\n",
    " VER\n",
    " DELAY <0-2000>\n",
    " AJUDA ou HELP\n\n",
};

/// What the extended mode adds, after the help's texts.
inline constexpr std::string_view ajuda_alargada[] = {
    "Modo alargado:\n\n",
    " DIR <padr\x84o> </s/b/w/p/ah>   (* e ? como no DOS)\n",
    " TREE </f/a>\n",
    " A: a Z:   muda de unidade\n\n",
};

/// "Atrazo do sistema: %d\n"
inline constexpr std::string_view atrazo_antes = "Atrazo do sistema: ";
inline constexpr std::string_view atrazo_depois = "\n";
inline constexpr std::string_view atrazo_grande_de_mais =
    "Defini\x87\x84o de atrazo do sistema grande de mais.\n";
inline constexpr std::string_view atrazos_validos = "Valores v\xA0lidos entre 0 e 2000.\n\n";

}  // namespace quibrel::mensagens
