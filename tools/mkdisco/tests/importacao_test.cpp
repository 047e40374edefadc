// Captured DIR /S texts of each language and encoding into listings.

#include "importacao.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include "execucao_teste.h"
#include "erro_fatal.h"

namespace quibrel::mkdisco {
namespace {

using teste::com_crlf;
using teste::DestinoEmMemoria;

// Runs captured DIR /S text through `Importador` and compares the listing it writes, byte for byte
// in most tests. The tests go through `importar`, which feeds the capture in slices to an importer
// writing to memory, calls `terminar`, and only then gathers the listing, the warnings and the
// volume lines in this struct. Expected listings are in code page 860 with CR LF ends, whatever
// the language, encoding or line ends of the capture. A capture that is refused leaves `importar`
// as an `ErroFatal`, so no result comes back.
struct Importacao {
  std::string listagem;
  std::string avisos;
  std::array<std::string, 2> volume;
};

// `pedaco` is the number of bytes handed over per call and must be above zero, or the loop would
// not advance. The default of 65536 passes the short captures in one call, while a line of 1 MiB
// is spread over many.
Importacao importar(std::string_view captura, std::optional<int> pagina = std::nullopt,
                    std::size_t pedaco = 1 << 16) {
  DestinoEmMemoria destino;
  Importacao resultado;
  Relatorio relatorio([&](std::string_view texto) { resultado.avisos += texto; }, false);
  Importador importador(pagina, destino);
  for (std::size_t i = 0; i < captura.size(); i += pedaco) importador.alimentar(captura.substr(i, pedaco));
  // An empty capture skips the loop, so this is the first call the importer gets. The listing is
  // copied after it, so that whatever is written at the end is in the copy.
  importador.terminar(relatorio, "captura.txt");
  resultado.listagem = destino.texto;
  resultado.volume = importador.linhas_de_volume();
  return resultado;
}

/// `texto` (UTF-8) in another encoding, by glibc's iconv.
std::string codificar(std::string_view texto, const char* para) {
  iconv_t descritor = iconv_open(para, "UTF-8");
  // Four bytes for each input byte is ample: an ASCII letter grows to two in UTF-16, and an
  // accented one shrinks from two to one in a DOS code page.
  std::string saida(texto.size() * 4, '\0');
  // iconv takes a pointer to non-const input, though it only reads those bytes.
  char* origem = const_cast<char*>(texto.data());
  std::size_t por_ler = texto.size();
  char* destino = saida.data();
  std::size_t livre = saida.size();
  // iconv moves both pointers and lowers both counts as it goes. It returns -1 for a character the
  // target encoding lacks, which would otherwise leave the test's input cut short.
  EXPECT_NE(iconv(descritor, &origem, &por_ler, &destino, &livre), static_cast<std::size_t>(-1));
  iconv_close(descritor);
  // `livre` now holds the unused bytes. For "ã" alone in IBM850 the buffer has 8 bytes and 7 stay
  // free, so the text is cut to 1.
  saida.resize(saida.size() - livre);
  return saida;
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
    "01/02/2020  10:00                12 a\xC3\xA7\xC3\xA3o.txt\r\n"
    "               1 arquivo(s)             12 bytes\r\n"
    "\r\n"
    "     Total de Arquivos na Lista:\r\n"
    "               1 arquivo(s)             12 bytes\r\n"
    "               2 pasta(s)   1.234.567.890 bytes dispon\xC3\xADveis\r\n";

// What changes from the capture: the prompt line before the volume line gives way to an empty
// line, the folder header and the totals title take one fixed wording without indent, and accents
// become code page 860, as "ã" from C3 A3 to 84. Counts and "arquivo(s)" stay as captured.
const std::string listagem_brasileira = com_crlf({
    "",
    " O volume na unidade C n\x84o tem nome.",
    " O N\xA3mero de S\x82rie do Volume \x82 9C3E-1F20",
    "",
    "Direct\xA2rio de C:\\Dados",
    "",
    "01/02/2020  10:00    <DIR>          .",
    "01/02/2020  10:00    <DIR>          ..",
    "01/02/2020  10:00                12 a\x87\x84o.txt",
    "               1 arquivo(s)             12 bytes",
    "",
    "Total de ficheiros listados:",
    "               1 arquivo(s)             12 bytes",
    "               2 pasta(s)   1.234.567.890 bytes dispon\xA1veis",
});

TEST(Importacao, BrazilianWindowsCapture) {
  const Importacao resultado = importar(captura_brasileira);
  EXPECT_EQ(resultado.listagem, listagem_brasileira);
  EXPECT_EQ(resultado.avisos, "");
  EXPECT_EQ(resultado.volume[0], " O volume na unidade C n\x84o tem nome.");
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
      "CAN\x80\xC7O   TXT           12 01-01-95  10:00\r\n"
      "         1 ficheiro(s)             12 bytes\r\n"
      "\r\n"
      "Total de ficheiros listados:\r\n"
      "         2 ficheiro(s)         54.657 bytes\r\n"
      "                          1.234.567 bytes livres\r\n"
      "\r\n"
      "C:\\>\x1A" "lixo depois do fim\r\n";
  // With no page given, a lone 0x82 is not valid UTF-8, so the bytes are read as 850. Only "Ã"
  // changes, from C7 to 8E; the other accents here have the same byte in 860. The spaces after the
  // first header go, and the text ends at 0x1A, which keeps the prompt before it and drops what
  // follows.
  EXPECT_EQ(importar(captura).listagem,
            com_crlf({"", " O volume na unidade C \x82 DOS622",
                      " O n\xA3mero de s\x82rie do volume \x82 1A2B-3C4D", "",
                      "Direct\xA2rio de C:\\", "", "COMMAND  COM        54.645 31-05-94   6:22",
                      "DOS          <DIR>        12-03-95  10:14",
                      "         1 ficheiro(s)         54.645 bytes", "", "Direct\xA2rio de C:\\DOS",
                      "", "CAN\x80\x8EO   TXT           12 01-01-95  10:00",
                      "         1 ficheiro(s)             12 bytes", "",
                      "Total de ficheiros listados:", "         2 ficheiro(s)         54.657 bytes",
                      "                          1.234.567 bytes livres", "", "C:\\>"}));
}

TEST(Importacao, EnglishCaptureAndAnOldDosWithoutSerialNumber) {
  const std::string inglesa =
      " Volume in drive D is BACKUP\n"
      " Volume Serial Number is 0000-1111\n"
      "\n"
      " Directory of D:\\Photos\n"
      "\n"
      "01/02/2020  10:00 AM             1,234 Caf\xC3\xA9.jpg\n"
      "               1 File(s)          1,234 bytes\n"
      "\n"
      "     Total Files Listed:\n"
      "               1 File(s)          1,234 bytes\n"
      "               0 Dir(s)  10,000,000,000 bytes free\n";
  // Only the header and the totals title are translated; the 12-hour times, the commas in numbers
  // and "File(s)" pass through. The bare LF ends become CR LF.
  EXPECT_EQ(importar(inglesa).listagem,
            com_crlf({"", " Volume in drive D is BACKUP", " Volume Serial Number is 0000-1111", "",
                      "Direct\xA2rio de D:\\Photos", "",
                      "01/02/2020  10:00 AM             1,234 Caf\x82.jpg",
                      "               1 File(s)          1,234 bytes", "",
                      "Total de ficheiros listados:",
                      "               1 File(s)          1,234 bytes",
                      "               0 Dir(s)  10,000,000,000 bytes free"}));

  // DOS 3.3 put the header right under the volume line.
  const std::string antiga = " Volume in drive A is DISCO1\n Directory of A:\\\n\nCOMMAND  COM\n";
  // Two empty lines are put in, one in the place of the missing serial number and one before the
  // header, so the header is the fifth line here as in the other listings.
  EXPECT_EQ(importar(antiga).listagem,
            com_crlf({"", " Volume in drive A is DISCO1", "", "", "Direct\xA2rio de A:\\", "",
                      "COMMAND  COM"}));
}

TEST(Importacao, EveryEncodingGivesTheSameListing) {
  const std::string texto(captura_brasileira);
  // A byte order mark beats the page given: the 437 and the 850 beside a marked text must have no
  // effect. iconv writes no mark for UTF-16LE or UTF-16BE, so it is put in front by hand.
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
    // Pieces of 1 byte split the marks, the two-byte letters, the UTF-16 units and each CR LF
    // between calls, and pieces of 3 split them at shifting places. The importer must therefore
    // carry unfinished sequences over to the next call.
    for (const std::size_t pedaco : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
      EXPECT_EQ(importar(caso.bytes, caso.pagina, pedaco).listagem, listagem_brasileira)
          << caso.nome << ", em pedacos de " << pedaco;
    }
  }
}

TEST(Importacao, TheCodePageDecidesTheBytes) {
  const std::string inicio = " Volume in drive C is X\n\n Directory of C:\\\n\n";
  const struct {
    std::optional<int> pagina;
    // The literals are broken after each hex escape because "d", "c" and "e" are hex digits too
    // and would be read as part of it.
    std::string_view linha, esperado;
  } casos[] = {
      {437, "M\x84" "dchen", "M_dchen"},         // 437's ä has no code page 860 form
      {860, "M\x84" "e", "M\x84" "e"},            // 860's ã stays
      {850, "M\xC6" "e", "M\x84" "e"},            // 850's ã
      {std::nullopt, "M\xC6" "e", "M\x84" "e"},   // not UTF-8, so 850
      {std::nullopt, "M\xC3\xA3" "e", "M\x84" "e"},  // UTF-8
      {850, "M\xC3\xA3" "e", "M\xC3\xA3" "e"},  // a code page given is obeyed: no UTF-8
  };
  for (const auto& caso : casos) {
    const std::string listagem = importar(inicio + std::string(caso.linha) + "\n", caso.pagina).listagem;
    // The empty line after the header is matched too, so `esperado` must be the whole last line
    // and not just its end. In the last case C3 and A3 are "├" and "ú" in 850, and both have the
    // same bytes in 860.
    EXPECT_TRUE(listagem.ends_with("\r\n\r\n" + std::string(caso.esperado) + "\r\n"))
        << caso.pagina.value_or(0) << " " << caso.linha;
  }
}

TEST(Importacao, NoVolumeLineIsNoCapture) {
  // The third text holds NUL bytes, so its length of 10 is given; otherwise the view would stop at
  // the first one. The last has a header but no volume line, which shows that a header alone is
  // not enough.
  for (const std::string_view captura :
       {std::string_view(""), std::string_view("\xFF\xFE"), std::string_view("\x7F" "ELF\x02\x01\x01\0\0\0", 10),
        std::string_view("Directory of C:\\\n\nA\n")}) {
    EXPECT_THROW(importar(captura), ErroFatal);
  }
}

TEST(Importacao, ACaptureWithoutHeadersStillHasItsFourLinesAndAWarning) {
  const Importacao resultado = importar(" Volume in drive C is X\n Volume Serial Number is 1-2\n");
  // The opening is the same as in a full listing: an empty line, the volume, the serial number and
  // an empty line.
  EXPECT_EQ(resultado.listagem,
            com_crlf({"", " Volume in drive C is X", " Volume Serial Number is 1-2", ""}));
  EXPECT_NE(resultado.avisos.find("aviso"), std::string::npos);
}

TEST(Importacao, HugeLinesAreCutAndControlBytesReplaced) {
  std::string captura = " Volume in drive C is X\n\n Directory of C:\\\n\n";
  captura += std::string(1 << 20, 'x') + "\n";
  // The length of 6 keeps the NUL inside the string. NUL and 0x1B become "_" one for one, unlike
  // 0x1A, which ends the text.
  captura += std::string("a\0b\x1B" "c\n", 6);
  const Importacao resultado = importar(captura);
  const std::string esperado = com_crlf({"", " Volume in drive C is X", "", "",
                                         "Direct\xA2rio de C:\\", "",
                                         std::string(maximo_da_linha_importada, 'x'), "a_b_c"});
  // The long line keeps its first `maximo_da_linha_importada` bytes and the rest is dropped, not
  // wrapped, so the short line comes right after it. The warning gives the number of lines cut,
  // here one.
  EXPECT_EQ(resultado.listagem, esperado);
  EXPECT_NE(resultado.avisos.find("1 linha(s)"), std::string::npos);
}

}  // namespace
}  // namespace quibrel::mkdisco
