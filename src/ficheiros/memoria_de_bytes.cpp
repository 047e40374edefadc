#include "ficheiros/memoria_de_bytes.h"

#include <cstring>
#include <utility>

namespace quibrel {

MemoriaDeBytes::MemoriaDeBytes(std::unique_ptr<FonteBytes> fonte, std::size_t tamanho)
    : fonte_(std::move(fonte)), memoria_(tamanho) {}

bool MemoriaDeBytes::ler_mais() {
  if (terminou_ || (interrompido_ && interrompido_())) {
    terminou_ = true;
    return false;
  }
  if (inicio_ > 0) {
    std::memmove(memoria_.data(), memoria_.data() + inicio_, fim_ - inicio_);
    fim_ -= inicio_;
    inicio_ = 0;
  }
  if (fim_ == memoria_.size()) return false;
  char* novos = memoria_.data() + fim_;
  const std::size_t n = fonte_->ler(novos, memoria_.size() - fim_);
  if (n == 0) terminou_ = true;
  fim_ += n;
  return n != 0;
}

bool MemoriaDeBytes::passar_linhas_sem(char a, char b) {
  if (terminou_ || fonte_->passar_linhas_sem(a, b) == 0) return false;
  inicio_ = fim_ = 0;
  return true;
}

}  // namespace quibrel
