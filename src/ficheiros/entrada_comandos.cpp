/*
 * Turns a byte stream into lines and key presses; both take their bytes from one buffer through
 * the same method, so a key press consumes the byte right after the last line's LF.
 */
#include "ficheiros/entrada_comandos.h"

#include <utility>

namespace quibrel {

namespace {
constexpr std::size_t tamanho_da_memoria = 4096;
}  // namespace

EntradaComandos::EntradaComandos(std::unique_ptr<FonteBytes> fonte)
    : entrada_(std::move(fonte), tamanho_da_memoria) {}

std::optional<char> EntradaComandos::proximo() {
  if (entrada_.guardados().empty() && !entrada_.ler_mais()) return std::nullopt;
  const char c = entrada_.guardados().front();
  entrada_.tomar(1);
  return c;
}

std::optional<std::string> EntradaComandos::ler_linha(std::size_t maximo) {
  std::string linha;
  bool tomou_algum = false;
  // A CR is held back until the next byte shows whether it ends the line.
  bool cr_pendente = false;
  auto guardar = [&](char c) {
    if (linha.size() < maximo) linha.push_back(c);
  };
  while (const auto c = proximo()) {
    tomou_algum = true;
    if (*c == '\n') return linha;
    // The held CR did not end the line, so it is text: A CR CR LF gives A CR, as only the last CR
    // is dropped.
    if (cr_pendente) guardar('\r');
    cr_pendente = (*c == '\r');
    if (!cr_pendente) guardar(*c);
  }
  // Tells the end of input from an empty line, which returns an empty string above.
  if (!tomou_algum) return std::nullopt;
  if (cr_pendente) guardar('\r');
  return linha;
}

bool EntradaComandos::ler_tecla() { return proximo().has_value(); }

}  // namespace quibrel
