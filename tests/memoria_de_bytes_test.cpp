// A file read through the fixed memory ends where an interruption comes:
// a search over a huge listing stops at the next refill after Ctrl-C.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "ficheiros/leitor_texto.h"

namespace quibrel {
namespace {

/// Gives `por_leitura` bytes at a time; Ctrl-C comes with its read number
/// `ctrl_c_na_leitura`.
class FonteComCtrlC : public FonteBytes {
 public:
  FonteComCtrlC(std::string bytes, std::size_t por_leitura, int ctrl_c_na_leitura)
      : bytes_(std::move(bytes)), por_leitura_(por_leitura), ctrl_c_na_leitura_(ctrl_c_na_leitura) {}

  std::size_t ler(char* destino, std::size_t maximo) override {
    // The read that raises the flag still gives its bytes, so the reader itself has to notice the
    // flag. Counting starts at 1, so 0 means Ctrl-C never comes.
    if (++leituras == ctrl_c_na_leitura_) ctrl_c = true;
    // Once all bytes are given this is 0, the end of the source.
    const std::size_t n = std::min({maximo, por_leitura_, bytes_.size() - lidos_});
    std::memcpy(destino, bytes_.data() + lidos_, n);
    lidos_ += n;
    return n;
  }

  int leituras = 0;
  bool ctrl_c = false;

 private:
  std::string bytes_;
  std::size_t por_leitura_;
  int ctrl_c_na_leitura_;
  std::size_t lidos_ = 0;
};

/// 1,000 lines of 100 bytes, then the line that every search here seeks.
const std::string listagem_longa = [] {
  std::string texto;
  // At 1,000 bytes a read, these lines alone take 100 reads, so a Ctrl-C at read 50 or earlier
  // comes well before the sought line.
  for (int i = 0; i < 1000; ++i) texto += std::string(99, 'x') + "\n";
  return texto + "Direct\xA2rio de C:\\FIM\n";
}();

// The function leaves each byte as it is, so the case must match. Byte 0xA2 is in the sought line
// and in none of the filler lines.
const PedacoProcurado cabecalho_do_fim{"Direct\xA2rio de C:\\FIM\n", [](char c) { return c; }, '\xA2',
                                       LeitorTexto::maior_capacidade};

struct Leitura {
  const char* nome;
  bool (*ate_ao_fim)(LeitorTexto&);
  friend void PrintTo(const Leitura& leitura, std::ostream* saida) { *saida << leitura.nome; }
};

class Interrupcao : public ::testing::TestWithParam<Leitura> {};

TEST_P(Interrupcao, EndsTheFileAtTheNextRefill) {
  for (const int ctrl_c_na_leitura : {1, 3, 50}) {
    auto fonte = std::make_unique<FonteComCtrlC>(listagem_longa, 1000, ctrl_c_na_leitura);
    // Taken before the move: the reader then owns the source, but the object stays where it is, so
    // this reference holds as long as the reader lives.
    FonteComCtrlC& observada = *fonte;
    LeitorTexto leitor(std::move(fonte));
    leitor.parar_quando([&observada] { return observada.ctrl_c; });
    EXPECT_FALSE(GetParam().ate_ao_fim(leitor)) << ctrl_c_na_leitura;
    // Equal counts show that no further read followed the one that brought Ctrl-C.
    EXPECT_EQ(observada.leituras, ctrl_c_na_leitura);
  }
  // Without Ctrl-C the same reading finds the last line.
  auto fonte = std::make_unique<FonteComCtrlC>(listagem_longa, 1000, 0);
  FonteComCtrlC& observada = *fonte;
  LeitorTexto leitor(std::move(fonte));
  leitor.parar_quando([&observada] { return observada.ctrl_c; });
  // Shows that the failures above come from the interruption and not from a line that cannot be
  // found.
  EXPECT_TRUE(GetParam().ate_ao_fim(leitor));
}

INSTANTIATE_TEST_SUITE_P(
    Leituras, Interrupcao,
    ::testing::Values(Leitura{"Search",
                              [](LeitorTexto& leitor) {
                                // The skip must leave the reader at the start of the sought line,
                                // as the next piece has to be that whole line. When the skip
                                // fails, no piece is read.
                                return leitor.saltar_linhas_sem(cabecalho_do_fim) &&
                                       leitor.ler_pedaco(LeitorTexto::maior_capacidade) ==
                                           cabecalho_do_fim.pedaco;
                              }},
                      Leitura{"Pieces",
                              [](LeitorTexto& leitor) {
                                std::string linha;
                                // Ends when the reader has no more pieces, which an interruption
                                // must also bring about.
                                while (leitor.ler_pedaco(linha, LeitorTexto::maior_capacidade)) {
                                  if (linha == cabecalho_do_fim.pedaco) return true;
                                }
                                return false;
                              }}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace quibrel
