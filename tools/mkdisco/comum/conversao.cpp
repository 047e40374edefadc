#include "comum/conversao.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include "comum/mensagens.h"
#include "texto/utf8.h"

namespace quibrel::mkdisco {

namespace {

const char* nome_iconv(Codificacao codificacao) {
  switch (codificacao) {
    case Codificacao::utf8: return "UTF-8";
    case Codificacao::utf16le: return "UTF-16LE";
    case Codificacao::utf16be: return "UTF-16BE";
    case Codificacao::ibm437: return "IBM437";
    case Codificacao::ibm850: return "IBM850";
    case Codificacao::ibm860: return "IBM860";
  }
  return "UTF-8";
}

/// Upper case of every code page 860 byte; letters without an upper-case
/// form there stay as they are.
constexpr std::array<unsigned char, 256> tabela_de_maiusculas() {
  std::array<unsigned char, 256> tabela{};
  for (int i = 0; i < 256; ++i) tabela[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int i = 'a'; i <= 'z'; ++i) tabela[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i - 'a' + 'A');
  constexpr std::array<std::array<unsigned char, 2>, 18> pares{{
      {0x87, 0x80},  // ç Ç
      {0x81, 0x9A},  // ü Ü
      {0x82, 0x90},  // é É
      {0x83, 0x8F},  // â Â
      {0x84, 0x8E},  // ã Ã
      {0x85, 0x91},  // à À
      {0xA0, 0x86},  // á Á
      {0x88, 0x89},  // ê Ê
      {0x8A, 0x92},  // è È
      {0xA1, 0x8B},  // í Í
      {0x8D, 0x98},  // ì Ì
      {0xA2, 0x9F},  // ó Ó
      {0x93, 0x8C},  // ô Ô
      {0x94, 0x99},  // õ Õ
      {0x95, 0xA9},  // ò Ò
      {0xA3, 0x96},  // ú Ú
      {0x97, 0x9D},  // ù Ù
      {0xA4, 0xA5},  // ñ Ñ
  }};
  for (const auto& par : pares) tabela[par[0]] = par[1];
  return tabela;
}

constexpr std::array<unsigned char, 256> maiusculas = tabela_de_maiusculas();

/// The weight of every code page 860 byte in the collating order: a letter
/// weighs as its capital without accent, every other byte as itself.
constexpr std::array<unsigned char, 256> tabela_de_ordem() {
  std::array<unsigned char, 256> tabela = maiusculas;
  constexpr std::array<std::array<unsigned char, 2>, 18> bases{{
      {0x80, 'C'}, {0x86, 'A'}, {0x89, 'E'}, {0x8B, 'I'}, {0x8C, 'O'}, {0x8E, 'A'},
      {0x8F, 'A'}, {0x90, 'E'}, {0x91, 'A'}, {0x92, 'E'}, {0x96, 'U'}, {0x98, 'I'},
      {0x99, 'O'}, {0x9A, 'U'}, {0x9D, 'U'}, {0x9F, 'O'}, {0xA5, 'N'}, {0xA9, 'O'},
  }};
  for (auto& peso : tabela) {
    for (const auto& par : bases) {
      if (peso == par[0]) peso = par[1];
    }
  }
  return tabela;
}

constexpr std::array<unsigned char, 256> ordem = tabela_de_ordem();

}  // namespace

Conversor::Conversor(Codificacao origem, Codificacao destino)
    : descritor_(iconv_open(nome_iconv(destino), nome_iconv(origem))),
      origem_(origem),
      expansao_(destino == Codificacao::utf8 ? 3 : 1) {
  if (descritor_ == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(mensagens::iconv_sem_tabela(nome_iconv(origem)));
  }
}

Conversor::~Conversor() { iconv_close(descritor_); }

std::size_t Conversor::unidade_a_saltar(std::string_view resto) const {
  switch (origem_) {
    case Codificacao::utf8:
      return tamanho_do_caracter_utf8(resto);
    case Codificacao::utf16le:
    case Codificacao::utf16be: {
      if (resto.size() < 2) return resto.size();
      const auto unidade = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(resto[i]);
        const auto b = static_cast<unsigned char>(resto[i + 1]);
        return origem_ == Codificacao::utf16le ? (b << 8 | a) : (a << 8 | b);
      };
      const int primeira = unidade(0);
      if (primeira >= 0xD800 && primeira <= 0xDBFF && resto.size() >= 4) {
        const int segunda = unidade(2);
        if (segunda >= 0xDC00 && segunda <= 0xDFFF) return 4;
      }
      return 2;
    }
    default:
      return 1;
  }
}

