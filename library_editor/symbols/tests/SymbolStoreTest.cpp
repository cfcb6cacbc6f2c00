// A whole symbol stored in, restored from and deleted from a real parts database file, its rows
// read back through a second connection; refusals, merges, renames and rollbacks; the
// schematic control's restore reading what this store wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "SymbolStoreFixture.h"
#include "common/SymbolRows.h"
#include "glyfedx/TGroupObject.h"
#include "common/PartsRecordSets.h"
#include "glyfedx/TLine.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolStore.h"
#include "kettrin/SymbolTableRows.h"
#include "platform/TestSupport.h"

namespace {

using namespace symbolstoretest;
using glyfedx::CPin;
using glyfedx::TGraphicObject;
using platform::Answer;
namespace db = platform::db;
using platform::testing::Messages;

// Tests on this class start with empty symbol tables and store what they need themselves;
// SymbolEditStoreTest below starts with S1 already stored.
class SymbolStoreTest : public SymbolStoreFixture {};

TEST_F(SymbolStoreTest, ANewSymbolWritesOneRowPerObjectWithItsKeysAndThePinsLearnTheirRows) {
  // Builds the chain root (1), Logic (4), Gates (9). The path "Logic:Gates" leaves the root out
  // and has to resolve to the last link, so the symbol's CategoryID is expected to be 9.
  Sql("INSERT INTO categories (id, name) VALUES (1, 'root'), (4, 'Logic'), (9, 'Gates');"
      "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 4, 0), (4, 9, 0);");
  auto s1 = MakeS1();
  s1->m_strCategory = "Logic:Gates";
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
  // The streamed text is evaluated only when the expectation fails, and then the list has at least
  // one entry, so front() is not called on an empty vector.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  const std::vector<Row> symbols = Rows("Symbols");
  ASSERT_EQ(symbols.size(), 1u);
  const std::int64_t id = symbols[0].at("id").AsInt64();
  EXPECT_EQ(s1->m_nSymbolID, id);
  EXPECT_EQ(symbols[0].at("symbol name").AsText(), "S1");
  EXPECT_EQ(symbols[0].at("description").AsText(), "a test symbol");
  EXPECT_EQ(symbols[0].at("alternate symbol").AsText(), "S1_ALT");
  EXPECT_EQ(symbols[0].at("IsIEEE").AsInt64(), 1);
  EXPECT_EQ(symbols[0].at("CategoryID").AsInt64(), 9);

  // The tables are keyed in two ways: shapes, texts and pins by SymbolID, Polygon and GraphicGroup
  // by the symbol's name. PolyPoints is counted whole, which works because one polygon is stored.
  const db::Condition byID = db::Condition::Eq("SymbolID", id);
  EXPECT_EQ(Count("[GraphicObjects]", byID), 6);  // line, ellipse, arc, rectangle, two nested lines
  EXPECT_EQ(Count("[GraphicObjectsConditional]", byID), 1);
  EXPECT_EQ(Count("[Text Blocks]", byID), 2);
  EXPECT_EQ(Count("Sym_Pins", byID), 3);
  EXPECT_EQ(Count("Polygon", db::Condition::Eq("[Symbol Name]", "S1")), 1);
  EXPECT_EQ(Count("GraphicGroup", db::Condition::Eq("[Symbol Name]", "S1")), 2);
  EXPECT_EQ(Count("PolyPoints"), 4);

  std::map<std::string, std::int64_t> pinRows;
  for (const Row& row : Rows("Sym_Pins")) pinRows[row.at("PinName").AsText()] = row.at("ID").AsInt64();
  std::vector<CPin*> pins;
  s1->CollectPins(pins);
  ASSERT_EQ(pins.size(), 3u);
  // Storing writes each new row's ID back into the pin object. Later edits depend on this link to
  // update a pin's row in place.
  for (CPin* pin : pins) EXPECT_EQ(pin->m_nPinRecordID, pinRows.at(pin->m_strName)) << pin->m_strName;
  EXPECT_FALSE(s1->PinsChanged());

  // The category comes back as the path it was stored by.
  glyfedx::CSymbolTemplate back;
  ASSERT_TRUE(kettrin::RestoreDBByName(back, "S1"));
  EXPECT_EQ(back.m_strCategory, "Logic:Gates");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolStoreTest, NewStoreRefusalsWriteNothing) {
  auto s1 = MakeS1();
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
  // Taken after the one successful store and compared once at the end, so a single check covers
  // all three refusals.
  const TableDump before = DumpSymbolTables();

  // Differs from the stored "S1" in letter case alone, which counts as the same name. The refused
  // symbol keeps -1, the ID of a symbol without a row.
  auto lower = MakeS1("s1");
  EXPECT_FALSE(kettrin::StoreDB(*lower, &mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kSymbolNewNameExists});
  EXPECT_EQ(lower->m_nSymbolID, -1);

  // Messages pile up across calls, so they are cleared before each new refusal to keep the exact
  // list comparison valid.
  Messages().Clear();
  auto twins = MakeS1("TWINS");
  twins->AddObject(-1, MakePin("A", 0, 64));
  // Pin names are compared without regard to case as well, so "A" and "a" are duplicates.
  twins->AddObject(-1, MakePin("a", 0, 96));
  EXPECT_FALSE(kettrin::StoreDB(*twins, &mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Duplicate pins- can't store"});

  Messages().Clear();
  int badMode = 3;
  EXPECT_FALSE(kettrin::StoreDB(*MakeS1("OTHER"), &badMode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Invalid edit mode"});
  EXPECT_EQ(DumpSymbolTables(), before);
}

TEST_F(SymbolStoreTest, RestoreByNameGivesBackTheObjectsGroupsAndSnapshot) {
  auto s1 = MakeS1();
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
  const std::string expected = Describe(*s1);

  glyfedx::CSymbolTemplate back;
  ASSERT_TRUE(kettrin::RestoreDBByName(back, "S1"));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Describe(back), expected);
  EXPECT_TRUE(back.m_bRestored);
  EXPECT_EQ(back.m_strName, "S1");
  EXPECT_EQ(back.m_nSymbolID, s1->m_nSymbolID);
  EXPECT_EQ(back.m_strDescription, "a test symbol");
  EXPECT_EQ(back.m_strAlternateSymbol, "S1_ALT");
  EXPECT_EQ(back.m_bIsIEEE, 1);
  // m_ids may contain null slots, so the object count has to match the filled slots and not the
  // size of the vector. For S1 that is ten top-level objects next to the five holes checked below.
  int filled = 0;
  for (const auto& o : back.m_ids) filled += o ? 1 : 0;
  EXPECT_EQ(back.m_nObjectCount, filled);
  EXPECT_EQ(back.m_pinCopies.size(), 3u);
  EXPECT_FALSE(back.PinsChanged());

  // The members left holes where they stood in the object list.
  int holes = 0;
  for (const auto& o : back.m_ids) holes += o ? 0 : 1;
  EXPECT_EQ(holes, 5);  // IN, the rectangle, the inner group and its two lines
  // The inner group has moved into the outer one and left a hole, so the loop meets a single
  // group. Its three children are IN, the rectangle and the inner group.
  const glyfedx::TGroupObject* outer = nullptr;
  for (const auto& o : back.m_ids)
    if (o && o->IsGroup()) outer = static_cast<const glyfedx::TGroupObject*>(o.get());
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->m_children.size(), 3u);
  // The draw order holds the top-level objects only, numbered without gaps.
  for (std::size_t i = 0; i < back.m_drawOrder.size(); ++i)
    EXPECT_EQ(back.m_drawOrder[i]->GetDrawIndex(), static_cast<int>(i));

  // Loading by ID must also fill in the name, which the caller did not supply.
  glyfedx::CSymbolTemplate byID;
  ASSERT_TRUE(kettrin::RestoreDB(byID, s1->m_nSymbolID));
  EXPECT_EQ(Describe(byID), expected);
  EXPECT_EQ(byID.m_strName, "S1");
  EXPECT_TRUE(byID.m_bRestored);

  // The same object goes through both failing lookups, and a failed restore has to leave it empty
  // and not marked as restored.
  glyfedx::CSymbolTemplate absent;
  EXPECT_FALSE(kettrin::RestoreDBByName(absent, "NOPE"));
  EXPECT_FALSE(kettrin::RestoreDB(absent, 4711));
  EXPECT_TRUE(absent.m_ids.empty());
  EXPECT_FALSE(absent.m_bRestored);
}

// The IDs of a table's rows.
std::set<std::int64_t> IDs(const std::vector<Row>& rows, const char* column = "ID") {
  std::set<std::int64_t> ids;
  for (const Row& row : rows) ids.insert(row.at(column).AsInt64());
  return ids;
}

// The callers that edit or inspect a pin use the result without testing it, so the name must
// belong to a pin the symbol still holds.
CPin* PinNamed(glyfedx::CSymbolTemplate& symbol, const std::string& name) {
  return symbol.FindPin(name);
}

// Each test begins with S1 in the database and the same symbol in s1, whose pins already know
// their rows. pinRows keeps the row IDs of that first store as the reference for what an edit may
// keep.
class SymbolEditStoreTest : public SymbolStoreFixture {
 protected:
  void SetUp() override {
    // Has to come first, because it attaches the database that StoreDB writes to. A fatal failure
    // further down in SetUp keeps the test body from running.
    SymbolStoreFixture::SetUp();
    s1 = MakeS1();
    int mode = kettrin::kSymbolEditNew;
    ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
    for (const Row& row : Rows("Sym_Pins")) pinRows[row.at("PinName").AsText()] = row.at("ID").AsInt64();
  }
  // The edit of the issue: VCC removed, OUT moved, EN added.
  void Edit() {
    s1->RemoveObject(PinNamed(*s1, "VCC"));
    PinNamed(*s1, "OUT")->m_ptLocation = {128, 0};
    s1->AddObject(-1, MakePin("EN", 0, 128));
  }
  // s1 already carries the new name when the store runs, so a refusal has to put the old one back.
  // The mode is a local, so a change the store makes to it is not seen by the test.
  bool StoreAs(const std::string& oldName, const std::string& newName) {
    int mode = kettrin::kSymbolEditExisting;
    s1->m_strName = newName;
    return kettrin::StoreDBAs(*s1, &mode, oldName, newName);
  }
  std::unique_ptr<glyfedx::CSymbolTemplate> s1;
  std::map<std::string, std::int64_t> pinRows;
};

TEST_F(SymbolEditStoreTest, AnEditKeepsThePinRowsOfKeptPinsAndReplacesEveryOtherObjectRow) {
  // The six tables whose rows an edit deletes and writes anew. Symbols and Sym_Pins are absent
  // because their rows are updated in place.
  const char* replaced[] = {"Polygon", "PolyPoints", "[Text Blocks]", "GraphicGroup",
                            "[GraphicObjects]", "[GraphicObjectsConditional]"};
  std::map<std::string, std::set<std::int64_t>> before;
  for (const char* table : replaced) before[table] = IDs(Rows(table));
  Edit();
  int mode = kettrin::kSymbolEditExisting;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
  EXPECT_TRUE(Messages().messages.empty());

  std::map<std::string, std::int64_t> after;
  std::map<std::string, std::int64_t> x;
  for (const Row& row : Rows("Sym_Pins")) {
    after[row.at("PinName").AsText()] = row.at("ID").AsInt64();
    x[row.at("PinName").AsText()] = row.at("Pointx").AsInt64();
  }
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after.at("IN"), pinRows.at("IN"));
  EXPECT_EQ(after.at("OUT"), pinRows.at("OUT"));
  EXPECT_EQ(x.at("OUT"), 128);
  EXPECT_EQ(after.count("VCC"), 0u);
  // EN must get a row of its own and not inherit the ID freed by VCC, or something that still
  // refers to VCC's row would end up at a different pin.
  EXPECT_NE(after.at("EN"), pinRows.at("VCC"));
  EXPECT_EQ(PinNamed(*s1, "EN")->m_nPinRecordID, after.at("EN"));

  for (const char* table : replaced) {
    const std::set<std::int64_t> now = IDs(Rows(table));
    // Edit touches pins alone, so each table must hold as many rows as before, yet share no ID
    // with the earlier set. Equal counts without the ID check would also pass if the old rows had
    // simply been left in place.
    EXPECT_EQ(now.size(), before[table].size()) << table;
    for (std::int64_t id : now) EXPECT_EQ(before[table].count(id), 0u) << table << " kept row " << id;
  }
  EXPECT_EQ(Count("Symbols"), 1);
}

TEST_F(SymbolEditStoreTest, ARenameAsksAndNoWritesNothing) {
  const TableDump before = DumpSymbolTables();
  // The answer is queued before the call, because the question is asked while the store is
  // running.
  Messages().Script({Answer::No});
  EXPECT_FALSE(StoreAs("S1", "S9"));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Symbol name has changed.  Continue with changes?"});
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(DumpSymbolTables(), before);
}

TEST_F(SymbolEditStoreTest, ARenameAnsweredYesMovesTheNameKeyedRowsToTheNewName) {
  // A rename keeps the row and its ID. Rows keyed by SymbolID therefore stay attached, while the
  // Polygon and GraphicGroup rows have to appear under S9 with none left under S1.
  const std::int64_t id = s1->m_nSymbolID;
  Messages().Script({Answer::Yes});
  ASSERT_TRUE(StoreAs("S1", "S9"));
  const std::vector<Row> symbols = Rows("Symbols");
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0].at("symbol name").AsText(), "S9");
  EXPECT_EQ(symbols[0].at("id").AsInt64(), id);
  EXPECT_EQ(Count("Polygon", db::Condition::Eq("[Symbol Name]", "S1")), 0);
  EXPECT_EQ(Count("GraphicGroup", db::Condition::Eq("[Symbol Name]", "S1")), 0);
  EXPECT_EQ(Count("Polygon", db::Condition::Eq("[Symbol Name]", "S9")), 1);
  EXPECT_EQ(Count("GraphicGroup", db::Condition::Eq("[Symbol Name]", "S9")), 2);
  EXPECT_EQ(Count("PolyPoints"), 4);
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", id)), 3);

