// The Eagle library import commands through the program's start-up on a copy of the starter
// parts database: the Exchange menu's items clicked as a user does, the Open dialog answered,
// the defaults dialog driven with QTest, the database read back with the sqlite3 tool and the
// log as bytes in the working folder. The library text is written here in its format.
#include <QComboBox>
#include <QPlainTextEdit>
#include <fstream>
#include <iterator>
#include <optional>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "EagleQuadLibrary.h"
#include "kettrin/EagleExportCommands.h"
#include "kettrin/EagleImportCommands.h"
#include "kettrin/NewModelDefaultsDlg.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Binary mode keeps the stored "\r\n" as it is, so expectations on logs and scripts compare the
// real bytes. A file that can't be opened reads as an empty string, so a missing log shows up as a
// failed comparison and not as an exception.
std::string ReadImportBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output truncates, so a test can put a different library under the same path between
// two imports.
void WriteLibrary(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Fixture for both Eagle command sets: SetUp gives each test its own working folder and library
// file, Import() drives the menu and both dialogs, and Db() and Log() read back what the import
// left behind. What the dialogs showed is kept in members, because the dialogs are gone by the
// time a test can check them.
class EagleImportCommandsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    // The working folder belongs to the whole process, so it is remembered here and restored in
    // TearDown. The tests move to root/work because the import writes its log by bare name into
    // the current folder.
    previousFolder = fs::current_path();
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
    Program();
    kettrin::InstallEagleImportCommands(*app);
    kettrin::InstallEagleExportCommands(*app);
    // The context is one object for the whole process, so leftovers of an earlier test would reach
    // this one. The package map is cleared together with its built flag, since a map kept from
    // another database copy would not fit this one.
    kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
    context.showNotes = false;
    context.eaglePackageMapBuilt = false;
    context.eaglePackageMap.clear();
    context.g_errorLog.clear();
    // The library lies outside the working folder, so that a log written beside the library can be
    // told from one written to the current folder.
    library = root / "libs" / "lib.ldf";
    fs::create_directories(library.parent_path());
    WriteLibrary(library, QuadLibrary());
  }
  void TearDown() override {
    // The ids go out of the registry again so that the next test's SetUp can install the commands
    // afresh.
    for (int id : {kettrin::kCommandImportEagleLibrary, kettrin::kCommandImportEagleLibraryRequestGroups,
                   kettrin::kCommandExportEagleScript, kettrin::kCommandExportEagleScriptParts,
                   kettrin::kCommandExportEagleScriptSymbols, kettrin::kCommandExportEagleScriptPackages,
                   kettrin::kCommandExportEagleScriptPartsNoPackages, kettrin::kCommandExportEagleScriptDigitalParts})
      kettrin::UnregisterCommand(id);
    kettrin::KettrinContext::Get().g_errorLog.clear();
    // Done before the base TearDown, so that the process no longer stands in this test's folder
    // when the base cleans up.
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  // Exchange > the command; the Open dialog answers with the path or cancels, the defaults
  // dialog gets the category and manufacturer typed and OK, or Cancel.
  void Import(int id, std::optional<fs::path> answer, bool okDefaults = true, const std::string& category = "Analog",
              const std::string& manufacturer = "Nobody Inc", const std::string& typedDescription = "") {
    // The chooser stays in the program after this call returns, so it holds its own copy of the
    // answer. An empty optional stands for Cancel in the Open dialog. Each call replaces the
    // previous chooser, while the requests add up in asked.
    app->openFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    // The handler is set up before the click, because the defaults dialog comes up while the
    // command is still running. After a cancelled Open dialog no defaults dialog is expected, so
    // no handler is set.
    if (answer) {
      WhenDialogUp([=, this](QDialog& dialog) {
        shownTitle = dialog.windowTitle().toStdString();
        // The controls are found by object names that are numbers. "?" records a missing
        // description box, which an empty string could not be told from.
        auto* description = dialog.findChild<QPlainTextEdit*>("1035");
        shownDescription = description ? description->toPlainText().toStdString() : "?";
        if (!okDefaults) {
          ButtonTexted(dialog, "Cancel")->click();
          return;
        }
        // lineEdit() is null on a box that is not editable, so that is checked first. The line is
        // cleared because typed keys would otherwise be added to the preset text.
        for (auto [name, text] : {std::pair<const char*, std::string>{"1016", category}, {"1036", manufacturer}}) {
          auto* box = dialog.findChild<QComboBox*>(name);
          ASSERT_NE(box, nullptr);
          ASSERT_TRUE(box->isEditable());
          box->lineEdit()->clear();
          QTest::keyClicks(box->lineEdit(), QString::fromStdString(text));
        }
        // With no description given, the dialog's own preset stays and goes into the imported
        // part.
        if (!typedDescription.empty()) {
          description->clear();
          QTest::keyClicks(description, QString::fromStdString(typedDescription));
        }
        PressOk(dialog);
      });
    }
    Click("Exchange", id);
  }
  std::string Db(const std::string& sql) { return Sqlite(database, sql); }
  std::string Log() { return ReadImportBytes(root / "work" / "ZXEagleImport_lib.ldf.txt"); }

  fs::path previousFolder;
  fs::path library;
  std::vector<skemora::DatabaseFileRequest> asked;
  std::string shownTitle, shownDescription;
};

