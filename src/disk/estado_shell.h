#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "consola/consola.h"
#include "consola/ficheiros_interrompiveis.h"
#include "ficheiros/ficheiros_dados.h"

namespace quibrel {

/// Longest `path` and command line, in characters.
inline constexpr std::size_t maximo_de_caracteres = 511;

/// What every command shares for the whole run. Owned by the shell; every
/// handler, the disk's included, is handed it.
struct Shell {
  Shell(Consola& consola_, FicheirosDados& ficheiros_) : consola(consola_), ficheiros(ficheiros_, consola_) {}

  Consola& consola;
  /// Where DISCO.TXT, DISCOH.TXT and VER.TXT are opened, afresh each time;
  /// a file read by a command ends when Ctrl-C stops the command.
  FicheirosInterrompiveis ficheiros;
  /// The current directory, as the prompt shows it.
  std::string path = "C:\\";
  /// The volume lines of the listing that DIR last opened. They outlive
  /// the DIR: a later DIR whose listing is shorter shows them again.
  std::array<std::string, 2> vol_label;
  /// Pause after each block line that DIR writes, within 0..2000.
  std::int16_t tempo_de_atrazo = 0;
  /// SAIR or EXIT ran: the loop ends and no later rule runs.
  bool sair = false;
};

}  // namespace quibrel
