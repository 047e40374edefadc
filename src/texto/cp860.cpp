#include "texto/cp860.h"

#include <algorithm>
#include <iterator>

#include "texto/cp860_tabela.h"
#include "texto/utf8.h"

namespace quibrel {

namespace {

constexpr char lf = '\n';
constexpr char tab = '\t';
constexpr char bel = '\a';
constexpr std::size_t passo_do_tab = 8;
constexpr unsigned char del = 0x7F;

/// Code page 437's glyphs for the bytes 0x00 to 0x1F, as a DOS screen drew
/// them (code page 860 shares them); no codec gives them, as they stand
/// for control codes.
constexpr std::string_view glifos_baixos[0x20] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};
constexpr std::string_view glifo_do_del = "⌂";

/// The letters of the code page that a keyboard may send decomposed, a
/// base letter and a combining mark after it, and what they compose to
/// (Unicode's canonical composition, for these letters only).
struct Composicao {
  char base;
  char32_t marca;
  char32_t composto;
};
constexpr Composicao composicoes[] = {
    {'A', 0x0300, U'À'}, {'A', 0x0301, U'Á'}, {'A', 0x0302, U'Â'}, {'A', 0x0303, U'Ã'}, {'C', 0x0327, U'Ç'},
    {'E', 0x0300, U'È'}, {'E', 0x0301, U'É'}, {'E', 0x0302, U'Ê'}, {'I', 0x0300, U'Ì'}, {'I', 0x0301, U'Í'},
    {'N', 0x0303, U'Ñ'}, {'O', 0x0300, U'Ò'}, {'O', 0x0301, U'Ó'}, {'O', 0x0302, U'Ô'}, {'O', 0x0303, U'Õ'},
    {'U', 0x0300, U'Ù'}, {'U', 0x0301, U'Ú'}, {'U', 0x0308, U'Ü'}, {'a', 0x0300, U'à'}, {'a', 0x0301, U'á'},
    {'a', 0x0302, U'â'}, {'a', 0x0303, U'ã'}, {'c', 0x0327, U'ç'}, {'e', 0x0300, U'è'}, {'e', 0x0301, U'é'},
    {'e', 0x0302, U'ê'}, {'i', 0x0300, U'ì'}, {'i', 0x0301, U'í'}, {'n', 0x0303, U'ñ'}, {'o', 0x0300, U'ò'},
    {'o', 0x0301, U'ó'}, {'o', 0x0302, U'ô'}, {'o', 0x0303, U'õ'}, {'u', 0x0300, U'ù'}, {'u', 0x0301, U'ú'},
    {'u', 0x0308, U'ü'},
};

std::string em_utf8(char32_t caracter) {
  std::string utf8;
  if (caracter < 0x80) {
    utf8.push_back(static_cast<char>(caracter));
  } else if (caracter < 0x800) {
    utf8.push_back(static_cast<char>(0xC0 | (caracter >> 6)));
    utf8.push_back(static_cast<char>(0x80 | (caracter & 0x3F)));
  } else {
    // The code page holds nothing beyond the Basic Multilingual Plane.
    utf8.push_back(static_cast<char>(0xE0 | (caracter >> 12)));
    utf8.push_back(static_cast<char>(0x80 | ((caracter >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (caracter & 0x3F)));
  }
  return utf8;
}

/// The character that the `tamanho` bytes at the start of `texto` encode,
/// a well-formed sequence of two bytes or more.
char32_t descodificar(std::string_view texto, std::size_t tamanho) {
  const auto primeiro = static_cast<unsigned char>(texto.front());
  char32_t caracter = primeiro & (0x7F >> tamanho);
  for (std::size_t i = 1; i < tamanho; ++i) {
    caracter = (caracter << 6) | (static_cast<unsigned char>(texto[i]) & 0x3F);
  }
  return caracter;
}

/// Appends the byte `c` drawn in one cell: a control byte as its glyph.
void acrescentar_celula(const ConversorCp860& conversor, char c, std::string& utf8) {
  const auto byte = static_cast<unsigned char>(c);
  if (const std::string_view glifo = glifo_de_controlo(byte); !glifo.empty()) {
    utf8 += glifo;
  } else if (byte < 0x80) {
    utf8.push_back(c);
  } else {
    utf8 += conversor.alto_em_utf8(byte);
  }
}

}  // namespace

ConversorCp860 ConversorCp860::criar() { return ConversorCp860(); }

ConversorCp860::ConversorCp860() {
  for (std::size_t i = 0; i < altos_.size(); ++i) {
    altos_[i] = em_utf8(cp860_altos[i]);
    por_caracter_[i] = {cp860_altos[i], static_cast<char>(0x80 + i)};
  }
  std::sort(por_caracter_.begin(), por_caracter_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string ConversorCp860::para_utf8(std::string_view cp860) const {
  std::string utf8;
  utf8.reserve(cp860.size() + cp860.size() / 4);
  for (const char c : cp860) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8.push_back(c);
    } else {
      utf8 += alto_em_utf8(byte);
    }
  }
  return utf8;
}

std::string ConversorCp860::em_celulas(std::string_view cp860) const {
  std::string utf8;
  utf8.reserve(cp860.size() + cp860.size() / 4);
  for (const char c : cp860) acrescentar_celula(*this, c, utf8);
  return utf8;
}

char ConversorCp860::byte_de(char32_t caracter) const {
  const auto onde = std::lower_bound(por_caracter_.begin(), por_caracter_.end(), caracter,
                                     [](const auto& par, char32_t procurado) { return par.first < procurado; });
  return onde != por_caracter_.end() && onde->first == caracter ? onde->second : '?';
}

std::optional<char> ConversorCp860::compor(char base, std::string_view marca) const {
  const std::size_t tamanho = tamanho_do_caracter_utf8(marca);
  if (tamanho < 2 || tamanho != marca.size()) return std::nullopt;
  const char32_t caracter = descodificar(marca, tamanho);
  for (const Composicao& composicao : composicoes) {
    if (composicao.base == base && composicao.marca == caracter) return byte_de(composicao.composto);
  }
  return std::nullopt;
}

std::string ConversorCp860::de_utf8(std::string_view utf8, std::size_t maximo) const {
  std::string cp860;
  while (!utf8.empty() && cp860.size() < maximo) {
    if (static_cast<unsigned char>(utf8.front()) < 0x80) {
      cp860.push_back(utf8.front());
      utf8.remove_prefix(1);
      continue;
    }
    // Each byte of what is no well-formed character (a stray or cut-off
    // byte, an overlong form, a surrogate) is one "?".
    const std::size_t tamanho = tamanho_do_caracter_utf8(utf8);
    const auto composto = cp860.empty() ? std::nullopt : compor(cp860.back(), utf8.substr(0, tamanho));
    if (composto) {
      cp860.back() = *composto;
    } else {
      cp860.push_back(tamanho > 1 ? byte_de(descodificar(utf8, tamanho)) : '?');
    }
    utf8.remove_prefix(tamanho);
  }
  return cp860;
}

std::string_view glifo_de_controlo(unsigned char byte) {
  if (byte < std::size(glifos_baixos)) return glifos_baixos[byte];
  if (byte == del) return glifo_do_del;
  return {};
}

void EcraDos::desenhar(std::string_view cp860, std::string& utf8) {
  for (const char c : cp860) {
    if (c == lf) {
      utf8.push_back(lf);
      coluna_ = 0;
    } else if (c == tab) {
      const std::size_t brancos = passo_do_tab - coluna_ % passo_do_tab;
      utf8.append(brancos, ' ');
      coluna_ += brancos;
    } else if (c == bel && pode_tocar_) {
      utf8.push_back(bel);
      pode_tocar_ = false;
    } else {
      acrescentar_celula(conversor_, c, utf8);
      ++coluna_;
    }
  }
}

}  // namespace quibrel
