// Results shown on the schematic of a divider read from circuit text: the values the host
// hands in, the display passes (recorded by the view), the display switches with the steady-state
// dialogs, and the node-name labels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <map>
#include <string>
#include <vector>

#include "platform/GuiTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/DocumentContext.h"
#include "skemora/StateDisplay.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using testing::RecordingPassView;
using testing::ScriptedStateDisplayDialogs;

using platform::testing::EnsureGuiApplication;

// Visits list 0 and then list 1, skipping null slots. The callback must not add or remove pins,
// since the slots are being walked while it runs.
template <class F>
void ForEachExtPin(CPart& part, F&& f) {
  for (int list = 0; list < 2; ++list)
    for (CElementInList* e : part.GetExtPins()->List(list).Slots())
      if (auto* pin = static_cast<CExtPin*>(e)) f(*pin);
}

// Works on a divider of V1, R1, R2 and GND1 whose nets include "in" and "mid". The document
// reports to two recorders: events counts the operating-point runs, and view logs each drawing
// pass as text, so tests can compare exact sequences.
class StateDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    doc.m_pControl = &events;
    // These checks are fatal, so a divider that does not build ends the test here and not later in
    // a pin lookup.
    ASSERT_TRUE(doc.BuildFromText(testing::DividerText()));
    ASSERT_EQ(doc.m_nCircuitMode, 1);
    ASSERT_NE(doc.FindWire("mid"), nullptr);
    doc.AddView(&view);
  }
  // The recorders are declared after doc and so are destroyed before it; both must be detached
  // while they still exist.
  void TearDown() override {
    doc.RemoveView(&view);
    doc.m_pControl = nullptr;
  }

  // Meant for names that are in the divider: the check reports an unknown name but does not stop
  // the dereference after it.
  CPart& Part(const char* name) {
    CPart* part = doc.FindPartByRefName(name);
    EXPECT_NE(part, nullptr) << name;
    return *part;
  }
  // The index counts from 0 while the resistors' pin names count from 1, so Pin("R1", 1) is the
  // pin that appears as "R1.2" in the maps.
  CExtPin& Pin(const char* part, int index) { return *Part(part).GetExtPin(index); }
  CIntPin& IntPin(const char* part, int index) { return *Part(part).GetIntPin(index); }

  // Every value label's text by "part.pin" (voltage labels) and its visibility.
  std::map<std::string, std::string> VoltageTexts() {
    std::map<std::string, std::string> out;
    for (CElementInList* e : doc.parts.Slots()) {
      auto* part = dynamic_cast<CPart*>(e);
      if (!part) continue;
      ForEachExtPin(*part, [&](CExtPin& pin) {
        const std::string key = part->GetRefName() + "." + pin.GetPinName();
        out[key] = pin.nodeVoltageLabel ? pin.nodeVoltageLabel->text : "<none>";
      });
    }
    return out;
  }
  // The result is a snapshot of pointers into the document's text fields. A pass that deletes
  // labels leaves them dangling, so call this again after each pass.
  std::vector<CLetter*> Labels(CLetter::Kind kind) {
    std::vector<CLetter*> out;
    for (CElementInList* e : doc.textFields.Slots())
      if (auto* label = dynamic_cast<CLetter*>(e); label && label->GetKind() == kind)
        out.push_back(label);
    return out;
  }
  // The first six flags switch the analog values and their texts. The seventh, off here, is the
  // meters switch, and the last one makes the passes delete the labels instead of hiding them.
  void ShowAll(bool forceReplace = false) {
    doc.SetAnalogDisplayStatus(true, true, true, true, true, true, false, false, forceReplace);
  }
  // Only the fourth flag, the node-voltage texts, is on.
  void VoltageTextsOn() {
    doc.SetAnalogDisplayStatus(false, false, false, true, false, false, false, false, false);
  }

  // Must stay the first member: view takes its address, and members are destroyed in reverse
  // order, so the document outlives both recorders.
  CCktDoc doc;
  testing::RecordingControlEvents events;
  RecordingPassView view{&doc};
};

