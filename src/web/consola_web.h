#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "consola/completador.h"
#include "consola/consola.h"
#include "consola/editor_teclas.h"
#include "consola/saida_da_consola.h"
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
  /// The codes of the next whole key; nothing when Ctrl-C came first.
  std::optional<std::string> proxima_tecla();
  /// "^C" then `depois` where the cursor stands, once for each Ctrl-C
  /// however often it is asked about, and the keys typed ahead dropped.
  void mostrar_ctrl_c(std::string_view depois);
  void esquecer_ctrl_c();

  Pagina& pagina_;
  /// Draws what is written (data bytes never obeyed, one BEL a command)
  /// and sends it to the page.
  SaidaDaConsola saida_;
  EditorDeTeclas editor_;
  /// Codes of keys pressed and not taken yet; they end where the page's
  /// last batch of codes ended, so no key is cut in two.
  std::string teclas_;
};

}  // namespace quibrel
