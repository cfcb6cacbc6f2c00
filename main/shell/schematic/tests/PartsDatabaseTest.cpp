// The parts database module in the program as it starts: the data module the main window
// makes, the category tree its start-up builds from the starter parts database, category
// filters run on it, and Select Database moving both to another file.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MainFormUnit.h"
#include "ScriptedDialogs.h"
#include "ShellFixture.h"
#include "RealControlFixture.h"
#include "common/StarterDatabase.h"
#include "platform/Settings.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::db::Condition;
using platform::testing::Messages;
using zantrax::CCategory;
using zantrax::TDataModule1;

// Keeps the order of the children, so the tests that compare the result check the positions in the
// tree as well as the names. A null node gives an empty list: a category that FindByName misses
// then shows up as a failed comparison, not a crash.
std::vector<std::string> ChildNames(const CCategory* node) {
  std::vector<std::string> names;
  if (node)
    for (const CCategory* child : node->children) names.push_back(child->name);
  return names;
}

// Every node of the tree, the root first.
std::vector<const CCategory*> Nodes(const CCategory* root) {
  std::vector<const CCategory*> nodes;
  if (root) nodes.push_back(root);
  // The vector is both the result and the queue, so the walk goes level by level. It runs by index
  // because each push_back may move the storage, which would break an iterator or a range-for over
  // nodes.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (const CCategory* child : nodes[i]->children) nodes.push_back(child);
  return nodes;
}

// The device names the set selects under the condition, sorted.
std::vector<std::string> Selected(zantrax::TADOTable& set, const Condition& condition) {
  // The condition must be in place before the rows are fetched: an open set needs the Requery to
  // take it up, a closed one fetches with it in Open. The set is left open, standing at its end,
  // with the condition still stored in it.
  set.m_filter = condition;
  if (set.IsOpen())
    set.Requery();
  else
    set.Open();
  std::vector<std::string> names;
  for (; !set.IsEOF(); set.MoveNext()) names.push_back(set.GetText("Device Name"));
  std::sort(names.begin(), names.end());
  return names;
}

// The menu item of the main window's menu bar with this text; null when there is none.
QAction* MenuItem(QWidget* window, const QString& text) {
  std::vector<QAction*> walk;
  if (auto* bar = window->findChild<QMenuBar*>())
    for (QAction* top : bar->actions()) walk.push_back(top);
  // Grows the list while walking it, as Nodes does, so submenus at any depth are reached. The text
  // must match exactly, with its "&" and its trailing dots.
  for (std::size_t i = 0; i < walk.size(); ++i) {
    if (walk[i]->text() == text) return walk[i];
    if (QMenu* menu = walk[i]->menu())
      for (QAction* item : menu->actions()) walk.push_back(item);
  }
  return nullptr;
}

// Whether the process still holds the file open.
bool HeldOpen(const fs::path& file) {
  std::error_code ec;
  // The links under /proc/self/fd hold resolved paths, so the file's path is resolved too before
  // the two are compared. The file must still exist for that, which is why callers ask before they
  // remove it.
  const fs::path target = fs::canonical(file, ec);
  for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code ignored;
    if (fs::read_symlink(fd.path(), ignored) == target) return true;
  }
  return false;
}

// Listed in tree order, since it is compared with the ordered result of ChildNames.
const std::vector<std::string> kAnalogChildren = {
    "Passive",    "Sources", "Controlled sources", "Switches", "Protection",
    "Meters",     "Macro-models", "Active"};