TEST_F(StateDisplayTest, TheMiddleNetsVoltageLabelsTheTwoResistorPinsOnIt) {
  doc.SetNodeVoltage("mid", 2.5);
  VoltageTextsOn();
  const std::map<std::string, std::string> expected = {
      {"GND1.g", ""},     {"V1.+", ""},       {"V1.-", ""}, {"R1.1", ""},
      {"R1.2", "+2.50V"}, {"R2.1", "+2.50V"}, {"R2.2", ""}};
  EXPECT_EQ(VoltageTexts(), expected);
  EXPECT_EQ(Pin("R1", 1).nodeVoltageLabel->nodeName, "mid");
  EXPECT_TRUE(Pin("R2", 0).nodeVoltageLabel->IsVisible());

  doc.ClearStateDisplay();
  EXPECT_EQ(VoltageTexts(), expected);  // kept, hidden
  for (CLetter* label : Labels(CLetter::kNodeVoltage)) EXPECT_FALSE(label->IsVisible());
  for (const char* name : {"R1", "R2", "V1"})
    for (int k = 0; k < 2; ++k) EXPECT_EQ(IntPin(name, k).voltage, CIntPin::kNoValue) << name;
  // Clearing does not lose the last value: 2.5 moves to previousVoltage while voltage goes back to
  // kNoValue.
  EXPECT_EQ(IntPin("R2", 0).previousVoltage, 2.5);
}

TEST_F(StateDisplayTest, SetNodeVoltageKeepsThePreviousValueAndIgnoresUnknownNames) {
  // The net is found without regard to case. The second call then pushes 1.0 into previousVoltage.
  doc.SetNodeVoltage("MID", 1.0);
  doc.SetNodeVoltage("mid", 2.0);
  EXPECT_EQ(IntPin("R1", 1).voltage, 2.0);
  EXPECT_EQ(IntPin("R1", 1).previousVoltage, 1.0);
  EXPECT_EQ(doc.FindWire("mid")->value, 2.0);

  // A net or part that does not exist is ignored without effect on the others, which the checks
  // below confirm pin by pin.
  doc.SetNodeVoltage("nowhere", 9.0);
  doc.SetBranchCurrent("R9", "1", 9.0);
  EXPECT_EQ(IntPin("R1", 1).voltage, 2.0);
  EXPECT_EQ(IntPin("R1", 0).voltage, CIntPin::kNoValue);
  for (const char* name : {"R1", "R2", "V1"})
    EXPECT_EQ(IntPin(name, 0).current, CIntPin::kNoValue) << name;
  // The part name ignores case as well, and pin "1" is index 0.
  doc.SetBranchCurrent("r2", "1", 1e-3);
  EXPECT_EQ(IntPin("R2", 0).current, 1e-3);
}

TEST_F(StateDisplayTest, APortValueDuringARunNeverChangesTheCircuit) {
  // The written text serves as a snapshot of the circuit: a run value that leaked into a stored
  // part value would show up as a difference.
  const std::string before = doc.WriteCircuitText();
  doc.SetPortValueDuringRun("V1", 1, 0, 3);
  doc.SetPortValueDuringRun("nobody", 1, 0, 3);
  EXPECT_EQ(doc.WriteCircuitText(), before);
}

TEST_F(StateDisplayTest, OutsideTheAnalogModeThePassesDrawNothingButStillHideOrRemove) {
  doc.SetNodeVoltage("mid", 2.5);
  // Current and power are set directly on the pin and the part, so that all three kinds of label
  // have something to show.
  IntPin("R1", 0).current = 1e-3;
  Part("R1").m_power = 0.01;
  ShowAll();
  // One label for each of the seven external pins, with or without a value. This also keeps the
  // loops below from passing on an empty set.
  ASSERT_EQ(Labels(CLetter::kNodeVoltage).size(), 7u);
  // Mode 1 is the analog one checked in SetUp; 0 and 2 stand for the others.
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    doc.m_nCircuitMode = mode;
    view.calls.clear();
    ShowAll();
    EXPECT_TRUE(view.Passes().empty());
    for (CLetter::Kind kind : {CLetter::kNodeVoltage, CLetter::kBranchCurrent, CLetter::kPower})
      for (CLetter* label : Labels(kind)) EXPECT_FALSE(label->IsVisible()) << kind;
  }
  // The circuit is still in mode 2 here, so removal by force does not depend on the analog mode.
  ShowAll(true);
  EXPECT_TRUE(Labels(CLetter::kNodeVoltage).empty());
  EXPECT_TRUE(Labels(CLetter::kBranchCurrent).empty());
  EXPECT_TRUE(Labels(CLetter::kPower).empty());
}

