// The real program at a pseudo-terminal, as a user at a UTF-8 terminal
// would drive it. The time limits are hang guards only.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "listagens_teste.h"
#include "pasta_teste.h"
#include "shell/opcoes.h"

namespace quibrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

constexpr auto guarda = 20s;

/// A folder with a listing of our own: a long root, an accented directory
/// written in lower case, and a single directory that starts with D.
class PastaDoDisco {
 public:
  PastaDoDisco() {
    teste::escrever_ficheiro(pasta_.caminho() / "DISCO.TXT",
                             teste::inicio_da_listagem + teste::bloco("C:\\", 30) +
                                 teste::bloco("C:\\a\x87\x84o", 1) + teste::bloco("C:\\DADOS", 1) +
                                 teste::totais);
  }
  const fs::path& caminho() const { return pasta_.caminho(); }

 private:
  teste::PastaTemporaria pasta_;
};

/// The program on the slave side of a fresh pseudo-terminal; the test
/// types on the master side and keeps the slave open to look at its mode.
class SessaoTerminal {
 public:
  explicit SessaoTerminal(const fs::path& pasta, const char* programa = QUIBREL_BIN) {
    winsize tamanho{24, 80, 0, 0};
    if (::openpty(&mestre_, &escravo_, nullptr, nullptr, &tamanho) != 0) return;
    ::tcgetattr(escravo_, &antes);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(escravo_, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) ::dup2(escravo_, fd);
      ::close(mestre_);
      ::close(escravo_);
      if (::chdir(pasta.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(programa, programa, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  ~SessaoTerminal() {
    if (pid_ > 0 && !terminou_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (mestre_ >= 0) ::close(mestre_);
    if (escravo_ >= 0) ::close(escravo_);
  }

  bool arrancou() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  /// Reads until `texto` comes after what earlier waits found.
  bool esperar_por(std::string_view texto, Relogio::duration limite = guarda) {
    const auto fim = Relogio::now() + limite;
    for (;;) {
      const auto onde = saida_.find(texto, visto_);
      if (onde != std::string::npos) {
        visto_ = onde + texto.size();
        return true;
      }
      if (Relogio::now() >= fim) return false;
      ler(100);
    }
  }

  void escrever(std::string_view texto) {
    while (!texto.empty()) {
      const ssize_t n = ::write(mestre_, texto.data(), texto.size());
      if (n <= 0) return;
      texto.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  /// The exit status as waitpid reports it; -1 if the program hangs.
  int fim() {
    const auto limite = Relogio::now() + guarda;
    while (Relogio::now() < limite) {
      int estado = 0;
      if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
        terminou_ = true;
        while (ler(0)) {
        }
        return estado;
      }
      ler(50);
    }
    return -1;
  }

  termios modo() const {
    termios agora{};
    ::tcgetattr(escravo_, &agora);
    return agora;
  }

  /// Waits until the terminal's mode leaves canonical input, as it does
  /// while a line or a key is being read.
  bool esperar_modo_cru() {
    const auto limite = Relogio::now() + guarda;
    while ((modo().c_lflag & ICANON) != 0) {
      if (Relogio::now() >= limite) return false;
      ler(20);
    }
    return true;
  }

  /// What came after the last text found.
  std::string resto() const { return saida_.substr(visto_); }
  const std::string& saida() const { return saida_; }

  termios antes{};

 private:
  /// Takes what the program wrote within `espera_ms`; false if nothing came.
  bool ler(int espera_ms) {
    pollfd pronto{mestre_, POLLIN, 0};
    if (::poll(&pronto, 1, espera_ms) <= 0) return false;
    char bloco[4096];
    const ssize_t n = ::read(mestre_, bloco, sizeof bloco);
    if (n <= 0) return false;
    saida_.append(bloco, static_cast<std::size_t>(n));
    return true;
  }

  int mestre_ = -1;
  int escravo_ = -1;
  pid_t pid_ = -1;
  bool terminou_ = false;
  std::string saida_;
  std::size_t visto_ = 0;
};

void mesmo_modo(const termios& agora, const termios& antes) {
  EXPECT_EQ(agora.c_iflag, antes.c_iflag);
  EXPECT_EQ(agora.c_oflag, antes.c_oflag);
  EXPECT_EQ(agora.c_cflag, antes.c_cflag);
  EXPECT_EQ(agora.c_lflag, antes.c_lflag);
  EXPECT_TRUE(std::equal(std::begin(agora.c_cc), std::end(agora.c_cc), std::begin(antes.c_cc)));
}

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

TEST_F(Terminal, CdTypedInUtf8ReachesTheAccentedDirectory) {
  sessao.escrever("cd ação\r");
  EXPECT_TRUE(sessao.esperar_por("C:\\ação > ")) << sessao.saida();
  sair();
}

TEST_F(Terminal, UpThenEnterRepeatsTheLastCommand) {
  sessao.escrever("cd dados\r");
  ASSERT_TRUE(sessao.esperar_por("C:\\DADOS > ")) << sessao.saida();
  // From C:\DADOS the same CD finds nothing.
  sessao.escrever("\x1b[A\r");
  EXPECT_TRUE(sessao.esperar_por("Directório inválido\r\n\r\nC:\\DADOS > ")) << sessao.saida();
  sair();
}

TEST_F(Terminal, TabAfterCdCompletesADirectoryName) {
  sessao.escrever("cd d\t");
  ASSERT_TRUE(sessao.esperar_por("ADOS")) << sessao.saida();
  sessao.escrever("\r");
  EXPECT_TRUE(sessao.esperar_por("C:\\DADOS > ")) << sessao.saida();
  sair();
}

TEST_F(Terminal, ClsClearsTheScreen) {
  sessao.escrever("cls\r");
  EXPECT_TRUE(sessao.esperar_por("\x1b[H\x1b[2J" + prompt_raiz)) << sessao.saida();
  sair();
}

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
  sessao.escrever("delay 2000\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("dir\r");
  ASSERT_TRUE(sessao.esperar_por("rio de C:\\\r\n")) << sessao.saida();
  // While DIR runs, the terminal is in the mode the program found it in.
  mesmo_modo(sessao.modo(), sessao.antes);
  sessao.escrever("\x03");
  // Without Ctrl-C the 30 lines would take a minute.
  EXPECT_TRUE(sessao.esperar_por(prompt_raiz, 10s)) << sessao.saida();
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
  sessao.escrever("delay 2000\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("dir\r");
  ASSERT_TRUE(sessao.esperar_por("rio de C:\\\r\n")) << sessao.saida();
  mesmo_modo(sessao.modo(), sessao.antes);
  sessao.escrever("\x03");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sair();
}

struct SinalDeFim {
  int sinal;
  bool na_tecla;
};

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
                                           SinalDeFim{SIGHUP, false}, SinalDeFim{SIGHUP, true}));

// With none of the data files, one line on standard error says how to get
// a picture, between the start-up lines and the prompt; with one, nothing.
TEST(TerminalSemDados, AHintFollowsTheStartUpLines) {
  const teste::PastaTemporaria vazia;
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
  SessaoTerminal sessao(pasta.caminho(), QUIBREL_SEM_EDICAO_BIN);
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
