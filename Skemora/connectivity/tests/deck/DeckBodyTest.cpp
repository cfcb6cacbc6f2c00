/*
 * Builds small circuits in code, asks the document for its deck body through GetDeckBody and its
 * variants, and compares the text: subcircuit definitions, tables, main circuit, then model lines.
 * The tests start from BodyRcCircuit and add parts whose behaviours are doubles with chosen text
 * and kinds, so that a line in the body can be traced to one setting. Messages land in a recorder
 * outside the circuit, so a test that provokes one and then checks again clears the recorder in
 * between. Objects a test retains for itself are released again at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CircuitBuilder.h"
#include "platform/TestSupport.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using namespace decktest;

std::vector<std::string> BodyTexts() { return platform::testing::Messages().Texts(); }

// Sets the text of the value with the given id. The cast is unchecked, so b must be a primitive
// behaviour. ASSERT_NE leaves just this helper: after a missing id the calling test runs on with
// the value unset.
void SetValue(CBehavior* b, int id, const std::string& text) {
  CValue* v = static_cast<CPrimitiveBehavior*>(b)->FindParamValue(id);
  ASSERT_NE(v, nullptr);
  v->SetText(text);
}

// A shared behaviour (a macro-model) with a definition of its own.
class SharedBehavior : public CBehavior {
 public:
  explicit SharedBehavior(std::string definition) : definition_(std::move(definition)) {
    modelClass = kBehaviorMacroModel;
  }
  CElementInList* Clone() const override { return new SharedBehavior(*this); }
  std::string GetDefinitionText(int) override { return definition_; }
  std::string WriteDeviceParams(int, bool, bool) override { return title; }

 private:
  std::string definition_;
};

// A behaviour of chosen kinds and a chosen text.
class KindBehavior : public CBehavior {
 public:
  CElementInList* Clone() const override { return new KindBehavior(*this); }
  bool IsVoltageSource() const override { return voltageSource; }
  // The table text doubles as the switch: filling it makes HasTable true and supplies the
  // definition, so the two cannot disagree.
  bool HasTable() const override { return !table.empty(); }
  std::string GetDefinitionText(int) override { return table; }
  bool IsSubcktPort() const override { return subcircuitPort; }
  bool IsCodeModel() const override { return codeModel; }
  std::string GetDataText() const override { return data; }
  // A double is an ordinary device unless silent is set, so by default its tail can appear on a
  // part line.
  bool IsOrdinaryDevice() const override { return !silent; }
  std::string WriteDeviceParams(int, bool, bool) override { return tail; }
  bool voltageSource = false;
  bool subcircuitPort = false;
  bool codeModel = false;
  bool silent = false;
  std::string table;
  std::string data;
  std::string tail;
};

// A part that is a port by class, with the direction left to two flags that both start false.
// Circuit::Part makes plain CPart objects, so tests set these up by hand: name, behaviour, place
// in the part list and the reference that goes with it.
class PortPart : public CPart {
 public:
  using CPart::CPart;
  bool IsInputPort() const override { return input; }
  bool IsOutputPort() const override { return output; }
  bool IsPortPart() const override { return true; }
  bool input = false;
  bool output = false;
};

// Ground, V1 from "in" to ground, R1 from "in" to "out", C1 from "out" to ground.
struct BodyRcCircuit : Circuit {
  // The wires are member initialisers, so they exist before the constructor body connects parts to
  // them. The base class is complete by then, including the map that Wire fills. New wires also
  // need to be declared here, ahead of the parts.
  CWire* ground = Wire("0");
  CWire* in = Wire("in");
  CWire* out = Wire("out");
  BodyRcCircuit() {
    Part("GND1", Device(kGround, "GND1"), {{"g", "g", ground}});
    CBehavior* v = Device(kVSource, "V1");
    Part("V1", v, {{"+", "+", in}, {"-", "-", ground}});
    CBehavior* r = Device(kResistor, "R1");
    SetValue(r, 1, "1k");
    Part("R1", r, {{"1", "1", in}, {"2", "2", out}});
    CBehavior* c = Device(kCapacitor, "C1");
    SetValue(c, 1, "1u");
    Part("C1", c, {{"1", "1", out}, {"2", "2", ground}});
  }
};

TEST(DeckBody, TheFullBodyOfAnRcCircuit) {
  BodyRcCircuit c;
  // Parts appear in list order and GND1 gives no line. The exact comparison pins the spacing too:
  // two blanks after a node, a trailing blank after the R1 and C1 values and none after V1. With
  // no definitions or tables, two line breaks come before the main circuit header.
  EXPECT_EQ(
      c.doc.GetDeckBody(true, false, 0, true, false),
      "\r\n\r\n***** main circuit\r\nV1 in  0  1\r\nR1 in  out  1k \r\nC1 out  0  1u \r\n\r\n");
  EXPECT_TRUE(BodyTexts().empty());
}

TEST(DeckBody, SharedDefinitionsComeLastToFirstAndUnusedOnesAreLeftOut) {
  BodyRcCircuit c;
  auto* first = new SharedBehavior(".subckt FIRST a b\r\n.ends");
  auto* second = new SharedBehavior(".subckt SECOND a b\r\n.ends");
  auto* unused = new SharedBehavior(".subckt UNUSED a b\r\n.ends");
  for (CBehavior* b : {static_cast<CBehavior*>(first), static_cast<CBehavior*>(second),
                       static_cast<CBehavior*>(unused)})
    CCktDoc::AddToSharedList(c.doc.m_sharedBehaviors, b);
  // Still held elsewhere, so the purge keeps it.
  unused->Retain();
  // Being the behaviour of a part is what makes a definition used. The list holds first, second,
  // unused, and the body gives SECOND before FIRST although X1 comes before X2.
  c.Part("X1", first, {{"a", "a", c.in}, {"b", "b", c.out}});
  c.Part("X2", second, {{"a", "a", c.in}, {"b", "b", c.out}});
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  // rfind with position 0 can match at the start of the body alone, so a result of 0 means that
  // the body begins with this text. The same form is used for the other prefix checks.
  EXPECT_EQ(body.rfind("\r\n***** subcircuit definitions\r\n\r\n.subckt SECOND a b\r\n.ends"
                       "\r\n.subckt FIRST a b\r\n.ends\r\n\r\n***** main circuit",
                       0),
            0u)
      << body;
  EXPECT_EQ(body.find("UNUSED"), std::string::npos);
  // Gives back the test's own reference, after the last body that needed the behaviour to survive
  // the purge.
  unused->Release();
}

TEST(DeckBody, AListOfUnusedSharedBehavioursStillGivesItsHeader) {
  BodyRcCircuit c;
  auto* unused = new SharedBehavior(".subckt UNUSED a b\r\n.ends");
  CCktDoc::AddToSharedList(c.doc.m_sharedBehaviors, unused);
  unused->Retain();
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  // The header depends on the list having an entry, not on a definition being written, so it is
  // followed directly by the main circuit header.
  EXPECT_EQ(body.rfind("\r\n***** subcircuit definitions\r\n\r\n\r\n***** main circuit\r\n", 0), 0u)
      << body;
  unused->Release();
}

TEST(DeckBody, TablesComeBeforeTheMainCircuitAndTheirPartsStillWriteALine) {
  BodyRcCircuit c;
  auto* nonlinear = new KindBehavior;
  nonlinear->table = ".table R5_table\r\n+ 0 0";
  nonlinear->tail = "V = fit(I(R5), R5_table )";
  c.Part("R5", nonlinear, {{"1", "1", c.in}, {"2", "2", c.out}});
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_EQ(body.rfind("\r\n***** table definitions\r\n\r\n.table R5_table\r\n+ 0 0"
                       "\r\n\r\n***** main circuit",
                       0),
            0u)
      << body;
  // The table does not replace the device line: R5 is still written with its nodes, and the tail
  // follows the last node after one blank.
  EXPECT_NE(body.find("\r\nR5 in  out V = fit(I(R5), R5_table )\r\n"), std::string::npos) << body;
}

TEST(DeckBody, ModelLinesFollowInListOrderForUsedModelsOnly) {
  BodyRcCircuit c;
  auto* type = new CPrimitiveModelType;
  type->name = "D";
  type->parentModelName = "D";
  type->modelClass = 2;
  type->identifiers = {"d"};
  auto definition = std::make_unique<CParmDefn>();
  definition->name = "is";
  definition->type = kParmSet | kParmAsk | kParmReal;
  definition->isInput = 1;
  definition->paramID = 1;
  definition->modelType = "Process";
  type->definitions.push_back(std::move(definition));
  // The test keeps its own reference to the type while the models and diodes use it, and releases
  // it in the last line.
  type->Retain();
  // Makes a model and appends it to the document's process models. The type has to be set and the
  // values rebuilt before GetValue(0) is asked for, because the value belongs to the definition
  // given by the type.
  const auto model = [&](const std::string& name, const std::string& is) {
    auto* m = new CPrimitiveModel;
    m->SetTitle(name);
    m->SetModelType(type);
    m->modelClass = 2;
    m->RebuildValues();
    m->GetValue(0)->SetText(is);
    CCktDoc::AddToSharedList(c.doc.m_processModels, m);
    return m;
  };
  // The list order is dsecond, dunused, dfirst, while the parts D1 and D2 use dfirst and dsecond
  // in that order. The two orders differ on purpose, so the body shows which of them the model
  // lines follow.
  CPrimitiveModel* second = model("dsecond", "2e-14");
  CPrimitiveModel* unused = model("dunused", "3e-14");
  // Without this reference the purge would remove the model, and its absence from the body would
  // say nothing about the check for use.
  unused->Retain();
  CPrimitiveModel* first = model("dfirst", "1e-14");
  for (auto [name, m] : {std::pair{"D1", first}, std::pair{"D2", second}}) {
    CBehavior* d = Circuit::Device(kDiode, name);
    d->SetProcessModel(m);
    c.Part(name, d, {{"A", "A", c.out}, {"K", "K", c.ground}});
  }
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  const std::size_t atSecond = body.find("\r\n.model dsecond d ");
  const std::size_t atFirst = body.find("\r\n.model dfirst d ");
  EXPECT_NE(atSecond, std::string::npos) << body;
  EXPECT_NE(atFirst, std::string::npos) << body;
  EXPECT_LT(atSecond, atFirst) << body;
  EXPECT_EQ(body.find("dunused"), std::string::npos) << body;
  // D2 is the last part, so this also fixes the place of the model lines: one empty line after the
  // main circuit.
  EXPECT_NE(body.find("\r\nD2 out  0 dsecond \r\n\r\n.model dsecond"), std::string::npos) << body;
  unused->Release();
  type->Release();
}

TEST(DeckBody, GroundBusAndOutputPortWriteNothingWhileInputPortsAndCodeModelsWriteAnEmptyLine) {
  BodyRcCircuit c;
  auto* output = new PortPart(&c.doc);
  output->SetRefName("OUT1");
  output->output = true;
  // The behaviour stays an ordinary device with a tail of its own, so a missing line is owed to
  // the part being an output port.
  auto* ob = new KindBehavior;
  ob->tail = "output port";
  output->SetBehavior(ob);
  output->AddToList(c.doc.parts);
  output->Retain();
  auto* input = new PortPart(&c.doc);
  input->SetRefName("IN1");
  input->input = true;
  auto* ib = new KindBehavior;
  ib->silent = true;
  CBehPin* pins[3];
  for (int k = 0; k < 3; ++k) {
    pins[k] = new CBehPin("p" + std::to_string(k));
    pins[k]->SetListIndex(ib->pins.Add(pins[k]));
    pins[k]->Retain();
  }
  // One pin gets its mark in advance, to show that writing the body numbers just the unmarked
  // pins.
  pins[1]->positionMark = 7;
  input->SetBehavior(ib);
  input->AddToList(c.doc.parts);
  input->Retain();
  auto* code = new KindBehavior;
  code->codeModel = true;
  code->silent = true;
  c.Part("A1", code, {{"in", "in", c.in}});

  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_EQ(body.find("output port"), std::string::npos) << body;
  // The input port and the code model part add an empty line each.
  const std::string tail = "C1 out  0  1u \r\n\r\n\r\n\r\n";
  // The plain circuit's body ends with the C1 line and one empty line. Here two more line breaks
  // follow, one from IN1 and one from A1.
  EXPECT_EQ(body.substr(body.size() - tail.size()), tail) << body;
  // The count starts at 1 and passes over the marked pin without using up a number: the marks 0,
  // 7, 0 become 1, 7, 2.
  EXPECT_EQ(pins[0]->positionMark, 1);
  EXPECT_EQ(pins[1]->positionMark, 7);
  EXPECT_EQ(pins[2]->positionMark, 2);
  // The no-source bodies keep output ports.
  EXPECT_NE(c.doc.GetDeckBodyNoSource("none", true, false, 0, true, false).find("output port"),
            std::string::npos);
}

TEST(DeckBody, AnXSpiceSourceInASubcircuitIsReportedAndAPortOfTheSubcircuitLeftOut) {
  BodyRcCircuit c;
  auto* source = new KindBehavior;
  source->codeModel = true;
  source->data = "* time value\r\n0 1";
  source->tail = "source";
  c.Part("U1", source, {{"out", "out", c.in}});
  auto* port = new KindBehavior;
  port->codeModel = true;
  port->subcircuitPort = true;
  port->data = "0 1";
  port->tail = "port";
  c.Part("U2", port, {{"out", "out", c.in}});
  // The last argument says that the body is for a subcircuit. It is the one argument that changes
  // for the second body below.
  const std::string body = c.doc.GetDeckBody(false, false, 0, false, true);
  // The report does not suppress the part: U1 is still written.
  EXPECT_NE(body.find("\r\nU1 in source"), std::string::npos) << body;
  EXPECT_EQ(body.find("port"), std::string::npos) << body;
  // The whole list is compared, so U2, a code model with data like U1, must not be reported when
  // it is a port of the subcircuit.
  EXPECT_EQ(BodyTexts(),
            (std::vector<std::string>{
                "The xspice part U1 cannot be placed in a subcircuit.  This subcircuit "
                "or part will not work correctly."}));
  // Empties the recorder, so that the check at the end sees messages of the second body alone.
  platform::testing::Messages().messages.clear();
  // Outside a subcircuit neither is special.
  const std::string top = c.doc.GetDeckBody(false, false, 0, false, false);
  EXPECT_NE(top.find("\r\nU2 in port"), std::string::npos) << top;
  EXPECT_TRUE(BodyTexts().empty());
}

TEST(DeckBody, ASuffixDecoratesEveryNodeButGroundAndEveryElementName) {
  BodyRcCircuit c;
  EXPECT_EQ(c.doc.GetDeckBodyUsingSuffix("_2", true, false, 0, true, false),
            "\r\n\r\n***** main circuit\r\nV1_2 in_2  0  1\r\nR1_2 in_2  out_2  1k \r\n"
            "C1_2 out_2  0  1u \r\n\r\n");
  // The suffix is held in the document during the call and must be empty again afterwards, or
  // later bodies would be decorated too.
  EXPECT_EQ(c.doc.nodeNameSuffix, "");
  EXPECT_EQ(c.doc.GetDeckBodyUsingSuffix("", true, true, 0, true, false),
            c.doc.GetDeckBody(true, true, 0, true, false));
}

TEST(DeckBody, TheNoSourceBodiesLeaveTheNamedSourceOrTheSourcesBetweenTheNodesOut) {
  BodyRcCircuit c;
  CWire* other = c.Wire("other");
  auto* reversed = new KindBehavior;
  reversed->voltageSource = true;
  reversed->tail = "dc 2";
  // V2 runs from ground to "in", the reverse of V1, to test that the order of the two nodes does
  // not matter.
  c.Part("V2", reversed, {{"+", "+", c.ground}, {"-", "-", c.in}});
  auto* elsewhere = new KindBehavior;
  elsewhere->voltageSource = true;
  elsewhere->tail = "dc 3";
  c.Part("V3", elsewhere, {{"+", "+", other}, {"-", "-", c.ground}});

  // The name matches without regard to case: "v1" leaves V1 out. V2 stays although it lies between
  // the same nodes.
  const std::string noV1 = c.doc.GetDeckBodyNoSource("v1", true, false, 0, true, false);
  EXPECT_EQ(noV1.find("V1 "), std::string::npos) << noV1;
  EXPECT_NE(noV1.find("V2 0  in dc 2"), std::string::npos) << noV1;

  // Both V1 and V2 lie between "in" and ground and go, whichever way round they are; the node name
  // matches in another case as well. V3 shares just the ground node and stays, and R1 stays
  // because it is no voltage source.
  const std::string atNodes =
      c.doc.GetDeckBodyNoSourceAtNodes("IN", "0", true, false, 0, true, false);
  EXPECT_EQ(atNodes.find("V1 "), std::string::npos) << atNodes;
  EXPECT_EQ(atNodes.find("V2 "), std::string::npos) << atNodes;
  EXPECT_NE(atNodes.find("V3 other  0 dc 3"), std::string::npos) << atNodes;
  EXPECT_NE(atNodes.find("R1 in  out  1k "), std::string::npos) << atNodes;

  // Each pair is tested on its own. The first, "in" and "0", takes V2 out, and the second, "0" and
  // "other", takes out V3, whose pins are the other way round.
  const std::string twoPairs =
      c.doc.GetDeckBodyNoSourceAtNodesx2("in", "0", "0", "other", true, false, 0, true, false);
  EXPECT_EQ(twoPairs.find("V3 "), std::string::npos) << twoPairs;
  EXPECT_EQ(twoPairs.find("V2 "), std::string::npos) << twoPairs;
}

TEST(DeckBody, PreparationFinishesTheEditAndPurgesModelsNoPartUses) {
  BodyRcCircuit c;
  testing::CountingCktView view(&c.doc);
  c.doc.AddView(&view);
  auto* orphan = new SharedBehavior(".subckt ORPHAN\r\n.ends");
  CCktDoc::AddToSharedList(c.doc.m_sharedBehaviors, orphan);
  // Sets the error in advance, so that the 0 found afterwards proves a reset.
  Context().netlistError = 1;
  c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_EQ(view.finishedEdits, 1);
  EXPECT_EQ(Context().netlistError, 0);
  int left = 0;
  // Counts the occupied slots and not the list's size, because a removed entry may leave a null
  // slot behind.
  for (CElementInList* e : c.doc.m_sharedBehaviors.Slots()) left += e != nullptr;
  EXPECT_EQ(left, 0);
  // The view is a local that is destroyed before the circuit, so the document must let go of it
  // first.
  c.doc.RemoveView(&view);
}

TEST(DeckBody, ACircuitWhoseNetsCannotBeBuiltGivesNothingAfterTheMessage) {
  for (const bool showErrors : {true, false}) {
    BodyRcCircuit c;
    // A ground part without pins stops the rebuild.
    c.Part("GND2", Circuit::Device(kGround, "GND2"), {});
    // Circuit sets up the nets by hand. The flag makes the body rebuild them, and so reach GND2,
    // where the rebuild stops.
    c.doc.m_bWiresDirty = 1;
    EXPECT_EQ(c.doc.GetDeckBody(true, false, 0, showErrors, false), "");
    const std::vector<std::string> texts = BodyTexts();
    ASSERT_FALSE(texts.empty());
    // The closing message comes with either value of showErrors. Other messages may precede it, so
    // just the last one is compared, and the assertion above keeps back() off an empty list.
    EXPECT_EQ(texts.back(), "Cannot generate deck.  Problem with circuit.") << showErrors;
    platform::testing::Messages().messages.clear();
  }
}

}  // namespace
}  // namespace skemora
