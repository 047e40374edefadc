#pragma once

#include <signal.h>
#include <termios.h>

namespace quibrel {

/// The terminal of standard input as the program found it, put back when
/// the guard goes and before SIGTERM or SIGHUP ends the program. While it
/// lives, Ctrl-C (SIGINT) does not end the program: it is only noted.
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
};

/// Ctrl-C came since `esquecer_ctrl_c`.
bool ctrl_c_recebido();
void esquecer_ctrl_c();

/// One key press on the terminal `fd`, neither echoed nor left behind: all
/// the codes of a cursor, function or Alt key are taken. Returns early on
/// Ctrl-C or when the terminal is gone; the terminal's mode is back as it
/// was when this returns.
void esperar_tecla_no_terminal(int fd);

}  // namespace quibrel