TEST_F(EagleImportCommandsTest, ImportStoresTheDeviceWithTheDefaultsAndLogsOnlyConflicts) {
  Import(kettrin::kCommandImportEagleLibrary, library);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].filter, "library file (*.ldf)|*.ldf|All Files (*.*)|*.*||");
  EXPECT_EQ(asked[0].defaultExtension, "txt");
  EXPECT_FALSE(asked[0].overwritePrompt);
  EXPECT_EQ(shownTitle, "Defaults for New Simulation Models");
  EXPECT_EQ(shownDescription, "Imported from Eagle");
  // The last column compares the part's category with the id of the row named Analog, so 1 means
  // the typed name was resolved to it. The typed manufacturer is stored as -1. The description
  // gets a colon and the first gate's name added.
  EXPECT_EQ(Db("SELECT p.PartsPerPkg, p.Package, p.Description, p.ManufacturerID, p.CategoryID = c.id FROM Parts p, "
               "categories c WHERE p.[Device Name] = 'QUAD' AND c.name = 'Analog';"),
            "4|SO14|Imported from Eagle:G$1|-1|1\n");
  // Four gates with 14 connected pins each give 4 * 14 = 56 rows.
  EXPECT_EQ(Db("SELECT count(*) FROM partPins pp JOIN Parts p ON pp.partID = p.id WHERE p.[Device Name] = 'QUAD';"),
            "56\n");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(fs::exists(root / "work" / "ZXEagleImport_lib.ldf.txt"));
  EXPECT_TRUE(kettrin::KettrinContext::Get().g_errorLog.empty());

  // Again: the part is there; the log goes to the working folder, not beside the library.
  Import(kettrin::kCommandImportEagleLibrary, library);
  EXPECT_EQ(Log(), "part QUAD already found in database.\r\n");
  EXPECT_FALSE(fs::exists(library.parent_path() / "ZXEagleImport_lib.ldf.txt"));
  // Texts() still covers both imports; the first left no message, so the single entry belongs to
  // the second.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "error log written to file named ZXEagleImport_lib.ldf.txt in the current working directory"});
  EXPECT_TRUE(kettrin::KettrinContext::Get().g_errorLog.empty());
  EXPECT_EQ(Db("SELECT count(*) FROM Parts WHERE [Device Name] = 'QUAD';"), "1\n");
}

TEST_F(EagleImportCommandsTest, CancelInEitherDialogWritesNothing) {
  const std::string parts = Db("SELECT count(*) FROM Parts;");
  const std::string symbols = Db("SELECT count(*) FROM Symbols;");
  Import(kettrin::kCommandImportEagleLibrary, std::nullopt);
  // This run picks a file and cancels one step later, in the defaults dialog, which the recorded
  // title confirms.
  Import(kettrin::kCommandImportEagleLibrary, library, false);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(shownTitle, "Defaults for New Simulation Models");
  EXPECT_EQ(Db("SELECT count(*) FROM Parts;"), parts);
  EXPECT_EQ(Db("SELECT count(*) FROM Symbols;"), symbols);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(fs::is_empty(root / "work"));
}

TEST_F(EagleImportCommandsTest, ADatabaseWithoutItsPartsTableCannotBeProcessedAndKeepsTheMessages) {
  // The entry shows whether the failing run touches the list: it must still be in front
  // afterwards, and no log file may appear.
  kettrin::KettrinContext::Get().g_errorLog.push_back("earlier");
  app->GetDatabase()->ExecuteDefinition("DROP TABLE Parts");
  Import(kettrin::kCommandImportEagleLibrary, library);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't process library."});
  EXPECT_EQ(kettrin::KettrinContext::Get().g_errorLog.front(), "earlier");
  EXPECT_FALSE(fs::exists(root / "work" / "ZXEagleImport_lib.ldf.txt"));
}

