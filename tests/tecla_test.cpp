// Where the codes of one key press end.

#include <gtest/gtest.h>

#include <string>

#include "texto/tecla.h"

namespace quibrel {
namespace {

TEST(Tecla, KnowsWhereAKeysCodesEnd) {
  struct Caso {
    std::string codigos;
    bool completa;
  };
  // Most keys appear cut at several points: "\x1b[1;5" must still wait and "\x1b[1;5C" ends at its
  // letter. A lone ESC is incomplete since more codes may follow, and a second ESC in front leaves
  // the rules for the rest unchanged. After ESC P, letters end nothing; only ESC with a backslash
  // does.
  const Caso casos[] = {
      {"", false},
      {"a", true},
      {"\r", true},
      {"\xC3", false},
      {"\xC3\xA7", true},
      {"\xE2\x82", false},
      {"\xE2\x82\xAC", true},
      {"\x1b", false},
      {"\x1b[", false},
      {"\x1b[A", true},
      {"\x1b[1;5", false},
      {"\x1b[1;5C", true},
      {"\x1b[15~", true},
      {"\x1b[[", false},
      {"\x1b[[A", true},
      {"\x1bO", false},
      {"\x1bOP", true},
      {"\x1bx", true},
      {"\x1b\xC3", false},
      {"\x1b\xC3\xA7", true},
      {"\x1b\x1b", false},
      {"\x1b\x1b[", false},
      {"\x1b\x1b[D", true},
      {"\x1b\x1b[1;5", false},
      {"\x1b\x1bO", false},
      {"\x1b\x1bOD", true},
      {"\x1bP", false},
      {"\x1bP1$r2 q", false},
      {"\x1bP1$r2 q\x1b", false},
      {"\x1bP1$r2 q\x1b\\", true},
  };
  for (const Caso& caso : casos) EXPECT_EQ(tecla_completa(caso.codigos), caso.completa) << caso.codigos;
}

}  // namespace
}  // namespace quibrel
