// What each line of a captured DIR /S is, in each language and in the
// columns of DOS and of Windows.

#include "captura.h"

#include <gtest/gtest.h>

namespace quibrel::mkdisco {
namespace {

// Declared before the other overload, which uses it for the date of an entry, as in "01-02-2020
// 10:00".
std::string descrever(const Data& data) { return data_e_hora(data); }

/// The line as a short text a test can compare: its kind and its data.
std::string descrever(const LinhaDaCaptura& lida) {
  // std::visit needs a call operator for every alternative of the variant. With no generic one
  // here, a new kind of line has to be given its own text before the tests compile.
  struct Descritor {
    std::string operator()(const LinhaDeVolume& v) const {
      // The brackets make an empty label or a stray space visible: a volume without a name gives
      // "volume C []".
      return "volume " + std::string(1, v.unidade) + " [" + v.rotulo + "]";
    }
    // Printed in decimal, while the line has it in hexadecimal: 0000-1111 is 0x1111, which gives
    // 4369. The row with 9C3E-1F20 gives 2621316896, which a signed 32-bit number could not hold.
    std::string operator()(const LinhaDeSerie& s) const { return "serie " + std::to_string(s.serie); }
    std::string operator()(const LinhaDeCabecalho& c) const { return "cabecalho [" + c.path + "]"; }
    std::string operator()(const LinhaDeEntradaLida& e) const {
      // A folder shows the word "pasta" where a file shows its size, so an empty file, "0", cannot
      // pass for a folder.
      return "entrada " + descrever(e.data) + (e.pasta ? " pasta" : " " + std::to_string(e.tamanho)) +
             " [" + e.nome + "]";
    }
    // Only the kind is shown, so the rows for summaries check how the line is recognised and not
    // its numbers.
    std::string operator()(const LinhaDeResumo&) const { return "resumo"; }
    std::string operator()(const LinhaDeBytesLivres& l) const { return "livres " + std::to_string(l.bytes_livres); }
    std::string operator()(const LinhaDosTotais&) const { return "totais"; }
    std::string operator()(const LinhaEmBranco&) const { return "branco"; }
    std::string operator()(const OutraLinha&) const { return "outra"; }
  };
  return std::visit(Descritor{}, lida);
}

// The rows also fix some finer rules. A drive letter is made upper case, but a path keeps its case
// and loses its trailing spaces. Both "," and "." group thousands. A line that counts files but
// ends in "bytes free" gives the free space, not a summary. A drive that is not a letter, or a
// heading without a path, is "outra".
TEST(Captura, StructureLinesInEachLanguage) {
  // Each pair is the captured line and the text expected from descrever. Letters outside ASCII are
  // single escaped bytes, as in a DOS code page, because the lines are not UTF-8.
  const std::pair<std::string_view, std::string_view> casos[] = {
      {" Volume in drive D is BACKUP", "volume D [BACKUP]"},
      {" Volume in drive c has no label.", "volume C []"},
      {" O volume na unidade C \x82 DOS622", "volume C [DOS622]"},
      {" O volume na unidade C n\x84o tem nome.", "volume C []"},
      {" Volume in drive 1 is X", "outra"},
      {" Volume Serial Number is 0000-1111", "serie 4369"},
      {" O n\xA3mero de s\x82rie do volume \x82 1A2B-3C4D", "serie 439041101"},
      {" O N\xA3mero de S\x82rie do Volume \x82 9C3E-1F20", "serie 2621316896"},
      {" Volume Serial Number is none", "outra"},
      {" Directory of C:\\Photos  ", "cabecalho [C:\\Photos]"},
      {" Direct\xA2rio de C:\\", "cabecalho [C:\\]"},
      {" Diret\xA2rio de C:\\Dados", "cabecalho [C:\\Dados]"},
      {" Pasta de C:\\Dados", "cabecalho [C:\\Dados]"},
      {" directory of c:\\dos", "cabecalho [c:\\dos]"},
      {" Directory of   ", "outra"},
      {"     Total Files Listed:", "totais"},
      {"Total files listed:", "totais"},
      {"Total de ficheiros listados:", "totais"},
      {"     Total de Arquivos na Lista:", "totais"},
      {"               1 File(s)          1,234 bytes", "resumo"},
      {"         2 ficheiro(s)         54.657 bytes", "resumo"},
      {"               1 arquivo(s)             12 bytes", "resumo"},
      {"               0 Dir(s)  10,000,000,000 bytes free", "livres 10000000000"},
      {"               2 pasta(s)   1.234.567.890 bytes dispon\xA1veis", "livres 1234567890"},
      {"               3 pasta(s)       1.000.000 bytes livres", "livres 1000000"},
      {"                          1.234.567 bytes livres", "livres 1234567"},
      {"                     1,234,567 bytes free", "livres 1234567"},
      {"        1 File(s)    1234567 bytes free", "livres 1234567"},
      {"", "branco"},
      {"     ", "branco"},
      {"C:\\>dir /s", "outra"},
  };
  // EXPECT_EQ goes on after a failure, and the line is printed to tell which row it was.
  for (const auto& [linha, esperado] : casos) EXPECT_EQ(descrever(ler_linha_da_captura(linha)), esperado) << linha;
}

// The clock decides the order of an ambiguous date: "01/02/2020  10:00" is 1 February, but with AM
// it is 2 January. The other order is used when the first gives no valid month, as in 31/12/2019
// with PM. At 12 the hour is special: 12:05 AM becomes 00:05 and 12:05 PM stays 12:05.
TEST(Captura, EntriesInTheColumnsOfWindowsAndOfDos) {
  // In the DOS rows the name and extension are joined by a dot only when there is an extension,
  // and a long name after the time replaces the short one. Years 80 to 99 fall in the 1900s and 00
  // to 79 in the 2000s. A line with a field missing or out of range, or with a size too large for
  // 64 bits, must give "outra" and not an entry with a wrong value.
  const std::pair<std::string_view, std::string_view> casos[] = {
      // Windows: day first in 24 hours, month first in 12.
      {"01/02/2020  10:00    <DIR>          .", "entrada 01-02-2020  10:00 pasta [.]"},
      {"01/02/2020  10:00                12 a\x87\x84o.txt", "entrada 01-02-2020  10:00 12 [a\x87\x84o.txt]"},
      {"01/02/2020  10:00 AM             1,234 Caf\x82.jpg", "entrada 02-01-2020  10:00 1234 [Caf\x82.jpg]"},
      {"12/31/2019  12:05 AM    <DIR>          Meia noite", "entrada 31-12-2019  00:05 pasta [Meia noite]"},
      {"12/31/2019  12:05 PM                 0 Meio dia", "entrada 31-12-2019  12:05 0 [Meio dia]"},
      {"06/30/2019  11:59 pm                 7 x", "entrada 30-06-2019  23:59 7 [x]"},
      // A date that only reads the other way round.
      {"31/12/2019  01:00 PM                 7 x", "entrada 31-12-2019  13:00 7 [x]"},
      {"12/31/2019  13:00                    7 x", "entrada 31-12-2019  13:00 7 [x]"},
      {"2020-02-01  10:00                    7 iso", "entrada 01-02-2020  10:00 7 [iso]"},
      // DOS: the 8.3 columns, two-digit years, a and p.
      {"COMMAND  COM        54,645 05-31-94   6:22a", "entrada 31-05-1994  06:22 54645 [COMMAND.COM]"},
      {"COMMAND  COM        54.645 31-05-94   6:22", "entrada 31-05-1994  06:22 54645 [COMMAND.COM]"},
      {"DOS          <DIR>        12-03-95  10:14p", "entrada 03-12-1995  22:14 pasta [DOS]"},
      {".            <DIR>        12-03-95  10:14", "entrada 12-03-1995  10:14 pasta [.]"},
      {"COMMAND  COM    25307   3-17-87  12:00p", "entrada 17-03-1987  12:00 25307 [COMMAND.COM]"},
      {"LEIAME           12 01-01-05  10:00", "entrada 01-01-2005  10:00 12 [LEIAME]"},
      // The two ends of DOS's years, 1980 to 2079.
      {"IO       SYS        33,430 01-01-80  12:00a", "entrada 01-01-1980  00:00 33430 [IO.SYS]"},
      {"FIM              12 12-31-79  11:59p", "entrada 31-12-2079  23:59 12 [FIM]"},
      // Windows 95: the long name after the time.
      {"PROGRA~1     <DIR>        05-11-98 20:01 Program Files", "entrada 05-11-1998  20:01 pasta [Program Files]"},
      // Not entries.
      {"01/02/2020  10:00                12", "outra"},
      {"32/13/2020  10:00                12 x", "outra"},
      {"01/02/2020  25:00                12 x", "outra"},
      {"01/02/2020  10:60                12 x", "outra"},
      {"01/02/2020  13:00 PM             12 x", "outra"},
      {"01/02/20201 10:00                12 x", "outra"},
      {"01/02/2020  10:00    <JUNCTION>     Liga\x87\x84o [C:\\x]", "outra"},
      {"COMMAND  COM", "outra"},
      {"COMMAND  COM        54,645", "outra"},
      {"A B C    COM        54,645 05-31-94   6:22a", "outra"},
      {"COMMAND  COM  99999999999999999999999 05-31-94   6:22a", "outra"},
  };
  for (const auto& [linha, esperado] : casos) EXPECT_EQ(descrever(ler_linha_da_captura(linha)), esperado) << linha;
}

}  // namespace
}  // namespace quibrel::mkdisco
