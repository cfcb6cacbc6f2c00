// The macro-model's construction, copies and its pins from the ".subckt" line of its text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

std::vector<std::string> Names(const CMacroBehavior& b) {
  std::vector<std::string> names;
  for (CElementInList* e : b.pins.Slots()) names.push_back(static_cast<CBehPin*>(e)->name);
  return names;
}

// The comment line before .SUBCKT is skipped, blanks and tabs both separate words, and the CR does
// not end up in the last pin's name. The first word becomes the model name and the rest become
// pins in order, with num -1 because none of these names is a number.
TEST(MacroBehavior, TheSubcktLineGivesTheModelNameAndPinsInLowerCase) {
  CMacroBehavior b;
  bool found = false;
  std::vector<CBehPin*> pins =
      b.ReadSubcktPins("* an op-amp\r\n.SUBCKT OPA IN+ IN-\tOUT\r\nR1 1 2 1k\r\n.ENDS\r\n", &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(b.modelname, "opa");
  ASSERT_EQ(pins.size(), 3u);
  const char* names[] = {"in+", "in-", "out"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(pins[k]->name, names[k]);
    EXPECT_EQ(pins[k]->ordinal, k);
    EXPECT_EQ(pins[k]->num, -1);
    EXPECT_EQ(pins[k]->parentID, -1);
    EXPECT_EQ(pins[k]->owner, &b);
    // The pins returned are not yet in the behaviour's list, so the caller has to free them.
    delete pins[k];
  }
}

// Without a .subckt line the model name stays as it was, and found is set to false even though it
// came in as true. The second call leaves the found argument out, which is allowed.
TEST(MacroBehavior, NumberedPinsAndATextWithoutSubckt) {
  CMacroBehavior b;
  b.modelname = "kept";
  bool found = true;
  EXPECT_TRUE(b.ReadSubcktPins("R1 1 2 1k\n", &found).empty());
  EXPECT_FALSE(found);
  EXPECT_EQ(b.modelname, "kept");
  std::vector<CBehPin*> pins = b.ReadSubcktPins(".subckt X 1 +2 -3 4a 99999999999\n");
  ASSERT_EQ(pins.size(), 5u);
  // A sign is accepted in a pin number. "4a" is not a whole number and 99999999999 does not fit an
  // int, so both remain pins but get -1.
  const int nums[] = {1, 2, -3, -1, -1};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(pins[k]->num, nums[k]) << k;
    delete pins[k];
  }
}

// The pin list ends at the PARAMS: keyword or at the first assignment, in either letter case. In
// the last text the "=" is a word of its own, so the word before it must be recognised as a
// parameter name too.
TEST(MacroBehavior, TheParametersOfASubcircuitAreNoPins) {
  CMacroBehavior b;
  const char* texts[] = {".SUBCKT OPA 1 2 3 PARAMS: ROUT=75\n", ".subckt opa 1 2 3 params:rout=75\n",
                         ".subckt opa 1 2 3 rout=75 gain=2\n", ".subckt opa 1 2 3 rout = 75\n"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::vector<CBehPin*> pins = b.ReadSubcktPins(text);
    std::vector<std::string> names;
    for (CBehPin* pin : pins) {
      names.push_back(pin->name);
      delete pin;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3"}));
  }
}

TEST(MacroBehavior, RebuildPinsKeepsTheAttributesOfTheMatchingOldPins) {
  CMacroBehavior b;
  b.text = ".subckt X 1 2 3\n.ends\n";
  b.RebuildFromText();
  EXPECT_EQ(Names(b), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(b.pinNames, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(b.GetPinCount(), 3);

  // The old pin numbered 2 lends its attributes to the new pin named 2; "in" keeps its own.
  CBehPin* two = b.pins.GetAt(1);
  // The pin is renamed on purpose: the match then has to come from its number 2, not from its
  // name. The other fields get unusual values, so that a pin made afresh could not pass the
  // checks.
  two->name = "renamed";
  two->id = 55;
  two->active = 0;
  two->symbolPin = "B";
  two->direction = 1;
  two->pinClass = 3;
  b.text = ".subckt X 1 2 in\n.ends\n";
  EXPECT_TRUE(b.RebuildPins());
  ASSERT_EQ(b.pins.GetSize(), 3);
  const CBehPin* rebuilt = b.pins.GetAt(1);
  EXPECT_EQ(rebuilt->name, "2");
  EXPECT_EQ(rebuilt->id, 55);
  EXPECT_EQ(rebuilt->active, 0);
  EXPECT_EQ(rebuilt->symbolPin, "B");
  EXPECT_EQ(rebuilt->direction, 1);
  EXPECT_EQ(rebuilt->pinClass, 3);
  const CBehPin* fresh = b.pins.GetAt(2);
  EXPECT_EQ(fresh->active, 1);
  EXPECT_EQ(fresh->symbolPin, "in");
  // The list holds the one reference to a newly made pin.
  EXPECT_EQ(fresh->GetRefCount(), 1);
  b.SyncPinNames();
  // The names follow symbolPin rather than name, so the second entry is "B" although the rebuilt
  // pin is called "2".
  EXPECT_EQ(b.pinNames, (std::vector<std::string>{"1", "B", "in"}));

  // For this model class the rebuild refuses and leaves the existing pins alone.
  b.modelClass = 7;
  EXPECT_FALSE(b.RebuildPins());
  EXPECT_EQ(b.pins.GetSize(), 3);
}

TEST(MacroBehavior, ResetDefaultsCopiesAndTheDeviceTail) {
  CCktDoc current;
  Context().currentDocument = &current;
  CMacroBehavior b;
  // Both fields are given other values first, so the checks show that the reset really writes
  // them.
  b.modelClass = 0;
  b.deviceType = 4;
  b.ResetDefaults();
  EXPECT_EQ(b.modelClass, 2);
  EXPECT_EQ(b.GetDeviceType(), 35);
  EXPECT_EQ(b.title, "SUBCKT");
  EXPECT_EQ(b.origin, 1);
  b.title = "my amp";
  // Blanks in the title become underscores on the device line, where they would split the name
  // into two words. GetName still returns the title unchanged.
  EXPECT_EQ(b.WriteDeviceParams(0, false, false), "my_amp");
  EXPECT_EQ(b.GetName(), "my amp");

  b.text = ".subckt a 1\n.ends";
  b.fileName = "lib/a.lib";
  b.dbID = 12;
  b.sourceWord = 3;
  b.dependencies.push_back(std::make_unique<CDependency>("a", "b", 1));
  b.dependencies.push_back(std::make_unique<CDependency>("a", "qmod", 0));
  std::unique_ptr<CMacroBehavior> copy(static_cast<CMacroBehavior*>(b.Clone()));
  EXPECT_EQ(copy->text, b.text);
  EXPECT_EQ(copy->fileName, "lib/a.lib");
  EXPECT_EQ(copy->dbID, 12);
  EXPECT_EQ(copy->sourceWord, 3);
  ASSERT_EQ(copy->dependencies.size(), 2u);
  // The copy owns dependency objects of its own; sharing them would have both behaviours delete
  // the same ones.
  EXPECT_NE(copy->dependencies[0].get(), b.dependencies[0].get());
  EXPECT_EQ(copy->dependencies[1]->child, "qmod");
}

}  // namespace
}  // namespace skemora
