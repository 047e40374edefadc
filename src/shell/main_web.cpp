// The web build's main. In the page the session runs on the page's
// terminal; under node, where no terminal is given, it reads its script
// from standard input and writes the code page 860 bytes themselves, as the
// native program does when piped.

#include <emscripten.h>

#include <optional>
#include <string_view>

#include "console/consola_posix.h"
#include "console/consola_web.h"
#include "console/cp860.h"
#include "disk/completar.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"

EM_JS(int, web_ha_terminal, (), { return Module.consola ? 1 : 0; });

// The page offers a new session once this one is over.
EM_JS(void, web_sessao_acabou, (int estado), {
  if (Module.aoAcabar) Module.aoAcabar(estado);
});

namespace {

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

int sessao() {
  if (!web_ha_terminal()) {
    quibrel::ConsolaPosix consola(".");
    return correr(consola);
  }
  const auto conversor = quibrel::ConversorCp860::criar();
  quibrel::ConsolaWeb consola(*conversor, completar);
  return correr(consola);
}

}  // namespace

int main() {
  const int estado = sessao();
  web_sessao_acabou(estado);
  return estado;
}
