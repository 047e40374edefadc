// The line editor of the web page: what the keys do to the line, and what
// a terminal shows after it has drawn what the editor sent.

#include "consola/editor_teclas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quibrel {
namespace {

/// Just enough of a terminal to see what the editor leaves on screen:
/// characters in cells, CR, LF, cursor up and right, erase to the end of
/// the screen, CLS, the bell, and the wait at the right edge before a wrap.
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
  int campainhas = 0;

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
    EXPECT_FALSE(resto.empty() || resto.front() != '[') << "not a CSI sequence";
    std::size_t fim = 1;
    while (fim < resto.size() && (resto[fim] < 0x40 || resto[fim] > 0x7E)) ++fim;
    const std::string parametro(resto.substr(1, fim - 1));
    const std::size_t n = parametro.empty() ? 1 : std::stoul(parametro);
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

/// An editor on a test screen, with a line started after `prompt`.
class Editor : public ::testing::Test {
 protected:
  void comecar(std::string_view prompt = "C:\\ > ", std::size_t maximo = 511, Completador completador = {}) {
    completar = std::move(completador);
    std::string enviado;
    editor.comecar(prompt, completar, maximo, largura, enviado);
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
  Completador completar;
  std::unique_ptr<ConversorCp860> conversor = ConversorCp860::criar();
  EditorDeTeclas editor{*conversor};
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

// The cursor keys and the Ctrl keys of libedit's emacs mode, each followed
// by what the line then holds and where the cursor stands in it.
TEST_F(Editor, KeysEditTheLineWhereTheCursorStands) {
  struct Caso {
    const char* nome;
    std::vector<std::string_view> teclas;
    std::string linha;
    std::size_t cursor;
  };
  const Caso casos[] = {
      {"Home", {"c", "d", " ", "o", "s", "\x1b[H", direita, direita, direita, "d"}, "cd dos", 4},
      {"Home in application mode", {"o", "s", "\x1bOH", "d"}, "dos", 1},
      {"Ctrl-A, Ctrl-F", {"o", "s", "\x01", "\x06", "x"}, "oxs", 2},
      {"End", {"a", "b", "\x1b[H", "\x1b[F", "c"}, "abc", 3},
      {"Ctrl-E", {"a", "b", "\x01", "\x05", "c"}, "abc", 3},
      {"Backspace", {"d", "i", "r", "x", backspace}, "dir", 3},
      {"Backspace as Ctrl-H", {"d", "i", "x", "r", esquerda, "\x08"}, "dir", 2},
      {"Backspace at the start", {"a", "\x1b[H", backspace}, "a", 0},
      {"Delete", {"d", "x", "i", "r", "\x1b[H", direita, "\x1b[3~"}, "dir", 1},
      {"Delete at the end", {"a", "\x1b[3~"}, "a", 1},
      {"Ctrl-D on a line deletes", {"a", "b", esquerda, "\x04"}, "a", 1},
      {"Left at the start, Right at the end", {"a", esquerda, esquerda, direita, direita}, "a", 1},
      {"Ctrl-B", {"a", "c", "\x02", "b"}, "abc", 2},
      {"Ctrl-K", {"a", "b", "c", esquerda, esquerda, "\x0b"}, "a", 1},
      {"Ctrl-U", {"a", "b", "\x15", "c"}, "c", 1},
      {"accents become code page 860", {"a", "\xC3\xA7", "\xC3\xA3", "o"}, "a\x87\x84o", 4},
      {"no code page 860 form", {"\xE2\x82\xAC"}, "?", 1},
      {"keys that do nothing", {"a", "\x1b[1;5C", "\x1b[15~", "\x1bx", "\x07", "\x1b"}, "a", 1},
      {"pasted text", {"cd \\dos"}, "cd \\dos", 7},
  };
  for (const Caso& caso : casos) {
    ecra = EcraDeTeste(largura);
    comecar();
    teclar(caso.teclas);
    EXPECT_EQ(editor.linha(), caso.linha) << caso.nome;
    EXPECT_EQ(ecra.linha(0), conversor->em_celulas("C:\\ > " + caso.linha)) << caso.nome;
    EXPECT_EQ(ecra.coluna_do_cursor(), 6 + caso.cursor) << caso.nome;
  }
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

}  // namespace
}  // namespace quibrel
