#pragma once

#include <unistd.h>

#include <utility>

namespace quibrel::mkdisco {

/// Closes the descriptor it was given, once.
class DescritorProprio {
 public:
  DescritorProprio() = default;
  explicit DescritorProprio(int descritor) : descritor_(descritor) {}
  DescritorProprio(DescritorProprio&& outro) noexcept : descritor_(std::exchange(outro.descritor_, -1)) {}
  DescritorProprio& operator=(DescritorProprio&& outro) noexcept {
    std::swap(descritor_, outro.descritor_);
    return *this;
  }
  ~DescritorProprio() {
    if (descritor_ >= 0) close(descritor_);
  }
  int descritor() const { return descritor_; }
  /// Gives the descriptor up without closing it.
  int libertar() { return std::exchange(descritor_, -1); }

 private:
  int descritor_ = -1;
};

}  // namespace quibrel::mkdisco
