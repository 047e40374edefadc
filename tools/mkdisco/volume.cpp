/*
 * Makes volume labels in CP860: from the last part of a path, in capitals, or from given text, its
 * case kept. Cutting comes after conversion, so the limit counts one byte a character, never
 * splitting a UTF-8 sequence.
 */
#include "volume.h"

namespace quibrel::mkdisco {

namespace {

std::string cortar_rotulo(std::string rotulo) {
  if (rotulo.size() > maximo_do_rotulo) rotulo.resize(maximo_do_rotulo);
  return rotulo;
}

}  // namespace

std::string rotulo_por_omissao(Conversor& utf8, std::string_view caminho) {
  while (caminho.size() > 1 && caminho.ends_with('/')) caminho.remove_suffix(1);
  const auto barra = caminho.rfind('/');
  const std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
  return cortar_rotulo(maiusculas_cp860(nome_em_cp860(utf8, nome)));
}

std::string rotulo_dado(Conversor& utf8, std::string_view texto) {
  return cortar_rotulo(nome_em_cp860(utf8, texto));
}

}  // namespace quibrel::mkdisco
