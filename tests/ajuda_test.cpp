// HELP and AJUDA: the command summary.

#include <gtest/gtest.h>

#include <string>

#include "sessao_teste.h"

namespace quibrel {
namespace {

using teste::fim;
using teste::sem_ficheiros;

const std::string& prompt = teste::prompt_raiz;

TEST(Ajuda, WritesTheSummaryByteForByte) {
  const std::string ajuda =
      "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n"
      "Comandos disponiveis:\n\n"
      " CLS\n CD <direct\xA2rio>\n SAIR ou EXIT\n DIR </p/ah>\n VER\n DELAY <0-2000>\n"
      " AJUDA ou HELP\n\n";
  // Both names, in mixed case, must give the same bytes.
  for (const char* linha : {"help", "AJUDA", "Help", "ajuda"}) {
    // The prompt is expected twice: before the command is read, and again after the summary, when
    // the input has run out.
    EXPECT_EQ(sem_ficheiros(std::string(linha) + "\n"), prompt + ajuda + prompt + fim) << linha;
  }
}

}  // namespace
}  // namespace quibrel
