// The main frame's symbol, list and options commands in the library editor started as the
// program starts it, on a copy of the build's starter database: each command clicked in the
// menu that holds it, its dialog found among the top-level widgets and closed by its own
// buttons, the database read back with the sqlite3 tool.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <filesystem>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/IvexPartChecks.h"
#include "kettrin/ListEditorDialogs.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/PackageListCommands.h"
#include "kettrin/SmallModelDialogs.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "skemora/CategoryDialogs.h"

namespace kettrin_test {
namespace {

using glyfedx::CSymbolTemplate;
using kettrin::CSymbolSelectDlg;
using platform::testing::Messages;

// The command numbers by which the menu items are found. The tables of cases further down use bare
// numbers; 32781 there is kEditSymbol.
constexpr int kSetOptions = 32806;
constexpr int kSetDatabasePaths = 32829;
constexpr int kNewSymbol = 32826;
constexpr int kEditSymbol = 32781;

// The tables the list editors and the symbol commands could write.
const char* const kWatchedTables[] = {"Symbols",       "Sym_Pins",     "categories",   "[category parents]",
                                      "Manufacturer",  "[Digital Libraries]", "PackageNew", "PackageAlias",
                                      "Pin_remap"};

// Works the started program through its menus and compares three places: the database file read
// from outside, the lists and settings held in app, and the shared KettrinContext. It also moves
// the process's working folder, which TearDown must put back.
class LibraryObjectCommandsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    // The current folder belongs to the whole process, so it is remembered before the move. The
    // IVEX check writes its logs to the current folder, which is now a subfolder of the test's own
    // root.
    previousFolder = fs::current_path();
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
    Program();
    kettrin::InstallPackageDialogs(*app);
    kettrin::InstallPackageListCommands(*app);
    kettrin::InstallDeviceEditorOptions(*app);
    Messages().Clear();
  }
  void TearDown() override {
    // UnregisterCommand takes a number and no application, so these entries are removed by hand
    // rather than left for the next test's program.
    for (int id : {32836, kettrin::kCommandImportPackageList, kettrin::kCommandCheckSuperPcbModelFile,
                   kettrin::kCommandCheckSuperPcbPackageFile, kettrin::kCommandMatchPartsToIvexParts,
                   kettrin::kCommandMatchIvexPartsToParts, kettrin::kCommandCheckAllPartPins})
      kettrin::UnregisterCommand(id);
    // Done before the base teardown, so the process no longer stands in a folder below root when
    // the fixture is taken down.
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  // The menu on the bar that holds the command.
  QString MenuHolding(int id) {
    // Goes through the bar from the left and gives the object name of the first menu with the
    // item, the name Click() takes. When none has it, the test is marked failed but goes on with
    // an empty name.
    for (QAction* a : Program().menuBar()->actions())
      if (a->menu() && ItemOf(a->menu(), id)) return a->menu()->objectName();
    ADD_FAILURE() << "no menu holds " << id;
    return {};
  }
  void Run(int id) { Click(MenuHolding(id), id); }
  // Runs the command; act works the first dialog that comes up and must close it. Its title
  // is given back ("" when none came up).
  std::string RunWithDialog(int id, std::function<void(QDialog&)> act) {
    std::string title;
    // Queued before the command runs, since a modal dialog holds Run() until it is closed. If no
    // dialog comes up the wait stays pending, which the test without a database has to clear away
    // itself.
    WhenDialogUp([&title, act](QDialog& d) {
      title = d.windowTitle().toStdString();
      act(d);
    });
    Run(id);
    return title;
  }
  static void PressId(QDialog& d, int id) {
    // The ASSERTs leave this helper, not the test that called it; a missing or hidden button is
    // reported and the dialog stays as it was.
    auto* button = d.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isVisible()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static void PressTexted(QDialog& d, const char* text) {
    QPushButton* button = ButtonTexted(d, text);
    ASSERT_NE(button, nullptr) << text;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static void ChooseSymbol(QDialog& d, const std::string& name) {
    auto* list = d.findChild<QListWidget*>(QString::number(CSymbolSelectDlg::kSymbolList));
    ASSERT_NE(list, nullptr);
    const auto items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    // Item views take mouse events on their viewport, and visualItemRect() is in the viewport's
    // coordinates, so the click lands in the middle of the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
  }
  // The tool's output with its trailing newlines cut, so that a count printed as "4\n" compares
  // equal to "4".
  std::string Query(const std::string& sql) {
    std::string out = Sqlite(database, sql);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // The rows of the watched tables in one string, in the order of the table list. Taken before and
  // after a command, two equal strings show that it left no changed row behind.
  std::string WatchedRows() {
    std::string all;
    for (const char* table : kWatchedTables) all += Sqlite(database, std::string("select * from ") + table + ";");
    return all;
  }
  // Counts the subwindows of the work area whatever their kind, so zero means that nothing at all
  // was opened there.
  int SymbolWindows() { return static_cast<int>(Program().WorkArea()->subWindowList().size()); }
  // A reference to the shared slot, so tests can both plant a symbol in it and see whether a
  // command took or kept it.
  std::shared_ptr<CSymbolTemplate>& Pending() { return kettrin::KettrinContext::Get().symbolToOpen; }
  // Path Settings for Database (32829) with the data folder typed; the file name kept.
  void TypeDataPath(const std::string& path) {
    const std::string title = RunWithDialog(kSetDatabasePaths, [path](QDialog& d) {
      auto* edit = d.findChild<QLineEdit*>(QString::number(kettrin::CPathSettingsDlg::kDataFolderEdit));
      ASSERT_NE(edit, nullptr);
      // The edit comes up with the present path in it; without clearing it first the typed text
      // would be mixed with the old one.
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, QString::fromStdString(path));
      PressTexted(d, "OK");
    });
    ASSERT_EQ(title, "Path Settings for Database");
    // The path is expected just as typed: "/data/lib/" still has its last separator here, which
    // leaves the trimming to Set Options.
    ASSERT_EQ(app->dataPath, path);
  }
  // Set Options; act works "Device Editor Options" and closes it.
  void SetOptions(std::function<void(kettrin::CDeviceEditorOptionsDlg&)> act) {
    const std::string title = RunWithDialog(kSetOptions, [act](QDialog& d) {
      auto* options = dynamic_cast<kettrin::CDeviceEditorOptionsDlg*>(&d);
      ASSERT_NE(options, nullptr);
      act(*options);
      // When act closes the dialog nothing is left to do. When an ASSERT ends act early the dialog
      // is still up, and rejecting it keeps the run from hanging.
      if (d.isVisible()) d.reject();
    });
    EXPECT_EQ(title, "Device Editor Options");
  }
  // A category row the name list has not read yet: listed after a reload only.
  std::string AddUnreadCategory() {
    // The counter makes the names differ within a test: Unread1, Unread2 and so on. The row goes
    // straight into the database file, past the program, so app->categoryNames does not know it
    // yet.
    const std::string name = "Unread" + std::to_string(++unread);
    Sqlite(database, "insert into categories (name, fullPath) values ('" + name + "', '" + name + "');");
    return name;
  }
  // Looks in the program's list in memory, not in the database; together with AddUnreadCategory()
  // it tells whether a reload has taken place.
  bool Listed(const std::string& category) const {
    return std::find(app->categoryNames.begin(), app->categoryNames.end(), category) != app->categoryNames.end();
  }

  // The two styles as the options test shows them: deviceEditorStyle 0 is the tree, 1 the list.
  static constexpr int kByTree = kettrin::CDeviceEditorOptionsDlg::kSelectByTree;
  static constexpr int kByList = kettrin::CDeviceEditorOptionsDlg::kSelectByList;
  // The options dialog's controls, named "c" and their resource number.
  static QCheckBox* Notes(QDialog& d) {
    return d.findChild<QCheckBox*>("c" + QString::number(kettrin::CDeviceEditorOptionsDlg::kShowNotes));
  }
  static QRadioButton* Style(QDialog& d, int id) { return d.findChild<QRadioButton*>("c" + QString::number(id)); }

  // A click on the box's indicator (the widget is wider than its text).
  static void ClickIndicator(QAbstractButton* button) {
    // QTest clicks the centre of a widget by default, which in a wide check box can lie beyond the
    // text, where a click does not toggle it.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }

  fs::path previousFolder;
  int unread = 0;
};

TEST_F(LibraryObjectCommandsTest, WithoutADatabaseEachCommandRefusesAndOpensNothing) {
  app->SetDatabase(nullptr);
  for (int id : {32781, 32914, 32827, 32787, 32789, 32813, 32863, 32836, 32845}) {
    SCOPED_TRACE(id);
    Messages().Clear();
    std::string opened;
    // This wait is meant to go unmet. Should a dialog open after all, it is noted and rejected, so
    // the test fails on the title instead of hanging.
    WhenDialogUp([&opened](QDialog& d) {
      opened = d.windowTitle().toStdString();
      d.reject();
    });
    Run(id);
    EXPECT_EQ(opened, "") << "a dialog came up";
    // Compares the whole log, so a second message fails the test just as a missing one does.
    ASSERT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"});
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
    // The wait that met no dialog is dropped before the next command.
    delete PendingWaits();
    // Replaced at once, because the pointer still holds the address of the deleted object and the
    // next round queues a new wait.
    PendingWaits() = new QObject;
  }
  EXPECT_EQ(SymbolWindows(), 0);
}

TEST_F(LibraryObjectCommandsTest, SymbolCommandsOpenSelectSymbolInTheirModesOverTheMainWindow) {
  const std::string before = WatchedRows();
  const struct {
    int id;
    int mode;
  } cases[] = {{32781, 1}, {32914, 4}, {32827, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // No mode of the table is -1, so a dialog that never came up or is of another class fails the
    // comparison below.
    int mode = -1;
    QWidget* parent = nullptr;
    const std::string title = RunWithDialog(c.id, [&](QDialog& d) {
      auto* select = dynamic_cast<CSymbolSelectDlg*>(&d);
      ASSERT_NE(select, nullptr);
      mode = select->m_mode;
      parent = d.parentWidget();
      EXPECT_TRUE(QApplication::topLevelWidgets().contains(&d));
      // A symbol is selected before Close, so the test shows that a selection by itself opens no
      // window and writes no row.
      ChooseSymbol(d, "AND2");
      PressTexted(d, "Close");
    });
    EXPECT_EQ(title, "Select Symbol");
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(parent, app->MainWindow());
  }
  EXPECT_EQ(SymbolWindows(), 0);
  EXPECT_EQ(WatchedRows(), before);
}

TEST_F(LibraryObjectCommandsTest, EditSymbolWithoutAnEditRequestOpensNoWindowAndKeepsThePendingSymbol) {
  const auto held = std::make_shared<CSymbolTemplate>("HELD");
  // Planted to see that the command leaves the slot alone; the later comparison is of pointers, so
  // an equal copy put in its place would fail too.
  Pending() = held;
  // Close, and the dialog's Select (not offered in mode 1) standing for an OK without a request.
  for (const char* ending : {"Close", "Select"}) {
    SCOPED_TRACE(ending);
    RunWithDialog(kEditSymbol, [ending](QDialog& d) {
      ChooseSymbol(d, "AND2");
      QPushButton* button = ButtonTexted(d, ending);
      ASSERT_NE(button, nullptr);
      // click() works on an enabled button even when it is not shown, which a simulated mouse
      // press cannot be relied on to do.
      button->click();
    });
    EXPECT_EQ(SymbolWindows(), 0);
    EXPECT_EQ(Pending(), held);
  }
}

TEST_F(LibraryObjectCommandsTest, EditPictureOpensACopyOfTheChosenSymbolAndNewSymbolASecondBlankWindow) {
  const std::string pins = Query(
      "select count(*) from Sym_Pins where SymbolID = (select id from Symbols where [symbol name] = 'AND2');");
  // With no pins in the database the later comparison of pin counts would prove little, so the
  // test stops here.
  ASSERT_NE(pins, "0");
  // A leftover from an earlier request: the window must show AND2, so the command has to replace
  // this symbol before the window takes it.
  Pending() = std::make_shared<CSymbolTemplate>("STALE");
  // A dialog that is not shown, entered as the one waiting for a symbol window to close. The edit
  // command must clear that entry, or closing the edited window could bring the dialog up.
  QDialog* hidden = new QDialog(app->MainWindow());
  kettrin::KettrinContext::Get().dialogHiddenForSymbol = hidden;
  RunWithDialog(kEditSymbol, [](QDialog& d) {
    ChooseSymbol(d, "AND2");
    PressId(d, CSymbolSelectDlg::kEditPictureButton);
  });
  ASSERT_EQ(SymbolWindows(), 1);
  kettrin::CSymbolFrame* edited = ActiveSymbolWindow();
  ASSERT_NE(edited, nullptr);
  const CSymbolTemplate* shown = edited->Document().Symbol();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->m_strName, "AND2");
  EXPECT_EQ(edited->windowTitle(), "AND2");
  EXPECT_EQ(std::to_string(shown->GetPinCount()), pins);
  EXPECT_FALSE(edited->Document().m_isNewSymbol);
  EXPECT_EQ(Pending(), nullptr) << "the window took its copy";
  EXPECT_EQ(kettrin::KettrinContext::Get().dialogHiddenForSymbol, nullptr);

  // New Symbol from the symbol window's own File menu: a second window, blank.
  Click("File", kNewSymbol);
  ASSERT_EQ(SymbolWindows(), 2);
  kettrin::CSymbolFrame* blank = ActiveSymbolWindow();
  ASSERT_NE(blank, edited);
  EXPECT_TRUE(blank->Document().m_isNewSymbol);
  EXPECT_EQ(blank->Document().Symbol()->m_nObjectCount, 0);
  // Opening the blank window must not disturb the first one's document.
  EXPECT_EQ(edited->Document().Symbol()->m_strName, "AND2");
  // Closing the edited window shows no dialog: it was opened by a command.
  edited->close();
  EXPECT_FALSE(hidden->isVisible());
  delete hidden;
}

TEST_F(LibraryObjectCommandsTest, ListCommandsOpenTheirEditorsAndCloseWritesNothing) {
  const std::string before = WatchedRows();
  const std::vector<std::string> manufacturers = app->manufacturerNames;
  const struct {
    int id;
    const char* title;
    // Three of the commands share the title "Edit List" and two "Select Category", so the dialog's
    // class is checked as well as its title.
    std::function<bool(QDialog&)> isEditor;
  } cases[] = {
      {32787, "Select Category", [](QDialog& d) { return dynamic_cast<skemora::CSelectCategoryDlg*>(&d) != nullptr; }},
      {32789, "Select Category", [](QDialog& d) { return dynamic_cast<skemora::CSelectCategoryDlg*>(&d) != nullptr; }},
      {32813, "Edit List", [](QDialog& d) { return dynamic_cast<kettrin::CEditListDlg*>(&d) != nullptr; }},
      {32863, "Edit List", [](QDialog& d) { return dynamic_cast<kettrin::CEditDigitalLibrariesDlg*>(&d) != nullptr; }},
      {32836, "Edit List", [](QDialog& d) { return dynamic_cast<kettrin::CPackageListDlg*>(&d) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    bool editor = false;
    bool listed = false;
    const std::string title = RunWithDialog(c.id, [&](QDialog& d) {
      editor = c.isEditor(d);
      listed = QApplication::topLevelWidgets().contains(&d);
      // A line selected, then the form's Close (id 2).
      if (auto* list = d.findChild<QListWidget*>(); list && list->count() > 0) list->setCurrentRow(0);
      PressId(d, 2);
    });
    EXPECT_EQ(title, c.title);
    EXPECT_TRUE(editor);
    EXPECT_TRUE(listed);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  EXPECT_EQ(WatchedRows(), before);
  // The names held in memory are compared too, since an editor could change them without writing
  // to the database.
  EXPECT_EQ(app->manufacturerNames, manufacturers);
}

// A path of one character is kept, so "/" stays "/". Otherwise one separator goes: "/data//"
// becomes "/data/", not "/data". The categories are expected to be read again exactly where the
// stored path differs from the typed one.
TEST_F(LibraryObjectCommandsTest, SetOptionsDropsOneTrailingSeparatorOfTheDataPath) {
  const struct {
    const char* typed;
    const char* stored;
    bool reloads;
  } cases[] = {
      {"/data/lib/", "/data/lib", true},
      {"/", "/", false},
      {"\\", "\\", false},
      {"C:\\data\\", "C:\\data", true},
      {"/data//", "/data/", true},
      {"/data/lib", "/data/lib", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeDataPath(c.typed);
    // Added after the path was typed, so a reload by the path dialog cannot have listed it; if it
    // is listed below, Set Options did the reading.
    const std::string category = AddUnreadCategory();
    SetOptions([](kettrin::CDeviceEditorOptionsDlg& d) { PressTexted(d, "OK"); });
    EXPECT_EQ(app->dataPath, c.stored);
    EXPECT_EQ(Listed(category), c.reloads);
  }
}

TEST_F(LibraryObjectCommandsTest, SetOptionsWritesTheShownAndCarriedValuesBackAndCancelChangesNothing) {
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  context.showNotes = true;
  app->deviceEditorStyle = 1;
  app->importConversion = true;
  app->pspiceConversion = 1;
  app->dataPath = "/d";
  app->manufacturerFile = "spiceDat.dat";
  app->modelPath = "m";
  app->partsPath = "p";
  app->symbolPath = "s";
  app->processPath = "t";
  // make_tuple copies the values, so the result is a snapshot that later changes to app or the
  // context do not touch. The path texts above all differ, so two swapped fields would be noticed.
  auto settings = [&] {
    return std::make_tuple(context.showNotes, app->deviceEditorStyle, app->importConversion, app->pspiceConversion,
                           app->dataPath, app->manufacturerFile, app->modelPath, app->partsPath, app->symbolPath,
                           app->processPath);
  };
  const auto before = settings();
  EXPECT_EQ(MenuHolding(kSetOptions), "Edit");
  SetOptions([](kettrin::CDeviceEditorOptionsDlg& d) {
    ASSERT_TRUE(Notes(d) && Style(d, kByTree) && Style(d, kByList));
    EXPECT_TRUE(Notes(d)->isChecked());
    EXPECT_TRUE(Style(d, kByList)->isChecked());
    ClickIndicator(Notes(d));
    ClickIndicator(Style(d, kByTree));
    // Both controls have been changed by now, so Cancel has something to discard.
    PressTexted(d, "Cancel");
  });
  EXPECT_EQ(settings(), before);

  // Starts from the same values as the first round, since Cancel kept them: the notes go from true
  // to false and the style from 1 to 0.
  SetOptions([](kettrin::CDeviceEditorOptionsDlg& d) {
    ASSERT_TRUE(Notes(d) && Style(d, kByTree));
    ClickIndicator(Notes(d));
    ClickIndicator(Style(d, kByTree));
    PressTexted(d, "OK");
  });
  EXPECT_FALSE(context.showNotes);
  EXPECT_EQ(app->deviceEditorStyle, 0);
  EXPECT_TRUE(app->importConversion);
  EXPECT_EQ(app->pspiceConversion, 1);
  EXPECT_EQ(std::make_tuple(app->dataPath, app->manufacturerFile, app->modelPath, app->partsPath, app->symbolPath,
                            app->processPath),
            std::make_tuple(std::string("/d"), std::string("spiceDat.dat"), std::string("m"), std::string("p"),
                            std::string("s"), std::string("t")));
}

// The rounds build on each other. The first differs from "/data/lib" and "spiceDat.dat" in letter
// case alone and reloads nothing; the second changes the file, the third the folder, and both
// reload; the fourth repeats the third and does not.
TEST_F(LibraryObjectCommandsTest, SetOptionsReloadsTheCategoriesForARealChangeAndNotAfterThePathSettingsReload) {
  app->dataPath = "/data/lib";
  app->manufacturerFile = "spiceDat.dat";
  // The paths have no control of their own: the dialog brings them back as it carries them.
  const struct {
    const char* dataPath;
    const char* file;
    bool reloads;
  } cases[] = {
      {"/DATA/LIB", "SPICEDAT.DAT", false},
      {"/DATA/LIB", "other.dat", true},
      {"/data/other", "other.dat", true},
      {"/data/other", "other.dat", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dataPath) + " " + c.file);
    const std::string category = AddUnreadCategory();
    SetOptions([&c](kettrin::CDeviceEditorOptionsDlg& d) {
      d.mainDataPath = c.dataPath;
      d.categoriesFile = c.file;
      PressTexted(d, "OK");
    });
    EXPECT_EQ(app->dataPath, c.dataPath) << "the new letter case is kept";
    EXPECT_EQ(app->manufacturerFile, c.file);
    EXPECT_EQ(Listed(category), c.reloads);
  }

  // A reload through Path Settings (a changed file name, Yes): Set Options reloads no more.
  Messages().Script({platform::Answer::Yes});
  RunWithDialog(kSetDatabasePaths, [](QDialog& d) {
    auto* edit = d.findChild<QLineEdit*>(QString::number(kettrin::CPathSettingsDlg::kDataFileEdit));
    edit->setText("third.dat");
    PressTexted(d, "OK");
  });
  // Confirms that the path dialog did reload; without that the last check would not test what it
  // is meant to.
  ASSERT_EQ(app->categoriesReloaded, 1);
  const std::string category = AddUnreadCategory();
  SetOptions([](kettrin::CDeviceEditorOptionsDlg& d) {
    // A real change of folder, which reloaded in the third round above. Here the path is stored
    // but the new category must stay unlisted.
    d.mainDataPath = "/elsewhere";
    PressTexted(d, "OK");
  });
  EXPECT_EQ(app->dataPath, "/elsewhere");
  EXPECT_FALSE(Listed(category));
}

TEST_F(LibraryObjectCommandsTest, CheckPartsFromIvexWritesItsFoundPartsInTheWorkingFolder) {
  Sqlite(database, "insert into matchParts ([part name], library) values ('Resistor_generic_x', 'ivex.lib');");
  const std::string before = WatchedRows();
  Run(kettrin::kCommandMatchPartsToIvexParts);
  const std::string found = ReadWhole(root / "work" / kettrin::kFoundParts2LogName);
  // Each device whose name begins the IVEX part's: "Resistor" and "Resistor_generic".
  for (const char* device : {"Resistor", "Resistor_generic"}) {
    // The tab belongs to the search text: without it "Resistor" would also be found at the start
    // of "Resistor_generic".
    const std::string line = std::string(device) + "\t";
    const std::size_t at = found.find(line);
    ASSERT_NE(at, std::string::npos) << device << "\n" << found;
    EXPECT_TRUE(at == 0 || found[at - 1] == '\n') << device;
    // Searched from the device's own line onward; the leading tab and the closing line break pin
    // the part name and library to whole columns at the line's end.
    EXPECT_NE(found.find("\tResistor_generic_x\tivex.lib\r\n", at), std::string::npos) << device;
  }
  // "Resistor_real" shares its first letters with "Resistor_generic_x" but is not a beginning of
  // it, so it must not be reported as a match.
  EXPECT_EQ(found.find("Resistor_real"), std::string::npos) << found;
  EXPECT_TRUE(fs::exists(root / "work" / kettrin::kMissingParts2LogName));
  EXPECT_EQ(WatchedRows(), before);
}

}  // namespace
}  // namespace kettrin_test
