/*
 * Takes the two volume lines from the top of a listing into the shell's state and writes them from
 * there, so a read must come first for them to be that listing's.
 */
#include "disk/volume.h"

#include <string>

#include "listagem/listagem.h"

namespace quibrel {

bool ler_volume(Shell& shell, std::string_view ficheiro) {
  auto listagem = shell.ficheiros.abrir(ficheiro);
  if (!listagem) return false;
  std::string descartada;
  listagem->ler_pedaco(descartada, capacidade_curta);
  listagem->ler_pedaco(shell.vol_label[0], capacidade_curta);
  listagem->ler_pedaco(shell.vol_label[1], capacidade_curta);
  return true;
}

void escrever_volume(Shell& shell) {
  shell.consola.escrever("\n");
  shell.consola.escrever(shell.vol_label[0]);
  shell.consola.escrever(shell.vol_label[1]);
  shell.consola.escrever("\n");
}

}  // namespace quibrel
