// The EWB pin lists, group letters and the logical-to-model pin matching, with cases worked by
// hand through the passes.
#include "kettrin/EwbPinMatching.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;
using Flags = std::vector<std::uint16_t>;

TEST(EwbSplitLines, TrimsEachLineAndDropsEmptyOnes) {
  const struct {
    const char* text;
    Texts lines;
  } cases[] = {
      {"A\r\n B \n\n\tC\t", {"A", "B", "C"}},
      {"", {}},
      {"X", {"X"}},
      {"\n\n", {}},
  };
  for (const auto& c : cases) {
    Texts out{"stale", "entries"};
    kettrin::SplitLines(c.text, out);
    EXPECT_EQ(out, c.lines) << '"' << c.text << '"';
  }
}

TEST(EwbPinGroupLetter, TakesTheLetterOfGrpEntriesAndUpperCases) {
  const struct {
    std::size_t index;
    Texts groups;
    const char* letter;
  } cases[] = {
      {0, {"GRPb"}, "B"},   {0, {"pwr:vcc"}, "PWR:VCC"}, {0, {"X"}, "X"},
      {1, {"GRPA"}, "A"},   {0, {"GRP"}, "GRP"},         {0, {"grpb"}, "GRPB"},
      {0, {"GRPAB"}, "B"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kettrin::GetPinGroupLetter(c.index, c.groups), c.letter)
        << c.index << ' ' << c.groups.front();
}

TEST(EwbPinMatch, FollowsThePasses) {
  const struct {
    const char* what;
    Texts logical, groups, model;
    Flags matched;
    Texts result;
  } cases[] = {
      {"exact, then the sign move",
       {"+IN", "-IN", "OUT"}, {}, {"IN+", "IN-", "OUT"}, {1, 1, 1}, {"IN+", "IN-", "OUT"}},
      {"group B takes used pins through its digit",
       {"1A", "1Y", "2A", "2Y"}, {"GRPA", "GRPA", "GRPB", "GRPB"}, {"A", "Y"},
       {1, 1, 1, 1}, {"A", "Y", "A", "Y"}},
      {"tilde", {"~CLR"}, {}, {"clr"}, {1}, {"clr"}},
      {"power pin takes a spare pin, then counts as matched",
       {"A", "Y", "VCC"}, {"GRPA", "GRPA", "PWR:VCC"}, {"A", "Y", "GND", "VEE"},
       {1, 1, 1}, {"A", "Y", "GND"}},
      {"spare pin, then the left-over pins appended",
       {"A", "Q"}, {}, {"A", "B", "C"}, {1, 0}, {"A", "B", "C"}},
      {"a gap before a later match", {"X", "A"}, {}, {"A"}, {0, 1}, {"", "A"}},
      {"the scan goes on after a match", {"IN"}, {}, {"IN1", "IN2"}, {1}, {"IN2"}},
  };
  for (const auto& c : cases) {
    Texts model = c.model;
    Flags matched{7, 7, 7, 7, 7, 7};
    kettrin::MatchLogicalToModelPins(c.logical, c.groups, model, matched);
    EXPECT_EQ(matched, c.matched) << c.what;
    EXPECT_EQ(model, c.result) << c.what;
  }
}

}  // namespace
