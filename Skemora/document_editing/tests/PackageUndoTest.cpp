// Package membership in undo commands: a part added to a new instance, moved to another of its
// sections, and the instance removed, each edit one command; every single undo and redo gives
// the circuit text of its depth.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CUndoCommand.h"
#include "skemora/UndoActions.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Where two texts part, with a little of each, for a failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "equal";
  // The window starts up to 80 characters before the difference and is 160 long: a difference at
  // 200 shows 120 to 279. The position never passes the end of the shorter text, so substr cannot
  // throw.
  const std::size_t from = at < 80 ? 0 : at - 80;
  return "at " + std::to_string(at) + ":\n" + a.substr(from, 160) + "\n" + b.substr(from, 160);
}

// Gates G1 (section A of U1) and G2 (in no instance) on a DIP14 beside a resistor.
class PackageUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::AddSymbol(doc, "NAND", {"A", "B", "Y"});
    testing::AddSymbol(doc, "RES", {"1", "2"});
    auto* dip = new CPackage;
    dip->m_name = "DIP14";
    dip->m_nPins = 14;
    dip->Retain();
    u1 = new CPartPackage;
    u1->SetTitle("U1");
    u1->m_refPrefix = "U";
    u1->m_deviceTitle = "7400";
    u1->m_groupTitles = {"7400"};
    u1->m_groupStarts = {0};
    u1->m_groupCounts = {4};
    u1->m_slotsInUse.assign(4, 0);
    u1->SetFootprint(dip);
    dip->Release();
    for (const auto& [pad, group] : {std::pair{"1", "A"}, {"4", "B"}, {"9", "C"}}) {
      auto pin = std::make_unique<CPackagePin>(std::string("A.") + group, pad);
      pin->m_partPinName = "A";
      pin->m_group = group;
      u1->AddPackagePin(std::move(pin));
    }
    doc.AddDevice(u1);
    u1->AddPart(*Gate("G1", {0, 0}), -1);
    g2 = Gate("G2", {192, 0});
    CPart* r1 = testing::PlaceNamedPart(doc, new CPart(&doc), "R1", "RES", {0, 192},
                                        testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    r1->AttachPinVertices(&doc);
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

  CPartPackage* InstanceOf(const CPart& part) const {
    return dynamic_cast<CPartPackage*>(part.m_partPackage);
  }

  CCktDoc doc;
  CPartPackage* u1 = nullptr;
  CPart* g2 = nullptr;
};

// The text at index k is the one after k commands, so undoing from depth 3 has to pass texts 2, 1
// and 0, and redoing 1, 2 and 3.
TEST_F(PackageUndoTest, EachUndoAndRedoGivesTheTextOfItsDepth) {
  std::vector<std::string> texts{doc.WriteCircuitText()};

  // A new instance, a copy of U1 with its sections free, and G2 in its first section.
  doc.OpenUndoCommand("Place");
  auto* u2 = new CPartPackage(*u1);
  // Emptied first, so that the title comes from AssignUniqueTitle alone; with U1 in use it gives
  // U2.
  u2->SetTitle("");
  u2->AssignUniqueTitle(&doc);
  doc.AddDevice(u2);
  // The list index is known only once AddDevice has entered the instance. An added instance is
  // recorded with null in its place, a removed one further down with the instance itself, which an
  // undo has to bring back.
  doc.GetUndoCommand()->Append(std::make_unique<CUndoAddPartPackage>(&doc, nullptr, u2->GetTitle(),
                                                                     doc.partPackages.IndexOf(u2)));
  u2->AddPart(*g2, -1, true);
  ASSERT_EQ(u2->GetTitle(), "U2");
  ASSERT_EQ(g2->m_sectionLetter, "A");
  texts.push_back(doc.WriteCircuitText());

  // To section C.
  doc.OpenUndoCommand("Choose section");
  // Out and in again under one command, so that a single undo returns G2 from C to A.
  u2->RemovePart(*g2, true);
  u2->AddPart(*g2, 2, true);
  ASSERT_EQ(g2->m_sectionLetter, "C");
  texts.push_back(doc.WriteCircuitText());

  // The instance removed, its part first.
  doc.OpenUndoCommand("Delete package");
  u2->RemovePart(*g2, true);
  // Index and title are taken while u2 still stands in the list; after ClearSlot there is nothing
  // for IndexOf to find, and after the Release the test no longer uses u2.
  const int index = doc.partPackages.IndexOf(u2);
  auto removal = std::make_unique<CUndoAddPartPackage>(&doc, u2, u2->GetTitle(), index);
  // The same class records adding and removing; 1 marks the removal, so undo puts the instance
  // back and redo takes it out.
  removal->reversed = 1;
  doc.GetUndoCommand()->Append(std::move(removal));
  doc.partPackages.ClearSlot(index);
  u2->Release();
  texts.push_back(doc.WriteCircuitText());
  EXPECT_EQ(doc.FindPartPackage("U2"), nullptr);

  // Without a change at each step, an undo that did nothing would pass the loop below.
  for (std::size_t k = 1; k < texts.size(); ++k) EXPECT_NE(texts[k], texts[k - 1]) << k;
  for (int depth = 2; depth >= 0; --depth) {
    doc.Undo();
    EXPECT_EQ(FirstDifference(doc.WriteCircuitText(), texts[depth]), "equal") << depth;
  }
  EXPECT_EQ(doc.FindPartPackage("U2"), nullptr);
  EXPECT_EQ(g2->m_partPackage, nullptr);
  for (int depth = 1; depth <= 3; ++depth) {
    doc.Redo();
    EXPECT_EQ(FirstDifference(doc.WriteCircuitText(), texts[depth]), "equal") << depth;
    // The instance is reached through G2 and not through u2, whose reference was given up above.
    if (depth == 2) {
      ASSERT_NE(InstanceOf(*g2), nullptr);
      EXPECT_EQ(InstanceOf(*g2)->GetTitle(), "U2");
      EXPECT_EQ(g2->m_slot, 2);
    }
  }
  // Down to the middle once more: the instance comes back with G2 in C.
  doc.Undo();
  EXPECT_EQ(FirstDifference(doc.WriteCircuitText(), texts[2]), "equal");
  ASSERT_NE(InstanceOf(*g2), nullptr);
  EXPECT_EQ(InstanceOf(*g2)->FindPartBySection("C"), g2);
  EXPECT_EQ(InstanceOf(*g2)->m_doc, &doc);
  EXPECT_TRUE(Messages().messages.empty());
}

