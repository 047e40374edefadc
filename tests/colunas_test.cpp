// How the names a Tab offers are laid out in columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texto/colunas.h"

namespace quibrel {
namespace {

TEST(Colunas, ListsNamesDownTheColumnsAsAShellDoes) {
  const std::vector<std::string> nomes = {"A", "BB", "CCC", "D", "E"};
  // Columns of 5 characters: three fit in 15, so two rows.
  EXPECT_EQ(em_colunas(nomes, 15), "A    CCC  E\nBB   D\n");
  // The last column needs no blanks after it: three fit in 13 as well, two in 12.
  EXPECT_EQ(em_colunas(nomes, 13), "A    CCC  E\nBB   D\n");
  EXPECT_EQ(em_colunas(nomes, 12), "A    D\nBB   E\nCCC\n");
  EXPECT_EQ(em_colunas(nomes, 4), "A\nBB\nCCC\nD\nE\n");
  EXPECT_EQ(em_colunas(nomes, 80), "A    BB   CCC  D    E\n");
  EXPECT_EQ(em_colunas({}, 80), "");
}

}  // namespace
}  // namespace quibrel
