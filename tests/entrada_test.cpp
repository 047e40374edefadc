// The entry lines of a block, as the extended commands read them, and the
// summary they write again.

#include <gtest/gtest.h>

#include <string_view>

#include "listagem/entrada.h"

namespace quibrel {
namespace {

// The listing's own form is a date, two blanks, a time, then <DIR> or a size with dots, then the
// name. The optional is asserted before it is read, because reading an empty one is undefined.
TEST(Entrada, ReadsFoldersAndFilesAsTheListingWritesThem) {
  const auto pasta = ler_entrada("12-03-1993  10:14    <DIR>          DOS");
  ASSERT_TRUE(pasta);
  EXPECT_TRUE(pasta->pasta);
  EXPECT_EQ(pasta->nome, "DOS");
  const auto ficheiro = ler_entrada("09-04-1991  05:00           236.378 DOSSHELL.EXE");
  ASSERT_TRUE(ficheiro);
  EXPECT_FALSE(ficheiro->pasta);
  // The dots only group the digits: 236.378 is 236378 bytes, not a fraction.
  EXPECT_EQ(ficheiro->tamanho, 236378u);
  EXPECT_EQ(ficheiro->nome, "DOSSHELL.EXE");
  // A name with blanks and dots, a blank more after the time, a year of five digits, a size wider than its column.
  EXPECT_EQ(ler_entrada("01-02-1993  10:00                 1.000 RELAT\xA2RIO FINAL.V2.DOC")->nome,
            "RELAT\xA2RIO FINAL.V2.DOC");
  EXPECT_EQ(ler_entrada("01-02-1993  10:00     <DIR>          A B")->nome, "A B");
  EXPECT_EQ(ler_entrada("01-02-10000  10:00 1.234.567.890.123.456.789 X")->tamanho, 1234567890123456789u);
  // Beyond what 64 bits hold, the size must stop at the largest value and not wrap round to a
  // smaller one.
  EXPECT_EQ(ler_entrada("01-02-1993  10:00 99.999.999.999.999.999.999.999 X")->tamanho, UINT64_MAX);
}

// Here the name fills eight columns and the extension three more after a blank, with size and date
// behind them. COMMAND and COM are joined by a dot into COMMAND.COM; DOS has no extension and gets
// no dot.
TEST(Entrada, ReadsDosOwnFormToo) {
  const auto ficheiro = ler_entrada("COMMAND  COM        54.645 31-05-94   6:22");
  ASSERT_TRUE(ficheiro);
  EXPECT_FALSE(ficheiro->pasta);
  EXPECT_EQ(ficheiro->tamanho, 54645u);
  EXPECT_EQ(ficheiro->nome, "COMMAND.COM");
  const auto pasta = ler_entrada("DOS          <DIR>        12-03-1993  10:14a");
  ASSERT_TRUE(pasta);
  EXPECT_TRUE(pasta->pasta);
  EXPECT_EQ(pasta->nome, "DOS");
  // Eight letters fill the name's columns, so a single blank parts them from the extension. The
  // size may also come without separators.
  EXPECT_EQ(ler_entrada("FICH0001 TXT            427799  16-12-1999  23:59")->nome, "FICH0001.TXT");
  EXPECT_EQ(ler_entrada(".            <DIR>        12-03-93  10:14")->nome, ".");
  EXPECT_EQ(ler_entrada("A        B          1,234 01/02/93   1:00p")->tamanho, 1234u);
  // Near misses: no time, a minute of one digit, an extension one column early, a blank name, text
  // after the time, and no date at all.
  for (const std::string_view linha : {"COMMAND  COM        54.645 31-05-94", "COMMAND  COM        54.645 31-05-94   6:2",
                                       "COMMAND COM        54.645 31-05-94   6:22", "         COM        54.645 31-05-94   6:22",
                                       "COMMAND  COM        54.645 31-05-94   6:22 X", "COMMAND  COM 54.645"}) {
    EXPECT_FALSE(ler_entrada(linha)) << linha;
  }
}

// The test a search passes lines over by: never false for a line whose
// entry's name ends so, in either form.
TEST(Entrada, ALineIsPassedOverOnlyWhenItsNameCannotEndSo) {
  // `fim` is matched against the joined name, though DOS's form shows no dot: EDIT and EXE stand
  // for EDIT.EXE, so T.EXE fits and X.EXE does not. Case is ignored, and an empty ending fits even
  // a line that is no entry.
  const struct {
    std::string_view linha;
    std::string_view fim;
    bool pode;
  } casos[] = {
      {"01-02-1993  10:00             1.000 EDIT.EXE", ".EXE", true},
      {"01-02-1993  10:00             1.000 edit.exe", ".EXE", true},
      {"01-02-1993  10:00             1.000 EDIT.COM", ".EXE", false},
      {"EDIT     EXE        12.345 01-02-93  10:00", ".EXE", true},
      {"EDIT     EXE        12.345 01-02-93  10:00", "E", true},
      {"EDIT     EXE        12.345 01-02-93  10:00", "T.EXE", true},
      {"EDIT     EXE        12.345 01-02-93  10:00", "X.EXE", false},
      {"EDIT     EXE        12.345 01-02-93  10:00", "XE", true},
      {"EDIT     COM        12.345 01-02-93  10:00", ".EXE", false},
      {"LEIAME              12.345 01-02-93  10:00", "ME", true},
      {"LEIAME              12.345 01-02-93  10:00", ".ME", false},
      {"qualquer linha", "", true},
  };
  for (const auto& caso : casos) EXPECT_EQ(pode_acabar_em(caso.linha, caso.fim), caso.pode) << caso.linha << " " << caso.fim;
}

// Some of these come close: a name missing or blank, one blank between date and time, a day of one
// digit, a size that starts with a dot, no size before the name.
TEST(Entrada, OtherLinesOfABlockAreNoEntries) {
  for (const std::string_view linha : {
           "", "               3 ficheiro(s)         48.227 bytes", "Direct\xA2rio de C:\\DOS",
           "12-03-1993  10:14    <DIR>", "12-03-1993  10:14    <DIR>          ", "12-03-1993  10:14 1.000",
           "12-03-1993  10:14 1.000 ", "12-03-1993 10:14 1.000 X", "1-03-1993  10:14 1.000 X",
           "12-03-1993  10:14 .000 X", "12-03-1993  10:14 X"}) {
    EXPECT_FALSE(ler_entrada(linha)) << linha;
  }
}

// The count is right-aligned in 16 columns and the bytes in 15, so 48.227 has nine blanks before
// it and 0 has fourteen.
TEST(Entrada, TheSummaryLineHasTheListingsColumns) {
  EXPECT_EQ(linha_de_resumo(3, 48227), "               3 ficheiro(s)         48.227 bytes");
  EXPECT_EQ(linha_de_resumo(0, 0), "               0 ficheiro(s)              0 bytes");
  EXPECT_EQ(com_milhares(1234567), "1.234.567");
  EXPECT_EQ(com_milhares(100), "100");
}

}  // namespace
}  // namespace quibrel
