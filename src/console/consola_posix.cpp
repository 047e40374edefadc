/*
 * Joins program text in a buffer and writes it to standard output once 64 KiB would be passed,
 * before each wait or read, and at destruction. Text stays in code page 860 until it is sent, and
 * becomes UTF-8 only when a converter was given.
 */
#include "console/consola_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "console/fonte_descritor.h"

namespace quibrel {

namespace {
constexpr std::size_t limite_do_buffer_de_saida = 64 * 1024;
}  // namespace

ConsolaPosix::ConsolaPosix(const ConversorCp860* ecra)
    : ecra_(ecra),
      entrada_(std::make_unique<FonteDescritor>(STDIN_FILENO, false)) {}

ConsolaPosix::~ConsolaPosix() { descarregar(); }

void ConsolaPosix::escrever(std::string_view texto) {
  if (por_enviar_.size() + texto.size() > limite_do_buffer_de_saida) descarregar();
  por_enviar_ += texto;
}

void ConsolaPosix::descarregar() {
  // One byte is one character here, so a flush can fall anywhere without splitting one.
  if (ecra_ != nullptr) por_enviar_ = ecra_->para_utf8(por_enviar_);
  std::size_t enviados = 0;
  while (enviados < por_enviar_.size()) {
    // A write may take only part, hence the loop from `enviados`.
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
  // The read may block, and the prompt would still be in the buffer.
  descarregar();
  return entrada_.ler_linha(maximo);
}

void ConsolaPosix::limpar_ecra() { escrever(sequencia_limpar_ecra); }

void ConsolaPosix::esperar_tecla() {
  descarregar();
  entrada_.ler_tecla();
}

void ConsolaPosix::esperar(int espera_ms) {
  if (espera_ms <= 0) return;
  descarregar();
  // 1500 ms gives 1 s and 500000000 ns.
  timespec resta{espera_ms / 1000, (espera_ms % 1000) * 1000000L};
  // A signal leaves the time still due in `resta`, so the sleep goes on for that and not from the
  // start.
  while (::nanosleep(&resta, &resta) != 0 && errno == EINTR && !interrompido()) {
  }
}

bool ConsolaPosix::interrompido() { return false; }

}  // namespace quibrel