// The program started with the real control on a copy of the starter parts database the build
// made, which its settings name.
class StarterPartsDatabase : public RealProgram {
 protected:
  // Gives each test its own database and settings file, named after the test, so one test may
  // delete or replace its database without touching another's. The path has to be in the settings
  // before the form is made, because start-up opens the database they name. A fatal failure here
  // keeps the test body from running.
  void SetUp() override {
    QtApp();
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path starter = QCoreApplication::applicationDirPath().toStdString() + "/" +
                             common::kStarterDatabaseName;
    ASSERT_TRUE(fs::exists(starter)) << starter;
    database = TestDir() / (name + ".mdb");
    fs::copy_file(starter, database, fs::copy_options::overwrite_existing);
    settingsPath = (TestDir() / (name + ".ini")).string();
    // Settings left by an earlier run would otherwise carry over into this start.
    fs::remove(settingsPath);
    platform::Settings(settingsPath)
        .SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName",
                   database.string());
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                settingsPath);
    form->show();
    ASSERT_EQ(form->m_database.Path(), database.string());
    // The front() of an empty list would be undefined, but the streamed part is evaluated only
    // when the assertion fails, and then there is a message.
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  zantrax::CCategoryTree& Tree() { return app().m_categoryTree; }
  fs::path database;
};

// Also pins down ownership: the module is a child of the form and works on the form's own database
// object, compared by address, so destroying the form must end the module and reset the global
// pointer to null.
TEST_F(StarterPartsDatabase, StartUpMakesTheModuleAndBuildsTheStarterTree) {
  TDataModule1* module = zantrax::DataModule1();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->parent(), form.get());
  EXPECT_TRUE(module->IsConnected());
  EXPECT_EQ(&module->ADOConnection1, &form->m_database);

  const CCategory* root = Tree().GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "root");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Analog", "Digital"}));
  EXPECT_EQ(ChildNames(Tree().FindByName("Analog")), kAnalogChildren);
  EXPECT_EQ(ChildNames(Tree().FindByName("Active")),
            (std::vector<std::string>{"Diodes", "Transistors", "Op-amps"}));
  EXPECT_EQ(ChildNames(Tree().FindByName("Passive")),
            (std::vector<std::string>{"Resistor", "Capacitor", "Inductor"}));
  EXPECT_EQ(ChildNames(Tree().FindByName("Digital")),
            (std::vector<std::string>{"Gates", "Flip Flops", "Adders", "Digital Comparator",
                                      "Digital Buffers", "Memory", "Ports", "Input Devices",
                                      "Displays", "Buses", "Miscellaneous"}));
  // Every category gives its own ID back through its path.
  const std::vector<const CCategory*> nodes = Nodes(root);
  // The root, Analog and Digital make 3; Analog's 8 children, the 3 each under Active and Passive
  // and Digital's 11 bring it to 28. A category hung anywhere else in the tree would change the
  // sum.
  EXPECT_EQ(nodes.size(), 28u);
  for (const CCategory* node : nodes) {
    const int id = node->ID;
    EXPECT_EQ(zantrax::CategoryIDFromPath(zantrax::CategoryPathFromID(id)), id) << node->name;
    EXPECT_EQ(zantrax::GetCategoryName(id), node->name);
  }
  // A path joins the names with colons and leaves out the root.
  EXPECT_EQ(zantrax::CategoryPathFromID(Tree().FindByName("Gates")->ID), "Digital:Gates");

  // Everything taken from the tree above, root and nodes included, must not be used after this.
  form.reset();
  EXPECT_EQ(zantrax::DataModule1(), nullptr);
}

TEST_F(StarterPartsDatabase, TheAnalogFilterSelectsTheAnalogPartsOfTheListing) {
  const CCategory* analog = Tree().FindByName("Analog");
  ASSERT_NE(analog, nullptr);
  // Analog itself, its 8 children and the 3 each under Active and Passive are the fifteen; the
  // counter ends one below that.
  int counter = 0;
  (void)zantrax::BuildCategoryClause(*analog, {}, counter);
  // Fifteen categories: too many for an OR of each, so the filter leaves out the others.
  EXPECT_EQ(counter, 14);
  const zantrax::CategoryClause filter = zantrax::CategoryFilter(analog, {});
  // A reverse search limited to position 0 can match only at the start, so the result 0 means the
  // text begins with this clause.
  EXPECT_EQ(filter.text.rfind("(CategoryID <> ", 0), 0u) << filter.text;
  const int gates = Tree().FindByName("Gates")->ID;
  EXPECT_NE(filter.text.find("(CategoryID <> " + std::to_string(gates) + ")"), std::string::npos)
      << filter.text;

  // The listing's parts but those of the digital leaves.
  const std::vector<std::string> digital = ChildNames(Tree().FindByName("Digital"));
  std::vector<std::string> want;
  std::ifstream listing(fs::path(ZX_STARTER_SOURCE) / "listing.txt");
  ASSERT_TRUE(listing.good());
  for (std::string line; std::getline(listing, line);) {
    // A line is a category, a comma and a device name. Only the first comma splits it, so a device
    // name may contain more; lines without one are skipped.
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    if (std::find(digital.begin(), digital.end(), line.substr(0, comma)) == digital.end())
      want.push_back(line.substr(comma + 1));
  }
  std::sort(want.begin(), want.end());
  // Without this a nearly empty listing could agree with a filter that selects next to nothing.
  ASSERT_GT(want.size(), 30u);
  EXPECT_EQ(Selected(zantrax::DataModule1()->ADOTableParts, filter.condition), want);
}

