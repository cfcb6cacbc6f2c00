// The library editor's operations of the parameterised subcircuit: pins read from the
// definition's ".subckt" line and rebuilt keeping what was set on them, the settable slots over
// the input definitions, and the device line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CValue.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace skemora {
namespace {

using paramsubtest::MakeBehavior;
using paramsubtest::MakeDefinition;
using platform::testing::Messages;

// The pin fields the tests compare; the defaulted equality lets whole vectors of them be compared
// in one expectation.
struct PinSeen {
  std::string name;
  int num;
  int ordinal;
  bool operator==(const PinSeen&) const = default;
};

std::vector<PinSeen> PinsOf(const CBehavior& b) {
  std::vector<PinSeen> out;
  for (int i = 0; i < b.pins.GetSize(); ++i)
    out.push_back({b.pins[i]->name, b.pins[i]->num, b.pins[i]->ordinal});
  return out;
}

// Makes a behaviour on a definition with the given text and no parameters. The model name starts
// as "before", so a test can tell a name that was read, or emptied, from one left alone.
std::unique_ptr<CParamSubBehavior> OnText(const std::string& text) {
  auto b = std::unique_ptr<CParamSubBehavior>(MakeBehavior(MakeDefinition("D", text, {}), "M"));
  b->modelname = "before";
  return b;
}

TEST(ParamSubLibraryPins, TheSubcircuitLineGivesTheModelNameAndThePins) {
  struct Case {
    const char* text;
    std::string modelName;
    std::vector<PinSeen> pins;
  };
  // Names come out in lower case, the ordinal is the place on the line, and num is the name's
  // number or -1 if it is not numeric. In the third case "gain=10" splits at the equals sign into
  // pins "gain" (num -1, ordinal 2) and "10" (num 10, ordinal 3). A semicolon ends the line, and a
  // text without ".subckt" gives no pins and an empty model name.
  const std::vector<Case> cases = {
      {".SUBCKT Amp In Out Vcc\r\nE1 Out 0 In 0 10\r\n.ENDS\r\n", "amp",
       {{"in", -1, 0}, {"out", -1, 1}, {"vcc", -1, 2}}},
      {".subckt filt 1 2 3\n.ends\n", "filt", {{"1", 1, 0}, {"2", 2, 1}, {"3", 3, 2}}},
      {".subckt g a b gain=10\n.ends\n", "g", {{"a", -1, 0}, {"b", -1, 1}, {"gain", -1, 2}, {"10", 10, 3}}},
      {".subckt c a b ; see note\n.ends\n", "c", {{"a", -1, 0}, {"b", -1, 1}}},
      {"* a comment\nR1 1 2 1k\n", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto b = OnText(c.text);
    b->CreatePins(-1);
    EXPECT_EQ(b->modelname, c.modelName);
    EXPECT_EQ(PinsOf(*b), c.pins);
    // The library editor's other two ways to the pins read the same line.
    auto reset = OnText(c.text);
    reset->ResetPinsFromDevice();
    EXPECT_EQ(PinsOf(*reset), c.pins);
    auto built = OnText(c.text);
    // The returned pins belong to the caller, so the loop deletes them after copying what it
    // compares.
    std::vector<CBehPin*> made = built->BuildParamSubPins();
    std::vector<PinSeen> seen;
    for (CBehPin* pin : made) {
      seen.push_back({pin->name, pin->num, pin->ordinal});
      delete pin;
    }
    EXPECT_EQ(seen, c.pins);
    EXPECT_EQ(built->modelname, c.modelName);
  }
}

// With no definition there is no line to read: creating and rebuilding must both leave an empty
// pin list that can still be asked for its size.
TEST(ParamSubLibraryPins, WithoutADefinitionThePinsStayAndTheRebuildGivesAValidList) {
  CParamSubBehavior b;
  b.behaviorKind = 10;
  b.CreatePins(-1);
  EXPECT_EQ(b.pins.GetSize(), 0);
  b.RebuildModelPins();
  EXPECT_EQ(b.pins.GetSize(), 0);
  EXPECT_TRUE(b.BuildParamSubPins().empty());
}

// Old and new pins are matched by name without regard to case, so "IN" survives as "In" and "out"
// as "OUT". Matching by position would hand the settings of "IN" to "vcc".
TEST(ParamSubLibraryPins, ARebuildAfterTheTextGainedANodeKeepsWhatWasSetOnTheSurvivingPins) {
  auto b = OnText(".subckt amp IN out\n.ends\n");
  b->behaviorKind = 10;
  b->CreatePins(-1);
  ASSERT_EQ(b->pins.GetSize(), 2);
  // These values differ from what a freshly made pin carries, so the checks below show whether a
  // setting was carried over.
  b->pins[0]->id = 71;
  b->pins[0]->symbolPin = "PLUS";
  b->pins[0]->active = 0;
  b->pins[1]->id = 72;
  b->pins[1]->symbolPin = "OUTPUT";
  b->pins[1]->direction = 1;
  // The text is changed on the definition itself, so the pin list is stale until RebuildModelPins
  // runs.
  b->GetDefinition()->subText = ".subckt amp vcc In OUT\n.ends\n";
  b->RebuildModelPins();
  ASSERT_EQ(b->pins.GetSize(), 3);
  const CBehPin& vcc = *b->pins[0];
  const CBehPin& in = *b->pins[1];
  const CBehPin& out = *b->pins[2];
  EXPECT_EQ(vcc.name, "vcc");
  // "vcc" has no old counterpart: it starts with id -1, its own name as symbol pin, and active.
  EXPECT_EQ(vcc.id, -1);
  EXPECT_EQ(vcc.symbolPin, "vcc");
  EXPECT_EQ(vcc.active, 1);
  EXPECT_EQ(in.id, 71);
  EXPECT_EQ(in.symbolPin, "PLUS");
  EXPECT_EQ(in.active, 0);
  EXPECT_EQ(out.id, 72);
  EXPECT_EQ(out.symbolPin, "OUTPUT");
  EXPECT_EQ(out.direction, 1);
  // Their places are the new line's.
  EXPECT_EQ(in.ordinal, 1);
  EXPECT_EQ(out.ordinal, 2);
  // Surviving and new pins alike must point back to this behaviour.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b->pins[i]->owner, b.get());
}

// Inputs at slots 0 and 2, a fixed parameter at 1.
std::unique_ptr<CParamSubBehavior> ThreeSlots() {
  return std::unique_ptr<CParamSubBehavior>(MakeBehavior(
      MakeDefinition("T", ".subckt t a b\n.ends\n",
                     {{"ra", "1k"}, {"fixed", "5", kTypeReal, false}, {"rb", "2k"}}),
      "T1"));
}

// Two numberings meet here: the n-th settable parameter, and its slot in the table of all
// parameters. With the fixed parameter at slot 1, n = 0 gives slot 0 and n = 1 gives slot 2; an n
// outside 0 to 1 gives -1.
TEST(ParamSubLibrarySlots, TheSettableSlotsAreTheInputDefinitions) {
  auto b = ThreeSlots();
  // The identifiers differ from every slot number, so a lookup that mixed up the two would fail.
  b->GetDefinition()->params[0]->paramID = 11;
  b->GetDefinition()->params[1]->paramID = 12;
  b->GetDefinition()->params[2]->paramID = 13;
  b->InitParameters();
  EXPECT_EQ(b->CountSettableParams(), 2);
  EXPECT_EQ(b->GetParamTableIndex(0), 0);
  EXPECT_EQ(b->GetParamTableIndex(1), 2);
  EXPECT_EQ(b->GetParamTableIndex(2), -1);
  EXPECT_EQ(b->GetParamTableIndex(-1), -1);

  std::vector<CValue*> settable;
  for (int n = 0; n < b->CountSettableParams(); ++n)
    settable.push_back(b->GetParamByTableIndex(b->GetParamTableIndex(n)));
  ASSERT_EQ(settable.size(), 2u);
  ASSERT_TRUE(settable[0] && settable[1]);
  EXPECT_EQ(settable[0]->GetParamIndex(), 0);
  EXPECT_EQ(settable[0]->GetText(), "1k");
  EXPECT_FALSE(settable[0]->IsGiven());
  EXPECT_EQ(settable[1]->GetParamIndex(), 2);
  EXPECT_EQ(settable[1]->GetText(), "2k");
  EXPECT_FALSE(settable[1]->IsGiven());
  EXPECT_EQ(b->GetParamByTableIndex(1), nullptr);  // no input
  EXPECT_EQ(b->GetParamByTableIndex(3), nullptr);  // the slot count
  EXPECT_TRUE(Messages().messages.empty());
  // Slot 3 equals the slot count and gives null silently, while 5 lies past it and is also
  // reported. The message list is checked as empty just before, so the message belongs to this
  // call.
  EXPECT_EQ(b->GetParamByTableIndex(5), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Invalid parameter index."});

  // By parameter identifier, in this list or another of the same slots.
  EXPECT_EQ(b->FindParamByID(13), settable[1]);
  // Identifier 12 exists, but its parameter is no input, so the answer is null, the same as for
  // the unknown 99.
  EXPECT_EQ(b->FindParamByID(12), nullptr);
  EXPECT_EQ(b->FindParamByID(99), nullptr);
  // A list of one value that shares its pointers with the behaviour. Identifier 13 belongs to slot
  // 2, beyond the end of this list, so the lookup gives null; 11 gives the very object in slot 0.
  const std::vector<CValue*> shorter(b->values.begin(), b->values.begin() + 1);
  EXPECT_EQ(b->FindParamByIDIn(13, shorter), nullptr);
  EXPECT_EQ(b->FindParamByIDIn(11, shorter), b->values[0]);

  CParamSubBehavior none;
  EXPECT_EQ(none.CountSettableParams(), 0);
  EXPECT_EQ(none.GetParamTableIndex(0), -1);
  EXPECT_EQ(none.FindParamByID(11), nullptr);
}

// The line holds the parameters' names, not their values: "r" and "c" appear, not "1k" and "1n".
// The definition's text follows unchanged, so its own line ends stay LF after the device line's
// CRLF.
TEST(ParamSubLibraryText, TheDeviceLineNamesPinsParametersAndModelThenTheDefinition) {
  const std::string text = ".subckt rc a b\nR1 a b {r}\nC1 b 0 {c}\n.ends\n";
  auto b = std::unique_ptr<CParamSubBehavior>(
      MakeBehavior(MakeDefinition("RC", text, {{"r", "1k"}, {"c", "1n"}}), "M1"));
  const CPrimitiveBehavior& primitive = *b;
  EXPECT_EQ(primitive.GetSpiceText(), "X  a  b  r  c  M1\r\n" + text);
  CParamSubBehavior none;
  // Without a definition the text is this fixed string rather than an empty one.
  EXPECT_EQ(none.GetSpiceText(), "DEVICE INFO WAS EMPTY");
}

}  // namespace
}  // namespace skemora
