// The repair and import commands of the started library editor, sent to its main frame as its
// menus send them, on its copy of the starter database; questions and file dialogs answered by
// the test, the rows read back with the sqlite3 tool.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "../../../models/tests/LogicLibraryText.h"
#include "../../tests/KettrinAppFixture.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/SymbolStore.h"

namespace kettrin_test {
namespace {

using namespace kettrin::logic_library_text;
using platform::Answer;
using platform::testing::Messages;

// Drives the repair and import commands through the main frame's Route and judges them by what
// they leave behind: the message texts, the file requests and the rows in the database file. A
// test calls Started() first, because that call installs the file chooser and clears the messages.
// It then queues file names and scripted answers, routes the command, and compares counts or
// ordered selects with values taken before. The derived fixtures add source files for the symbol
// merge and library texts for the digital import.
class MaintenanceCommandsTest : public KettrinAppTest {
 protected:
  // Starts the application and replaces its file chooser with one that records each request and
  // hands out the names in opened, front first. The lambda captures this, so it works on the
  // fixture's own queues, and a test may fill them after this call.
  kettrin::CMainFrame& Started() {
    Start();
    kettrin::CMainFrame* frame = app->Frame();
    EXPECT_NE(frame, nullptr);
    EXPECT_NE(app->GetDatabase(), nullptr);
    app->openFileChooser = [this](const skemora::DatabaseFileRequest& request) {
      requests.push_back(request);
      std::optional<std::string> answer;
      // With the queue empty the answer stays without a value, so a command that asks for a file
      // the test did not queue gets no name instead of an old one.
      if (!opened.empty()) {
        answer = opened.front();
        opened.pop_front();
      }
      return answer;
    };
    // Messages shown while starting must not count, since many tests compare the whole list of
    // texts or expect it to be empty.
    Messages().Clear();
    return *frame;
  }
  // Returns the tool's output as text: columns parted by '|' and a newline after each row.
  // Statements that select nothing give "", which is why the setup SQL is asserted equal to "".
  std::string Query(const std::string& sql) { return Sqlite(database, sql); }
  // The result is text with its newline, so it is compared with "0\n" or goes through std::stoi.
  // The table name is bracketed here, which lets names with spaces such as Model Properties work;
  // the condition is pasted in as it is, so quotes in it must already be doubled.
  std::string Count(const std::string& table, const std::string& where = "") {
    return Query("SELECT count(*) FROM [" + table + "]" + (where.empty() ? "" : " WHERE " + where) + ";");
  }
  // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes at the
  // end of its statement, so the file is complete before a command reads it.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = root / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // Names for openFileChooser, used up one per request. The symbol merge tests queue theirs in
  // chosen instead.
  std::deque<std::string> opened;
};

TEST_F(MaintenanceCommandsTest, FixModelsTablesDropsTextsNoModelOwnsAndLinksTheOthers) {
  kettrin::CMainFrame& frame = Started();
  // Model 2 loses its link and gets a text that names it as parent, while the second text names
  // parent 987654, which stands for no model. The repair has to tell the two apart by parentID
  // alone.
  ASSERT_EQ(Query("UPDATE SimModels SET gutsID = 0 WHERE id = 2;"
                  "INSERT INTO SubCktText (parentID, modelName, modelText) VALUES (2, 'owned', '.subckt owned 1 2');"
                  "INSERT INTO SubCktText (parentID, modelName, modelText) VALUES (987654, 'orphan', '.subckt orphan 1');"),
            "");
  // Kept with its trailing newline, so it can be compared directly with the gutsID read back after
  // the repair.
  const std::string owned = Query("SELECT id FROM SubCktText WHERE modelName = 'owned';");
  // The item stands disabled; the id still runs it.
  ASSERT_NE(frame.Action(kettrin::kCommandFixModelsTables), nullptr);
  EXPECT_FALSE(frame.Action(kettrin::kCommandFixModelsTables)->isEnabled());
  frame.Route(kettrin::kCommandFixModelsTables);
  EXPECT_EQ(Count("SubCktText", "modelName = 'orphan'"), "0\n");
  EXPECT_EQ(Count("SubCktText", "modelName = 'owned'"), "1\n");
  // The link is rebuilt from the other side: the text's parentID names the model, and the model's
  // gutsID receives the text's id.
  EXPECT_EQ(Query("SELECT gutsID FROM SimModels WHERE id = 2;"), owned);
  EXPECT_TRUE(Messages().messages.empty());
}

class SymbolMergeTest : public MaintenanceCommandsTest {
 protected:
  // A source made from the starter: its first three symbols renamed (the first keeps a name the
  // open database has), the others dropped.
  fs::path MakeSource() {
    // The renames run before the delete, because the delete's list of names to keep holds the new
    // names. In SQL the doubled quote in 'o''hara' stands for one quote, so the stored name is
    // o'hara and the merge has to cope with a quote inside a name.
    const fs::path source = root / "source.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, source);
    Sqlite(source, "UPDATE Symbols SET [symbol name] = 'S1' WHERE [symbol name] = 'ALU4';"
                   "UPDATE Symbols SET [symbol name] = 'o''hara' WHERE [symbol name] = 'AMETER';"
                   "DELETE FROM Symbols WHERE [symbol name] NOT IN ('ADDER4', 'S1', 'o''hara');");
    return source;
  }
  // A merge may not leave a record set pointing at the source, or later commands would read and
  // write the wrong file. The tests therefore check this after failed merges as well as after good
  // ones.
  void ExpectBoundToCurrent() {
    for (common::CRecordSetBase* set : app->Sets().All()) EXPECT_EQ(set->GetDatabase(), app->GetDatabase());
    EXPECT_EQ(app->GetMergeDatabase(), nullptr);
  }
  std::string Symbols() { return Query("SELECT group_concat([symbol name], ',') FROM Symbols;"); }
};

TEST_F(SymbolMergeTest, TheSourcesSymbolsComeWithTheirGraphicsAndPins) {
  kettrin::CMainFrame& frame = Started();
  const fs::path source = MakeSource();
  // Counts a symbol's rows in one table of either file. The name goes into the SQL unchanged, so
  // callers pass it with quotes doubled. An unknown name makes the subquery null and the count 0.
  auto rows = [](const fs::path& file, const char* table, const std::string& name) {
    return Sqlite(file, std::string("SELECT count(*) FROM ") + table +
                            " WHERE SymbolID = (SELECT id FROM Symbols WHERE [symbol name] = '" + name + "');");
  };
  // Taken before the merge, to show later that the refused ADDER4 got no pins from the source.
  const std::string adderPins = rows(database, "Sym_Pins", "ADDER4");
  chosen.push_back(source.string());
  frame.Route(kettrin::kCommandMergeSymbols);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().filter, kettrin::kMergeDatabaseFilter);
  const std::vector<std::string> texts = Messages().Texts();
  // Stops the test before texts[0] and texts[1] are read if fewer messages came.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], kettrin::kMergeSourcePrompt);
  EXPECT_EQ(texts[1], kettrin::kSymbolNewNameExists);
  for (const std::string name : {"S1", "o''hara"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Count("Symbols", "[symbol name] = '" + name + "'"), "1\n");
    // Needed beside the comparison that follows: if the pins were missing on both sides, 0 would
    // equal 0 and the test would pass without proving anything.
    EXPECT_NE(rows(database, "Sym_Pins", name), "0\n");
    EXPECT_EQ(rows(database, "Sym_Pins", name), rows(source, "Sym_Pins", name));
    EXPECT_EQ(rows(database, "GraphicObjects", name), rows(source, "GraphicObjects", name));
    // The inner select sorts the names because the merged rows may be stored in another order than
    // in the source, and group_concat joins them in the order it receives them.
    EXPECT_EQ(Query("SELECT group_concat(PinName) FROM (SELECT PinName FROM Sym_Pins WHERE SymbolID = "
                    "(SELECT id FROM Symbols WHERE [symbol name] = '" + name + "') ORDER BY PinName);"),
              Sqlite(source, "SELECT group_concat(PinName) FROM (SELECT PinName FROM Sym_Pins WHERE SymbolID = "
                             "(SELECT id FROM Symbols WHERE [symbol name] = '" + name + "') ORDER BY PinName);"));
  }
  // The refused one is the open database's own, untouched.
  EXPECT_EQ(Count("Symbols", "[symbol name] = 'ADDER4'"), "1\n");
  EXPECT_EQ(rows(database, "Sym_Pins", "ADDER4"), adderPins);
  ExpectBoundToCurrent();

