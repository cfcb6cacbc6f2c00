// Edit Part and Edit Device through the parts' own edit operations, the real dialogs driven as
// a user drives them: which device fields show, the name made of instance and section, the
// name check at OK, Cancel, and the sub-part names of Edit Device.
#include "skemora/CEditPartDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "PartsUiSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CEditDeviceDlg.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class EditPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partsuitest::App();
    Messages().Clear();
    Parts().editPartDialog = RunEditPartDialog;
    Parts().editDeviceDialog = RunEditDeviceDialog;
    testing::AddSymbol(doc, "RES", {"1", "2"});
    r1 = testing::PlaceNamedPart(doc, new CPart(&doc), "R1", "RES", {0, 0},
                                 testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    r1->m_category = "Analog:Passive";
  }
  void TearDown() override {
    Parts().editPartDialog = nullptr;
    Parts().editDeviceDialog = nullptr;
    Messages().Clear();
  }

  // An instance of the given sections holding the part in its first, the part's section A.
  CPartPackage* InInstance(const std::string& title, std::uint16_t sections) {
    auto* instance = new CPartPackage;
    instance->SetTitle(title);
    instance->m_deviceTitle = "7400";
    instance->m_groupTitles = {"7400"};
    instance->m_groupStarts = {0};
    instance->m_groupCounts = {sections};
    instance->m_slotsInUse.assign(sections, 0);
    instance->m_doc = &doc;
    instance->SetDocument(&doc);
    instance->AddToList(doc.partPackages);
    instance->Retain();
    r1->m_sectionLetter = "A";
    instance->AddPart(*r1, 0);
    return instance;
  }

  // While the dialog of the title is open, does what the user does; false when it never came.
  bool Run(const char* title, const std::function<void(QDialog&)>& user,
           const std::function<void()>& open) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      ASSERT_EQ(dlg->windowTitle().toStdString(), title);
      seen = true;
      user(*dlg);
    });
    open();
    return seen;
  }
  bool EditPart(const std::function<void(QDialog&)>& user) {
    return Run("Edit Part", user, [this] { r1->EditProperties(nullptr, &doc); });
  }
  static QLineEdit* Edit(QDialog& dlg, int id) {
    return dlg.findChild<QLineEdit*>(QString::number(id));
  }
  static void Click(QDialog& dlg, int id) {
    QTest::mouseClick(dlg.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
  }
  static bool Shown(QDialog& dlg, int id) {
    QWidget* w = dlg.findChild<QWidget*>(QString::number(id));
    return w && !w->isHidden();
  }

  CCktDoc doc;
  CPart* r1 = nullptr;
};

// A part without a device shows no device fields; a device of one section its title and
// instance; a device of several sections the section and the name button as well.
TEST_F(EditPartTest, TheDeviceFieldsShowByTheDevicesSections) {
  struct Case {
    int sections;  // 0: no device
    bool title, section;
  };
  const Case cases[] = {{0, false, false}, {1, true, false}, {4, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sections);
    if (c.sections) InInstance("U" + std::to_string(c.sections), c.sections);
    EXPECT_TRUE(EditPart([&](QDialog& dlg) {
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kDeviceTitleEdit), c.title);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kDeviceInstanceEdit), c.title);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kDeviceNote), c.title);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kSectionEdit), c.section);
      EXPECT_EQ(Shown(dlg, CEditPartDlg::kSetNameButton), c.section);
      EXPECT_EQ(Edit(dlg, CEditPartDlg::kPartNameEdit)->text(), "R1");
      EXPECT_EQ(Edit(dlg, CEditPartDlg::kCategoryEdit)->text(), "Analog:Passive");
      EXPECT_EQ(Edit(dlg, CEditPartDlg::kSymbolNameEdit)->text(), "RES");
      dlg.reject();
    }));
    if (auto* instance = dynamic_cast<CPartPackage*>(r1->GetPartPackage())) {
      instance->RemovePart(*r1);
      r1->m_partPackage = nullptr;
    }
  }
}

// Set Name to Device Instance + Section on device U1, section A, names the part U1A.
TEST_F(EditPartTest, TheNameButtonJoinsDeviceInstanceAndSection) {
  InInstance("U1", 4);
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Click(dlg, CEditPartDlg::kSetNameButton);
    EXPECT_EQ(Edit(dlg, CEditPartDlg::kPartNameEdit)->text(), "U1A");
    dlg.accept();
  }));
  EXPECT_EQ(r1->GetRefName(), "U1A");
}

// OK with a name holding a blank is refused with the name check's message and the dialog
// stays; a legal name then closes it and the part takes it. Cancel keeps the old name.
TEST_F(EditPartTest, OkRefusesAnIllegalNameAndCancelKeepsTheOldOne) {
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Edit(dlg, CEditPartDlg::kPartNameEdit)->setText("R 2");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kIllegalNameCharacters});
    Edit(dlg, CEditPartDlg::kPartNameEdit)->setText("R2");
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
  }));
  EXPECT_EQ(r1->GetRefName(), "R2");
  EXPECT_TRUE(EditPart([](QDialog& dlg) {
    Edit(dlg, CEditPartDlg::kPartNameEdit)->setText("R9");
    dlg.reject();
  }));
  EXPECT_EQ(r1->GetRefName(), "R2");
}

// Edit Device's Change sub-part names gives a single-section device's part the instance name
// alone; the new instance name then offers the part that name, and Yes renames it.
TEST_F(EditPartTest, EditDeviceRenamesTheSubPartsAfterTheInstance) {
  InInstance("U1", 1);
  Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(Run(
      "Edit Device",
      [](QDialog& dlg) {
        auto* instance =
            dlg.findChild<QLineEdit*>(QString::number(CEditDeviceDlg::kDeviceInstanceEdit));
        EXPECT_EQ(instance->text(), "U1");
        instance->setText("Q7");
        Click(dlg, CEditDeviceDlg::kChangeSubPartNamesButton);
        auto* list = dlg.findChild<QListWidget*>(QString::number(CEditDeviceDlg::kSubPartList));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "Q7");
        dlg.accept();
      },
      [this] { r1->EditDeviceName(nullptr, &doc); }));
  EXPECT_EQ(r1->GetRefName(), "Q7");
  EXPECT_EQ(dynamic_cast<CPartPackage*>(r1->GetPartPackage())->GetTitle(), "Q7");
}

}  // namespace
}  // namespace skemora
