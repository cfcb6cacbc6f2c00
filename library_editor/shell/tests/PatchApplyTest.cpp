// Applying a database patch through the program: a patch made on one copy of the starter
// database (a new part RX with its own model, process model and symbol, and 1N4148), applied
// with "Apply Patch to Database..." to another copy, read back with the sqlite3 tool; the Merging
// Conflict dialog answered with QTest; the logs in the working folder.
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "KettrinAppFixture.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/CMergeConflictDlg.h"
#include "kettrin/DatabasePatch.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/PartStore.h"
#include "kettrin/PatchApply.h"
#include "kettrin/SymbolStore.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TemplateRestore.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Clicks "Yes To All" in every Merging Conflict dialog that comes up while it lives.
class ConflictAnswers {
 public:
  ConflictAnswers() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<kettrin::CMergeConflictDlg*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      ++shown;
      QTest::mouseClick(dialog->findChild<QPushButton*>("yesToAll"), Qt::LeftButton);
    });
    timer_.start();
  }
  int shown = 0;

 private:
  QTimer timer_;
};

class PatchApplyTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    kept = fs::current_path();
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
    kettrin::PatchFileDialogs() = [this](const kettrin::PatchFileRequest& request) -> std::optional<std::string> {
      patchRequests.push_back(request);
      if (patchAnswers.empty()) return std::nullopt;
      std::string answer = patchAnswers.front();
      patchAnswers.pop_front();
      return answer;
    };
    kettrin::KettrinContext::Get().askMergeConflict = nullptr;
  }
  void TearDown() override {
    fs::current_path(kept);
    kettrin::PatchFileDialogs() = nullptr;
    KettrinAppTest::TearDown();
  }

  // Copy A: the starter with RX made by the program's own stores from 1N4148's records.
  void MakeCopyA() {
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
  }

  // The patch of RX and 1N4148 as copy A holds them, written to the file.
  void StorePatchOfA(const fs::path& file) {
    kettrin::CDatabasePatch patch(app->PatchRestores());
    for (const char* name : {"RX", "1N4148"}) {
      skemora::CPartTemplate* part = app->RestorePartByName(*app->Sets().GetPartsSet(), name, true);
      ASSERT_NE(part, nullptr) << name;
      patch.AddPart(part);
    }
    patchAnswers.push_back(file.string());
    ASSERT_TRUE(patch.StoreToFile());
    patch.ReleaseProcessModelTypes();
  }

  void Apply(const fs::path& file) {
    patchAnswers.push_back(file.string());
    kettrin::CMainFrame* frame = app->Frame();
    ASSERT_NE(frame, nullptr);
    frame->RefreshCommandStates();
    QAction* item = frame->Action(32831);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
  }

  std::string Value(const fs::path& file, const std::string& sql) {
    std::string out = Sqlite(file, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  fs::path kept;
  std::deque<std::string> patchAnswers;
  std::vector<kettrin::PatchFileRequest> patchRequests;
};

// Every part pin of the device stands on a pin of the device's own symbol: no pin that lost its
// symbol pin, none that points at another symbol's.
std::string PinsOffTheirSymbol(const fs::path& file, const std::string& device) {
  return Sqlite(file,
                "SELECT pp.packagePins FROM partPins pp, Parts p WHERE pp.partID = p.id AND p.[Device Name] = '" +
                    device + "' AND pp.symbolPinID NOT IN (SELECT s.ID FROM Sym_Pins s WHERE s.SymbolID = p.SymbolID);");
}

TEST_F(PatchApplyTest, ThePatchOfCopyAStoresRxInCopyBLinkedByItsNewIds) {
  const fs::path copyA = root / "A.mdb";
  fs::copy_file(root / "program" / "Parts_starter.mdb", copyA);
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  const fs::path copyB = database;
  chosen.push_back(copyA.string());
  app->OnSelectDatabase();
  MakeCopyA();
  const fs::path file = root / "rx.pat";
  StorePatchOfA(file);
  ASSERT_EQ(patchRequests.size(), 1u);
  EXPECT_TRUE(patchRequests[0].save);
  EXPECT_EQ(patchRequests[0].defaultExtension, "pat");
  EXPECT_EQ(patchRequests[0].filter, "Patch File (*.pat);;All Files (*)");

  chosen.push_back(copyB.string());
  app->OnSelectDatabase();
  ASSERT_EQ(Value(copyB, "SELECT count(*) FROM Parts WHERE [Device Name] = 'RX';"), "0");
  // B gives the new records other ids than A did.
  Sqlite(copyB, "INSERT INTO SimModels (Name) VALUES ('filler1'); INSERT INTO Symbols ([symbol name]) VALUES ('filler2');"
                "INSERT INTO SpiceModel (modelName) VALUES ('filler3');");
  Messages().Clear();
  {
    ConflictAnswers answers;
    Apply(file);
    EXPECT_EQ(answers.shown, 1) << "Yes To All answers every later conflict of the apply";
  }
  EXPECT_FALSE(patchRequests.back().save);

  const std::string rx = Value(copyB,
      "SELECT p.modelID = m.id, p.SymbolID = s.id FROM Parts p, SimModels m, Symbols s "
      "WHERE p.[Device Name] = 'RX' AND m.Name = 'RX_model' AND s.[symbol name] = 'RX_sym';");
  EXPECT_EQ(rx, "1|1");
  EXPECT_EQ(Value(copyB, "SELECT count(*) FROM PrimSimModels g, SimModels m, SpiceModel sp "
                         "WHERE m.Name = 'RX_model' AND g.id = m.gutsID AND g.SpiceModelID = sp.id "
                         "AND sp.modelName = 'RX_pm';"),
            "1");
  EXPECT_NE(Value(copyB, "SELECT id FROM SimModels WHERE Name = 'RX_model';"),
            Value(copyA, "SELECT id FROM SimModels WHERE Name = 'RX_model';"));
  EXPECT_EQ(Value(copyB, "SELECT count(*) FROM Parts WHERE [Device Name] = '1N4148';"), "1");
  // The schematic control finds RX in B by its device name, with its model and symbol.
  {
    skemora::CPartTemplate placed;
    // The control's behaviour restore, as the schematic program installs it.
    auto& restores = skemora::TemplateRestores();
    const auto kept = restores.restoreBehaviorDB;
    restores.restoreBehaviorDB = skemora::RestoreBehaviorByID;
    const bool restored = placed.RestoreFull("RX");
    restores.restoreBehaviorDB = kept;
    ASSERT_TRUE(restored);
    ASSERT_NE(placed.GetBehavior(), nullptr);
    EXPECT_EQ(placed.GetBehavior()->GetName(), "RX_model");
    ASSERT_NE(placed.GetSymbol(), nullptr);
    EXPECT_EQ(placed.GetSymbol()->GetName(), "RX_sym");
    EXPECT_FALSE(placed.GetSymbol()->Objects().empty());
  }

  const fs::path log = root / "work" / kettrin::kMergeConflictsFile;
  ASSERT_TRUE(fs::exists(log));
  EXPECT_NE(ReadWhole(log).find("1N4148"), std::string::npos) << ReadWhole(log);
  const std::vector<std::string> texts = Messages().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), kettrin::kMergeConflictsWritten), texts.end());

  // The next apply asks again.
  {
    ConflictAnswers answers;
    Apply(file);
    EXPECT_EQ(answers.shown, 1);
  }
  EXPECT_EQ(Value(copyB, "SELECT count(*) FROM Parts WHERE [Device Name] = 'RX';"), "1");
}

