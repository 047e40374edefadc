#pragma once

#include <optional>
#include <string_view>

#include "console/consola.h"
#include "console/leitor_texto.h"

namespace quibrel {

/// Where the data files are opened. Abstract so a test can hand a session
/// its files from memory and see which were opened.
class FicheirosDados {
 public:
  virtual ~FicheirosDados() = default;
  /// A data file by its bare name, read only; nothing when it is absent,
  /// unreadable or not a regular file.
  virtual std::optional<LeitorTexto> abrir(std::string_view nome) = 0;
};

/// The files of `ficheiros`, each of which ends, for whoever reads it, at
/// the first refill after Ctrl-C came on `consola`: so every search of a
/// huge listing stops at once.
class FicheirosInterrompiveis : public FicheirosDados {
 public:
  FicheirosInterrompiveis(FicheirosDados& ficheiros, Consola& consola)
      : ficheiros_(ficheiros), consola_(consola) {}

  std::optional<LeitorTexto> abrir(std::string_view nome) override {
    auto leitor = ficheiros_.abrir(nome);
    if (leitor) leitor->parar_quando([&consola = consola_] { return consola.interrompido(); });
    return leitor;
  }

 private:
  FicheirosDados& ficheiros_;
  Consola& consola_;
};

}  // namespace quibrel
