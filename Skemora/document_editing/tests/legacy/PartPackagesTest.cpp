// The package instances of an old circuit made again from its parts: parts of one key share an
// instance while their sections are free, a taken section starts one of its own, parts without
// a package are reported unless they need none, and the package pins take their types from the
// part pins and model pins.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/TModelPin.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

struct PackageCircuit {
  CCktDoc doc;
  PackageCircuit() {
    testing::AddSymbol(doc, "NAND", {"A", "B", "Y"});
    testing::AddSymbol(doc, "RES", {"1", "2"});
    testing::AddSymbol(doc, "GND", {"g"});
  }
  CPart* Gate(const std::string& name, int section) {
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, "NAND",
                                          CPoint{192 * CountParts(), 0},
                                          testing::DeviceBehavior("RESISTOR"), {"A", "B", "Y"});
    part->SetRefName(name);
    part->m_parttitle = "7400";
    part->m_partsPerPkg = 4;
    part->m_section = section;
    part->m_packagename = "DIP14";
    auto* package = new CPackage;
    package->m_name = "DIP14";
    package->Retain();
    part->m_package = package;
    return part;
  }
  int CountParts() const {
    int n = 0;
    for (const CElementInList* e : doc.parts.Slots()) n += e ? 1 : 0;
    return n;
  }
  std::vector<CPartPackage*> Instances() const {
    std::vector<CPartPackage*> found;
    for (CElementInList* e : doc.partPackages.Slots())
      if (auto* instance = dynamic_cast<CPartPackage*>(e)) found.push_back(instance);
    return found;
  }
  std::string Build() {
    std::string messages;
    std::map<std::string, CElementInList*> names;
    doc.BuildPartPackages(messages, names);
    return messages;
  }
};

TEST(PartPackages, PartsOfOneKeyShareAnInstanceWhileTheirSectionIsFree) {
  PackageCircuit c;
  CPart* a = c.Gate("U1", 0);
  CPart* b = c.Gate("U1", 1);
  CPart* again = c.Gate("U1", 0);
  CPart* third = c.Gate("U1", 2);
  EXPECT_EQ(c.Build(), "");
  const std::vector<CPartPackage*> instances = c.Instances();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0]->Parts(), (std::vector<CPart*>{a, b, third}));
  EXPECT_EQ(instances[1]->Parts(), std::vector<CPart*>{again});
  EXPECT_EQ(instances[0]->GetTitle(), "U1");
  EXPECT_EQ(a->m_sectionLetter, "A");
  EXPECT_EQ(b->m_sectionLetter, "B");
  EXPECT_EQ(third->m_sectionLetter, "C");
  EXPECT_EQ(a->GetPartPackage(), instances[0]);
  EXPECT_EQ(again->GetPartPackage(), instances[1]);
  // The first part's pins became the instance's package pins.
  EXPECT_EQ(instances[0]->GetPackagePins().size(), 3u);
}

