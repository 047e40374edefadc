#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace quibrel {

/// Between the program's code page 860 and a UTF-8 screen, through the
/// table the build takes from a code page codec (there is no iconv in a
/// web page).
class ConversorCp860 {
 public:
  static std::unique_ptr<ConversorCp860> criar();
  ConversorCp860(const ConversorCp860&) = delete;
  ConversorCp860& operator=(const ConversorCp860&) = delete;

  /// What the terminal is sent for `cp860`; bytes below 0x80 (control
  /// codes and 0x7F included) go out unchanged.
  std::string para_utf8(std::string_view cp860) const;

  /// What a screen that obeys no data byte shows for `cp860`: LF and TAB
  /// move the cursor, a BEL rings while `campainha` holds (the first to
  /// ring spends it), and every other byte below 0x20, and 0x7F, is drawn
  /// as the glyph a DOS screen drew for it (code page 860 shares code page
  /// 437's low half; 0x00 is a blank).
  std::string para_ecra(std::string_view cp860, bool& campainha) const;

  /// Every byte drawn in one cell, control bytes as their glyphs: the
  /// view of a line editor, which counts one column per byte.
  std::string em_celulas(std::string_view cp860) const;

  /// A typed line in code page 860, at most `maximo` characters. A
  /// character with no code page 860 form, and a byte that is not UTF-8,
  /// becomes "?".
  std::string de_utf8(std::string_view utf8, std::size_t maximo) const;

 private:
  ConversorCp860();

  /// How the controls that the caller lets act are sent.
  enum class Controlos { obedecidos, desenhados };
  std::string desenhar(std::string_view cp860, Controlos controlos, bool& campainha) const;
  /// The code page 860 byte of a character that is not ASCII, or "?".
  char byte_de(char32_t caracter) const;

  /// The UTF-8 form of each byte from 0x80 to 0xFF, and of each control
  /// byte's glyph (0x00 to 0x1F, then 0x7F).
  std::array<std::string, 128> altos_;
  std::array<std::string, 33> glifos_;
  /// The high half's characters with their bytes, sorted by character.
  std::array<std::pair<char32_t, char>, 128> por_caracter_;
};

}  // namespace quibrel
