#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ficheiros/fonte_bytes.h"

namespace quibrel {

/// An open descriptor read with read(2); closed when the source goes if
/// `fechar` says so. With `tamanho`, the stream ends after that many bytes
/// even if there are more by then.
class FonteDescritor : public FonteBytes {
 public:
  FonteDescritor(int fd, bool fechar, std::optional<std::uint64_t> tamanho = std::nullopt)
      : fd_(fd), fechar_(fechar), resta_(tamanho) {}
  ~FonteDescritor() override;
  FonteDescritor(const FonteDescritor&) = delete;
  FonteDescritor& operator=(const FonteDescritor&) = delete;

  /// A read error ends the stream like its end would.
  std::size_t ler(char* destino, std::size_t maximo) override;

 protected:
  int descritor() const { return fd_; }
  /// Moves on `n` bytes without reading them; how many it moved.
  std::uint64_t avancar(std::uint64_t n);

 private:
  int fd_;
  bool fechar_;
  /// Bytes still to give, when the stream has a size.
  std::optional<std::uint64_t> resta_;
};

}  // namespace quibrel
