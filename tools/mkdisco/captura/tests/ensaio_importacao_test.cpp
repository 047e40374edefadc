// Every capture the importer's fuzz target keeps in git, seeds and past
// findings alike, imported with the fuzz target's checks.

#include "ensaio_importacao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pasta_teste.h"

namespace quibrel::mkdisco {
namespace {

namespace fs = std::filesystem;

// Runs the fuzz target's checks as plain tests, so that a past finding cannot come back unseen.
// Kept captures go through both ensaiar_importacao and ensaiar_ida_e_volta, while 400 strings of
// pseudo-random choices go through the second alone. The last test turns to the checks themselves:
// falha_da_imagem must accept a good picture and report each bad one. A check answers nullopt when
// it finds nothing wrong.
TEST(EnsaioImportacao, EveryKeptCaptureHoldsTheChecks) {
  int capturas = 0;
  for (const char* pasta : {QUIBREL_FUZZ_DIR "/semente_importacao", QUIBREL_FUZZ_DIR "/achados_importacao"}) {
    if (!fs::is_directory(pasta)) continue;
    for (const auto& ficheiro : fs::directory_iterator(pasta)) {
      if (ficheiro.path().filename().string().front() == '.') continue;
      const std::string captura = teste::ler_ficheiro(ficheiro.path());
      EXPECT_EQ(ensaio::ensaiar_importacao(captura), std::nullopt) << ficheiro.path();
      EXPECT_EQ(ensaio::ensaiar_ida_e_volta(captura), std::nullopt) << ficheiro.path();
      ++capturas;
    }
  }
  // A missing folder is skipped above, so this count is what keeps a wrong QUIBREL_FUZZ_DIR from
  // passing with nothing tested.
  EXPECT_GT(capturas, 0) << "no seed corpus under " QUIBREL_FUZZ_DIR;
}

// Trees of every language, encoding and line end, from random choices.
TEST(EnsaioImportacao, ATreeWrittenAsACaptureAndImportedIsTheTree) {
  // The fixed start gives the same 400 strings on each run, so a failing caso can be repeated by
  // its number.
  std::uint32_t estado = 2027;
  for (int caso = 0; caso < 400; ++caso) {
    std::string escolhas;
    for (int i = 0; i < 600; ++i) {
      estado = estado * 1103515245 + 12345;
      escolhas += static_cast<char>(estado >> 16);
    }
    const auto falha = ensaio::ensaiar_ida_e_volta(escolhas);
    EXPECT_EQ(falha, std::nullopt) << "caso " << caso;
    if (falha) break;
  }
}

TEST(EnsaioImportacao, TheChecksFindWhatABadPictureHolds) {
  const std::string inicio = "\r\n V\r\n S\r\n\r\nDirect\xA2rio de C:\\\r\n\r\n";
  const std::string fim = "Total de ficheiros listados:\r\n 1\r\n 2\r\n\r\n";
  // The good picture must pass first, or the failures below could come from inicio or fim and not
  // from the part that was changed.
  EXPECT_EQ(ensaio::falha_da_imagem(inicio + "x\r\n" + fim), std::nullopt);
  const std::string_view erradas[] = {
      "\r\n V\r\n S\r\n\r\nDirect\xA2rio de C:\\\r\n\r\nx\n", "\r\n V\r\n S\r\n\r\nDirect\xA2rio de C:\\\r\n\r\nx\x1B\r\n",
      "\r\n V\r\n S\r\n\r\nDirect\xA2rio de C:\\" "0123456789012345678901234567890123456789012345678901234567890123456789\r\n\r\n",
      "\r\n V\r\n S\r\n\r\nx\r\n\r\n"};
  for (const std::string_view errada : erradas) {
    EXPECT_NE(ensaio::falha_da_imagem(std::string(errada) + fim), std::nullopt) << errada;
  }
  EXPECT_NE(ensaio::falha_da_imagem(inicio + "x\r\nDirect\xA2rio de C:\\A\r\n" + fim), std::nullopt);
  EXPECT_NE(ensaio::falha_da_imagem(inicio + std::string(255, 'x') + "\r\n" + fim), std::nullopt);
  EXPECT_NE(ensaio::falha_da_imagem(inicio + std::string(255, 'x') + "DIRECT\xA2RIO DE C:\\\r\n" + fim), std::nullopt);
  // The 52 characters and the 28 of the totals' title make one line of 80, in which the title is
  // not at the start.
  EXPECT_NE(ensaio::falha_da_imagem(inicio + std::string(52, 'x') + fim), std::nullopt);
  EXPECT_NE(ensaio::falha_da_imagem(inicio + fim + fim), std::nullopt);
  EXPECT_NE(ensaio::falha_da_imagem(inicio + fim + "x\r\n"), std::nullopt);
}

}  // namespace
}  // namespace quibrel::mkdisco
