#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "consola/completador.h"
#include "consola/consola.h"
#include "consola/editor_teclas.h"
#include "texto/cp860.h"
#include "web/pagina.h"

namespace quibrel {

/// The console of the web page: a terminal widget that draws what it is
/// sent and sends the codes of the keys pressed, through `pagina`. Code
/// page 860 is drawn as UTF-8, data bytes drawn and never obeyed.
class ConsolaWeb : public Consola {
 public:
  ConsolaWeb(Pagina& pagina, const ConversorCp860& conversor);
  ~ConsolaWeb() override;

  void escrever(std::string_view texto) override;
  /// The editor draws the prompt, and draws it again after a Tab list.
  /// Ctrl-C drops the line and shows a fresh prompt; Ctrl-D on an empty
  /// line is the end of input.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  void limpar_ecra() override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  /// Shows "^C" the first time it says yes.
  bool interrompido() override;

  /// Sends out whatever is still buffered.
  void descarregar();

 private:
  /// Sends UTF-8 as it is: the console's own drawing, never data.
  void enviar(std::string_view utf8);
  /// The codes of the next whole key; nothing when Ctrl-C came first.
  std::optional<std::string> proxima_tecla();
  /// "^C" and a line end where the cursor stands, once for each Ctrl-C
  /// however often it is asked about, and the keys typed ahead dropped.
  void mostrar_ctrl_c();
  void esquecer_ctrl_c();

  Pagina& pagina_;
  /// Draws what is written: data bytes never obeyed, one BEL a command.
  EcraDos ecra_;
  EditorDeTeclas editor_;
  /// Written in code page 860 and not sent yet.
  std::string por_enviar_;
  /// Codes of keys pressed and not taken yet; they end where the page's
  /// last batch of codes ended, so no key is cut in two.
  std::string teclas_;
  bool ctrl_c_mostrado_ = false;
};

}  // namespace quibrel
