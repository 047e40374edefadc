// The program: its options, the folder it is asked to enter, and the
// session on the console this build chose (consola_do_processo.h).

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "programa/consola_do_processo.h"
#include "shell/opcoes.h"
#include "shell/sessao.h"

namespace {

/// Makes `pasta` the working directory: 0, or the errno when it cannot be
/// entered.
int entrar_na_pasta(const std::string& pasta) { return ::chdir(pasta.c_str()) == 0 ? 0 : errno; }

int responder(const quibrel::Resposta& resposta) {
  std::fwrite(resposta.saida.data(), 1, resposta.saida.size(), stdout);
  std::fwrite(resposta.erros.data(), 1, resposta.erros.size(), stderr);
  return std::fflush(stdout) == 0 ? resposta.estado : EXIT_FAILURE;
}

bool e_uma_pasta(std::string_view caminho) {
  struct stat estado {};
  return ::stat(std::string(caminho).c_str(), &estado) == 0 && S_ISDIR(estado.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto pedido = quibrel::interpretar_opcoes(argumentos);
  if (const auto* resposta = std::get_if<quibrel::Resposta>(&pedido)) return responder(*resposta);
  const auto& sessao = std::get<quibrel::PedidoDeSessao>(pedido);
  if (sessao.pasta) {
    if (const int erro = entrar_na_pasta(*sessao.pasta)) return responder(quibrel::pasta_inacessivel(*sessao.pasta, erro));
  }
  const auto modo = sessao.alargado ? quibrel::Modo::alargado : quibrel::Modo::normal;

  const auto ficheiros = quibrel::ficheiros_do_processo();
  return quibrel::correr_na_consola_do_processo(
      [&ficheiros, modo](quibrel::Consola& consola, const std::function<void()>& sem_dados) {
        return quibrel::correr_sessao(consola, *ficheiros, sem_dados, modo);
      },
      quibrel::dica_sem_ficheiros(quibrel::disco_de_exemplo(e_uma_pasta)));
}
