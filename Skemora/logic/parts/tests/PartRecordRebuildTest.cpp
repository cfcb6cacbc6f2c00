// Parts and ports rebuilt from part-definition records built here: position, name, rotation,
// the behaviour's record counts, pin vertices and wires, pins put back in model pin order, the
// ports' one-bus pins, and the records refused.
#include <memory>
#include <string>
#include <vector>

#include "PortPartsFixture.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/PartDefinitionRecord.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

// Gives the document three vertices and three wires, kept in the order they were made. The tests
// rely on index i in a record meaning vertices[i] and wires[i], so 0 to 2 are valid and 3 is the
// first index past the end.
class PartRecordRebuild : public PortParts {
 protected:
  void SetUp() override {
    PortParts::SetUp();
    testing::AddSymbol(doc, "res", {"1", "2"});
    for (int i = 0; i < 3; ++i) {
      CVertex* vertex = nullptr;
      // The new vertex comes back through the reference argument; the three stand at x 1000, 1096
      // and 1192.
      doc.CreateVertex(1000 + 96 * i, 2000, vertex, false, -1);
      vertices.push_back(vertex);
      auto* wire = new CWire(&doc);
      // The names w0 to w2 reappear as node names on the internal pins, which is how a test tells
      // which wire a pin took.
      wire->SetPlainName("w" + std::to_string(i));
      doc.AddWire(wire);
      wires.push_back(wire);
    }
  }

  CPart* Resistor(const std::string& name) {
    return testing::PlaceNamedPart(doc, new CPart(&doc), name, "res", CPoint{0, 0},
                                   testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  }

  // A record at (100, 200) named R7, a three-quarter turn, behaviour counts 5 and 6, its pins on
  // vertices 0 and 1 with one internal pin each, the internal pins on wires 0 and 1.
  static PartDefinitionRecord ResistorRecord() {
    PartDefinitionRecord r;
    r.partWord = 77;
    r.rotationCode = 3;
    r.deviceName = "R7";
    r.x = 100;
    r.y = 200;
    r.modelPinCount = 2;
    r.modelPinBehaviorCount = 5;
    r.pinBehaviorCount = 6;
    // Indexes into the document's wire list, one per internal pin. In the pin entries below, the
    // fourth value is the index of the vertex.
    r.modelPinWires = {0, 1};
    r.pins = {{"1", 0, 0, 0, 1, 0}, {"2", 0, 96, 1, 1, 1}};
    return r;
  }

  // Slots can be empty, so the filled ones are counted instead of taking the list's size.
  static int Filled(const CMyObArray& list) {
    int n = 0;
    for (const CElementInList* e : list.Slots()) n += e ? 1 : 0;
    return n;
  }

  std::vector<CVertex*> vertices;
  std::vector<CWire*> wires;
};

TEST_F(PartRecordRebuild, APartTakesPlaceNameTurnVerticesAndWires) {
  CPart* part = Resistor("R1");
  ASSERT_TRUE(part->RebuildFromPartRecord(ResistorRecord()));
  EXPECT_EQ(part->GetTopLeft(), (CPoint{100, 200}));
  EXPECT_EQ(part->GetRefName(), "R7");
  EXPECT_EQ(part->m_rotation, 3);
  EXPECT_EQ(part->m_recordWord, 77);
  // The recorded counts are kept as they came, 5 and 6, although the part has two pins; they do
  // not resize anything.
  EXPECT_EQ(part->GetBehavior()->recordModelPinCount, 5);
  EXPECT_EQ(part->GetBehavior()->recordPinCount, 6);
  // A clone of the behaviour carries them.
  std::unique_ptr<CElementInList> copy(part->GetBehavior()->Clone());
  EXPECT_EQ(static_cast<CBehavior*>(copy.get())->recordPinCount, 6);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const CExtPin* ext = part->GetExtPin(i);
    EXPECT_EQ(ext->GetVertex(), vertices[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ext->pendingVertexIndex, i);
    // The link runs both ways: the pin points at its vertex, and the vertex knows the pin by the
    // part's list index and the pin's index. Wire and internal pin are tied in the same manner
    // just below.
    EXPECT_TRUE(vertices[static_cast<std::size_t>(i)]->HasConnection(part->GetListIndex(), i));
    CIntPin* intPin = part->GetIntPin(i);
    EXPECT_EQ(intPin->GetWire(), wires[static_cast<std::size_t>(i)]);
    EXPECT_EQ(intPin->nodeName, "w" + std::to_string(i));
    EXPECT_TRUE(wires[static_cast<std::size_t>(i)]->HasIntPin(intPin));
  }
  // No entry of the record names wire 2, so it must stay without pins.
  EXPECT_TRUE(wires[2]->GetIntPins().empty());
}

TEST_F(PartRecordRebuild, NameAndTurnOfTheRecord) {
  // From a turn of 1, code 3 changes it to 3, while codes 0 and 2 leave it at 1. A name loses its
  // surrounding blanks, so "  R9 " becomes R9, and an empty one is replaced by a free name.
  const struct {
    const char* deviceName;
    std::int16_t rotationCode;
    std::int16_t rotation;  // the part's before and after: 1
  } cases[] = {{"", 1, 1}, {"", 3, 3}, {"  R9 ", 2, 1}, {"R9", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.deviceName) + "/" + std::to_string(c.rotationCode));
    // Occupies the name R1, so a name made up for the second part has to differ from it.
    Resistor("R1");
    CPart* part = Resistor("R2");
    part->SetRotation(1);
    PartDefinitionRecord record = ResistorRecord();
    record.deviceName = c.deviceName;
    record.rotationCode = c.rotationCode;
    ASSERT_TRUE(part->RebuildFromPartRecord(record));
    EXPECT_EQ(part->m_rotation, c.rotation);
    if (std::string(c.deviceName).empty()) {
      EXPECT_FALSE(part->GetRefName().empty());
      EXPECT_TRUE(doc.IsPartRefNameFree(part->GetRefName(), part)) << part->GetRefName();
      EXPECT_NE(part->GetRefName(), "R1");
    } else {
      EXPECT_EQ(part->GetRefName(), "R9");
    }
  }
}