  glyfedx::CSymbolTemplate back;
  ASSERT_TRUE(kettrin::RestoreDBByName(back, "S9"));
  EXPECT_EQ(Describe(back), Describe(*s1));
}

TEST_F(SymbolEditStoreTest, ARenameOntoATakenNameIsRefusedAndTheOldNameComesBack) {
  auto s2 = MakeS1("S2");
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s2, &mode));
  const TableDump before = DumpSymbolTables();
  EXPECT_FALSE(StoreAs("S1", "S2"));
  // The list holds this one message, so a taken name is refused without first asking whether to go
  // on with the rename.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Symbol with new title already exists.  Can't continue with save."});
  EXPECT_EQ(s1->m_strName, "S1");
  EXPECT_EQ(DumpSymbolTables(), before);
}

TEST_F(SymbolEditStoreTest, AChangeOfLetterCaseAloneAsksNothingAndStoresTheNewCase) {
  // Names match without regard to case, so this does not count as a rename and brings up no
  // question, but the new spelling still has to reach Symbols and the rows keyed by name.
  ASSERT_TRUE(StoreAs("S1", "s1"));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Rows("Symbols").at(0).at("symbol name").AsText(), "s1");
  EXPECT_EQ(Count("Polygon", db::Condition::Eq("[Symbol Name]", "s1")), 1);
  EXPECT_EQ(Count("GraphicGroup"), 2);
}

