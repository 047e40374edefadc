// The real program under a shell at a pseudo-terminal: Ctrl-Z stops it and
// `fg` brings it back with the line it was reading, Ctrl-C reaches it and
// not the script that started it, Ctrl-\ ends it; the shell's terminal is
// left sane each time.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <ostream>
#include <string>

#include "pseudoterminal_teste.h"

namespace quibrel {
namespace {

using namespace teste;

const std::string prompt_da_shell = "$ ";
const std::string prompt_raiz = "C:\\ > ";

/// How the interactive shell starts the program: as a job of its own, or
/// inside a script that goes on after it and reports how it ended.
struct Arranque {
  const char* nome;
  std::string linha;
  /// What the script writes once the program has ended.
  std::string depois;
  friend void PrintTo(const Arranque& arranque, std::ostream* saida) { *saida << arranque.nome; }
};

const Arranque arranques[] = {
    {"AsAJob", QUIBREL_BIN, ""},
    {"InsideAScript", std::string("sh -c '") + QUIBREL_BIN + "; echo fim $?'", "fim "},
};

class SobUmaShell : public ::testing::TestWithParam<Arranque> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sessao.arrancou());
    ASSERT_TRUE(sessao.esperar_por(prompt_da_shell)) << sessao.saida();
    sessao.escrever(GetParam().linha + "\r");
    ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
    ASSERT_TRUE(sessao.esperar_modo_cru());
  }

  /// Ctrl-Z: the shell reports the job stopped, in the mode it had.
  void parar() {
    sessao.escrever("\x1a");
    ASSERT_TRUE(sessao.esperar_por("Stopped")) << sessao.saida();
    ASSERT_TRUE(sessao.esperar_por(prompt_da_shell)) << sessao.saida();
    mesmo_modo(sessao.modo(), sessao.antes);
  }

  /// The program ends as `estado` says; then the shell works, in its mode.
  void acabou(const std::string& estado) {
    if (!GetParam().depois.empty()) {
      ASSERT_TRUE(sessao.esperar_por(GetParam().depois + estado + "\r\n")) << sessao.saida();
    }
    ASSERT_TRUE(sessao.esperar_por(prompt_da_shell)) << sessao.saida();
    mesmo_modo(sessao.modo(), sessao.antes);
    sessao.escrever("echo viva\r");
    ASSERT_TRUE(sessao.esperar_por("viva\r\n" + prompt_da_shell)) << sessao.saida();
    sessao.escrever("exit\r");
    const int estado_da_shell = sessao.fim();
    EXPECT_TRUE(WIFEXITED(estado_da_shell)) << sessao.saida();
  }

  PastaDoDisco pasta;
  SessaoTerminal sessao{pasta.caminho(), OpcoesTerminal{.comando = {"sh", "-i"}}};
};

TEST_P(SobUmaShell, CtrlZAtThePromptThenFgDrawsTheLineAgain) {
  sessao.escrever("cd da");
  ASSERT_TRUE(sessao.esperar_por("cd da")) << sessao.saida();
  parar();
  sessao.escrever("fg\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz + "cd da")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("dos\r");
  ASSERT_TRUE(sessao.esperar_por("C:\\DADOS > ")) << sessao.saida();
  sessao.escrever("sair\r");
  acabou("0");
}

TEST_P(SobUmaShell, CtrlZAtTheKeyWaitThenFgWaitsForTheKeyAgain) {
  sessao.escrever("dir /p\r");
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  parar();
  sessao.escrever("fg\r");
  // The shell wrote over the screen: the question is asked again.
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  EXPECT_EQ(sessao.modo().c_lflag & ECHO, 0u);
  sessao.escrever("x");
  ASSERT_TRUE(sessao.esperar_por("(continuaçao de C:\\)")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("sair\r");
  acabou("0");
}

// Today's way out of a slow listing stops the listing only.
TEST_P(SobUmaShell, CtrlCStopsTheListingAndNotTheScript) {
  interromper_um_dir_lento(sessao, prompt_raiz);
  sessao.escrever("sair\r");
  acabou("0");
}

// Sent to the background and back, the program takes its own group and the
// terminal again: Ctrl-C still stops the listing only, and the script goes
// on after the program.
TEST_P(SobUmaShell, AfterBgAndFgCtrlCStillStopsTheListingOnly) {
  sessao.escrever("cd da");
  ASSERT_TRUE(sessao.esperar_por("cd da")) << sessao.saida();
  parar();
  sessao.escrever("bg\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_da_shell)) << sessao.saida();
  sessao.escrever("fg\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz + "cd da")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("\x15");
  interromper_um_dir_lento(sessao, prompt_raiz);
  sessao.escrever("sair\r");
  acabou("0");
}

TEST_P(SobUmaShell, CtrlBackslashEndsTheProgramWithTheTerminalPutBack) {
  sessao.escrever("cd da");
  ASSERT_TRUE(sessao.esperar_por("cd da")) << sessao.saida();
  sessao.escrever("\x1c");
  acabou("131");
}

INSTANTIATE_TEST_SUITE_P(Arranques, SobUmaShell, ::testing::ValuesIn(arranques),
                         [](const auto& info) { return std::string(info.param.nome); });

// A script with no job control of its own, as `make run` is: Ctrl-C meant
// for the listing leaves the script running.
TEST(SobUmScript, CtrlCReachesTheProgramOnly) {
  PastaDoDisco pasta;
  SessaoTerminal sessao(pasta.caminho(),
                        OpcoesTerminal{.comando = {"sh", "-c", std::string(QUIBREL_BIN) + "; echo fim $?"}});
  ASSERT_TRUE(sessao.arrancou());
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  interromper_um_dir_lento(sessao, prompt_raiz);
  sessao.escrever("sair\r");
  EXPECT_TRUE(sessao.esperar_por("fim 0\r\n")) << sessao.saida();
  const int estado = sessao.fim();
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << sessao.saida();
  mesmo_modo(sessao.modo(), sessao.antes);
}

}  // namespace
}  // namespace quibrel
