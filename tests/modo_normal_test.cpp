// Without the extended mode, every kept fuzz input writes today's bytes,
// the lines of the extended commands included (DIR *.EXE lists the whole
// folder, TREE and D: are invalid). The outputs were recorded before the
// mode existed; a new seed records its own when QUIBREL_GRAVAR_SAIDAS is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ensaio_sessao.h"
#include "pasta_teste.h"

namespace quibrel {
namespace {

namespace fs = std::filesystem;

TEST(ModoNormal, EverySeedWritesTheBytesRecordedBeforeTheExtendedMode) {
  const fs::path saidas = QUIBREL_FUZZ_DIR "/saidas";
  const bool gravar = std::getenv("QUIBREL_GRAVAR_SAIDAS") != nullptr;
  int sementes = 0;
  for (const auto& semente : fs::directory_iterator(QUIBREL_FUZZ_DIR "/semente")) {
    if (semente.path().filename().string().front() == '.') continue;
    const fs::path gravada = saidas / semente.path().filename();
    const std::string saida = ensaio::saida_da_sessao(teste::ler_ficheiro(semente.path()));
    if (gravar && !fs::exists(gravada)) teste::escrever_ficheiro(gravada, saida);
    ASSERT_TRUE(fs::exists(gravada)) << "no recorded output for " << semente.path();
    EXPECT_EQ(saida, teste::ler_ficheiro(gravada)) << semente.path();
    ++sementes;
  }
  EXPECT_GT(sementes, 0);
}

}  // namespace
}  // namespace quibrel
