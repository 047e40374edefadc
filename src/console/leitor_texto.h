#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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

  /// Passes over whole lines whose text does not hold `ancora`, starting
  /// where reading stands (the rest of the current line counts as a line),
  /// without making pieces of them. Stops at the start of the first line
  /// that holds it or that it cannot rule out (one with a CR that does not
  /// end it, or one longer than the memory); false at the end of the file.
  /// Pieces read after it are the ones a piece-by-piece reading would give.
  bool saltar_linhas_sem(std::string_view ancora);

 private:
  bool ler_pedaco_inteiro(std::string& linha, std::size_t limite);
  bool ler_pedaco_byte_a_byte(std::string& linha, std::size_t limite);
  void tomar(std::size_t n);

  MemoriaDeBytes ficheiro_;
  /// How many held bytes, from the first, are known to hold no CR but the
  /// ones right before a LF; so no byte is looked at twice for them.
  std::size_t sem_cr_solto_ = 0;
};

}  // namespace quibrel
