// DIR: the volume lines, the whole block of the current directory, the pause
// after each block line, paging with /P and the hidden-file listing with /AH.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

const std::string prompt = "C:\\ > ";

/// What one command writes at the root, without the prompts.
std::string listar(const Ficheiros& ficheiros, const std::string& linha) {
  Sessao sessao(ficheiros, linha + "\n");
  sessao.shell->path = "C:\\";
  std::string saida = sessao.correr();
  EXPECT_EQ(saida.substr(0, prompt.size()), prompt);
  EXPECT_EQ(saida.substr(saida.size() - prompt.size() - fim.size()), prompt + fim);
  return saida.substr(prompt.size(), saida.size() - 2 * prompt.size() - fim.size());
}

TEST(Dir, WritesTheVolumeLinesAndTheBlockAsTheFileHoldsIt) {
  for (const std::string& disco : {disco_usual, com_crlf(disco_usual)}) {
    for (const char* linha : {"DIR", "dir", " DIR", "XDIR", "DIR JOGOS", "dir /p", "DIR /A", "DIR /HA"}) {
      EXPECT_EQ(listar({{"DISCO.TXT", disco}}, linha), volume_escrito + bloco("C:\\", 3)) << linha;
    }
  }
  Sessao sessao({{"DISCO.TXT", disco_usual}}, "DIR\n");
  sessao.shell->path = "c:\\dos\\util";
  sessao.correr();
  EXPECT_NE(sessao.consola->saida.find(volume_escrito + bloco("C:\\DOS\\UTIL", 2)), std::string::npos);
}

TEST(Dir, WritesNothingWithoutAMatchingHeaderOrListing) {
  EXPECT_EQ(listar({{"DISCO.TXT", inicio_da_listagem + bloco("C:\\DOS", 1)}}, "DIR"), "");
  EXPECT_EQ(listar({}, "DIR"), "");
  EXPECT_EQ(listar({{"DISCO.TXT", disco_usual}}, "DIR /AH"), "");
}

TEST(Dir, AhTakesTheHiddenListingWithItsOwnVolumeLines) {
  const std::string oculto = "\n vol oculto\n serie oculta\n\n" + bloco("C:\\", 2);
  const Ficheiros ficheiros{{"DISCO.TXT", disco_usual}, {"DISCOH.TXT", oculto}};
  for (const char* linha : {"DIR /AH", "dir /ah", "DIR /P/AH", "DIR /AH /P", "DIR/AH/P"}) {
    EXPECT_EQ(listar(ficheiros, linha), "\n vol oculto\n serie oculta\n\n" + bloco("C:\\", 2)) << linha;
  }
}

TEST(Dir, PausesAfterEveryBlockLineButNotTheVolumeLines) {
  Sessao sessao({{"DISCO.TXT", disco_usual}}, "DELAY 500\nDIR\n");
  sessao.correr();
  const std::string& saida = sessao.consola->saida;
  std::vector<ConsolaMemoria::Espera> esperadas;
  const std::size_t inicio = saida.find(volume_escrito) + volume_escrito.size();
  const std::string bloco_raiz = bloco("C:\\", 3);
  // Every line but the closing empty one, which the block's end replaces.
  for (std::size_t fim_de_linha = bloco_raiz.find('\n'); fim_de_linha + 1 < bloco_raiz.size();
       fim_de_linha = bloco_raiz.find('\n', fim_de_linha + 1)) {
    esperadas.push_back({500, inicio + fim_de_linha + 1});
  }
  EXPECT_EQ(sessao.consola->esperas, esperadas);
}

const std::string prima = "Prima uma tecla para continuar . . .\n\n";
std::string continuacao(const std::string& path) { return "(continua\x87" "ao de " + path + ")\n"; }

/// The lines of `texto`, each with its line end.
std::vector<std::string> linhas_de(const std::string& texto) {
  std::vector<std::string> linhas;
  for (std::size_t inicio = 0; inicio < texto.size();) {
    const std::size_t fim_de_linha = texto.find('\n', inicio);
    linhas.push_back(texto.substr(inicio, fim_de_linha + 1 - inicio));
    inicio = fim_de_linha + 1;
  }
  return linhas;
}

