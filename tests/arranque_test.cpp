// Start-up: the greeting, which data files are there, the starting directory.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "falsos/consola_memoria.h"
#include "falsos/ficheiros_memoria.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using teste::Ficheiros;

// What one start-up leaves for the tests to compare: the text written, the path chosen, and the
// waits, each with its length and how much output stood before it.
struct Arranque {
  std::string saida;
  std::string path;
  std::vector<ConsolaMemoria::Espera> esperas;
};

// Runs the start-up alone, on a fresh console and shell, so no case sees another's state and no
// command is read.
Arranque arrancar(Ficheiros ficheiros) {
  ConsolaMemoria consola;
  FicheirosMemoria dados(std::move(ficheiros));
  Shell shell(consola, dados);
  arranque(shell);
  return {consola.saida, shell.path, consola.esperas};
}

// Each file is reported on its own, in this order.
TEST(Arranque, ReportsEachFileInOrder) {
  const std::string banner = "Quibrel 1.0\n";
  const std::string principal = "Ficheiro de dados principal encontrado\n";
  const std::string sem_principal = "Ficheiro de dados principal n\x84o encontrado\n";
  const std::string auxiliares = "Ficheiro de dados auxiliares encontrado\n";
  const std::string sem_auxiliares = "Ficheiro de dados auxiliares n\x84o encontrado\n";
  // The literal is split because a hex escape takes every hex digit after it, and the e of "es" is
  // one.
  const std::string informacoes = "Ficheiro de informa\x87\x94" "es gerais encontrado\n";
  const std::string sem_informacoes = "Ficheiro de informa\x87\x94" "es gerais n\x84o encontrado\n";
  struct Caso {
    Ficheiros ficheiros;
    std::string saida;
  };
  // An empty string still makes the file exist, so the reports hang on presence and not on
  // content. The cases with one or two files show that a missing one does not silence the others.
  const Caso casos[] = {
      {{}, banner + sem_principal + sem_auxiliares + sem_informacoes},
      {{{"DISCO.TXT", ""}, {"DISCOH.TXT", ""}, {"VER.TXT", ""}}, banner + principal + auxiliares + informacoes},
      {{{"DISCO.TXT", ""}}, banner + principal + sem_auxiliares + sem_informacoes},
      {{{"DISCOH.TXT", ""}}, banner + sem_principal + auxiliares + sem_informacoes},
      {{{"VER.TXT", ""}}, banner + sem_principal + sem_auxiliares + informacoes},
      {{{"DISCO.TXT", ""}, {"VER.TXT", ""}}, banner + principal + sem_auxiliares + informacoes},
  };
  for (const Caso& caso : casos) {
    const Arranque feito = arrancar(caso.ficheiros);
    EXPECT_EQ(feito.saida, caso.saida);
    // The path stays at its default in each case, as DISCO.TXT is either missing or empty.
    EXPECT_EQ(feito.path, "C:\\");
  }
}

TEST(Arranque, WaitsAfterTheBannerAndAfterTheFirstTwoReports) {
  // Running totals of the output: each wait must come right after its message, so 550 belongs
  // after the banner and the first report together. With no files the reports are the "not found"
  // ones, and no wait follows the third.
  const std::size_t banner = mensagens::banner.size();
  const std::size_t principal = banner + mensagens::principal_nao_encontrado.size();
  const std::size_t auxiliares = principal + mensagens::auxiliares_nao_encontrado.size();
  EXPECT_EQ(arrancar({}).esperas, (std::vector<ConsolaMemoria::Espera>{
                                      {100, banner}, {550, principal}, {350, auxiliares}}));
}

// The starting directory is the fifth piece of 80 bytes from its 15th character on.
TEST(Arranque, TakesTheStartingDirectoryFromTheFifthPiece) {
  // These are 14 bytes, the \xA2 being one, so the directory begins at the 15th.
  const std::string cabecalho = "Direct\xA2rio de ";
  const std::string linha_100(100, '-');
  struct Caso {
    const char* nome;
    std::string disco;
    std::string path;
  };
  // A line of 100 dashes fills one piece with 80 and a second with the other 20 and its line end;
  // two blank lines make four, and the heading is the fifth. With exactly 80 dashes the line end
  // alone is the second piece, so the count comes out the same.
  const Caso casos[] = {
      {"usual", "\n vol\n serie\n\n" + cabecalho + "C:\\\n\n", "C:\\"},
      {"d com crlf", "\r\n vol\r\n serie\r\n\r\n" + cabecalho + "D:\\\r\n", "D:\\"},
      {"minusculas como no ficheiro", "\n\n\n\n" + cabecalho + "c:\\jogos\n", "c:\\jogos"},
      {"primeira linha longa conta duas vezes", linha_100 + "\n\n\n" + cabecalho + "E:\\\n5\n", "E:\\"},
      {"80 caracteres tambem", std::string(80, '-') + "\n\n\n" + cabecalho + "F:\\\n5\n", "F:\\"},
      {"quinta linha sem fim de linha", "\n\n\n\n" + cabecalho + "G:\\", "G:\\"},
      {"menos de cinco linhas deixa a ultima", "\n\n" + cabecalho + "H:\\\n", "H:\\"},
      {"curta de mais", "\n\n\n\n" + cabecalho + "\n", "C:\\"},
      {"vazio", "", "C:\\"},
      {"ctrl-z antes da quinta", "\n\n\n" + cabecalho + "I:\\\n\x1a" + cabecalho + "J:\\\n", "I:\\"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(arrancar({{"DISCO.TXT", caso.disco}}).path, caso.path) << caso.nome;
  }
}

// Start-up counts the data files it found; a whole run calls its hook for
// none only, after the start-up lines and before the first prompt.
TEST(Arranque, CountsTheDataFilesItFinds) {
  const std::pair<Ficheiros, int> casos[] = {
      {{}, 0},
      {{{"DISCO.TXT", ""}}, 1},
      {{{"DISCOH.TXT", ""}}, 1},
      {{{"VER.TXT", ""}}, 1},
      {{{"DISCO.TXT", ""}, {"VER.TXT", ""}}, 2},
      {{{"DISCO.TXT", ""}, {"DISCOH.TXT", ""}, {"VER.TXT", ""}}, 3},
  };
  for (const auto& [ficheiros, encontrados] : casos) {
    ConsolaMemoria consola;
    FicheirosMemoria dados(ficheiros);
    Shell shell(consola, dados);
    EXPECT_EQ(arranque(shell), encontrados);

    ConsolaMemoria sessao("sair\n");
    FicheirosMemoria dados_da_sessao(ficheiros);
    std::optional<std::string> escrito_ate_ai;
    // The hook copies the output at the moment it is called. An empty optional therefore means it
    // never ran, and a filled one must equal what start-up alone wrote above, with no prompt after
    // it.
    EXPECT_EQ(correr_sessao(sessao, dados_da_sessao, [&] { escrito_ate_ai = sessao.saida; }), 0);
    if (encontrados == 0) {
      EXPECT_EQ(escrito_ate_ai, consola.saida);
    } else {
      EXPECT_FALSE(escrito_ate_ai) << encontrados;
    }
  }
}

}  // namespace
}  // namespace quibrel
