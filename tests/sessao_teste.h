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

/// What the commands of `guiao` write at `path` in the extended mode,
/// without the first prompt and without the last with what leaving writes.
inline std::string no_modo_alargado(Ficheiros dados, std::string guiao, const std::string& path = "C:\\") {
  Sessao sessao(std::move(dados), std::move(guiao));
  sessao.shell->modo = Modo::alargado;
  sessao.shell->path = path;
  const std::string saida = sessao.correr();
  const std::string prompt = path + " > ";
  const std::string fim_da_sessao = prompt + "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n";
  if (!saida.starts_with(prompt) || !saida.ends_with(fim_da_sessao)) return "(not a session at " + path + ") " + saida;
  return saida.substr(prompt.size(), saida.size() - prompt.size() - fim_da_sessao.size());
}

/// What the commands of `guiao` write in a session without data files.
inline std::string sem_ficheiros(const std::string& guiao) { return Sessao({}, guiao).correr(); }

/// The prompt at the root, where a session starts without a listing.
inline const std::string prompt_raiz = "C:\\ > ";

/// What leaving writes after the last prompt.
inline const std::string fim = "\nQuibrel 1.0 (Emulador de FAT's extruturadas)\n";

}  // namespace quibrel::teste
