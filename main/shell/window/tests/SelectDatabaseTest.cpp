/*
 * Drives the main form's database picker with a scripted file dialog and checks what a choice
 * reaches: the form's connection, the application's path, the embedded control and the parts
 * catalog. The fixture opens the form on a real parts database, so a refused or cancelled choice
 * can be compared with that first path. A good file must move all four; a missing file or one that
 * is no database must leave them as they were and report one message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "MainFormUnit.h"
#include "ScriptedDialogs.h"
#include "ShellFixture.h"
#include "common/PartsSchema.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TMainForm;

// Keeps the root passed to each load, so an empty list proves that the category tree was not
// reloaded.
struct RecordingCatalog final : zantrax::PartsCatalog {
  std::vector<std::string> loads;
  int refreshes = 0;
  void LoadCategoryTree(std::string_view root) override { loads.emplace_back(root); }
  void RefreshPartsBrowser() override { ++refreshes; }
};

// Looks the id up by name so that the tests follow the dispatch table's numbering; -1 means the
// table has no such row.
platform::automation::DispId SetDatabaseId() {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == "SetDatabase") return row.id;
  return -1;
}

class SelectDatabase : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    first = MakeDatabase("first.mdb");
    // The path must be in the settings before the form is built, because the form is expected to
    // have that database open once shown.
    platform::Settings(settingsPath)
        .SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName", first);
    form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->partsCatalog = &catalog;
    form->show();
    ASSERT_TRUE(Messages().messages.empty());
    ASSERT_TRUE(form->m_database.IsOpen());
    ASSERT_EQ(factory->controls().size(), 1u);
    control = factory->controls()[0];
    // Drops the calls made during start-up, so the tests count only what the click sends.
    control->ClearCalls();
  }
  void TearDown() override {
    // The form holds a pointer to the catalog, which is declared later and would otherwise be
    // destroyed first.
    form.reset();
    ShellWorld::TearDown();
  }
  std::string MakeDatabase(const std::string& name) {
    const std::string path = (TestDir() / name).string();
    // Removes what an earlier run left, so the database is created at a free path.
    std::filesystem::remove(path);
    platform::db::Database db;
    common::CreatePartsDatabase(db, path);
    return path;
  }
  // The connection still answers a query on the parts schema.
  void ExpectConnectionTo(const std::string& path) {
    EXPECT_TRUE(form->m_database.IsOpen());
    EXPECT_EQ(form->m_database.Path(), path);
    EXPECT_FALSE(form->m_database.TableNames().empty());
  }

  std::string first;
  std::unique_ptr<TMainForm> form;
  RecordingCatalog catalog;
  ScriptedDialogs dialogs;
  platform::automation::ScriptedControl* control = nullptr;
};

TEST_F(SelectDatabase, AMissingFileIsReportedAndChangesNothing) {
  dialogs.answers = {(TestDir() / "gone" / "none.mdb").string()};
  form->SelectDatabase1Click();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].request.filter, "Access Database (*.mdb)|*.mdb");
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "mdb");
  EXPECT_EQ(dialogs.calls[0].request.fileName, first);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(
      Messages().Last().text,
      "File cannot be found.\n\nThe file might have been renamed or deleted since last used.");
  EXPECT_EQ(form->app().m_databasePath, first);
  ExpectConnectionTo(first);
  EXPECT_TRUE(control->CallsOf(SetDatabaseId()).empty());
  EXPECT_TRUE(catalog.loads.empty());
}

TEST_F(SelectDatabase, APartsDatabaseMovesTheControlTheProgramAndTheTree) {
  const std::string second = MakeDatabase("second.mdb");
  dialogs.answers = {second};
  form->SelectDatabase1Click();
  // The streamed text is evaluated only on failure, when there is a last message to read.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Last().text;
  const auto calls = control->CallsOf(SetDatabaseId());
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(calls[0].args[0].text(), second);
  EXPECT_EQ(form->app().m_databasePath, second);
  ExpectConnectionTo(second);
  EXPECT_EQ(catalog.loads, std::vector<std::string>{"root"});
  EXPECT_EQ(catalog.refreshes, 1);
}

TEST_F(SelectDatabase, AFileThatIsNoDatabaseKeepsTheOldConnectionEverywhere) {
  const std::string text = (TestDir() / "notes.mdb").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // form tries the file.
  std::ofstream(text) << "These are notes, not a parts database.\n";
  dialogs.answers = {text};
  form->SelectDatabase1Click();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().caption, "Error");
  EXPECT_FALSE(Messages().Last().text.empty());
  EXPECT_EQ(form->app().m_databasePath, first);
  ExpectConnectionTo(first);
  // The control was never told to let go of its database.
  EXPECT_TRUE(control->CallsOf(SetDatabaseId()).empty());
  EXPECT_TRUE(catalog.loads.empty());
}

TEST_F(SelectDatabase, CancelOrNoProjectDoesNothing) {
  form->SelectDatabase1Click();  // cancelled: no answer
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(form->app().m_databasePath, first);
  // No project: none is active and no tabbed window is in use to give one.
  form->app().GetWorkspace()->SetActiveProject(nullptr, false);
  form->app().m_activeProjectForm = nullptr;
  // Forgets the cancelled dialog above, so the final check covers the second click alone.
  dialogs.calls.clear();
  form->SelectDatabase1Click();
  EXPECT_TRUE(dialogs.calls.empty());
}

}  // namespace
}  // namespace zxtest
