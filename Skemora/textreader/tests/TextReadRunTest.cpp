// A run of a line-numbered text reader: the line counter from 1 for the run and given back
// after it, the failed flag of each run its own, runs nested.
#include <gtest/gtest.h>

#include "skemora/TextReadRun.h"
#include "skemora/TextScanners.h"

namespace skemora {
namespace {

TEST(TextReadRun, CountsFromOneAndGivesTheCounterBack) {
  ScannerLineCounter() = 12;
  EXPECT_EQ(TextReadRun::Current(), nullptr);
  {
    TextReadRun outer;
    EXPECT_EQ(TextReadRun::Current(), &outer);
    EXPECT_EQ(ScannerLineCounter(), 1);
    ScannerLineCounter() = 5;
    {
      TextReadRun inner;
      EXPECT_EQ(TextReadRun::Current(), &inner);
      EXPECT_EQ(ScannerLineCounter(), 1);
      inner.MarkFailed();
      EXPECT_TRUE(inner.Failed());
      EXPECT_FALSE(outer.Failed());
    }
    EXPECT_EQ(TextReadRun::Current(), &outer);
    EXPECT_EQ(ScannerLineCounter(), 5);
    EXPECT_FALSE(outer.Failed());
  }
  EXPECT_EQ(TextReadRun::Current(), nullptr);
  EXPECT_EQ(ScannerLineCounter(), 12);
  TextReadRun next;
  EXPECT_FALSE(next.Failed());
}

}  // namespace
}  // namespace skemora
