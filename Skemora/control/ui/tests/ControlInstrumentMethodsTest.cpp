// The control's meter counts, network analyzer, output-name, source-frequency and probe
// methods, called through its dispatch table on circuits its document builds from circuit text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NetlistCircuits.h"
#include "ShownControlFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentHosting.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using namespace platform::automation;
using platform::testing::Messages;
using testing::DrawnCircuit;

// The deck flags of a body with virtual ammeters, as the host asks for a transient run.
std::vector<Variant> VirtualAmmeterFlags() {
  // Seven 16-bit arguments, passed unchanged to GetDeckBody, so their number and order have to
  // follow that method's parameters.
  return {I2(1), I2(1), I2(0), I2(1), I2(0), I2(0), I2(0)};
}

// Each test loads a circuit into the control's own document and asks about it through dispatch
// calls. The view and the document are also read directly, to check state that the calls leave
// behind.
class ControlInstrumentMethodsTest : public ShownControlTest {
 protected:
  // A fatal failure in the base SetUp returns only from that function. The wrapper makes this one
  // return too, so ctrl is not used after a failed start.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ShownControlTest::SetUp());
    // The cast gives null both when the document has no view and when the view is of another
    // class; the check below stops the test in either case.
    view = dynamic_cast<CCircuitView*>(ctrl->ownDocument->GetCktView());
    ASSERT_NE(view, nullptr);
  }

  // The circuit built and its nets made.
  CCktDoc& Load(const std::string& text) {
    // Every Load works on the same document, so a second Load in one test replaces the circuit of
    // the first.
    ctrl->ownDocument->BuildFromText(text);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    EXPECT_TRUE(Call("GenWireList", {I2(0), I2(1), I2(0)}).ok());
    return *ctrl->ownDocument;
  }
  // The count method itself fills the list that GetNodeListEntry reads, so it has to run first and
  // no other count may come between it and the reading. Valid indexes run from 0 to the count less
  // one.
  std::vector<std::string> Entries(const char* count) {
    const int n = Short(count);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Text("GetNodeListEntry", {I2(i)}));
    return out;
  }

  CCircuitView* view = nullptr;
};

