#pragma once

// Runs whole sessions in-process on the recording console.

#include <map>
#include <memory>
#include <string>

#include "console/consola_memoria.h"
#include "shell/sessao.h"

namespace quibrel::teste {

using Ficheiros = std::map<std::string, std::string, std::less<>>;

/// A session after start-up: what the commands of `guiao` wrote, prompts
/// included, with what start-up wrote, waited and opened left out.
struct Sessao {
  std::unique_ptr<ConsolaMemoria> consola;
  std::unique_ptr<Shell> shell;

  Sessao(Ficheiros ficheiros, std::string guiao)
      : consola(std::make_unique<ConsolaMemoria>(std::move(guiao))),
        shell(std::make_unique<Shell>(*consola)) {
    consola->ficheiros = std::move(ficheiros);
    arranque(*shell);
    consola->esquecer_o_escrito();
  }

  /// Runs every line of the script; the output of the commands.
  const std::string& correr() {
    while (passo_do_ciclo(*shell)) {
    }
    return consola->saida;
  }
};

/// What leaving writes after the last prompt.
inline const std::string fim = "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n";

}  // namespace quibrel::teste
