// Import Simulation Models, New Device from text file, and the part and symbol made from a
// chosen model, in the library editor started as the program starts it on a copy of the
// build's starter database: each command clicked in its menu, the file dialog answered by the
// program's seam, every message box and dialog by clicks on its buttons, the database read
// back with the sqlite3 tool.
#include <QApplication>
#include <QListWidget>

#include <filesystem>
#include <fstream>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "ModalScript.h"
#include "kettrin/DeviceFromModel.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "skemora/SimModelDialogs.h"

namespace kettrin_test {
namespace {

// This command is not among those InstallDeviceFromModelCommands registers. The three ids below
// are, and TearDown unregisters them.
constexpr int kImportSimModels = 32817;
constexpr int kNewDeviceFromTextFile = 32800;
constexpr int kNewDeviceFromModel = 32799;
constexpr int kNewSymbolFromModel = 32811;

// "Select Simulation Model": the name typed as the name filter, the filter applied, the entry
// of that name clicked and Select pressed.
ModalScript::Step PickModel(const QString& name) {
  // The name is captured by value because the step runs later, from the script's timer, when the
  // argument of PickModel is gone.
  return [name](QWidget& w) {
    auto* dialog = qobject_cast<skemora::CSelectSimModelDlg*>(&w);
    if (!dialog) {
      ADD_FAILURE() << "not the model chooser: " << w.windowTitle().toStdString();
      w.close();
      return;
    }
    // Selecting the old text first makes the typed name replace it rather than extend it.
    dialog->NameFilter()->selectAll();
    QTest::keyClicks(dialog->NameFilter(), name);
    QTest::mouseClick(dialog->ApplyFilterButton(), Qt::LeftButton);
    QListWidget* list = dialog->ModelList();
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    // The filter may leave several entries, so the exact text decides, and none or two of them
    // fail the test. Rejecting the dialog then lets the command's modal loop end instead of
    // waiting for a click that never comes.
    if (items.size() != 1) {
      std::string shown;
      for (int k = 0; k < list->count(); ++k) shown += list->item(k)->text().toStdString() + "|";
      // The failure lists the entries shown and the state of the filters, which tells whether a
      // leftover category, manufacturer or keyword hid the model.
      ADD_FAILURE() << "no single entry " << name.toStdString() << " among " << shown << " cat "
                    << dialog->CategoryBox()->currentText().toStdString() << " mfr "
                    << dialog->ManufacturerBox()->currentText().toStdString() << " kw "
                    << dialog->KeywordFilter()->text().toStdString() << " name " << dialog->NameFilter()->text().toStdString();
      dialog->reject();
      return;
    }
    // An item view takes mouse events on its viewport, and visualItemRect is in viewport
    // coordinates, so the click lands on the entry itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
    QTest::mouseClick(dialog->SelectButton(), Qt::LeftButton);
  };
}

// "Select Symbol": the name typed as its filter, the filter applied, the entry clicked and
// Select pressed.
ModalScript::Step PickSymbol(const QString& name) {
  return [name](QWidget& w) {
    auto* dialog = qobject_cast<QDialog*>(&w);
    // The controls are found by object name, which is the control's number written as text.
    auto* filter = w.findChild<QLineEdit*>(QString::number(kettrin::CSymbolSelectDlg::kNameEdit));
    auto* apply = w.findChild<QPushButton*>(QString::number(kettrin::CSymbolSelectDlg::kApplyFilterButton));
    auto* list = w.findChild<QListWidget*>(QString::number(kettrin::CSymbolSelectDlg::kSymbolList));
    if (!dialog || !filter || !apply || !list) {
      ADD_FAILURE() << "not the symbol chooser: " << w.windowTitle().toStdString();
      w.close();
      return;
    }
    filter->selectAll();
    QTest::keyClicks(filter, name);
    QTest::mouseClick(apply, Qt::LeftButton);
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    if (items.size() != 1) {
      ADD_FAILURE() << "no single symbol " << name.toStdString();
      dialog->reject();
      return;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
    // Button() only builds a step, and the second pair of parentheses runs it on this window at
    // once.
    Button("Select")(w);
  };
}

// Runs each test in a work folder of its own root, with the commands installed and the Open dialog
// replaced by a callback. Tests set modelFile, run a command through RunScripted, then compare the
// windows seen and the rows stored.
class DeviceFromModelTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    // The current folder belongs to the whole process, so it is kept here for TearDown to put back
    // before other tests run.
    previousFolder = fs::current_path();
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
    // Called once the work folder is current, and before the commands are installed on the app.
    Program();
    kettrin::InstallDeviceFromModelCommands(*app);
    // Stands in for the Open dialog: it records the request and answers with modelFile. No window
    // opens, so the file choice takes no script step and does not appear among the windows seen.
    app->openFileChooser = [this](const skemora::DatabaseFileRequest& request) {
      fileRequests.push_back(request);
      return modelFile;
    };
    // Drops messages recorded during the start, so a test begins with an empty record.
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    // The commands refer to the app, so they go before the base class tears its own state down.
    for (int id : {32800, 32799, 32811}) kettrin::UnregisterCommand(id);
    // Leaves the work folder first, so the base teardown does not run with the process standing
    // inside it.
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  // The model file the Open dialog gives.
  void WriteModelFile(const std::string& text) {
    const fs::path file = root / "models.txt";
    // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of
    // the statement, so the text is on disk before a command reads it.
    std::ofstream(file, std::ios::binary) << text;
    modelFile = file.string();
  }
  // The command clicked in the File menu, its modal windows answered by the steps.
  std::vector<std::string> RunScripted(int id, std::vector<ModalScript::Step> steps) {
    // Must exist before the click: the command's modal windows run their own event loops, and the
    // script's timer answers them from inside those loops.
    ModalScript script(std::move(steps));
    Click("File", id);
    QApplication::processEvents();
    // Catches a command that showed fewer windows than there are steps. A surplus window shows up
    // as an "(unexpected)" entry instead. An ASSERT can't be used here, as the function returns a
    // value.
    EXPECT_TRUE(script.AllStepsTaken());
    return script.seen;
  }
  // The file's models stored as the import stores them (its note answered by the recording sink).
  void Import(const std::string& text) {
    WriteModelFile(text);
    app->libraryFileMode = kettrin::kLibraryFileText;
    // Goes straight to the import with fixed defaults, so a test that needs a stored model spends
    // no script steps on the defaults dialog.
    app->ImportLibraryFile(*modelFile, "Analog:Passive", "from a model", "model", "Acme");
    platform::testing::Messages().Clear();
  }
  // The result keeps the line end sqlite3 prints, as in "12\n". Comparing two such counts works as
  // it is, and std::stoi stops at the line end.
  std::string Count(const char* table) {
    return Sqlite(database, std::string("SELECT count(*) FROM ") + table + ";");
  }

  fs::path previousFolder;
  // An empty value plays the part of a cancelled Open dialog.
  std::optional<std::string> modelFile;
  // One entry for each time a command asked for a file, which also shows when a command stopped
  // before asking.
  std::vector<skemora::DatabaseFileRequest> fileRequests;
};

using Seen = std::vector<std::string>;

// The import's note while notes are shown.
constexpr const char* kUploaded = "Library successfully uploaded";

// The three nodes on the .subckt line, a, b and c, are the pins the import test expects.
constexpr const char* kAmpFile =
    "* amplifier\n.subckt AMPX a b c\nR1 a c 10k\nR2 b c 10k\n.ends\n";

// Runs the import from its menu to the stored row: the request made to the Open dialog, the
// defaults as typed, and the pins.
TEST_F(DeviceFromModelTest, ImportStoresTheModelWithTheDefaultsTyped) {
  WriteModelFile(kAmpFile);
  const Seen seen =
      RunScripted(kImportSimModels, {Defaults("Analog:Op-amps", "test amp", "amp", "Acme"), Ok()});
  EXPECT_EQ(seen, (Seen{"[Defaults for New Simulation Models]", kUploaded}));
  // An ASSERT, because the next lines index the first request.
  ASSERT_EQ(fileRequests.size(), 1u);
  EXPECT_EQ(fileRequests[0].defaultExtension, "txt");
  EXPECT_EQ(fileRequests[0].filter, "textfile (*.txt)|*.txt|All Files (*)|*||");
  // The category is typed as the path "Analog:Op-amps", while the row the model refers to is named
  // by the last part, "Op-amps".
  EXPECT_EQ(Sqlite(database, "SELECT c.name, s.Description, s.Keywords, m.Manufacturer FROM SimModels s"
                             " JOIN categories c ON c.id = s.CategoryID"
                             " JOIN Manufacturer m ON m.id = s.ManufacturerID WHERE s.Name = 'AMPX';"),
            "Op-amps|test amp|amp|Acme\n");
  // Sorting by ord checks that the pins keep the order of the .subckt line, not merely that they
  // are there.
  EXPECT_EQ(Sqlite(database, "SELECT p.name FROM Pins p JOIN SimModels s ON s.id = p.parentID"
                             " WHERE s.Name = 'AMPX' ORDER BY p.ord;"),
            "a;a\nb;b\nc;c\n");
}

TEST_F(DeviceFromModelTest, ImportCancelledInEitherDialogStoresNothing) {
  WriteModelFile(kAmpFile);
  const std::string before = Count("SimModels");
  // Kept aside so that the first run can meet a cancelled Open dialog and the second an answered
  // one.
  const std::optional<std::string> file = modelFile;
  modelFile.reset();
  // With no file chosen, no window may come up at all, hence the empty script.
  EXPECT_EQ(RunScripted(kImportSimModels, {}), Seen{});
  modelFile = file;
  EXPECT_EQ(RunScripted(kImportSimModels, {Button("Cancel")}), Seen{"[Defaults for New Simulation Models]"});
  EXPECT_EQ(Count("SimModels"), before);
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM SimModels WHERE Name = 'AMPX';"), "0\n");
}

// The import runs without a database check of its own, but tells that its models could be
// stored nowhere rather than that the library was uploaded.
TEST_F(DeviceFromModelTest, ImportWithoutADatabaseSaysSoAndNotThatItUploaded) {
  WriteModelFile(kAmpFile);
  // The database is taken away after the start, so the file and the defaults are still asked for
  // before the message comes.
  app->SetDatabase(nullptr);
  const Seen seen = RunScripted(kImportSimModels, {Defaults("Analog:Op-amps", "test amp", "amp", "Acme"), Ok()});
  EXPECT_EQ(seen, (Seen{"[Defaults for New Simulation Models]", "Open the database first"}));
  // A model that could not be stored must not be listed, as the device walk takes its models from
  // this list.
  EXPECT_EQ(kettrin::KettrinContext::Get().importedModelNames, std::vector<std::string>{});
}

TEST_F(DeviceFromModelTest, NewDeviceWithoutADatabaseAsksForOne) {
  app->SetDatabase(nullptr);
  EXPECT_EQ(RunScripted(kNewDeviceFromTextFile, {Ok()}), Seen{"Open the database first"});
  // The check for a database comes before the request for a file.
  EXPECT_TRUE(fileRequests.empty());
}

TEST_F(DeviceFromModelTest, NewDeviceCancelledInTheDefaultsImportsNothingAndAsksNothingMore) {
  WriteModelFile(kAmpFile);
  const std::string before = Count("SimModels");
  // Two notes are confirmed and the defaults cancelled. The file is asked for between the two
  // notes, without a window.
  const Seen seen = RunScripted(kNewDeviceFromTextFile, {Ok(), Ok(), Button("Cancel")});
  EXPECT_EQ(seen, (Seen{"Start by choosing the file that contains the model's contents",
                        "Next, set descriptive parameters for the model",
                        "[Defaults for New Simulation Models]"}));
  ASSERT_EQ(fileRequests.size(), 1u);
  EXPECT_EQ(Count("SimModels"), before);
}

TEST_F(DeviceFromModelTest, NewDeviceCancelledInTheFileDialogStopsAfterTheFirstNote) {
  modelFile.reset();
  // Just the first note is seen: the second one and the defaults dialog come after a file has been
  // chosen.
  EXPECT_EQ(RunScripted(kNewDeviceFromTextFile, {Ok()}),
            Seen{"Start by choosing the file that contains the model's contents"});
}

// Three subcircuits: one named like the starter's ZENER symbol refused every symbol, one with
// an apostrophe given a new box symbol, one named like the starter's FUNC3 symbol, whose pins
// do not match, with the match dialog cancelled.
TEST_F(DeviceFromModelTest, EachImportedModelIsWalkedInImportOrder) {
  // The part's check tells its problem before the match dialog and again after it.
  constexpr const char* kFunc3PinNote =
      "Device: func3.  Part Pin with Symbol Pin named '' does not match any symbol pin.Simulation model "
      "pin names must match symbol pin names for the part to be functional.";
  // The lower-case names still meet the starter's ZENER and FUNC3, so the lookup of a symbol by
  // name ignores case here.
  WriteModelFile(
      ".subckt zener a k\nR1 a k 1k\n.ends\n"
      ".subckt o'hara in out\nR1 in out 2k\n.ends\n"
      ".subckt func3 x y z\nR1 x y 1k\nR2 y z 1k\n.ends\n");
  const std::string partsBefore = Count("Parts");
  // Twenty windows in all: four for the import, five for zener, five for o'hara and six for func3.
  // A question that is added, dropped or moved shifts the later answers, so these lists have to
  // change together with the code.
  const Seen seen = RunScripted(
      kNewDeviceFromTextFile,
      {Ok(), Ok(), Defaults("Analog:Passive", "walked", "walk", "Acme"), Ok(),
       // zener
       No(), No(), No(), No(), Ok(),
       // o'hara
       No(), Yes(), Button("OK"), Ok(), No(),
       // func3
       No(), Yes(), Ok(), Button("Cancel"), Ok(), Ok()});
  // No symbol is named o'hara, so its walk lacks the question about a symbol of the same name and
  // starts with the offer of a new one. The refusal for zener does not stop the models after it.
  EXPECT_EQ(seen, (Seen{"Start by choosing the file that contains the model's contents",
                        "Next, set descriptive parameters for the model",
                        "[Defaults for New Simulation Models]", kUploaded,
                        "Would you like to further edit the simulation model properties for zener?",
                        "Symbol with same name as simulation model exists.Would you like to use it for the new part?",
                        "Would you like to create a new symbol for zener?",
                        "Would you like to choose a symbol for the new part?",
                        "Can't create part without a symbol.  Part not created.",
                        "Would you like to further edit the simulation model properties for o'hara?",
                        "Would you like to create a new symbol for o'hara?",
                        "[Specify Pin Names for Symbol Creation]",
                        "Successfully Created Part o'hara",
                        "Would you like to edit the part properties for o'hara?",
                        "Would you like to further edit the simulation model properties for func3?",
                        "Symbol with same name as simulation model exists.Would you like to use it for the new part?",
                        kFunc3PinNote, "[Match Simulation Model Pins with Symbol Pins]", kFunc3PinNote,
                        "Symbol pins don't match simulation model pins.  Part not created."}));
  // Only the part with the apostrophe was stored, on its own box symbol of two pins.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM Parts;"), std::to_string(std::stoi(partsBefore) + 1) + "\n");
  // The doubled apostrophe is SQL's way to write one inside a quoted text. The description
  // "walked" was typed as a default for the model and reached the part through it.
  EXPECT_EQ(Sqlite(database, "SELECT y.[symbol name], s.Name, p.Description FROM Parts p"
                             " JOIN Symbols y ON y.id = p.SymbolID JOIN SimModels s ON s.id = p.modelID"
                             " WHERE p.[Device Name] = 'o''hara';"),
            "o'hara|o'hara|walked\n");
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM Sym_Pins p JOIN Symbols y ON y.id = p.SymbolID"
                             " WHERE y.[symbol name] = 'o''hara';"),
            "2\n");
  // Both model pins, in and out, have to be tied to the part.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM partPins q JOIN Parts p ON p.id = q.partID"
                             " WHERE p.[Device Name] = 'o''hara';"),
            "2\n");
  // The refused models stay stored.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM SimModels WHERE Name IN ('zener', 'func3', 'o''hara');"), "3\n");
}

