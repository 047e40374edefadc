/*
 * Turns the arguments into either a ready answer, printed at once, or a session, run on the
 * console of this process. The exit status comes from whichever of the two ran.
 */
#include <cstdio>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "consola/consola_do_processo.h"
#include "shell/opcoes.h"
#include "shell/sessao.h"

namespace {

int responder(const quibrel::Resposta& resposta) {
  std::fwrite(resposta.saida.data(), 1, resposta.saida.size(), stdout);
  std::fwrite(resposta.erros.data(), 1, resposta.erros.size(), stderr);
  // Output is buffered, so a failed write may show only at the flush; it then replaces the
  // answer's own status.
  return std::fflush(stdout) == 0 ? resposta.estado : EXIT_FAILURE;
}

bool e_uma_pasta(std::string_view caminho) {
  struct stat estado {};
  return ::stat(std::string(caminho).c_str(), &estado) == 0 && S_ISDIR(estado.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the range stays empty.
  const std::vector<std::string_view> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto pedido = quibrel::interpretar_opcoes(argumentos);
  if (const auto* resposta = std::get_if<quibrel::Resposta>(&pedido)) return responder(*resposta);
  if (const auto& pasta = std::get<quibrel::PedidoDeSessao>(pedido).pasta) {
    // Entered before the data files are set up, as they are looked for in the working directory.
    if (const int erro = quibrel::entrar_na_pasta(*pasta)) return responder(quibrel::pasta_inacessivel(*pasta, erro));
  }

  const auto ficheiros = quibrel::ficheiros_do_processo();
  return quibrel::correr_na_consola_do_processo(
      [&ficheiros](quibrel::Consola& consola, const std::function<void()>& sem_dados) {
        return quibrel::correr_sessao(consola, *ficheiros, sem_dados);
      },
      quibrel::dica_sem_ficheiros(quibrel::disco_de_exemplo(e_uma_pasta)));
}
