/*
 * Reads bytes from a descriptor, starting over when a signal interrupts the call, and closes it
 * only if told to.
 */
#include "console/fonte_descritor.h"

#include <unistd.h>

#include <cerrno>

namespace quibrel {

FonteDescritor::~FonteDescritor() {
  if (fechar_) ::close(fd_);
}

std::size_t FonteDescritor::ler(char* destino, std::size_t maximo) {
  for (;;) {
    const ssize_t n = ::read(fd_, destino, maximo);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return 0;
  }
}

}  // namespace quibrel
