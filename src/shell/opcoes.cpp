#include "shell/opcoes.h"

#include "texto/mensagens_utf8.h"
#include "versao.h"

namespace quibrel {

namespace {

constexpr std::string_view nome_do_programa = "quibrel";

Resposta erro(std::string_view texto) {
  return Resposta{"", std::string(nome_do_programa) + ": " + std::string(texto) + "\n",
                  estado_de_erro_de_utilizacao};
}

std::string texto_de_ajuda() {
  // The literals are split after \xAD because the "da" that follows would be read as more hex
  // digits of the escape.
  return "Utiliza\xC3\xA7\xC3\xA3o: quibrel [PASTA]\n"
         "\n"
         "Um prompt de DOS sobre a imagem guardada de um disco: CD, DIR e VER respondem\n"
         "com DISCO.TXT, DISCOH.TXT e VER.TXT da pasta actual ou, se a der, de PASTA.\n"
         "No prompt, AJUDA mostra os comandos e SAIR termina.\n"
         "\n"
         "  -h, --help   mostra esta ajuda\n"
         "  --version    mostra a vers\xC3\xA3o\n"
         "\n"
         "A imagem de um disco faz-se com quibrel-mkdisco; h\xC3\xA1 um disco de exemplo em\n"
         QUIBREL_DISCO_DE_EXEMPLO ".\n"
         "\n"
         "Sa\xC3\xAD" "da: 0 depois de SAIR ou EXIT; 1 quando a sa\xC3\xAD" "da deixou de se poder escrever;\n"
         "2 erro de utiliza\xC3\xA7\xC3\xA3o ou PASTA onde n\xC3\xA3o se pode entrar.\n";
}

}  // namespace

// The first argument that settles the answer wins: "A --help" gives the help, but "A B --help"
// gives the error about B, which is met first.
PedidoDaLinhaDeComando interpretar_opcoes(std::span<const std::string_view> argumentos) {
  PedidoDeSessao sessao;
  bool so_operandos = false;
  for (const std::string_view argumento : argumentos) {
    // Only the first "--" is dropped; whatever follows is a folder even with a dash, so "-- -h"
    // asks for the folder "-h".
    if (!so_operandos && argumento == "--") {
      so_operandos = true;
      continue;
    }
    // A lone "-" counts as a folder, and so does an empty argument, as it has no leading dash.
    if (so_operandos || argumento == "-" || !argumento.starts_with("-")) {
      if (sessao.pasta) return erro("s\xC3\xB3 pode haver uma PASTA (a mais: " + mostrar(argumento) + ")");
      sessao.pasta = std::string(argumento);
      continue;
    }
    if (argumento == "-h" || argumento == "--help") return Resposta{texto_de_ajuda(), "", 0};
    if (argumento == "--version") return Resposta{"quibrel " + std::string(versao) + "\n", "", 0};
    return erro("op\xC3\xA7\xC3\xA3o desconhecida: " + mostrar(argumento) + " (veja quibrel --help)");
  }
  return sessao;
}

Resposta pasta_inacessivel(std::string_view pasta, int numero) {
  return erro("n\xC3\xA3o se pode entrar na pasta " + mostrar(pasta) + ": " + descricao_do_erro(numero));
}

std::string_view disco_de_exemplo(const std::function<bool(std::string_view pasta)>& existe) {
  constexpr std::string_view instalado = QUIBREL_DISCO_DE_EXEMPLO;
  constexpr std::string_view das_fontes = QUIBREL_DISCO_DAS_FONTES;
  return !existe(instalado) && existe(das_fontes) ? das_fontes : instalado;
}

std::string dica_sem_ficheiros(std::string_view disco) {
  return std::string(nome_do_programa) +
         ": n\xC3\xA3o h\xC3\xA1 aqui DISCO.TXT, DISCOH.TXT nem VER.TXT; fa\xC3\xA7" "a-os com quibrel-mkdisco, "
         "ou experimente o disco de exemplo: quibrel " + std::string(disco) + "\n";
}

}  // namespace quibrel