TEST(PartPackages, APartWithoutPackageIsReportedUnlessItNeedsNone) {
  PackageCircuit c;
  testing::PlaceNamedPart(c.doc, new CPart(&c.doc), "R1", "RES", CPoint{0, 0},
                          testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  testing::PlaceNamedPart(c.doc, new CPart(&c.doc), "GND1", "GND", CPoint{192, 0},
                          testing::DeviceBehavior("GROUND"), {"g"});
  EXPECT_EQ(c.Build(), "No package for part R1.\r\n");
  EXPECT_TRUE(c.Instances().empty());
}

TEST(PartPackages, PackagePinsTakeTheirTypesFromPartPinsAndModelPins) {
  PackageCircuit c;
  CPart* gate = c.Gate("U2", 0);
  auto pinAt = [&](int i) { return static_cast<CMiniPartPin*>(gate->GetPartPins().GetAt(i)); };
  ASSERT_EQ(gate->GetPartPinCount(), 3);
  pinAt(0)->m_type = "gnd";
  pinAt(1)->m_type = "";
  pinAt(2)->m_type = "";
  CBehavior* behavior = gate->GetBehavior();
  ASSERT_NE(behavior, nullptr);
  ASSERT_GE(behavior->GetModelPinCount(), 2);
  // A digital model pin driving out, tied to the second part pin; the third is tied to none.
  CBehPin* out = behavior->GetModelPin(1);
  out->pinClass = 2;
  out->direction = 1;
  pinAt(1)->m_modelPinIndex = 1;
  pinAt(2)->m_modelPinIndex = -1;
  c.Build();
  ASSERT_EQ(c.Instances().size(), 1u);
  const std::vector<CPackagePin*> pins = c.Instances()[0]->GetPackagePins();
  ASSERT_EQ(pins.size(), 3u);
  EXPECT_EQ(pins[0]->m_pinType, "PO");
  EXPECT_EQ(pins[0]->m_nodeName, "gnd");
  EXPECT_EQ(pins[1]->m_pinType, "OU");
  EXPECT_EQ(pins[2]->m_pinType, "PA");
  EXPECT_EQ(pins[0]->m_partName, "7400");
}

// The model pin behind a part pin with no type of its own decides: a digital pin, or a logic
// simulator's pin that has its model, is a power pin when it is named as a supply net, else
// typed by its direction; a logic simulator's pin without a model and an analog pin are passive.
TEST(PartPackages, ModelPinsGivePowerTypesAndLogicPinsNeedTheirModel) {
  struct Case {
    const char* what;
    bool logicPin;   // TModelPin, else CBehPin
    bool hasModel;   // the logic pin's model is set
    std::int16_t pinClass;
    std::int32_t direction;
    const char* name;
    const char* symbolPin;
    const char* expected;
  };
  const Case cases[] = {
      {"digital pin driving out", false, false, 2, 1, "Y", "Y", "OU"},
      {"digital supply pin", false, false, 2, 0, "vcc", "14", "PO"},
      {"digital pin drawn at the ground pin", false, false, 2, 2, "G", "GND", "PO"},
      {"analog pin named as a supply", false, false, 1, 0, "VCC", "VCC", "PA"},
      {"logic pin with its model, both ways", true, true, 0, 2, "Q", "Q", "IO"},
      {"logic pin with its model, an input", true, true, 0, 0, "D", "D", "IN"},
      {"logic supply pin with its model", true, true, 0, 0, "VDD", "VDD", "PO"},
      {"logic pin without a model", true, false, 0, 2, "Q", "Q", "PA"},
      {"logic supply pin without a model", true, false, 0, 0, "VDD", "VDD", "PA"},
      {"digital-class logic pin without a model", true, false, 2, 1, "Q", "Q", "OU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackageCircuit circuit;
    CPart* gate = circuit.Gate("U3", 0);
    CBehavior* behavior = gate->GetBehavior();
    ASSERT_NE(behavior, nullptr);
    CBehPin* pin = c.logicPin ? new TModelPin : new CBehPin;
    pin->name = c.name;
    pin->symbolPin = c.symbolPin;
    pin->pinClass = c.pinClass;
    pin->direction = c.direction;
    pin->owner = c.hasModel ? behavior : nullptr;
    pin->Retain();
    const int index = behavior->pins.Add(pin);
    pin->SetListIndex(index);
    auto* partPin = static_cast<CMiniPartPin*>(gate->GetPartPins().GetAt(1));
    partPin->m_type = "";
    partPin->m_modelPinIndex = index;
    circuit.Build();
    ASSERT_EQ(circuit.Instances().size(), 1u);
    const std::vector<CPackagePin*> pins = circuit.Instances()[0]->GetPackagePins();
    ASSERT_EQ(pins.size(), 3u);
    EXPECT_EQ(pins[1]->m_pinType, c.expected);
    // Only a part pin's own supply type names the pin's net.
    EXPECT_EQ(pins[1]->m_nodeName, "");
  }
}

}  // namespace
}  // namespace skemora
