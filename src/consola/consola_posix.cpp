#include "consola/consola_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "ficheiros/fonte_descritor.h"

namespace quibrel {

bool enviar_tudo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd espera{fd, POLLOUT, 0};
      ::poll(&espera, 1, -1);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

std::optional<EcraDos> ecra_de(ConsolaPosix::Lado lado, const ConversorCp860& conversor) {
  if (lado == ConsolaPosix::Lado::bytes) return std::nullopt;
  return EcraDos(conversor);
}

}  // namespace

ConsolaPosix::ConsolaPosix(int entrada, Lado lado_da_entrada, int saida, Lado lado_da_saida,
                           const ConversorCp860& conversor)
    : ConsolaComSaida(
          [saida](std::string_view bytes) {
            // Nobody reads the output any more: there is nothing left to do.
            if (!enviar_tudo(saida, bytes)) std::_Exit(EXIT_FAILURE);
          },
          ecra_de(lado_da_saida, conversor)),
      entrada_(std::make_unique<FonteDescritor>(entrada, false)),
      teclado_(lado_da_entrada == Lado::terminal ? &conversor : nullptr) {}

std::optional<std::string> ConsolaPosix::ler_linha(std::string_view prompt, const Completador&,
                                                  std::size_t maximo) {
  saida_.escrever(prompt);
  saida_.descarregar();
  // Room for `maximo` characters of up to four UTF-8 bytes each.
  auto linha = entrada_.ler_linha(teclado_ != nullptr ? 4 * maximo : maximo);
  // The line handed over is not drawn here: the output goes on after the
  // prompt, in its column; the terminal itself echoed a typed one.
  if (teclado_ != nullptr) saida_.inicio_da_linha();
  saida_.nova_ordem();
  if (linha && teclado_ != nullptr) return teclado_->de_utf8(*linha, maximo);
  return linha;
}

void ConsolaPosix::esperar_tecla() {
  saida_.descarregar();
  entrada_.ler_tecla();
}

void ConsolaPosix::esperar(int espera_ms) {
  if (espera_ms <= 0) return;
  saida_.descarregar();
  timespec resta{espera_ms / 1000, (espera_ms % 1000) * 1000000L};
  while (::nanosleep(&resta, &resta) != 0 && errno == EINTR) {
  }
}

bool ConsolaPosix::interrompido() { return false; }

}  // namespace quibrel
