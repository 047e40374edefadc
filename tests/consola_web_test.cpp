// The web page's console over a recording page: keys taken whole wherever
// the page's batches end, "^C" shown once for each Ctrl-C, and output sent
// in pieces with data bytes drawn.

#include "web/consola_web.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <utility>

#include "falsos/ficheiros_memoria.h"
#include "falsos/pagina_memoria.h"
#include "listagens_teste.h"
#include "disk/estado_shell.h"
#include "shell/sessao.h"

namespace quibrel {
namespace {

using namespace teste;

// Counts matches that don't overlap, since each search resumes after the whole of the last match:
// "aa" is found once in "aaa". `parte` must not be empty, or the search would never move on.
std::size_t vezes(const std::string& texto, std::string_view parte) {
  std::size_t n = 0;
  for (auto i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + parte.size())) ++n;
  return n;
}

// `consola` is built from `pagina` and `conversor`, so it has to be declared after both: members
// are initialised in the order they stand here.
struct Teclado {
  PaginaMemoria pagina;
  ConversorCp860 conversor = ConversorCp860::criar();
  ConsolaWeb consola{pagina, conversor};

  explicit Teclado(std::deque<std::string> lotes) : pagina(std::move(lotes)) {}

  // Reads one line with no completion behind Tab. An empty optional means the input ended, which
  // an empty line does not.
  std::optional<std::string> linha(std::size_t maximo = 127) {
    return consola.ler_linha("C:\\ > ", Completador{}, maximo);
  }
};

struct Lotes {
  const char* nome;
  std::deque<std::string> lotes;
  std::string linha;
  friend void PrintTo(const Lotes& caso, std::ostream* saida) { *saida << caso.nome; }
};

class TeclasInteiras : public ::testing::TestWithParam<Lotes> {};

TEST_P(TeclasInteiras, WhereverTheBatchesEnd) {
  Teclado teclado(GetParam().lotes);
  // The limit is raised from the default 127 so that the paste of 5000 characters fits whole.
  EXPECT_EQ(teclado.linha(8000), GetParam().linha);
}

INSTANTIATE_TEST_SUITE_P(
    ConsolaWeb, TeclasInteiras,
    ::testing::Values(Lotes{"OneBatch", {"dir\r"}, "dir"},
                      Lotes{"ACursorKeyAmidText", {"cd x\x1b[Dy\r"}, "cd yx"},
                      Lotes{"KeysOfTheirOwn", {"xy", "\x1b[H", "z\r"}, "zxy"},
                      Lotes{"TwoDeletesInARow", {"abc\x1b[D\x1b[D\x1b[3~\x1b[3~\r"}, "a"},
                      Lotes{"UTF8ToCodePage860", {"cd ", "ção\r"}, "cd \x87\x84o"},
                      Lotes{"APasteLongerThanOneRead", {std::string(5000, 'x') + "\r"}, std::string(5000, 'x')},
                      // Esc alone in a batch of its own is the whole key.
                      Lotes{"EscInABatchOfItsOwn", {"cd dos", "\x1b", "dir\r"}, "dir"},
                      Lotes{"EscThenALetterInOneBatch", {"cd dos\x1b" "dir\r"}, "dir"},
                      Lotes{"EscEscThenALetterInOneBatch", {"cd dos\x1b\x1b" "dir\r"}, "dir"},
                      Lotes{"AltLeftAsRxvtSendsIt", {"dos\x1b\x1b[Dcd \r"}, "cd dos"},
                      Lotes{"ADecomposedAccent", {"cafe", "\xCC\x81\r"}, "caf\x82"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ConsolaWeb, CtrlCAtTheLineDropsItAndShowsAFreshPrompt) {
  Teclado teclado({"cd nada", std::string(PaginaMemoria::ctrl_c_premido), "dir\r"});
  // One call covers both attempts: Ctrl-C does not make it return, and the line it gives is the
  // one typed at the second prompt.
  EXPECT_EQ(teclado.linha(), "dir");
  const std::string& ecra = teclado.pagina.ecra;
  EXPECT_EQ(vezes(ecra, "^C"), 1u) << ecra;
  EXPECT_NE(ecra.find("C:\\ > cd nada^C\r\n"), std::string::npos) << ecra;
  EXPECT_TRUE(ecra.ends_with("C:\\ > dir\r\n")) << ecra;
}

// A paste past the limit is one edit: drawn in one write, one bell; the
// line typed after its Enter is the next line.
TEST(ConsolaWeb, APasteIsDrawnInOneWriteWithOneBell) {
  Teclado teclado({std::string(5000, 'x') + "\rver\r"});
  EXPECT_EQ(teclado.linha(511), std::string(511, 'x'));
  EXPECT_EQ(vezes(teclado.pagina.ecra, "\a"), 1u);
  // The prompt, then the paste.
  EXPECT_EQ(teclado.pagina.escritas.size(), 2u);
  EXPECT_EQ(teclado.linha(), "ver");
}

// Ctrl-C while Tab searches: the search gives up, no bell rings, and the
// line is dropped with one "^C" after it, as at the prompt.
TEST(ConsolaWeb, CtrlCDuringATabSearchDropsTheLine) {
  Teclado teclado({"cd x\t", "dir\r"});
  // Asked once as the keys come, then by the search.
  teclado.pagina.ctrl_c_daqui_a_perguntas = 2;
  const Completador procura = [&](std::string_view) -> std::optional<Completacao> {
    teclado.consola.interrompido();
    return std::nullopt;
  };
  EXPECT_EQ(teclado.consola.ler_linha("C:\\ > ", procura, 127), "dir");
  const std::string& ecra = teclado.pagina.ecra;
  EXPECT_EQ(vezes(ecra, "^C"), 1u) << ecra;
  EXPECT_NE(ecra.find("C:\\ > cd x^C\r\nC:\\ > dir"), std::string::npos) << ecra;
  EXPECT_EQ(ecra.find('\a'), std::string::npos) << ecra;
}

TEST(ConsolaWeb, CtrlDOnAnEmptyLineEndsTheInput) {
  Teclado teclado({"\x04"});
  EXPECT_EQ(teclado.linha(), std::nullopt);
}

/// Two DIRs of `entradas` files after `delay`; Ctrl-C as `pagina` was told
/// to bring it once start-up is over.
std::string dois_dir(PaginaMemoria& pagina, const std::string& delay, int entradas) {
  pagina.lotes = {delay + "\r", "dir\r", "dir\r", "exit\r"};
  const ConversorCp860 conversor = ConversorCp860::criar();
  ConsolaWeb consola(pagina, conversor);
  FicheirosMemoria ficheiros({{"DISCO.TXT", inicio_da_listagem + bloco("C:\\", entradas) + totais}});
  Shell shell(consola, ficheiros);
  // The countdowns are taken out and zeroed while start-up runs, or its own waits and questions
  // would use them up before the first DIR.
  const int esperas = std::exchange(pagina.ctrl_c_daqui_a_esperas, 0);
  const int perguntas = std::exchange(pagina.ctrl_c_daqui_a_perguntas, 0);
  arranque(shell);
  // Start-up text still held has to reach the page before the screen is cleared, or it would turn
  // up in the text returned.
  consola.descarregar();
  pagina.ecra.clear();
  pagina.ctrl_c_daqui_a_esperas = esperas;
  pagina.ctrl_c_daqui_a_perguntas = perguntas;
  while (passo_do_ciclo(shell)) {
  }
  consola.descarregar();
  return pagina.ecra;
}

struct Paragem {
  const char* nome;
  const char* delay;
  int entradas;
  int esperas;
  int perguntas;
  /// Where "^C" shows: after the lines listed before it, even those still
  /// held when it was seen.
  const char* onde;
  friend void PrintTo(const Paragem& caso, std::ostream* saida) { *saida << caso.nome; }
};

class CtrlCNumaListagem : public ::testing::TestWithParam<Paragem> {};

// Every line of the listing asks again after Ctrl-C; the screen shows it
// once, where it was seen, and the next DIR runs to its end.
TEST_P(CtrlCNumaListagem, ShowsCtrlCOnce) {
  const Paragem& caso = GetParam();
  PaginaMemoria pagina;
  pagina.ctrl_c_daqui_a_esperas = caso.esperas;
  pagina.ctrl_c_daqui_a_perguntas = caso.perguntas;
  const std::string ecra = dois_dir(pagina, caso.delay, caso.entradas);
  // The last file and the total each show once in two DIRs only if the first was cut short and the
  // second ran to its end.
  const std::string ultima = " F" + std::to_string(caso.entradas) + ".TXT\n";
  const std::string total = std::to_string(caso.entradas) + " ficheiro(s)";
  EXPECT_EQ(vezes(ecra, "^C"), 1u) << ecra.substr(0, 2000);
  EXPECT_NE(ecra.find(caso.onde), std::string::npos) << ecra.substr(0, 2000);
  EXPECT_EQ(vezes(ecra, ultima), 1u) << ecra.substr(0, 2000);
  EXPECT_EQ(vezes(ecra, total), 1u) << ecra.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(ConsolaWeb, CtrlCNumaListagem,
                         ::testing::Values(Paragem{"DuringADelay", "delay 100", 20, 8, 0, " F6.TXT\n^C\r\n"},
                                           Paragem{"WithoutDelay", "delay 0", 20000, 0, 10, ".TXT\n^C\r\n"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Keys typed ahead of a DIR that Ctrl-C stops are dropped with it, as a
// terminal drops them: the VER typed behind the DIR does not run.
TEST(ConsolaWeb, CtrlCDropsTheKeysTypedAheadOfTheListing) {
  PaginaMemoria pagina;
  pagina.ctrl_c_daqui_a_perguntas = 5;
  pagina.lotes = {"dir\rver\r", "exit\r"};
  const ConversorCp860 conversor = ConversorCp860::criar();
  ConsolaWeb consola(pagina, conversor);
  FicheirosMemoria ficheiros({{"DISCO.TXT", inicio_da_listagem + bloco("C:\\", 5000) + totais},
                              {"VER.TXT", "Disco de teste\n"}});
  Shell shell(consola, ficheiros);
  while (passo_do_ciclo(shell)) {
  }
  consola.descarregar();
  EXPECT_EQ(vezes(pagina.ecra, "^C"), 1u);
  EXPECT_EQ(pagina.ecra.find("Disco de teste"), std::string::npos) << pagina.ecra.substr(pagina.ecra.size() - 300);
  EXPECT_EQ(pagina.ecra.find("C:\\ > ver"), std::string::npos);
}

// Whenever the page says its screen is behind, the console waits for it
// before it sends more: a listing cannot run ahead of the screen.
TEST(ConsolaWeb, WaitsForTheScreenWheneverItIsBehind) {
  PaginaMemoria pagina;
  pagina.atrasado_a_cada = 2;
  const std::string ecra = dois_dir(pagina, "delay 0", 20000);
  EXPECT_GT(pagina.atrasos, 3);
  EXPECT_EQ(pagina.esperas_pelo_ecra, pagina.atrasos);
  EXPECT_NE(ecra.find("20000 ficheiro(s)"), std::string::npos);
}

// DIR /P's wait: the cursor stands after the question, and goes back
// below it once the key comes.
TEST(ConsolaWeb, AtTheKeyWaitTheCursorStandsAfterTheQuestion) {
  Teclado teclado({"x"});
  teclado.consola.escrever("Prima uma tecla para continuar . . .\n\n");
  teclado.consola.esperar_tecla();
  EXPECT_EQ(teclado.pagina.ecra, "Prima uma tecla para continuar . . .\n\n\x1b[2A\x1b[36C\x1b[2B\r");
}

TEST(ConsolaWeb, CtrlCAtTheKeyWaitIsShownOnceAndEndsTheWait) {
  Teclado teclado({std::string(PaginaMemoria::ctrl_c_premido)});
  teclado.consola.esperar_tecla();
  teclado.consola.esperar_tecla();
  // The Ctrl-C already seen still holds here: neither the second key wait nor this delay shows it
  // again, and no wait reaches the page.
  teclado.consola.esperar(100);
  EXPECT_EQ(teclado.pagina.ecra, "^C\r\n");
  EXPECT_TRUE(teclado.pagina.esperas.empty());
}

TEST(ConsolaWeb, SendsALongListingInPiecesDrawnAsADosScreen) {
  Teclado teclado({"\r"});
  const std::string linha = "01-02-1993  10:00 \x1b[2J\x07\x07 \x87\n";
  std::string esperado;
  for (int i = 0; i < 10000; ++i) {
    teclado.consola.escrever(linha);
    // Only the very first BEL rings. The later ones are drawn, even across separate writes,
    // because no line is read in between.
    esperado += i == 0 ? "01-02-1993  10:00 ←[2J\a• ç\n" : "01-02-1993  10:00 ←[2J•• ç\n";
  }
  // Reading a line sends out what is still held, then adds its prompt, so the listing is only the
  // start of the screen.
  teclado.linha();
  // Not the whole screen in a failure's message: it is 270 KB.
  EXPECT_TRUE(teclado.pagina.ecra.starts_with(esperado)) << teclado.pagina.ecra.substr(0, 200);
  // Each line is 27 data bytes, 270,000 in all, which is more than four pieces of 64 KiB.
  EXPECT_GT(teclado.pagina.escritas.size(), 4u);
  const auto maior = std::max_element(teclado.pagina.escritas.begin(), teclado.pagina.escritas.end(),
                                      [](const auto& a, const auto& b) { return a.size() < b.size(); });
  // A data byte grows to at most three bytes of UTF-8 when drawn, as ← and • do, hence three times
  // 64 KiB.
  EXPECT_LE(maior->size(), 3u * 64 * 1024);
}

}  // namespace
}  // namespace quibrel
