// A part's analog and digital models: the switch between them, their pin-name map in a parts
// file, and the part's SPICE instance line.
#include <gtest/gtest.h>

#include <string>

#include "PartTestSupport.h"
#include "PartsDbFixture.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"

namespace skemora {
namespace {

using namespace parttest;

// Differs from TestBehavior only in the flag its constructor sets, which is how the tests tell the
// active model through IsDigital().
class DigitalBehavior : public TestBehavior {
 public:
  DigitalBehavior() { digital = true; }
};

// A part with an analog model (database id 11) and a digital one (22), pins IN and OUT of the
// analog model called A and Y by the digital one.
struct TwoDomainPart {
  TwoDomainPart() {
    auto* analog = new TestBehavior;
    analog->dbID = 11;
    auto* digital = new DigitalBehavior;
    digital->dbID = 22;
    part.SetBehavior(analog);
    // The digital model is stored straight into the field, so its reference is taken by hand; the
    // analog one goes through SetBehavior.
    digital->Retain();
    part.m_altBehavior = digital;
    // The two maps must stay exact inverses, one for each direction of the switch. VCC has a pair
    // but no pin below, and EXTRA has a pin but no pair, so both kinds of mismatch are covered.
    part.m_altPinNames = {{"IN", "A"}, {"OUT", "Y"}, {"VCC", "VDD"}};
    part.m_altPinNamesBack = {{"A", "IN"}, {"Y", "OUT"}, {"VDD", "VCC"}};
    for (const char* name : {"IN", "OUT", "EXTRA"}) {
      auto* pin = new CMiniPartPin;
      pin->m_name = name;
      pin->m_modelPinName = name;
      part.AddPartPin(pin);
    }
  }
  std::vector<std::string> ModelPinNames() const {
    std::vector<std::string> names;
    for (CElementInList* e : part.GetPartPins().Slots())
      names.push_back(static_cast<CMiniPartPin*>(e)->m_modelPinName);
    return names;
  }
  CPart part;
};

TEST(PartDomainsTest, SwitchingTwiceGivesBackTheFirstModelAndPinNames) {
  TwoDomainPart p;
  CBehavior* analog = p.part.GetBehavior();
  p.part.SwitchModelDomain();
  EXPECT_TRUE(p.part.GetBehavior()->IsDigital());
  EXPECT_EQ(p.part.m_altBehavior, analog);
  // EXTRA has no pair and keeps its name through the switch, while IN and OUT become A and Y.
  EXPECT_EQ(p.ModelPinNames(), (std::vector<std::string>{"A", "Y", "EXTRA"}));
  p.part.SwitchModelDomain();
  EXPECT_EQ(p.part.GetBehavior(), analog);
  EXPECT_EQ(p.ModelPinNames(), (std::vector<std::string>{"IN", "OUT", "EXTRA"}));
}

class PartModelMapTest : public partsdbtest::ConnectedPartsDbTest {};

TEST_F(PartModelMapTest, ThePairsReplaceTheRowsOfTheTwoModelsOnly) {
  // The first row is a stale pair of models 11 and 22 that must go; the second belongs to models
  // 11 and 33 and must survive.
  Sql("INSERT INTO [AD Model Map] ([Analog ID], [Digital ID], [Analog pin name], "
      "[Digital pin name]) VALUES (11, 22, 'OLD', 'X'), (11, 33, 'KEEP', 'K');");
  TwoDomainPart p;
  p.part.StoreModelPinMap();
  EXPECT_EQ(Sql("SELECT [Analog pin name], [Digital pin name] FROM [AD Model Map] WHERE "
                "[Analog ID] = 11 AND [Digital ID] = 22 ORDER BY 1;"),
            "IN,A\nOUT,Y\nVCC,VDD\n");
  // Three new pairs plus the KEEP row make 4, so OLD is gone.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM [AD Model Map];"), "4\n");
  // From the digital side the same two ids.
  p.part.SwitchModelDomain();
  // The active model is now 22, yet the row must still carry 11 as its analog id. One pair
  // replaces the three stored before.
  p.part.m_altPinNames = {{"IN", "A"}};
  p.part.StoreModelPinMap();
  EXPECT_EQ(Sql("SELECT [Analog pin name] FROM [AD Model Map] WHERE [Analog ID] = 11 AND "
                "[Digital ID] = 22;"),
            "IN\n");
  EXPECT_FALSE(pdb->GetADmodelMapSet()->IsOpen());
}

TEST(PartDomainsTest, TheInstanceLineNamesThePartItsNodesAndItsModel) {
  CPart part;
  part.SetRefName("R1");
  auto* pins = new CIntPins;
  for (int node : {1, 0}) {
    auto* pin = new CIntPin;
    pin->nodeNumber = static_cast<std::int16_t>(node);
    pin->Retain();
    pins->First().Add(pin);
  }
  part.SetPinLists(pins, nullptr);
  std::string line;
  part.WriteInstanceLine(line, 0);
  // Without a behavior the line ends after the nodes, with a trailing space.
  EXPECT_EQ(line, "R1 1 0 ");
  auto* behavior = new TestBehavior;
  behavior->modelname = "RMOD";
  part.SetBehavior(behavior);
  line = "* ";
  part.WriteInstanceLine(line, 0);
  // Searching from position 0 makes this a prefix test: the text already in the line is kept, and
  // whatever follows the model name is left open.
  EXPECT_EQ(line.rfind("* R1 1 0 RMOD ", 0), 0u) << line;
}

}  // namespace
}  // namespace skemora
