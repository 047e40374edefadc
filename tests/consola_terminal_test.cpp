// The terminal console in the real program at a pseudo-terminal: UTF-8 on
// screen, line editing, the key wait, Ctrl-C and the signals that end it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "pseudoterminal_teste.h"
#include "shell/opcoes.h"

namespace quibrel {
namespace {

using namespace std::chrono_literals;
using namespace teste;

const std::string prompt_raiz = "C:\\ > ";

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sessao.arrancou());
    ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  }

  /// Leaves with SAIR and checks the way out and the terminal's mode.
  void sair() {
    sessao.escrever("sair\r");
    const int estado = sessao.fim();
    ASSERT_TRUE(WIFEXITED(estado)) << sessao.saida();
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    mesmo_modo(sessao.modo(), sessao.antes);
  }

  /// DIR at DELAY 2000, stopped by Ctrl-C after its first line; while it
  /// runs the terminal is in the mode the program found it in.
  void interromper_um_dir_lento() {
    sessao.escrever("delay 2000\r");
    ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
    sessao.escrever("dir\r");
    ASSERT_TRUE(sessao.esperar_por("rio de C:\\\r\n")) << sessao.saida();
    mesmo_modo(sessao.modo(), sessao.antes);
    sessao.escrever("\x03");
    // Without Ctrl-C the 30 lines would take a minute.
    ASSERT_TRUE(sessao.esperar_por(prompt_raiz, 10s)) << sessao.saida();
  }

  PastaDoDisco pasta;
  SessaoTerminal sessao{pasta.caminho()};
};

TEST_F(Terminal, StartUpLinesArriveAsUtf8) {
  const std::string& saida = sessao.saida();
  EXPECT_NE(saida.find("Ficheiro de dados principal encontrado\r\n"), std::string::npos) << saida;
  EXPECT_NE(saida.find("Ficheiro de dados auxiliares não encontrado\r\n"), std::string::npos) << saida;
  EXPECT_NE(saida.find("Ficheiro de informações gerais não encontrado\r\n"), std::string::npos) << saida;
  EXPECT_EQ(saida.find('\x84'), std::string::npos);
  sair();
}

struct Passo {
  std::string tecla;
  std::string esperado;
};

/// Keys typed one step at a time, each followed by what the screen must
/// show next; then SAIR.
struct Escrita {
  const char* nome;
  std::vector<Passo> passos;
};

void PrintTo(const Escrita& escrita, std::ostream* saida) { *saida << escrita.nome; }

class TerminalEscrita : public Terminal, public ::testing::WithParamInterface<Escrita> {};

TEST_P(TerminalEscrita, ShowsWhatWasTypedForAndLeaves) {
  for (const Passo& passo : GetParam().passos) {
    sessao.escrever(passo.tecla);
    ASSERT_TRUE(sessao.esperar_por(passo.esperado)) << sessao.saida();
  }
  sair();
}

INSTANTIATE_TEST_SUITE_P(
    Escritas, TerminalEscrita,
    ::testing::Values(
        Escrita{"CdTypedInUtf8ReachesTheAccentedDirectory", {{"cd ação\r", "C:\\ação > "}}},
        // From C:\DADOS the same CD finds nothing.
        Escrita{"UpThenEnterRepeatsTheLastCommand",
                {{"cd dados\r", "C:\\DADOS > "}, {"\x1b[A\r", "Directório inválido\r\n\r\nC:\\DADOS > "}}},
        Escrita{"TabAfterCdCompletesADirectoryName", {{"cd d\t", "ADOS"}, {"\r", "C:\\DADOS > "}}},
        Escrita{"ClsClearsTheScreen", {{"cls\r", "\x1b[H\x1b[2J" + prompt_raiz}}}),
    [](const ::testing::TestParamInfo<Escrita>& info) { return std::string(info.param.nome); });

