/*
 * Hands out a string in order, each read bounded by the caller's limit, por_leitura_ and the bytes
 * left.
 */
#include "falsos/fonte_memoria.h"

#include <algorithm>
#include <cstring>

namespace quibrel {

std::size_t FonteMemoria::ler(char* destino, std::size_t maximo) {
  if (por_leitura_ > 0) maximo = std::min(maximo, por_leitura_);
  const std::size_t n = std::min(maximo, bytes_.size() - lidos_);
  std::memcpy(destino, bytes_.data() + lidos_, n);
  lidos_ += n;
  return n;
}

}  // namespace quibrel
