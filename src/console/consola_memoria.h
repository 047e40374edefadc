#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/consola.h"
#include "console/entrada_comandos.h"

namespace quibrel {

/// A FonteBytes over a copy of a string. With `por_leitura` above 0 no read
/// gives more than that many bytes, as a pipe or a slow disk may do.
class FonteMemoria : public FonteBytes {
 public:
  explicit FonteMemoria(std::string bytes, std::size_t por_leitura = 0)
      : bytes_(std::move(bytes)), por_leitura_(por_leitura) {}
  std::size_t ler(char* destino, std::size_t maximo) override;

 private:
  std::string bytes_;
  std::size_t por_leitura_;
  std::size_t lidos_ = 0;
};

/// The console of a test: input from a script, output into a string, data
/// files from a map, and every wait recorded instead of slept.
class ConsolaMemoria : public Consola {
 public:
  /// A wait, and how much output had been written when it began.
  struct Espera {
    int espera_ms;
    std::size_t depois_de;
    bool operator==(const Espera&) const = default;
  };

  /// `bytes_por_leitura` above 0 cuts every read of the script and of the
  /// data files to that many bytes.
  explicit ConsolaMemoria(std::string guiao = {}, std::size_t bytes_por_leitura = 0);

  void escrever(std::string_view texto) override;
  std::optional<std::string> ler_linha(std::size_t maximo) override;
  void limpar_ecra() override;
  void esperar_tecla() override;
  void esperar(int espera_ms) override;
  bool interrompido() override;
  std::optional<LeitorTexto> abrir(std::string_view nome) override;

  /// Drops what was written, waited and opened so far; the input and the
  /// data files stay.
  void esquecer_o_escrito();

  /// The data files by name; a name not here is not opened.
  std::map<std::string, std::string, std::less<>> ficheiros;
  std::string saida;
  /// Waits of more than 0 ms, in order.
  std::vector<Espera> esperas;
  /// Output written when each key wait began.
  std::vector<std::size_t> teclas;
  /// Names of the files opened, in order.
  std::vector<std::string> abertos;
  /// Ctrl-C comes during the wait, timed or for a key, this many waits
  /// from now (1 is the next one, 0 never); it holds until the next line read.
  int ctrl_c_daqui_a_esperas = 0;

 private:
  void contar_espera();

  std::size_t bytes_por_leitura_;
  EntradaComandos entrada_;
  bool interrompido_ = false;
};

}  // namespace quibrel
