#include "listagem/entrada.h"

#include <limits>

namespace quibrel {

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

/// Takes `quantos` digits, or at least one when `quantos` is 0, from the front.
bool tirar_digitos(std::string_view& texto, std::size_t quantos) {
  std::size_t n = 0;
  while (n < texto.size() && digito(texto[n]) && (quantos == 0 || n < quantos)) ++n;
  if (n == 0 || (quantos != 0 && n != quantos)) return false;
  texto.remove_prefix(n);
  return true;
}

bool tirar(std::string_view& texto, std::string_view inicio) {
  if (!texto.starts_with(inicio)) return false;
  texto.remove_prefix(inicio.size());
  return true;
}

std::size_t tirar_brancos(std::string_view& texto, std::size_t maximo) {
  std::size_t n = 0;
  while (n < texto.size() && n < maximo && texto[n] == ' ') ++n;
  texto.remove_prefix(n);
  return n;
}

std::string a_direita(std::string_view texto, std::size_t largura) {
  std::string resultado;
  if (texto.size() < largura) resultado.assign(largura - texto.size(), ' ');
  resultado += texto;
  return resultado;
}

/// Blanks between "<DIR>" and the name, so that names stand in one column.
constexpr std::size_t brancos_depois_de_pasta = 10;
constexpr std::string_view marca_de_pasta = "<DIR>";

}  // namespace

std::optional<Entrada> ler_entrada(std::string_view linha) {
  // The date and the time; the year may have more digits than four.
  if (!tirar_digitos(linha, 2) || !tirar(linha, "-") || !tirar_digitos(linha, 2) || !tirar(linha, "-") ||
      !tirar_digitos(linha, 0) || !tirar(linha, "  ") || !tirar_digitos(linha, 2) || !tirar(linha, ":") ||
      !tirar_digitos(linha, 2) || tirar_brancos(linha, std::string_view::npos) == 0) {
    return std::nullopt;
  }
  Entrada entrada;
  if (tirar(linha, marca_de_pasta)) {
    entrada.pasta = true;
    if (tirar_brancos(linha, brancos_depois_de_pasta) == 0) return std::nullopt;
  } else {
    std::size_t n = 0;
    for (; n < linha.size() && (digito(linha[n]) || linha[n] == '.'); ++n) {
      if (linha[n] == '.') continue;
      const std::uint64_t algarismo = static_cast<std::uint64_t>(linha[n] - '0');
      constexpr std::uint64_t maximo = std::numeric_limits<std::uint64_t>::max();
      // A size past what 64 bits hold stays at the most they do.
      entrada.tamanho = entrada.tamanho > (maximo - algarismo) / 10 ? maximo : entrada.tamanho * 10 + algarismo;
    }
    if (n == 0 || !digito(linha[0])) return std::nullopt;
    linha.remove_prefix(n);
    if (!tirar(linha, " ")) return std::nullopt;
  }
  if (linha.empty()) return std::nullopt;
  entrada.nome = linha;
  return entrada;
}

bool e_ponto_ou_pai(std::string_view nome) { return nome == "." || nome == ".."; }

std::string com_milhares(std::uint64_t valor) {
  const std::string texto = std::to_string(valor);
  std::string resultado;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (i != 0 && (texto.size() - i) % 3 == 0) resultado += '.';
    resultado += texto[i];
  }
  return resultado;
}

std::string linha_de_resumo(std::uint64_t ficheiros, std::uint64_t bytes) {
  return a_direita(com_milhares(ficheiros), 16) + " ficheiro(s) " + a_direita(com_milhares(bytes), 14) + " bytes";
}

}  // namespace quibrel