TEST_F(StateDisplayTest, InTheAnalogModeEachSwitchRunsItsViewPass) {
  ShowAll();
  // Six switches give only three passes, since the value and text switches of a quantity share
  // one.
  EXPECT_EQ(view.Passes(),
            (std::vector<std::string>{"nodeVoltages 13", "branchCurrents 10 30", "power 13"}));
  // The show fields hold what is asked for, while m_stateDisplayed holds what has been drawn.
  // Turning the voltages off has to reset both.
  EXPECT_EQ(doc.m_stateDisplayed[CCktDoc::kDrawnNodeVoltages], 1);
  EXPECT_EQ(doc.m_stateDisplayed[CCktDoc::kDrawnPowerTexts], 1);
  // The toggle turns the drawn node voltages off and back on.
  doc.ToggleNodeVoltages();
  EXPECT_EQ(doc.showNodeVoltages, 0);
  EXPECT_EQ(doc.m_stateDisplayed[CCktDoc::kDrawnNodeVoltages], 0);
  doc.ShowNodeValues();
  EXPECT_EQ(doc.showNodeVoltages, 1);
}

TEST_F(StateDisplayTest, ALabelOfADeletedNetGoesAtTheNextNodeVoltagePass) {
  doc.SetNodeVoltage("mid", 2.5);
  VoltageTextsOn();
  // No net is called "gone", and both labels are attached without a pin, so neither can be matched
  // to anything in the circuit.
  CLetter* stale = doc.AddTextLabel("gone", 0, 0, 10, 10);
  stale->AttachAsNodeName(1, "gone", nullptr);
  CLetter* staleVoltage = doc.AddTextLabel("+1.00V", 0, 0, 10, 10);
  staleVoltage->AttachAsNodeVoltage(1, "+1.00V", "gone", nullptr);
  // One less than the present count, to leave out staleVoltage; every other voltage label has to
  // survive the pass.
  const int kept = static_cast<int>(Labels(CLetter::kNodeVoltage).size()) - 1;
  // A single voltage pass clears out both kinds, the stale node name as well as the stale voltage.
  doc.DisplayNodeVoltages(false);
  EXPECT_EQ(Labels(CLetter::kNodeName).size(), 0u);
  EXPECT_EQ(static_cast<int>(Labels(CLetter::kNodeVoltage).size()), kept);
  for (CLetter* label : Labels(CLetter::kNodeVoltage)) EXPECT_NE(label->nodeName, "gone");
}

TEST_F(StateDisplayTest, OnlyTheCurrentToolsRunTheBranchPassAndTheInteractiveUpdate) {
  // Tools 4 and 6 let the passes run; the others must leave the view untouched, without even an
  // invalidate.
  struct Case {
    int tool;
    bool runs;
  } const cases[] = {{4, true}, {6, true}, {1, false}, {0, false}, {7, false}};
  doc.showMeters = 1;
  doc.showBranchCurrents = doc.showBranchCurrentText = 1;
  doc.showNodeVoltages = doc.showPowerText = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    doc.m_nTool = c.tool;
    // Reset in each round, because meters left over from the round before would add a removal call
    // at the front of the log.
    doc.m_metersDrawn = 0;
    view.calls.clear();
    doc.UpdateSchematicInteractive(2);
    doc.DisplayBranchCurrents(false);
    if (!c.runs) {
      EXPECT_TRUE(view.calls.empty());
      continue;
    }
    // Two calls share this log. The first five entries come from the interactive update, whose
    // argument 2 reappears in "branchCurrents 10 2"; the last is the separate branch-current
    // display with its own 30.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"meters 0", "nodeVoltages 13",
                                                    "branchCurrents 10 2", "branchCurrentTexts 13",
                                                    "powerTexts 13", "branchCurrents 10 30"}));
  }
  // Drawn meters are taken away before they are drawn again.
  doc.m_nTool = 4;
  doc.m_metersDrawn = 1;
  view.calls.clear();
  doc.UpdateSchematicInteractive(2);
  EXPECT_EQ(view.calls.front(), "meters 5");
  EXPECT_EQ(view.calls[1], "meters 0");
}

