#pragma once

// The manual pages against the help texts, so that an option or an exit
// status added to one is not left out of the other.

#include <algorithm>
#include <cctype>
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

/// The pieces of `texto` between the `separador`s.
inline std::vector<std::string_view> pedacos(std::string_view texto, char separador) {
  std::vector<std::string_view> resultado;
  while (!texto.empty()) {
    resultado.push_back(texto.substr(0, texto.find(separador)));
    texto.remove_prefix(std::min(texto.size(), resultado.back().size() + 1));
  }
  return resultado;
}

/// The number that `texto` starts with, after blanks; -1 when none.
inline int numero_inicial(std::string_view texto) {
  texto.remove_prefix(std::min(texto.size(), texto.find_first_not_of(" \n")));
  if (texto.empty() || !std::isdigit(static_cast<unsigned char>(texto.front()))) return -1;
  return std::stoi(std::string(texto.substr(0, texto.find_first_not_of("0123456789"))));
}

/// The exit statuses a help text lists: the number that starts each part,
/// between semicolons, of its last paragraph, "Saída: 0 ...; 2 ...".
inline std::vector<int> estados_da_ajuda(std::string_view ajuda) {
  constexpr std::string_view titulo = "Sa\xC3\xAD" "da: ";
  std::vector<int> estados;
  const std::size_t inicio = ajuda.rfind(titulo);
  if (inicio == std::string_view::npos) return estados;
  for (const std::string_view parte : pedacos(ajuda.substr(inicio + titulo.size()), ';')) {
    estados.push_back(numero_inicial(parte));
  }
  return estados;
}

/// The exit statuses a manual page lists: the numbers that start a line of
/// its section ESTADO DE SAÍDA.
inline std::vector<int> estados_do_manual(std::string_view manual) {
  constexpr std::string_view seccao = ".SH ESTADO DE SA\xC3\x8D" "DA\n";
  std::vector<int> estados;
  const std::size_t inicio = manual.find(seccao);
  if (inicio == std::string_view::npos) return estados;
  const std::string_view texto = manual.substr(inicio + seccao.size());
  for (const std::string_view linha : pedacos(texto.substr(0, texto.find("\n.SH ")), '\n')) {
    if (const int estado = numero_inicial(linha); estado >= 0) estados.push_back(estado);
  }
  return estados;
}

/// An option as a manual page writes it: each "-" as "\-".
inline std::string em_roff(std::string_view opcao) {
  std::string roff;
  for (const char c : opcao) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

}  // namespace quibrel::teste
