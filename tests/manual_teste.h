#pragma once

// The manual pages against the help texts, so that an option added to one
// is not left out of the other.

#include <string>
#include <string_view>
#include <vector>

namespace quibrel::teste {

/// The options a help text lists: the leading words that start with "-" of
/// each line indented by two spaces, as "  -h, --help   shows this".
inline std::vector<std::string> opcoes_da_ajuda(std::string_view ajuda) {
  std::vector<std::string> opcoes;
  while (!ajuda.empty()) {
    std::string_view linha = ajuda.substr(0, ajuda.find('\n'));
    ajuda.remove_prefix(std::min(ajuda.size(), linha.size() + 1));
    if (!linha.starts_with("  -")) continue;
    linha.remove_prefix(2);
    while (linha.starts_with("-")) {
      const std::string_view palavra = linha.substr(0, linha.find_first_of(", "));
      opcoes.emplace_back(palavra);
      linha.remove_prefix(palavra.size());
      linha.remove_prefix(std::min(linha.size(), linha.find_first_not_of(", ")));
    }
  }
  return opcoes;
}

/// An option as a manual page writes it: each "-" as "\-".
inline std::string em_roff(std::string_view opcao) {
  std::string roff;
  for (const char c : opcao) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

}  // namespace quibrel::teste
