#pragma once

#include <string>

#include "console/consola.h"
#include "console/entrada_comandos.h"

namespace quibrel {

/// The console of the real program: standard input and output, the clock,
/// and the data files of one folder.
class ConsolaPosix : public Consola {
 public:
  explicit ConsolaPosix(std::string pasta_de_dados);
  ~ConsolaPosix() override;

  void escrever(std::string_view texto) override;
  std::optional<std::string> ler_linha(std::size_t maximo) override;
  void limpar_ecra() override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  std::optional<LeitorTexto> abrir(std::string_view nome) override;

  /// Sends out whatever is still buffered.
  void descarregar();

 private:
  std::string pasta_de_dados_;
  std::string por_enviar_;
  EntradaComandos entrada_;
};

}  // namespace quibrel
