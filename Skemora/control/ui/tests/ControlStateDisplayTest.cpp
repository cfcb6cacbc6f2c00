// Results shown on the schematic through the control's methods: a divider read from circuit
// text takes its middle voltage and shows it at the resistor pins, read back from the circuit
// text the control answers; the steady-state commands fire RunOpAnal; Show Node Names keeps the
// control's setting.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "HostedControlSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/PartsContext.h"
#include "skemora/StateDisplay.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using namespace platform::automation;
using testing::HostedLibraryTest;
using testing::ProgIdControl;
using testing::RecordingHost;

Variant I2(int v) { return Variant(static_cast<std::int16_t>(v)); }

// The value-label blocks of a circuit text: "R1.2 +2.50V" for each voltage label written.
std::vector<std::string> VoltageLabelsOf(const std::string& text) {
  auto quoted = [&](std::size_t from, const std::string& key) {
    const std::size_t at = text.find(key + " \"", from);
    if (at == std::string::npos) return std::string("?");
    const std::size_t open = at + key.size() + 2;
    return text.substr(open, text.find('"', open) - open);
  };
  std::vector<std::string> out;
  for (std::size_t at = text.find("(schematicText"); at != std::string::npos;
       at = text.find("(schematicText", at + 1)) {
    const std::size_t end = text.find('\n', at);
    if (text.substr(at, end - at).find("isNodeVoltage") == std::string::npos) continue;
    out.push_back(quoted(at, "(prop partname") + "." + quoted(at, "(prop pinname") + " " +
                  quoted(at, "(prop text"));
  }
  return out;
}

class ControlStateDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::QtApp();
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    ctrl = testing::ShownControl();
    ASSERT_NE(ctrl->ownDocument, nullptr);
    ctrl->ownDocument->BuildFromText(skemora::testing::DividerText());
    ASSERT_TRUE(platform::testing::Messages().messages.empty());
  }
  void Call(const char* name, std::vector<Variant> args = {}) {
    const CallResult r = ctrl->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << HResultName(r.status);
  }
  std::unique_ptr<Cskemora_testCtrl> ctrl;
};

TEST_F(ControlStateDisplayTest, TheDividersMiddleVoltageShowsAtBothResistorPinsUntilCleared) {
  Call("SetNodeVoltage", {Variant(std::string("mid")), Variant(2.5)});
  Call("SetAnalogDisplayStatus", {I2(0), I2(0), I2(0), I2(1), I2(0), I2(0), I2(0), I2(0)});
  CCktDoc& doc = *ctrl->ownDocument;
  EXPECT_EQ(doc.FindPartByRefName("R1")->GetExtPin(1)->nodeVoltageLabel->text, "+2.50V");
  EXPECT_EQ(doc.m_dirtyOpState, 0);
  // Every other pin's label is empty; the circuit text carries the two shown labels.
  const std::vector<std::string> labels = VoltageLabelsOf(doc.WriteCircuitText());
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "R1.2 +2.50V"), 1);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "R2.1 +2.50V"), 1);
  for (const std::string& l : labels)
    if (l != "R1.2 +2.50V" && l != "R2.1 +2.50V") EXPECT_EQ(l.back(), ' ') << l;

  Call("ClearStateDisplay");
  EXPECT_TRUE(VoltageLabelsOf(doc.WriteCircuitText()).empty());
  EXPECT_EQ(doc.m_dirtyOpState, 1);
}

TEST_F(ControlStateDisplayTest, TheSteadyStateCommandsFireRunOpAnalForAShownResult) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  skemora::testing::ScriptedStateDisplayDialogs dialogs;
  dialogs.answer = StateDisplayOptions{};
  Call("DoOnSteadyStateOptions");
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "42"), 0);
  StateDisplayOptions currents;
  currents.currentTexts = true;
  dialogs.answer = currents;
  Call("DoOnSteadyStateOptions");
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "42"), 1);
  Call("DoOnShowSteadyState");
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "42"), 2);
  EXPECT_EQ(ctrl->ownDocument->showBranchCurrentText, 1);
}

TEST_F(ControlStateDisplayTest, ShowNodeNamesKeepsTheSettingAndLabelsTheNamedNets) {
  Call("DoOnShowNodeNum");
  EXPECT_EQ(App().settings.showNodeNumbers, 1);
  const CPart* r2 = ctrl->ownDocument->FindPartByRefName("R2");
  ASSERT_NE(r2->GetExtPin(0)->nodeNameLabel, nullptr);
  EXPECT_EQ(r2->GetExtPin(0)->nodeNameLabel->text, "mid");
  Call("ShowNodeNum");
  EXPECT_EQ(App().settings.showNodeNumbers, 0);
  EXPECT_FALSE(r2->GetExtPin(0)->nodeNameLabel->IsVisible());
}

TEST_F(ControlStateDisplayTest, StartUpGivesTheCurrentLabelsTheControlsDirection) {
  EXPECT_EQ(Parts().currentStandard, App().settings.currentStandard);
  // R1's second pin is the first on the middle net's two pins, so it carries that net's label.
  Call("SetBranchCurrent",
       {Variant(std::string("R1")), Variant(std::string("2")), Variant(2.5e-3)});
  Call("SetAnalogDisplayStatus", {I2(0), I2(0), I2(0), I2(0), I2(1), I2(0), I2(0), I2(0)});
  const CExtPin* pin = ctrl->ownDocument->FindPartByRefName("R1")->GetExtPin(1);
  ASSERT_NE(pin->branchLabel, nullptr);
  EXPECT_EQ(pin->branchLabel->text, "2.50mA");
}

// The same divider sent to the control library as a host creates it.
TEST_F(HostedLibraryTest, TheHostedControlShowsTheDividersMiddleVoltageInItsCircuitText) {
  ProgIdControl ctrl;
  ctrl.SendCircuit(skemora::testing::DividerText(), 900);
  EXPECT_TRUE(ctrl.Call("SetNodeVoltage", std::string("mid"), 2.5).ok());
  const std::int16_t on = 1, off = 0;
  EXPECT_TRUE(ctrl.Call("SetAnalogDisplayStatus", off, off, off, on, off, off, off, off).ok());
  std::vector<std::string> labels = VoltageLabelsOf(ctrl.Text("GetEdifText"));
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"GND1.g ", "R1.1 ", "R1.2 +2.50V", "R2.1 +2.50V",
                                              "R2.2 ", "V1.+ ", "V1.- "}));
  EXPECT_TRUE(ctrl.Call("ClearStateDisplays").ok());
  EXPECT_TRUE(VoltageLabelsOf(ctrl.Text("GetEdifText")).empty());
}

}  // namespace
}  // namespace skemora
