// HELP and AJUDA: the command summary.

#include <gtest/gtest.h>

#include <string>

#include "sessao_teste.h"

namespace quibrel {
namespace {

using teste::fim;
using teste::Sessao;

const std::string prompt = "C:\\ > ";

std::string correr(const std::string& guiao) { return Sessao({}, guiao).correr(); }

TEST(Ajuda, WritesTheSummaryByteForByte) {
  const std::string ajuda =
      "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n"
      "Comandos disponiveis:\n\n"
      " CLS\n CD <direct\xA2rio>\n SAIR ou EXIT\n DIR </p/ah>\n VER\n DELAY <0-2000>\n"
      " AJUDA ou HELP\n\n";
  for (const char* linha : {"help", "AJUDA", "Help", "ajuda"}) {
    EXPECT_EQ(correr(std::string(linha) + "\n"), prompt + ajuda + prompt + fim) << linha;
  }
}

}  // namespace
}  // namespace quibrel
