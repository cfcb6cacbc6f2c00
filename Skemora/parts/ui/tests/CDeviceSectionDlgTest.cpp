// "Set Part's Group" through the real Device and Section dialog, driven as a user drives it:
// another section of the same instance, another instance, a new one, and Cancel.
#include "skemora/CDeviceSectionDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "PartsUiSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CUndoCommand.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Every test starts with g1 alone in section A (slot 0) of U1, a four-section instance, so moving
// g1 to another instance leaves U1 without parts.
class DeviceSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partsuitest::App();
    // The real dialog goes into the parts context, which is how ChooseSection comes to open it.
    Parts().deviceSectionDialog = RunDeviceSectionDialog;
    // Added before Gate runs, because the part is placed on this symbol by its name.
    testing::AddSymbol(doc, "NAND", {"A", "B", "Y"});
    u1 = Instance("U1");
    g1 = Gate("G1", {0, 0});
    // With -1 no slot is named; the part lands in the first free one, slot 0.
    u1->AddPart(*g1, -1);
  }

  // Adds an instance without parts to the document. Its device title and its four sections match
  // what Gate writes into a part.
  CPartPackage* Instance(const std::string& title) {
    auto* instance = new CPartPackage;
    instance->SetTitle(title);
    instance->m_refPrefix = "U";
    instance->m_deviceTitle = "7400";
    instance->m_groupTitles = {"7400"};
    // The three group vectors run in parallel: one group, starting at slot 0 and holding 4
    // sections. m_slotsInUse needs one entry for each of those sections.
    instance->m_groupStarts = {0};
    instance->m_groupCounts = {4};
    instance->m_slotsInUse.assign(4, 0);
    instance->m_doc = &doc;
    instance->SetDocument(&doc);
    instance->AddToList(doc.partPackages);
    // This reference stands for the list's own; a part in the instance holds another.
    instance->Retain();
    return instance;
  }

  CPart* Gate(const std::string& name, CPoint at) {
    CPart* gate = testing::PlaceNamedPart(doc, new CPart(&doc), name, "NAND", at,
                                          testing::DeviceBehavior("RESISTOR"), {"A", "B", "Y"});
    gate->m_parttitle = "7400";
    gate->m_partsPerPkg = 4;
    return gate;
  }

  // Runs the choice; while the dialog is open, does what the user does and records what the
  // section list showed first.
  void Choose(const std::function<void(QDialog&)>& user) {
    // Queued before ChooseSection because that call blocks in the dialog's own event loop, which
    // then fires the timer with the dialog already active.
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->windowTitle().toStdString(), "Device and Section");
      // The dialog's widgets are found by object name, which is the control's number as text.
      auto* list = dlg->findChild<QListWidget*>("3038");
      for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
      user(*dlg);
    });
    g1->ChooseSection();
  }

  static void ClickSection(QDialog& dlg, const QString& letter) {
    auto* list = dlg.findChild<QListWidget*>("3038");
    const auto items = list->findItems(letter, Qt::MatchStartsWith);
    ASSERT_FALSE(items.isEmpty()) << letter.toStdString();
    // An item view receives its mouse events on the viewport, and visualItemRect is given in
    // viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.front()).center());
  }
  static void Click(QDialog& dlg, const char* id) {
    QTest::mouseClick(dlg.findChild<QPushButton*>(id), Qt::LeftButton);
  }
  // Return sent to the dialog itself presses its default button.
  static void Ok(QDialog& dlg) { QTest::keyClick(&dlg, Qt::Key_Return); }

  CCktDoc doc;
  CPartPackage* u1 = nullptr;
  CPart* g1 = nullptr;
  std::vector<std::string> listed;
};

TEST_F(DeviceSectionTest, AnotherSectionOfTheSameInstanceInOneCommandThatUndoReverses) {
  Choose([](QDialog& dlg) {
    ClickSection(dlg, "C");
    Ok(dlg);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"B", "C", "D"}));  // A is the part's own
  EXPECT_EQ(g1->m_partPackage, u1);
  // Slots count from 0 and letters from A, so section C is slot 2.
  EXPECT_EQ(g1->m_slot, 2);
  EXPECT_EQ(g1->m_sectionLetter, "C");
  EXPECT_EQ(u1->GetTitle(), "U1");
  EXPECT_TRUE(u1->IsSlotInUse(2));
  EXPECT_FALSE(u1->IsSlotInUse(0));
  ASSERT_NE(doc.GetUndoCommand(), nullptr);
  EXPECT_EQ(doc.GetUndoCommand()->GetName(), "Set Part's Group");
  // One Undo must bring back slot and letter together and free slot 2 again.
  doc.Undo();
  EXPECT_EQ(g1->m_partPackage, u1);
  EXPECT_EQ(g1->m_slot, 0);
  EXPECT_EQ(g1->m_sectionLetter, "A");
  EXPECT_FALSE(u1->IsSlotInUse(2));
}

