#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comum/destino.h"
#include "comum/linhas.h"
#include "comum/volume.h"

namespace quibrel::mkdisco {

/// What a listing holds, as DIR /S counts it.
struct Contagem {
  std::uint64_t ficheiros = 0;
  std::uint64_t bytes = 0;
  /// Every <DIR> line, "." and ".." included.
  std::uint64_t pastas = 0;
  bool operator==(const Contagem&) const = default;
};

/// An entry as it was written.
struct EntradaEscrita {
  /// Its name, changed where it would have faked a header or the totals.
  std::string nome;
  bool partida = false;
};

/// Writes one listing in the layout that a folder's picture and an
/// imported capture share: the volume lines, the blocks, the totals. It
/// counts what the blocks hold, for their summaries and for the totals.
class EscritorDeListagem {
 public:
  explicit EscritorDeListagem(Destino& destino) : destino_(destino) {}

  /// Lines 1 to 4: empty, the two volume lines, empty, so that the first
  /// header is the fifth line, where the shell looks for the root.
  void escrever_volume(const Volume& volume);
  /// The header and its empty line; whether a piece of it had to be broken.
  bool abrir_bloco(std::string_view caminho_dos);
  /// A folder's name is changed in its entry line as its own header would
  /// need, so that the name DIR shows is the one CD finds: the caller takes
  /// the name written for the folder's path.
  EntradaEscrita escrever_entrada(const LinhaDeEntrada& entrada);
  /// The summary and the empty line that end the block.
  void fechar_bloco();
  /// A block for the root and for every folder above the one of
  /// `caminho_dos`, each holding the next as a folder dated `data`, so that
  /// a folder whose header is too long for the fifth line can be reached
  /// from the root. Returns the folder's path as those blocks name it.
  std::string escrever_antepassados(std::string_view caminho_dos, const Data& data);
  void escrever_totais(std::uint64_t bytes_livres);
  /// What the blocks written so far hold.
  const Contagem& total() const { return total_; }

 private:
  Destino& destino_;
  std::string caminho_do_bloco_;
  Contagem bloco_;
  Contagem total_;
};

}  // namespace quibrel::mkdisco
