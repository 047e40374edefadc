#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ficheiros/ficheiros_dados.h"

namespace quibrel {

/// The data files of one folder of the real file system.
class FicheirosPasta : public FicheirosDados {
 public:
  explicit FicheirosPasta(std::string pasta) : pasta_(std::move(pasta)) {}
  std::optional<LeitorTexto> abrir(std::string_view nome) override;

 private:
  std::string pasta_;
};

}  // namespace quibrel
