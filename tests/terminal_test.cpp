// The terminal guard: while it lives Ctrl-C is only noted, and when it goes
// the signal handlers are the ones it found; the wait for input says what
// ended it.

#include <gtest/gtest.h>
#include <signal.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <new>
#include <ostream>
#include <string>

#include "consola/terminal.h"

namespace quibrel {
namespace {

extern "C" void marcador(int) {}

using Accao = void (*)(int);

Accao accao_de(int sinal) {
  struct sigaction agora {};
  ::sigaction(sinal, nullptr, &agora);
  return agora.sa_handler;
}

struct Sinal {
  int numero;
  const char* nome;
};

void PrintTo(const Sinal& sinal, std::ostream* saida) { *saida << sinal.nome; }

class GuardaDeSinais : public ::testing::TestWithParam<Sinal> {};

TEST_P(GuardaDeSinais, PutsTheHandlerItFoundBack) {
  const int sinal = GetParam().numero;
  struct sigaction marcada {};
  marcada.sa_handler = marcador;
  sigemptyset(&marcada.sa_mask);
  struct sigaction antes {};
  ASSERT_EQ(::sigaction(sinal, &marcada, &antes), 0);
  {
    const GuardaTerminal guarda(STDIN_FILENO);
    EXPECT_NE(accao_de(sinal), marcador);
  }
  EXPECT_EQ(accao_de(sinal), marcador);
  ::sigaction(sinal, &antes, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sinais, GuardaDeSinais,
                         ::testing::Values(Sinal{SIGINT, "Sigint"}, Sinal{SIGTERM, "Sigterm"}, Sinal{SIGHUP, "Sighup"},
                                           Sinal{SIGQUIT, "Sigquit"}, Sinal{SIGTSTP, "Sigtstp"},
                                           Sinal{SIGWINCH, "Sigwinch"}, Sinal{SIGCONT, "Sigcont"},
                                           Sinal{SIGABRT, "Sigabrt"}, Sinal{SIGSEGV, "Sigsegv"}, Sinal{SIGBUS, "Sigbus"},
                                           Sinal{SIGFPE, "Sigfpe"}, Sinal{SIGILL, "Sigill"}),
                         [](const ::testing::TestParamInfo<Sinal>& info) { return std::string(info.param.nome); });

TEST(GuardaTerminal, CtrlCIsOnlyNotedWhileItLives) {
  const GuardaTerminal guarda(STDIN_FILENO);
  esquecer_ctrl_c();
  EXPECT_FALSE(ctrl_c_recebido());
  ASSERT_EQ(std::raise(SIGINT), 0);
  EXPECT_TRUE(ctrl_c_recebido());
  esquecer_ctrl_c();
  EXPECT_FALSE(ctrl_c_recebido());
}

// What ends a wait for input, with no time to wait: what a handler noted
// before the wait began comes first, then input.
TEST(GuardaTerminal, AWaitForInputSaysWhatCame) {
  const GuardaTerminal guarda(STDIN_FILENO);
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  esquecer_ctrl_c();
  esquecer_avisos_do_ecra();
  EXPECT_EQ(esperar_pela_entrada(tubo[0], 0), Chegada::nada);
  ASSERT_EQ(::write(tubo[1], "x", 1), 1);
  EXPECT_EQ(esperar_pela_entrada(tubo[0], 0), Chegada::entrada);
  ASSERT_EQ(std::raise(SIGWINCH), 0);
  EXPECT_EQ(esperar_pela_entrada(tubo[0], 0), Chegada::janela_mudou);
  EXPECT_EQ(esperar_pela_entrada(tubo[0], 0), Chegada::entrada);
  ASSERT_EQ(std::raise(SIGINT), 0);
  EXPECT_EQ(esperar_pela_entrada(tubo[0], 0), Chegada::ctrl_c);
  // Ctrl-C holds until it is forgotten.
  EXPECT_EQ(esperar_pela_entrada(tubo[0], 0), Chegada::ctrl_c);
  esquecer_ctrl_c();
  ::close(tubo[0]);
  ::close(tubo[1]);
}

// An exception nobody catches (running out of memory among them) ends the
// program through std::terminate: the terminal is put back first.
TEST(GuardaTerminal, AnUncaughtExceptionPutsTheTerminalBack) {
  int mestre = -1;
  int escravo = -1;
  ASSERT_EQ(::openpty(&mestre, &escravo, nullptr, nullptr, nullptr), 0);
  termios antes{};
  ASSERT_EQ(::tcgetattr(escravo, &antes), 0);
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    const rlimit sem_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &sem_core);
    ::close(STDERR_FILENO);
    const GuardaTerminal guarda(escravo);
    modo_de_teclas();
    // Past a function that lets no exception out, as past main.
    void (*volatile lancar)() = [] { throw std::bad_alloc(); };
    [&]() noexcept { lancar(); }();
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGABRT) << estado;
  termios depois{};
  ASSERT_EQ(::tcgetattr(escravo, &depois), 0);
  EXPECT_EQ(depois.c_lflag, antes.c_lflag);
  EXPECT_EQ(depois.c_oflag, antes.c_oflag);
  ::close(mestre);
  ::close(escravo);
}

}  // namespace
}  // namespace quibrel
