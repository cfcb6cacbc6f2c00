// The controlled sources, switches, arbitrary source and passive parts: their tails against a
// document of parts, their editors through the scripted dialogs, copies and text blocks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "BehaviorTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/BuiltInModelTypes.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CUndoCommand.h"
#include "skemora/DocumentRenames.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CWire.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelContext.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using behaviortest::MakeModel;
using platform::testing::Messages;

// Puts small circuits together in memory and checks what each special device writes, asks and
// stores. The circuit helper supplies a real document with parts, nets and wires, because these
// devices look up their controlling parts there by name. Editor tests script a dialog that
// receives an edit record, changes it and returns true for OK or false for Cancel; the tests then
// read the behaviour, the recorded events and the document's state. A record copied into a local
// shows what the editor filled in before the script changed anything.
struct DevicesReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using DevicesHeld = std::unique_ptr<T, DevicesReleased>;

// A document of parts, each with the behaviour of its code and internal pins on the nets
// named ("" an unconnected pin).
class Circuit {
 public:
  // Events are recorded from the start, so an empty list later means that nothing was fired.
  Circuit() { doc.m_pControl = &events; }

  // Parts join the document in call order, and some lookups depend on it: of two namesakes the
  // later one is found. The reference returned points into the document's part. Without explicit
  // nets, a part sits between a and b.
  template <class T = CPrimitiveBehavior>
  T& Add(int code, const std::string& name, std::initializer_list<const char*> nets = {"a", "b"}) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    CBehavior* b = CreateBehaviorByType(code, name);
    b->refname = name;
    b->title = name;
    // Only primitive behaviours have a value list to build; others are added as they are.
    if (auto* p = dynamic_cast<CPrimitiveBehavior*>(b)) p->RebuildValues();
    auto* pins = new CIntPins;
    for (const char* net : nets) {
      auto* pin = new CIntPin;
      pin->nodeName = net;
      pin->Retain();
      pins->First().Add(pin);
    }
    part->SetPinLists(pins, nullptr);
    // The tests read the behaviour's part pointer after this call, which is the only place here
    // that links the two.
    part->SetBehavior(b);
    CCktDoc::AddToSharedList(doc.parts, part);
    auto* typed = dynamic_cast<T*>(b);
    EXPECT_NE(typed, nullptr) << name;
    return *typed;
  }
  void AddWire(const std::string& name) {
    auto* wire = new CWire(&doc);
    wire->SetPlainName(name);
    CCktDoc::AddToSharedList(doc.wires, wire);
  }

  // Declared before the document so that it is destroyed after it: the document points to this
  // recorder for its whole life.
  testing::RecordingControlEvents events;
  CCktDoc doc;
};

// ASSERT needs a function returning void, and it leaves only this helper. The calling test goes on
// after a failure.
void GivenDevice(CPrimitiveBehavior& b, int id, const std::string& text) {
  CValue* v = b.FindParamValue(id);
  ASSERT_NE(v, nullptr) << id;
  v->SetText(text);
}

// Controlled sources.

TEST(ControlledSources, CurrentControlledTailsFindTheControllerBySpiceName) {
  Circuit c;
  auto& h = c.Add<CCCVSBehavior>(20, "H1");
  GivenDevice(h, 1, "2.5");
  h.controller = "X";
  EXPECT_EQ(h.WriteDeviceParams(0, false, false), "");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Controlling source X for ccvs H1 not found."}));
  Messages().Clear();
  auto& f = c.Add<CCCCSBehavior>(19, "F1");
  f.controller = "X";
  EXPECT_EQ(f.WriteDeviceParams(0, false, false), "");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Controlling source X for cccs F1 not found."}));
  Messages().Clear();

  // Any letter case; the later of two namesakes.
  c.Add(4, "ctl");
  // A resistor ctl is already there; the voltage source added after it is the one that must be
  // found.
  c.Add(2, "CTL");
  h.controller = "Ctl";
  EXPECT_EQ(h.WriteDeviceParams(0, false, false), "VCTL 2.5");
  // Writing the tail also leaves the gain in its own field, taken from parameter 1.
  EXPECT_EQ(h.gainValue.GetText(), "2.5");
  EXPECT_TRUE(Messages().messages.empty());
  h.controller = "";
  EXPECT_EQ(h.WriteDeviceParams(0, false, false), "");
}

// There are two places for the controller: the field set by the editor and the parameter control.
// The parameter is used only while the field is empty; its blanks are trimmed and letter case is
// ignored, so " vb " finds VB. A name that already starts with V gets no second one.
TEST(ControlledSources, TheControlParameterNamesTheControllerWhenTheFieldIsEmpty) {
  Circuit c;
  c.Add(2, "VA");
  c.Add(2, "VB");
  for (int code : {19, 20}) {
    SCOPED_TRACE(code);
    auto& s = c.Add<CCurrentControlledSource>(code, code == 19 ? "F1" : "H1");
    GivenDevice(s, 1, "3");
    s.SetParamValue("control", " vb ");
    EXPECT_EQ(s.WriteDeviceParams(0, false, false), "VB 3");
    // The controller the editor sets comes first.
    s.controller = "VA";
    EXPECT_EQ(s.WriteDeviceParams(0, false, false), "VA 3");
    EXPECT_TRUE(Messages().messages.empty());
  }
}

