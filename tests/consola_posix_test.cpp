// The piped console in the real program when only standard output is a
// terminal: input as it comes, output as UTF-8, sent before each wait.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "pseudoterminal_teste.h"

namespace quibrel {
namespace {

using namespace std::chrono_literals;
using namespace teste;

// What DIR /P wrote must be on screen before the key wait reads the pipe,
// or the user never sees what the key is for.
TEST(ConsolaPosix, SendsTheListingOutBeforeTheKeyWait) {
  PastaDoDisco pasta;
  SessaoTerminal sessao(pasta.caminho(), Entrada::tubo);
  ASSERT_TRUE(sessao.arrancou());
  ASSERT_TRUE(sessao.esperar_por("C:\\ > ")) << sessao.saida();
  sessao.escrever("dir /p\n");
  ASSERT_TRUE(sessao.esperar_por("Prima uma tecla para continuar . . .", 10s)) << sessao.saida();
  sessao.escrever("x");
  EXPECT_TRUE(sessao.esperar_por("(continuaçao de C:\\)")) << sessao.saida();
  sessao.fechar_teclado();
  const int estado = sessao.fim();
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << sessao.saida();
}

}  // namespace
}  // namespace quibrel
