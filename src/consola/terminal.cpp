#include "consola/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <optional>
#include <string>

#include "texto/tecla.h"

namespace quibrel {

namespace {

// At file scope because a signal handler can reach nothing else. The mode
// is written by the guard before it installs the handlers that read it,
// the group found by tomar_o_terminal before any Ctrl-Z can come; the
// flags below them are set by the handlers and taken by the waits.
termios modo_encontrado{};
bool ha_modo_encontrado = false;
/// The terminal's foreground group when the program moved to a group of
/// its own; 0 when it did not move.
pid_t grupo_encontrado = 0;
volatile std::sig_atomic_t ctrl_c = 0;
volatile std::sig_atomic_t janela_mudou = 0;
volatile std::sig_atomic_t de_volta = 0;

/// How long the rest of a key's codes may take to arrive after its first.
constexpr int espera_pelo_resto_da_tecla_ms = 100;
/// No key sends more: past this many codes the press is over.
constexpr std::size_t maximo_de_codigos = 32;

sigset_t so(int sinal) {
  sigset_t conjunto;
  sigemptyset(&conjunto);
  sigaddset(&conjunto, sinal);
  return conjunto;
}

/// Makes `grupo` the terminal's foreground group. SIGTTOU is held, as an
/// interactive shell holds it, because the caller may stand outside the
/// foreground group right then.
void dar_o_terminal(pid_t grupo) {
  const sigset_t ttou = so(SIGTTOU);
  sigset_t antes;
  ::sigprocmask(SIG_BLOCK, &ttou, &antes);
  ::tcsetpgrp(STDIN_FILENO, grupo);
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
}

/// Back to the group found, if the terminal is still this program's.
void devolver_o_terminal() {
  if (grupo_encontrado != 0 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) dar_o_terminal(grupo_encontrado);
}

}  // namespace

void por_o_modo_encontrado() {
  if (ha_modo_encontrado) ::tcsetattr(STDIN_FILENO, TCSANOW, &modo_encontrado);
}

namespace {

extern "C" void ao_ctrl_c(int) { ctrl_c = 1; }

extern "C" void ao_mudar_a_janela(int) { janela_mudou = 1; }

/// Puts the terminal back, then lets the signal end the program as it
/// would have without us.
extern "C" void ao_sinal_de_fim(int sinal) {
  por_o_modo_encontrado();
  devolver_o_terminal();
  std::signal(sinal, SIG_DFL);
  std::raise(sinal);
}

void instalar(int sinal, void (*funcao)(int), struct sigaction* antes, const sigset_t& retidos) {
  struct sigaction accao {};
  accao.sa_handler = funcao;
  accao.sa_mask = retidos;
  // No SA_RESTART: a read or a wait in progress returns at Ctrl-C.
  accao.sa_flags = 0;
  ::sigaction(sinal, &accao, antes);
}

extern "C" void ao_ctrl_z(int);

/// SIGCONT is held while the handler runs, so that it can see whether it
/// came.
void instalar_ao_ctrl_z(struct sigaction* antes) { instalar(SIGTSTP, ao_ctrl_z, antes, so(SIGCONT)); }

/// Stops the program as the terminal would have without the handler, with
/// the terminal in the mode found. A program in a group of its own goes
/// back to the job's group first and stops the whole job, so that the
/// shell that started the job sees it stop and can bring it back.
extern "C" void ao_ctrl_z(int) {
  const int erro = errno;
  termios em_uso{};
  const bool havia_modo = ::tcgetattr(STDIN_FILENO, &em_uso) == 0;
  por_o_modo_encontrado();
  bool no_grupo_encontrado = false;
  if (grupo_encontrado != 0) {
    devolver_o_terminal();
    no_grupo_encontrado = ::setpgid(0, grupo_encontrado) == 0;
  }
  std::signal(SIGTSTP, SIG_DFL);
  if (no_grupo_encontrado) {
    ::kill(0, SIGTSTP);
  } else {
    std::raise(SIGTSTP);
  }
  const sigset_t tstp = so(SIGTSTP);
  // The program stops here, and goes on when it is brought back.
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
  instalar_ao_ctrl_z(nullptr);
  if (no_grupo_encontrado && ::tcgetpgrp(STDIN_FILENO) == grupo_encontrado && ::setpgid(0, 0) == 0) {
    dar_o_terminal(::getpid());
  }
  if (havia_modo) ::tcsetattr(STDIN_FILENO, TCSANOW, &em_uso);
  // SIGCONT, held here, says whether the program stopped at all: a group
  // that no shell watches does not stop, and has nothing to draw again.
  sigset_t pendentes;
  ::sigpending(&pendentes);
  if (sigismember(&pendentes, SIGCONT) == 1) de_volta = 1;
  errno = erro;
}

}  // namespace

GuardaTerminal::GuardaTerminal() {
  ha_modo_encontrado = ::tcgetattr(STDIN_FILENO, &modo_encontrado) == 0;
  sigset_t nenhum;
  sigemptyset(&nenhum);
  instalar(SIGINT, ao_ctrl_c, &antes_int_, nenhum);
  instalar(SIGTERM, ao_sinal_de_fim, &antes_term_, nenhum);
  instalar(SIGHUP, ao_sinal_de_fim, &antes_hup_, nenhum);
  instalar(SIGQUIT, ao_sinal_de_fim, &antes_quit_, nenhum);
  instalar_ao_ctrl_z(&antes_tstp_);
  instalar(SIGWINCH, ao_mudar_a_janela, &antes_winch_, nenhum);
}

GuardaTerminal::~GuardaTerminal() {
  por_o_modo_encontrado();
  devolver_o_terminal();
  ::sigaction(SIGINT, &antes_int_, nullptr);
  ::sigaction(SIGTERM, &antes_term_, nullptr);
  ::sigaction(SIGHUP, &antes_hup_, nullptr);
  ::sigaction(SIGQUIT, &antes_quit_, nullptr);
  ::sigaction(SIGTSTP, &antes_tstp_, nullptr);
  ::sigaction(SIGWINCH, &antes_winch_, nullptr);
}

void tomar_o_terminal() {
  const pid_t grupo = ::getpgrp();
  // A group leader already is a job of its own; a job in the background
  // leaves the terminal alone.
  if (::tcgetpgrp(STDIN_FILENO) != grupo || grupo == ::getpid()) return;
  if (::setpgid(0, 0) != 0) return;
  grupo_encontrado = grupo;
  dar_o_terminal(::getpid());
}

bool ctrl_c_recebido() { return ctrl_c != 0; }

void esquecer_ctrl_c() { ctrl_c = 0; }

namespace {

/// The arrival noted by a handler, taken; nothing when none came. A sleep
/// heeds Ctrl-C only and leaves the rest for the line editor.
std::optional<Chegada> aviso_pendente(bool so_ctrl_c) {
  if (ctrl_c != 0) return Chegada::ctrl_c;
  if (so_ctrl_c) return std::nullopt;
  if (janela_mudou != 0) {
    janela_mudou = 0;
    return Chegada::janela_mudou;
  }
  if (de_volta != 0) {
    de_volta = 0;
    return Chegada::de_volta;
  }
  return std::nullopt;
}

using Relogio = std::chrono::steady_clock;

timespec o_que_falta(Relogio::time_point fim) {
  const auto falta = std::max(fim - Relogio::now(), Relogio::duration::zero());
  const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(falta);
  return {static_cast<time_t>(segundos.count()),
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(falta - segundos).count())};
}

/// Waits on `espera` (none: only for the time) for at most `espera_ms`
/// (no limit when negative). The handlers of Ctrl-C, Ctrl-Z and resizes
/// are held but inside ppoll, so that one that comes between the look at
/// the flags and the wait still ends the wait.
Chegada esperar_com_avisos(pollfd* espera, int espera_ms, bool so_ctrl_c) {
  const bool com_limite = espera_ms >= 0;
  const auto fim = Relogio::now() + std::chrono::milliseconds(std::max(espera_ms, 0));
  sigset_t avisos;
  sigemptyset(&avisos);
  for (const int sinal : {SIGINT, SIGTSTP, SIGWINCH}) sigaddset(&avisos, sinal);
  sigset_t antes;
  ::sigprocmask(SIG_BLOCK, &avisos, &antes);
  Chegada chegada = Chegada::nada;
  for (;;) {
    if (const auto aviso = aviso_pendente(so_ctrl_c)) {
      chegada = *aviso;
      break;
    }
    const timespec falta = o_que_falta(fim);
    const int n = ::ppoll(espera, espera ? 1 : 0, com_limite ? &falta : nullptr, &antes);
    if (n > 0) chegada = Chegada::entrada;
    if (n >= 0 || errno != EINTR) break;
  }
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
  return chegada;
}

}  // namespace