// The gain is evaluated even though the evaluate argument is false, unlike a resistor's formula,
// which would be written in braces. A plain number keeps its spelling: 1.50 does not become 1.5.
TEST(ControlledSources, AGainFormulaIsWrittenEvaluatedAPlainNumberAsTyped) {
  Circuit c;
  Context().evaluateText = [](std::string_view text, CCktDoc*) {
    return text == "k*2" ? std::string("4") : std::string();
  };
  c.Add(2, "V1");
  auto& h = c.Add<CCCVSBehavior>(20, "H1");
  h.controller = "V1";
  GivenDevice(h, 1, "k*2");
  EXPECT_EQ(h.WriteDeviceParams(0, false, false), "V1 4");
  GivenDevice(h, 1, "1.50");
  EXPECT_EQ(h.WriteDeviceParams(0, false, false), "V1 1.50");
  auto& e = c.Add<CVCVSBehavior>(18, "E1");
  GivenDevice(e, 1, "k*2");
  // With nodes and no controller, the tail uses the nodes directly: 3, 0, then the gain 4.
  e.posNode = "3";
  e.negNode = "0";
  EXPECT_EQ(e.WriteDeviceParams(0, false, false), "3 0 4");
}

// The two pins are not treated alike. An unconnected second pin is written as node 0, but an
// unconnected first pin counts as a controlling part that does not exist: the tail is empty and
// the message is the same as for an unknown name.
TEST(ControlledSources, VoltageControlledTailsTakeTheControllingPartsNets) {
  Circuit c;
  c.Add(4, "R1", {"in", ""});
  c.Add(4, "R2", {"", "out"});
  auto& e = c.Add<CVCVSBehavior>(18, "E1");
  GivenDevice(e, 1, "2");
  e.controller = "r1";
  EXPECT_EQ(e.WriteDeviceParams(0, false, false), "in 0 2");
  e.controller = "R2";
  EXPECT_EQ(e.WriteDeviceParams(0, false, false), "");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Controlling part R2 for voltage controlled voltage source E1 doesn't exist"}));
  Messages().Clear();
  auto& g = c.Add<CVCCSBehavior>(17, "G1");
  g.controller = "nothere";
  g.WriteDeviceParams(0, false, false);
  EXPECT_EQ(
      Messages().Texts(),
      (std::vector<std::string>{
          "Controlling part nothere for voltage controlled current source G1 doesn't exist"}));
}

// Only ammeters and voltage sources are offered as controllers; the resistor, the voltmeter and
// the current source are left out. AM2 is listed next to AM1 although it was added last.
TEST(ControlledSources, TheCurrentControlledEditor) {
  Circuit c;
  testing::ScriptedPrimitiveDialogs dialogs;
  c.Add<CAmmeterBehavior>(8, "AM1");
  c.Add(4, "R1");
  c.Add(2, "V1");
  c.Add<CVoltmeterBehavior>(7, "VM1");
  c.Add(9, "I1");
  c.Add<CAmmeterBehavior>(8, "AM2");
  auto& h = c.Add<CCCVSBehavior>(20, "H1");
  GivenDevice(h, 1, "3");
  h.controller = "AM1";
  CurrentControlledSourceEdit seen;
  dialogs.currentControlled = [&](CurrentControlledSourceEdit& edit) {
    seen = edit;
    return false;
  };
  h.EditProperties(&c.doc, h.part, nullptr);
  EXPECT_EQ(seen.templateId, 579);
  EXPECT_EQ(seen.gain, "3");
  EXPECT_EQ(seen.controller, "AM1");
  EXPECT_EQ(seen.refName, "H1");
  EXPECT_EQ(seen.controllers, (std::vector<std::string>{"AM1", "AM2", "V1"}));
  EXPECT_TRUE(c.events.sourceChanges.empty());

  // The hook may hand back a different name from the one typed. The behaviour and both events must
  // use the name it returns, here H2_1 for H2.
  Behaviors().setUniqueRefName = [](CPart& part, const std::string& name) {
    part.SetRefName(name + "_1");
    return part.GetRefName();
  };
  dialogs.currentControlled = [&](CurrentControlledSourceEdit& edit) {
    edit.gain = "7";
    edit.controller = "V1";
    edit.refName = "H2";
    return true;
  };
  h.EditProperties(&c.doc, h.part, nullptr);
  EXPECT_EQ(h.GetParamSpiceText(1), "7");
  EXPECT_EQ(h.controller, "V1");
  EXPECT_EQ(h.refname, "H2_1");
  EXPECT_EQ(c.events.newPartNames, (std::vector<std::string>{"H1>H2_1"}));
  EXPECT_EQ(c.events.sourceChanges, (std::vector<std::string>{"H2_1"}));
  // This editor announces the source change but does not mark the document as modified, unlike the
  // voltage-controlled one.
  EXPECT_FALSE(c.doc.IsModified());
  auto& f = c.Add<CCCCSBehavior>(19, "F1");
  f.EditProperties(&c.doc, f.part, nullptr);
  EXPECT_EQ(seen.templateId, 579);  // the last script kept the first record
  dialogs.currentControlled = [&](CurrentControlledSourceEdit& edit) {
    seen = edit;
    return false;
  };
  f.EditProperties(&c.doc, f.part, nullptr);
  EXPECT_EQ(seen.templateId, 580);
}

