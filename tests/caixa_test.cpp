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
  EXPECT_TRUE(igual_sem_caso("c:\\Jogos", "C:\\JOGOS"));
  EXPECT_FALSE(igual_sem_caso("A\x87\x84O", "a\x80\x8Eo"));
  EXPECT_FALSE(igual_sem_caso("JOGO", "jogos"));
  EXPECT_FALSE(igual_sem_caso("{", "["));

  EXPECT_TRUE(comeca_sem_caso("direct\xA2rio de c:\\", "DIRECT\xA2RIO DE"));
  EXPECT_FALSE(comeca_sem_caso("DIRECT", "DIRECT\xA2RIO"));
  EXPECT_FALSE(comeca_sem_caso("DIRECTORIO", "DIRECT\xA2RIO"));

  EXPECT_EQ(inicio_comum_sem_caso("JOGOS", "jogar"), 3u);
  EXPECT_EQ(inicio_comum_sem_caso("abc", "AB"), 2u);
  EXPECT_EQ(inicio_comum_sem_caso("\x87x", "\x80x"), 0u);
  EXPECT_EQ(inicio_comum_sem_caso("", "x"), 0u);

  EXPECT_TRUE(antes_sem_caso("abc", "ABD"));
  EXPECT_FALSE(antes_sem_caso("ab", "AB"));
  EXPECT_FALSE(antes_sem_caso("AB", "ab"));
  // "a" is "A", so it comes before "_" (0x5F), whereas as written it comes after.
  EXPECT_TRUE(antes_sem_caso("a", "_"));
  EXPECT_TRUE(antes_sem_caso("Z", "\x87"));
  EXPECT_TRUE(antes_sem_caso("AB", "abc"));
}

}  // namespace
}  // namespace quibrel
