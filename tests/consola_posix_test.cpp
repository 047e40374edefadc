// The piped console: over pipes in process, and in the real program when
// only standard output is a terminal: input as it comes, output as UTF-8,
// sent before each wait.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>

#include "consola/consola_posix.h"
#include "pseudoterminal_teste.h"
#include "texto/cp860.h"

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

/// Two pipes: what the console reads, and what it writes.
struct Tubos {
  Tubos() {
    EXPECT_EQ(::pipe(entrada.data()), 0);
    EXPECT_EQ(::pipe(saida.data()), 0);
  }
  ~Tubos() {
    for (const int fd : {entrada[0], entrada[1], saida[0], saida[1]}) ::close(fd);
  }
  void dar(const std::string& bytes) const { ASSERT_TRUE(enviar_tudo(entrada[1], bytes)); }
  std::string escrito() const {
    std::string texto(65536, '\0');
    const ssize_t n = ::read(saida[0], texto.data(), texto.size());
    texto.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return texto;
  }
  std::array<int, 2> entrada{};
  std::array<int, 2> saida{};
};

// A line typed at a terminal comes in UTF-8: its limit counts characters,
// not the bytes they take.
TEST(ConsolaPosix, ALineTypedInUtf8KeepsItsLimitInCharacters) {
  const ConversorCp860 conversor = ConversorCp860::criar();
  Tubos tubos;
  std::string linha;
  for (int i = 0; i < 600; ++i) linha += "\xC3\xA7";
  tubos.dar(linha + "\n");
  ConsolaPosix consola(tubos.entrada[0], ConsolaPosix::Lado::terminal, tubos.saida[1], ConsolaPosix::Lado::bytes,
                       conversor);
  EXPECT_EQ(consola.ler_linha("> ", {}, 511), std::string(511, '\x87'));
}

// A piped line is not echoed, so the output goes on in the prompt's row:
// a TAB then reaches the next multiple of 8 from the prompt's end.
TEST(ConsolaPosix, OutputAfterAPipedLineGoesOnInThePromptsColumn) {
  const ConversorCp860 conversor = ConversorCp860::criar();
  Tubos tubos;
  tubos.dar("VER\n");
  {
    ConsolaPosix consola(tubos.entrada[0], ConsolaPosix::Lado::bytes, tubos.saida[1], ConsolaPosix::Lado::terminal,
                         conversor);
    EXPECT_EQ(consola.ler_linha("C:\\ > ", {}, 511), "VER");
    consola.escrever("\tX\n");
  }
  EXPECT_EQ(tubos.escrito(), "C:\\ >   X\n");
}

}  // namespace
}  // namespace quibrel
