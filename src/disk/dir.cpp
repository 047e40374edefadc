#include <string>
#include <string_view>

#include "disk/comandos.h"
#include "disk/escrita_paginada.h"
#include "disk/procura.h"
#include "disk/volume.h"
#include "listagem/listagem.h"

namespace quibrel {

namespace {

/// A block ends at its second empty line.
constexpr int linhas_vazias_por_bloco = 2;

bool e_linha_vazia(std::string_view linha) { return !linha.empty() && linha.front() == '\n'; }

/// One DIR command: the chosen listing, its pager and the block walk.
class ComandoDir {
 public:
  ComandoDir(Shell& shell, std::string_view linha)
      : shell_(shell),
        ficheiro_(linha.find("/AH") != std::string_view::npos ? nome_disco_oculto : nome_disco),
        escrita_(shell, linha.find("/P") != std::string_view::npos) {}

  void executar() {
    if (!ler_volume(shell_, ficheiro_)) return;
    auto listagem = shell_.ficheiros.abrir(ficheiro_);
    if (!listagem) return;
    const std::string esperado = cabecalho_esperado(shell_.path);
    std::string linha;
    while (procurar_cabecalho(*listagem, esperado, linha)) {
      if (!escrever_bloco(*listagem, linha)) return;
    }
  }

 private:
  /// Writes the block that starts at the header in `linha`. Returns false
  /// when the listing ended inside the block or Ctrl-C stopped it.
  bool escrever_bloco(LeitorTexto& listagem, std::string_view linha) {
    escrever_volume(shell_);
    for (;;) {
      if (!escrita_.escrever(linha)) return false;
      bool escrita_vazia = e_linha_vazia(linha);
      if (escrita_.sem_pausas()) {
        // Without waits or pages, the lines that neither count nor end the
        // block go out together.
        for (std::string_view juntas; !(juntas = listagem.ler_pedacos_cheios(capacidade_longa)).empty();) {
          if (!escrita_.escrever(juntas)) return false;
          escrita_vazia = false;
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

  /// Counts an empty line; the block's second ends it with one more line
  /// end, and then this is true.
  bool contar_linha_vazia() {
    if (++linhas_vazias_ != linhas_vazias_por_bloco) return false;
    linhas_vazias_ = 0;
    shell_.consola.escrever("\n");
    return true;
  }

  Shell& shell_;
  const std::string_view ficheiro_;
  EscritaPaginada escrita_;
  int linhas_vazias_ = 0;
};

}  // namespace

void ver_directoria(Shell& shell, std::string_view linha) {
  ComandoDir(shell, linha).executar();
}

}  // namespace quibrel
