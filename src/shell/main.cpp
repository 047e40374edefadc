#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "console/consola_posix.h"
#include "console/consola_terminal.h"
#include "console/cp860.h"
#include "disk/completar.h"
#include "shell/mensagens.h"
#include "shell/opcoes.h"
#include "shell/sessao.h"

namespace {

/// The line editor reads the keyboard as UTF-8, whatever the locale says.
void teclado_em_utf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

/// Tab after CD, from the directory that the prompt shows.
std::optional<quibrel::Completacao> completar(quibrel::Consola& consola, std::string_view prompt,
                                              std::string_view linha) {
  if (!prompt.ends_with(quibrel::mensagens::fim_do_prompt)) return std::nullopt;
  prompt.remove_suffix(quibrel::mensagens::fim_do_prompt.size());
  return quibrel::completar_cd(consola, prompt, linha);
}

template <typename C>
int correr(C& consola, const std::function<void()>& sem_dados = {}) {
  const int estado = quibrel::correr_sessao(consola, sem_dados);
  consola.descarregar();
  return estado;
}

int responder(const quibrel::Resposta& resposta) {
  std::fwrite(resposta.saida.data(), 1, resposta.saida.size(), stdout);
  std::fwrite(resposta.erros.data(), 1, resposta.erros.size(), stderr);
  return std::fflush(stdout) == 0 ? resposta.estado : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto pedido = quibrel::interpretar_opcoes(argumentos);
  if (const auto* resposta = std::get_if<quibrel::Resposta>(&pedido)) return responder(*resposta);
  const auto& pasta = std::get<quibrel::PedidoDeSessao>(pedido).pasta;
  if (pasta && ::chdir(pasta->c_str()) != 0) return responder(quibrel::pasta_inacessivel(*pasta, errno));

  // Piped or redirected, the bytes go out and come in as they are.
  const auto conversor = ::isatty(STDOUT_FILENO) ? quibrel::ConversorCp860::criar() : nullptr;
  if (conversor && ::isatty(STDIN_FILENO)) {
    teclado_em_utf8();
    quibrel::ConsolaTerminal consola(".", *conversor, completar);
    return correr(consola, [&consola] {
      consola.descarregar();
      std::fputs(quibrel::dica_sem_ficheiros().c_str(), stderr);
    });
  }
  quibrel::ConsolaPosix consola(".", conversor.get());
  return correr(consola);
}
