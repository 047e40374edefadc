#pragma once

// Text as other programs wrote it, for the tests of captures in other
// encodings: made by glibc's iconv, not by the importer's own conversion.

#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quibrel::teste {

/// `texto` (UTF-8) in the encoding iconv calls `para`; nothing when iconv
/// does not know it or it cannot hold the text.
inline std::optional<std::string> em_codificacao(std::string_view texto, const char* para) {
  iconv_t descritor = iconv_open(para, "UTF-8");
  if (descritor == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string saida(texto.size() * 4 + 4, '\0');
  char* origem = const_cast<char*>(texto.data());
  std::size_t por_ler = texto.size();
  char* destino = saida.data();
  std::size_t livre = saida.size();
  const bool convertido = iconv(descritor, &origem, &por_ler, &destino, &livre) != static_cast<std::size_t>(-1);
  iconv_close(descritor);
  if (!convertido) return std::nullopt;
  saida.resize(saida.size() - livre);
  return saida;
}

}  // namespace quibrel::teste