// The source is controlled either by a device or by a pair of nodes, and the editor derives the
// mode from which fields are filled. On OK it keeps only the fields of the chosen mode and clears
// the others, so the tail writer never finds both.
TEST(ControlledSources, TheVoltageControlledEditorAndItsModes) {
  Circuit c;
  testing::ScriptedPrimitiveDialogs dialogs;
  c.Add<CGroundBehavior>(3, "GND1", {"0"});
  c.Add(4, "R1");
  c.Add(26, "Q1", {"c", "b", "e"});
  c.Add<CVoltmeterBehavior>(7, "VM1");
  c.Add(9, "I1");
  auto& e = c.Add<CVCVSBehavior>(18, "E1", {"o", "0", "p", "q"});
  for (const char* net : {"1", "out", "X1:3", "0"}) c.AddWire(net);
  int updates = 0;
  // Node names have to be current before they are offered, so one update per opening is expected.
  Behaviors().updateNodes = [&](CCktDoc&) { ++updates; };
  e.posNode = "1";
  e.negNode = "0";
  GivenDevice(e, 1, "0.5");
  VoltageControlledSourceEdit seen;
  dialogs.voltageControlled = [&](VoltageControlledSourceEdit& edit) {
    seen = edit;
    edit.mode = VoltageControlledSourceEdit::kDeviceName;
    edit.controller = "R1";
    // Set in device mode on purpose: the text must be dropped, as the empty node fields below
    // show.
    edit.posNode = "ignored";
    return true;
  };
  e.EditProperties(&c.doc, e.part, nullptr);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(seen.templateId, 582);
  EXPECT_EQ(seen.mode, VoltageControlledSourceEdit::kVoltage);
  // No ground, not the source itself, nothing with more than two pins.
  EXPECT_EQ(seen.devices, (std::vector<std::string>{"R1", "VM1", "I1"}));
  // Nodes come from the wire names in wire order; X1:3, a name with a colon, is not offered.
  EXPECT_EQ(seen.nodes, (std::vector<std::string>{"1", "out", "0"}));
  EXPECT_EQ(e.controller, "R1");
  EXPECT_EQ(e.posNode, "");
  EXPECT_EQ(e.negNode, "");
  EXPECT_TRUE(c.doc.IsModified());
  // R1 lies between the default nets a and b, which become the controlling nodes.
  EXPECT_EQ(e.WriteDeviceParams(0, false, false), "a b 0.5");

  dialogs.voltageControlled = [&](VoltageControlledSourceEdit& edit) {
    seen = edit;
    edit.mode = VoltageControlledSourceEdit::kVoltage;
    edit.posNode = "out";
    edit.negNode = "1";
    return true;
  };
  e.EditProperties(&c.doc, e.part, nullptr);
  EXPECT_EQ(seen.mode, VoltageControlledSourceEdit::kDeviceName);
  // The controller R1 was still set when the editor opened; choosing voltage mode removes it.
  EXPECT_EQ(e.controller, "");
  EXPECT_EQ(e.WriteDeviceParams(0, false, false), "out 1 0.5");
}

// Switches.

TEST(Switches, VoltageSwitchTails) {
  Circuit c;
  DevicesHeld<CPrimitiveModel> sw1(MakeModel("sw1", {}));
  sw1->Retain();
  auto& s = c.Add<CSwitchBehavior>(33, "S1");
  GivenDevice(s, 5, "3");
  GivenDevice(s, 6, "0");
  GivenDevice(s, 1, "True");
  s.SetProcessModel(sw1.get());
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " 3 0 sw1 on ");
  GivenDevice(s, 2, "True");
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " 3 0 sw1 on ");
  GivenDevice(s, 1, "F");
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " 3 0 sw1 off ");
  EXPECT_TRUE(Messages().messages.empty());
  s.SetProcessModel(nullptr);
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " 3 0  off ");
  // Reported although the report argument is false: a voltage switch without a model is mentioned
  // on every write.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Switch has no process model."}));
  Messages().Clear();
  // Part mode: the controlling part's nets, "0" for an unconnected second pin.
  c.Add(4, "R1", {"in", ""});
  // A controlling part takes precedence over the nodes 3 and 0, which are still stored.
  s.controller = "R1";
  s.SetProcessModel(sw1.get());
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " in 0 sw1 off ");
  s.controller = "R9";
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), "");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Controlling part R9 for switch S1 doesn't exist"}));
}

// The source is matched in any letter case and written under its own spelling with the device
// letter, so IN1 becomes Vin1. Here a switch without a model is not reported.
TEST(Switches, CurrentSwitchTails) {
  Circuit c;
  c.Add(2, "in1");
  auto& w = c.Add<CCSwitchBehavior>(34, "W1");
  GivenDevice(w, 1, "IN1");
  EXPECT_EQ(w.WriteDeviceParams(0, false, false), " Vin1 ");
  EXPECT_TRUE(Messages().messages.empty());
  DevicesHeld<CPrimitiveModel> model(MakeModel("wmod", {}));
  model->Retain();
  w.SetProcessModel(model.get());
  GivenDevice(w, 3, "True");
  EXPECT_EQ(w.WriteDeviceParams(0, false, false), " Vin1 wmod off ");
  // A source not found is reported and written as typed.
  GivenDevice(w, 1, "Vnone");
  // Unlike the voltage switch, which writes nothing when its controlling part is not found, this
  // one still writes a complete tail.
  EXPECT_EQ(w.WriteDeviceParams(0, false, false), " Vnone wmod off ");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Controlling source Vnone not found"}));
}

// A switch model with its four values.
DevicesHeld<CPrimitiveModel> SwitchModel(const char* name) {
  auto* type = new CPrimitiveModelType;
  type->name = "SW";
  // Identifiers run from 101 for level to 105 for vh. The editor's texts leave out level, so index
  // 0 is ron (102) and index 3 is vh (105).
  int id = 101;
  for (const char* def : {"level", "ron", "roff", "vt", "vh"}) {
    auto d = std::make_unique<CParmDefn>();
    d->name = def;
    // The set bit is what makes a parameter settable; a test below removes it from one definition.
    d->type = kParmSet | kParmAsk | kParmReal;
    d->paramID = id++;
    type->definitions.push_back(std::move(d));
  }
  DevicesHeld<CPrimitiveModel> model(new CPrimitiveModel);
  model->Retain();
  model->SetTitle(name);
  model->SetModelType(type);
  // The values are built from the type's definitions, so the type has to be complete and attached
  // before this call.
  model->RebuildValues();
  model->FindValueByParamID(102)->SetText("1");
  model->FindValueByParamID(103)->SetText("1Meg");
  return model;
}

