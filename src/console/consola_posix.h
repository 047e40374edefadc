#pragma once

#include <string>

#include "console/consola.h"
#include "console/cp860.h"
#include "console/entrada_comandos.h"

namespace quibrel {

/// The console of the real program: standard input and output, the clock,
/// and the data files of one folder.
class ConsolaPosix : public Consola {
 public:
  /// With `ecra`, what is written goes out as UTF-8 (standard output is a
  /// terminal); without it, as the code page 860 bytes themselves.
  explicit ConsolaPosix(std::string pasta_de_dados, const ConversorCp860* ecra = nullptr);
  ~ConsolaPosix() override;

  void escrever(std::string_view texto) override;
  std::optional<std::string> ler_linha(std::size_t maximo) override;
  void limpar_ecra() override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  bool interrompido() override;
  std::optional<LeitorTexto> abrir(std::string_view nome) override;

  /// Sends out whatever is still buffered.
  void descarregar();

 protected:
  /// Takes back what was written after the last line end and not sent yet.
  std::string retirar_linha_por_acabar();

 private:
  std::string pasta_de_dados_;
  const ConversorCp860* ecra_;
  std::string por_enviar_;
  EntradaComandos entrada_;
};

}  // namespace quibrel
