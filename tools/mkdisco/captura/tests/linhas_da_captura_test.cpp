// The bytes of a capture cut into lines: line ends of every kind, UTF-16,
// a Ctrl-Z, lines too long to keep.

#include "captura/linhas_da_captura.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quibrel::mkdisco {
namespace {

/// The lines, each as "text|" ("text~" when the capture ended inside it),
/// fed in pieces of `pedaco`.
std::string cortar(std::string_view bytes, std::size_t pedaco = 1 << 16, Marca* marca = nullptr) {
  std::string linhas;
  CortadorDeLinhas cortador([&](const LinhaBruta& linha) {
    linhas += std::string(linha.bytes) + (linha.terminada ? "|" : "~");
  });
  for (std::size_t i = 0; i < bytes.size(); i += pedaco) cortador.alimentar(bytes.substr(i, pedaco));
  cortador.terminar();
  if (marca != nullptr) *marca = cortador.marca();
  return linhas;
}

TEST(LinhasDaCaptura, EveryLineEndEndsALineWhereverItComes) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"a\r\nb\r\n", "a|b|"},
      {"a\nb\n", "a|b|"},
      {"a\rb\r", "a|b|"},
      // Mixed, as a capture joined from two machines.
      {"a\r\nb\nc\rd\r\n", "a|b|c|d|"},
      // CRs before an LF are one line end; CRs alone are as many.
      {"a\r\r\nb\r\r\r\n", "a|b|"},
      {"a\r\rb", "a||b~"},
      {"a", "a~"},
      {"a\r", "a|"},
      // A Ctrl-Z ends the capture.
      {"a\nb\x1A" "c\nd\n", "a|b~"},
  };
  for (const auto& [bytes, linhas] : casos) {
    for (const std::size_t pedaco : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
      EXPECT_EQ(cortar(bytes, pedaco), linhas) << bytes << " em peda\xC3\xA7os de " << pedaco;
    }
  }
}

TEST(LinhasDaCaptura, Utf16ComesAsUtf8AndTheMarkSaysWhat) {
  Marca marca = Marca::nenhuma;
  EXPECT_EQ(cortar(std::string("\xFF\xFE" "a\0\xE3\0\n\0", 8), 1, &marca), "a\xC3\xA3|");
  EXPECT_EQ(marca, Marca::utf16);
  EXPECT_EQ(cortar(std::string("\0a\0b\0\n", 6), 3, &marca), "ab|");
  EXPECT_EQ(marca, Marca::utf16);
  EXPECT_EQ(cortar("\xEF\xBB\xBF" "a\n", 1, &marca), "a|");
  EXPECT_EQ(marca, Marca::utf8);
  EXPECT_EQ(cortar("abcd\n", 1, &marca), "abcd|");
  EXPECT_EQ(marca, Marca::nenhuma);
}

TEST(LinhasDaCaptura, ALineTooLongIsKeptInPartAndMeasuredWhole) {
  std::vector<LinhaBruta> linhas;
  std::vector<std::string> textos;
  CortadorDeLinhas cortador([&](const LinhaBruta& linha) {
    linhas.push_back(linha);
    textos.emplace_back(linha.bytes);
  });
  cortador.alimentar(std::string(maximo_da_linha_importada + 10, 'x') + "\nb\n");
  cortador.terminar();
  ASSERT_EQ(linhas.size(), 2U);
  EXPECT_EQ(textos[0].size(), maximo_da_linha_importada);
  EXPECT_EQ(linhas[0].comprimento, maximo_da_linha_importada + 10);
  EXPECT_EQ(linhas[1].numero, 2U);
}

}  // namespace
}  // namespace quibrel::mkdisco
