/*
 * Measures UTF-8 characters in two steps: the first byte announces a length, then the bytes after
 * it must bear it out. A sequence that fails counts as 1, so a caller stepping by the result still
 * moves past bad bytes.
 */
#include "texto/utf8.h"

namespace quibrel {

std::size_t tamanho_anunciado_utf8(unsigned char primeiro) {
  if (primeiro >= 0xC2 && primeiro <= 0xDF) return 2;
  if (primeiro >= 0xE0 && primeiro <= 0xEF) return 3;
  if (primeiro >= 0xF0 && primeiro <= 0xF4) return 4;
  return 1;
}

std::size_t tamanho_do_caracter_utf8(std::string_view texto) {
  if (texto.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[i]); };
  const unsigned char primeiro = byte(0);
  const std::size_t tamanho = tamanho_anunciado_utf8(primeiro);
  if (tamanho == 1 || texto.size() < tamanho) return 1;
  // The second byte's range is what rules out the overlong forms, the
  // surrogates and what lies above U+10FFFF.
  unsigned char minimo = 0x80;
  unsigned char maximo = 0xBF;
  // E0 80 80 would spell U+0000 in three bytes; 80 is below A0, so the result is 1.
  if (primeiro == 0xE0) minimo = 0xA0;
  if (primeiro == 0xED) maximo = 0x9F;
  if (primeiro == 0xF0) minimo = 0x90;
  if (primeiro == 0xF4) maximo = 0x8F;
  if (byte(1) < minimo || byte(1) > maximo) return 1;
  for (std::size_t i = 2; i < tamanho; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 1;
  }
  return tamanho;
}

}  // namespace quibrel
