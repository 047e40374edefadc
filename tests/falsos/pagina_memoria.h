#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "web/pagina.h"

namespace quibrel {

/// The page of a test: key batches from a script, the screen's bytes and
/// every wait recorded, Ctrl-C where the script puts it.
class PaginaMemoria : public Pagina {
 public:
  /// A batch of the script that stands for Ctrl-C pressed.
  static constexpr std::string_view ctrl_c_premido = "\x03";

  explicit PaginaMemoria(std::deque<std::string> lotes = {}, std::size_t colunas = 80)
      : lotes(std::move(lotes)), colunas(colunas) {}

  /// The screen is behind after every `atrasado_a_cada`-th write (0:
  /// never).
  bool escrever(std::string_view utf8) override;
  void esperar_pelo_ecra() override { ++esperas_pelo_ecra; }
  std::size_t largura() override { return colunas; }
  /// Throws once the script has no batch left: a real page would wait for ever.
  std::string ler_teclas(std::size_t maximo) override;
  void esperar(int espera_ms) override;
  bool ctrl_c() override;
  void esquecer_ctrl_c() override { ctrl_c_ = false; }

  std::deque<std::string> lotes;
  std::size_t colunas;
  /// Everything sent to the screen, and each piece as it was sent.
  std::string ecra;
  std::vector<std::string> escritas;
  std::vector<int> esperas;
  std::size_t atrasado_a_cada = 0;
  /// How many writes left the screen behind, and how often the console
  /// waited for it.
  int atrasos = 0;
  int esperas_pelo_ecra = 0;
  /// Ctrl-C comes during the this many-th timed wait from now; 0 never.
  int ctrl_c_daqui_a_esperas = 0;
  /// Ctrl-C comes as the page is asked whether it came for the this many-th
  /// time from now; 0 never.
  int ctrl_c_daqui_a_perguntas = 0;

 private:
  bool ctrl_c_ = false;
};

}  // namespace quibrel
