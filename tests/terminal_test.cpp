// The terminal guard: while it lives Ctrl-C is only noted, and when it goes
// the signal handlers are the ones it found.

#include <gtest/gtest.h>
#include <signal.h>

#include <csignal>
#include <ostream>
#include <string>

#include "console/terminal.h"

namespace quibrel {
namespace {

extern "C" void marcador(int) {}

using Accao = void (*)(int);

Accao accao_de(int sinal) {
  struct sigaction agora {};
  ::sigaction(sinal, nullptr, &agora);
  return agora.sa_handler;
}

const char* nome_do_sinal(int sinal) {
  return sinal == SIGINT ? "Sigint" : sinal == SIGTERM ? "Sigterm" : "Sighup";
}

struct Sinal {
  int numero;
};

void PrintTo(const Sinal& sinal, std::ostream* saida) { *saida << nome_do_sinal(sinal.numero); }

class GuardaDeSinais : public ::testing::TestWithParam<Sinal> {};

TEST_P(GuardaDeSinais, PutsTheHandlerItFoundBack) {
  const int sinal = GetParam().numero;
  struct sigaction marcada {};
  marcada.sa_handler = marcador;
  sigemptyset(&marcada.sa_mask);
  struct sigaction antes {};
  ASSERT_EQ(::sigaction(sinal, &marcada, &antes), 0);
  {
    const GuardaTerminal guarda;
    EXPECT_NE(accao_de(sinal), marcador);
  }
  EXPECT_EQ(accao_de(sinal), marcador);
  ::sigaction(sinal, &antes, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sinais, GuardaDeSinais, ::testing::Values(Sinal{SIGINT}, Sinal{SIGTERM}, Sinal{SIGHUP}),
                         [](const ::testing::TestParamInfo<Sinal>& info) {
                           return std::string(nome_do_sinal(info.param.numero));
                         });

TEST(GuardaTerminal, CtrlCIsOnlyNotedWhileItLives) {
  const GuardaTerminal guarda;
  esquecer_ctrl_c();
  EXPECT_FALSE(ctrl_c_recebido());
  ASSERT_EQ(std::raise(SIGINT), 0);
  EXPECT_TRUE(ctrl_c_recebido());
  esquecer_ctrl_c();
  EXPECT_FALSE(ctrl_c_recebido());
}

}  // namespace
}  // namespace quibrel
