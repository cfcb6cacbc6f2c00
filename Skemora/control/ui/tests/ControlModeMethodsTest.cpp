// The mode, logic-run, digital-default, bridge and Monte Carlo rows, called by name through
// the control's dispatch table on a shown control's own document.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../src/ControlMethods.h"
#include "ShownControlFixture.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CWire.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DigitalResults.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

namespace sd = common::skemora_dispatch;
using namespace platform::automation;
using testing::RecordingHost;

class ControlModeMethodsTest : public ShownControlTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function. Without this wrapper
    // the lines below would go on and use a control that may not have been made.
    ASSERT_NO_FATAL_FAILURE(ShownControlTest::SetUp());
    doc = ctrl->ownDocument;
    // Cleared so that a later IsModified check reports only what the test itself did.
    doc->SetModifiedFlag(false);
  }

  // A failed call is reported with its status name, but the test continues with the value
  // returned.
  Variant Call(std::string_view name, std::vector<Variant> args = {}) {
    const CallResult r = ctrl->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << HResultName(r.status);
    return r.value;
  }

  // Points at the control's own document and is set again in SetUp for each test; the fixture
  // never frees it.
  CCktDoc* doc = nullptr;
};

TEST_F(ControlModeMethodsTest, DigitalDefaultsAreStoredAsIntegersAndMarkTheControl) {
  // Fractions are cut toward zero, not rounded down: 15.7 becomes 15, and -3.9 below becomes -3
  // where rounding down would give -4. Only the control is marked as changed; the document's own
  // flag stays clear.
  Call("SetDefRise", {Variant(15.7)});
  EXPECT_EQ(Call("GetDefRise"), Variant(15.0));
  EXPECT_TRUE(ctrl->controlModified);
  EXPECT_FALSE(doc->IsModified());

  Call("SetDefFall", {Variant(-3.9)});
  EXPECT_EQ(Call("GetDefFall"), Variant(-3.0));

  EXPECT_EQ(Call("GetStepInterval"), Variant(200.0));
  // A negative interval is ignored and the 200 from before remains, whereas 12.9 is accepted and
  // cut to 12.
  Call("SetStepInterval", {Variant(-5.0)});
  EXPECT_EQ(Call("GetStepInterval"), Variant(200.0));
  Call("SetStepInterval", {Variant(12.9)});
  EXPECT_EQ(Call("GetStepInterval"), Variant(12.0));
  EXPECT_TRUE(doc->m_stepInterval.IsGiven());

  Call("SetDefDelayClass", {I2(-2)});
  EXPECT_EQ(doc->timing.delayClass, -2);
  EXPECT_EQ(Call("GetDefDelayClass"), I2(-2));
  // The override is kept as a flag, so 7 reads back as 1, while the delay class above keeps even a
  // negative number as given.
  Call("SetOverrideDevDelays", {I2(7)});
  EXPECT_EQ(Call("GetOverrideDevDelays"), I2(1));
}

TEST_F(ControlModeMethodsTest, EachDigitalDefaultSetterMarksTheControlAndTheOthersDoNot) {
  const std::vector<std::pair<std::string, Variant>> marking = {
      {"SetStepInterval", Variant(10.0)}, {"SetDefRise", Variant(1.0)},
      {"SetDefFall", Variant(1.0)},       {"SetDefDelayClass", I2(2)},
      {"SetOverrideDevDelays", I2(1)},
  };
  for (const auto& [name, arg] : marking) {
    // The flag is cleared before each setter; otherwise the first one to set it would hide any
    // later one that does not.
    ctrl->controlModified = false;
    Call(name, {arg});
    EXPECT_TRUE(ctrl->controlModified) << name;
  }
  // The bridge texts and the 32 Monte Carlo rows mark nothing.
  ctrl->controlModified = false;
  for (const char* name : {"SetDAoutLow", "SetDAoutHigh", "SetDAoutX", "SetDAtlh", "SetDAthl",
                           "SetADinLow", "SetADinHigh", "SetADtlh", "SetADthl"})
    Call(name, {Variant("1")});
  // The rows are taken from the served signatures instead of a fixed list, so a Monte Carlo method
  // added later is covered too. Getters have no parameters and are simply called with none.
  for (const MethodSignature& sig : sd::ServedSignatures()) {
    const sd::MethodRow* row = sd::FindMethod(sig.id);
    if (!row || row->family != sd::Family::MonteCarloDefaults) continue;
    std::vector<Variant> args;
    // Arguments follow the declared types: text parameters get "2" and the others a 16-bit 1.
    for (VarType t : sig.params) args.push_back(t == VarType::Text ? Variant("2") : I2(1));
    Call(sig.name, args);
  }
  EXPECT_FALSE(ctrl->controlModified);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ControlModeMethodsTest, AStepMovesTheLogicTimeOnlyWhileTheDocumentIsIdle) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  // With edit kind 6 the document is not idle, so the step is accepted as a call but moves no time
  // and fires no event.
  Call("SetEditMode", {I2(6)});
  EXPECT_EQ(doc->m_nEditKind, 6);
  Call("AdvanceTime");
  EXPECT_EQ(Call("GetLogicCktTime"), Variant(0.0));
  EXPECT_TRUE(host.events.empty());

  // Kind 4 is the idle state. Two steps of 50 give 100, with one event "63" for each.
  Call("SetEditMode", {I2(4)});
  Call("SetStepInterval", {Variant(50.0)});
  Call("AdvanceTime");
  Call("AdvanceTime");
  EXPECT_EQ(Call("GetLogicCktTime"), Variant(100.0));
  EXPECT_EQ(host.events, (std::vector<std::string>{"63", "63"}));

  // Past the 64-bit range the time stays and the run is told so.
  doc->m_logicTime = INT64_MAX - 10;
  platform::testing::Messages().Clear();
  Call("AdvanceTime");
  EXPECT_EQ(doc->m_logicTime, INT64_MAX - 10);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Maximum time exceeded"});

  // The reset also brings the time back from the upper limit reached above.
  Call("ResetDigitalSimulation", {I2(0)});
  EXPECT_EQ(Call("GetLogicCktTime"), Variant(0.0));
  EXPECT_EQ(Call("GetSimState"), I2(0));
}

