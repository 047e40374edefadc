// The listing rules: upper-casing, the header a path has, and the path a
// header names.

#include <gtest/gtest.h>

#include <string>

#include "disk/listagem.h"

namespace quibrel {
namespace {

TEST(Listagem, OnlyAToZChangeCase) {
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    const char esperado = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : byte;
    EXPECT_EQ(maiuscula(byte), esperado) << c;
  }
  // The signs next to the letters catch a range that is one too wide: ` and { border a to z, @ and
  // [ border A to Z. Bytes 0x87 and 0x84 must pass unchanged.
  std::string texto = "c:\\jogos {|}~ `@[\\]^ a\x87\x84o";
  passar_a_maiusculas(texto);
  EXPECT_EQ(texto, "C:\\JOGOS {|}~ `@[\\]^ A\x87\x84O");
}

TEST(Listagem, AHeaderMatchesItsPathInAnyCaseOfAToZ) {
  const std::string esperado = cabecalho_esperado("c:\\Jogos");
  EXPECT_EQ(esperado, "DIRECT\xA2RIO DE C:\\JOGOS\n");
  EXPECT_TRUE(e_cabecalho("Direct\xA2rio de C:\\JOGOS\n", esperado));
  EXPECT_TRUE(e_cabecalho("direct\xA2rio de c:\\jogos\n", esperado));
  // Each near miss differs in one place: no line end, a blank before it, a plain o for byte 0xA2.
  EXPECT_FALSE(e_cabecalho("Direct\xA2rio de C:\\JOGOS", esperado));
  EXPECT_FALSE(e_cabecalho("Direct\xA2rio de C:\\JOGOS \n", esperado));
  EXPECT_FALSE(e_cabecalho("Directorio de C:\\JOGOS\n", esperado));
  // The path keeps its own case and loses the line end.
  EXPECT_EQ(path_do_cabecalho("Direct\xA2rio de c:\\Jogos\n"), "c:\\Jogos");
}

}  // namespace
}  // namespace quibrel
