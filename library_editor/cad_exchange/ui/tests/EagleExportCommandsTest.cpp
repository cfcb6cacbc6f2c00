// The Eagle export commands through the program's start-up on a copy of the starter parts
// database: the Exchange menu's command clicked as a user does, the Save As dialog scripted,
// the script and its log read back as bytes.
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/EagleExportCommands.h"
#include "kettrin/EagleExport.h"
#include "kettrin/EaglePartScriptDlg.h"
#include <QLineEdit>

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Binary reading keeps the CR LF pairs that the tests look for. A file that cannot be opened reads
// as an empty string, so a test that expects a text to be absent has to prove the file's presence
// in another way.
std::string ReadCommandBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EagleExportCommandsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    kettrin::InstallEagleExportCommands(*app);
    // The package map flag and the range of the digital parts dialog outlive a single test.
    // Resetting them makes every test build its own map and start from the range 0,0.
    kettrin::KettrinContext::Get().eaglePackageMapBuilt = false;
    kettrin::EaglePartScriptRange() = {};
  }
  void TearDown() override {
    // Undoes the installation of SetUp by id, so the next test can install the same commands
    // again.
    for (int id : {kettrin::kCommandExportEagleScript, kettrin::kCommandExportEagleScriptParts,
                   kettrin::kCommandExportEagleScriptSymbols, kettrin::kCommandExportEagleScriptPackages,
                   kettrin::kCommandExportEagleScriptPartsNoPackages, kettrin::kCommandExportEagleScriptDigitalParts})
      kettrin::UnregisterCommand(id);
    SymbolWindowTest::TearDown();
  }
  // Exchange > the command; the Save As dialog answers with the path or cancels.
  void Export(int id, std::optional<fs::path> answer) {
    // The answer is copied into the chooser because the chooser stays installed after this method
    // ends. The request is recorded even when the answer is Cancel, so tests can tell a cancelled
    // dialog from one that was never shown.
    app->textFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    Click("Exchange", id);
  }
  std::vector<skemora::DatabaseFileRequest> asked;
};

TEST_F(EagleExportCommandsTest, WithoutADatabaseEveryExportAsksForOneAndWritesNothing) {
  app->SetDatabase(nullptr);
  for (int id : {kettrin::kCommandExportEagleScript, kettrin::kCommandExportEagleScriptParts,
                 kettrin::kCommandExportEagleScriptSymbols, kettrin::kCommandExportEagleScriptPackages,
                 kettrin::kCommandExportEagleScriptPartsNoPackages,
                 kettrin::kCommandExportEagleScriptDigitalParts}) {
    // Cleared per pass, so each command has to give the message itself and give it once.
    Messages().Clear();
    Export(id, root / "out.scr");
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"}) << id;
  }
  // No Save As dialog appeared for any command: the missing database is noticed before a file name
  // is asked for.
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(fs::exists(root / "out.scr"));
}

TEST_F(EagleExportCommandsTest, ExportEagleScriptWritesTheLibraryAndNamesStarterPartsWithoutPackage) {
  const fs::path out = root / "out.scr";
  Export(kettrin::kCommandExportEagleScript, out);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultExtension, "scr");
  EXPECT_EQ(asked[0].initialName, "");
  EXPECT_FALSE(asked[0].overwritePrompt);

  const std::string script = ReadCommandBytes(out);
  // A reverse search that starts at position 0 can match only there, so this tests how the script
  // begins without scanning the rest.
  EXPECT_EQ(script.rfind("# Library script\r\n# \r\n", 0), 0u);
  EXPECT_NE(script.find("\r\nEdit dummy_49.pac;\r\n"), std::string::npos);
  // The closing command is nine characters long and is the very end of the file, with no line
  // break after it.
  EXPECT_EQ(script.substr(script.size() - 9), "Grid mil;");
  EXPECT_NE(script.find("Edit Resistor.dev;"), std::string::npos);
  // Counts how often each symbol is defined by an "Edit name.sym;" line. The second search takes
  // the names that devices place with Add and looks them up here. A name not in the map reads as
  // 0, so an undefined symbol fails the check just as one defined twice does.
  std::map<std::string, int> defined;
  const std::regex edit(R"(Edit ([^\r\n]+)\.sym;)");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), edit); it != std::sregex_iterator(); ++it)
    ++defined[(*it)[1].str()];
  const std::regex add(R"(Add ([^ ]+) '[A-Z][a-z]*' )");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), add); it != std::sregex_iterator(); ++it)
    EXPECT_EQ(defined[(*it)[1].str()], 1) << (*it)[1].str();

  // Every starter part without a package is named in the log, which the message points to.
  const std::string log = ReadCommandBytes(root / "errorLog.txt");
  // Three samples stand for the parts without a package; the log may hold others.
  for (const char* part : {"Mutual_Inductor", "Voltage_Source", "Battery"})
    EXPECT_NE(log.find(std::string("Part ") + part + ".  No Package.\r\n"), std::string::npos) << part;
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "error log written to file named errorLog.txt in the current working directory"}));
}

