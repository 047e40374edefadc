#pragma once

#include <cstddef>
#include <string>

#include "ficheiros/fonte_bytes.h"

namespace quibrel {

/// A FonteBytes over a copy of a string. With `por_leitura` above 0 no read
/// gives more than that many bytes, as a pipe or a slow disk may do.
class FonteMemoria : public FonteBytes {
 public:
  explicit FonteMemoria(std::string bytes, std::size_t por_leitura = 0)
      : bytes_(std::move(bytes)), por_leitura_(por_leitura) {}
  std::size_t ler(char* destino, std::size_t maximo) override;

 private:
  std::string bytes_;
  std::size_t por_leitura_;
  std::size_t lidos_ = 0;
};

}  // namespace quibrel
