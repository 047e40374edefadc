// The terminal console in the real program at a pseudo-terminal: UTF-8 on
// screen, data bytes drawn as a DOS screen drew them, line editing, Tab's
// list at the window's width, the key wait, type-ahead, Ctrl-C (on a huge
// listing too) and the signals that end it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pseudoterminal_teste.h"
#include "shell/opcoes.h"

namespace quibrel {
namespace {

using namespace std::chrono_literals;
using namespace teste;

const std::string prompt_raiz = "C:\\ > ";

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sessao.arrancou());
    ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  }

  /// Leaves with SAIR and checks the way out and the terminal's mode.
  void sair() {
    sessao.escrever("sair\r");
    const int estado = sessao.fim();
    ASSERT_TRUE(WIFEXITED(estado)) << sessao.saida();
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    mesmo_modo(sessao.modo(), sessao.antes);
  }

  PastaDoDisco pasta;
  SessaoTerminal sessao{pasta.caminho()};
};

TEST_F(Terminal, StartUpLinesArriveAsUtf8) {
  const std::string& saida = sessao.saida();
  EXPECT_NE(saida.find("Ficheiro de dados principal encontrado\r\n"), std::string::npos) << saida;
  EXPECT_NE(saida.find("Ficheiro de dados auxiliares não encontrado\r\n"), std::string::npos) << saida;
  EXPECT_NE(saida.find("Ficheiro de informações gerais não encontrado\r\n"), std::string::npos) << saida;
  EXPECT_EQ(saida.find('\x84'), std::string::npos);
  sair();
}

struct Passo {
  std::string tecla;
  std::string esperado;
};

/// Keys typed one step at a time, each followed by what the screen must
/// show next; then SAIR.
struct Escrita {
  const char* nome;
  std::vector<Passo> passos;
};

void PrintTo(const Escrita& escrita, std::ostream* saida) { *saida << escrita.nome; }

class TerminalEscrita : public Terminal, public ::testing::WithParamInterface<Escrita> {};

TEST_P(TerminalEscrita, ShowsWhatWasTypedForAndLeaves) {
  for (const Passo& passo : GetParam().passos) {
    sessao.escrever(passo.tecla);
    ASSERT_TRUE(sessao.esperar_por(passo.esperado)) << sessao.saida();
  }
  sair();
}

INSTANTIATE_TEST_SUITE_P(
    Escritas, TerminalEscrita,
    ::testing::Values(
        Escrita{"CdTypedInUtf8ReachesTheAccentedDirectory", {{"cd ação\r", "C:\\ação > "}}},
        // From C:\DADOS the same CD finds nothing.
        Escrita{"UpThenEnterRepeatsTheLastCommand",
                {{"cd dados\r", "C:\\DADOS > "}, {"\x1b[A\r", "Directório inválido\r\n\r\nC:\\DADOS > "}}},
        Escrita{"TabAfterCdCompletesADirectoryName", {{"cd d\t", "ADOS"}, {"\r", "C:\\DADOS > "}}},
        Escrita{"ClsClearsTheScreen", {{"cls\r", "\x1b[H\x1b[2J" + prompt_raiz}}},
        // Page keys, F5, F12, Alt- and Shift-Left: nothing typed, nothing opened.
        Escrita{"OtherKeysAreIgnoredWhole",
                {{"cd d\x1b[5~\x1b[6~\x1b[15~\x1b[24~\x1b[1;3D\x1b[1;2Dados\r", "C:\\DADOS > "}}},
        Escrita{"HomeAndEndInTheFormsOfXterm256color", {{"d dados\x1b[1~c\x1b[4~\r", "C:\\DADOS > "}}},
        // A lone Esc, once the rest of a sequence would have come.
        Escrita{"EscClearsTheLine", {{"cd nada", "cd nada"}, {"\x1b", "\x1b[J"}, {"cd dados\r", "C:\\DADOS > "}}},
        Escrita{"EscThenXOpensNothing", {{"\x1bx:bind\r", "inválido\r\n\r\n" + prompt_raiz}}},
        // Esc and Left, as rxvt sends Alt-Left: a word back.
        Escrita{"AltLeftMovesAWordBack", {{"dados\x1b\x1b[Dcd \r", "C:\\DADOS > "}}},
        Escrita{"InsertWritesOver",
                {{"cd dxxos", "cd dxxos"}, {"\x1b[D\x1b[D\x1b[D\x1b[D\x1b[2~ad\r", "C:\\DADOS > "}}}),
    [](const ::testing::TestParamInfo<Escrita>& info) { return std::string(info.param.nome); });

