#include <string>
#include <string_view>

#include "disk/comandos.h"
#include "disk/mensagens_disco.h"
#include "disk/procura.h"
#include "listagem/listagem.h"

namespace quibrel {

namespace {

/// The page counter starts here and a stop comes when it reaches the end,
/// so a page holds 19 written lines.
constexpr int inicio_da_pagina = 3;
constexpr int fim_da_pagina = 22;
/// A block ends at its second empty line.
constexpr int linhas_vazias_por_bloco = 2;

bool e_linha_vazia(std::string_view linha) { return !linha.empty() && linha.front() == '\n'; }

/// One DIR command: the chosen listing, its pager and the block walk.
class ComandoDir {
 public:
  ComandoDir(Shell& shell, std::string_view linha)
      : shell_(shell),
        ficheiro_(linha.find("/AH") != std::string_view::npos ? nome_disco_oculto : nome_disco),
        paginar_(linha.find("/P") != std::string_view::npos) {}

  void executar() {
    if (!ler_volume()) return;
    auto listagem = shell_.ficheiros.abrir(ficheiro_);
    if (!listagem) return;
    const std::string esperado = cabecalho_esperado(shell_.path);
    std::string linha;
    while (procurar_cabecalho(*listagem, esperado, linha)) {
      if (!escrever_bloco(*listagem, linha)) return;
    }
  }

 private:
  /// The 2nd and 3rd pieces of the listing are the volume lines; a piece
  /// past the end leaves its entry as the last DIR left it, as it always did.
  bool ler_volume() {
    auto listagem = shell_.ficheiros.abrir(ficheiro_);
    if (!listagem) return false;
    std::string descartada;
    listagem->ler_pedaco(descartada, capacidade_curta);
    listagem->ler_pedaco(shell_.vol_label[0], capacidade_curta);
    listagem->ler_pedaco(shell_.vol_label[1], capacidade_curta);
    return true;
  }

  /// Writes the block that starts at the header in `linha`. Returns false
  /// when the listing ended inside the block or Ctrl-C stopped it.
  bool escrever_bloco(LeitorTexto& listagem, std::string_view linha) {
    Consola& consola = shell_.consola;
    consola.escrever("\n");
    consola.escrever(shell_.vol_label[0]);
    consola.escrever(shell_.vol_label[1]);
    consola.escrever("\n");
    for (;;) {
      consola.escrever(linha);
      if (shell_.tempo_de_atrazo > 0) consola.esperar(shell_.tempo_de_atrazo);
      contar_para_a_pagina();
      if (parou()) return false;
      bool escrita_vazia = e_linha_vazia(linha);
      if (sem_pausas()) {
        // Without waits or pages, the lines that neither count nor end the
        // block go out together.
        for (std::string_view juntas; !(juntas = listagem.ler_pedacos_cheios(capacidade_longa)).empty();) {
          consola.escrever(juntas);
          escrita_vazia = false;
          if (parou()) return false;
        }
      }
      const auto seguinte = listagem.ler_pedaco(capacidade_longa);
      if (!seguinte) {
        // A read past the end left the last line where it was, so an empty
        // last line is counted once more, as it always was.
        if (escrita_vazia) contar_linha_vazia();
        return false;
      }
      linha = *seguinte;
      if (e_linha_vazia(linha) && contar_linha_vazia()) return true;
    }
  }

  bool sem_pausas() const { return !paginar_ && shell_.tempo_de_atrazo <= 0; }

  /// Whether Ctrl-C came; then the prompt that follows starts a fresh line.
  bool parou() {
    if (!shell_.consola.interrompido()) return false;
    shell_.consola.escrever("\n");
    return true;
  }

  /// Counts an empty line; the block's second ends it with one more line
  /// end, and then this is true.
  bool contar_linha_vazia() {
    if (++linhas_vazias_ != linhas_vazias_por_bloco) return false;
    linhas_vazias_ = 0;
    shell_.consola.escrever("\n");
    return true;
  }

  /// A Ctrl-C instead of the key leaves the stop for the caller to see.
  void contar_para_a_pagina() {
    if (!paginar_ || ++contador_de_pagina_ != fim_da_pagina) return;
    Consola& consola = shell_.consola;
    consola.escrever(mensagens::prima_uma_tecla);
    consola.esperar_tecla();
    if (consola.interrompido()) return;
    consola.escrever(mensagens::continuacao_antes);
    consola.escrever(shell_.path);
    consola.escrever(mensagens::continuacao_depois);
    contador_de_pagina_ = inicio_da_pagina;
  }

  Shell& shell_;
  const std::string_view ficheiro_;
  const bool paginar_;
  int linhas_vazias_ = 0;
  int contador_de_pagina_ = inicio_da_pagina;
};

}  // namespace

void ver_directoria(Shell& shell, std::string_view linha) {
  ComandoDir(shell, linha).executar();
}

}  // namespace quibrel
