// Ctrl-C in the middle of a long search: CD, DIR, VER and Tab stop where
// the reading stands and give no answer from the part they did not read.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

/// Far more than one refill of the reader before the last block.
const std::string listagem_longa = [] {
  std::string texto = inicio_da_listagem + bloco("C:\\", 1);
  for (int i = 0; i < 3000; ++i) texto += bloco("C:\\D" + std::to_string(i), 1);
  return texto + bloco("C:\\FIM", 1) + totais;
}();

const std::string informacao_longa = [] {
  std::string texto;
  for (int i = 0; i < 3000; ++i) texto += "Linha " + std::to_string(i) + " do texto\n";
  return texto;
}();

struct Caso {
  const char* nome;
  const char* de;
  const char* linha;
  /// The console is asked this many times before Ctrl-C comes; 0 never.
  int pergunta;
  std::string escrito;
  friend void PrintTo(const Caso& caso, std::ostream* saida) { *saida << caso.nome; }
};

class CtrlCNumaProcura : public ::testing::TestWithParam<Caso> {};

TEST_P(CtrlCNumaProcura, StopsTheCommandWithoutAnAnswer) {
  const Caso& caso = GetParam();
  Sessao sessao({{"DISCO.TXT", listagem_longa}, {"VER.TXT", informacao_longa}},
                std::string(caso.linha) + "\ncd \\fim\n");
  sessao.shell->path = caso.de;
  sessao.consola->ctrl_c_daqui_a_perguntas = caso.pergunta;
  // The Ctrl-C holds for its own line only: the next CD reads to the end.
  EXPECT_EQ(sessao.correr(), std::string(caso.de) + " > " + caso.escrito + caso.de + " > C:\\FIM > " + fim);
}

INSTANTIATE_TEST_SUITE_P(
    Comandos, CtrlCNumaProcura,
    ::testing::Values(
        // The directory stays, and no message says it is not there.
        Caso{"CdKeepsTheDirectory", "C:\\", "cd fim", 2, ""},
        // The volume lines are the first refill, the search the rest.
        Caso{"DirWritesNoBlock", "C:\\FIM", "dir", 3, ""},
        // What was read before the refill is written, and no totals.
        Caso{"VerStopsInTheText", "C:\\", "ver", 2, informacao_longa.substr(0, informacao_longa.rfind('\n', 65535) + 1)}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CtrlCNumaProcura, CutsTabsSearchShort) {
  for (const int pergunta : {0, 2}) {
    Sessao sessao({{"DISCO.TXT", listagem_longa}}, "\n");
    sessao.correr();
    sessao.consola->ctrl_c_daqui_a_perguntas = pergunta;
    const auto completacao = sessao.consola->ultimo_completador("cd f");
    EXPECT_EQ(completacao.has_value(), pergunta == 0) << pergunta;
  }
}

}  // namespace
}  // namespace quibrel
