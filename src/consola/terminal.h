#pragma once

#include <signal.h>
#include <termios.h>

namespace quibrel {

/// The terminal of standard input as the program found it, put back when
/// the guard goes and before SIGTERM, SIGHUP or SIGQUIT ends the program,
/// and given back to the process group found if `tomar_o_terminal` took
/// it. While the guard lives, Ctrl-C (SIGINT) does not end the program: it
/// is only noted. Ctrl-Z (SIGTSTP) puts the mode found back and stops the
/// program with the job it came in; when it is brought back, the mode it
/// left is applied again. Window resizes are noted (SIGWINCH).
class GuardaTerminal {
 public:
  GuardaTerminal();
  ~GuardaTerminal();
  GuardaTerminal(const GuardaTerminal&) = delete;
  GuardaTerminal& operator=(const GuardaTerminal&) = delete;

 private:
  struct sigaction antes_int_ {};
  struct sigaction antes_term_ {};
  struct sigaction antes_hup_ {};
  struct sigaction antes_quit_ {};
  struct sigaction antes_tstp_ {};
  struct sigaction antes_winch_ {};
};

/// While a guard lives: a job in the foreground that is not a group of its
/// own (run by `make`, a script, `sh -c`) moves into one and takes the
/// terminal, as an interactive shell does for each job, so that Ctrl-C
/// reaches this program only and not what started it.
void tomar_o_terminal();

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
  /// Brought back after Ctrl-Z had stopped the program.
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

/// The mode found: for the terminal's own line to echo and erase in, and
/// whenever the program stops or ends.
void por_o_modo_encontrado();

/// The mode while a command runs: the mode found, without echo, so that
/// keys typed meanwhile wait unseen in the terminal's queue for the next
/// prompt, as in a DOS keyboard buffer.
void modo_de_comando();

/// One key press on the terminal `fd`, neither echoed nor left behind: all
/// the codes of a cursor, function or Alt key are taken. Returns early on
/// Ctrl-C or when the terminal is gone; the terminal's mode is back as it
/// was when this returns.
void esperar_tecla_no_terminal(int fd);

}  // namespace quibrel
