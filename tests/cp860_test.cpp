// What a terminal is sent for code page 860 text: the drawing of a DOS
// screen, where no byte of the text is obeyed but LF, TAB and one BEL.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/cp860.h"

namespace quibrel {
namespace {

class EcraDosTeste : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(conversor, nullptr); }

  /// What a fresh screen shows for `cp860`.
  std::string desenho(const std::string& cp860, bool campainha = true) const {
    EcraDos ecra(*conversor, campainha);
    std::string utf8;
    ecra.desenhar(cp860, utf8);
    return utf8;
  }

  std::unique_ptr<ConversorCp860> conversor = ConversorCp860::criar();
};

TEST_F(EcraDosTeste, DrawsEveryByteAsADosScreenDid) {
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
      {" ~", " ~"}, {"\x7F", "⌂"}, {"\x80\x87\xA2\xFF", "Ççó\u00A0"},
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

TEST_F(EcraDosTeste, TheBellRingsOncePerCommand) {
  EcraDos ecra(*conversor);
  std::string utf8;
  ecra.desenhar("a\x07", utf8);
  ecra.desenhar("\x07" "b\n", utf8);
  ecra.nova_ordem();
  ecra.desenhar("\x07\x07", utf8);
  EXPECT_EQ(utf8, "a\x07•b\n\x07•");
  EXPECT_EQ(desenho("\x07\x07", false), "••");
}

TEST_F(EcraDosTeste, TheColumnCarriesFromOnePieceToTheNext) {
  EcraDos ecra(*conversor);
  std::string utf8;
  ecra.desenhar("abc", utf8);
  ecra.desenhar("\t|", utf8);
  ecra.inicio_da_linha();
  ecra.desenhar("\t|", utf8);
  EXPECT_EQ(utf8, "abc     |        |");
}

}  // namespace
}  // namespace quibrel
