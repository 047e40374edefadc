#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "texto/mensagens_utf8.h"

namespace quibrel::mkdisco {

/// Everything the tool tells the user on stderr (UTF-8, Portuguese): the
/// problems met, the warnings, and the progress line of a long walk.
class Relatorio {
 public:
  using Escritor = std::function<void(std::string_view)>;
  using Relogio = std::function<std::chrono::steady_clock::time_point()>;

  /// `terminal` turns the progress line on; the clock is a parameter so the
  /// tests need not wait.
  Relatorio(Escritor escrever, bool terminal, Relogio relogio = std::chrono::steady_clock::now);

  /// An entry that could not be read: the listing is not complete.
  void erro(std::string_view texto);
  void aviso(std::string_view texto);
  /// What makes the run stop without writing anything.
  void falha(std::string_view texto);
  /// Something the run did that the user should know of.
  void nota(std::string_view texto);
  bool houve_erros() const { return erros_ > 0; }

  /// Called as the walk goes; redraws the progress line when it is due.
  void progresso(std::uint64_t pastas, std::uint64_t ficheiros);
  void apagar_progresso();

 private:
  void mensagem(std::string_view tipo, std::string_view texto);

  Escritor escrever_;
  bool terminal_;
  Relogio relogio_;
  std::uint64_t erros_ = 0;
  std::chrono::steady_clock::time_point inicio_;
  std::chrono::steady_clock::time_point ultimo_desenho_;
  bool desenhado_ = false;
};

}  // namespace quibrel::mkdisco
