#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/completador.h"
#include "editor/editor_teclas.h"

namespace quibrel {

/// What a key source hands the line-reading loop next.
struct Recebido {
  enum class Tipo {
    /// Keys in `codigos`, as many as came together; a key cut at their end
    /// is taken as it stands.
    teclas,
    ctrl_c,
    /// The window changed size.
    janela_mudou,
    /// Something else wrote over the screen while the program was away
    /// (stopped, in the background): draw the line again.
    de_volta,
    /// No more keys will come.
    fim,
  } tipo;
  std::string codigos = {};
};

/// Where the line editor's keys come from and its drawing goes: the
/// terminal, the web page. Abstract so that one loop reads lines at both.
class FonteDeTeclas {
 public:
  virtual ~FonteDeTeclas() = default;

  /// Waits for the next keys or arrival.
  virtual Recebido proxima() = 0;
  /// Keys typed after the one that ended a line: the next read's first.
  virtual void devolver(std::string codigos) = 0;
  /// Ctrl-C came while the last keys were handled (a Tab search).
  virtual bool ctrl_c() = 0;
  /// The screen's width in columns, now.
  virtual std::size_t largura() = 0;
  /// The column the output left the cursor at.
  virtual std::size_t coluna() = 0;
  /// Sends the editor's bytes to the screen, at once.
  virtual void mostrar(std::string_view ecra) = 0;
  /// A new line is to be read: a Ctrl-C from before it is forgotten.
  virtual void nova_linha() = 0;
  /// "^C" where the cursor stands, and a new row.
  virtual void mostrar_ctrl_c() = 0;
};

/// Shows `prompt` and reads one line with `editor` from `fonte`, to Enter
/// (the line, in code page 860) or to the end of the keys (nothing).
/// Ctrl-C drops the line and starts a fresh one on a row of its own.
std::optional<std::string> ler_linha_editada(EditorDeTeclas& editor, FonteDeTeclas& fonte, std::string_view prompt,
                                             const Completador& completar, std::size_t maximo);

}  // namespace quibrel
