#include "console/consola_do_processo.h"
#include "console/ficheiros_pasta.h"
#include "shell/sessao.h"

int main() {
  quibrel::FicheirosPasta ficheiros(".");
  return quibrel::correr_na_consola_do_processo(
      [&ficheiros](quibrel::Consola& consola) { return quibrel::correr_sessao(consola, ficheiros); });
}
