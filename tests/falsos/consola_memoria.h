#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "consola/consola.h"
#include "ficheiros/entrada_comandos.h"

namespace quibrel {

/// The console of a test: input from a script, output into a string, and
/// every wait recorded instead of slept.
class ConsolaMemoria : public Consola {
 public:
  /// A wait, and how much output had been written when it began.
  struct Espera {
    int espera_ms;
    std::size_t depois_de;
    bool operator==(const Espera&) const = default;
  };

  /// `bytes_por_leitura` above 0 cuts every read of the script to that many bytes.
  explicit ConsolaMemoria(std::string guiao = {}, std::size_t bytes_por_leitura = 0);

  void escrever(std::string_view texto) override;
  /// The prompt goes into the output, as a terminal would show it.
  std::optional<std::string> ler_linha(std::string_view prompt, const Completador& completar,
                                       std::size_t maximo) override;
  void limpar_ecra() override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  bool interrompido() override;

  /// Drops what was written and waited so far; the input stays.
  void esquecer_o_escrito();

  std::string saida;
  /// Waits of more than 0 ms, in order.
  std::vector<Espera> esperas;
  /// Output written when each key wait began.
  std::vector<std::size_t> teclas;
  /// Ctrl-C comes during the wait, timed or for a key, this many waits
  /// from now (1 is the next one, 0 never); it holds until the next line read.
  int ctrl_c_daqui_a_esperas = 0;
  /// Ctrl-C comes as the console is asked whether it came for the this
  /// many-th time from now (every refill of a data file asks, and DIR after
  /// each line); 0 never. It holds until the next line read.
  int ctrl_c_daqui_a_perguntas = 0;
  /// The completer handed in with the last line read, to press Tab with.
  Completador ultimo_completador;

 private:
  void contar_espera();

  EntradaComandos entrada_;
  bool interrompido_ = false;
};

}  // namespace quibrel