// The third way to a symbol: the stored DIODE chosen for a model of two pins named like its own.
TEST_F(DeviceFromModelTest, AChosenSymbolCarriesThePart) {
  // The model's pins a and k fit the symbol's A and K despite the case, so no match dialog comes
  // up in this run.
  WriteModelFile(".subckt zd2 a k\nR1 a k 1meg\n.ends\n");
  // Counted from zero, step 4 declines the model edit, 5 the new symbol, 6 accepts the choice, 7
  // picks DIODE, 8 confirms the note and 9 declines the part edit.
  const Seen seen = RunScripted(kNewDeviceFromTextFile,
                                {Ok(), Ok(), Defaults("Analog:Passive", "chosen", "pick", "Acme"), Ok(), No(), No(),
                                 Yes(), PickSymbol("DIODE"), Ok(), No()});
  // Stops the test before the fixed positions below are read from a shorter list.
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen[6], "Would you like to choose a symbol for the new part?");
  EXPECT_EQ(seen[7], "[Select Symbol]");
  EXPECT_EQ(seen[8], "Successfully Created Part zd2");
  EXPECT_EQ(Sqlite(database, "SELECT y.[symbol name] FROM Parts p JOIN Symbols y ON y.id = p.SymbolID"
                             " WHERE p.[Device Name] = 'zd2';"),
            "DIODE\n");
  // Each row pairs a model pin with the symbol pin it was tied to, so a swapped match such as a
  // with K would show.
  EXPECT_EQ(Sqlite(database, "SELECT m.name, s.PinName FROM partPins q JOIN Parts p ON p.id = q.partID"
                             " JOIN Pins m ON m.id = q.modelPinID JOIN Sym_Pins s ON s.ID = q.symbolPinID"
                             " WHERE p.[Device Name] = 'zd2' ORDER BY s.PinName;"),
            "a;a|A\nk;k|K\n");
  // The symbol chosen is the stored one: no new Symbols row.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM Symbols WHERE [symbol name] = 'zd2';"), "0\n");
}

