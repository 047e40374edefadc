#pragma once

#include <optional>
#include <string>

#include "consola/consola.h"
#include "texto/cp860.h"
#include "ficheiros/entrada_comandos.h"

namespace quibrel {

/// The console of the real program: standard input and output, and the clock.
class ConsolaPosix : public Consola {
 public:
  /// With `ecra`, what is written goes out as UTF-8, drawn as a DOS screen
  /// drew it (standard output is a terminal); without it, as the code page
  /// 860 bytes themselves.
  explicit ConsolaPosix(const ConversorCp860* ecra = nullptr);
  ~ConsolaPosix() override;

  void escrever(std::string_view texto) override;
  /// Tab means nothing here: the line comes as it was piped in.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  /// The one escape sequence sent to a terminal.
  void limpar_ecra() override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  bool interrompido() override;

  /// Sends out whatever is still buffered.
  void descarregar();

 protected:
  /// A command line was read: the command's output may ring the bell once.
  /// `no_inicio_da_linha` when the line's end left the cursor at the start
  /// of a line, as the line editor's Enter does.
  void comeca_um_comando(bool no_inicio_da_linha);

 private:
  std::optional<EcraDos> ecra_;
  std::string por_enviar_;
  EntradaComandos entrada_;
};

}  // namespace quibrel
