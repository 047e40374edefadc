#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quibrel {

/// What a Tab does to the line, in code page 860.
struct Completacao {
  /// Characters before the cursor that `texto` replaces.
  std::size_t apagar = 0;
  std::string texto;
  /// The names to show when the typed text cannot grow on its own.
  std::vector<std::string> candidatos;
  bool operator==(const Completacao&) const = default;
};

/// `nomes` in columns down the page, as a shell lists them, for a screen
/// `largura` characters wide; each row ends with a line end.
std::string em_colunas(const std::vector<std::string>& nomes, std::size_t largura);

}  // namespace quibrel