TEST_F(PartRecordRebuild, PinsRecordedAgainstModelPinOrderAreSwappedBack) {
  CPart* part = Resistor("R1");
  // The pointers are kept from before the rebuild to show that the same pin objects change places
  // and are not made anew.
  CExtPin* first = part->GetExtPin(0);
  CExtPin* second = part->GetExtPin(1);
  // The external pins stand for the model pins in reverse.
  first->SetModelPinName("2");
  second->SetModelPinName("1");
  ASSERT_TRUE(part->RebuildFromPartRecord(ResistorRecord()));
  EXPECT_EQ(part->GetExtPin(0), second);
  EXPECT_EQ(part->GetExtPin(1), first);
  EXPECT_EQ(second->GetListIndex(), 0);
  EXPECT_EQ(first->GetListIndex(), 1);
  EXPECT_EQ(second->GetPinName(), "1");
  EXPECT_EQ(first->GetPinName(), "2");
  // Each internal pin numbered for the place its external pin took.
  EXPECT_EQ(part->GetIntPin(second->firstIntPin)->modelPinOrdinal, 0);
  EXPECT_EQ(part->GetIntPin(first->firstIntPin)->modelPinOrdinal, 1);
  // The vertices know each pin at its new place.
  ASSERT_EQ(first->GetVertex(), vertices[0]);
  ASSERT_EQ(second->GetVertex(), vertices[1]);
  // The vertex stores the pin's index, so after the swap vertex 0 must list index 1 and vertex 1
  // index 0; the old numbers would lead to the wrong pin.
  EXPECT_TRUE(first->GetVertex()->HasConnection(part->GetListIndex(), 1));
  EXPECT_TRUE(second->GetVertex()->HasConnection(part->GetListIndex(), 0));
}

TEST_F(PartRecordRebuild, AnInputPortTakesOneBusOfTheModelPinCount) {
  // The port starts with one pin named D and is rebuilt from a record with four model pins but a
  // single pin entry.
  auto* port = Make<TInPort>(15, 1, "D");
  ASSERT_NE(port, nullptr);
  PartDefinitionRecord record;
  record.deviceName = "In4";
  record.modelPinCount = 4;
  record.pins = {{"D", 0, 0, 2, 1, 0}};
  ASSERT_TRUE(port->RebuildFromPartRecord(record));
  EXPECT_EQ(port->GetRefName(), "In4");
  ASSERT_EQ(Filled(port->GetExtPins()->First()), 1);
  const CExtPin* ext = port->GetExtPin(0);
  // The one external pin covers internal pins 0 to 3: it starts at 0 and counts 4.
  EXPECT_EQ(ext->firstIntPin, 0);
  EXPECT_EQ(ext->intPinCount, 4);
  EXPECT_EQ(ext->GetVertex(), vertices[2]);
  EXPECT_EQ(Filled(port->GetIntPins()->First()), 4);
  ASSERT_EQ(Filled(port->GetBehavior()->pins), 4);
  ASSERT_EQ(port->GetPartPinCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CBehPin* pin = port->GetBehavior()->GetModelPin(i);
    // All four model pins share the name A in place of the port's earlier D, so the bit number, 0
    // to 3, is what tells them apart.
    EXPECT_EQ(pin->name, "A");
    EXPECT_EQ(pin->symbolPin, "A");
    EXPECT_EQ(pin->direction, 0);
    EXPECT_EQ(pin->bitNumber, i);
    EXPECT_EQ(pin->ordinal, i);
    EXPECT_EQ(port->GetPartPin(i)->m_modelPinName, "A");
    EXPECT_EQ(port->GetPartPin(i)->m_bitNumber, i);
    EXPECT_EQ(port->GetPartPin(i)->m_modelPinIndex, i);
    EXPECT_EQ(port->GetIntPin(i)->GetPart(), port);
  }
}

