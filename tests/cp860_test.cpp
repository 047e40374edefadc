// Code page 860 to UTF-8 on screen, and typed UTF-8 back to code page 860.

#include <gtest/gtest.h>
#include <iconv.h>

#include <memory>
#include <string>

#include "console/cp860.h"

namespace quibrel {
namespace {

class Cp860 : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(conversor, nullptr); }
  std::unique_ptr<ConversorCp860> conversor = ConversorCp860::criar();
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
  for (const Caso& caso : casos) EXPECT_EQ(conversor->para_utf8(caso.cp860), caso.utf8);
}

TEST_F(Cp860, LeavesControlCodesAndAsciiAlone) {
  std::string abaixo;
  for (int c = 0; c < 0x80; ++c) abaixo.push_back(static_cast<char>(c));
  EXPECT_EQ(conversor->para_utf8(abaixo), abaixo);
  EXPECT_EQ(conversor->para_utf8("\x1b[H\x1b[2J"), "\x1b[H\x1b[2J");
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
    EXPECT_EQ(conversor->para_utf8(std::string(1, byte)), std::string(utf8, saida)) << c;
  }
  ::iconv_close(para_utf8);
}

TEST_F(Cp860, DrawsEveryControlByteAsTheDosScreenDid) {
  std::string controlos;
  for (int c = 0; c < 0x20; ++c) controlos.push_back(static_cast<char>(c));
  controlos.push_back('\x7F');
  EXPECT_EQ(conversor->em_celulas(controlos), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂");
  EXPECT_EQ(conversor->em_celulas("C:\\A\x80\x8EO > "), "C:\\AÇÃO > ");
}

// On screen a data byte acts only as LF, TAB or the one BEL allowed.
TEST_F(Cp860, OnScreenOnlyLineEndsTabsAndOneBellAct) {
  struct Caso {
    std::string cp860;
    bool campainha;
    std::string mostrado;
    bool campainha_depois;
  };
  const Caso casos[] = {
      {"a\nb\tc", true, "a\nb\tc", true},
      {"\x1b[2J\x1b[?1049h", true, "←[2J←[?1049h", true},
      {"\x1b]52;c;eA==\a!\a", true, "←]52;c;eA==\a!•", false},
      {"\x1b]0;titulo\a", false, "←]0;titulo•", false},
      {std::string("\0\r\x08\x7F", 4), true, " ♪◘⌂", true},
      {"Direct\xA2rio \xC9\xBB", true, "Directório ╔╗", true},
  };
  for (const Caso& caso : casos) {
    bool campainha = caso.campainha;
    EXPECT_EQ(conversor->para_ecra(caso.cp860, campainha), caso.mostrado) << caso.cp860;
    EXPECT_EQ(campainha, caso.campainha_depois) << caso.cp860;
  }
}

TEST_F(Cp860, EveryHighByteComesBackFromItsUtf8Form) {
  for (int c = 0x80; c <= 0xFF; ++c) {
    const std::string byte(1, static_cast<char>(c));
    const std::string utf8 = conversor->para_utf8(byte);
    EXPECT_GE(utf8.size(), 2u) << c;
    EXPECT_EQ(conversor->de_utf8(utf8, 511), byte) << c;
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
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Caso& caso : casos) EXPECT_EQ(conversor->de_utf8(caso.utf8, 511), caso.cp860) << caso.utf8;
}

TEST_F(Cp860, TheLimitCountsCodePage860Characters) {
  std::string cedilhas;
  for (int i = 0; i < 600; ++i) cedilhas += "ç";
  EXPECT_EQ(conversor->de_utf8(cedilhas, 511), std::string(511, '\x87'));
  std::string sem_forma;
  for (int i = 0; i < 600; ++i) sem_forma += "€";
  EXPECT_EQ(conversor->de_utf8(sem_forma, 511), std::string(511, '?'));
  EXPECT_EQ(conversor->de_utf8("abc", 2), "ab");
}

}  // namespace
}  // namespace quibrel