// Yes to the model question: the model editor sheet's edit is stored over the imported row, and
// the part is made from the edited model.
TEST_F(DeviceFromModelTest, TheModelEditedInTheWalkIsStoredAndCarriesThePart) {
  WriteModelFile(".subckt wed2 p q\nR1 p q 1k\n.ends\n");
  // Replaces the description in the model editor and confirms. A sheet without that control fails
  // the test and is closed, so the command can go on.
  const ModalScript::Step editModel = [](QWidget& w) {
    auto* description = w.findChild<QPlainTextEdit*>("c1035");
    if (!description) {
      ADD_FAILURE() << "no description in " << w.windowTitle().toStdString();
      w.close();
      return;
    }
    description->selectAll();
    QTest::keyClicks(description, "edited model");
    Button("OK")(w);
  };
  // Yes at step 4 opens the sheet that editModel works at step 5. The box symbol, the note and the
  // declined part edit follow as in the other walks.
  const Seen seen = RunScripted(kNewDeviceFromTextFile,
                                {Ok(), Ok(), Defaults("Analog:Passive", "as imported", "imp", "Acme"), Ok(), Yes(),
                                 editModel, Yes(), Button("OK"), Ok(), No()});
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen[5], "[Edit Model]");
  // The count of 1 shows that the edit went over the imported row and did not add a second one of
  // that name.
  EXPECT_EQ(Sqlite(database, "SELECT count(*), Description FROM SimModels WHERE Name = 'wed2';"), "1|edited model\n");
  // The part reads "edited model" and not "as imported", since it was built after the edited model
  // had replaced the restored one.
  EXPECT_EQ(Sqlite(database, "SELECT p.Description FROM Parts p JOIN SimModels s ON s.id = p.modelID"
                             " WHERE p.[Device Name] = 'wed2';"),
            "edited model\n");
}

