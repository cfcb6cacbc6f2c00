// The netlist rows of the control library as a host meets them: created by ProgID, called
// across the library boundary.
#include <gtest/gtest.h>

#include "HostedControlSupport.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"

namespace skemora {
namespace {

using namespace platform::automation;

TEST(ControlLibraryNetlist, AnEntryOutsideTheListFailsTheCallAsAnInvalidArgument) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  testing::ProgIdControl hosted;
  Control* ctrl = hosted.get();
  EXPECT_EQ(CallI4(ctrl, 12), 0);  // GetNodeListCount of the new, empty circuit
  for (std::int16_t index : {std::int16_t{-1}, std::int16_t{0}}) {
    const CallResult r = ctrl->Invoke(15, std::vector<Variant>{Variant(index)});
    EXPECT_EQ(r.status, E_INVALIDARG) << index;
    // The host's typed call sees the failure as the empty text.
    EXPECT_EQ(CallText(ctrl, 15, index), "");
  }
  EXPECT_EQ(ctrl->Invoke(355, std::vector<Variant>{Variant(std::int16_t{0})}).status, E_INVALIDARG);
  EXPECT_EQ(CallI4(ctrl, 13), 0);  // GetPartsListCount
  EXPECT_EQ(CallText(ctrl, 61, std::int16_t{0}), "");
  EXPECT_EQ(CallI2(ctrl, 62, std::string("R1")), -1);
  EXPECT_EQ(CallText(ctrl, 63, std::string("R1"), std::int16_t{0}), "Not a node");
  EXPECT_EQ(CallI2(ctrl, 160, std::string("out")), 0);
}

TEST(ControlLibraryNetlist, TheListsOfACircuitSentAsTextCountItsNetsAndParts) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  testing::ProgIdControl hosted;
  hosted.SendCircuit(testing::LowPassText(), 700);
  Control* ctrl = hosted.get();
  const std::int32_t nodes = CallI4(ctrl, 12);
  ASSERT_EQ(nodes, 3);
  EXPECT_EQ(CallText(ctrl, 15, std::int16_t{2}), "out");
  EXPECT_EQ(ctrl->Invoke(15, std::vector<Variant>{Variant(std::int16_t{3})}).status, E_INVALIDARG);
  EXPECT_EQ(CallI4(ctrl, 13), 4);
  EXPECT_EQ(CallText(ctrl, 61, std::int16_t{3}), "C1");
  EXPECT_EQ(CallText(ctrl, 64, std::string("c1")), "C1");
  EXPECT_EQ(CallText(ctrl, 63, std::string("c1"), std::int16_t{0}), "out");
}

}  // namespace
}  // namespace skemora
