// "Merge External Database into Current Database..." (32834) through the started library
// editor's main frame: copy A of the starter database, holding a new part RX with its own model,
// process model, symbol and package under a new category "Analog:Extra", merged into the
// program's own copy B; the Open dialog answered by the test, the Merging Conflict dialog by
// QTest clicks, both files read back with the sqlite3 tool.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "KettrinAppFixture.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/CMergeConflictDlg.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/PartStore.h"
#include "kettrin/PatchApply.h"
#include "kettrin/SymbolStore.h"
#include "skemora/CBehavior.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TemplateRestore.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;
constexpr int kMerge = 32834;

// Clicks one button of every Merging Conflict dialog that comes up while it lives, and keeps
// what each asked about.
class ConflictClicks {
 public:
  explicit ConflictClicks(const char* button) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
      auto* dialog = dynamic_cast<kettrin::CMergeConflictDlg*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      asked.push_back(dialog->TypeLabel()->text().toStdString() + " " + dialog->NameLabel()->text().toStdString());
      QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    timer_.start();
  }
  std::vector<std::string> asked;

 private:
  QTimer timer_;
};

class MergeDatabaseTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    kept = fs::current_path();
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
    // The program installs the real Merging Conflict dialog.
    kettrin::KettrinContext::Get().askMergeConflict = nullptr;
    copyA = root / "A.mdb";
    fs::copy_file(root / "program" / "Parts_starter.mdb", copyA);
  }
  void TearDown() override {
    fs::current_path(kept);
    KettrinAppTest::TearDown();
  }

  std::string Value(const fs::path& file, const std::string& sql) {
    std::string out = Sqlite(file, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  // The rows of the starter in B's record tables, RX's own left out.
  std::string StarterRows(const fs::path& file) {
    return Sqlite(file,
                  "SELECT * FROM Parts WHERE [Device Name] <> 'RX' ORDER BY id;"
                  "SELECT * FROM SimModels WHERE Name NOT LIKE 'RX%' ORDER BY id;"
                  "SELECT * FROM Symbols WHERE [symbol name] <> 'RX_sym' ORDER BY id;"
                  "SELECT * FROM SpiceModel WHERE modelName <> 'RX_pm' ORDER BY id;"
                  "SELECT * FROM PackageNew WHERE Name <> 'RX-PKG' ORDER BY id;"
                  "SELECT * FROM PackageAlias ORDER BY id;"
                  "SELECT * FROM categories ORDER BY id;"
                  "SELECT * FROM [category parents] ORDER BY childID;");
  }

  void Select(const fs::path& file) {
    chosen.push_back(file.string());
    app->OnSelectDatabase();
    ASSERT_NE(app->GetDatabase(), nullptr);
  }

  // In the open copy A: RX made by the program's own stores from 1N4148's records, with a
  // package of its own drawn by RX's symbol, under the new category Extra below Analog; and
  // 1N4148's description changed, which a replacing merge carries over.
  void MakeCopyA() {
    Sqlite(copyA,
           "INSERT INTO categories (name, fullPath, bCategory) VALUES ('Extra', 'Analog:Extra', 1);"
           "INSERT INTO [category parents] (parentID, childID, position) "
           "SELECT 2, id, 9 FROM categories WHERE name = 'Extra';"
           "UPDATE Parts SET Description = 'changed in A' WHERE [Device Name] = '1N4148';");
    int mode = kettrin::kSymbolEditNew;
    glyfedx::CSymbolTemplate symbol;
    ASSERT_TRUE(kettrin::RestoreDBByName(symbol, "DIODE"));
    symbol.m_strName = "RX_sym";
    symbol.m_nSymbolID = -1;
    ASSERT_TRUE(kettrin::StoreDB(symbol, &mode));

    std::unique_ptr<skemora::CPrimitiveModel> process(app->RestoreProcessModelByName("d1n4148", true));
    ASSERT_NE(process, nullptr);
    process->name = "RX_pm";
    process->databaseID = -1;
    ASSERT_EQ(process->StoreDB(2), 1);

    std::unique_ptr<skemora::CPartTemplate> part(app->RestorePartByName(*app->Sets().GetPartsSet(), "1N4148", true));
    ASSERT_NE(part, nullptr);
    skemora::CBehavior* model = part->GetBehavior();
    ASSERT_NE(model, nullptr);
    model->title = "RX_model";
    model->dbID = -1;
    auto* bound = new skemora::CPrimitiveModel;
    ASSERT_TRUE(bound->RestoreDB("RX_pm"));
    model->SetProcessModel(bound);
    model->processModelName = "RX_pm";
    std::int16_t modelMode = 2;
    ASSERT_TRUE(model->StoreDBGuarded(modelMode));
    part->deviceName = "RX";
    part->modelName = "RX_model";
    part->partID = -1;
    part->GetSymbol()->SetName("RX_sym");
    part->GetSymbol()->symbolID = -1;
    part->symbolName = "RX_sym";
    int partMode = kettrin::kPartEditNew;
    ASSERT_TRUE(kettrin::Save(*part, partMode));
    Sqlite(copyA,
           "INSERT INTO PackageNew (Name, Description, SymbolID, SymbolName, nPins) "
           "SELECT 'RX-PKG', 'RX package', id, 'RX_sym', 2 FROM Symbols WHERE [symbol name] = 'RX_sym';"
           "UPDATE Parts SET Package = 'RX-PKG', CategoryID = (SELECT id FROM categories WHERE name = 'Extra') "
           "WHERE [Device Name] = 'RX';");
  }

  // Copy A made, then B, the program's own database, open again; B gives new records other
  // ids than A did.
  void StartWithCopies() {
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    Select(copyA);
    MakeCopyA();
    Select(database);
    Sqlite(database,
           "INSERT INTO SimModels (Name) VALUES ('filler1'); INSERT INTO Symbols ([symbol name]) VALUES ('filler2');"
           "INSERT INTO SpiceModel (modelName) VALUES ('filler3'); INSERT INTO categories (name) VALUES ('filler4');");
  }

  // The command from the Special menu, as a user picks it; the Open dialog answers with the
  // file, or is cancelled without one.
  void Merge(const std::optional<fs::path>& file) {
    if (file) chosen.push_back(file->string());
    kettrin::CMainFrame* frame = app->Frame();
    ASSERT_NE(frame, nullptr);
    frame->RefreshCommandStates();
    QAction* item = frame->Action(kMerge);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
  }

  // After every merge: the program on B, its record sets and the shared classes' connection
  // bound to it, the profile naming it.
  void ExpectBoundToB() {
    ASSERT_NE(app->GetDatabase(), nullptr);
    EXPECT_EQ(app->GetDatabase()->Path(), database.string());
    EXPECT_EQ(app->Sets().GetPartsSet()->GetDatabase(), app->GetDatabase());
    EXPECT_EQ(app->Sets().GetSymbolSet()->GetDatabase(), app->GetDatabase());
    EXPECT_EQ(skemora::CPartsDatabase::Current().GetDatabase(), app->GetDatabase());
    EXPECT_EQ(app->GetDatabasePath(), database.string());
    EXPECT_EQ(Profile().GetString(kDb, "fileName"), database.string());
    EXPECT_EQ(app->GetMergeDatabase(), nullptr);
    // The open database answers through the program's own restores.
    std::unique_ptr<skemora::CPartTemplate> diode(
        app->RestorePartByName(*app->Sets().GetPartsSet(), "1N4148", true));
    EXPECT_NE(diode, nullptr);
  }

  fs::path kept;
  fs::path copyA;
};

TEST_F(MergeDatabaseTest, RxComesOverWithItsRecordsAndCategoryAndNoToAllKeepsEveryStarterRow) {
  StartWithCopies();
  const std::string starterBefore = StarterRows(database);
  Messages().Clear();
  std::vector<std::string> asked;
  {
    ConflictClicks clicks("noToAll");
    Merge(copyA);
    asked = clicks.asked;
  }
  ASSERT_EQ(asked.size(), 1u) << "No To All keeps every later conflict without another dialog";
  EXPECT_EQ(asked.front().find("RX"), std::string::npos) << "the first conflict is a starter record's: " << asked.front();
  ExpectBoundToB();
  // The open dialog: the merge's own request.
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().defaultExtension, "mdb");
  EXPECT_EQ(requests.back().initialName, database.string());

  EXPECT_EQ(StarterRows(database).find("changed in A"), std::string::npos);
  EXPECT_EQ(Value(database, "SELECT Description FROM Parts WHERE [Device Name] = '1N4148';"),
            Value(root / "program" / "Parts_starter.mdb", "SELECT Description FROM Parts WHERE [Device Name] = '1N4148';"));
  EXPECT_EQ(Value(database,
                  "SELECT p.modelID = m.id, p.SymbolID = s.id, p.Package, c.name, c2.name "
                  "FROM Parts p, SimModels m, Symbols s, categories c, [category parents] l, categories c2 "
                  "WHERE p.[Device Name] = 'RX' AND m.Name = 'RX_model' AND s.[symbol name] = 'RX_sym' "
                  "AND c.id = p.CategoryID AND l.childID = c.id AND c2.id = l.parentID;"),
            "1|1|RX-PKG|Extra|Analog");
  EXPECT_EQ(Value(database, "SELECT count(*) FROM PrimSimModels g, SimModels m, SpiceModel sp "
                            "WHERE m.Name = 'RX_model' AND g.id = m.gutsID AND g.SpiceModelID = sp.id "
                            "AND sp.modelName = 'RX_pm';"),
            "1");
  // The package's drawing symbol is B's row of RX_sym, not A's id.
  EXPECT_EQ(Value(database, "SELECT p.SymbolID = s.id, p.SymbolName, p.nPins FROM PackageNew p, Symbols s "
                            "WHERE p.Name = 'RX-PKG' AND s.[symbol name] = 'RX_sym';"),
            "1|RX_sym|2");
  EXPECT_NE(Value(database, "SELECT id FROM SimModels WHERE Name = 'RX_model';"),
            Value(copyA, "SELECT id FROM SimModels WHERE Name = 'RX_model';"));
  EXPECT_EQ(Value(database, "SELECT count(*) FROM categories WHERE name = 'Extra';"), "1");
  // RX has no manufacturer, in A as in B.
  EXPECT_EQ(Value(database, "SELECT ManufacturerID FROM Parts WHERE [Device Name] = 'RX';"), "-1");
  EXPECT_EQ(Value(database, "SELECT count(*) FROM Manufacturer;"), "0");

  // A is read, never written.
  EXPECT_EQ(Value(copyA, "SELECT count(*) FROM Parts WHERE [Device Name] = 'filler1';"), "0");

  const fs::path log = root / "work" / kettrin::kMergeConflictsFile;
  ASSERT_TRUE(fs::exists(log));
  const std::string lines = ReadWhole(log);
  EXPECT_NE(lines.find("1N4148"), std::string::npos) << lines;
  EXPECT_NE(lines.find("RX"), std::string::npos) << lines;
  EXPECT_TRUE(Messages().Contains(kettrin::kMergeConflictsWritten)) << testing::PrintToString(Messages().Texts());

  // The schematic control finds RX in B by its device name, with its model, symbol and package.
  {
    skemora::CPartTemplate placed;
    auto& restores = skemora::TemplateRestores();
    const auto keptRestore = restores.restoreBehaviorDB;
    restores.restoreBehaviorDB = skemora::RestoreBehaviorByID;
    const bool restored = placed.RestoreFull("RX");
    restores.restoreBehaviorDB = keptRestore;
    ASSERT_TRUE(restored);
    ASSERT_NE(placed.GetBehavior(), nullptr);
    EXPECT_EQ(placed.GetBehavior()->GetName(), "RX_model");
    ASSERT_NE(placed.GetSymbol(), nullptr);
    EXPECT_EQ(placed.GetSymbol()->GetName(), "RX_sym");
    EXPECT_FALSE(placed.GetSymbol()->Objects().empty());
    EXPECT_EQ(placed.packageName, "RX-PKG");
    // The control names a part's package and finds it by that name.
    skemora::CPackage package;
    ASSERT_TRUE(package.RestoreByName(placed.packageName));
    EXPECT_EQ(package.m_nPins, 2);
    EXPECT_EQ(package.m_symbolName, "RX_sym");
  }

  // The next merge asks again; Yes To All replaces that record and every later one.
  fs::remove(log);
  {
    ConflictClicks clicks("yesToAll");
    Merge(copyA);
    asked = clicks.asked;
  }
  EXPECT_EQ(asked.size(), 1u);
  ExpectBoundToB();
  EXPECT_EQ(Value(database, "SELECT Description FROM Parts WHERE [Device Name] = '1N4148';"), "changed in A");
  EXPECT_EQ(Value(database, "SELECT count(*) FROM Parts WHERE [Device Name] = 'RX';"), "1");
  EXPECT_EQ(Value(database, "SELECT count(*) FROM categories WHERE name = 'Extra';"), "1");
  EXPECT_TRUE(fs::exists(log));
}

