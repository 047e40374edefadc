// The shell's letter case, which the shell reads listings by and
// quibrel-mkdisco writes them by: a-z is A-Z, and no other byte has a case.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "listagem/caixa.h"

namespace quibrel {
namespace {

TEST(Caixa, OnlyAToZChangeCase) {
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    const char esperado = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : byte;
    EXPECT_EQ(maiuscula(byte), esperado) << c;
  }
  std::string texto = "c:\\jogos {|}~ `@[\\]^ a\x87\x84o";
  passar_a_maiusculas(texto);
  EXPECT_EQ(texto, "C:\\JOGOS {|}~ `@[\\]^ A\x87\x84O");
}

// The compares: an accented letter is only itself, and order is by the
// upper-cased bytes read unsigned.
TEST(Caixa, ComparesTakeAToZForAToZAndNothingElse) {
  const struct {
    std::string_view a, b;
    bool iguais, a_comeca_por_b;
    std::size_t comum;
    bool a_antes;
  } casos[] = {
      {"c:\\Jogos", "C:\\JOGOS", true, true, 8, false},
      {"A\x87\x84O", "a\x80\x8Eo", false, false, 1, false},
      {"jogos", "JOGO", false, true, 4, false},
      {"JOGO", "jogos", false, false, 4, true},
      {"{", "[", false, false, 0, false},
      {"abc", "ABD", false, false, 2, true},
      {"ab", "AB", true, true, 2, false},
      // "a" is "A", so it comes before "_" (0x5F), whereas as written it comes after.
      {"a", "_", false, false, 0, true},
      {"Z", "\x87", false, false, 0, true},
      {"x", "", false, true, 0, false},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(igual_sem_caso(caso.a, caso.b), caso.iguais) << caso.a << " " << caso.b;
    EXPECT_EQ(comeca_sem_caso(caso.a, caso.b), caso.a_comeca_por_b) << caso.a << " " << caso.b;
    EXPECT_EQ(inicio_comum_sem_caso(caso.a, caso.b), caso.comum) << caso.a << " " << caso.b;
    EXPECT_EQ(antes_sem_caso(caso.a, caso.b), caso.a_antes) << caso.a << " " << caso.b;
  }
}

}  // namespace
}  // namespace quibrel