TEST_F(StarterPartsDatabase, SelectDatabaseMovesTheModuleAndTheTreeToTheOtherFile) {
  TDataModule1& module = *zantrax::DataModule1();
  // Leaves ADOTableParts1 open with the "R*" condition, so the switch below meets a set that is in
  // use and filtered.
  EXPECT_GT(Selected(module.ADOTableParts1, Condition::Like("Device Name", "R*")).size(), 0u);
  module.ADOTableCategory.Open();

  const fs::path other = TestDir() / "tubes.mdb";
  fs::remove(other);
  {
    // The block closes this connection before the program opens the file. Of the three parts only
    // Resistor_tube fits "R*", which lets the reading at the end tell whether the old condition
    // survived the switch.
    platform::db::Database db;
    common::CreatePartsDatabase(db, other.string());
    db.ExecuteDefinition(
        "INSERT INTO categories (id, name) VALUES (1, 'Root'), (2, 'Tubes');"
        "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0);"
        "INSERT INTO Parts ([Device Name], CategoryID) VALUES ('12AX7', 2), ('EL84', 2), "
        "('Resistor_tube', 2);");
  }
  ASSERT_TRUE(HeldOpen(database));
  QAction* item = MenuItem(form.get(), "Select &Database...");
  ASSERT_NE(item, nullptr);
  {
    ScriptedDialogs dialogs;
    // The answer has to be queued before the trigger, which runs the command and its file dialog
    // before it returns.
    dialogs.answers = {other.string()};
    item->trigger();
    ASSERT_EQ(dialogs.calls.size(), 1u);
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(form->m_database.Path(), other.string());

  // Every set was closed; the tree's build opened its two again, on the new file.
  for (const auto& row : TDataModule1::DataSets()) {
    // Each row holds a pointer to a member of the module; the sets are then told apart by address.
    const zantrax::TADOTable& set = module.*row.set;
    const bool readByTheTree =
        &set == &module.ADOTableCategory || &set == &module.ADOTableCategoryRelations;
    EXPECT_EQ(set.IsOpen(), readByTheTree) << row.name;
  }
  EXPECT_EQ(module.ADOTableCategory.GetRecordCount(), 2);
  EXPECT_EQ(module.ADOTableCategoryRelations.GetRecordCount(), 1);
  EXPECT_EQ(ChildNames(Tree().GetRoot()), std::vector<std::string>{"Tubes"});
  EXPECT_EQ(Tree().FindByName("Analog"), nullptr);
  EXPECT_EQ(Nodes(Tree().GetRoot()).size(), 2u);

  // Opened with no condition set here: all three names must come back, where a leftover "R*" would
  // give Resistor_tube alone.
  module.ADOTableParts1.Open();
  std::vector<std::string> rows;
  for (; !module.ADOTableParts1.IsEOF(); module.ADOTableParts1.MoveNext())
    rows.push_back(module.ADOTableParts1.GetText("Device Name"));
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"12AX7", "EL84", "Resistor_tube"}));
  EXPECT_EQ(module.DataSourceParts1.rowCount(), 3);

  // Nothing holds the first file any more: it can go at once.
  EXPECT_FALSE(HeldOpen(database));

  // Linux lets an open file be removed, so this alone would not prove it was released; the
  // HeldOpen check before it does.
  EXPECT_TRUE(fs::remove(database));
}

