// The process model dialogs as the library editor runs them, started on a copy of the build's
// starter database: the command list's "Process Models" opens "Select Process Model" with its
// management buttons, Edit... opens the sheet, a value changed on its Process Model page is
// stored on OK and read back with the sqlite3 tool; the frame's menu commands open their modes.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>

#include "KettrinAppFixture.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ProcessModelSheet.h"
#include "platform/TestSupport.h"
#include "skemora/ParamListEditor.h"
#include "skemora/ProcessModelDialogs.h"

namespace {

using kettrin_test::KettrinAppTest;
using kettrin_test::Sqlite;
using platform::testing::WhenShown;

class ProcessModelProgramTest : public KettrinAppTest {
 protected:
  // The order matters: the application has to be running before the dialogs are installed on it,
  // and the messages are cleared last so that a later check for none covers the test body only.
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallProcessModelDialogs(*app);
    platform::testing::Messages().Clear();
  }
  kettrin::CMainFrame& Frame() { return *app->Frame(); }
  // Item views take mouse events on their viewport, and visualItemRect is in viewport coordinates,
  // so both events go there. The row must exist.
  void DoubleClickEntry(int row) {
    QListWidget* list = Frame().CommandList();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
};

TEST_F(ProcessModelProgramTest, TheCommandListManagesTheStarterModelsAndEditStoresAValue) {
  // Ties row 3 to its text, so that the double click further down is known to open the process
  // models.
  ASSERT_EQ(Frame().CommandList()->item(3)->text(), "Process Models");
  std::string title;
  bool listed = false;
  std::vector<std::string> buttons;
  std::string edited;
  // The handler is set before the double click because the dialog runs inside that call. What it
  // sees is copied into locals and checked once the dialog has closed.
  WhenShown([&](QDialog& d) {
    auto& dlg = static_cast<skemora::CTechModelSelectDlg&>(d);
    title = dlg.windowTitle().toStdString();
    for (QPushButton* b : {dlg.DeleteButton(), dlg.EditButton(), dlg.NewButton(), dlg.DuplicateButton(),
                           dlg.SelectButton()})
      if (b->isVisible()) buttons.push_back(b->text().toStdString());
    // MatchFixedString ignores case, so this finds the model that the database stores as d1n4148.
    const auto found = dlg.ModelList()->findItems("D1N4148", Qt::MatchFixedString);
    listed = found.size() == 1;
    if (!listed) {
      // Closing the dialog here lets the double click return; the test then stops at the assertion
      // on listed.
      d.reject();
      return;
    }
    dlg.ModelList()->setCurrentItem(found.front());
    // The sheet opens while the selection dialog is still up, so its handler is set inside the
    // first one, before Edit is clicked.
    WhenShown([&](QDialog& s) {
      auto& sheet = static_cast<kettrin::CTechModelSheet&>(s);
      QTabBar* bar = sheet.Tabs()->tabBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
      skemora::ParamListEditor& editor = *sheet.Parameters()->Editor();
      // The tab in the pattern ends the name, so a parameter whose name merely begins with "is"
      // does not match.
      const auto is = editor.List()->findItems("is\t", Qt::MatchStartsWith);
      if (is.size() == 1) {
        editor.List()->setCurrentItem(is.front());
        editor.ValueEdit()->setFocus();
        editor.ValueEdit()->selectAll();
        QTest::keyClicks(editor.ValueEdit(), "3.3n");
      }
      // OK takes what was typed though the field kept the focus.
      QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
      // Read after OK, when the typed value has reached the list line. If the parameter wasn't
      // found, edited stays empty and the check on it fails.
      if (is.size() == 1) edited = is.front()->text().toStdString();
    });
    QTest::mouseClick(dlg.EditButton(), Qt::LeftButton);
    // Rejecting the selection dialog does not undo the edit, as the queries below show.
    dlg.reject();
  });
  DoubleClickEntry(3);
  EXPECT_EQ(title, "Select Process Model");
  EXPECT_EQ(buttons, (std::vector<std::string>{"Delete", "Edit...", "New..."}));
  ASSERT_TRUE(listed);
  // The suffix "\t3.3n" is five characters long; the size test comes first so that the subtraction
  // can't wrap below zero.
  EXPECT_TRUE(edited.size() > 5 && edited.substr(edited.size() - 5) == "\t3.3n") << edited;
  EXPECT_EQ(Sqlite(database,
                   "SELECT v.stringVal, v.bGiven FROM ParamValues2 v JOIN SpiceModel m ON m.id = v.ownerID "
                   "WHERE m.modelName = 'd1n4148' AND v.modelClass = 1 AND v.paramID = 0;"),
            "3.3n|1\n");
  // Still one row: the edit changed the stored model instead of adding a second one.
  EXPECT_EQ(Sqlite(database, "SELECT COUNT(*) FROM SpiceModel WHERE modelName = 'd1n4148';"), "1\n");
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

TEST_F(ProcessModelProgramTest, TheMenuCommandsOpenTheirModes) {
  // One menu command with the title it must show and the single management button that may be
  // visible in that mode.
  struct Case {
    int id;
    std::string title;
    std::string button;
  } cases[] = {{32779, "Select Process Model To Edit", "Edit..."},
               {32912, "Select Process Model", "Duplicate"},
               {32824, "Select Process Model", "Delete"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QAction* action = Frame().Action(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    std::string title;
    std::vector<std::string> shown;
    WhenShown([&](QDialog& d) {
      auto& dlg = static_cast<skemora::CTechModelSelectDlg&>(d);
      title = dlg.windowTitle().toStdString();
      for (QPushButton* b : {dlg.DeleteButton(), dlg.EditButton(), dlg.NewButton(), dlg.DuplicateButton(),
                             dlg.SelectButton()})
        if (b->isVisible()) shown.push_back(b->text().toStdString());
      // trigger() returns only after the dialog closes, so the handler has to reject it before
      // title and shown can be compared.
      d.reject();
    });
    action->trigger();
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(shown, std::vector<std::string>{c.button});
  }
  // New: the sheet for a new model, stored after OK.
  WhenShown([&](QDialog& s) {
    auto& sheet = static_cast<kettrin::CTechModelSheet&>(s);
    // Only the name is filled in; the type and values are those a new model starts with.
    sheet.General()->NameEdit()->setText("qmenu");
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
  });
  Frame().Action(32785)->trigger();
  EXPECT_EQ(Sqlite(database, "SELECT modelClassID FROM SpiceModel WHERE modelName = 'qmenu';"), "3\n");
}

}  // namespace