TEST_F(DeviceFromModelTest, NewDeviceFromAModelWithoutADatabaseAsksForOne) {
  app->SetDatabase(nullptr);
  // The model chooser would otherwise be the first window, so this also shows that the check comes
  // before it.
  EXPECT_EQ(RunScripted(kNewDeviceFromModel, {Ok()}), Seen{"Open the database first"});
}

TEST_F(DeviceFromModelTest, NewDeviceFromAChosenModelIsStoredAlsoWithoutItsEdit) {
  Import(".subckt wid3 p q r\nR1 p q 1k\nR2 q r 1k\n.ends\n");
  // This command does not offer to edit the model, so the symbol question follows the chooser
  // directly. The last No declines the edit of the part, which must be stored all the same.
  const Seen seen = RunScripted(kNewDeviceFromModel, {PickModel("wid3"), Yes(), Button("OK"), Ok(), No()});
  EXPECT_EQ(seen, (Seen{"[Select Model]", "Would you like to create a new symbol for wid3?",
                        "[Specify Pin Names for Symbol Creation]", "Successfully Created Part wid3",
                        "Would you like to edit the part properties for wid3?"}));
  // The part, its new symbol and the model are joined by their ids, so a part stored with a wrong
  // reference would give no row or another name.
  EXPECT_EQ(Sqlite(database, "SELECT p.Description, y.[symbol name], s.Name FROM Parts p JOIN Symbols y ON y.id = p.SymbolID"
                             " JOIN SimModels s ON s.id = p.modelID WHERE p.[Device Name] = 'wid3';"),
            "from a model|wid3|wid3\n");
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM partPins q JOIN Parts p ON p.id = q.partID"
                             " WHERE p.[Device Name] = 'wid3';"),
            "3\n");
}

