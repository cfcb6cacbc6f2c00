// The Database Patch Setup dialog through the program's commands: "&Create database patch
// file..." (32830), "Edit existing database patch file..." (32864) and "Create Digital Database
// Patch..." (32893) triggered in the started library editor's main frame on a copy of the
// starter database, the dialog driven with QTest while it is up, the choosers and the patch
// file dialogs answered by the test, the files read back.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "KettrinAppFixture.h"
#include "kettrin/DatabasePatch.h"
#include "kettrin/MainFrame.h"
#include "kettrin/PatchSetupDlg.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin_test {
namespace {

using Dlg = kettrin::CPatchSetupDlg;
using Names = std::vector<std::string>;

// The fixture answers the program's dialogs from queues. A test fills each queue in the order the
// dialogs will ask, and a queue that has run out stands for the user pressing Cancel.
class PatchSetupTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    kettrin::PatchFileDialogs() = [this](const kettrin::PatchFileRequest& request) -> std::optional<std::string> {
      // Recorded before an answer is looked up, so a cancelled file dialog counts in patchRequests
      // too.
      patchRequests.push_back(request);
      if (patchAnswers.empty()) return std::nullopt;
      std::string answer = patchAnswers.front();
      patchAnswers.pop_front();
      return answer;
    };
    kettrin::PatchChoosers& choosers = kettrin::PatchSetupChoosers();
    // Drops whatever choosers were installed before; the two set below capture this fixture, which
    // is why TearDown clears them again.
    choosers = {};
    choosers.devices = [this](QWidget*, std::vector<skemora::CPartTemplate*>& chosen) {
      ++chooserRuns;
      if (deviceAnswers.empty()) return false;
      const std::string name = deviceAnswers.front();
      deviceAnswers.pop_front();
      // An empty name is a cancel that can be queued between other answers. It has already been
      // taken off the queue here, so the next run of the chooser gets the name after it.
      if (name.empty()) return false;
      chosen.push_back(app->RestorePartByName(*app->Sets().GetPartsSet(), name, true));
      return chosen.back() != nullptr;
    };
    choosers.symbols = [this](QWidget*, std::vector<skemora::CSymbolTemplate*>& chosen) {
      ++chooserRuns;
      if (symbolAnswers.empty()) return false;
      chosen.push_back(app->RestoreSymbolByName(symbolAnswers.front(), true));
      symbolAnswers.pop_front();
      return chosen.back() != nullptr;
    };
  }
  void TearDown() override {
    // Both hooks outlive the test object and hold its this pointer, so they are emptied before the
    // base fixture is taken down.
    kettrin::PatchFileDialogs() = nullptr;
    kettrin::PatchSetupChoosers() = {};
    KettrinAppTest::TearDown();
  }

  // Triggers the frame's command; while the setup dialog is up the script drives it and must
  // end it (OK or Cancel). False when no dialog came up.
  bool RunCommand(int id, const std::function<void(Dlg&)>& script) {
    kettrin::CMainFrame* frame = app->Frame();
    EXPECT_NE(frame, nullptr);
    if (!frame) return false;
    // The enabled state read below is that of the last refresh, so it is brought up to date first.
    frame->RefreshCommandStates();
    QAction* item = frame->Action(id);
    EXPECT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // The script cannot simply follow trigger(), which does not return while the modal dialog is
    // up. The timer ticks inside the dialog's own event loop, finds the dialog there and runs the
    // script. The locals captured by reference stay valid because trigger() comes back before this
    // function ends.
    bool shown = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = dynamic_cast<Dlg*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible() || shown) return;
      // Flag and timer are both settled before the script runs, so a tick delivered while the
      // script is working cannot start it a second time.
      shown = true;
      timer.stop();
      script(*dialog);
      // A script that leaves the dialog open, for instance after a failed Click, would otherwise
      // keep trigger() waiting forever.
      if (dialog->isVisible()) dialog->reject();
    });
    timer.start();
    item->trigger();
    return shown;
  }

  static void Click(Dlg& dialog, int id) {
    // A button's object name is its control id in decimal, so id 1 looks for "1" (OK) and id 2 for
    // "2" (Cancel). The ASSERT leaves Click alone; the calling script goes on with its next step.
    auto* button = dialog.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // The seven lists' names, in the order of the patch's lists.
  static std::vector<Names> Lists(Dlg& dialog) {
    // The tests index the result by this order: 0 is the parts, 2 the symbols, 6 the packages.
    std::vector<Names> lists;
    for (int id : {Dlg::kPartList, Dlg::kSimModelList, Dlg::kSymbolList, Dlg::kProcessModelList,
                   Dlg::kProcessModelTypeList, Dlg::kParamSubTypeList, Dlg::kPackageList})
      lists.push_back(dialog.Names(id));
    return lists;
  }

  // A patch file's names, list by list, as a fresh patch reads it.
  static std::vector<Names> FileLists(const fs::path& file) {
    // Reading by path goes round the file dialog hook, so neither patchAnswers nor patchRequests
    // changes. The lists then come from a dialog that is never shown, which gives them the same
    // form as those taken from a running one.
    auto read = std::make_unique<kettrin::CDatabasePatch>();
    std::string error;
    EXPECT_TRUE(read->RestoreFromPath(file.string(), &error)) << error;
    Dlg dialog;
    dialog.SetPatch(std::move(read));
    dialog.RefreshLists();
    return Lists(dialog);
  }

  std::deque<std::string> patchAnswers;
  std::vector<kettrin::PatchFileRequest> patchRequests;
  std::deque<std::string> deviceAnswers;
  std::deque<std::string> symbolAnswers;
  int chooserRuns = 0;
};

