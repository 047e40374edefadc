#include "falsos/fonte_memoria.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quibrel {

std::size_t FonteMemoria::ler(char* destino, std::size_t maximo) {
  if (por_leitura_ > 0) maximo = std::min(maximo, por_leitura_);
  const std::size_t n = std::min(maximo, bytes_.size() - lidos_);
  std::memcpy(destino, bytes_.data() + lidos_, n);
  lidos_ += n;
  return n;
}

std::uint64_t FonteMemoria::passar_linhas_sem(char a, char b) {
  if (!passa_) return 0;
  const std::size_t com = bytes_.find_first_of(std::string{a, b}, lidos_);
  std::size_t ate = bytes_.size();
  if (com != std::string::npos) {
    // Up to the start of the line that holds it, if that is still to come.
    const std::size_t lf = bytes_.rfind('\n', com);
    if (lf == std::string::npos || lf < lidos_) return 0;
    ate = lf + 1;
  }
  const std::size_t passados = ate - lidos_;
  lidos_ = ate;
  return passados;
}

}  // namespace quibrel
