// The line editor of every console that edits lines: what the keys do to
// the line, and what a terminal shows after it has drawn what the editor
// sent.

#include "editor/editor_teclas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "texto/tecla.h"

namespace quibrel {
namespace {

/// Just enough of a terminal to see what the editor leaves on screen:
/// characters in cells, CR, LF, cursor up and right, erase to the end of
/// the screen, CLS, the cursor's shape, the bell, the wait at the right
/// edge before a wrap, and a window made narrower or wider as xterm does it
/// (rows cut, nothing reflowed).
class EcraDeTeste {
 public:
  explicit EcraDeTeste(std::size_t largura) : largura_(largura) {}

  void receber(std::string_view bytes) {
    while (!bytes.empty()) {
      const char c = bytes.front();
      if (c == '\x1b') {
        bytes.remove_prefix(1 + sequencia(bytes.substr(1)));
        continue;
      }
      bytes.remove_prefix(1);
      if (c == '\r') {
        coluna_ = 0;
        a_espera_ = false;
      } else if (c == '\n') {
        ++linha_;
        a_espera_ = false;
      } else if (c == '\a') {
        ++campainhas;
      } else {
        // A UTF-8 character takes one cell, whatever its length.
        std::string caracter(1, c);
        while (!bytes.empty() && (static_cast<unsigned char>(bytes.front()) & 0xC0) == 0x80) {
          caracter.push_back(bytes.front());
          bytes.remove_prefix(1);
        }
        escrever(caracter);
      }
    }
  }

  /// Row `n` without its trailing blanks.
  std::string linha(std::size_t n) const {
    if (n >= celulas_.size()) return {};
    std::vector<std::string> celulas = celulas_[n];
    while (!celulas.empty() && celulas.back() == " ") celulas.pop_back();
    std::string texto;
    for (const std::string& celula : celulas) texto += celula;
    return texto;
  }
  std::size_t linha_do_cursor() const { return linha_; }
  std::size_t coluna_do_cursor() const { return coluna_; }
  std::size_t linhas() const { return celulas_.size(); }
  void redimensionar(std::size_t largura) {
    largura_ = largura;
    for (auto& linha : celulas_) {
      if (linha.size() > largura) linha.resize(largura);
    }
    coluna_ = std::min(coluna_, largura - 1);
    a_espera_ = false;
  }
  int campainhas = 0;
  /// The last shape asked for (DECSCUSR); 0 is the terminal's default.
  int forma_do_cursor = 0;
  /// Questions to the terminal (DCS strings).
  int perguntas = 0;

 private:
  void escrever(const std::string& caracter) {
    if (a_espera_) {
      ++linha_;
      coluna_ = 0;
      a_espera_ = false;
    }
    celula(linha_, coluna_) = caracter;
    if (coluna_ + 1 == largura_) {
      a_espera_ = true;
    } else {
      ++coluna_;
    }
  }

  std::string& celula(std::size_t linha, std::size_t coluna) {
    if (celulas_.size() <= linha) celulas_.resize(linha + 1);
    if (celulas_[linha].size() <= coluna) celulas_[linha].resize(coluna + 1, " ");
    return celulas_[linha][coluna];
  }

  /// Obeys the CSI sequence after an ESC; how many bytes it took.
  std::size_t sequencia(std::string_view resto) {
    if (!resto.empty() && resto.front() == 'P') {
      // A question to the terminal (DCS), which draws nothing.
      const std::size_t fim = resto.find("\x1b\\");
      EXPECT_NE(fim, std::string_view::npos) << "a DCS string without its end";
      ++perguntas;
      return fim == std::string_view::npos ? resto.size() : fim + 2;
    }
    EXPECT_FALSE(resto.empty() || resto.front() != '[') << "not a CSI sequence";
    std::size_t fim = 1;
    while (fim < resto.size() && (resto[fim] < 0x40 || resto[fim] > 0x7E)) ++fim;
    const std::string parametro(resto.substr(1, fim - 1));
    const std::size_t n = parametro.empty() || parametro == " " ? (resto[fim] == 'q' ? 0 : 1) : std::stoul(parametro);
    a_espera_ = false;
    switch (resto[fim]) {
      case 'A':
        EXPECT_LE(n, linha_) << "the cursor left the screen";
        linha_ -= std::min(n, linha_);
        break;
      case 'C':
        coluna_ = std::min(coluna_ + n, largura_ - 1);
        break;
      case 'H':
        linha_ = coluna_ = 0;
        break;
      case 'q':
        EXPECT_EQ(parametro.back(), ' ') << "not DECSCUSR";
        forma_do_cursor = static_cast<int>(n);
        break;
      case 'J':
        if (parametro == "2") {
          celulas_.clear();
          break;
        }
        if (linha_ < celulas_.size()) {
          celulas_.resize(linha_ + 1);
          if (celulas_[linha_].size() > coluna_) celulas_[linha_].resize(coluna_);
        }
        break;
      default:
        ADD_FAILURE() << "unexpected sequence ESC " << resto.substr(0, fim + 1);
    }
    return fim + 1;
  }