TEST_F(StateDisplayTest, TheDigitalSwitchesAloneAskForTheNodeVoltagePasses) {
  // No analog switch is on, so the digital ones alone decide: the state switch asks for the
  // voltage pass and the text switch for the text pass.
  doc.SetDigitalDisplayStatus(1, 0);
  doc.UpdateSchematicInteractive(0);
  EXPECT_EQ(view.calls, std::vector<std::string>{"nodeVoltages 13"});
  view.calls.clear();
  // Each call sets both switches, so the 0 also turns the state display off again.
  doc.SetDigitalDisplayStatus(0, 1);
  doc.UpdateSchematicInteractive(0);
  EXPECT_EQ(view.calls, std::vector<std::string>{"nodeVoltageTexts 13"});
  EXPECT_EQ(doc.showDigitalState, 0);
  EXPECT_EQ(doc.showDigitalText, 1);
}

TEST_F(StateDisplayTest, ClearingTheDisplayEndsEveryValue) {
  doc.SetNodeVoltage("in", 5.0);
  ShowAll();
  // Zeroed after ShowAll, so that the 1 checked below can only come from the clearing.
  doc.m_dirtyOpState = 0;
  // Gives one wire a strength to lose; after the clear every wire must read -1, the mark for none.
  doc.FindWire("mid")->logicStrength = 3;
  doc.ClearStateDisplay();
  for (int* s : {&doc.showNodeVoltages, &doc.showBranchCurrents, &doc.showNodeVoltageText,
                 &doc.showBranchCurrentText, &doc.showPower, &doc.showPowerText})
    EXPECT_EQ(*s, 0);
  EXPECT_EQ(doc.m_dirtyOpState, 1);
  // The plus pin of V1 sits on "in", so it keeps 5.0 as its previous value while the current one
  // is gone.
  EXPECT_EQ(IntPin("V1", 0).previousVoltage, 5.0);
  EXPECT_EQ(IntPin("V1", 0).voltage, CIntPin::kNoValue);
  for (CElementInList* e : doc.wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e)) {
      EXPECT_EQ(wire->logicStrength, -1) << wire->GetName();
    }
  for (std::uint8_t drawn : doc.m_stateDisplayed) EXPECT_EQ(drawn, 0);
}

TEST_F(StateDisplayTest, NothingAskedAndNothingDrawnRunsNoPassYetInvalidates) {
  doc.SetNodeVoltage("mid", 2.5);
  IntPin("R1", 0).current = 1e-3;
  Part("R1").m_power = 0.01;
  ShowAll();
  // This call has drawn values to hide. The same call further down finds nothing left to do, which
  // is the case under test.
  doc.SetAnalogDisplayStatus(false, false, false, false, false, false, false, false, false);
  // Now nothing is drawn; the labels are hidden.
  const std::size_t labels = Labels(CLetter::kNodeVoltage).size() +
                             Labels(CLetter::kBranchCurrent).size() +
                             Labels(CLetter::kPower).size();
  // Without labels the deletion checks below would pass without proving anything.
  ASSERT_GT(labels, 0u);
  view.calls.clear();
  doc.m_dirtyOpState = 1;
  doc.SetAnalogDisplayStatus(false, false, false, false, false, false, false, false, false);
  // With no pass to run, the call still repaints and marks the operating-point display as up to
  // date.
  EXPECT_EQ(view.calls, std::vector<std::string>{"invalidate"});
  EXPECT_EQ(doc.m_dirtyOpState, 0);

  // Force-replace runs the three passes, which delete every value label.
  view.calls.clear();
  // The seventh flag turns the meters on and the last forces the replacement. With every value
  // switch off the passes only delete, so the log holds no drawing entries.
  doc.SetAnalogDisplayStatus(false, false, false, false, false, false, true, false, true);
  EXPECT_TRUE(Labels(CLetter::kNodeVoltage).empty());
  EXPECT_TRUE(Labels(CLetter::kBranchCurrent).empty());
  EXPECT_TRUE(Labels(CLetter::kPower).empty());
  EXPECT_EQ(doc.showMeters, 1);
  // The node-voltage and power passes and the call itself invalidate.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"invalidate", "invalidate", "invalidate"}));
}

