// The frame's New Simulation Model command in the library editor started on a starter copy: the
// kind asked first, the editor of the kind (the model sheet with the kind's caption, the
// parameterised subcircuit sheet, the bus dialog), the model stored as a new SimModels row and
// its rows read back with the sqlite3 tool; Cancel stores nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ParamSubSheet.h"
#include "kettrin/SmallModelDialogs.h"
#include "platform/TestSupport.h"
#include "skemora/ParamListEditor.h"
#include "platform/WidgetTestSupport.h"

namespace {

using kettrin::CEditModelSheet;
using kettrin::CModelDescPage;
using platform::testing::Messages;
using platform::testing::WhenShown;

// Drives the New Simulation Model command from the frame's action down to the database rows. A
// test passes RunKind a kind label and a callback; RunKind answers the kind dialog and hands the
// callback the editor that opens next, which the callback fills in and closes. Only after the
// command has returned does the test compare the recorded titles, the messages and the rows read
// through Db.
class NewSimModelCommandTest : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // database without checking it again.
    ASSERT_NE(app->GetDatabase(), nullptr);
    kettrin::InstallModelEditorCommands(*app);
    // Clears whatever starting the application reported, so that a later check for no messages
    // speaks of the command alone.
    Messages().Clear();
  }
  // The kind clicked in the kind dialog, then OK; then editor runs on the dialog that opens
  // next (none for a null editor).
  template <class Editor>
  void RunKind(const char* kind, std::function<void(Editor&)> editor) {
    // The handlers hold their own copies of kind and editor, since they run from inside the
    // dialogs and not from this function's own statements. An ASSERT that fails in a handler
    // leaves that handler only; the failure is still recorded against the test.
    WhenShown([this, kind, editor](QDialog& dialog) {
      titles.push_back(dialog.windowTitle().toStdString());
      auto& kinds = static_cast<kettrin::CNewSimModelTypeDlg&>(dialog);
      const auto found = kinds.KindList()->findItems(kind, Qt::MatchExactly);
      // The whole label has to match, and exactly one item may carry it, which also makes front()
      // below valid.
      ASSERT_EQ(found.size(), 1);
      kinds.KindList()->setCurrentItem(found.front());
      // The second handler is set before OnOK, so it is already waiting when the editor appears.
      // The dynamic_cast in it fails the test if the kind leads to another class of dialog than
      // Editor.
      if (editor)
        WhenShown([this, editor](QDialog& next) {
          titles.push_back(next.windowTitle().toStdString());
          auto* opened = dynamic_cast<Editor*>(&next);
          ASSERT_NE(opened, nullptr);
          editor(*opened);
        });
      kinds.OnOK();
    });
    // trigger() runs the connected slots before it returns, so the handler for the kind dialog has
    // to be in place by now.
    app->Frame()->Action(32784)->trigger();
  }
  void Run(const char* kind, std::function<void(CEditModelSheet&)> sheet) {
    RunKind<CEditModelSheet>(kind, std::move(sheet));
  }
  // The sqlite3 tool ends each result row with a newline, which is why a single value is compared
  // as "4\n" and not "4".
  std::string Db(const std::string& sql) { return kettrin_test::Sqlite(database, sql); }
  // Titles in the order the dialogs opened: the kind dialog first, then the editor.
  std::vector<std::string> titles;
};

