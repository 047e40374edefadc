/*
 * Holds a stream's unread bytes between inicio_ and fim_ in a fixed, page-aligned stretch.
 * ler_mais moves them and reads after them; terminou_, once set, stops every later read.
 */
#include "ficheiros/memoria_de_bytes.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace quibrel {

MemoriaDeBytes::MemoriaDeBytes(std::unique_ptr<FonteBytes> fonte, std::size_t tamanho)
    : fonte_(std::move(fonte)), memoria_(tamanho + pagina), tamanho_(tamanho) {
  const auto endereco = reinterpret_cast<std::uintptr_t>(memoria_.data());
  // The extra page pays for this shift: an address 16 past a boundary moves by 4080, and the outer
  // remainder gives 0 on a boundary.
  base_ = memoria_.data() + (pagina - endereco % pagina) % pagina;
}

bool MemoriaDeBytes::ler_mais() {
  if (terminou_ || (interrompido_ && interrompido_())) {
    terminou_ = true;
    return false;
  }
  const std::size_t guardados = fim_ - inicio_;
  if (guardados == tamanho_) return false;
  // Right before a page boundary when there is room after it, else at the front.
  std::size_t novos = (guardados + pagina - 1) / pagina * pagina;
  // With 5000 held and tamanho_ 8192, novos would be 8192 and leave no room, so the bytes go to
  // the front.
  if (novos >= tamanho_) novos = guardados;
  if (inicio_ != novos - guardados) std::memmove(base_ + novos - guardados, base_ + inicio_, guardados);
  inicio_ = novos - guardados;
  fim_ = novos;
  const std::size_t n = fonte_->ler(base_ + fim_, tamanho_ - fim_);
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
