// Package instances in the circuit and scrap texts: two 7400 instances on one DIP14 beside a
// resistor, written, built back by the reader and written again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/ReaderContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Counts overlapping matches too, since the search resumes one character past each hit: "aa" in
// "aaa" gives 2.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Both instances hold the same CPackage object, which the counts of one package block rest on; R1
// stays in no instance as the counterexample.
struct PackageFixture {
  PackageFixture() {
    testing::AddSymbol(doc, "NAND", {"A", "B", "Y"});
    testing::AddSymbol(doc, "RES", {"1", "2"});
    testing::AddSymbol(doc, "DIPFOOT", {"1", "14"});
    auto* dip = new CPackage;
    dip->m_name = "DIP14";
    dip->m_nPins = 14;
    dip->m_symbolName = "DIPFOOT";
    auto alias = std::make_shared<CPackageAlias>();
    alias->m_pcbLanguage = "WD";
    alias->m_alias = "D14";
    // The place in the list stands for the pad number: pad "3" is answered from the third entry,
    // "C3". The empty second entry has to survive writing and reading, or C3 would move up to pad
    // 2.
    alias->m_remapPins = {"A1", "", "C3"};
    dip->AddAlias(alias);
    // Holds the package while both instances take it as their footprint; the Release after them
    // leaves it to the instances.
    dip->Retain();

    u1 = Instance("U1", dip);
    u2 = Instance("U2", dip);
    dip->Release();
    CPart* g1 = Gate("G1", {0, 0});
    CPart* g2 = Gate("G2", {192, 0});
    CPart* g3 = Gate("G3", {384, 0});
    // A slot of -1 leaves the choice to the instance, which takes its first free one: G1 gets slot
    // 0 and G2 slot 1, while G3 gets slot 0 again because U2 counts its own.
    u1->AddPart(*g1, -1);
    u1->AddPart(*g2, -1);
    u2->AddPart(*g3, -1);
    CPart* r1 = testing::PlaceNamedPart(doc, new CPart(&doc), "R1", "RES", {0, 192},
                                        testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    r1->AttachPinVertices(&doc);
  }

  CPartPackage* Instance(const std::string& title, CPackage* dip) {
    auto* instance = new CPartPackage;
    instance->SetTitle(title);
    instance->m_refPrefix = "U";
    instance->m_deviceTitle = "7400";
    instance->m_groupTitles = {"7400"};
    instance->m_groupStarts = {0};
    instance->m_groupCounts = {4};
    instance->m_slotsInUse.assign(4, 0);
    instance->SetFootprint(dip);
    for (const auto& [pad, part, group] :
         {std::tuple{"1", "A", "A"}, std::tuple{"4", "A", "B"}, std::tuple{"14", "VCC", "COM"}}) {
      auto pin = std::make_unique<CPackagePin>(std::string(part) + "." + group, pad);
      pin->m_partPinName = part;
      pin->m_group = group;
      pin->m_pinType = "IN";
      instance->AddPackagePin(std::move(pin));
    }
    doc.AddDevice(instance);
    return instance;
  }

  CPart* Gate(const std::string& name, CPoint at) {
    CPart* gate = testing::PlaceNamedPart(doc, new CPart(&doc), name, "NAND", at,
                                          testing::DeviceBehavior("RESISTOR"), {"A", "B", "Y"});
    gate->m_parttitle = "7400";
    gate->m_devtitle = "7400";
    gate->m_partsPerPkg = 4;
    gate->AttachPinVertices(&doc);
    return gate;
  }

  CCktDoc doc;
  CPartPackage* u1 = nullptr;
  CPartPackage* u2 = nullptr;
};

// Null comes back both for a name no part has and for a part in no instance, as a dynamic_cast of
// a null pointer is null.
CPartPackage* InstanceOf(CCktDoc& doc, const std::string& part) {
  CPart* found = doc.FindPartByRefName(part);
  return found ? dynamic_cast<CPartPackage*>(found->m_partPackage) : nullptr;
}

// The first text is not compared with the second, since reading puts the package block ahead of
// the devices; from the second on the text has to repeat itself exactly.
TEST(PackageCircuitText, InstancesAndTheirPackageComeBackAndTheTextSettles) {
  PackageFixture c;
  const std::string first = c.doc.WriteCircuitText();
  EXPECT_EQ(Count(first, " (package(prop title \"DIP14\")"), 1) << first;
  EXPECT_EQ(Count(first, "(device (prop title \"7400\") (prop refname \"U1\")"), 1);
  EXPECT_EQ(Count(first, "(device (prop title \"7400\") (prop refname \"U2\")"), 1);
  EXPECT_NE(first.find("(prop remappins (stringArray  \"A1\" \"\" \"C3\"))"), std::string::npos);

  CCktDoc back;
  back.BuildFromText(first);
  const std::string second = back.WriteCircuitText();
  CCktDoc again;
  again.BuildFromText(second);
  const std::string third = again.WriteCircuitText();
  // Read back, the package is one of the circuit's own and comes before the devices.
  EXPECT_EQ(third, second);
  EXPECT_EQ(Count(second, " (package(prop title \"DIP14\")"), 1);
  EXPECT_LT(second.find(" (package("), second.find("(device "));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  CPartPackage* u1 = InstanceOf(again, "G1");
  ASSERT_NE(u1, nullptr);
  EXPECT_EQ(u1->GetTitle(), "U1");
  EXPECT_EQ(InstanceOf(again, "G2"), u1);
  CPartPackage* u2 = InstanceOf(again, "G3");
  ASSERT_NE(u2, nullptr);
  EXPECT_EQ(u2->GetTitle(), "U2");
  EXPECT_EQ(InstanceOf(again, "R1"), nullptr);
  const std::vector<std::tuple<const char*, int, const char*>> sections = {
      {"G1", 0, "A"}, {"G2", 1, "B"}, {"G3", 0, "A"}};
  for (const auto& [name, slot, letter] : sections) {
    CPart* part = again.FindPartByRefName(name);
    EXPECT_EQ(part->m_slot, slot) << name;
    EXPECT_EQ(part->m_sectionLetter, letter) << name;
  }
  // One DIP14 for both, with its alias.
  ASSERT_NE(u1->GetPackage(), nullptr);
  EXPECT_EQ(u1->GetPackage(), u2->GetPackage());
  EXPECT_EQ(u1->GetPackage()->RemapPadName("WD", "3", "", ""), "C3");
  EXPECT_EQ(u1->GetPackagePins().size(), 3u);
  EXPECT_EQ(u1->GetGroupCount(""), 4);
  EXPECT_EQ(u1->CountFreeSlots(""), 2);
}

TEST(PackageCircuitText, TwoInstancesOfOneTitleAreWrittenUnderTwo) {
  PackageFixture c;
  // The clash is settled by the writing itself: WriteCircuitText gives this instance a free title
  // and leaves it in the document, not just in the text.
  c.u2->SetTitle("U1");
  const std::string text = c.doc.WriteCircuitText();
  EXPECT_EQ(c.u2->GetTitle(), "U2");
  EXPECT_EQ(Count(text, "(prop refname \"U1\")"), 1);
  EXPECT_EQ(Count(text, "(prop refname \"U2\")"), 1);
}

// Both gates sit in U1, so one device block serves the two, and U2 with its unselected G3 stays
// out of the text.
TEST(PackageCircuitText, AScrapSectionCarriesItsDevicePackageAndFootprintOnce) {
  PackageFixture c;
  CCktDoc::Scrap scrap;
  CPart* g2 = c.doc.FindPartByRefName("G2");
  CPart* g1 = c.doc.FindPartByRefName("G1");
  scrap.parts["G1"] = g1;
  scrap.parts["G2"] = g2;
  const std::string text = c.doc.WriteScrapText(scrap);
  EXPECT_EQ(Count(text, "(device "), 1) << text;
  EXPECT_EQ(Count(text, " (package(prop title \"DIP14\")"), 1);
  EXPECT_EQ(Count(text, "DIPFOOT"), 2);  // the package names it; its symbol block, once

  CCktDoc into;
  CParseTree tree;
  tree.ReadText(text);
  // With false the tree is built as a scrap: the device waits in PastedObjects, while the package
  // goes straight into the document.
  tree.BuildAll(&into, false);
  PasteRegistries& pasted = PastedObjects();
  ASSERT_EQ(pasted.devices.count("U1"), 1u);
  // The count is asserted first because operator[] would enter a null for a missing title, and the
  // cast would not notice.
  EXPECT_EQ(static_cast<CPartPackage*>(pasted.devices["U1"])->GetDeviceTitle(), "7400");
  ASSERT_NE(into.FindPackageByStoredName("DIP14"), nullptr);
  // The registry is shared beyond this test, so it is emptied before the document its objects were
  // built for goes out of scope.
  pasted.Clear();
}

}  // namespace
}  // namespace skemora
