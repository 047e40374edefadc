// libFuzzer entry: one input is a capture of DIR /S, and the choices of a
// round trip through one (see ensaio_importacao.h).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ensaio_importacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
  auto falha = quibrel::ensaio::ensaiar_importacao(entrada);
  if (!falha) falha = quibrel::ensaio::ensaiar_ida_e_volta(entrada);
  if (falha) {
    std::fputs(falha->c_str(), stderr);
    std::fputs("\n", stderr);
    std::abort();
  }
  return 0;
}
