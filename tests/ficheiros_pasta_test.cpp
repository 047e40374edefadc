// The data files of a real folder: a file that grows while it is read ends
// where it ended when it was opened.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ficheiros/ficheiros_pasta.h"
#include "pasta_teste.h"

namespace quibrel {
namespace {

void acrescentar(const std::filesystem::path& caminho, std::string_view bytes) {
  std::ofstream(caminho, std::ios::binary | std::ios::app) << bytes;
}

TEST(FicheirosPasta, AFileEndsAtTheSizeItHadWhenOpened) {
  const teste::PastaTemporaria pasta;
  const auto caminho = pasta.caminho() / "DISCO.TXT";
  teste::escrever_ficheiro(caminho, "primeira\n");
  FicheirosPasta ficheiros(pasta.caminho().string());

  auto leitor = ficheiros.abrir("DISCO.TXT");
  ASSERT_TRUE(leitor);
  // Grown before the first read and after it.
  acrescentar(caminho, "segunda\n");
  std::string linha;
  ASSERT_TRUE(leitor->ler_pedaco(linha, LeitorTexto::maior_capacidade));
  EXPECT_EQ(linha, "primeira\n");
  acrescentar(caminho, "terceira\n");
  EXPECT_FALSE(leitor->ler_pedaco(linha, LeitorTexto::maior_capacidade)) << linha;

  // Opened again, it has all it holds now.
  auto de_novo = ficheiros.abrir("DISCO.TXT");
  ASSERT_TRUE(de_novo);
  std::string tudo;
  while (de_novo->ler_pedaco(linha, LeitorTexto::maior_capacidade)) tudo += linha;
  EXPECT_EQ(tudo, "primeira\nsegunda\nterceira\n");
}

}  // namespace
}  // namespace quibrel
