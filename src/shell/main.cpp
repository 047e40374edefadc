#include "console/consola_posix.h"
#include "shell/sessao.h"

int main() {
  quibrel::ConsolaPosix consola(".");
  const int estado = quibrel::correr_sessao(consola);
  consola.descarregar();
  return estado;
}
