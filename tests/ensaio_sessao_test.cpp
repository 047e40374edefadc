// Every input the fuzz target keeps in git, seeds and past findings alike,
// runs as a whole session with the fuzz target's checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ensaio_sessao.h"
#include "pasta_teste.h"

namespace quibrel {
namespace {

namespace fs = std::filesystem;

TEST(EnsaioSessao, EveryKeptInputHoldsTheChecks) {
  int entradas = 0;
  for (const char* pasta : {QUIBREL_FUZZ_DIR "/semente", QUIBREL_FUZZ_DIR "/achados"}) {
    if (!fs::is_directory(pasta)) continue;
    for (const auto& ficheiro : fs::directory_iterator(pasta)) {
      if (ficheiro.path().filename().string().front() == '.') continue;
      EXPECT_EQ(ensaio::ensaiar_sessao(teste::ler_ficheiro(ficheiro.path())), std::nullopt)
          << ficheiro.path();
      ++entradas;
    }
  }
  EXPECT_GT(entradas, 0) << "no seed corpus under " QUIBREL_FUZZ_DIR;
}

}  // namespace
}  // namespace quibrel