TEST_F(ControlModeMethodsTest, RunModesAndTheRunningFlag) {
  struct Row {
    const char* method;
    int mode;
  };
  // Switched on beforehand so that the 0 after the three mode changes shows that they turn the
  // node voltages off.
  doc->showNodeVoltages = 1;
  for (const Row& r :
       {Row{"SetSchematicMode", 2}, Row{"SetAnalogMode", 1}, Row{"SetDigitalMode", 0}}) {
    Call(r.method);
    EXPECT_EQ(doc->m_nCircuitMode, r.mode) << r.method;
  }
  EXPECT_EQ(doc->showNodeVoltages, 0);
  // Any nonzero argument is stored as 1, so 5 becomes 1.
  Call("SetRunning", {I2(5)});
  EXPECT_EQ(doc->m_bRunActive, 1);
  Call("SetRunning", {I2(0)});
  EXPECT_EQ(doc->m_bRunActive, 0);
  // The field is wider than the 16-bit answer: 0x10001 comes back as 1.
  doc->m_bWiresDirty = 0x10001;
  EXPECT_EQ(Call("GetDirtyWires"), I2(1));
}

TEST_F(ControlModeMethodsTest, AWireValueDuringTheRunKeepsTheLowSixteenBits) {
  auto* wire = new CWire(doc);
  wire->SetPlainName("clk");
  wire->AddToList(doc->wires);
  wire->Retain();
  // The wire is named "clk" and asked for as "CLK", so the search ignores letter case. 65537 is
  // 0x10001, whose low sixteen bits are 1, and that becomes the state; the strength is stored
  // beside it.
  Call("SetWireValueDuringRun", {Variant("CLK"), Variant(std::int32_t{65537}), I2(3)});
  EXPECT_EQ(wire->logicState, 1);
  EXPECT_EQ(wire->logicStrength, 3);
  // No wire of the name: nothing happens.
  Call("SetWireValueDuringRun", {Variant("nowhere"), Variant(std::int32_t{0}), I2(3)});
  // The unknown name was sent with state 0, so a state still at 1 shows that no other wire was
  // touched, and no message is shown either.
  EXPECT_EQ(wire->logicState, 1);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

TEST_F(ControlModeMethodsTest, TheDigitalSetUpEventsGoThroughTheCurrentControl) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  Call("InitialDigitalSetupMethod");
  Call("UpdateDigitalSignalList");
  // Neither method takes arguments. Each fires one event, and they must reach this control's host
  // in the order of the calls.
  EXPECT_EQ(host.events, (std::vector<std::string>{"55", "64"}));
}

