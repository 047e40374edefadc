#include "console/cp860.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace quibrel {

namespace {

const auto iconv_falhou = reinterpret_cast<iconv_t>(-1);
constexpr auto conversao_falhou = static_cast<std::size_t>(-1);

constexpr char lf = '\n';
constexpr char tab = '\t';
constexpr char bel = '\a';
constexpr std::size_t passo_do_tab = 8;
constexpr unsigned char del = 0x7F;

/// Code page 437's glyphs for the bytes 0x00 to 0x1F, as a DOS screen drew them.
constexpr std::string_view glifos_baixos[0x20] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};
constexpr std::string_view glifo_do_del = "⌂";

bool e_continuacao(unsigned char c) { return (c & 0xC0) == 0x80; }

/// How many bytes the character at the start of `texto` takes: the length
/// its first byte announces when the bytes that follow bear it out, else 1.
std::size_t tamanho_do_caracter(std::string_view texto) {
  const auto primeiro = static_cast<unsigned char>(texto.front());
  std::size_t tamanho = 1;
  if (primeiro >= 0xC2 && primeiro <= 0xDF) tamanho = 2;
  else if (primeiro >= 0xE0 && primeiro <= 0xEF) tamanho = 3;
  else if (primeiro >= 0xF0 && primeiro <= 0xF4) tamanho = 4;
  if (tamanho > texto.size()) return 1;
  for (std::size_t i = 1; i < tamanho; ++i) {
    if (!e_continuacao(static_cast<unsigned char>(texto[i]))) return 1;
  }
  return tamanho;
}

}  // namespace

std::unique_ptr<ConversorCp860> ConversorCp860::criar() {
  const iconv_t para_utf8 = ::iconv_open("UTF-8", "IBM860");
  if (para_utf8 == iconv_falhou) return nullptr;
  const iconv_t de_utf8 = ::iconv_open("IBM860", "UTF-8");
  if (de_utf8 == iconv_falhou) {
    ::iconv_close(para_utf8);
    return nullptr;
  }
  std::unique_ptr<ConversorCp860> conversor(new ConversorCp860(de_utf8));
  // A single-byte code page: each byte converts on its own, once.
  for (std::size_t i = 0; i < conversor->altos_.size(); ++i) {
    char byte = static_cast<char>(0x80 + i);
    char utf8[8];
    char* entrada = &byte;
    std::size_t resta = 1;
    char* saida = utf8;
    std::size_t livre = sizeof utf8;
    const bool convertido = ::iconv(para_utf8, &entrada, &resta, &saida, &livre) != conversao_falhou;
    conversor->altos_[i] = convertido ? std::string(utf8, saida) : std::string("?");
  }
  ::iconv_close(para_utf8);
  return conversor;
}

ConversorCp860::ConversorCp860(iconv_t de_utf8) : de_utf8_(de_utf8) {}

ConversorCp860::~ConversorCp860() { ::iconv_close(de_utf8_); }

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

std::string ConversorCp860::de_utf8(std::string_view utf8, std::size_t maximo) const {
  std::string cp860;
  ::iconv(de_utf8_, nullptr, nullptr, nullptr, nullptr);
  while (!utf8.empty() && cp860.size() < maximo) {
    char bloco[256];
    // One byte out per character: never more than the limit leaves room for.
    std::size_t livre = std::min(sizeof bloco, maximo - cp860.size());
    char* saida = bloco;
    char* entrada = const_cast<char*>(utf8.data());
    std::size_t resta = utf8.size();
    const std::size_t resultado = ::iconv(de_utf8_, &entrada, &resta, &saida, &livre);
    const int erro = errno;
    cp860.append(bloco, saida);
    utf8.remove_prefix(utf8.size() - resta);
    if (resultado != conversao_falhou || erro == E2BIG || utf8.empty()) continue;
    // EILSEQ or EINVAL: the character here has no code page 860 form, or
    // these bytes are no character at all.
    if (cp860.size() < maximo) cp860.push_back('?');
    utf8.remove_prefix(tamanho_do_caracter(utf8));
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
    const auto byte = static_cast<unsigned char>(c);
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
      const std::string_view glifo = glifo_de_controlo(byte);
      if (!glifo.empty()) {
        utf8 += glifo;
      } else if (byte < 0x80) {
        utf8.push_back(c);
      } else {
        utf8 += conversor_.alto_em_utf8(byte);
      }
      ++coluna_;
    }
  }
}

}  // namespace quibrel