TEST_F(EagleImportCommandsTest, TheRequestGroupImportUpdatesAnEarlierImportInPlace) {
  Import(kettrin::kCommandImportEagleLibrary, library);
  const std::string id = Db("SELECT id FROM Parts WHERE [Device Name] = 'QUAD';");
  const std::string packages = Db("SELECT * FROM PackageNew ORDER BY id;");
  // Same path and device name, but two gates instead of four, so an update in place must also
  // remove rows.
  WriteLibrary(library, QuadLibrary(2));
  Import(kettrin::kCommandImportEagleLibraryRequestGroups, library);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Db("SELECT id FROM Parts WHERE [Device Name] = 'QUAD';"), id);
  EXPECT_EQ(Db("SELECT PartsPerPkg FROM Parts WHERE [Device Name] = 'QUAD';"), "2\n");
  // The id still ends in the newline of the sqlite3 output, which SQL reads as white space. Two
  // gates of 14 pins give 28 rows; 84 would mean that the old 56 had stayed.
  EXPECT_EQ(Db("SELECT count(*) FROM partPins WHERE partID = " + id + ";"), "28\n");
  EXPECT_EQ(Db("SELECT * FROM PackageNew ORDER BY id;"), packages);

  // A part whose description was changed is no Eagle part for the next such import.
  Db("UPDATE Parts SET Description = 'by hand' WHERE [Device Name] = 'QUAD';");
  Import(kettrin::kCommandImportEagleLibraryRequestGroups, library);
  EXPECT_EQ(Log(), "part QUAD is not an eagle part\r\n");
}

TEST_F(EagleImportCommandsTest, TheImportedLibraryExportsAsItsScriptAgain) {
  // The export leaves out devices described as Eagle's own: the user describes them otherwise.
  Import(kettrin::kCommandImportEagleLibrary, library, true, "Analog", "Nobody Inc", "Quad amplifier");
  // Checked as a precondition, because with the preset description the export would leave QUAD out
  // and the later checks would fail for another reason.
  ASSERT_EQ(Db("SELECT Description FROM Parts WHERE [Device Name] = 'QUAD';"), "Quad amplifier:G$1\n");
  app->textFileChooser = [this](const skemora::DatabaseFileRequest&) {
    return std::optional<std::string>((root / "out.scr").string());
  };
  Click("Exchange", kettrin::kCommandExportEagleScript);
  const std::string script = ReadImportBytes(root / "out.scr");
  const std::size_t device = script.find("Edit QUAD.dev;\r\n");
  ASSERT_NE(device, std::string::npos);
  // The block runs from the device's heading to the next "Edit" line; the search starts one
  // further on to pass the heading itself. If no heading follows, find gives npos and substr takes
  // the rest of the script.
  const std::string block = script.substr(device, script.find("\r\nEdit ", device + 1) - device);
  // The library calls its gates G$1 to G$4; the script names them by letter, and there must be no
  // fifth.
  for (const char* gate : {"A", "B", "C", "D"})
    EXPECT_NE(block.find(std::string("Add OP '") + gate + "' Next"), std::string::npos) << gate;
  EXPECT_EQ(block.find("Add OP 'E'"), std::string::npos);
  EXPECT_NE(block.find("Package 'SO14';"), std::string::npos);
  for (const char* gate : {"A", "B", "C", "D"})
    for (int p = 1; p <= 14; ++p) {
      // For gate A and pin 3 this looks for 'A.3' '3'. The library writes its pads from 14 down,
      // so pairing by position would give pad 12 instead and fail here.
      const std::string pair = std::string("'") + gate + "." + std::to_string(p) + "' '" + std::to_string(p) + "'";
      EXPECT_NE(block.find(pair), std::string::npos) << pair;
    }
  const std::size_t symbol = script.find("Edit OP.sym;\r\n");
  ASSERT_NE(symbol, std::string::npos);
  for (int p = 1; p <= 14; ++p)
    EXPECT_NE(script.find("Pin  '" + std::to_string(p) + "' ", symbol), std::string::npos) << p;

  app->textFileChooser = [this](const skemora::DatabaseFileRequest&) {
    return std::optional<std::string>((root / "packages.scr").string());
  };
  Click("Exchange", kettrin::kCommandExportEagleScriptPackages);
  const std::string packages = ReadImportBytes(root / "packages.scr");
  const std::size_t so14 = packages.find("\r\nEdit SO14.pac;\r\n");
  ASSERT_NE(so14, std::string::npos);
  // Four gates share the one package, so its heading must come up once; the search starts behind
  // the first hit.
  EXPECT_EQ(packages.find("\r\nEdit SO14.pac;\r\n", so14 + 1), std::string::npos);
  const std::string footprint = packages.substr(so14, packages.find("\r\nEdit ", so14 + 1) - so14);
  for (int p = 1; p <= 14; ++p)
    EXPECT_NE(footprint.find("Pad '" + std::to_string(p) + "' "), std::string::npos) << p;
}

}  // namespace
}  // namespace kettrin_test
