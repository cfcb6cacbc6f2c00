/*
 * Runs the look-ups by ID, name and index, the category tree, the manufacturer and package lists,
 * field creation and the restore of a simulation model against a parts database file. Rows go in
 * through the context's shared recordsets, and the functions under test work on those same sets,
 * so whether a set ends up open or closed is part of what is checked. PartsLookupsTest connects in
 * SetUp, while the later fixtures start unconnected so that a test can fill or damage the file
 * first. The recorded messages tell a quiet miss from a reported error.
 */
#include "skemora/PartsLookups.h"

#include <gtest/gtest.h>

#include "PartsDbFixture.h"
#include "skemora/SimModelRestore.h"

namespace {

using namespace partsdbtest;
using namespace skemora;
using platform::testing::Messages;

class PartsLookupsTest : public PartsDbTest {
 protected:
  void SetUp() override {
    PartsDbTest::SetUp();
    Connect();
  }
  std::int64_t AddPart(const std::string& name) {
    CParts& p = *pdb->GetPartsSet();
    // The set is shared and keeps its filter between openings, so it is cleared before the set is
    // opened to add a row.
    p.m_filter = {};
    p.Open();
    p.AddNew();
    p.m_Device_Name = name;
    p.Update();
    std::int64_t id = p.GetLastInsertId();
    p.Close();
    return id;
  }
  std::int64_t AddCategory(const std::string& name, std::int64_t parent, int position = 0) {
    std::int64_t id = -1;
    GetOrAddCategoryID(name, id);
    // A negative parent writes no link row, which leaves the category without a parent.
    if (parent >= 0) {
      CCategoryRelation& r = *pdb->GetCategoryRelationSet();
      r.Open();
      r.AddNew();
      r.m_parentID = parent;
      r.m_childID = id;
      r.m_position = position;
      r.Update();
      r.Close();
    }
    return id;
  }
};

TEST_F(PartsLookupsTest, SeekRecordByIdThroughIdOrPrimaryKey) {
  std::int64_t a = AddPart("LM741");
  std::int64_t b = AddPart("TL072");
  CParts& parts = *pdb->GetPartsSet();
  ASSERT_TRUE(SeekRecordByID(parts, b));
  EXPECT_EQ(parts.m_Device_Name, "TL072");
  // AddPart closed the set, so the seek itself opened it, as a table. The next two calls seek
  // again in the set while it is still open.
  EXPECT_EQ(parts.GetType(), db::OpenType::Table);
  EXPECT_TRUE(SeekRecordByID(parts, a));
  // b is the last ID handed out, so b + 100 belongs to no row.
  EXPECT_FALSE(SeekRecordByID(parts, b + 100));
  parts.Close();

  // ParamDefn has "PrimaryKey" but no "id".
  CParmDefnSet& defs = *pdb->GetParmDefnSet();
  defs.Open();
  defs.AddNew();
  defs.m_Name = "BF";
  defs.Update();
  std::int64_t def = defs.GetLastInsertId();
  defs.Close();
  ASSERT_TRUE(SeekRecordByID(defs, def));
  EXPECT_EQ(defs.m_Name, "BF");
  defs.Close();

  // [Pin_remap] has neither.
  EXPECT_FALSE(SeekRecordByID(*pdb->GetMapPkgPinsSet(), 1));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartsLookupsTest, NegativeIdsAreRefusedWithTheMessage) {
  CParts& parts = *pdb->GetPartsSet();
  EXPECT_FALSE(SeekRecordByID(parts, -1));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Error- ID is less than zero"});
  EXPECT_FALSE(parts.IsOpen());  // not touched
  EXPECT_FALSE(SeekRecordByKey(parts, "id", -5));
  // Each refusal adds its own message, so the call by key brings the count to two.
  EXPECT_EQ(Messages().messages.size(), 2u);
}

TEST_F(PartsLookupsTest, SeekByKeyAndByNameWalkOnInIndexOrder) {
  CPolyPtSet& pts = *pdb->GetPolyPtSet();
  pts.Open();
  // The row for 3 is stored between the two rows for 7, so reading in stored order would not bring
  // the two 7s together. Each x is ten times the polygon ID, which lets the later look-up of 3 be
  // recognised by x = 30.
  for (std::int64_t poly : {7, 3, 7}) {
    pts.AddNew();
    pts.m_PolyID = poly;
    pts.m_x = static_cast<int>(poly * 10);
    pts.Update();
  }
  pts.Close();
  ASSERT_TRUE(SeekRecordByKey(pts, "PolyID", 7));
  int n = 0;
  // The seek stops at the first 7 and MoveNext follows the PolyID index, so both 7s come one after
  // the other. They are the last keys in the index, so the walk ends at EOF and that test has to
  // come before the field is read.
  for (; !pts.IsEOF() && pts.m_PolyID == 7; pts.MoveNext()) ++n;
  EXPECT_EQ(n, 2);
  pts.Close();
  // A numeric index sought with decimal text.
  EXPECT_TRUE(SeekRecordByName(pts, "PolyID", "3"));
  EXPECT_EQ(pts.m_x, 30);
  EXPECT_FALSE(SeekRecordByName(pts, "polyid", "3"));  // index names match exactly
  EXPECT_FALSE(SeekRecordByName(pts, "Nothing", "3"));
  pts.Close();
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartsLookupsTest, IndexExistsComparesNamesExactly) {
  CSymbSet& s = *pdb->GetSymbSet();
  s.Open(db::OpenType::Table);
  EXPECT_TRUE(IndexExists(s, "symbol name"));
  // Stored names are compared without regard to case elsewhere in these tests, but an index name
  // that differs only in its capitals is a miss.
  EXPECT_FALSE(IndexExists(s, "Symbol Name"));
  s.Close();
}

TEST_F(PartsLookupsTest, NamesWithApostrophesAreFoundAndAdded) {
  std::int64_t id = AddPart("O'Neil's amp");
  EXPECT_EQ(DeviceNameToPartID("O'Neil's amp"), id);
  EXPECT_EQ(DeviceNameToPartID("o'neil's AMP"), id);  // text compares without regard to case
  // Pasted into a quoted SQL literal, this text would turn the condition into one that is true for
  // the row just added. The -1 shows that it is compared as a plain value.
  EXPECT_EQ(DeviceNameToPartID("x' OR '1'='1"), -1);
  // Starts at -7, which is neither an ID nor the -1 of a miss, so an argument left unwritten would
  // show up.
  std::int64_t m = -7;
  GetOrAddManufacturerID("Smith's Semis", m);
  EXPECT_GT(m, 0);
  std::int64_t again = -7;
  EXPECT_EQ(GetOrAddManufacturerID("Smith's Semis", again), m);
  // The second call found the row of the first instead of adding another.
  EXPECT_EQ(Count("Manufacturer"), 1);
  std::int64_t found = 0;
  EXPECT_EQ(ManufacturerNameToID("Smith's Semis", found), m);
  EXPECT_EQ(found, m);
  EXPECT_EQ(ManufacturerNameToID("nobody", found), -1);
  // A miss overwrites the ID left by the look-up before it, so a caller may test either the result
  // or the argument.
  EXPECT_EQ(found, -1);
}

TEST_F(PartsLookupsTest, ModelSymbolAndDefinitionIdsByName) {
  CSimModSet& sim = *pdb->GetSimModSet();
  sim.Open();
  sim.AddNew();
  sim.m_Name = "clock_analog";
  sim.Update();
  std::int64_t simId = sim.GetLastInsertId();
  sim.Close();
  EXPECT_EQ(SimModelNameToID("clock_analog"), simId);
  // The whole name has to match; being the start of "clock_analog" is not enough.
  EXPECT_EQ(SimModelNameToID("clock"), -1);

  CParamSubDefnSet& defn = *pdb->GetParamSubDefnSet();
  defn.Open();
  defn.AddNew();
  defn.m_name = "filter";
  defn.Update();
  std::int64_t defnId = defn.GetLastInsertId();
  defn.Close();
  EXPECT_EQ(ParamSubDefnNameToID("filter"), defnId);

  CSymbSet& sym = *pdb->GetSymbSet();
  sym.Open();
  sym.AddNew();
  sym.m_symbol_name = "opamp5";
  sym.Update();
  std::int64_t symId = sym.GetLastInsertId();
  sym.Close();
  EXPECT_EQ(SymbolNameToID("opamp5"), symId);
  std::int64_t out = 0;
  EXPECT_EQ(SeekSymbolIDByName("opamp5", out), symId);
  EXPECT_EQ(out, symId);
  // The look-up opened the shared set and closed it again, so the next user can set a filter and
  // open it.
  EXPECT_FALSE(sym.IsOpen());
  EXPECT_EQ(SeekSymbolIDByName("none", out), -1);
  EXPECT_EQ(out, -1);
}

// The two kinds of name treat an empty string differently. A manufacturer is refused: the argument
// goes from 5 to -1 and no row is added. A category is stored under the empty name like any other
// and can be found by it again.
TEST_F(PartsLookupsTest, EmptyNames) {
  std::int64_t m = 5;
  EXPECT_EQ(GetOrAddManufacturerID("", m), -1);
  EXPECT_EQ(m, -1);
  EXPECT_EQ(Count("Manufacturer"), 0);
  std::int64_t c = -1;
  GetOrAddCategoryID("", c);
  EXPECT_GT(c, 0);
  EXPECT_EQ(Count("categories"), 1);
  std::int64_t again = -1;
  EXPECT_EQ(CategoryNameToID("", again), c);
}

TEST_F(PartsLookupsTest, CategoryPathsAndNames) {
  std::int64_t root = AddCategory("root", -1);
  std::int64_t analog = AddCategory("Analog", root, 1);
  // The trailing blanks are stored, but the paths checked below come without them.
  std::int64_t amps = AddCategory("Amplifiers  ", analog, 0);
  std::int64_t digital = AddCategory("Digital", root, 0);
  std::int64_t orphan = AddCategory("Loose", -1);
  std::vector<std::string> combo{"old"};
  pdb->FillCategoryTree(combo);
  // A category without a parent hangs under the root.
  EXPECT_EQ(combo, (std::vector<std::string>{"Analog", "Analog:Amplifiers", "Digital", "Loose"}));
  EXPECT_TRUE(pdb->GetCategoryNameSet()->IsOpen());  // left open at its end
  EXPECT_EQ(pdb->CategoryIDToPath(amps), "Analog:Amplifiers");
  EXPECT_EQ(pdb->CategoryIDToPath(orphan), "Loose");
  EXPECT_EQ(pdb->CategoryPathToID("Analog:Amplifiers"), amps);
  // Path look-ups ignore case: "digital" finds "Digital".
  EXPECT_EQ(pdb->CategoryPathToID("digital"), digital);
  EXPECT_EQ(pdb->CategoryPathToID("Analog:Nothing"), -1);

  std::string text;
  CategoryIDtoName(amps, text);
  // The text is the whole path from below the root, not just the stored name.
  EXPECT_EQ(text, "Analog:Amplifiers");
  CategoryIDtoName(-1, text);
  // A negative ID and an ID without a row give the same placeholder text, and neither raises a
  // message.
  EXPECT_EQ(text, "xxxxx");
  CategoryIDtoName(amps + 100, text);
  EXPECT_EQ(text, "xxxxx");
  // The set that the tree load left open has been closed by the look-ups since then.
  EXPECT_FALSE(pdb->GetCategoryNameSet()->IsOpen());
  std::int64_t id = 0;
  EXPECT_EQ(CategoryNameToID("Digital", id), digital);
  EXPECT_EQ(CategoryNameToID("Nothing", id), -1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartsLookupsTest, CategoryLinksThatLoopAreNotFollowedForever) {
  std::int64_t root = AddCategory("root", -1);
  std::int64_t a = AddCategory("A", root);
  // B starts without a parent and C hangs under it. The link added below makes C the parent of B,
  // so the two lead only to each other.
  std::int64_t b = AddCategory("B", -1);
  std::int64_t c = AddCategory("C", b);
  // b's parent is c: a loop away from the root.
  CCategoryRelation& r = *pdb->GetCategoryRelationSet();
  r.Open();
  r.AddNew();
  r.m_parentID = c;
  r.m_childID = b;
  r.Update();
  r.Close();
  std::vector<std::string> combo;
  // The first thing checked is that this call returns at all.
  pdb->FillCategoryTree(combo);
  EXPECT_EQ(pdb->CategoryIDToPath(a), "A");
  // B now has a parent, so it is not hung under the root as a loose category would be. C is
  // therefore never reached from the root and has no path.
  EXPECT_EQ(pdb->CategoryIDToPath(c), "");
}

TEST_F(PartsLookupsTest, ManufacturerNamesAndCombo) {
  std::int64_t id = 0;
  GetOrAddManufacturerID("Zeta  ", id);
  std::int64_t alpha = 0;
  GetOrAddManufacturerID("Alpha", alpha);
  std::string text = "before";
  ManufacturerIDtoName(id, text);
  EXPECT_EQ(text, "Zeta");
  ManufacturerIDtoName(-3, text);
  EXPECT_EQ(text, "xxxxx");
  // Unlike SeekRecordByID, the look-up of a name stays quiet about a negative ID.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{});
  std::vector<std::string> combo{"stale"};
  FillManufacturerCombo(combo);
  // The combo keeps the stored blanks that ManufacturerIDtoName trims. Alpha was added second and
  // comes first, so the list is not in the order of adding.
  EXPECT_EQ(combo, (std::vector<std::string>{"Alpha", "Zeta  "}));
  EXPECT_FALSE(pdb->GetManufacturerSet()->IsOpen());
}

TEST_F(PartsLookupsTest, PackageListForTheDefaultAndForAnotherPcbProgram) {
  CPackageNewSet& pk = *pdb->GetPackageNewSet();
  pk.Open();
  std::vector<std::int64_t> ids;
  // The package with the empty name is there to be left out: it appears in neither list, not even
  // through its alias NONAME.
  for (const char* n : {"DIP8", "SO8", ""}) {
    pk.AddNew();
    pk.m_Name = n;
    pk.Update();
    ids.push_back(pk.GetLastInsertId());
  }
  pk.Close();
  CPackageAliasSet& al = *pdb->GetPackageAliasSet();
  al.Open();
  auto alias = [&](std::int64_t pkg, const char* name, const char* language) {
    al.AddNew();
    al.m_packageID = pkg;
    al.m_Alias = name;
    al.m_PCB_Language = language;
    al.Update();
  };
  alias(ids[0], "DIL8", "Other");
  // The language holds two parts. "eagle" is matched to the program "Eagle" without regard to
  // case, and "narrow" is carried over to the alias, which gives the entry "DIP-8//narrow".
  alias(ids[0], "DIP-8", "eagle//narrow");
  alias(ids[1], "SOIC8", "Eagle");
  alias(ids[2], "NONAME", "Eagle");
  al.Close();
  EXPECT_EQ(pdb->GetPcbProgram(), "Default");
  pdb->BuildPackageList();
  // The default program lists the packages' own names and takes nothing from the aliases.
  EXPECT_EQ(pdb->GetPackageList(), (std::vector<std::string>{"DIP8", "SO8"}));
  pdb->SetPcbProgram("Eagle");
  pdb->BuildPackageList();
  // The alias for "Other" is dropped, and the list of the default program is replaced, not added
  // to.
  EXPECT_EQ(pdb->GetPackageList(), (std::vector<std::string>{"DIP-8//narrow", "SOIC8"}));
  EXPECT_FALSE(al.IsOpen());
  EXPECT_FALSE(pk.IsOpen());
}

TEST_F(PartsLookupsTest, SplitAtDoubleSlash) {
  std::string l, r;
  SplitAtDoubleSlash("Eagle//wide//x", l, r);
  EXPECT_EQ(l, "Eagle");
  // Only the first double slash splits; the second stays in the right part.
  EXPECT_EQ(r, "wide//x");
  SplitAtDoubleSlash("Eagle", l, r);
  EXPECT_EQ(l, "Eagle");
  // r still held "wide//x" from the call before, so this shows that the right part is cleared when
  // there is no double slash.
  EXPECT_EQ(r, "");
}

TEST_F(PartsLookupsTest, CreateTableField) {
  db::FieldInfo f;
  // The fields are filled with other values first so that each reset can be seen.
  f.name = "junk";
  f.size = 9;
  f.required = true;
  InitFieldInfo(f);
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(f.type, -1);
  EXPECT_EQ(f.size, 0);
  EXPECT_EQ(f.attributes, 32);
  EXPECT_FALSE(f.required);
  EXPECT_FALSE(f.allowZeroLength);

  CTableDef parts(&Db());
  parts.Open("Parts");
  f.name = "eagleCat";
  f.type = static_cast<int>(db::FieldType::Text);
  f.size = 50;
  f.allowZeroLength = true;
  EXPECT_FALSE(CreateTableField(&parts, f));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"A field by that name already exists."});
  f.name = "notes";
  EXPECT_TRUE(CreateTableField(&parts, f));
  EXPECT_TRUE(FieldExists(&parts, "notes"));
  // A null table is refused without being used.
  EXPECT_FALSE(CreateTableField(nullptr, f));

