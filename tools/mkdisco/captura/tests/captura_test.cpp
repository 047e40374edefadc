// What each line of a captured DIR /S is, in each language and in the
// columns of DOS and of Windows.

#include "captura/captura.h"

#include <gtest/gtest.h>

namespace quibrel::mkdisco {
namespace {

// The expected texts below give every date day first, with a four-digit year and 24 hours,
// whatever the line's own layout: 12-03-95 10:14p is expected as 03-12-1995 22:14, so a swapped
// day and month shows.
std::string descrever(const Data& data) { return data_e_hora(data); }

/// The line as a short text a test can compare: its kind and its data.
std::string descrever(const LinhaDaCaptura& lida) {
  // There is one overload for each kind of line and no catch-all: a kind added to the variant
  // needs its own here, or the visit does not compile. Names, labels and paths stand in brackets,
  // so that an empty label reads [] and a blank that begins a name stays visible, as in [ x].
  struct Descritor {
    std::string operator()(const LinhaDeVolume& v) const {
      return "volume " + (v.unidade == 0 ? std::string("rede") : std::string(1, v.unidade)) + " [" + v.rotulo + "]";
    }
    std::string operator()(const LinhaDeSerie& s) const { return "serie " + std::to_string(s.serie); }
    std::string operator()(const LinhaDeCabecalho& c) const {
      return (c.pelas_palavras ? "cabecalho [" : "forma de cabecalho [") + c.path + "]";
    }
    std::string operator()(const LinhaDeEntradaLida& e) const {
      // A folder's size is left out, so these tests do not check what tamanho holds for one.
      return "entrada " + descrever(e.data) + (e.pasta ? " pasta" : " " + std::to_string(e.tamanho)) +
             " [" + e.nome + "]";
    }
    std::string operator()(const LinhaDeResumo& r) const {
      return "resumo " + std::to_string(r.ficheiros) + " " + std::to_string(r.bytes);
    }
    std::string operator()(const LinhaDeBytesLivres& l) const {
      // A line without a count gives livres 1234567, while 0 Dir(s) adds "de 0", so a missing
      // count and a count of zero stay apart. The word after the count does not matter: 1 File(s)
      // before free bytes is still expected as "de 1".
      return "livres " + std::to_string(l.bytes_livres) + (l.pastas ? " de " + std::to_string(*l.pastas) : "");
    }
    std::string operator()(const LinhaDosTotais&) const { return "totais"; }
    std::string operator()(const LinhaDoPowerShell&) const { return "powershell"; }
    std::string operator()(const LinhaEmBranco&) const { return "branco"; }
    std::string operator()(const OutraLinha&) const { return "outra"; }
  };
  return std::visit(Descritor{}, lida);
}

// Each line is read by itself, with no form passed, so its own text has to settle its kind.
// Accented letters are written as code page 860 bytes, such as \x84 for an a with a tilde. The
// drive's letter comes out in capitals, but a header's path keeps its case: drive c gives C, while
// c:\dos stays as it is.
TEST(Captura, StructureLinesInEachLanguage) {
  // A literal is cut in two where a hex digit follows a hex escape, which would otherwise take it
  // in: \x82 and then es need two literals. A serial number is its two halves read as one 32-bit
  // hex number: 0000-1111 is 0x1111, or 4369, and 9C3E-1F20 is 2621316896, more than a signed
  // 32-bit integer holds. An MB is 1,048,576 bytes and a fraction of a byte is dropped: 1,523.11
  // MB is 1,597,096,591.36 bytes, expected as 1597096591.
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
      {"               1 File(s)          1,234 bytes", "resumo 1 1234"},
      {"         2 ficheiro(s)         54.657 bytes", "resumo 2 54657"},
      {"               1 arquivo(s)             12 bytes", "resumo 1 12"},
      {"               0 Dir(s)  10,000,000,000 bytes free", "livres 10000000000 de 0"},
      {"               2 pasta(s)   1.234.567.890 bytes dispon\xA1veis", "livres 1234567890 de 2"},
      {"               3 pasta(s)       1.000.000 bytes livres", "livres 1000000 de 3"},
      {"                          1.234.567 bytes livres", "livres 1234567"},
      {"                     1,234,567 bytes free", "livres 1234567"},
      {"        1 File(s)    1234567 bytes free", "livres 1234567 de 1"},
      // Windows 98 counted the free space in MB.
      {"         2 dir(s)       1,523.11 MB free", "livres 1597096591 de 2"},
      {"         2 pasta(s)     1.523,5 MB livres", "livres 1597505536 de 2"},
      {"         2 dir(s)          12 MB free", "livres 12582912 de 2"},
      // Spanish, French, German and Italian; network shares.
      {" El volumen de la unidad C es SISTEMA", "volume C [SISTEMA]"},
      {" El volumen de la unidad D no tiene etiqueta.", "volume D []"},
      {" El n\xA3mero de serie del volumen es: 1A2B-3C4D", "serie 439041101"},
      {" Directorio de C:\\Datos", "cabecalho [C:\\Datos]"},
      {"               2 archivos          1.234 bytes", "resumo 2 1234"},
      {"               5 dirs  10.000.000 bytes libres", "livres 10000000 de 5"},
      {"     Total de archivos listados:", "totais"},
      {" Le volume dans le lecteur C s'appelle Windows", "volume C [Windows]"},
      {" Le volume dans le lecteur C n'a pas de nom.", "volume C []"},
      {" Le num\x82ro de s\x82rie du volume est 1A2B-3C4D", "serie 439041101"},
      {" R\x82pertoire de C:\\Donn\x82" "es", "cabecalho [C:\\Donn\x82" "es]"},
      {"               2 fichier(s)            1\xFF" "234 octets", "resumo 2 1234"},
      {"               2 fichier(s)        1 234 567 octets", "resumo 2 1234567"},
      {"               3 R\x82p(s)  10 000 000 octets libres", "livres 10000000 de 3"},
      {"     Total des fichiers list\x82s :", "totais"},
      {" Volume in Laufwerk C: hat keine Bezeichnung.", "volume C []"},
      {" Volume in Laufwerk C: ist Windows", "volume C [Windows]"},
      {" Volumeseriennummer: 1A2B-3C4D", "serie 439041101"},
      {" Verzeichnis von C:\\Daten", "cabecalho [C:\\Daten]"},
      {"               2 Datei(en),          1.234 Bytes", "resumo 2 1234"},
      {"               3 Verzeichnis(se), 10.000.000 Bytes frei", "livres 10000000 de 3"},
      {"     Anzahl der angezeigten Dateien:", "totais"},
      {" Il volume nell'unit\x85 C \x8A Windows", "volume C [Windows]"},
      {" Il volume nell'unit\x85 C non ha etichetta.", "volume C []"},
      {" Numero di serie del volume: 1A2B-3C4D", "serie 439041101"},
      {" Directory di C:\\Dati", "cabecalho [C:\\Dati]"},
      {"               2 File          1.234 byte", "resumo 2 1234"},
      {"               3 Directory  10.000.000 byte disponibili", "livres 10000000 de 3"},
      {"     File totali elencati:", "totais"},
      {" Volume in drive \\\\servidor\\dados is ARQUIVO", "volume rede [ARQUIVO]"},
      // German Windows' "Datentr\xE4ger", read in 850 or UTF-8 ("_") or in 860;
      // the other volume forms of DOS.
      {" Datentr_ger in Laufwerk C: ist Windows", "volume C [Windows]"},
      {" Datentr\x84ger in Laufwerk D: ist DATEN", "volume D [DATEN]"},
      {" Datentr_ger in Laufwerk C: hat keine Bezeichnung.", "volume C []"},
      {" Datentr_ger in Laufwerk C hat keine Bezeichnung", "volume C []"},
      {" Datentr_gernummer: 1A2B-3C4D", "serie 439041101"},
      {" Le volume dans le lecteur C est MS-DOS_6", "volume C [MS-DOS_6]"},
      {" El volumen en la unidad C es MS-DOS_6", "volume C [MS-DOS_6]"},
      {" Il volume nell'unit\x85 C \x8A MS-DOS_6", "volume C [MS-DOS_6]"},
      {" Numero di serie del volume \x8A 1A2B-3C4D", "serie 439041101"},
      {" O volume na unidade C \x82 MS-DOS_6", "volume C [MS-DOS_6]"},
      // A header of words not known, by its shape; or no header at all.
      {" Katalog: C:\\Dane\\Zdj\x88" "cia", "forma de cabecalho [C:\\Dane\\Zdj\x88" "cia]"},
      {" Hakemisto C:\\", "forma de cabecalho [C:\\]"},
      {" Liga\x87\x84o para C:\\x: feita", "outra"},
      {"C:\\Users\\ana>", "outra"},
      {"C:\\>dir /s C:\\Dados", "outra"},
      {"PS C:\\Users\\ana> dir C:\\Dados", "outra"},
      {"", "branco"},
      {"     ", "branco"},
      {"C:\\>dir /s", "outra"},
  };
  // The rows share one assertion, so the line is streamed into the message to tell which one
  // failed. Prompts and typed commands have to come out as outra, though some hold a path such as
  // a header has.
  for (const auto& [linha, esperado] : casos) EXPECT_EQ(descrever(ler_linha_da_captura(linha)), esperado) << linha;
}

// With no form given, the clock decides a date that reads both ways: 01/02/2020 10:00 is 1
// February, and with AM it is 2 January. A date that reads only one way wins over the clock:
// 31/12/2019 01:00 PM stays 31 December. In 12 hours, 12:05 AM is 00:05 and 12:05 PM stays 12:05.
// Two-digit years from 80 to 99 fall in the 1900s and those from 00 to 79 in the 2000s.
TEST(Captura, EntriesInTheColumnsOfWindowsAndOfDos) {
  // In Windows' columns the size ends 18 columns after the time, which decides whether a blank
  // parts thousands or begins the name. 1 234 567 ends there, so it is one number; where 12
  // already ends there, 345 f.txt is the name. 1234 567 ends there too, but its first group has
  // four digits, so the size is 1234. One blank follows the size, and a second belongs to the
  // name. A link loses its target in brackets, and one to a file counts as a file of 0 bytes.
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
      // French and German folders and sizes; links to folders, counted as folders.
      {"01/02/2020  10:00    <REP>          Photos", "entrada 01-02-2020  10:00 pasta [Photos]"},
      {"01/02/2020  10:00         1\xFF" "234\xFF" "567 f.txt", "entrada 01-02-2020  10:00 1234567 [f.txt]"},
      {"01.02.2020  10:00             1.234 Bild.jpg", "entrada 01-02-2020  10:00 1234 [Bild.jpg]"},
      {"01/02/2020  10:00         1?234?567 f.txt", "entrada 01-02-2020  10:00 1234567 [f.txt]"},
      {"01/02/2020  10:00         1_234_567 f.txt", "entrada 01-02-2020  10:00 1234567 [f.txt]"},
      {"01/02/2020  10:00                 5 1_234 f.txt", "entrada 01-02-2020  10:00 5 [1_234 f.txt]"},
      // Thousands parted by blanks, read by Windows' columns.
      {"01/02/2020  10:00         1 234 567 f.txt", "entrada 01-02-2020  10:00 1234567 [f.txt]"},
      {"01/02/2020  10:00            12 345 f 1 2", "entrada 01-02-2020  10:00 12345 [f 1 2]"},
      {"01/02/2020  10:00                12 345 f.txt", "entrada 01-02-2020  10:00 12 [345 f.txt]"},
      {"01/02/2020  10:00          1234 567 f.txt", "entrada 01-02-2020  10:00 1234 [567 f.txt]"},
      {"01/02/2020  10:00    <JUNCTION>     Liga\x87\x84o [C:\\x]", "entrada 01-02-2020  10:00 pasta [Liga\x87\x84o]"},
      {"01/02/2020  10:00    <SYMLINKD>     Atalho [..\\y]", "entrada 01-02-2020  10:00 pasta [Atalho]"},
      {"01/02/2020  10:00    <SYMLINK>      a.txt [b.txt]", "entrada 01-02-2020  10:00 0 [a.txt]"},
      // A date and a time make an entry, whatever its name.
      {"01.02.2020  10:00                12 bytes", "entrada 01-02-2020  10:00 12 [bytes]"},
      {"01.02.2020  10:00                12 Bytes frei", "entrada 01-02-2020  10:00 12 [Bytes frei]"},
      {"01.02.2020  10:00                 5 123 bytes", "entrada 01-02-2020  10:00 5 [123 bytes]"},
      {"01.02.2020  10:00    <DIR>          3 Verzeichnis(se), 5 Bytes frei",
       "entrada 01-02-2020  10:00 pasta [3 Verzeichnis(se), 5 Bytes frei]"},
      // Windows' columns keep the blanks a name begins with.
      {"01/02/2020  10:00                12  x", "entrada 01-02-2020  10:00 12 [ x]"},
      {"01/02/2020  10:00    <DIR>            x", "entrada 01-02-2020  10:00 pasta [  x]"},
      {"01/02/2020  10:00 PM             1,234  x", "entrada 02-01-2020  22:00 1234 [ x]"},
      // Twelve hours as every language writes them.
      {"01/02/2020  10:00 a. m.            12 x", "entrada 02-01-2020  10:00 12 [x]"},
      {"01/02/2020  10:00 p. m.            12 x", "entrada 02-01-2020  22:00 12 [x]"},
      {"01/02/2020  12:30 a.m.             12 x", "entrada 02-01-2020  00:30 12 [x]"},
      {"01/02/2020  09:30 p.m.             12 x", "entrada 02-01-2020  21:30 12 [x]"},
      {"01/02/2020  09:30p                 12 x", "entrada 02-01-2020  21:30 12 [x]"},
      // "dir /q": the owner's column, which holds a backslash no name can.
      {"01/02/2020  10:00    <DIR>          BUILTIN\\Administrators .", "entrada 01-02-2020  10:00 pasta [.]"},
      {"01/02/2020  10:00                12 NT AUTHORITY\\SYSTEM    a b.txt", "entrada 01-02-2020  10:00 12 [a b.txt]"},
      {"01/02/2020  10:00                12 PC\\ana a.txt", "entrada 01-02-2020  10:00 12 [a.txt]"},
      // Not entries.
      {"01/02/2020  10:00                12", "outra"},
      {"32/13/2020  10:00                12 x", "outra"},
      {"01/02/2020  25:00                12 x", "outra"},
      {"01/02/2020  10:60                12 x", "outra"},
      {"01/02/2020  13:00 PM             12 x", "outra"},
      {"01/02/20201 10:00                12 x", "outra"},

      {"COMMAND  COM", "outra"},
      {"COMMAND  COM        54,645", "outra"},
      {"A B C    COM        54,645 05-31-94   6:22a", "outra"},
      {"COMMAND  COM  99999999999999999999999 05-31-94   6:22a", "outra"},
  };
  // The refused rows at the end of the table each break a rule: a size with no name, a date valid
  // in neither order, hour 25, minute 60, 13:00 with PM, a fifth digit in the year. In DOS's
  // columns, a name without both size and date is not enough, a short name holds no blanks between
  // its letters, and a size must fit in 64 bits.
  for (const auto& [linha, esperado] : casos) EXPECT_EQ(descrever(ler_linha_da_captura(linha)), esperado) << linha;
}