TEST_F(DeviceFromModelTest, TheEditedPartIsTheOneStored) {
  Import(".subckt wid2 p q\nR1 p q 1k\n.ends\n");
  // Works the part's edit dialog, whose description control has another object name than the one
  // in the model sheet.
  const ModalScript::Step editDescription = [](QWidget& w) {
    auto* description = w.findChild<QPlainTextEdit*>("1036");
    if (!description) {
      ADD_FAILURE() << "no description in " << w.windowTitle().toStdString();
      w.close();
      return;
    }
    description->selectAll();
    QTest::keyClicks(description, "edited in Edit Device");
    Button("OK")(w);
  };
  // The sixth window is the edit dialog itself. Nothing is shown after it, as the part is stored
  // without a further note.
  const Seen seen =
      RunScripted(kNewDeviceFromModel, {PickModel("wid2"), Yes(), Button("OK"), Ok(), Yes(), editDescription});
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[4], "Would you like to edit the part properties for wid2?");
  // The model's description is "from a model", so this text can only come from the part the dialog
  // handed back.
  EXPECT_EQ(Sqlite(database, "SELECT Description FROM Parts WHERE [Device Name] = 'wid2';"), "edited in Edit Device\n");
  // The edited part replaces the first one entirely, so its pins must have come along: p and q
  // make two.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM partPins q JOIN Parts p ON p.id = q.partID"
                             " WHERE p.[Device Name] = 'wid2';"),
            "2\n");
}

