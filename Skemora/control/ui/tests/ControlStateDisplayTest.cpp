// Results shown on the schematic through the control's methods: a divider read from circuit
// text takes its middle voltage and shows it at the resistor pins, read back from the circuit
// text the control answers; the steady-state commands fire RunOpAnal; Show Node Names keeps the
// control's setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ControlTestSupport.h"
#include "HostedControlSupport.h"
#include "common/SkemoraDispatch.h"
#include "skemora/CIntPin.h"
#include "skemora/ModelContext.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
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

// The cast to 16 bits picks the Variant's type: the switch getters are compared with these values,
// while the branch counts further down are 32-bit Variants.
Variant StateI2(int v) { return Variant(static_cast<std::int16_t>(v)); }

// The value-label blocks of a circuit text: "R1.2 +2.50V" for each voltage label written.
std::vector<std::string> VoltageLabelsOf(const std::string& text) {
  // Finds the key followed by a space and a quote, so a longer property name with the same
  // beginning does not match. Adding 2 to the key length steps over that space and quote: for
  // "(prop text", 10 characters long, the value starts 12 past the match. A key found nowhere from
  // the given position on yields "?".
  auto quoted = [&](std::size_t from, const std::string& key) {
    const std::size_t at = text.find(key + " \"", from);
    if (at == std::string::npos) return std::string("?");
    const std::size_t open = at + key.size() + 2;
    return text.substr(open, text.find('"', open) - open);
  };
  std::vector<std::string> out;
  for (std::size_t at = text.find("(schematicText"); at != std::string::npos;
       at = text.find("(schematicText", at + 1)) {
    // A block is judged by its first line alone. On the last line of the text the search gives
    // npos, and substr then simply runs to the end.
    const std::size_t end = text.find('\n', at);
    if (text.substr(at, end - at).find("isNodeVoltage") == std::string::npos) continue;
    // An empty label text leaves the entry ending in a space, as in "R1.1 ". The tests rely on
    // that last character to tell an empty label from a shown one.
    out.push_back(quoted(at, "(prop partname") + "." + quoted(at, "(prop pinname") + " " +
                  quoted(at, "(prop text"));
  }
  return out;
}

// Gives each test a new control whose own document holds the divider. The application, the parts
// context and the recorded messages are reached through global functions and are not members here.
class ControlStateDisplayTest : public ::testing::Test {
 protected:
  // The order matters: the Qt application must exist before any widget, and the configuration
  // directory must point to a temporary place before InitInstance runs, so that settings kept
  // under it stay out of the user's own. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    testing::QtApp();
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    ctrl = testing::ShownControl();
    ASSERT_NE(ctrl->ownDocument, nullptr);
    ctrl->ownDocument->BuildFromText(skemora::testing::DividerText());
    // Building the divider must raise no message, which lets later checks for an empty message
    // list speak for the calls of the test itself.
    ASSERT_TRUE(platform::testing::Messages().messages.empty());
  }
  // Goes through the by-name dispatch, as a script would, instead of calling the C++ method. A
  // failure is recorded with the method's name and status, and the test carries on.
  void Call(const char* name, std::vector<Variant> args = {}) {
    const CallResult r = ctrl->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << HResultName(r.status);
  }
  Variant Value(const char* name, std::vector<Variant> args = {}) {
    const CallResult r = ctrl->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << HResultName(r.status);
    return r.value;
  }
  // Owns the control. Tests hold plain references and pointers into its document, so they must not
  // reset this member while using them.
  std::unique_ptr<Cskemora_testCtrl> ctrl;
};

