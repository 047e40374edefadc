// Labels and serial numbers of the volume.

#include "comum/volume.h"

#include <gtest/gtest.h>

#include "execucao_teste.h"

namespace quibrel::mkdisco {
namespace {

// The last case shows the cut: 0xFFFF for the year plus 0x173B for 23:59 is 0x1173A, of which
// 0x173A stays. Cases one and two differ by one hundredth, which moves only the lowest digit.
TEST(Volume, SerialNumbersFromTheClockAsDosFormatMadeThem) {
  const struct {
    std::tm quando;
    int centesimos;
    std::uint32_t serie;
  } casos[] = {
      // (10:30) + 2024 = 0x0A1E + 0x07E8; (03-15) + (45.67) = 0x030F + 0x2D43.
      {teste::partes_locais(2024, 3, 15, 10, 30, 45), 67, 0x12063052},
      {teste::partes_locais(2024, 3, 15, 10, 30, 45), 68, 0x12063053},
      {teste::partes_locais(1994, 5, 31, 6, 22, 0), 0, 0x0DE0051F},
      // Each word keeps its low 16 bits.
      {teste::partes_locais(2099, 12, 31, 23, 59, 59), 99, 0x1F6E4782},
      {teste::partes_locais(65535, 12, 31, 23, 59, 59), 99, 0x173A4782},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(serie_de_dos(caso.quando, caso.centesimos), caso.serie)
        << caso.quando.tm_year << " " << caso.centesimos;
  }
}

// Short groups are padded on the left, so "1-2" is 0x00010002. "1-2-3" fails because only the
// first hyphen splits, leaving a hyphen inside the second group.
TEST(Volume, SerialNumbersAsDirShowsThem) {
  const std::pair<std::string_view, std::optional<std::uint32_t>> casos[] = {
      {"1A2B-3C4D", 0x1A2B3C4D}, {"1a2b-3c4d", 0x1A2B3C4D}, {"0000-0000", 0},
      {"1-2", 0x00010002},       {"FFFF-FFFF", 0xFFFFFFFF}, {"", std::nullopt},
      {"1A2B3C4D", std::nullopt}, {"12345-1", std::nullopt}, {"G000-0000", std::nullopt},
      {"-1", std::nullopt},      {"1-", std::nullopt},      {"1-2-3", std::nullopt},
      {" 1-2", std::nullopt},
  };
  for (const auto& [texto, serie] : casos) EXPECT_EQ(ler_serie(texto), serie) << texto;
}

// Trailing slashes are dropped before the last component is taken. The accented letter is two
// bytes in UTF-8 but one in code page 860, so it counts once towards the eleven.
TEST(Volume, LabelsAreCutToElevenCharacters) {
  Conversor utf8(Codificacao::utf8);
  EXPECT_EQ(rotulo_por_omissao(utf8, "/mnt/pen"), "PEN");
  EXPECT_EQ(rotulo_por_omissao(utf8, "/media/F\xC3\xA9rias de 2023//"), "F\x90RIAS DE 2");
  EXPECT_EQ(rotulo_por_omissao(utf8, "/"), "");
  const std::pair<std::string, std::string> cortes[] = {
      {"", ""}, {"12345678901", "12345678901"}, {"123456789012", "12345678901"}};
  // Each pair is copied, not referenced, because cortar_rotulo changes its argument.
  for (auto [rotulo, cortado] : cortes) {
    // Has to be read before the call, which may shorten the string.
    const bool mais_longo = rotulo.size() > 11;
    EXPECT_EQ(cortar_rotulo(rotulo), mais_longo);
    EXPECT_EQ(rotulo, cortado);
  }
}

}  // namespace
}  // namespace quibrel::mkdisco
