#include "texto/tecla.h"

#include <algorithm>
#include <cstddef>

#include "texto/utf8.h"

namespace quibrel {

namespace {

constexpr char esc = '\x1b';
/// No key sends more codes than this.
constexpr std::size_t maximo_de_codigos = 32;

bool caracter_completo(std::string_view codigos) {
  return !codigos.empty() && codigos.size() >= tamanho_anunciado_utf8(static_cast<unsigned char>(codigos.front()));
}

/// After "ESC [": parameter and intermediate bytes until a final byte.
bool csi_completa(std::string_view resto) {
  if (resto.empty()) return false;
  // The second "[" is itself in the final byte range; without this case the key would end there
  // and its last letter would be left as typed text.
  if (resto.front() == '[') return resto.size() >= 2;
  for (const char c : resto) {
    if (c >= 0x40 && c <= 0x7E) return true;
  }
  return false;
}

/// Whether `c`, right after an Esc, starts a cursor or function key's
/// sequence (CSI, SS3).
bool inicio_de_sequencia(char c) { return c == '[' || c == 'O'; }

}  // namespace

bool tecla_completa(std::string_view codigos) {
  if (codigos.empty()) return false;
  if (codigos.front() != esc) return caracter_completo(codigos);
  if (codigos.size() == 1) return false;
  switch (codigos[1]) {
    case '[':
      return csi_completa(codigos.substr(2));
    case 'O':
      return codigos.size() >= 3;
    case 'P':
      // A terminal's report (DCS), to its string terminator ESC \.
      return codigos.size() >= 4 && codigos.ends_with("\x1b\\");
    case esc:
      // Esc and a whole key's sequence: that key with Alt, as rxvt sends it.
      return codigos.size() > 2 && inicio_de_sequencia(codigos[2]) && tecla_completa(codigos.substr(1));
    default:
      return caracter_completo(codigos.substr(1));
  }
}

std::size_t tamanho_da_tecla(std::string_view codigos) {
  // Esc Esc is a key of its own unless a sequence follows it at once.
  if (codigos.size() > 2 && codigos[0] == esc && codigos[1] == esc && !inicio_de_sequencia(codigos[2])) return 2;
  for (std::size_t tamanho = 1; tamanho <= std::min(codigos.size(), maximo_de_codigos); ++tamanho) {
    if (tecla_completa(codigos.substr(0, tamanho))) return tamanho;
  }
  return codigos.size() >= maximo_de_codigos ? maximo_de_codigos : 0;
}

std::size_t teclas_inteiras(std::string_view codigos) {
  std::size_t inteiras = 0;
  while (const std::size_t tamanho = tamanho_da_tecla(codigos.substr(inteiras))) inteiras += tamanho;
  return inteiras;
}

}  // namespace quibrel
