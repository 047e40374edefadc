// What is shown on stderr: paths that cannot drive the terminal, and the
// errno in words.

#include "texto/mensagens_utf8.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace quibrel {
namespace {

TEST(MensagensUtf8, ShownTextCannotDriveTheTerminal) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"a\x1b[2Jb\n", "a?[2Jb?"},                   // C0
      {"a\x7F" "b", "a?b"},                           // DEL
      {"\xC2\x9B" "31m", "?31m"},                     // U+009B, the CSI of C1
      {"\xC2\x80\xC2\x85\xC2\x9F", "???"},            // U+0080, U+0085, U+009F
      {"\x9B" "31m", "?31m"},                         // the same byte alone, no UTF-8
      {"F\xC3\xA9rias\xC2\xA0" "2023", "F\xC3\xA9rias\xC2\xA0" "2023"},  // é and U+00A0 stay
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80"},  // € and an emoji stay
      {"meio\xC3", "meio?"},                          // a sequence cut short
      {"\xE0\x82\x9B" "31m", "???31m"},               // the CSI again, in an overlong form
      {"", ""},
  };
  for (const auto& [texto, mostrado] : casos) {
    EXPECT_EQ(mostrar(texto), "\xC2\xAB" + std::string(mostrado) + "\xC2\xBB") << texto;
  }
}

TEST(MensagensUtf8, TheErrnoInWords) {
  const std::pair<int, std::string_view> casos[] = {
      {EACCES, "permiss\xC3\xA3o negada"},
      {ENOENT, "n\xC3\xA3o existe"},
      {EFBIG, "ficheiro maior do que o permitido"},
      {ESTALE, "mudou durante a leitura"},
      {EIO, "erro de entrada/sa\xC3\xAD" "da"},
  };
  for (const auto& [numero, texto] : casos) EXPECT_EQ(descricao_do_erro(numero), texto) << numero;
  EXPECT_TRUE(descricao_do_erro(EPROTO).starts_with("erro " + std::to_string(EPROTO) + " ("));
}

}  // namespace
}  // namespace quibrel