TEST_F(Terminal, DirPWaitsForOneCursorKeyAndLeavesNothingBehind) {
  sessao.escrever("dir /p\r");
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  EXPECT_EQ(sessao.modo().c_lflag & ECHO, 0u);
  sessao.escrever("\x1b[B");
  ASSERT_TRUE(sessao.esperar_por("(continuaçao de C:\\)")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por("30 ficheiro(s)")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("sair\r");
  ASSERT_TRUE(sessao.esperar_por("Quibrel 1.0 (Emulador")) << sessao.saida();
  const int estado = sessao.fim();
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << sessao.saida();
  // Only SAIR was typed after the prompt: no code of the cursor key is left.
  const std::string depois = sessao.saida().substr(sessao.saida().rfind(prompt_raiz) + prompt_raiz.size());
  EXPECT_EQ(depois.substr(0, 4), "sair") << depois;
  EXPECT_EQ(depois.find("[B"), std::string::npos) << depois;
}

TEST_F(Terminal, CtrlCStopsADelayedDirAndTheTerminalIsAsFound) {
  interromper_um_dir_lento();
  sair();
}

/// Ctrl-C while a CD is typed at the root drops the line: Enter then reads
/// an empty one.
void ctrl_c_larga_a_linha(SessaoTerminal& sessao) {
  sessao.escrever("cd dados");
  ASSERT_TRUE(sessao.esperar_por("cd dados")) << sessao.saida();
  sessao.escrever("\x03");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("\r");
  EXPECT_TRUE(sessao.esperar_por("inválido\r\n\r\n" + prompt_raiz)) << sessao.saida();
}

TEST_F(Terminal, CtrlCAtThePromptDropsTheLine) {
  ctrl_c_larga_a_linha(sessao);
  sair();
}

TEST_F(Terminal, CtrlCAtTheKeyWaitRestoresTheMode) {
  sessao.escrever("dir /p\r");
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("\x03");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  EXPECT_EQ(sessao.resto().find("continua"), std::string::npos);
  // A slow DIR shows the mode between two reads.
  interromper_um_dir_lento();
  sair();
}

struct SinalDeFim {
  int sinal;
  bool na_tecla;
};

std::string nome_de(const SinalDeFim& caso) {
  return std::string(caso.sinal == SIGTERM ? "Sigterm" : "Sighup") + (caso.na_tecla ? "AtTheKeyWait" : "AtThePrompt");
}

void PrintTo(const SinalDeFim& caso, std::ostream* saida) { *saida << nome_de(caso); }

class TerminalAoSinal : public Terminal, public ::testing::WithParamInterface<SinalDeFim> {};

TEST_P(TerminalAoSinal, PutsTheTerminalBackAndEndsBySignal) {
  if (GetParam().na_tecla) {
    sessao.escrever("dir /p\r");
    ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  }
  ASSERT_TRUE(sessao.esperar_modo_cru());
  ::kill(sessao.pid(), GetParam().sinal);
  const int estado = sessao.fim();
  ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
  EXPECT_EQ(WTERMSIG(estado), GetParam().sinal);
  mesmo_modo(sessao.modo(), sessao.antes);
}

INSTANTIATE_TEST_SUITE_P(Sinais, TerminalAoSinal,
                         ::testing::Values(SinalDeFim{SIGTERM, false}, SinalDeFim{SIGTERM, true},
                                           SinalDeFim{SIGHUP, false}, SinalDeFim{SIGHUP, true}),
                         [](const ::testing::TestParamInfo<SinalDeFim>& info) { return nome_de(info.param); });

// With none of the data files, one line on standard error says how to get
// a picture, between the start-up lines and the prompt; with one, nothing.
TEST(TerminalSemDados, AHintFollowsTheStartUpLines) {
  const PastaTemporaria vazia;
  SessaoTerminal sessao(vazia.caminho());
  ASSERT_TRUE(sessao.arrancou());
  ASSERT_TRUE(sessao.esperar_por("Ficheiro de informações gerais não encontrado\r\n")) << sessao.saida();
  std::string dica = dica_sem_ficheiros();
  dica.insert(dica.size() - 1, "\r");
  EXPECT_TRUE(sessao.esperar_por(dica + prompt_raiz)) << sessao.saida();
  sessao.escrever("sair\r");
  EXPECT_EQ(sessao.fim(), 0) << sessao.saida();

  const PastaDoDisco pasta;
  SessaoTerminal com_disco(pasta.caminho());
  ASSERT_TRUE(com_disco.esperar_por(prompt_raiz)) << com_disco.saida();
  EXPECT_EQ(com_disco.saida().find("quibrel-mkdisco"), std::string::npos) << com_disco.saida();
  com_disco.escrever("sair\r");
  EXPECT_EQ(com_disco.fim(), 0) << com_disco.saida();
}

// Built without libedit, the terminal's own line still runs the session:
// typed UTF-8 becomes code page 860, Ctrl-C drops the line, Ctrl-D leaves.
TEST(TerminalSemEdicao, TheTerminalsOwnLineRunsTheSession) {
  const PastaDoDisco pasta;
  SessaoTerminal sessao(pasta.caminho(), Entrada::terminal, QUIBREL_SEM_EDICAO_BIN);
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  ctrl_c_larga_a_linha(sessao);
  sessao.escrever("cd ação\r");
  ASSERT_TRUE(sessao.esperar_por("C:\\ação > ")) << sessao.saida();
  sessao.escrever("\x04");
  EXPECT_TRUE(sessao.esperar_por("Quibrel 1.0 (Emulador de FAT's extruturadas)\r\n")) << sessao.saida();
  const int estado = sessao.fim();
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << sessao.saida();
  mesmo_modo(sessao.modo(), sessao.antes);
}

}  // namespace
}  // namespace quibrel
