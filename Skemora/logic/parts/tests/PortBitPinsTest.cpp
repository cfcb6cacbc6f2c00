// The bit pins of ports and probes: a width set by the port, one more bit of a bus pin, and
// the bits rebuilt from the wires at a single pin.
#include <memory>
#include <string>
#include <vector>

#include "PortPartsFixture.h"
#include "skemora/CBehPin.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

// The kind of a wire comes from a model pin on it, so each wire made here gets one extra pin that
// belongs to the fixture. The wire holds a plain pointer to that pin, while kindPins_ owns it.
class BusBitPins : public PortParts {
 protected:
  void TearDown() override {
    // The wires let go of the kind-giving pins before the pins go.
    for (auto& [wire, pin] : kindPins_) wire->RemoveModelPin(pin.get());
    // Clearing the list destroys the pins, so it has to follow the loop that takes them off their
    // wires. That loop still uses the wires, which is why the base teardown comes last.
    kindPins_.clear();
    PortParts::TearDown();
  }

  // A wire of the document named name, made digital (kind 2) or analog (kind 1) by a model pin
  // of that kind on it, and entered at the end of the vertex's bit list.
  CWire* AddWire(CVertex& vertex, const std::string& name, std::int16_t kind) {
    // The wire is handed to the document below and is not deleted by the fixture.
    auto* wire = new CWire(&doc);
    wire->SetPlainName(name);
    doc.AddWire(wire);
    auto pin = std::make_unique<CBehPin>("k", "k");
    pin->pinClass = kind;
    wire->AddModelPin(pin.get());
    kindPins_.emplace_back(wire, std::move(pin));
    // The vertex names its wires by their index in the document, so the wire must already be in
    // doc.wires at this point.
    vertex.WireIndices().push_back(doc.wires.IndexOf(wire));
    return wire;
  }

  // Makes a one-bit part named "D" and attaches its pin vertices, since the rebuild test reaches
  // the wires through the vertex of external pin 0.
  template <class Part>
  Part* Placed(int classID) {
    Part* part = Make<Part>(classID, 1, "D");
    part->AttachPinVertices(&doc);
    return part;
  }

  // Empty slots are skipped, so the result can be shorter than the slot list. The cast is
  // unchecked and relies on the list holding model pins.
  static std::vector<std::string> ModelPinNames(const CPart& part) {
    std::vector<std::string> names;
    for (CElementInList* e : part.GetBehavior()->pins.Slots())
      if (auto* pin = static_cast<CBehPin*>(e)) names.push_back(pin->name);
    return names;
  }
  // A part without an internal pin list counts as having none.
  static int IntPinCount(const CPart& part) {
    return part.GetIntPins() ? Filled(part.GetIntPins()->First()) : 0;
  }
  // Counts the slots in use, which can be fewer than the size of the list.
  static int Filled(const CMyObArray& list) {
    int n = 0;
    for (const CElementInList* e : list.Slots()) n += e ? 1 : 0;
    return n;
  }

  // Each pin lives on the heap, so the pointer its wire holds stays valid when this vector grows.
  std::vector<std::pair<CWire*, std::unique_ptr<CBehPin>>> kindPins_;
};

