#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quibrel {

/// The command line typed on the terminal of standard input and output.
/// With libedit: cursor keys, Home/End, Backspace/Delete, Tab, and the
/// lines of this run in a history kept in memory only. Built without it:
/// the terminal's own line, typed and erased as the terminal does it.
/// Texts here are UTF-8.
class EditorLinha {
 public:
  /// What Tab does to the line.
  struct Troca {
    /// Characters before the cursor to erase, then the text to insert.
    std::size_t apagar = 0;
    std::string inserir;
    /// Shown below the line, which is then drawn again; empty for none.
    std::string lista;
    /// Ctrl-C came while Tab looked for names: the line read ends here,
    /// for the reader to drop, as Ctrl-C at the prompt does.
    bool cortada = false;
  };
  /// Given the text before the cursor; nothing makes Tab ring the bell.
  using AoTab = std::function<std::optional<Troca>(std::string_view antes_do_cursor)>;

  enum class Resultado { linha, fim, falhou };

  /// The terminal itself echoes what is typed, "^C" of Ctrl-C included
  /// (the terminal's own line); the editor draws it otherwise.
  static const bool o_terminal_ecoa;

  explicit EditorLinha(AoTab ao_tab);
  ~EditorLinha();
  EditorLinha(const EditorLinha&) = delete;
  EditorLinha& operator=(const EditorLinha&) = delete;

  /// Reads one line after `prompt` into `linha`, without its line end;
  /// `fim` for Ctrl-D on an empty line, `falhou` when the read was cut
  /// short (a signal) or the terminal is gone.
  Resultado ler(std::string prompt, std::string& linha);
  /// Adds a line to the history that Up and Down walk through.
  void lembrar(const std::string& linha);

 private:
  /// What the line reader of this build keeps; its own file defines it.
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

}  // namespace quibrel