// The counts run one after another on one circuit. After the two voltmeters the source count gives
// one entry, and index 0 is V1, not VM1, so the list was emptied before it was filled again.
TEST_F(ControlInstrumentMethodsTest, EachCountListsItsPartsAndEmptiesTheListFirst) {
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* vm1 = c.Part("VM1", "RES", "VOLTMETER", {"1", "2"});
  CPart* vm2 = c.Part("VM2", "RES", "VOLTMETER", {"1", "2"});
  CPart* mk = c.Part("MK", "ONE", "MARKER", {"M"});
  // MK is marked as a probe and joined to a net. MN gets neither, and the probe count is expected
  // to leave it out.
  mk->SetParamValue("isprobe", "T");
  c.Part("MN", "ONE", "MARKER", {"M"});
  c.Join(v, 0, r, 0);
  c.Join(r, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  c.Join(vm1, 0, r, 0);
  c.Join(vm1, 1, ground, 0);
  c.Join(vm2, 0, r, 0);
  c.Join(vm2, 1, ground, 0);
  c.Join(mk, 0, r, 0);
  Load(c.Text());

  EXPECT_EQ(Entries("GetVoltmeterCount"), (std::vector<std::string>{"VM1", "VM2"}));
  EXPECT_EQ(Entries("GetVSourcePortCount"), std::vector<std::string>{"V1"});
  EXPECT_EQ(Entries("GetMarkerProbeCount"), std::vector<std::string>{"MK"});
  EXPECT_EQ(Short("GetAmmeterCount"), 0);
  // The ammeter count found nothing, yet it still emptied the list: index 0 held MK a moment
  // before and is now refused.
  EXPECT_EQ(Call("GetNodeListEntry", {I2(0)}).status, E_INVALIDARG);
  EXPECT_EQ(Short("GetDigitalInputCount"), 0);
  EXPECT_EQ(Short("IsDigitalMarker", {T("mk")}), 0);
}

// Pins 1 and 2 of the analyzer on the first pair of nets, 3 and 4 on the second; each net
// also holds a resistor pin, so that every pin is connected.
std::string AnalyzerCircuit(std::vector<std::pair<std::string, std::string>> analyzers) {
  DrawnCircuit c;
  testing::AddSymbol(c.doc, "NA", {"1", "2", "3", "4"});
  // The type name is looked up by its number, so the circuit text uses the same spelling as the
  // device table.
  const std::string type = NameOfDeviceType(65);
  CPart* ground = c.Ground();
  CPart* rin = c.TwoPin("RIN", "RESISTOR", "50");
  CPart* rout = c.TwoPin("ROUT", "RESISTOR", "50");
  CPart* rmid = c.TwoPin("RMID", "RESISTOR", "1k");
  c.Join(rin, 1, ground, 0);
  c.Join(rout, 1, ground, 0);
  // RMID lies between the two ports, so "in" and "out" stay separate nets, each with its own 50
  // ohm resistor to ground.
  c.Join(rin, 0, rmid, 0);
  c.Join(rmid, 1, rout, 0);
  DrawnCircuit::Name(rin, 0, "in");
  DrawnCircuit::Name(rout, 0, "out");
  for (const auto& [name, wiring] : analyzers) {
    CPart* na = c.Part(name, "NA", type.c_str(), {"1", "2", "3", "4"});
    // Only this exact wording grounds the first port. Any other text, such as "two ports", takes
    // the branch below.
    if (wiring == "grounded first port") {
      // Join counts pins from zero, so 0 and 1 are the pins named 1 and 2.
      for (int pin : {0, 1}) c.Join(na, pin, ground, 0);
      c.Join(na, 2, rout, 0);
      c.Join(na, 3, ground, 0);
    } else {
      c.Join(na, 0, rin, 0);
      c.Join(na, 1, ground, 0);
      c.Join(na, 2, rout, 0);
      c.Join(na, 3, ground, 0);
    }
  }
  return c.Text();
}

// The count is 0 and not 1, although pin 3 is on "out": a grounded first port rules out the second
// as well. The node calls still answer for each pin, with "0" for ground.
TEST_F(ControlInstrumentMethodsTest, AnAnalyzerWhoseFirstPortIsGroundedHasNoPort) {
  Load(AnalyzerCircuit({{"NA1", "grounded first port"}}));
  EXPECT_EQ(Short("NetworkAnalyzerExists", {T("")}), 1);
  EXPECT_EQ(Short("GetNetworkAnalyzerPortCount"), 0);
  EXPECT_EQ(Text("GetNetworkAnalyzerNode1"), "0");
  EXPECT_EQ(Text("GetNetworkAnalyzerNode3"), "out");
  EXPECT_EQ(App().networkAnalyzer.portCount, 0);
}

TEST_F(ControlInstrumentMethodsTest, TheLastAnalyzerGivesItsNodesAndPortsToTheModule) {
  // The two analyzers differ in wiring, so the answers tell which one was used: NA1 alone would
  // give 0 ports and node "0", while NA2 gives 2 and "in".
  Load(AnalyzerCircuit({{"NA1", "grounded first port"}, {"NA2", "two ports"}}));
  EXPECT_EQ(Short("GetNetworkAnalyzerPortCount"), 2);
  // The module's record is cleared after the count has run, so the name and port count checked
  // below can only come from the node call that follows.
  App().networkAnalyzer = {};
  EXPECT_EQ(Text("GetNetworkAnalyzerNode1"), "in");
  EXPECT_EQ(App().networkAnalyzer.refName, "NA2");
  EXPECT_EQ(App().networkAnalyzer.portCount, 2);
  EXPECT_EQ(Text("GetNetworkAnalyzerNode2"), "0");
  EXPECT_EQ(Text("GetNetworkAnalyzerNode3"), "out");
  EXPECT_EQ(Text("GetNetworkAnalyzerNode4"), "0");
}

TEST_F(ControlInstrumentMethodsTest, WithoutAnAnalyzerItsRowsAnswerNothing) {
  Load(testing::LowPassText());
  EXPECT_EQ(Short("NetworkAnalyzerExists", {T("")}), 0);
  EXPECT_EQ(Short("GetNetworkAnalyzerPortCount"), 0);
  // Without an analyzer the node is empty text, which differs from the "0" of a pin on ground.
  EXPECT_EQ(Text("GetNetworkAnalyzerNode1"), "");
}

// V1 into R1, whose "out" net goes to ground through C1 and the drain of J1, whose gate is on
// "in": the deck measures J1's drain through a zero-volt source of its own.
std::string JfetDrainText() {
  DrawnCircuit c;
  testing::AddSymbol(c.doc, "J3", {"D", "G", "S"});
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* c1 = c.TwoPin("C1", "CAPACITOR", "1u");
  CPart* j1 = c.Part("J1", "J3", "JFET", {"D", "G", "S"});
  c.Join(v, 0, r1, 0);
  c.Join(r1, 1, c1, 0);
  c.Join(r1, 1, j1, 0);
  c.Join(j1, 1, v, 0);
  c.Join(j1, 2, ground, 0);
  c.Join(c1, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  DrawnCircuit::Name(v, 0, "in");
  DrawnCircuit::Name(r1, 1, "out");
  // Analog pins, as the parts database gives them, make "out" an analog net.
  for (CPart* part : {v, r1, c1, j1}) part->GetBehavior()->SetDefaultPinClasses();
  return c.Text();
}

TEST_F(ControlInstrumentMethodsTest, AmmeterNamesAreTheZeroVoltSourcesOfTheLastDeck) {
  CCktDoc& doc = Load(JfetDrainText());
  // No deck has been made yet. A part that exists but has no ammeter on the node gives the bare
  // "V", while the unknown part R9 on the next line gives empty text.
  EXPECT_EQ(Text("GetAmmeterFromPartNode", {T("R1"), T("nowhere")}), "V");
  EXPECT_EQ(Text("GetAmmeterFromPartNode", {T("R9"), T("in")}), "");
  EXPECT_EQ(Text("GetAmmeterFromPartPin", {T("J1"), T("D")}), "");

  // Making the deck body fills the ammeter map, so this call has to come before the lookups below.
  // The same pin D of J1 gave empty text above.
  const std::string body = Text("GetDeckBody", VirtualAmmeterFlags());
  std::string keys;
  // The keys are gathered only for the failure message.
  for (const auto& [key, node] : doc.m_ammeterNodeByKey) keys += key + " ";
  // The part is asked for in lower case and still has to be found as J1.
  const std::string ammeter = Text("GetAmmeterFromPartPin", {T("j1"), T("D")});
  // With a start position of 0, rfind matches only at the beginning, so this tests for a leading
  // V. The size check after it rules out the bare "V".
  ASSERT_EQ(ammeter.rfind("V", 0), 0u) << ammeter << " of " << keys;
  ASSERT_GT(ammeter.size(), 1u);
  const std::string key = ammeter.substr(1);
  // The key has to be known to exist before the map is indexed below, because operator[] would add
  // an empty entry for a missing one.
  ASSERT_EQ(doc.m_ammeterNodeByKey.count(key), 1u) << ammeter;
  // The deck holds the source of that name, on the node the map gives.
  EXPECT_NE(body.find("\n" + ammeter + " "), std::string::npos) << ammeter << "\n" << body;
  EXPECT_EQ(Text("GetAmmeterFromPartNode", {T("J1"), T(doc.m_ammeterNodeByKey[key])}), ammeter);
  EXPECT_EQ(Text("GetAmmeterFromPartPin", {T("J1"), T("nosuch")}), "");

  // The branch currents name the same source among the devices' own.
  std::vector<std::string> branches;
  // The index goes over as a 32-bit value here, unlike the 16-bit index of GetNodeListEntry.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(doc.m_branchAmmeters.size()); ++i)
    branches.push_back(Text("GetBranchCurrentAmmeter", {Variant(i)}));
  EXPECT_NE(std::find(branches.begin(), branches.end(), ammeter), branches.end());
  EXPECT_NE(std::find(branches.begin(), branches.end(), "V1"), branches.end());
  // The size is the first index past the end; it and -1 are the nearest values outside the range
  // on either side.
  const auto past = static_cast<std::int32_t>(branches.size());
  EXPECT_EQ(Call("GetBranchCurrentAmmeter", {Variant(past)}).status, E_INVALIDARG);
  EXPECT_EQ(Call("GetBranchCurrentAmmeter", {Variant(std::int32_t{-1})}).status, E_INVALIDARG);
}

TEST_F(ControlInstrumentMethodsTest, TheHighestFrequencyAndItsSource) {
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  CSourceBehavior& source = DrawnCircuit::SourceOf(v);
  source.SelectTransient(CTransient::kSinusoidal);
  // The number is given with its suffix and comes back scaled: "1k" is expected as 1000.0.
  source.SetParamByName("freq", "1k");
  CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  Load(c.Text());
  EXPECT_EQ(Value("GetMaxFrequency"), Variant(1000.0));
  EXPECT_EQ(Text("GetMaxFreqACSource"), "V1");

  // Only current sources: the parameterised subcircuits' "freq".
  DrawnCircuit currents;
  CPart* i1 = currents.Part("I1", "SRC", "CSOURCE", {"+", "-"});
  DrawnCircuit::SourceOf(i1).SelectTransient(CTransient::kSinusoidal);
  // This is far above the subcircuit's 10k set below. If current sources counted, the answer would
  // be 1000000 and I1 instead of 10000 and X1.
  DrawnCircuit::SourceOf(i1).SetParamByName("freq", "1Meg");
  // The text is loaded before X1 is placed by hand, since a later Load would replace the
  // document's parts.
  CCktDoc& doc = Load(currents.Text());
  auto* definition = new CParamSubModelType;
  definition->name = "acsrc";
  auto freq = std::make_unique<CParmDefn>();
  freq->name = "freq";
  freq->type = kTypeReal;
  freq->isInput = 1;
  freq->modelType = "ParamSub";
  definition->params.push_back(std::move(freq));
  auto* sub = new CParamSubBehavior;
  // The order matters: the definition already holds its "freq" parameter, the values are then
  // rebuilt from that definition, and only after that is the text set by name.
  sub->SetDefinition(definition);
  sub->RebuildParamValues();
  sub->title = sub->modelname = "acsrc";
  sub->SetParamText("freq", "10k");
  CPart* x1 = testing::PlacePart(doc, new CPart(&doc), sub, {"1", "2"});
  x1->SetRefName("X1");
  EXPECT_EQ(Value("GetMaxFrequency"), Variant(10000.0));
  EXPECT_EQ(Text("GetMaxFreqACSource"), "X1");

  // A circuit with no source gives zero and an empty name, which also shows that X1 went with the
  // previous circuit.
  DrawnCircuit none;
  none.TwoPin("R1", "RESISTOR", "1k");
  Load(none.Text());
  EXPECT_EQ(Value("GetMaxFrequency"), Variant(0.0));
  EXPECT_EQ(Text("GetMaxFreqACSource"), "");
}

TEST_F(ControlInstrumentMethodsTest, AddProbeFillsThePendingPlacementOfAProbePart) {
  CCktDoc& doc = *ctrl->ownDocument;
  struct Row {
    const char* type;
    const char* function;
    const char* name;
    const char* param;
  };
  // The rows mix upper and lower case, and "PH_DEG" and "phdeg" lead to the same parameter.
  const Row rows[] = {
      {"V", "PH_DEG", "Probe V", "applyphdeg"}, {"i", "db", "Probe I", "applydb"},
      {"v", "mag", "Probe V", "applymag"},      {"I", "Ph", "Probe I", "applyph"},
      {"v", "phdeg", "Probe V", "applyphdeg"},
  };
  for (const Row& row : rows) {
    // Edit kind and tolerance are set to other values before each call, so a row cannot pass on
    // what the row before it left.
    doc.m_nEditKind = CCircuitView::kEditIdle;
    view->pendingTolerance = "5%";
    Value("AddProbe", {T(row.type), T(row.function)});
    EXPECT_EQ(view->pendingPartName, row.name) << row.type << row.function;
    EXPECT_EQ(view->pendingParamName, row.param) << row.type << row.function;
    EXPECT_EQ(view->pendingValue, "true");
    EXPECT_EQ(view->pendingTolerance, "");
    EXPECT_EQ(doc.m_nEditKind, CCircuitView::kEditPendingPart);
  }
  // For an unknown type and function the value stays "kept", where a known pair writes "true". The
  // part and parameter names equal those of the last row, and the edit still becomes pending.
  view->pendingValue = "kept";
  doc.m_nEditKind = CCircuitView::kEditIdle;
  Value("AddProbe", {T("x"), T("y")});
  EXPECT_EQ(view->pendingPartName, "Probe V");
  EXPECT_EQ(view->pendingParamName, "applyphdeg");
  EXPECT_EQ(view->pendingValue, "kept");
  EXPECT_EQ(doc.m_nEditKind, CCircuitView::kEditPendingPart);
}

TEST_F(ControlInstrumentMethodsTest, TheSignalProbeToolGoesToTheActiveView) {
  // The frame is set before the call because the tool is meant for the view that is active in the
  // hosting state.
  Hosting().currentFrame = ctrl->GetFrame();
  ViewModule().currentTool = 0;
  Value("DoOnToolSignalProbe");
  EXPECT_EQ(view->m_nCurrentTool, 6);
  EXPECT_EQ(ViewModule().currentTool, 6);
  EXPECT_EQ(Controls().currentView, static_cast<CCktView*>(view));
  // The module's tool outlives this test, so it is put back to 0 along with the view's.
  ViewModule().currentTool = 0;
  view->m_nCurrentTool = 0;
}

}  // namespace
}  // namespace skemora
