#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

class PartPinsTest : public ::testing::Test {
 protected:
  CCktDoc doc;

  // A part of the document using a symbol of the given pins and a fresh behaviour.
  CPart* Part(const std::vector<std::string>& symbolPins, TestBehavior*& behavior) {
    AddTableSymbol(doc, MakeSymbol("SYM", symbolPins));
    auto* part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    part->m_symbolname = "SYM";
    part->SetRefName("R1");
    behavior = new TestBehavior;
    part->SetBehavior(behavior);
    return part;
  }
};

TEST_F(PartPinsTest, AliasedModelPinsGiveTiedInternalPinsInModelPinOrder) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1", "2", "3"}, b);
  AddModelPin(*b, "C", "3");
  AddModelPin(*b, "B", "1");
  AddModelPin(*b, "E", "2");
  part->BuildPartPins();
  part->CreatePins(1);
  ASSERT_EQ(part->GetIntPins()->First().GetSize(), 3);
  const int expected[] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    const CIntPin* pin = part->GetIntPin(i);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->tiedToSymbolPin, 1) << i;
    EXPECT_EQ(pin->symbolPinIndex, expected[i]) << i;
    EXPECT_EQ(pin->modelPinOrdinal, i);
  }
  ASSERT_EQ(part->GetExtPins()->First().GetSize(), 3);
  for (int k = 0; k < 3; ++k) {
    const CExtPin* ext = part->GetExtPin(k);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->GetPinName(), std::to_string(k + 1));
    EXPECT_EQ(ext->intPinCount, 1);
    EXPECT_EQ(ext->GetLocation(), (CPoint{30 * k, -15}));
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(PartPinsTest, PartPinsStoredSwappedArePutBack) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"P", "N"}, b);
  AddModelPin(*b, "P", "P");
  AddModelPin(*b, "N", "N");
  auto* forN = new CMiniPartPin;
  forN->m_modelPinName = "N";
  forN->m_symbolPinName = "N";
  forN->m_modelPinIndex = 1;
  forN->m_active = 1;
  auto* forP = new CMiniPartPin(*forN);
  forP->m_modelPinName = forP->m_symbolPinName = "P";
  forP->m_modelPinIndex = 0;
  part->AddPartPin(forN);
  part->AddPartPin(forP);
  part->CreatePins(1);
  EXPECT_EQ(part->GetPartPin(0)->m_modelPinName, "P");
  EXPECT_EQ(part->GetPartPin(1)->m_modelPinName, "N");
  EXPECT_EQ(part->GetIntPin(0)->symbolPinIndex, 0);
  EXPECT_EQ(part->GetIntPin(1)->symbolPinIndex, 1);
}

// The model pins as the database gives them (no bus bit: -1) and part pins that map them the
// other way round, as stored (bit 0): each model pin is tied to the symbol pin its part pin names.
TEST_F(PartPinsTest, StoredPartPinsMappingModelPinsTheOtherWayRoundAreKept) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"A", "K"}, b);
  AddModelPin(*b, "D+", "A")->bitNumber = -1;
  AddModelPin(*b, "D-", "K")->bitNumber = -1;
  const char* const stored[][2] = {{"D-", "A"}, {"D+", "K"}};
  for (int i = 0; i < 2; ++i) {
    auto* pin = new CMiniPartPin;
    pin->m_modelPinName = stored[i][0];
    pin->m_symbolPinName = stored[i][1];
    pin->m_modelPinIndex = 1 - i;
    pin->m_active = 1;
    part->AddPartPin(pin);
  }
  part->CreatePins(1);
  ASSERT_EQ(part->GetPartPinCount(), 2);
  EXPECT_EQ(part->GetPartPin(0)->m_modelPinName, "D+");
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "K");
  EXPECT_EQ(part->GetPartPin(1)->m_modelPinName, "D-");
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "A");
  // The internal pins follow the model pins: D+ on symbol pin K, D- on A.
  EXPECT_EQ(part->GetIntPin(0)->symbolPinIndex, 1);
  EXPECT_EQ(part->GetIntPin(1)->symbolPinIndex, 0);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(PartPinsTest, AOnePinGroundTiesItsFirstModelPinToSymbolPinZero) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"GND"}, b);
  b->ground = true;
  AddModelPin(*b, "0", "");
  part->BuildPartPins();
  part->CreatePins(1);
  ASSERT_NE(part->GetIntPin(0), nullptr);
  EXPECT_EQ(part->GetIntPin(0)->tiedToSymbolPin, 1);
  EXPECT_EQ(part->GetIntPin(0)->symbolPinIndex, 0);
  EXPECT_EQ(part->GetExtPin(0)->intPinCount, 1);
  EXPECT_EQ(part->GetExtPin(0)->firstIntPin, 0);
}

