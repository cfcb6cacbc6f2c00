/*
 * Checks how a part's pins are rebuilt or repaired when they no longer fit its model, along with
 * wire links, default pin types, circuit modes and assignment between parts. A rebuild works from
 * three sources: the symbol's pins, the model's pins and the definition's pin list, which the
 * tests set up so that they disagree. It may change the model pins as well as the part pins, so
 * several tests look at both sides afterwards.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CWire.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

class PartRepairTest : public ::testing::Test {
 protected:
  CCktDoc doc;

  // The part refers to its symbol by name, so the symbol is put into the document's table first.
  // The behaviour is handed back so that a test can go on changing it after the part has taken it.
  CPart* Part(const std::vector<std::string>& symbolPins, TestBehavior*& behavior,
              const std::string& refName = "Q1") {
    AddTableSymbol(doc, MakeSymbol("SYM", symbolPins));
    auto* part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    part->m_symbolname = "SYM";
    part->SetRefName(refName);
    behavior = new TestBehavior;
    part->SetBehavior(behavior);
    return part;
  }
};

TEST_F(PartRepairTest, APrimitiveDeviceInAnotherOrderIsToldOnceAndFollowsTheNames) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"C", "B", "E"}, b);
  b->definition = {{"C", "C"}, {"B", "B"}, {"E", "E"}};
  // The model lists B before C while the definition starts with C. That difference in order alone
  // sets off the message, and the part pins come out in the definition's order.
  AddModelPin(*b, "B", "B");
  AddModelPin(*b, "C", "C");
  AddModelPin(*b, "E", "E");
  part->RebuildPartPinsFromModel();
  EXPECT_EQ(
      platform::testing::Messages().Texts(),
      std::vector<std::string>{"Reference Designator: Q1\nThis device used to have incorrect pin "
                               "ordering.\nThe program will attempt to fix it, but you should "
                               "check it regardless.\n"});
  ASSERT_EQ(part->GetPartPinCount(), 3);
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "C");
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "B");
  EXPECT_EQ(part->GetPartPin(2)->m_symbolPinName, "E");
  // The definition pins are the model pins now.
  ASSERT_EQ(b->GetModelPinCount(), 3);
  EXPECT_EQ(b->GetModelPin(0)->name, "C");
  EXPECT_EQ(b->GetModelPin(0)->active, 1);
}

TEST_F(PartRepairTest, AMacroModelDropsInactiveNodesAndPinsBeyondTheDefinitionStayInactive) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"IN", "OUT"}, b);
  b->modelClass = kBehaviorMacroModel;
  b->definition = {{"IN", ""}, {"OUT", ""}};
  AddModelPin(*b, "IN", "IN");
  AddModelPin(*b, "OUT", "NOPE", 0);
  // Being active does not help this pin: it is third in a model whose definition has two entries,
  // so its part pin is made inactive.
  AddModelPin(*b, "EXTRA", "", 1);
  part->RebuildPartPinsFromModel();
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  // IN gives a part pin; OUT is inactive and gives none; EXTRA lies beyond the definition.
  ASSERT_EQ(part->GetPartPinCount(), 2);
  EXPECT_EQ(part->GetPartPin(0)->m_modelPinName, "IN");
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "IN");
  const CMiniPartPin* beyond = part->GetPartPin(1);
  // The index is the pin's place among the three model pins before the rebuild; only IN is left in
  // the model afterwards. The pin has no model pin name and keeps EXTRA as its symbol pin name
  // instead.
  EXPECT_EQ(beyond->m_modelPinIndex, 2);
  EXPECT_EQ(beyond->m_modelPinName, "");
  EXPECT_EQ(beyond->m_active, 0);
  EXPECT_EQ(beyond->m_symbolPinName, "EXTRA");
  ASSERT_EQ(b->GetModelPinCount(), 1);
  EXPECT_EQ(b->GetModelPin(0)->name, "IN");
}

TEST_F(PartRepairTest, BusBitsShareTheirFirstBitsSymbolPinAndUnknownSymbolPinsAreDropped) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"D"}, b);
  b->modelClass = 4;
  AddModelPin(*b, "D0", "D");
  AddModelPin(*b, "D1", "D")->bitNumber = 1;
  // Only the link to the symbol is dropped for this pin. Its part pin is still made, with an empty
  // symbol pin name and the ID -1, so the part pins stay in step with the three model pins.
  AddModelPin(*b, "Z", "MISSING");
  part->RebuildPartPinsFromModel();
  ASSERT_EQ(part->GetPartPinCount(), 3);
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "D");
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "D");
  EXPECT_EQ(part->GetPartPin(1)->m_bitNumber, 1);
  EXPECT_EQ(part->GetPartPin(2)->m_symbolPinName, "");
  EXPECT_EQ(part->GetPartPin(2)->m_symbolPinID, -1);
}

TEST_F(PartRepairTest, ADigitalSubcircuitModelGetsNoPartPinsFromTheRebuild) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"A"}, b);
  // This flag makes the rebuild leave both sides alone: no part pins appear, and the model pin is
  // still the same object, not just one of the same name.
  b->subcircuitModel = true;
  CBehPin* kept = AddModelPin(*b, "A", "A");
  part->RebuildPartPinsFromModel();
  EXPECT_EQ(part->GetPartPinCount(), 0);
  EXPECT_EQ(b->GetModelPin(0), kept);
}

TEST_F(PartRepairTest, RepairingKeepsWhatTheOldPartPinsKnewInModelPinOrder) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1", "2"}, b);
  AddModelPin(*b, "A", "A");
  AddModelPin(*b, "B", "B");
  AddModelPin(*b, "C", "C", 0);
  auto* old = new CMiniPartPin;
  // The old pin is found again by its model pin name. Its symbol pin, name and type exist nowhere
  // in the model, so they would be lost if the pins were simply built anew.
  old->m_modelPinName = "B";
  old->m_symbolPinName = "2";
  old->m_name = "pinB";
  old->m_type = "OUT";
  part->AddPartPin(old);
  part->BuildPartPins();  // has part pins: repaired
  // A has no old pin and no symbol pin of its name: dropped; C is inactive: kept.
  ASSERT_EQ(part->GetPartPinCount(), 2);
  const CMiniPartPin* pinB = part->GetPartPin(0);
  EXPECT_EQ(pinB->m_modelPinName, "B");
  // The index is B's place in the model, not in the part's list, where B moves up to 0 because A
  // is dropped.
  EXPECT_EQ(pinB->m_modelPinIndex, 1);
  EXPECT_EQ(pinB->m_symbolPinName, "2");
  EXPECT_EQ(pinB->m_name, "pinB");
  EXPECT_EQ(pinB->m_type, "OUT");
  EXPECT_EQ(part->GetPartPin(1)->m_modelPinName, "C");
}

TEST_F(PartRepairTest, DetachingFromWiresEmptiesTheWiresAndClearsEveryLink) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1", "2"}, b);
  CBehPin* a = AddModelPin(*b, "A", "1");
  AddModelPin(*b, "B", "2");
  part->BuildPartPins();
  // The internal pins that wires link to exist only after this call, which in turn needs the part
  // pins built above.
  part->CreatePins(0);
  CWire wire;
  wire.AddIntPin(part->GetIntPin(0));
  wire.AddModelPin(a);
  // A link has two ends, the wire's list and the pin's pointer back to the wire, and the test sets
  // both for this pin.
  a->wire = &wire;
  CWire other;
  // Walking the wire's list would miss this pin, so detaching has to go through the part's own
  // pins too. A pointer left behind would dangle here, since the wires are destroyed before the
  // part.
  part->GetIntPin(1)->SetWire(&other);  // linked, but not in the wire's list
  part->DetachFromWires();
  EXPECT_TRUE(wire.GetIntPins().empty());
  EXPECT_TRUE(wire.GetModelPins().empty());
  EXPECT_EQ(part->GetIntPin(0)->GetWire(), nullptr);
  EXPECT_EQ(part->GetIntPin(1)->GetWire(), nullptr);
  EXPECT_EQ(a->wire, nullptr);
}

TEST_F(PartRepairTest, TwoPinPassivesRematchTheirSymbolPinsByPosition) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"P", "N"}, b);
  AddModelPin(*b, "1", "1");
  AddModelPin(*b, "2", "2");
  part->BuildPartPins();
  // An ID from an earlier match; it has to go back to -1 when the pin is matched to another symbol
  // pin.
  part->GetPartPin(0)->m_symbolPinID = 9;
  part->RematchSymbolPins();
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "");  // not a resistor: unchanged
  // The model pins 1 and 2 have no symbol pin of their name, so only position can pair them with P
  // and N. That is done for a resistor, while the call above changed nothing.
  b->resistor = true;
  part->RematchSymbolPins();
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "P");
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "N");
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinID, -1);
}

TEST_F(PartRepairTest, DigitalPartsTypeTheirPinsByDirection) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1"}, b);
  b->digital = true;
  struct Case {
    const char* name;
    int direction;
    int tri, oc;
    const char* type;
  };
  // Supply names come before the direction: VDD and gnd have direction 0, which would otherwise
  // give IN as it does for A. Among outputs, direction 1, the tri-state and open-collector flags
  // come before plain OUT.
  const Case cases[] = {{"VDD", 0, 0, 0, "VDD"}, {"gnd", 0, 0, 0, "GND"}, {"A", 0, 0, 0, "IN"},
                        {"B", 2, 0, 0, "IO"},    {"C", 1, 1, 0, "TRI"},   {"D", 1, 0, 1, "OC"},
                        {"E", 1, 0, 0, "OUT"}};
  for (const Case& c : cases) {
    CBehPin* m = AddModelPin(*b, c.name, c.name);
    m->direction = c.direction;
    m->isTriState = static_cast<std::uint8_t>(c.tri);
    m->isOpenCollector = static_cast<std::uint8_t>(c.oc);
    auto* pin = new CMiniPartPin;
    pin->m_name = c.name;
    pin->m_modelPinName = c.name;
    part->AddPartPin(pin);
  }
  // The direction comes from the model pin, so a part pin without one keeps an empty type.
  auto* orphan = new CMiniPartPin;
  orphan->m_name = orphan->m_modelPinName = "NOMODEL";
  part->AddPartPin(orphan);
  part->AssignDefaultPinTypes();
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    EXPECT_EQ(part->GetPartPin(i)->m_type, cases[i].type) << cases[i].name;
  EXPECT_EQ(orphan->m_type, "");
  // A subcircuit model's directions are reversed.
  b->subcircuitModel = true;
  // Types already set are not overwritten, so they are cleared before the second run. Index 2 is
  // then A, going from IN to OUT, and index 6 is E, going from OUT to IN.
  for (int i = 0; i < part->GetPartPinCount(); ++i) part->GetPartPin(i)->m_type.clear();
  part->AssignDefaultPinTypes();
  EXPECT_EQ(part->GetPartPin(2)->m_type, "OUT");
  EXPECT_EQ(part->GetPartPin(6)->m_type, "IN");
}

TEST_F(PartRepairTest, ModesInWhichAPartTakesNoPart) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1"}, b);
  struct Case {
    int mode;
    bool digital;
    bool inactive;
  };
  // Mode 0 leaves out parts that are not digital, mode 1 leaves out digital ones, and mode 2 takes
  // both.
  for (const Case& c : {Case{1, false, false}, Case{1, true, true}, Case{0, false, true},
                        Case{0, true, false}, Case{2, true, false}, Case{2, false, false}}) {
    doc.m_nCircuitMode = c.mode;
    b->digital = c.digital;
    EXPECT_EQ(part->IsInactiveInMode(), c.inactive) << c.mode << c.digital;
  }
  // A part without a behaviour is inactive in mode 1, where one with a behaviour that is not
  // digital is active; mode 2 takes it all the same.
  CPart bare(&doc);
  doc.m_nCircuitMode = 1;
  EXPECT_TRUE(bare.IsInactiveInMode());
  doc.m_nCircuitMode = 2;
  EXPECT_FALSE(bare.IsInactiveInMode());
}

TEST_F(PartRepairTest, AssigningSharesOnlyMacroModelsAndParameterisedSubcircuits) {
  struct Case {
    int kind;
    bool shared;
  };
  for (const Case& c : {Case{kBehaviorMacroModel, true}, Case{kBehaviorParamSubckt, true},
                        Case{kBehaviorParamSubcktFile, false}, Case{kBehaviorPrimitive, false}}) {
    CPart source;
    auto* behavior = new TestBehavior;
    behavior->modelClass = c.kind;
    source.SetBehavior(behavior);
    source.m_parttitle = "Amp";
    CPart target;
    target.AssignFrom(source);
    // Comparing pointers tells sharing from having a behaviour of its own: with a shared one, a
    // change made through either part shows in both. The title is carried over for every kind.
    EXPECT_EQ(target.GetBehavior() == behavior, c.shared) << c.kind;
    EXPECT_EQ(target.m_parttitle, "Amp");
  }
}

}  // namespace
}  // namespace skemora
