// The last row the console drew, which it draws again after the screen was
// written over: whatever pieces the text came in, it is what the whole text
// since the line's start shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "consola/saida_da_consola.h"

namespace quibrel {
namespace {

constexpr std::size_t maior_linha = 4096;

/// From the whole text: the row in progress if it has text, else the last
/// row with text and up to three line ends after it; nothing for a row too
/// long to keep.
std::string esperada(const std::string& texto) {
  const std::size_t ultimo_fim = texto.rfind('\n');
  const std::string em_curso = ultimo_fim == std::string::npos ? texto : texto.substr(ultimo_fim + 1);
  if (em_curso.size() > maior_linha) return {};
  if (!em_curso.empty()) return em_curso;
  std::string anterior;
  std::size_t fins = 0;
  std::size_t fim = ultimo_fim;
  for (;;) {
    ++fins;
    const std::size_t antes = fim == 0 ? std::string::npos : texto.rfind('\n', fim - 1);
    const std::size_t inicio = antes == std::string::npos ? 0 : antes + 1;
    if (fim > inicio || antes == std::string::npos) {
      if (fim - inicio <= maior_linha) anterior = texto.substr(inicio, fim - inicio);
      break;
    }
    fim = antes;
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(fins, 3); ++i) anterior += "|";
  return anterior;
}

TEST(SaidaDaConsola, TheLastRowIsTheWholeTextsWhateverPiecesItCameIn) {
  std::mt19937 aleatorio(11);
  for (int ensaio = 0; ensaio < 400; ++ensaio) {
    std::string texto;
    const int partes = static_cast<int>(aleatorio() % 12);
    for (int i = 0; i < partes; ++i) {
      switch (aleatorio() % 5) {
        case 0: texto += std::string(1 + aleatorio() % 4, '\n'); break;
        case 1: texto += std::string(maior_linha - 2 + aleatorio() % 5, 'L'); break;
        default: texto += std::string(1 + aleatorio() % 6, static_cast<char>('a' + aleatorio() % 3)); break;
      }
    }
    SaidaDaConsola saida([](std::string_view) {}, std::nullopt);
    std::string escrito;
    std::size_t feito = 0;
    while (feito < texto.size()) {
      const std::size_t pedaco = aleatorio() % 3 == 0 ? texto.size() : 1 + aleatorio() % 9;
      const std::string parte = texto.substr(feito, pedaco);
      saida.escrever(parte);
      escrito += parte;
      feito += parte.size();
      ASSERT_EQ(saida.ultima_linha("|"), esperada(escrito)) << ensaio << " after " << feito << " bytes";
    }
  }
}

}  // namespace
}  // namespace quibrel
