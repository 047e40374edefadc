#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ficheiros/fonte_bytes.h"
#include "ficheiros/memoria_de_bytes.h"
#include "ficheiros/procura_de_bytes.h"

namespace quibrel {

/// A piece that a search looks for: `pedaco`, LF included, as it reads once
/// each of its bytes is passed through `dobrar`. `ancora` is one of its
/// bytes that `dobrar` gives back only for itself, so every line that ends
/// in the piece holds it.
struct PedacoProcurado {
  std::string_view pedaco;
  char (*dobrar)(char);
  char ancora;
  std::size_t capacidade;
};

/// A data file read in DOS text mode: CR bytes vanish wherever they stand,
/// Ctrl-Z ends the file, and lines come out as pieces of a fixed capacity.
/// The one reader of the data files; piped commands (entrada_comandos.h)
/// and quibrel-mkdisco's captures read their own CR LF lines.
class LeitorTexto {
 public:
  /// The largest capacity a piece may be read with: 255 bytes and its end.
  static constexpr std::size_t maior_capacidade = 256;
  /// The bytes held at most: the size of read(2) that `make bench` holds
  /// the commands against, its loop the cheapest way through the file.
  static constexpr std::size_t tamanho_da_memoria = 256 * 1024;

  explicit LeitorTexto(std::unique_ptr<FonteBytes> fonte);

  /// Reads the next piece into `linha`: bytes up to and including LF, or
  /// `capacidade` - 1 bytes, whichever comes first. When no byte is left,
  /// returns false and leaves `linha` exactly as it was.
  bool ler_pedaco(std::string& linha, std::size_t capacidade);
  /// The same piece without a copy: it stays readable until the next read.
  std::optional<std::string_view> ler_pedaco(std::size_t capacidade);

  /// The pieces that reading on would give, joined, as far as they go on
  /// whole lines that are held, and up to the first piece that would hold
  /// just a LF, which is left to be read. Empty when the next piece is one
  /// of those or needs more bytes than are held. It stays readable until
  /// the next read.
  std::string_view ler_pedacos_cheios(std::size_t capacidade);

  /// Passes over whole lines that do not end in the piece `procurado`,
  /// without making pieces of them; only lines that hold its anchor with
  /// a byte that may be its last where that would stand, or a byte not
  /// read as it stands (Ctrl-Z, a CR with no LF after it), are looked at.
  /// Lines are taken from where reading stands (the rest of the current
  /// line counts as a line). Stops at the start of the first line that ends
  /// in it, or of one longer than the memory or without LF; false at the
  /// end of the file.
  /// Lines that the source knows hold no anchor are passed over unread.
  bool saltar_linhas_sem(const PedacoProcurado& procurado);

  /// Passes over whole lines, from where reading stands, that hold neither
  /// `a` nor `b` and whose pieces of `capacidade` would none hold just a
  /// LF: so no empty line is among them. Stops at the start of the first
  /// other line (one that holds either byte, an empty one, one with
  /// Ctrl-Z, one longer than the memory), or at the end of the file. Each
  /// byte is looked at once.
  void saltar_linhas_sem_bytes(char a, char b, std::size_t capacidade);

  /// The held bytes as the file has them, CRs and all, from where reading
  /// stands: for a search of its own that passes over whole lines, with
  /// `passar` and `ler_mais`, where it reads them as plainly as the pieces
  /// would read them.
  std::string_view guardados() const { return ficheiro_.guardados(); }
  /// Passes over the first `n` held bytes, which end with a LF.
  void passar(std::size_t n) { ficheiro_.tomar(n); }
  /// Keeps the held bytes and reads more after them; false when nothing came.
  bool ler_mais() { return ficheiro_.ler_mais(); }

  /// The file ends, for every read and search, once `interrompido` says
  /// so; it is asked before each read of the file.
  void parar_quando(std::function<bool()> interrompido) { ficheiro_.parar_quando(std::move(interrompido)); }

 private:
  std::optional<std::string_view> ler_pedaco_byte_a_byte(std::size_t limite);
  /// Through held whole lines: true at the start of the first that ends
  /// in the piece, taken up to it; else all of them are taken, or up to
  /// where a Ctrl-Z ends the file.
  bool procurar_nas_linhas(std::string_view linhas, const PedacoProcurado& procurado);

  MemoriaDeBytes ficheiro_;
  /// Where a piece is put together when it is not held whole.
  char pedaco_[maior_capacidade];
};

}  // namespace quibrel
