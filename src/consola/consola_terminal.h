#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "consola/completador.h"
#include "consola/consola_posix.h"
#include "texto/cp860.h"
#include "consola/editor_linha.h"
#include "consola/terminal.h"

namespace quibrel {

/// The console when standard input and output are a terminal: UTF-8 on
/// screen, drawn as a DOS screen drew it, lines typed with editing and
/// history, a key wait that takes exactly one key, and Ctrl-C that stops a
/// listing instead of the program. While a command runs, keys typed are
/// not echoed: they wait for the next prompt. Wherever Ctrl-C stops
/// something, "^C" and a line end are shown, once.
class ConsolaTerminal : public ConsolaPosix {
 public:
  explicit ConsolaTerminal(const ConversorCp860& conversor);

  /// The editor draws the prompt, and draws it again after a Tab list.
  /// Ctrl-C at the prompt drops the line and shows a fresh prompt; Ctrl-D
  /// on an empty line is the end of input.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  /// Sent at once, so that the prompt after it is all the editor draws.
  void limpar_ecra() override;
  void esperar_tecla() override;
  /// Cut short by Ctrl-C, also by one that came just before.
  void esperar(int espera_ms) override;
  /// The first time a command sees Ctrl-C, "^C" is shown.
  bool interrompido() override;

 private:
  std::optional<EditorLinha::Troca> trocar(std::string_view antes_do_cursor);
  void mostrar_ctrl_c();

  // The terminal is saved before the editor first touches it, and put
  // back after the editor is gone.
  GuardaTerminal guarda_;
  const ConversorCp860& conversor_;
  /// Tab's completer while a line is being read.
  const Completador* completar_ = nullptr;
  /// "^C" was shown for the Ctrl-C noted now.
  bool ctrl_c_mostrado_ = false;
  EditorLinha editor_;
};

}  // namespace quibrel