// Recording takes both the true argument and an open command: the first AddPart has only the
// argument, the RemovePart with false only the command, and neither leaves an entry. The pair
// after them has both and leaves two.
TEST_F(PackageUndoTest, MembershipIsRecordedOnlyWhenAskedAndWhileACommandIsCurrent) {
  auto* u2 = new CPartPackage(*u1);
  u2->SetTitle("U2");
  doc.AddDevice(u2);
  u2->AddPart(*g2, -1, true);  // no command
  EXPECT_EQ(doc.GetUndoCommand(), nullptr);
  CUndoCommand* command = doc.OpenUndoCommand("Choose section");
  u2->RemovePart(*g2, false);
  EXPECT_EQ(command->GetCount(), 0u);
  u2->AddPart(*g2, 3, true);
  u2->RemovePart(*g2, true);
  ASSERT_EQ(command->GetCount(), 2u);
  const auto* added = dynamic_cast<const CUndoAddPartToPackage*>(command->GetAt(0));
  const auto* removed = dynamic_cast<const CUndoAddPartToPackage*>(command->GetAt(1));
  ASSERT_NE(added, nullptr);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(added->reversed, 0);
  EXPECT_EQ(removed->reversed, 1);
  EXPECT_EQ(added->title, "U2");
  EXPECT_EQ(added->refName, "G2");
  EXPECT_EQ(added->slot, 3);
  EXPECT_EQ(removed->slot, 3);  // taken before the removal
  EXPECT_EQ(added->instanceIndex, doc.partPackages.IndexOf(u2));
  EXPECT_EQ(added->partIndex, doc.parts.IndexOf(g2));
}

TEST_F(PackageUndoTest, AnInstanceClonedWithItsPartsRecordsEachInItsSlot) {
  CPart* g3 = Gate("G3", {384, 0});
  u1->AddPart(*g3, 3);
  CUndoCommand* command = doc.OpenUndoCommand("Repeat");
  CPartPackage* clone = u1->CloneWithParts();
  // The clone is not entered in the document, so the test holds a reference and releases it at the
  // end.
  clone->Retain();
  ASSERT_EQ(clone->Parts().size(), 2u);
  // The entries come from CloneWithParts, one for each part copied; G3 was added before the
  // command was opened and does not count.
  EXPECT_EQ(command->GetCount(), 2u);
  // Slots 1 and 2 are free in U1 and stay free in the clone; filled from the front, the second
  // copy would land in B.
  const std::vector<std::pair<std::string, int>> expected = {{"A", 0}, {"D", 3}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    CPart* copy = clone->Parts()[k];
    EXPECT_NE(copy, u1->Parts()[k]);
    EXPECT_EQ(copy->m_sectionLetter, expected[k].first);
    EXPECT_EQ(copy->m_slot, expected[k].second);
    EXPECT_EQ(copy->m_partPackage, clone);
  }
  EXPECT_EQ(clone->CountFreeSlots(""), 2);
  EXPECT_EQ(u1->Parts().size(), 2u);
  EXPECT_EQ(clone->GetPackage(), u1->GetPackage());
  // A list of its own, as RemovePart changes the clone's parts while the loop runs.
  const std::vector<CPart*> copies = clone->Parts();
  for (CPart* copy : copies) {
    clone->RemovePart(*copy);
    copy->Release();
  }
  clone->Release();
}

}  // namespace
}  // namespace skemora
