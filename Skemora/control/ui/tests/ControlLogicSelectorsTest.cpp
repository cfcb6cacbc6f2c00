// Multiplexers, buffers, decoders, comparators and gates as the control ships them: each class
// made by the control's own start-up for its ID, and a 74157 and a 74265 placed by name from
// the module's part-template cache, wired by clicks to constant sources, reset and stepped
// through the dispatch table: each drives what its sources select.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/DecodeCompareModels.h"
#include "skemora/SelectorModels.h"

namespace skemora {
namespace {

class ControlLogicSelectorsTest : public ControlLogicFixture {};

TEST_F(ControlLogicSelectorsTest, TheStartUpMakesEachClassForItsId) {
  struct Made {
    int classID;
    bool (*is)(CDigitalModel*);
  } made[] = {
      {13, &Is<TTriState>}, {31, &Is<TDualMux>},     {12, &Is<TEncoder>},   {26, &Is<TMux>},
      {3, &Is<TQuadMux>},   {140, &Is<TDemux159>},   {142, &Is<TDemux137>}, {141, &Is<TComp8>},
      {143, &Is<TAOIGate>}, {146, &Is<TEncoder147>}, {149, &Is<T7455>},     {150, &Is<T134>},
      {152, &Is<T135>},     {159, &Is<T436>},        {161, &Is<T265>},      {162, &Is<TComp677>},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.classID);
    std::unique_ptr<CDigitalModel> model(App().CreateDigitalModel(m.classID));
    EXPECT_TRUE(m.is(model.get()));
    ASSERT_NE(DeviceTableLookup(m.classID), nullptr);
    EXPECT_EQ(model->GetModelPinCount(), DeviceTableLookup(m.classID)->GetPinCount());
  }
}

TEST_F(ControlLogicSelectorsTest, A74157WiredToConstantSourcesSelectsItsBInput) {
  for (int id : {3, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* mux = Place("QuadMux", {1536, 192});
  // G, AB, A1, B1 are the first four pins down the left side.
  CPart* low1 = Place("Constant", {192, 192});
  CPart* high1 = Place("VCC", {192, 480});
  CPart* low2 = Place("Constant", {192, 768});
  CPart* high2 = Place("VCC", {192, 1056});
  ASSERT_TRUE(mux && low1 && high1 && low2 && high2);
  WireSources(mux, {{low1, "G"}, {high1, "AB"}, {low2, "A1"}, {high2, "B1"}});
  Run();
  ASSERT_NE(ModelPin(mux, "B1")->GetWire(), nullptr);
  EXPECT_EQ(ModelPin(mux, "G")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(mux, "AB")->GetWire()->logicState, 1);
  EXPECT_EQ(ModelPin(mux, "A1")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(mux, "B1")->GetWire()->logicState, 1);
  // Strobe low, select high: Y1 follows B1.
  EXPECT_EQ(ModelPin(mux, "Y1")->currentLevel, 1);
  EXPECT_EQ(ModelPin(mux, "Y1")->currentStrength, 3);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  if (const char* folder = std::getenv("ZX_SCREEN_DIR")) {
    view->viewport()->repaint();
    view->viewport()->grab().save(QString::fromStdString(std::string(folder) + "/quadmux-run.png"));
  }
}

TEST_F(ControlLogicSelectorsTest, A74265WiredToConstantSourcesDrivesComplementaryOutputs) {
  for (int id : {161, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* elements = Place("Output Elements 265", {1536, 192});
  CPart* high = Place("VCC", {192, 192});
  CPart* low = Place("Constant", {192, 768});
  ASSERT_TRUE(elements && high && low);
  WireSources(elements, {{high, "A1"}, {low, "A4"}});
  Run();
  ASSERT_NE(ModelPin(elements, "A4")->GetWire(), nullptr);
  const struct {
    const char* pin;
    std::int32_t level;
  } expected[] = {{"W1", 1}, {"Y1", 0}, {"W4", 0}, {"Y4", 1}};
  for (const auto& e : expected) {
    EXPECT_EQ(ModelPin(elements, e.pin)->currentLevel, e.level) << e.pin;
    EXPECT_EQ(ModelPin(elements, e.pin)->currentStrength, 3) << e.pin;
  }
  // The elements between have open inputs.
  EXPECT_EQ(ModelPin(elements, "W2")->currentLevel, -1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
