#include "consola/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <iterator>
#include <optional>

namespace quibrel {

namespace {

// At file scope because a signal handler can reach nothing else. The
// terminal and its mode are written by the guard before it installs the
// handlers that read them, the group found by tomar_o_terminal before any
// Ctrl-Z can come, the mode set last with SIGTSTP and SIGCONT held; the
// flags below them are set by the handlers and taken by the waits.
int terminal = -1;
termios modo_encontrado{};
bool ha_modo_encontrado = false;
termios modo_posto{};
bool ha_modo_posto = false;
/// The terminal's foreground group when the program moved to a group of
/// its own; 0 when it did not move.
pid_t grupo_encontrado = 0;
volatile std::sig_atomic_t ctrl_c = 0;
volatile std::sig_atomic_t janela_mudou = 0;
volatile std::sig_atomic_t de_volta = 0;
/// Stopped, or going on in the background: a shell's `fg` of a job that
/// already runs hands it the terminal without a SIGCONT, so the waits look
/// now and then whether the terminal is the program's again.
volatile std::sig_atomic_t fora_do_primeiro_plano = 0;
/// What puts the cursor's shape back while the line editor has changed
/// it, and where to write it.
int saida_do_cursor = -1;
char cursor_a_repor_bytes[32];
volatile std::sig_atomic_t cursor_a_repor_tamanho = 0;

/// The signals the guard handles, in the order of its saved actions: all
/// but Ctrl-C, Ctrl-Z, going on and resizes end the program, with the
/// terminal put back first.
constexpr int sinais_guardados[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGTSTP, SIGWINCH,
                                    SIGCONT, SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL};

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
  ::tcsetpgrp(terminal, grupo);
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
}

/// Back to the group found, if the terminal is still this program's.
void devolver_o_terminal() {
  if (grupo_encontrado != 0 && ::tcgetpgrp(terminal) == ::getpgrp()) dar_o_terminal(grupo_encontrado);
}

void por_o_modo_encontrado() {
  if (ha_modo_encontrado) ::tcsetattr(terminal, TCSANOW, &modo_encontrado);
}

/// The cursor's shape as it was before the line editor changed it; only
/// write(), as a signal handler calls it.
void por_o_cursor_encontrado() {
  const auto tamanho = static_cast<std::size_t>(cursor_a_repor_tamanho);
  if (tamanho == 0 || saida_do_cursor < 0) return;
  for (std::size_t feito = 0; feito < tamanho;) {
    const ssize_t n = ::write(saida_do_cursor, cursor_a_repor_bytes + feito, tamanho - feito);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    feito += static_cast<std::size_t>(n);
  }
}

/// Going on after a stop: a program that left its own group for the job's
/// takes it back once the job is in the foreground, with the terminal, and
/// the mode it last set. Whether it is in the foreground.
bool retomar() {
  if (grupo_encontrado != 0 && ::getpgrp() == grupo_encontrado && ::tcgetpgrp(terminal) == grupo_encontrado &&
      ::setpgid(0, 0) == 0) {
    dar_o_terminal(::getpid());
  }
  if (::tcgetpgrp(terminal) != ::getpgrp()) {
    fora_do_primeiro_plano = 1;
    return false;
  }
  fora_do_primeiro_plano = 0;
  if (ha_modo_posto) ::tcsetattr(terminal, TCSANOW, &modo_posto);
  return true;
}

extern "C" void ao_ctrl_c(int) { ctrl_c = 1; }

extern "C" void ao_mudar_a_janela(int) { janela_mudou = 1; }

/// Puts the terminal back, then lets the signal end the program as it
/// would have without us.
extern "C" void ao_sinal_de_fim(int sinal) {
  restaurar_o_terminal();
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

/// SIGCONT is held while the handler runs, so that going on is handled
/// once the handler is back in place.
void instalar_ao_ctrl_z(struct sigaction* antes) { instalar(SIGTSTP, ao_ctrl_z, antes, so(SIGCONT)); }

/// Stops the program as the terminal would have without the handler, with
/// the terminal in the mode found. A program in a group of its own goes
/// back to the job's group first and stops the whole job, so that the
/// shell that started the job sees it stop and can bring it back.
extern "C" void ao_ctrl_z(int) {
  const int erro = errno;
  por_o_cursor_encontrado();
  por_o_modo_encontrado();
  fora_do_primeiro_plano = 1;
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
  // A group that no shell watches does not stop, and hears no SIGCONT.
  retomar();
  errno = erro;
}

/// After `fg`, `bg` or `kill -CONT`, whatever stopped the program: only in
/// the foreground is there a line to draw again.
extern "C" void ao_continuar(int) {
  const int erro = errno;
  if (retomar()) de_volta = 1;
  errno = erro;
}

/// Applies `modo` and keeps it for a return from Ctrl-Z; SIGTSTP and
/// SIGCONT are held meanwhile, as their handlers read it. Outside the
/// foreground the terminal's mode is the shell's: it is only kept, to be
/// applied once the program is back (setting it would stop the program by
/// SIGTTOU, for good where no shell watches its group).
void por_o_modo(const termios& modo) {
  sigset_t retidos = so(SIGTSTP);
  sigaddset(&retidos, SIGCONT);
  sigset_t antes;
  ::sigprocmask(SIG_BLOCK, &retidos, &antes);
  modo_posto = modo;
  ha_modo_posto = true;
  if (::tcgetpgrp(terminal) == ::getpgrp()) {
    ::tcsetattr(terminal, TCSANOW, &modo);
  } else {
    fora_do_primeiro_plano = 1;
  }
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
}

}  // namespace

void restaurar_o_terminal() {
  por_o_cursor_encontrado();
  por_o_modo_encontrado();
  devolver_o_terminal();
}

GuardaTerminal::GuardaTerminal(int fd) {
  terminal = fd;
  ha_modo_encontrado = ::tcgetattr(fd, &modo_encontrado) == 0;
  ha_modo_posto = false;
  sigset_t nenhum;
  sigemptyset(&nenhum);
  for (std::size_t i = 0; i < std::size(sinais_guardados); ++i) {
    const int sinal = sinais_guardados[i];
    if (sinal == SIGTSTP) {
      instalar_ao_ctrl_z(&antes_[i]);
    } else if (sinal == SIGINT) {
      instalar(sinal, ao_ctrl_c, &antes_[i], nenhum);
    } else if (sinal == SIGWINCH) {
      instalar(sinal, ao_mudar_a_janela, &antes_[i], nenhum);
    } else if (sinal == SIGCONT) {
      instalar(sinal, ao_continuar, &antes_[i], nenhum);
    } else {
      instalar(sinal, ao_sinal_de_fim, &antes_[i], nenhum);
    }
  }
  static_assert(std::size(sinais_guardados) == std::size(decltype(antes_){}));
}

GuardaTerminal::~GuardaTerminal() {
  restaurar_o_terminal();
  for (std::size_t i = 0; i < std::size(sinais_guardados); ++i) ::sigaction(sinais_guardados[i], &antes_[i], nullptr);
  ha_modo_posto = false;
  cursor_a_repor_tamanho = 0;
}

void cursor_a_repor(int fd, std::string_view sequencia) {
  sigset_t todos;
  sigfillset(&todos);
  sigset_t antes;
  ::sigprocmask(SIG_BLOCK, &todos, &antes);
  saida_do_cursor = fd;
  const std::size_t tamanho = std::min(sequencia.size(), sizeof cursor_a_repor_bytes);
  std::copy_n(sequencia.data(), tamanho, cursor_a_repor_bytes);
  cursor_a_repor_tamanho = static_cast<std::sig_atomic_t>(tamanho);
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
}

void tomar_o_terminal() {
  const pid_t grupo = ::getpgrp();
  // A group leader already is a job of its own; a job in the background
  // leaves the terminal alone.
  if (::tcgetpgrp(terminal) != grupo || grupo == ::getpid()) return;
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

/// How often a program outside the foreground looks whether it is back.
constexpr auto olhar_pelo_primeiro_plano = std::chrono::milliseconds(50);

/// Waits on `espera` (none: only for the time) for at most `espera_ms`
/// (no limit when negative). The handlers of Ctrl-C, Ctrl-Z, going on and
/// resizes are held but inside ppoll, so that one that comes between the
/// look at the flags and the wait still ends the wait. Outside the
/// foreground the input is not the program's: it only looks, now and then,
/// whether the terminal is its own again, and then takes it back.
Chegada esperar_com_avisos(pollfd* espera, int espera_ms, bool so_ctrl_c) {
  const bool com_limite = espera_ms >= 0;
  const auto fim = Relogio::now() + std::chrono::milliseconds(std::max(espera_ms, 0));
  sigset_t avisos;
  sigemptyset(&avisos);
  for (const int sinal : {SIGINT, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&avisos, sinal);
  sigset_t antes;
  ::sigprocmask(SIG_BLOCK, &avisos, &antes);
  Chegada chegada = Chegada::nada;
  for (;;) {
    if (const auto aviso = aviso_pendente(so_ctrl_c)) {
      chegada = *aviso;
      break;
    }
    const bool no_fundo = espera != nullptr && fora_do_primeiro_plano != 0;
    if (no_fundo && retomar()) {
      de_volta = 1;
      continue;
    }
    const auto ate = no_fundo && (!com_limite || Relogio::now() + olhar_pelo_primeiro_plano < fim)
                         ? Relogio::now() + olhar_pelo_primeiro_plano
                         : fim;
    const timespec falta = o_que_falta(ate);
    const int n = ::ppoll(no_fundo ? nullptr : espera, no_fundo || !espera ? 0 : 1,
                          com_limite || no_fundo ? &falta : nullptr, &antes);
    if (n > 0) chegada = Chegada::entrada;
    if (n == 0 && no_fundo && !(com_limite && Relogio::now() >= fim)) continue;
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
  por_o_modo(sem_eco);
}

void modo_de_teclas() {
  if (!ha_modo_encontrado) return;
  termios teclas = modo_encontrado;
  teclas.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  // The line editor says where each row starts: a line end is only that.
  teclas.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  teclas.c_cc[VMIN] = 1;
  teclas.c_cc[VTIME] = 0;
  por_o_modo(teclas);
}

}  // namespace quibrel
