#pragma once

#include "disk/estado_shell.h"

// The handlers of this floor, which read no data file: the ones that read
// the listing are in disk/comandos.h.
namespace quibrel {

/// AJUDA and HELP: the command summary.
void ajuda(Shell& shell);
/// DELAY: shows or sets the pause after each line DIR writes.
void atraza_os_dirs(Shell& shell);
/// CLS.
void limpar_ecra(Shell& shell);
/// SAIR and EXIT, and the end of input: the banner, and the loop ends.
void sair(Shell& shell);

}  // namespace quibrel
