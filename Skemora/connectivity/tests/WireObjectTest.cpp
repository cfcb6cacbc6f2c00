/*
 * Exercises a single net: the text it writes, its links to pins, the names it hands them, and the
 * logic value it settles from its drivers and passes on. Most tests build a small circuit, take
 * wires from its document and then look at both ends of a link, because the wire lists its pins
 * and the pins refer back to it. An internal pin has one wire at a time, while a model pin keeps a
 * list of wires. For logic values, ResolveLogicValue works from the pins to the wire, and
 * UpdateValueFromDriver and PushValueToPins work from the wire to the pins.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "NetCircuit.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"

namespace skemora::nettest {
namespace {

using platform::testing::Messages;

// Both name properties are written even when empty, while the explicit-name flag and the pin
// entries appear only when there is something to write.
TEST(WireObject, AnEmptyWireWritesItsNamesOnly) {
  CWire wire;
  EXPECT_EQ(wire.GetText(), "(wire (prop name \"\") (prop rootname \"\"))\n");
}

TEST(WireObject, AnExplicitWireWritesItsFlagAndEachPinOnce) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  CWire* wire = c.doc.AddWire();
  wire->AddIntPin(c.Pin(r, 1));
  // Adding the same pin again has no effect, so the text holds one entry. That entry gives the pin
  // number from 1 and the index from 0.
  wire->AddIntPin(c.Pin(r, 1));
  wire->explicitName = true;
  EXPECT_EQ(wire->GetIntPins().size(), 1u);
  EXPECT_EQ(wire->GetText(),
            "(wire (prop name \"\") (prop rootname \"\")(prop isexplicitname true)"
            "\n(intpinref (prop partref \"R1\")(prop pinref \"1\") (prop index 0)))\n");
}

TEST(WireObject, TheTextEscapesNamesAndListsModelPins) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  // A model pin is written under its model's title, not its part's name, so the title must be set
  // for the entry to say "Res".
  r->GetBehavior()->title = "Res";
  CWire* wire = c.doc.AddWire();
  wire->SetPlainName("a \"b\"");
  wire->AddModelPin(c.ModelPin(r, 2));
  EXPECT_EQ(wire->GetText(),
            "(wire (prop name \"a \\\"b\\\"\") (prop rootname \"\")"
            "\n(modelpinref (prop model \"Res\")(prop pinref \"2\")))\n");
}

// AddIntPin moves a pin instead of sharing it: joining b also removes the pin from a's list.
// Without that, a would still list a pin that points to b.
TEST(WireObject, AddingAPinTakesItOffItsPreviousWire) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  CWire* a = c.doc.AddWire();
  CWire* b = c.doc.AddWire();
  a->AddIntPin(c.Pin(r, 1));
  b->AddIntPin(c.Pin(r, 1));
  EXPECT_FALSE(a->HasIntPin(c.Pin(r, 1)));
  EXPECT_TRUE(b->HasIntPin(c.Pin(r, 1)));
  EXPECT_EQ(c.Pin(r, 1)->GetWire(), b);
  b->DetachAll();
  EXPECT_EQ(c.Pin(r, 1)->GetWire(), nullptr);
  EXPECT_TRUE(b->GetIntPins().empty());
}

// The copy takes no pins because an internal pin can belong to only one wire, and giving it to the
// copy would take it from the original. The explicit flag is dropped although the name is kept.
TEST(WireObject, ACopyKeepsNameAndNumberButNoPinsAndIsNotExplicit) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  CWire* wire = c.doc.AddWire();
  wire->SetName("out", true);
  wire->SetNodeNumber(4);
  wire->rootName = "root";
  wire->logicState = 1;
  wire->logicStrength = 3;
  wire->AddIntPin(c.Pin(r, 1));
  wire->AddModelPin(c.ModelPin(r, 1));
  // The copy starts with a use count of 0 and is in no list, so the test can own and delete it
  // directly.
  std::unique_ptr<CWire> copy(static_cast<CWire*>(wire->Clone()));
  EXPECT_EQ(copy->GetName(), "out");
  EXPECT_EQ(copy->GetNodeNumber(), 4);
  EXPECT_EQ(copy->rootName, "root");
  EXPECT_EQ(copy->logicState, 1);
  EXPECT_EQ(copy->logicStrength, 3);
  EXPECT_FALSE(copy->explicitName);
  EXPECT_TRUE(copy->GetIntPins().empty());
  EXPECT_TRUE(copy->GetModelPins().empty());
  EXPECT_EQ(copy->GetRefCount(), 0);
  EXPECT_EQ(c.Pin(r, 1)->GetWire(), wire);
}

// Reset returns the computed values to their unset marks: node number -1, value -99999 and logic
// state -2. The logic state starts at 0 here because 0 is a real level and must not be mistaken
// for unset.
TEST(WireObject, ResetKeepsNameAndPins) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  CWire* wire = c.doc.AddWire();
  wire->SetName("n", true);
  wire->AddIntPin(c.Pin(r, 1));
  wire->SetNodeNumber(3);
  wire->value = 2.5;
  wire->rootName = "x";
  wire->logicState = 0;
  wire->Reset();
  EXPECT_EQ(wire->GetName(), "n");
  EXPECT_EQ(wire->GetIntPins().size(), 1u);
  EXPECT_EQ(wire->GetNodeNumber(), -1);
  EXPECT_EQ(wire->value, -99999.0);
  EXPECT_EQ(wire->rootName, "");
  EXPECT_EQ(wire->logicState, -2);
  EXPECT_FALSE(wire->explicitName);
}

TEST(WireObject, NamingReachesThePinsAndOnRequestTheirPartPinRecords) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  for (int i = 0; i < 2; ++i) {
    auto* record = new CMiniPartPin;
    r->AddPartPin(record);
    // The ordinal ties an internal pin to its part-pin record: pin 1 goes with record 0 and pin 2
    // with record 1. Naming the wire on pin 2 may therefore change record 1 only.
    c.Pin(r, i + 1)->modelPinOrdinal = static_cast<std::int16_t>(i);
  }
  CWire* wire = c.doc.AddWire();
  wire->AddIntPin(c.Pin(r, 2));
  wire->SetNodeName("n1", false);
  EXPECT_EQ(c.Pin(r, 2)->nodeName, "n1");
  EXPECT_EQ(r->GetPartPin(1)->m_nodeName, "");
  wire->SetNodeName("n2", true);
  EXPECT_EQ(r->GetPartPin(1)->m_nodeName, "n2");
  EXPECT_EQ(r->GetPartPin(0)->m_nodeName, "");
  // SetName also hands its flag to the pins as 1 or 0, so setting the same name again with false
  // still clears it there.
  wire->SetName("n3", true);
  EXPECT_EQ(c.Pin(r, 2)->nodeName, "n3");
  EXPECT_EQ(c.Pin(r, 2)->explicitName, 1);
  wire->SetName("n3", false);
  EXPECT_EQ(c.Pin(r, 2)->explicitName, 0);
}

// AddModelPin links both sides, and a second call adds nothing. SetWire first takes the pin off
// the wires it had, and a null wire leaves it with none.
TEST(WireObject, ModelPinsLinkBothWaysOrOneWay) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  CBehPin* pin = c.ModelPin(r, 1);
  CWire* a = c.doc.AddWire();
  CWire* b = c.doc.AddWire();
  a->AddModelPin(pin);
  a->AddModelPin(pin);
  EXPECT_EQ(a->GetModelPins().size(), 1u);
  EXPECT_TRUE(pin->HasWire(a));

  // SetWire gives the pin exactly one wire.
  pin->SetWire(b);
  EXPECT_FALSE(a->HasModelPin(pin));
  EXPECT_TRUE(b->HasModelPin(pin));
  EXPECT_EQ(pin->wires, (std::vector<CWire*>{b}));
  pin->SetWire(b);
  EXPECT_EQ(b->GetModelPins().size(), 1u);
  pin->SetWire(nullptr);
  EXPECT_FALSE(b->HasModelPin(pin));
  EXPECT_TRUE(pin->wires.empty());

  // This link is one-way: the wire lists the pin, but the pin does not know the wire. Code that
  // walks from the pin's side will not find it.
  a->AddModelPinRef(pin);
  EXPECT_TRUE(a->HasModelPin(pin));
  EXPECT_FALSE(pin->HasWire(a));
  a->DropModelPin(pin);
  EXPECT_FALSE(a->HasModelPin(pin));

  a->AddModelPin(pin);
  a->DetachModelPins();
  EXPECT_TRUE(a->GetModelPins().empty());
  EXPECT_TRUE(pin->wires.empty());
}

// The wire goes out of scope while its pins live on, so its destructor has to unlink both kinds of
// pin. Otherwise they would keep pointers to a destroyed wire.
TEST(WireObject, ADestroyedWireLeavesItsPins) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  {
    CWire wire;
    wire.AddIntPin(c.Pin(r, 1));
    wire.AddModelPin(c.ModelPin(r, 1));
  }
  EXPECT_EQ(c.Pin(r, 1)->GetWire(), nullptr);
  EXPECT_TRUE(c.ModelPin(r, 1)->wires.empty());
}

// Only pins whose model is a subcircuit are taken off, and they lose their link to the wire as
// well. R1's pin stays in place.
TEST(WireObject, SubcircuitModelPinsAreRemovedAlone) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain);
  CPart* s = c.Part("X1", Kind::Digital);
  c.Behavior(s).subcircuit = true;
  CWire* wire = c.doc.AddWire();
  wire->AddModelPin(c.ModelPin(r, 1));
  wire->AddModelPin(c.ModelPin(s, 1));
  wire->RemoveSubcktModelPins();
  EXPECT_EQ(wire->GetModelPins(), (std::vector<CBehPin*>{c.ModelPin(r, 1)}));
  EXPECT_TRUE(c.ModelPin(s, 1)->wires.empty());
}

TEST(WireObject, PinReferencesRelinkToTheModelPinsTheyName) {
  NetCircuit c;
  CPart* a = c.Part("U1", Kind::Digital, 4);
  CPart* own = c.Part("X1", Kind::Digital, 4);
  // A group size of 2 splits the four model pins into 0-1 and 2-3. For a listed part, group g and
  // pin p give (g - 1) * 2 + p, so group 2, pin 1 is 3.
  c.Behavior(a).groupSize = 2;
  c.Behavior(own).groupSize = 2;
  CWire* wire = c.doc.AddWire();
  wire->AddPinRef(0, 2, 1);   // U1: second group, pin 1 -> model pin 3
  wire->AddPinRef(-1, 2, 0);  // own model, counted from the other group -> model pin 0
  wire->AddPinRef(7, 1, 0);   // no such part: skipped
  wire->RelinkPinRefs({a->GetBehavior()}, own->GetBehavior());
  CBehPin* partPin = a->GetBehavior()->GetModelPin(3);
  CBehPin* ownPin = own->GetBehavior()->GetModelPin(0);
  EXPECT_EQ(wire->GetModelPins(), (std::vector<CBehPin*>{partPin, ownPin}));
  // The two kinds of reference are linked differently: a listed part's pin gets the wire in its
  // single field and its list stays empty, while a pin of the own model gets it in the list.
  EXPECT_EQ(partPin->wire, wire);
  EXPECT_TRUE(partPin->wires.empty());
  EXPECT_EQ(ownPin->wires, (std::vector<CWire*>{wire}));
}

TEST(WireObject, PinReferencesReadFromTheirLegacyRecord) {
  // The length is passed because the data contains zero bytes; without it the string would end at
  // the first one.
  const std::string bytes("\x02\x00\x01\x00\x01\x00\x00\x00\x02\x00\x02\x00\x01\x00", 14);
  {
    platform::Archive ar(bytes);
    CWire wire;
    wire.SetNodeNumber(5);
    wire.ReadPinRefs(ar);
    // Reading the references also clears the node number, which was 5 before.
    EXPECT_EQ(wire.GetNodeNumber(), -1);
    EXPECT_EQ(wire.GetPinRefs(), (std::vector<std::array<std::int32_t, 3>>{{1, 1, 0}, {2, 2, 1}}));
  }
  // Each shorter record, from 0 to 13 bytes, must throw, so a cut record is never taken for a
  // shorter list.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive ar(bytes.substr(0, n));
    CWire wire;
    EXPECT_THROW(wire.ReadPinRefs(ar), platform::ArchiveError) << n << " bytes";
  }
}

// One row of the table: the drivers on a wire, the document's floatingHigh setting, and the level
// and strength the wire must end up with.
struct LogicCase {
  const char* name;
  std::vector<std::pair<std::int16_t, std::int16_t>> drivers;  // level, strength per pin
  int floatingHigh;
  std::int32_t level;
  std::int16_t strength;
};

class LogicTable : public ::testing::TestWithParam<LogicCase> {};

TEST_P(LogicTable, DriversResolveToLevelAndStrength) {
  const LogicCase& lc = GetParam();
  NetCircuit c;
  c.doc.m_floatingHigh = lc.floatingHigh;
  CWire* wire = c.doc.AddWire();
  int n = 0;
  for (const auto& [level, strength] : lc.drivers) {
    CPart* u = c.Part("U" + std::to_string(++n), Kind::Digital, 1);
    // Each driver is a one-pin digital part of its own, so the order of the row is the order in
    // which the pins join the wire.
    c.Behavior(u).outputs[c.ModelPin(u, 1)] = {level, strength};
    wire->AddModelPin(c.ModelPin(u, 1));
  }
  wire->ResolveLogicValue(&c.doc);
  EXPECT_EQ(wire->logicState, lc.level);
  EXPECT_EQ(wire->logicStrength, lc.strength);
  EXPECT_TRUE(Messages().Texts().empty());
}

// The higher strength wins in either order: level 1 at 3 beats level 0 at 2. Equal strengths that
// disagree give level -1 at that strength. At strength 1 the drivers' 0 stands, unless
// floatingHigh turns it into 1.
const LogicCase kLogicCases[] = {
    {"TwoStrongDriversDisagree", {{0, 3}, {1, 3}}, 0, -1, 3},
    {"StrongOneBeatsResistiveZero", {{1, 3}, {0, 2}}, 0, 1, 3},
    {"ResistiveZeroLosesToALaterStrongOne", {{0, 2}, {1, 3}}, 0, 1, 3},
    {"HighImpedanceKeepsItsLevel", {{0, 1}, {0, 1}}, 0, 0, 1},
    {"HighImpedanceReadsHighWhenFloatingHigh", {{0, 1}, {0, 1}}, 1, 1, 1},
    {"AgreeingDriversKeepTheirLevel", {{1, 3}, {1, 3}}, 0, 1, 3},
};

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Drivers, LogicTable, ::testing::ValuesIn(kLogicCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A strength of 7 is reported but not corrected: the wire still ends up with 7, so the message is
// the only sign of it.
TEST(WireObject, ALogicValueOutOfRangeIsReported) {
  NetCircuit c;
  CPart* u = c.Part("U1", Kind::Digital, 1);
  c.Behavior(u).outputs[c.ModelPin(u, 1)] = {1, 7};
  CWire* wire = c.doc.AddWire();
  wire->AddModelPin(c.ModelPin(u, 1));
  wire->ResolveLogicValue(&c.doc);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{" Error In wire value"}));
  EXPECT_EQ(wire->logicStrength, 7);
}

// With no pins, or only a marker's pin, there is no driver to resolve from, so the value set by
// hand must survive both calls.
TEST(WireObject, AWireWithoutDevicePinKeepsItsValue) {
  NetCircuit c;
  CPart* m = c.Marker("A");
  CWire* wire = c.doc.AddWire();
  wire->logicState = 1;
  wire->ResolveLogicValue(&c.doc);
  EXPECT_EQ(wire->logicState, 1);
  wire->AddModelPin(c.ModelPin(m, 1));
  wire->ResolveLogicValue(&c.doc);
  EXPECT_EQ(wire->logicState, 1);
}

// Both pins of U1 change, yet the device is queued once. The analog part's pin keeps its unset
// level of -2, and its device is not queued.
TEST(WireObject, TheValueGoesToDigitalInputsAndQueuesTheirDevicesOnce) {
  NetCircuit c;
  CPart* in = c.Part("U1", Kind::Digital, 2);
  CPart* analog = c.Part("R1", Kind::Plain, 1);
  CWire* wire = c.doc.AddWire();
  wire->AddModelPin(c.ModelPin(in, 1));
  wire->AddModelPin(c.ModelPin(in, 2));
  wire->AddModelPin(c.ModelPin(analog, 1));
  c.ModelPin(in, 2)->direction = 1;
  wire->logicState = 1;
  wire->logicStrength = 3;
  wire->UpdateValueFromDriver(&c.doc);
  EXPECT_EQ(c.ModelPin(in, 1)->logicLevel, 1);
  EXPECT_EQ(c.ModelPin(in, 2)->logicLevel, 1);
  EXPECT_EQ(c.ModelPin(analog, 1)->logicLevel, -2);
  EXPECT_EQ(c.doc.m_evalList, (std::vector<CBehavior*>{in->GetBehavior()}));
  // Nothing changed: nothing queued again.
  c.doc.ClearEvalList();
  // The pins already hold level 1, so nothing changes and the emptied list stays empty.
  wire->UpdateValueFromDriver(&c.doc);
  EXPECT_TRUE(c.doc.m_evalList.empty());

  wire->logicState = 0;
  // PushValueToPins hands over the new level without queueing the device, even though the level
  // went from 1 to 0.
  wire->PushValueToPins();
  EXPECT_EQ(c.ModelPin(in, 1)->logicLevel, 0);
  EXPECT_TRUE(c.doc.m_evalList.empty());
}

TEST(WireObject, VertexQueriesLookUnderThePins) {
  NetCircuit c;
  CPart* r = c.Part("R1", Kind::Plain, 3);
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(100, 0);
  CVertex* far = c.Vertex(-100, 0);
  c.On(a, r, 1);
  c.On(b, r, 2);
  c.On(far, r, 3);
  // This vertex is joined to the net by a segment only and no pin sits on it, so TouchesVertex
  // says no.
  CVertex* end = c.Vertex(100, 50);
  c.Segment(far, end);
  CWire* wire = c.doc.AddWire();
  for (int pin = 1; pin <= 3; ++pin) wire->AddIntPin(c.Pin(r, pin));
  // From x = 90 the pins' vertices are 10, 90 and 190 away, so the one at 100 is nearest.
  EXPECT_EQ(wire->FindNearestVertex(90, 0), b);
  EXPECT_EQ(wire->FindNearestVertex(0, 0), a);
  // a and far are equally near; far has a segment.
  EXPECT_EQ(wire->FindNearestVertex(-50, 0), far);
  EXPECT_TRUE(wire->TouchesVertex(b));
  EXPECT_FALSE(wire->TouchesVertex(end));
  EXPECT_EQ(wire->FindOtherVertex(a), b);
  EXPECT_EQ(wire->FindOtherVertex(c.Vertex(0, 0)), b);

  CWire orphan;
  // This moves pin 1 off the first wire, so the queries on that wire have to come before it.
  orphan.AddIntPin(c.Pin(r, 1));
  EXPECT_EQ(orphan.FindNearestVertex(0, 0), nullptr) << "a wire without document finds none";
}

}  // namespace
}  // namespace skemora::nettest
