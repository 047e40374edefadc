#include <string>
#include <string_view>

#include "disk/comandos_alargados.h"
#include "disk/mensagens_disco.h"
#include "disk/procura.h"
#include "listagem/listagem.h"

namespace quibrel {

bool e_unidade(std::string_view linha) {
  return linha.size() == 2 && linha[0] >= 'A' && linha[0] <= 'Z' && linha[1] == ':';
}

void mudar_de_unidade(Shell& shell, std::string_view linha) {
  // The drive already current keeps its folder, as a DOS kept it.
  if (!shell.path.empty() && maiuscula(shell.path.front()) == linha.front()) return;
  const std::string raiz = std::string(linha) + "\\";
  bool encontrada = false;
  if (auto disco = shell.ficheiros.abrir(nome_disco)) {
    const std::string esperado = cabecalho_esperado(raiz);
    std::string cabecalho;
    // As for CD, the last of two headers alike gives the form.
    while (procurar_cabecalho(*disco, esperado, cabecalho)) {
      shell.path = path_do_cabecalho(cabecalho);
      encontrada = true;
    }
  }
  if (!encontrada && !shell.consola.interrompido()) shell.consola.escrever(mensagens::unidade_invalida);
}

}  // namespace quibrel
