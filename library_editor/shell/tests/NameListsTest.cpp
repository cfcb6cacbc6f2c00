// The application's name lists, category paths and combo boxes on real parts database files:
// a small file made by the schema code with a known category tree, and the build's starter.
#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "common/CategorySets.h"
#include "common/ModelTextSets.h"
#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"
#include "skemora/StarterBuilder.h"

namespace kettrin_test {
namespace {

namespace db = platform::db;
using Names = std::vector<std::string>;

// root [1]; Analog [2] < root; Components [3] < Analog; Passive [4] < Components;
// Resistors [5] < Passive; Analog [6] < Analog; Digital [7] < root; Misc [8] < root;
// Resistors [9] < Misc; Loose [10] without a link.
constexpr const char* kCategoryRows =
    "INSERT INTO categories (id, name, bCategory) VALUES (1,'root',1),(2,'Analog',1),"
    "(3,'Components',1),(4,'Passive',1),(5,'Resistors',1),(6,'Analog',1),(7,'Digital',1),"
    "(8,'Misc',1),(9,'Resistors',1),(10,'Loose',1);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (1,2,0),(2,3,0),"
    "(3,4,0),(4,5,0),(2,6,1),(1,7,1),(1,8,2),(8,9,0);"
    "INSERT INTO Manufacturer (Manufacturer) VALUES ('Acme'),(''),('Zeta');"
    "INSERT INTO Symbols ([symbol name]) VALUES ('Acme'),(''),('Zeta');"
    "INSERT INTO [Digital Libraries] (Name, Type) VALUES ('Acme','x'),('','x'),('Zeta','x');";

// The items are taken in row order, so comparing the result checks the order as well as the
// content.
QStringList Entries(const QComboBox& box) {
  QStringList entries;
  for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
  return entries;
}

// The tests use a file with known rows and mostly open it through Open, without the start-up
// sequence. Rows a test adds before Open are there from the first read; rows added later may be
// hidden by a category tree already built.
class NameListsTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    file = root / "small.mdb";
    {
      // The block closes this handle before the category rows are written through Sqlite.
      db::Database made;
      common::CreatePartsDatabase(made, file.string());
    }
    // An empty result means the statements ran without printing an error.
    EXPECT_EQ(Sqlite(file, kCategoryRows), "");
  }
  // The application made and the file opened as its database, every set bound to it.
  kettrin::CKettrinApp& Open(const fs::path& path) {
    // The database is attached after the application is made and no list is loaded here, so the
    // name lists start empty and each test calls the Load method it needs.
    kettrin::CKettrinApp& made = Make();
    auto database = std::make_unique<db::Database>();
    common::OpenPartsDatabase(*database, path.string());
    // The context takes over ownership of the database. Sets() is therefore meant to be called
    // after Open.
    kettrin::KettrinContext::Get().AttachDatabase(std::move(database));
    return made;
  }
  kettrin::CKettrinApp& Open() { return Open(file); }
  common::CPartsRecordSets& Sets() { return kettrin::KettrinContext::Get().Sets(); }
  static platform::testing::RecordingMessageSink& Shown() { return platform::testing::Messages(); }

  fs::path file;
};

