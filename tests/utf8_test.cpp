// The one measure of a UTF-8 character: where well-formed UTF-8 ends and
// what a first byte announces.

#include "texto/utf8.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace quibrel {
namespace {

// The edges of each row of well-formed sequences, and a step past each.
TEST(Utf8, MeasuresOnlyWellFormedCharacters) {
  const std::pair<std::string_view, std::size_t> casos[] = {
      {"", 0},
      {"a\xC3\xA7", 1},
      {"\xC2\x80", 2},
      {"\xDF\xBF" "a", 2},
      {"\xC1\xBF", 1},              // overlong
      {"\xE0\xA0\x80", 3},
      {"\xE0\x9F\xBF", 1},          // overlong
      {"\xED\x9F\xBF", 3},
      {"\xED\xA0\x80", 1},          // a surrogate
      {"\xEF\xBF\xBF", 3},
      {"\xF0\x90\x80\x80", 4},
      {"\xF0\x8F\xBF\xBF", 1},      // overlong
      {"\xF4\x8F\xBF\xBF", 4},
      {"\xF4\x90\x80\x80", 1},      // above U+10FFFF
      {"\xF5\x80\x80\x80", 1},
      {"\x80\x80", 1},              // a stray continuation
      {"\xE2\x82", 1},              // cut short
      {"\xE2\x82" "a", 1},
      {"\xE2" "a\xAC", 1},
  };
  for (const auto& [texto, tamanho] : casos) EXPECT_EQ(tamanho_do_caracter_utf8(texto), tamanho) << texto;
}

TEST(Utf8, WhatAFirstByteAnnounces) {
  const std::pair<unsigned char, std::size_t> casos[] = {
      {0x00, 1}, {0x7F, 1}, {0x80, 1}, {0xC1, 1}, {0xC2, 2}, {0xDF, 2},
      {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 1}, {0xFF, 1},
  };
  for (const auto& [byte, tamanho] : casos) EXPECT_EQ(tamanho_anunciado_utf8(byte), tamanho) << int{byte};
}

}  // namespace
}  // namespace quibrel