TEST_F(ControlStateDisplayTest, TheDividersMiddleVoltageShowsAtBothResistorPinsUntilCleared) {
  Call("SetNodeVoltage", {Variant(std::string("mid")), Variant(2.5)});
  // Only the fourth of the eight switches is on, which shows the voltage texts. Setting the
  // voltage comes first, so there is a value for the labels to take.
  Call("SetAnalogDisplayStatus", {StateI2(0), StateI2(0), StateI2(0), StateI2(1), StateI2(0),
                                  StateI2(0), StateI2(0), StateI2(0)});
  CCktDoc& doc = *ctrl->ownDocument;
  // GetExtPin counts from zero, so index 1 is the pin named "2" in the circuit text.
  EXPECT_EQ(doc.FindPartByRefName("R1")->GetExtPin(1)->nodeVoltageLabel->text, "+2.50V");
  EXPECT_EQ(doc.m_dirtyOpState, 0);
  // Every other pin's label is empty; the circuit text carries the two shown labels.
  const std::vector<std::string> labels = VoltageLabelsOf(doc.WriteCircuitText());
  // A count of exactly one also catches a label that is written twice for the same pin.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "R1.2 +2.50V"), 1);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "R2.1 +2.50V"), 1);
  for (const std::string& l : labels)
    if (l != "R1.2 +2.50V" && l != "R2.1 +2.50V") {
      EXPECT_EQ(l.back(), ' ') << l;
    }

  // Clearing takes the voltage label blocks out of the circuit text altogether, where an unshown
  // pin earlier still had a block with empty text. It also sets the operating point flag back to
  // 1.
  Call("ClearStateDisplay");
  EXPECT_TRUE(VoltageLabelsOf(doc.WriteCircuitText()).empty());
  EXPECT_EQ(doc.m_dirtyOpState, 1);
}

TEST_F(ControlStateDisplayTest, TheSteadyStateCommandsFireRunOpAnalForAShownResult) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  // Answers the options form from the script, so no real window has to be driven. The answer is
  // replaced between calls to play different choices.
  skemora::testing::ScriptedStateDisplayDialogs dialogs;
  // With every option at its default there is nothing to show, so accepting the form must not ask
  // for an analysis.
  dialogs.answer = StateDisplayOptions{};
  Call("DoOnSteadyStateOptions");
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "42"), 0);
  StateDisplayOptions currents;
  currents.currentTexts = true;
  dialogs.answer = currents;
  Call("DoOnSteadyStateOptions");
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "42"), 1);
  Call("DoOnShowSteadyState");
  // The host's list is never emptied, so the counts add up: 0 after the blank answer, 1 after the
  // current texts are chosen, 2 after the show command.
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "42"), 2);
  EXPECT_EQ(ctrl->ownDocument->showBranchCurrentText, 1);
}

TEST_F(ControlStateDisplayTest, ShowNodeNamesKeepsTheSettingAndLabelsTheNamedNets) {
  // DoOnShowNodeNum and ShowNodeNum flip the same setting: the first call takes it to 1, the
  // second back to 0.
  Call("DoOnShowNodeNum");
  EXPECT_EQ(App().settings.showNodeNumbers, 1);
  const CPart* r2 = ctrl->ownDocument->FindPartByRefName("R2");
  ASSERT_NE(r2->GetExtPin(0)->nodeNameLabel, nullptr);
  EXPECT_EQ(r2->GetExtPin(0)->nodeNameLabel->text, "mid");
  Call("ShowNodeNum");
  EXPECT_EQ(App().settings.showNodeNumbers, 0);
  // Switching off hides the label but keeps the object, so the pin's pointer can still be followed
  // here.
  EXPECT_FALSE(r2->GetExtPin(0)->nodeNameLabel->IsVisible());
}

TEST_F(ControlStateDisplayTest, StartUpGivesTheCurrentLabelsTheControlsDirection) {
  EXPECT_EQ(Parts().currentStandard, App().settings.currentStandard);
  // R1's second pin is the first on the middle net's two pins, so it carries that net's label.
  Call("SetBranchCurrent",
       {Variant(std::string("R1")), Variant(std::string("2")), Variant(2.5e-3)});
  // The fifth switch shows the current texts. The 2.5e-3 set above is then written with a unit
  // prefix, as 2.50mA.
  Call("SetAnalogDisplayStatus", {StateI2(0), StateI2(0), StateI2(0), StateI2(0), StateI2(1),
                                  StateI2(0), StateI2(0), StateI2(0)});
  const CExtPin* pin = ctrl->ownDocument->FindPartByRefName("R1")->GetExtPin(1);
  ASSERT_NE(pin->branchLabel, nullptr);
  EXPECT_EQ(pin->branchLabel->text, "2.50mA");
}