TEST_F(SymbolEditStoreTest, AnEditOfADeletedRowIsRefused) {
  // Removes the row behind the application's back while s1 still holds its ID. The dump is taken
  // after this, so the comparison covers just what the refused store did.
  Sql("DELETE FROM Symbols;");
  const TableDump before = DumpSymbolTables();
  int mode = kettrin::kSymbolEditExisting;
  EXPECT_FALSE(kettrin::StoreDB(*s1, &mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Symbol not found for editing database."});
  EXPECT_EQ(DumpSymbolTables(), before);
}

// A record ID carried by a pin is a hint that holds only if the row belongs to the symbol being
// stored. The test tries both directions: a new symbol whose pins name S1's rows, and an edit of
// S1 whose new pin names a row of the copy.
TEST_F(SymbolEditStoreTest, APinCarryingAnotherSymbolsRowIDNeverTakesThatRowOver) {
  const std::vector<Row> s1Pins = Rows("Sym_Pins");
  // A copy of S1's objects under a new name, its pins still naming S1's rows.
  auto copy = std::make_unique<glyfedx::CSymbolTemplate>(*s1);
  copy->m_strName = "COPY";
  copy->m_nSymbolID = -1;
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*copy, &mode));
  // And an edit of S1 whose new pin carries one of the copy's rows.
  auto stray = MakePin("EN", 0, 128);
  stray->m_nPinRecordID = PinNamed(*copy, "OUT")->m_nPinRecordID;
  s1->AddObject(-1, std::move(stray));
  mode = kettrin::kSymbolEditExisting;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));

  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", copy->m_nSymbolID)), 3);
  // IN, OUT and VCC plus the added EN, which received a new row because the one it named belongs
  // to the copy.
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", s1->m_nSymbolID)), 4);
  // Looks up each of S1's original rows by ID, so a row that was reassigned or renamed shows up
  // even when the totals are right.
  for (const Row& row : s1Pins) {
    const std::vector<Row> now = Rows("Sym_Pins", db::Condition::Eq("ID", row.at("ID")));
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].at("SymbolID").AsInt64(), s1->m_nSymbolID);
    EXPECT_EQ(now[0].at("PinName"), row.at("PinName"));
  }
}