TEST_F(PatchApplyTest, AnEmptyPatchWritesNoLogAndACancelledDialogStoresNothing) {
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  const fs::path file = root / "empty.pat";
  kettrin::CDatabasePatch empty;
  ASSERT_TRUE(empty.StoreToPath(file.string()));
  const std::string before = Sqlite(database, ".dump");
  Messages().Clear();
  Apply(file);
  EXPECT_FALSE(fs::exists(root / "work" / kettrin::kMergeConflictsFile));
  EXPECT_FALSE(fs::exists(root / "work" / kettrin::kErrorLogFile));
  EXPECT_TRUE(Messages().Texts().empty());
  kettrin::CMainFrame* frame = app->Frame();
  frame->Action(32831)->trigger();  // Cancel in the Open dialog
  EXPECT_EQ(Sqlite(database, ".dump"), before);
}

// A patch written from the open database and applied back to it with Yes To All: the stored
// symbol replaces itself, and the devices keep their pins on its pins (a device whose pins
// lose their symbol pins no longer connects in the schematic); a package without a drawing
// symbol is given none.
TEST_F(PatchApplyTest, AppliedDevicesKeepTheirPinsOnTheirSymbolsPins) {
  // Device, package pin and the name of the symbol pin it stands on.
  const auto SymbolPinsOfPartPins = [this] {
    return Value(database,
                 "SELECT p.[Device Name], pp.packagePins, s.PinName FROM partPins pp, Parts p, Sym_Pins s "
                 "WHERE pp.partID = p.id AND s.ID = pp.symbolPinID AND p.[Device Name] IN ('2N3904', '1N4148') "
                 "ORDER BY 1, 2;");
  };
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  const std::vector<std::string> devices = {"2N3904", "1N4148"};
  for (const std::string& device : devices) {
    ASSERT_EQ(PinsOffTheirSymbol(database, device), "") << device;
    ASSERT_NE(Value(database, "SELECT count(*) FROM partPins pp, Parts p WHERE pp.partID = p.id AND "
                              "p.[Device Name] = '" + device + "';"),
              "0");
  }
  const std::string before = SymbolPinsOfPartPins();
  // TO-92, 2N3904's package, has no drawing symbol.
  const std::string packageSymbol = "SELECT SymbolID, SymbolName FROM PackageNew WHERE Name = 'TO-92';";
  const std::string packageBefore = Value(database, packageSymbol);
  ASSERT_EQ(packageBefore, "-1|");
  const fs::path file = root / "back.pat";
  {
    kettrin::CDatabasePatch patch(app->PatchRestores());
    for (const std::string& device : devices) {
      skemora::CPartTemplate* part = app->RestorePartByName(*app->Sets().GetPartsSet(), device, true);
      ASSERT_NE(part, nullptr) << device;
      patch.AddPart(part);
    }
    patchAnswers.push_back(file.string());
    ASSERT_TRUE(patch.StoreToFile());
    patch.ReleaseProcessModelTypes();
  }
  {
    ConflictAnswers answers;
    Apply(file);
    EXPECT_EQ(answers.shown, 1);
  }
  for (const std::string& device : devices) EXPECT_EQ(PinsOffTheirSymbol(database, device), "") << device;
  EXPECT_EQ(SymbolPinsOfPartPins(), before);
  EXPECT_EQ(Value(database, packageSymbol), packageBefore);
}

