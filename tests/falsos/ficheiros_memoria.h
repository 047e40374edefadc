#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ficheiros/ficheiros_dados.h"

namespace quibrel {

/// The data files of a test: from a map, each open recorded.
class FicheirosMemoria : public FicheirosDados {
 public:
  using Mapa = std::map<std::string, std::string, std::less<>>;

  /// `bytes_por_leitura` above 0 cuts every read of a file to that many
  /// bytes; with `passa`, the files pass over lines (FonteMemoria).
  explicit FicheirosMemoria(Mapa ficheiros_ = {}, std::size_t bytes_por_leitura = 0, bool passa = false)
      : ficheiros(std::move(ficheiros_)), bytes_por_leitura_(bytes_por_leitura), passa_(passa) {}

  std::optional<LeitorTexto> abrir(std::string_view nome) override;

  /// The data files by name; a name not here is not opened.
  Mapa ficheiros;
  /// Names of the files opened, in order.
  std::vector<std::string> abertos;

 private:
  std::size_t bytes_por_leitura_;
  bool passa_;
};

}  // namespace quibrel
