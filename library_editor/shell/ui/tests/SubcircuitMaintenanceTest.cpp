// The maintenance commands of the Special menu in the started library editor over SubCktText
// rows the sqlite3 tool writes: the conversions with their questions, messages and report
// files, the checks, the rebuilt dependency rows and the manufacturer comparison.
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <unistd.h>

#include "../../tests/KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/SourceConversions.h"
#include "platform/Text.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;
using Texts = std::vector<std::string>;

// The name Amp1 stands only inside the text, so a row stored without a name can get it from the
// .SUBCKT line. The value 2k is there to be rewritten as 2e3.
constexpr const char* kArbitrary = ".SUBCKT Amp1 1 2\r\nb1 1 0 v = 2k * v(2)\r\n.ENDS\r\n";
constexpr const char* kPlain = ".subckt buf 1 2\r\nr1 1 2 1k\r\n.ends\r\n";
// Holds several old forms at once: a POLY source carried on by a + line, a switch, and a VSWITCH
// model, all with upper-case keywords.
constexpr const char* kOldSources =
    ".SUBCKT Drv 1 2 3\r\nE1 3 0 POLY(1) 1 2 0\r\n+ 2E5\r\nS1 1 2 3 0 SMOD\r\n"
    ".MODEL SMOD VSWITCH(RON=1 ROFF=1MEG VON=1 VOFF=0)\r\n.ENDS\r\n";

// Runs each command against a started editor with an exposed main window, in a working directory
// of the test's own, and reads the results back through the sqlite3 tool instead of through the
// editor.
class SubcircuitMaintenanceTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    frame = app->Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // The report files land in the current directory: the test's own.
    fs::create_directories(root / "work");
    // Saved before the change, because the current directory belongs to the whole process and
    // later tests would inherit it.
    previous = fs::current_path();
    fs::current_path(root / "work");
    Messages().Clear();
  }
  // Goes back to the old directory first, so the base fixture's teardown does not run with the
  // process still inside the test's folder.
  void TearDown() override {
    fs::current_path(previous);
    KettrinAppTest::TearDown();
  }
  // The command's item of the Special menu, triggered as a click on it does.
  void Choose(int id) {
    // A fatal check in this helper ends only the helper; the calling test goes on and is reported
    // as failed.
    QAction* item = frame->Action(id);
    ASSERT_NE(item, nullptr) << id;
    ASSERT_TRUE(frame->menuBar()->findChild<QMenu*>("Special")->actions().contains(item)) << id;
    // Checked before the trigger because Qt ignores trigger() on a disabled action, and the
    // command would then silently not run.
    ASSERT_TRUE(item->isEnabled()) << id;
    // Runs the command before returning, so answers to its questions must be scripted before
    // Choose is called.
    item->trigger();
  }
  // Passes the text as hex so that CR LF and quotes reach the column byte for byte; a carriage
  // return becomes 0D. The name is put into the SQL as it is, so it must not contain a single
  // quote.
  void AddRow(const std::string& name, const std::string& text, int parent = 0) {
    std::string hex;
    for (char c : text) {
      char digits[3];
      // Without the cast a byte from 80 up could be sign-extended to FFFFFF80 and no longer fit
      // the two digits.
      std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
      hex += digits;
    }
    ASSERT_EQ(Sqlite(database, "INSERT INTO SubCktText (modelName, modelText, parentID) VALUES ('" +
                                   name + "', CAST(X'" + hex + "' AS TEXT), " +
                                   std::to_string(parent) + ");"),
              "");
  }
  // The fixed order makes two dumps comparable as strings, and the hex shows even a changed line
  // end or letter case.
  std::string Dump() {
    return Sqlite(database, "SELECT id, modelName, hex(modelText) FROM SubCktText ORDER BY id;");
  }
  // The result carries the line end that the tool prints after the value, so comparisons add "\n"
  // to the expected text. An unknown name gives an empty string.
  std::string TextOf(const std::string& name) {
    return Sqlite(database, "SELECT modelText FROM SubCktText WHERE modelName = '" + name + "';");
  }

  kettrin::CMainFrame* frame = nullptr;
  fs::path previous;
};

