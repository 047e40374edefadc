#pragma once

#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quibrel::mkdisco {

enum class Codificacao { utf8, utf16le, utf16be, ibm437, ibm850, ibm860 };

/// Turns text of one encoding into code page 860 (or UTF-8) through iconv,
/// a piece at a time: a sequence cut at the end of one piece is finished by
/// the next. Whatever has no form there, or is not valid in the source
/// encoding, becomes one "_".
class Conversor {
 public:
  /// Throws std::runtime_error when iconv does not know the encoding.
  explicit Conversor(Codificacao origem, Codificacao destino = Codificacao::ibm860);
  ~Conversor();
  Conversor(const Conversor&) = delete;
  Conversor& operator=(const Conversor&) = delete;

  /// Appends the converted bytes of `entrada` to `saida`.
  void converter(std::string_view entrada, std::string& saida);
  /// Ends the text: a sequence left unfinished becomes "_".
  void terminar(std::string& saida);
  /// How many characters became "_" so far.
  std::uint64_t substituidos() const { return substituidos_; }

 private:
  void converter_sem_pendente(std::string_view entrada, std::string& saida);
  std::size_t unidade_a_saltar(std::string_view resto) const;

  iconv_t descritor_;
  Codificacao origem_;
  /// The most bytes one source byte can give.
  std::size_t expansao_;
  std::string pendente_;
  std::uint64_t substituidos_ = 0;
};

/// A file name from the disk (UTF-8) in code page 860, with "_" for every
/// character that has no form there, a backslash or a control character.
std::string nome_em_cp860(Conversor& utf8, std::string_view nome);

/// Free text (a path, a label) in code page 860: like `nome_em_cp860`, but
/// a backslash stays.
std::string texto_em_cp860(Conversor& utf8, std::string_view texto);

/// Control characters become "_"; a backslash too when `tirar_barra` is set.
void tirar_controlos(std::string& texto, bool tirar_barra);

/// Whether `texto` is valid UTF-8 throughout.
bool e_utf8(std::string_view texto);

/// a-z and the accented letters of code page 860 in upper case.
std::string maiusculas_cp860(std::string_view texto);

/// Compares two code page 860 names as DOS sorted them, through the code
/// page's collating order: small letters with capitals, accented letters
/// with their base letter ("Dados", "Ébano", "Fotos", "zeta").
/// Negative, zero or positive, as `a` comes first, together or after `b`.
int comparar_na_ordem_dos(std::string_view a, std::string_view b);

}  // namespace quibrel::mkdisco
