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

}  // namespace
}  // namespace skemora
