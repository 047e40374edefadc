// The byte searches of the reader, 16 bytes at a time, against the plain
// standard searches: every length, every place of the byte and a few
// alignments of the text, so that the block, the four-block stretch, the
// 128-byte stride of AVX2 and the overlapping last block are each met at
// their edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// The stretch of short lines holds all it claims, byte by byte, and
// reaches as far as it should where every line is short.
TEST(ProcuraDeBytes, AStretchOfShortLinesHoldsNoEmptyOrLongLine) {
  std::mt19937 aleatorio(128);
  const std::string letras = "\n\n\r\raaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaxE";
  for (int ensaio = 0; ensaio < 3000; ++ensaio) {
    std::string texto;
    const std::size_t tamanho = aleatorio() % 2000;
    const bool crlf = ensaio % 3 == 0;
    // Mostly well-formed lines of 1 to 300 bytes, now and then anything.
    while (texto.size() < tamanho) {
      if (aleatorio() % 50 == 0) {
        texto += letras[aleatorio() % letras.size()];
        continue;
      }
      texto += std::string(1 + aleatorio() % (ensaio % 2 ? 300 : 100), 'a') + (crlf ? "\r\n" : "\n");
    }
    const std::size_t trecho = bytes::trecho_de_linhas_curtas(texto, 'x', 'E', '\x1a');
    SCOPED_TRACE(testing::Message() << "ensaio " << ensaio << ", trecho " << trecho);
    ASSERT_EQ(trecho % 128, 0u);
    ASSERT_LE(trecho + 2, std::max<std::size_t>(texto.size(), 2));
    std::size_t inicio = 0;
    std::size_t crs = 0;
    for (std::size_t i = 0; i < trecho; ++i) {
      ASSERT_LT(i - inicio, 256u);
      ASSERT_NE(texto[i], 'x');
      ASSERT_NE(texto[i], 'E');
      if (texto[i] == '\r') {
        ++crs;
        ASSERT_EQ(texto[i + 1], '\n');
      } else if (texto[i] == '\n') {
        const std::size_t linha = i - inicio - crs;
        ASSERT_TRUE(linha > 0 && linha < 255) << "a line of " << linha << " at " << inicio;
        inicio = i + 1;
        crs = 0;
      }
    }
    // A line that the stretch ends in stays short too, up to its LF.
    if (trecho > 0) {
      ASSERT_NE(texto.find('\n', trecho - 1), std::string::npos);
    }
  }
  // Lines of 60 bytes and nothing else: all of it but the last 128 or so.
  std::string usual;
  while (usual.size() < 10000) usual += std::string(59, 'a') + "\n";
  EXPECT_GE(bytes::trecho_de_linhas_curtas(usual, 'x', 'E', '\x1a'), usual.size() - 256);
  EXPECT_EQ(bytes::trecho_de_linhas_curtas("\n" + usual, 'x', 'E', '\x1a'), 0u);
}


// A pair of bytes some way apart, letters in either case, and where the
// pair search also stops: Ctrl-Z, and a CR with no LF after it.
TEST(ProcuraDeBytes, FindsAPairAsAPlainSearchDoes) {
  const auto mesma = [](char procurado, char lido) {
    const auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const bool letra = (procurado >= 'a' && procurado <= 'z') || (procurado >= 'A' && procurado <= 'Z');
    return letra ? minuscula(procurado) == minuscula(lido) : procurado == lido;
  };
  std::mt19937 aleatorio(2);
  const std::string letras = "eExX\\|\xA2\xA2\r\n\n\x1a" "aaaaaaaaaaaaaaaaaaaaaa";
  const struct {
    char a, b;
    std::size_t distancia;
  } pares[] = {{'x', 'E', 1}, {'e', 'e', 0}, {'\xA2', '\\', 10}, {'\xA2', 'X', 3}};
  std::string memoria(400, 'a');
  for (int ensaio = 0; ensaio < 6000; ++ensaio) {
    const std::size_t alinhamento = aleatorio() % 16;
    const std::size_t tamanho = aleatorio() % (memoria.size() - 16);
    for (char& c : memoria) c = aleatorio() % 8 == 0 ? letras[aleatorio() % letras.size()] : 'a';
    const std::string_view texto(memoria.data() + alinhamento, tamanho);
    for (const auto& par : pares) {
      std::size_t primeiro = std::string_view::npos;
      std::size_t ultimo = std::string_view::npos;
      for (std::size_t i = 0; i < tamanho; ++i) {
        const bool e_par = i + par.distancia < tamanho && mesma(par.a, texto[i]) && mesma(par.b, texto[i + par.distancia]);
        const bool estranho = texto[i] == '\x1a' || (texto[i] == '\r' && (i + 1 == tamanho || texto[i + 1] != '\n'));
        if ((e_par || estranho) && primeiro == std::string_view::npos) primeiro = i;
        if (e_par) ultimo = i;
      }
      const bytes::Par procurado(par.a, par.b, par.distancia);
      ASSERT_EQ(bytes::primeiro_par(texto, procurado), primeiro) << ensaio;
      ASSERT_EQ(bytes::ultimo_par(texto, procurado), ultimo) << ensaio;
#if defined(QUIBREL_AVX2_EM_RUNTIME)
      // Each wide stride, whichever the machine would take: up to where
      // it stops, the same place.
      const auto como_as_outras = [&](bytes::detalhe::Paragem paragem) {
        if (paragem.achado) return paragem.posicao == primeiro;
        return primeiro == std::string_view::npos || primeiro >= paragem.posicao;
      };
      if (__builtin_cpu_supports("avx2")) {
        ASSERT_TRUE(como_as_outras(bytes::detalhe::primeiro_par_avx2(texto.data(), tamanho, procurado))) << ensaio;
      }
      if (__builtin_cpu_supports("avx512bw")) {
        ASSERT_TRUE(como_as_outras(bytes::detalhe::primeiro_par_avx512(texto.data(), tamanho, procurado))) << ensaio;
      }
#endif
    }
  }
}

}  // namespace
}  // namespace quibrel