// At the wait the cursor stands after the question, as DOS left it, and
// goes back below it when the key comes.
TEST_F(Terminal, DirPWaitsForOneCursorKeyAndLeavesNothingBehind) {
  sessao.escrever("dir /p\r");
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .\r\n\r\n\x1b[2A\x1b[36C")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  EXPECT_EQ(sessao.modo().c_lflag & ECHO, 0u);
  sessao.escrever("\x1b[B");
  ASSERT_TRUE(sessao.esperar_por("\x1b[2B\r(continuaçao de C:\\)")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por("30 ficheiro(s)")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("sair\r");
  ASSERT_TRUE(sessao.esperar_por("Quibrel 1.0 (Emulador")) << sessao.saida();
  const int estado = sessao.fim();
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << sessao.saida();
  // Only SAIR was typed after the prompt: no code of the cursor key is left.
  const std::string depois = sessao.saida().substr(sessao.saida().rfind(prompt_raiz) + prompt_raiz.size());
  EXPECT_EQ(depois.substr(0, 4), "sair") << depois;
  EXPECT_EQ(depois.find("[B"), std::string::npos) << depois;
}

// The terminal is asked once what shape its cursor has; after Insert, and
// on the way out, the cursor gets that shape back.
TEST_F(Terminal, TheCursorGetsTheShapeTheTerminalHadBack) {
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("\x1b[2~");
  ASSERT_TRUE(sessao.esperar_por("\x1bP$q q\x1b\\\x1b[4 q")) << sessao.resto();
  sessao.escrever("\x1bP1$r2 q\x1b\\");
  sessao.escrever("ab\x1b[2~");
  ASSERT_TRUE(sessao.esperar_por("ab\x1b[2 q")) << sessao.resto();
  sessao.escrever("\x1b[2~");
  ASSERT_TRUE(sessao.esperar_por("\x1b[4 q")) << sessao.resto();
  ::kill(sessao.pid(), SIGTERM);
  sessao.fim();
  EXPECT_TRUE(sessao.saida().ends_with("\x1b[2 q")) << sessao.resto();
  mesmo_modo(sessao.modo(), sessao.antes);
}

// A paste longer than a line, pressed as one: one bell for all it drops,
// and the line of 511 characters runs.
TEST_F(Terminal, APasteIsOneEditWithOneBell) {
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever(std::string(5000, 'x') + "\r");
  ASSERT_TRUE(sessao.esperar_por("inválido\r\n\r\n" + prompt_raiz)) << sessao.resto();
  const std::string& saida = sessao.saida();
  EXPECT_EQ(std::count(saida.begin(), saida.end(), '\a'), 1) << saida.substr(0, 2000);
  sair();
}

// Esc alone is a key too: nothing follows it, so the wait for the rest of
// a sequence ends soon and the listing goes on; the next line is whole.
TEST_F(Terminal, DirPTakesALoneEscAsTheKey) {
  sessao.escrever("dir /p\r");
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("\x1b");
  ASSERT_TRUE(sessao.esperar_por("(continuaçao de C:\\)", std::chrono::seconds(2))) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sair();
}

TEST_F(Terminal, CtrlCStopsADelayedDirAndTheTerminalIsAsFound) {
  interromper_um_dir_lento(sessao, prompt_raiz);
  sair();
}

/// Ctrl-C while a CD is typed at the root drops the line: Enter then reads
/// an empty one.
void ctrl_c_larga_a_linha(SessaoTerminal& sessao) {
  sessao.escrever("cd dados");
  ASSERT_TRUE(sessao.esperar_por("cd dados")) << sessao.saida();
  sessao.escrever("\x03");
  ASSERT_TRUE(sessao.esperar_por("^C\r\n" + prompt_raiz)) << sessao.saida();
  sessao.escrever("\r");
  EXPECT_TRUE(sessao.esperar_por("inválido\r\n\r\n" + prompt_raiz)) << sessao.saida();
}

TEST_F(Terminal, CtrlCAtThePromptDropsTheLine) {
  ctrl_c_larga_a_linha(sessao);
  sair();
}

TEST_F(Terminal, CtrlCAtTheKeyWaitRestoresTheMode) {
  sessao.escrever("dir /p\r");
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("\x03");
  // Back below the question, where the listing would have gone on.
  ASSERT_TRUE(sessao.esperar_por("\r\n\r\n\x1b[2A\x1b[36C\x1b[2B\r^C\r\n\r\n" + prompt_raiz)) << sessao.saida();
  EXPECT_EQ(sessao.resto().find("continua"), std::string::npos);
  // A slow DIR shows the mode between two reads.
  interromper_um_dir_lento(sessao, prompt_raiz);
  sair();
}

/// What one command wrote at the terminal: from the line end after the
/// line typed to the next prompt.
std::string saida_do_comando(SessaoTerminal& sessao, const std::string& linha, const std::string& prompt) {
  sessao.escrever(linha + "\r");
  EXPECT_TRUE(sessao.esperar_por(linha + "\r\n")) << sessao.saida();
  const std::size_t inicio = sessao.saida().size() - sessao.resto().size();
  EXPECT_TRUE(sessao.esperar_por(prompt)) << sessao.saida();
  const std::size_t fim = sessao.saida().size() - sessao.resto().size() - prompt.size();
  return sessao.saida().substr(inicio, fim - inicio);
}

// A crafted listing: its sequences would set the window title, write the
// clipboard (OSC 52), switch to the alternate screen, hide the cursor,
// clear the screen and ask the terminal where its cursor is.
TEST(TerminalDos, DrawsTheBytesOfAListingInsteadOfObeyingThem) {
  const PastaTemporaria pasta;
  const std::string raiz = "C:\\\x1b[2J";
  escrever_ficheiro(pasta.caminho() / "DISCO.TXT",
                    "\n O volume na unidade C \x82 \x1b]0;titulo\x07\n"
                    " O n\xA3mero de s\x82rie do volume \x82 \x1b[6n\n\n" +
                        cabecalho(raiz) + "\n\x1b]52;c;ZXZpbA==\x07\n\x1b[?1049h\x1b[?25l\nA\tB\n" +
                        std::string(40, '\x07') + "\n\n" + bloco(raiz + "\\\x1b[31mVERMELHO", 1) +
                        bloco(raiz + "\\\x07SINO", 1) + totais);
  escrever_ficheiro(pasta.caminho() / "VER.TXT", "\x1b]52;c;b3V0cm8=\x07\x07\x1b[?1049h\n");
  SessaoTerminal sessao(pasta.caminho());
  ASSERT_TRUE(sessao.arrancou());
  const std::string prompt = "C:\\←[2J > ";
  ASSERT_TRUE(sessao.esperar_por(prompt)) << sessao.saida();

  const std::string dir = saida_do_comando(sessao, "dir", prompt);
  for (const char* desenhado : {" O volume na unidade C é ←]0;titulo\x07\r\n", " é ←[6n\r\n", "Directório de C:\\←[2J\r\n",
                                "←]52;c;ZXZpbA==•\r\n", "←[?1049h←[?25l\r\n", "A       B\r\n"}) {
    EXPECT_NE(dir.find(desenhado), std::string::npos) << desenhado << "\n" << dir;
  }
  // The first BEL rang in the volume line: the 40 of this line are drawn.
  std::string bolas;
  for (int i = 0; i < 40; ++i) bolas += "•";
  EXPECT_NE(dir.find("\r\n" + bolas + "\r\n"), std::string::npos) << dir;
  const std::string ver = saida_do_comando(sessao, "ver", prompt);
  EXPECT_EQ(ver.substr(0, ver.find("\r\n")), "←]52;c;b3V0cm8=\x07•←[?1049h");
  // Each command rings once, and sends no escape sequence at all.
  for (const std::string* comando : {&dir, &ver}) {
    EXPECT_EQ(std::count(comando->begin(), comando->end(), '\x07'), 1) << *comando;
    EXPECT_EQ(comando->find('\x1b'), std::string::npos) << *comando;
  }

  // The Tab list draws the names too, and never rings; its columns count
  // the names' bytes, each drawn in one place.
  sessao.escrever("cd \t");
  EXPECT_TRUE(sessao.esperar_por("\r\n•SINO          ←[31mVERMELHO\r\n")) << sessao.saida();
  sessao.escrever("\x03");
  ASSERT_TRUE(sessao.esperar_por("^C\r\n" + prompt)) << sessao.saida();
  sessao.escrever("sair\r");
  sessao.fim();
  for (const char* obedecido : {"\x1b]", "\x1b[2J", "\x1b[6n", "\x1b[?1049h", "\x1b[?25l", "\x1b[31m"}) {
    EXPECT_EQ(sessao.saida().find(obedecido), std::string::npos) << obedecido;
  }
}

// Keys typed while a command runs are not echoed into its output; they
// wait for the next prompt, as in a DOS keyboard buffer.
TEST_F(Terminal, KeysTypedDuringACommandWaitForThePrompt) {
  sessao.escrever("delay 50\r");
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("dir\r");
  ASSERT_TRUE(sessao.esperar_por("rio de C:\\\r\n")) << sessao.saida();
  sessao.escrever("cd dados\r");
  ASSERT_TRUE(sessao.esperar_por("30 ficheiro(s)")) << sessao.saida();
  EXPECT_EQ(sessao.saida().find("cd dados"), std::string::npos) << sessao.saida();
  EXPECT_TRUE(sessao.esperar_por(prompt_raiz + "cd dados\r\nC:\\DADOS > ")) << sessao.saida();
  sair();
}

// The line editor reads UTF-8 whatever the locale says.
TEST(TerminalLocale, ReadsUtf8InTheCLocaleToo) {
  const PastaDoDisco pasta;
  SessaoTerminal sessao(pasta.caminho(), OpcoesTerminal{.lc_all = "C"});
  ASSERT_TRUE(sessao.arrancou());
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("cd ação\r");
  EXPECT_TRUE(sessao.esperar_por("C:\\ação > ")) << sessao.saida();
  sessao.escrever("sair\r");
  EXPECT_EQ(sessao.fim(), 0);
}

// Tab's list of six names, 8 characters each, in columns of 10 for the
// window's width as it is when Tab is pressed; the line editor wraps the
// line at the new width too.
TEST(TerminalTab, ListsAndWrapsForTheWindowsWidth) {
  const PastaTemporaria pasta;
  std::string listagem = inicio_da_listagem + bloco("C:\\", 1);
  for (const char* nome : {"EDUARDO5", "ANTONIO1", "CARLOS03", "FILIPE06", "BERNARD2", "DUARTE04"}) {
    listagem += bloco(std::string("C:\\") + nome, 1);
  }
  escrever_ficheiro(pasta.caminho() / "DISCO.TXT", listagem + totais);
  SessaoTerminal sessao(pasta.caminho());
  ASSERT_TRUE(sessao.arrancou());
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("cd \t");
  EXPECT_TRUE(sessao.esperar_por("cd \r\nANTONIO1  BERNARD2  CARLOS03  DUARTE04  EDUARDO5  FILIPE06\r\n"))
      << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz + "cd ")) << sessao.saida();
  sessao.redimensionar(30);
  sessao.escrever("\t");
  EXPECT_TRUE(sessao.esperar_por("\r\nANTONIO1  CARLOS03  EDUARDO5\r\nBERNARD2  DUARTE04  FILIPE06\r\n"))
      << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz + "cd ")) << sessao.saida();
  // 39 characters on 30 columns: going to the line's start goes up a row.
  sessao.escrever(std::string(30, 'x'));
  ASSERT_TRUE(sessao.esperar_por("xxxxx")) << sessao.saida();
  sessao.escrever("\x01");
  EXPECT_TRUE(sessao.esperar_por("\x1b[A")) << sessao.saida();
  sessao.escrever("\x03");
  ASSERT_TRUE(sessao.esperar_por("^C\r\n" + prompt_raiz)) << sessao.saida();
  sessao.escrever("sair\r");
  EXPECT_EQ(sessao.fim(), 0);
}

