// Sources that give a few bytes per read, as pipes and slow disks do, and
// inputs longer than the readers' own buffers: the pieces and the command
// lines come out exactly as from one whole read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/consola_memoria.h"
#include "console/entrada_comandos.h"
#include "console/leitor_texto.h"
#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

std::vector<std::string> pedacos(const std::string& bytes, std::size_t capacidade, std::size_t por_leitura) {
  LeitorTexto leitor(std::make_unique<FonteMemoria>(bytes, por_leitura));
  std::vector<std::string> resultado;
  std::string linha;
  while (leitor.ler_pedaco(linha, capacidade)) resultado.push_back(linha);
  return resultado;
}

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
