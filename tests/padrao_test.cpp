// DOS wildcards against the names a listing holds.

#include <gtest/gtest.h>

#include <string_view>

#include "listagem/padrao.h"

namespace quibrel {
namespace {

struct Caso {
  std::string_view padrao;
  std::string_view nome;
  bool corresponde;
};

TEST(Padrao, MatchesNamesAsDosWildcardsDo) {
  const Caso casos[] = {
      // *.* and * take every name, with or without an extension, . and .. too.
      {"*.*", "COMMAND.COM", true}, {"*.*", "COMMAND", true}, {"*.*", ".", true}, {"*.*", "..", true},
      {"*", "COMMAND.COM", true}, {"*", "LEIAME", true}, {"*", "..", true},
      // A pattern without a dot stands for any extension.
      {"COMMAND", "COMMAND.COM", true}, {"COMMAND", "COMMAND", true}, {"COMMAND", "COMMANDS.COM", false},
      {"RELAT*", "RELAT\xA2RI.DOC", true}, {"RELAT*", "RELA.DOC", false},
      // *. takes only the names without an extension.
      {"*.", "LEIAME", true}, {"*.", "LEIAME.TXT", false}, {"*.", "FIM.", true}, {"*.", "..", true},
      // The extension is matched whole.
      {"*.EXE", "EDIT.EXE", true}, {"*.EXE", "EDIT.EX", false}, {"*.EXE", "EDIT.EXEC", false},
      {"*.EXE", "EXE", false}, {"*.EXE", "EDIT.EXE.BAK", false}, {"*.EX", "EDIT.EXE", false},
      // ? is one character, or none at the end of its part.
      {"?.TXT", "A.TXT", true}, {"?.TXT", "AB.TXT", false}, {"???.TXT", "A.TXT", true},
      {"COM?AND.*", "COMMAND.COM", true}, {"?A.TXT", "A.TXT", false}, {"*.T?T", "A.TXT", true},
      {"*.T?", "A.T", true}, {"*.?XT", "A.XT", false},
      // A pattern longer than the name never takes it, unless all it has left is wildcards.
      {"COMMANDO.COM", "COMMAND.COM", false}, {"COMMAND.COMX", "COMMAND.COM", false},
      {"COMMAND?.COM", "COMMAND.COM", true}, {"COMMAND*.COM", "COMMAND.COM", true},
      // Long names: the last dot splits, the others and blanks are characters.
      {"*.DOC", "RELAT\xA2RIO FINAL.V2.DOC", true}, {"*.V2.DOC", "RELAT\xA2RIO FINAL.V2.DOC", true},
      {"*FINAL*", "RELAT\xA2RIO FINAL.V2.DOC", true}, {"*.V2", "RELAT\xA2RIO FINAL.V2.DOC", false},
      {"*O F*.DOC", "RELAT\xA2RIO FINAL.V2.DOC", true}, {"*.*", "A B.C D", true}, {"*.C D", "A B.C D", true},
      {".BASHRC", ".bashrc", true}, {"*", ".bashrc", true},
      // a-z and A-Z alike; an accented letter only as the same byte.
      {"*.exe", "EDIT.EXE", true}, {"EDIT.EXE", "edit.exe", true}, {"RELAT\xA2RI.DOC", "relat\xA2ri.doc", true},
      {"RELAT\xE0RI.DOC", "RELAT\xA2RI.DOC", false}, {"*\x87*", "OR\x87" "AMENT.WK1", true},
      {"*\x80*", "OR\x87" "AMENT.WK1", false},
      // Stars next to one another, and one that has to give back what it took.
      {"**.*", "A.B", true}, {"*A*A*", "BANANA", true}, {"*NA", "BANANA", true}, {"*AN", "BANANA", false},
      {"", "A", false}, {"", "", true},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(corresponde(caso.padrao, caso.nome), caso.corresponde) << caso.padrao << " / " << caso.nome;
  }
}

TEST(Padrao, EveryNameAPatternTakesEndsWithItsFixedEnd) {
  EXPECT_EQ(fim_fixo("*.EXE"), ".EXE");
  EXPECT_EQ(fim_fixo("RELAT*.DOC"), ".DOC");
  EXPECT_EQ(fim_fixo("*.E?E"), "E");
  EXPECT_EQ(fim_fixo("*.EX*"), "");
  EXPECT_EQ(fim_fixo("COMMAND"), "");
  EXPECT_EQ(fim_fixo("*."), "");
  EXPECT_EQ(fim_fixo("EDIT.COM"), ".COM");
}

}  // namespace
}  // namespace quibrel
