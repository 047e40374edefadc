// The listing rules: the header a path has, and the path a header names.

#include <gtest/gtest.h>

#include <string>

#include "listagem/listagem.h"

namespace quibrel {
namespace {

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
