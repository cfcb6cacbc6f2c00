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

}  // namespace
}  // namespace common