  // Refused by the database: a counter can't be added to a table that exists.
  f.name = "counter";
  f.type = static_cast<int>(db::FieldType::Long);
  f.attributes |= db::kFieldAutoIncrement;
  EXPECT_FALSE(CreateTableField(&parts, f));
  // The exception does not reach the caller; its text is appended to a fixed beginning and shown,
  // and the result is false.
  EXPECT_EQ(
      Messages().Last().text,
      "Couldn't create field--Exception: A counter field can't be added to a table that exists.");
}

// Closing the connection turns look-ups into ordinary misses: -1 for an ID and the placeholder for
// a name.
TEST_F(PartsLookupsTest, LookupsWithoutConnectionFindNothing) {
  pdb->CloseDatabase();
  EXPECT_EQ(DeviceNameToPartID("LM741"), -1);
  std::int64_t id = 0;
  EXPECT_EQ(CategoryNameToID("x", id), -1);
  std::string text;
  CategoryIDtoName(3, text);
  EXPECT_EQ(text, "xxxxx");
}

}  // namespace

namespace {

using namespace partsdbtest;
using namespace skemora;
using platform::testing::Messages;

using CategoryTreeLoadTest = PartsDbTest;

TEST_F(CategoryTreeLoadTest, SetDatabaseLoadsTheCategoryTree) {
  std::string path = NewPartsFile(dir);
  {
    // d has a scope of its own so that it is gone before the context opens the same file.
    db::Database d;
    common::OpenPartsDatabase(d, path);
    d.ExecuteDefinition(
        "INSERT INTO \"categories\" (\"id\", \"name\") VALUES (1, 'root'), (2, 'Sources')");
    d.ExecuteDefinition(
        "INSERT INTO \"category parents\" (\"parentID\", \"childID\", \"position\") VALUES (1, 2, "
        "0)");
  }
  pdb->SetDatabase(path);
  // No test code calls FillCategoryTree here, so the path can only come from the load done by
  // SetDatabase.
  EXPECT_EQ(pdb->CategoryIDToPath(2), "Sources");
  std::string text;
  CategoryIDtoName(2, text);
  EXPECT_EQ(text, "Sources");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CategoryTreeLoadTest, ADamagedCategoryTableIsReported) {
  std::string path = NewPartsFile(dir);
  {
    db::Database d;
    common::OpenPartsDatabase(d, path);
    // The category set cannot be read without this field, so the tree load inside SetDatabase
    // fails.
    d.DropField("categories", "bOpen");
  }
  // The answer has to be scripted beforehand because the messages come up during SetDatabase.
  Messages().Script({platform::Answer::No});
  pdb->SetDatabase(path);
  // A failed tree load does not undo the connection; it only leaves the tree without paths, as the
  // last check shows.
  EXPECT_TRUE(pdb->IsConnected());
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[0].text, "Problem opening category table #1");
  EXPECT_NE(Messages().messages[1].text.find("bOpen"), std::string::npos);
  EXPECT_EQ(pdb->CategoryIDToPath(1), "");
}

}  // namespace