// What adding 1N4148 alone brings in, in the order of Lists(): the part, its model, its symbol
// DIODE, process model d1n4148 of type D, no parameterised subtype, and package DO-35.
const std::vector<Names> kDiodeLists = {{"1N4148"}, {"1N4148"}, {"DIODE"}, {"d1n4148"}, {"D"}, {}, {"DO-35"}};

TEST_F(PatchSetupTest, AddPartFillsItsDependencyListsOnceAndACancelledChooserChangesNothing) {
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  std::vector<std::vector<Names>> seen;
  // One answer for each click on Add: the part, the same part again, then a cancel.
  deviceAnswers = {"1N4148", "1N4148", ""};
  ASSERT_TRUE(RunCommand(32830, [&](Dlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Database Patch Setup");
    seen.push_back(Lists(dialog));
    Click(dialog, Dlg::kAddPart);
    seen.push_back(Lists(dialog));
    Click(dialog, Dlg::kAddPart);  // the same part again
    seen.push_back(Lists(dialog));
    Click(dialog, Dlg::kAddPart);  // cancelled
    seen.push_back(Lists(dialog));
    EXPECT_FALSE(dialog.stored);
    Click(dialog, 2);
  }));
  // Asserted before the indexing below, since a script cut short would leave fewer snapshots.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::vector<Names>(7));
  EXPECT_EQ(seen[1], kDiodeLists);
  EXPECT_EQ(seen[2], kDiodeLists);
  EXPECT_EQ(seen[3], kDiodeLists);
  // Three runs prove that the second and third click did reach the chooser, so the unchanged lists
  // are the dialog's doing.
  EXPECT_EQ(chooserRuns, 3);
  EXPECT_TRUE(patchRequests.empty()) << "Cancel writes nothing";
}

