// A new package instance checked against the document's instances of its device, and the
// instance titles in use.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;

constexpr const char* kUseExisting =
    "Problem-  new package not identical to existing packages.  Use already existing package "
    "data in place of new?";
constexpr const char* kUseNew =
    "Problem-  new package not identical to existing packages.  Use new package data in place "
    "of existing?";

// A 7400 instance whose pin 1A sits on the pad given.
CPartPackage* Quad(CCktDoc& doc, const std::string& title, const std::string& pad) {
  auto* instance = new CPartPackage;
  instance->SetTitle(title);
  instance->m_deviceTitle = "7400";
  instance->m_packageName = "DIP14";
  instance->m_groupTitles = {"7400"};
  auto pin = std::make_unique<CPackagePin>("1A", pad);
  pin->m_partPinName = "A";
  instance->AddPackagePin(std::move(pin));
  doc.AddDevice(instance);
  return instance;
}

std::string PadOf(const CPartPackage& instance) { return instance.GetPackagePins()[0]->m_padName; }

TEST(PackageConflictTest, TheAnswersDecideWhichPinsStay) {
  struct Case {
    std::vector<Answer> answers;
    std::string newPad, existingPad;
    std::vector<std::string> asked;
  };
  // Yes to the first question gives U2 the pins of U1, so both end on pad 1 and the second
  // question is not asked. No then Yes works the other way and both end on pad 2; No twice leaves
  // pads 2 and 1 as they were.
  const std::vector<Case> cases = {
      {{Answer::Yes}, "1", "1", {kUseExisting}},
      {{Answer::No, Answer::Yes}, "2", "2", {kUseExisting, kUseNew}},
      {{Answer::No, Answer::No}, "2", "1", {kUseExisting, kUseNew}},
  };
  for (const Case& c : cases) {
    // The message record is shared between the cases, so it is cleared for the texts to be those
    // of this case alone.
    Messages().Clear();
    CCktDoc doc;
    CPartPackage* existing = Quad(doc, "U1", "1");
    CPartPackage* added = Quad(doc, "U2", "2");
    for (Answer a : c.answers) Messages().Script({a});
    doc.CheckPackageConflict(added);
    EXPECT_EQ(Messages().Texts(), c.asked);
    EXPECT_EQ(PadOf(*added), c.newPad);
    EXPECT_EQ(PadOf(*existing), c.existingPad);
    EXPECT_EQ(added->GetTitle(), "U2");
  }
}

TEST(PackageConflictTest, AnIdenticalInstanceOrAnotherDeviceAsksNothing) {
  CCktDoc doc;
  Quad(doc, "U1", "1");
  CPartPackage* same = Quad(doc, "U2", "1");
  doc.CheckPackageConflict(same);
  CPartPackage* other = Quad(doc, "U3", "9");
  // The match goes by device title: U3 differs in its pad, but as a 7404 it has no instance to be
  // compared with. The title has to change before the check, because Quad makes every instance a
  // 7400.
  other->m_deviceTitle = "7404";
  doc.CheckPackageConflict(other);
  EXPECT_TRUE(Messages().messages.empty());
}

// The second argument is the instance whose own title does not count, null for none, so U1 is free
// for u1 itself but taken for u2. Case is ignored, as "u1" clashes with U1.
TEST(PackageConflictTest, TitlesInUseByOtherInstances) {
  CCktDoc doc;
  CPartPackage* u1 = Quad(doc, "U1", "1");
  CPartPackage* u2 = Quad(doc, "U2", "1");
  EXPECT_TRUE(doc.IsRefNameUnused("U1", u1));
  EXPECT_FALSE(doc.IsRefNameUnused("u1", u2));
  EXPECT_FALSE(doc.IsRefNameUnused("U1", nullptr));
  EXPECT_TRUE(doc.IsRefNameUnused("U3", u2));
}

TEST(PackageQueriesTest, PinTypesOfUsedInstancesAndInstancesWithAFreeSection) {
  CCktDoc doc;
  CPartPackage* u1 = Quad(doc, "U1", "1");
  u1->m_slotsInUse = {0, 0};
  u1->m_groupStarts = {0};
  u1->m_groupCounts = {2};
  u1->GetPackagePins()[0]->m_pinType = "vcc";
  CPartPackage* u2 = Quad(doc, "U2", "1");
  CPartPackage* u3 = Quad(doc, "U3", "1");
  u3->m_deviceTitle = "7404";
  u3->m_slotsInUse = {0};
  u3->m_groupStarts = {0};
  u3->m_groupCounts = {1};
  // Without parts an instance's pins are not asked.
  EXPECT_FALSE(doc.HasPackagePinOfType("VCC"));
  CPart gate;
  gate.m_parttitle = "7400";
  // One of the two slots is taken here, so U1 is in use and still has a free section for the
  // search below.
  u1->AddPart(gate, 0);
  EXPECT_TRUE(doc.HasPackagePinOfType("VCC"));
  EXPECT_FALSE(doc.HasPackagePinOfType("GND"));

  std::vector<CElementInList*> found;
  // U2, passed as the last argument, comes first in the result, ahead of U1 and despite its lack
  // of slots.
  doc.FindCompatiblePackages("7400", "7400", found, u2);
  EXPECT_EQ(found, (std::vector<CElementInList*>{u2, u1}));  // U2 has no slots
  found.clear();
  doc.FindCompatiblePackages("7404", "", found, nullptr);
  EXPECT_EQ(found, std::vector<CElementInList*>{u3});
  // The gate is a local that dies before the document, so U1 has to let go of it first.
  u1->RemovePart(gate);
}

}  // namespace
}  // namespace skemora
