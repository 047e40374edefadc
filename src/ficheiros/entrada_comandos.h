#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "ficheiros/fonte_bytes.h"
#include "ficheiros/memoria_de_bytes.h"

namespace quibrel {

/// Command lines and key presses taken from a byte stream that is not a
/// terminal (a pipe, a file, a test script).
class EntradaComandos {
 public:
  explicit EntradaComandos(std::unique_ptr<FonteBytes> fonte);

  /// The bytes up to LF, without the LF or a CR right before it. Only the
  /// first `maximo` bytes are kept; the rest of that line is discarded. A
  /// last line without LF still counts; nothing once the input has ended.
  std::optional<std::string> ler_linha(std::size_t maximo);

  /// Consumes one byte, the stand-in for a key press; false at the end.
  bool ler_tecla();

 private:
  /// The next byte, taken; nothing once the input has ended.
  std::optional<char> proximo();

  MemoriaDeBytes entrada_;
};

}  // namespace quibrel
