#pragma once

#include <string_view>

#include "disk/estado_shell.h"

// The handlers of this floor, which read no data file: the ones that read
// the listing are in disk/comandos.h. Each is handed the line in the form
// its row of the dispatch table names.
namespace quibrel {

/// AJUDA and HELP: the command summary.
void ajuda(Shell& shell, std::string_view linha);
/// DELAY: shows or sets the pause after each line DIR writes; `linha` is
/// upper-cased.
void atraza_os_dirs(Shell& shell, std::string_view linha);
/// CLS.
void limpar_ecra(Shell& shell, std::string_view linha);
/// SAIR and EXIT, and the end of input: the banner, and the loop ends.
void sair(Shell& shell, std::string_view linha);

}  // namespace quibrel
