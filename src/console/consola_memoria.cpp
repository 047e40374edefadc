/*
 * Plays a console from memory: reads come from strings, while output, waits and opened names pile
 * up in public members to be compared. Waits return at once, and both kinds pass through one
 * countdown that can raise Ctrl-C at a chosen wait.
 */
#include "console/consola_memoria.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace quibrel {

std::size_t FonteMemoria::ler(char* destino, std::size_t maximo) {
  if (por_leitura_ > 0) maximo = std::min(maximo, por_leitura_);
  // Ten bytes with `por_leitura_` 4 come as 4, 4, 2 and then 0, which is the end.
  const std::size_t n = std::min(maximo, bytes_.size() - lidos_);
  std::memcpy(destino, bytes_.data() + lidos_, n);
  lidos_ += n;
  return n;
}

ConsolaMemoria::ConsolaMemoria(std::string guiao, std::size_t bytes_por_leitura)
    : bytes_por_leitura_(bytes_por_leitura),
      entrada_(std::make_unique<FonteMemoria>(std::move(guiao), bytes_por_leitura)) {}

void ConsolaMemoria::escrever(std::string_view texto) { saida += texto; }

std::optional<std::string> ConsolaMemoria::ler_linha(std::size_t maximo) {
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
  if (espera_ms <= 0) return;
  esperas.push_back({espera_ms, saida.size()});
  contar_espera();
}

void ConsolaMemoria::contar_espera() {
  // From 2, the first wait leaves 1 and the second raises Ctrl-C; at 0 it stays off. Timed waits
  // of 0 ms or less never get here.
  if (ctrl_c_daqui_a_esperas > 0 && --ctrl_c_daqui_a_esperas == 0) interrompido_ = true;
}

bool ConsolaMemoria::interrompido() { return interrompido_; }

void ConsolaMemoria::esquecer_o_escrito() {
  saida.clear();
  esperas.clear();
  teclas.clear();
  abertos.clear();
}

std::optional<LeitorTexto> ConsolaMemoria::abrir(std::string_view nome) {
  const auto ficheiro = ficheiros.find(nome);
  if (ficheiro == ficheiros.end()) return std::nullopt;
  abertos.emplace_back(nome);
  // The reader gets its own copy, so later changes to the map do not reach it.
  return LeitorTexto(std::make_unique<FonteMemoria>(ficheiro->second, bytes_por_leitura_));
}

}  // namespace quibrel
