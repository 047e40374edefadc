// DELAY: shows or sets the pause after each line DIR writes.

#include <gtest/gtest.h>

#include <string>

#include "sessao_teste.h"

namespace quibrel {
namespace {

using teste::fim;
using teste::sem_ficheiros;
using teste::Sessao;

const std::string& prompt = teste::prompt_raiz;

std::string atrazo(int ms) { return "Atrazo do sistema: " + std::to_string(ms) + "\n"; }
// The accents are code page 860 bytes, as the shell writes them, not UTF-8.
const std::string grande_de_mais =
    "Defini\x87\x84o de atrazo do sistema grande de mais.\nValores v\xA0lidos entre 0 e 2000.\n\n";

// The argument is read from the 7th character on, wherever DELAY stands.
TEST(Delay, ReadsItsArgumentFromFixedPlaces) {
  struct Caso {
    const char* linha;
    int atrazo;
    bool mensagem;
  };
  // "DELAY500" gives 0 because reading starts at its second digit, "00"; "XDELAY 7" gives 7
  // because the blank there is skipped. A value out of range stores 0 besides writing the message,
  // and text without a number stores 0 silently.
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
    // Starting from a pause that no case expects proves that each 0 was stored by the command, not
    // left over.
    sessao.shell->tempo_de_atrazo = 1000;
    EXPECT_EQ(sessao.correr(), prompt + (caso.mensagem ? grande_de_mais : "") + prompt + fim)
        << caso.linha;
    EXPECT_EQ(sessao.shell->tempo_de_atrazo, caso.atrazo) << caso.linha;
  }
}

TEST(Delay, AloneShowsTheCurrentPause) {
  // Setting the pause writes nothing, hence the two prompts in a row before the 500 is shown.
  EXPECT_EQ(sem_ficheiros("DELAY\nDELAY 500\ndelay\n"),
            prompt + atrazo(0) + prompt + prompt + atrazo(500) + prompt + fim);
}

}  // namespace
}  // namespace quibrel
