#include "editor/leitura_de_linha.h"

namespace quibrel {

namespace {

enum class FimDaLinha { linha, fim, ctrl_c };

/// The keys of one batch, one edit; what ended the line, if they did.
std::optional<FimDaLinha> aplicar(EditorDeTeclas& editor, FonteDeTeclas& fonte, std::string_view lote,
                                  std::string& ecra) {
  std::size_t tomados = 0;
  const auto resultado = editor.teclas(lote, ecra, tomados);
  // At the prompt, or while Tab looked for names: the line is dropped.
  if (fonte.ctrl_c()) return FimDaLinha::ctrl_c;
  if (resultado == EditorDeTeclas::Resultado::continua) return std::nullopt;
  fonte.devolver(std::string(lote.substr(tomados)));
  return resultado == EditorDeTeclas::Resultado::linha ? FimDaLinha::linha : FimDaLinha::fim;
}

/// One line from its prompt to Enter, Ctrl-D, Ctrl-C or the keys' end.
FimDaLinha editar(EditorDeTeclas& editor, FonteDeTeclas& fonte, std::string_view prompt,
                  const Completador& completar, std::size_t maximo) {
  std::string ecra;
  std::size_t largura = fonte.largura();
  editor.comecar(prompt, completar, maximo, largura, fonte.coluna(), ecra);
  for (;;) {
    fonte.mostrar(ecra);
    ecra.clear();
    const Recebido chegada = fonte.proxima();
    // A resize noted late, or while the last keys were handled, counts too.
    if (fonte.largura() != largura) {
      largura = fonte.largura();
      editor.redimensionar(largura, ecra);
    }
    switch (chegada.tipo) {
      case Recebido::Tipo::teclas:
        if (const auto fim = aplicar(editor, fonte, chegada.codigos, ecra)) {
          fonte.mostrar(ecra);
          return *fim;
        }
        break;
      case Recebido::Tipo::ctrl_c:
        fonte.mostrar(ecra);
        return FimDaLinha::ctrl_c;
      case Recebido::Tipo::de_volta:
        editor.desenhar_de_novo(ecra);
        break;
      case Recebido::Tipo::janela_mudou:
        break;
      case Recebido::Tipo::fim:
        // What follows starts on a row of its own.
        editor.ir_para_o_fim(ecra);
        ecra += "\r\n";
        fonte.mostrar(ecra);
        return FimDaLinha::fim;
    }
  }
}

}  // namespace

std::optional<std::string> ler_linha_editada(EditorDeTeclas& editor, FonteDeTeclas& fonte, std::string_view prompt,
                                             const Completador& completar, std::size_t maximo) {
  // A search cut short by Ctrl-C changes nothing and rings no bell.
  const Completador vigiado = [&](std::string_view antes) -> std::optional<Completacao> {
    if (!completar) return std::nullopt;
    auto completacao = completar(antes);
    if (fonte.ctrl_c()) return Completacao{};
    return completacao;
  };
  for (;;) {
    fonte.nova_linha();
    switch (editar(editor, fonte, prompt, vigiado, maximo)) {
      case FimDaLinha::linha:
        return editor.linha();
      case FimDaLinha::fim:
        return std::nullopt;
      case FimDaLinha::ctrl_c: {
        std::string ecra;
        editor.ir_para_o_fim(ecra);
        fonte.mostrar(ecra);
        fonte.mostrar_ctrl_c();
        break;
      }
    }
  }
}

}  // namespace quibrel