TEST_F(MergeDatabaseTest, MergingBIntoItselfAsksAtTheFirstConflictAndEndsOnB) {
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  const std::string before = StarterRows(database);
  std::vector<std::string> asked;
  {
    ConflictClicks clicks("noToAll");
    Merge(database);
    asked = clicks.asked;
  }
  EXPECT_EQ(asked.size(), 1u);
  ExpectBoundToB();
  EXPECT_EQ(StarterRows(database), before);
  EXPECT_TRUE(fs::exists(root / "work" / kettrin::kMergeConflictsFile));

  // Yes To All stores every record over itself: names, categories, manufacturers and the
  // rows hanging off them stay as they were, and no catalogue entry without a name appears.
  const std::string kept =
      "SELECT [Device Name], CategoryID, ManufacturerID, Package, Description FROM Parts ORDER BY [Device Name];"
      "SELECT Name, CategoryID, ManufacturerID FROM SimModels ORDER BY Name;"
      "SELECT modelName, CategoryID, ManufacturerID FROM SpiceModel ORDER BY modelName;"
      "SELECT [symbol name], CategoryID FROM Symbols ORDER BY [symbol name];"
      "SELECT * FROM categories ORDER BY id; SELECT * FROM Manufacturer ORDER BY id;"
      "SELECT count(*) FROM partPins; SELECT count(*) FROM Pins; SELECT count(*) FROM GraphicObjects;"
      "SELECT count(*) FROM ParamValues2; SELECT count(*) FROM PackageAlias; SELECT count(*) FROM DigitalModelPins;";
  const std::string keptBefore = Sqlite(database, kept);
  {
    ConflictClicks clicks("yesToAll");
    Merge(database);
    asked = clicks.asked;
  }
  EXPECT_EQ(asked.size(), 1u);
  ExpectBoundToB();
  EXPECT_EQ(Sqlite(database, kept), keptBefore);
}

