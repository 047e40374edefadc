#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "consola/consola.h"
#include "consola/saida_da_consola.h"
#include "consola/terminal.h"
#include "editor/completador.h"
#include "editor/editor_teclas.h"
#include "editor/leitura_de_linha.h"
#include "texto/cp860.h"

namespace quibrel {

/// The console when its input `entrada` and output `saida` are a terminal
/// it can drive: UTF-8 on screen, drawn as a DOS screen drew it, lines
/// typed with the line editor, a key wait that takes exactly one key, and
/// Ctrl-C that stops a listing instead of the program. While a command
/// runs, keys typed are not echoed: they wait for the next prompt.
/// Wherever Ctrl-C stops something, "^C" and a line end are shown, once.
class ConsolaTerminal : public ConsolaComSaida, private FonteDeTeclas {
 public:
  ConsolaTerminal(int entrada, int saida, const ConversorCp860& conversor);
  ~ConsolaTerminal() override;

  /// The editor draws the prompt where the output left the cursor, and
  /// draws it again after a Tab list, a resize or Ctrl-Z. Ctrl-C at the
  /// prompt drops the line and shows a fresh prompt on a row of its own;
  /// Ctrl-D on an empty line, or a terminal gone, is the end of input.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  /// Takes one key, leaving keys typed after it for the prompt; after
  /// Ctrl-Z, the row that asked for it is drawn again.
  void esperar_tecla() override;
  /// Cut short by Ctrl-C, also by one that came just before.
  void esperar(int espera_ms) override;
  /// The first time a command sees Ctrl-C, "^C" is shown.
  bool interrompido() override;

 private:
  // The terminal as the line editor's key source: keys as they were read,
  // the rest of a key awaited a little.
  Recebido proxima() override;
  void devolver(std::string codigos) override { teclas_.insert(0, codigos); }
  bool ctrl_c() override { return ctrl_c_recebido(); }
  std::size_t largura() override;
  std::size_t coluna() override { return saida_.coluna(); }
  void mostrar(std::string_view ecra) override;
  void nova_linha() override;
  void mostrar_ctrl_c() override;

  // Before anything touches the terminal, and gone after the rest.
  GuardaTerminal guarda_;
  int entrada_;
  int saida_fd_;
  EditorDeTeclas editor_;
  /// Codes read and not taken yet: keys typed ahead.
  std::string teclas_;
  /// A line is being read: the reader itself shows a Ctrl-C that Tab's
  /// search sees.
  bool a_ler_a_linha_ = false;
};

}  // namespace quibrel