TEST_F(PartRecordRebuild, ABidirectionalPortTakesOneBusOnlyWhenEnabled) {
  for (std::uint8_t enabled : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(enabled));
    auto* port = Make<TBiDirect>(105, 2, "D");
    ASSERT_NE(port, nullptr);
    // Noted before the rebuild, because a port that is not enabled must keep these two pins and
    // their names even though the record asks for three.
    const std::vector<std::string> before = {port->GetBehavior()->GetModelPin(0)->name,
                                             port->GetBehavior()->GetModelPin(1)->name};
    PartDefinitionRecord record;
    record.pinsEnabled = enabled;
    record.modelPinCount = 3;
    record.pins = {{"D", 0, 0, 0, 1, 0}};
    ASSERT_TRUE(port->RebuildFromPartRecord(record));
    // The flag is taken from the record in both cases; it decides whether the pins are replaced as
    // well.
    EXPECT_EQ(port->pinsEnabled, enabled);
    const int n = Filled(port->GetBehavior()->pins);
    if (enabled) {
      EXPECT_EQ(n, 3);
      EXPECT_EQ(port->GetExtPin(0)->intPinCount, 3);
      EXPECT_EQ(port->GetBehavior()->GetModelPin(2)->name, "A");
    } else {
      ASSERT_EQ(n, 2);
      EXPECT_EQ(port->GetBehavior()->GetModelPin(0)->name, before[0]);
      EXPECT_EQ(port->GetBehavior()->GetModelPin(1)->name, before[1]);
    }
  }
}

TEST_F(PartRecordRebuild, RecordsOutsideTheDocumentsListsAreRefusedAndChangeNothing) {
  // Indexes 3 and -1 lie just outside the three vertices and wires on either side. In the last
  // case both indexes are valid, so the empty external pin list is the fault being tested.
  const struct {
    const char* what;
    std::int16_t vertex;
    std::int16_t wire;
    bool dropExtPins;
  } cases[] = {
      {"vertex beyond the list", 3, 0, false},
      {"negative vertex", -1, 0, false},
      {"wire beyond the list", 0, 3, false},
      {"a port without an external pin", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPart* part = c.dropExtPins ? static_cast<CPart*>(Make<TInPort>(15, 1, "D")) : Resistor("R3");
    // Keeps the port's internal pins and gives it an empty list of external ones.
    if (c.dropExtPins) part->SetPinLists(part->GetIntPins(), new CExtPins);
    const std::string name = part->GetRefName();
    const CPoint at = part->GetTopLeft();
    const int modelPins = Filled(part->GetBehavior()->pins);
    // The record carries another name, place and turn and the counts 5 and 6, so a value applied
    // before the refusal would show up in the checks below.
    PartDefinitionRecord record = ResistorRecord();
    record.pins[0].vertexIndex = c.vertex;
    record.modelPinWires[0] = c.wire;
    EXPECT_FALSE(part->RebuildFromPartRecord(record));
    EXPECT_EQ(part->GetRefName(), name);
    EXPECT_EQ(part->GetTopLeft(), at);
    EXPECT_EQ(part->m_rotation, 0);
    EXPECT_EQ(Filled(part->GetBehavior()->pins), modelPins);
    EXPECT_EQ(part->GetBehavior()->recordModelPinCount, 0);
    EXPECT_EQ(part->GetBehavior()->recordPinCount, 0);
    // The last case has no external pin 0, so the pointer is tested before it is used.
    if (const CExtPin* ext = part->GetExtPin(0)) {
      EXPECT_EQ(ext->GetVertex(), nullptr);
    }
    if (const CIntPin* pin = part->GetIntPin(0)) {
      EXPECT_EQ(pin->GetWire(), nullptr);
    }
  }
}

}  // namespace
}  // namespace skemora