// A four-port model on a two-pin symbol, its stored map putting the input ports on the symbol
// (a two-port table on a diode symbol). The output ports are on no symbol pin and have no part
// pin: the map is kept, they get untied internal pins, and nothing is reported. A missing
// port the symbol does have a pin for still rebuilds the part pins from the model.
TEST_F(PartPinsTest, StoredPartPinsOfASymbolWithFewerPinsThanTheModelAreKept) {
  struct Case {
    std::vector<std::string> symbolPins;
    std::vector<std::string> expected;  // "symbol pin/model pin" of each part pin
    bool rebuilt;
  };
  const Case cases[] = {
      {{"d+", "d-"}, {"d+/InPos", "d-/InNeg"}, false},
      // OutPos has a symbol pin of its name: rebuilt, the stored names of the others lost and
      // their pins reported.
      {{"d+", "d-", "OutPos"}, {"/InPos", "/InNeg", "OutPos/OutPos", "/OutNeg"}, true},
  };
  for (const Case& c : cases) {
    platform::testing::Messages().Clear();
    TestBehavior* b = nullptr;
    CPart* part = Part(c.symbolPins, b);
    for (const char* port : {"InPos", "InNeg", "OutPos", "OutNeg"}) {
      AddModelPin(*b, port, port)->bitNumber = -1;
      b->definition.emplace_back(port, port);
    }
    const char* const stored[][2] = {{"InPos", "d+"}, {"InNeg", "d-"}};
    for (int i = 0; i < 2; ++i) {
      auto* pin = new CMiniPartPin;
      pin->m_modelPinName = stored[i][0];
      pin->m_symbolPinName = stored[i][1];
      pin->m_modelPinIndex = i;
      pin->m_active = 1;
      part->AddPartPin(pin);
    }
    part->CreatePins(1);
    std::vector<std::string> pins;
    for (int i = 0; i < part->GetPartPinCount(); ++i)
      if (const CMiniPartPin* p = part->GetPartPin(i)) pins.push_back(p->m_symbolPinName + "/" + p->m_modelPinName);
    EXPECT_EQ(pins, c.expected) << c.symbolPins.size();
    EXPECT_EQ(platform::testing::Messages().Contains("Active part pin R1:InPos has no matching symbol Pin."), c.rebuilt);
    if (c.rebuilt) continue;
    EXPECT_TRUE(platform::testing::Messages().messages.empty()) << platform::testing::Messages().Texts().front();
    // One internal pin per active model pin, in model pin order; the input ports tied.
    ASSERT_EQ(part->GetIntPins()->First().GetSize(), 4);
    const int symbolPin[] = {0, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
      const CIntPin* pin = part->GetIntPin(i);
      ASSERT_NE(pin, nullptr) << i;
      EXPECT_EQ(pin->symbolPinIndex, symbolPin[i]) << i;
      EXPECT_EQ(pin->tiedToSymbolPin, symbolPin[i] >= 0 ? 1 : 0) << i;
      EXPECT_EQ(pin->modelPinOrdinal, i) << i;
      EXPECT_EQ(b->pins.GetAt(i)->intPinIndex, i) << i;
    }
    for (int k = 0; k < 2; ++k) EXPECT_EQ(part->GetExtPin(k)->intPinCount, 1) << k;
  }
}

TEST_F(PartPinsTest, AModelPinWithoutPartPinAfterRebuildingIsReported) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"A", "B"}, b);
  b->noDefinition = true;
  AddModelPin(*b, "A", "A");
  part->CreatePins(1);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Symbol pins don't match up with model pins.  Part pins will "
                                     "not be created and part will not be simulated."});
}