// The behaviour's own entries are asked first, then the process model's definitions, in any letter
// case. A name that is in neither is not settable.
TEST(Switches, ParametersAreSettableByTheirEntryElseByTheModelsDefinition) {
  Circuit c;
  DevicesHeld<CPrimitiveModel> model = SwitchModel("sw1");
  auto* type = model->GetModelType();
  type->GetDefinition(2)->type = kParmAsk | kParmReal;  // roff: reported, not settable
  auto& s = c.Add<CSwitchBehavior>(33, "S1");
  s.SetProcessModel(model.get());
  ASSERT_NE(s.GetParamCount(), 0);
  const std::string own = s.GetParamText(0);
  ASSERT_FALSE(own.empty());
  EXPECT_TRUE(s.IsParamSettable(own));
  EXPECT_TRUE(s.IsParamSettable("RON"));
  EXPECT_FALSE(s.IsParamSettable("roff"));
  EXPECT_FALSE(s.IsParamSettable("nothing"));
  // The part's parameter is the behaviour's, found through the process model too.
  CPart* part = s.part;
  // The same pointer as the model's value, not a copy: writing through it changes the model for
  // each part that shares it.
  EXPECT_EQ(part->GetParamValue("ron"), model->FindValueByParamID(102));
}

// The three openings build on each other: a cancelled edit, OK with a controlling part, then back
// to nodes. The model is shared, so a cancelled change to it must not reach the original.
TEST(Switches, TheVoltageSwitchEditor) {
  Circuit c;
  testing::ScriptedPrimitiveDialogs dialogs;
  DevicesHeld<CPrimitiveModel> model = SwitchModel("sw1");
  auto& s = c.Add<CSwitchBehavior>(33, "S1");
  s.SetProcessModel(model.get());
  GivenDevice(s, 5, "3");
  GivenDevice(s, 6, "0");
  GivenDevice(s, 2, "True");

  // Cancel after the model buttons changed the model leaves the shared model as it was.
  SwitchEdit seen;
  dialogs.voltageSwitch = [&](SwitchEdit& edit) {
    seen = edit;
    edit.processModel->FindValueByParamID(102)->SetText("99");
    edit.processModel->SetTitle("changed");
    return false;
  };
  s.EditProperties(&c.doc, s.part, nullptr);
  // The state is read from the flags: the off flag is true and on is not given.
  EXPECT_EQ(seen.state, InitialState::Off);
  EXPECT_EQ(seen.mode, SwitchEdit::kAcrossNodes);
  EXPECT_EQ(seen.posNode, "3");
  EXPECT_EQ(seen.model.texts[0], "1");
  EXPECT_EQ(seen.model.texts[1], "1Meg");
  EXPECT_EQ(model->FindValueByParamID(102)->GetText(), "1");
  EXPECT_EQ(model->GetTitle(), "sw1");
  EXPECT_FALSE(c.doc.IsModified());

  // OK in part mode: the stored nodes stay, the controller is mirrored into parameter 9.
  c.Add(4, "R1", {"in", "out"});
  dialogs.voltageSwitch = [&](SwitchEdit& edit) {
    edit.mode = SwitchEdit::kAcrossPart;
    edit.controller = "R1";
    // Unknown has to clear both flags. The tail then ends with the model name, with no state and
    // no blank after it.
    edit.state = InitialState::Unknown;
    edit.model.texts[2] = "2.5";
    // The text and the tolerance travel in separate arrays of the record; both have to arrive in
    // the same model value, 104.
    edit.model.values[2].SetDeviceTolerance("10%", "Gaussian", -1);
    return true;
  };
  s.EditProperties(&c.doc, s.part, nullptr);
  EXPECT_EQ(s.controller, "R1");
  EXPECT_EQ(s.GetParamSpiceText(9), "R1");
  EXPECT_EQ(s.GetParamSpiceText(5), "3");
  EXPECT_EQ(model->FindValueByParamID(104)->GetText(), "2.5");
  EXPECT_EQ(model->FindValueByParamID(104)->GetTolerance(), "10%");
  EXPECT_TRUE(c.doc.IsModified());
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " in out sw1");
  // One event for two openings: the cancelled one fired nothing.
  EXPECT_EQ(c.events.sourceChanges, (std::vector<std::string>{"S1"}));

  // Reopened, the controller comes back in part mode; back to node mode clears it.
  dialogs.voltageSwitch = [&](SwitchEdit& edit) {
    seen = edit;
    edit.mode = SwitchEdit::kAcrossNodes;
    edit.posNode = "7";
    edit.negNode = "8";
    edit.state = InitialState::On;
    return true;
  };
  s.EditProperties(&c.doc, s.part, nullptr);
  EXPECT_EQ(seen.mode, SwitchEdit::kAcrossPart);
  EXPECT_EQ(seen.controller, "R1");
  // Going back to nodes has to empty the controller, because a controller that is set would win
  // over nodes 7 and 8 in the tail.
  EXPECT_EQ(s.controller, "");
  EXPECT_EQ(s.WriteDeviceParams(0, false, false), " 7 8 sw1 on ");
}

