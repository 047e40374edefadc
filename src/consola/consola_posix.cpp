#include "consola/consola_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "ficheiros/fonte_descritor.h"

namespace quibrel {

namespace {
constexpr std::size_t limite_do_buffer_de_saida = 64 * 1024;
}  // namespace

ConsolaPosix::ConsolaPosix(const ConversorCp860* ecra)
    : entrada_(std::make_unique<FonteDescritor>(STDIN_FILENO, false)) {
  if (ecra != nullptr) ecra_.emplace(*ecra);
}

ConsolaPosix::~ConsolaPosix() { descarregar(); }

void ConsolaPosix::escrever(std::string_view texto) {
  if (por_enviar_.size() + texto.size() > limite_do_buffer_de_saida) descarregar();
  if (ecra_) {
    ecra_->desenhar(texto, por_enviar_);
  } else {
    por_enviar_ += texto;
  }
}

void ConsolaPosix::descarregar() {
  std::size_t enviados = 0;
  while (enviados < por_enviar_.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, por_enviar_.data() + enviados,
                              por_enviar_.size() - enviados);
    if (n < 0 && errno == EINTR) continue;
    // Nobody reads the output any more: there is nothing left to do.
    if (n <= 0) std::_Exit(EXIT_FAILURE);
    enviados += static_cast<std::size_t>(n);
  }
  por_enviar_.clear();
}

std::optional<std::string> ConsolaPosix::ler_linha(std::string_view prompt, const Completador&,
                                                  std::size_t maximo) {
  escrever(prompt);
  descarregar();
  auto linha = entrada_.ler_linha(maximo);
  // The line piped in is not shown: the output goes on after the prompt.
  comeca_um_comando(false);
  return linha;
}

void ConsolaPosix::comeca_um_comando(bool no_inicio_da_linha) {
  if (!ecra_) return;
  ecra_->nova_ordem();
  if (no_inicio_da_linha) ecra_->inicio_da_linha();
}

void ConsolaPosix::limpar_ecra() {
  // Past the drawing: a terminal obeys this sequence.
  por_enviar_ += sequencia_limpar_ecra;
  if (ecra_) ecra_->inicio_da_linha();
}

void ConsolaPosix::esperar_tecla() {
  descarregar();
  entrada_.ler_tecla();
}

void ConsolaPosix::esperar(int espera_ms) {
  if (espera_ms <= 0) return;
  descarregar();
  timespec resta{espera_ms / 1000, (espera_ms % 1000) * 1000000L};
  while (::nanosleep(&resta, &resta) != 0 && errno == EINTR) {
  }
}

bool ConsolaPosix::interrompido() { return false; }

}  // namespace quibrel
