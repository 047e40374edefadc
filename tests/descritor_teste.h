#pragma once

// Reading what a child process writes, without ever blocking for good.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace quibrel::teste {

enum class Leitura { bytes, nada_a_tempo, fim };

/// Waits up to `espera_ms` for `fd` to have something, then appends what
/// one read gives, at most `maximo` bytes; `fim` when the other end is gone.
inline Leitura ler_o_que_vier(int fd, std::string& lido, int espera_ms, std::size_t maximo = 4096) {
  pollfd pronto{fd, POLLIN, 0};
  if (::poll(&pronto, 1, espera_ms) <= 0) return Leitura::nada_a_tempo;
  char bloco[4096];
  const ssize_t n = ::read(fd, bloco, std::min(sizeof bloco, maximo));
  if (n <= 0) return Leitura::fim;
  lido.append(bloco, static_cast<std::size_t>(n));
  return Leitura::bytes;
}

}  // namespace quibrel::teste