// The controller is an ordinary parameter here, number 1, and not a field of its own. The editor's
// state goes to the flags: On makes parameter 2 read on.
TEST(Switches, TheCurrentSwitchEditor) {
  Circuit c;
  testing::ScriptedPrimitiveDialogs dialogs;
  DevicesHeld<CPrimitiveModel> model = SwitchModel("wmod");
  auto& w = c.Add<CCSwitchBehavior>(34, "W1");
  w.SetProcessModel(model.get());
  GivenDevice(w, 1, "V1");
  CurrentSwitchEdit seen;
  dialogs.currentSwitch = [&](CurrentSwitchEdit& edit) {
    seen = edit;
    edit.controller = "AM1";
    edit.state = InitialState::On;
    // Index 3 is vh, identifier 105 in the model.
    edit.model.texts[3] = "0.1";
    edit.title = "W2";
    return true;
  };
  w.EditProperties(&c.doc, w.part, nullptr);
  EXPECT_EQ(seen.controller, "V1");
  // Neither flag was given, which the editor shows as unknown rather than off.
  EXPECT_EQ(seen.state, InitialState::Unknown);
  EXPECT_EQ(w.GetParamSpiceText(1), "AM1");
  EXPECT_EQ(w.GetParamSpiceText(2), "on");
  EXPECT_EQ(model->FindValueByParamID(105)->GetText(), "0.1");
  EXPECT_EQ(c.events.newPartNames, (std::vector<std::string>{"W1>W2"}));
}

// The arbitrary source.

TEST(ArbitrarySource, SourceNamesInsideCurrentAndVoltageReferences) {
  Circuit c;
  c.Add(2, "in1");
  c.Add(9, "src");
  c.Add(4, "R1");
  auto& b = c.Add<CASRCBehavior>(39, "B1");
  const struct {
    const char* equation;
    const char* tail;
  } rows[] = {
      {"i(in1)*2", "i(Vin1)*2"},
      {"v = 2*I(IN1)", "v = 2*I(Vin1)"},
      {"i = v(3) + V(src)", "i = v(3) + V(Isrc)"},
      {"i = I() + i(R1)", "i = I() + i(R1)"},
      {"v = i(in1) + v(in1", "v = i(Vin1) + v(in1"},
      {"", ""},
  };
  for (const auto& row : rows) {
    b.equation = row.equation;
    EXPECT_EQ(b.WriteDeviceParams(0, false, false), row.tail) << row.equation;
  }
  EXPECT_EQ(b.GetDependentSourceKind(), 4);
}

// The equation names meters in v() three times, but one warning is shown per edit. The warning
// does not hold the edit back: the equation is stored as typed. A node number in v() or a meter in
// i() does not trigger it.
TEST(ArbitrarySource, TheEditorWarnsOnceOfMetersMeasuredByName) {
  Circuit c;
  testing::ScriptedPrimitiveDialogs dialogs;
  c.Add<CVoltmeterBehavior>(7, "VM1");
  c.Add<CAmmeterBehavior>(8, "AM1");
  auto& b = c.Add<CASRCBehavior>(39, "B1");
  ArbitrarySourceEdit seen;
  dialogs.arbitrarySource = [&](ArbitrarySourceEdit& edit) {
    seen = edit;
    edit.equation = "v = v(3) + v(VM1) * V(AM1) + v(VM1)";
    return true;
  };
  b.equation = "v = 1";
  b.EditProperties(&c.doc, b.part, nullptr);
  EXPECT_EQ(seen.equation, "v = 1");
  EXPECT_EQ(seen.refName, "B1");
  EXPECT_EQ(b.equation, "v = v(3) + v(VM1) * V(AM1) + v(VM1)");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "WARNING: Arbitrary Source (B) - The use of v(meter name) in the source \n"
            "equation instead of v(node numbers) can cause simulation problems.\n"
            "Try using the associated node numbers instead.");
  EXPECT_EQ(c.events.sourceChanges, (std::vector<std::string>{"B1"}));
  EXPECT_FALSE(c.doc.IsModified());
  Messages().Clear();
  dialogs.arbitrarySource = [&](ArbitrarySourceEdit& edit) {
    edit.equation = "v = v(3) * i(VM1)";
    return true;
  };
  b.EditProperties(&c.doc, b.part, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

// Passive parts.

class Passives : public ::testing::Test {
 protected:
  // The built-in model types are put in place before the document's contents are reset. The
  // recorder is attached again after the reset, so that events reach it whatever the reset did to
  // the pointer.
  void SetUp() override {
    InstallBuiltInModelTypes();
    c.doc.ResetContents();
    c.doc.m_pControl = &c.events;
  }
  Circuit c;
  testing::ScriptedPrimitiveDialogs dialogs;
};

// Setting only the tolerance text keeps a distribution that is already there; a value without one
// gets Gaussian. So the capacitor stays Uniform when its 1% becomes 5%.
TEST_F(Passives, ValueNamesTextsAndTolerances) {
  auto& r = c.Add<CResistorBehavior>(4, "R1");
  auto& cap = c.Add<CCapacitorBehavior>(5, "C1");
  auto& l = c.Add<CInductorBehavior>(10, "L1");
  EXPECT_EQ(r.GetValueName(), "resistance");
  EXPECT_EQ(cap.GetValueName(), "capacitance");
  EXPECT_EQ(l.GetValueName(), "inductance");
  r.SetValueText("4.7k");
  EXPECT_EQ(r.GetValueText(), "4.7k");
  EXPECT_EQ(r.GetPrincipalValueText(), "4.7k");
  r.SetToleranceText("10%");
  EXPECT_EQ(r.FindParamValue(1)->GetTolerance(), "10%");
  EXPECT_EQ(r.FindParamValue(1)->GetDistribution(), "Gaussian");
  CValue uniform(*cap.FindParamValue(1));
  uniform.SetDeviceTolerance("1%", "Uniform", -1);
  cap.SetParamValue(1, uniform);
  cap.SetToleranceText("5%");
  EXPECT_EQ(cap.FindParamValue(1)->GetTolerance(), "5%");
  EXPECT_EQ(cap.FindParamValue(1)->GetDistribution(), "Uniform");
  l.SetValueText("1m");
  EXPECT_EQ(l.WriteDeviceParams(0, false, false), " 1m ");
}

// The instance line has no place for a tolerance, so the editor makes a model for this one
// resistor and names it after the part. The model's res is a multiplier with text 1 that carries
// the 5%, while the value 4.7k stays on the part.
TEST_F(Passives, AToleranceInTheSimpleEditorMakesAPrivateModelAndRemovingItReleasesIt) {
  auto& r = c.Add<CResistorBehavior>(4, "R1");
  PassiveEdit seen;
  dialogs.passive = [&](PassiveEdit& edit) {
    seen = edit;
    edit.valueText = "4.7k";
    edit.value.SetDeviceTolerance("5%", "Gaussian", -1);
    return true;
  };
  r.EditProperties(&c.doc, r.part, nullptr);
  EXPECT_EQ(seen.templateId, 3128);
  EXPECT_EQ(seen.valueText, "1K");
  EXPECT_EQ(seen.refName, "R1");
  ASSERT_NE(r.processModel, nullptr);
  // Valid only until the second edit, which makes the behaviour let go of the model.
  CPrimitiveModel& model = *r.processModel;
  EXPECT_EQ(model.GetTitle(), "Res_R1");
  EXPECT_EQ(model.modelClass, 0);
  ASSERT_NE(model.GetModelType(), nullptr);
  EXPECT_EQ(model.GetModelType()->name, "R");
  const CValue* res = model.FindValueByParamID(108);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetText(), "1");
  EXPECT_EQ(res->GetTolerance(), "5%");
  EXPECT_EQ(r.FindParamValue(1)->GetText(), "4.7k");
  EXPECT_EQ(r.FindParamValue(1)->GetTolerance(), "5%");
  // The new model is also entered in the document's list, not only held by the behaviour.
  EXPECT_GE(c.doc.m_processModels.IndexOf(&model), 0);
  EXPECT_TRUE(c.doc.IsModified());
  EXPECT_EQ(c.events.sourceChanges, (std::vector<std::string>{"R1"}));
  EXPECT_EQ(r.WriteDeviceParams(0, false, false), "Res_R1  4.7k ");

  dialogs.passive = [&](PassiveEdit& edit) {
    seen = edit;
    // An empty tolerance means that the private model has no purpose any more; the tail goes back
    // to the plain value.
    edit.value.SetDeviceTolerance("", "", -1);
    return true;
  };
  r.EditProperties(&c.doc, r.part, nullptr);
  EXPECT_EQ(seen.modelTitle, "Res_R1");
  EXPECT_EQ(r.processModel, nullptr);
  EXPECT_EQ(r.WriteDeviceParams(0, false, false), " 4.7k ");
}

