#pragma once

#include <stdexcept>
#include <string>

namespace quibrel::mkdisco {

/// A problem after which nothing is written: the run ends with status 2.
class ErroFatal : public std::runtime_error {
 public:
  explicit ErroFatal(const std::string& texto) : std::runtime_error(texto) {}
};

}  // namespace quibrel::mkdisco
