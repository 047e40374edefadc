/*
 * Writes a listing command's output line by line, with the delay, the page stop and the Ctrl-C
 * check after each write. Once Ctrl-C is seen, `parado_` makes every later call return false
 * without writing.
 */
#include "disk/escrita_paginada.h"

#include "disk/mensagens_disco.h"

namespace quibrel {

namespace {

/// The page counter starts here and a stop comes when it reaches the end,
/// so a page holds 19 written lines.
constexpr int inicio_da_pagina = 3;
constexpr int fim_da_pagina = 22;

}  // namespace

EscritaPaginada::EscritaPaginada(Shell& shell, bool paginar)
    : shell_(shell), paginar_(paginar), contador_de_pagina_(inicio_da_pagina) {}

bool EscritaPaginada::linha(std::string_view texto) {
  if (parado_) return false;
  shell_.consola.escrever(texto);
  // Only the line end goes through `escrever`, so text and line end together cost one delay and
  // count once towards the page.
  return escrever("\n");
}

bool EscritaPaginada::escrever(std::string_view texto) {
  if (parado_) return false;
  Consola& consola = shell_.consola;
  consola.escrever(texto);
  if (shell_.tempo_de_atrazo > 0) consola.esperar(shell_.tempo_de_atrazo);
  // Counts calls, not line ends in `texto`: from 3, the 19th call reaches 22 and stops.
  if (paginar_ && ++contador_de_pagina_ == fim_da_pagina) {
    consola.escrever(mensagens::prima_uma_tecla);
    consola.esperar_tecla();
    // Ctrl-C during the wait skips the continuation text and falls through to the stop below.
    if (!consola.interrompido()) {
      consola.escrever(mensagens::continuacao_antes);
      consola.escrever(continuacao_.empty() ? shell_.path : continuacao_);
      consola.escrever(mensagens::continuacao_depois);
      contador_de_pagina_ = inicio_da_pagina;
    }
  }
  if (!consola.interrompido()) return true;
  consola.escrever("\n");
  parado_ = true;
  return false;
}

}  // namespace quibrel
