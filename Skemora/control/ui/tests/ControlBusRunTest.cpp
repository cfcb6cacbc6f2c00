// Logic runs through a bus in the control as shipped: a 4-bit input port on the bus's trunk,
// output ports on its branches, each port one pin as wide as its bits, all placed by
// name and wired with the wire tool; the bus's groups say which trunk bits each branch reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/TBus.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class ControlBusRunTest : public ControlLogicFixture {
 protected:
  void SetUp() override {
    ControlLogicFixture::SetUp();
    control->widget()->resize(2400, 1800);
  }

  // A definition under the title: a box whose symbol pins are the names given, down its left
  // side, with the model (none for the bus).
  void CacheBox(const std::string& title, CBehavior* model, const std::vector<std::string>& names) {
    App().settings.useCache = 1;
    auto symbol = std::make_unique<CSymbolTemplate>("SYM_" + title);
    symbol->AddGraphic(-1, new TRectangle(32, -32, 352, 96 * static_cast<int>(names.size()) + 32));
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto* pin = new CPin(names[i]);
      pin->SetLocation(0, 96 * static_cast<int>(i));
      symbol->AddGraphic(-1, pin);
    }
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = title;
    if (model) definition->SetBehavior(model);
    AddCachedDefinition(definition);
  }
  // A port model of that many bits, every model pin on the one symbol pin of the name.
  static CDigitalModel* PortModel(int classID, int bits, const std::string& symbolPin) {
    CDigitalModel* model = App().CreateDigitalModel(classID);
    if (auto* port = dynamic_cast<TPortModel*>(model)) port->SetPortPinCount(bits);
    for (int i = 0; i < model->GetModelPinCount(); ++i) model->GetModelPin(i)->symbolPin = symbolPin;
    return model;
  }

  struct Circuit {
    TInPort* in = nullptr;
    TBus* bus = nullptr;
    TOutPort* a = nullptr;
    TOutPort* b = nullptr;
  };
  // The input port at the left, the bus in the middle, the output ports at the right.
  Circuit Draw(const std::vector<std::string>& groups, int bitsA, int bitsB) {
    Circuit c;
    view->SetZoom(0.1);
    view->ScrollToPosition(0, 0);
    Call("SetDigitalMode");
    CacheBox("Input Port 4", PortModel(15, 4, "out"), {"out"});
    CacheBox("Output Port A", PortModel(16, bitsA, "in"), {"in"});
    CacheBox("Output Port B", PortModel(16, bitsB, "in"), {"in"});
    CacheBox("Splitter 1-to-2", nullptr, {"in", "out1", "out2"});
    bool found = false;
    c.in = dynamic_cast<TInPort*>(view->PlaceInputPort("Input Port 4", found, true));
    EXPECT_NE(c.in, nullptr);
    if (!c.in) return c;
    Click({192, 960});
    c.bus = dynamic_cast<TBus*>(view->PlaceBusPart("Splitter 1-to-2", found, true));
    EXPECT_NE(c.bus, nullptr);
    if (!c.bus) return c;
    Click({1920, 960});
    c.a = dynamic_cast<TOutPort*>(view->PlaceOutputPort("Output Port A", found, true));
    if (c.a) Click({4800, 192});
    c.b = dynamic_cast<TOutPort*>(view->PlaceOutputPort("Output Port B", found, true));
    if (c.b) Click({4800, 1920});
    view->FinishEdit(false);
    EXPECT_TRUE(c.a && c.b);
    if (!c.a || !c.b) return c;

    c.bus->autoDistribute = groups.empty() ? 1 : 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
      EXPECT_TRUE(c.bus->SetGroupText(static_cast<int>(g), groups[g])) << groups[g];
    const auto join = [this](CPoint from, CPoint to, int x) {
      DrawWire({from, {x, from.y}, {x, to.y}, to});
    };
    join(PinAt(c.in, 0), PinAt(c.bus, 0), 1536);
    join(PinAt(c.bus, 1), PinAt(c.a, 0), 3840);
    join(PinAt(c.bus, 2), PinAt(c.b, 0), 4032);
    return c;
  }
  // The input port set to the value, a logic reset and a step.
  void RunAt(Circuit& c, std::int64_t value) {
    TPortModel& model = *c.in->Model();
    model.portValue = value;
    model.SetPinsFromValue(value, 0, 3);
    doc->m_bWiresDirty = 1;
    doc->m_stepInterval.SetInteger(1000);
    Run();
  }

  struct Reading {
    std::int64_t trunk, a, b;
  };
  // The branch ports' read values after a run at each trunk value.
  void ExpectBranches(const std::vector<std::string>& groups, int bitsA, int bitsB,
                      const std::vector<Reading>& readings) {
    Circuit c = Draw(groups, bitsA, bitsB);
    ASSERT_TRUE(c.in && c.bus && c.a && c.b);
    EXPECT_EQ(c.in->GetExtPin(0)->intPinCount, 4);
    EXPECT_EQ(c.a->GetExtPin(0)->intPinCount, bitsA);
    for (const Reading& r : readings) {
      RunAt(c, r.trunk);
      EXPECT_EQ(c.a->Model()->readValue, r.a) << r.trunk;
      EXPECT_EQ(c.b->Model()->readValue, r.b) << r.trunk;
    }
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
};

// 5 is 0101 and 6 is 0110: the low and the high half of the trunk.
TEST_F(ControlBusRunTest, TwoBranchesOfTwoBitsEachReadTheirHalfOfTheTrunk) {
  ExpectBranches({"0:1", "2:3"}, 2, 2, {{5, 1, 1}, {6, 2, 1}});
}

// A branch listing the whole trunk reads all of it; another may list some of the same bits.
TEST_F(ControlBusRunTest, ABranchOfTheWholeTrunkReadsItAllBesideOneOfItsUpperHalf) {
  ExpectBranches({"0:3", "2:3"}, 4, 2, {{5, 5, 1}, {6, 6, 1}});
}

// A group's members in the order listed: bit 3 of the trunk is the branch's bit 0.
TEST_F(ControlBusRunTest, ABranchReadsTheTrunkBitsInTheOrderItsGroupListsThem) {
  ExpectBranches({"0:3", "3, 1"}, 4, 2, {{6, 6, 2}, {8, 8, 1}});
}

// A 4-bit port on a branch whose group lists two bits: the run says so once each, however
// many bits cross, and the listed bits still arrive.
TEST_F(ControlBusRunTest, AWireWiderThanItsBranchIsReportedOnceAtTheRun) {
  Circuit c = Draw({"0:1", "2:3"}, 4, 2);
  ASSERT_TRUE(c.in && c.bus && c.a && c.b);
  RunAt(c, 5);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{
                                    "The bus doesn't have enough pins specified",
                                    "Error in CrossBus"}));
  EXPECT_EQ(c.b->Model()->readValue, 1);
}

}  // namespace
}  // namespace skemora
