// The native build's choice of console. Standard input and output both a
// terminal: the terminal console, where `sem_dados` writes the hint to
// standard error after what the session wrote so far. Otherwise the bytes
// go out and come in as they are, as UTF-8 when only standard output is a
// terminal, and `sem_dados` does nothing.

#include "programa/consola_do_processo.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "consola/consola_posix.h"
#include "consola/consola_terminal.h"
#include "ficheiros/ficheiros_pasta.h"
#include "texto/cp860.h"

namespace quibrel {

namespace {

/// A terminal that can be driven: one that says it cannot move its cursor
/// (TERM=dumb) gets its lines read as it hands them over.
bool terminal_a_conduzir() {
  const char* tipo = std::getenv("TERM");
  return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && !(tipo != nullptr && std::strcmp(tipo, "dumb") == 0);
}

/// Ctrl-\ or a fatal error leaves no core file in the data folder: the
/// program writes no file.
void sem_ficheiro_core() {
  rlimit limite{};
  if (::getrlimit(RLIMIT_CORE, &limite) != 0) return;
  limite.rlim_cur = 0;
  ::setrlimit(RLIMIT_CORE, &limite);
}

template <typename C>
int correr(C& consola, const SessaoNaConsola& sessao, const std::function<void()>& sem_dados) {
  const int estado = sessao(consola, sem_dados);
  consola.descarregar();
  return estado;
}

}  // namespace

int correr_na_consola_do_processo(const SessaoNaConsola& sessao, const std::string& dica) {
  sem_ficheiro_core();
  const ConversorCp860 conversor = ConversorCp860::criar();
  if (terminal_a_conduzir()) {
    ConsolaTerminal consola(STDIN_FILENO, STDOUT_FILENO, conversor);
    return correr(consola, sessao, [&consola, &dica] {
      // Below the start-up lines, before the first prompt.
      consola.descarregar();
      std::fputs(dica.c_str(), stderr);
    });
  }
  const auto lado = [](int fd) { return ::isatty(fd) ? ConsolaPosix::Lado::terminal : ConsolaPosix::Lado::bytes; };
  ConsolaPosix consola(STDIN_FILENO, lado(STDIN_FILENO), STDOUT_FILENO, lado(STDOUT_FILENO), conversor);
  return correr(consola, sessao, [] {});
}

std::unique_ptr<FicheirosDados> ficheiros_do_processo() { return std::make_unique<FicheirosPasta>("."); }

}  // namespace quibrel