  // A second run finds no merge database left and refuses all three.
  chosen.push_back(source.string());
  Messages().Clear();
  frame.Route(kettrin::kCommandMergeSymbols);
  // Still 2, one row for each name: a repeated merge adds no duplicates.
  EXPECT_EQ(Count("Symbols", "[symbol name] IN ('S1', 'o''hara')"), "2\n");
  ExpectBoundToCurrent();
}

TEST_F(SymbolMergeTest, CancelAnEmptySourceAndATextFileChangeNothing) {
  kettrin::CMainFrame& frame = Started();
  const std::string before = Symbols();
  // The cancelled run is held to the strictest check, the whole file byte for byte. The runs after
  // it compare the symbol names and the record set bindings.
  const std::string bytes = ReadWhole(database);

  frame.Route(kettrin::kCommandMergeSymbols);  // Cancel in the Open dialog
  // The prompt comes before the file dialog, so it is shown even when no file is chosen, and
  // nothing follows it.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kMergeSourcePrompt});
  EXPECT_EQ(ReadWhole(database), bytes);

  const fs::path empty = root / "empty.mdb";
  fs::copy_file(ZX_STARTER_DATABASE, empty);
  // The table stays and only its rows go, so this source opens normally and simply offers nothing
  // to merge.
  Sqlite(empty, "DELETE FROM Symbols;");
  chosen.push_back(empty.string());
  frame.Route(kettrin::kCommandMergeSymbols);
  EXPECT_EQ(Symbols(), before);
  ExpectBoundToCurrent();

  // A source whose symbols cannot be read: the record sets come back all the same.
  const fs::path broken = root / "broken.mdb";
  fs::copy_file(ZX_STARTER_DATABASE, broken);
  Sqlite(broken, "DROP TABLE Sym_Pins;");
  chosen.push_back(broken.string());
  frame.Route(kettrin::kCommandMergeSymbols);
  EXPECT_EQ(Symbols(), before);
  ExpectBoundToCurrent();

  chosen.push_back(Write("notes.mdb", "these are notes, not a database\n").string());
  // The runs above left their messages; clearing them ties the text looked for below to the notes
  // file alone.
  Messages().Clear();
  frame.Route(kettrin::kCommandMergeSymbols);
  EXPECT_TRUE(Messages().Contains("Unrecognized database format")) << testing::PrintToString(Messages().Texts());
  EXPECT_EQ(Symbols(), before);
  ExpectBoundToCurrent();
}

TEST_F(MaintenanceCommandsTest, ConvertPartPinsAsksAndRewritesTheSameRows) {
  kettrin::CMainFrame& frame = Started();
  // Leaves out the name column, which the conversion fills, and sorts by all five columns, so the
  // comparison does not depend on where the rewritten rows end up in the table.
  const char* all = "SELECT partID, modelPinID, symbolPinID, packagePins, SymbolBitNum FROM partPins "
                    "ORDER BY 1, 2, 3, 4, 5;";
  // The current form names each row, which the starter's rows leave empty.
  const char* unnamed = "SELECT count(*) FROM partPins WHERE ifnull(name, '') = '';";
  const std::string before = Query(all);
  ASSERT_NE(before, "");
  ASSERT_NE(Query(unnamed), "0\n");
  // The trigger adds a row to written for each insert into partPins, which shows whether the
  // command wrote at all and how often. It is created before the command, so it sees the whole
  // conversion.
  ASSERT_EQ(Query("CREATE TABLE written (n); CREATE TRIGGER w AFTER INSERT ON partPins BEGIN "
                  "INSERT INTO written VALUES (1); END;"),
            "");
  Messages().Script({Answer::No});
  frame.Route(kettrin::kCommandConvertPartPins);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kLongOperationQuestion});
  EXPECT_EQ(Count("written"), "0\n");

  Messages().Clear();
  Messages().Script({Answer::Yes});
  frame.Route(kettrin::kCommandConvertPartPins);
  // As many inserts as rows remaining: each row was written anew, and no old copy stayed beside
  // it.
  EXPECT_EQ(Count("written"), Count("partPins"));
  EXPECT_EQ(Query(all), before);
  EXPECT_EQ(Query(unnamed), "0\n");
}