  std::size_t largura_;
  std::vector<std::vector<std::string>> celulas_;
  std::size_t linha_ = 0;
  std::size_t coluna_ = 0;
  bool a_espera_ = false;
};

constexpr std::string_view esquerda = "\x1b[D";
constexpr std::string_view direita = "\x1b[C";
constexpr std::string_view acima = "\x1b[A";
constexpr std::string_view abaixo = "\x1b[B";
constexpr std::string_view backspace = "\x7f";
constexpr std::string_view enter = "\r";
constexpr std::string_view inicio = "\x1b[H";
constexpr std::string_view insert = "\x1b[2~";
constexpr std::string_view f1 = "\x1bOP";
constexpr std::string_view f3 = "\x1bOR";
constexpr std::string_view f8 = "\x1b[19~";
constexpr std::string_view ctrl_esquerda = "\x1b[1;5D";
constexpr std::string_view ctrl_direita = "\x1b[1;5C";

/// An editor on a test screen, with a line started after `prompt`.
class Editor : public ::testing::Test {
 protected:
  void comecar(std::string_view prompt = "C:\\ > ", std::size_t maximo = 511, Completador completador = {}) {
    completar = std::move(completador);
    std::string enviado;
    editor.comecar(prompt, completar, maximo, largura, coluna, enviado);
    ecra.receber(enviado);
  }
  /// Each key, as the widget sends it; the result of the last.
  EditorDeTeclas::Resultado teclar(const std::vector<std::string_view>& teclas) {
    auto resultado = EditorDeTeclas::Resultado::continua;
    for (const std::string_view tecla : teclas) {
      std::string enviado;
      resultado = editor.tecla(tecla, enviado);
      ecra.receber(enviado);
    }
    return resultado;
  }
  /// Types `texto` one character at a time.
  void escrever(std::string_view texto) {
    for (const char c : texto) teclar({std::string_view(&c, 1)});
  }
  void escrever_linha(std::string_view texto) {
    comecar();
    escrever(texto);
    ASSERT_EQ(teclar({enter}), EditorDeTeclas::Resultado::linha);
  }

