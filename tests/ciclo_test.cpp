// The command loop: the prompt, the dispatch table, HELP, DELAY, CLS and the way out.

#include <gtest/gtest.h>

#include <string>

#include "shell/mensagens.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using teste::fim;
using teste::Sessao;

const std::string invalido = "Comando ou nome de ficheiro inv\xA0lido\n\n";
const std::string prompt = "C:\\ > ";

std::string correr(const std::string& guiao) { return Sessao({}, guiao).correr(); }

std::string texto_da_ajuda() {
  std::string texto;
  for (auto parte : mensagens::ajuda) texto += parte;
  return texto;
}

TEST(Ciclo, PromptThenInvalidForUnknownLines) {
  EXPECT_EQ(correr("xyz\n\nVER \n CLS\nAJUDA ME\nCD\nCD..X\nCDX\n"),
            prompt + invalido + prompt + invalido + prompt + invalido + prompt + invalido + prompt +
                invalido + prompt + invalido + prompt + invalido + prompt + invalido + prompt + fim);
}

TEST(Ciclo, EndOfInputLeavesAsExitDoes) {
  EXPECT_EQ(correr(""), prompt + fim);
  EXPECT_EQ(correr("exit\nhelp\n"), prompt + fim);
  EXPECT_EQ(correr("Sair"), prompt + fim);
}

TEST(Ciclo, RecognisesCommandsInAnyCase) {
  EXPECT_EQ(correr("cls\n"), prompt + std::string(sequencia_limpar_ecra) + prompt + fim);
  EXPECT_EQ(correr("Help\n"), prompt + texto_da_ajuda() + prompt + fim);
  EXPECT_EQ(correr("AJUDA\n"), correr("help\n"));
}

TEST(Ajuda, WritesTheSummaryByteForByte) {
  EXPECT_EQ(texto_da_ajuda(),
            "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n"
            "Comandos disponiveis:\n\n"
            " CLS\n CD <direct\xA2rio>\n SAIR ou EXIT\n DIR </p/ah>\n VER\n DELAY <0-2000>\n"
            " AJUDA ou HELP\n\n");
}

TEST(Ciclo, RulesMatchCumulatively) {
  Sessao sessao({}, "DELAYDIR\n");
  sessao.shell->tempo_de_atrazo = 300;
  // DELAY sets 0, then DIR runs on a missing listing: neither writes anything.
  EXPECT_EQ(sessao.correr(), prompt + prompt + fim);
  EXPECT_EQ(sessao.shell->tempo_de_atrazo, 0);
  EXPECT_EQ(sessao.ficheiros->abertos, std::vector<std::string>{});
}

std::string atrazo(int ms) { return "Atrazo do sistema: " + std::to_string(ms) + "\n"; }
const std::string grande_de_mais =
    "Defini\x87\x84o de atrazo do sistema grande de mais.\nValores v\xA0lidos entre 0 e 2000.\n\n";

// The argument is read from the 7th character on, wherever DELAY stands.
TEST(Delay, ReadsItsArgumentFromFixedPlaces) {
  struct Caso {
    const char* linha;
    int atrazo;
    bool mensagem;
  };
  const Caso casos[] = {
      {"DELAY 500", 500, false},     {"delay 2000", 2000, false},  {"DELAY 0", 0, false},
      {"DELAY 2001", 0, true},       {"DELAY 65536", 0, true},     {"DELAY -5", 0, true},
      {"DELAY 99999999999999999999", 0, true},
      {"DELAYX", 0, false},          {"DELAY ", 0, false},         {"DELAY ABC", 0, false},
      {"DELAY500", 0, false},        {"DELAY 12X", 12, false},     {"XDELAY 7", 7, false},
      {"DELAY \t+42", 42, false},    {"DELAY -0", 0, false},       {"DELAY  1999", 1999, false},
  };
  for (const Caso& caso : casos) {
    Sessao sessao({}, std::string(caso.linha) + "\n");
    sessao.shell->tempo_de_atrazo = 1000;
    EXPECT_EQ(sessao.correr(), prompt + (caso.mensagem ? grande_de_mais : "") + prompt + fim)
        << caso.linha;
    EXPECT_EQ(sessao.shell->tempo_de_atrazo, caso.atrazo) << caso.linha;
  }
}

TEST(Delay, AloneShowsTheCurrentPause) {
  EXPECT_EQ(correr("DELAY\nDELAY 500\ndelay\n"),
            prompt + atrazo(0) + prompt + prompt + atrazo(500) + prompt + fim);
}

}  // namespace
}  // namespace quibrel
