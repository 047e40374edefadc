// The one loop that reads a line, over a scripted key source: what ends
// the line, what it gives back for the next one, and what each arrival
// that is no key makes it draw.

#include "editor/leitura_de_linha.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

namespace quibrel {
namespace {

using Tipo = Recebido::Tipo;

/// Arrivals from a script (the end once it runs out), the screen's bytes
/// and every Ctrl-C shown recorded; a resize makes the window 40 wide.
class FonteDeTeste : public FonteDeTeclas {
 public:
  explicit FonteDeTeste(std::deque<Recebido> chegadas) : chegadas_(std::move(chegadas)) {}

  Recebido proxima() override {
    if (chegadas_.empty()) return {Tipo::fim};
    Recebido recebido = std::move(chegadas_.front());
    chegadas_.pop_front();
    if (recebido.tipo == Tipo::janela_mudou) colunas = 40;
    return recebido;
  }
  void devolver(std::string codigos) override { devolvido = std::move(codigos); }
  bool ctrl_c() override { return false; }
  std::size_t largura() override { return colunas; }
  std::size_t coluna() override { return 0; }
  void mostrar(std::string_view bytes) override { ecra += bytes; }
  void nova_linha() override { ++linhas; }
  void mostrar_ctrl_c() override { ecra += "^C\r\n"; }

  std::size_t colunas = 80;
  std::string ecra;
  std::string devolvido;
  int linhas = 0;

 private:
  std::deque<Recebido> chegadas_;
};

struct Leitura {
  const ConversorCp860 conversor = ConversorCp860::criar();
  EditorDeTeclas editor{conversor};

  std::optional<std::string> ler(FonteDeTeste& fonte) {
    return ler_linha_editada(editor, fonte, "C:\\ > ", Completador{}, 511);
  }
};

TEST(LeituraDeLinha, EnterEndsTheLineAndWhatFollowsIsGivenBack) {
  Leitura leitura;
  FonteDeTeste fonte({{Tipo::teclas, "cd"}, {Tipo::teclas, " dos\rver\r"}});
  EXPECT_EQ(leitura.ler(fonte), "cd dos");
  EXPECT_EQ(fonte.devolvido, "ver\r");
  EXPECT_EQ(fonte.ecra, "C:\\ > cd dos\r\n");
}

TEST(LeituraDeLinha, CtrlCDropsTheLineAndAFreshOneIsRead) {
  Leitura leitura;
  FonteDeTeste fonte({{Tipo::teclas, "cd x"}, {Tipo::ctrl_c}, {Tipo::teclas, "dir\r"}});
  EXPECT_EQ(leitura.ler(fonte), "dir");
  EXPECT_EQ(fonte.linhas, 2);
  EXPECT_EQ(fonte.ecra, "C:\\ > cd x^C\r\nC:\\ > dir\r\n");
}

// Back in the foreground the prompt and the line are drawn again; a resize
// draws them at the new width; the end leaves the cursor on a new row.
TEST(LeituraDeLinha, BackResizeAndTheEndRedrawOrLeave) {
  Leitura leitura;
  FonteDeTeste fonte({{Tipo::teclas, "ver"}, {Tipo::de_volta}, {Tipo::janela_mudou}});
  EXPECT_EQ(leitura.ler(fonte), std::nullopt);
  EXPECT_EQ(fonte.ecra, "C:\\ > verC:\\ > ver\r\x1b[JC:\\ > ver\r\n");
  EXPECT_EQ(fonte.colunas, 40u);
}

}  // namespace
}  // namespace quibrel
