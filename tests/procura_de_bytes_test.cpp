// The byte searches of the reader, 16 bytes at a time, against the plain
// standard searches: every length, every place of the byte and a few
// alignments of the text, so that the block, the four-block stretch, the
// 128-byte stride of AVX2 and the overlapping last block are each met at
// their edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "ficheiros/procura_de_bytes.h"

namespace quibrel {
namespace {

std::size_t esperado_primeiro(std::string_view texto, std::string_view procurados) {
  return texto.find_first_of(procurados);
}

std::size_t esperado_ultimo(std::string_view texto, char procurado) { return texto.rfind(procurado); }

TEST(ProcuraDeBytes, FindsWhatThePlainSearchesFind) {
  // Room for every alignment before the text.
  constexpr std::size_t maior = 2 * 128 + 40;
  std::string memoria(16 + maior, 'x');
  for (const std::size_t alinhamento : {0, 1, 15}) {
    for (std::size_t tamanho = 0; tamanho <= maior - 16; ++tamanho) {
      // No byte sought, then one byte at each place, then two.
      for (std::size_t lugar = 0; lugar <= tamanho; ++lugar) {
        for (const std::size_t segundo : {tamanho, lugar + 1, lugar + 17, tamanho - 1}) {
          std::fill(memoria.begin(), memoria.end(), 'x');
          const std::string_view texto(memoria.data() + alinhamento, tamanho);
          if (lugar < tamanho) memoria[alinhamento + lugar] = '\n';
          if (segundo < tamanho) memoria[alinhamento + segundo] = '\x1a';
          // Just outside the text, where a wide read must not look.
          memoria[alinhamento + tamanho] = '\n';
          if (alinhamento > 0) memoria[alinhamento - 1] = '\n';
          SCOPED_TRACE(testing::Message() << "alinhamento " << alinhamento << ", tamanho " << tamanho
                                          << ", lugar " << lugar << ", segundo " << segundo);
          ASSERT_EQ(bytes::primeiro(texto, '\n'), esperado_primeiro(texto, "\n"));
          ASSERT_EQ(bytes::primeiro(texto, '\x1a'), esperado_primeiro(texto, "\x1a"));
          ASSERT_EQ(bytes::primeiro(texto, '\r', '\x1a'), esperado_primeiro(texto, "\r\x1a"));
          ASSERT_EQ(bytes::primeiro(texto, '\n', '\r', '\x1a'), esperado_primeiro(texto, "\n\r\x1a"));
          ASSERT_EQ(bytes::ultimo(texto, '\n'), esperado_ultimo(texto, '\n'));
          for (const std::size_t quantos : {std::size_t{0}, std::size_t{1}, tamanho / 2, std::min<std::size_t>(tamanho, 16),
                                             std::min<std::size_t>(tamanho, 33), tamanho}) {
            if (quantos > tamanho) continue;
            ASSERT_EQ(bytes::algum_nos_ultimos(texto, quantos, '\r', '\x1a'),
                      esperado_primeiro(texto.substr(tamanho - quantos), "\r\x1a") != std::string_view::npos)
                << quantos;
          }
          ASSERT_EQ(bytes::ultimo(texto, '\x1a'), esperado_ultimo(texto, '\x1a'));
        }
      }
    }
  }
}

// Bytes above 0x7F are bytes like any other, and NUL too.
TEST(ProcuraDeBytes, EveryByteValue) {
  for (int valor = 0; valor < 256; ++valor) {
    const char byte = static_cast<char>(valor);
    const char outro = static_cast<char>(valor ^ 0x80);
    std::string texto(70, outro);
    texto[37] = byte;
    texto[64] = byte;
    EXPECT_EQ(bytes::primeiro(texto, byte), 37u) << valor;
    EXPECT_EQ(bytes::ultimo(texto, byte), 64u) << valor;
    EXPECT_EQ(bytes::primeiro(std::string(70, outro), byte), bytes::nenhum) << valor;
  }
}

}  // namespace
}  // namespace quibrel
