// The Edit Part and Edit Device commands through scripted dialogs: renames with their events,
// instance titles kept or made unique, the offer to rename a device's parts, and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;

class PartEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.m_pControl = &events;
    testing::AddSymbol(doc, "RES", {"1", "2"});
    testing::AddSymbol(doc, "NAND", {"A", "B", "Y"});
  }
  // The recorder is declared after the document and so destroyed before it; clearing the pointer
  // keeps the document from reaching a dead object while it is torn down.
  void TearDown() override { doc.m_pControl = nullptr; }

  // Each part gets the same resistor model and pins 1 and 2, whatever its symbol, since these
  // tests look at names and not at pins. The root is the name without its number or section
  // letter, such as U for U1A.
  CPart* Place(const std::string& name, const std::string& symbol, const char* root) {
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol, {0, 0},
                                          testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    part->m_refroot = root;
    return part;
  }

  // Builds an instance with a single section group titled 7400 that starts at slot 0.
  // Instance("U1", 4) has four slots, all marked free, and is listed in the document so that its
  // title counts as taken.
  CPartPackage* Instance(const std::string& title, int slotCount) {
    auto* instance = new CPartPackage;
    instance->SetTitle(title);
    instance->m_refPrefix = "U";
    instance->m_deviceTitle = "7400";
    instance->m_groupTitles = {"7400"};
    instance->m_groupStarts = {0};
    instance->m_groupCounts = {static_cast<std::uint16_t>(slotCount)};
    instance->m_slotsInUse.assign(slotCount, 0);
    instance->m_doc = &doc;
    instance->SetDocument(&doc);
    instance->AddToList(doc.partPackages);
    instance->Retain();
    return instance;
  }

  // Edit Part answering OK with the clone renamed and the name typed.
  void ScriptEditPart(const std::string& cloneName, const std::string& typed) {
    // The strings are captured by value because the dialog runs later, when the arguments of this
    // call are gone. The name goes to the clone, so the part itself changes only if the edit is
    // carried over.
    Parts().editPartDialog = [=](PartEdit& edit) {
      edit.clone->SetRefName(cloneName);
      edit.partInstanceName = typed;
      return true;
    };
  }

  CCktDoc doc;
  testing::RecordingControlEvents events;
};

TEST_F(PartEditingTest, ARenameInEditPartTellsTheHostTheOldAndNewName) {
  CPart* r1 = Place("R1", "RES", "R");
  ScriptEditPart("r1", "r1");
  r1->EditProperties(nullptr, &doc);
  EXPECT_EQ(r1->GetRefName(), "r1");
  // A change of case alone still counts as a rename and is reported once, as old name, then new
  // name.
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"R1>r1"});
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(r1->GetMark(), 0);
}

TEST_F(PartEditingTest, AOneSectionDevicesTitleTakenByAnotherInstanceIsKept) {
  CPart* r1 = Place("R1", "RES", "R");
  CPartPackage* own = Instance("R1", 1);
  own->AddPart(*r1, 0);
  Instance("U2", 4);
  // The clone keeps R1 and only the typed name differs, so the typed name is what decides. U2 is
  // the title of an instance here, not the name of a part, which is why the part may take it while
  // its own device may not.
  ScriptEditPart("R1", "U2");
  r1->EditProperties(nullptr, &doc);
  EXPECT_EQ(r1->GetRefName(), "U2");
  EXPECT_EQ(own->GetTitle(), "R1");
  EXPECT_TRUE(Messages().Contains("is already in use.  It will not be changed"));
  // A free name becomes the instance's title.
  ScriptEditPart("U2", "R9");
  r1->EditProperties(nullptr, &doc);
  EXPECT_EQ(own->GetTitle(), "R9");
  // The part is taken out of its instance before the fixture destroys the document that holds
  // both.
  own->RemovePart(*r1);
}