// ---- merges

class SymbolMergeTest : public SymbolEditStoreTest {
 protected:
  // S1 as another database holds it: the same name, an ID of that database, its own description.
  std::unique_ptr<glyfedx::CSymbolTemplate> Incoming(const std::string& description) {
    auto other = MakeS1();
    // Adding 40 gives an ID that is certain to differ from the stored one, so a merge that trusted
    // the incoming ID would not find S1. Removing VCC leaves two pins, which shows whether the
    // merge took effect.
    other->m_nSymbolID = s1->m_nSymbolID + 40;
    other->m_strDescription = description;
    other->RemoveObject(PinNamed(*other, "VCC"));
    return other;
  }
  std::vector<std::string>& Report() { return kettrin::KettrinContext::Get().MergeReport(); }
};

TEST_F(SymbolMergeTest, ReplaceRewritesTheStoredSymbolInPlace) {
  auto other = Incoming("merged");
  int mode = kettrin::kSymbolMergeReplace;
  ASSERT_TRUE(kettrin::StoreDB(*other, &mode));
  EXPECT_TRUE(Messages().messages.empty());
  // The stored symbol is found by name, and the incoming object takes over its ID in place of the
  // foreign one.
  EXPECT_EQ(other->m_nSymbolID, s1->m_nSymbolID);
  const std::vector<Row> symbols = Rows("Symbols");
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0].at("id").AsInt64(), s1->m_nSymbolID);
  EXPECT_EQ(symbols[0].at("description").AsText(), "merged");
  // These are the totals of a single S1; rows left over from the replaced version would raise
  // them.
  EXPECT_EQ(Count("[GraphicObjects]"), 6);
  EXPECT_EQ(Count("GraphicGroup"), 2);
  EXPECT_EQ(Count("PolyPoints"), 4);
  // The pins kept their rows by name; VCC's went.
  std::map<std::string, std::int64_t> after;
  for (const Row& row : Rows("Sym_Pins")) after[row.at("PinName").AsText()] = row.at("ID").AsInt64();
  EXPECT_EQ(after, (std::map<std::string, std::int64_t>{{"IN", pinRows.at("IN")}, {"OUT", pinRows.at("OUT")}}));
  EXPECT_TRUE(Report().empty());
}