TEST_F(SubcircuitMaintenanceTest, ArbitrarySourcesAreConvertedAndTheDerivedNameStored) {
  AddRow("", kArbitrary);
  AddRow("buf", kPlain);
  const std::string buf = Sqlite(database, "SELECT hex(modelText) FROM SubCktText WHERE modelName = 'buf';");
  Choose(32807);
  std::string want;
  // The expected text comes from the converter itself, so this test is about what the command
  // stores. The check for 2e3 below makes sure the converter did change the text.
  kettrin::ConvertArbitrarySources(kArbitrary, want, 0, "Amp1");
  want = platform::AsciiLower(want);
  ASSERT_NE(want.find("v = 2e3 * v(2)"), std::string::npos) << want;
  // The row was added without a name, so finding it under Amp1 shows that the name was stored
  // along with the text.
  EXPECT_EQ(TextOf("Amp1"), want + "\n");
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM SubCktText WHERE modelName = '';"), "0\n");
  EXPECT_EQ(Sqlite(database, "SELECT hex(modelText) FROM SubCktText WHERE modelName = 'buf';"), buf);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SubcircuitMaintenanceTest, FixAllModelsAsksTellsAndWritesItsErrorFile) {
  AddRow("drv", kOldSources);
  AddRow("buf", kPlain);
  const std::string before = Dump();
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();

  // Answering No must stop the command before it touches a row or creates the error file.
  Messages().Script({platform::Answer::No});
  Choose(32805);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Messages().Texts(), Texts{kettrin::kLongOperationQuestion});
  EXPECT_FALSE(fs::exists(root / "work" / "zxerrors.txt"));

  Messages().Clear();
  // Set to a known value so the check after the run can tell whether the command left it as it
  // was.
  context.showNotes = true;
  Messages().Script({platform::Answer::Yes});
  Choose(32805);
  EXPECT_EQ(Messages().Texts(), (Texts{kettrin::kLongOperationQuestion,
                                       kettrin::kMessagesToErrorsFile, "Done converting models."}));
  EXPECT_TRUE(context.showNotes);
  const std::string drv = TextOf("drv");
  // The text equals its own lower-case form, so the whole text is lower-cased and not only the
  // converted statements.
  EXPECT_EQ(drv, platform::AsciiLower(drv));
  // A line starting with + would continue the one before it; the "+ 2E5" line must have been
  // joined to its statement.
  EXPECT_EQ(drv.find("\n+"), std::string::npos) << drv;
  // The old form cannot match by accident: in ".model smod vswitch" a v follows the space, not sw.
  EXPECT_NE(drv.find(".model smod sw"), std::string::npos) << drv;
  EXPECT_EQ(TextOf("buf"), std::string(kPlain) + "\n") << "a row that needed nothing";
  const std::string file = ReadWhole(root / "work" / "zxerrors.txt");
  EXPECT_FALSE(file.empty());
  // The file must hold the whole collected error text, not an extract.
  EXPECT_EQ(file, context.g_errorText.GetText());
}

TEST_F(SubcircuitMaintenanceTest, ConvertAllControlledSourcesRunsWithoutQuestionOrFile) {
  AddRow("drv", kOldSources);
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  context.showNotes = false;
  Choose(32810);
  // The exact list also proves that no question came before the closing message.
  EXPECT_EQ(Messages().Texts(), Texts{"Done converting models."});
  EXPECT_FALSE(context.showNotes);
  EXPECT_NE(TextOf("drv").find(".model smod sw"), std::string::npos);
  EXPECT_FALSE(fs::exists(root / "work" / "zxerrors.txt"));
}

TEST_F(SubcircuitMaintenanceTest, TheCheckChangesNoRowAndNotesItsFindings) {
  AddRow("drv", kOldSources);
  AddRow("", kArbitrary);
  const std::string before = Dump();
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  context.showNotes = false;
  // Emptied so that the text read below comes from this run only.
  context.g_errorText.Empty();
  Messages().Script({platform::Answer::Yes});
  Choose(32804);
  EXPECT_EQ(Dump(), before);
  const std::string found = context.g_errorText.GetText();
  // Lower-cased before the search, so the findings may quote the source in either letter case.
  EXPECT_NE(platform::AsciiLower(found).find("drv"), std::string::npos) << found;
  EXPECT_NE(platform::AsciiLower(found).find("vswitch"), std::string::npos) << found;
}

