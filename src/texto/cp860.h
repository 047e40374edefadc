#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace quibrel {

/// Between the program's code page 860 and a UTF-8 screen, through the
/// table the build takes from a code page codec (there is no iconv in a
/// web page).
class ConversorCp860 {
 public:
  static ConversorCp860 criar();
  ConversorCp860(const ConversorCp860&) = delete;
  ConversorCp860& operator=(const ConversorCp860&) = delete;

  /// The UTF-8 of each byte of `cp860`; bytes below 0x80 (control codes
  /// and 0x7F included) are kept as they are. Only the tests call it, to
  /// hold the whole table against a codec; the consoles draw through
  /// `EcraDos` and `em_celulas`.
  std::string para_utf8(std::string_view cp860) const;
  /// The UTF-8 of one byte from 0x80.
  std::string_view alto_em_utf8(unsigned char byte) const { return altos_[byte - 0x80]; }

  /// Every byte drawn in one cell, control bytes (LF, TAB and BEL too) as
  /// their glyphs: the view of a line editor, which counts one column per
  /// byte.
  std::string em_celulas(std::string_view cp860) const;

  /// A typed line in code page 860, at most `maximo` characters. A
  /// character with no code page 860 form, and a byte that is not UTF-8,
  /// becomes "?".
  std::string de_utf8(std::string_view utf8, std::size_t maximo) const;

 private:
  ConversorCp860();

  /// The code page 860 byte of a character that is not ASCII, or "?".
  char byte_de(char32_t caracter) const;

  /// The UTF-8 form of each byte from 0x80 to 0xFF.
  std::array<std::string, 128> altos_;
  /// The high half's characters with their bytes, sorted by character.
  std::array<std::pair<char32_t, char>, 128> por_caracter_;
};

/// What a DOS screen showed for a byte below 0x20, or 0x7F, when it drew
/// the byte instead of obeying it: the UTF-8 of its glyph (code page 860
/// shares code page 437's low half; 0x00 is a blank); nothing for any
/// other byte.
std::string_view glifo_de_controlo(unsigned char byte);

/// Code page 860 text drawn in UTF-8 as a DOS screen drew it, so that no
/// byte of a data file or of a typed line is obeyed by the terminal (or by
/// the web page's terminal widget): LF
/// ends the line, TAB moves to the next multiple of 8 (as blanks), the
/// first BEL of a command rings and later ones are drawn, and every other
/// control byte and 0x7F is drawn as its glyph (CR as well). It keeps the
/// column and whether BEL has rung, from one piece of text to the next.
class EcraDos {
 public:
  /// Without `campainha`, BEL is always drawn, never rung. Every console
  /// draws with the bell; only the drawing's own test asks for none.
  explicit EcraDos(const ConversorCp860& conversor, bool campainha = true)
      : conversor_(conversor), pode_tocar_(campainha), campainha_(campainha) {}

  /// Appends to `utf8` what the screen shows for `cp860`.
  void desenhar(std::string_view cp860, std::string& utf8);
  /// A new command begins: its first BEL rings again.
  void nova_ordem() { pode_tocar_ = campainha_; }
  /// The cursor went to the start of a line by other means (the line
  /// editor's Enter, a cleared screen).
  void inicio_da_linha() { coluna_ = 0; }
  /// Cells drawn since the last line end.
  std::size_t coluna() const { return coluna_; }

 private:
  const ConversorCp860& conversor_;
  std::size_t coluna_ = 0;
  bool pode_tocar_;
  bool campainha_;
};

}  // namespace quibrel
