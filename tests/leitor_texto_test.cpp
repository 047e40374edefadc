// The data-file reader in DOS text mode: CR dropped, Ctrl-Z the end,
// pieces of a fixed capacity.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "falsos/fonte_memoria.h"
#include "ficheiros/leitor_texto.h"
#include "leituras_curtas_teste.h"
#include "listagem/listagem.h"

namespace quibrel {
namespace {

using namespace teste;

/// With `por_leitura` above 0, no read of the source gives more bytes.
std::vector<std::string> pedacos(const std::string& bytes, std::size_t capacidade,
                                 std::size_t por_leitura = 0) {
  LeitorTexto leitor(std::make_unique<FonteMemoria>(bytes, por_leitura));
  std::vector<std::string> resultado;
  std::string linha;
  while (leitor.ler_pedaco(linha, capacidade)) resultado.push_back(linha);
  return resultado;
}

using Pedacos = std::vector<std::string>;

TEST(LeitorTexto, DropsCrAnywhereAndStopsAtCtrlZ) {
  EXPECT_EQ(pedacos("A\r\nB\x1a" "C\n", 81), (Pedacos{"A\n", "B"}));
  EXPECT_EQ(pedacos("x\ry\r\r\n\r", 81), (Pedacos{"xy\n"}));
  EXPECT_EQ(pedacos("\x1a" "abc", 81), Pedacos{});
  EXPECT_EQ(pedacos("", 81), Pedacos{});
}

TEST(LeitorTexto, CutsLongLinesIntoPiecesOfCapacityLessOne) {
  const std::string linha_300(300, 'x');
  EXPECT_EQ(pedacos(linha_300 + "\n", 256), (Pedacos{std::string(255, 'x'), std::string(45, 'x') + "\n"}));
  // A line of exactly capacity - 1 is followed by a piece holding only its line end.
  EXPECT_EQ(pedacos(std::string(80, 'a') + "\nb", 81), (Pedacos{std::string(80, 'a'), "\n", "b"}));
  EXPECT_EQ(pedacos(std::string(79, 'a') + "\n", 81), (Pedacos{std::string(79, 'a') + "\n"}));
  // CR bytes take no room in a piece.
  EXPECT_EQ(pedacos(std::string(80, 'a') + "\r\n", 81), (Pedacos{std::string(80, 'a'), "\n"}));
}

TEST(LeitorTexto, ReadAtTheEndLeavesTheBufferAsItWas) {
  LeitorTexto leitor(std::make_unique<FonteMemoria>("um\r\n\r"));
  std::string linha;
  ASSERT_TRUE(leitor.ler_pedaco(linha, 81));
  EXPECT_FALSE(leitor.ler_pedaco(linha, 81));
  EXPECT_EQ(linha, "um\n");
}

TEST(LeitorTexto, NulIsAnOrdinaryByte) {
  EXPECT_EQ(pedacos(std::string("a\0b\n", 4), 81), Pedacos{std::string("a\0b\n", 4)});
}

TEST(LeitorTexto, PiecesDoNotDependOnHowMuchAReadGives) {
  for (const std::string& entrada : entradas_de_leitura) {
    for (const std::size_t capacidade : {capacidade_curta, capacidade_longa}) {
      const auto inteiros = pedacos(entrada, capacidade, 0);
      for (const std::size_t por_leitura : {1, 2, 3, 80, 81, 255, 256, 4096, 65535}) {
        EXPECT_EQ(pedacos(entrada, capacidade, por_leitura), inteiros)
            << entrada.size() << " bytes, capacity " << capacidade << ", reads of " << por_leitura;
      }
    }
  }
}

}  // namespace
}  // namespace quibrel
