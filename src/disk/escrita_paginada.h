#pragma once

#include <string>
#include <string_view>

#include "disk/estado_shell.h"

namespace quibrel {

/// The lines a listing command writes (DIR's blocks, the extended
/// commands'): the pause of DELAY after each, with /P a stop every 19, and
/// Ctrl-C, which stops the command at once.
class EscritaPaginada {
 public:
  EscritaPaginada(Shell& shell, bool paginar);

  /// Writes `texto`, which ends with its line end, as one line (as many
  /// lines as it holds when `sem_pausas`: then nothing counts them). False
  /// once Ctrl-C came: the command stops there, and the prompt then starts
  /// a fresh line.
  bool escrever(std::string_view texto);
  /// Neither DELAY's pauses nor /P's stops: lines may go out together.
  bool sem_pausas() const { return !paginar_ && shell_.tempo_de_atrazo <= 0; }
  /// Writes `texto` and a line end.
  bool linha(std::string_view texto);
  /// The folder a stop says the listing goes on with.
  void continuar_em(std::string_view path) { continuacao_ = path; }

 private:
  Shell& shell_;
  const bool paginar_;
  std::string continuacao_;
  int contador_de_pagina_;
  bool parado_ = false;
};

}  // namespace quibrel
