// The BCD and seven-segment decoders, the ALU, carry generator and parity generator, the
// counters, shift registers, divider and bus buffers as the control ships them: each class made
// by the control's own start-up for its ID, and a 7441 placed by name from the module's
// part-template cache, wired by clicks to constant sources, reset and stepped through the
// dispatch table: code 12 pulls output 2 low.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BusBufferModels.h"
#include "skemora/RegisteredTransceiverModel.h"
#include "skemora/RippleCounterModels.h"
#include "skemora/SegmentAluModels.h"
#include "skemora/ShiftDividerModels.h"
#include "skemora/UpDownCounterModels.h"

namespace skemora {
namespace {

class ControlLogicSegmentAluTest : public ControlLogicFixture {};

TEST_F(ControlLogicSegmentAluTest, TheStartUpMakesEachClassForItsId) {
  struct Made {
    int classID;
    bool (*is)(CDigitalModel*);
  } made[] = {
      {145, &Is<T7441>}, {84, &Is<T7445>}, {85, &Is<T7447>}, {144, &Is<T7448>}, {129, &Is<T74247>},
      {109, &Is<T7449>}, {51, &Is<T181>},  {52, &Is<T182>},  {53, &Is<T280>},
      {111, &Is<T7490>}, {113, &Is<T7492>}, {114, &Is<T7493>}, {33, &Is<TXCeiverNI>},
      {35, &Is<TQV3Sx8>}, {38, &Is<TQV541>}, {112, &Is<T7491>}, {28, &Is<TUnivReg>},
      {88, &Is<T7456>},  {98, &Is<T74192>}, {99, &Is<T74193>}, {41, &Is<TXCeiver646>},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.classID);
    std::unique_ptr<CDigitalModel> model(App().CreateDigitalModel(m.classID));
    EXPECT_TRUE(m.is(model.get()));
    ASSERT_NE(DeviceTableLookup(m.classID), nullptr);
    EXPECT_EQ(model->GetModelPinCount(), DeviceTableLookup(m.classID)->GetPinCount());
  }
}

TEST_F(ControlLogicSegmentAluTest, A7441WiredToConstantSourcesDecodesTwelveOntoOutputTwo) {
  for (int id : {145, 163, 8}) Cache(id);
  Call("SetDigitalMode");
  CPart* decoder = Place("BCD->Decimal 7441", {1536, 192});
  // A, B, C, D are the first four pins down the left side: code 12.
  CPart* a = Place("Constant", {192, 192});
  CPart* b = Place("Constant", {192, 480});
  CPart* c = Place("VCC", {192, 768});
  CPart* d = Place("VCC", {192, 1056});
  ASSERT_TRUE(decoder && a && b && c && d);
  WireSources(decoder, {{a, "A"}, {b, "B"}, {c, "C"}, {d, "D"}});
  Run();
  ASSERT_NE(ModelPin(decoder, "D")->GetWire(), nullptr);
  EXPECT_EQ(ModelPin(decoder, "A")->GetWire()->logicState, 0);
  EXPECT_EQ(ModelPin(decoder, "D")->GetWire()->logicState, 1);
  for (int k = 0; k < 10; ++k) {
    const std::string out = std::to_string(k);
    EXPECT_EQ(ModelPin(decoder, out.c_str())->currentLevel, k == 2 ? 0 : 1) << out;
    EXPECT_EQ(ModelPin(decoder, out.c_str())->currentStrength, 3) << out;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
