/*
 * Writes the help texts to the console in the order they are stored.
 */
#include <string_view>

#include "shell/comandos.h"
#include "shell/mensagens.h"

namespace quibrel {

void ajuda(Shell& shell, std::string_view) {
  for (const std::string_view texto : mensagens::ajuda) shell.consola.escrever(texto);
}

}  // namespace quibrel
