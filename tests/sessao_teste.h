#pragma once

// Runs whole sessions in-process on the recording console.

#include <map>
#include <memory>
#include <string>

#include "falsos/consola_memoria.h"
#include "falsos/ficheiros_memoria.h"
#include "shell/sessao.h"

namespace quibrel::teste {

using Ficheiros = FicheirosMemoria::Mapa;

/// A session after start-up: what the commands of `guiao` wrote, prompts
/// included, with what start-up wrote, waited and opened left out.
struct Sessao {
  std::unique_ptr<ConsolaMemoria> consola;
  std::unique_ptr<FicheirosMemoria> ficheiros;
  std::unique_ptr<Shell> shell;

  Sessao(Ficheiros dados, std::string guiao)
      : consola(std::make_unique<ConsolaMemoria>(std::move(guiao))),
        ficheiros(std::make_unique<FicheirosMemoria>(std::move(dados))),
        shell(std::make_unique<Shell>(*consola, *ficheiros)) {
    arranque(*shell);
    consola->esquecer_o_escrito();
    ficheiros->abertos.clear();
  }

  /// Runs every line of the script; the output of the commands.
  const std::string& correr() {
    while (passo_do_ciclo(*shell)) {
    }
    return consola->saida;
  }
};

/// What the commands of `guiao` write in a session without data files.
inline std::string sem_ficheiros(const std::string& guiao) { return Sessao({}, guiao).correr(); }

/// The prompt at the root, where a session starts without a listing.
inline const std::string prompt_raiz = "C:\\ > ";

/// What leaving writes after the last prompt.
inline const std::string fim = "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n";

}  // namespace quibrel::teste
