// The command loop: the prompt, the dispatch table, CLS and the way out.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using teste::disco_usual;
using teste::fim;
using teste::sem_ficheiros;
using teste::Sessao;

const std::string invalido = "Comando ou nome de ficheiro inv\xA0lido\n\n";
const std::string& prompt = teste::prompt_raiz;

TEST(Ciclo, PromptThenInvalidForUnknownLines) {
  EXPECT_EQ(sem_ficheiros("xyz\n\nVER \n CLS\nAJUDA ME\nCD\nCD..X\nCDX\n"),
            prompt + invalido + prompt + invalido + prompt + invalido + prompt + invalido + prompt +
                invalido + prompt + invalido + prompt + invalido + prompt + invalido + prompt + fim);
}

TEST(Ciclo, EndOfInputLeavesAsExitDoes) {
  EXPECT_EQ(sem_ficheiros(""), prompt + fim);
  EXPECT_EQ(sem_ficheiros("exit\nhelp\n"), prompt + fim);
  EXPECT_EQ(sem_ficheiros("Sair"), prompt + fim);
}

TEST(Ciclo, ClsClearsTheScreen) {
  EXPECT_EQ(sem_ficheiros("cls\n"), prompt + std::string(sequencia_limpar_ecra) + prompt + fim);
}

// The prompt goes to the line reader with a Tab completer that reads the
// listing from the current path.
TEST(Ciclo, HandsTheLineReaderAPromptAndACompleterFromPath) {
  Sessao sessao({{"DISCO.TXT", disco_usual}}, "cd dos\n");
  EXPECT_EQ(sessao.correr(), prompt + "C:\\DOS > " + fim);
  ASSERT_TRUE(sessao.consola->ultimo_completador);
  EXPECT_EQ(sessao.consola->ultimo_completador("cd u"), (Completacao{1, "UTIL", {}}));
  EXPECT_EQ(sessao.consola->ultimo_completador("dir u"), std::nullopt);
}

TEST(Ciclo, RulesMatchCumulatively) {
  Sessao sessao({}, "DELAYDIR\n");
  sessao.shell->tempo_de_atrazo = 300;
  // DELAY sets 0, then DIR runs on a missing listing: neither writes anything.
  EXPECT_EQ(sessao.correr(), prompt + prompt + fim);
  EXPECT_EQ(sessao.shell->tempo_de_atrazo, 0);
  EXPECT_EQ(sessao.ficheiros->abertos, std::vector<std::string>{});
}

}  // namespace
}  // namespace quibrel
