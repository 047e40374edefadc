#include "console/leitor_texto.h"

#include <algorithm>
#include <utility>

namespace quibrel {

namespace {
constexpr std::size_t tamanho_da_memoria = 64 * 1024;
constexpr char ctrl_z = '\x1a';
}  // namespace

LeitorTexto::LeitorTexto(std::unique_ptr<FonteBytes> fonte)
    : fonte_(std::move(fonte)), memoria_(tamanho_da_memoria) {}

bool LeitorTexto::encher() {
  if (terminou_) return false;
  inicio_ = 0;
  fim_ = fonte_->ler(memoria_.data(), memoria_.size());
  if (fim_ == 0) terminou_ = true;
  return fim_ != 0;
}

bool LeitorTexto::ler_pedaco(std::string& linha, std::size_t capacidade) {
  char pedaco[capacidade_longa];
  const std::size_t limite = std::min(capacidade, capacidade_longa) - 1;
  std::size_t tomados = 0;
  while (tomados < limite) {
    if (inicio_ == fim_ && !encher()) break;
    const char c = memoria_[inicio_];
    if (c == ctrl_z) {
      terminou_ = true;
      inicio_ = fim_ = 0;
      break;
    }
    ++inicio_;
    if (c == '\r') continue;
    pedaco[tomados++] = c;
    if (c == '\n') break;
  }
  if (tomados == 0) return false;
  linha.assign(pedaco, tomados);
  return true;
}

}  // namespace quibrel