// A form passed beside the line settles what the line alone leaves open: 01/02/2020 10:00 is 2
// January under donos, which puts the month first, and 1 February without a form.
TEST(Captura, TheCapturesFormReadsItsColumnsAndDates) {
  FormaDaCaptura curtos;
  // The short name's column is dropped even when blank, but a line that lacks it must still be
  // read: 12 x gives the name x.
  curtos.nomes_curtos = true;
  // This order wins over the 12-hour clock, so 01/02/2020 10:00 PM is 1 February, but gives way
  // where it makes no date: 01/13/2020 is 13 January.
  curtos.ordem = OrdemDaData::dia_primeiro;
  FormaDaCaptura donos;
  // An owner with a backslash is recognised without a form; "..." has none, so this flag has to
  // tell it from the start of a name.
  donos.donos = true;
  donos.ordem = OrdemDaData::mes_primeiro;
  const struct {
    // A reference, so both forms have to be declared before the table and live as long as it does.
    const FormaDaCaptura& forma;
    std::string_view linha, esperado;
  } casos[] = {
      // "dir /x": the short name's 12 columns, blank for a name that is one.
      {curtos, "01/02/2020  10:00 AM    <DIR>          PROGRA~1     Program Files",
       "entrada 01-02-2020  10:00 pasta [Program Files]"},
      {curtos, "01/02/2020  10:00                12 RELATR~1.TXT relatorio de vendas.txt",
       "entrada 01-02-2020  10:00 12 [relatorio de vendas.txt]"},
      {curtos, "01/02/2020  10:00                12              a.txt", "entrada 01-02-2020  10:00 12 [a.txt]"},
      // "dir /q": an owner not known is "...".
      {donos, "01/02/2020  10:00                12 ...                    a.txt", "entrada 02-01-2020  10:00 12 [a.txt]"},
      {donos, "01/02/2020  10:00                12 PC\\ana                a b", "entrada 02-01-2020  10:00 12 [a b]"},
      // The capture's order holds in 24 hours and in 12.
      {donos, "01/02/2020  10:00                12 x", "entrada 02-01-2020  10:00 12 [x]"},
      {curtos, "01/02/2020  10:00 PM             12 x", "entrada 01-02-2020  22:00 12 [x]"},
      {curtos, "01/13/2020  10:00                12 x", "entrada 13-01-2020  10:00 12 [x]"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(descrever(ler_linha_da_captura(caso.linha, caso.forma)), caso.esperado) << caso.linha;
  }
  // What only the columns of /x and /q show, and which dates prove an order.
  const auto entrada = [](std::string_view linha) { return std::get<LinhaDeEntradaLida>(ler_linha_da_captura(linha)); };
  // The helper uses std::get, which throws for a line of another kind, so each check also asserts
  // that the line is an entry. No form is passed: the column has to be found from the line alone.
  EXPECT_TRUE(entrada("01/02/2020  10:00                12 RELATR~1.TXT relatorio.txt").nome_curto_visto);
  EXPECT_FALSE(entrada("01/02/2020  10:00                12 relatorio.txt").nome_curto_visto);
  EXPECT_TRUE(entrada("01/02/2020  10:00                12 PC\\ana                a").dono_visto);
  // 28 cannot be a month, so the day comes first; in the next check it stands second, so the month
  // does.
  EXPECT_EQ(entrada("28/07/2022  10:00  12 x").ordem_provada, OrdemDaData::dia_primeiro);
  EXPECT_EQ(entrada("07/28/2022  10:00  12 x").ordem_provada, OrdemDaData::mes_primeiro);
  // 07 and 08 can both be months, so the date proves no order and the answer has to be empty, not
  // the order the reader fell back on.
  EXPECT_EQ(entrada("07/08/2022  10:00  12 x").ordem_provada, std::nullopt);
  // Here the name opens the line and the date follows the size, DOS's layout; in Windows' the date
  // comes first.
  EXPECT_TRUE(entrada("COMMAND  COM        54,645 05-31-94   6:22a").do_dos);
}

// The words tell the language, so an entry, made of a date, a size and a name, gives none. The
// lost letter in Datentr_ger must not hide the German, and close wordings have to stay apart:
// archivos makes a total Spanish, where Portuguese has ficheiros or arquivos.
TEST(Captura, TheLanguageOfALine) {
  const std::pair<std::string_view, std::optional<Lingua>> casos[] = {
      {" Directory of C:\\", Lingua::ingles},
      {" Pasta de C:\\Dados", Lingua::portugues},
      {" Verzeichnis von C:\\", Lingua::alemao},
      {" Datentr_ger in Laufwerk C: ist X", Lingua::alemao},
      {" Le volume dans le lecteur C s'appelle X", Lingua::frances},
      {"     Total de archivos listados:", Lingua::espanhol},
      {" Il volume nell'unit\x85 C \x8A X", Lingua::italiano},
      {"01/02/2020  10:00  12 x", std::nullopt},
  };
  for (const auto& [linha, lingua] : casos) EXPECT_EQ(lingua_da_linha(linha), lingua) << linha;
}

}  // namespace
}  // namespace quibrel::mkdisco
