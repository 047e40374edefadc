#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "saida.h"

namespace quibrel::mkdisco {

/// What a run talks to: the two standard streams and the record of the
/// temporary files that an interruption must remove.
struct Ambiente {
  std::function<void(std::string_view)> saida;
  std::function<void(std::string_view)> erros;
  /// Whether stderr is a terminal, which turns the progress line on.
  bool erros_num_terminal = false;
  RegistoDeTemporarios& temporarios;
};

/// Exit statuses.
inline constexpr int completo = 0;
inline constexpr int com_entradas_por_ler = 1;
inline constexpr int nada_escrito = 2;

/// One whole run of quibrel-mkdisco; `argumentos` without the program's name.
int correr(std::span<const std::string_view> argumentos, Ambiente& ambiente);

}  // namespace quibrel::mkdisco
