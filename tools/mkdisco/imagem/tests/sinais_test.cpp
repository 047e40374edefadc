// A run interrupted by a signal: the old listing stays, and no temporary
// file is left behind.

#include "imagem/sinais.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "execucao_teste.h"

namespace quibrel::mkdisco {
namespace {

using namespace teste;

/// Runs the tool on a capture that never ends into `saida`, beside `pasta`,
/// and sends it `sinal` once its temporary files are there; how it ended.
int interromper(const fs::path& pasta, const fs::path& saida, int sinal) {
  // A capture that never ends: the tool is surely in the middle of its run.
  const fs::path captura = pasta / "captura";
  EXPECT_EQ(mkfifo(captura.c_str(), 0600), 0);

  const std::string programa = MKDISCO_BIN;
  const std::string saida_texto = saida.string();
  const std::string captura_texto = captura.string();
  std::vector<char*> argumentos = {const_cast<char*>(programa.c_str()),
                                   const_cast<char*>("--force"),
                                   const_cast<char*>("--import"),
                                   const_cast<char*>("-o"),
                                   const_cast<char*>(saida_texto.c_str()),
                                   const_cast<char*>(captura_texto.c_str()),
                                   nullptr};
  pid_t filho = 0;
  EXPECT_EQ(posix_spawn(&filho, programa.c_str(), nullptr, nullptr, argumentos.data(), environ), 0);
  const auto temporarios = [&] {
    std::size_t quantos = 0;
    std::error_code erro;
    for (const auto& entrada : fs::directory_iterator(saida, erro)) {
      quantos += entrada.path().extension() == ".tmp";
    }
    return quantos;
  };
  // The FIFO opens once the tool opens its end; it then makes its temporary
  // files and waits for the capture. The retries only guard against a tool
  // that never gets there.
  int escrita = -1;
  for (int tentativa = 0; tentativa < 3000 && escrita < 0; ++tentativa) {
    escrita = open(captura.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (escrita < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(escrita, 0);
  const std::string_view inicio = " Volume in drive C is X\r\n\r\n Directory of C:\\\r\n\r\n";
  EXPECT_EQ(write(escrita, inicio.data(), inicio.size()), static_cast<ssize_t>(inicio.size()));
  for (int tentativa = 0; tentativa < 3000 && temporarios() < 3; ++tentativa) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(temporarios(), 3u);

  kill(filho, sinal);
  int estado = 0;
  EXPECT_EQ(waitpid(filho, &estado, 0), filho);
  close(escrita);
  EXPECT_TRUE(WIFEXITED(estado));
  return WEXITSTATUS(estado);
}

class Interrupcao : public testing::TestWithParam<int> {};

TEST_P(Interrupcao, LeavesTheOldListingAndNoTemporaryFile) {
  const int sinal = GetParam();
  const PastaTemporaria pasta;
  const fs::path saida = pasta.caminho() / "saida";
  fs::create_directory(saida);
  escrever_listagem_antiga(saida);
  EXPECT_EQ(interromper(pasta.caminho(), saida, sinal), 128 + sinal);
  esperar_listagem_antiga(saida);
}

TEST(Sinais, AnInterruptedRunRemovesTheOutputFoldersItMade) {
  const PastaTemporaria pasta;
  EXPECT_EQ(interromper(pasta.caminho(), pasta.caminho() / "discos" / "pen", SIGTERM), 128 + SIGTERM);
  EXPECT_EQ(nomes_em(pasta.caminho()), std::vector<std::string>{"captura"});
}

INSTANTIATE_TEST_SUITE_P(Sinais, Interrupcao, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
                                                                 SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                                                                 SIGXCPU, SIGRTMIN, SIGRTMAX),
                         [](const testing::TestParamInfo<int>& info) {
                           const char* nome = sigabbrev_np(info.param);
                           return nome ? std::string("SIG") + nome : "SIGRT" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace quibrel::mkdisco
