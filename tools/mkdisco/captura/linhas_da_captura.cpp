/*
 * Turns a capture's raw pieces into numbered lines: the first four bytes are held back to choose
 * the encoding, UTF-16 is converted to UTF-8, and the result is cut unit by unit, each line going
 * to the receiver as it ends. The state lives in members, so a line, or a CR and its LF, may be
 * split between two pieces. The final call to terminar is needed to release what is still held.
 */
#include "captura/linhas_da_captura.h"

#include <algorithm>
#include <optional>

namespace quibrel::mkdisco {

namespace {

constexpr char fim_de_ficheiro_dos = '\x1A';

}  // namespace

CortadorDeLinhas::CortadorDeLinhas(Receptor receptor) : receptor_(std::move(receptor)) {}

CortadorDeLinhas::~CortadorDeLinhas() = default;

void CortadorDeLinhas::vigiar(std::uint64_t limite, std::function<void()> alarme) {
  limite_ = limite;
  alarme_ = std::move(alarme);
}

void CortadorDeLinhas::alimentar(std::string_view bytes) {
  if (!codificacao_decidida_) {
    // Four bytes tell every byte-order mark apart, and UTF-16 without one.
    const std::size_t em_falta = 4 - inicio_.size();
    inicio_.append(bytes.substr(0, em_falta));
    // substr stops at the end by itself, but remove_prefix past it is undefined, hence the min:
    // with 3 bytes held, a piece of 10 gives 1 and keeps 9.
    bytes.remove_prefix(std::min(em_falta, bytes.size()));
    if (inicio_.size() < 4) return;
    decidir_codificacao();
  }
  if (utf16_) {
    std::string convertido;
    utf16_->converter(bytes, convertido);
    juntar(convertido);
  } else {
    juntar(bytes);
  }
}

void CortadorDeLinhas::decidir_codificacao() {
  codificacao_decidida_ = true;
  std::string resto = std::move(inicio_);
  inicio_.clear();
  const auto byte = [&](std::size_t i) { return i < resto.size() ? resto[i] : '\x01'; };
  std::optional<Codificacao> utf16;
  std::size_t marca = 0;
  if (resto.starts_with("\xFF\xFE") || resto.starts_with("\xFE\xFF")) {
    utf16 = resto[0] == '\xFF' ? Codificacao::utf16le : Codificacao::utf16be;
    marca = 2;
  } else if (byte(0) != '\0' && byte(1) == '\0' && byte(2) != '\0' && byte(3) == '\0') {
    // What "cmd /u" writes: UTF-16, little end first, without a mark.
    utf16 = Codificacao::utf16le;
  } else if (byte(0) == '\0' && byte(1) != '\0' && byte(2) == '\0' && byte(3) != '\0') {
    utf16 = Codificacao::utf16be;
  }
  if (utf16) {
    marca_ = Marca::utf16;
    utf16_ = std::make_unique<Conversor>(*utf16, Codificacao::utf8);
    std::string convertido;
    utf16_->converter(std::string_view(resto).substr(marca), convertido);
    juntar(convertido);
    return;
  }
  if (resto.starts_with("\xEF\xBB\xBF")) {
    marca_ = Marca::utf8;
    resto.erase(0, 3);
  }
  juntar(resto);
}

void CortadorDeLinhas::juntar(std::string_view unidades) {
  for (const char c : unidades) {
    if (fim_de_texto_) return;
    // The count only grows and so meets this value once: a limit of 10 raises the alarm at the
    // 11th unit, before that unit is handled. CRs count too.
    if (++lidos_ == limite_ + 1 && alarme_) alarme_();
    if (c == '\r') {
      ++crs_pendentes_;
      continue;
    }
    if (crs_pendentes_ > 0 && c != '\n') {
      // CRs alone end as many lines, as in old Macintosh text.
      for (; crs_pendentes_ > 0; --crs_pendentes_) acabar_linha(true);
    }
    crs_pendentes_ = 0;
    if (c == fim_de_ficheiro_dos) {
      fim_de_texto_ = true;
    } else if (c == '\n') {
      acabar_linha(true);
    } else {
      if (linha_.size() < maximo_da_linha_importada) linha_ += c;
      ++comprimento_da_linha_;
    }
  }
}

void CortadorDeLinhas::acabar_linha(bool terminada) {
  ++numero_da_linha_;
  // The line views linha_, which is cleared right after the call, so a receiver that keeps the
  // bytes has to copy them.
  const LinhaBruta linha{linha_, terminada, comprimento_da_linha_, numero_da_linha_};
  receptor_(linha);
  linha_.clear();
  comprimento_da_linha_ = 0;
}

void CortadorDeLinhas::terminar() {
  if (!codificacao_decidida_) decidir_codificacao();
  if (utf16_) {
    std::string convertido;
    utf16_->terminar(convertido);
    juntar(convertido);
  }
  for (; crs_pendentes_ > 0; --crs_pendentes_) acabar_linha(true);
  // Reached after a Ctrl-Z as well: the text before it on its line is received here, as a line
  // without an end.
  if (!linha_.empty() || comprimento_da_linha_ > 0) acabar_linha(false);
}

}  // namespace quibrel::mkdisco
