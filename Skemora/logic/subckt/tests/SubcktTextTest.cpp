// The subcircuit text of a digital subcircuit model: what the reader builds from a text, the
// model's own form and the nested form, a copy and a join, and the inner circuit run through
// the document's logic run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogicCircuit.h"
#include "common/SexprTokens.h"
#include "platform/TestSupport.h"
#include "skemora/CWire.h"
#include "skemora/GateModels.h"
#include "skemora/ModelContext.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// The classes are registered before the parse, which needs them to turn a cell type into a device.
// Tests call this several times in one run, so registering must be repeatable.
std::unique_ptr<TSubcktModel> Read(const std::string& text) {
  RegisterLogicModels();
  auto model = std::make_unique<TSubcktModel>();
  model->SetText(text);
  model->ParseText(false);
  return model;
}

// Null if there is no such pin or it isn't a TModelPin, since a dynamic_cast of null gives null.
TModelPin* PinOf(CDigitalModel* model, const std::string& name) {
  return dynamic_cast<TModelPin*>(model->FindModelPin(name));
}

// The instance lists its own pins here, so its input is called A and the nets refer to it by that
// name.
const char* kInverterTextBody =
    "(Interface (port A) (port Y))"
    "(instance U1 (cellRef (string Inverter 7404)) (Interface (port A (Direction In)) (port Y "
    "(Direction Out))))"
    "(net N1 (joined (portRef A) (portRef A (instanceRef U1))))"
    "(net N2 (joined (portRef Y (instanceRef U1)) (portRef Y)))"
    ")";

// The same with the inverter's own input pin "In", for a run.
const char* kInverterBody =
    "(Interface (port A) (port Y))"
    "(instance U1 (cellRef (string Inverter 7404)))"
    "(net N1 (joined (portRef A) (portRef In (instanceRef U1))))"
    "(net N2 (joined (portRef Y (instanceRef U1)) (portRef Y)))"
    ")";