TEST_F(StateDisplayTest, TheSteadyStateDialogRunsTheOperatingPointOnlyForAShownResult) {
  ScriptedStateDisplayDialogs dialogs;
  // An OK with every switch off has no result to show, so no operating point is run and the state
  // is not marked out of date.
  dialogs.answer = StateDisplayOptions{};
  doc.m_dirtyOpState = 0;
  doc.OnSteadyStateOptions();
  EXPECT_EQ(doc.m_dirtyOpState, 0);
  EXPECT_EQ(events.opRuns, 0);

  StateDisplayOptions power;
  power.partPower = true;
  dialogs.answer = power;
  doc.OnSteadyStateOptions();
  EXPECT_EQ(events.opRuns, 1);
  EXPECT_TRUE(doc.GetStateDisplayOptions().partPower);
  EXPECT_EQ(doc.showPower, 1);
  EXPECT_EQ(doc.m_dirtyOpState, 0);
  // The dialog logs the options it is opened with. The second opening, index 1, still got the
  // all-off set from the first OK, because partPower was stored only after that answer.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_FALSE(dialogs.shown[1].partPower);

  // Cancel keeps the options.
  dialogs.answer.reset();
  doc.OnSteadyStateOptions();
  EXPECT_TRUE(doc.GetStateDisplayOptions().partPower);
  EXPECT_EQ(events.opRuns, 1);

  // The stored options shown again.
  doc.showPower = 0;
  // The scripted answer is still empty, so the power display can only come from the stored
  // options, and showing it takes a second run.
  doc.OnShowSteadyState();
  EXPECT_EQ(doc.showPower, 1);
  EXPECT_EQ(events.opRuns, 2);
}

TEST_F(StateDisplayTest, TheSteadyStateDialogWithEverySwitchOffTakesTheValuesOffTheDrawing) {
  doc.SetNodeVoltage("mid", 2.5);
  ScriptedStateDisplayDialogs dialogs;
  StateDisplayOptions voltages;
  voltages.nodeVoltages = voltages.voltageTexts = true;
  dialogs.answer = voltages;
  doc.OnSteadyStateOptions();
  // Pins without a value carry labels with empty text, so visibility alone would count too many.
  const auto shown = [&] {
    int visible = 0;
    for (CLetter* label : Labels(CLetter::kNodeVoltage))
      if (label->IsVisible() && !label->text.empty()) ++visible;
    return visible;
  };
  // Proves that values were on the drawing first; otherwise the zero below would mean nothing.
  ASSERT_GT(shown(), 0);
  EXPECT_EQ(events.opRuns, 1);

  dialogs.answer = StateDisplayOptions{};
  view.calls.clear();
  doc.OnSteadyStateOptions();
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(doc.showNodeVoltages, 0);
  EXPECT_EQ(doc.showNodeVoltageText, 0);
  EXPECT_EQ(doc.m_stateDisplayed[CCktDoc::kDrawnNodeVoltages], 0);
  EXPECT_EQ(doc.m_dirtyOpState, 0);
  // Taking values off redraws the view but needs no new operating point, so the count stays at 1.
  EXPECT_EQ(events.opRuns, 1);
  EXPECT_FALSE(view.calls.empty());
}

TEST_F(StateDisplayTest, TheScalingDialogStoresItsOptionsAndMarksTheCircuitOutOfDate) {
  ScriptedStateDisplayDialogs dialogs;
  StateDisplayOptions scaling;
  scaling.voltageRange = kRangeFixed;
  scaling.fixedVoltageMax = "5";
  scaling.logArrowSize = true;
  dialogs.answer = scaling;
  // Starts from a clean flag, so that the 1 below is the work of the OK.
  doc.m_dirtyCktState = 0;
  doc.OnSimStateOptions();
  EXPECT_EQ(doc.GetStateDisplayOptions().voltageRange, kRangeFixed);
  EXPECT_EQ(doc.GetStateDisplayOptions().fixedVoltageMax, "5");
  EXPECT_TRUE(doc.GetStateDisplayOptions().logArrowSize);
  EXPECT_EQ(doc.m_dirtyCktState, 1);

  // With node voltages shown, OK recomputes the live display once with the new scaling.
  doc.SetNodeVoltage("mid", 2.5);
  // The same options object is reused, so the fixed range and the logarithmic arrows stay in force
  // and only the voltage switch is new.
  scaling.nodeVoltages = true;
  dialogs.answer = scaling;
  view.calls.clear();
  doc.OnSimStateOptions();
  EXPECT_EQ(view.Passes(), std::vector<std::string>{"nodeVoltages 13"});
  EXPECT_EQ(doc.m_dirtyOpState, 0);

  // A cancelled dialog must neither mark the circuit nor touch the view, hence both are reset
  // before the call.
  dialogs.answer.reset();
  doc.m_dirtyCktState = 0;
  view.calls.clear();
  doc.OnSimStateOptions();
  EXPECT_EQ(doc.m_dirtyCktState, 0);
  EXPECT_TRUE(view.calls.empty());
  // Without dialogs nothing is asked and nothing changes.
  ScriptedStateDisplayDialogs* none = nullptr;
  // With no dialogs installed the handler has nobody to ask and must simply return. The scripted
  // ones are put back afterwards.
  SetStateDisplayDialogs(none);
  doc.OnSteadyStateOptions();
  SetStateDisplayDialogs(&dialogs);
}

