// The web build's main. In the page the session runs on the page's
// terminal; under node, where no terminal is given, it reads its script
// from standard input and writes the code page 860 bytes themselves, as the
// native program does when piped. Either way the data files are those the
// page put in the module's working folder.

#include <emscripten.h>

#include "console/consola_posix.h"
#include "console/consola_web.h"
#include "console/cp860.h"
#include "console/ficheiros_pasta.h"
#include "shell/sessao.h"

EM_JS(int, web_ha_terminal, (), { return Module.consola ? 1 : 0; });

// The page offers a new session once this one is over.
EM_JS(void, web_sessao_acabou, (int estado), {
  if (Module.aoAcabar) Module.aoAcabar(estado);
});

namespace {

template <typename C>
int correr(C& consola, quibrel::FicheirosDados& ficheiros) {
  const int estado = quibrel::correr_sessao(consola, ficheiros);
  consola.descarregar();
  return estado;
}

int sessao() {
  quibrel::FicheirosPasta ficheiros(".");
  if (!web_ha_terminal()) {
    quibrel::ConsolaPosix consola;
    return correr(consola, ficheiros);
  }
  const auto conversor = quibrel::ConversorCp860::criar();
  quibrel::ConsolaWeb consola(*conversor);
  return correr(consola, ficheiros);
}

}  // namespace

int main() {
  const int estado = sessao();
  web_sessao_acabou(estado);
  return estado;
}
