// The command line.

#include "programa/opcoes.h"

#include <gtest/gtest.h>

#include <vector>

#include "execucao_teste.h"
#include "comum/mensagens.h"
#include "manual_teste.h"
#include "pasta_teste.h"
#include "programa/programa.h"

namespace quibrel::mkdisco {
namespace {

// Taking a vector lets each test write its arguments as a braced list. The views point at string
// literals, so they stay valid after the vector is gone.
ResultadoDasOpcoes interpretar(std::vector<std::string_view> argumentos) {
  return interpretar_opcoes(argumentos);
}

TEST(Opcoes, Defaults) {
  // `std::get` throws when the result holds another alternative, so an unexpected usage error or
  // help request fails the test here.
  const auto opcoes = std::get<Opcoes>(interpretar({"/mnt/pen"}));
  EXPECT_EQ(opcoes.origem, "/mnt/pen");
  EXPECT_EQ(opcoes.pasta_de_saida, ".");
  EXPECT_EQ(opcoes.unidade, std::nullopt);
  EXPECT_FALSE(opcoes.rotulo);
  EXPECT_FALSE(opcoes.serie);
  EXPECT_FALSE(opcoes.substituir);
  EXPECT_FALSE(opcoes.importar);
}

TEST(Opcoes, EveryOptionInEachSpelling) {
  // The "--" ends the options, which is why "-pasta" is taken as the ORIGEM and not as an unknown
  // option. The empty label is a value in its own right, different from the absent one in
  // Defaults, and the drive letter is raised to upper case.
  const auto opcoes = std::get<Opcoes>(
      interpretar({"-o", "saida", "--drive=d", "--label", "", "--force", "--", "-pasta"}));
  EXPECT_EQ(opcoes.pasta_de_saida, "saida");
  EXPECT_EQ(opcoes.unidade, 'D');
  EXPECT_EQ(opcoes.rotulo, "");
  EXPECT_TRUE(opcoes.substituir);
  EXPECT_EQ(opcoes.origem, "-pasta");
  EXPECT_EQ(std::get<Opcoes>(interpretar({"--serial=1a2b-3C4D", "x"})).serie, 0x1A2B3C4Du);

  // Covers the three ways to give a value: as the next argument, after "=", and stuck to the short
  // option, as in "-osaida".
  const auto importacao = std::get<Opcoes>(
      interpretar({"--import", "--codepage", "437", "--hidden=ocultos.txt", "-osaida", "lista.txt"}));
  EXPECT_TRUE(importacao.importar);
  EXPECT_EQ(importacao.pagina_de_codigo, 437);
  EXPECT_EQ(importacao.captura_de_ocultos, "ocultos.txt");
  EXPECT_EQ(importacao.pasta_de_saida, "saida");
}

TEST(Opcoes, HelpAndVersionWinOverTheRest) {
  EXPECT_TRUE(std::holds_alternative<PedidoDeAjuda>(interpretar({"-h"})));
  // The unknown "--nada" after "--help" must not turn the request into a usage error.
  EXPECT_TRUE(std::holds_alternative<PedidoDeAjuda>(interpretar({"x", "--help", "--nada"})));
  EXPECT_TRUE(std::holds_alternative<PedidoDeVersao>(interpretar({"--version"})));
}

TEST(Opcoes, UsageErrors) {
  const std::string so_com = " s\xC3\xB3 se usa com --import";
  const std::string nao_com = " n\xC3\xA3o se usa com --import";
  // Messages are compared whole, in UTF-8. A literal is split after \xAB where the next character
  // is a hexadecimal digit ("b", "CD", "1"), which the escape would otherwise swallow. The cases
  // about --import use values that are valid in themselves, such as 850, so that the combination
  // is the only thing wrong.
  const std::pair<std::vector<std::string_view>, std::string> casos[] = {
      {{}, "falta a ORIGEM"},
      {{"a", "b"}, "s\xC3\xB3 pode haver uma ORIGEM (a mais: \xC2\xAB" "b\xC2\xBB)"},
      {{""}, "a ORIGEM n\xC3\xA3o pode ser vazia"},
      {{"--nada", "a"}, "op\xC3\xA7\xC3\xA3o desconhecida: \xC2\xAB--nada\xC2\xBB"},
      {{"-x", "a"}, "op\xC3\xA7\xC3\xA3o desconhecida: \xC2\xAB-x\xC2\xBB"},
      {{"--force=sim", "a"}, "op\xC3\xA7\xC3\xA3o desconhecida: \xC2\xAB--force=sim\xC2\xBB"},
      {{"-o"}, "falta o valor de -o"},
      {{"-o", "", "a"}, "a pasta de -o n\xC3\xA3o pode ser vazia"},
      {{"--drive", "CD", "a"}, "--drive quer uma letra de A a Z, n\xC3\xA3o \xC2\xAB" "CD\xC2\xBB"},
      {{"--drive", "1", "a"}, "--drive quer uma letra de A a Z, n\xC3\xA3o \xC2\xAB" "1\xC2\xBB"},
      {{"--serial", "1A2B3C4D", "a"},
       "--serial quer XXXX-XXXX, em algarismos hexadecimais, n\xC3\xA3o \xC2\xAB" "1A2B3C4D\xC2\xBB"},
      {{"--serial", "", "a"}, "--serial quer XXXX-XXXX, em algarismos hexadecimais, n\xC3\xA3o \xC2\xAB\xC2\xBB"},
      {{"--hidden", "", "--import", "a"}, "o ficheiro de --hidden n\xC3\xA3o pode ser vazio"},
      {{"--import", "--codepage", "1252", "a"}, "--codepage quer 437, 850 ou 860, n\xC3\xA3o \xC2\xAB" "1252\xC2\xBB"},
      {{"--codepage", "850", "a"}, "--codepage" + so_com},
      {{"--hidden", "h.txt", "a"}, "--hidden" + so_com},
      {{"--import", "--label", "X", "a"}, "--label" + nao_com},
      {{"--import", "--serial", "1A2B-3C4D", "a"}, "--serial" + nao_com},
  };
  for (const auto& [argumentos, mensagem] : casos) {
    const auto resultado = interpretar(argumentos);
    // An assertion, because the `std::get` below would throw on any other alternative. It leaves
    // the test at the first such case, while a wrong message lets the remaining cases run.
    ASSERT_TRUE(std::holds_alternative<ErroDeUtilizacao>(resultado)) << teste::linha_de_comando(argumentos);
    EXPECT_EQ(std::get<ErroDeUtilizacao>(resultado).mensagem, mensagem) << teste::linha_de_comando(argumentos);
  }
}

TEST(Opcoes, TheManualPageHasEveryOptionOfTheHelp) {
  const std::vector<std::string> opcoes = quibrel::teste::opcoes_da_ajuda(mensagens::ajuda());
  // `front` and `back` need at least one element. Checking both ends of the list also shows that
  // the options were picked up from the whole help; a short list would make the loop below pass
  // too easily.
  ASSERT_FALSE(opcoes.empty());
  EXPECT_EQ(opcoes.front(), "-o");
  EXPECT_EQ(opcoes.back(), "--version");
  const std::string manual = quibrel::teste::ler_ficheiro(QUIBREL_FONTES "/docs/man/quibrel-mkdisco.1.in");
  // Works in one direction only: an option that is in the manual page but missing from the help is
  // not noticed here.
  for (const std::string& opcao : opcoes) EXPECT_NE(manual.find(quibrel::teste::em_roff(opcao)), std::string::npos) << opcao;
}

TEST(Opcoes, TheHelpAndTheManualPageListTheSameExitStatuses) {
  const std::string manual = quibrel::teste::ler_ficheiro(QUIBREL_FONTES "/docs/man/quibrel-mkdisco.1.in");
  const std::vector<int> da_ajuda = quibrel::teste::estados_da_ajuda(mensagens::ajuda());
  // The statuses are compared in order, first with the program's own constants and then with the
  // manual page, so a status added in one place alone fails the test.
  EXPECT_EQ(da_ajuda, (std::vector<int>{completo, com_entradas_por_ler, nada_escrito}));
  EXPECT_EQ(da_ajuda, quibrel::teste::estados_do_manual(manual));
}

}  // namespace
}  // namespace quibrel::mkdisco
