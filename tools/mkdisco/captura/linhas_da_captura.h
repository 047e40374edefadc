#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "comum/conversao.h"

namespace quibrel::mkdisco {

/// A captured line longer than this is cut: the shell reads 255 at most,
/// and a binary file must not fill the memory.
inline constexpr std::size_t maximo_da_linha_importada = 4096;

/// One line of a capture, as its bytes came (in UTF-8 for a capture in
/// UTF-16), without its line end.
struct LinhaBruta {
  std::string_view bytes;
  /// Whether a line end closed it, or the capture ended inside it.
  bool terminada = true;
  /// Its length in the capture, past what `maximo_da_linha_importada` kept.
  std::uint64_t comprimento = 0;
  std::uint64_t numero = 0;
};

/// What a capture's first bytes tell of its encoding.
enum class Marca { nenhuma, utf8, utf16 };

/// Cuts the bytes of a capture into lines, fed a piece at a time: a
/// byte-order mark, or the NUL bytes of UTF-16, tell the encoding; CR LF,
/// LF and a CR alone each end a line wherever they come, and so do CRs
/// before an LF, as a text stream written twice leaves them; a Ctrl-Z ends
/// the capture.
class CortadorDeLinhas {
 public:
  using Receptor = std::function<void(const LinhaBruta&)>;
  explicit CortadorDeLinhas(Receptor receptor);
  ~CortadorDeLinhas();
  CortadorDeLinhas(const CortadorDeLinhas&) = delete;
  CortadorDeLinhas& operator=(const CortadorDeLinhas&) = delete;

  /// `alarme` is called once more than `limite` bytes came; the lines
  /// before them were all received.
  void vigiar(std::uint64_t limite, std::function<void()> alarme);
  void alimentar(std::string_view bytes);
  /// The last line, when the capture did not end it.
  void terminar();
  /// Whether the capture ended at a Ctrl-Z: nothing after it is read.
  bool acabou() const { return fim_de_texto_; }
  /// Known once four bytes came, or at `terminar`.
  Marca marca() const { return marca_; }
  /// Bytes (characters, for UTF-16) read so far.
  std::uint64_t lidos() const { return lidos_; }

 private:
  void decidir_codificacao();
  void juntar(std::string_view unidades);
  void acabar_linha(bool terminada);

  Receptor receptor_;
  /// The first bytes, until the encoding is known.
  std::string inicio_;
  bool codificacao_decidida_ = false;
  Marca marca_ = Marca::nenhuma;
  /// Set for UTF-16, which becomes UTF-8 before lines are cut.
  std::unique_ptr<Conversor> utf16_;
  bool fim_de_texto_ = false;
  /// CRs not yet known to end lines of their own or to stand before an LF.
  std::uint64_t crs_pendentes_ = 0;
  std::uint64_t lidos_ = 0;
  std::uint64_t limite_ = UINT64_MAX;
  std::function<void()> alarme_;
  std::string linha_;
  std::uint64_t comprimento_da_linha_ = 0;
  std::uint64_t numero_da_linha_ = 0;
};

}  // namespace quibrel::mkdisco
