// The web build's choice of console. In the page, the page's terminal;
// under node, where the module is given no page, the bytes go in and out
// as they are, as the native program does piped.

#include <unistd.h>

#include <cerrno>

#include "consola/consola_do_processo.h"
#include "consola/consola_posix.h"
#include "texto/cp860.h"
#include "web/consola_web.h"
#include "web/pagina_do_modulo.h"

namespace quibrel {

namespace {

/// Each console sends what is left as it goes.
int correr_na_consola_do_modulo(const SessaoNaConsola& sessao) {
  const std::function<void()> sem_dados = [] {};
  if (!PaginaDoModulo::ha_pagina()) {
    ConsolaPosix consola;
    return sessao(consola, sem_dados);
  }
  const auto conversor = ConversorCp860::criar();
  PaginaDoModulo pagina;
  ConsolaWeb consola(pagina, *conversor);
  return sessao(consola, sem_dados);
}

}  // namespace

int correr_na_consola_do_processo(const SessaoNaConsola& sessao, const std::string&) {
  const int estado = correr_na_consola_do_modulo(sessao);
  PaginaDoModulo::sessao_acabou(estado);
  return estado;
}

int entrar_na_pasta(const std::string& pasta) { return ::chdir(pasta.c_str()) == 0 ? 0 : errno; }

}  // namespace quibrel