TEST_F(MergeDatabaseTest, YesToAllFromACopyKeepsEveryDigitalModelsPropertyAndPinRows) {
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  // What the schematic control reads of a digital model, row ids left out.
  const std::string rows =
      "SELECT ModelName, Name, Value FROM [Model Properties] ORDER BY ModelName, Name, Value;"
      "SELECT modelName, PinName, number, Direction, IsInverted, IsTriState, IsOpenCollector, "
      "IsDynamic, tplhmin, tplhtyp, tplhmax, tphlmin, tphltyp, tphlmax FROM DigitalModelPins "
      "ORDER BY modelName, number, PinName;";
  const std::string before = Sqlite(database, rows);
  ASSERT_NE(before.find("Clock|CapIn|"), std::string::npos) << before;
  ASSERT_NE(before.find("ROM4K|EN|"), std::string::npos) << before;
  std::vector<std::string> asked;
  {
    ConflictClicks clicks("yesToAll");
    Merge(copyA);
    asked = clicks.asked;
  }
  EXPECT_EQ(asked.size(), 1u);
  ExpectBoundToB();
  EXPECT_EQ(Sqlite(database, rows), before);
}

TEST_F(MergeDatabaseTest, CancelAnEmptyDatabaseAndATextFileLeaveBAsItWas) {
  const fs::path empty = root / "empty.mdb";
  fs::copy_file(root / "program" / "Parts_starter.mdb", empty);
  std::string deletes = Sqlite(empty,
                               "SELECT 'DELETE FROM \"' || name || '\";' FROM sqlite_master "
                               "WHERE type = 'table' AND name NOT LIKE 'sqlite_%';");
  Sqlite(empty, deletes);
  ASSERT_EQ(Value(empty, "SELECT count(*) FROM Parts;"), "0");
  const fs::path text = root / "notes.mdb";
  std::ofstream(text) << "these are notes, not a database\n";

  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  const std::string before = Sqlite(database, ".dump");
  const std::string profileBefore = ReadWhole(env.profilePath);
  Messages().Clear();
  std::vector<std::string> asked;
  {
    ConflictClicks clicks("yesToAll");
    Merge(std::nullopt);  // Cancel in the Open dialog
    ExpectBoundToB();
    EXPECT_EQ(ReadWhole(env.profilePath), profileBefore);
    EXPECT_TRUE(Messages().Texts().empty());

    Merge(empty);
    ExpectBoundToB();
    EXPECT_FALSE(fs::exists(root / "work" / kettrin::kMergeConflictsFile));
    EXPECT_TRUE(Messages().Texts().empty()) << testing::PrintToString(Messages().Texts());

    Merge(text);
    ExpectBoundToB();
    asked = clicks.asked;
  }
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts().front(), "Unrecognized database format '" + text.string() + "'.   (3343)");
  EXPECT_EQ(ReadWhole(text), "these are notes, not a database\n");
  EXPECT_EQ(Sqlite(database, ".dump"), before);
  EXPECT_EQ(ReadWhole(env.profilePath), profileBefore);

  // An empty file opens as a database without tables: told once, nothing stored.
  const fs::path bare = root / "bare.mdb";
  std::ofstream{bare};
  Messages().Clear();
  Merge(bare);
  ExpectBoundToB();
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The database engine cannot find the input table or query 'Parts'.   (3265)"});
  EXPECT_FALSE(fs::exists(root / "work" / kettrin::kMergeConflictsFile));
  EXPECT_EQ(fs::file_size(bare), 0u);
  EXPECT_EQ(Sqlite(database, ".dump"), before);
}

TEST_F(MergeDatabaseTest, TheMenuItemIsOfferedOnlyWhileADatabaseIsOpen) {
  Profile().SetString(kDb, "fileName", "");
  Start();  // the Open dialog of the start is cancelled
  ASSERT_EQ(app->GetDatabase(), nullptr);
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  QMenu* special = frame->menuBar()->findChild<QMenu*>("Special");
  ASSERT_NE(special, nullptr);
  QAction* item = frame->Action(kMerge);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(special->actions().contains(item));
  EXPECT_EQ(item->text().toStdString(), "Merge External Database into Current Database...");
  emit special->aboutToShow();
  EXPECT_FALSE(item->isEnabled());

  chosen.push_back(database.string());
  fs::copy_file(root / "program" / "Parts_starter.mdb", database);
  frame->Action(57601)->trigger();  // Select Database...
  ASSERT_NE(app->GetDatabase(), nullptr);
  emit special->aboutToShow();
  EXPECT_TRUE(item->isEnabled());
}

}  // namespace
}  // namespace kettrin_test