TEST_F(MaintenanceCommandsTest, SwapPartPinNamesTurnsNameDotGroupAround) {
  kettrin::CMainFrame& frame = Started();
  // The part after the first dot moves to the front only when it equals the group, ignoring case,
  // and it keeps the name's own spelling: A1.GRP with group grp becomes GRP.A1. A1.X.Y with group
  // X.Y becomes X.Y.A1, so a group may itself hold a dot. Names without a dot or with an empty
  // side stay as they are.
  const struct {
    const char* name;
    const char* group;
    const char* after;
  } cases[] = {{"A1.GRP", "grp", "GRP.A1"}, {"A1.GRP", "OTHER", "A1.GRP"}, {".A1", "x", ".A1"},
               {"A1.", "x", "A1."},          {"A1.X.Y", "X.Y", "X.Y.A1"},   {"B7", "B7", "B7"}};
  // The partID -5 marks the test's rows, so they can be read apart from the starter's, which must
  // not change.
  for (const auto& c : cases)
    ASSERT_EQ(Query(std::string("INSERT INTO partPins (partID, [group], name) VALUES (-5, '") + c.group +
                    "', '" + c.name + "');"),
              "");
  const std::string others = Query("SELECT name FROM partPins WHERE partID <> -5 ORDER BY rowid;");
  frame.Route(kettrin::kCommandSwapPartPinNames);
  // The rows were inserted in the order of cases and are read back by rowid, so one joined text
  // checks them all.
  std::string want;
  for (const auto& c : cases) want += std::string(c.after) + "\n";
  EXPECT_EQ(Query("SELECT name FROM partPins WHERE partID = -5 ORDER BY rowid;"), want);
  EXPECT_EQ(Query("SELECT name FROM partPins WHERE partID <> -5 ORDER BY rowid;"), others);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MaintenanceCommandsTest, ARefusedWriteLeavesEveryRowOfTheRepairAsItWas) {
  kettrin::CMainFrame& frame = Started();
  // Each case pairs a write that could succeed with one that is refused. In the swap A.G may
  // become G.A, but B.H to H.B aborts, and afterwards both names must read as before. In the
  // models repair the orphan text must still be there once the update of SimModels has been
  // refused.
  const struct {
    int command;
    const char* rows;     // written before the command
    const char* refusal;  // a trigger that refuses one row's write
    const char* check;    // what must read the same afterwards
  } cases[] = {
      {kettrin::kCommandSwapPartPinNames,
       "INSERT INTO partPins (partID, [group], name) VALUES (-5, 'G', 'A.G'), (-5, 'H', 'B.H');",
       "CREATE TRIGGER refuse BEFORE UPDATE ON partPins WHEN NEW.name = 'H.B' BEGIN SELECT RAISE(ABORT, 'refused'); END;",
       "SELECT name FROM partPins WHERE partID = -5 ORDER BY rowid;"},
      {kettrin::kCommandConvertOldDelays,
       "INSERT INTO DigitalModelPins (modelName, tplhmax) VALUES ('a', '0.000000005'), ('b', '0.000000007');",
       "CREATE TRIGGER refuse BEFORE UPDATE ON DigitalModelPins WHEN NEW.modelName = 'b' BEGIN SELECT RAISE(ABORT, 'refused'); END;",
       "SELECT modelName, tplhmax FROM DigitalModelPins WHERE modelName IN ('a', 'b') ORDER BY 1;"},
      {kettrin::kCommandFixModelsTables,
       "INSERT INTO SubCktText (parentID, modelName) VALUES (987654, 'orphan'), (3, 'owned');",
       "CREATE TRIGGER refuse BEFORE UPDATE ON SimModels BEGIN SELECT RAISE(ABORT, 'refused'); END;",
       "SELECT modelName FROM SubCktText ORDER BY id;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The rows go in before the trigger exists, so only the command's own writes can be refused.
    ASSERT_EQ(Query(std::string(c.rows) + c.refusal), "");
    const std::string before = Query(c.check);
    Messages().Clear();
    frame.Route(c.command);
    EXPECT_EQ(Query(c.check), before);
    // The text raised by the trigger has to reach the user; the undone repair is not silent.
    EXPECT_TRUE(Messages().Contains("refused"));
    // The next case creates a trigger of the same name, which would fail if this one were still
    // there.
    ASSERT_EQ(Query("DROP TRIGGER refuse;"), "");
  }
}

class DigitalLibraryImportTest : public MaintenanceCommandsTest {
 protected:
  // Builds a complete library text with one plain and one clocked device. The given name ends up
  // in [library Name], and 58 and 24 in [digital Class]. The device names are fixed, so importing
  // two such texts makes them clash.
  static std::string Library(const std::string& name) {
    return std::string("ZXLogicModels\n1\n0\n") + "0\n" + Counted(name) + Counted("two models") +
           "2\n0\n" + "0\n1\n" + DeviceEntry(58, "Legacy Nand", {"A", "B", "Y"}, 3) + "0\n2\n" +
           ClockedEntry(24, "Legacy DFF", 10, {"p0", "p1", "p2", "p3", "p4", "p5"}) + "0\n0\n0\n1\n";
  }
  std::string Imported() { return Query("SELECT group_concat(Name) FROM (SELECT Name FROM SimModels WHERE Name LIKE 'Legacy%' ORDER BY Name);"); }
};

TEST_F(DigitalLibraryImportTest, ADeviceAndAClockedDeviceAreStoredWithTheirDelays) {
  kettrin::CMainFrame& frame = Started();
  const std::string models = Count("SimModels");
  // The first line lacks the final s of ZXLogicModels. The import must turn the file down on that
  // alone, without a message and without storing a row.
  opened.push_back(Write("wrong.lib", "ZXLogicModel\n1\n0\n").string());
  frame.Route(kettrin::kCommandImportDigitalLibrary);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().filter, kettrin::kDigitalLibraryFilter);
  EXPECT_EQ(requests.back().defaultExtension, "lib");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Count("SimModels"), models);

  opened.push_back(Write("ttl.lib", Library("Legacy TTL")).string());
  frame.Route(kettrin::kCommandImportDigitalLibrary);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kDigitalLibraryUploaded});
  EXPECT_EQ(app->libraryFileMode, kettrin::kLibraryFileText);
  EXPECT_EQ(Imported(), "Legacy DFF,Legacy Nand\n");
  EXPECT_EQ(Query("SELECT [digital Class], [library Name] FROM SimModels WHERE Name LIKE 'Legacy%' ORDER BY Name;"),
            "24|Legacy TTL\n58|Legacy TTL\n");
  // Sorted by the pin number, which makes this a check of the numbering as well as of the names.
  EXPECT_EQ(Query("SELECT group_concat(PinName) FROM (SELECT PinName FROM DigitalModelPins "
                  "WHERE modelName = 'Legacy DFF' ORDER BY number);"),
            "S,Ck,D,R,Q,Q'\n");
  // The delays the file gives, in the order the pin entry lists them.
  EXPECT_EQ(Query("SELECT DISTINCT tplhmax, tphlmax, tplhtyp, tphltyp, tplhmin, tphlmin FROM "
                  "DigitalModelPins WHERE modelName = 'Legacy Nand';"),
            "1ns|2ns|3ns|4ns|5ns|6ns\n");
  EXPECT_NE(Count("Model Properties", "ModelName = 'Legacy Nand'"), "0\n");
  EXPECT_NE(Count("Model Properties", "ModelName = 'Legacy DFF'"), "0\n");

  // The same names again: the Merging Conflict dialog asks, "No To All" keeps both.
  const std::string rows = Query("SELECT id FROM SimModels WHERE Name LIKE 'Legacy%' ORDER BY Name;");
  std::string asked;
  // Registered before the command is routed, because the dialog opens while Route is still
  // running. Legacy Nand comes first in the file, so it is the name asked about; the answer for
  // all then covers Legacy DFF too.
  platform::testing::WhenShown([&asked](QDialog& dialog) {
    if (auto* name = dialog.findChild<QLabel*>("itemName")) asked = name->text().toStdString();
    if (auto* noAll = dialog.findChild<QPushButton*>("noToAll")) noAll->click();
  });
  opened.push_back((root / "ttl.lib").string());
  frame.Route(kettrin::kCommandImportDigitalLibrary);
  EXPECT_EQ(asked, "Legacy Nand");
  // Compares ids and not just names, so models deleted and stored again would be noticed.
  EXPECT_EQ(Query("SELECT id FROM SimModels WHERE Name LIKE 'Legacy%' ORDER BY Name;"), rows);
}

