#pragma once

#include <optional>
#include <string_view>

#include "ficheiros/leitor_texto.h"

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

}  // namespace quibrel
