// The real program in a folder of its own, with piped input.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "listagens_teste.h"
#include "pasta_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

namespace fs = std::filesystem;

using teste::escrever_ficheiro;
using teste::ler_ficheiro;
using teste::PastaTemporaria;

struct Execucao {
  int estado;
  std::string saida;
};

/// Runs the program in `pasta` with `guiao` as its standard input.
Execucao executar(const fs::path& pasta, const std::string& guiao) {
  const PastaTemporaria trabalho;
  escrever_ficheiro(trabalho.caminho() / "entrada", guiao);
  const std::string comando = "cd '" + pasta.string() + "' && '" QUIBREL_BIN "' < '" +
                              (trabalho.caminho() / "entrada").string() + "' > '" +
                              (trabalho.caminho() / "saida").string() + "'";
  const int estado = std::system(comando.c_str());
  return {WEXITSTATUS(estado), ler_ficheiro(trabalho.caminho() / "saida")};
}

/// What the same session writes in-process on the recording console.
std::string em_processo(const fs::path& pasta, const std::string& guiao) {
  ConsolaMemoria consola(guiao);
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}) {
    if (fs::is_regular_file(pasta / nome)) consola.ficheiros[nome] = ler_ficheiro(pasta / nome);
  }
  correr_sessao(consola);
  return consola.saida;
}

TEST(PontaAPonta, SampleDiskSessionMatchesTheInProcessOne) {
  const std::string guiao =
      "dir\ncd dos\ndir /p\n  cd util\ncd..\ncd \\jogos\\a\x80\x8Eo\ndir /ah\ncd\\\ndir /ah\nver\n"
      "delay\ndelay 3000\ncd nada\nhelp\ncls\nsair\n";
  const Execucao execucao = executar(QUIBREL_SAMPLES, guiao);
  EXPECT_EQ(execucao.estado, 0);
  EXPECT_EQ(execucao.saida, em_processo(QUIBREL_SAMPLES, guiao));
  EXPECT_NE(execucao.saida.find("C:\\DOS > "), std::string::npos);
}

TEST(PontaAPonta, WaitsASecondAtStartAndEndsAtTheEndOfInput) {
  const PastaTemporaria pasta;
  const auto inicio = std::chrono::steady_clock::now();
  const Execucao execucao = executar(pasta.caminho(), "");
  const auto duracao = std::chrono::steady_clock::now() - inicio;
  EXPECT_GE(duracao, std::chrono::milliseconds(1000));
  EXPECT_EQ(execucao.estado, 0);
  EXPECT_EQ(execucao.saida,
            "Quibrel 1.0\n"
            "Ficheiro de dados principal n\x84o encontrado\n"
            "Ficheiro de dados auxiliares n\x84o encontrado\n"
            "Ficheiro de informa\x87\x94" "es gerais n\x84o encontrado\n"
            "C:\\ > " + teste::fim);
}

TEST(PontaAPonta, AFolderUnderADataFileNameIsNotOpened) {
  const PastaTemporaria pasta;
  fs::create_directory(pasta.caminho() / "DISCO.TXT");
  escrever_ficheiro(pasta.caminho() / "VER.TXT", "informacao\r\n");
  const Execucao execucao = executar(pasta.caminho(), "dir\r\nver\r\nexit\r\n");
  EXPECT_EQ(execucao.estado, 0);
  EXPECT_NE(execucao.saida.find("Ficheiro de dados principal n\x84o encontrado\n"), std::string::npos);
  EXPECT_NE(execucao.saida.find("C:\\ > C:\\ > informacao\nC:\\ > " + teste::fim), std::string::npos);
}

}  // namespace
}  // namespace quibrel
