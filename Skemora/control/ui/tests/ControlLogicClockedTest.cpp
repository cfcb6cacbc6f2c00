// Counters, flip-flops and registers as the control ships them: each class made by the
// control's own start-up for its ID, and a 74161 and a 74259 placed by name from the module's
// part-template cache, wired by clicks to constant sources, reset and stepped through the
// dispatch table: the counter's grounded CLR clears it without a clock, the latch writes D to
// its addressed output.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CounterModels.h"
#include "skemora/MonostableModel.h"
#include "skemora/StorageModels.h"

namespace skemora {
namespace {

class ControlLogicClockedTest : public ControlLogicFixture {};

TEST_F(ControlLogicClockedTest, TheStartUpMakesEachClassForItsId) {
  struct Made {
    int classID;
    bool (*is)(CDigitalModel*);
  } made[] = {
      {147, &Is<TCounter160>}, {6, &Is<TCounter161>}, {148, &Is<TCounter162>},
      {40, &Is<TCounter163>},  {2, &Is<TUpDown>},     {46, &Is<T393>},
      {100, &Is<T7473>},       {103, &Is<T74113>},    {48, &Is<TJKFFLS>},
      {120, &Is<T7497>},       {151, &Is<TDFF8>},     {153, &Is<TJKFF276>},
      {154, &Is<TMux298>},     {155, &Is<T176>},      {156, &Is<T177>},
      {157, &Is<T164>},        {158, &Is<T396>},      {160, &Is<T259>},
      {104, &Is<T74123>},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.classID);
    std::unique_ptr<CDigitalModel> model(App().CreateDigitalModel(m.classID));
    EXPECT_TRUE(m.is(model.get()));
    ASSERT_NE(DeviceTableLookup(m.classID), nullptr);
    EXPECT_EQ(model->GetModelPinCount(), DeviceTableLookup(m.classID)->GetPinCount());
  }
}

TEST_F(ControlLogicClockedTest, A74161WithItsClearGroundedIsClearedWithoutAClock) {
  for (int id : {6, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* counter = Place("Counter161", {1536, 192});
  CPart* low = Place("Constant", {192, 192});
  ASSERT_TRUE(counter && low);
  WireSources(counter, {{low, "CLR"}});
  Run();
  ASSERT_NE(ModelPin(counter, "CLR")->GetWire(), nullptr);
  EXPECT_EQ(ModelPin(counter, "CLR")->GetWire()->logicState, 0);
  for (const char* q : {"QA", "QB", "QC", "QD", "CARRY"}) {
    EXPECT_EQ(ModelPin(counter, q)->currentLevel, 0) << q;
    EXPECT_EQ(ModelPin(counter, q)->currentStrength, 3) << q;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(ControlLogicClockedTest, A74259WiredToConstantSourcesLatchesDAtItsAddress) {
  for (int id : {160, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* latch = Place("Latch 259", {1920, 192});
  // Clr released (high), S0 high and S1, S2 low: address 1; G asserted (low); D high.
  CPart* clr = Place("VCC", {192, 192});
  CPart* s0 = Place("VCC", {192, 480});
  CPart* s1 = Place("Constant", {192, 768});
  CPart* s2 = Place("Constant", {192, 1056});
  CPart* g = Place("Constant", {192, 1344});
  CPart* d = Place("VCC", {192, 1632});
  ASSERT_TRUE(latch && clr && s0 && s1 && s2 && g && d);
  WireSources(latch, {{clr, "Clr"}, {s0, "S0"}, {s1, "S1"}, {s2, "S2"}, {g, "G"}, {d, "D"}});
  Run();
  ASSERT_NE(ModelPin(latch, "D")->GetWire(), nullptr);
  EXPECT_EQ(ModelPin(latch, "G")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(latch, "S0")->GetWire()->logicState, 1);
  EXPECT_EQ(ModelPin(latch, "Q1")->currentLevel, 1);
  EXPECT_EQ(ModelPin(latch, "Q1")->currentStrength, 3);
  EXPECT_NE(ModelPin(latch, "Q0")->currentLevel, 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