TEST_F(NewSimModelCommandTest, ASpiceModelIsMadeInTheSheetAndStoredAsANewRow) {
  Run("Spice or XSpice model", [](CEditModelSheet& sheet) {
    auto* name = qobject_cast<QLineEdit*>(sheet.General()->Control(CModelDescPage::kName));
    name->setFocus();
    // Key clicks make the line edit emit textEdited, which setText would not, so the sheet gets
    // the signals of a user's edit.
    QTest::keyClicks(name, "zr2");
    // The resistance, the first line of the Guts page, typed and accepted.
    sheet.Tabs()->setCurrentIndex(1);
    auto* value = sheet.Guts()->findChild<QLineEdit*>("value");
    ASSERT_NE(value, nullptr);
    value->setFocus();
    // Selecting the old text makes the keys replace it; otherwise "2k" would be inserted into
    // whatever the field already held.
    value->selectAll();
    QTest::keyClicks(value, "2k");
    auto* accept = sheet.Guts()->findChild<QPushButton*>("acceptValue");
    ASSERT_NE(accept, nullptr);
    QTest::mouseClick(accept, Qt::LeftButton);
    sheet.OnOK();
  });
  EXPECT_EQ(titles, (std::vector<std::string>{"New Simulation Model Type", "Edit Model"}));
  EXPECT_TRUE(Messages().messages.empty());
  // The model type box is left alone in this test, so 4 is the type a new sheet starts with. The
  // diode test, which picks another entry, expects 6.
  EXPECT_EQ(Db("SELECT \"Internal Type\" FROM SimModels WHERE Name = 'zr2';"), "4\n");
  EXPECT_EQ(Db("SELECT count(*) FROM Pins WHERE parentID = (SELECT id FROM SimModels WHERE Name = 'zr2');"),
            "2\n");
  // Parameter values hang off gutsID, while the pins above hang off the model's own id. The text
  // is kept as typed next to its number: "2k" is 2 x 1000, which SQLite joins into the string as
  // 2000.0. A NULL in one of the three columns would turn the whole joined string into NULL.
  EXPECT_EQ(Db("SELECT stringVal || ',' || floatVal || ',' || bGiven FROM ParamValues2 WHERE ownerID = "
               "(SELECT gutsID FROM SimModels WHERE Name = 'zr2') AND arrayIndex = 0;"),
            "2k,2000.0,1\n");
}

TEST_F(NewSimModelCommandTest, ADiodeShowsItsParameterLinesAndTheAcceptedValueReachesItsRow) {
  std::vector<std::string> lines;
  // Stays -1 unless the area line is found. Both locals are captured by reference because the
  // checks after Run need them once the sheet is gone.
  int line = -1;
  Run("Spice or XSpice model", [&lines, &line](CEditModelSheet& sheet) {
    auto* name = qobject_cast<QLineEdit*>(sheet.General()->Control(CModelDescPage::kName));
    name->setFocus();
    QTest::keyClicks(name, "zd1");
    auto* types = qobject_cast<QComboBox*>(sheet.General()->Control(CModelDescPage::kModelType));
    const int at = types->findText("Diode");
    ASSERT_GE(at, 0);
    types->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit types->activated(at);
    sheet.Tabs()->setCurrentIndex(1);
    ASSERT_EQ(sheet.Tabs()->currentWidget(), sheet.Guts());
    QListWidget* list = sheet.Guts()->Editor()->List();
    // The texts are copied before the edit, so they show the values a fresh diode starts with.
    for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
    // The area line clicked, its value typed and accepted.
    for (int row = 0; row < list->count(); ++row)
      if (lines[static_cast<std::size_t>(row)].rfind("area\t", 0) == 0) line = row;
    // Searching with rfind from position 0 accepts a match only at the start of the text, and the
    // tab keeps longer keywords beginning with "area" from matching.
    ASSERT_GE(line, 0);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
    auto* value = sheet.Guts()->findChild<QLineEdit*>("value");
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "3");
    QTest::mouseClick(sheet.Guts()->findChild<QPushButton*>("acceptValue"), Qt::LeftButton);
    EXPECT_EQ(list->item(line)->text().toStdString(), "area\tArea factor\t3");
    sheet.OnOK();
  });
  // Keeps the loop below from passing on an empty list.
  ASSERT_GT(lines.size(), 2u);
  // Each line is keyword, description and value.
  for (const std::string& text : lines) EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 2) << text;
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Db("SELECT \"Internal Type\" FROM SimModels WHERE Name = 'zd1';"), "6\n");
  // The list row is used directly as arrayIndex, so the test also holds the sheet to listing
  // parameters in their stored order.
  EXPECT_EQ(Db("SELECT stringVal || ',' || bGiven FROM ParamValues2 WHERE ownerID = "
               "(SELECT gutsID FROM SimModels WHERE Name = 'zd1') AND arrayIndex = " +
               std::to_string(line) + ";"),
            "3,1\n");
}

TEST_F(NewSimModelCommandTest, TheSubcircuitKindHasItsCaptionAndCancelStoresNothing) {
  // The count is taken first because the starter copy may already hold models; only a change would
  // show that Cancel stored something.
  const std::string before = Db("SELECT count(*) FROM SimModels;");
  Run("Spice or XSpice subcircuit", [](CEditModelSheet& sheet) { sheet.reject(); });
  EXPECT_EQ(titles, (std::vector<std::string>{"New Simulation Model Type", "Edit Subcircuit"}));
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels;"), before);
}

