// Tab after CD: the directories below the path the typed text would reach,
// from the headers of DISCO.TXT.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/completar_cd.h"
#include "falsos/ficheiros_memoria.h"
#include "listagens_teste.h"

namespace quibrel {
namespace {

using namespace teste;

const std::string disco = inicio_da_listagem + bloco("C:\\", 1) + bloco("C:\\DOS", 1) +
                          bloco("C:\\DOS\\UTIL", 1) + bloco("C:\\DOCUMENT", 1) + bloco("C:\\JOGOS", 1) +
                          bloco("C:\\JOGOS\\A\x80\x8EO", 1) + bloco("C:\\JOGOS\\AVENTURA", 1) +
                          bloco("c:\\jogos\\arcada", 1) + bloco("C:\\JOGOS\\AVENTURA", 1) + totais;

std::optional<Completacao> completar(const std::string& path, const std::string& linha) {
  FicheirosMemoria ficheiros({{"DISCO.TXT", disco}});
  return completar_cd(ficheiros, path, linha);
}

Completacao unica(std::size_t apagar, std::string texto) { return {apagar, std::move(texto), {}}; }
Completacao lista(std::vector<std::string> nomes) { return {0, {}, std::move(nomes)}; }

TEST(Completar, OffersTheDirectoriesBelowWhereTheTextLeads) {
  struct Caso {
    std::string path;
    std::string linha;
    std::optional<Completacao> esperada;
  };
  const Caso casos[] = {
      {"C:\\", "cd j", unica(1, "JOGOS")},
      {"C:\\", "CD jOg", unica(3, "JOGOS")},
      {"C:\\", "cd dos", unica(3, "DOS")},
      // Several: first as far as they agree, then the list.
      {"C:\\", "cd d", unica(1, "DO")},
      {"C:\\", "cd do", lista({"DOCUMENT", "DOS"})},
      {"C:\\", "cd ", lista({"DOCUMENT", "DOS", "JOGOS"})},
      {"C:\\DOS", "cd u", unica(1, "UTIL")},
      {"C:\\DOS", "cd ", unica(0, "UTIL")},
      {"C:\\DOS", "cd \\j", unica(1, "JOGOS")},
      {"C:\\DOS", "cd\\d", unica(1, "DO")},
      {"C:\\DOS", "cd\\", lista({"DOCUMENT", "DOS", "JOGOS"})},
      {"C:\\", "cd dos\\u", unica(1, "UTIL")},
      {"C:\\", "cd \\jogos\\av", unica(2, "AVENTURA")},
      // Each name once, in the form its header writes it, a-z case aside.
      {"C:\\JOGOS", "cd a", lista({"arcada", "AVENTURA", "A\x80\x8EO"})},
      {"C:\\JOGOS", "cd ar", unica(2, "arcada")},
      {"C:\\JOGOS", "cd a\x80", unica(2, "A\x80\x8EO")},
      // Only a-z have two cases: "\x87" is not "\x80".
      {"C:\\JOGOS", "cd a\x87", std::nullopt},
      {"C:\\", "cd x", std::nullopt},
      {"C:\\", "cd dos\\util\\", std::nullopt},
      {"C:\\", "cd c:\\d", std::nullopt},
      // Nothing but CD with a blank or a backslash completes.
      {"C:\\", "dir d", std::nullopt},
      {"C:\\", "cdd", std::nullopt},
      {"C:\\", "cd", std::nullopt},
      {"C:\\", "", std::nullopt},
  };
  for (const Caso& caso : casos) EXPECT_EQ(completar(caso.path, caso.linha), caso.esperada) << caso.linha;
}

TEST(Completar, ReadsTheListingAfreshAtEachTab) {
  FicheirosMemoria ficheiros;
  EXPECT_EQ(completar_cd(ficheiros, "C:\\", "cd d"), std::nullopt);
  ficheiros.ficheiros["DISCO.TXT"] = disco;
  EXPECT_EQ(completar_cd(ficheiros, "C:\\", "cd d"), unica(1, "DO"));
  ficheiros.ficheiros["DISCO.TXT"] = inicio_da_listagem + bloco("C:\\", 1) + bloco("C:\\DADOS", 1);
  EXPECT_EQ(completar_cd(ficheiros, "C:\\", "cd d"), unica(1, "DADOS"));
  EXPECT_EQ(ficheiros.abertos, (std::vector<std::string>{"DISCO.TXT", "DISCO.TXT"}));
}

TEST(Completar, OnlyWholeHeaderLinesNameADirectory) {
  FicheirosMemoria ficheiros;
  const std::string longo(300, 'L');
  ficheiros.ficheiros["DISCO.TXT"] = inicio_da_listagem + bloco("C:\\", 1) + "Directorio de C:\\DX\n" +
                                   " " + cabecalho("C:\\DY") + cabecalho("C:\\D" + longo) +
                                   "DIRECT\xA2RIO DE C:\\DZ\n" + "Direct\xA2rio de C:\\DW";
  EXPECT_EQ(completar_cd(ficheiros, "C:\\", "cd d"), unica(1, "DZ"));
}

// Past a screenful, Tab keeps only how many names there are and how to list
// them all, read afresh in the file's order; up to it, the sorted list.
TEST(Completar, PastAScreenfulItCountsAndListsOnRequest) {
  const auto listagem = [](int quantas) {
    std::string texto = inicio_da_listagem + bloco("C:\\", 1);
    for (int i = quantas - 1; i >= 0; --i) texto += bloco("C:\\D" + std::to_string(i), 1);
    return texto + totais;
  };
  FicheirosMemoria ficheiros({{"DISCO.TXT", listagem(static_cast<int>(maximo_de_nomes_mostrados))}});
  const auto cheia = completar_cd(ficheiros, "C:\\", "cd d");
  ASSERT_TRUE(cheia);
  EXPECT_EQ(cheia->candidatos.size(), maximo_de_nomes_mostrados);
  EXPECT_EQ(cheia->candidatos.front(), "D0");
  EXPECT_EQ(cheia->candidatos.back(), "D99");
  EXPECT_EQ(cheia->total, 0u);

  ficheiros.ficheiros["DISCO.TXT"] = listagem(static_cast<int>(maximo_de_nomes_mostrados) + 50);
  const auto muitas = completar_cd(ficheiros, "C:\\", "cd d");
  ASSERT_TRUE(muitas);
  EXPECT_TRUE(muitas->candidatos.empty());
  EXPECT_EQ(muitas->total, maximo_de_nomes_mostrados + 50);
  ASSERT_TRUE(muitas->listar_todos);
  std::vector<std::string> todos;
  muitas->listar_todos([&](std::string_view nome) { todos.emplace_back(nome); });
  ASSERT_EQ(todos.size(), maximo_de_nomes_mostrados + 50);
  EXPECT_EQ(todos.front(), "D149");
  EXPECT_EQ(todos.back(), "D0");
}

// A header the listing holds twice is one directory: counted and listed
// once, wherever it stands in the order, within the first screenful or past it.
TEST(Completar, PastAScreenfulARepeatedHeaderIsOneDirectory) {
  std::string texto = inicio_da_listagem + bloco("C:\\", 1);
  const int quantas = static_cast<int>(maximo_de_nomes_mostrados) + 50;
  for (int i = 0; i < quantas; ++i) texto += bloco("C:\\D" + std::to_string(i), 1);
  // D99 sorts last, past the first screenful; D0 sorts first.
  texto += bloco("C:\\D99", 1) + bloco("C:\\D0", 1) + bloco("C:\\D99", 1) + totais;
  FicheirosMemoria ficheiros({{"DISCO.TXT", texto}});
  const auto muitas = completar_cd(ficheiros, "C:\\", "cd d");
  ASSERT_TRUE(muitas);
  EXPECT_EQ(muitas->total, static_cast<std::size_t>(quantas));
  ASSERT_TRUE(muitas->listar_todos);
  std::vector<std::string> todos;
  muitas->listar_todos([&](std::string_view nome) { todos.emplace_back(nome); });
  ASSERT_EQ(todos.size(), static_cast<std::size_t>(quantas));
  EXPECT_EQ(todos.front(), "D0");
  EXPECT_EQ(todos.back(), "D" + std::to_string(quantas - 1));
}

// A name is its bytes, a NUL among them.
TEST(Completar, ANameKeepsItsNulBytes) {
  const std::string nome("NUL\0X", 5);
  FicheirosMemoria ficheiros({{"DISCO.TXT", inicio_da_listagem + bloco("C:\\", 1) + bloco("C:\\" + nome, 1) + totais}});
  EXPECT_EQ(completar_cd(ficheiros, "C:\\", "cd n"), unica(1, nome));
}

}  // namespace
}  // namespace quibrel
