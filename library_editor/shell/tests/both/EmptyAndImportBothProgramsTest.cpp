// The library editor's "Empty this database" and its digital library import, chosen in its
// Special menu, then the schematic control on the same file: what is left is the imported
// models alone, and the control restores them by name with their pins and delays.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <set>
#include <string>

#include "../../../models/tests/LogicLibraryText.h"
#include "ControlTestSupport.h"
#include "KettrinAppFixture.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MaintenanceCommands.h"
#include "platform/Contexts.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/TModelPin.h"

namespace kettrin_test {
namespace {

using namespace kettrin::logic_library_text;
using platform::Answer;
using platform::testing::Messages;

// Runs two programs in turn on one database file: the editor empties it and imports a library of
// two models, SQL queries check the tables, and the schematic control restores both models by
// name. The editor is shut down and the shared contexts are reset before the control opens the
// file, so the models must come back from what was stored. The file chooser and the question box
// are answered by the test, so no dialog waits for a user.
class EmptyAndImportBothPrograms : public KettrinAppTest {};

// The Special menu's item of a command.
QAction* SpecialItem(kettrin::CMainFrame& frame, int id) {
  // Items carry their command id as text in the object name. The menu bar must hold a menu named
  // "Special"; an id without an item gives nullptr.
  for (QAction* item : frame.menuBar()->findChild<QMenu*>("Special")->actions())
    if (item->objectName() == QString::number(id)) return item;
  return nullptr;
}

TEST_F(EmptyAndImportBothPrograms, TheImportedModelsAreAllThatIsLeftAndTheControlRestoresThem) {
  Start();
  kettrin::CMainFrame* frame = app->Frame();
  ASSERT_NE(frame, nullptr);
  const fs::path file = root / "ttl.lib";
  // The unnamed stream closes at the end of the statement, so the library is complete on disk
  // before the import reads it.
  std::ofstream(file, std::ios::binary)
      << "ZXLogicModels\n1\n0\n0\n" << Counted("Legacy TTL") << Counted("two models") << "2\n0\n"
      << "0\n1\n" << DeviceEntry(58, "Legacy Nand", {"A", "B", "Y"}, 3) << "0\n2\n"
      << ClockedEntry(24, "Legacy DFF", 10, {"p0", "p1", "p2", "p3", "p4", "p5"}) << "0\n0\n0\n1\n";
  app->openFileChooser = [&file](const skemora::DatabaseFileRequest&) { return file.string(); };

  QAction* empty = SpecialItem(*frame, kettrin::kCommandEmptyDatabase);
  QAction* import = SpecialItem(*frame, kettrin::kCommandImportDigitalLibrary);
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(import, nullptr);
  Messages().Clear();
  // One answer is queued, for the question that emptying asks; the other expected message is the
  // import's notice.
  Messages().Script({Answer::Yes});
  // Emptying comes first, since the other order would remove the imported models as well.
  empty->trigger();
  import->trigger();
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{kettrin::kEmptyDatabaseQuestion, kettrin::kDigitalLibraryUploaded}));

  // The import fills these three tables, so they are left out of the zero check and examined by
  // model name below.
  const std::set<std::string> holding = {"SimModels", "DigitalModelPins", "Model Properties"};
  for (const std::string& table : kettrin::EmptiedTables()) {
    if (holding.count(table)) continue;
    EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM [" + table + "];"), "0\n") << table;
  }
  EXPECT_EQ(Sqlite(database, "SELECT group_concat(Name) FROM (SELECT Name FROM SimModels ORDER BY Name);"),
            "Legacy DFF,Legacy Nand\n");
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM DigitalModelPins WHERE modelName NOT IN ('Legacy DFF', 'Legacy Nand');"), "0\n");
  // Three pins of the Nand and six of the DFF make 9.
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM DigitalModelPins;"), "9\n");
  EXPECT_EQ(Sqlite(database, "SELECT count(*) FROM [Model Properties] WHERE ModelName NOT IN ('Legacy DFF', 'Legacy Nand');"), "0\n");
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();

  // Gives the control a settings folder apart from the editor's, and has to be set before the
  // control is created.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(600, 400);
  control->widget()->show();
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  // Cleared after the open, so the last check covers only messages raised while restoring.
  Messages().Clear();
  // The Nand keeps the pin names given in the library, while the DFF, given p0 to p5, comes back
  // with S, Ck, D, R, Q and Q'.
  const struct {
    const char* name;
    std::vector<std::string> pins;
  } models[] = {{"Legacy Nand", {"A", "B", "Y"}}, {"Legacy DFF", {"S", "Ck", "D", "R", "Q", "Q'"}}};
  for (const auto& model : models) {
    SCOPED_TRACE(model.name);
    std::unique_ptr<skemora::CBehavior> restored(skemora::App().RestoreBehaviorByName(model.name, true));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->title, model.name);
    std::vector<std::string> names;
    for (int k = 0; k < restored->pins.GetSize(); ++k) {
      auto* pin = dynamic_cast<skemora::TModelPin*>(restored->pins.GetAt(k));
      ASSERT_NE(pin, nullptr);
      names.push_back(pin->name);
      if (pin->direction == 1) {
        // The delays the file gave: 1 ns low to high at most, 6 ns high to low at least.
        EXPECT_DOUBLE_EQ(pin->delays.riseMax.GetDouble(), 1e-9);
        EXPECT_DOUBLE_EQ(pin->delays.fallMin.GetDouble(), 6e-9);
      }
    }
    // Compares the order of the pins as well as their names.
    EXPECT_EQ(names, model.pins);
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace kettrin_test
