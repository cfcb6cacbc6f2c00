// The frame's commands over model definitions, process model types and process models, sent to
// the main frame of the library editor started on a copy of the build's starter database as its
// menu sends them; each dialog found among the top-level windows, checked and closed through
// its own buttons, the rows read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/ModelObjectCommands.h"
#include "kettrin/ModelTypeSelectDialogs.h"
#include "kettrin/ParamSubTypeSheet.h"
#include "kettrin/ProcessModelSheet.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/SubcktTextPage.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ProcessModelDialogs.h"
#include "skemora/TModelPin.h"

namespace {

namespace fs = std::filesystem;
using kettrin_test::KettrinAppTest;
using kettrin_test::Sqlite;
using platform::testing::Messages;
using platform::testing::WhenShown;

// The shown window of that class among the top-level windows, or null.
template <class T>
T* ShownWindow() {
  // Hidden windows are passed over, so a dialog that was closed earlier but still exists is not
  // taken for the one now on screen. With two visible windows of the class, the first one in Qt's
  // list is returned.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

// Sends the command; the window it opened, closed again at once, or null.
QWidget* SendAndCloseWhatOpens(kettrin::CKettrinApp& app, int id) {
  // The pointer is kept only to tell whether a dialog came up. Its dialog may be gone once the
  // command has returned, so the callers compare it with null and never follow it.
  QWidget* opened = nullptr;
  // The timer has to be set before the command is triggered: a modal dialog keeps trigger() from
  // returning, and only the dialog's own event loop can then run the lambda that closes it.
  QTimer::singleShot(0, [&] {
    if ((opened = QApplication::activeModalWidget())) opened->close();
  });
  app.Frame()->Action(id)->trigger();
  // When no dialog opened, the timer is still pending here. Running it now lets the lambda finish
  // while opened, which it holds by reference, still exists; left for a later event loop it would
  // write to a dead variable.
  QCoreApplication::processEvents();
  return opened;
}

// Reads the registry of the one shared context, the same that the commands under test fill.
kettrin::ModelTypeRegistry& Registry() { return kettrin::KettrinContext::Get().modelTypes; }

// Starts the application with a database open and the commands installed. NewDefinition and
// NewType each drive one command through its dialog and leave what the dialog showed in caption
// and mode, where the test checks it after the call.
class ModelObjectCommandsTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    // A fatal failure in SetUp keeps the test body from running, so the tests below can use the
    // database without checking it again.
    ASSERT_NE(app->GetDatabase(), nullptr);
    // As the program's start installs them.
    kettrin::InstallProcessModelDialogs(*app);
    kettrin::InstallSimModelDialogs(*app);
    kettrin::InstallModelObjectCommands(*app);
    // Messages told during the start are dropped, since the tests compare the whole list of
    // messages with what their own command should have told.
    Messages().Clear();
  }
  // The command as its menu item sends it.
  void Send(int id) {
    // A failed ASSERT here leaves only Send, not the test that called it; the test goes on and
    // fails at its own checks. The enabled state is checked first because a user could not pick a
    // disabled item.
    QAction* action = app->Frame()->Action(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
  }
  // The definition sheet of 32861 filled and closed with OK; its caption and mode kept.
  void NewDefinition(const std::string& name, const std::string& description, bool addParameter) {
    // The callback is set before Send, because the command does not return until the sheet has
    // closed. It takes the strings by copy and writes caption and mode through this.
    WhenShown([=, this](QDialog&) {
      auto* sheet = ShownWindow<kettrin::CParamSubTypeSheet>();
      ASSERT_NE(sheet, nullptr);
      caption = sheet->windowTitle().toStdString();
      mode = sheet->mode;
      sheet->DescriptivePage()->NameEdit()->setText(QString::fromStdString(name));
      sheet->DescriptivePage()->DescriptionEdit()->setText(QString::fromStdString(description));
      if (addParameter) {
        // The parameters page is made the current tab first: widgets on any other tab are hidden,
        // and the click should reach the button as a user's would.
        sheet->Tabs()->setCurrentWidget(sheet->ParametersPage());
        QTest::mouseClick(sheet->ParametersPage()->Button(kettrin::CParamEditPage::kNewParameter),
                          Qt::LeftButton);
      }
      QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
      // If OK left the sheet open, for instance over a refused name, it is rejected here.
      // Otherwise its modal loop would keep Send from ever returning and the test would hang.
      if (sheet->isVisible()) sheet->reject();
    });
    Send(32861);
  }
  // The type dialog of 32851 filled and closed with OK.
  void NewType(const std::string& name, const std::string& identifiers) {
    // Works as NewDefinition does, on the type dialog. Description, parent identifier and level
    // are the same for each type, which is why the stored rows checked later end in "|Q|3|a test
    // type".
    WhenShown([=, this](QDialog&) {
      auto* dlg = ShownWindow<kettrin::CEditProcessModelTypeDlg>();
      ASSERT_NE(dlg, nullptr);
      caption = dlg->windowTitle().toStdString();
      mode = dlg->mode;
      dlg->Edit(kettrin::CEditProcessModelTypeDlg::kName)->setText(QString::fromStdString(name));
      dlg->Edit(kettrin::CEditProcessModelTypeDlg::kDescription)->setText("a test type");
      dlg->Edit(kettrin::CEditProcessModelTypeDlg::kParentIdentifier)->setText("Q");
      dlg->Edit(kettrin::CEditProcessModelTypeDlg::kIdentifiers)
          ->setText(QString::fromStdString(identifiers));
      dlg->Edit(kettrin::CEditProcessModelTypeDlg::kLevel)->setText("3");
      // The OK button is looked up by its object name, c1, as a child of the dialog.
      QTest::mouseClick(dlg->findChild<QPushButton*>("c1"), Qt::LeftButton);
      if (dlg->isVisible()) dlg->reject();
    });
    Send(32851);
  }
  // Title of the dialog last filled by NewDefinition or NewType. It keeps its former value if the
  // dialog was not found.
  std::string caption;
  // Stays at -1 until a helper has found its dialog, so a dialog that never came up cannot pass
  // for one in a real mode.
  int mode = -1;
};

// The two process model type commands sit in File and Edit, beside the definition commands.
TEST_F(ModelObjectCommandsTest, TheTypeCommandsAreInTheFileAndEditMenus) {
  // The expected texts are those of the rows for 32851 and 32852 in ApplicationCommands; the menus
  // are those MainMenus lists the two ids under.
  struct Case {
    const char* menu;
    int id;
    const char* text;
  } cases[] = {{"File", 32851, "New Process Model Definition..."},
               {"Edit", 32852, "Edit Process Model Definition..."}};
  for (const Case& c : cases) {
    // Menus are found by object name, which is the plain word without the mnemonic's ampersand.
    QMenu* menu = app->Frame()->menuBar()->findChild<QMenu*>(c.menu);
    ASSERT_NE(menu, nullptr) << c.menu;
    QAction* found = nullptr;
    // Each action carries its command id as its object name. A name that is no number turns into
    // 0, which matches neither case, so such entries are passed by.
    for (QAction* a : menu->actions())
      if (a->objectName().toInt() == c.id) found = a;
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(found->text().toStdString(), c.text);
    EXPECT_TRUE(found->isEnabled());
  }
}

// Runs the command twice with names that differ only in case. The first run must leave a row, its
// parameter and a registry entry; the second must leave all of these as they were and tell why.
TEST_F(ModelObjectCommandsTest, NewDefinitionIsStoredAndRegisteredAndANameHeldInAnyCaseIsRefused) {
  NewDefinition("RCLOW", "rc low pass", true);
  EXPECT_EQ(caption, "New Parameterized Subcircuit Model Type");
  EXPECT_EQ(mode, 2);
  // The text after << is evaluated only when the check fails, that is when there is a message, so
  // front() is not called on an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The tool ends each row with a newline, so id is the number and a line break, and an empty
  // string means no row. The break does no harm at the end of the query below, and the comparison
  // with modelID adds one to match.
  const std::string id = Sqlite(database, "SELECT id FROM [Param Sub Defn] WHERE name = 'RCLOW';");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Sqlite(database, "SELECT description FROM [Param Sub Defn] WHERE name = 'RCLOW';"),
            "rc low pass\n");
  EXPECT_EQ(
      Sqlite(database,
             "SELECT Name FROM ParamDefn WHERE [Model Type] = 'ParamSub' AND [Model ID] = " + id),
      "NewParam\n");
  // Looked up in lower case although RCLOW was typed, which shows that the registry finds names
  // without regard to case.
  const skemora::CParamSubModelType* registered = Registry().FindParamSubByName("rclow");
  ASSERT_NE(registered, nullptr);
  // The registered definition is the stored one: it has its row's id.
  EXPECT_EQ(std::to_string(registered->modelID) + "\n", id);
  ASSERT_EQ(registered->params.size(), 1u);
  // Taken after the first definition was registered, so the refused second one has to leave
  // exactly this count.
  const std::size_t held = Registry().ParamSubTypes().size();

