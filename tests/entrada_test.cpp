// The entry lines of a block, as the extended commands read them, and the
// summary they write again.

#include <gtest/gtest.h>

#include <string_view>

#include "listagem/entrada.h"

namespace quibrel {
namespace {

TEST(Entrada, ReadsFoldersAndFilesAsTheListingWritesThem) {
  const auto pasta = ler_entrada("12-03-1993  10:14    <DIR>          DOS");
  ASSERT_TRUE(pasta);
  EXPECT_TRUE(pasta->pasta);
  EXPECT_EQ(pasta->nome, "DOS");
  const auto ficheiro = ler_entrada("09-04-1991  05:00           236.378 DOSSHELL.EXE");
  ASSERT_TRUE(ficheiro);
  EXPECT_FALSE(ficheiro->pasta);
  EXPECT_EQ(ficheiro->tamanho, 236378u);
  EXPECT_EQ(ficheiro->nome, "DOSSHELL.EXE");
  // A name with blanks and dots, a blank more after the time, a year of five digits, a size wider than its column.
  EXPECT_EQ(ler_entrada("01-02-1993  10:00                 1.000 RELAT\xA2RIO FINAL.V2.DOC")->nome,
            "RELAT\xA2RIO FINAL.V2.DOC");
  EXPECT_EQ(ler_entrada("01-02-1993  10:00     <DIR>          A B")->nome, "A B");
  EXPECT_EQ(ler_entrada("01-02-10000  10:00 1.234.567.890.123.456.789 X")->tamanho, 1234567890123456789u);
  EXPECT_EQ(ler_entrada("01-02-1993  10:00 99.999.999.999.999.999.999.999 X")->tamanho, UINT64_MAX);
}

TEST(Entrada, OtherLinesOfABlockAreNoEntries) {
  for (const std::string_view linha : {
           "", "               3 ficheiro(s)         48.227 bytes", "Direct\xA2rio de C:\\DOS",
           "12-03-1993  10:14    <DIR>", "12-03-1993  10:14    <DIR>          ", "12-03-1993  10:14 1.000",
           "12-03-1993  10:14 1.000 ", "12-03-1993 10:14 1.000 X", "1-03-1993  10:14 1.000 X",
           "12-03-1993  10:14 .000 X", "12-03-1993  10:14 X"}) {
    EXPECT_FALSE(ler_entrada(linha)) << linha;
  }
}

TEST(Entrada, TheSummaryLineHasTheListingsColumns) {
  EXPECT_EQ(linha_de_resumo(3, 48227), "               3 ficheiro(s)         48.227 bytes");
  EXPECT_EQ(linha_de_resumo(0, 0), "               0 ficheiro(s)              0 bytes");
  EXPECT_EQ(com_milhares(1234567), "1.234.567");
  EXPECT_EQ(com_milhares(100), "100");
}

}  // namespace
}  // namespace quibrel