TEST_F(ControlModeMethodsTest, TheTestVectorFileAnsweredIsLoadedIntoTheDocumentsSources) {
  auto* source = dynamic_cast<CXSpiceBehavior*>(CreateBehaviorByType(56, "IN1"));
  ASSERT_NE(source, nullptr);
  CPrimitiveModel* model = testing::ProcessModel(*doc, "IN1_model", "d_source", 0,
                                                 {{"input_file", ""}});
  // The definition's type is changed first and the values rebuilt afterwards, so that they are
  // made from the new type.
  model->GetModelType()->definitions[0]->type = kParmSet | kTypeParseTree;
  model->RebuildValues();
  source->SetProcessModel(model);
  auto* part = new CPart(doc);
  part->SetRefName("IN1");
  part->SetBehavior(source);
  CCktDoc::AddToSharedList(doc->parts, part);
  const std::string path = platform::testing::TempDir() + "/vectors.txt";
  // The heading names its column after the part's reference name, IN1, and binary mode keeps the
  // \r\n line ends exactly as written.
  std::ofstream(path, std::ios::binary) << "time IN1\r\n0 0\r\n10 1\r\n";

  std::string asked, answer;
  // The callback holds references to the two locals, so assigning to answer later changes its
  // reply. For the same reason it must be removed before the test returns, since Controls()
  // outlives them.
  Controls().askTestVectorFile = [&](const std::string& filter) {
    asked = filter;
    return answer;
  };
  Call("DoOnLoadTestVectorFile");
  EXPECT_EQ(asked, "test vector file (*.txt);;All Files (*.*)");
  // An empty answer means that no file was chosen: the source keeps its heading text, the
  // parameter stays not given and the document is not marked.
  EXPECT_EQ(source->vectorText, "* time value");
  EXPECT_FALSE(model->GetValue(0)->IsGiven());
  EXPECT_FALSE(doc->IsModified());

  answer = path;
  Call("DoOnLoadTestVectorFile");
  // The heading line is dropped and each time gains an "n", so "10 1" becomes "10n 1". The model's
  // own text has an extra blank before each line end.
  EXPECT_EQ(source->vectorText, "0n 0\r\n10n 1\r\n");
  EXPECT_EQ(model->GetValue(0)->GetText(), "0n 0 \r\n10n 1 \r\n");
  EXPECT_TRUE(model->GetValue(0)->IsGiven());
  EXPECT_TRUE(doc->IsModified());
  Controls().askTestVectorFile = nullptr;
}

TEST_F(ControlModeMethodsTest, ANewCircuitKeepsADigitalResultsTemplate) {
  ASSERT_NE(doc->m_digitalResults, nullptr);
  EXPECT_EQ(doc->m_digitalResults->background, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(doc->m_digitalResults->timeStep.GetDouble(), 2e-8);
  EXPECT_EQ(doc->m_digitalResults->digitalSignals.GetSize(), 0);
  // A new circuit gets a new one.
  auto* entry = new TSigDisplay;
  // The added entry serves as a mark: an empty list after DeleteContents shows a new object.
  // Comparing pointers would prove less, since a freed address can be used again.
  entry->AddToList(doc->m_digitalResults->displays);
  doc->DeleteContents();
  ASSERT_NE(doc->m_digitalResults, nullptr);
  EXPECT_EQ(doc->m_digitalResults->displays.GetSize(), 0);
}

TEST_F(ControlModeMethodsTest, MonteCarloDefaultsBelongToTheirOwnClass) {
  // Stored as a flag, so -1 reads back as 1.
  Call("SetDefIndTie", {I2(-1)});
  EXPECT_EQ(Call("GetDefIndTie"), I2(1));
  Call("SetDefResTie", {I2(1)});
  // Two classes have their tie set by now, inductors and resistors; the other two must still
  // answer 0.
  EXPECT_EQ(Call("GetDefXTie"), I2(0));
  EXPECT_EQ(Call("GetDefCapTie"), I2(0));
  EXPECT_EQ(Call("GetDefResTie"), I2(1));

  // The tolerance text leaves the given flag as it was, either way.
  Call("SetDefResTol", {Variant("5%")});
  EXPECT_EQ(Call("GetDefResTol"), Variant("5%"));
  EXPECT_EQ(Call("GetDefResTolGiven"), I2(0));
  Call("SetDefResTolGiven", {I2(1)});
  // Given flag and text are independent: setting "5%" left the flag at 0, and emptying the text
  // now leaves it at 1.
  Call("SetDefResTol", {Variant("")});
  EXPECT_EQ(Call("GetDefResTolGiven"), I2(1));
  EXPECT_EQ(Call("GetDefXTolGiven"), I2(0));

  // Each value is set for one class and then also read from a neighbour, which must still be
  // empty.
  Call("SetDefCapDist", {Variant("Uniform")});
  Call("SetDefXTol", {Variant("10")});
  EXPECT_EQ(Call("GetDefCapDist"), Variant("Uniform"));
  EXPECT_EQ(Call("GetDefIndDist"), Variant(""));
  EXPECT_EQ(Call("GetDefXTol"), Variant("10"));
  EXPECT_EQ(Call("GetDefCapTol"), Variant(""));
}

TEST_F(ControlModeMethodsTest, TheBridgeTextsReachTheModelLinesAfterTheHostIsAsked) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  const std::pair<const char*, const char*> settings[] = {
      {"SetDAoutLow", "0"},   {"SetDAoutHigh", "5"}, {"SetDAoutX", "2.5"},
      {"SetDAtlh", "1e-9"},   {"SetDAthl", "1e-9"},  {"SetADinLow", "0.8"},
      {"SetADinHigh", "2.0"}, {"SetADtlh", "1e-9"},  {"SetADthl", "1e-9"},
  };
  for (const auto& [name, text] : settings) Call(name, {Variant(text)});
  // The texts are copied as typed, without passing through a number: "2.0" stays "2.0" and "1e-9"
  // keeps its form.
  EXPECT_EQ(doc->GetBridgeModels(),
            ".model daConverter dac_bridge  out_low = 0 out_high = 5 out_undef = 2.5 t_rise = "
            "1e-9 t_fall = 1e-9\r\n"
            ".model adConverter adc_bridge  in_low = 0.8 in_high = 2.0 rise_delay = 1e-9 "
            "fall_delay = 1e-9\r\n");
  // The nine setters fire nothing. Building the text asks the host once, although it produces two
  // model lines.
  EXPECT_EQ(host.events, std::vector<std::string>{"81"});
}