TEST_F(PatchSetupTest, StoreThenOkWritesOnceAndAnAddOrACancelledSaveMakesOkAskAgain) {
  Start();
  const fs::path first = root / "first.pat";
  const fs::path second = root / "second.pat";
  // Store, then OK: one file, no second request.
  deviceAnswers = {"1N4148"};
  // A single answer: if OK asked again, the request would be recorded and make the count below 2.
  patchAnswers = {first.string()};
  ASSERT_TRUE(RunCommand(32830, [&](Dlg& dialog) {
    Click(dialog, Dlg::kAddPart);
    Click(dialog, Dlg::kStore);
    EXPECT_TRUE(dialog.stored);
    Click(dialog, 1);
  }));
  ASSERT_EQ(patchRequests.size(), 1u);
  EXPECT_TRUE(patchRequests[0].save);
  EXPECT_EQ(FileLists(first), kDiodeLists);

  // An add after the Store: OK asks for a file again.
  patchRequests.clear();
  deviceAnswers = {"1N4148", "LM741CN"};
  // Store takes the first path and OK the second, so second.pat shows what the patch held after
  // the later add.
  patchAnswers = {first.string(), second.string()};
  ASSERT_TRUE(RunCommand(32830, [&](Dlg& dialog) {
    Click(dialog, Dlg::kAddPart);
    Click(dialog, Dlg::kStore);
    Click(dialog, Dlg::kAddPart);
    EXPECT_FALSE(dialog.stored);
    Click(dialog, 1);
  }));
  ASSERT_EQ(patchRequests.size(), 2u);
  const std::vector<Names> both = FileLists(second);
  EXPECT_EQ(both[0], (Names{"1N4148", "LM741CN"}));

  // A cancelled Save dialog: OK asks again, and its file holds the patch.
  patchRequests.clear();
  deviceAnswers = {"1N4148"};
  // The earlier steps wrote this file. With it gone, the lists read at the end can come only from
  // this step's OK.
  fs::remove(first);
  ASSERT_TRUE(RunCommand(32830, [&](Dlg& dialog) {
    Click(dialog, Dlg::kAddPart);
    Click(dialog, Dlg::kStore);  // no answer: cancelled
    EXPECT_FALSE(dialog.stored);
    // Queued inside the script, after Store has found the queue empty; set any earlier, Store
    // would have taken it.
    patchAnswers = {first.string()};
    Click(dialog, 1);
  }));
  EXPECT_EQ(patchRequests.size(), 2u);
  EXPECT_EQ(FileLists(first), kDiodeLists);
}

TEST_F(PatchSetupTest, RestoreReplacesThePatchAndWithTheOpenDialogCancelledEmptiesEveryList) {
  Start();
  const fs::path file = root / "diode.pat";
  {
    kettrin::CDatabasePatch patch(app->PatchRestores());
    patch.AddPart(app->RestorePartByName(*app->Sets().GetPartsSet(), "1N4148", true));
    // Written by path, so this preparation leaves no entry in patchRequests.
    ASSERT_TRUE(patch.StoreToPath(file.string()));
    patch.ReleaseProcessModelTypes();
  }
  deviceAnswers = {"LM741CN"};
  // The first Restore takes the path and the second finds the queue empty, which cancels its Open
  // dialog.
  patchAnswers = {file.string()};
  std::vector<Names> fromFile, cancelled;
  ASSERT_TRUE(RunCommand(32830, [&](Dlg& dialog) {
    Click(dialog, Dlg::kAddPart);
    Click(dialog, Dlg::kRestore);
    fromFile = Lists(dialog);
    Click(dialog, Dlg::kRestore);  // cancelled
    cancelled = Lists(dialog);
    EXPECT_FALSE(dialog.stored);
    Click(dialog, 2);
  }));
  EXPECT_EQ(fromFile, kDiodeLists) << "the part added before is gone with the old patch";
  EXPECT_EQ(cancelled, std::vector<Names>(7));
  ASSERT_EQ(patchRequests.size(), 2u);
  EXPECT_FALSE(patchRequests[0].save);
}

TEST_F(PatchSetupTest, EditReadsThePatchFileAndOkWritesItOnceWithTheAddedSymbol) {
  Start();
  const fs::path file = root / "edit.pat";
  {
    kettrin::CDatabasePatch patch(app->PatchRestores());
    patch.AddPart(app->RestorePartByName(*app->Sets().GetPartsSet(), "1N4148", true));
    ASSERT_TRUE(patch.StoreToPath(file.string()));
    patch.ReleaseProcessModelTypes();
  }
  // The same path twice: the command opens the file with the first before the dialog's lists are
  // read, and OK saves over it with the second.
  patchAnswers = {file.string(), file.string()};
  symbolAnswers = {"OPAMP5"};
  std::vector<Names> shown;
  ASSERT_TRUE(RunCommand(32864, [&](Dlg& dialog) {
    shown = Lists(dialog);
    Click(dialog, Dlg::kAddSymbol);
    Click(dialog, 1);
  }));
  EXPECT_EQ(shown, kDiodeLists);
  ASSERT_EQ(patchRequests.size(), 2u);
  EXPECT_FALSE(patchRequests[0].save);
  EXPECT_TRUE(patchRequests[1].save);
  // Index 2 is the symbol list: DIODE came with the part in the file, OPAMP5 from the chooser.
  EXPECT_EQ(FileLists(file)[2], (Names{"DIODE", "OPAMP5"}));
}