TEST_F(DigitalLibraryImportTest, NoLibraryAMissingFileAndAnEmptyOneStoreNothing) {
  kettrin::CMainFrame& frame = Started();
  const std::string models = Count("SimModels");
  // A well-formed file that holds no library is still reported as uploaded, unlike the empty and
  // the cut files further down, which end without a message.
  opened.push_back(Write("none.lib", "ZXLogicModels\n1\n-1\n").string());
  frame.Route(kettrin::kCommandImportDigitalLibrary);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kDigitalLibraryUploaded});
  EXPECT_EQ(Count("SimModels"), models);

  Messages().Clear();
  opened.push_back((root / "no such.lib").string());
  frame.Route(kettrin::kCommandImportDigitalLibrary);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kFileNotOpened});

  Messages().Clear();
  opened.push_back(Write("empty.lib", "").string());
  frame.Route(kettrin::kCommandImportDigitalLibrary);
  // A body cut short stops the read: nothing stored, nothing shown.
  opened.push_back(Write("cut.lib", Library("Cut").substr(0, 60)).string());
  frame.Route(kettrin::kCommandImportDigitalLibrary);
  // Covers both the empty and the cut file, as the messages were not cleared between the two.
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Count("SimModels"), models);
  // The data file must be let go even when reading stops halfway.
  EXPECT_FALSE(kettrin::KettrinContext::Get().dataFile);
}

