/*
 * Makes the header line a search looks for, compares pieces against it and cuts the path back out.
 */
#include "listagem/listagem.h"

namespace quibrel {

std::string cabecalho_esperado(std::string_view path) {
  std::string cabecalho;
  cabecalho.reserve(inicio_do_cabecalho.size() + path.size() + 1);
  cabecalho.append(inicio_do_cabecalho).append(path).push_back('\n');
  passar_a_maiusculas(cabecalho);
  return cabecalho;
}

bool e_cabecalho(std::string_view pedaco, std::string_view esperado) {
  return igual_sem_caso(pedaco, esperado);
}

// Needs a whole header, LF included: 18 bytes less 14 of prefix and the LF leave "C:\".
std::string_view path_do_cabecalho(std::string_view cabecalho) {
  return cabecalho.substr(inicio_do_cabecalho.size(),
                          cabecalho.size() - inicio_do_cabecalho.size() - 1);
}

}  // namespace quibrel
