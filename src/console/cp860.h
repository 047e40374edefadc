#pragma once

#include <iconv.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quibrel {

/// Between the program's code page 860 and a UTF-8 terminal, through
/// glibc's iconv (IBM860).
class ConversorCp860 {
 public:
  /// Nothing when this system's iconv does not know code page 860.
  static std::unique_ptr<ConversorCp860> criar();
  ~ConversorCp860();
  ConversorCp860(const ConversorCp860&) = delete;
  ConversorCp860& operator=(const ConversorCp860&) = delete;

  /// What the terminal is sent for `cp860`; bytes below 0x80 (control
  /// codes and 0x7F included) go out unchanged.
  std::string para_utf8(std::string_view cp860) const;

  /// A typed line in code page 860, at most `maximo` characters. A
  /// character with no code page 860 form, and a byte that is not UTF-8,
  /// becomes "?".
  std::string de_utf8(std::string_view utf8, std::size_t maximo) const;

 private:
  explicit ConversorCp860(iconv_t de_utf8);

  /// The UTF-8 form of each byte from 0x80 to 0xFF.
  std::array<std::string, 128> altos_;
  iconv_t de_utf8_;
};

}  // namespace quibrel
