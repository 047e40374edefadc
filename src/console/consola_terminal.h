#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/completacao.h"
#include "console/consola_posix.h"
#include "console/cp860.h"
#include "console/editor_linha.h"
#include "console/terminal.h"

namespace quibrel {

/// The console when standard input and output are a terminal: UTF-8 on
/// screen, lines typed with editing and history, a key wait that takes
/// exactly one key, and Ctrl-C that stops a listing instead of the program.
class ConsolaTerminal : public ConsolaPosix {
 public:
  /// Tab's answer for the line before the cursor (code page 860), given the
  /// prompt it was typed after.
  using Completador =
      std::function<std::optional<Completacao>(Consola&, std::string_view prompt, std::string_view linha)>;

  ConsolaTerminal(std::string pasta_de_dados, const ConversorCp860& conversor, Completador completador);

  /// Ctrl-C at the prompt drops the line and shows a fresh prompt; Ctrl-D
  /// on an empty line is the end of input.
  std::optional<std::string> ler_linha(std::size_t maximo) override;
  /// Sent at once, so that the prompt after it is all the editor draws.
  void limpar_ecra() override;
  void esperar_tecla() override;
  bool interrompido() override;

 private:
  std::optional<EditorLinha::Troca> trocar(std::string_view antes_do_cursor);

  // The terminal is saved before the editor first touches it, and put
  // back after the editor is gone.
  GuardaTerminal guarda_;
  const ConversorCp860& conversor_;
  Completador completador_;
  /// The prompt of the line being read, in code page 860.
  std::string prompt_;
  EditorLinha editor_;
};

}  // namespace quibrel