/// How many bytes the process `pid` has read so far.
std::uint64_t bytes_lidos(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string chave;
  std::uint64_t valor = 0;
  while (io >> chave >> valor) {
    if (chave == "rchar:") return valor;
  }
  return 0;
}

// A 40 GB listing (sparse: it takes no room) after a small root block:
// every search of it stops at Ctrl-C and gives a fresh prompt.
TEST(TerminalGigante, CtrlCStopsEverySearchOfAHugeListing) {
  const PastaTemporaria pasta;
  const auto disco = pasta.caminho() / "DISCO.TXT";
  escrever_ficheiro(disco, inicio_da_listagem + bloco("C:\\", 1));
  std::filesystem::resize_file(disco, std::uint64_t{40} << 30);
  SessaoTerminal sessao(pasta.caminho());
  ASSERT_TRUE(sessao.arrancou());
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  struct Procura {
    const char* nome;
    const char* linha;
  };
  for (const Procura& procura : {Procura{"cd", "cd nada\r"}, Procura{"tab", "cd n\t"}, Procura{"dir", "dir\r"},
                                 Procura{"ver", "ver\r"}}) {
    const std::uint64_t antes = bytes_lidos(sessao.pid());
    sessao.escrever(procura.linha);
    // Well into the search, which takes half a minute to read to its end.
    const auto limite = Relogio::now() + guarda;
    while (bytes_lidos(sessao.pid()) < antes + (std::uint64_t{64} << 20) && Relogio::now() < limite) {
      sessao.esperar_por("\x01", 10ms);
    }
    const auto ctrl_c = Relogio::now();
    sessao.escrever("\x03");
    EXPECT_TRUE(sessao.esperar_por("^C\r\n" + prompt_raiz, 10s)) << procura.nome << sessao.saida();
    // A search cut short is no failed one: no bell before "^C".
    EXPECT_EQ(sessao.saida().find('\a'), std::string::npos) << procura.nome;
    // How soon the prompt came, for the record; the test asks only that it
    // come long before the search could have ended.
    ::testing::Test::RecordProperty(
        std::string("ms_ate_ao_prompt_") + procura.nome,
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - ctrl_c).count()));
  }
  sessao.escrever("sair\r");
  EXPECT_EQ(sessao.fim(), 0);
}