// A lot tolerance alone is enough to make the private model. The multiplier is a different
// parameter for each kind of part: identifier 106 for the capacitor, ind for the inductor, each
// with text 1.
TEST_F(Passives, CapacitorAndInductorModelsCarryTheirMultipliers) {
  auto& cap = c.Add<CCapacitorBehavior>(5, "C1");
  auto& l = c.Add<CInductorBehavior>(10, "L1");
  dialogs.passive = [&](PassiveEdit& edit) {
    edit.value.SetLotTolerance("2%", "Uniform", -1);
    edit.icText = "0.5";
    return true;
  };
  cap.EditProperties(&c.doc, cap.part, nullptr);
  ASSERT_NE(cap.processModel, nullptr);
  EXPECT_EQ(cap.processModel->GetTitle(), "Cap_C1");
  EXPECT_EQ(cap.processModel->FindValueByParamID(106)->GetLotTolerance(), "2%");
  EXPECT_EQ(cap.GetParamSpiceText(2), "0.5");
  l.EditProperties(&c.doc, l.part, nullptr);
  ASSERT_NE(l.processModel, nullptr);
  EXPECT_EQ(l.processModel->GetTitle(), "Ind_L1");
  const CValue* ind = l.processModel->FindGivenValueByName("ind");
  ASSERT_NE(ind, nullptr);
  EXPECT_EQ(ind->GetText(), "1");
  EXPECT_EQ(ind->GetLotTolerance(), "2%");
}

// All scripts cancel, so only the behaviour's state decides which dialog opens. No model, or a
// model with no value given, opens the simple editor; a given tc1 opens the full model editor;
// fullModel set on a resistor opens the shared-model editor.
TEST_F(Passives, TheEditorChosenForAResistor) {
  auto& r = c.Add<CResistorBehavior>(4, "R1");
  dialogs.simModel = [](SimModelEdit&) { return false; };
  dialogs.passive = [](PassiveEdit&) { return false; };
  dialogs.sharedResistor = [](SharedResistorEdit&) { return false; };
  r.EditProperties(&c.doc, r.part, nullptr);
  DevicesHeld<CPrimitiveModel> model(MakeModel("rmod", {"tc1", "tc2", "res"}));
  model->Retain();
  r.SetProcessModel(model.get());
  r.EditProperties(&c.doc, r.part, nullptr);
  model->FindParmDefn("tc1");
  // This is tc1, the first name passed to MakeModel. The text marks it as given, and that alone
  // changes the choice.
  model->values[0]->SetText("0.001");
  r.EditProperties(&c.doc, r.part, nullptr);
  r.fullModel = 1;
  r.EditProperties(&c.doc, r.part, nullptr);
  EXPECT_EQ(dialogs.opened,
            (std::vector<std::string>{"passive", "passive", "simModel", "sharedResistor"}));
  auto& l = c.Add<CInductorBehavior>(10, "Lmodel");
  // Nothing here sets the flag: it comes from the name given at creation.
  EXPECT_EQ(l.fullModel, 1);
  l.EditProperties(&c.doc, l.part, nullptr);
  EXPECT_EQ(dialogs.opened.back(), "simModel");
}

