/*
 * Checks that DeckFieldSafe turns separators into underscores and writes each non-ASCII byte as
 * underscore plus hex.
 */
#include "common/DeckFields.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(DeckFieldSafe, EveryCharacterThatWouldSplitOrChangeAFieldBecomesAnUnderscore) {
  EXPECT_EQ(DeckFieldSafe("a=b (1)"), "a_b__1_");
  EXPECT_EQ(DeckFieldSafe("x,y;z\t'q'\"{}"), "x_y_z__q____");
  EXPECT_EQ(DeckFieldSafe("n.1-Out+"), "n.1-Out+");
  EXPECT_EQ(DeckFieldSafe(""), "");
}

TEST(DeckFieldSafe, CharactersOutsideAsciiKeepTheirBytesApart) {
  EXPECT_EQ(DeckFieldSafe("\xc3\xbc"), "_c3_bc");
  // The space gives one underscore and the byte ce brings its own, hence two in a row.
  EXPECT_EQ(DeckFieldSafe("Ausgang \xce\xa9"), "Ausgang__ce_a9");
  EXPECT_NE(DeckFieldSafe("\xc3\xbc"), DeckFieldSafe("\xc3\xa4"));
}

}  // namespace
}  // namespace common
