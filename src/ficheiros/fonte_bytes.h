#pragma once

#include <cstddef>
#include <cstdint>

namespace quibrel {

/// A stream of raw bytes: an open file, standard input, or a string in a test.
class FonteBytes {
 public:
  virtual ~FonteBytes() = default;
  /// Fills up to `maximo` bytes of `destino`; 0 means the stream has ended.
  virtual std::size_t ler(char* destino, std::size_t maximo) = 0;
  /// Passes over bytes still to come that hold neither `a` nor `b`, up to
  /// the start of a line (just after a LF) or the end; how many it passed.
  /// Only a source that already knows where those bytes stand passes any:
  /// a search then never reads lines that cannot hold what it looks for.
  virtual std::uint64_t passar_linhas_sem(char /*a*/, char /*b*/) { return 0; }
};

}  // namespace quibrel
