// The three files written beside their final names and put in place only
// when whole: their temporary names, and the faults of the disk.

#include "imagem/saida.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>

#include "comum/descritor.h"
#include "execucao_teste.h"

namespace quibrel::mkdisco {
namespace {

using namespace teste;

TEST(Saida, TemporaryNamesAreHiddenAndRandom) {
  const PastaTemporaria pasta;
  const DescritorProprio aberta(open(pasta.caminho().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  RegistoDeTemporarios registo;
  std::vector<std::string> vistos;
  {
    const ConjuntoDeSaida primeiro(registo, aberta.descritor());
    const ConjuntoDeSaida segundo(registo, aberta.descritor());
    vistos = nomes_em(pasta.caminho());
  }
  ASSERT_EQ(vistos.size(), 6u);
  const std::regex forma(R"(\.(DISCO|DISCOH|VER)\.TXT\.[0-9a-f]{16}\.tmp)");
  for (const auto& nome : vistos) EXPECT_TRUE(std::regex_match(nome, forma)) << nome;
  // Two sets of the same process share no name: nothing in them comes of the process.
  for (std::size_t i = 0; i + 1 < vistos.size(); ++i) {
    EXPECT_NE(vistos[i].substr(vistos[i].size() - 20), vistos[i + 1].substr(vistos[i + 1].size() - 20));
  }
  // Destroyed without being put in place, they leave nothing.
  EXPECT_TRUE(fs::is_empty(pasta.caminho()));
}

/// A source whose DISCO.TXT takes some 5,000 bytes.
fs::path origem_de_cem_ficheiros(const fs::path& pasta) {
  const fs::path origem = pasta / "origem";
  fs::create_directory(origem);
  for (int i = 0; i < 100; ++i) escrever_ficheiro(origem / ("ficheiro" + std::to_string(i)), "x");
  return origem;
}

TEST(Saida, WhatTheDiskRefusesWritesNothing) {
  const PastaTemporaria pasta;
  const fs::path origem = origem_de_cem_ficheiros(pasta.caminho());
  const fs::path saida = pasta.caminho() / "saida";
  fs::create_directory(saida);
  const std::string falha = "quibrel-mkdisco: n\xC3\xA3o foi poss\xC3\xADvel escrever DISCO.TXT: ";
  const struct {
    const char* nome;
    std::string antes;
    std::string erros;
  } casos[] = {
      // The bytes written but not forced to the disk: the old files stay.
      {"fdatasync", "LD_PRELOAD=" FALHAR_FDATASYNC " ASAN_OPTIONS=verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}",
       falha + "erro de entrada/sa\xC3\xAD" "da\n"},
      // Over the size limit: an error of the write, not the end of the process.
      {"limite de tamanho", "prlimit --fsize=4096 --", falha + "ficheiro maior do que o permitido\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    escrever_listagem_antiga(saida);
    const Execucao execucao = correr_programa(caso.antes, {"--force", "-o", saida, origem});
    EXPECT_EQ(execucao.estado, nada_escrito);
    EXPECT_EQ(execucao.erros, caso.erros);
    esperar_listagem_antiga(saida);
  }
}

/// Three temporary files of `registo` in `pasta`, each holding "novo" and
/// its final name; their names.
std::vector<std::pair<std::string, std::string>> tres_novos(RegistoDeTemporarios& registo, int pasta) {
  std::vector<std::pair<std::string, std::string>> pares;
  for (const auto nome : nomes_finais) {
    std::string temporario;
    const DescritorProprio descritor(registo.criar(pasta, nome, temporario));
    const std::string texto = "novo " + std::string(nome);
    EXPECT_EQ(write(descritor.descritor(), texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
    pares.emplace_back(temporario, std::string(nome));
  }
  return pares;
}

TEST(Saida, TheThreeFilesAreReplacedTogetherOrNotAtAll) {
  const PastaTemporaria pasta;
  const DescritorProprio aberta(open(pasta.caminho().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  RegistoDeTemporarios registo;

  // All three in place, the old ones gone, no temporary left.
  escrever_listagem_antiga(pasta.caminho());
  EXPECT_EQ(registo.renomear(aberta.descritor(), tres_novos(registo, aberta.descritor())), 0);
  EXPECT_EQ(nomes_em(pasta.caminho()), (std::vector<std::string>{"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}));
  for (const auto nome : nomes_finais) {
    EXPECT_EQ(ler_ficheiro(pasta.caminho() / nome), "novo " + std::string(nome));
  }

  // The last rename fails (its temporary file is gone): the first two are
  // put back as they were, and the new ones wait under their own names.
  escrever_listagem_antiga(pasta.caminho());
  auto pares = tres_novos(registo, aberta.descritor());
  fs::remove(pasta.caminho() / pares[2].first);
  EXPECT_EQ(registo.renomear(aberta.descritor(), pares), ENOENT);
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}) EXPECT_EQ(ler_ficheiro(pasta.caminho() / nome), nome);
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / pares[0].first), "novo DISCO.TXT");
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / pares[1].first), "novo DISCOH.TXT");
  registo.apagar_todos();
  esperar_listagem_antiga(pasta.caminho());

  // The same where some had no old file.
  fs::remove(pasta.caminho() / "DISCOH.TXT");
  pares = tres_novos(registo, aberta.descritor());
  fs::remove(pasta.caminho() / pares[2].first);
  EXPECT_EQ(registo.renomear(aberta.descritor(), pares), ENOENT);
  registo.apagar_todos();
  EXPECT_EQ(nomes_em(pasta.caminho()), (std::vector<std::string>{"DISCO.TXT", "VER.TXT"}));
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / "DISCO.TXT"), "DISCO.TXT");
}

TEST(Saida, AFolderInTheWayOfOneFileWritesNone) {
  const PastaTemporaria pasta;
  const fs::path origem = origem_de_cem_ficheiros(pasta.caminho());
  const fs::path saida = pasta.caminho() / "saida";
  fs::create_directory(saida);
  escrever_ficheiro(saida / "DISCO.TXT", "DISCO.TXT");
  escrever_ficheiro(saida / "DISCOH.TXT", "DISCOH.TXT");
  fs::create_directory(saida / "VER.TXT");
  const Execucao execucao = correr_em_processo({"--force", "-o", saida, origem});
  EXPECT_EQ(execucao.estado, nada_escrito);
  EXPECT_EQ(execucao.erros, "quibrel-mkdisco: na pasta de sa\xC3\xAD" "da \xC2\xAB" + saida.string() +
                                "\xC2\xBB, VER.TXT \xC3\xA9 uma pasta; nada foi escrito\n");
  EXPECT_EQ(nomes_em(saida), (std::vector<std::string>{"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}));
  EXPECT_EQ(ler_ficheiro(saida / "DISCO.TXT"), "DISCO.TXT");
  EXPECT_EQ(ler_ficheiro(saida / "DISCOH.TXT"), "DISCOH.TXT");
  EXPECT_TRUE(fs::is_empty(saida / "VER.TXT"));

  // Made a folder once the run has begun: the last check, before any rename.
  const DescritorProprio aberta(open(saida.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  fs::remove(saida / "VER.TXT");
  RegistoDeTemporarios registo;
  const auto pares = tres_novos(registo, aberta.descritor());
  fs::create_directory(saida / "DISCOH.TXT.d");
  fs::remove(saida / "DISCOH.TXT");
  fs::rename(saida / "DISCOH.TXT.d", saida / "DISCOH.TXT");
  EXPECT_EQ(registo.renomear(aberta.descritor(), pares), EISDIR);
  EXPECT_EQ(ler_ficheiro(saida / "DISCO.TXT"), "DISCO.TXT");
  EXPECT_FALSE(fs::exists(saida / "VER.TXT"));
  registo.apagar_todos();
}

}  // namespace
}  // namespace quibrel::mkdisco