// Kettrin as built, started in the test's folder with the arguments, closed by its exit timer
// (each message box it closes named on standard error).
int RunProgram(const fs::path& root, const QStringList& arguments, std::string& messages) {
  const fs::path program = root / "program" / "Kettrin";
  std::error_code ec;
  if (!fs::exists(program)) fs::create_hard_link(ZX_KETTRIN_PROGRAM, program, ec);
  if (ec) fs::copy_file(ZX_KETTRIN_PROGRAM, program);
  QProcess process;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("QT_QPA_PLATFORM", "offscreen");
  e.insert("XDG_CONFIG_HOME", QString::fromStdString((root / "xdg-config").string()));
  e.insert("XDG_STATE_HOME", QString::fromStdString((root / "xdg-state").string()));
  e.insert("XDG_DATA_HOME", QString::fromStdString((root / "xdg-data").string()));
  e.insert("KETTRIN_EXIT_AFTER_MS", "400");
  process.setProcessEnvironment(e);
  process.setWorkingDirectory(QString::fromStdString((root / "run").string()));
  process.start(QString::fromStdString(program.string()), arguments);
  EXPECT_TRUE(process.waitForFinished(60000));
  messages = process.readAllStandardError().toStdString();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The program's own database is a fresh copy of the starter; the patch holds RX from copy A.
TEST_F(PatchApplyTest, KettrinStartedWithThePatchPathAppliesItWithoutADialog) {
  const fs::path copyA = root / "A.mdb";
  fs::copy_file(root / "program" / "Parts_starter.mdb", copyA);
  Start();
  chosen.push_back(copyA.string());
  app->OnSelectDatabase();
  MakeCopyA();
  const fs::path file = root / "rx.pat";
  StorePatchOfA(file);
  app->ExitInstance();
  app.reset();
  fs::remove(database);
  fs::create_directories(root / "run");

  std::string messages;
  // In quotes the path names no file: nothing is applied.
  ASSERT_EQ(RunProgram(root, {QString::fromStdString("\"" + file.string() + "\"")}, messages), 0) << messages;
  ASSERT_TRUE(fs::exists(database)) << messages;
  EXPECT_EQ(Value(database, "SELECT count(*) FROM Parts WHERE [Device Name] = 'RX';"), "0");
  EXPECT_FALSE(fs::exists(root / "run" / kettrin::kMergeConflictsFile));

  ASSERT_EQ(RunProgram(root, {QString::fromStdString(file.string())}, messages), 0) << messages;
  EXPECT_EQ(Value(database,
                  "SELECT p.modelID = m.id, p.SymbolID = s.id FROM Parts p, SimModels m, Symbols s "
                  "WHERE p.[Device Name] = 'RX' AND m.Name = 'RX_model' AND s.[symbol name] = 'RX_sym';"),
            "1|1")
      << messages;
  EXPECT_TRUE(fs::exists(root / "run" / kettrin::kMergeConflictsFile));
  EXPECT_FALSE(fs::exists(root / "run" / kettrin::kErrorLogFile));
  EXPECT_NE(messages.find(std::string("message: ") + kettrin::kMergeConflictsWritten), std::string::npos) << messages;
}

}  // namespace
}  // namespace kettrin_test
