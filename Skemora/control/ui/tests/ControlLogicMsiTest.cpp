// A decoder and constant sources as the control ships them: the control made by the module's
// class factory with its own start-up, a 74139 section and three constant sources placed by
// name from the module's part-template cache and wired by clicks with the wire tool, then the
// reset and a step through the dispatch table: the section decodes what the sources drive.
#include <gtest/gtest.h>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/ArithmeticModels.h"
#include "skemora/DecoderModels.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/MsiModels.h"
#include "skemora/RegisterModels.h"

namespace skemora {
namespace {

// Checks logic models in the running control at two levels: made singly by the start-up's factory,
// and placed in small wired circuits that are run. The circuit tests go through the fixture in a
// fixed order, each step using what the one before left: Cache stores a definition under its table
// title, Place finds it by that title, and pin positions can be read for wiring only after the
// drop. The reset and a single step follow, then driven inputs are read from their wires and
// outputs from the model's own pins.
class ControlLogicMsiTest : public ControlLogicFixture {};

TEST_F(ControlLogicMsiTest, TheStartUpMakesEachNewClassForItsIds) {
  // The lambdas capture nothing, so each converts to the plain function pointer. A null model
  // gives false, while a class derived from the expected one would also pass.
  struct Made {
    int classID;
    bool (*is)(CDigitalModel*);
  } made[] = {
      {11, [](CDigitalModel* m) { return dynamic_cast<TDecoder*>(m) != nullptr; }},
      {27, [](CDigitalModel* m) { return dynamic_cast<TDemux*>(m) != nullptr; }},
      {34, [](CDigitalModel* m) { return dynamic_cast<TDemux24*>(m) != nullptr; }},
      {29, [](CDigitalModel* m) { return dynamic_cast<TAdder*>(m) != nullptr; }},
      {30, [](CDigitalModel* m) { return dynamic_cast<TComp*>(m) != nullptr; }},
      {39, [](CDigitalModel* m) { return dynamic_cast<TCompEq*>(m) != nullptr; }},
      {42, [](CDigitalModel* m) { return dynamic_cast<TPullUp*>(m) != nullptr; }},
      {124, [](CDigitalModel* m) { return dynamic_cast<TPullDown*>(m) != nullptr; }},
      {8, [](CDigitalModel* m) { return dynamic_cast<TGround*>(m) != nullptr; }},
      {163, [](CDigitalModel* m) { return dynamic_cast<TVCC*>(m) != nullptr; }},
      {9, [](CDigitalModel* m) { return dynamic_cast<T74381*>(m) != nullptr; }},
      {83, [](CDigitalModel* m) { return dynamic_cast<T7442*>(m) != nullptr; }},
      {92, [](CDigitalModel* m) { return dynamic_cast<T7451LS*>(m) != nullptr; }},
      {110, [](CDigitalModel* m) { return dynamic_cast<T7482*>(m) != nullptr; }},
      {24, [](CDigitalModel* m) { return dynamic_cast<TDFF*>(m) != nullptr; }},
      {25, [](CDigitalModel* m) { return dynamic_cast<TJKFF_general*>(m) != nullptr; }},
      {22, [](CDigitalModel* m) { return dynamic_cast<TCkSRLatch*>(m) != nullptr; }},
      {49, [](CDigitalModel* m) { return dynamic_cast<TQSR*>(m) != nullptr; }},
      {132, [](CDigitalModel* m) { return dynamic_cast<TDFF4*>(m) != nullptr; }},
      {101, [](CDigitalModel* m) { return dynamic_cast<T7475*>(m) != nullptr; }},
      {36, [](CDigitalModel* m) { return dynamic_cast<TDLat3S*>(m) != nullptr; }},
      {37, [](CDigitalModel* m) { return dynamic_cast<TDFF3S*>(m) != nullptr; }},
      {134, [](CDigitalModel* m) { return dynamic_cast<T468DFF*>(m) != nullptr; }},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.classID);
    // The model is never given to a part, so the test owns it and frees it on each pass.
    std::unique_ptr<CDigitalModel> model(App().CreateDigitalModel(m.classID));
    EXPECT_TRUE(m.is(model.get()));
    // A model made without its table pins has a count of 0, which the comparison with the row
    // alone would not rule out.
    EXPECT_GT(model->GetModelPinCount(), 0);
    // Ends the whole test, not just this pass, since the next line reads through the row.
    ASSERT_NE(DeviceTableLookup(m.classID), nullptr);
    EXPECT_EQ(model->GetModelPinCount(), DeviceTableLookup(m.classID)->GetPinCount());
  }
  // This one is asked for by class name instead of by ID, so no table row is compared.
  std::unique_ptr<CDigitalModel> comparator(CreateDigitalModelOfClass("T74521"));
  EXPECT_NE(dynamic_cast<T74521*>(comparator.get()), nullptr);
}

TEST_F(ControlLogicMsiTest, A74139PlacedAndWiredToConstantSourcesDecodesInTheRun) {
  // The IDs' table titles are the names placed below: 34 is "Demux 74139", 163 "VCC" and 8
  // "Constant".
  for (int id : {34, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* demux = Place("Demux 74139", {1152, 192});
  CPart* high1 = Place("VCC", {192, 192});
  CPart* high2 = Place("VCC", {192, 480});
  CPart* low = Place("Constant", {192, 768});
  ASSERT_TRUE(demux && high1 && high2 && low);
  // 1A, 1B, 1G down the left side; each source's one pin.
  auto wireTo = [&](CPart* source, int input) {
    const CPoint from = PinAt(source, 0), to = PinAt(demux, input);
    // Leaves at the source's height, turns at x 768 and enters at the input's height. For high2,
    // at y 480, and input 1, at 192 + 96 = 288, the corners are {768, 480} and {768, 288}.
    DrawWire({from, {768, from.y}, {768, to.y}, to});
  };
  wireTo(high1, 0);
  wireTo(high2, 1);
  wireTo(low, 2);
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();

  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  Call("AdvanceTime");
  // Checked first for all three inputs, because the lines below read through the wires without
  // testing them.
  for (const char* in : {"1A", "1B", "1G"}) {
    TModelPin* pin = ModelPin(demux, in);
    ASSERT_NE(pin, nullptr) << in;
    ASSERT_NE(pin->GetWire(), nullptr) << in;
  }
  EXPECT_EQ(ModelPin(demux, "1A")->GetWire()->logicState, 1);
  EXPECT_EQ(ModelPin(demux, "1B")->GetWire()->logicState, 1);
  EXPECT_EQ(ModelPin(demux, "1G")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(demux, "1G")->GetWire()->logicStrength, 3);
  // 1G is active low: enabled, select 3.
  const char* outputs[] = {"1Y0", "1Y1", "1Y2", "1Y3"};
  // With 1A and 1B both 1 the select is 3 whichever of them is the low bit, so this does not check
  // their order. The chosen output is the one at 0.
  for (int k = 0; k < 4; ++k) {
    TModelPin* y = ModelPin(demux, outputs[k]);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->currentLevel, k == 3 ? 0 : 1) << outputs[k];
    EXPECT_EQ(y->currentStrength, 3) << outputs[k];
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  // Runs only when the variable is set, and the result of the save is not checked, so it does not
  // decide the test.
  if (const char* folder = std::getenv("ZX_SCREEN_DIR")) {
    view->viewport()->repaint();
    view->viewport()->grab().save(QString::fromStdString(std::string(folder) + "/demux-run.png"));
  }
}

// Ck and D stay unwired, so Q can become 1 only through S, with no clock edge.
TEST_F(ControlLogicMsiTest, A7474PlacedAndWiredToConstantSourcesIsSetInTheRun) {
  for (int id : {24, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* flop = Place("D Flip Flop 7474", {2112, 192});
  // S, Ck, D, R down the left side: the ground level with S asserts it, VCC level with R
  // releases it; straight wires.
  CPart* low = Place("Constant", {192, 192});
  // The flip-flop must already be placed, as this height is read from it. R is the fourth input,
  // at 192 + 3 * 96 = 480, and a source's single pin lies at its part's own height, so the wire
  // runs level.
  CPart* high = Place("VCC", {192, PinNamed(flop, "R").y});
  ASSERT_TRUE(flop && high && low);
  DrawWire({PinAt(low, 0), PinNamed(flop, "S")});
  DrawWire({PinAt(high, 0), PinNamed(flop, "R")});
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  Call("AdvanceTime");
  ASSERT_NE(ModelPin(flop, "S")->GetWire(), nullptr);
  EXPECT_EQ(ModelPin(flop, "S")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(flop, "R")->GetWire()->logicState, 1);
  // S at 0 sets the flip-flop while R at 1 stays released, hence Q is 1 and Q' is 0.
  EXPECT_EQ(ModelPin(flop, "Q")->currentLevel, 1);
  EXPECT_EQ(ModelPin(flop, "Q")->currentStrength, 3);
  EXPECT_EQ(ModelPin(flop, "Q'")->currentLevel, 0);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
