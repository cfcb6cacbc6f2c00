// The starter's diode model edited as a user reaches it in the library editor started on a
// starter copy: the command list's "Simulation Models", the model chosen and Edit..., the model
// editor sheet's Simulation Guts page with the model's parameter lines, a value typed and
// accepted, OK; the model's ParamValues2 row read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/ParamListEditor.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CModelDescPage;
using platform::testing::Messages;
using platform::testing::WhenShown;
using Texts = std::vector<std::string>;

// Follows an edit from the main frame's command list through the selection dialog and the model
// sheet down to the database. EditModel nests the dialogs: a callback for the selection dialog
// registers one for the sheet, which in turn runs the test's own function. All of them have closed
// when EditModel returns, so values the function saved in captured locals can be checked then. The
// tests read the rows before and after the edit to tell an update from an insertion.
class StarterModelEditTest : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallModelEditorCommands(*app);
    kettrin::InstallSimModelDialogs(*app);
    Messages().Clear();
  }
  std::string Db(const std::string& sql) { return kettrin_test::Sqlite(database, sql); }
  static void DoubleClick(QListWidget& list, int row) {
    // The item's rectangle is in viewport coordinates, so the mouse events are sent to the
    // viewport and not to the list.
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  }
  // The command list's "Simulation Models", the model chosen and Edit...: onSheet drives the
  // model editor sheet opened, then Select Simulation Model is closed.
  void EditModel(const QString& model, const std::function<void(CEditModelSheet*)>& onSheet) {
    WhenShown([&](QDialog& d) {
      auto* select = dynamic_cast<kettrin::CSelectSimModelDlg*>(&d);
      // A fatal assertion in a callback returns from that callback alone; the test itself carries
      // on after it.
      ASSERT_NE(select, nullptr);
      select->NameFilter()->setText(model);
      QTest::mouseClick(select->ApplyFilterButton(), Qt::LeftButton);
      // The filter may leave longer names that contain the text, so the row is picked by its exact
      // name.
      const auto found = select->ModelList()->findItems(model, Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      select->ModelList()->setCurrentItem(found.front());
      // Registered before Edit is clicked, because that click does not return until the sheet has
      // closed. For the same reason the Cancel click comes after the sheet is done.
      WhenShown([&](QDialog& opened) {
        auto* sheet = dynamic_cast<CEditModelSheet*>(&opened);
        ASSERT_NE(sheet, nullptr);
        onSheet(sheet);
      });
      QTest::mouseClick(select->EditButton(), Qt::LeftButton);
      QTest::mouseClick(select->CancelButton(), Qt::LeftButton);
    });
    QListWidget* commands = app->Frame()->CommandList();
    // The command is opened by its position, so its label is checked first.
    ASSERT_EQ(commands->item(1)->text(), "Simulation Models");
    DoubleClick(*commands, 1);
  }
};

