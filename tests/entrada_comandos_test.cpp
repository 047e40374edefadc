// Command lines and key presses from a stream that is not a terminal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ficheiros/entrada_comandos.h"
#include "disk/estado_shell.h"
#include "falsos/fonte_memoria.h"
#include "leituras_curtas_teste.h"

namespace quibrel {
namespace {

using namespace teste;

using Linhas = std::vector<std::string>;

// Stops only when ler_linha gives nothing, so an empty line shows up as "" in the vector and is
// not taken for the end.
std::vector<std::string> linhas(const std::string& bytes, std::size_t maximo = 511) {
  EntradaComandos entrada(std::make_unique<FonteMemoria>(bytes));
  std::vector<std::string> resultado;
  while (auto linha = entrada.ler_linha(maximo)) resultado.push_back(*linha);
  return resultado;
}

TEST(EntradaComandos, LinesEndAtLfWithAnOptionalCrBeforeIt) {
  EXPECT_EQ(linhas("dir\r\ncd dos\nver"), (Linhas{"dir", "cd dos", "ver"}));
  // One LF and one CRLF make two empty lines; the end of the input after the last LF adds no
  // third.
  EXPECT_EQ(linhas("\n\r\n"), (Linhas{"", ""}));
  // A CR belongs to the line end only right before an LF: inside "a\rb" it stays, and as the last
  // byte of the input it is a line of its own.
  EXPECT_EQ(linhas("a\rb\n\r"), (Linhas{"a\rb", "\r"}));
  EXPECT_EQ(linhas(""), Linhas{});
}

TEST(EntradaComandos, KeepsTheFirstBytesOfALongLineAndDropsTheRest) {
  // The 89 bytes past the limit are dropped up to the LF, so the next line read is "ver" and not
  // the rest of the x's.
  EXPECT_EQ(linhas(std::string(600, 'x') + "\nver\n"), (Linhas{std::string(511, 'x'), "ver"}));
  EXPECT_EQ(linhas("abcdef\r\n", 5), (Linhas{"abcde"}));
}

TEST(EntradaComandos, AKeyPressTakesOneByte) {
  EntradaComandos entrada(std::make_unique<FonteMemoria>("xdir\n"));
  EXPECT_TRUE(entrada.ler_tecla());
  // The key took "x" and this line takes the rest with its LF, which leaves no byte for the second
  // key press.
  EXPECT_EQ(entrada.ler_linha(511), "dir");
  EXPECT_FALSE(entrada.ler_tecla());
}

/// Lines, with a key press taken after each one, as DIR /P would.
std::vector<std::string> linhas_e_teclas(const std::string& bytes, std::size_t por_leitura) {
  EntradaComandos entrada(std::make_unique<FonteMemoria>(bytes, por_leitura));
  std::vector<std::string> resultado;
  while (auto linha = entrada.ler_linha(maximo_de_caracteres)) {
    resultado.push_back(*linha);
    // "a\nbc\n" gives "a", "tecla", "c", "fim": the key press eats the "b", and the last one finds
    // the input at its end.
    resultado.push_back(entrada.ler_tecla() ? "tecla" : "fim");
  }
  return resultado;
}

TEST(EntradaComandos, LinesDoNotDependOnHowMuchAReadGives) {
  for (const std::string& entrada : entradas_de_leitura) {
    // A limit of 0 leaves the reads uncut, which gives the result the cut reads are compared with.
    const auto inteiras = linhas_e_teclas(entrada, 0);
    for (const std::size_t por_leitura : {1, 2, 3, 511, 512, 4095, 4096, 4097}) {
      EXPECT_EQ(linhas_e_teclas(entrada, por_leitura), inteiras)
          << entrada.size() << " bytes, reads of " << por_leitura;
    }
  }
}

}  // namespace
}  // namespace quibrel