TEST_F(SubcircuitMaintenanceTest, DependencyRowsAreBuiltAgainFromEachNamedText) {
  AddRow("amp", ".subckt amp 1 2\r\nx1 1 2 core\r\nd1 1 2 dmod\r\n.ends\r\n");
  AddRow("", ".subckt nameless 1\r\nx1 1 other\r\n.ends\r\n");
  // Gives amp a dependency its text does not have. The rebuild must remove it, or amp|stale|1
  // would show up in the result.
  ASSERT_EQ(Sqlite(database,
                   "INSERT INTO [subcircuit names] (name, IsSubckt) VALUES ('amp', 1), ('stale', 1);"
                   "INSERT INTO [Dependency relationships] (parent, child) SELECT p.ID, c.ID FROM "
                   "[subcircuit names] p, [subcircuit names] c WHERE p.name = 'amp' AND c.name = 'stale';"),
            "");
  Choose(32808);
  // The x line yields core as a subcircuit (1) and the d line yields dmod as a model (0). The row
  // stored without a name must add nothing, though its text names itself nameless and calls other.
  EXPECT_EQ(Sqlite(database,
                   "SELECT p.name, c.name, c.IsSubckt FROM [Dependency relationships] d JOIN "
                   "[subcircuit names] p ON p.ID = d.parent JOIN [subcircuit names] c ON c.ID = "
                   "d.child WHERE p.name IN ('amp', 'nameless') ORDER BY p.name, c.name;"),
            "amp|core|1\namp|dmod|0\n");
}

TEST_F(SubcircuitMaintenanceTest, TheComparisonWritesItsReportAndEmptiesTheLog) {
  ASSERT_EQ(Sqlite(database,
                   "INSERT INTO Manufacturer (Manufacturer) VALUES ('Zeta Devices');"
                   "INSERT INTO SimModels (Name, ManufacturerID) SELECT 'amp', id FROM Manufacturer "
                   "WHERE Manufacturer = 'Zeta Devices';"),
            "");
  // stoi stops at the line end the tool prints after the number.
  const int parent = std::stoi(Sqlite(database, "SELECT id FROM SimModels WHERE Name = 'amp';"));
  // The parent ties amp to its SimModels row and through that to Zeta Devices, the name the report
  // prints beside it. It has no row in the manufacturer table, so it is reported missing.
  AddRow("amp", ".subckt amp 1 2\r\nr1 1 2 1k\r\n.ends\r\n", parent);
  AddRow("buf", ".subckt buf 1 2\r\nr1 1 2 1k\r\nr9 1 0 1k\r\n.ends\r\n");
  // The same circuit in upper case and without r9. Since r9 is the only difference reported,
  // letter case does not count in the comparison.
  ASSERT_EQ(Sqlite(database, "INSERT INTO SubCktText_manu (modelName, modelText) VALUES "
                             "('buf', '.SUBCKT BUF 1 2' || char(13, 10) || 'R1 1 2 1K' || "
                             "char(13, 10) || '.ENDS');"),
            "");
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  context.showNotes = true;
  // An entry already in the log must come first in the file, ahead of the new findings, and be
  // gone from the log afterwards.
  context.g_errorLog = {"earlier entry"};
  Choose(32885);
  EXPECT_EQ(ReadWhole(root / "work" / "subErrorLog.txt"),
            "earlier entry\r\namp missing\tZeta Devices\r\nbuf\t2\tExtra line 1 of 1:\tr9 1 0 1k\r\n");
  EXPECT_EQ(Messages().Texts(), Texts{kettrin::kSubErrorLogWritten});
  EXPECT_TRUE(context.g_errorLog.empty());
  EXPECT_TRUE(context.showNotes);
  EXPECT_FALSE(context.g_collectMessages);
}

TEST_F(SubcircuitMaintenanceTest, AFailedRowRollsTheWholeConversionBack) {
  AddRow("", kArbitrary);
  AddRow("drv", kOldSources);
  // Refuses only the update of drv. The other row may be written without error, so the equal dumps
  // show that a failure on one row undoes the whole run.
  ASSERT_EQ(Sqlite(database, "CREATE TRIGGER refuse BEFORE UPDATE ON SubCktText WHEN NEW.modelName "
                             "= 'drv' BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
            "");
  const std::string before = Dump();
  Choose(32810);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Messages().Contains("refused"));
  // The closing message must not appear after a rollback.
  EXPECT_FALSE(Messages().Contains("Done converting models."));
}

}  // namespace
}  // namespace kettrin_test
