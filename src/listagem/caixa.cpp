/*
 * Compares and converts text byte by byte through maiuscula, so that equality, prefix and order
 * agree on which letters are the same.
 */
#include "listagem/caixa.h"

#include <algorithm>

namespace quibrel {

namespace {

bool mesma_letra(char a, char b) { return maiuscula(a) == maiuscula(b); }

bool letra_antes(char a, char b) {
  // Unsigned, so that a byte such as 0xE9 sorts after 'Z' even where char is signed.
  return static_cast<unsigned char>(maiuscula(a)) < static_cast<unsigned char>(maiuscula(b));
}

}  // namespace

void passar_a_maiusculas(std::string& texto) {
  std::transform(texto.begin(), texto.end(), texto.begin(), maiuscula);
}

std::string maiusculas_de(std::string_view texto) {
  std::string resultado(texto);
  passar_a_maiusculas(resultado);
  return resultado;
}

bool igual_sem_caso(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), mesma_letra);
}

bool comeca_sem_caso(std::string_view texto, std::string_view inicio) {
  return texto.size() >= inicio.size() && igual_sem_caso(texto.substr(0, inicio.size()), inicio);
}

std::size_t inicio_comum_sem_caso(std::string_view a, std::string_view b) {
  // mismatch also stops at the end of the shorter text: "Docs" and "DOWN" share 2, and an empty
  // text gives 0.
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end(), mesma_letra).first -
                                  a.begin());
}

bool antes_sem_caso(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), letra_antes);
}

}  // namespace quibrel
