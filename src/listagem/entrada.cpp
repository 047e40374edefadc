/*
 * Reads one line of a directory listing into an Entrada, and formats numbers for a listing's
 * summary line. The small tirar functions each cut a piece off the front of a view, so a parser is
 * a chain of them that gives up at the first piece missing. ler_entrada tries the DOS columns
 * first, then the form with the date in front. pode_acabar_em answers from the line's text alone,
 * without parsing an entry.
 */
#include "listagem/entrada.h"

#include <algorithm>
#include <limits>

#include "listagem/caixa.h"

namespace quibrel {

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

/// Takes `quantos` digits, or at least one when `quantos` is 0, from the front.
bool tirar_digitos(std::string_view& texto, std::size_t quantos) {
  std::size_t n = 0;
  while (n < texto.size() && digito(texto[n]) && (quantos == 0 || n < quantos)) ++n;
  // A longer run of digits is not refused here: asked for 2, "123" loses "12" and the "3" is left
  // for the caller's next step to trip over. On failure the view is unchanged.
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

/// Blanks between "<DIR>" and the name, so that names stand in one column.
constexpr std::size_t brancos_depois_de_pasta = 10;
constexpr std::string_view marca_de_pasta = "<DIR>";

/// DOS's form: the name's 8 columns, a blank, the extension's 3.
constexpr std::size_t colunas_do_nome = 8;
constexpr std::size_t colunas_da_extensao = 3;
constexpr std::size_t fim_do_nome_dos = colunas_do_nome + 1 + colunas_da_extensao;

std::string_view sem_brancos_no_fim(std::string_view texto) {
  const std::size_t fim = texto.find_last_not_of(' ');
  return fim == std::string_view::npos ? std::string_view{} : texto.substr(0, fim + 1);
}

/// The size with its thousands dots (or commas, as English DOS wrote
/// them), from the front; a size past what 64 bits hold stays at the most.
bool tirar_tamanho(std::string_view& texto, std::uint64_t& tamanho) {
  if (texto.empty() || !digito(texto.front())) return false;
  std::size_t n = 0;
  for (; n < texto.size() && (digito(texto[n]) || texto[n] == '.' || texto[n] == ','); ++n) {
    if (!digito(texto[n])) continue;
    const auto algarismo = static_cast<std::uint64_t>(texto[n] - '0');
    constexpr std::uint64_t maximo = std::numeric_limits<std::uint64_t>::max();
    // Tested before multiplying, so nothing wraps. From 1844674407370955161 a 5 still fits, giving
    // exactly the maximum; a 6 goes past it and stays there, as does every digit after.
    tamanho = tamanho > (maximo - algarismo) / 10 ? maximo : tamanho * 10 + algarismo;
  }
  texto.remove_prefix(n);
  return true;
}

bool e_separador_de_data(char c) { return c == '-' || c == '/' || c == '.'; }

/// "COMMAND  COM        54.645 31-05-94   6:22" or with "<DIR>", the time
/// perhaps followed by "a" or "p".
std::optional<Entrada> ler_entrada_dos(std::string_view linha) {
  // More than 12 bytes are required, which also keeps the fixed columns below within the line.
  if (linha.size() <= fim_do_nome_dos || linha[colunas_do_nome] != ' ') return std::nullopt;
  const std::string_view nome = sem_brancos_no_fim(linha.substr(0, colunas_do_nome));
  const std::string_view extensao = sem_brancos_no_fim(linha.substr(colunas_do_nome + 1, colunas_da_extensao));
  if (nome.empty() || nome.front() == ' ') return std::nullopt;
  std::string_view resto = linha.substr(fim_do_nome_dos);
  Entrada entrada;
  if (tirar_brancos(resto, std::string_view::npos) == 0) return std::nullopt;
  if (tirar(resto, marca_de_pasta)) {
    entrada.pasta = true;
  } else if (!tirar_tamanho(resto, entrada.tamanho)) {
    return std::nullopt;
  }
  // Day, month, year and hour take any number of digits, as in "31-05-94   6:22"; only the minutes
  // must be exactly two.
  if (tirar_brancos(resto, std::string_view::npos) == 0 || !tirar_digitos(resto, 0) || resto.empty() ||
      !e_separador_de_data(resto.front())) {
    return std::nullopt;
  }
  resto.remove_prefix(1);
  if (!tirar_digitos(resto, 0) || resto.empty() || !e_separador_de_data(resto.front())) return std::nullopt;
  resto.remove_prefix(1);
  if (!tirar_digitos(resto, 0) || tirar_brancos(resto, std::string_view::npos) == 0 || !tirar_digitos(resto, 0) ||
      !tirar(resto, ":") || !tirar_digitos(resto, 2)) {
    return std::nullopt;
  }
  // The letter counts only as the very last byte, so trailing blanks or other text make the line
  // no DOS entry.
  if (resto == "a" || resto == "p") resto = {};
  if (!resto.empty()) return std::nullopt;
  entrada.nome = nome;
  if (!extensao.empty()) entrada.nome.append(".").append(extensao);
  return entrada;
}

bool acaba_sem_caso(std::string_view texto, std::string_view fim) {
  return texto.size() >= fim.size() && igual_sem_caso(texto.substr(texto.size() - fim.size()), fim);
}

}  // namespace

// True does not mean that the line is an entry: an empty `fim`, or a match at the line's own end,
// is enough.
bool pode_acabar_em(std::string_view linha, std::string_view fim) {
  if (fim.empty() || acaba_sem_caso(linha, fim)) return true;
  if (linha.size() <= fim_do_nome_dos || linha[colunas_do_nome] != ' ') return false;
  // DOS's form: the extension's columns, then the dot and the name's.
  const std::string_view extensao = sem_brancos_no_fim(linha.substr(colunas_do_nome + 1, colunas_da_extensao));
  if (extensao.empty()) return acaba_sem_caso(sem_brancos_no_fim(linha.substr(0, colunas_do_nome)), fim);
  // An ending no longer than the extension is settled by it alone. Past this line `fim` is longer,
  // so the index of the dot below cannot wrap.
  if (fim.size() <= extensao.size()) return acaba_sem_caso(extensao, fim);
  if (!igual_sem_caso(fim.substr(fim.size() - extensao.size()), extensao) || fim[fim.size() - extensao.size() - 1] != '.') {
    return false;
  }
  // For "COMMAND  COM" and "and.com", the "com" and the dot have matched, leaving "and" to be
  // found at the end of "COMMAND".
  return acaba_sem_caso(sem_brancos_no_fim(linha.substr(0, colunas_do_nome)), fim.substr(0, fim.size() - extensao.size() - 1));
}

std::optional<Entrada> ler_entrada(std::string_view linha) {
  // ler_entrada_dos works on its own copy of the view, so `linha` is still whole for the second
  // form.
  if (auto dos = ler_entrada_dos(linha)) return dos;
  // The date and the time; the year may have more digits than four.
  if (!tirar_digitos(linha, 2) || !tirar(linha, "-") || !tirar_digitos(linha, 2) || !tirar(linha, "-") ||
      !tirar_digitos(linha, 0) || !tirar(linha, "  ") || !tirar_digitos(linha, 2) || !tirar(linha, ":") ||
      !tirar_digitos(linha, 2) || tirar_brancos(linha, std::string_view::npos) == 0) {
    return std::nullopt;
  }
  Entrada entrada;
  if (tirar(linha, marca_de_pasta)) {
    entrada.pasta = true;
    // At most ten blanks go; any further ones stay as the start of the name. After a size just one
    // blank is taken, for the same reason.
    if (tirar_brancos(linha, brancos_depois_de_pasta) == 0) return std::nullopt;
  } else if (!tirar_tamanho(linha, entrada.tamanho) || !tirar(linha, " ")) {
    return std::nullopt;
  }
  if (linha.empty()) return std::nullopt;
  entrada.nome = linha;
  return entrada;
}

bool e_ponto_ou_pai(std::string_view nome) { return nome == "." || nome == ".."; }

std::string a_direita(std::string_view texto, std::size_t largura) {
  std::string resultado;
  // The test keeps the subtraction from wrapping; a text wider than the column is kept whole.
  if (texto.size() < largura) resultado.assign(largura - texto.size(), ' ');
  resultado += texto;
  return resultado;
}

std::string com_milhares(std::uint64_t valor) {
  const std::string texto = std::to_string(valor);
  std::string resultado;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A dot goes in where a multiple of three digits remains: "54645" gets it at i = 2, giving
    // "54.645". Excluding i = 0 keeps "645" from starting with one.
    if (i != 0 && (texto.size() - i) % 3 == 0) resultado += '.';
    resultado += texto[i];
  }
  return resultado;
}

std::string linha_de_resumo(std::uint64_t ficheiros, std::uint64_t bytes) {
  return a_direita(com_milhares(ficheiros), 16) + " ficheiro(s) " + a_direita(com_milhares(bytes), 14) + " bytes";
}

}  // namespace quibrel