// The script answers R5 both times, so the second edit renames R5 to itself and must neither fire
// an event nor record a command. Undo and redo go through the same event, with the names swapped
// for undo.
TEST_F(Passives, RenamingInTheSimpleEditorFiresOneEvent) {
  auto& r = c.Add<CResistorBehavior>(4, "R1");
  dialogs.passive = [](PassiveEdit& edit) {
    edit.refName = "R5";
    return true;
  };
  r.EditProperties(&c.doc, r.part, nullptr);
  EXPECT_EQ(c.events.newPartNames, (std::vector<std::string>{"R1>R5"}));
  EXPECT_EQ(r.part->GetRefName(), "R5");
  r.EditProperties(&c.doc, r.part, nullptr);
  EXPECT_EQ(c.events.newPartNames.size(), 1u);
  // The rename is one command of its own; the unchanged second edit recorded none.
  ASSERT_EQ(c.doc.m_undoStack.size(), 1u);
  EXPECT_EQ(c.doc.m_undoStack.back()->GetName(), "Rename Part");
  c.doc.Undo();
  EXPECT_EQ(r.part->GetRefName(), "R1");
  EXPECT_EQ(c.events.newPartNames.back(), "R5>R1");
  c.doc.Redo();
  EXPECT_EQ(r.part->GetRefName(), "R5");
}

// Rename Model in the shared-model editor renames the model and the behaviour's reference as one
// undo command; Cancel takes the rename back and leaves nothing to undo or redo.
TEST_F(Passives, RenameModelInTheSharedModelEditorIsOneCommandThatCancelTakesBack) {
  auto& r = c.Add<CResistorBehavior>(4, "Rtemperature1");
  auto* type = static_cast<CPrimitiveModelType*>(c.doc.FindModelTypeByAlias("r", 0));
  ASSERT_NE(type, nullptr);
  auto* model = new CPrimitiveModel;
  model->SetTitle("rshared");
  model->SetModelType(type);
  model->RebuildValues();
  // The test takes no reference of its own; the document's list and the behaviour keep the model
  // alive to the end.
  CCktDoc::AddToSharedList(c.doc.m_processModels, model);
  r.SetProcessModel(model);
  // The behaviour knows the model by pointer and by name. The name has to match the title here, so
  // that the rename has a reference to carry along.
  r.modelname = "rshared";
  testing::ScriptedModelDialogs names;
  // Cancel comes first: the second pass can rename rshared to rfast again only if the first one
  // was taken back completely.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    names.names = {std::string("rfast")};
    // Captured by value, because the stored script outlives the loop variable.
    dialogs.sharedResistor = [ok](SharedResistorEdit& edit) {
      EXPECT_NE(edit.document, nullptr);
      EXPECT_TRUE(RenameModelByDialog(*edit.document, *edit.processModel));
      EXPECT_EQ(edit.processModel->GetTitle(), "rfast");
      return ok;
    };
    r.EditProperties(&c.doc, r.part, nullptr);
  }
  EXPECT_EQ(model->GetTitle(), "rfast");
  EXPECT_EQ(r.modelname, "rfast");
  ASSERT_EQ(c.doc.m_undoStack.size(), 1u) << "the cancelled rename left no command";
  EXPECT_EQ(c.doc.m_undoStack.back()->GetName(), "Rename Model");
  EXPECT_TRUE(c.doc.m_redoStack.empty());
  c.doc.Undo();
  EXPECT_EQ(model->GetTitle(), "rshared");
  EXPECT_EQ(r.modelname, "rshared");
  c.doc.Redo();
  EXPECT_EQ(r.modelname, "rfast");
}

// The dialog works on the model's values directly, so Cancel has to bring 9 back to 0.002. On OK
// the record is spread over two objects: tc2 and the resistance tolerance go to the model,
// temperature and resistance to the part.
TEST_F(Passives, TheSharedModelEditorRestoresTheModelOnCancel) {
  auto& r = c.Add<CResistorBehavior>(4, "Rtemperature1");
  ASSERT_EQ(r.fullModel, 1);
  auto* type = static_cast<CPrimitiveModelType*>(c.doc.FindModelTypeByAlias("r", 0));
  ASSERT_NE(type, nullptr);
  DevicesHeld<CPrimitiveModel> model(new CPrimitiveModel);
  model->Retain();
  model->SetTitle("rshared");
  model->SetModelType(type);
  model->RebuildValues();
  model->FindValueByParamID(101)->SetText("0.002");
  r.SetProcessModel(model.get());
  SharedResistorEdit seen;
  dialogs.sharedResistor = [&](SharedResistorEdit& edit) {
    seen = edit;
    edit.processModel->FindValueByParamID(101)->SetText("9");
    return false;
  };
  r.EditProperties(&c.doc, r.part, nullptr);
  EXPECT_EQ(seen.tc1, "0.002");
  // The default temperature is shown although nobody gave it.
  EXPECT_EQ(seen.temperature, "27");
  EXPECT_EQ(seen.modelName, "rshared");
  EXPECT_EQ(model->FindValueByParamID(101)->GetText(), "0.002");
  dialogs.sharedResistor = [&](SharedResistorEdit& edit) {
    edit.tc2 = "1e-5";
    edit.temperature = "50";
    edit.resistanceText = "2k";
    edit.resistance.SetDeviceTolerance("1%", "Gaussian", -1);
    return true;
  };
  r.EditProperties(&c.doc, r.part, nullptr);
  EXPECT_EQ(model->FindValueByParamID(102)->GetText(), "1e-5");
  EXPECT_EQ(model->FindValueByParamID(108)->GetTolerance(), "1%");
  EXPECT_EQ(r.GetParamSpiceText(8), "50");
  EXPECT_EQ(r.GetValueText(), "2k");
  // Not even OK announces a source change from this editor, unlike the simple one.
  EXPECT_TRUE(c.events.sourceChanges.empty());
}

