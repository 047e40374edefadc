#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "consola/consola.h"
#include "consola/saida_da_consola.h"
#include "editor/completador.h"
#include "editor/editor_teclas.h"
#include "editor/leitura_de_linha.h"
#include "texto/cp860.h"
#include "web/pagina.h"

namespace quibrel {

/// The console of the web page: a terminal widget that draws what it is
/// sent and sends the codes of the keys pressed, through `pagina`. Code
/// page 860 is drawn as UTF-8, data bytes drawn and never obeyed; nothing
/// more is sent while the screen is behind.
class ConsolaWeb : public ConsolaComSaida, private FonteDeTeclas {
 public:
  ConsolaWeb(Pagina& pagina, const ConversorCp860& conversor);
  ~ConsolaWeb() override;

  /// The editor draws the prompt, and draws it again after a Tab list.
  /// Ctrl-C drops the line and shows a fresh prompt; Ctrl-D on an empty
  /// line is the end of input.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  /// Shows "^C" the first time it says yes, but while a line is read,
  /// where the reader shows it.
  bool interrompido() override;

 private:
  // The page as the line editor's key source: each batch of codes the page
  // sends, whole; a key ends where its batch ends.
  Recebido proxima() override;
  void devolver(std::string codigos) override { teclas_.insert(0, codigos); }
  bool ctrl_c() override { return pagina_.ctrl_c(); }
  std::size_t largura() override { return pagina_.largura(); }
  std::size_t coluna() override { return saida_.coluna(); }
  void mostrar(std::string_view ecra) override;
  void nova_linha() override;
  /// "^C" and a new row where the cursor stands, once for each Ctrl-C
  /// however often it is asked about, and the keys typed ahead dropped.
  void mostrar_ctrl_c() override;

  Pagina& pagina_;
  EditorDeTeclas editor_;
  /// Codes of keys pressed and not taken yet.
  std::string teclas_;
  /// A line is being read: the reader itself shows a Ctrl-C that Tab's
  /// search sees.
  bool a_ler_a_linha_ = false;
};

}  // namespace quibrel
