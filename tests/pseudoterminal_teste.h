#pragma once

// The real program at a pseudo-terminal, as a user at a UTF-8 terminal
// would drive it. The time limits are hang guards only.

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "descritor_teste.h"
#include "listagens_teste.h"
#include "pasta_teste.h"

namespace quibrel::teste {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

inline constexpr std::chrono::seconds guarda{20};

/// A folder with a listing of our own: a long root, an accented directory
/// written in lower case, and a single directory that starts with D.
class PastaDoDisco {
 public:
  PastaDoDisco() {
    escrever_ficheiro(pasta_.caminho() / "DISCO.TXT",
                             inicio_da_listagem + bloco("C:\\", 30) +
                                 bloco("C:\\a\x87\x84o", 1) + bloco("C:\\DADOS", 1) +
                                 totais);
  }
  const fs::path& caminho() const { return pasta_.caminho(); }

 private:
  PastaTemporaria pasta_;
};

/// Where the program's standard input comes from.
enum class Entrada { terminal, tubo };

struct OpcoesTerminal {
  Entrada entrada = Entrada::terminal;
  /// What runs in the terminal: the program itself, or a shell that
  /// starts it (`sh -i`, `sh -c '...'`).
  std::vector<std::string> comando = {QUIBREL_BIN};
  const char* lc_all = "C.UTF-8";
  const char* term = "xterm";
  /// The terminal left non-blocking, as an earlier program may leave it.
  bool sem_bloquear = false;
  /// Core files as large as the system allows, as after `ulimit -c
  /// unlimited`; none otherwise.
  bool com_core = false;
  unsigned short colunas = 80;
};

/// The program on the slave side of a fresh pseudo-terminal, as the
/// leader of its session; the test types on the master side, or into a
/// pipe for `Entrada::tubo`, and keeps the slave open to look at its mode.
class SessaoTerminal {
 public:
  explicit SessaoTerminal(const fs::path& pasta, Entrada entrada = Entrada::terminal)
      : SessaoTerminal(pasta, OpcoesTerminal{.entrada = entrada}) {}

  SessaoTerminal(const fs::path& pasta, OpcoesTerminal opcoes) {
    winsize tamanho{24, opcoes.colunas, 0, 0};
    if (::openpty(&mestre_, &escravo_, nullptr, nullptr, &tamanho) != 0) return;
    teclado_ = mestre_;
    ::tcgetattr(escravo_, &antes);
    int tubo[2] = {-1, -1};
    if (opcoes.entrada == Entrada::tubo && ::pipe2(tubo, O_CLOEXEC) != 0) return;
    std::vector<char*> argv;
    for (std::string& parte : opcoes.comando) argv.push_back(parte.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(escravo_, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) ::dup2(escravo_, fd);
      if (opcoes.entrada == Entrada::tubo) ::dup2(tubo[0], STDIN_FILENO);
      ::close(mestre_);
      ::close(escravo_);
      if (::chdir(pasta.c_str()) != 0) ::_exit(126);
      // Ctrl-\ ends the program by SIGQUIT: no core file in the folder.
      rlimit core{0, 0};
      if (opcoes.com_core && ::getrlimit(RLIMIT_CORE, &core) == 0) core.rlim_cur = core.rlim_max;
      ::setrlimit(RLIMIT_CORE, &core);
      if (opcoes.sem_bloquear) ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
      ::setenv("TERM", opcoes.term, 1);
      ::setenv("LC_ALL", opcoes.lc_all, 1);
      ::setenv("PS1", "$ ", 1);
      ::unsetenv("ENV");
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    if (opcoes.entrada == Entrada::tubo) {
      ::close(tubo[0]);
      teclado_ = tubo[1];
    }
  }

  ~SessaoTerminal() {
    if (pid_ > 0 && !terminou_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fechar_teclado();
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
      const ssize_t n = ::write(teclado_, texto.data(), texto.size());
      if (n <= 0) return;
      texto.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  /// The end of the input, when it comes through a pipe.
  void fechar_teclado() {
    if (teclado_ != mestre_ && teclado_ >= 0) ::close(teclado_);
    teclado_ = mestre_;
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

  /// The window changes size, as when the user drags its edge: the
  /// foreground group hears SIGWINCH.
  void redimensionar(unsigned short colunas) {
    const winsize tamanho{24, colunas, 0, 0};
    ::ioctl(mestre_, TIOCSWINSZ, &tamanho);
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
  bool ler(int espera_ms) { return ler_o_que_vier(mestre_, saida_, espera_ms) == Leitura::bytes; }

  int mestre_ = -1;
  /// Where the test types: the master side, or the pipe.
  int teclado_ = -1;
  int escravo_ = -1;
  pid_t pid_ = -1;
  bool terminou_ = false;
  std::string saida_;
  std::size_t visto_ = 0;
};

inline void mesmo_modo(const termios& agora, const termios& antes) {
  EXPECT_EQ(agora.c_iflag, antes.c_iflag);
  EXPECT_EQ(agora.c_oflag, antes.c_oflag);
  EXPECT_EQ(agora.c_cflag, antes.c_cflag);
  EXPECT_EQ(agora.c_lflag, antes.c_lflag);
  EXPECT_TRUE(std::equal(std::begin(agora.c_cc), std::end(agora.c_cc), std::begin(antes.c_cc)));
}

/// The mode while a command runs: the one found, without echo.
inline termios sem_eco(termios modo) {
  modo.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  return modo;
}

/// DIR at DELAY 2000 at `prompt`, stopped by Ctrl-C after its first line:
/// while it runs the terminal is in the mode found but for the echo, and
/// Ctrl-C cuts the wait after that line short, well before its 2 s.
inline void interromper_um_dir_lento(SessaoTerminal& sessao, const std::string& prompt) {
  sessao.escrever("delay 2000\r");
  ASSERT_TRUE(sessao.esperar_por(prompt)) << sessao.saida();
  sessao.escrever("dir\r");
  ASSERT_TRUE(sessao.esperar_por("rio de C:\\\r\n")) << sessao.saida();
  mesmo_modo(sessao.modo(), sem_eco(sessao.antes));
  sessao.escrever("\x03");
  ASSERT_TRUE(sessao.esperar_por("^C\r\n\r\n" + prompt, std::chrono::seconds(1))) << sessao.saida();
}

}  // namespace quibrel::teste
