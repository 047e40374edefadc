#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "console/fonte_bytes.h"
#include "console/memoria_de_bytes.h"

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

  /// Passes over whole lines that cannot end in the piece sought: a piece
  /// of `capacidade` that is `tamanho` bytes long, LF included, and holds
  /// the byte `ancora`. Lines are taken from where reading stands (the rest
  /// of the current line counts as a line), without making pieces of them.
  /// Stops at the start of the first line that may end so, or of one longer
  /// than the memory; false at the end of the file. Dropping CRs never makes
  /// a byte appear, so a line without `ancora` holds no piece with it.
  bool saltar_linhas_sem(char ancora, std::size_t tamanho, std::size_t capacidade);

 private:
  bool ler_pedaco_inteiro(std::string& linha, std::size_t limite);
  bool ler_pedaco_byte_a_byte(std::string& linha, std::size_t limite);

  MemoriaDeBytes ficheiro_;
};

}  // namespace quibrel