TEST_F(SymbolMergeTest, KeepLeavesTheStoredSymbolAndLogsNothing) {
  const TableDump before = DumpSymbolTables();
  int mode = kettrin::kSymbolMergeKeep;
  // False here means that nothing was stored, not that something failed: there is no message and
  // no line in the report.
  EXPECT_FALSE(kettrin::StoreDB(*Incoming("kept"), &mode));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(Report().empty());
  EXPECT_EQ(DumpSymbolTables(), before);
}

TEST_F(SymbolMergeTest, AskAnsweredNoLogsTheConflictAndKeepsTheSymbol) {
  const TableDump before = DumpSymbolTables();
  std::vector<std::string> asked;
  // Stands in for the conflict dialog. It leaves its mode argument alone, so the caller's mode
  // must still be Ask afterwards and the next conflict would be asked about again.
  kettrin::KettrinContext::Get().askMergeConflict = [&](const std::string& type,
                                                        const std::string& name, int&) {
    asked.push_back(type + " " + name);
    return false;
  };
  int mode = kettrin::kSymbolMergeAsk;
  EXPECT_FALSE(kettrin::StoreDB(*Incoming("asked"), &mode));
  EXPECT_EQ(asked, std::vector<std::string>{"Symbol S1"});
  EXPECT_EQ(Report(), std::vector<std::string>{"Symbol conflict: S1 (Symbol was not modified)"});
  EXPECT_EQ(mode, kettrin::kSymbolMergeAsk);
  EXPECT_EQ(DumpSymbolTables(), before);
}

