#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "web/pagina.h"

namespace quibrel {

/// The page as the module reaches it: `Module.consola`, the object the
/// page's worker hands the module (web/trabalhador.js). Its waits give the
/// worker its turn back until they are over (Asyncify).
class PaginaDoModulo : public Pagina {
 public:
  /// Whether the module was given a page; under node it is not.
  static bool ha_pagina();
  /// Tells the page that the session ended with `estado`.
  static void sessao_acabou(int estado);

  bool escrever(std::string_view utf8) override;
  void esperar_pelo_ecra() override;
  std::size_t largura() override;
  std::string ler_teclas(std::size_t maximo) override;
  void esperar(int espera_ms) override;
  bool ctrl_c() override;
  void esquecer_ctrl_c() override;
};

}  // namespace quibrel
