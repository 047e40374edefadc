#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/consola_posix.h"
#include "console/consola_terminal.h"
#include "console/cp860.h"
#include "disk/completar.h"
#include "shell/mensagens.h"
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
int correr(C& consola) {
  const int estado = quibrel::correr_sessao(consola);
  consola.descarregar();
  return estado;
}

}  // namespace

int main() {
  // Piped or redirected, the bytes go out and come in as they are.
  const auto conversor = ::isatty(STDOUT_FILENO) ? quibrel::ConversorCp860::criar() : nullptr;
  if (conversor && ::isatty(STDIN_FILENO)) {
    teclado_em_utf8();
    quibrel::ConsolaTerminal consola(".", *conversor, completar);
    return correr(consola);
  }
  quibrel::ConsolaPosix consola(".", conversor.get());
  return correr(consola);
}