TEST(ConvertOldDelayText, SecondsWithLeadingZerosBecomeNanoseconds) {
  // The value is seconds times 10^9: 0.000000025 gives 25ns and 0.0000000015 gives 1.5ns. The
  // limit lies between 0.00000001, which becomes 10ns, and 0.0000001, which has one zero fewer and
  // stays. Text with a unit, an exponent, a stray letter or nothing in it comes back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"0.000000005", "5ns"},   {"0.000000025", "25ns"}, {"0.0000000015", "1.5ns"},
      {"0.00000001", "10ns"},   {"0.0000001", "0.0000001"}, {"0.00000000x", "0.00000000x"},
      {"12ns", "12ns"},         {"1e-9", "1e-9"},        {"", ""}};
  for (const auto& [text, want] : cases) EXPECT_EQ(kettrin::ConvertOldDelayText(text), want) << text;
}

TEST_F(MaintenanceCommandsTest, ConvertOldDelaysWritesBackEveryPinRow) {
  kettrin::CMainFrame& frame = Started();
  // The six delay columns hold different forms, three to convert and three to leave, so a mix-up
  // of columns would show. The trigger counts updates to any pin row, not just this one.
  ASSERT_EQ(Query("INSERT INTO DigitalModelPins (modelName, PinName, tplhmax, tphlmax, tplhtyp, tphltyp, tplhmin, tphlmin) "
                  "VALUES ('old', 'Y', '0.000000005', '0.000000025', '0.0000000015', '12ns', '1e-9', '');"
                  "CREATE TABLE written (n); CREATE TRIGGER w AFTER UPDATE ON DigitalModelPins BEGIN "
                  "INSERT INTO written VALUES (1); END;"),
            "");
  frame.Route(kettrin::kCommandConvertOldDelays);
  EXPECT_EQ(Query("SELECT tplhmax, tphlmax, tplhtyp, tphltyp, tplhmin, tphlmin FROM DigitalModelPins WHERE modelName = 'old';"),
            "5ns|25ns|1.5ns|12ns|1e-9|\n");
  // One update for each row of the table: rows with nothing to convert are written back as well.
  EXPECT_EQ(Count("written"), Count("DigitalModelPins"));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MaintenanceCommandsTest, RemoveObsoletePartsTakesTheirPinsAndLeavesModelsAndSymbols) {
  kettrin::CMainFrame& frame = Started();
  // Three spellings of the status must match whatever their case, while 'Obsolete soon' must not:
  // the whole text counts, not its beginning.
  ASSERT_EQ(Query("UPDATE Parts SET Status = 'Obsolete' WHERE [Device Name] = '1N4007';"
                  "UPDATE Parts SET Status = 'OBSOLETE' WHERE [Device Name] = '1N4148';"
                  "UPDATE Parts SET Status = 'obsolete' WHERE [Device Name] = 'Resistor';"
                  "UPDATE Parts SET Status = 'Obsolete soon' WHERE [Device Name] = 'capacitor';"),
            "");
  // This is a subquery that runs anew each time it is used. Once the parts are removed it finds
  // nothing, so the counts that depend on it are taken before the command.
  const std::string gone = "(SELECT id FROM Parts WHERE [Device Name] IN ('1N4007', '1N4148', 'Resistor'))";
  ASSERT_NE(Count("partPins", "partID IN " + gone), "0\n");
  const std::string parts = Count("Parts"), pins = Count("partPins", "partID NOT IN " + gone);
  const std::string models = Count("SimModels"), symbols = Count("Symbols");
  frame.Route(kettrin::kCommandRemoveObsoleteParts);
  EXPECT_EQ(Count("Parts", "[Device Name] IN ('1N4007', '1N4148', 'Resistor')"), "0\n");
  // Exactly three fewer, which also shows that the capacitor marked 'Obsolete soon' was kept.
  EXPECT_EQ(std::stoi(Count("Parts")), std::stoi(parts) - 3);
  EXPECT_EQ(Count("partPins"), pins);
  EXPECT_EQ(Count("partPins", "partID NOT IN (SELECT id FROM Parts)"), "0\n");
  EXPECT_EQ(Count("SimModels"), models);
  EXPECT_EQ(Count("Symbols"), symbols);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MaintenanceCommandsTest, ImportManufacturerSubcircuitsKeepsTheConversionSwitch) {
  kettrin::CMainFrame& frame = Started();
  // The keywords come in both cases, and the second subcircuit bears the name of a starter model
  // so that the link can be checked. POLY(1) is there to be found again unchanged.
  const fs::path file = Write("mfr.cir", ".SUBCKT MFRAMP 1 2 3\nE1 3 0 POLY(1) 1 2 0 1\n.ENDS\n"
                                         ".subckt Resistor a b\nR1 a b 1k\n.ends\n");
  // The same file is imported twice, once with each setting of the switch. The mode is set to
  // archive first, so the text mode seen afterwards must come from the command.
  for (const bool conversion : {true, false}) {
    SCOPED_TRACE(conversion);
    app->importConversion = conversion;
    app->libraryFileMode = kettrin::kLibraryFileArchive;
    opened.push_back(file.string());
    frame.Route(kettrin::kCommandImportMfrSubcircuit);
    EXPECT_EQ(app->libraryFileMode, kettrin::kLibraryFileText);
    EXPECT_EQ(app->importConversion, conversion);
  }
  EXPECT_EQ(requests.back().filter, kettrin::kMfrSubcircuitFilter);
  // Two passes over two subcircuits leave two rows, not four, so the second import added no
  // copies.
  EXPECT_EQ(requests.back().defaultExtension, "txt");
  // Stored once each, as read (the import converts nothing), the model it names linked.
  EXPECT_EQ(Count("SubCktText_manu"), "2\n");
  EXPECT_NE(Query("SELECT modelText FROM SubCktText_manu WHERE modelName = 'MFRAMP';").find("POLY(1)"),
            std::string::npos);
  // SQLite prints 1 for a comparison that holds. A missing link would give 0 or, with a null, an
  // empty line.
  EXPECT_EQ(Query("SELECT parentID = (SELECT id FROM SimModels WHERE Name = 'Resistor') FROM "
                  "SubCktText_manu WHERE modelName = 'Resistor';"),
            "1\n");

  Messages().Clear();
  opened.push_back((root / "missing.cir").string());
  frame.Route(kettrin::kCommandImportMfrSubcircuit);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kFileNotOpened});
  EXPECT_EQ(Count("SubCktText_manu"), "2\n");
  // The loop's last pass left the switch off, and the failed import must not turn it on.
  EXPECT_FALSE(app->importConversion);
}

