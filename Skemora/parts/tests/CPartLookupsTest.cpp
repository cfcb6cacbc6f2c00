/*
 * Checks how a part finds its part pins and model pins by name and bus bit, and how it takes over
 * a copied pin list. The fixture adds pins to one part in call order. Where several pins match
 * equally well, the first one added is expected back, so the order of the Pin calls matters.
 */
#include <gtest/gtest.h>

#include "skemora/CMiniPartPin.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

class PartLookupsTest : public ::testing::Test {
 protected:
  CPart part;

  CMiniPartPin* Pin(const std::string& name, const std::string& modelPin,
                    const std::string& symbolPin, int bit = 0) {
    auto* pin = new CMiniPartPin;
    pin->m_name = name;
    pin->m_modelPinName = modelPin;
    pin->m_symbolPinName = symbolPin;
    pin->m_bitNumber = bit;
    part.AddPartPin(pin);
    return pin;
  }
};

TEST_F(PartLookupsTest, PartPinByNameTriesTheNameTheTextAfterTheDotAndTheSymbolPin) {
  CMiniPartPin* dotFirst = Pin(".3", "X", "S1");
  // A dot at the very start does not mark off a prefix: "3" finds U1.3 although .3 was added
  // earlier.
  CMiniPartPin* u13 = Pin("U1.3", "A", "S2");
  CMiniPartPin* bySymbol = Pin("Q", "B", "Vcc");
  EXPECT_EQ(part.FindPartPinByName("3"), u13);
  EXPECT_EQ(part.FindPartPinByName(".3"), dotFirst);
  EXPECT_EQ(part.FindPartPinByName("vcc"), bySymbol);
  EXPECT_EQ(part.FindPartPinByName("u1.3"), u13);
  EXPECT_EQ(part.FindPartPinByName("4"), nullptr);
  // Whole names are tried over the full list before the text after a dot, so this pin wins over
  // U1.3 although it is added last.
  CMiniPartPin* three = Pin("3", "C", "S3");
  EXPECT_EQ(part.FindPartPinByName("3"), three);
}

TEST_F(PartLookupsTest, ModelPinAliasPassIsCaseSensitiveAndEmptyNamesNeedEither) {
  auto* b = new TestBehavior;
  CBehPin* unnamed = AddModelPin(*b, "", "Vcc");
  CBehPin* out = AddModelPin(*b, "OUT", "Y");
  part.SetBehavior(b);
  struct Case {
    const char* name;
    CBehPin* model;
    CBehPin* either;
  };
  // FindModelPin ignores case in names but not in aliases: "out" finds OUT, while "y" does not
  // find Y. FindModelPinEither ignores case in both and lets an empty name find the unnamed pin.
  for (const Case& c :
       {Case{"Vcc", unnamed, unnamed}, Case{"vcc", nullptr, unnamed}, Case{"out", out, out},
        Case{"Y", out, out}, Case{"y", nullptr, out}, Case{"", nullptr, unnamed}}) {
    EXPECT_EQ(part.FindModelPin(c.name), c.model) << c.name;
    EXPECT_EQ(part.FindModelPinEither(c.name, ""), c.either) << c.name;
  }
  EXPECT_EQ(part.FindModelPinEither("none", "Y"), out);
}

TEST_F(PartLookupsTest, PartPinOfModelPinMatchesAliasWithBit) {
  Pin("D0", "D", "S", 0);
  CMiniPartPin* d2 = Pin("D2", "D", "S", 2);
  CMiniPartPin* clk = Pin("C", "CLK", "S");
  // The alias D:2 carries the bit, so the pin of bit 2 is chosen over D0, which has the same model
  // pin name.
  CBehPin bus("D", "D:2");
  EXPECT_EQ(part.FindPartPinOfModelPin(bus), d2);
  EXPECT_EQ(d2->GetListIndex(), 1);
  CBehPin byName("clk", "none");
  byName.bitNumber = 0;  // the part pin's bit
  EXPECT_EQ(part.FindPartPinOfModelPin(byName), clk);
  CBehPin wrongBit("D", "none");
  wrongBit.bitNumber = 5;
  EXPECT_EQ(part.FindPartPinOfModelPin(wrongBit), nullptr);
}

TEST_F(PartLookupsTest, PartPinOfSymbolPinTakesAnyBitForMinusOne) {
  CMiniPartPin* bit3 = Pin("A3", "A", "BUS", 3);
  CMiniPartPin* bit1 = Pin("A1", "A", "BUS", 1);
  CPin graphic("bus");
  // With -1 the first pin added wins, here bit 3, not the lowest bit.
  EXPECT_EQ(part.FindPartPinOfSymbolPin(graphic, -1), bit3);
  EXPECT_EQ(part.FindPartPinOfSymbolPin(graphic, 1), bit1);
  EXPECT_EQ(part.FindPartPinOfSymbolPin(graphic, 2), nullptr);
  EXPECT_EQ(part.FindPartPinByModelPinName("a"), bit3);
}

TEST_F(PartLookupsTest, CopiesKeepHolesAndLeaveNodeNamesBehind) {
  CTypedElementList<CMiniPartPin> list;
  auto* a = new CMiniPartPin;
  a->m_name = "A";
  a->m_nodeName = "N1";
  list.Add(a);
  // The null entry has to survive the copy, or the indexes of pins after it would shift.
  list.Add(nullptr);
  part.CopyPartPins(list);
  ASSERT_EQ(part.GetPartPinCount(), 2);
  EXPECT_EQ(part.GetPartPin(0)->m_name, "A");
  EXPECT_EQ(part.GetPartPin(0)->m_nodeName, "");
  EXPECT_EQ(part.GetPartPin(0)->m_part, &part);
  EXPECT_EQ(part.GetPartPin(1), nullptr);
  list.DeleteAll();
  part.m_symbolname = "PWR5";
  EXPECT_TRUE(part.IsPowerOnlyPart());
  part.m_symbolname = "pwr5";
  EXPECT_FALSE(part.IsPowerOnlyPart());
}

}  // namespace
}  // namespace skemora
