#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ficheiros/fonte_bytes.h"

namespace quibrel {

/// A FonteBytes over a copy of a string. With `por_leitura` above 0 no read
/// gives more than that many bytes, as a pipe or a slow disk may do. With
/// `passa`, it passes over every line it may when asked, as a source that
/// knows where each byte stands.
class FonteMemoria : public FonteBytes {
 public:
  explicit FonteMemoria(std::string bytes, std::size_t por_leitura = 0, bool passa = false)
      : bytes_(std::move(bytes)), por_leitura_(por_leitura), passa_(passa) {}
  std::size_t ler(char* destino, std::size_t maximo) override;
  std::uint64_t passar_linhas_sem(char a, char b) override;

 private:
  std::string bytes_;
  std::size_t por_leitura_;
  bool passa_;
  std::size_t lidos_ = 0;
};

}  // namespace quibrel