struct SinalDeFim {
  int sinal;
  bool na_tecla;
};

std::string nome_de(const SinalDeFim& caso) {
  const char* nome = caso.sinal == SIGTERM  ? "Sigterm"
                     : caso.sinal == SIGHUP ? "Sighup"
                     : caso.sinal == SIGQUIT ? "Sigquit"
                     : caso.sinal == SIGABRT ? "Sigabrt"
                                             : "Sigsegv";
  return std::string(nome) + (caso.na_tecla ? "AtTheKeyWait" : "AtThePrompt");
}

void PrintTo(const SinalDeFim& caso, std::ostream* saida) { *saida << nome_de(caso); }

class TerminalAoSinal : public Terminal, public ::testing::WithParamInterface<SinalDeFim> {};

// At the prompt Insert has made the cursor an underline first: the way out
// gives the terminal its own shape back.
TEST_P(TerminalAoSinal, PutsTheTerminalBackAndEndsBySignal) {
  if (GetParam().na_tecla) {
    sessao.escrever("dir /p\r");
    ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .")) << sessao.saida();
  } else {
    sessao.escrever("\x1b[2~");
    ASSERT_TRUE(sessao.esperar_por("\x1b[4 q")) << sessao.saida();
  }
  ASSERT_TRUE(sessao.esperar_modo_cru());
  ::kill(sessao.pid(), GetParam().sinal);
  const int estado = sessao.fim();
  ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
  EXPECT_EQ(WTERMSIG(estado), GetParam().sinal);
  mesmo_modo(sessao.modo(), sessao.antes);
  if (!GetParam().na_tecla) {
    EXPECT_NE(sessao.resto().find("\x1b[0 q"), std::string::npos) << sessao.resto();
  }
}

