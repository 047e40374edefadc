#include "ficheiros/fonte_descritor.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quibrel {

FonteDescritor::~FonteDescritor() {
  if (fechar_) ::close(fd_);
}

std::size_t FonteDescritor::ler(char* destino, std::size_t maximo) {
  if (resta_) maximo = static_cast<std::size_t>(std::min<std::uint64_t>(maximo, *resta_));
  if (maximo == 0) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, destino, maximo);
    if (n >= 0) {
      if (resta_) *resta_ -= static_cast<std::uint64_t>(n);
      return static_cast<std::size_t>(n);
    }
    // A read interrupted by a signal is tried again, since returning 0 would end the stream.
    if (errno != EINTR) return 0;
  }
}

std::uint64_t FonteDescritor::avancar(std::uint64_t n) {
  if (resta_) n = std::min(n, *resta_);
  if (n == 0 || ::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) < 0) return 0;
  if (resta_) *resta_ -= n;
  return n;
}

}  // namespace quibrel
