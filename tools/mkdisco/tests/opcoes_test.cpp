// The command line.

#include "opcoes.h"

#include <gtest/gtest.h>

#include <vector>

namespace quibrel::mkdisco {
namespace {

// Hands argument lists, without a program name, to `interpretar_opcoes` and checks which
// alternative of the returned variant comes back: the options, a request for help or for the
// version, or a usage error. Where options are expected, `std::get` throws on any other
// alternative, so a refused command line fails the test.
ResultadoDasOpcoes interpretar(std::vector<std::string_view> argumentos) {
  return interpretar_opcoes(argumentos);
}

TEST(Opcoes, Defaults) {
  const auto opcoes = std::get<Opcoes>(interpretar({"/mnt/pen"}));
  EXPECT_EQ(opcoes.origem, "/mnt/pen");
  EXPECT_EQ(opcoes.pasta_de_saida, ".");
  EXPECT_EQ(opcoes.unidade, 'C');
  EXPECT_FALSE(opcoes.rotulo);
  EXPECT_FALSE(opcoes.serie);
  EXPECT_FALSE(opcoes.substituir);
  EXPECT_FALSE(opcoes.importar);
}

TEST(Opcoes, EveryOptionInEachSpelling) {
  const auto opcoes = std::get<Opcoes>(
      interpretar({"-o", "saida", "--drive=d", "--label", "", "--force", "--", "-pasta"}));
  EXPECT_EQ(opcoes.pasta_de_saida, "saida");
  EXPECT_EQ(opcoes.unidade, 'D');
  // An empty label given on purpose is kept apart from no label, which leaves `rotulo` without a
  // value.
  EXPECT_EQ(opcoes.rotulo, "");
  EXPECT_TRUE(opcoes.substituir);
  // After "--" a leading hyphen no longer marks an option.
  EXPECT_EQ(opcoes.origem, "-pasta");
  // The four digits before the hyphen are the high half, so 1a2b and 3C4D make 0x1A2B3C4D, in
  // either case of letter.
  EXPECT_EQ(std::get<Opcoes>(interpretar({"--serial=1a2b-3C4D", "x"})).serie, 0x1A2B3C4Du);

  const auto importacao = std::get<Opcoes>(
      interpretar({"--import", "--codepage", "437", "--hidden=ocultos.txt", "-osaida", "lista.txt"}));
  EXPECT_TRUE(importacao.importar);
  EXPECT_EQ(importacao.pagina_de_codigo, 437);
  EXPECT_EQ(importacao.captura_de_ocultos, "ocultos.txt");
  EXPECT_EQ(importacao.pasta_de_saida, "saida");
}

TEST(Opcoes, HelpAndVersionWinOverTheRest) {
  EXPECT_TRUE(std::holds_alternative<PedidoDeAjuda>(interpretar({"-h"})));
  // Help wins even with an unknown option after it.
  EXPECT_TRUE(std::holds_alternative<PedidoDeAjuda>(interpretar({"x", "--help", "--nada"})));
  EXPECT_TRUE(std::holds_alternative<PedidoDeVersao>(interpretar({"--version"})));
}

TEST(Opcoes, UsageErrors) {
  // `--codepage` and `--hidden` need `--import`, while `--drive`, `--label` and `--serial` are
  // refused with it. A serial number needs its hyphen.
  const std::vector<std::vector<std::string_view>> casos = {
      {},
      {"a", "b"},
      {""},
      {"--nada", "a"},
      {"-x", "a"},
      {"-o"},
      {"-o", "", "a"},
      {"--drive", "CD", "a"},
      {"--drive", "1", "a"},
      {"--codepage", "850", "a"},
      {"--hidden", "h.txt", "a"},
      {"--import", "--codepage", "1252", "a"},
      {"--import", "--drive", "D", "a"},
      {"--import", "--label", "X", "a"},
      {"--serial", "1A2B3C4D", "a"},
      {"--serial", "", "a"},
      {"--import", "--serial", "1A2B-3C4D", "a"},
      {"--force=sim", "a"},
  };
  for (const auto& caso : casos) {
    const auto resultado = interpretar(caso);
    // Stops here on a wrong alternative, since the `std::get` below would throw.
    ASSERT_TRUE(std::holds_alternative<ErroDeUtilizacao>(resultado)) << caso.size();
    EXPECT_FALSE(std::get<ErroDeUtilizacao>(resultado).mensagem.empty());
  }
}

}  // namespace
}  // namespace quibrel::mkdisco