/// `texto` with the paging texts after its `primeira` lines, then after every 19.
std::string paginado(const std::string& texto, int primeira, const std::string& path) {
  std::string resultado;
  int escritas = 0;
  const auto linhas = linhas_de(texto);
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    resultado += linhas[i];
    if (i + 1 == linhas.size()) break;  // the closing line is not counted
    if (++escritas == primeira) {
      resultado += prima + continuacao(path);
      escritas -= 19;
      primeira = 19;
    }
  }
  return resultado;
}

TEST(Dir, PStopsEveryNineteenWrittenLines) {
  // 40 written lines: header, empty line, 37 entries, summary.
  const std::string disco = inicio_da_listagem + bloco("C:\\", 37);
  Sessao sessao({{"DISCO.TXT", disco}}, "dir /p\nabcls\n");
  const std::string& saida = sessao.correr();
  std::string esperado = volume_escrito;
  const auto linhas = linhas_de(bloco("C:\\", 37));
  std::vector<std::size_t> teclas;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    esperado += linhas[i];
    if (i + 1 == 19 || i + 1 == 38) {
      esperado += prima;
      teclas.push_back(prompt.size() + esperado.size());
      esperado += continuacao("C:\\");
    }
  }
  // Each key press took one byte of the input, and the rest is read as a line.
  EXPECT_EQ(saida, prompt + esperado + prompt + std::string(sequencia_limpar_ecra) + prompt + fim);
  EXPECT_EQ(sessao.consola->teclas, teclas);
}

TEST(Dir, KeyWaitAtTheEndOfInputGoesOn) {
  const std::string disco = inicio_da_listagem + bloco("C:\\", 37);
  EXPECT_EQ(Sessao({{"DISCO.TXT", disco}}, "dir /p").correr(),
            prompt + volume_escrito + paginado(bloco("C:\\", 37), 19, "C:\\") + prompt + fim);
}

TEST(Dir, WritesEveryBlockOfADuplicateHeaderWithOnePageCounter) {
  const std::string disco = inicio_da_listagem + bloco("C:\\", 10) + bloco("C:\\DOS", 1) + bloco("c:\\", 10);
  // The first block writes 13 lines, so the stop comes after the 6th of the second.
  std::string segundo = paginado(bloco("c:\\", 10), 6, "C:\\");
  EXPECT_EQ(listar({{"DISCO.TXT", disco}}, "DIR /P"),
            volume_escrito + bloco("C:\\", 10) + volume_escrito + segundo);
}

TEST(Dir, BlockShapes) {
  const std::string cab = cabecalho("C:\\");
  struct Caso {
    const char* nome;
    std::string depois_do_inicio;
    std::string escrito;
  };
  const Caso casos[] = {
      {"cabecalho e o fim do ficheiro", cab, cab},
      {"cabecalho sem fim de linha nao e cabecalho", cab.substr(0, cab.size() - 1), ""},
      {"fim depois de uma linha vazia", cab + "\n", cab + "\n\n"},
      {"fim depois de uma entrada", cab + "\nA\n", cab + "\nA\n"},
      {"fim depois da segunda linha vazia", cab + "\nA\n\n", cab + "\nA\n\n"},
      {"linha de 255 caracteres", cab + "\n" + std::string(255, 'L') + "\nresumo\n\n",
       cab + "\n" + std::string(255, 'L') + "\n"},
      {"cabecalho dentro do bloco", cab + "\n" + cab + "A\n\nfora\n",
       cab + "\n" + cab + "A\n\n"},
      {"um por cento e so um caracter", cab + "\n%s %d %n\n\n", cab + "\n%s %d %n\n\n"},
      {"nada depois do ctrl-z", cab + "\nA\n\x1a\n", cab + "\nA\n"},
      {"ctrl-z a meio de uma linha", cab + "\nAB\x1a" "CD\n\n", cab + "\nAB"},
      {"CR a meio e no fim das linhas", cab + "\r\nA\rB\r\nC\r\r\n\r\nfora\n", cab + "\nAB\nC\n\n"},
      {"linha de 510 caracteres", cab + "\n" + std::string(510, 'L') + "\nresumo\n\n",
       cab + "\n" + std::string(510, 'L') + "\n"},
      {"linha de 256 caracteres", cab + "\n" + std::string(256, 'L') + "\nresumo\n\n",
       cab + "\n" + std::string(256, 'L') + "\nresumo\n\n"},
  };
  for (const Caso& caso : casos) {
    const std::string escrito = caso.escrito.empty() ? "" : volume_escrito + caso.escrito;
    EXPECT_EQ(listar({{"DISCO.TXT", inicio_da_listagem + caso.depois_do_inicio}}, "DIR"), escrito)
        << caso.nome;
  }
}

