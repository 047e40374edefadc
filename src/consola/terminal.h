#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace quibrel {

/// The terminal `fd` as the program found it, put back when the guard goes
/// and on every other way out: SIGTERM, SIGHUP and SIGQUIT, a fatal signal
/// (SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL; an exception nobody caught,
/// std::bad_alloc among them, aborts); and given back to the process group found
/// if `tomar_o_terminal` took it. While the guard lives, Ctrl-C (SIGINT)
/// does not end the program: it is only noted. Ctrl-Z (SIGTSTP) puts the
/// mode found back and stops the program with the job it came in; whenever
/// it goes on in the foreground again (`fg`, also after `bg`, or `kill
/// -CONT`), it takes its own group and the terminal back and the mode it
/// last set is applied again. Window resizes are noted (SIGWINCH). One
/// guard at a time: the signal handlers reach only file-scope state.
class GuardaTerminal {
 public:
  explicit GuardaTerminal(int fd);
  ~GuardaTerminal();
  GuardaTerminal(const GuardaTerminal&) = delete;
  GuardaTerminal& operator=(const GuardaTerminal&) = delete;

 private:
  struct sigaction antes_[12] {};
};

/// While a guard lives: a job in the foreground that is not a group of its
/// own (run by `make`, a script, `sh -c`) moves into one and takes the
/// terminal, as an interactive shell does for each job, so that Ctrl-C
/// reaches this program only and not what started it.
void tomar_o_terminal();

/// The mode found and the group found back, at once: for a way out that
/// runs no destructor.
void restaurar_o_terminal();

/// While a guard lives: `sequencia`, written to `fd`, puts the cursor's
/// shape back as it was; it is written on every way out and at Ctrl-Z.
/// Empty when the shape is the one found.
void cursor_a_repor(int fd, std::string_view sequencia);

/// Ctrl-C came since `esquecer_ctrl_c`.
bool ctrl_c_recebido();
void esquecer_ctrl_c();

/// What ended a wait for the terminal's input.
enum class Chegada {
  entrada,
  /// The time given ran out.
  nada,
  ctrl_c,
  /// The window changed size.
  janela_mudou,
  /// In the foreground again after Ctrl-Z had stopped the program.
  de_volta,
};

/// Waits until `fd` has input to read or one of the other arrivals comes,
/// for at most `espera_ms` (without limit when negative). A Ctrl-C, resize
/// or return that came before the wait began ends it at once: none is
/// lost between a look at the flags and the wait.
Chegada esperar_pela_entrada(int fd, int espera_ms = -1);

/// Forgets the resizes and returns from Ctrl-Z noted so far.
void esquecer_avisos_do_ecra();

/// Sleeps for `espera_ms`, less when Ctrl-C comes; at once when it came
/// before.
void dormir_ate_ctrl_c(int espera_ms);

/// The mode while a command runs: the mode found, without echo, so that
/// keys typed meanwhile wait unseen in the terminal's queue for the next
/// prompt, as in a DOS keyboard buffer.
void modo_de_comando();

/// The mode while a line or a key is read: each key as it is pressed,
/// without echo, and LF sent as it is; Ctrl-C, Ctrl-Z and Ctrl-\ still
/// signal.
void modo_de_teclas();

}  // namespace quibrel
