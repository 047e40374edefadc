#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "consola/consola.h"
#include "consola/saida_da_consola.h"
#include "ficheiros/entrada_comandos.h"
#include "texto/cp860.h"

namespace quibrel {

/// The console of bytes as they come: lines and keys read from the
/// descriptor `entrada` as it hands them over, text written to `saida`,
/// and the clock. The native program's console when its input is no
/// terminal it can drive, and the web build's under node.
class ConsolaPosix : public ConsolaComSaida {
 public:
  /// Where each side is.
  enum class Lado {
    /// Bytes as they are: a pipe, a file.
    bytes,
    /// A terminal in UTF-8: what is written is drawn as a DOS screen drew
    /// it; a line typed becomes code page 860.
    terminal,
  };

  ConsolaPosix(int entrada, Lado lado_da_entrada, int saida, Lado lado_da_saida, const ConversorCp860& conversor);

  /// Tab means nothing here: the line comes as it was handed over.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  /// Ctrl-C is the terminal's to act on: here it ends the program.
  bool interrompido() override;

 private:
  EntradaComandos entrada_;
  /// Typed lines come in UTF-8 and go on in code page 860.
  const ConversorCp860* teclado_ = nullptr;
};

/// Writes all of `bytes` to `fd`, waiting whenever it is full (also when
/// an earlier program left it non-blocking); false once nobody reads it.
bool enviar_tudo(int fd, std::string_view bytes);

}  // namespace quibrel
