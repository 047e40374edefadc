#include "console/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "console/tecla.h"

namespace quibrel {

namespace {

// At file scope because a signal handler can reach nothing else. Only the
// guard writes the mode, and before it installs the handlers that read it.
termios modo_encontrado{};
bool ha_modo_encontrado = false;
volatile std::sig_atomic_t ctrl_c = 0;

/// How long the rest of a key's codes may take to arrive after its first.
constexpr int espera_pelo_resto_da_tecla_ms = 100;
/// No key sends more: past this many codes the press is over.
constexpr std::size_t maximo_de_codigos = 32;

extern "C" void ao_ctrl_c(int) { ctrl_c = 1; }

/// Puts the terminal back, then lets the signal end the program as it
/// would have without us.
extern "C" void ao_sinal_de_fim(int sinal) {
  if (ha_modo_encontrado) ::tcsetattr(STDIN_FILENO, TCSANOW, &modo_encontrado);
  std::signal(sinal, SIG_DFL);
  std::raise(sinal);
}

void instalar(int sinal, void (*funcao)(int), struct sigaction& antes) {
  struct sigaction accao {};
  accao.sa_handler = funcao;
  sigemptyset(&accao.sa_mask);
  // No SA_RESTART: a read or a wait in progress returns at Ctrl-C.
  accao.sa_flags = 0;
  ::sigaction(sinal, &accao, &antes);
}

}  // namespace

GuardaTerminal::GuardaTerminal() {
  ha_modo_encontrado = ::tcgetattr(STDIN_FILENO, &modo_encontrado) == 0;
  instalar(SIGINT, ao_ctrl_c, antes_int_);
  instalar(SIGTERM, ao_sinal_de_fim, antes_term_);
  instalar(SIGHUP, ao_sinal_de_fim, antes_hup_);
}

GuardaTerminal::~GuardaTerminal() {
  if (ha_modo_encontrado) ::tcsetattr(STDIN_FILENO, TCSANOW, &modo_encontrado);
  ::sigaction(SIGINT, &antes_int_, nullptr);
  ::sigaction(SIGTERM, &antes_term_, nullptr);
  ::sigaction(SIGHUP, &antes_hup_, nullptr);
}

bool ctrl_c_recebido() { return ctrl_c != 0; }

void esquecer_ctrl_c() { ctrl_c = 0; }

void esperar_tecla_no_terminal(int fd) {
  termios antes{};
  if (::tcgetattr(fd, &antes) != 0) return;
  termios sem_eco = antes;
  sem_eco.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  sem_eco.c_cc[VMIN] = 1;
  sem_eco.c_cc[VTIME] = 0;
  ::tcsetattr(fd, TCSANOW, &sem_eco);

  std::string codigos;
  while (!tecla_completa(codigos) && codigos.size() < maximo_de_codigos && !ctrl_c_recebido()) {
    if (!codigos.empty()) {
      // The rest of a sequence comes right behind its start, or never.
      pollfd espera{fd, POLLIN, 0};
      if (::poll(&espera, 1, espera_pelo_resto_da_tecla_ms) <= 0) break;
    }
    // A byte at a time, so that keys typed ahead stay for the prompt.
    char codigo = 0;
    const ssize_t n = ::read(fd, &codigo, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    codigos.push_back(codigo);
  }
  ::tcsetattr(fd, TCSANOW, &antes);
}

}  // namespace quibrel