// A behaviour that answers the kind questions as it is told.
class KindBehavior final : public CBehavior {
 public:
  KindBehavior(bool digital, bool interface, bool analogCodeModel)
      : digital_(digital), interface_(interface), analogCodeModel_(analogCodeModel) {}
  // The copy constructor carries all three answers over, so a clone is classified like its
  // original.
  CElementInList* Clone() const override { return new KindBehavior(*this); }
  bool IsDigital() const override { return digital_; }
  bool IsDigitalInterface() const override { return interface_; }
  bool IsAnalogCodeModel() const override { return analogCodeModel_; }
  bool IsPortModel() const override { return interface_; }

 private:
  bool digital_, interface_, analogCodeModel_;
};

TEST_F(ControlModeMethodsTest, CircuitKindsAnswerAsTheDocumentClassifies) {
  // Empty: neutral and nothing else.
  EXPECT_EQ(Call("IsAnalogCkt"), I2(0));
  EXPECT_EQ(Call("IsDigitalCkt"), I2(0));
  EXPECT_EQ(Call("IsAnalogModeCkt"), I2(0));
  EXPECT_EQ(Call("IsNeutralCkt"), I2(1));

  // An output port (a digital interface that is neither analog nor a port with analog
  // support) beside an analog code model: not analog mode, yet analog.
  for (CBehavior* b : {static_cast<CBehavior*>(new KindBehavior(true, true, false)),
                       static_cast<CBehavior*>(new KindBehavior(false, false, true))}) {
    auto* part = new CPart(doc);
    part->AddToList(doc->parts);
    part->Retain();
    part->SetBehavior(b);
  }
  EXPECT_FALSE(doc->IsAnalogModeCkt());
  ASSERT_TRUE(doc->IsAnalogCkt());
  // The method called by name answers 1 although the document's function of the same name has just
  // answered false; its answer goes with the document's IsAnalogCkt.
  EXPECT_EQ(Call("IsAnalogModeCkt"), I2(1));
  EXPECT_EQ(Call("IsAnalogCkt"), I2(1));
  EXPECT_EQ(Call("IsDigitalCkt"), I2(0));
  EXPECT_EQ(Call("IsNeutralCkt"), I2(0));
}

TEST_F(ControlModeMethodsTest, EveryModeAndMonteCarloRowIsServed) {
  std::vector<std::string_view> served;
  for (auto family : {ModeMethods(), MonteCarloMethods()})
    for (const ServedMethod& m : family) served.push_back(m.name);
  int rows = 0;
  for (const sd::MethodRow& row : sd::MethodTable()) {
    if (row.family != sd::Family::ModesAndLogicRun && row.family != sd::Family::MonteCarloDefaults)
      continue;
    if (row.name == "IsAConlyCkt") continue;  // a query row, served with the part queries
    // Counted after both skips, so the row served with the part queries is not among the 72.
    ++rows;
    EXPECT_NE(std::find(served.begin(), served.end(), row.name), served.end()) << row.name;
  }
  EXPECT_EQ(rows, 72);
  // Every row was found among the served names, so equal counts also show that the two families
  // serve nothing beyond the table. Adding a row means changing both numbers.
  EXPECT_EQ(served.size(), 72u);
}

}  // namespace
}  // namespace skemora
