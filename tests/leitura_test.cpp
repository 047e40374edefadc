// Text-mode reading of data files and the reading of command lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/entrada_comandos.h"
#include "console/leitor_texto.h"
#include "disk/estado_shell.h"
#include "disk/listagem.h"
#include "falsos/fonte_memoria.h"
#include "listagens_teste.h"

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

std::vector<std::string> linhas(const std::string& bytes, std::size_t maximo = 511) {
  EntradaComandos entrada(std::make_unique<FonteMemoria>(bytes));
  std::vector<std::string> resultado;
  while (auto linha = entrada.ler_linha(maximo)) resultado.push_back(*linha);
  return resultado;
}

TEST(EntradaComandos, LinesEndAtLfWithAnOptionalCrBeforeIt) {
  EXPECT_EQ(linhas("dir\r\ncd dos\nver"), (Pedacos{"dir", "cd dos", "ver"}));
  EXPECT_EQ(linhas("\n\r\n"), (Pedacos{"", ""}));
  EXPECT_EQ(linhas("a\rb\n\r"), (Pedacos{"a\rb", "\r"}));
  EXPECT_EQ(linhas(""), Pedacos{});
}

TEST(EntradaComandos, KeepsTheFirstBytesOfALongLineAndDropsTheRest) {
  EXPECT_EQ(linhas(std::string(600, 'x') + "\nver\n"), (Pedacos{std::string(511, 'x'), "ver"}));
  EXPECT_EQ(linhas("abcdef\r\n", 5), (Pedacos{"abcde"}));
}

TEST(EntradaComandos, AKeyPressTakesOneByte) {
  EntradaComandos entrada(std::make_unique<FonteMemoria>("xdir\n"));
  EXPECT_TRUE(entrada.ler_tecla());
  EXPECT_EQ(entrada.ler_linha(511), "dir");
  EXPECT_FALSE(entrada.ler_tecla());
}

// Sources that give a few bytes per read, as pipes and slow disks do, and
// inputs longer than the readers' own buffers: the pieces and the command
// lines come out exactly as from one whole read.

/// Lines, with a key press taken after each one, as DIR /P would.
std::vector<std::string> linhas_e_teclas(const std::string& bytes, std::size_t por_leitura) {
  EntradaComandos entrada(std::make_unique<FonteMemoria>(bytes, por_leitura));
  std::vector<std::string> resultado;
  while (auto linha = entrada.ler_linha(maximo_de_caracteres)) {
    resultado.push_back(*linha);
    resultado.push_back(entrada.ler_tecla() ? "tecla" : "fim");
  }
  return resultado;
}

/// Longer than both readers' buffers, with lines across every boundary.
std::string listagem_grande() {
  std::string texto = inicio_da_listagem;
  for (int i = 0; texto.size() < 70 * 1024; ++i) texto += bloco("C:\\D" + std::to_string(i), i % 40);
  return com_crlf(texto);
}

const std::string entradas[] = {
    com_crlf(disco_usual),
    "A\r\nB\x1a" "C\n",
    std::string(300, 'x') + "\r\n" + std::string(80, 'y') + "\r\n\r\r\n",
    std::string(255, 'z') + "\n" + std::string(511, 'w') + "\r\n" + std::string(600, 'v') + "\rq",
    "dir\r\ncd dos\r\n\r\rver\r",
    listagem_grande(),
};

TEST(LeiturasCurtas, PiecesDoNotDependOnHowMuchAReadGives) {
  for (const std::string& entrada : entradas) {
    for (const std::size_t capacidade : {capacidade_curta, capacidade_longa}) {
      const auto inteiros = pedacos(entrada, capacidade, 0);
      for (const std::size_t por_leitura : {1, 2, 3, 80, 81, 255, 256, 4096, 65535}) {
        EXPECT_EQ(pedacos(entrada, capacidade, por_leitura), inteiros)
            << entrada.size() << " bytes, capacity " << capacidade << ", reads of " << por_leitura;
      }
    }
  }
}

TEST(LeiturasCurtas, CommandLinesDoNotDependOnHowMuchAReadGives) {
  for (const std::string& entrada : entradas) {
    const auto inteiras = linhas_e_teclas(entrada, 0);
    for (const std::size_t por_leitura : {1, 2, 3, 511, 512, 4095, 4096, 4097}) {
      EXPECT_EQ(linhas_e_teclas(entrada, por_leitura), inteiras)
          << entrada.size() << " bytes, reads of " << por_leitura;
    }
  }
}

}  // namespace
}  // namespace quibrel
