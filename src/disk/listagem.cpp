/*
 * Builds the header line wanted for a path and tests pieces against it; the wanted line is
 * upper-cased once, so each test folds only the piece read.
 */
#include "disk/listagem.h"

#include <algorithm>

namespace quibrel {

void passar_a_maiusculas(std::string& texto) {
  std::transform(texto.begin(), texto.end(), texto.begin(), maiuscula);
}

std::string cabecalho_esperado(std::string_view path) {
  std::string cabecalho;
  cabecalho.reserve(inicio_do_cabecalho.size() + path.size() + 1);
  cabecalho.append(inicio_do_cabecalho).append(path).push_back('\n');
  passar_a_maiusculas(cabecalho);
  return cabecalho;
}

bool e_cabecalho(std::string_view pedaco, std::string_view esperado) {
  return pedaco.size() == esperado.size() &&
         std::equal(pedaco.begin(), pedaco.end(), esperado.begin(),
                    [](char a, char b) { return maiuscula(a) == b; });
}

std::string_view path_do_cabecalho(std::string_view cabecalho) {
  // The last 1 drops the LF: an 18-byte header less the 14-byte start leaves 3, as for C:\.
  // Shorter than 15 bytes, the length would wrap round.
  return cabecalho.substr(inicio_do_cabecalho.size(),
                          cabecalho.size() - inicio_do_cabecalho.size() - 1);
}

}  // namespace quibrel
