/*
 * Builds the lines of a Portuguese DIR listing, one function for each kind, and writes them to a
 * `Destino` with CR LF ends. The accented letters are single bytes of code page 860, such as 0x84
 * for ã, unlike the UTF-8 of the messages. Numbers are grouped by `com_milhares` and aligned by
 * `a_direita`, and both kinds of entry start with `data_e_hora`.
 */
#include "linhas.h"

#include <string>

namespace quibrel::mkdisco {

namespace {

// Text longer than `largura` is kept whole and pushes the rest of the line to the right.
std::string a_direita(std::string_view texto, std::size_t largura) {
  std::string resultado;
  if (texto.size() < largura) resultado.assign(largura - texto.size(), ' ');
  resultado += texto;
  return resultado;
}

void dois_digitos(std::string& saida, int valor) {
  saida += static_cast<char>('0' + (valor / 10) % 10);
  saida += static_cast<char>('0' + valor % 10);
}

}  // namespace

std::string com_milhares(std::uint64_t valor) {
  const std::string texto = std::to_string(valor);
  std::string resultado;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A dot goes in where the digits left are a multiple of three: 1234567 has six left at the
    // second digit and three at the fifth, giving 1.234.567.
    if (i != 0 && (texto.size() - i) % 3 == 0) resultado += '.';
    resultado += texto[i];
  }
  return resultado;
}

std::string data_e_hora(std::time_t instante) {
  std::tm partes{};
  if (localtime_r(&instante, &partes) == nullptr) {
    // Out of the calendar's range: the oldest date a DOS disk knows.
    partes = std::tm{};
    partes.tm_mday = 1;
    // `tm_year` counts from 1900, and the month stays at zero, so this prints 01-01-1980  00:00.
    partes.tm_year = 80;
  }
  std::string resultado;
  dois_digitos(resultado, partes.tm_mday);
  resultado += '-';
  dois_digitos(resultado, partes.tm_mon + 1);
  resultado += '-';
  const long long ano = 1900LL + partes.tm_year;
  const std::string texto = std::to_string(ano);
  if (ano >= 0 && texto.size() < 4) resultado.append(4 - texto.size(), '0');
  resultado += texto;
  resultado += "  ";
  dois_digitos(resultado, partes.tm_hour);
  resultado += ':';
  dois_digitos(resultado, partes.tm_min);
  return resultado;
}

std::string cabecalho(std::string_view caminho_dos) {
  std::string resultado(inicio_do_cabecalho);
  resultado += caminho_dos;
  return resultado;
}

std::string linha_de_pasta(std::time_t instante, std::string_view nome) {
  // Ten blanks after <DIR>, so that names stand in the column of the files'
  // names, as in a real DIR.
  std::string resultado = data_e_hora(instante);
  resultado += "    <DIR>          ";
  resultado += nome;
  return resultado;
}

std::string linha_de_ficheiro(std::time_t instante, std::uint64_t tamanho,
                              std::string_view nome) {
  std::string resultado = data_e_hora(instante);
  // The date takes 17 columns, the size 18 and the blank one, so names start after column 36, as
  // they do after the 17 and 19 of a folder's line.
  resultado += a_direita(com_milhares(tamanho), 18);
  resultado += ' ';
  resultado += nome;
  return resultado;
}

std::string linha_de_resumo(std::uint64_t ficheiros, std::uint64_t bytes) {
  return a_direita(com_milhares(ficheiros), 16) + " ficheiro(s) " +
         a_direita(com_milhares(bytes), 14) + " bytes";
}

std::string linha_de_pastas(std::uint64_t pastas, std::uint64_t bytes_livres) {
  return a_direita(com_milhares(pastas), 16) + " pasta(s) " +
         a_direita(com_milhares(bytes_livres), 16) + " bytes livres";
}

std::string primeira_linha_de_volume(char unidade, std::string_view rotulo) {
  std::string resultado = " O volume na unidade ";
  resultado += unidade;
  if (rotulo.empty()) {
    resultado += " n\x84o tem nome.";
  } else {
    resultado += " \x82 ";
    resultado += rotulo;
  }
  return resultado;
}

std::string segunda_linha_de_volume(std::uint32_t serie) {
  static constexpr std::string_view hexa = "0123456789ABCDEF";
  std::string resultado = " O n\xA3mero de s\x82rie do volume \x82 ";
  // Takes four bits at a time from the top, with the dash after the fourth digit: 0x1234ABCD gives
  // 1234-ABCD.
  for (int deslocamento = 28; deslocamento >= 0; deslocamento -= 4) {
    resultado += hexa[(serie >> deslocamento) & 0xF];
    if (deslocamento == 16) resultado += '-';
  }
  return resultado;
}

void escrever_linha(Destino& destino, std::string_view linha) {
  destino.escrever(linha);
  // The blank keeps a line from filling its last piece exactly. An empty line is left out because
  // zero is a multiple too.
  if (!linha.empty() && linha.size() % pedaco_do_shell == 0) destino.escrever(" ");
  destino.escrever("\r\n");
}

// These are four lines, so what is written next stands on the fifth, where the shell looks for its
// first folder. One line more or less would move it.
void escrever_volume(Destino& destino, std::string_view primeira, std::string_view segunda) {
  escrever_linha(destino, "");
  escrever_linha(destino, primeira);
  escrever_linha(destino, segunda);
  escrever_linha(destino, "");
}

}  // namespace quibrel::mkdisco
