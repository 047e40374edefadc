/*
 * Cuts a byte source into lines and single keys, both taken from one buffer whose unread part runs
 * from inicio_ to fim_. It is refilled only when used up, and after an empty read the source is
 * not asked again.
 */
#include "console/entrada_comandos.h"

#include <utility>

namespace quibrel {

namespace {
constexpr std::size_t tamanho_da_memoria = 4096;
}  // namespace

EntradaComandos::EntradaComandos(std::unique_ptr<FonteBytes> fonte)
    : fonte_(std::move(fonte)), memoria_(tamanho_da_memoria) {}

bool EntradaComandos::encher() {
  if (terminou_) return false;
  inicio_ = 0;
  fim_ = fonte_->ler(memoria_.data(), memoria_.size());
  if (fim_ == 0) terminou_ = true;
  return fim_ != 0;
}

std::optional<std::string> EntradaComandos::ler_linha(std::size_t maximo) {
  std::string linha;
  bool tomou_algum = false;
  // A CR is held back until the next byte shows whether it ends the line.
  bool cr_pendente = false;
  auto guardar = [&](char c) {
    // Bytes beyond the limit are dropped but still consumed, so they never turn into the next
    // line.
    if (linha.size() < maximo) linha.push_back(c);
  };
  while (inicio_ < fim_ || encher()) {
    const char c = memoria_[inicio_++];
    tomou_algum = true;
    if (c == '\n') return linha;
    if (cr_pendente) guardar('\r');
    // "a\r\r\n" gives "a\r": only the last CR belongs to the line end.
    cr_pendente = (c == '\r');
    if (!cr_pendente) guardar(c);
  }
  if (!tomou_algum) return std::nullopt;
  if (cr_pendente) guardar('\r');
  return linha;
}

bool EntradaComandos::ler_tecla() {
  if (inicio_ == fim_ && !encher()) return false;
  ++inicio_;
  return true;
}

}  // namespace quibrel