TEST_F(DeviceSectionTest, TheOnlyPartMovedToAnotherInstanceTakesItsOwnOutAndUndoBringsItBack) {
  CPartPackage* u2 = Instance("U2");
  Choose([](QDialog& dlg) {
    Click(dlg, "3034");  // Next Device
    EXPECT_EQ(dlg.findChild<QLineEdit*>("3031")->text().toStdString(), "U2");
    EXPECT_TRUE(dlg.findChild<QLineEdit*>("3031")->isReadOnly());
    Ok(dlg);  // its first free section, preselected
  });
  EXPECT_EQ(g1->m_partPackage, u2);
  EXPECT_EQ(g1->m_sectionLetter, "A");
  // g1 was U1's only part, so U1 leaves the document's list with the move.
  EXPECT_EQ(doc.FindPartPackage("U1"), nullptr);
  doc.Undo();
  // U1 is looked up again by title, so the test does not depend on Undo restoring the same object.
  auto* back = dynamic_cast<CPartPackage*>(doc.FindPartPackage("U1"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(g1->m_partPackage, back);
  EXPECT_EQ(g1->m_slot, 0);
  // Undo empties U2 but does not remove it, since it was there before the command.
  EXPECT_TRUE(u2->Parts().empty());
}

TEST_F(DeviceSectionTest, ANewDeviceTakesTheTitleTypedAndASecondPressIsRefused) {
  Choose([](QDialog& dlg) {
    Click(dlg, "3036");  // New Device
    auto* title = dlg.findChild<QLineEdit*>("3031");
    // U1 is taken, so the title proposed is U2.
    EXPECT_EQ(title->text().toStdString(), "U2");
    EXPECT_FALSE(title->isReadOnly());
    Click(dlg, "3036");
    // The whole message list is compared: the first press must have raised nothing, the second
    // exactly one refusal.
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{CDeviceSectionDlg::kAlreadyNew});
    // keyClicks types into the text already there; without clearing, the title would become U2U9.
    title->clear();
    QTest::keyClicks(title, "U9");
    ClickSection(dlg, "B");
    Ok(dlg);
  });
  auto* u9 = dynamic_cast<CPartPackage*>(doc.FindPartPackage("U9"));
  ASSERT_NE(u9, nullptr);
  EXPECT_NE(u9, u1);
  EXPECT_EQ(g1->m_partPackage, u9);
  EXPECT_EQ(g1->m_sectionLetter, "B");
  EXPECT_EQ(doc.FindPartPackage("U1"), nullptr);  // left without parts
  doc.Undo();
  // Undo also takes out the instance that the command created.
  EXPECT_EQ(doc.FindPartPackage("U9"), nullptr);
  ASSERT_NE(doc.FindPartPackage("U1"), nullptr);
  EXPECT_EQ(g1->m_partPackage, doc.FindPartPackage("U1"));
}

TEST_F(DeviceSectionTest, CancelLeavesEverythingAsItWas) {
  const int instances = doc.partPackages.GetSize();
  Choose([](QDialog& dlg) {
    Click(dlg, "3036");
    ClickSection(dlg, "C");
    // Escape rejects the dialog after a new device and a section have been picked, so neither may
    // reach the document before OK.
    QTest::keyClick(&dlg, Qt::Key_Escape);
  });
  EXPECT_EQ(doc.partPackages.GetSize(), instances);
  EXPECT_EQ(g1->m_partPackage, u1);
  EXPECT_EQ(g1->m_slot, 0);
  // A cancelled choice must not leave an empty step to undo.
  EXPECT_EQ(doc.GetUndoCommand(), nullptr);
  // A higher count would mean that the dialog kept a reference after closing.
  EXPECT_EQ(u1->GetRefCount(), 2);  // the list's and the part's
}

}  // namespace
}  // namespace skemora
