#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/comandos.h"
#include "shell/mensagens.h"

namespace quibrel {

namespace {

constexpr std::int16_t maximo_atrazo_ms = 2000;
/// The argument of DELAY is read from here, wherever DELAY stands in the line.
constexpr std::size_t fim_de_delay_sozinho = 5;
constexpr std::size_t inicio_do_argumento = 6;

bool e_espaco(char c) { return c == ' ' || (c >= '\x09' && c <= '\x0d'); }

/// Leading blanks, an optional sign, then digits; no digits reads as 0.
/// Anything outside 0..2000 comes back as -1, however many digits it has.
int ler_atrazo(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && e_espaco(texto[i])) ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  long valor = 0;
  for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
    valor = valor * 10 + (texto[i] - '0');
    if (valor > maximo_atrazo_ms) return -1;
  }
  return negativo && valor != 0 ? -1 : static_cast<int>(valor);
}

}  // namespace

void atraza_os_dirs(Shell& shell, std::string_view linha) {
  if (linha.size() == fim_de_delay_sozinho) {
    shell.consola.escrever(mensagens::atrazo_antes);
    shell.consola.escrever(std::to_string(shell.tempo_de_atrazo));
    shell.consola.escrever(mensagens::atrazo_depois);
    return;
  }
  const int atrazo = ler_atrazo(linha.substr(std::min(inicio_do_argumento, linha.size())));
  if (atrazo >= 0) {
    shell.tempo_de_atrazo = static_cast<std::int16_t>(atrazo);
    return;
  }
  // A value out of range leaves no pause at all rather than the one before,
  // as it always did.
  shell.tempo_de_atrazo = 0;
  shell.consola.escrever(mensagens::atrazo_grande_de_mais);
  shell.consola.escrever(mensagens::atrazos_validos);
}

}  // namespace quibrel
