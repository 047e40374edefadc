#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ficheiros/ficheiros_dados.h"
#include "ficheiros/fonte_bytes.h"

namespace quibrel {

/// The data files of one folder of the real file system.
class FicheirosPasta : public FicheirosDados {
 public:
  /// What reads an open file `fd` of `tamanho` bytes, and closes it.
  using FazerFonte = std::unique_ptr<FonteBytes> (*)(int fd, std::uint64_t tamanho);
  /// Reads with read(2) unless `fazer` says otherwise.
  static std::unique_ptr<FonteBytes> fonte_descritor(int fd, std::uint64_t tamanho);

  explicit FicheirosPasta(std::string pasta, FazerFonte fazer = fonte_descritor)
      : pasta_(std::move(pasta)), fazer_(fazer) {}
  std::optional<LeitorTexto> abrir(std::string_view nome) override;

 private:
  std::string pasta_;
  FazerFonte fazer_;
};

}  // namespace quibrel
