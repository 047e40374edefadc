#pragma once

#include <functional>

#include "consola/consola.h"
#include "ficheiros/ficheiros_dados.h"
#include "disk/estado_shell.h"

namespace quibrel {

/// Greets, reports which data files are there, and takes the starting
/// directory from the main listing. How many of the three were there.
int arranque(Shell& shell);

/// One pass of the command loop: prompt, line, dispatch. False once the
/// session is over (SAIR, EXIT or the end of input).
bool passo_do_ciclo(Shell& shell);

/// A whole run: start-up, then the loop until the way out. The exit status.
/// `sem_dados` runs between the two when none of the data files was there.
int correr_sessao(Consola& consola, FicheirosDados& ficheiros, const std::function<void()>& sem_dados = {},
                  Modo modo = Modo::normal);

}  // namespace quibrel
