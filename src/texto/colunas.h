#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quibrel {

/// `nomes` in columns down the page, as a shell lists them, for a screen
/// `largura` characters wide; each row ends with a line end.
std::string em_colunas(const std::vector<std::string>& nomes, std::size_t largura);

}  // namespace quibrel