// The family as a whole.

TEST(PrimitiveFamily, ClonesKeepTheirClassFieldsAndModel) {
  Circuit c;
  DevicesHeld<CPrimitiveModel> model(MakeModel("m", {}));
  model->Retain();
  for (int code : {4, 5, 6, 10, 17, 18, 19, 20, 26, 27, 30, 32, 33, 34, 37, 39, 40}) {
    SCOPED_TRACE(code);
    DevicesHeld<CBehavior> b(CreateBehaviorByType(code, "P1"));
    b->Retain();
    auto& p = dynamic_cast<CPrimitiveBehavior&>(*b);
    // The controlled sources never hold a model.
    const bool sourceKind = code >= 17 && code <= 20;
    if (!sourceKind) p.SetProcessModel(model.get());
    if (auto* s = dynamic_cast<CVoltageControlledSource*>(&p)) {
      s->controller = "X";
      s->gainValue.SetText("3");
      s->posNode = "a";
      s->negNode = "b";
    }
    if (auto* s = dynamic_cast<CCurrentControlledSource*>(&p)) {
      s->controller = "X";
      s->gainValue.SetText("3");
    }
    if (auto* s = dynamic_cast<CSwitchBehavior*>(&p)) s->controller = "R1";
    if (auto* s = dynamic_cast<CASRCBehavior*>(&p)) s->equation = "v = 1";
    if (auto* s = dynamic_cast<CPassiveBehavior*>(&p)) s->fullModel = 1;
    DevicesHeld<CBehavior> copy(static_cast<CBehavior*>(b->Clone()));
    copy->Retain();
    EXPECT_EQ(typeid(*copy), typeid(*b));
    EXPECT_EQ(copy->GetText(), b->GetText());
    // The same pointer: the clone shares the model and does not copy it.
    EXPECT_EQ(copy->processModel, b->processModel);
    EXPECT_EQ(dynamic_cast<CPrimitiveBehavior&>(*copy).GetDependentSourceKind(), 4);
    EXPECT_EQ(copy->processModel == nullptr, sourceKind);
  }
}

// These texts are the stored form of a behaviour, so names, order and blanks must stay exactly as
// they are, even the double blank after negNode. Each block is the class tag, the common text,
// then the fields of the class. The equation is stored under the name expression, and the current
// switch adds nothing of its own.
TEST(PrimitiveFamily, TheTextBlocks) {
  Circuit c;
  auto& g = c.Add<CVCCSBehavior>(17, "G1");
  g.controller = "X";
  g.posNode = "a";
  g.negNode = "b";
  g.gainValue.SetText("2");
  const std::string common = g.GetCommonText();
  EXPECT_EQ(g.GetText(), "(VCCSBehavior " + common + "(prop controller \"X\") (prop gain " +
                             g.gainValue.WriteParseTree() +
                             ")(prop posNode \"a\") (prop negNode  \"b\"))\n");
  auto& e = c.Add<CVCVSBehavior>(18, "E1");
  // Searching backwards from position 0 can match only at the start, which makes this a test of
  // the prefix.
  EXPECT_EQ(e.GetText().rfind("(VCVSBehavior (prop DeviceType \"VCVS\")", 0), 0u);
  auto& f = c.Add<CCCCSBehavior>(19, "F1");
  f.controller = "V1";
  EXPECT_EQ(f.GetText(), "(CCCSBehavior " + f.GetCommonText() +
                             "(prop controller \"V1\") (prop gain " + f.gainValue.WriteParseTree() +
                             "))\n");
  auto& h = c.Add<CCCVSBehavior>(20, "H1");
  EXPECT_EQ(h.GetText().rfind("(CCVSBehavior ", 0), 0u);
  auto& s = c.Add<CSwitchBehavior>(33, "S1");
  s.controller = "R1";
  EXPECT_EQ(s.GetText(), "(SwitchBehavior " + s.GetCommonText() + "(prop controller \"R1\"))\n");
  auto& w = c.Add<CCSwitchBehavior>(34, "W1");
  EXPECT_EQ(w.GetText(), "(CSwitchBehavior " + w.GetCommonText() + ")\n");
  auto& b = c.Add<CASRCBehavior>(39, "B1");
  b.equation = "i = 2 * v(1)";
  EXPECT_EQ(b.GetText(),
            "(ASRCBehavior " + b.GetCommonText() + "(prop expression \"i = 2 * v(1)\"))\n");
}

// Controller, nodes and gain are taken over, while the identity stays: E2 keeps its reference
// name. The result is the target itself, so calls can be chained.
TEST(PrimitiveFamily, AssignSourceFieldsCopiesOnlyTheClassFields) {
  Circuit c;
  auto& a = c.Add<CVCVSBehavior>(18, "E1");
  auto& b = c.Add<CVCVSBehavior>(18, "E2");
  a.controller = "R1";
  a.posNode = "p";
  a.negNode = "n";
  a.gainValue.SetText("5");
  EXPECT_EQ(b.AssignSourceFields(a), &b);
  EXPECT_EQ(b.controller, "R1");
  EXPECT_EQ(b.negNode, "n");
  EXPECT_EQ(b.gainValue.GetText(), "5");
  EXPECT_EQ(b.refname, "E2");
  auto& h = c.Add<CCCVSBehavior>(20, "H1");
  auto& h2 = c.Add<CCCVSBehavior>(20, "H2");
  h.controller = "V1";
  h2.AssignSourceFields(h);
  EXPECT_EQ(h2.controller, "V1");
}

}  // namespace
}  // namespace skemora
