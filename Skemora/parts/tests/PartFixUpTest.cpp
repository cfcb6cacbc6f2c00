// A part's pins after a legacy read: model pins tied to external pins by the names of their
// part pins and symbol pins, the part pin records of each section, and the pin order checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartTestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using namespace parttest;

class PartFixUpTest : public ::testing::Test {
 protected:
  CCktDoc doc;

  // A part of the document on a symbol of the pins, with two internal and two external pins.
  CPart* Part(const std::vector<std::string>& symbolPins, TestBehavior*& behavior) {
    AddTableSymbol(doc, MakeSymbol("SYM", symbolPins));
    auto* part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    part->m_symbolname = "SYM";
    part->SetRefName("U1");
    behavior = new TestBehavior;
    part->SetBehavior(behavior);
    part->SetPinCountsOnly(2, 0, 2, 0);
    return part;
  }
  static CMiniPartPin* AddPartPin(CPart& part, const std::string& model, const std::string& symbol,
                                  std::int16_t active = 1) {
    auto* pin = new CMiniPartPin;
    pin->m_modelPinName = model;
    pin->m_symbolPinName = symbol;
    pin->m_active = active;
    part.AddPartPin(pin);
    return pin;
  }
};

TEST_F(PartFixUpTest, ModelPinsNameTheirExternalPinsThroughPartPinsAndNeverALowerCaseAlias) {
  Context().fileVersionRead = 161;
  TestBehavior* b = nullptr;
  CPart* part = Part({"A", "B"}, b);
  AddModelPin(*b, "IN", "");
  AddPartPin(*part, "IN", "A");
  part->FixUpAfterRead(0);
  EXPECT_EQ(part->GetExtPin(0)->GetPinName(), "A");
  EXPECT_EQ(part->GetExtPin(0)->GetModelPinName(), "A");

  TestBehavior* other = nullptr;
  CPart* lower = Part({"A", "B"}, other);
  CBehPin* x = AddModelPin(*other, "X", "b");
  x->num = 1;
  lower->FixUpAfterRead(0);
  // Found nowhere: its internal pin goes to symbol pin 0 and external pin 0 takes its name.
  EXPECT_EQ(lower->GetExtPin(1)->GetPinName(), "");
  EXPECT_EQ(lower->GetExtPin(0)->GetPinName(), "A");
  Context().fileVersionRead = ModelContext::kWriteVersion;
}

TEST_F(PartFixUpTest, PinRecordsAreMadeForEverySectionWithSharedPinsCommon) {
  TestBehavior* b = nullptr;
  CPart* part = Part({"A1", "A2", "VCC"}, b);
  AddPartPin(*part, "1", "A1");
  AddPartPin(*part, "2", "A2");
  AddPartPin(*part, "3", "VCC")->m_isShared = 1;
  AddPartPin(*part, "4", "");  // no symbol pin: no record
  part->m_partsPerPkg = 2;
  part->RebuildPinRecords();
  std::vector<std::string> made;
  for (CElementInList* e : part->m_pinRecords.Slots()) {
    auto* r = static_cast<CPartPin*>(e);
    made.push_back(r->m_symbolPinName + " " + r->m_group);
    EXPECT_EQ(r->m_part, part);
  }
  EXPECT_EQ(made, (std::vector<std::string>{"A1 A", "A2 A", "VCC COM", "A1 B", "A2 B", "VCC COM"}));

  part->m_partsPerPkg = 0;
  part->RebuildPinRecords();
  EXPECT_EQ(part->m_partsPerPkg, 1);
  EXPECT_EQ(part->m_pinRecords.GetSize(), 3);
}

TEST_F(PartFixUpTest, PinOrderCarriesSymbolPinNumbersBothWays) {
  struct Case {
    std::int32_t partPinID;
    std::int32_t extNumber;
    std::int32_t partPinAfter;
    std::int32_t extAfter;
  };
  for (const Case& c : {Case{5, 2, 5, 5}, Case{0, 2, 2, 2}, Case{-1, 3, 3, 3}}) {
    SCOPED_TRACE(c.partPinID);
    TestBehavior* b = nullptr;
    CPart* part = Part({"A", "B"}, b);
    CMiniPartPin* p = AddPartPin(*part, "IN", "a");
    p->m_symbolPinID = c.partPinID;
    part->GetIntPin(0)->extPinIndex = 0;
    part->GetIntPin(1)->extPinIndex = 7;  // outside the list: left alone
    part->GetExtPin(0)->SetPinName("A");
    part->GetExtPin(0)->symbolPinNumber = c.extNumber;
    part->CheckPinOrder();
    EXPECT_EQ(p->m_symbolPinID, c.partPinAfter);
    EXPECT_EQ(part->GetExtPin(0)->symbolPinNumber, c.extAfter);
    EXPECT_EQ(part->GetExtPin(0)->GetPinName(), "a");
  }
}

}  // namespace
}  // namespace skemora