class NodeNamesTest : public StateDisplayTest {
 protected:
  void SetUp() override {
    // gtest calls only the most derived SetUp, so the divider exists only if the base version is
    // called here.
    StateDisplayTest::SetUp();
    DocContext().storeSetting = [this](std::string_view key, int value) {
      stored.push_back(std::string(key) + "=" + std::to_string(value));
    };
  }
  // The node-name labels by the "part.pin" they belong to.
  std::map<std::string, std::string> NameTexts() {
    std::map<std::string, std::string> out;
    for (CLetter* label : Labels(CLetter::kNodeName)) {
      const CExtPin* pin = label->nodePin;
      const std::string key =
          pin && pin->GetPart() ? pin->GetPart()->GetRefName() + "." + pin->GetPinName() : "?";
      // Appending makes duplicates visible: two labels on one pin would read "midmid" and fail the
      // comparison, where an assignment would hide the second.
      out[key] += label->text;
    }
    return out;
  }
  std::vector<std::string> stored;
};

TEST_F(NodeNamesTest, ShowNodeNamesWritesTheSettingAndRebuildsOutOfDateWiringFirst) {
  // Marks the wiring as out of date, so that the 0 below shows the command rebuilt it before
  // labelling.
  doc.m_bWiresDirty = 1;
  doc.OnShowNodeNames();
  EXPECT_EQ(stored, std::vector<std::string>{"Show Node Numbers=1"});
  EXPECT_EQ(doc.showNodeNos, 1);
  EXPECT_EQ(doc.m_bWiresDirty, 0);
  // Only pins on "in" and "mid" are labelled; R2.2, V1.- and GND1.g get no name label.
  const std::map<std::string, std::string> names = {
      {"R1.1", "in"}, {"R1.2", "mid"}, {"R2.1", "mid"}, {"V1.+", "in"}};
  EXPECT_EQ(NameTexts(), names);
  for (CLetter* label : Labels(CLetter::kNodeName)) EXPECT_TRUE(label->IsVisible());

  doc.OnShowNodeNames();
  EXPECT_EQ(stored.back(), "Show Node Numbers=0");
  EXPECT_EQ(DocContext().defaultShowNodeNumbers, 0);
  EXPECT_EQ(NameTexts(), names);  // kept, hidden
  for (CLetter* label : Labels(CLetter::kNodeName)) EXPECT_FALSE(label->IsVisible());
}

TEST_F(NodeNamesTest, ARenamedNetGetsALabelOfItsNewName) {
  doc.showNodeNos = 1;
  doc.RefreshNodeNameLabels();
  ASSERT_NE(Pin("R1", 1).nodeNameLabel, nullptr);
  doc.FindWire("mid")->SetNodeName("half", true);
  doc.RefreshNodeNameLabels();
  EXPECT_EQ(NameTexts(), (std::map<std::string, std::string>{
                             {"R1.1", "in"}, {"R1.2", "half"}, {"R2.1", "half"}, {"V1.+", "in"}}));
  // The count shows that the two "mid" labels were replaced: had they been left beside the new
  // ones, there would be six.
  EXPECT_EQ(Labels(CLetter::kNodeName).size(), 4u);
}

