// Code page 860 to UTF-8 on screen, drawn as a DOS screen drew it (no byte
// of the text obeyed but LF, TAB and one BEL), and typed UTF-8 back to code
// page 860.

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "texto/cp860.h"

namespace quibrel {
namespace {

class Cp860 : public ::testing::Test {
 protected:
  /// What a fresh screen shows for `cp860`.
  std::string desenho(const std::string& cp860, bool campainha = true) const {
    EcraDos ecra(conversor, campainha);
    std::string utf8;
    ecra.desenhar(cp860, utf8);
    return utf8;
  }

  const ConversorCp860 conversor = ConversorCp860::criar();
};

TEST_F(Cp860, ShowsTheProgramsAccentsAsUtf8) {
  struct Caso {
    std::string cp860;
    std::string utf8;
  };
  const Caso casos[] = {
      {"Direct\xA2rio inv\xA0lido", "Directório inválido"},
      {"informa\x87\x94" "es n\x84o", "informações não"},
      {"C:\\JOGOS\\A\x80\x8EO", "C:\\JOGOS\\AÇÃO"},
      {"\x82\x85\x88\x93\xA3\x96", "éàêôúÚ"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(conversor.para_utf8(caso.cp860), caso.utf8);
}

TEST_F(Cp860, LeavesControlCodesAndAsciiAlone) {
  std::string abaixo;
  for (int c = 0; c < 0x80; ++c) abaixo.push_back(static_cast<char>(c));
  EXPECT_EQ(conversor.para_utf8(abaixo), abaixo);
  EXPECT_EQ(conversor.para_utf8("\x1b[H\x1b[2J"), "\x1b[H\x1b[2J");
}

// The table comes from Python's codec at build time; glibc's IBM860 must
// say the same of every byte.
TEST_F(Cp860, TheBuildsTableAgreesWithIconv) {
  const iconv_t para_utf8 = ::iconv_open("UTF-8", "IBM860");
  ASSERT_NE(para_utf8, reinterpret_cast<iconv_t>(-1));
  for (int c = 0x80; c <= 0xFF; ++c) {
    char byte = static_cast<char>(c);
    char utf8[8];
    char* entrada = &byte;
    std::size_t resta = 1;
    char* saida = utf8;
    std::size_t livre = sizeof utf8;
    ASSERT_NE(::iconv(para_utf8, &entrada, &resta, &saida, &livre), static_cast<std::size_t>(-1)) << c;
    EXPECT_EQ(conversor.para_utf8(std::string(1, byte)), std::string(utf8, saida)) << c;
  }
  ::iconv_close(para_utf8);
}

TEST_F(Cp860, InCellsEveryControlByteIsItsGlyph) {
  std::string controlos;
  for (int c = 0; c < 0x20; ++c) controlos.push_back(static_cast<char>(c));
  controlos.push_back('\x7F');
  EXPECT_EQ(conversor.em_celulas(controlos), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂");
  EXPECT_EQ(conversor.em_celulas("C:\\A\x80\x8EO > "), "C:\\AÇÃO > ");
}

TEST_F(Cp860, EveryHighByteComesBackFromItsUtf8Form) {
  for (int c = 0x80; c <= 0xFF; ++c) {
    const std::string byte(1, static_cast<char>(c));
    const std::string utf8 = conversor.para_utf8(byte);
    EXPECT_GE(utf8.size(), 2u) << c;
    EXPECT_EQ(conversor.de_utf8(utf8, 511), byte) << c;
  }
}

TEST_F(Cp860, TypedTextBecomesCodePage860WithQuestionMarks) {
  struct Caso {
    std::string utf8;
    std::string cp860;
  };
  const Caso casos[] = {
      {"cd ação", "cd a\x87\x84o"},
      {"dir", "dir"},
      {"cd €uro", "cd ?uro"},
      {"日本", "??"},
      {"a😀b", "a?b"},
      // Bytes that are no UTF-8: a stray continuation, a cut-off start,
      // a byte that never starts a character, and an overlong form.
      {"a\x80z", "a?z"},
      {"a\xC3", "a?"},
      {"a\xC3z", "a?z"},
      {"\xFF\xFE", "??"},
      {"\xC0\xAF", "??"},
      {"\xE0\x80\xAF", "???"},
      {"\xED\xA0\x80", "???"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      // Decomposed, as some keyboards and pastes send accents: composed
      // first; an accent that composes nothing here has no form.
      {"cd ac\u0327a\u0303o", "cd a\x87\x84o"},
      {"e\u0301E\u0302U\u0308", "\x82\x89\x9A"},
      {"x\u0301", "x?"},
      {"\u0301e", "?e"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(conversor.de_utf8(caso.utf8, 511), caso.cp860) << caso.utf8;
}

// Every letter of the code page that has a decomposed form, sent
// decomposed (written here in NFD), composes back to its own byte.
TEST_F(Cp860, EveryDecomposedLetterOfTheCodePageComposes) {
  const std::string decompostas =
      "C\u0327u\u0308e\u0301a\u0302a\u0303a\u0300A\u0301c\u0327e\u0302E\u0302e\u0300I\u0301O\u0302i\u0300"
      "A\u0303A\u0302E\u0301A\u0300E\u0300o\u0302o\u0303o\u0300U\u0301u\u0300I\u0300O\u0303U\u0308U\u0300"
      "O\u0301a\u0301i\u0301o\u0301u\u0301n\u0303N\u0303O\u0300";
  EXPECT_EQ(conversor.de_utf8(decompostas, 511),
            "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97"
            "\x98\x99\x9A\x9D\x9F\xA0\xA1\xA2\xA3\xA4\xA5\xA9");
}

TEST_F(Cp860, TheLimitCountsCodePage860Characters) {
  std::string cedilhas;
  for (int i = 0; i < 600; ++i) cedilhas += "ç";
  EXPECT_EQ(conversor.de_utf8(cedilhas, 511), std::string(511, '\x87'));
  std::string sem_forma;
  for (int i = 0; i < 600; ++i) sem_forma += "€";
  EXPECT_EQ(conversor.de_utf8(sem_forma, 511), std::string(511, '?'));
  EXPECT_EQ(conversor.de_utf8("abc", 2), "ab");
}

TEST_F(Cp860, DrawsEveryByteAsADosScreenDid) {
  struct Caso {
    std::string cp860;
    std::string mostrado;
  };
  const Caso casos[] = {
      {std::string(1, '\0'), " "},
      {"\x01", "☺"}, {"\x02", "☻"}, {"\x03", "♥"}, {"\x04", "♦"}, {"\x05", "♣"}, {"\x06", "♠"},
      {"\x07", "\x07"}, {"\x08", "◘"}, {"\x09", "        "}, {"\x0A", "\n"},
      {"\x0B", "♂"}, {"\x0C", "♀"}, {"\x0D", "♪"}, {"\x0E", "♫"}, {"\x0F", "☼"},
      {"\x10", "►"}, {"\x11", "◄"}, {"\x12", "↕"}, {"\x13", "‼"}, {"\x14", "¶"}, {"\x15", "§"},
      {"\x16", "▬"}, {"\x17", "↨"}, {"\x18", "↑"}, {"\x19", "↓"}, {"\x1A", "→"}, {"\x1B", "←"},
      {"\x1C", "∟"}, {"\x1D", "↔"}, {"\x1E", "▲"}, {"\x1F", "▼"},
      {" ~", " ~"}, {"\x7F", "⌂"}, {"\x80\x87\xA2\xFF", "Ççó\u00A0"}, {"Direct\xA2rio \xC9\xBB", "Directório ╔╗"},
      // The sequences of a hostile listing come out as text.
      {"\x1B]52;c;ZXZpbA==\x07", "←]52;c;ZXZpbA==\x07"},
      {"\x1B[?1049h\x1B[?25l\x1B[2J\x1B[6n", "←[?1049h←[?25l←[2J←[6n"},
      // One BEL rings; the rest are drawn.
      {"\x07\x07\x07", "\x07••"},
      // TAB goes to the next multiple of 8, counted from the last LF.
      {"ab\tc", "ab      c"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"\x1B\t\x7F\t", "←       ⌂       "},
      {"abc\n\tx", "abc\n        x"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(desenho(caso.cp860), caso.mostrado) << caso.cp860;
}

TEST_F(Cp860, TheBellRingsOncePerCommand) {
  EcraDos ecra(conversor);
  std::string utf8;
  ecra.desenhar("a\x07", utf8);
  ecra.desenhar("\x07" "b\n", utf8);
  ecra.nova_ordem();
  ecra.desenhar("\x07\x07", utf8);
  EXPECT_EQ(utf8, "a\x07•b\n\x07•");
  EXPECT_EQ(desenho("\x07\x07", false), "••");
}

TEST_F(Cp860, TheColumnCarriesFromOnePieceToTheNext) {
  EcraDos ecra(conversor);
  std::string utf8;
  ecra.desenhar("abc", utf8);
  ecra.desenhar("\t|", utf8);
  ecra.inicio_da_linha();
  ecra.desenhar("\t|", utf8);
  EXPECT_EQ(utf8, "abc     |        |");
}

}  // namespace
}  // namespace quibrel