INSTANTIATE_TEST_SUITE_P(Sinais, TerminalAoSinal,
                         ::testing::Values(SinalDeFim{SIGTERM, false}, SinalDeFim{SIGTERM, true},
                                           SinalDeFim{SIGHUP, false}, SinalDeFim{SIGHUP, true},
                                           SinalDeFim{SIGQUIT, false}, SinalDeFim{SIGQUIT, true},
                                           SinalDeFim{SIGABRT, false}, SinalDeFim{SIGSEGV, true}),
                         [](const ::testing::TestParamInfo<SinalDeFim>& info) { return nome_de(info.param); });

// With none of the data files, one line on standard error says how to get
// a picture, between the start-up lines and the prompt; with one, nothing.
TEST(TerminalSemDados, AHintFollowsTheStartUpLines) {
  const PastaTemporaria vazia;
  SessaoTerminal sessao(vazia.caminho());
  ASSERT_TRUE(sessao.arrancou());
  ASSERT_TRUE(sessao.esperar_por("Ficheiro de informações gerais não encontrado\r\n")) << sessao.saida();
  std::string dica = dica_sem_ficheiros(disco_de_exemplo([](std::string_view pasta) {
    std::error_code erro;
    return std::filesystem::is_directory(pasta, erro);
  }));
  EXPECT_TRUE(std::filesystem::is_directory(dica.substr(dica.rfind(' ') + 1, dica.size() - dica.rfind(' ') - 2)))
      << dica;
  dica.insert(dica.size() - 1, "\r");
  EXPECT_TRUE(sessao.esperar_por(dica + prompt_raiz)) << sessao.saida();
  sessao.escrever("sair\r");
  EXPECT_EQ(sessao.fim(), 0) << sessao.saida();

  const PastaDoDisco pasta;
  SessaoTerminal com_disco(pasta.caminho());
  ASSERT_TRUE(com_disco.esperar_por(prompt_raiz)) << com_disco.saida();
  EXPECT_EQ(com_disco.saida().find("quibrel-mkdisco"), std::string::npos) << com_disco.saida();
  com_disco.escrever("sair\r");
  EXPECT_EQ(com_disco.fim(), 0) << com_disco.saida();
}