TEST_F(DeviceFromModelTest, NewSymbolFromAChosenModelHasOnePinPerModelPin) {
  Import(".subckt wid4 a b c d\nR1 a b 1k\nR2 c d 1k\n.ends\n");
  const std::string partsBefore = Count("Parts");
  // Two windows are enough: the symbol is stored without a note when its name is free.
  EXPECT_EQ(RunScripted(kNewSymbolFromModel, {PickModel("wid4"), Button("OK")}),
            (Seen{"[Select Model]", "[Specify Pin Names for Symbol Creation]"}));
  // Sorted by name, so this checks which pins there are and not where they sit on the symbol.
  EXPECT_EQ(Sqlite(database, "SELECT p.PinName FROM Sym_Pins p JOIN Symbols y ON y.id = p.SymbolID"
                             " WHERE y.[symbol name] = 'wid4' ORDER BY p.PinName;"),
            "a\nb\nc\nd\n");
  // The command makes a symbol alone, so the number of parts must not move.
  EXPECT_EQ(Count("Parts"), partsBefore);
}

TEST_F(DeviceFromModelTest, NewSymbolCancelledInThePinNamesDialogStoresNone) {
  Import(".subckt wid5 a b\nR1 a b 1k\n.ends\n");
  // The cancel comes before the box symbol is built, so there is nothing to store.
  EXPECT_EQ(RunScripted(kNewSymbolFromModel, {PickModel("wid5"), Button("Cancel")}),
            (Seen{"[Select Model]", "[Specify Pin Names for Symbol Creation]"}));
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM Symbols WHERE [symbol name] = 'wid5';"), "0\n");
}

}  // namespace
}  // namespace kettrin_test