TEST(DeriveFamilyName, TheDigitBeforeTheTrailingLetters) {
  // LM741CN loses its trailing letters and gives LM741, while a name ending in its number, such as
  // 1N4148 or 7400, gives no family at all. AD8055_1 is cut before the underscore. Some literals
  // are split after a byte escape because the C or 7 that follows is itself a hex digit and would
  // be read as part of the escape.
  const std::pair<const char*, const char*> cases[] = {
      {"LM741CN", "LM741"}, {"TL082CP", "TL082"}, {"AD8055_1", "AD8055"}, {"1N4148", ""},
      {"2N3904", ""},       {"7400", ""},         {"A/B2/C", "A/B2"},     {"", ""},
      // Bytes above 127 are neither letters nor digits, in any locale.
      {"LM741\xC3\xA9", ""}, {"LM741CN\xE9", "LM741"}, {"OP\xB2" "CN", ""}, {"OP\xFF" "7CN", "OP\xFF" "7"}};
  for (const auto& [name, want] : cases) EXPECT_EQ(kettrin::DeriveFamilyName(name), want) << name;
}

TEST_F(MaintenanceCommandsTest, GenerateFamilyNamesFillsOnlyEmptyOnes) {
  kettrin::CMainFrame& frame = Started();
  const struct {
    // Not the row's id but its offset among the parts sorted by id; offset 0 is left alone.
    int id;
    const char* name;
    const char* family;
    const char* after;
  } cases[] = {{1, "LM741CQ", "", "LM741"}, {2, "TL082CP", "", "TL082"},   {3, "AD8055_1", "", "AD8055"},
               {4, "1N9148", "", ""},        {5, "2N9904", "", ""},        {6, "LM358N", "KEPT", "KEPT"}};
  std::string want;
  for (const auto& c : cases) {
    ASSERT_EQ(Query("UPDATE Parts SET [Device Name] = '" + std::string(c.name) + "', [Family Name] = '" +
                    c.family + "' WHERE id = (SELECT id FROM Parts ORDER BY id LIMIT 1 OFFSET " +
                    std::to_string(c.id) + ");"),
              "");
    want += std::string(c.name) + "|" + c.after + "\n";
  }
  frame.Route(kettrin::kCommandGenerateFamilyNames);
  // LIMIT 6 OFFSET 1 picks the same parts as offsets 1 to 6 in cases, so a case added there needs
  // a larger limit here.
  const std::string rows = "SELECT [Device Name], [Family Name] FROM Parts WHERE id IN (SELECT id FROM Parts "
                           "ORDER BY id LIMIT 6 OFFSET 1) ORDER BY id;";
  EXPECT_EQ(Query(rows), want);
  EXPECT_TRUE(Messages().messages.empty());

  // A part whose update fails is told and the walk goes on.
  ASSERT_EQ(Query("UPDATE Parts SET [Family Name] = '' WHERE [Device Name] IN ('LM741CQ', 'TL082CP', 'AD8055_1');"
                  "CREATE TRIGGER refuse BEFORE UPDATE ON Parts WHEN NEW.[Device Name] = 'TL082CP' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
            "");
  frame.Route(kettrin::kCommandGenerateFamilyNames);
  // A single message for the single refused part. AD8055_1 comes after TL082CP in id order, so its
  // family name in the final comparison shows that the walk went on.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kProblemUpdatingPart});
  const std::size_t refused = want.find("TL082CP|TL082");
  ASSERT_NE(refused, std::string::npos);
  // The 13 characters are "TL082CP|TL082", 7 + 1 + 5. They shrink to "TL082CP|", the row with its
  // family name still empty.
  want.replace(refused, 13, "TL082CP|");
  EXPECT_EQ(Query(rows), want);
}

TEST_F(MaintenanceCommandsTest, ResavePartsWithoutItsPartChangesNothing) {
  kettrin::CMainFrame& frame = Started();
  // The test holds only while the starter has no part 7500; should one be added, it stops here.
  ASSERT_EQ(Count("Parts", "id = 7500"), "0\n");
  // The dump writes out the schema and all rows as SQL, so a change in any table would show.
  const std::string dump = Query(".dump");
  frame.Route(kettrin::kCommandResaveParts);
  EXPECT_EQ(Query(".dump"), dump);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MaintenanceCommandsTest, EmptyThisDatabaseAsksAndKeepsTheListsOfNames) {
  kettrin::CMainFrame& frame = Started();
  // Puts a row into three of the tables to be kept, so that finding them unchanged means more than
  // finding them still empty.
  ASSERT_EQ(Query("INSERT INTO Manufacturer (Manufacturer) VALUES ('Tarnwick');"
                  "INSERT INTO [Digital Libraries] (Name, Type) VALUES ('TTL', 'std');"
                  "INSERT INTO SubCktText_manu (modelName, modelText) VALUES ('m', '.subckt m 1');"),
            "");
  const char* kept[] = {"categories", "category parents", "Manufacturer", "Digital Libraries", "SubCktText_manu"};
  std::vector<std::string> before;
  for (const char* table : kept) before.push_back(Query(std::string("SELECT * FROM [") + table + "] ORDER BY 1;"));
  const std::string bytes = ReadWhole(database);
  QAction* item = frame.Action(kettrin::kCommandEmptyDatabase);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(frame.menuBar()->findChild<QMenu*>("Special")->actions().contains(item));

  Messages().Script({Answer::No});
  // Triggers the menu's own action instead of routing the id, which also tests that the item is
  // connected.
  item->trigger();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kEmptyDatabaseQuestion});
  EXPECT_EQ(ReadWhole(database), bytes);

  Messages().Script({Answer::Yes});
  item->trigger();
  // Takes the list from the program itself, so a table added to it is checked here without a
  // change to the test.
  for (const std::string& table : kettrin::EmptiedTables()) EXPECT_EQ(Count(table), "0\n") << table;
  for (std::size_t k = 0; k < std::size(kept); ++k) EXPECT_EQ(Query(std::string("SELECT * FROM [") + kept[k] + "] ORDER BY 1;"), before[k]) << kept[k];
}

TEST_F(MaintenanceCommandsTest, ATableThatCannotBeEmptiedLeavesTheOthersEmptied) {
  kettrin::CMainFrame& frame = Started();
  // The trigger makes SQLite abort a delete that reaches a row of Symbols. Unlike the repairs
  // above, which are undone as a whole, emptying goes table by table: Symbols keeps its rows while
  // Parts and DigitalModelPins are cleared.
  ASSERT_EQ(Query("CREATE TRIGGER keep BEFORE DELETE ON Symbols BEGIN SELECT RAISE(ABORT, 'kept'); END;"), "");
  const std::string symbols = Count("Symbols");
  Messages().Script({Answer::Yes});
  frame.Route(kettrin::kCommandEmptyDatabase);
  EXPECT_EQ(Count("Symbols"), symbols);
  EXPECT_EQ(Count("Parts"), "0\n");
  EXPECT_EQ(Count("DigitalModelPins"), "0\n");
  // The question stays the only message; the refused table is not reported.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kEmptyDatabaseQuestion});
}

}  // namespace
}  // namespace kettrin_test
