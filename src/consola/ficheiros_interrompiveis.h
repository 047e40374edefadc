#pragma once

#include <optional>
#include <string_view>

#include "consola/consola.h"
#include "ficheiros/ficheiros_dados.h"

namespace quibrel {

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