  NewDefinition("rclow", "second", false);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Parameterized subcircuit model type with name rclow already exists."});
  // The query asks for rclow and gets RCLOW, so the column compares without case too. A single
  // line with the first description means that the second run neither added a row nor wrote over
  // the old one.
  EXPECT_EQ(
      Sqlite(database, "SELECT name, description FROM [Param Sub Defn] WHERE name = 'rclow';"),
      "RCLOW|rc low pass\n");
  EXPECT_EQ(Registry().ParamSubTypes().size(), held);
}

TEST_F(ModelObjectCommandsTest, NewDefinitionKeepsTheNameAsTypedAndCancelStoresNothing) {
  NewDefinition("rc_high", "", false);
  // Since the name matches in any case, it is the spelling in the answer that counts: rc_high must
  // come back as typed, not in capitals.
  EXPECT_EQ(Sqlite(database, "SELECT name FROM [Param Sub Defn] WHERE name = 'rc_high';"),
            "rc_high\n");
  EXPECT_NE(Registry().FindParamSubByName("RC_HIGH"), nullptr);

  // The count is kept as the tool's text and compared as text, without being turned into a number.
  const std::string before = Sqlite(database, "SELECT COUNT(*) FROM [Param Sub Defn];");
  WhenShown([](QDialog&) {
    auto* sheet = ShownWindow<kettrin::CParamSubTypeSheet>();
    ASSERT_NE(sheet, nullptr);
    // A name is entered before Cancel, so the sheet holds a definition that OK could have stored.
    sheet->DescriptivePage()->NameEdit()->setText("cancelled");
    QTest::mouseClick(sheet->findChild<QPushButton*>("c2"), Qt::LeftButton);
  });
  Send(32861);
  EXPECT_EQ(Sqlite(database, "SELECT COUNT(*) FROM [Param Sub Defn];"), before);
  EXPECT_EQ(Registry().FindParamSubByName("cancelled"), nullptr);
}

