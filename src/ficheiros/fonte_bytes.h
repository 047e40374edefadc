#pragma once

#include <cstddef>

namespace quibrel {

/// A stream of raw bytes: an open file, standard input, or a string in a test.
class FonteBytes {
 public:
  virtual ~FonteBytes() = default;
  /// Fills up to `maximo` bytes of `destino`; 0 means the stream has ended.
  virtual std::size_t ler(char* destino, std::size_t maximo) = 0;
};

}  // namespace quibrel