TEST_F(EagleExportCommandsTest, CancelAndAnUnwritableFolderWriteNothing) {
  Export(kettrin::kCommandExportEagleScript, std::nullopt);
  // The dialog was shown once, so the missing log and messages come from the Cancel and not from a
  // command that never ran.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(fs::exists(root / "errorLog.txt"));

  const fs::path folder = root / "locked";
  fs::create_directories(folder);
  // Without the write permission no file can be created in the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // The permission bits do not stop the root user, so for root the path leads through a subfolder
  // that does not exist, which fails for everyone.
  const bool rootUser = ::geteuid() == 0;
  Export(kettrin::kCommandExportEagleScript, (rootUser ? folder / "missing" : folder) / "out.scr");
  // Restored before the checks, so a failing check cannot leave a locked folder behind for the
  // clean-up.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"File could not be opened."}));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(EagleExportCommandsTest, ExportEagleScriptPartsWritesAScriptForEveryCategoryBesideTheChosenFile) {
  app->categoryNames = {"Analog:Passive:Resistor", "Analog:Passive:Capacitor"};
  Export(kettrin::kCommandExportEagleScriptParts, root / "lib.scr");
  // One dialog serves all categories. The chosen path gives only the folder and the start of the
  // names: lib.scr turns into lib_Analog:Passive:Resistor.scr and so on, and lib.scr itself is not
  // written.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(fs::exists(root / "lib.scr"));
  EXPECT_NE(ReadCommandBytes(root / "lib_Analog:Passive:Resistor.scr").find("Edit Resistor.dev;\r\n"), std::string::npos);
  // The last category is exported too.
  EXPECT_NE(ReadCommandBytes(root / "lib_Analog:Passive:Capacitor.scr").find("Edit capacitor.dev;\r\n"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(root / "errorLogParts_Analog:Passive:Resistor.txt"));
  // The logs of this export are written without a message, unlike the log of the whole library's
  // export.
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(EagleExportCommandsTest, TheSymbolsAndPackagesExportsWriteTheirScriptsFromTheMenu) {
  Export(kettrin::kCommandExportEagleScriptSymbols, root / "symbols.scr");
  const std::string symbols = ReadCommandBytes(root / "symbols.scr");
  EXPECT_EQ(symbols.rfind("# Library script\r\n", 0), 0u);
  EXPECT_NE(symbols.find("\r\nEdit AND2.sym;\r\n"), std::string::npos);
  // The symbols script holds no devices.
  EXPECT_EQ(symbols.find(".dev;"), std::string::npos);

  Export(kettrin::kCommandExportEagleScriptPackages, root / "packages.scr");
  const std::string packages = ReadCommandBytes(root / "packages.scr");
  // The package 0805 appears under the name C0805, and the comment line after it keeps the name it
  // has in the database.
  EXPECT_NE(packages.find("\r\nEdit C0805.pac;\r\n# qv package: 0805\r\n"), std::string::npos);
  EXPECT_NE(packages.find("\r\nEdit DIL14.pac;\r\n"), std::string::npos);
  // A message only for a log written.
  for (const std::string log : {"errorLogSymbols.txt", "errorLogPkg.txt"}) {
    const std::string told = "error log written to file named " + log + " in the current working directory";
    const std::vector<std::string> shown = Messages().Texts();
    // The two sides must agree in both directions: a log without its message fails, and so does a
    // message without its log.
    EXPECT_EQ(fs::exists(root / log), std::find(shown.begin(), shown.end(), told) != shown.end()) << log;
  }
}

QLineEdit* Edit(QDialog& dialog, int id) { return dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id)); }

