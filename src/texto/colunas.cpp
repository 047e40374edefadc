/*
 * Lays names out in equal columns filled downwards: 7 names in 3 columns make 3 rows, the first
 * holding names 0, 3 and 6.
 */
#include "texto/colunas.h"

#include <algorithm>

namespace quibrel {

namespace {
constexpr std::size_t espaco_entre_colunas = 2;
}  // namespace

std::string em_colunas(const std::vector<std::string>& nomes, std::size_t largura) {
  if (nomes.empty()) return {};
  std::size_t mais_largo = 0;
  for (const std::string& nome : nomes) mais_largo = std::max(mais_largo, nome.size());
  const std::size_t coluna = mais_largo + espaco_entre_colunas;
  // The last column needs no gap, so one is added to the width: 18 with a widest name of 8 gives
  // 20 / 10 = 2 columns. Names wider than the line still get one column.
  const std::size_t colunas = std::max<std::size_t>(1, (largura + espaco_entre_colunas) / coluna);
  const std::size_t linhas = (nomes.size() + colunas - 1) / colunas;
  std::string texto;
  for (std::size_t linha = 0; linha < linhas; ++linha) {
    for (std::size_t i = linha; i < nomes.size(); i += linhas) {
      texto += nomes[i];
      // No blanks after the last name of a row.
      if (i + linhas < nomes.size()) texto.append(coluna - nomes[i].size(), ' ');
    }
    texto += '\n';
  }
  return texto;
}

}  // namespace quibrel
