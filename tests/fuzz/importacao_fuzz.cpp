// libFuzzer entry: one input is a capture of DIR /S (see ensaio_importacao.h).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ensaio_importacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
  if (const auto falha = quibrel::ensaio::ensaiar_importacao(entrada)) {
    std::fputs(falha->c_str(), stderr);
    std::fputs("\n", stderr);
    std::abort();
  }
  return 0;
}
