#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversao.h"
#include "destino.h"
#include "relatorio.h"

namespace quibrel::mkdisco {

/// A captured line longer than this is cut: the shell reads 255 at most,
/// and a binary file must not fill the memory.
inline constexpr std::size_t maximo_da_linha_importada = 4096;

/// Turns the text a DIR /S printed into a listing the shell reads, fed a
/// piece at a time. The encoding comes from a byte-order mark; without one,
/// each line is taken in `pagina_de_codigo` when given, else as UTF-8 when
/// it is valid UTF-8, else as code page 850.
class Importador {
 public:
  Importador(std::optional<int> pagina_de_codigo, Destino& destino);
  ~Importador();
  Importador(const Importador&) = delete;
  Importador& operator=(const Importador&) = delete;

  void alimentar(std::string_view bytes);
  /// Ends the capture. Throws ErroFatal when it held no volume line: that
  /// is no DIR /S and nothing would be browsable.
  void terminar(Relatorio& relatorio, std::string_view nome);

  /// Lines 2 and 3 of the listing written, once `terminar` has run.
  const std::array<std::string, 2>& linhas_de_volume() const { return volume_; }

 private:
  enum class Estado { antes_do_volume, serie, antes_do_cabecalho, blocos, totais };

  void decidir_codificacao();
  void juntar(std::string_view unidades);
  void acabar_linha();
  void tratar(std::string linha);
  void escrever(std::string_view linha);

  std::optional<int> pagina_de_codigo_;
  Destino& destino_;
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
  std::uint64_t linhas_cortadas_ = 0;
  Estado estado_ = Estado::antes_do_volume;
  int linhas_de_totais_por_copiar_ = 0;
  std::array<std::string, 2> volume_;
};

}  // namespace quibrel::mkdisco