TEST_F(SymbolMergeTest, AskAnsweredYesToAllStoresLogsAndTurnsTheCallersModeToReplace) {
  kettrin::KettrinContext::Get().askMergeConflict = [](const std::string&, const std::string&,
                                                       int& mode) {
    // The callback answers for the current symbol through its return value and for later ones
    // through mode. StoreDB passes the change on to its caller, so further symbols stored with the
    // same variable are replaced without a question.
    mode = kettrin::kSymbolMergeReplace;
    return true;
  };
  int mode = kettrin::kSymbolMergeAsk;
  ASSERT_TRUE(kettrin::StoreDB(*Incoming("yes to all"), &mode));
  EXPECT_EQ(mode, kettrin::kSymbolMergeReplace);
  EXPECT_EQ(Report(), std::vector<std::string>{"Symbol conflict: S1 (Symbol was modified anyway)"});
  EXPECT_EQ(Rows("Symbols").at(0).at("description").AsText(), "yes to all");
  EXPECT_EQ(Count("Sym_Pins"), 2);
}

// Keep protects a symbol that already exists; a name not yet in the table is stored in this mode
// too. The unknown category is created, and the foreign ID 77 gives way to one from this database.
TEST_F(SymbolMergeTest, AMergeOfANewNameMakesARowAndACategoryPathThatNamesNoneMakesOne) {
  auto fresh = MakeS1("FRESH");
  fresh->m_strCategory = "Brand new";
  fresh->m_nSymbolID = 77;  // another database's
  int mode = kettrin::kSymbolMergeKeep;
  ASSERT_TRUE(kettrin::StoreDB(*fresh, &mode));
  EXPECT_EQ(Count("categories", db::Condition::Eq("name", "Brand new")), 1);
  EXPECT_EQ(Count("Symbols"), 2);
  EXPECT_NE(fresh->m_nSymbolID, 77);
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", fresh->m_nSymbolID)), 3);
  // The first symbol's pins are untouched.
  EXPECT_EQ(Count("Sym_Pins", db::Condition::Eq("SymbolID", s1->m_nSymbolID)), 3);
}

// ---- quotes, deletes, pin reload, rollback

