#pragma once

#include <cstdint>
#include <string_view>

#include "destino.h"
#include "linhas.h"
#include "volume.h"

namespace quibrel::mkdisco {

struct Contagem {
  std::uint64_t ficheiros = 0;
  std::uint64_t bytes = 0;
  /// Without "." and "..".
  std::uint64_t pastas = 0;
};

/// One entry of a block, a folder or a file; `nome` in code page 860.
struct LinhaDeEntrada {
  Data data;
  bool pasta = false;
  std::uint64_t tamanho = 0;
  std::string_view nome;
};

/// Writes one listing in the layout that a folder's picture and an
/// imported capture share: the volume lines, the blocks, the totals. It
/// counts what the blocks hold, for their summaries and for the totals.
/// What writes a name returns whether a piece of the line had to be
/// broken (`partir_imitacoes`), for the caller to say which entry it was.
class EscritorDeListagem {
 public:
  explicit EscritorDeListagem(Destino& destino) : destino_(destino) {}

  /// Lines 1 to 4: empty, the two volume lines, empty, so that the first
  /// header is the fifth line, where the shell looks for the root.
  void escrever_volume(const Volume& volume);
  /// The header and its empty line.
  bool abrir_bloco(std::string_view caminho_dos);
  bool escrever_entrada(const LinhaDeEntrada& entrada);
  /// A captured line that is no entry, in the block as it stands.
  bool copiar_linha(std::string_view linha) { return escrever_linha(destino_, linha); }
  /// The summary and the empty line that ends the block.
  void fechar_bloco();
  void escrever_totais(std::uint64_t bytes_livres);

 private:
  Destino& destino_;
  bool aberto_ = false;
  Contagem bloco_;
  Contagem total_;
};

}  // namespace quibrel::mkdisco