// The starter's logic parts carry digital models; its analog parts and a row without a device
// name stay out.
TEST_F(PatchSetupTest, TheDigitalPatchHoldsTheDigitalPartsWithADeviceName) {
  // Added to the starter before Start(), so that the database the program copies from it has the
  // row. It shares the Nand's model, which leaves the empty name as what keeps it out of the
  // patch.
  Sqlite(root / "program" / "Parts_starter.mdb", "INSERT INTO Parts ([Device Name], modelID, SymbolID, CategoryID) "
                   "SELECT '', modelID, SymbolID, CategoryID FROM Parts WHERE [Device Name] = 'LS 00/4 2-input Nand';");
  Start();
  const fs::path file = root / "digital.pat";
  patchAnswers = {file.string()};
  kettrin::CMainFrame* frame = app->Frame();
  frame->RefreshCommandStates();
  ASSERT_TRUE(frame->Action(32893)->isEnabled());
  // Triggered directly and not through RunCommand, as this command brings up no setup dialog to
  // drive, just the Save dialog that the hook answers.
  frame->Action(32893)->trigger();
  ASSERT_EQ(patchRequests.size(), 1u);
  EXPECT_TRUE(patchRequests[0].save);

  kettrin::CDatabasePatch read;
  std::string error;
  ASSERT_TRUE(read.RestoreFromPath(file.string(), &error)) << error;
  Names names;
  for (skemora::CPartTemplate* part : read.parts) {
    ASSERT_NE(part, nullptr);
    names.push_back(part->deviceName);
    // The part is restored afresh from the database, so IsDigital() is asked of the stored record
    // and not of the copy read from the patch.
    std::unique_ptr<skemora::CPartTemplate> stored(
        app->RestorePartByName(*app->Sets().GetPartsSet(), part->deviceName, true));
    ASSERT_NE(stored, nullptr) << part->deviceName;
    EXPECT_TRUE(stored->IsDigital()) << part->deviceName;
  }
  read.ReleaseProcessModelTypes();
  // Counts instead of searching, so a part stored twice fails as well.
  auto holds = [&](const std::string& name) { return std::count(names.begin(), names.end(), name); };
  EXPECT_EQ(holds("LS 00/4 2-input Nand"), 1);
  EXPECT_EQ(holds("Clock"), 1);
  EXPECT_EQ(holds(""), 0);
  EXPECT_EQ(holds("1N4148"), 0);
  EXPECT_EQ(holds("LM741CN"), 0);
  // The file reads back into the dialog's lists (the parameterised definitions it holds are
  // shared with their models' records).
  EXPECT_EQ(FileLists(file)[0].size(), names.size());
}

TEST_F(PatchSetupTest, TheDigitalPatchOfADatabaseWithoutDigitalPartsIsEmptyAfterTheSaveDialog) {
  // Leaves 1N4148, an analog part, so the command has a part to look at but none to take.
  Sqlite(root / "program" / "Parts_starter.mdb", "DELETE FROM Parts WHERE [Device Name] <> '1N4148';");
  Start();
  const fs::path file = root / "digital.pat";
  patchAnswers = {file.string()};
  app->Frame()->RefreshCommandStates();
  app->Frame()->Action(32893)->trigger();
  // The file is asked for even when there is nothing to put in it, and a readable patch with seven
  // empty lists is written.
  ASSERT_EQ(patchRequests.size(), 1u);
  EXPECT_EQ(FileLists(file), std::vector<Names>(7));
}

}  // namespace
}  // namespace kettrin_test