TEST_F(NameListsTest, PathsLeadToTheirCategories) {
  kettrin::CKettrinApp& app = Open();
  // The walk takes one name at a time, ignoring letter case, and looks in the subtree of the node
  // found last. "Misc:Resistors" reaches [8] and then [9] below it, although a search from the
  // root would meet [5] first. The last name decides: "Nowhere:Resistors" still gives an ID,
  // "Digital:Nowhere" gives -1.
  const struct {
    const char* path;
    int id;
  } cases[] = {
      {"Digital", 7},
      {"Analog:Passive", 4},     // a grandchild, found depth first
      {"Nowhere:Resistors", 5},  // searched from the root again: the first one depth first
      {"Analog:Analog", 2},      // the node's own name before its child of that name
      {"Misc:Resistors", 9},
      {"analog:components:PASSIVE:resistors", 5},
      {"Loose", 10},  // no link row: under the root
      {"", -1},
      {"Digital:Nowhere", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(app.CategoryPathToID(c.path), c.id) << c.path;
  // A path that is not found shows no message; -1 is the caller's only sign.
  EXPECT_TRUE(Shown().messages.empty());
}

TEST_F(NameListsTest, IDsGiveTheirPathsAndEveryComboPathLeadsBack) {
  kettrin::CKettrinApp& app = Open();
  const struct {
    int id;
    const char* path;
  } cases[] = {{5, "Analog:Components:Passive:Resistors"},
               {6, "Analog:Analog"},
               {7, "Digital"},
               {10, "Loose"},
               {1, ""},  // the root has no path
               {99, ""}};
  for (const auto& c : cases) EXPECT_EQ(app.CategoryIDToPath(c.id), c.path) << c.id;

  QComboBox box;
  app.FillCategoryCombo(box);
  // Ten categories less the root, which has no path to list.
  ASSERT_EQ(box.count(), 9);
  for (int row = 0; row < box.count(); ++row) {
    const std::string path = box.itemText(row).toStdString();
    // The IDs run from 1 in table order and the root [1] is left out, so row 0 is category 2 and
    // row 4 is category 6, "Analog:Analog".
    EXPECT_EQ(app.CategoryIDToPath(row + 2), path);
    // "Analog:Analog" is the one path that leads elsewhere: the walk tries Analog's own name
    // before its child of that name.
    EXPECT_EQ(app.CategoryPathToID(path), path == "Analog:Analog" ? 2 : row + 2) << path;
  }
}

TEST_F(NameListsTest, APathToANameTriesDirectChildrenFirst) {
  kettrin::CKettrinApp& app = Open();
  // The result is the name as stored, not as typed in the path, and an empty string when the last
  // name is not found.
  EXPECT_EQ(app.CategoryPathToName("analog:PASSIVE"), "Passive");
  EXPECT_EQ(app.CategoryPathToName("Analog:Nowhere"), "");
  EXPECT_EQ(app.CategoryPathToName("Misc:Resistors"), "Resistors");
  // As in the ID walk, a name that is not found sends the search back to the root for the next
  // one.
  EXPECT_EQ(app.CategoryPathToName("Nowhere:Digital"), "Digital");
  // A second Passive [11] directly under Analog, told apart by its letter case: the name walk
  // finds the direct child, the ID walk the subtree's first node depth first [4].
  EXPECT_EQ(Sqlite(file, "INSERT INTO categories (id, name, bCategory) VALUES (11,'passive',1);"
                         "INSERT INTO [category parents] (parentID, childID, position) VALUES (2,11,2);"),
            "");
  // [11] has position 2 under Analog, behind Components at 0. Depth first, the walk goes down
  // through Components and meets [4] before it comes to [11].
  EXPECT_EQ(app.CategoryPathToID("Analog:Passive"), 4);  // rebuilds the tree, now with [11]
  // This depends on the rebuild by the call before: the old tree has no [11] and would give
  // "Passive". The lower-case spelling tells which of the two rows was found.
  EXPECT_EQ(app.CategoryPathToName("Analog:Passive"), "passive");
  EXPECT_EQ(app.CategoryIDToPath(11), "Analog:passive");
}

TEST_F(NameListsTest, OnlyThePathToIDWalkSeesACategoryAddedAfterTheTreeWasBuilt) {
  kettrin::CKettrinApp& app = Open();
  // The order of calls is the point of this test. The tree must exist before the row is inserted,
  // or the first lookup would build it with Fresh already in it.
  EXPECT_EQ(app.CategoryIDToPath(7), "Digital");  // builds the tree
  EXPECT_EQ(Sqlite(file, "INSERT INTO categories (id, name, bCategory) VALUES (12,'Fresh',1);"
                         "INSERT INTO [category parents] (parentID, childID, position) VALUES (7,12,0);"),
            "");
  EXPECT_EQ(app.CategoryPathToName("Fresh"), "");   // the old tree
  EXPECT_EQ(app.CategoryIDToPath(12), "");
  // One call of CategoryPathToID renews the shared tree, after which the two lookups that just
  // missed succeed. Code that adds categories cannot count on those two to notice them by
  // themselves.
  EXPECT_EQ(app.CategoryPathToID("Digital:Fresh"), 12);  // rebuilt
  EXPECT_EQ(app.CategoryIDToPath(12), "Digital:Fresh");
  EXPECT_EQ(app.CategoryPathToName("Fresh"), "Fresh");
}

TEST_F(NameListsTest, TheCategoryComboHoldsThePathsInTableOrder) {
  // The trailing blank is stored in the table but must not show up in the combo, neither in
  // "Analog" itself nor at the front of its children's paths.
  EXPECT_EQ(Sqlite(file, "UPDATE categories SET name = 'Analog ' WHERE id = 2;"), "");
  kettrin::CKettrinApp& app = Open();
  // If the combo kept that sort, its rows would come in name order and no longer match the table
  // order expected below.
  app.CategoryIDToPath(2);  // a tree built before, in name order, leaves its sort behind
  QComboBox box;
  // Filling must replace what the box held before, not add to it.
  box.addItems({"stale", "entries"});
  app.FillCategoryCombo(box);
  EXPECT_EQ(Entries(box), (QStringList{"Analog", "Analog:Components", "Analog:Components:Passive",
                                       "Analog:Components:Passive:Resistors", "Analog:Analog",
                                       "Digital", "Misc", "Misc:Resistors", "Loose"}));
  EXPECT_EQ(app.CategoryPathToID("Analog:Analog"), 2);
  // Trailing blanks do not count in the comparison: three in the path match the single one in the
  // stored name.
  EXPECT_EQ(app.CategoryPathToID("ANALOG   "), 2);
  EXPECT_TRUE(Shown().messages.empty());
}

TEST_F(NameListsTest, TheListsHoldTheNonEmptyNamesInTableOrder) {
  kettrin::CKettrinApp& app = Open();
  // The first round leaves the manufacturer, library and symbol sets open, so the second also
  // checks loading from sets that are already open.
  for (int round = 0; round < 2; ++round) {  // a second call replaces, never doubles
    app.LoadManufacturerNames();
    app.LoadDigitalLibraryNames();
    app.LoadCategoryNames();
    EXPECT_EQ(app.manufacturerNames, (Names{"Acme", "Zeta"}));
    EXPECT_EQ(app.digitalLibraryNames, (Names{"Acme", "Zeta"}));
    // Unlike the category combo, this list holds bare names, keeps the root, and repeats names
    // such as Analog and Resistors that occur at two places in the tree.
    EXPECT_EQ(app.categoryNames, (Names{"root", "Analog", "Components", "Passive", "Resistors",
                                        "Analog", "Digital", "Misc", "Resistors", "Loose"}));
    EXPECT_TRUE(Sets().GetManufacturerSet()->IsOpen());
    EXPECT_TRUE(Sets().GetDigitalLibrarySet()->IsOpen());
    // The category set is closed again after loading, while the manufacturer and library sets stay
    // open.
    EXPECT_FALSE(Sets().GetCategorySet()->IsOpen());

    QComboBox manufacturers, symbols, libraries;
    manufacturers.addItem("stale");
    app.FillManufacturerCombo(manufacturers);
    app.FillSymbolCombo(symbols);
    app.FillDigitalLibraryCombo(libraries);
    // The empty name between Acme and Zeta in all three tables is skipped.
    for (const QComboBox* box : {&manufacturers, &symbols, &libraries})
      EXPECT_EQ(Entries(*box), (QStringList{"Acme", "Zeta"}));
    EXPECT_TRUE(Sets().GetSymbolSet()->IsOpen());
  }
  EXPECT_TRUE(Shown().messages.empty());
}

TEST_F(NameListsTest, ThePackageComboListsThePackagesThenTheAliasesOfNoLanguageOnce) {
  EXPECT_EQ(Sqlite(file, "INSERT INTO PackageNew (id, Name) VALUES (1, 'DIP8'), (2, ''), (3, 'SO8');"
                         "INSERT INTO PackageAlias (packageID, Alias, PCB_Language) VALUES (3, 'SOIC-8', 'default'),"
                         "(3, 'SOIC-8', ''), (3, 'SO8', 'Default'), (1, 'CAD8', 'cadstar'), (1, 'EG8', 'Eagle // rcl.lbr'),"
                         "(1, 'DIL-8', 'DEFAULT // ic.lbr'), (1, '', 'default'), (1, 'NUL8', NULL);"),
            "");
  kettrin::CKettrinApp& app = Open();
  QComboBox box;
  box.addItem("stale");
  app.FillPackageCombo(box, false);
  // Without aliases only the package names are listed, less the empty one of package 2.
  EXPECT_EQ(Entries(box), (QStringList{"DIP8", "SO8"}));
  app.FillPackageCombo(box, true);
  // SOIC-8 has two rows but appears once, and the alias SO8 is already there as a package. CAD8
  // and EG8 belong to other languages. DIL-8 counts because its language begins with "default" in
  // any letter case, and NUL8 because it has none. The empty alias is dropped.
  EXPECT_EQ(Entries(box), (QStringList{"DIP8", "SO8", "SOIC-8", "DIL-8", "NUL8"}));
  EXPECT_FALSE(Sets().GetPackageAliasSet()->IsOpen());
}

TEST_F(NameListsTest, NamesWithQuotesAndPercentSignsAreListedAndConverted) {
  // The doubled quote is SQL's way to write one, so the stored name is O'Hara. In "50% off" the
  // characters "% o" would be a conversion if the name were ever used as a printf format.
  EXPECT_EQ(Sqlite(file, "INSERT INTO Manufacturer (Manufacturer) VALUES ('O''Hara');"
                         "INSERT INTO categories (id, name, bCategory) VALUES (13,'50% off',1);"
                         "INSERT INTO [category parents] (parentID, childID, position) VALUES (8,13,1);"),
            "");
  kettrin::CKettrinApp& app = Open();
  app.LoadManufacturerNames();
  // O'Hara comes last because it was inserted last; the list is not sorted by name.
  EXPECT_EQ(app.manufacturerNames, (Names{"Acme", "Zeta", "O'Hara"}));
  EXPECT_EQ(app.CategoryPathToID("Misc:50% off"), 13);
  EXPECT_EQ(app.CategoryIDToPath(13), "Misc:50% off");
  EXPECT_EQ(app.CategoryPathToName("misc:50% OFF"), "50% off");
  QComboBox box;
  app.FillCategoryCombo(box);
  EXPECT_TRUE(Entries(box).contains("Misc:50% off"));
}

// Each table dropped after the sets were bound: the operations that catch show their message
// once and keep the list empty; the others let the error reach the caller.
TEST_F(NameListsTest, AMissingTableIsReportedOrPassedOn) {
  const struct {
    // The name is pasted into DROP TABLE as it stands, so one that holds a space carries its own
    // brackets.
    const char* table;
    // Each operation gets both the application and a box, so that loads and fills fit one
    // signature; the loads ignore the box.
    std::function<void(kettrin::CKettrinApp&, QComboBox&)> run;
    const char* message;  // null: the error reaches the caller
  } cases[] = {
      {"Manufacturer", [](kettrin::CKettrinApp& a, QComboBox&) { a.LoadManufacturerNames(); },
       kettrin::kManufacturerListMessage},
      {"Manufacturer", [](kettrin::CKettrinApp& a, QComboBox& b) { a.FillManufacturerCombo(b); },
       kettrin::kManufacturerListMessage},
      {"categories", [](kettrin::CKettrinApp& a, QComboBox&) { a.LoadCategoryNames(); },
       kettrin::kCategoryListMessage},
      {"[Digital Libraries]", [](kettrin::CKettrinApp& a, QComboBox&) { a.LoadDigitalLibraryNames(); },
       kettrin::kDigitalLibraryListMessage},
      {"Symbols", [](kettrin::CKettrinApp& a, QComboBox& b) { a.FillSymbolCombo(b); },
       kettrin::kSymbolListMessage},
      {"categories", [](kettrin::CKettrinApp& a, QComboBox&) { a.CategoryPathToID("Digital"); },
       nullptr},
      {"categories", [](kettrin::CKettrinApp& a, QComboBox& b) { a.FillCategoryCombo(b); }, nullptr},
      {"[Digital Libraries]", [](kettrin::CKettrinApp& a, QComboBox& b) { a.FillDigitalLibraryCombo(b); },
       nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " case " + std::to_string(n));
    // Each case drops a table for good and so works on its own copy. The number is raised only
    // after its use here, which keeps the trace and the file name on the same number.
    const fs::path copy = root / ("dropped" + std::to_string(n++) + ".mdb");
    fs::copy_file(file, copy);
    kettrin::CKettrinApp& app = Open(copy);
    // Messages from the case before must go, since the checks below compare the whole list of
    // texts.
    Shown().Clear();
    EXPECT_EQ(Sqlite(copy, std::string("DROP TABLE ") + c.table + ";"), "");
    QComboBox box;
    if (c.message) {
      c.run(app, box);
      // Comparing with a list of one text also fails when the message is shown twice.
      EXPECT_EQ(Shown().Texts(), Names{c.message});
      // The other lists were not loaded in this case, so all three must be empty whichever table
      // was dropped.
      EXPECT_TRUE(app.manufacturerNames.empty() && app.categoryNames.empty() &&
                  app.digitalLibraryNames.empty());
    } else {
      EXPECT_THROW(c.run(app, box), db::DbError);
      EXPECT_TRUE(Shown().messages.empty());
    }
    // This holds on both ways out: an error must not leave the category set open, even when it
    // passes through to the caller.
    EXPECT_FALSE(Sets().GetCategorySet()->IsOpen());
    // The local reference hides the member of the same name, hence this->. The application is
    // destroyed before the next case makes its own, and the reference must not be used after this.
    this->app.reset();
  }
}

TEST_F(NameListsTest, TheStarterDatabaseListsEveryCategoryPath) {
  const fs::path starter = root / "program" / "Parts_starter.mdb";
  kettrin::CKettrinApp& app = Open(starter);
  QComboBox box;
  app.FillCategoryCombo(box);
  const QStringList entries = Entries(box);
  int expected = 0;
  // The array of paths ends with a null pointer.
  for (const char* const* path = skemora::starter::StarterCategoryPaths(); *path; ++path) {
    const std::string text = *path;
    // The root is among the starter's paths but has no entry in the combo, so it is not counted
    // either.
    if (text == "root") continue;
    ++expected;
    EXPECT_TRUE(entries.contains(QString::fromStdString(text))) << text;
    const std::int32_t id = app.CategoryPathToID(text);
    // The round trip works as long as no starter path is of the kind "Analog:Analog", where the
    // walk stops at the parent. Adding such a category to the starter would make this check fail.
    EXPECT_EQ(app.CategoryIDToPath(id), text);
  }
  // Each expected path was found above, so an equal count rules out extra entries.
  EXPECT_EQ(entries.size(), expected);
  EXPECT_FALSE(entries.contains("root"));

  app.LoadManufacturerNames();
  const std::string rows = Sqlite(starter, "SELECT Manufacturer FROM Manufacturer WHERE Manufacturer <> '';");
  Names stored;
  // Each row ends in a newline: "Acme\nZeta\n" would be cut at 0 and 5, and the loop ends at 10.
  // The last row needs its newline too, because npos + 1 wraps round to 0. No rows means an empty
  // text and no pass at all.
  for (std::size_t at = 0; at < rows.size();) {
    const std::size_t end = rows.find('\n', at);
    stored.push_back(rows.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(app.manufacturerNames, stored);  // the starter holds no manufacturers
}

TEST_F(NameListsTest, StartUpFillsTheThreeLists) {
  // The rows have to be in the starter file before Start, because the lists are loaded during
  // start-up.
  EXPECT_EQ(Sqlite(root / "program" / "Parts_starter.mdb",
                   "INSERT INTO Manufacturer (Manufacturer) VALUES ('Acme'),(''),('O''Hara');"
                   "INSERT INTO [Digital Libraries] (Name, Type) VALUES ('TTL','x');"),
            "");
  kettrin::CKettrinApp& started = Start();
  ASSERT_NE(started.GetDatabase(), nullptr);
  EXPECT_EQ(started.manufacturerNames, (Names{"Acme", "O'Hara"}));
  EXPECT_EQ(started.digitalLibraryNames, Names{"TTL"});
  EXPECT_EQ(started.categoryNames.size(), 28u);
  const Names categories = started.categoryNames;
  // Loading again must give the same list, so start-up and a direct call agree in content and
  // order.
  started.LoadCategoryNames();
  EXPECT_EQ(started.categoryNames, categories);
  EXPECT_NE(std::find(categories.begin(), categories.end(), "root"), categories.end());
  // The streamed part is evaluated only when the check fails, and then there is at least one
  // message, so front() is not called on an empty list.
  EXPECT_TRUE(Shown().messages.empty()) << Shown().Texts().front();
}

TEST_F(NameListsTest, StartUpWithoutADatabaseLeavesTheListsEmptyAndSilent) {
  // With no file name in the profile, start-up has to ask for the database, and this test queues
  // no file as the answer.
  Profile().SetString(kDb, "fileName", "");
  Start();  // the file dialog is cancelled
  EXPECT_EQ(app->GetDatabase(), nullptr);
  EXPECT_TRUE(app->categoryNames.empty() && app->manufacturerNames.empty() &&
              app->digitalLibraryNames.empty());
  // The prompt is the only text shown: without a database the three lists stay empty and none of
  // their error messages appears.
  EXPECT_EQ(Shown().Texts(), Names{kettrin::kLocateDatabasePrompt});
}

}  // namespace
}  // namespace kettrin_test