TEST_F(EagleExportCommandsTest, ThePureDigitalPartsExportAsksItsRangeKeepsItAndHonoursCancel) {
  using Dlg = kettrin::CEaglePartScriptDlg;
  std::vector<std::string> shown;
  std::vector<std::string> alertsWhileOpen;
  // The first visit tries a wrong entry and then a good one in the same dialog. The letter in the
  // count brings up an alert and leaves the dialog open, and after that 5 and 2 are accepted.
  WhenDialogUp([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Generate Eagle Part Script");
    shown.push_back(Edit(dialog, Dlg::kStart)->text().toStdString() + "," +
                    Edit(dialog, Dlg::kCount)->text().toStdString());
    Edit(dialog, Dlg::kCount)->selectAll();
    QTest::keyClicks(Edit(dialog, Dlg::kCount), "x");
    PressOk(dialog);
    // Copied at this moment, because the export adds its own message to the same list later on.
    alertsWhileOpen = Messages().Texts();
    EXPECT_TRUE(dialog.isVisible());
    Edit(dialog, Dlg::kStart)->clear();
    QTest::keyClicks(Edit(dialog, Dlg::kStart), "5");
    Edit(dialog, Dlg::kCount)->clear();
    QTest::keyClicks(Edit(dialog, Dlg::kCount), "2");
    PressOk(dialog);
  });
  Export(kettrin::kCommandExportEagleScriptDigitalParts, root / "out.scr");
  // The callback has finished by now, since Export returns only after the dialog was accepted and
  // the script written.
  EXPECT_EQ(shown, std::vector<std::string>{"0,0"});
  EXPECT_EQ(alertsWhileOpen, std::vector<std::string>{"Please enter an integer."});
  // Rows 5 and 6 of the starter's Parts table, neither a digital name.
  EXPECT_EQ(ReadCommandBytes(root / "errorLogParts.txt"),
            "Part Resistor_real\tnot digital- don't include.\r\n\r\n"
            "Part Capacitor polarized\tnot digital- don't include.\r\n\r\n");
  EXPECT_EQ(ReadCommandBytes(root / "out.scr").rfind("# Library script\r\n", 0), 0u);
  // Only the last message is compared, as the alert about the integer is still in the list before
  // it.
  EXPECT_EQ(Messages().Texts().back(),
            "error log written to file named errorLogParts.txt in the current working directory");

  Messages().Clear();
  // The second visit must open with 5,2, the range accepted before, which shows that it is kept
  // between calls.
  WhenDialogUp([&](QDialog& dialog) {
    shown.push_back(Edit(dialog, Dlg::kStart)->text().toStdString() + "," +
                    Edit(dialog, Dlg::kCount)->text().toStdString());
    ButtonTexted(dialog, "Cancel")->click();
  });
  Export(kettrin::kCommandExportEagleScriptDigitalParts, root / "again.scr");
  EXPECT_EQ(shown, (std::vector<std::string>{"0,0", "5,2"}));
  // Save As had already been answered when the range dialog was cancelled, so the file exists, but
  // nothing was written into it.
  ASSERT_TRUE(fs::exists(root / "again.scr"));
  EXPECT_EQ(fs::file_size(root / "again.scr"), 0u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(EagleExportCommandsTest, ThePartsWithoutPackagesExportWritesItsCategoryScriptsOnDummyPackages) {
  app->categoryNames = {"Analog:Sources", "Analog:Passive:Resistor"};
  Export(kettrin::kCommandExportEagleScriptPartsNoPackages, root / "dummies.scr");
  const std::string sources = ReadCommandBytes(root / "dummies_Analog:Sources.scr");
  EXPECT_EQ(sources.rfind("# Library script\r\n", 0), 0u);
  EXPECT_NE(sources.find("Edit dummy_49.pac;\r\n"), std::string::npos);
  EXPECT_NE(sources.find("Edit Battery.dev;\r\n"), std::string::npos);
  // The search starts at Battery's own Edit line, so a dummy_2 used by an earlier device does not
  // count.
  EXPECT_NE(sources.find("Package 'dummy_2';", sources.find("Edit Battery.dev;")), std::string::npos);
  // The resistors all fit their package.
  EXPECT_EQ(ReadCommandBytes(root / "dummies_Analog:Passive:Resistor.scr").find(".dev;"), std::string::npos);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace kettrin_test
