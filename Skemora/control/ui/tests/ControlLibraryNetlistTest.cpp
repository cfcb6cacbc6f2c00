// The netlist rows of the control library as a host meets them: created by ProgID, called
// across the library boundary.
#include <gtest/gtest.h>

#include <filesystem>

#include "ControlTestSupport.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"
#include "platform/automation/TypedCall.h"

namespace skemora {
namespace {

using namespace platform::automation;

class ControlLibraryNetlistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::QtApp();
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    std::string error;
    auto lib = ControlLibrary::Open(std::filesystem::canonical(SKEMORA_TEST_LIBRARY).string(), &error);
    ASSERT_TRUE(lib) << error;
    ASSERT_EQ(lib->RegisterServer(), S_OK);
    made = CreateControl("SKEMORA_TEST.skemora_testCtrl.1");
    ASSERT_TRUE(made) << made.error;
    made.control->widget()->resize(320, 240);
    made.control->widget()->show();
    ctrl = &made.control->control();
  }
  void TearDown() override {
    made.control.reset();
    FreeUnusedLibraries();
  }

  Creation made;
  Control* ctrl = nullptr;
};

TEST_F(ControlLibraryNetlistTest, AnEntryOutsideTheListFailsTheCallAsAnInvalidArgument) {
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

}  // namespace
}  // namespace skemora