Chegada esperar_pela_entrada(int fd, int espera_ms) {
  pollfd espera{fd, POLLIN, 0};
  return esperar_com_avisos(&espera, espera_ms, false);
}

void esquecer_avisos_do_ecra() {
  janela_mudou = 0;
  de_volta = 0;
}

void dormir_ate_ctrl_c(int espera_ms) { esperar_com_avisos(nullptr, espera_ms, true); }

void modo_de_comando() {
  if (!ha_modo_encontrado) return;
  termios sem_eco = modo_encontrado;
  sem_eco.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &sem_eco);
}

void esperar_tecla_no_terminal(int fd) {
  termios antes{};
  if (::tcgetattr(fd, &antes) != 0) return;
  termios sem_eco = antes;
  sem_eco.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  sem_eco.c_cc[VMIN] = 1;
  sem_eco.c_cc[VTIME] = 0;
  ::tcsetattr(fd, TCSANOW, &sem_eco);

  std::string codigos;
  while (!tecla_completa(codigos) && codigos.size() < maximo_de_codigos) {
    // The rest of a sequence comes right behind its start, or never.
    const Chegada chegada =
        esperar_pela_entrada(fd, codigos.empty() ? -1 : espera_pelo_resto_da_tecla_ms);
    if (chegada == Chegada::ctrl_c || chegada == Chegada::nada) break;
    if (chegada != Chegada::entrada) continue;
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