TEST_F(SymbolStoreTest, ANameWithAQuoteIsStoredFoundRestoredAndDeleted) {
  // "O" is what remains of "O'Brien" when a text is cut at the quote. Storing both shows that a
  // lookup or delete for the longer name does not hit the shorter one.
  auto other = MakeS1("O");
  auto obrien = MakeS1("O'Brien");
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*other, &mode));
  ASSERT_TRUE(kettrin::StoreDB(*obrien, &mode));
  EXPECT_TRUE(kettrin::FindByName(*kettrin::KettrinContext::Get().Sets().GetSymbolSet(), "O'Brien"));
  glyfedx::CSymbolTemplate back;
  ASSERT_TRUE(kettrin::RestoreDBByName(back, "O'Brien"));
  EXPECT_EQ(back.m_nSymbolID, obrien->m_nSymbolID);
  EXPECT_EQ(Describe(back), Describe(*obrien));

  ASSERT_TRUE(kettrin::DeleteFromDB(back));
  EXPECT_EQ(Count("Symbols"), 1);
  // Nothing of O'Brien is left, everything of O is.
  EXPECT_EQ(Count("Polygon"), 1);
  // One symbol's worth: with both still stored there would be two polygons, eight points and four
  // group rows.
  EXPECT_EQ(Count("PolyPoints"), 4);
  EXPECT_EQ(Count("GraphicGroup"), 2);
  for (const char* table : {"Sym_Pins", "[Text Blocks]", "[GraphicObjects]", "[GraphicObjectsConditional]"}) {
    EXPECT_EQ(Count(table, db::Condition::Eq("SymbolID", obrien->m_nSymbolID)), 0) << table;
    EXPECT_GT(Count(table, db::Condition::Eq("SymbolID", other->m_nSymbolID)), 0) << table;
  }
  // A second delete finds no row and returns false without showing a message.
  glyfedx::CSymbolTemplate gone("O'Brien");
  EXPECT_FALSE(kettrin::DeleteFromDB(gone));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolStoreTest, ADeleteByAStaleIDStillLeavesNoOrphanRows) {
  auto s1 = MakeS1();
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
  glyfedx::CSymbolTemplate byName("S1");  // never restored: no ID
  // The symbol knows its name but no ID, so the delete has to take the ID from the Symbols row;
  // otherwise the rows keyed by SymbolID would stay behind.
  ASSERT_TRUE(kettrin::DeleteFromDB(byName));
  for (const auto& [table, rows] : DumpSymbolTables()) EXPECT_TRUE(rows.empty()) << table;
}