void Conversor::converter(std::string_view entrada, std::string& saida) {
  if (pendente_.empty()) {
    converter_sem_pendente(entrada, saida);
    return;
  }
  // Finish the cut sequence with up to four bytes of this piece; no
  // sequence is longer, so after that any new cut lies in those four.
  std::string juncao = std::move(pendente_);
  pendente_.clear();
  const std::size_t emprestados = std::min<std::size_t>(entrada.size(), 4);
  juncao.append(entrada.substr(0, emprestados));
  converter_sem_pendente(juncao, saida);
  if (emprestados == entrada.size()) return;
  const std::size_t devolvidos = std::min(pendente_.size(), emprestados);
  pendente_.clear();
  converter_sem_pendente(entrada.substr(emprestados - devolvidos), saida);
}

void Conversor::converter_sem_pendente(std::string_view entrada, std::string& saida) {
  // No source character gives more than one code page 860 byte, or more
  // than three bytes of UTF-8 for each of its own.
  std::size_t inicio_da_saida = saida.size();
  saida.resize(inicio_da_saida + entrada.size() * expansao_);
  char* origem = const_cast<char*>(entrada.data());
  std::size_t por_ler = entrada.size();
  char* destino = saida.data() + inicio_da_saida;
  std::size_t livre = entrada.size() * expansao_;
  while (por_ler > 0) {
    const std::size_t resultado = iconv(descritor_, &origem, &por_ler, &destino, &livre);
    if (resultado != static_cast<std::size_t>(-1)) break;
    if (errno == EINVAL) {
      pendente_.assign(origem, por_ler);
      break;
    }
    if (errno != EILSEQ || livre == 0) break;
    const std::size_t salto = unidade_a_saltar(std::string_view(origem, por_ler));
    *destino++ = '_';
    --livre;
    ++substituidos_;
    origem += salto;
    por_ler -= salto;
  }
  saida.resize(static_cast<std::size_t>(destino - saida.data()));
}

void Conversor::terminar(std::string& saida) {
  if (!pendente_.empty()) {
    saida += '_';
    ++substituidos_;
  }
  pendente_.clear();
  iconv(descritor_, nullptr, nullptr, nullptr, nullptr);
}

void tirar_controlos(std::string& texto, bool tirar_barra) {
  for (char& c : texto) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (tirar_barra && c == '\\')) c = '_';
  }
}

std::string nome_em_cp860(Conversor& utf8, std::string_view nome) {
  // Most names are plain ASCII, which code page 860 holds as it is; iconv
  // is only worth its cost for the others.
  const bool simples = std::all_of(nome.begin(), nome.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '\\';
  });
  if (simples) return std::string(nome);
  std::string resultado;
  utf8.converter(nome, resultado);
  utf8.terminar(resultado);
  tirar_controlos(resultado, true);
  return resultado;
}

std::string texto_em_cp860(Conversor& utf8, std::string_view texto) {
  std::string resultado;
  utf8.converter(texto, resultado);
  utf8.terminar(resultado);
  tirar_controlos(resultado, false);
  return resultado;
}

bool e_utf8(std::string_view texto) {
  while (!texto.empty()) {
    const auto primeiro = static_cast<unsigned char>(texto.front());
    const std::size_t comprimento = tamanho_do_caracter_utf8(texto);
    if (comprimento == 1 && primeiro >= 0x80) return false;
    texto.remove_prefix(comprimento);
  }
  return true;
}

int comparar_na_ordem_dos(std::string_view a, std::string_view b) {
  const std::size_t comum = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < comum; ++i) {
    const int diferenca = ordem[static_cast<unsigned char>(a[i])] - ordem[static_cast<unsigned char>(b[i])];
    if (diferenca != 0) return diferenca;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string maiusculas_cp860(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado) c = static_cast<char>(maiusculas[static_cast<unsigned char>(c)]);
  return resultado;
}

}  // namespace quibrel::mkdisco
