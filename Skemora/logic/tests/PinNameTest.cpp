// Signal names of programmable logic devices and the logic inverse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skemora/LogicLevels.h"
#include "skemora/TPinName.h"

namespace skemora {
namespace {

// The flag is needed beside the two parts: "Q." and a plain "Q" both leave nothing for the
// extension, and only the flag tells them apart.
struct SplitCase {
  const char* name;
  const char* stem;
  const char* extension;
  bool dotted;
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, CutsAtTheFirstDotOnly) {
  const SplitCase& c = GetParam();
  TPinName pin(c.name);
  // Both strings start with other content, so an output that SplitName left unwritten would show,
  // also for names without a dot.
  std::string stem = "old", extension = "old";
  EXPECT_EQ(pin.SplitName(stem, extension), c.dotted);
  EXPECT_EQ(stem, c.stem);
  EXPECT_EQ(extension, c.extension);
}

// The first dot decides: "Q.D.E" gives "Q" and "D.E", so later dots stay in the extension.
const SplitCase kSplitCases[] = {
    {"Q1.D", "Q1", "D", true},
    {"CLK", "CLK", "", false},
    // Long stems stay whole, so names that differ late stay apart.
    {"COUNTER_STAGE_OUTPUT_A.OE", "COUNTER_STAGE_OUTPUT_A", "OE", true},
    {"COUNTER_STAGE_OUTPUT_B.OE", "COUNTER_STAGE_OUTPUT_B", "OE", true},
    {"A_SIGNAL_NAME_LONGER_THAN_NINETEEN", "A_SIGNAL_NAME_LONGER_THAN_NINETEEN", "", false},
    {"Q.D.E", "Q", "D.E", true},
    {".OE", "", "OE", true},
    {"Q.", "Q", "", true},
    {".", "", "", true},
    {"A.B.C", "A", "B.C", true},
    {"", "", "", false},
};

// The names in these rows are the inputs themselves, with dots in them, and cannot serve as test
// names; the tests are numbered instead.
INSTANTIATE_TEST_SUITE_P(Names, Splitting, ::testing::ValuesIn(kSplitCases));

TEST(PinName, IsBuiltAndResetUnknownAndUnassigned) {
  TPinName built;
  EXPECT_TRUE(built.name.empty());
  EXPECT_EQ(built.pinNumber, -1);
  EXPECT_EQ(built.storageKind, TPinName::kCombinational);
  EXPECT_EQ(built.index, -1);
  EXPECT_EQ(built.inverted, 0);
  EXPECT_EQ(built.fieldValue, 0);
  EXPECT_EQ(built.reserved, 0);

  TPinName pin("/Q1.D");
  // Each field is moved off its built value first, so that what Reset restores can be told from
  // what it leaves.
  pin.pinNumber = 14;
  pin.storageKind = TPinName::kRegistered;
  pin.index = 3;
  pin.inverted = 1;
  pin.fieldValue = 6;
  pin.reserved = 9;
  pin.Reset();
  EXPECT_TRUE(pin.name.empty());
  EXPECT_EQ(pin.pinNumber, -1);
  EXPECT_EQ(pin.storageKind, TPinName::kCombinational);
  EXPECT_EQ(pin.index, -1);
  EXPECT_EQ(pin.reserved, 0);
  // What the reset leaves.
  EXPECT_EQ(pin.inverted, 1);
  EXPECT_EQ(pin.fieldValue, 6);
}

TEST(PinName, ACopyKeepsEveryFieldAndIsInNoList) {
  TPinName pin("Q1.D");
  pin.pinNumber = 14;
  pin.storageKind = TPinName::kLatched;
  pin.index = 3;
  pin.inverted = 1;
  pin.fieldValue = 6;
  pin.reserved = 9;
  // The list position belongs to the object in the list, not to its data: both copies must report
  // -1 while the original stays at 5.
  pin.SetListIndex(5);
  TPinName copy(pin);
  std::unique_ptr<CElementInList> cloned(pin.Clone());
  for (const TPinName* c :
       {static_cast<const TPinName*>(&copy), dynamic_cast<const TPinName*>(cloned.get())}) {
    // Stops the test if the clone is not a TPinName, before the pointer is used.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Q1.D");
    EXPECT_EQ(c->pinNumber, 14);
    EXPECT_EQ(c->storageKind, TPinName::kLatched);
    EXPECT_EQ(c->index, 3);
    EXPECT_EQ(c->inverted, 1);
    EXPECT_EQ(c->fieldValue, 6);
    EXPECT_EQ(c->reserved, 9);
    EXPECT_EQ(c->GetListIndex(), -1);
    EXPECT_EQ(c->GetRuntimeClass().name, "TPinName");
  }
  EXPECT_EQ(pin.GetListIndex(), 5);
}

TEST(NameElement, HoldsOneNameBuiltEmpty) {
  TNameElement element;
  EXPECT_TRUE(element.name.empty());
  TNameElement named("Q1");
  std::unique_ptr<CElementInList> cloned(named.Clone());
  // Clone returns the base class, so the cast is needed to reach the name.
  EXPECT_EQ(dynamic_cast<TNameElement*>(cloned.get())->name, "Q1");
}

TEST(LogicNot, InvertsKnownLevelsAndKeepsTheOthers) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 0}, {0, 1}, {-1, -1}, {-2, -2}};
  for (const auto& [level, inverse] : cases) EXPECT_EQ(LogicNot(level), inverse) << level;
  // Checked while compiling, so LogicNot has to remain usable in constant expressions.
  static_assert(LogicNot(LogicNot(1)) == 1);
}

}  // namespace
}  // namespace skemora
