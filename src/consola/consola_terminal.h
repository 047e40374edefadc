#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "consola/completador.h"
#include "consola/consola.h"
#include "consola/editor_teclas.h"
#include "consola/saida_da_consola.h"
#include "consola/terminal.h"
#include "texto/cp860.h"

namespace quibrel {

/// The console when its input `entrada` and output `saida` are a terminal
/// it can drive: UTF-8 on screen, drawn as a DOS screen drew it, lines
/// typed with the line editor, a key wait that takes exactly one key, and
/// Ctrl-C that stops a listing instead of the program. While a command
/// runs, keys typed are not echoed: they wait for the next prompt.
/// Wherever Ctrl-C stops something, "^C" and a line end are shown, once.
class ConsolaTerminal : public Consola {
 public:
  ConsolaTerminal(int entrada, int saida, const ConversorCp860& conversor);
  ~ConsolaTerminal() override;

  void escrever(std::string_view texto) override;
  /// The editor draws the prompt where the output left the cursor, and
  /// draws it again after a Tab list, a resize or Ctrl-Z. Ctrl-C at the
  /// prompt drops the line and shows a fresh prompt on a row of its own;
  /// Ctrl-D on an empty line, or a terminal gone, is the end of input.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  /// Sent at once, so that the prompt after it is all the editor draws.
  void limpar_ecra() override;
  /// Takes one key, leaving keys typed after it for the prompt; after
  /// Ctrl-Z, the row that asked for it is drawn again.
  void esperar_tecla() override;
  /// Cut short by Ctrl-C, also by one that came just before.
  void esperar(int espera_ms) override;
  /// The first time a command sees Ctrl-C, "^C" is shown.
  bool interrompido() override;

  /// Sends out whatever is still buffered.
  void descarregar();

 private:
  /// What came from the keyboard: a whole key, or something else.
  struct Recebido {
    enum class Tipo { tecla, ctrl_c, janela_mudou, de_volta, fim } tipo;
    std::string codigos;
  };
  Recebido receber();
  enum class FimDaLinha { linha, fim, ctrl_c };
  /// One line edited from its prompt to Enter, Ctrl-D, Ctrl-C or the
  /// terminal's end.
  FimDaLinha editar(std::string_view prompt, const Completador& completar, std::size_t maximo);
  std::size_t largura() const;

  // Before anything touches the terminal, and gone after the rest.
  GuardaTerminal guarda_;
  int entrada_;
  int saida_fd_;
  SaidaDaConsola saida_;
  EditorDeTeclas editor_;
  /// Codes read and not taken yet: keys typed ahead.
  std::string teclas_;
  /// The width the line being read was last drawn for.
  std::size_t largura_do_editor_ = 0;
  /// A line is being read: the reader itself shows a Ctrl-C that Tab's
  /// search sees.
  bool a_ler_a_linha_ = false;
};

}  // namespace quibrel
