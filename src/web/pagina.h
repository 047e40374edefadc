#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quibrel {

/// What the page's script offers the web console: the screen and keys of
/// a terminal widget, its clock and its Ctrl-C. The module's own one calls
/// the script (web/pagina_do_modulo.cpp); a test's records.
class Pagina {
 public:
  virtual ~Pagina() = default;

  /// Sends UTF-8 to the screen; whether the screen is now behind by more
  /// than it should be.
  virtual bool escrever(std::string_view utf8) = 0;
  /// Returns once the screen has little left to draw of what it was sent,
  /// or at Ctrl-C: the console waits so whenever the screen is behind, so
  /// that no listing can run ahead of the screen by more than a little.
  virtual void esperar_pelo_ecra() = 0;
  /// The screen's width in columns.
  virtual std::size_t largura() = 0;
  /// Waits for the next batch of key codes, at most `maximo` bytes and cut
  /// between characters; nothing when Ctrl-C came first.
  virtual std::string ler_teclas(std::size_t maximo) = 0;
  /// Returns after `espera_ms` milliseconds, sooner at Ctrl-C.
  virtual void esperar(int espera_ms) = 0;
  /// Ctrl-C came since it was last forgotten. Asking now and then gives the
  /// page its turn, so that a long command hears a Ctrl-C.
  virtual bool ctrl_c() = 0;
  virtual void esquecer_ctrl_c() = 0;
};

}  // namespace quibrel
