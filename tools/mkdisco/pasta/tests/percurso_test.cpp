// The walk of a folder: trees of any depth within a small limit of open
// files, and a folder that another takes the place of during the walk.

#include "pasta/percurso.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "comum/descritor.h"
#include "execucao_teste.h"

namespace quibrel::mkdisco {
namespace {

using namespace teste;

std::size_t contar(std::string_view texto, std::string_view parte) {
  std::size_t quantas = 0;
  for (auto i = texto.find(parte); i != std::string_view::npos; i = texto.find(parte, i + 1)) ++quantas;
  return quantas;
}

/// `niveis` folders "d", one in the other, under `origem`, and a file of
/// three bytes at the bottom; made from descriptors, as the whole path is
/// longer than a path may be.
void fazer_arvore_funda(const fs::path& origem, int niveis) {
  fs::create_directory(origem);
  DescritorProprio pasta(open(origem.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (int nivel = 0; nivel < niveis; ++nivel) {
    ASSERT_EQ(mkdirat(pasta.descritor(), "d", 0755), 0);
    pasta = DescritorProprio(openat(pasta.descritor(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(pasta.descritor(), 0);
  }
  const DescritorProprio ficheiro(openat(pasta.descritor(), "fundo.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  ASSERT_EQ(write(ficheiro.descritor(), "fim", 3), 3);
}

TEST(Percurso, ATreeTwoThousandLevelsDeepIsWalkedWholeWithinTwoHundredAndFiftySixOpenFiles) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  fazer_arvore_funda(origem, 2000);
  const Execucao execucao = correr_programa("prlimit --nofile=256 --", {"-o", pasta.caminho(), origem});
  // rm walks a tree of any depth; the folder's own clean-up, by paths, may not.
  EXPECT_EQ(correr_comando("rm -rf " + entre_plicas(origem)), 0);
  EXPECT_EQ(execucao.estado, completo);
  EXPECT_EQ(execucao.erros.find("n\xC3\xA3o foi poss\xC3\xADvel"), std::string::npos);
  const std::string disco = ler_ficheiro(pasta.caminho() / "DISCO.TXT");
  EXPECT_EQ(contar(disco, "\r\nDirect\xA2rio de C:\\"), 2001u);
  std::string mais_fundo = "C:";
  for (int nivel = 0; nivel < 2000; ++nivel) mais_fundo += "\\d";
  const auto bloco = disco.find("\r\nDirect\xA2rio de " + mais_fundo + "\r\n");
  ASSERT_NE(bloco, std::string::npos);
  EXPECT_NE(disco.find(" fundo.txt\r\n", bloco), std::string::npos);
  EXPECT_NE(disco.find("               1 ficheiro(s)              3 bytes\r\n", bloco), std::string::npos);
}

// Each level of a chain deeper than the descriptors kept open also holds a
// folder "e" with a file, walked after the chain below it: the first "e"
// whose level was closed needs every closed level above it reopened at once.
TEST(Percurso, SeveralClosedLevelsAreReopenedOneFromTheOther) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  const std::size_t niveis = maximo_de_pastas_abertas + 8;
  fs::path nivel = origem;
  for (std::size_t i = 0; i < niveis; ++i) {
    nivel /= "d";
    fs::create_directories(nivel / "e");
    escrever_ficheiro(nivel / "e" / "f.txt", "ab");
  }

  const DescritorProprio aberta(open(origem.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DestinoEmMemoria disco;
  DestinoEmMemoria discoh;
  std::string erros;
  Relatorio relatorio([&](std::string_view texto) { erros += texto; }, false);
  fotografar_pasta(aberta.descritor(), origem.string(), Volume{}, 0, {}, disco, discoh, relatorio);

  EXPECT_FALSE(relatorio.houve_erros()) << erros;
  std::string caminho = "C:";
  for (std::size_t i = 0; i < niveis; ++i) {
    caminho += "\\d";
    const auto bloco = disco.texto.find("\r\nDirect\xA2rio de " + caminho + "\\e\r\n");
    ASSERT_NE(bloco, std::string::npos) << caminho;
    const auto fim_do_bloco = disco.texto.find("\r\nDirect\xA2rio de ", bloco + 2);
    EXPECT_LT(disco.texto.find(" f.txt\r\n", bloco), fim_do_bloco) << caminho;
  }
}

TEST(Percurso, AFolderReplacedWhileItsDescriptorWasClosedIsNotWalkedAgain) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  // Deeper than the descriptors kept open, so that "a" is opened again to
  // reach "e"; at the bottom, a pair of names whose warning swaps "a" for "z".
  fs::path fundo = origem / "a";
  for (std::size_t nivel = 0; nivel < maximo_de_pastas_abertas + 4; ++nivel) fundo /= "c";
  fs::create_directories(fundo / "X");
  fs::create_directories(fundo / "x");
  fs::create_directories(origem / "a" / "e");
  escrever_ficheiro(origem / "a" / "e" / "verdadeiro", "");
  fs::create_directories(origem / "z" / "e");
  escrever_ficheiro(origem / "z" / "e" / "impostor", "");

  const DescritorProprio aberta(open(origem.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DestinoEmMemoria disco;
  DestinoEmMemoria discoh;
  std::string erros;
  Relatorio relatorio(
      [&](std::string_view texto) {
        erros += texto;
        if (texto.find("aviso: as pastas") != std::string_view::npos) {
          fs::rename(origem / "a", origem / "a-velha");
          fs::rename(origem / "z", origem / "a");
        }
      },
      false);
  fotografar_pasta(aberta.descritor(), origem.string(), Volume{}, 0, {}, disco, discoh, relatorio);

  EXPECT_TRUE(relatorio.houve_erros());
  EXPECT_NE(erros.find("quibrel-mkdisco: n\xC3\xA3o foi poss\xC3\xADvel voltar \xC3\xA0 pasta \xC2\xAB" +
                       (origem / "a").string() + "\xC2\xBB: mudou durante a leitura\n"),
            std::string::npos)
      << erros;
  // "e" still has its block, as a folder that could not be read; nothing of the other "a" is listed.
  const auto bloco = disco.texto.find("\r\nDirect\xA2rio de C:\\a\\e\r\n");
  ASSERT_NE(bloco, std::string::npos);
  EXPECT_NE(disco.texto.find("    <DIR>          ..\r\n               0 ficheiro(s)", bloco), std::string::npos);
  EXPECT_EQ(disco.texto.find("impostor"), std::string::npos);
  EXPECT_EQ(disco.texto.find("verdadeiro"), std::string::npos);
}

}  // namespace
}  // namespace quibrel::mkdisco