// Without waits the lines go out together; with them, one by one: the
// same bytes either way, and the same waits as pieces with them.
TEST(Dir, WritesTheSameBytesWithAndWithoutWaits) {
  const std::string cab = cabecalho("C:\\");
  const std::string linha_longa = std::string(300, 'L') + "\r\n";
  const std::string disco = inicio_da_listagem + cab + "\r\nA\rB\r\n" + linha_longa + std::string(255, 'M') + "\n" +
                            "resumo\n\n" + cab + "\n" + std::string(510, 'N') + "\r\nC\n\nD\x1a\n";
  Sessao sem_esperas({{"DISCO.TXT", disco}}, "dir\n");
  Sessao com_esperas({{"DISCO.TXT", disco}}, "delay 1\ndir\n");
  const std::string saida = sem_esperas.correr();
  const std::string com = com_esperas.correr();
  // DELAY with a number writes nothing: one more prompt.
  EXPECT_EQ(com, prompt + saida);
  // Header, empty, AB, two pieces of L and M, whose lone LF ends the block;
  // then header, empty and two pieces of N, whose lone LF ends the second.
  EXPECT_EQ(com_esperas.consola->esperas.size(), 10u);
}

TEST(Dir, VolumeLinesArePiecesOfEightyAndKeptPastTheEnd) {
  const std::string linha_100 = std::string(80, 'a') + std::string(20, 'b');
  EXPECT_EQ(listar({{"DISCO.TXT", linha_100 + "\nsegunda\n\n\n" + bloco("C:\\", 1)}}, "DIR"),
            "\n" + std::string(20, 'b') + "\nsegunda\n\n" + bloco("C:\\", 1));

  Sessao sessao({{"DISCO.TXT", disco_usual}, {"DISCOH.TXT", "\nso uma\n"}}, "DIR\nDIR /AH\n");
  sessao.correr();
  EXPECT_EQ(sessao.shell->vol_label[0], "so uma\n");
  EXPECT_EQ(sessao.shell->vol_label[1], volume_2);
}

TEST(Dir, CtrlCStopsTheListingAfterALineEnd) {
  const auto linhas = linhas_de(bloco("C:\\", 3));
  struct Caso {
    int espera;
    std::string escrito;
  };
  for (const Caso& caso : {Caso{1, linhas[0]}, Caso{3, linhas[0] + linhas[1] + linhas[2]}}) {
    Sessao sessao({{"DISCO.TXT", disco_usual}}, "delay 5\ndir\ndelay\n");
    sessao.consola->ctrl_c_daqui_a_esperas = caso.espera;
    // The next command runs as usual.
    EXPECT_EQ(sessao.correr(), prompt + prompt + volume_escrito + caso.escrito + "\n" + prompt +
                                   "Atrazo do sistema: 5\n" + prompt + fim)
        << caso.espera;
  }
}

TEST(Dir, CtrlCAtTheKeyWaitStopsWithoutTheContinuationLine) {
  const std::string disco = inicio_da_listagem + bloco("C:\\", 37);
  Sessao sessao({{"DISCO.TXT", disco}}, "dir /p\ndir\n");
  sessao.consola->ctrl_c_daqui_a_esperas = 1;
  const auto linhas = linhas_de(bloco("C:\\", 37));
  std::string primeira_pagina;
  for (std::size_t i = 0; i < 19; ++i) primeira_pagina += linhas[i];
  // No key was taken, and the second DIR is not stopped by the same Ctrl-C.
  EXPECT_EQ(sessao.correr(), prompt + volume_escrito + primeira_pagina + prima + "\n" + prompt +
                                 volume_escrito + bloco("C:\\", 37) + prompt + fim);
}

}  // namespace
}  // namespace quibrel