TEST_F(SymbolStoreTest, ReloadingThePinsTakesAdjacentGroupedPinsOutAndBringsTheStoredOnesBack) {
  auto r = std::make_unique<glyfedx::CSymbolTemplate>("R");
  std::vector<std::unique_ptr<TGraphicObject>> members;
  // A and B stand next to each other in the member list. A loop that removes A and then steps
  // forward would skip B, which has moved into A's place.
  members.push_back(MakePin("A", 0, 0));
  members.push_back(MakePin("B", 0, 32));
  members.push_back(std::make_unique<glyfedx::TLine>(0, 0, 0, 32));
  r->AddObject(-1, std::make_unique<glyfedx::TGroupObject>(std::move(members)));
  r->AddObject(-1, MakePin("C", 64, 0));
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*r, &mode));

  // Takes the pins out of the symbol, including those in groups, and loads the stored ones as
  // top-level objects. The group is left with its line, and all three pins are then counted
  // directly in m_ids.
  kettrin::ReloadPinsFromDB(*r, "R");
  const glyfedx::TGroupObject* group = nullptr;
  int pins = 0, filled = 0;
  for (std::size_t i = 0; i < r->m_ids.size(); ++i) {
    const TGraphicObject* o = r->m_ids[i].get();
    if (!o) continue;
    ++filled;
    // An object's list index must equal its slot, even where removed objects have left holes.
    EXPECT_EQ(o->GetListIndex(), static_cast<int>(i));
    if (o->IsPin()) ++pins;
    if (o->IsGroup()) group = static_cast<const glyfedx::TGroupObject*>(o);
  }
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->m_children.size(), 1u);
  EXPECT_TRUE(group->m_children[0]->IsLine());
  EXPECT_EQ(pins, 3);
  EXPECT_EQ(r->m_nObjectCount, filled);
  std::vector<CPin*> all;
  r->CollectPins(all);
  std::set<std::string> names;
  for (const CPin* pin : all) names.insert(pin->m_strName);
  EXPECT_EQ(names, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(SymbolEditStoreTest, AFailingInsertRollsTheWholeStoreBack) {
  Edit();
  const TableDump before = DumpSymbolTables();
  // Makes the store fail at its first text row, partway through its work. The dump was taken
  // beforehand and does not record triggers, so the equality shows that the rows already changed
  // were rolled back.
  Sql("CREATE TRIGGER no_texts BEFORE INSERT ON [Text Blocks] BEGIN SELECT RAISE(ABORT, 'no'); END;");
  int mode = kettrin::kSymbolEditExisting;
  EXPECT_FALSE(kettrin::StoreDB(*s1, &mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"exception in CSymbol::Store"});
  EXPECT_EQ(DumpSymbolTables(), before);
  // The symbol keeps the IDs it had.
  EXPECT_EQ(PinNamed(*s1, "EN")->m_nPinRecordID, -1);
  // EN still has no ID and IN keeps its own, so a failed store must not leave IDs of rolled-back
  // rows in the pins.
  EXPECT_EQ(PinNamed(*s1, "IN")->m_nPinRecordID, pinRows.at("IN"));
}

TEST_F(SymbolEditStoreTest, AFailingClearRollsTheWholeStoreBack) {
  Edit();
  const TableDump before = DumpSymbolTables();
  // Here the failure comes earlier, while the old rows are being cleared, and is reported with a
  // different message than a failing insert.
  Sql("CREATE TRIGGER keep_groups BEFORE DELETE ON GraphicGroup BEGIN SELECT RAISE(ABORT, 'no'); END;");
  int mode = kettrin::kSymbolEditExisting;
  EXPECT_FALSE(kettrin::StoreDB(*s1, &mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Failed in symbol's DeleteFromDBforUpdate."});
  EXPECT_EQ(DumpSymbolTables(), before);
}

TEST_F(SymbolStoreTest, APositionedRestoreReadsTheCurrentRowAndLeavesTheSetOpen) {
  int mode = kettrin::kSymbolEditNew;
  auto a = MakeS1("A");
  auto b = MakeS1("B");
  ASSERT_TRUE(kettrin::StoreDB(*a, &mode));
  ASSERT_TRUE(kettrin::StoreDB(*b, &mode));
  // This is the context's shared record set. It is closed first because filter and sort are set
  // before Open, and it is closed again at the end so that later users do not find it open.
  common::CSymbSet& set = *kettrin::KettrinContext::Get().Sets().GetSymbolSet();
  set.CloseIfOpen();
  set.m_filter = {};
  set.m_sort = "[id]";
  set.Open();
  std::vector<std::string> walked;
  for (; !set.IsEOF(); set.MoveNext()) {
    glyfedx::CSymbolTemplate symbol;
    // With the last argument true, the symbol comes from the set's current row and the ID of -1 is
    // not looked up. The call must neither move nor close the set, since the loop goes on from the
    // same position.
    ASSERT_TRUE(kettrin::RestoreDB(symbol, -1, true));
    EXPECT_TRUE(set.IsOpen());
    // The comparison turns into 1 or 0, so "A 1" means that symbol A was read and its pin OUT was
    // found.
    walked.push_back(symbol.m_strName + " " + std::to_string(symbol.FindPin("OUT") != nullptr));
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"A 1", "B 1"}));
  set.CloseIfOpen();
}

TEST_F(SymbolStoreTest, ARestoredSymbolWithTwinPinsIsReportedAndStaysLoaded) {
  // StoreDB refuses duplicate pins, so the twins are written straight into the tables. The
  // CategoryID of -1 has to come back as an empty category path.
  Sql("INSERT INTO Symbols (id, [symbol name], CategoryID) VALUES (3, 'TWIN', -1);"
      "INSERT INTO Sym_Pins (SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) VALUES "
      "(3, 'A', 0, 0, -1, 0), (3, 'a', 0, 32, -1, 1);");
  glyfedx::CSymbolTemplate twin;
  ASSERT_TRUE(kettrin::RestoreDBByName(twin, "twin"));  // the name column ignores letter case
  // The message shows the name as the caller typed it, "twin", not the stored "TWIN". Duplicates
  // are reported but do not fail the restore, so both pins stay loaded.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Duplicate pins in symbol twin"});
  EXPECT_EQ(twin.GetPinCount(), 2);
  EXPECT_EQ(twin.m_strCategory, "");
  EXPECT_TRUE(twin.m_bRestored);
}

}  // namespace