TEST(SubcktText, APortAndAnInstancePinOnOneNetBecomeItsInnerWireAndItsWire) {
  auto model = Read("(subckt INV1 (Interface (port A) (port Y))"
                    "(instance U1 (cellRef (string Inverter 7404)))"
                    "(net N1 (joined (portRef A) (portRef Y (instanceRef U1)))))");
  ASSERT_EQ(model->WireCount(), 1);
  CWire* n1 = model->Wire(0);
  EXPECT_EQ(n1->GetName(), "N1");
  auto* a = PinOf(model.get(), "A");
  ASSERT_NE(a, nullptr);
  // A port has two sides. The net inside the subcircuit goes into subWire, with its index and
  // name, while a pin of an inner device takes the same net as its ordinary wire.
  EXPECT_EQ(a->subWire, n1);
  EXPECT_EQ(a->subNetIndex, 0);
  EXPECT_EQ(a->subNetName, "N1");
  ASSERT_EQ(model->SubModelCount(), 1);
  TModelPin* y = PinOf(model->SubModel(0), "Y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->wire, n1);
  EXPECT_EQ(y->netIndex, 0);
  EXPECT_TRUE(n1->HasModelPin(a));
  EXPECT_TRUE(n1->HasModelPin(y));
  EXPECT_EQ(model->title, "INV1");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(SubcktText, PortAttributesAndInstancePropertiesReachTheDevice) {
  struct Case {
    const char* port;
    int direction;
    const char* riseTime;
    int inverted, dynamic;
  };
  // Directions In, Out and Bi become 0, 1 and 2. An empty rise time means the text gives none. The
  // IC property of the last case must leave all the checked fields at their defaults.
  const Case cases[] = {
      {"(port A (Direction In)(Property Tplh 12n)(Property inverted))", 0, "12n", 1, 0},
      {"(port A (Direction Out)(Property dynamic))", 1, "", 0, 1},
      {"(port A (Direction Bi)(Property IC 1))", 2, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    // Each port is closed in itself; the parenthesis after it ends the Interface. The nested list
    // in the Text property must be passed over as one block, or its inner parentheses would end
    // the instance too early.
    auto model = Read(std::string("(subckt S (instance U1 (cellRef (string Nand 7400)) (Interface ") +
                      c.port + ") (Property capIn 5p) (Property Text (A (B)))))");
    ASSERT_EQ(model->SubModelCount(), 1);
    CDigitalModel* device = model->SubModel(0);
    EXPECT_NE(dynamic_cast<TAnd*>(device), nullptr);
    EXPECT_EQ(device->classID, 58);
    EXPECT_EQ(device->refname, "U1");
    EXPECT_EQ(device->CapIn.GetText(), "5p");
    TModelPin* a = PinOf(device, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->direction, c.direction);
    // The first character decides: "12n" is expected as written, and for "" the expected value is
    // the default, 10e-9.
    EXPECT_EQ(a->delays.riseTime.GetText(), *c.riseTime ? c.riseTime : "10e-9");
    EXPECT_EQ(a->isInverted, c.inverted);
    EXPECT_EQ(a->isDynamic, c.dynamic);
    EXPECT_EQ(a->isTriState, 0);
    EXPECT_EQ(a->isOpenCollector, 0);
  }
}

TEST(SubcktText, TheTextPropertyHandsItsWholeBlockToTheDevice) {
  // The PLD class has a registration of its own, needed before the text is read so that the cell
  // type PLD gives a TPLDmodel.
  RegisterPldModel();
  auto model = Read("(subckt S (instance U1 (cellRef PLD) (Interface (port A (Direction In)))"
                    " (Property PLDtype 2) (Property Text (A (B)))) (subckt X1 (dbname INNER)))");
  ASSERT_EQ(model->SubModelCount(), 2);
  auto* pld = dynamic_cast<TPLDmodel*>(model->SubModel(0));
  ASSERT_NE(pld, nullptr);
  // The value is kept as the raw block with its own parentheses, not as parsed pieces.
  EXPECT_EQ(pld->text, "(A (B))");
  EXPECT_EQ(pld->GetModelPinCount(), 1);
  auto* nested = dynamic_cast<TSubcktModel*>(model->SubModel(1));
  ASSERT_NE(nested, nullptr);
  // In a nested subcircuit the name after the keyword is the reference name and dbname gives the
  // title. At the top level, "(subckt INV1" makes INV1 the title.
  EXPECT_EQ(nested->title, "INNER");
  EXPECT_EQ(nested->refname, "X1");
  EXPECT_EQ(nested->parent, model.get());
}

TEST(SubcktText, OnlyTheFourCircuitKeywordsOpenATextAndNamesMayHoldBlanks) {
  struct Case {
    const char* text;
    bool message;
    const char* title;
  };
  // Each keyword is known in lower case and with a capital first letter only. In "(SUBCKT A)" the
  // word isn't a keyword, so it is itself taken as the name: the title becomes SUBCKT and the
  // message appears. A name with blanks needs the (string ...) block.
  const Case cases[] = {
      {"(subckt A)", false, "A"},
      {"(Subckt A)", false, "A"},
      {"(circuit A)", false, "A"},
      {"(Circuit A)", false, "A"},
      {"(SUBCKT A)", true, "SUBCKT"},
      {"(subckt (string my name))", false, "my name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The messages are shared and would add up from case to case.
    Messages().Clear();
    auto model = Read(c.text);
    EXPECT_EQ(Messages().Contains(kCircuitNameFirst), c.message);
    EXPECT_EQ(model->title, c.title);
  }
}

TEST(SubcktText, APortNamedTwiceGivesOnePinAndASecondReadingAddsNone) {
  // Port names are matched without regard to case, so A and a are one pin, and with B there are
  // two.
  auto model = Read("(subckt S (Interface (port A) (port a) (port B)))");
  EXPECT_EQ(model->GetModelPinCount(), 2);
  // Reading the same text again must find the existing pins by name, or the count would grow to 4.
  model->ParseText(false);
  EXPECT_EQ(model->GetModelPinCount(), 2);
}

TEST(SubcktText, NestingDeeperThanTheLimitStopsTheReadingWithOneMessage) {
  std::string text = "(subckt TOP ";
  // Builds X0 to X64, each inside the one before, 65 levels below TOP. The loop after it closes
  // them, and one last parenthesis closes TOP.
  for (int i = 0; i < 65; ++i) text += "(subckt X" + std::to_string(i) + " ";
  for (int i = 0; i < 65; ++i) text += ")";
  text += ")";
  auto model = Read(text);
  int shown = 0;
  // The comparison adds 1 for each message equal to the limit text, so other messages don't count.
  // Exactly one is expected: the levels being left must not repeat it.
  for (const std::string& t : Messages().Texts()) shown += t == kNestingTooDeep;
  EXPECT_EQ(shown, 1);
  // TOP directly holds X0 alone; the deeper levels hang below that one.
  EXPECT_EQ(model->SubModelCount(), 1);
}

TEST(SubcktText, AnUnknownCellTypeIsShownOncePerTypeAndGivesAPlainModel) {
  auto model = Read("(subckt S (instance U1 (cellRef Gizmo)) (instance U2 (cellRef Gizmo)))");
  ASSERT_EQ(model->SubModelCount(), 2);
  // An unknown type still gives a sub model, so the instance isn't lost and pins and nets have
  // something to refer to.
  EXPECT_EQ(model->SubModel(0)->GetModelClassName(), kPlainDigitalModel);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Texts().front(), "Unknown cell type Gizmo in subcircuit S");
}

TEST(SubcktText, TheOwnFormIsWrittenAndReadsBackToTheSameText) {
  // The terminator is a shared setting used when the text is written, so it must be set before the
  // comparison with "\r\n" texts.
  Context().netlistLineTerminator = "\r\n";
  auto model = Read(std::string("(subckt INV1 ") + kInverterTextBody);
  const std::string text = model->GetSubcircuitText();
  EXPECT_EQ(text.rfind("(subckt INV1\r\n(dbname INV1)\r\n(Interface \r\n(port A)\r\n(port Y)\r\n)"
                       "\r\n\r\n(instance U1\r\n(cellRef (string Inverter 7404))\r\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("(net N1\r\n(joined\r\n(portRef A)\r\n(portRef A (instanceRef U1))\r\n))\r\n"),
            std::string::npos)
      << text;
  // A second model is built from the written text and must write the same text, so nothing is lost
  // or added on the way through.
  auto again = Read(text);
  EXPECT_EQ(again->GetSubcircuitText(), text);
}

TEST(SubcktText, TheNestedFormKeepsTheTextAfterTheCircuitName) {
  Context().netlistLineTerminator = "\r\n";
  TSubcktModel model;
  model.title = "INV1";
  model.SetRefName("X1");
  // The text is set but not parsed, so the nested form is made from the text alone. The head
  // "(Circuit C1" gives way to X1 and its dbname line, and the rest is kept to the byte. The empty
  // line in the result is the line break that followed C1.
  model.SetText("(Circuit C1\r\n(Interface (port A)))");
  EXPECT_EQ(model.GetEdifInstanceText({}),
            "(subckt X1\r\n(dbname INV1)\r\n\r\n(Interface (port A)))");
}

TEST(SubcktText, AnUnnamedWireTakesItsPositionAndANameWithABlankIsAStringBlock) {
  auto model = Read(std::string("(subckt INV1 ") + kInverterTextBody);
  CWire* wire = model->Wire(1);
  // With its name gone, the wire at index 1 is written as net 1, and that name is also stored back
  // in the wire.
  wire->SetPlainName("");
  model->SubModel(0)->SetRefName("U 1");
  const std::string text = wire->WriteNetText(model.get(), {});
  EXPECT_EQ(text, "(net 1\r\n(joined\r\n(portRef Y (instanceRef (string U 1)))\r\n(portRef Y)\r\n))\r\n");
  EXPECT_EQ(wire->GetName(), "1");
  EXPECT_NE(model->GetSubcircuitText().find("(instance (string U 1)"), std::string::npos);
}

TEST(SubcktText, RereadingTheNetsKeepsTheSubModels) {
  auto model = Read(std::string("(subckt INV1 ") + kInverterBody);
  CDigitalModel* device = model->SubModel(0);
  model->RereadNets(false);
  ASSERT_EQ(model->SubModelCount(), 1);
  // Compares addresses: the device must be the same object, not an equal one built anew. Its pins
  // must then point to the wires the second reading left in the list.
  EXPECT_EQ(model->SubModel(0), device);
  ASSERT_EQ(model->WireCount(), 2);
  EXPECT_EQ(PinOf(device, "In")->wire, model->Wire(0));
  EXPECT_EQ(model->GetModelPin(0)->subWire, model->Wire(0));
}

TEST(SubcktText, ANetOfPortsAloneNamesNoInstance) {
  // Both pins on this net are ports of the subcircuit itself, so each portRef is written without
  // an instanceRef.
  auto model = Read("(subckt THRU (Interface (port A) (port B)) (net N1 (joined (portRef A) (portRef B))))");
  EXPECT_EQ(model->Wire(0)->WriteNetText(model.get(), {}),
            "(net N1\r\n(joined\r\n(portRef A)\r\n(portRef B)\r\n))\r\n");
}

// The circuit text carries the subcircuit text, quoted, and its reading gives it back: the model
// read from it builds the same inner circuit.
TEST(SubcktModel, TheCircuitTextCarriesTheSubcircuitTextBack) {
  auto model = Read(std::string("(subckt INV1 ") + kInverterBody);
  const std::string property = model->ExtraPropertyText();
  EXPECT_EQ(property, "(prop Text " + common::QuoteString(model->subcktText) + ")");
  TSubcktModel read;
  const std::string open = "(prop Text ";
  ASSERT_EQ(property.rfind(open, 0), 0u);
  // The quoted text as the circuit text reader takes it: the quotes off, \" and \\ undone.
  const std::string quoted = property.substr(open.size() + 1, property.size() - open.size() - 3);
  std::string text;
  // A backslash is dropped and the character after it taken as it is, so an escaped quote or
  // backslash can't be mistaken for another escape.
  for (std::size_t i = 0; i < quoted.size(); ++i) text += quoted[i] == '\\' ? quoted[++i] : quoted[i];
  // The property is written as Text and handed over here as text, so the name must be accepted in
  // lower case.
  EXPECT_TRUE(read.SetTextProperty("text", text));
  EXPECT_EQ(read.subcktText, model->subcktText);
  read.ParseText(false);
  EXPECT_EQ(read.SubModelCount(), 1);
  EXPECT_EQ(read.WireCount(), 2);
  // A model without a subcircuit text writes no property at all, not an empty one.
  EXPECT_EQ(TSubcktModel().ExtraPropertyText(), "");
}

TEST(SubcktModel, ACopyHasNoInnerCircuitAndTheSameTexts) {
  auto model = Read(std::string("(subckt INV1 (dbname LIB) (pathName p.cir) ") + kInverterTextBody);
  ASSERT_EQ(model->SubModelCount(), 1);
  // Clone returns a bare pointer of a base type that the caller owns, so it goes straight into a
  // unique_ptr.
  std::unique_ptr<TSubcktModel> copy(static_cast<TSubcktModel*>(model->Clone()));
  EXPECT_EQ(copy->SubModelCount(), 0);
  EXPECT_EQ(copy->WireCount(), 0);
  // The copy carries the text but not what was built from it. With parsed at 0 it counts as
  // unread, and ParseText must run before it has an inner circuit.
  EXPECT_EQ(copy->parsed, 0);
  EXPECT_EQ(copy->subcktText, model->subcktText);
  EXPECT_EQ(copy->pathName, "p.cir");
  EXPECT_EQ(copy->dbName, "LIB");
  // Start values that differ from the expected -2 and 0 show that the call really writes both
  // outputs.
  std::int16_t level = 1, strength = 3;
  copy->GetPinOutput(*copy->GetModelPin(0), level, strength);
  EXPECT_EQ(level, -2);
  EXPECT_EQ(strength, 0);
  // The dash, the dot and the blank each become an underscore.
  copy->title = "my-sub.v 2";
  EXPECT_EQ(copy->GetSourceModelText(), "my_sub_v_2");
}

TEST(SubcktModel, JoiningWithoutOuterWiresLinksEachPortToItsInnerWire) {
  auto model = Read(std::string("(subckt INV1 ") + kInverterTextBody);
  // False is the normal answer here and doesn't mean the join failed: with no outer wire, each
  // port takes its inner net as its wire.
  EXPECT_FALSE(model->JoinInterfaceWires());
  EXPECT_EQ(model->GetModelPin(0)->wire, model->Wire(0));
  EXPECT_EQ(model->GetModelPin(1)->wire, model->Wire(1));
}

TEST(SubcktModel, TheListingNamesTheModelAndCountsTheLevelOnFromOne) {
  auto model = Read(std::string("(subckt INV1 ") + kInverterTextBody);
  model->SetRefName("X1");
  // The argument counts from 0 and the printed level from 1.
  EXPECT_EQ(model->GetListing(0).rfind(
                "subcircuit name: X1\nsubcircuit title: INV1\nlevel: 1\nSubcircuit Pins\n", 0),
            0u);
}

// An inverter inside a subcircuit between a stimulus and a probe wire: joined to the outer
// wires, its output follows the input through the document's run.
TEST(SubcktModel, AnInnerInverterRunsOnTheOuterWiresOnceJoined) {
  testing::LogicCircuit circuit;
  auto* source = circuit.Source("S1", 1, {{100, 1}, {1100, 0}});
  auto* model = new TSubcktModel;
  model->SetText(std::string("(subckt INV1 ") + kInverterBody);
  model->ParseText(false);
  circuit.Add(model, "X1");
  // The outer wires have to exist before the interface is joined, since joining puts them in place
  // of the inner nets.
  CWire* in = circuit.Join({source->Out(0), PinOf(model, "A")});
  CWire* out = circuit.Join({PinOf(model, "Y")});
  EXPECT_FALSE(model->JoinInterfaceWires());
  // The inner device's pins now hold the outer wires themselves, so levels pass through without
  // being copied between an inner and an outer net.
  EXPECT_EQ(PinOf(model->SubModel(0), "In")->wire, in);
  EXPECT_EQ(PinOf(model->SubModel(0), "Y")->wire, out);
  circuit.doc.m_stepInterval.SetInteger(1000);
  circuit.doc.ResetDigitalSimulation(0);
  std::vector<int> levels;
  for (int step = 0; step < 3; ++step) {
    circuit.doc.AdvanceTime();
    levels.push_back(out->logicState);
  }
  // The input rises at 100 and falls at 1100, and a step is 1000. The first step ends after the
  // rise, so the inverter gives 0; the second and third end after the fall and give 1.
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 1}));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Two NANDs in subcircuit X1, joined by an inner net N3 and to the ports by N1 and N2: the
// EDIF pieces give one NAND cell, both inner instances and only the inner net, named after
// the subcircuit.
TEST(SubcktEdif, OneCellPerInnerModelAndOnlyTheNetsNoPortTouches) {
  auto model = Read(
      "(subckt PAIR (Interface (port A) (port Y))"
      "(instance U1 (cellRef (string Nand 7400))) (instance U2 (cellRef (string Nand 7400)))"
      "(net N1 (joined (portRef A) (portRef A (instanceRef U1))))"
      "(net N2 (joined (portRef Y (instanceRef U2)) (portRef Y)))"
      "(net N3 (joined (portRef Y (instanceRef U1)) (portRef A (instanceRef U2)))))");
  model->SetRefName("X1");
  CBehavior::EdifCellMap written;
  std::string cells;
  // The map remembers which cells have been written. U1 and U2 are both Nand 7400, so the second
  // finds its cell there and adds no text.
  model->WriteEdifDependentCells(written, cells);
  EXPECT_EQ(written.size(), 1u);
  std::size_t count = 0;
  // Searching on from at + 1 counts each "(cell " once.
  for (std::size_t at = cells.find("(cell "); at != std::string::npos; at = cells.find("(cell ", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << cells;
  std::string instances;
  model->WriteEdifInstance(instances);
  EXPECT_NE(instances.find("(instance U1 "), std::string::npos) << instances;
  EXPECT_NE(instances.find("(instance U2 "), std::string::npos) << instances;
  EXPECT_EQ(instances.find("X1_Net0"), std::string::npos) << instances;
  EXPECT_EQ(instances.find("X1_Net1"), std::string::npos) << instances;
  // The number is the wire's index in the model, not a count of the nets written. N1 and N2 touch
  // ports and are left out, but N3 at index 2 is still called X1_Net2.
  EXPECT_NE(instances.find("(net X1_Net2\n"), std::string::npos) << instances;
  EXPECT_NE(instances.find("(portRef Y (instanceRef U1))"), std::string::npos) << instances;
}

}  // namespace
}  // namespace skemora
