/*
 * Plays a page from a script: writes and waits are recorded, key batches are handed out in order,
 * and a batch or a countdown can raise the Ctrl-C flag, which holds until it is forgotten.
 */
#include "falsos/pagina_memoria.h"

#include <stdexcept>

namespace quibrel {

bool PaginaMemoria::escrever(std::string_view utf8) {
  ecra += utf8;
  escritas.emplace_back(utf8);
  // The write is already counted here, so with 3 the third and sixth report the screen behind.
  const bool atrasado = atrasado_a_cada > 0 && escritas.size() % atrasado_a_cada == 0;
  if (atrasado) ++atrasos;
  return atrasado;
}

std::string PaginaMemoria::ler_teclas(std::size_t maximo) {
  if (lotes.empty()) throw std::logic_error("the page's script has no keys left");
  std::string lote = std::move(lotes.front());
  lotes.pop_front();
  if (lote == ctrl_c_premido) {
    ctrl_c_ = true;
    return {};
  }
  if (lote.size() > maximo) {
    // What does not fit goes back to the front, so the next read continues the same batch.
    lotes.push_front(lote.substr(maximo));
    lote.resize(maximo);
  }
  return lote;
}

void PaginaMemoria::esperar(int espera_ms) {
  esperas.push_back(espera_ms);
  if (ctrl_c_daqui_a_esperas > 0 && --ctrl_c_daqui_a_esperas == 0) ctrl_c_ = true;
}

bool PaginaMemoria::ctrl_c() {
  if (ctrl_c_daqui_a_perguntas > 0 && --ctrl_c_daqui_a_perguntas == 0) ctrl_c_ = true;
  return ctrl_c_;
}

}  // namespace quibrel