TEST_F(ModelObjectCommandsTest,
       EditDefinitionOpensTheEditModeOverTheMainWindowAndStoresNothingItself) {
  // Both tables are dumped in the order of their ids, so equal text before and after means that no
  // definition or parameter was added, removed or changed.
  const std::string rows =
      "SELECT * FROM [Param Sub Defn] ORDER BY id; SELECT * FROM ParamDefn ORDER BY ID;";
  const std::string before = Sqlite(database, rows);
  QWidget* parent = nullptr;
  std::string title;
  int shownMode = -1;
  // Capturing by reference is sound here because the callback runs inside Send, while these locals
  // are alive. The findings are checked after Send, once the dialog is closed.
  WhenShown([&](QDialog&) {
    auto* dlg = ShownWindow<kettrin::CSelectParamSubDefnDlg>();
    ASSERT_NE(dlg, nullptr);
    title = dlg->windowTitle().toStdString();
    shownMode = dlg->mode;
    parent = dlg->parentWidget();
    QTest::mouseClick(dlg->Button(kettrin::CModelTypeSelectDlg::kClose), Qt::LeftButton);
  });
  Send(32862);
  EXPECT_EQ(title, "Select ParamSub Model To Edit");
  EXPECT_EQ(shownMode, 1);
  EXPECT_EQ(parent, app->MainWindow());
  EXPECT_EQ(Sqlite(database, rows), before);
}