TEST_F(NodeNamesTest, TheRebuildRefreshesTheLabelsWhileNodeNamesAreShown) {
  doc.showNodeNos = 1;
  doc.RefreshNodeNameLabels();
  doc.PropagateWireName(Pin("R1", 1).GetVertex(), "half");
  doc.m_bWiresDirty = 1;
  // The test does not refresh the labels after renaming, so the new texts below must come from the
  // rebuild itself.
  ASSERT_TRUE(doc.GenWireList(0, 1, 0));
  ASSERT_NE(doc.FindWire("half"), nullptr);
  EXPECT_EQ(NameTexts(), (std::map<std::string, std::string>{
                             {"R1.1", "in"}, {"R1.2", "half"}, {"R2.1", "half"}, {"V1.+", "in"}}));

  // With node names off the rebuild makes none.
  doc.showNodeNos = 0;
  // Removes the existing labels first, so any found afterwards would have been made by the
  // rebuild.
  doc.textFields.DeleteAll();
  doc.PropagateWireName(Pin("R1", 1).GetVertex(), "middle");
  ASSERT_TRUE(doc.GenWireList(0, 1, 0));
  EXPECT_TRUE(Labels(CLetter::kNodeName).empty());
}

TEST_F(NodeNamesTest, ALabelIsCurrentWhileItsPinSitsOnANetOfItsName) {
  doc.showNodeNos = 1;
  doc.RefreshNodeNameLabels();
  CLetter* label = Pin("R2", 0).nodeNameLabel;
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(doc.IsNodeLabelCurrent(*label));
  // Only the label's own name changes while its pin stays on "mid"; the mismatch is enough to make
  // it outdated.
  label->nodeName = "elsewhere";
  EXPECT_FALSE(doc.IsNodeLabelCurrent(*label));
}

TEST_F(NodeNamesTest, PlacingALabelAtItsPinMovesItBesideTheAnchor) {
  doc.showNodeNos = 1;
  doc.RefreshNodeNameLabels();
  CExtPin& pin = Pin("R1", 1);
  CLetter* label = pin.nodeNameLabel;
  ASSERT_NE(label, nullptr);
  // Set to true beforehand, so that the false checked next must have been written by the call. The
  // offsets below belong to that non-vertical case.
  bool vertical = true;
  const CPoint p = pin.GetVertex()->GetWireAnchorPoint(vertical);
  ASSERT_FALSE(vertical);
  // Taken before the move, to show that the label is shifted and not resized.
  const int width = label->bounds.right - label->bounds.left;
  // Opened before the move so that the change is recorded in it; one moved label gives one entry.
  CUndoCommand* command = doc.OpenUndoCommand("Move");
  doc.PlaceLabelAtPin(nullptr, *label, 0, 0);
  EXPECT_EQ(label->bounds.left, p.x - 96);
  EXPECT_EQ(label->bounds.top, p.y - 104);
  EXPECT_EQ(label->bounds.right - label->bounds.left, width);
  EXPECT_EQ(command->GetCount(), 1u);

  // A part's power label moves by the given amount; a label of neither pin nor part stays.
  CLetter* power = doc.AddTextLabel("+1.00W", 10, 20, 30, 40);
  power->AttachToPart(1, "+1.00W", &Part("R1"));
  // Adding 5 to x and -5 to y turns 10, 20, 30, 40 into 15, 15, 35, 35.
  doc.PlaceLabelAtPin(nullptr, *power, 5, -5);
  EXPECT_EQ(power->bounds, (CRect{15, 15, 35, 35}));
  CLetter* free = doc.AddTextLabel("note", 10, 20, 30, 40);
  doc.PlaceLabelAtPin(nullptr, *free, 5, -5);
  EXPECT_EQ(free->bounds, (CRect{10, 20, 30, 40}));
}

TEST_F(StateDisplayTest, AWireValueOfAStrengthOutOfRangeIsReported) {
  platform::testing::Messages().Clear();
  doc.SetWireValueDuringRun("mid", 1, 7);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{std::string(kWireValueMessage)});
  // The strength is stored even though it was reported; the message does not reject the value.
  EXPECT_EQ(doc.FindWire("mid")->logicStrength, 7);
  platform::testing::Messages().Clear();
  // An unknown net is passed over before its strength matters, so the same 7 raises no message
  // here.
  doc.SetWireValueDuringRun("nowhere", 1, 7);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

}  // namespace
}  // namespace skemora
