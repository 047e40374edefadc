#pragma once

#include <cstddef>

#include "console/fonte_bytes.h"

namespace quibrel {

/// An open descriptor read with read(2); closed when the source goes if
/// `fechar` says so.
class FonteDescritor : public FonteBytes {
 public:
  FonteDescritor(int fd, bool fechar) : fd_(fd), fechar_(fechar) {}
  ~FonteDescritor() override;
  FonteDescritor(const FonteDescritor&) = delete;
  FonteDescritor& operator=(const FonteDescritor&) = delete;

  /// A read error ends the stream like its end would.
  std::size_t ler(char* destino, std::size_t maximo) override;

 private:
  int fd_;
  bool fechar_;
};

}  // namespace quibrel
