#pragma once

#include <string_view>

namespace quibrel::mkdisco {

/// Where the bytes of one output file go: a temporary file in the output
/// folder when the tool runs, a string in the tests.
class Destino {
 public:
  virtual ~Destino() = default;
  virtual void escrever(std::string_view bytes) = 0;
};

}  // namespace quibrel::mkdisco
