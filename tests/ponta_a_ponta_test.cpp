// The real program in a folder of its own, with its input from a file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "amostra_teste.h"
#include "listagens_teste.h"
#include "processo_teste.h"

namespace quibrel {
namespace {

namespace fs = std::filesystem;

using namespace teste;

TEST(PontaAPonta, SampleDiskSessionMatchesTheInProcessOne) {
  const Execucao execucao = executar(QUIBREL_SAMPLES, sessao_da_amostra);
  EXPECT_EQ(execucao.fim.estado, 0);
  EXPECT_EQ(execucao.saida, em_processo(ficheiros_da_amostra(), sessao_da_amostra));
  // Equality alone would also hold if both runs failed to load the disk; this prompt appears only
  // once a cd into DOS has worked.
  EXPECT_NE(execucao.saida.find("C:\\DOS > "), std::string::npos);
}

TEST(PontaAPonta, TheExtendedModeAsTheInProcessOne) {
  // The first dir runs before any cd, and the bare d: and help lines are there because the two
  // modes must answer the script differently.
  const std::string guiao = "dir *.exe\ncd\\\ndir /s /b relat*.doc\ndir /s *.exe\ntree /f\ncd dos\ndir /w\nd:\nhelp\nsair\n";
  for (const char* opcao : {"-a", "--alargado"}) {
    Processo::Opcoes opcoes;
    opcoes.argumentos = {opcao};
    const Execucao execucao = executar(QUIBREL_SAMPLES, guiao, opcoes);
    EXPECT_EQ(execucao.fim.estado, 0);
    EXPECT_EQ(execucao.saida, em_processo(ficheiros_da_amostra(), guiao, Modo::alargado));
    EXPECT_NE(execucao.saida.find("C:\\DOCUMENT\\RELAT\x9FRI.DOC\n"), std::string::npos);
    // The four bytes are the corner and three dashes that tree draws in the DOS code page, written
    // raw rather than as UTF-8.
    EXPECT_NE(execucao.saida.find("\xC0\xC4\xC4\xC4UTILS\n"), std::string::npos);
  }
  // And without it, the lines the mode would take are answered as always.
  EXPECT_EQ(executar(QUIBREL_SAMPLES, guiao).saida, em_processo(ficheiros_da_amostra(), guiao));
  // Keeps the comparisons above meaningful: if the mode changed nothing for this script, they
  // would pass even with the option ignored.
  EXPECT_NE(em_processo(ficheiros_da_amostra(), guiao), em_processo(ficheiros_da_amostra(), guiao, Modo::alargado));
}

TEST(PontaAPonta, WaitsASecondAtStartAndEndsAtTheEndOfInput) {
  const PastaTemporaria pasta;
  // Taken before the launch on a monotonic clock, so a clock change cannot shorten the measure;
  // only a lower bound is checked, as a loaded machine may take longer.
  const auto inicio = std::chrono::steady_clock::now();
  const Execucao execucao = executar(pasta.caminho(), "");
  const auto duracao = std::chrono::steady_clock::now() - inicio;
  EXPECT_GE(duracao, std::chrono::milliseconds(1000));
  EXPECT_EQ(execucao.fim.estado, 0);
  EXPECT_EQ(execucao.saida,
            "Quibrel 1.0\n"
            "Ficheiro de dados principal n\x84o encontrado\n"
            "Ficheiro de dados auxiliares n\x84o encontrado\n"
            "Ficheiro de informa\x87\x94" "es gerais n\x84o encontrado\n"
            "C:\\ > " + teste::fim);
}

TEST(PontaAPonta, AFolderUnderADataFileNameIsNotOpened) {
  const PastaTemporaria pasta;
  // On Linux a folder can be opened for reading, so a successful open does not prove there is a
  // file.
  fs::create_directory(pasta.caminho() / "DISCO.TXT");
  escrever_ficheiro(pasta.caminho() / "VER.TXT", "informacao\r\n");
  const Execucao execucao = executar(pasta.caminho(), "dir\r\nver\r\nexit\r\n");
  EXPECT_EQ(execucao.fim.estado, 0);
  EXPECT_NE(execucao.saida.find("Ficheiro de dados principal n\x84o encontrado\n"), std::string::npos);
  // With no main data dir writes nothing, hence two prompts in a row; ver then shows its text with
  // CR LF reduced to LF, and exit ends the session after the third prompt.
  EXPECT_NE(execucao.saida.find("C:\\ > C:\\ > informacao\nC:\\ > " + teste::fim), std::string::npos);
}

}  // namespace
}  // namespace quibrel