namespace {

using namespace partsdbtest;
using namespace skemora;

// Records what the restore callback was given and what it could read from the current record.
struct FakeBehavior {
  std::int64_t id;
  std::string name;
};

using SimModelRestoreTest = PartsDbTest;

TEST_F(SimModelRestoreTest, RestoresTheNamedModelFromTheCurrentRecord) {
  Connect();
  CSimModSet& sim = *pdb->GetSimModSet();
  sim.Open();
  // "other" goes in first, so a restore that simply took the first record would return the wrong
  // name.
  for (const char* n : {"other", "clock_analog"}) {
    sim.AddNew();
    sim.m_Name = n;
    sim.Update();
  }
  sim.Close();
  std::vector<FakeBehavior> made;
  // The callback returns pointers into this vector. The reserve keeps push_back from moving the
  // elements, so b stays valid for up to four of them.
  made.reserve(4);
  RestoreBehaviorDBFn<FakeBehavior> restore = [&](std::int64_t id, bool seek) -> FakeBehavior* {
    // seek is false because the set already stands on the found record; the callback reads m_Name
    // from there without looking it up again.
    EXPECT_FALSE(seek);
    made.push_back({id, pdb->GetSimModSet()->m_Name});
    return &made.back();
  };
  FakeBehavior* b = RestoreSimModelByName("CLOCK_analog", true, restore);
  ASSERT_NE(b, nullptr);
  // The search ignored case, and the name is the one stored in the row, not the one asked for.
  EXPECT_EQ(b->name, "clock_analog");
  EXPECT_EQ(b->id, SimModelNameToID("clock_analog"));
  EXPECT_FALSE(sim.IsOpen());
  EXPECT_EQ(RestoreSimModelByName("missing", true, restore), nullptr);
  // The callback was not called for the missing name, so the count is still that of the first
  // restore.
  EXPECT_EQ(made.size(), 1u);
}

}  // namespace