/// Keys typed one step at a time on a disk of its own, each followed by
/// what the screen must show next; then SAIR.
struct EscritaNoDisco {
  const char* nome;
  std::vector<std::pair<std::string, std::string>> ficheiros;
  std::vector<Passo> passos;
};

void PrintTo(const EscritaNoDisco& escrita, std::ostream* saida) { *saida << escrita.nome; }

class TerminalNoDisco : public ::testing::TestWithParam<EscritaNoDisco> {};

TEST_P(TerminalNoDisco, ShowsWhatWasTypedForAndLeaves) {
  const PastaTemporaria pasta;
  for (const auto& [nome, conteudo] : GetParam().ficheiros) escrever_ficheiro(pasta.caminho() / nome, conteudo);
  SessaoTerminal sessao(pasta.caminho());
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  for (const Passo& passo : GetParam().passos) {
    sessao.escrever(passo.tecla);
    ASSERT_TRUE(sessao.esperar_por(passo.esperado)) << sessao.saida();
  }
  sessao.escrever("\x15sair\r");
  EXPECT_EQ(sessao.fim(), 0) << sessao.saida();
}

INSTANTIATE_TEST_SUITE_P(
    Escritas, TerminalNoDisco,
    ::testing::Values(
        // VER.TXT ends without a line end: the prompt stands after its text,
        // and the line editor counts from there, so Home goes where the line
        // begins.
        EscritaNoDisco{"APromptAfterALineWithoutItsEndIsEditedWhereItStands",
                       {{"VER.TXT", "Info sem fim"}},
                       {{"ver\r", "Info sem fim" + prompt_raiz},
                        {"dir", "dir"},
                        {"\x1b[H", "\r\x1b[18C"},
                        {"Q", "Qdir\r\x1b[19C"}}},
        // A name with a NUL byte in it completes whole, and CD then finds it;
        // the NUL is drawn as the blank a DOS screen showed for it.
        EscritaNoDisco{"ANameWithANulCompletesWhole",
                       {{"DISCO.TXT", inicio_da_listagem + bloco("C:\\", 1) +
                                          bloco(std::string("C:\\NUL\0X", 8), 1) + totais}},
                       {{"cd n\t", "UL X"}, {"\r", "C:\\NUL X > "}}}),
    [](const ::testing::TestParamInfo<EscritaNoDisco>& info) { return std::string(info.param.nome); });

