#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/completador.h"
#include "editor/sequencias.h"

namespace quibrel {

/// The screen and keyboard the shell talks to: text out, lines and keys
/// in, waits and Ctrl-C. Abstract so a whole session can run in a test with
/// scripted input, captured output and recorded waits.
class Consola {
 public:
  virtual ~Consola() = default;

  /// The bytes go out in order and unchanged; a "%" is an ordinary byte.
  virtual void escrever(std::string_view texto) = 0;
  /// Shows `prompt`, then reads the next command line without its line end,
  /// at most `maximo` bytes; nothing when the input has ended. Where lines
  /// are edited, Tab asks `completar`.
  virtual std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                               std::size_t maximo) = 0;
  virtual void limpar_ecra() = 0;
  /// Returns after one key press (at once when there is no more input).
  virtual void esperar_tecla() = 0;
  /// Returns after about `espera_ms` milliseconds; 0 does not pause.
  virtual void esperar(int espera_ms) = 0;
  /// Ctrl-C came since the last line read: a listing stops at once. At a
  /// terminal and on the web page; on piped input, and at a terminal the
  /// program does not drive, Ctrl-C ends the program and this is false.
  virtual bool interrompido() = 0;
};

}  // namespace quibrel
