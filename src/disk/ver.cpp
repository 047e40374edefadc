/*
 * Copies the version listing to the console piece by piece, then the totals line of the disk
 * listing with a limited number of pieces after it and a line end; a listing that cannot be opened
 * is skipped.
 */
#include <string>
#include <string_view>

#include "disk/comandos.h"
#include "disk/procura.h"
#include "listagem/listagem.h"

namespace quibrel {

void versao_do_os(Shell& shell, std::string_view) {
  Consola& consola = shell.consola;
  std::string linha;
  if (auto informacao = shell.ficheiros.abrir(nome_ver)) {
    while (informacao->ler_pedaco(linha, capacidade_curta)) consola.escrever(linha);
  }
  if (auto disco = shell.ficheiros.abrir(nome_disco)) {
    if (procurar_totais(*disco, linha)) {
      consola.escrever(linha);
      // Lines the file does not have are left out, never repeated.
      for (int i = 0; i < linhas_depois_dos_totais && disco->ler_pedaco(linha, capacidade_curta); ++i) {
        consola.escrever(linha);
      }
      consola.escrever("\n");
    }
  }
}

}  // namespace quibrel