  std::size_t largura = 80;
  /// Where the console's output left the cursor.
  std::size_t coluna = 0;
  Completador completar;
  const ConversorCp860 conversor = ConversorCp860::criar();
  EditorDeTeclas editor{conversor};
  EcraDeTeste ecra{largura};
};

TEST_F(Editor, EnterGivesTheLineAndLeavesTheCursorBelowIt) {
  comecar();
  escrever("cd dos");
  EXPECT_EQ(teclar({enter}), EditorDeTeclas::Resultado::linha);
  EXPECT_EQ(editor.linha(), "cd dos");
  EXPECT_EQ(ecra.linha(0), "C:\\ > cd dos");
  EXPECT_EQ(ecra.linha_do_cursor(), 1u);
  EXPECT_EQ(ecra.coluna_do_cursor(), 0u);
}

// Every key of the table that terminal and page share, in the forms the
// terminals send, after the lines entered before: what the line then holds
// and where the cursor stands in it. One table for the keys of today's
// shells, of DOSKEY, and of those that must do nothing at all.
TEST_F(Editor, KeysEditTheLineWhereTheCursorStands) {
  struct Caso {
    const char* nome;
    std::vector<std::string_view> teclas;
    std::string linha;
    std::size_t cursor;
    std::vector<std::string_view> antes = {};
  };
  const Caso casos[] = {
      {"Home", {"c", "d", " ", "o", "s", inicio, direita, direita, direita, "d"}, "cd dos", 4},
      {"Home in application mode", {"o", "s", "\x1bOH", "d"}, "dos", 1},
      {"Home as the Linux console and xterm-256color send it", {"o", "s", "\x1b[1~", "d"}, "dos", 1},
      {"Home as rxvt sends it", {"o", "s", "\x1b[7~", "d"}, "dos", 1},
      {"Ctrl-A, Ctrl-F", {"o", "s", "\x01", "\x06", "x"}, "oxs", 2},
      {"End", {"a", "b", inicio, "\x1b[F", "c"}, "abc", 3},
      {"End in application mode", {"a", "b", inicio, "\x1bOF", "c"}, "abc", 3},
      {"End as the Linux console sends it", {"a", "b", inicio, "\x1b[4~", "c"}, "abc", 3},
      {"End as rxvt sends it", {"a", "b", inicio, "\x1b[8~", "c"}, "abc", 3},
      {"Ctrl-E", {"a", "b", "\x01", "\x05", "c"}, "abc", 3},
      {"Backspace", {"d", "i", "r", "x", backspace}, "dir", 3},
      {"Backspace as Ctrl-H", {"d", "i", "x", "r", esquerda, "\x08"}, "dir", 2},
      {"Backspace at the start", {"a", inicio, backspace}, "a", 0},
      {"Delete", {"d", "x", "i", "r", inicio, direita, "\x1b[3~"}, "dir", 1},
      {"Delete at the end", {"a", "\x1b[3~"}, "a", 1},
      {"Ctrl-D on a line deletes", {"a", "b", esquerda, "\x04"}, "a", 1},
      {"Left at the start, Right at the end", {"a", esquerda, esquerda, direita, direita}, "a", 1},
      {"Left and Right in application mode", {"a", "c", "\x1bOD", "b", "\x1bOC", "d"}, "abcd", 4},
      {"Ctrl-B", {"a", "c", "\x02", "b"}, "abc", 2},
      {"Ctrl-K", {"a", "b", "c", esquerda, esquerda, "\x0b"}, "a", 1},
      {"Ctrl-U", {"a", "b", "\x15", "c"}, "c", 1},
      {"Ctrl-W erases the word before the cursor", {"cd \\dos\\x", "\x17"}, "cd ", 3},
      {"Ctrl-W takes the blanks before it too", {"cd dos  ", "\x17"}, "cd ", 3},
      {"Esc clears the line", {"cd dos", esquerda, "\x1b", "dir"}, "dir", 3},
      // Esc and the next key within the wait for a key's rest come as one
      // Alt-key: unless it is Alt-B or Alt-F, Esc still clears the line
      // and the key is typed.
      {"Esc then a letter at once", {"cd dos", "\x1b" "d", "i", "r"}, "dir", 3},
      {"Esc then Esc", {"cd dos", "\x1b\x1b"}, "", 0},
      {"Esc then a letter that starts a key's sequence", {"cd dos", "\x1b" "O"}, "O", 1},
      {"Ctrl-Left to the start of each word", {"cd dos x", ctrl_esquerda, ctrl_esquerda, "!"}, "cd !dos x", 4},
      {"Ctrl-Right to the start of the next word", {"cd dos x", inicio, ctrl_direita, ctrl_direita, "!"},
       "cd dos !x", 8},
      {"Ctrl-Right past the last word", {"cd dos", inicio, ctrl_direita, ctrl_direita, ctrl_direita}, "cd dos", 6},
      {"Ctrl-Left and -Right as rxvt sends them", {"ab cd", "\x1bOd", "\x1bOc", "!"}, "ab cd!", 6},
      {"Ctrl-Left and -Right as some terminals send them", {"ab cd ef", "\x1b[5D", "\x1b[5D", "\x1b[5C", "!"},
       "ab cd !ef", 7},
      {"Alt-B and Alt-F", {"ab cd", "\x1b" "b", "\x1b" "b", "\x1b" "f", "!"}, "ab !cd", 4},
      {"Alt-Left and -Right as rxvt sends them", {"ab cd", "\x1b\x1b[D", "\x1b\x1b[D", "\x1b\x1bOC", "!"}, "ab !cd", 4},
      {"Esc before another key's sequence is that key", {"abc", esquerda, "\x1b\x1b[3~", "\x1b\x1bOH", "x"}, "xab", 1},
      {"Insert writes over", {"abc", inicio, insert, "x", "y"}, "xyc", 2},
      {"writing over past the end adds", {"ab", inicio, insert, "xyz"}, "xyz", 3},
      {"Insert again inserts", {"abc", inicio, insert, insert, "x"}, "xabc", 1},
      {"F1 copies one character of the line before", {f1, f1}, "di", 2, {"dir /p"}},
      {"F1 as the Linux console and rxvt send it", {"\x1b[[A", "\x1b[11~"}, "di", 2, {"dir /p"}},
      {"F1 writes over", {"xyz", inicio, f1}, "dyz", 1, {"dir"}},
      {"F3 copies the rest of the line before", {"cd", f3}, "cd dos", 6, {"cd dos"}},
      {"F3 as the Linux console and rxvt send it", {"\x1b[[C"}, "cd", 2, {"cd"}},
      {"F3 as rxvt sends it", {"\x1b[13~"}, "cd", 2, {"cd"}},
      {"F3 past the end of the line before", {"cd dos", f3}, "cd dos", 6, {"cd"}},
      {"F3 with no line before", {f3}, "", 0},
      {"F8 finds the newest line that starts alike", {"c", f8}, "cd jogos", 1, {"cd dos", "dir", "cd jogos"}},
      {"F8 again finds the one before", {"c", f8, f8}, "cd dos", 1, {"cd dos", "dir", "cd jogos"}},
      {"F8 goes round", {"c", f8, f8, f8}, "cd jogos", 1, {"cd dos", "dir", "cd jogos"}},
      {"F8 with no line alike", {"x", f8}, "x", 1, {"cd dos"}},
      {"F8 skips a line equal to the one shown", {"c", f8, f8}, "cd dos", 1, {"cd dos", "cd jogos", "dir", "cd jogos"}},
      {"F8 then Down gives the typed text back", {"c", f8, abaixo}, "c", 1, {"cd dos"}},
      {"a decomposed accent typed after its letter", {"cafe", "\xCC\x81"}, "caf\x82", 4},
      {"a decomposed accent with no letter to go on", {"\xCC\x81", "x", "\xCC\x81"}, "?x?", 3},
      {"accents become code page 860", {"a", "\xC3\xA7", "\xC3\xA3", "o"}, "a\x87\x84o", 4},
      {"no code page 860 form", {"\xE2\x82\xAC"}, "?", 1},
      {"a byte that is no UTF-8", {"\xFF", "a"}, "?a", 2},
      {"keys that do nothing",
       {"a", "\x1b[1;3D", "\x1b[1;2D", "\x1b[5~", "\x1b[6~", "\x1b[15~", "\x1b[24~", "\x1b[Z",
        "\x1bOQ", "\x07", "\x00", "\x1b[200~"},
       "a", 1},
      {"pasted text", {"cd \\dos"}, "cd \\dos", 7},
  };
  for (const Caso& caso : casos) {
    EditorDeTeclas proprio(conversor);
    std::string enviado;
    for (const std::string_view anterior : caso.antes) {
      proprio.comecar("C:\\ > ", completar, 511, largura, 0, enviado);
      proprio.tecla(anterior, enviado);
      proprio.tecla(enter, enviado);
    }
    EcraDeTeste visto(largura);
    enviado.clear();
    proprio.comecar("C:\\ > ", completar, 511, largura, 0, enviado);
    for (const std::string_view tecla : caso.teclas) proprio.tecla(tecla, enviado);
    visto.receber(enviado);
    EXPECT_EQ(proprio.linha(), caso.linha) << caso.nome;
    std::string desenhada = conversor.em_celulas("C:\\ > " + caso.linha);
    while (desenhada.back() == ' ') desenhada.pop_back();
    EXPECT_EQ(visto.linha(0), desenhada) << caso.nome;
    EXPECT_EQ(visto.coluna_do_cursor(), 6 + caso.cursor) << caso.nome;
    EXPECT_EQ(visto.linhas(), 1u) << caso.nome;
  }
}

// Insert's mode shows in the cursor's shape, an underline as DOS had it
// while typing wrote over; the line's end gives the terminal its own back.
TEST_F(Editor, TheCursorsShapeSaysWhetherTypingWritesOver) {
  comecar();
  teclar({insert});
  EXPECT_EQ(ecra.forma_do_cursor, 4);
  teclar({insert});
  EXPECT_EQ(ecra.forma_do_cursor, 0);
  teclar({insert, "x", enter});
  EXPECT_EQ(ecra.forma_do_cursor, 0);
  // Each line starts inserting.
  comecar();
  escrever("ab");
  teclar({inicio, "c"});
  EXPECT_EQ(editor.linha(), "cab");
}

// The shape the cursor goes back to is the one the terminal says it had,
// asked once before the first change; the default where it does not say.
TEST_F(Editor, TheCursorGoesBackToTheShapeTheTerminalHad) {
  comecar();
  teclar({insert});
  EXPECT_EQ(ecra.perguntas, 1);
  EXPECT_EQ(editor.forma_a_repor(), "\x1b[0 q");
  teclar({"\x1bP1$r2 q\x1b\\", insert});
  EXPECT_EQ(ecra.forma_do_cursor, 2);
  EXPECT_EQ(editor.linha(), "");
  teclar({insert});
  EXPECT_EQ(editor.forma_a_repor(), "\x1b[2 q");
  teclar({enter});
  EXPECT_EQ(ecra.forma_do_cursor, 2);
  EXPECT_EQ(ecra.perguntas, 1);
  // A report that is no shape changes nothing.
  comecar();
  teclar({"\x1bP0$r\x1b\\", insert, insert});
  EXPECT_EQ(ecra.forma_do_cursor, 2);
}

// F7 shows the lines of this run, numbered, and the line again below.
TEST_F(Editor, F7ShowsTheNumberedHistory) {
  escrever_linha("dir");
  escrever_linha("cd dos");
  comecar();
  escrever("ve");
  teclar({"\x1b[18~", "r"});
  const std::size_t depois = ecra.linha_do_cursor();
  ASSERT_GE(depois, 4u);
  EXPECT_EQ(ecra.linha(depois - 3), "C:\\ > ve");
  EXPECT_EQ(ecra.linha(depois - 2), "1: dir");
  EXPECT_EQ(ecra.linha(depois - 1), "2: cd dos");
  EXPECT_EQ(ecra.linha(depois), "C:\\ > ver");
  EXPECT_EQ(editor.linha(), "ver");
}

// What a screen reader hears is what the editor sends: a key sends what it
// changed, not the prompt and the line again.
TEST_F(Editor, EachKeySendsOnlyWhatChanged) {
  comecar();
  escrever("cd do");
  const struct {
    std::string_view tecla;
    std::string enviado;
  } passos[] = {
      {"s", "s"},
      {esquerda, "\r\x1b[11C"},
      {"x", "xs\r\x1b[12C"},
      {backspace, "\r\x1b[11Cs\x1b[J\r\x1b[11C"},
      {"\x1b[F", "\r\x1b[12C"},
  };
  for (const auto& passo : passos) {
    std::string enviado;
    editor.tecla(passo.tecla, enviado);
    ecra.receber(enviado);
    EXPECT_EQ(enviado, passo.enviado) << passo.tecla;
  }
  EXPECT_EQ(ecra.linha(0), "C:\\ > cd dos");
}

TEST_F(Editor, CtrlDOnAnEmptyLineIsTheEndOfInput) {
  comecar();
  EXPECT_EQ(teclar({"\x04"}), EditorDeTeclas::Resultado::fim);
}

TEST_F(Editor, UpAndDownWalkTheLinesOfThisRun) {
  escrever_linha("dir");
  escrever_linha("cd dos");
  escrever_linha("cd dos");
  escrever_linha("");
  comecar();
  escrever("x");
  const struct {
    std::string_view tecla;
    std::string linha;
    int campainhas;
  } passos[] = {
      // A line typed twice in a row is kept once, an empty one never.
      {acima, "cd dos", 0}, {acima, "dir", 0}, {acima, "dir", 1},
      {abaixo, "cd dos", 1}, {abaixo, "x", 1}, {abaixo, "x", 2},
  };
  for (const auto& passo : passos) {
    teclar({passo.tecla});
    EXPECT_EQ(editor.linha(), passo.linha);
    EXPECT_EQ(ecra.linha(ecra.linha_do_cursor()), "C:\\ > " + passo.linha);
    EXPECT_EQ(ecra.campainhas, passo.campainhas);
  }
  teclar({acima, "x", enter});
  EXPECT_EQ(editor.linha(), "cd dosx");
}

TEST_F(Editor, KeepsAtMostTheLimitAndRingsForTheRest) {
  comecar("C:\\ > ", 5);
  escrever("abcdefg");
  EXPECT_EQ(editor.linha(), "abcde");
  EXPECT_EQ(ecra.campainhas, 2);
  teclar({"\x1b[H", "\x1b[3~", "x"});
  EXPECT_EQ(editor.linha(), "xbcde");
  // Writing over a full line replaces, and rings nothing.
  teclar({inicio, insert, "y", "z"});
  EXPECT_EQ(editor.linha(), "yzcde");
  EXPECT_EQ(ecra.campainhas, 2);
}

// Keys that came together, a paste, are one edit: past the limit the bell
// rings once, and what is pressed after Enter is left for the next line.
TEST_F(Editor, APasteIsOneEditWithOneBell) {
  comecar();
  std::string enviado;
  std::size_t tomados = 0;
  const std::string colado = std::string(5000, 'x') + "\x1b[D\x1b[D" + "y\rver\r";
  EXPECT_EQ(editor.teclas(colado, enviado, tomados), EditorDeTeclas::Resultado::linha);
  ecra.receber(enviado);
  EXPECT_EQ(editor.linha(), std::string(511, 'x'));
  EXPECT_EQ(ecra.campainhas, 1);
  EXPECT_EQ(colado.substr(tomados), "ver\r");
  // A key cut where the batch ends is taken as it stands: Esc.
  comecar();
  enviado.clear();
  editor.teclas("cd dos\x1b", enviado, tomados);
  EXPECT_EQ(tomados, 7u);
  EXPECT_EQ(editor.linha(), "");
}

TEST_F(Editor, F3CopiesBackALineAsLongAsALineMayBe) {
  const std::string longa(511, 'q');
  escrever_linha(longa);
  comecar();
  teclar({f3});
  EXPECT_EQ(editor.linha(), longa);
  EXPECT_EQ(ecra.campainhas, 0);
}

// Up reaches back through the last 500 lines of the run, no further.
TEST_F(Editor, TheHistoryKeepsTheLast500Lines) {
  for (int i = 0; i <= 500; ++i) escrever_linha("cd " + std::to_string(i));
  comecar();
  for (int i = 0; i < 500; ++i) teclar({acima});
  EXPECT_EQ(editor.linha(), "cd 1");
  EXPECT_EQ(ecra.campainhas, 0);
  teclar({acima});
  EXPECT_EQ(editor.linha(), "cd 1");
  EXPECT_EQ(ecra.campainhas, 1);
}

// Every row of the key table is one whole key as a terminal sends it,
// bound once, and none of them types its codes into the line.
TEST_F(Editor, EveryKeyOfTheTableIsWholeBoundOnceAndNeverTyped) {
  std::set<std::string_view> vistas;
  for (const EditorDeTeclas::Ligacao& ligacao : EditorDeTeclas::ligacoes()) {
    EXPECT_TRUE(ligacao.codigos == "\x1b" || tamanho_da_tecla(ligacao.codigos) == ligacao.codigos.size())
        << ligacao.codigos.substr(1);
    EXPECT_TRUE(vistas.insert(ligacao.codigos).second) << "bound twice: " << ligacao.codigos.substr(1);
    EditorDeTeclas proprio(conversor);
    std::string enviado;
    proprio.comecar("C:\\ > ", completar, 511, largura, 0, enviado);
    proprio.tecla("ab cd", enviado);
    proprio.tecla(esquerda, enviado);
    proprio.tecla(ligacao.codigos, enviado);
    EXPECT_EQ(proprio.linha().find_first_of("\x1b\x7f\r\n\t"), std::string::npos) << ligacao.codigos.substr(1);
    EXPECT_FALSE(proprio.linha().size() > 5) << ligacao.codigos.substr(1);
  }
}

// A prompt of 70 cells on a screen of 80: the line wraps onto a second row
// and the cursor crosses the edge both ways.
TEST_F(Editor, ALongLineWrapsAndTheCursorFollows) {
  const std::string prompt = "C:\\" + std::string(64, 'P') + " > ";
  ASSERT_EQ(prompt.size(), 70u);
  comecar(prompt);
  escrever(std::string(10, 'a'));
  // The row is full: the cursor waits at its start of the next one.
  EXPECT_EQ(ecra.linha(0), prompt + std::string(10, 'a'));
  EXPECT_EQ(ecra.linha_do_cursor(), 1u);
  EXPECT_EQ(ecra.coluna_do_cursor(), 0u);
  escrever("bc");
  EXPECT_EQ(ecra.linha(1), "bc");
  teclar({"\x1b[H"});
  EXPECT_EQ(ecra.linha_do_cursor(), 0u);
  EXPECT_EQ(ecra.coluna_do_cursor(), 70u);
  teclar({"\x1b[F", backspace, backspace});
  EXPECT_EQ(ecra.linha(1), "");
  teclar({backspace});
  EXPECT_EQ(ecra.linha(0), prompt + std::string(9, 'a'));
  EXPECT_EQ(ecra.linha_do_cursor(), 0u);
  EXPECT_EQ(ecra.coluna_do_cursor(), 79u);
  escrever("a");
  EXPECT_EQ(teclar({enter}), EditorDeTeclas::Resultado::linha);
  // Enter at the edge adds no empty row.
  EXPECT_EQ(ecra.linha_do_cursor(), 1u);
  EXPECT_EQ(ecra.coluna_do_cursor(), 0u);
  EXPECT_EQ(ecra.linha(0), prompt + std::string(10, 'a'));
}

TEST_F(Editor, TabAsksTheCompleterWithTheTextBeforeTheCursor) {
  std::vector<std::string> pedidos;
  const auto completador = [&](std::string_view antes) -> std::optional<Completacao> {
    pedidos.emplace_back(antes);
    if (antes == "cd u") return Completacao{1, "UTIL", {}};
    if (antes == "cd j") return Completacao{1, "JOGOS\\", {"A\x80\x8EO", "PAC\x1b"}};
    return std::nullopt;
  };
  comecar("C:\\ > ", 511, completador);
  escrever("cd ux");
  teclar({esquerda, "\t"});
  EXPECT_EQ(editor.linha(), "cd UTILx");
  EXPECT_EQ(ecra.coluna_do_cursor(), 6u + 7u);

  teclar({"\x15", "c", "d", " ", "j", "\t"});
  EXPECT_EQ(editor.linha(), "cd JOGOS\\");
  // The names below the line, drawn, and the line again under them.
  EXPECT_EQ(ecra.linha(0), "C:\\ > cd JOGOS\\");
  EXPECT_EQ(ecra.linha(1), "AÇÃO  PAC←");
  EXPECT_EQ(ecra.linha(2), "C:\\ > cd JOGOS\\");
  EXPECT_EQ(ecra.linha_do_cursor(), 2u);

  teclar({"x", "\t"});
  EXPECT_EQ(ecra.campainhas, 1);
  EXPECT_EQ(pedidos, (std::vector<std::string>{"cd u", "cd j", "cd JOGOS\\x"}));
}

// Past a screenful Tab asks first; "s" lists every name a row each, as the
// list hands them over, anything else lists none; the line comes back.
TEST_F(Editor, TabAsksBeforeListingMoreThanAScreenful) {
  int listagens = 0;
  const auto completador = [&](std::string_view) -> std::optional<Completacao> {
    Completacao muitas;
    muitas.total = 1234;
    muitas.listar_todos = [&](const auto& cada) {
      ++listagens;
      for (const char* nome : {"ALFA", "BETA", "GAMA"}) cada(nome);
    };
    return muitas;
  };
  comecar("C:\\ > ", 511, completador);
  escrever("cd ");
  teclar({"\t"});
  EXPECT_EQ(ecra.linha(1), "Mostrar todas as 1234 possibilidades? (s/n)");
  teclar({"n"});
  EXPECT_EQ(listagens, 0);
  EXPECT_EQ(ecra.linha(2), "C:\\ > cd");
  EXPECT_EQ(ecra.linha_do_cursor(), 2u);
  teclar({"\t", "s"});
  EXPECT_EQ(listagens, 1);
  EXPECT_EQ(ecra.linha(3), "Mostrar todas as 1234 possibilidades? (s/n)");
  EXPECT_EQ(ecra.linha(4), "ALFA");
  EXPECT_EQ(ecra.linha(6), "GAMA");
  EXPECT_EQ(ecra.linha(7), "C:\\ > cd");
  EXPECT_EQ(ecra.coluna_do_cursor(), 9u);
  // The answer is no key of the line.
  EXPECT_EQ(editor.linha(), "cd ");
  // "S" answers yes too.
  teclar({"\t", "S"});
  EXPECT_EQ(listagens, 2);
}

TEST_F(Editor, DataBytesInThePromptAreDrawnNotObeyed) {
  comecar("C:\\\x1b[2J\a\t > ");
  escrever("dir");
  EXPECT_EQ(ecra.linha(0), "C:\\←[2J•○ > dir");
  EXPECT_EQ(ecra.campainhas, 0);
  EXPECT_EQ(ecra.coluna_do_cursor(), 15u);
}

TEST_F(Editor, CtrlLClearsTheScreenAndDrawsTheLineAtTheTop) {
  escrever_linha("dir");
  comecar();
  escrever("ver");
  teclar({"\x0c"});
  EXPECT_EQ(ecra.linha(0), "C:\\ > ver");
  EXPECT_EQ(ecra.linha(1), "");
  EXPECT_EQ(ecra.linha_do_cursor(), 0u);
}

/// `texto` as a screen `largura` wide shows it from column `coluna` of a
/// row on: its rows, blanks at the end dropped.
std::vector<std::string> em_linhas(const std::string& texto, std::size_t largura, std::size_t coluna = 0) {
  std::vector<std::string> linhas;
  const std::string todo = std::string(coluna, ' ') + texto;
  for (std::size_t i = 0; i < todo.size(); i += largura) linhas.push_back(todo.substr(i, largura));
  for (std::string& linha : linhas) {
    while (!linha.empty() && linha.back() == ' ') linha.pop_back();
  }
  return linhas;
}

/// A line editor at a terminal of `GetParam()` columns, driven as the
/// terminal console drives it.
class EditorNaLargura : public ::testing::TestWithParam<std::size_t> {
 protected:
  void comecar(std::size_t coluna = 0) { enviar([&](std::string& e) { editor.comecar(prompt, completar, 511, largura, coluna, e); }); }
  void teclar(std::string_view tecla) { enviar([&](std::string& e) { editor.tecla(tecla, e); }); }
  void escrever(std::string_view texto) {
    for (const char c : texto) teclar(std::string_view(&c, 1));
  }
  /// Ctrl-C as the console shows it: "^C" after the line, a new row.
  void ctrl_c() {
    enviar([&](std::string& e) {
      editor.ir_para_o_fim(e);
      e += "^C\r\n";
    });
  }
  template <typename F>
  void enviar(F&& f) {
    std::string enviado;
    f(enviado);
    ecra.receber(enviado);
  }
  /// Rows `desde` on hold `linhas`.
  void mostra(std::size_t desde, const std::vector<std::string>& linhas) {
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(ecra.linha(desde + i), linhas[i]) << "row " << desde + i;
  }

