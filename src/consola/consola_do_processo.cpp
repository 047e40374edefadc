/*
 * Chooses the console by what standard input and output are, runs the session on it and flushes
 * what is left: the line-editing terminal needs both to be terminals and a converter, and every
 * other case gets the byte console.
 */
#include "consola/consola_do_processo.h"

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "consola/consola_posix.h"
#include "consola/consola_terminal.h"
#include "texto/cp860.h"

namespace quibrel {

namespace {

/// The line editor reads the keyboard as UTF-8, whatever the locale says.
void teclado_em_utf8() {
  // Must come first: nl_langinfo reports on the locale in force, not on the environment.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// A template because descarregar is not part of the Consola interface.
template <typename C>
int correr(C& consola, const SessaoNaConsola& sessao, const std::function<void()>& sem_dados) {
  const int estado = sessao(consola, sem_dados);
  consola.descarregar();
  return estado;
}

}  // namespace

int correr_na_consola_do_processo(const SessaoNaConsola& sessao, const std::string& dica) {
  const auto conversor = ::isatty(STDOUT_FILENO) ? ConversorCp860::criar() : nullptr;
  if (conversor && ::isatty(STDIN_FILENO)) {
    teclado_em_utf8();
    ConsolaTerminal consola(*conversor);
    return correr(consola, sessao, [&consola, &dica] {
      // Below the start-up lines, before the first prompt.
      consola.descarregar();
      std::fputs(dica.c_str(), stderr);
    });
  }
  ConsolaPosix consola(conversor.get());
  return correr(consola, sessao, [] {});
}

// errno is read only once chdir has failed; after a success it may hold an older error.
int entrar_na_pasta(const std::string& pasta) { return ::chdir(pasta.c_str()) == 0 ? 0 : errno; }

}  // namespace quibrel
