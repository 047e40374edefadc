#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ficheiros/fonte_bytes.h"

namespace quibrel {

/// A FonteBytes read through a fixed memory: whoever reads looks at the held
/// bytes, takes what it uses, and asks for more. The memory never grows.
class MemoriaDeBytes {
 public:
  MemoriaDeBytes(std::unique_ptr<FonteBytes> fonte, std::size_t tamanho);

  /// The bytes held and not yet taken.
  std::string_view guardados() const { return {base_ + inicio_, fim_ - inicio_}; }
  /// The same bytes, for a reader that changes them in place as it takes them.
  char* guardados_para_mudar() { return base_ + inicio_; }
  /// Takes the first `n` held bytes.
  void tomar(std::size_t n) { inicio_ += n; }
  /// The stream ends after the first `n` held bytes: the rest, and all
  /// that was still to come, are dropped.
  void acabar_em(std::size_t n) {
    fim_ = inicio_ + n;
    terminou_ = true;
  }
  /// Keeps the held bytes, moved to the front, and reads more after them.
  /// False when nothing came: the stream has ended, or the memory is full.
  bool ler_mais();
  /// For a reader that holds part of one line with neither `a` nor `b`:
  /// drops it and passes over what follows, up to the start of a line or
  /// the end, when the source knows that none of that holds `a` or `b`
  /// either (FonteBytes::passar_linhas_sem). False when nothing was passed.
  bool passar_linhas_sem(char a, char b);
  /// From now on each read of more bytes first asks `interrompido`; once
  /// it says yes, the stream has ended. So a long search stops at Ctrl-C.
  void parar_quando(std::function<bool()> interrompido) { interrompido_ = std::move(interrompido); }

 private:
  /// New bytes are read to a page's start when the held ones fit before
  /// it, so that the kernel copies whole pages of the file into whole pages.
  static constexpr std::size_t pagina = 4096;

  std::unique_ptr<FonteBytes> fonte_;
  std::vector<char> memoria_;
  /// The first page boundary of `memoria_`, and the bytes held from it at most.
  char* base_;
  std::size_t tamanho_;
  std::function<bool()> interrompido_;
  std::size_t inicio_ = 0;
  std::size_t fim_ = 0;
  bool terminou_ = false;
};

}  // namespace quibrel
