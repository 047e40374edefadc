// Captured DIR /S texts of each language and encoding into listings in the
// layout and language of a folder's picture.

#include "captura/importacao.h"


#include <gtest/gtest.h>

#include "comum/erro_fatal.h"
#include "execucao_teste.h"

namespace quibrel::mkdisco {
namespace {

using teste::com_crlf;
using teste::DestinoEmMemoria;
using teste::codificar;

// Runs Importador over captures held in memory and compares the picture and the notices it gives
// with the expected bytes. The helper importar makes both passes over a capture and gathers the
// results in one Importacao, which the tests then check in whole or in part. Where only dates,
// sizes and names matter, entradas first cuts the listing down to its entries. Listings are
// expected in code page 860 with CRLF line ends but notices in UTF-8, so the same letter has
// different escapes in the two.
struct Importacao {
  std::string listagem;
  std::string avisos;
  Volume volume;
  std::uint64_t bytes_livres = 0;
};

// Gives the whole capture to examinar and then again to alimentar, in pieces of pedaco bytes, as a
// caller that reads its input twice would. Without a pagina the importer chooses the code page
// itself. An ErroFatal from any step passes through to the test. pedaco must not be 0, or the
// loops would never advance.
Importacao importar(std::string_view captura, std::optional<int> pagina = std::nullopt,
                    std::size_t pedaco = 1 << 16) {
  DestinoEmMemoria destino;
  Importacao resultado;
  // Writes through a reference to resultado, so the notices pile up in avisos in the order they
  // are given. A test that expects avisos to be empty therefore proves that no notice at all was
  // given.
  Relatorio relatorio([&](std::string_view texto) { resultado.avisos += texto; }, false);
  Importador importador(pagina, std::nullopt, destino, relatorio, "captura.txt");
  // The first pass must reach the end before the second starts. With 07/05/2022 on one line and
  // 07/28/2022 on the next, only the later line proves that the month comes first, yet the earlier
  // one is expected as 05-07-2022.
  for (std::size_t i = 0; i < captura.size(); i += pedaco) importador.examinar(captura.substr(i, pedaco));
  for (std::size_t i = 0; i < captura.size(); i += pedaco) importador.alimentar(captura.substr(i, pedaco));
  importador.terminar();
  // Read only after terminar: a last line with no line end, a cut capture and missing totals can
  // be known only once the input is over.
  resultado.listagem = destino.texto;
  resultado.volume = importador.volume();
  resultado.bytes_livres = importador.bytes_livres();
  return resultado;
}

// A Windows DIR /S of Brazil, in UTF-8 as the test holds it.
constexpr std::string_view captura_brasileira =
    "C:\\Dados>dir /s\r\n"
    " O volume na unidade C n\xC3\xA3o tem nome.\r\n"
    " O N\xC3\xBAmero de S\xC3\xA9rie do Volume \xC3\xA9 9C3E-1F20\r\n"
    "\r\n"
    " Pasta de C:\\Dados\r\n"
    "\r\n"
    "01/02/2020  10:00    <DIR>          .\r\n"
    "01/02/2020  10:00    <DIR>          ..\r\n"
    "01/02/2020  10:00    <DIR>          Fotos\r\n"
    "01/02/2020  10:00                12 a\xC3\xA7\xC3\xA3o.txt\r\n"
    "               1 arquivo(s)             12 bytes\r\n"
    "\r\n"
    " Pasta de C:\\Dados\\Fotos\r\n"
    "\r\n"
    "01/02/2020  10:00    <DIR>          .\r\n"
    "01/02/2020  10:00    <DIR>          ..\r\n"
    "03/02/2020  18:30         1.048.576 praia.jpg\r\n"
    "               1 arquivo(s)      1.048.576 bytes\r\n"
    "\r\n"
    "     Total de Arquivos na Lista:\r\n"
    "               2 arquivo(s)      1.048.588 bytes\r\n"
    "               5 pasta(s)   1.234.567.890 bytes dispon\xC3\xADveis\r\n";

// The bytes are code page 860, where 0x84 is "ã", 0xA3 "ú", 0x82 "é", 0xA2 "ó" and 0x87 "ç". The
// header is the fifth line and loses the space before it. The 5 folders are the <DIR> lines, "."
// and ".." included: three in C:\Dados and two in Fotos. The files add up as 12 + 1.048.576 =
// 1.048.588.
const std::string listagem_brasileira = com_crlf({
    "",
    " O volume na unidade C n\x84o tem nome.",
    " O n\xA3mero de s\x82rie do volume \x82 9C3E-1F20",
    "",
    "Direct\xA2rio de C:\\Dados",
    "",
    "01-02-2020  10:00    <DIR>          .",
    "01-02-2020  10:00    <DIR>          ..",
    "01-02-2020  10:00    <DIR>          Fotos",
    "01-02-2020  10:00                12 a\x87\x84o.txt",
    "               1 ficheiro(s)             12 bytes",
    "",
    "Direct\xA2rio de C:\\Dados\\Fotos",
    "",
    "01-02-2020  10:00    <DIR>          .",
    "01-02-2020  10:00    <DIR>          ..",
    "03-02-2020  18:30         1.048.576 praia.jpg",
    "               1 ficheiro(s)      1.048.576 bytes",
    "",
    "Total de ficheiros listados:",
    "               2 ficheiro(s)      1.048.588 bytes",
    "               5 pasta(s)    1.234.567.890 bytes livres",
    "",
});

// An English Windows DIR /S: month first and twelve hours.
constexpr std::string_view captura_inglesa =
    " Volume in drive D is BACKUP\n"
    " Volume Serial Number is 0000-1111\n"
    "\n"
    " Directory of D:\\Photos\n"
    "\n"
    "01/02/2020  10:00 AM    <DIR>          .\n"
    "01/02/2020  10:00 AM    <DIR>          ..\n"
    "12/31/2019  11:59 PM             1,234 Caf\xC3\xA9.jpg\n"
    "               1 File(s)          1,234 bytes\n"
    "\n"
    "     Total Files Listed:\n"
    "               1 File(s)          1,234 bytes\n"
    "               2 Dir(s)  10,000,000,000 bytes free\n";

// The twelve-hour clock and the English text make 01/02/2020 the second of January, so it becomes
// 02-01-2020, and 11:59 PM becomes 23:59. Commas between thousands turn into dots, and the UTF-8
// "é" of the name into the single byte 0x82.
const std::string listagem_inglesa = com_crlf({
    "",
    " O volume na unidade D \x82 BACKUP",
    " O n\xA3mero de s\x82rie do volume \x82 0000-1111",
    "",
    "Direct\xA2rio de D:\\Photos",
    "",
    "02-01-2020  10:00    <DIR>          .",
    "02-01-2020  10:00    <DIR>          ..",
    "31-12-2019  23:59             1.234 Caf\x82.jpg",
    "               1 ficheiro(s)          1.234 bytes",
    "",
    "Total de ficheiros listados:",
    "               1 ficheiro(s)          1.234 bytes",
    "               2 pasta(s)   10.000.000.000 bytes livres",
    "",
});

TEST(Importacao, WindowsCapturesOfBrazilAndInEnglish) {
  const struct {
    std::string_view captura;
    const std::string& listagem;
    Volume volume;
    std::uint64_t bytes_livres;
  } casos[] = {
      {captura_brasileira, listagem_brasileira, Volume{'C', "", 0x9C3E1F20}, 1234567890},
      {captura_inglesa, listagem_inglesa, Volume{'D', "BACKUP", 0x00001111}, 10000000000},
  };
  for (const auto& caso : casos) {
    const Importacao resultado = importar(caso.captura);
    EXPECT_EQ(resultado.listagem, caso.listagem);
    EXPECT_EQ(resultado.avisos, "");
    EXPECT_EQ(resultado.volume.unidade, caso.volume.unidade);
    EXPECT_EQ(resultado.volume.rotulo, caso.volume.rotulo);
    // The serial number is its two halves as one 32-bit number, the first half on top: 9C3E-1F20
    // gives 0x9C3E1F20 and 0000-1111 gives 0x00001111.
    EXPECT_EQ(resultado.volume.serie, caso.volume.serie);
    EXPECT_EQ(resultado.bytes_livres, caso.bytes_livres);
  }
}

TEST(Importacao, TheEnglishAndBrazilianPicturesHoldNoStructureLineOfTheirOwn) {
  // Written in code page 860, as the listing is, and compared with case: the picture's own "número
  // de série" must not count as the Brazilian "Número de Série". The slash stands for dates left
  // as they were and for the typed "dir /s", neither of which may reach the picture.
  const std::string_view formas_alheias[] = {
      "Volume in drive", "Serial Number", "Directory of", "File(s)", "Dir(s)", "bytes free",
      "Total Files Listed", " AM ", " PM ", "Pasta de", "arquivo(s)", "Arquivos na Lista",
      "dispon", "N\xA3mero de S\x82rie", "/"};
  for (const std::string_view captura : {captura_inglesa, captura_brasileira}) {
    const std::string listagem = importar(captura).listagem;
    for (const auto forma : formas_alheias) {
      EXPECT_EQ(listagem.find(forma), std::string::npos) << forma << " em\n" << listagem;
    }
  }
}

TEST(Importacao, PortugueseDosCaptureInCodePage850) {
  // MS-DOS in Portuguese writes code page 850: "ó" 0xA2, "Ç" 0x80, "Ã" 0xC7.
  const std::string captura =
      "C:\\>dir /s\r\n"
      "\r\n"
      " O volume na unidade C \x82 DOS622\r\n"
      " O n\xA3mero de s\x82rie do volume \x82 1A2B-3C4D\r\n"
      "\r\n"
      " Direct\xA2rio de C:\\   \r\n"
      "\r\n"
      "COMMAND  COM        54.645 31-05-94   6:22\r\n"
      "DOS          <DIR>        12-03-95  10:14\r\n"
      "         1 ficheiro(s)         54.645 bytes\r\n"
      "\r\n"
      " Direct\xA2rio de C:\\DOS\r\n"
      "\r\n"
      ".            <DIR>        12-03-95  10:14\r\n"
      "..           <DIR>        12-03-95  10:14\r\n"
      "CAN\x80\xC7O   TXT           12 01-01-95  10:00\r\n"
      "         1 ficheiro(s)             12 bytes\r\n"
      "\r\n"
      "Total de ficheiros listados:\r\n"
      "         2 ficheiro(s)         54.657 bytes\r\n"
      "                          1.234.567 bytes livres\r\n"
      "\r\n"
      "C:\\>\x1A" "lixo depois do fim\r\n";
  const Importacao resultado = importar(captura);
  // Name and extension come in two columns and are joined by a dot, two-digit years get their
  // century and 6:22 its zero. The old last line gives free bytes but no folders, so the 3 is
  // counted: DOS, "." and "..". "Ã" moves from 0xC7 in 850 to 0x8E in 860, while "Ç" is 0x80 in
  // both. Nothing after the Ctrl-Z (0x1A) shows up, not even as an unread line.
  EXPECT_EQ(resultado.listagem,
            com_crlf({"", " O volume na unidade C \x82 DOS622",
                      " O n\xA3mero de s\x82rie do volume \x82 1A2B-3C4D", "",
                      "Direct\xA2rio de C:\\", "",
                      "31-05-1994  06:22            54.645 COMMAND.COM",
                      "12-03-1995  10:14    <DIR>          DOS",
                      "               1 ficheiro(s)         54.645 bytes", "",
                      "Direct\xA2rio de C:\\DOS", "",
                      "12-03-1995  10:14    <DIR>          .",
                      "12-03-1995  10:14    <DIR>          ..",
                      "01-01-1995  10:00                12 CAN\x80\x8EO.TXT",
                      "               1 ficheiro(s)             12 bytes", "",
                      "Total de ficheiros listados:",
                      "               2 ficheiro(s)         54.657 bytes",
                      "               3 pasta(s)        1.234.567 bytes livres", ""}));
  // "Ã" is a letter in 850 and a line of a box in 860.
  EXPECT_EQ(resultado.avisos,
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB lida na p\xC3\xA1gina de c\xC3\xB3" "digo 850, em que 1 "
            "byte(s) s\xC3\xA3o letras que a 860 l\xC3\xAA como s\xC3\xADmbolos (e 0 ao contr\xC3\xA1rio); --codepage "
            "escolhe outra\n");
}

TEST(Importacao, AnOldEnglishDosWithoutSerialNumber) {
  // DOS 3.3 put the header right under the volume line, and its last line
  // counted the files and the free bytes together.
  const std::string antiga =
      " Volume in drive A is DISCO1\n"
      " Directory of A:\\\n"
      "\n"
      "COMMAND  COM    25307   3-17-87  12:00p\n"
      "        1 File(s)    1234567 bytes free\n";
  // The empty line in the serial number's place keeps the header on the fifth line. 3-17-87 can
  // only be month first, and 12:00p is noon, so it stays 12:00. The combined last line is split in
  // two: its files go to the file totals and its 1234567 to the free bytes, with 0 folders
  // counted.
  EXPECT_EQ(importar(antiga).listagem,
            com_crlf({"", " O volume na unidade A \x82 DISCO1", "", "", "Direct\xA2rio de A:\\", "",
                      "17-03-1987  12:00            25.307 COMMAND.COM",
                      "               1 ficheiro(s)         25.307 bytes", "",
                      "Total de ficheiros listados:",
                      "               1 ficheiro(s)         25.307 bytes",
                      "               0 pasta(s)        1.234.567 bytes livres", ""}));
}

TEST(Importacao, EveryEncodingGivesTheSameListing) {
  const std::string texto(captura_brasileira);
  // A byte order mark wins over a code page that was asked for, as the rows with a mark and 437 or
  // 850 show. Without a mark or a pagina, bytes that are not valid UTF-8 are read as 850 here.
  const struct {
    const char* nome;
    std::string bytes;
    std::optional<int> pagina;
  } casos[] = {
      {"UTF-8", texto, std::nullopt},
      {"UTF-8 com BOM", "\xEF\xBB\xBF" + texto, std::nullopt},
      {"UTF-8 com BOM e --codepage", "\xEF\xBB\xBF" + texto, 437},
      {"UTF-16LE", "\xFF\xFE" + codificar(texto, "UTF-16LE"), std::nullopt},
      {"UTF-16BE", "\xFE\xFF" + codificar(texto, "UTF-16BE"), 850},
      {"850 por omissao", codificar(texto, "IBM850"), std::nullopt},
      {"850", codificar(texto, "IBM850"), 850},
      {"860", codificar(texto, "IBM860"), 860},
  };
  for (const auto& caso : casos) {
    // Pieces of 1 and 3 bytes cut through marks, UTF-8 sequences, UTF-16 units and CRLF pairs, so
    // what is half read at the end of one piece must be carried into the next. The last size holds
    // the whole capture at once.
    for (const std::size_t pedaco : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
      EXPECT_EQ(importar(caso.bytes, caso.pagina, pedaco).listagem, listagem_brasileira)
          << caso.nome << ", em pedacos de " << pedaco;
    }
  }
}

TEST(Importacao, TheCodePageDecidesTheBytes) {
  // The text ends right after the size, so each name below completes the one entry. The time has
  // no AM or PM and no day is above 12, so 01/02/2020 is read day first even in English.
  const std::string inicio = " Volume in drive C is X\n\n Directory of C:\\\n\n01/02/2020  10:00  1 ";
  // The literals are split where a letter follows a hex escape: "d" and "e" are hex digits, so
  // "\x84dchen" in one piece would make a longer escape.
  const struct {
    std::optional<int> pagina;
    std::string_view nome, esperado;
  } casos[] = {
      {437, "M\x84" "dchen", "M_dchen"},         // 437's ä has no code page 860 form
      {860, "M\x84" "e", "M\x84" "e"},            // 860's ã stays
      {850, "M\xC6" "e", "M\x84" "e"},            // 850's ã
      {std::nullopt, "M\xC6" "e", "M\x84" "e"},   // not UTF-8, so 850
      {std::nullopt, "M\xC3\xA3" "e", "M\x84" "e"},  // UTF-8
      {850, "M\xC3\xA3" "e", "M\xC3\xA3" "e"},  // a code page given is obeyed: no UTF-8
  };
  for (const auto& caso : casos) {
    const std::string listagem = importar(inicio + std::string(caso.nome) + "\n", caso.pagina).listagem;
    // The line ends on both sides make this a match of the whole line, so a name with a byte too
    // many or too few fails.
    EXPECT_NE(listagem.find("\r\n01-02-2020  10:00                 1 " + std::string(caso.esperado) + "\r\n"),
              std::string::npos)
        << caso.pagina.value_or(0) << " " << caso.nome;
  }
}

TEST(Importacao, NoVolumeLineIsNoCapture) {
  // The empty text makes neither loop of importar run, so its refusal cannot depend on a first
  // piece. The third text needs its length of 10, since a string_view made from the pointer alone
  // would stop at the first NUL. The last is a console session that ended before DIR wrote
  // anything.
  for (const std::string_view captura :
       {std::string_view(""), std::string_view("\xFF\xFE"), std::string_view("\x7F" "ELF\x02\x01\x01\0\0\0", 10),
        std::string_view("Microsoft Windows [Version 10.0]\n\nC:\\>dir /s\n")}) {
    EXPECT_THROW(importar(captura), ErroFatal);
  }
}

TEST(Importacao, ACaptureWithoutHeadersIsCutUnlessItFoundNothing) {
  // A DIR /S writes a header even for an empty folder: without one, the
  // capture was cut before it. The picture gets the root's empty block.
  const Importacao resultado = importar(" Volume in drive E is X\n Volume Serial Number is 1-2\n");
  // Even so the picture is complete, with a root block for the volume's own drive and totals of
  // zero. The serial number 1-2 is padded to four digits on each side, 0001-0002.
  const std::string listagem =
      com_crlf({"", " O volume na unidade E \x82 X", " O n\xA3mero de s\x82rie do volume \x82 0001-0002",
                "", "Direct\xA2rio de E:\\", "", "               0 ficheiro(s)              0 bytes",
                "", "Total de ficheiros listados:", "               0 ficheiro(s)              0 bytes",
                "               0 pasta(s)                0 bytes livres", ""});
  EXPECT_EQ(resultado.listagem, listagem);
  EXPECT_EQ(resultado.avisos,
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB acaba na linha 2 sem nenhum cabe\xC3\xA7" "alho de "
            "pasta: a captura foi cortada antes do primeiro\n");
  // Cut inside its first header, too.
  EXPECT_NE(importar(" Volume in drive E is X\n\n Directory of E:\\Da").avisos.find("acaba na linha 3 sem nenhum"),
            std::string::npos);
  // What DIR /S /AH says when no file is hidden.
  const Importacao nada = importar(" Volume in drive E is X\n Volume Serial Number is 1-2\n\nFile Not Found\n");
  // The picture is the same as for the cut capture, and only the notice differs: "File Not Found"
  // shows that DIR ran to its end, so nothing may be said of a cut.
  EXPECT_EQ(nada.listagem, listagem);
  EXPECT_EQ(nada.avisos,
            "quibrel-mkdisco: aviso: \xC2\xAB" "captura.txt\xC2\xBB n\xC3\xA3o tem nenhum cabe\xC3\xA7" "alho de pasta\n");
}

TEST(Importacao, ALineOfNoKnownFormEndsItsBlockAndIsNamed) {
  const std::string captura =
      "Microsoft Windows [Version 10]\n"
      " Volume in drive C is X\n"
      "algo antes do primeiro cabe\xC3\xA7" "alho\n"
      " Directory of C:\\\n"
      "\n"
      "01/02/2020  10:00    <JUNCTION>     Liga\xC3\xA7\xC3\xA3o [C:\\x]\n"
      "Serial 1A2B-3C4D\n"
      "01/02/2020  10:00                 7 depois.txt\n"
      "     Total Files Listed:\n"
      "               0 File(s)              0 bytes\n"
      "               1 Dir(s)              10 bytes free\n"
      "C:\\>\n";
  const Importacao resultado = importar(captura);
  // A junction becomes a plain <DIR>, and its target in brackets is no part of the name. The
  // folder count of 1 agrees with that one line.
  EXPECT_EQ(resultado.listagem,
            com_crlf({"", " O volume na unidade C \x82 X", "", "", "Direct\xA2rio de C:\\", "",
                      "01-02-2020  10:00    <DIR>          Liga\x87\x84o",
                      "               0 ficheiro(s)              0 bytes", "",
                      "Total de ficheiros listados:", "               0 ficheiro(s)              0 bytes",
                      "               1 pasta(s)               10 bytes livres", ""}));
  // Both numbers are lines of the capture counted from 1, empty lines included, so that the user
  // can find them in the file.
  EXPECT_EQ(resultado.avisos,
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB: 2 linha(s) n\xC3\xA3o s\xC3\xA3o de nenhum DIR "
            "conhecido, ou est\xC3\xA3o fora de um bloco, e ficam de fora (linhas 7, 8)\n");
}

TEST(Importacao, UnreadLinesAreNamedUpToTenAndThenCounted) {
  std::string captura = " Volume in drive C is X\n\n Directory of C:\\\n\n";
  for (int i = 0; i < 12; ++i) captura += "?\n";
  captura += "  0 File(s)  0 bytes\n  0 Dir(s)  0 bytes free\n";
  EXPECT_EQ(importar(captura).avisos,
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB: 1 linha(s) n\xC3\xA3o s\xC3\xA3o de nenhum DIR "
            "conhecido, ou est\xC3\xA3o fora de um bloco, e ficam de fora (linhas 5)\n");
  captura = " Volume in drive C is X\n\n Directory of C:\\\n\n?\n";
  for (int i = 0; i < 12; ++i) captura += "01/02/2020  10:00  1 x\n";
  captura += "  0 File(s)  0 bytes\n  0 Dir(s)  0 bytes free\n";
  EXPECT_EQ(importar(captura).avisos,
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB: 13 linha(s) n\xC3\xA3o s\xC3\xA3o de nenhum DIR "
            "conhecido, ou est\xC3\xA3o fora de um bloco, e ficam de fora (linhas 5, 6, 7, 8, 9, 10, 11, 12, "
            "13, 14 e mais 3)\n");
}

TEST(Importacao, TheCaptureCannotFakeAHeaderTheTotalsOrAVolumeLine) {
  const std::string captura =
      " Volume in drive C is ROTULO-MUITO-COMPRIDO\n"
      " Directory of C:\\" + std::string(300, 'P') + "\n"
      "01/02/2020  10:00  1 " + std::string(44, 'f') + "Total de ficheiros listados:\n"
      "01/02/2020  10:00  1 " + std::string(219, 'g') + "Direct\xC3\xB3rio de C:\\DOS\n"
      "  2 File(s)  2 bytes\n  0 Dir(s)  0 bytes free\n";
  const Importacao resultado = importar(captura);
  // The label is cut to the 11 characters DOS allows: "ROTULO-MUITO-COMPRIDO" has 21 and keeps
  // "ROTULO-MUIT".
  EXPECT_NE(resultado.listagem.find(" O volume na unidade C \x82 ROTULO-MUIT\r\n"), std::string::npos);
  // Date, time, size and the spaces around them take 36 characters, so the false title starts at
  // 36 + 44 = 80, just where a piece of 80 characters ends and the next begins. Changing its first
  // letter to "_" breaks the likeness and keeps the length of the line.
  EXPECT_NE(resultado.listagem.find(std::string(44, 'f') + "_otal de ficheiros listados:\r\n"), std::string::npos);
  // The same for a false header at 36 + 219 = 255. The name came in UTF-8 and is compared after
  // its conversion to 860, where "ó" is 0xA2, as it is in a real header.
  EXPECT_NE(resultado.listagem.find(std::string(219, 'g') + "_irect\xA2rio de C:\\DOS\r\n"), std::string::npos);
  // The notices for the false totals and for the false header differ only in their line number, so
  // they share this ending.
  const std::string partida =
      " tem um peda\xC3\xA7o que o quibrel tomaria por um cabe\xC3\xA7" "alho de pasta ou pelos totais; na "
      "imagem, esse peda\xC3\xA7o come\xC3\xA7" "a por \xC2\xAB_\xC2\xBB\n";
  EXPECT_EQ(resultado.avisos,
            "quibrel-mkdisco: aviso: o r\xC3\xB3tulo da linha 1 de \xC2\xAB" "captura.txt\xC2\xBB tem 21 caracteres "
            "e fica com os 11 primeiros, o m\xC3\xA1ximo do DOS\n"
            "quibrel-mkdisco: o primeiro cabe\xC3\xA7" "alho, na linha 2 de \xC2\xAB" "captura.txt\xC2\xBB, tem 317 "
            "caracteres, e o quibrel l\xC3\xAA s\xC3\xB3 80 na quinta linha: a imagem come\xC3\xA7" "a em C:\\, com "
            "um bloco para cada pasta acima dele\n"
            "quibrel-mkdisco: aviso: o cabe\xC3\xA7" "alho da linha 2 de \xC2\xAB" "captura.txt\xC2\xBB tem 317 "
            "caracteres, e o quibrel nunca encontra um cabe\xC3\xA7" "alho de 255 ou mais: a pasta est\xC3\xA1 na "
            "imagem, mas n\xC3\xA3o se entra nela\n"
            "quibrel-mkdisco: aviso: a linha 3 de \xC2\xAB" "captura.txt\xC2\xBB" + partida +
            "quibrel-mkdisco: aviso: a linha 4 de \xC2\xAB" "captura.txt\xC2\xBB" + partida);
}

TEST(Importacao, HugeLinesAreCutEntriesNoNameCanHoldLeftOutAndControlBytesReplaced) {
  std::string captura = " Volume in drive C is X\n\n Directory of C:\\\n\n";
  // A name of a mebibyte goes past two limits at once: the line is cut, and the entry is left out
  // for its name. It is therefore counted in both notices, while the 256 "z" of the next line
  // break only the limit on names and the 255 "w" after them just fit.
  captura += "01/02/2020  10:00  1 " + std::string(1 << 20, 'x') + "\n";
  captura += "01/02/2020  10:00  1 " + std::string(256, 'z') + "\n";
  captura += "01/02/2020  10:00  1 " + std::string(255, 'w') + "\n";
  // The length of 27 is given because the text holds a NUL: 21 characters up to the name, then a,
  // NUL, b, ESC, c and the line end. The NUL and the ESC each come out as "_".
  captura += std::string("01/02/2020  10:00  1 a\0b\x1B" "c\n", 27);
  captura += " Directory of C:\\" + std::string(100'000, 'y') + "\n";
  captura += "  2 File(s)  2 bytes\n  0 Dir(s)  0 bytes free\n";
  const Importacao resultado = importar(captura);
  // What is left of the long header once the line is cut: " Directory of " takes 14 characters and
  // "C:\" takes 3, so with a limit of 4096 there is room for 4079 "y".
  const std::string y(maximo_da_linha_importada - 14 - 3, 'y');
  const std::string esperado = com_crlf({"", " O volume na unidade C \x82 X", "", "",
                                         "Direct\xA2rio de C:\\", "",
                                         "01-02-2020  10:00                 1 " + std::string(255, 'w'),
                                         "01-02-2020  10:00                 1 a_b_c",
                                         "               2 ficheiro(s)              2 bytes", "",
                                         "Direct\xA2rio de C:\\" + y, "",
                                         "               0 ficheiro(s)              0 bytes", "",
                                         "Total de ficheiros listados:",
                                         "               2 ficheiro(s)              2 bytes",
                                         "               0 pasta(s)                0 bytes livres", ""});
  EXPECT_EQ(resultado.listagem, esperado);
  // The real lengths, not those kept; both the cut and the long entry are
  // parts left out.
  EXPECT_EQ(resultado.avisos,
            "quibrel-mkdisco: aviso: o cabe\xC3\xA7" "alho da linha 9 de \xC2\xAB" "captura.txt\xC2\xBB tem 100017 "
            "caracteres, e o quibrel nunca encontra um cabe\xC3\xA7" "alho de 255 ou mais: a pasta est\xC3\xA1 na "
            "imagem, mas n\xC3\xA3o se entra nela\n"
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB: 2 linha(s) com mais de 4096 bytes foram cortadas\n"
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB: 2 entrada(s) com um nome de mais de 255 caracteres, "
            "que nenhum nome tem, ficam de fora (linhas 5, 6)\n");
}

TEST(Importacao, WhatIsNoListingIsRefusedWithinItsFirstMegabyte) {
  DestinoEmMemoria destino;
  Relatorio relatorio([](std::string_view) {}, false);
  Importador importador(std::nullopt, std::nullopt, destino, relatorio, "aleatorio");
  std::string lixo;
  // A fixed generator, so the same 64 KiB of noise come out on each run. It may hold line ends and
  // any other byte except the one replaced below.
  for (unsigned valor = 1; lixo.size() < (1 << 16); valor = valor * 1103515245 + 12345) {
    const char byte = static_cast<char>(valor >> 16);
    // Ctrl-Z would end the capture, and the importer would then have no reason to go on reading
    // and refuse the rest.
    lixo += byte == '\x1A' ? 'x' : byte;
  }
  std::uint64_t lidos = 0;
  EXPECT_THROW(
      for (; lidos < (std::uint64_t{1} << 30); lidos += lixo.size()) importador.examinar(lixo), ErroFatal);
  // lidos grows only after examinar returns, so it does not include the piece that was refused.
  // The bound of 1 GiB in the loop is there to end the test if no refusal ever comes.
  EXPECT_LE(lidos, maximo_sem_estrutura);

  // A Ctrl-Z ends the capture: what follows need not be read.
  Importador ate_ao_fim(std::nullopt, std::nullopt, destino, relatorio, "aleatorio");
  // One piece of noise is below the limit and must be taken without an error, or acabou could not
  // be asked about here. The Ctrl-Z then comes in the middle of a piece, with a byte on either
  // side.
  ate_ao_fim.examinar(lixo);
  EXPECT_FALSE(ate_ao_fim.acabou());
  ate_ao_fim.examinar("x\x1Ay");
  EXPECT_TRUE(ate_ao_fim.acabou());
}

TEST(Importacao, AHeaderKnownOnlyByItsShapeStandsAfterAnEmptyLine) {
  const std::string captura =
      " Volume in drive C is X\n\n Katalog C:\\\n\n"
      "01/02/2020  10:00    <DIR>          Dane\n"
      "Kopia C:\\Dane\n"
      "               0 File(s)              0 bytes\n\n"
      " Katalog C:\\Dane\n\n"
      "01/02/2020  10:00    <DIR>          .\n"
      "01/02/2020  10:00    <DIR>          ..\n"
      "               0 File(s)              0 bytes\n\n"
      "               3 Dir(s)              0 bytes free\n";
  const Importacao resultado = importar(captura);
  EXPECT_NE(resultado.listagem.find("\r\n\r\nDirect\xA2rio de C:\\\r\n\r\n01-02-2020  10:00    <DIR>          Dane\r\n"
                                    "               0 ficheiro(s)              0 bytes\r\n\r\n"
                                    "Direct\xA2rio de C:\\Dane\r\n"),
            std::string::npos)
      << resultado.listagem;
  EXPECT_NE(resultado.avisos.find("(linhas 6)"), std::string::npos) << resultado.avisos;
}

TEST(Importacao, LineEndsAndUtf16WithoutAMark) {
  // No line here holds a letter outside ASCII, so the variants differ only in their line ends and
  // in the width of a character.
  const std::string lf = " Volume in drive C is X\n\n Directory of C:\\\n\n01/02/2020  10:00  7 a.txt\n"
                         "  1 File(s)  7 bytes\n  0 Dir(s)  0 bytes free\n";
  const std::string esperada = importar(lf).listagem;
  std::string crlf, cr, crcrlf;
  for (const char c : lf) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
    crcrlf += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
  }
  // The two UTF-16 captures have no mark, so their byte order must be found from the bytes
  // themselves. CR CR LF is what a CRLF text becomes when each LF is written as CRLF once more.
  for (const std::string& captura : {crlf, cr, crcrlf, codificar(crlf, "UTF-16LE"), codificar(lf, "UTF-16BE")}) {
    // A piece of 1 byte splits UTF-16 units and parts CR from LF. A piece of 2 keeps the units
    // whole but still puts the CR and the LF of a UTF-16 pair into different calls.
    for (const std::size_t pedaco : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
      const Importacao resultado = importar(captura, std::nullopt, pedaco);
      EXPECT_EQ(resultado.listagem, esperada) << pedaco;
      EXPECT_EQ(resultado.avisos, "");
    }
  }
}

TEST(Importacao, BlocksTheShellTakesForOneAreKeptOnce) {
  // The shell's header test takes a-z for A-Z: C:\DADOS is C:\Dados.
  const std::string captura =
      " Volume in drive C is X\n\n Directory of C:\\Dados\n\n"
      "01/02/2020  10:00  7 a.txt\n  1 File(s)  7 bytes\n\n"
      " Directory of C:\\DADOS\n\n"
      "01/02/2020  10:00  7 a.txt\n  1 File(s)  7 bytes\n\n"
      "  0 Dir(s)  0 bytes free\n";
  const Importacao resultado = importar(captura);
  EXPECT_EQ(resultado.listagem.find("DADOS"), std::string::npos);
  // One file of 7 bytes, not two of 14: the repeated block is kept out of the totals as well as
  // out of the listing. The capture has no files line under its totals, so this one comes from
  // counting.
  EXPECT_NE(resultado.listagem.find("               1 ficheiro(s)              7 bytes\r\n"
                                    "               0 pasta(s)"),
            std::string::npos);
  EXPECT_EQ(resultado.avisos, "quibrel-mkdisco: o bloco da linha 8 de \xC2\xAB" "captura.txt\xC2\xBB repete o da "
                              "linha 3 e fica de fora\n");
}

TEST(Importacao, AFirstHeaderLongerThanTheFifthLineStartsThePictureAtTheRoot) {
  // The shell reads the fifth line in a piece of 80: a header of 80 fits.
  const auto captura = [](const std::string& caminho) {
    return " Volume in drive C is X\n\n Directory of " + caminho +
           "\n\n01/02/2020  10:00    <DIR>          .\n01/02/2020  10:00    <DIR>          ..\n"
           "  0 File(s)  0 bytes\n  2 Dir(s)  0 bytes free\n";
  };
  // In the picture "Directório de " takes 14 characters and "C:\" takes 3, so 63 more make exactly
  // 80, the longest first header that still fits.
  const std::string cabe = "C:\\" + std::string(63, 'a');
  const Importacao de_80 = importar(captura(cabe));
  EXPECT_NE(de_80.listagem.find("\r\n\r\nDirect\xA2rio de " + cabe + "\r\n\r\n01-02-2020  10:00    <DIR>          .\r\n"),
            std::string::npos);
  EXPECT_EQ(de_80.avisos, "");

  // One more than fits: 14 + 9 for "C:\Dados\" + 58 = 81. The folder between gives the importer a
  // level to fill in besides the root.
  const std::string longo = "C:\\Dados\\" + std::string(58, 'a');
  const Importacao de_81 = importar(captura(longo));
  // Each folder above gets a block whose last <DIR> line leads to the next one down, so that the
  // long folder can be reached step by step. The root has no "." or "..". The folders number 1 + 3
  // + 2 = 6, so the total is counted anew and not copied from the capture, which says 2.
  EXPECT_EQ(de_81.listagem,
            com_crlf({"", " O volume na unidade C \x82 X", "", "",
                      "Direct\xA2rio de C:\\", "",
                      "01-02-2020  10:00    <DIR>          Dados",
                      "               0 ficheiro(s)              0 bytes", "",
                      "Direct\xA2rio de C:\\Dados", "",
                      "01-02-2020  10:00    <DIR>          .",
                      "01-02-2020  10:00    <DIR>          ..",
                      "01-02-2020  10:00    <DIR>          " + std::string(58, 'a'),
                      "               0 ficheiro(s)              0 bytes", "",
                      "Direct\xA2rio de " + longo, "",
                      "01-02-2020  10:00    <DIR>          .",
                      "01-02-2020  10:00    <DIR>          ..",
                      "               0 ficheiro(s)              0 bytes", "",
                      "Total de ficheiros listados:",
                      "               0 ficheiro(s)              0 bytes",
                      "               6 pasta(s)                0 bytes livres", ""}));
  // The capture's own totals count only its own two.
  EXPECT_EQ(de_81.avisos,
            "quibrel-mkdisco: o primeiro cabe\xC3\xA7" "alho, na linha 3 de \xC2\xAB" "captura.txt\xC2\xBB, tem 81 "
            "caracteres, e o quibrel l\xC3\xAA s\xC3\xB3 80 na quinta linha: a imagem come\xC3\xA7" "a em C:\\, com "
            "um bloco para cada pasta acima dele\n");

  // A later block of a folder above is a second one.
  const Importacao com_outra = importar(captura(longo) + captura("C:\\Dados").substr(24));
  // substr(24) drops the second capture's volume line, 23 characters and its line end, so that its
  // block follows as part of the same capture. The made-up block of C:\Dados already stands in the
  // picture, and the one from the capture is the one left out.
  EXPECT_EQ(com_outra.listagem, de_81.listagem);
  EXPECT_NE(com_outra.avisos.find("o bloco da linha 10 de \xC2\xAB" "captura.txt\xC2\xBB repete o da linha 3"),
            std::string::npos)
      << com_outra.avisos;
}

TEST(Importacao, AnotherDrivesTotalsSayNothingOfThePicture) {
  // The capture of C: was cut; the whole one of D: after it does not make it whole.
  const std::string captura =
      " Volume in drive C is X\n\n Directory of C:\\\n\n01/02/2020  10:00  7 a.txt\n\n"
      " Volume in drive D is Y\n\n Directory of D:\\\n\n01/02/2020  10:00  7 b.txt\n  1 File(s)  7 bytes\n\n"
      "  0 Dir(s)  999 bytes free\n";
  const Importacao resultado = importar(captura);
  // The 999 bytes are read while D: is the current drive, so they must not be taken for the free
  // space of C:.
  EXPECT_EQ(resultado.bytes_livres, 0U);
  EXPECT_EQ(resultado.listagem.find("b.txt"), std::string::npos);
  EXPECT_EQ(resultado.avisos,
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB acaba na linha 14 sem os totais: a captura foi cortada; "
            "os totais s\xC3\xA3o os contados\n"
            "quibrel-mkdisco: \xC2\xAB" "captura.txt\xC2\xBB: 1 bloco(s) da unidade D: ficam de fora e n\xC3\xA3o se "
            "contam; a imagem \xC3\xA9 da unidade C:\n");
}

}  // namespace
}  // namespace quibrel::mkdisco