TEST_F(PartEditingTest, WithoutADocumentOrOnCancelNothingChanges) {
  CPart lone;
  lone.SetRefName("R1");
  // The script would rename the part to R7, so the unchanged name below shows that the missing
  // document stops the edit before any result is applied.
  ScriptEditPart("R7", "R7");
  lone.EditProperties(nullptr, nullptr);
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Missing circuit document pointer for the part.  can't edit part."});
  EXPECT_EQ(lone.GetRefName(), "R1");
  CPart* r1 = Place("R1", "RES", "R");
  Parts().editPartDialog = [](PartEdit& edit) {
    // The clone is renamed before the dialog is cancelled; the part, the recorded events and the
    // modified flag must show no trace of it.
    edit.clone->SetRefName("R8");
    return false;
  };
  r1->EditProperties(nullptr, &doc);
  EXPECT_EQ(r1->GetRefName(), "R1");
  EXPECT_TRUE(events.newPartNames.empty());
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(PartEditingTest, EditDeviceGivesAPartWithoutInstanceOneEvenOnCancel) {
  CPart* r1 = Place("R1", "RES", "R");
  Parts().editDeviceDialog = [](DeviceEdit&) { return false; };
  r1->EditDeviceName(nullptr, &doc);
  auto* instance = dynamic_cast<CPartPackage*>(r1->m_partPackage);
  // An assertion that ends the test is needed here, because the lines below dereference the
  // pointer.
  ASSERT_NE(instance, nullptr);
  // The instance made for the part has one section, and the part sits in its slot 0. It is made
  // although the dialog returns false.
  EXPECT_EQ(instance->GetGroupCount(""), 1);
  EXPECT_EQ(r1->m_slot, 0);
  EXPECT_EQ(doc.partPackages.IndexOf(instance), 0);
  EXPECT_EQ(r1->GetRefName(), "R1");
  instance->RemovePart(*r1);
}

TEST_F(PartEditingTest, ARenamedFourSectionDeviceOffersToRenameItsSections) {
  CPartPackage* u1 = Instance("U1", 4);
  std::vector<CPart*> gates;
  for (const char* name : {"U1A", "U1B", "U1C", "U1D"}) {
    gates.push_back(Place(name, "NAND", "U"));
    // This title matches the instance's group title, tying the gate to that group. The slot -1 is
    // none of the four, 0 to 3, so AddPart has to choose one.
    gates.back()->m_parttitle = "7400";
    u1->AddPart(*gates.back(), -1);
  }
  std::vector<std::string> offered;
  Parts().editDeviceDialog = [&](DeviceEdit& edit) {
    // The offered names are copied out so that they can be checked after the dialog has returned.
    offered = edit.partNames;
    edit.deviceInstance = "U7";
    return true;
  };
  // The single Yes answers the question about the child parts; the title alone would change
  // without it.
  Messages().Script({Answer::Yes});
  gates[0]->EditDeviceName(nullptr, &doc);
  EXPECT_EQ(offered, (std::vector<std::string>{"U1A", "U1B", "U1C", "U1D"}));
  EXPECT_EQ(u1->GetTitle(), "U7");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Device name changed to U7.  Change its child part names to "
                                     "U7A, etc?"});
  std::vector<std::string> names;
  for (CPart* gate : gates) names.push_back(gate->GetRefName());
  EXPECT_EQ(names, (std::vector<std::string>{"U7A", "U7B", "U7C", "U7D"}));
  // Each gate reports its own rename, in section order, with the section letter kept: U1A becomes
  // U7A.
  EXPECT_EQ(events.newPartNames,
            (std::vector<std::string>{"U1A>U7A", "U1B>U7B", "U1C>U7C", "U1D>U7D"}));

  // A change of case only asks nothing.
  Messages().Clear();
  Parts().editDeviceDialog = [](DeviceEdit& edit) {
    // Going from U7 to u7 changes the title, but the gates keep their U7 names and no message
    // appears.
    edit.deviceInstance = "u7";
    return true;
  };
  gates[0]->EditDeviceName(nullptr, &doc);
  EXPECT_EQ(u1->GetTitle(), "u7");
  EXPECT_TRUE(Messages().messages.empty());

  // A title another instance carries is made unique.
  Instance("U9", 4);
  Parts().editDeviceDialog = [](DeviceEdit& edit) {
    edit.deviceInstance = "U9";
    return true;
  };
  // Two messages come up in turn: Ok closes the notice that U9 is taken, and No declines to rename
  // the gates.
  Messages().Script({Answer::Ok, Answer::No});
  gates[0]->EditDeviceName(nullptr, &doc);
  EXPECT_EQ(Messages().Texts().front(),
            "Device instance name is already in use.  It will be set to a unique value.");
  // U1 is free again because this same device gave it up when it became U7.
  EXPECT_EQ(u1->GetTitle(), "U1");  // the first free of U1, U2, ...
  EXPECT_EQ(gates[0]->GetRefName(), "U7A");  // No to the rename
  for (CPart* gate : gates) u1->RemovePart(*gate);
}

}  // namespace
}  // namespace skemora