TEST_F(ControlStateDisplayTest, SwitchesAndRangesMarkTheControlModifiedAndNotTheDocument) {
  CCktDoc& doc = *ctrl->ownDocument;
  // Starts from an unmodified document, so the check after both loops proves that no switch or
  // range setter marked it.
  doc.SetModifiedFlag(false);
  const char* const switches[] = {"ShowNodeVoltages",   "ShowNodeVoltageText",
                                  "ShowBranchCurrents", "ShowBranchCurrentText",
                                  "ShowPower",          "ShowPowerText"};
  for (const char* name : switches) {
    const std::string get = std::string("Get") + name, set = std::string("Set") + name;
    // Reset on every pass, otherwise the mark left by the first setter would hide a later one that
    // sets none.
    ctrl->controlModified = false;
    // Each switch must still be 0 when its turn comes, which also shows that setting the earlier
    // ones did not turn it on.
    EXPECT_EQ(Value(get.c_str()), StateI2(0)) << name;
    Call(set.c_str(), {StateI2(1)});
    EXPECT_EQ(Value(get.c_str()), StateI2(1)) << name;
    EXPECT_TRUE(ctrl->controlModified) << name;
  }
  EXPECT_EQ(doc.showPower, 1);
  const char* const ranges[] = {"WireVoltMin",      "WireVoltMax", "BranchCurrentMin",
                                "BranchCurrentMax", "PowerMin",    "PowerMax"};
  // Every range gets its own value, so two setters sharing a field would show up. The steps are
  // -2.5, -1.25, 0, 1.25, 2.5 and 3.75, which puts -1.25 in the second, WireVoltMax, and 3.75 in
  // the last, PowerMax.
  double value = -2.5;
  for (const char* name : ranges) {
    const std::string get = std::string("Get") + name, set = std::string("Set") + name;
    ctrl->controlModified = false;
    Call(set.c_str(), {Variant(value)});
    EXPECT_EQ(Value(get.c_str()), Variant(value)) << name;
    EXPECT_TRUE(ctrl->controlModified) << name;
    value += 1.25;
  }
  EXPECT_EQ(doc.m_wireVoltMax, -1.25);
  EXPECT_EQ(doc.m_powerMax, 3.75);
  EXPECT_FALSE(doc.IsModified());

  // The change flags are stored as given and mark nothing.
  ctrl->controlModified = false;
  Call("SetDirtyCktState", {StateI2(0)});
  Call("SetDirtyWires", {StateI2(0)});
  Call("SetDirtyOpState", {StateI2(0)});
  Call("SetDirtyOpCurrentState", {StateI2(0)});
  EXPECT_EQ(
      doc.m_dirtyCktState + doc.m_bWiresDirty + doc.m_dirtyOpState + doc.m_dirtyOpCurrentState, 0);
  // A 1 after the 0 shows that the argument itself is stored, not a fixed value.
  Call("SetDirtyWires", {StateI2(1)});
  EXPECT_EQ(doc.m_bWiresDirty, 1);
  EXPECT_FALSE(ctrl->controlModified);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(ControlStateDisplayTest, ReferenceNamesAndPartValuesToggleWithTheModuleDefault) {
  CCktDoc& doc = *ctrl->ownDocument;
  // The checks below count flips from this starting value, so the test stops if it differs.
  ASSERT_EQ(doc.showTitles, 1);
  Call("ShowRefNames");
  EXPECT_EQ(doc.showTitles, 0);
  EXPECT_EQ(App().settings.showTitles, 0);
  // Three flips end opposite to where they began: 1, 0, 1, 0. Document and module default must
  // move together.
  Call("ShowPartValues");
  Call("ShowPartValues");
  Call("ShowPartValues");
  EXPECT_EQ(doc.showPartValues, 0);
  EXPECT_EQ(App().settings.showPartValues, 0);
  Call("ShowRefNames");
  EXPECT_EQ(App().settings.showTitles, 1);
}

TEST_F(ControlStateDisplayTest, ShowNodeValuesTogglesTheVoltagesWithoutAMessage) {
  CCktDoc& doc = *ctrl->ownDocument;
  Call("ShowNodeValues");
  EXPECT_EQ(doc.showNodeVoltages, 1);
  Call("ShowNodeValues");
  EXPECT_EQ(doc.showNodeVoltages, 0);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The display rows reach the current document also through a control that has its own.
TEST_F(ControlStateDisplayTest, TheValueDisplaysReachTheCurrentDocumentByNameInAnyCase) {
  CCktDoc& doc = *ctrl->ownDocument;
  Call("GenerateMap");
  auto other = testing::ShownControl();
  // Set after the second control is made, so that the divider is the current document whatever
  // creating that control did.
  Context().currentDocument = &doc;
  auto call = [&](const char* name, std::vector<Variant> args) {
    const CallResult r = other->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << HResultName(r.status);
  };
  // The net is called "mid" in the circuit; the capitals check that the name is matched without
  // regard to case.
  call("SetNodeVoltageDisplay",
       {Variant(std::string("MID")), Variant(2.5), Variant(0.5), Variant(0.0), Variant(5.0)});
  CPart* r1 = doc.FindPartByRefName("R1");
  CPart* r2 = doc.FindPartByRefName("R2");
  // The voltage and its display level are stored separately: 2.5 is the value, and 0.5 is the
  // level passed beside it, halfway along the range 0 to 5.
  EXPECT_EQ(r1->GetIntPin(1)->voltage, 2.5);
  EXPECT_EQ(r1->GetIntPin(1)->displayValue, 0.5);
  EXPECT_EQ(r2->GetIntPin(0)->displayValue, 0.5);
  // R1's first pin is not on the middle net, so it keeps the no-value mark.
  EXPECT_EQ(r1->GetIntPin(0)->displayValue, CIntPin::kNoValue);
  // The control that took the call has no R1 in its own document, so the values can only have gone
  // to the current one.
  EXPECT_EQ(other->ownDocument->FindPartByRefName("R1"), nullptr);

  // Only pin and current vary. The six numbers after the current fill the display entries in
  // order, so 0.25 lands at index 0 and 0.75 at index 3.
  const auto current = [&](const char* pin, double amps) {
    call("SetBranchCurrentDisplay",
         {Variant(std::string("R1")), Variant(std::string(pin)), Variant(amps), Variant(0.25),
          Variant(0.0), Variant(1.0), Variant(0.75), Variant(0.0), Variant(1.0), StateI2(0)});
  };
  current("2", 1e-3);
  EXPECT_EQ(r1->GetIntPin(1)->current, 1e-3);
  EXPECT_EQ(r1->GetIntPin(1)->branchDisplay[0], 0.25);
  EXPECT_EQ(r1->GetIntPin(1)->branchDisplay[3], 0.75);
  // A pin the part lacks leaves every pin's current and display as they were.
  current("9", 2e-3);
  for (int pin : {0, 1}) {
    EXPECT_NE(r1->GetIntPin(pin)->current, 2e-3) << pin;
    // Pin index 1 keeps the 0.25 from the earlier valid call, and index 0 was never given a level.
    EXPECT_EQ(r1->GetIntPin(pin)->branchDisplay[0], pin == 1 ? 0.25 : CIntPin::kNoValue);
  }

  call("SetPartPowerDisplay",
       {Variant(std::string("R2")), Variant(0.125), Variant(0.5), Variant(0.0), Variant(1.0)});
  EXPECT_EQ(r2->m_power, 0.125);
  EXPECT_EQ(r2->m_powerLevel, 0.5);
  EXPECT_EQ(r2->m_powerMax, 1.0);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(ControlStateDisplayTest, TheBranchCurrentTextHasALinePerEntryOfTheLists) {
  const Variant count = Value("GetBranchCurrentCount");
  ASSERT_EQ(count.type(), VarType::I4);
  // Without an entry the loop below would compare two empty strings and prove nothing.
  ASSERT_GE(count.i4(), 1);
  std::string expected;
  for (std::int32_t i = 0; i < count.i4(); ++i) {
    const std::string ref = Value("GetBranchCurrentRefName", {Variant(i)}).text();
    const std::string pin = Value("GetBranchCurrentPinName", {Variant(i)}).text();
    // The reference name, pin name and ammeter lists run in parallel, so one index must serve all
    // three. Every entry ends in a line break, the last one included.
    expected += "(Branch (refname " + ref + ") (pinname " + pin + ") (ammeter " +
                ctrl->ownDocument->m_branchAmmeters[static_cast<std::size_t>(i)] + "))\n";
  }
  EXPECT_NE(expected.find("(refname V1)"), std::string::npos) << expected;
  EXPECT_EQ(Value("GetBranchCurrentText"), Variant(expected));
  // Valid indexes run from 0 to count - 1, so -1 and count are the nearest ones outside at either
  // end.
  for (std::int32_t outside : {std::int32_t{-1}, count.i4()})
    for (const char* entry : {"GetBranchCurrentRefName", "GetBranchCurrentPinName"})
      EXPECT_EQ(ctrl->InvokeByName(entry, std::vector<Variant>{Variant(outside)}).status,
                E_INVALIDARG)
          << entry << " " << outside;

  // Resistors alone have no branch currents.
  testing::DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
  c.Join(r, 0, ground, 0);
  c.Join(r, 1, ground, 0);
  // Building again must replace the lists: the entry for V1 may not survive into a circuit without
  // a source.
  ctrl->ownDocument->BuildFromText(c.Text());
  EXPECT_EQ(Value("GetBranchCurrentCount"), Variant(std::int32_t{0}));
  EXPECT_EQ(Value("GetBranchCurrentText"), Variant(std::string()));
}

// Every row of the netlist, state display and text exchange families is served by a method
// of its own, not by the empty answer of a row not yet built.
TEST(ControlFamiliesTest, EveryNetlistDisplayAndTextRowIsServed) {
  namespace sd = common::skemora_dispatch;
  using sd::Family;
  int rows = 0;
  for (const sd::MethodRow& row : sd::MethodTable()) {
    if (row.family != Family::NetlistAndDeck && row.family != Family::SimulationStateDisplay &&
        row.family != Family::TextExchange)
      continue;
    ++rows;
    const auto served = sd::Served(row);
    ASSERT_TRUE(served) << row.name;
    EXPECT_TRUE(ServesMethod(served->name)) << row.name;
  }
  // Guards the filter above: if no row matched, the loop would pass without checking anything.
  // Adding or removing a row in these three families means changing this number.
  EXPECT_EQ(rows, 109);
}

// The same divider sent to the control library as a host creates it.
TEST_F(HostedLibraryTest, TheHostedControlShowsTheDividersMiddleVoltageInItsCircuitText) {
  ProgIdControl ctrl;
  ctrl.SendCircuit(skemora::testing::DividerText(), 900);
  EXPECT_TRUE(ctrl.Call("SetNodeVoltage", std::string("mid"), 2.5).ok());
  // Typed variables, because bare literals would be passed as int and not as 16-bit values.
  const std::int16_t on = 1, off = 0;
  EXPECT_TRUE(ctrl.Call("SetAnalogDisplayStatus", off, off, off, on, off, off, off, off).ok());
  std::vector<std::string> labels = VoltageLabelsOf(ctrl.Text("GetEdifText"));
  std::sort(labels.begin(), labels.end());
  // One label for each pin: one on the ground, two each on R1, R2 and V1, seven in all. Sorting
  // first keeps the check free of the order in which they are written.
  EXPECT_EQ(labels, (std::vector<std::string>{"GND1.g ", "R1.1 ", "R1.2 +2.50V", "R2.1 +2.50V",
                                              "R2.2 ", "V1.+ ", "V1.- "}));
  EXPECT_TRUE(ctrl.Call("ClearStateDisplays").ok());
  EXPECT_TRUE(VoltageLabelsOf(ctrl.Text("GetEdifText")).empty());
}

// The two display forms as the library installs them, through their mirrors.
QAbstractButton* Box(QWidget& d, const QString& name) {
  // Looking up the common button base lets one helper serve check boxes, radio buttons and push
  // buttons.
  auto* box = d.findChild<QAbstractButton*>(name);
  EXPECT_NE(box, nullptr) << name.toStdString();
  return box;
}
void Click(QWidget& d, const QString& name) {
  // A click flips a check box, so the result depends on the state in which the form opened it.
  if (QAbstractButton* box = Box(d, name)) QTest::mouseClick(box, Qt::LeftButton);
}

TEST_F(HostedLibraryTest, TheCircuitStateFormStoresEveryFieldAndKeepsItsHiddenBoxes) {
  // The divider with the two options the form hides switched on in its text.
  std::string text = skemora::testing::DividerText();
  // The new properties go in just before the zoom factor, and so become its siblings in the text.
  const std::size_t at = text.find(" (property zoomfactor");
  ASSERT_NE(at, std::string::npos);
  text.insert(at,
              " (property scalingLogBulgeSize true) (property scalingOverrideDefaultScaling true)");
  ProgIdControl ctrl;
  ctrl.SendCircuit(text, 900);
  // The checks inside the callback count only if it ran; this flag makes a form that never opened
  // fail the test.
  bool shown = false;
  // Registered before the call that opens the form, since the form is filled in and closed while
  // that call is still running.
  platform::testing::WhenShown([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Circuit State Display Options");
    std::vector<std::string> groups;
    for (QGroupBox* g : d.findChildren<QGroupBox*>()) groups.push_back(g->title().toStdString());
    EXPECT_EQ(groups, (std::vector<std::string>{"Voltage Scaling", "Branch Current Scaling",
                                                "Part Power Scaling"}));
    for (const char* hidden : {"check3060", "check3108"}) {
      EXPECT_FALSE(Box(d, hidden)->isVisible()) << hidden;
      // Hidden boxes must still take their state from the circuit, or accepting the form would
      // write them back as off.
      EXPECT_TRUE(Box(d, hidden)->isChecked()) << hidden;
    }
    Click(d, "radio2656");
    QLineEdit* maximum = d.findChild<QLineEdit*>("edit3021");
    // Emptied first, so the typed text replaces the old maximum instead of joining it. It is
    // stored as typed, "5m", not turned into a number.
    maximum->clear();
    QTest::keyClicks(maximum, "5m");
    Click(d, "radio3084");
    Click(d, "check3067");
    Click(d, "button1");
  });
  ASSERT_TRUE(ctrl.Call("DoOnSimStateOptions").ok());
  EXPECT_TRUE(shown);
  // Reading the circuit text back shows that the choices reached the document. The last two
  // properties are the hidden boxes, which nobody clicked.
  const std::string out = ctrl.Text("GetEdifText");
  for (const char* property :
       {"(property scalingFixedVoltageMax \"5m\")",
        "(property scalingVoltageRange (value (prop strValue 2)",
        "(property scalingPowerRange (value (prop strValue 1)",
        "(property scalingLogArrowColour true)", "(property scalingLogBulgeSize true)",
        "(property scalingOverrideDefaultScaling true)"})
    EXPECT_NE(out.find(property), std::string::npos) << property;
}

TEST_F(HostedLibraryTest, TheSteadyStateFormSwitchesTheVoltagesOfAnOperatingPoint) {
  ProgIdControl ctrl;
  ctrl.SendCircuit(skemora::testing::DividerText(), 900);
  EXPECT_TRUE(ctrl.Call("SetNodeVoltage", std::string("mid"), 2.5).ok());
  // Opens the form, clicks the given boxes and one button, and returns the non-empty voltage
  // labels, sorted. The boxes are flipped, not set, so each call builds on what the last accepted
  // one left.
  auto answer = [&](std::initializer_list<const char*> ticks, const char* button) {
    platform::testing::WhenShown([=](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Steady State Display");
      for (const char* tick : ticks) Click(d, tick);
      Click(d, button);
    });
    EXPECT_TRUE(ctrl.Call("DoOnSteadyStateOptions").ok());
    std::vector<std::string> shown;
    for (const std::string& label : VoltageLabelsOf(ctrl.Text("GetEdifText")))
      if (label.back() != ' ') shown.push_back(label);
    std::sort(shown.begin(), shown.end());
    return shown;
  };
  // The wires take their colours, the voltage texts label the pins of the middle net.
  const std::vector<std::string> midLabels{"R1.2 +2.50V", "R2.1 +2.50V"};
  // Both boxes open clear, so these clicks turn them on. The same clicks in the third call find
  // them on and turn them off; had the cancelled form kept its flip of check2377, that third call
  // would switch it on again.
  EXPECT_EQ(answer({"check2377", "check2387"}, "button1"), midLabels);
  EXPECT_EQ(ctrl.I2("GetShowNodeVoltages"), 1);
  // Cancel changes nothing, whatever was ticked.
  EXPECT_EQ(answer({"check2377", "check2384"}, "button2"), midLabels);
  EXPECT_EQ(ctrl.I2("GetShowNodeVoltages"), 1);
  // All six clear: the values leave the drawing.
  EXPECT_EQ(answer({"check2377", "check2387"}, "button1"), std::vector<std::string>{});
  EXPECT_EQ(ctrl.I2("GetShowNodeVoltages"), 0);
  EXPECT_TRUE(VoltageLabelsOf(ctrl.Text("GetEdifText")).empty());
}

}  // namespace
}  // namespace skemora
