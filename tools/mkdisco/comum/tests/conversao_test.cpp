// Names and captured text into code page 860.

#include "comum/conversao.h"

#include <gtest/gtest.h>

namespace quibrel::mkdisco {
namespace {

TEST(Conversao, NamesFromUtf8) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"COMMAND.COM", "COMMAND.COM"},
      {"F\xC3\xA9rias", "F\x82rias"},               // é
      {"A\xC3\xA7\xC3\xA3o", "A\x87\x84o"},         // ção
      {"\xC3\x93rg\xC3\xA3os", "\x9Frg\x84os"},     // Órgãos
      {"\xE2\x82\xACuro", "_uro"},                  // € has no code page 860 form
      {"\xE6\x97\xA5\xE6\x9C\xAC", "__"},           // two CJK characters, one "_" each
      {"\xF0\x9F\x98\x80.txt", "_.txt"},            // a four-byte emoji
      {"mau\xFF" "byte", "mau_byte"},               // not UTF-8 at all
      {"meio\xC3", "meio_"},                        // a sequence cut at the end
      {"a\\b", "a_b"},                              // the shell's path separator
      {"tab\there\x7F", "tab_here_"},               // control characters
  };
  Conversor utf8(Codificacao::utf8);
  for (const auto& [nome, esperado] : casos) EXPECT_EQ(nome_em_cp860(utf8, nome), esperado) << nome;
}

TEST(Conversao, FreeTextKeepsItsBackslashes) {
  Conversor utf8(Codificacao::utf8);
  EXPECT_EQ(texto_em_cp860(utf8, "C:\\Jo\xC3\xA3o"), "C:\\Jo\x84o");
}

TEST(Conversao, ASequenceCutBetweenTwoPiecesIsJoined) {
  // "ção" in UTF-16LE, fed one byte at a time.
  const std::string texto = std::string("\xE7\x00\xE3\x00o\x00", 6);
  Conversor utf16(Codificacao::utf16le);
  std::string saida;
  for (const char byte : texto) utf16.converter(std::string_view(&byte, 1), saida);
  utf16.terminar(saida);
  EXPECT_EQ(saida, "\x87\x84o");
}

TEST(Conversao, OemCodePages) {
  const struct {
    Codificacao origem;
    std::string_view entrada, esperado;
  } casos[] = {
      {Codificacao::ibm850, "\xC6o \xE4", "\x84o \x94"},  // ão õ
      {Codificacao::ibm437, "M\x84" "dchen", "M_dchen"},  // ä is not in 860
      {Codificacao::ibm860, "M\x84" "e", "M\x84" "e"},
  };
  for (const auto& caso : casos) {
    Conversor conversor(caso.origem);
    std::string saida;
    conversor.converter(caso.entrada, saida);
    conversor.terminar(saida);
    EXPECT_EQ(saida, caso.esperado) << caso.entrada;
  }
}

TEST(Conversao, Utf8Validity) {
  EXPECT_TRUE(e_utf8("plain"));
  EXPECT_TRUE(e_utf8("F\xC3\xA9rias"));
  EXPECT_FALSE(e_utf8("F\x82rias"));
  EXPECT_FALSE(e_utf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(e_utf8("\xC3"));
}

TEST(Conversao, TheCollatingOrderTakesAccentedLettersForTheirBase) {
  const struct {
    std::string_view a, b;
    int sinal;
  } casos[] = {
      {"Dados", "\x90" "bano", -1},  // D before É
      {"\x90" "bano", "Fotos", -1},  // É before F
      {"Fotos", "zeta", -1},
      {"\x90" "bano", "ebano", 0},   // É as E, small as capital
      {"a\x87\x84o", "ACAO", 0},     // ç as C, ã as A
      {"\xA4" "u", "Nu", 0},          // ñ
      {"a", "B", -1},
      {"B", "b", 0},
      {"ab", "abc", -1},
      {"zz", "_", -1},                // "_" weighs as itself, after Z
      {"\x9B", "\x9C", -1},           // ¢ and £ are no letters
  };
  for (const auto& caso : casos) {
    const int resultado = comparar_na_ordem_dos(caso.a, caso.b);
    EXPECT_EQ((resultado > 0) - (resultado < 0), caso.sinal) << caso.a << " " << caso.b;
    const int inverso = comparar_na_ordem_dos(caso.b, caso.a);
    EXPECT_EQ((inverso > 0) - (inverso < 0), -caso.sinal) << caso.b << " " << caso.a;
  }
}

TEST(Conversao, UpperCaseKnowsTheAccentedLetters) {
  EXPECT_EQ(maiusculas_cp860("f\x82rias a\x87\x84o"), "F\x90RIAS A\x80\x8EO");
}

}  // namespace
}  // namespace quibrel::mkdisco