TEST_F(NewSimModelCommandTest, TheParameterisedKindOpensItsSheetAndStoresAModelOfType57) {
  RunKind<kettrin::CParamSubSheet>("Spice or XSpice parameterized subcircuit",
                                   [](kettrin::CParamSubSheet& sheet) {
    auto* name = qobject_cast<QLineEdit*>(sheet.General()->Control(kettrin::CParamSubGeneralPage::kName));
    name->setFocus();
    QTest::keyClicks(name, "zps1");
    auto* types = qobject_cast<QComboBox*>(sheet.General()->Control(kettrin::CParamSubGeneralPage::kModelType));
    // MatchFixedString ignores case, and the query on ParamSubModels applies upper() for the same
    // reason: the spelling of the name is not part of what is tested.
    const int at = types->findText("resistor_real", Qt::MatchFixedString);
    ASSERT_GE(at, 0);
    types->setCurrentIndex(at);
    emit types->activated(at);
    // The starter definition's parameters listed on the Parameters page.
    sheet.Tabs()->setCurrentIndex(1);
    // "1000" is the widget's object name, a string, and not an index.
    auto* list = sheet.Parameters()->findChild<QListWidget*>("1000");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> lines;
    for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
    // The third column shows x as long as no value has been entered for the parameter.
    EXPECT_EQ(lines, (std::vector<std::string>{"r\tResistance\tx", "ls\tSeries (lead) inductance\tx",
                                               "cp\tParallel (body) capacitance\tx"}));
    sheet.OnOK();
  });
  EXPECT_EQ(titles, (std::vector<std::string>{"New Simulation Model Type", "Edit Model"}));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Db("SELECT \"Internal Type\" FROM SimModels WHERE Name = 'zps1';"), "57\n");
  // The join goes through gutsID, so it also proves that the new SimModels row points at its
  // ParamSubModels row.
  EXPECT_EQ(Db("SELECT upper(p.\"Model Type\") FROM ParamSubModels p JOIN SimModels s ON s.gutsID = p.id "
               "WHERE s.Name = 'zps1';"),
            "RESISTOR_REAL\n");
  EXPECT_EQ(Db("SELECT count(*) FROM Pins WHERE parentID = (SELECT id FROM SimModels WHERE Name = 'zps1');"),
            "2\n");
}

TEST_F(NewSimModelCommandTest, TheBusKindOpensTheBusDialogAndStoresTheBus) {
  RunKind<kettrin::CEditBusModelDlg>("Bus", [](kettrin::CEditBusModelDlg& bus) {
    auto* name = bus.findChild<QLineEdit*>("c1249");
    auto* depth = bus.findChild<QLineEdit*>("c1016");
    // findChild returns null when no child has the name, so both fields are checked before they
    // are used.
    ASSERT_NE(name, nullptr);
    ASSERT_NE(depth, nullptr);
    name->setFocus();
    QTest::keyClicks(name, "zbus4");
    depth->setFocus();
    depth->selectAll();
    QTest::keyClicks(depth, "4");
    bus.OnOK();
  });
  EXPECT_EQ(titles, (std::vector<std::string>{"New Simulation Model Type", "Edit Bus Model"}));
  // An exact count catches a bus stored twice as well as one not stored.
  EXPECT_EQ(Db("SELECT count(*) FROM SimModels WHERE Name = 'zbus4';"), "1\n");
}

TEST_F(NewSimModelCommandTest, TheDigitalKindOpensTheGeneralDialogAndStoresTheModel) {
  // Only the name is entered; everything else in the stored row comes from the defaults of a new
  // digital model.
  RunKind<kettrin::CModelGeneralDlg>("Digital", [](kettrin::CModelGeneralDlg& general) {
    general.ModelName()->setFocus();
    QTest::keyClicks(general.ModelName(), "znand");
    QTest::mouseClick(general.OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(titles.size(), 2u);
  EXPECT_TRUE(Messages().messages.empty());
  // A new digital model is a "Nand 7400" with its pins.
  EXPECT_EQ(Db("SELECT [digital Class] FROM SimModels WHERE Name = 'znand';"), "58\n");
  // These pin rows are found by model name, unlike those in Pins, which carry the model's id in
  // parentID.
  EXPECT_NE(Db("SELECT count(*) FROM DigitalModelPins WHERE modelName = 'znand';"), "0\n");
}

}  // namespace
