#pragma once

#include <ctime>
#include <functional>
#include <span>
#include <string_view>

#include "imagem/saida.h"

namespace quibrel::mkdisco {

/// The real time of day, to the nanosecond.
std::timespec relogio_do_sistema();

/// What a run talks to: the two standard streams, the record of the
/// temporary files that an interruption must remove, and the clock.
struct Ambiente {
  /// Whether all of it was written.
  std::function<bool(std::string_view)> saida;
  std::function<void(std::string_view)> erros;
  /// Whether stderr is a terminal, which turns the progress line on.
  bool erros_num_terminal = false;
  RegistoDeTemporarios& temporarios;
  /// When the picture is taken: its serial number and VER.TXT's date.
  std::function<std::timespec()> relogio = relogio_do_sistema;
};

/// Exit statuses.
inline constexpr int completo = 0;
inline constexpr int com_entradas_por_ler = 1;
inline constexpr int nada_escrito = 2;

/// One whole run of quibrel-mkdisco; `argumentos` without the program's name.
int correr(std::span<const std::string_view> argumentos, Ambiente& ambiente);

}  // namespace quibrel::mkdisco
