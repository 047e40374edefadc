/*
 * Plays the console from one scripted stream that feeds both lines and keys, so what one takes the
 * other no longer sees. Recorded waits hold sizes of the output string, and are therefore cleared
 * together with it. Ctrl-C is a flag that two countdowns raise and the next line read lowers.
 */
#include "falsos/consola_memoria.h"

#include <memory>

#include "falsos/fonte_memoria.h"

namespace quibrel {

ConsolaMemoria::ConsolaMemoria(std::string guiao, std::size_t bytes_por_leitura)
    : entrada_(std::make_unique<FonteMemoria>(std::move(guiao), bytes_por_leitura)) {}

void ConsolaMemoria::escrever(std::string_view texto) { saida += texto; }

std::optional<std::string> ConsolaMemoria::ler_linha(std::string_view prompt, const Completador& completar,
                                                    std::size_t maximo) {
  saida += prompt;
  ultimo_completador = completar;
  interrompido_ = false;
  return entrada_.ler_linha(maximo);
}

void ConsolaMemoria::limpar_ecra() { saida += sequencia_limpar_ecra; }

void ConsolaMemoria::esperar_tecla() {
  teclas.push_back(saida.size());
  contar_espera();
  // Ctrl-C instead of a key: no key is taken.
  if (!interrompido_) entrada_.ler_tecla();
}

void ConsolaMemoria::esperar(int espera_ms) {
  // A wait of 0 ms or less is not recorded and does not move the Ctrl-C countdown.
  if (espera_ms <= 0) return;
  esperas.push_back({espera_ms, saida.size()});
  contar_espera();
}

void ConsolaMemoria::contar_espera() {
  // From 2, the first wait leaves 1 and the second reaches 0 and raises the flag; at 0 the
  // countdown stays idle.
  if (ctrl_c_daqui_a_esperas > 0 && --ctrl_c_daqui_a_esperas == 0) interrompido_ = true;
}

bool ConsolaMemoria::interrompido() {
  if (ctrl_c_daqui_a_perguntas > 0 && --ctrl_c_daqui_a_perguntas == 0) interrompido_ = true;
  return interrompido_;
}

void ConsolaMemoria::esquecer_o_escrito() {
  saida.clear();
  esperas.clear();
  teclas.clear();
}

}  // namespace quibrel