// A width above one adds ":bit" to each name, while width 1 keeps the plain name. When the symbol
// cannot be loaded the names start with "A", so width 3 gives A:0, A:1 and A:2.
TEST_F(BusBitPins, SetBusWidthGivesOneBitPerPinNamedAfterTheSymbolPin) {
  const struct {
    int n;
    bool symbol;
    std::vector<std::string> names;
    std::string alias;
  } cases[] = {
      {4, true, {"D:0", "D:1", "D:2", "D:3"}, "D"},
      {1, true, {"D"}, "D"},
      {3, false, {"A:0", "A:1", "A:2"}, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // The port starts with two bits, a width none of the cases ask for, so each call really has to
    // change it.
    auto* port = Make<TInPort>(15, 2, "D");
    ASSERT_NE(port, nullptr);
    if (!c.symbol) port->m_symbolname = "no such symbol";
    // Both flags are cleared first, so the ones read below come from SetBusWidth.
    doc.m_bWiresDirty = 0;
    doc.m_bDigitalStateDirty = 0;
    port->SetBusWidth(c.n, 1);
    EXPECT_EQ(doc.m_bWiresDirty, 1);
    EXPECT_EQ(doc.m_bDigitalStateDirty, 1);
    EXPECT_EQ(ModelPinNames(*port), c.names);
    const CExtPin* ext = port->GetExtPin(0);
    EXPECT_EQ(ext->firstIntPin, 0);
    EXPECT_EQ(ext->intPinCount, c.n);
    EXPECT_EQ(IntPinCount(*port), c.n);
    ASSERT_EQ(port->GetPartPinCount(), c.n);
    // Bit i must have the same index in the model pin, the part pin and the internal pin list,
    // because code finds one from another by that number.
    for (int i = 0; i < c.n; ++i) {
      auto* pin = dynamic_cast<TModelPin*>(port->GetBehavior()->GetModelPin(i));
      ASSERT_NE(pin, nullptr);
      EXPECT_EQ(pin->symbolPin, c.alias);
      EXPECT_EQ(pin->direction, 1);
      EXPECT_EQ(pin->currentStrength, 3);
      EXPECT_EQ(pin->storedStrength, 3);
      EXPECT_EQ(pin->outputStrength, 3);
      EXPECT_EQ(pin->num, i);
      EXPECT_EQ(pin->bitNumber, i);
      EXPECT_EQ(pin->GetWire(), nullptr);
      const CMiniPartPin* partPin = port->GetPartPin(i);
      EXPECT_EQ(partPin->m_symbolPinName, c.alias);
      EXPECT_EQ(partPin->m_modelPinName, c.names[static_cast<std::size_t>(i)]);
      EXPECT_EQ(partPin->m_bitNumber, i);
      EXPECT_EQ(partPin->m_modelPinIndex, i);
      EXPECT_EQ(port->GetIntPin(i)->GetPart(), port);
    }
  }
}

TEST_F(BusBitPins, SetBusWidthWithoutAnExternalPinLeavesNoPins) {
  auto* port = Make<TInPort>(15, 2, "D");
  // Both replacement lists are empty, so there is no external pin to hang the bits on and the
  // requested width of 4 yields nothing.
  port->SetPinLists(new CIntPins, new CExtPins);
  port->SetBusWidth(4, 1);
  EXPECT_TRUE(port->GetBehavior()->pins.Slots().empty());
  EXPECT_EQ(port->GetPartPinCount(), 0);
  EXPECT_EQ(IntPinCount(*port), 0);
}

TEST_F(BusBitPins, AddBusBitPinAddsOnlyTheNextBit) {
  auto* port = Make<TInPort>(15, 1, "D");
  port->SetBusWidth(2, 1);
  CExtPin& ext = *port->GetExtPin(0);
  // With two bits present, 0 and 1 are already taken and 3 would leave a gap at 2, so all three
  // calls must change nothing.
  for (std::int16_t wrong : {0, 1, 3}) {
    port->AddBusBitPin(ext, wrong);
    EXPECT_EQ(ext.intPinCount, 2) << wrong;
    EXPECT_EQ(port->GetPartPinCount(), 2) << wrong;
  }
  port->AddBusBitPin(ext, 2);
  EXPECT_EQ(ext.intPinCount, 3);
  EXPECT_EQ(IntPinCount(*port), 3);
  // The added bit keeps the plain name "D" instead of "D:2", and its direction is 0 where
  // SetBusWidth gives 1.
  EXPECT_EQ(ModelPinNames(*port), (std::vector<std::string>{"D:0", "D:1", "D"}));
  const CBehPin* added = port->GetBehavior()->GetModelPin(2);
  EXPECT_EQ(added->bitNumber, 2);
  EXPECT_EQ(added->direction, 0);
  EXPECT_EQ(added->pinClass, 0);
  EXPECT_EQ(port->GetPartPin(2)->m_bitNumber, 2);
  EXPECT_EQ(port->GetPartPin(2)->m_symbolPinName, "D");
  EXPECT_EQ(port->GetIntPin(2)->GetWire(), nullptr);
  EXPECT_EQ(port->GetIntPin(2)->nodeNumber, -1);

  // Without a loadable symbol nothing is added.
  port->m_symbolname = "no such symbol";
  // Bit 3 would be the next one in order, so the refusal here can only come from the symbol.
  port->AddBusBitPin(ext, 3);
  EXPECT_EQ(ext.intPinCount, 3);
}

// Analog wires give no bit. The output port keeps just "dig", as bit 0 although it is the second
// wire, and its name still carries ":0", whereas the probe on a single wire gets plain "D".
TEST_F(BusBitPins, PinsRebuiltFromTheWiresAtThePin) {
  struct Wire {
    const char* name;
    std::int16_t kind;
  };
  const struct {
    const char* what;
    bool probe;
    std::vector<Wire> wires;
    std::vector<std::string> bits;
    std::vector<std::string> nets;
  } cases[] = {
      {"probe on three wires", true, {{"a", 2}, {"b", 2}, {"c", 2}}, {"D:0", "D:1", "D:2"},
       {"a", "b", "c"}},
      {"probe on one wire", true, {{"a", 2}}, {"D"}, {"a"}},
      {"output port on an analog and a digital wire", false, {{"an", 1}, {"dig", 2}}, {"D:0"},
       {"dig"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPart* part = c.probe ? static_cast<CPart*>(Placed<TProbe>(97)) : Placed<TOutPort>(16);
    ASSERT_NE(part, nullptr);
    CVertex* vertex = part->GetExtPin(0)->GetVertex();
    ASSERT_NE(vertex, nullptr);
    // Emptied so that the bits come from the wires of the case alone, in the order they are added.
    vertex->WireIndices().clear();
    std::vector<CWire*> made;
    for (const Wire& w : c.wires) made.push_back(AddWire(*vertex, w.name, w.kind));
    part->RebuildPinsFromWires(&doc);
    EXPECT_EQ(ModelPinNames(*part), c.bits);
    EXPECT_EQ(part->GetExtPin(0)->intPinCount, static_cast<int>(c.bits.size()));
    ASSERT_EQ(IntPinCount(*part), static_cast<int>(c.nets.size()));
    for (std::size_t i = 0; i < c.nets.size(); ++i) {
      CIntPin* intPin = part->GetIntPin(static_cast<int>(i));
      CWire* wire = intPin->GetWire();
      ASSERT_NE(wire, nullptr);
      EXPECT_EQ(wire->GetName(), c.nets[i]);
      EXPECT_EQ(intPin->nodeName, c.nets[i]);
      // The link is checked from both ends: the pin knows its wire, and the wire lists the
      // internal pin and the model pin.
      EXPECT_TRUE(wire->HasIntPin(intPin));
      CBehPin* modelPin = part->GetBehavior()->GetModelPin(static_cast<int>(i));
      EXPECT_TRUE(wire->HasModelPin(modelPin));
      EXPECT_EQ(modelPin->pinClass, 2);
      EXPECT_EQ(part->GetPartPin(static_cast<int>(i))->m_bitNumber, static_cast<int>(i));
    }
  }
}

}  // namespace
}  // namespace skemora
