#pragma once

#include <array>
#include <string_view>

#include "disk/estado_shell.h"

namespace quibrel {

/// Which form of the line a row's test sees.
enum class FormaDaLinha { como_escrita, em_maiusculas };

/// One row of the dispatch table. The loop tests every row in order on
/// the same line and runs each one that holds: a match does not stop the
/// later rows. A row that runs makes the line a valid command.
struct Regra {
  /// The form of the line that both the test and the handler are handed.
  FormaDaLinha forma;
  bool (*aplica)(std::string_view linha);
  void (*accao)(Shell& shell, std::string_view linha);
};

/// The commands, in the order the loop tries them.
extern const std::array<Regra, 8> tabela_de_comandos;

}  // namespace quibrel
