// The web build's choice of console. In the page, the page's terminal;
// under node, where the module is given no terminal, the bytes go in and
// out as they are, as the native program does piped.

#include <emscripten.h>
#include <unistd.h>

#include "consola/consola_do_processo.h"
#include "consola/consola_posix.h"
#include "web/consola_web.h"
#include "texto/cp860.h"

EM_JS(int, web_ha_terminal, (), { return Module.consola ? 1 : 0; });

// The page offers a new session once this one is over.
EM_JS(void, web_sessao_acabou, (int estado), {
  if (Module.aoAcabar) Module.aoAcabar(estado);
});

namespace quibrel {

namespace {

/// Each console sends what is left as it goes.
int correr_na_consola_do_modulo(const SessaoNaConsola& sessao) {
  const std::function<void()> sem_dados = [] {};
  const ConversorCp860 conversor = ConversorCp860::criar();
  if (!web_ha_terminal()) {
    ConsolaPosix consola(STDIN_FILENO, ConsolaPosix::Lado::bytes, STDOUT_FILENO, ConsolaPosix::Lado::bytes, conversor);
    return sessao(consola, sem_dados);
  }
  ConsolaWeb consola(conversor);
  return sessao(consola, sem_dados);
}

}  // namespace

int correr_na_consola_do_processo(const SessaoNaConsola& sessao, const std::string&) {
  const int estado = correr_na_consola_do_modulo(sessao);
  web_sessao_acabou(estado);
  return estado;
}

}  // namespace quibrel
