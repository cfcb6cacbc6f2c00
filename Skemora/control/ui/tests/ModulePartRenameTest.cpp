// The property editors' renames through what the module's start-up installs: a typed name that
// another part carries is numbered on, and the host hears the name the part ends with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/PartsContext.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

class ModulePartRenameTest : public ModuleRestoreTest {
 protected:
  CPart* Source(const std::string& name) {
    auto* part = new CPart(doc);
    part->SetRefName(name);
    part->m_refroot = "E";
    CBehavior* b = CreateBehaviorByType(18, name);
    b->refname = name;
    b->title = name;
    auto* pins = new CIntPins;
    for (int k = 0; k < 4; ++k) {
      auto* pin = new CIntPin;
      pin->nodeName = std::to_string(k);
      pin->Retain();
      pins->First().Add(pin);
    }
    part->SetPinLists(pins, nullptr);
    part->SetBehavior(b);
    CCktDoc::AddToSharedList(doc->parts, part);
    return part;
  }
};

TEST_F(ModulePartRenameTest, AControlledSourceRenamedToATakenNameIsNumberedOn) {
  StartModule();
  ASSERT_TRUE(Behaviors().setUniqueRefName);
  EXPECT_TRUE(Parts().deviceSectionDialog);
  Source("E1");
  CPart* e3 = Source("E3");
  testing::ScriptedPrimitiveDialogs dialogs;
  dialogs.voltageControlled = [](VoltageControlledSourceEdit& edit) {
    edit.refName = "E1";
    return true;
  };
  testing::RecordingControlEvents events;
  auto* hosting = doc->m_pControl;
  doc->m_pControl = &events;
  e3->GetBehavior()->EditProperties(doc, e3, nullptr);
  doc->m_pControl = hosting;
  EXPECT_EQ(e3->GetRefName(), "E2");
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"E3>E2"});
  // The rename is one edit Undo takes back.
  doc->Undo();
  EXPECT_EQ(e3->GetRefName(), "E3");
  App().ExitInstance();
  EXPECT_FALSE(Behaviors().setUniqueRefName);
  EXPECT_FALSE(Parts().deviceSectionDialog);
}

}  // namespace
}  // namespace skemora
