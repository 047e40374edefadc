// The command loop: the prompt, the dispatch table, CLS and the way out.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "disk/comandos.h"
#include "listagem/listagem.h"
#include "listagens_teste.h"
#include "sessao_teste.h"
#include "shell/ciclo.h"
#include "shell/comandos.h"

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

// Each line starts invalid again, whatever the one before it was.
TEST(Ciclo, AnInvalidLineAfterAValidOneIsStillReported) {
  EXPECT_EQ(sem_ficheiros("VER\nxyz\nDIR\n\nCD..\nCD\n"),
            prompt + prompt + invalido + prompt + prompt + invalido + prompt + prompt + invalido + prompt + fim);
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

using Accao = void (*)(Shell&, std::string_view);

/// The handlers of the rows whose tests hold for the typed `linha`, in
/// the table's order, each test seeing the form of the line its row asks.
std::vector<Accao> accoes_para(std::string linha) {
  std::vector<Accao> accoes;
  std::string maiusculas = linha;
  passar_a_maiusculas(maiusculas);
  for (const Regra& regra : tabela_de_comandos) {
    const std::string& vista = regra.forma == FormaDaLinha::como_escrita ? linha : maiusculas;
    if (regra.aplica(vista)) accoes.push_back(regra.accao);
  }
  return accoes;
}

// The table itself: which rows a line runs, aliases and cumulative rows
// included, in their order.
TEST(TabelaDeComandos, RunsEveryRowThatHoldsInOrder) {
  const struct {
    std::string linha;
    std::vector<Accao> accoes;
  } casos[] = {
      {"cd jogos", {entrar_num_directorio}},
      {"CD ..", {entrar_num_directorio}},
      {"cd\\dos", {entrar_num_directorio}},
      {"cd..", {retroceder_um_directorio}},
      {"CD \\DIRECT", {entrar_num_directorio, ver_directoria}},
      {"cd dir", {entrar_num_directorio, ver_directoria}},
      {"DELAYDIR", {atraza_os_dirs, ver_directoria}},
      {"delay 100", {atraza_os_dirs}},
      {"ver", {versao_do_os}},
      {"AJUDA", {ajuda}},
      {"Help", {ajuda}},
      {"cls", {limpar_ecra}},
      {"SAIR", {sair}},
      {"exit", {sair}},
      {" dir", {ver_directoria}},
      {"xdir /p", {ver_directoria}},
      {"", {}},
      {"CD", {}},
      {"CDX", {}},
      {"CD..X", {}},
      {"VER ", {}},
      {" CLS", {}},
      {"AJUDA ME", {}},
  };
  for (const auto& caso : casos) EXPECT_EQ(accoes_para(caso.linha), caso.accoes) << caso.linha;
}

// The rows on the line as typed come before the rows on the upper-cased
// line, as the table reads: the CD test, then the upper-casing.
TEST(TabelaDeComandos, RowsOnTheTypedLineComeFirst) {
  bool ja_em_maiusculas = false;
  for (const Regra& regra : tabela_de_comandos) {
    if (regra.forma == FormaDaLinha::em_maiusculas) ja_em_maiusculas = true;
    EXPECT_FALSE(ja_em_maiusculas && regra.forma == FormaDaLinha::como_escrita);
  }
  EXPECT_TRUE(ja_em_maiusculas);
}

}  // namespace
}  // namespace quibrel