TEST_F(StarterModelEditTest, TheDiodesGutsPageValueReachesItsParamValues2Row) {
  // Gives the number of linked process models and the lowest id in one text, such as "1,17".
  // Comparing it before and after shows both an added row and a replaced one.
  const std::string process =
      "SELECT count(*) || ',' || min(p.id) FROM SpiceModel p JOIN PrimSimModels m ON m.SpiceModelID = p.id "
      "WHERE m.parentID = (SELECT id FROM SimModels WHERE Name = 'diode');";
  const std::string before = Db(process);
  ASSERT_EQ(before.substr(0, 2), "1,");
  Texts lines;
  std::string name, processName;
  // Stays -1 if no such row is listed, which the assertion after the loop catches.
  int area = -1;
  EditModel("diode", [&](CEditModelSheet* sheet) {
    name = qobject_cast<QLineEdit*>(sheet->General()->Control(CModelDescPage::kName))
               ->text()
               .toStdString();
    sheet->Tabs()->setCurrentIndex(1);
    ASSERT_EQ(sheet->Tabs()->currentWidget(), sheet->Guts());
    processName =
        qobject_cast<QLineEdit*>(sheet->Guts()->Control(kettrin::SimGutsControls::kProcessName))
            ->text()
            .toStdString();
    QListWidget* list = sheet->Guts()->Editor()->List();
    for (int row = 0; row < list->count(); ++row) {
      lines.push_back(list->item(row)->text().toStdString());
      // Searching backwards from position 0 is a test for the beginning of the line. In the
      // expected list "area" is the fourth line, so the row becomes 3.
      if (lines.back().rfind("area\t", 0) == 0) area = row;
    }
    ASSERT_GE(area, 0);
    // Selects the parameter, so that the value typed next belongs to it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(area)).center());
    auto* value = sheet->Guts()->findChild<QLineEdit*>("value");
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "2");
    QTest::mouseClick(sheet->Guts()->findChild<QPushButton*>("acceptValue"), Qt::LeftButton);
    // The sheet gives access to its Apply button; OK is reached through the button box that holds
    // both.
    auto* buttons = qobject_cast<QDialogButtonBox*>(sheet->ApplyButton()->parentWidget());
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  EXPECT_EQ(name, "diode");
  // The process model the diode's row links.
  EXPECT_EQ(processName, "dmod");
  EXPECT_EQ(lines, (Texts{"off\tInitially off\tx", "temp\tInstance temperature\tx",
                          "ic\tInitial device voltage\tx", "area\tArea factor\tx"}));
  Texts shown = Messages().Texts();
  EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front());
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'diode';"), "1\n");
  // Its process model was updated in its own row.
  EXPECT_EQ(Db(process), before);
  // The row in the list serves as the array index in the table: index 3 must hold the text "2"
  // with the given flag 1, hence "2,1".
  EXPECT_EQ(Db("SELECT stringVal || ',' || bGiven FROM ParamValues2 WHERE modelClass = 0 AND arrayIndex = " +
               std::to_string(area) + " AND ownerID = (SELECT gutsID FROM SimModels WHERE Name = 'diode');"),
            "2,1\n");
}

TEST_F(StarterModelEditTest, AnEmptiedCategoryAddsNoCategoryRowAndFilesTheModelUnderNone) {
  const std::string categories = "SELECT count(*) FROM categories;";
  const std::string before = Db(categories);
  // The model must start out filed under some category, or the final -1 would prove nothing.
  ASSERT_NE(Db("SELECT CategoryID FROM SimModels WHERE Name = 'diode';"), "-1\n");
  std::string shownCategory;
  // Starts at a value other than the expected -1, so a callback that did not run is noticed.
  std::int32_t appliedID = 0;
  EditModel("diode", [&](CEditModelSheet* sheet) {
    auto* category = qobject_cast<QComboBox*>(sheet->General()->Control(CModelDescPage::kCategory));
    ASSERT_NE(category, nullptr);
    shownCategory = category->currentText().toStdString();
    category->lineEdit()->setFocus();
    category->lineEdit()->selectAll();
    // Deletes the selected text by key as a user would, which leaves the edit text empty without
    // choosing another entry.
    QTest::keyClick(category->lineEdit(), Qt::Key_Delete);
    ASSERT_EQ(category->currentText(), "");
    auto* buttons = qobject_cast<QDialogButtonBox*>(sheet->ApplyButton()->parentWidget());
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Read after the OK click but inside the callback, where the sheet still exists.
    appliedID = sheet->WorkingModel()->categoryID;
  });
  EXPECT_FALSE(shownCategory.empty());
  EXPECT_EQ(appliedID, -1);
  Texts shown = Messages().Texts();
  EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front());
  EXPECT_EQ(Db(categories), before);
  // The unchanged count rules out an added row; this rules out one with a blank name.
  EXPECT_EQ(Db("SELECT count(*) FROM categories WHERE name = '' OR name IS NULL;"), "0\n");
  EXPECT_EQ(Db("SELECT CategoryID FROM SimModels WHERE Name = 'diode';"), "-1\n");
}

}  // namespace
