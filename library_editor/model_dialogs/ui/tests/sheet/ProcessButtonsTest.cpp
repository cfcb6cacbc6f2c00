// The Simulation Guts page's process model row in the model editor sheet, on the starter
// diode 1N4148 of a starter copy in the started library editor: Select Process through the
// application's chooser and its real "Select Process Model", Clear process, and Edit Process
// through the real process model sheet, the stored row read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

#include "KettrinAppFixture.h"
#include "kettrin/ChooserDialogs.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelSheetPages.h"
#include "kettrin/ProcessModelSheet.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ParamListEditor.h"
#include "skemora/ProcessModelDialogs.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CSimModelComboEdit;
using platform::testing::Messages;
using platform::testing::WhenShown;

// Drives the process model buttons of the guts page on a sheet opened over a model restored from
// the database. Set-up builds that sheet once per test; a test then clicks a button by its control
// id and compares the name field, the working model and the stored row. A dialog that opens during
// a click is played by a callback handed to WhenShown beforehand, because the click returns after
// that dialog has closed. Messages collects the message texts, so an empty list is a result too.
class ProcessButtonsTest : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallChooserDialogs(*app);
    kettrin::KettrinContext::Get().showNotes = false;
    stored.reset(app->RestoreSimModelByName("1N4148", true));
    ASSERT_NE(stored, nullptr);
    sheet = std::make_unique<CEditModelSheet>(*app, CEditModelSheet::kEdit, "Edit Model", nullptr, 0,
                                              stored.get());
    sheet->show();
    sheet->Tabs()->setCurrentWidget(sheet->Guts());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    // Cleared last, so that messages raised while starting or opening the sheet are not counted
    // against a test.
    Messages().Clear();
  }
  void TearDown() override {
    // The sheet was given a bare pointer to the stored model, so it goes first, and both go before
    // the base fixture tears down the application.
    sheet.reset();
    stored.reset();
    KettrinAppTest::TearDown();
  }
  CSimModelComboEdit& Guts() { return *sheet->Guts(); }
  // Asked of the sheet at each call, so a test sees the current model and not a pointer kept from
  // before a click.
  skemora::CBehavior& Model() { return *sheet->WorkingModel(); }
  QString NameField() { return qobject_cast<QLineEdit*>(Guts().Control(CSimModelComboEdit::kProcessName))->text(); }
  // The assertion needs a void function, and its failure leaves just this function: the calling
  // test goes on.
  void Click(int id) {
    auto* button = qobject_cast<QPushButton*>(Guts().Control(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  std::string Db(const std::string& sql) { return kettrin_test::Sqlite(database, sql); }
  // The stored text of the diode's saturation current (parameter 0 of the process model).
  std::string StoredIs() {
    // Owner ids are matched against SpiceModel here and against other tables for other classes, so
    // modelClass has to be part of the condition.
    return Db("SELECT v.stringVal FROM ParamValues2 v JOIN SpiceModel m ON m.id = v.ownerID "
              "WHERE m.modelName = 'd1n4148' AND v.modelClass = 1 AND v.paramID = 0;");
  }
  // Types the value of "is" on the sheet's Process Model page, then OK or Cancel.
  static void EditIs(kettrin::CTechModelSheet& s, const char* value, bool ok) {
    QTabBar* bar = s.Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    skemora::ParamListEditor& editor = *s.Parameters()->Editor();
    // A row starts with the parameter's name and a tab. With the tab in the search text, a longer
    // name such as "isr" does not match.
    const auto is = editor.List()->findItems("is\t", Qt::MatchStartsWith);
    // Without exactly one match nothing is typed, but the dialog is still closed below, so the
    // modal click returns and the caller's comparison fails.
    if (is.size() == 1) {
      editor.List()->setCurrentItem(is.front());
      editor.ValueEdit()->setFocus();
      editor.ValueEdit()->selectAll();
      QTest::keyClicks(editor.ValueEdit(), value);
    }
    if (ok)
      QTest::mouseClick(s.OkButton(), Qt::LeftButton);
    else
      s.reject();
  }

  // Declared before the sheet, since members are destroyed in reverse order and the sheet points
  // at this model.
  std::unique_ptr<skemora::CBehavior> stored;
  std::unique_ptr<CEditModelSheet> sheet;
};

TEST_F(ProcessButtonsTest, SelectProcessIsRefusedForADeviceWithoutProcessModels) {
  Model().modelAvailable = 0;
  // Kept as a pointer, so the check below asks for the same object and not for an equal copy.
  skemora::CPrimitiveModel* before = Model().GetProcessModel();
  const QString name = NameField();
  Click(CSimModelComboEdit::kSelectProcess);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Process model not available for this type of device."});
  EXPECT_EQ(Model().GetProcessModel(), before);
  EXPECT_EQ(NameField(), name);
}

TEST_F(ProcessButtonsTest, SelectProcessPutsTheChosenCopyIntoTheModelAndItsNameIntoTheField) {
  ASSERT_EQ(NameField(), "d1n4148");
  ASSERT_NE(Model().GetProcessModel(), nullptr);
  // Switched off by hand, so that finding it enabled later is the effect of the selection.
  sheet->ApplyButton()->setEnabled(false);
  const std::string nameText = Model().processModelName;
  std::string title;
  WhenShown([&title](QDialog& d) {
    auto& dlg = static_cast<skemora::CTechModelSelectDlg&>(d);
    title = dlg.windowTitle().toStdString();
    dlg.NameFilter()->clear();
    QTest::mouseClick(dlg.ApplyFilterButton(), Qt::LeftButton);
    // This match ignores case. If the model is not found once, rejecting the dialog lets the click
    // return and the name checks fail.
    const auto found = dlg.ModelList()->findItems("dmod", Qt::MatchFixedString);
    if (found.size() != 1) return d.reject();
    dlg.ModelList()->setCurrentItem(found.front());
    QTest::mouseClick(dlg.SelectButton(), Qt::LeftButton);
  });
  Click(CSimModelComboEdit::kSelectProcess);
  EXPECT_EQ(title, "Select Process Model");
  EXPECT_EQ(NameField(), "dmod");
  ASSERT_NE(Model().GetProcessModel(), nullptr);
  EXPECT_EQ(Model().GetProcessModel()->name, "dmod");
  // The name text held by the model is separate from the process model's own name: the latter is
  // now "dmod", the former still what it was.
  EXPECT_EQ(Model().processModelName, nameText);
  // The changed field marks the sheet modified.
  EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
  EXPECT_TRUE(Messages().messages.empty());

  // Escape in the chooser changes nothing.
  WhenShown([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  Click(CSimModelComboEdit::kSelectProcess);
  EXPECT_EQ(NameField(), "dmod");
  ASSERT_NE(Model().GetProcessModel(), nullptr);
  EXPECT_EQ(Model().GetProcessModel()->name, "dmod");
}

TEST_F(ProcessButtonsTest, ClearProcessEmptiesTheFieldTheProcessModelAndItsName) {
  ASSERT_NE(Model().GetProcessModel(), nullptr);
  Click(CSimModelComboEdit::kClearProcess);
  EXPECT_EQ(NameField(), "");
  EXPECT_EQ(Model().GetProcessModel(), nullptr);
  EXPECT_EQ(Model().processModelName, "");
  // Edit Process then has nothing to edit.
  Click(CSimModelComboEdit::kEditProcess);
  // The whole list is compared, so this also shows that Clear process itself raised no message.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Select a model before editing it."});
}

TEST_F(ProcessButtonsTest, EditProcessWithAnEmptyNameFieldRemovesTheProcessModel) {
  ASSERT_NE(Model().GetProcessModel(), nullptr);
  // Empties the widget without Clear process, so the model still has its process model when Edit
  // Process is clicked. That case removes it silently, while having none gives a message.
  qobject_cast<QLineEdit*>(Guts().Control(CSimModelComboEdit::kProcessName))->clear();
  Click(CSimModelComboEdit::kEditProcess);
  EXPECT_EQ(Model().GetProcessModel(), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ProcessButtonsTest, EditProcessStoresTheEditedCopyAtOnceAndCancelChangesNothing) {
  const std::string before = StoredIs();
  ASSERT_FALSE(before.empty());
  skemora::CPrimitiveModel* original = Model().GetProcessModel();
  ASSERT_NE(original, nullptr);

  std::string title;
  const skemora::CPrimitiveModel* edited = nullptr;
  WhenShown([&](QDialog& d) {
    auto& s = static_cast<kettrin::CTechModelSheet&>(d);
    title = s.windowTitle().toStdString();
    // Kept for the address comparison after the dialog has closed; it must not be dereferenced
    // there.
    edited = s.WorkingModel();
    EditIs(s, "7.7n", false);
  });
  Click(CSimModelComboEdit::kEditProcess);
  EXPECT_EQ(title, "Edit Process Model");
  EXPECT_NE(edited, original);
  EXPECT_EQ(Model().GetProcessModel(), original);
  EXPECT_EQ(StoredIs(), before);

  // A value other than the cancelled 7.7n, so a leftover of the first round could not pass for
  // this one.
  WhenShown([](QDialog& d) { EditIs(static_cast<kettrin::CTechModelSheet&>(d), "3.3n", true); });
  Click(CSimModelComboEdit::kEditProcess);
  // The outer sheet has not been accepted at this point, so the row was written by the inner
  // sheet's OK.
  EXPECT_EQ(StoredIs(), "3.3n\n");
  ASSERT_NE(Model().GetProcessModel(), nullptr);
  EXPECT_EQ(Model().GetProcessModel()->name, "d1n4148");
  EXPECT_EQ(NameField(), "d1n4148");
  // Still one row of that name: the edit updated it and did not add a second.
  EXPECT_EQ(Db("SELECT COUNT(*) FROM SpiceModel WHERE modelName = 'd1n4148';"), "1\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