// Ctrl-C during the waits of the start-up shows "^C" and cuts them short;
// the start-up goes on to its prompt.
TEST(TerminalArranque, CtrlCDuringTheStartUpWaitsIsShown) {
  const PastaDoDisco pasta;
  SessaoTerminal sessao(pasta.caminho());
  ASSERT_TRUE(sessao.esperar_por("Quibrel 1.0")) << sessao.saida();
  sessao.escrever("\x03");
  EXPECT_TRUE(sessao.esperar_por("^C\r\n")) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("sair\r");
  EXPECT_EQ(sessao.fim(), 0) << sessao.saida();
}

// A terminal left non-blocking fills up under a long DIR that nobody reads
// for a while: the output waits, and all of it comes.
TEST(TerminalSemBloquear, ALongDirWaitsForAFullTerminal) {
  const PastaTemporaria pasta;
  escrever_ficheiro(pasta.caminho() / "DISCO.TXT", inicio_da_listagem + bloco("C:\\", 5000) + totais);
  SessaoTerminal sessao(pasta.caminho(), OpcoesTerminal{.sem_bloquear = true});
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  sessao.escrever("dir\r");
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(sessao.esperar_por("F5000.TXT")) << sessao.resto().substr(0, 200);
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.resto().substr(0, 200);
  sessao.escrever("sair\r");
  const int estado = sessao.fim();
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
  mesmo_modo(sessao.modo(), sessao.antes);
}

// Ctrl-\\ after `ulimit -c unlimited`: the program ends by SIGQUIT with the
// terminal put back and writes no core file into the data folder.
TEST(TerminalSigquit, LeavesNoCoreFile) {
  const PastaDoDisco pasta;
  SessaoTerminal sessao(pasta.caminho(), OpcoesTerminal{.com_core = true});
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  ASSERT_TRUE(sessao.esperar_modo_cru());
  sessao.escrever("\x1c");
  const int estado = sessao.fim();
  ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
  EXPECT_EQ(WTERMSIG(estado), SIGQUIT);
  EXPECT_FALSE(WCOREDUMP(estado));
  for (const auto& entrada : std::filesystem::directory_iterator(pasta.caminho())) {
    EXPECT_EQ(entrada.path().filename().string().find("core"), std::string::npos) << entrada.path();
  }
  mesmo_modo(sessao.modo(), sessao.antes);
}

// A terminal that cannot move its cursor gets no line editor: the line is
// read as the terminal hands it over, typed and erased by the terminal, and
// Ctrl-D on an empty line ends the input.
TEST(TerminalBurro, UnderTermDumbTheTerminalsOwnLineRunsTheSession) {
  const PastaDoDisco pasta;
  SessaoTerminal sessao(pasta.caminho(), OpcoesTerminal{.term = "dumb"});
  ASSERT_TRUE(sessao.esperar_por(prompt_raiz)) << sessao.saida();
  mesmo_modo(sessao.modo(), sessao.antes);
  sessao.escrever("cd dadox\x7fs\r");
  ASSERT_TRUE(sessao.esperar_por("C:\\DADOS > ")) << sessao.saida();
  sessao.escrever("cd \\ação\r");
  ASSERT_TRUE(sessao.esperar_por("C:\\ação > ")) << sessao.saida();
  sessao.escrever("\x04");
  EXPECT_TRUE(sessao.esperar_por("Quibrel 1.0 (Emulador de FAT's extruturadas)\r\n")) << sessao.saida();
  const int estado = sessao.fim();
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << sessao.saida();
  EXPECT_EQ(sessao.saida().find("\x1b["), std::string::npos) << sessao.saida();
  mesmo_modo(sessao.modo(), sessao.antes);
}

}  // namespace
}  // namespace quibrel