  const std::string prompt = "C:\\ > ";
  std::size_t largura = GetParam();
  const ConversorCp860 conversor = ConversorCp860::criar();
  EditorDeTeclas editor{conversor};
  EcraDeTeste ecra{largura};
  Completador completar = [](std::string_view) -> std::optional<Completacao> {
    return Completacao{0, {}, {"ALFA", "BETA"}};
  };
  /// Two rows and a bit: it wraps at any width.
  const std::string longa = std::string(2 * GetParam() - 3, 'a') + "XYZ";
};

// Home, End, Ctrl-C and a Tab list with the cursor rows above the line's
// end: the line stays whole and the next prompt comes below it.
TEST_P(EditorNaLargura, ALongLineIsRightAfterHomeCtrlCAndTabAcrossRows) {
  comecar();
  escrever(longa);
  const auto linhas = em_linhas(prompt + longa, largura);
  mostra(0, linhas);
  teclar("\x1b[H");
  EXPECT_EQ(ecra.linha_do_cursor(), 0u);
  EXPECT_EQ(ecra.coluna_do_cursor(), prompt.size());
  teclar("\x1b[F");
  EXPECT_EQ(ecra.linha_do_cursor(), linhas.size() - 1);
  EXPECT_EQ(ecra.coluna_do_cursor(), (prompt.size() + longa.size()) % largura);

  teclar("\x1b[H");
  teclar("\t");
  mostra(0, linhas);
  // The names, then the line again with the cursor where it was.
  EXPECT_EQ(ecra.linha(linhas.size()).substr(0, 4), "ALFA");
  const std::size_t de_novo = ecra.linha_do_cursor();
  mostra(de_novo, linhas);
  EXPECT_EQ(ecra.coluna_do_cursor(), prompt.size());

  ctrl_c();
  comecar();
  escrever("ver");
  auto com_ctrl_c = em_linhas(prompt + longa + "^C", largura);
  mostra(de_novo, com_ctrl_c);
  EXPECT_EQ(ecra.linha(de_novo + com_ctrl_c.size()), prompt + "ver");
}

// The window changes width while a long line is typed, the cursor in its
// middle: the line is drawn again at the new width, from its first row.
TEST_P(EditorNaLargura, AResizeDrawsTheLineAgainAtTheNewWidth) {
  comecar();
  escrever(longa);
  for (int i = 0; i < 5; ++i) teclar("\x1b[D");
  const std::size_t nova = largura == 10 ? 25 : 33;
  ecra.redimensionar(nova);
  enviar([&](std::string& e) { editor.redimensionar(nova, e); });
  const auto linhas = em_linhas(prompt + longa, nova);
  mostra(0, linhas);
  EXPECT_EQ(ecra.linhas(), linhas.size());
  EXPECT_EQ(ecra.coluna_do_cursor(), (prompt.size() + longa.size() - 5) % nova);
  EXPECT_EQ(ecra.linha_do_cursor(), (prompt.size() + longa.size() - 5) / nova);
}

// A prompt after output without a line end ("Info sem fim" from VER.TXT)
// starts where that output left the cursor, and is edited there.
TEST_P(EditorNaLargura, APromptAfterALineWithoutItsEndIsEditedWhereItStands) {
  const std::string info = "Info sem fim";
  ecra.receber(info);
  comecar(info.size());
  escrever("dir");
  teclar("\x1b[H");
  teclar("Q");
  mostra(0, em_linhas(info + prompt + "Qdir", largura));
  teclar("\x15");
  mostra(0, em_linhas(info + prompt, largura));
  EXPECT_EQ(ecra.coluna_do_cursor(), (info.size() + prompt.size()) % largura);
}

// A prompt after output without a line end, in a window then narrowed to
// exactly the prompt's column: the prompt no longer fits on that row, and
// the line is drawn whole at the new width from a row's start.
TEST_P(EditorNaLargura, AWindowNarrowedToThePromptsColumnDrawsTheLineWhole) {
  const std::string info(largura / 2, 'i');
  ecra.receber(info);
  comecar(info.size());
  escrever("dir");
  ecra.redimensionar(info.size());
  enviar([&](std::string& e) { editor.redimensionar(info.size(), e); });
  mostra(0, em_linhas(prompt + "dir", info.size()));
  EXPECT_EQ(ecra.coluna_do_cursor(), (prompt.size() + 3) % info.size());
}

INSTANTIATE_TEST_SUITE_P(Larguras, EditorNaLargura, ::testing::Values(10, 80),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "Columns" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace quibrel
