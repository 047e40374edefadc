// The web build's choice of console. In the page, the page's terminal;
// under node, where the module is given no page, the bytes go in and out
// as they are, as the native program does piped. `sem_dados` does nothing
// either way: the page itself says how to open a picture.

#include "programa/consola_do_processo.h"

#include <unistd.h>

#include "consola/consola_posix.h"
#include "texto/cp860.h"
#include "web/consola_web.h"
#include "web/ficheiros_da_pagina.h"
#include "web/pagina_do_modulo.h"

namespace quibrel {

namespace {

/// Each console sends what is left as it goes.
int correr_na_consola_do_modulo(const SessaoNaConsola& sessao) {
  const std::function<void()> sem_dados = [] {};
  const ConversorCp860 conversor = ConversorCp860::criar();
  if (!PaginaDoModulo::ha_pagina()) {
    ConsolaPosix consola(STDIN_FILENO, ConsolaPosix::Lado::bytes, STDOUT_FILENO, ConsolaPosix::Lado::bytes, conversor);
    return sessao(consola, sem_dados);
  }
  PaginaDoModulo pagina;
  ConsolaWeb consola(pagina, conversor);
  return sessao(consola, sem_dados);
}

}  // namespace

int correr_na_consola_do_processo(const SessaoNaConsola& sessao, const std::string&) {
  const int estado = correr_na_consola_do_modulo(sessao);
  PaginaDoModulo::sessao_acabou(estado);
  return estado;
}

std::unique_ptr<FicheirosDados> ficheiros_do_processo() { return ficheiros_da_pagina(); }

}  // namespace quibrel