namespace quibrel::mkdisco {
namespace {

/// The entry lines of a listing (from the time's end on: size and name),
/// the date first, as one text.
std::string entradas(const std::string& listagem) {
  std::string resultado;
  // Expects every line, the last one included, to end in CRLF, since the next line starts two
  // characters after the end that was found.
  for (std::size_t inicio = 0; inicio < listagem.size();) {
    const auto fim = listagem.find("\r\n", inicio);
    const std::string linha = listagem.substr(inicio, fim - inicio);
    // Entries are known by the dashes of a date such as 28-02-2020, at positions 2 and 5. The size
    // is tested first, which makes both positions and the cut at 17 below valid for any line, even
    // an empty one.
    if (linha.size() > 17 && linha[2] == '-' && linha[5] == '-') {
      // Leaves out the time and the padding before the size: "28-02-2020  10:00                 7
      // a.txt" gives "28-02-2020 7 a.txt|". After <DIR> the ten spaces stay, as only those before
      // it are skipped.
      resultado += linha.substr(0, 10) + " " + linha.substr(linha.find_first_not_of(' ', 17)) + "|";
    }
    inicio = fim + 2;
  }
  return resultado;
}

TEST(Importacao, TheCodePageIsTheWholeCapturesAndItsLanguages) {
  // 0x84 is "ä" and 0x89 "ë" in code page 850. Code page 860 has neither letter, so both names get
  // a "_" in the picture.
  const std::string alema = " Datentr\x84ger in Laufwerk C: ist DATEN\n Volumeseriennummer: 1A2B-3C4D\n\n"
                            " Verzeichnis von C:\\\n\n01.02.2020  10:00  7 M\x84rchen.txt\n"
                            "01.02.2020  10:00  7 No\x89l.txt\n";
  // The three bytes told in the notice are the two 0xC6 ("ã") and the 0xD6 ("Í"), letters in 850
  // and symbols in 860. They become 0x84 and 0x8B in the picture, while 0x82 is "é" in both pages
  // and stays.
  const std::string portuguesa_850 = " O volume na unidade C \x82 B\x84R\n\n Pasta de C:\\\n\n"
                                     "01/02/2020  10:00    <DIR>          F\x82rias S\xC6o Jo\xC6o\n"
                                     "01/02/2020  10:00  7 \xD6\x93.txt\n";
  // One line holds a letter only 860 has and one only 850 has; the rest
  // of the capture holds two more of 860's.
  const std::string portuguesa_860 = " O volume na unidade C \x82 X\n\n Pasta de C:\\\n\n"
                                     "01/02/2020  10:00  7 \x8E\xC6.txt\n"
                                     "01/02/2020  10:00  7 CORA\x80\x8EO.TXT\n01/02/2020  10:00  7 \x84.txt\n";
  // Valid UTF-8 by chance: 850's "ãú" is UTF-8's one "ƣ", which 860 lacks,
  // where 850's "┼é" is no pair of letters and "ł" is taken.
  const auto inglesa = [](std::string_view nome) {
    // The 13 in second place proves that the month comes first, so the date is settled and the
    // cases differ only in the bytes of the name.
    return " Volume in drive C is X\n\n Directory of C:\\\n\n02/13/2020  10:00  7 " + std::string(nome) + ".txt\n";
  };
  // DOS of its day in English, in 437: 0xE0 is alpha there and "\xD3" in 850.
  const std::string inglesa_dos = " Volume in drive C is X\n\n Directory of C:\\\n\n"
                                  "\xE0        TXT           12 05-31-94   6:22a\n";
  // The same DOS capture stands here three times. Left to itself or told 437, the importer reads
  // 0xE0 as alpha, which is 0xE0 in 860 too; told 850, it reads "Ó", which is 0x9F in 860.
  const struct {
    std::string captura;
    std::optional<int> pagina;
    std::string esperadas;
    std::string nota;
  } casos[] = {
      {alema, std::nullopt, "01-02-2020 7 M_rchen.txt|01-02-2020 7 No_l.txt|", "Windows em alem\xC3\xA3o: lida na p\xC3\xA1gina de c\xC3\xB3" "digo 850"},
      {portuguesa_850, std::nullopt, "01-02-2020 <DIR>          F\x82rias S\x84o Jo\x84o|01-02-2020 7 \x8B\x93.txt|",
       "lida na p\xC3\xA1gina de c\xC3\xB3" "digo 850, em que 3 byte(s)"},
      {portuguesa_860, std::nullopt, "01-02-2020 7 \x8E\xC6.txt|01-02-2020 7 CORA\x80\x8EO.TXT|01-02-2020 7 \x84.txt|",
       "lida na p\xC3\xA1gina de c\xC3\xB3" "digo 860, em que 3 byte(s)"},
      {inglesa_dos, std::nullopt, "31-05-1994 12 \xE0.TXT|", "DOS em ingl\xC3\xAAs: lida na p\xC3\xA1gina de c\xC3\xB3" "digo 437"},
      {inglesa("\xC6\xA3"), std::nullopt, "13-02-2020 7 \x84\xA3.txt|", "lida na p\xC3\xA1gina de c\xC3\xB3" "digo 850"},
      {inglesa("\xC5\x82"), std::nullopt, "13-02-2020 7 _.txt|", ""},
      {inglesa_dos, 437, "31-05-1994 12 \xE0.TXT|", ""},
      {inglesa_dos, 850, "31-05-1994 12 \x9F.TXT|", ""},
  };
  for (const auto& caso : casos) {
    const Importacao resultado = importar(caso.captura, caso.pagina);
    EXPECT_EQ(entradas(resultado.listagem), caso.esperadas) << caso.captura;
    // An empty nota means that the notices are not looked at, and not that there must be none.
    if (!caso.nota.empty()) {
      EXPECT_NE(resultado.avisos.find(caso.nota), std::string::npos) << resultado.avisos;
    }
  }
  // German's "\xE4" is read in 850, and 860 lacks it: the label and the
  // names say so.
  const Importacao alemao = importar(alema);
  EXPECT_EQ(alemao.volume.rotulo, "DATEN");
  EXPECT_EQ(alemao.volume.serie, 0x1A2B3C4D);
  // The two names are "Märchen.txt" and "Noël.txt", counted once each. The volume line has an "ä"
  // of its own, but only in the word for volume, so the label DATEN is not touched.
  EXPECT_NE(alemao.avisos.find("2 nome(s) t\xC3\xAAm letras que a p\xC3\xA1gina de c\xC3\xB3" "digo 860 n\xC3\xA3o tem"),
            std::string::npos)
      << alemao.avisos;
}

TEST(Importacao, ADayAbove12OrdersEveryDateOfTheCapture) {
  // Puts the lines under one root block, so that the language comes only from the volume line in
  // lingua: the header is English even in the Spanish case.
  const auto captura = [](std::string_view lingua, std::string_view linhas) {
    return std::string(lingua) + "\n Directory of C:\\\n\n" + std::string(linhas);
  };
  // In the first case 28/07 proves the day first, so 05/07 is the fifth of July in spite of AM and
  // PM. In the second 07/28 proves the opposite for a line that comes before it. Without such a
  // date the language and the clock decide, and 07/05/2022 becomes 05-07 or 07-05.
  const struct {
    std::string captura;
    std::string esperadas;
    bool suposta;
  } casos[] = {
      // Day first in twelve hours (Australia, India), month first in 24.
      {captura(" Volume in drive C is X", "28/07/2022  10:00 AM  1 a\n05/07/2022  10:00 PM  1 b\n"),
       "28-07-2022 1 a|05-07-2022 1 b|", false},
      {captura(" Volume in drive C is X", "07/05/2022  10:00  1 a\n07/28/2022  10:00  1 b\n"),
       "05-07-2022 1 a|28-07-2022 1 b|", false},
      // No proof: English in twelve hours is taken for American, and said.
      {captura(" Volume in drive C is X", "07/05/2022  10:00 AM  1 a\n"), "05-07-2022 1 a|", true},
      {captura(" Volume in drive C is X", "07/05/2022  10:00  1 a\n"), "07-05-2022 1 a|", false},
      // Spanish (Mexico) in twelve hours is day first.
      {captura(" El volumen de la unidad C es X", "07/05/2022  10:00 p. m.  1 a\n"), "07-05-2022 1 a|", false},
  };
  for (const auto& caso : casos) {
    const Importacao resultado = importar(caso.captura);
    EXPECT_EQ(entradas(resultado.listagem), caso.esperadas) << caso.captura;
    // Compares two truth values, so the notice about a guessed order must be there when suposta is
    // true and must be missing in the other cases.
    EXPECT_EQ(resultado.avisos.find("nenhuma data de") != std::string::npos, caso.suposta) << resultado.avisos;
  }
}

TEST(Importacao, TheColumnsOfDirXAndQAreNotTheName) {
  const std::string x = " Volume in drive C is X\n\n Directory of C:\\\n\n"
                        "01/02/2020  10:00 AM    <DIR>          PROGRA~1     Program Files\n"
                        "01/02/2020  10:00 AM    <DIR>                       Users\n"
                        "01/02/2020  10:00 AM                12 RELATR~1.TXT relatorio de vendas.txt\n";
  // The short name has a column of 12 characters and a space. Users has no short name, and its
  // column is blank but still there, so the long name starts at the same place on all three lines.
  EXPECT_EQ(entradas(importar(x).listagem),
            "02-01-2020 <DIR>          Program Files|02-01-2020 <DIR>          Users|"
            "02-01-2020 12 relatorio de vendas.txt|");
  const std::string q = " Volume in drive C is X\n\n Directory of C:\\\n\n"
                        "28/02/2020  10:00    <DIR>          BUILTIN\\Administrators .\n"
                        "28/02/2020  10:00                12 ...                    a b.txt\n"
                        "28/02/2020  10:00                12 NT AUTHORITY\\SYSTEM    c.txt\n";
  // The owner's column is 22 characters and a space, which "BUILTIN\Administrators" fills to the
  // end. A split at spaces would not do: "NT AUTHORITY\SYSTEM" has one inside the owner and "a
  // b.txt" one inside the name.
  EXPECT_EQ(entradas(importar(q).listagem),
            "28-02-2020 <DIR>          .|28-02-2020 12 a b.txt|28-02-2020 12 c.txt|");
}

TEST(Importacao, EveryVolumeLineOfTheSevenLanguagesGivesTheLabelAndTheSerialNumber) {
  // The second of each pair is the label, empty where the line says that the volume has none. The
  // serial number is the same throughout. The last row holds "ä" as the single byte 0x84, as a
  // German DOS wrote it, so the line must be known in a code page as well as in UTF-8.
  const std::pair<std::string_view, std::string_view> casos[] = {
      {" Volume in drive C is DADOS\n Volume Serial Number is 1A2B-3C4D\n", "DADOS"},
      {" O volume na unidade C \xC3\xA9 DADOS\n O n\xC3\xBAmero de s\xC3\xA9rie do volume \xC3\xA9 1A2B-3C4D\n", "DADOS"},
      {" O volume na unidade C n\xC3\xA3o tem nome.\n O N\xC3\xBAmero de S\xC3\xA9rie do Volume \xC3\xA9 1A2B-3C4D\n", ""},
      {" El volumen de la unidad C es DADOS\n El n\xC3\xBAmero de serie del volumen es: 1A2B-3C4D\n", "DADOS"},
      {" Le volume dans le lecteur C s'appelle DADOS\n Le num\xC3\xA9ro de s\xC3\xA9rie du volume est 1A2B-3C4D\n", "DADOS"},
      {" Datentr\xC3\xA4ger in Laufwerk C: ist DADOS\n Volumeseriennummer: 1A2B-3C4D\n", "DADOS"},
      {" Volume in Laufwerk C: hat keine Bezeichnung.\n Volumeseriennummer: 1A2B-3C4D\n", ""},
      {" Il volume nell'unit\xC3\xA0 C \xC3\xA8 DADOS\n Numero di serie del volume: 1A2B-3C4D\n", "DADOS"},
      {" Datentr\x84ger in Laufwerk C hat keine Bezeichnung\n Datentr\x84gernummer: 1A2B-3C4D\n", ""},
  };
  for (const auto& [volume, rotulo] : casos) {
    // The header and the totals are English in all the rows, so only the two volume lines change,
    // even where the languages then differ within one capture.
    const Importacao resultado = importar(std::string(volume) + "\n Directory of C:\\\n\n  0 Dir(s)  0 bytes free\n");
    EXPECT_EQ(resultado.volume.rotulo, rotulo) << volume;
    EXPECT_EQ(resultado.volume.serie, 0x1A2B3C4D) << volume;
    // Without this check, lines that were not recognised could pass in the rows with an empty
    // label, if it were not for the serial number.
    EXPECT_EQ(resultado.avisos.find("n\xC3\xA3o tem as linhas do volume"), std::string::npos) << volume;
  }
}

TEST(Importacao, NothingTheCaptureHoldsIsLostQuietly) {
  // A network share is the root of the drive.
  const Importacao rede = importar(" Volume in drive \\\\srv\\share is X\n\n Directory of \\\\srv\\share\\docs\n\n"
                                   "28/02/2020  10:00  7 a.txt\n  1 File(s)  7 bytes\n  0 Dir(s)  0 bytes free\n");
  // The share's name is taken off the path and "C:\" put in its place, so "\\srv\share\docs"
  // becomes "C:\docs". The picture cannot show where the files came from, which is why the notice
  // below must.
  EXPECT_NE(rede.listagem.find("\r\nDirect\xA2rio de C:\\docs\r\n\r\n28-02-2020  10:00                 7 a.txt\r\n"),
            std::string::npos)
      << rede.listagem;
  EXPECT_NE(rede.avisos.find("\xC3\xA9 da pasta de rede \xC2\xAB\\\\srv\\share\xC2\xBB"), std::string::npos) << rede.avisos;

  // Line ends of every kind, wherever they come.
  const Importacao mistos = importar(" Volume in drive C is X\r\n\r\n Directory of C:\\\r\n\r\n"
                                     "28/02/2020  10:00  7 a.txt\n28/02/2020  10:00  7 b.txt\r"
                                     "28/02/2020  10:00  7 c.txt\r\n  3 File(s)  21 bytes\r\n  0 Dir(s)  0 bytes free\r\n");
  // a.txt ends in LF, b.txt in CR alone and c.txt in CRLF. Had the first line settled the kind for
  // the whole capture, a.txt and b.txt would have run into the lines after them.
  EXPECT_EQ(entradas(mistos.listagem), "28-02-2020 7 a.txt|28-02-2020 7 b.txt|28-02-2020 7 c.txt|");
  EXPECT_EQ(mistos.avisos, "");

  // Two folders that code page 860 writes alike are both kept, as a
  // folder's picture keeps them.
  const Importacao iguais = importar(
      " Volume in drive C is X\n\n Directory of C:\\\n\n"
      "28/02/2020  10:00    <DIR>          \xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\n"
      "28/02/2020  10:00    <DIR>          \xD0\x94\xD0\xBE\xD0\xBC\xD0\xB0\n  0 File(s)  0 bytes\n\n"
      " Directory of C:\\\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\n\n28/02/2020  10:00  7 a.txt\n  1 File(s)  7 bytes\n\n"
      " Directory of C:\\\xD0\x94\xD0\xBE\xD0\xBC\xD0\xB0\n\n28/02/2020  10:00  7 b.txt\n  1 File(s)  7 bytes\n\n"
      "  2 Dir(s)  0 bytes free\n");
  // Each name is four Cyrillic letters, none of them in 860, so both folders are written "____".
  // The blocks stay apart because they are told by the names in the capture and not by those in
  // the picture.
  EXPECT_EQ(entradas(iguais.listagem),
            "28-02-2020 <DIR>          ____|28-02-2020 <DIR>          ____|28-02-2020 7 a.txt|28-02-2020 7 b.txt|");
  EXPECT_NE(iguais.avisos.find("o cabe\xC3\xA7" "alho da linha 14 de \xC2\xAB" "captura.txt\xC2\xBB \xC3\xA9 de outra pasta "
                               "que o da linha 9"),
            std::string::npos)
      << iguais.avisos;
  // A clash in the picture is not a repeat: only a block that really comes twice may be left out
  // with that word.
  EXPECT_EQ(iguais.avisos.find("repete"), std::string::npos) << iguais.avisos;

  // PowerShell's listing is no DIR.
  EXPECT_THROW(importar("\n    Directory: C:\\Users\\ana\n\n\nMode                 LastWriteTime         Length Name\n"
                        "----                 -------------         ------ ----\n"),
               ErroFatal);
}

TEST(Importacao, AFreeBytesLineAtTheVeryEndIsWhole) {
  // The last line has no line end, so it is not complete until terminar is called. It still counts
  // as the totals, unlike a header cut short at the end, which is taken as the sign of a cut
  // capture.
  const Importacao resultado =
      importar(" Volume in drive C is X\n\n Directory of C:\\\n\n28/02/2020  10:00  7 a.txt\n  1 File(s)  7 bytes\n"
               "  0 Dir(s)  5 bytes free");
  EXPECT_EQ(resultado.avisos, "");
  EXPECT_EQ(resultado.bytes_livres, 5U);
}

TEST(Importacao, ALaterRootBlockAfterADeepFirstFolderIsASecond) {
  // The header has 14 + 9 + 70 = 93 characters, more than the 80 of the fifth line, so the picture
  // gets a root block made for it before the capture shows its own.
  const std::string longo = "C:\\Dados\\" + std::string(70, 'a');
  const std::string captura = " Volume in drive C is X\n\n Directory of " + longo +
                              "\n\n28/02/2020  10:00  7 a.txt\n  1 File(s)  7 bytes\n\n Directory of C:\\\n\n"
                              "28/02/2020  10:00  7 b.txt\n  1 File(s)  7 bytes\n\n  0 Dir(s)  0 bytes free\n";
  const Importacao resultado = importar(captura);
  EXPECT_EQ(resultado.listagem.find("b.txt"), std::string::npos) << resultado.listagem;
  EXPECT_NE(resultado.avisos.find("o bloco da linha 8 de \xC2\xAB" "captura.txt\xC2\xBB repete o da linha 3"),
            std::string::npos)
      << resultado.avisos;
}

}  // namespace
}  // namespace quibrel::mkdisco
