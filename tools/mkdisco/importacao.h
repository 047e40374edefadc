#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversao.h"
#include "destino.h"
#include "escritor.h"
#include "relatorio.h"
#include "volume.h"

namespace quibrel::mkdisco {

/// A captured line longer than this is cut: the shell reads 255 at most,
/// and a binary file must not fill the memory.
inline constexpr std::size_t maximo_da_linha_importada = 4096;

/// Turns the text a DIR /S printed into a listing in the layout and the
/// language of a folder's picture, fed a piece at a time: the volume, the
/// headers, the entries (their names, sizes, dates and times carried over),
/// each block's summary and the totals, counted again. A line that is none
/// of these is dropped outside a block and copied as it stands inside one.
/// The encoding comes from a byte-order mark; without one, each line is
/// taken in `pagina_de_codigo` when given, else as UTF-8 when it is valid
/// UTF-8, else as code page 850.
class Importador {
 public:
  /// `nome` names the capture in the messages given to `relatorio`.
  Importador(std::optional<int> pagina_de_codigo, Destino& destino, Relatorio& relatorio,
             std::string_view nome);
  ~Importador();
  Importador(const Importador&) = delete;
  Importador& operator=(const Importador&) = delete;

  void alimentar(std::string_view bytes);
  /// Ends the capture: its last block, then the totals. Throws ErroFatal
  /// when it held no volume line: that is no DIR /S and nothing would be
  /// browsable.
  void terminar();

  /// What the capture said, once `terminar` has run.
  const Volume& volume() const { return volume_; }
  std::uint64_t bytes_livres() const { return bytes_livres_; }

 private:
  enum class Estado { antes_do_volume, serie, fora_de_bloco, em_bloco };

  void decidir_codificacao();
  void juntar(std::string_view unidades);
  void acabar_linha();
  void tratar(std::string_view linha);
  void tratar_volume(const std::string& rotulo);
  void tratar_cabecalho(std::string_view path);
  void escrever_volume();
  void fechar_bloco();
  /// Names the current line when `partida`.
  void avisar(bool partida);

  std::optional<int> pagina_de_codigo_;
  EscritorDeListagem escritor_;
  Relatorio& relatorio_;
  std::string nome_;
  /// The first bytes, until the byte-order mark is known.
  std::string inicio_;
  bool codificacao_decidida_ = false;
  bool fim_de_texto_ = false;
  /// Set for UTF-16, which is converted before lines are cut.
  std::unique_ptr<Conversor> conversor_continuo_;
  std::unique_ptr<Conversor> utf8_;
  std::unique_ptr<Conversor> pagina_;
  bool tudo_utf8_ = false;
  std::string linha_;
  bool linha_cortada_ = false;
  std::uint64_t numero_da_linha_ = 0;
  std::uint64_t linhas_cortadas_ = 0;
  std::uint64_t linhas_copiadas_ = 0;
  bool houve_cabecalho_ = false;
  Estado estado_ = Estado::antes_do_volume;
  Volume volume_;
  std::uint64_t bytes_livres_ = 0;
};

}  // namespace quibrel::mkdisco