// The program started with its scripted control on a database path of the test's.
class PartsDatabaseStart : public ShellWorld {
 protected:
  // Asserts nothing about the outcome, because some tests start on a file that cannot be opened.
  // The caller owns the form and must keep it for as long as it uses the module or the tree.
  std::unique_ptr<zantrax::TMainForm> Start(const fs::path& database) {
    platform::Settings(settingsPath)
        .SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName",
                   database.string());
    auto form =
        std::make_unique<zantrax::TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    return form;
  }
};

// With the tables there but no categories, the tree still gets a root of its own, with ID -1 and
// no children. That differs from a database that fails to open, where GetRoot gives null.
TEST_F(PartsDatabaseStart, ADatabaseOfTheSchemaGivesATreeOfItsOwnRoot) {
  const fs::path path = TestDir() / "schema only.mdb";
  fs::remove(path);
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, path.string());
  }
  auto form = Start(path);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_NE(zantrax::DataModule1(), nullptr);
  EXPECT_EQ(zantrax::DataModule1()->parent(), form.get());
  const CCategory* root = form->app().m_categoryTree.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ID, -1);
  EXPECT_EQ(root->name, "root");
  EXPECT_TRUE(root->children.empty());
}

TEST_F(PartsDatabaseStart, AnUnopenableDatabaseWarnsAndLeavesTheTreeEmpty) {
  const fs::path broken = TestDir() / "notes.mdb";
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // program starts.
  std::ofstream(broken) << "not a parts database\n";
  auto form = Start(broken);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, zantrax::kDatabaseOpenFailed);
  EXPECT_EQ(Messages().Last().caption, "Warning");
  // The module is made even when the database fails to open, so code that uses it has to ask
  // IsConnected and not just test the pointer.
  ASSERT_NE(zantrax::DataModule1(), nullptr);
  EXPECT_FALSE(zantrax::DataModule1()->IsConnected());
  EXPECT_EQ(form->app().m_categoryTree.GetRoot(), nullptr);
  EXPECT_EQ(zantrax::CategoryIDFromPath(""), -1);
  // Start-up went on: the first project is there.
  EXPECT_EQ(form->app().GetWorkspace()->GetProjectCount(), 1);
}

// Both files start out alike, then the second loses its relations table. It still opens as a
// database, so the failure comes only when the tree is read, and it is reported as "Error" where a
// failed opening gives "Warning".
TEST_F(PartsDatabaseStart, ATreeThatCannotBeReadIsReportedAndTheOldOneKept) {
  const fs::path first = TestDir() / "with tree.mdb";
  const fs::path broken = TestDir() / "no relations.mdb";
  for (const fs::path& path : {first, broken}) {
    fs::remove(path);
    platform::db::Database db;
    common::CreatePartsDatabase(db, path.string());
    db.ExecuteDefinition("INSERT INTO categories (id, name) VALUES (1, 'Root'), (2, 'Analog');");
  }
  {
    platform::db::Database db;
    db.Open(broken.string());
    db.DropTable("category parents");
  }
  auto form = Start(first);
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const CCategory* root = form->app().m_categoryTree.GetRoot();
  ASSERT_NE(root, nullptr);
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {broken.string()};
    form->SelectDatabase1Click();
  }
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().caption, "Error");
  // The database has already moved to the new file although its tree could not be read, so path
  // and tree now belong to different files.
  EXPECT_EQ(form->m_database.Path(), broken.string());
  // Compares the pointer with the one taken before the switch: the very same root object must
  // still be in place, not an equal copy, so pointers into the old tree stay valid after a failed
  // build.
  EXPECT_EQ(form->app().m_categoryTree.GetRoot(), root);
  // Neither file gives category 2 a parent row, and its path is then just its own name.
  EXPECT_EQ(zantrax::CategoryPathFromID(2), "Analog");
}

}  // namespace
}  // namespace zxtest
