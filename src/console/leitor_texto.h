#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "console/fonte_bytes.h"

namespace quibrel {

/// Capacities of the line pieces the commands read: 80 or 255 bytes at most.
inline constexpr std::size_t capacidade_curta = 81;
inline constexpr std::size_t capacidade_longa = 256;

/// A data file read in DOS text mode: CR bytes vanish wherever they stand,
/// Ctrl-Z ends the file, and lines come out as pieces of a fixed capacity.
/// The only place that knows about CR and Ctrl-Z.
class LeitorTexto {
 public:
  explicit LeitorTexto(std::unique_ptr<FonteBytes> fonte);

  /// Reads the next piece into `linha`: bytes up to and including LF, or
  /// `capacidade` - 1 bytes, whichever comes first. When no byte is left,
  /// returns false and leaves `linha` exactly as it was.
  bool ler_pedaco(std::string& linha, std::size_t capacidade);

 private:
  bool encher();

  std::unique_ptr<FonteBytes> fonte_;
  std::vector<char> memoria_;
  std::size_t inicio_ = 0;
  std::size_t fim_ = 0;
  bool terminou_ = false;
};

}  // namespace quibrel
