// The real program under a shell at a pseudo-terminal: Ctrl-Z stops it and
// `fg` brings it back with the line it was reading, Ctrl-C reaches it and
// not the script that started it, Ctrl-\ ends it; the shell's terminal is
// left sane each time.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "pseudoterminal_teste.h"

namespace quibrel {
namespace {

using namespace teste;

const std::string prompt_da_shell = "$ ";
const std::string prompt_raiz = "C:\\ > ";

/// How the interactive shell starts the program: as a job of its own, or
/// inside a script or a make that goes on after it and reports how it
/// ended; under bash or dash.
struct Arranque {
  const char* nome;
  std::vector<std::string> shell;
  std::string linha;
  /// What the script writes once the program has ended, and whether the
  /// program's exit status follows it.
  std::string depois;
  bool com_estado = true;
  friend void PrintTo(const Arranque& arranque, std::ostream* saida) { *saida << arranque.nome; }
};

const std::vector<std::string> dash = {"sh", "-i"};
/// Without readline, whose own terminal mode and bracketed paste would
/// stand between the test and the shell's prompt.
const std::vector<std::string> bash = {"bash", "--norc", "--noprofile", "--noediting", "-i"};
const std::string num_script = std::string("sh -c '") + QUIBREL_BIN + "; echo fim $?'";
/// make runs the program itself, a child in make's job, and goes on after
/// it whatever its status.
const std::string com_make = "make -s -f Makefile.teste";

const Arranque arranques[] = {
    {"AsAJob", dash, QUIBREL_BIN, ""},
    {"InsideAScript", dash, num_script, "fim "},
    {"UnderMake", dash, com_make, "fim", false},
    {"AsAJobOfBash", bash, QUIBREL_BIN, ""},
    {"InsideAScriptOfBash", bash, num_script, "fim "},
    {"UnderMakeOfBash", bash, com_make, "fim", false},
};

class SobUmaShell : public ::testing::TestWithParam<Arranque> {
 protected:
  void SetUp() override {
    escrever_ficheiro(pasta.caminho() / "Makefile.teste", std::string("corre:\n\t-") + QUIBREL_BIN + "\n\t@echo fim\n");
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

  /// Ctrl-Z, then `fg`: at once, or `pelo_fundo`, after `bg` and a while
  /// in the background, in which the program draws nothing (no `desenho`).
  void parar_e_voltar(bool pelo_fundo, const std::string& desenho) {
    parar();
    if (pelo_fundo) {
      sessao.escrever("bg\r");
      ASSERT_TRUE(sessao.esperar_por(prompt_da_shell)) << sessao.saida();
      sessao.escrever("echo viva\r");
      ASSERT_TRUE(sessao.esperar_por("viva\r\n" + prompt_da_shell)) << sessao.saida();
      EXPECT_FALSE(sessao.esperar_por(desenho, std::chrono::milliseconds(300))) << "drawn in the background";
    }
    sessao.escrever("fg\r");
  }

  /// Stopped at DIR /P's wait and back: the shell wrote over the screen,
  /// so the question is asked again, and one key goes on.
  void parar_na_espera_e_voltar(bool pelo_fundo) {
    const std::string pergunta = "Prima uma tecla para continuar . . .";
    sessao.escrever("dir /p\r");
    ASSERT_TRUE(sessao.esperar_por(pergunta)) << sessao.saida();
    ASSERT_TRUE(sessao.esperar_modo_cru());
    parar_e_voltar(pelo_fundo, pergunta);
    ASSERT_TRUE(sessao.esperar_por(pergunta)) << sessao.saida();
    ASSERT_TRUE(sessao.esperar_modo_cru());
    EXPECT_EQ(sessao.modo().c_lflag & ECHO, 0u);
    sessao.escrever("x");
    ASSERT_TRUE(sessao.esperar_por("(continuaçao de C:\\)")) << sessao.saida();
    ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
    sessao.escrever("sair\r");
    acabou("0");
  }

  /// The program ends as `estado` says; then the shell works, in its mode.
  void acabou(const std::string& estado) {
    if (!GetParam().depois.empty()) {
      const std::string depois = GetParam().depois + (GetParam().com_estado ? estado : "");
      ASSERT_TRUE(sessao.esperar_por(depois + "\r\n")) << sessao.saida();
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
  SessaoTerminal sessao{pasta.caminho(), OpcoesTerminal{.comando = GetParam().shell}};
};

// Writing over, the cursor an underline: the shell gets the terminal's own
// shape back while the program is stopped, and the program its own after.
TEST_P(SobUmaShell, CtrlZAtThePromptThenFgDrawsTheLineAgain) {
  sessao.escrever("cd da\x1b[2~");
  ASSERT_TRUE(sessao.esperar_por("cd da")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por("\x1b[4 q")) << sessao.saida();
  parar();
  EXPECT_NE(sessao.saida().rfind("\x1b[0 q"), std::string::npos);
  EXPECT_GT(sessao.saida().rfind("\x1b[0 q"), sessao.saida().rfind("\x1b[4 q")) << sessao.saida();
  sessao.escrever("fg\r");
  ASSERT_TRUE(sessao.esperar_por("\x1b[4 q" + prompt_raiz + "cd da")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("dos\r");
  ASSERT_TRUE(sessao.esperar_por("C:\\DADOS > ")) << sessao.saida();
  sessao.escrever("sair\r");
  acabou("0");
}

TEST_P(SobUmaShell, CtrlZAtTheKeyWaitThenFgWaitsForTheKeyAgain) { parar_na_espera_e_voltar(false); }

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

// `bg`, then `fg` a while later: the shell only hands the running job the
// terminal, with no SIGCONT. In the background the program draws nothing;
// back in the foreground it takes its key mode and group back and draws
// the line again, which the keys then edit, and Ctrl-C reaches it alone.
TEST_P(SobUmaShell, FgOfAJobRunningInTheBackgroundGivesTheLineBack) {
  sessao.escrever("cd dos");
  ASSERT_TRUE(sessao.esperar_por("cd dos")) << sessao.saida();
  parar_e_voltar(true, prompt_raiz);
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz + "cd dos")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("\x1b[D\x1b[D\x1b[Dda\r");
  ASSERT_TRUE(sessao.esperar_por("C:\\DADOS > ")) << sessao.saida();
  sessao.escrever("cd \\\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  interromper_um_dir_lento(sessao, prompt_raiz);
  sessao.escrever("sair\r");
  acabou("0");
}

// The same at DIR /P's wait: the question comes back and one key goes on.
TEST_P(SobUmaShell, FgOfAJobRunningInTheBackgroundAsksForTheKeyAgain) { parar_na_espera_e_voltar(true); }

// `bg` while a slow DIR runs: the listing ends in the background and the
// prompt that follows waits there without touching the terminal's mode
// (which would stop the program for good where no shell watches it);
// `fg` brings it back, drawn again.
TEST_P(SobUmaShell, ADirSentToTheBackgroundEndsThereAndFgGivesThePrompt) {
  sessao.escrever("delay 100\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("dir\r");
  ASSERT_TRUE(sessao.esperar_por("F1.TXT")) << sessao.saida();
  parar();
  sessao.escrever("bg\r");
  ASSERT_TRUE(sessao.esperar_por("30 ficheiro(s)")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("echo viva\r");
  ASSERT_TRUE(sessao.esperar_por("viva\r\n")) << sessao.saida();
  sessao.escrever("fg\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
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