TEST_F(ModelObjectCommandsTest,
       NewProcessModelTypeIsNumberedOnePastTheHighestWithItsIdentifiersSplit) {
  // An empty piece between two separators is kept, one after the last is not: "NPN;;PNP" is stored
  // unchanged and gives three identifiers, the middle one empty, while "NPN;" is stored as "NPN"
  // and gives one.
  struct Case {
    const char* name;
    const char* identifiers;
    const char* stored;
    std::vector<std::string> split;
  } cases[] = {{"QTESTA", "NPN;;PNP", "NPN;;PNP", {"NPN", "", "PNP"}},
               {"QTESTB", "NPN;", "NPN", {"NPN"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew in each round, since the type stored in the first raises the maximum for the
    // second. With a highest number of 40, QTESTA would get 41 and QTESTB 42.
    const std::string highest = Sqlite(database, "SELECT MAX(modelID) FROM [Spice model defn];");
    const int expected = std::stoi(highest) + 1;
    NewType(c.name, c.identifiers);
    EXPECT_EQ(caption, "Edit Process Model Type");
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    EXPECT_EQ(
        Sqlite(database,
               std::string("SELECT modelID, identifiers, [Parent Model Name], level, description "
                           "FROM [Spice model defn] WHERE name = '") +
                   c.name + "';"),
        std::to_string(expected) + "|" + c.stored + "|Q|3|a test type\n");
    const skemora::CPrimitiveModelType* registered = Registry().FindByName(c.name);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->identifiers, c.split);
    // Compares pointers: the lookup by number has to reach the same object as the lookup by name,
    // not an equal copy.
    EXPECT_EQ(Registry().FindByNumber(expected), registered);
    EXPECT_EQ(registered->modelClass, expected);
    // The registered type is the stored one.
    EXPECT_EQ(Sqlite(database, std::string("SELECT id FROM [Spice model defn] WHERE name = '") +
                                   c.name + "';"),
              std::to_string(registered->ID) + "\n");
  }
}

TEST_F(ModelObjectCommandsTest, NewProcessModelTypeOfARegisteredNameIsToldWithTheNameAsTyped) {
  // The refusal can only be tested against a name the registry already holds, so the starter
  // database must supply d_or.
  ASSERT_TRUE(Registry().HasName("d_or"));
  const std::string before = Sqlite(database, "SELECT COUNT(*) FROM [Spice model defn];");
  const std::size_t registered = Registry().TypeNames().size();
  // Typed in mixed case, so the message shows which spelling it uses: the typed D_Or, not the
  // registered d_or.
  NewType("D_Or", "d_or");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Process Model Type with name D_Or already exists."});
  EXPECT_EQ(Sqlite(database, "SELECT COUNT(*) FROM [Spice model defn];"), before);
  EXPECT_EQ(Registry().TypeNames().size(), registered);
}

TEST_F(ModelObjectCommandsTest,
       EditProcessModelTypeOpensTheEditModeOverTheMainWindowAndStoresNothingItself) {
  // Dumps the whole table in a fixed order, so that opening and closing the chooser can be shown
  // to change no row.
  const std::string rows = "SELECT * FROM [Spice model defn] ORDER BY id;";
  const std::string before = Sqlite(database, rows);
  QWidget* parent = nullptr;
  std::string title;
  int shownMode = -1;
  WhenShown([&](QDialog&) {
    auto* dlg = ShownWindow<kettrin::CSelectProcessModelTypeDlg>();
    ASSERT_NE(dlg, nullptr);
    title = dlg->windowTitle().toStdString();
    shownMode = dlg->mode;
    parent = dlg->parentWidget();
    // Closed without choosing a type; only the opening of the chooser is under test.
    QTest::mouseClick(dlg->Button(kettrin::CModelTypeSelectDlg::kClose), Qt::LeftButton);
  });
  Send(32852);
  EXPECT_EQ(title, "Select Process Model Type To Edit");
  EXPECT_EQ(shownMode, 1);
  EXPECT_EQ(parent, app->MainWindow());
  EXPECT_EQ(Sqlite(database, rows), before);
}

// A store the database refuses registers nothing.
TEST_F(ModelObjectCommandsTest, OnAReadOnlyDatabaseNothingIsRegistered) {
  // A copy is protected rather than the fixture's own database, which stays writable.
  const fs::path file = root / "readonly.mdb";
  fs::copy_file(database, file);
  if (!ProtectFile(file)) GTEST_SKIP() << "cannot make a read-only file here";
  // The path is put into chosen before OnSelectDatabase runs, so that the selection has this file
  // as its answer.
  chosen.push_back(file.string());
  app->OnSelectDatabase();
  ASSERT_NE(app->GetDatabase(), nullptr);
  // Without this check a database opened for writing would make the refusals below fail for a
  // reason that is hard to see.
  ASSERT_TRUE(app->GetDatabase()->IsReadOnly());
  Messages().Clear();
  NewDefinition("RO_DEFN", "", false);
  EXPECT_EQ(Registry().FindParamSubByName("RO_DEFN"), nullptr);
  NewType("RO_TYPE", "NPN");
  EXPECT_EQ(Registry().FindByName("RO_TYPE"), nullptr);
  // Asks the protected copy, not the fixture's database, since the copy is where the type would
  // have been stored.
  EXPECT_EQ(Sqlite(file, "SELECT COUNT(*) FROM [Spice model defn] WHERE name = 'RO_TYPE';"), "0\n");
  EXPECT_FALSE(Messages().messages.empty());
}

// ---- Process models ------------------------------------------------------------------------

TEST_F(ModelObjectCommandsTest,
       EditProcessModelEditsTheChosenModelInEditModeAndStoresItOverItsRow) {
  // Read before the edit, so that the row's id can be compared with the one found after it.
  const std::string id = Sqlite(database, "SELECT id FROM SpiceModel WHERE modelName = 'd1n4148';");
  ASSERT_FALSE(id.empty());
  std::string selectTitle;
  QWidget* selectParent = nullptr;
  std::string sheetCaption;
  int sheetMode = -1;
  WhenShown([&](QDialog&) {
    auto* dlg = ShownWindow<skemora::CTechModelSelectDlg>();
    ASSERT_NE(dlg, nullptr);
    selectTitle = dlg->windowTitle().toStdString();
    selectParent = dlg->parentWidget();
    // MatchFixedString ignores case unless told otherwise, so the entry is found however the list
    // spells it. Exactly one hit is required, which makes the row to edit unambiguous.
    const auto found = dlg->ModelList()->findItems("D1N4148", Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1);
    dlg->ModelList()->setCurrentItem(found.front());
    // The second callback is set inside the first and before the Edit click: the sheet opens on
    // top of the chooser, and the click returns only when the sheet has closed. Then Cancel closes
    // the chooser, and Send can return.
    WhenShown([&](QDialog&) {
      auto* sheet = ShownWindow<kettrin::CTechModelSheet>();
      ASSERT_NE(sheet, nullptr);
      sheetCaption = sheet->windowTitle().toStdString();
      sheetMode = sheet->Mode();
      sheet->General()->DescriptionEdit()->setPlainText("edited through the menu");
      QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(dlg->EditButton(), Qt::LeftButton);
    // Cancelling the chooser does not undo the edit: the sheet's OK has already stored it, as the
    // query after Send shows.
    QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
  });
  Send(32779);
  EXPECT_EQ(selectTitle, "Select Process Model To Edit");
  EXPECT_EQ(selectParent, app->MainWindow());
  EXPECT_EQ(sheetCaption, "Edit Process Model");
  EXPECT_EQ(sheetMode, kettrin::CTechModelSheet::kEdit);
  // Stored over its own row, no new one.
  EXPECT_EQ(Sqlite(database, "SELECT id, Description FROM SpiceModel WHERE modelName = 'd1n4148';"),
            "4|edited through the menu\n");
  EXPECT_EQ(id, "4\n");
  // One row under the name rules out a second copy stored beside the edited one.
  EXPECT_EQ(Sqlite(database, "SELECT COUNT(*) FROM SpiceModel WHERE modelName = 'd1n4148';"),
            "1\n");
}

TEST_F(ModelObjectCommandsTest, CopyAndDeleteProcessModelOpenTheirModesOverTheMainWindow) {
  struct Case {
    int id;
    skemora::ProcessSelectMode mode;
  } cases[] = {{32912, skemora::ProcessSelectMode::kDuplicate},
               {32824, skemora::ProcessSelectMode::kDelete}};
  // Both commands show the same title, so it is the mode that tells copying from deleting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::string title;
    QWidget* parent = nullptr;
    // Should the callback not run, the empty title and the null parent fail their checks, whatever
    // mode this starting value happens to equal.
    skemora::ProcessSelectMode shown{};
    WhenShown([&](QDialog&) {
      auto* dlg = ShownWindow<skemora::CTechModelSelectDlg>();
      ASSERT_NE(dlg, nullptr);
      title = dlg->windowTitle().toStdString();
      parent = dlg->parentWidget();
      shown = dlg->Mode();
      QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
    });
    Send(c.id);
    EXPECT_EQ(title, "Select Process Model");
    EXPECT_EQ(shown, c.mode);
    EXPECT_EQ(parent, app->MainWindow());
  }
}

TEST_F(ModelObjectCommandsTest,
       WithoutADatabaseTheProcessModelChoosersRefuseAndNewProcessModelStillOpens) {
  // The database is taken away after the start, with the commands and dialogs already installed,
  // so each command has to look for it when it is sent.
  app->SetDatabase(nullptr);
  for (int id : {32779, 32912, 32824}) {
    SCOPED_TRACE(id);
    // Cleared in each round, so the list compared below holds the message of this one command and
    // a second message would fail the check.
    Messages().Clear();
    EXPECT_EQ(SendAndCloseWhatOpens(*app, id), nullptr);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"});
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  }
  std::string sheetCaption;
  int sheetMode = -1;
  // A new process model needs no chooser, so its sheet opens without a database. The caption is
  // the same as for editing; only the mode, kNew, tells the two apart.
  WhenShown([&](QDialog&) {
    auto* sheet = ShownWindow<kettrin::CTechModelSheet>();
    ASSERT_NE(sheet, nullptr);
    sheetCaption = sheet->windowTitle().toStdString();
    sheetMode = sheet->Mode();
    QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
  });
  Send(32785);
  EXPECT_EQ(sheetCaption, "Edit Process Model");
  EXPECT_EQ(sheetMode, kettrin::CTechModelSheet::kNew);
}

// ---- Simulation models -----------------------------------------------------------------------

TEST_F(ModelObjectCommandsTest, TheSimulationModelCommandsOpenSelectSimulationModelInTheirModes) {
  // 32778 and 32843 are two ids for the same chooser in the same mode, so both rows expect the
  // same title.
  struct Case {
    int id;
    int mode;
    const char* title;
  } cases[] = {{32778, 1, "Select Model to Edit"},
               {32843, 1, "Select Model to Edit"},
               {32911, 4, "Select Model"},
               {32823, 3, "Select Model"}};
  const std::string rows = "SELECT * FROM SimModels ORDER BY id;";
  const std::string before = Sqlite(database, rows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::string title;
    int shownMode = -1;
    // Qt reports -1 for a list without a current row, so -2 stands for a callback that has not
    // run.
    int current = -2;
    int entries = 0;
    QWidget* parent = nullptr;
    WhenShown([&](QDialog&) {
      auto* dlg = ShownWindow<kettrin::CSelectSimModelDlg>();
      ASSERT_NE(dlg, nullptr);
      title = dlg->windowTitle().toStdString();
      shownMode = dlg->Mode();
      parent = dlg->parentWidget();
      entries = dlg->ModelList()->count();
      current = dlg->ModelList()->currentRow();
      QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
    });
    Send(c.id);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(shownMode, c.mode);
    EXPECT_EQ(parent, app->MainWindow());
    // No model chosen beforehand: the list opens on its first entry.
    EXPECT_GT(entries, 1);
    EXPECT_EQ(current, 0);
  }
  // Compared once after the loop, so it covers all four commands: opening and cancelling the
  // chooser in any of these modes leaves the models as they were.
  EXPECT_EQ(Sqlite(database, rows), before);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ModelObjectCommandsTest,
       NewDigitalModelStoresTheModelBuiltInItsDialogAndCancelStoresNothing) {
  const std::string count = "SELECT COUNT(*) FROM SimModels;";
  const std::string before = Sqlite(database, count);
  // The name is filled in before Cancel, so an unchanged count shows that the entry was discarded
  // and not merely missing.
  WhenShown([](QDialog&) {
    auto* dlg = ShownWindow<kettrin::CModelGeneralDlg>();
    ASSERT_NE(dlg, nullptr);
    dlg->ModelName()->setText("never");
    QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
  });
  Send(32842);
  EXPECT_EQ(Sqlite(database, count), before);

  int shownMode = -1;
  QWidget* parent = nullptr;
  int pins = -1;
  WhenShown([&](QDialog&) {
    auto* dlg = ShownWindow<kettrin::CModelGeneralDlg>();
    ASSERT_NE(dlg, nullptr);
    shownMode = dlg->Mode();
    parent = dlg->parentWidget();
    dlg->ModelName()->setText("NAND_MENU");
    dlg->Description()->setPlainText("a nand from the menu");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    // The working model is read after the OK click but still inside the callback, while the dialog
    // exists. Null entries among the pins are not counted.
    if (skemora::CDigitalModel* model = dlg->WorkingModel()) {
      pins = 0;
      for (skemora::TModelPin* pin : model->LogicPins()) pins += pin ? 1 : 0;
    }
  });
  Send(32842);
  EXPECT_EQ(shownMode, kettrin::CModelGeneralDlg::kNew);
  EXPECT_EQ(parent, app->MainWindow());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Sqlite(database,
                   "SELECT [digital Class], Description FROM SimModels WHERE Name = 'NAND_MENU';"),
            "58|a nand from the menu\n");
  // Rules out -1, where no model was read, and 0, which would otherwise agree with a table holding
  // no pins for the model.
  ASSERT_GT(pins, 0);
  EXPECT_EQ(
      Sqlite(database, "SELECT COUNT(*) FROM DigitalModelPins WHERE modelName = 'NAND_MENU';"),
      std::to_string(pins) + "\n");
}

TEST_F(ModelObjectCommandsTest, WithoutADatabaseTheSimulationModelCommandsRefuse) {
  app->SetDatabase(nullptr);
  // 32842 is refused as well, unlike the new process model command 32785, which opens its sheet
  // without a database.
  for (int id : {32778, 32843, 32911, 32823, 32842}) {
    SCOPED_TRACE(id);
    Messages().Clear();
    EXPECT_EQ(SendAndCloseWhatOpens(*app, id), nullptr);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"});
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  }
}

}  // namespace
namespace {

// Started where no database could be opened.
class ModelObjectCommandsWithoutDatabaseTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    // Set before Start, which is when the application looks for its database; a later change would
    // come too late for this fixture.
    Profile().SetString(kettrin_test::kDb, "fileName", "");
    Start();
    ASSERT_EQ(app->GetDatabase(), nullptr);
    // The dialog installers of the other fixture are not called here, since the commands are
    // expected to refuse before they need a dialog.
    kettrin::InstallModelObjectCommands(*app);
    Messages().Clear();
  }
};

// The type dialogs read the database as they open, and a new type or definition could be
// stored nowhere: each command refuses before its dialog.
TEST_F(ModelObjectCommandsWithoutDatabaseTest, TheDefinitionCommandsRefuseAndOpenNothing) {
  for (int id : {32861, 32862, 32851, 32852}) {
    SCOPED_TRACE(id);
    Messages().Clear();
    EXPECT_EQ(SendAndCloseWhatOpens(*app, id), nullptr);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"});
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  }
  // After all four refusals no parameterized subcircuit definition may have reached the registry.
  EXPECT_TRUE(Registry().ParamSubTypes().empty());
}

}  // namespace