TEST_F(PartPinsTest, AnUnmatchedActivePinIsReportedOnlyWhenAskedAndNeverForABusBit) {
  struct Case {
    const char* modelPin;
    int report;
    bool reported;
  };
  for (const Case& c : {Case{"B", 1, true}, Case{"B", 0, false}, Case{"D.1", 1, false}}) {
    platform::testing::Messages().Clear();
    TestBehavior* b = nullptr;
    CPart* part = Part({"A", "X"}, b);
    AddModelPin(*b, "A", "A");
    AddModelPin(*b, c.modelPin, c.modelPin);
    part->BuildPartPins();
    part->GetPartPin(1)->m_symbolPinName = "Q";  // names no symbol pin
    part->CreatePins(c.report);
    const std::string text =
        std::string("Active part pin R1:") + c.modelPin + " has no matching symbol Pin.";
    EXPECT_EQ(platform::testing::Messages().Contains(text), c.reported) << c.modelPin << c.report;
    // The internal pin is made all the same, untied.
    ASSERT_NE(part->GetIntPin(1), nullptr);
    EXPECT_EQ(part->GetIntPin(1)->tiedToSymbolPin, 0);
  }
}

TEST_F(PartPinsTest, RecordsOfOtherSectionsGiveNoPartPinsAndCommonOnesAreShared) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1"}, b);
  CTypedElementList<CPartPin> records;
  const char* groups[] = {"A", "B", "C", "common", ""};
  for (const char* g : groups) {
    auto* r = new CPartPin;
    r->m_group = g;
    r->m_symbolPinName = std::string("S") + g;
    records.Add(r);
  }
  part->MakePartPinsFromRecords(records);
  ASSERT_EQ(part->GetPartPinCount(), 3);
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "SA");
  EXPECT_EQ(part->GetPartPin(0)->m_isShared, 0);
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "Scommon");
  EXPECT_EQ(part->GetPartPin(1)->m_isShared, 1);
  EXPECT_EQ(records.GetAt(3)->m_group, "COM");
  records.DeleteAll();
}

TEST_F(PartPinsTest, DefaultTypesOfAnAnalogPart) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1"}, b);
  struct Case {
    const char* name;
    const char* type;
  };
  const Case cases[] = {{"V+", "PWR+"}, {"+VS", "PWR+"}, {"-VS", "PWR-"}, {"V-", "PWR-"},
                        {"GND", "GND"}, {"gnd", "GND"},  {"OUT", "PAS"},  {"1", "PAS"}};
  for (const Case& c : cases) {
    auto* pin = new CMiniPartPin;
    pin->m_name = c.name;
    part->AddPartPin(pin);
  }
  auto* typed = new CMiniPartPin;
  typed->m_name = "V+";
  typed->m_type = "IN";
  part->AddPartPin(typed);
  part->AssignDefaultPinTypes();
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    EXPECT_EQ(part->GetPartPin(i)->m_type, cases[i].type) << cases[i].name;
  EXPECT_EQ(typed->m_type, "IN");
}

TEST_F(PartPinsTest, EditPinMatchingTakesTheDialogsPinsAndMarksTheDocument) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"1", "2"}, b);
  AddModelPin(*b, "A", "1");
  AddModelPin(*b, "B", "2");
  part->BuildPartPins();
  part->CreatePins(1);
  EXPECT_FALSE(part->EditPinMatching());  // no dialog: nothing changes
  Parts().pinMatchingDialog = [](CPart& p, CTypedElementList<CMiniPartPin>& edited) {
    for (int i = 0; i < p.GetPartPinCount(); ++i) {
      auto* copy = new CMiniPartPin(*p.GetPartPin(i));
      copy->m_symbolPinName = i == 0 ? "2" : "1";
      edited.Add(copy);
    }
    return true;
  };
  EXPECT_TRUE(part->EditPinMatching());
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "2");
  EXPECT_EQ(part->GetIntPin(0)->symbolPinIndex, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_bEditPending, 1);
  Parts().pinMatchingDialog = [](CPart&, CTypedElementList<CMiniPartPin>&) { return false; };
  EXPECT_FALSE(part->EditPinMatching());
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "2");
}

}  // namespace
}  // namespace skemora
