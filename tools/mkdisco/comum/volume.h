#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "comum/conversao.h"

namespace quibrel::mkdisco {

inline constexpr std::size_t maximo_do_rotulo = 11;

/// What lines 2 and 3 of a listing say.
struct Volume {
  char unidade = 'C';
  /// Code page 860; empty for a volume without a label.
  std::string rotulo;
  /// None for the disk of an old DOS, which had no serial number.
  std::optional<std::uint32_t> serie;
};

/// Cuts `rotulo` to the eleven characters of a DOS label; whether it was longer.
bool cortar_rotulo(std::string& rotulo);

/// The label a folder gets by default: its name in upper case, cut to
/// eleven characters. `caminho` is absolute; "/" gives no label.
std::string rotulo_por_omissao(Conversor& utf8, std::string_view caminho);

/// The serial number DOS FORMAT gave a disk formatted at `quando` (local
/// time, with its hundredths of a second): the high word is the hour and
/// minute plus the year, the low word the month and day plus the second
/// and hundredths, each pair a byte apiece.
std::uint32_t serie_de_dos(const std::tm& quando, int centesimos);

/// "1A2B-3C4D", in either case, as DIR shows a serial number; groups of
/// fewer than four digits too. Nothing when `texto` has another form.
std::optional<std::uint32_t> ler_serie(std::string_view texto);

}  // namespace quibrel::mkdisco
