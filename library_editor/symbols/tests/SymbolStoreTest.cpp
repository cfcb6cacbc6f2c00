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
#include "kettrin/SymbolStore.h"
#include "platform/TestSupport.h"

namespace {

using namespace symbolstoretest;
using glyfedx::CPin;
using glyfedx::TGraphicObject;
using platform::Answer;
namespace db = platform::db;
using platform::testing::Messages;

class SymbolStoreTest : public SymbolStoreFixture {};

TEST_F(SymbolStoreTest, ANewSymbolWritesOneRowPerObjectWithItsKeysAndThePinsLearnTheirRows) {
  Sql("INSERT INTO categories (id, name) VALUES (1, 'root'), (4, 'Logic'), (9, 'Gates');"
      "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 4, 0), (4, 9, 0);");
  auto s1 = MakeS1();
  s1->m_strCategory = "Logic:Gates";
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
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
  for (CPin* pin : pins) EXPECT_EQ(pin->m_nPinRecordID, pinRows.at(pin->m_strName)) << pin->m_strName;
  EXPECT_FALSE(s1->PinsChanged());
}

TEST_F(SymbolStoreTest, NewStoreRefusalsWriteNothing) {
  auto s1 = MakeS1();
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
  const TableDump before = DumpSymbolTables();

  auto lower = MakeS1("s1");
  EXPECT_FALSE(kettrin::StoreDB(*lower, &mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kSymbolNewNameExists});
  EXPECT_EQ(lower->m_nSymbolID, -1);

  Messages().Clear();
  auto twins = MakeS1("TWINS");
  twins->AddObject(-1, MakePin("A", 0, 64));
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
  int filled = 0;
  for (const auto& o : back.m_ids) filled += o ? 1 : 0;
  EXPECT_EQ(back.m_nObjectCount, filled);
  EXPECT_EQ(back.m_pinCopies.size(), 3u);
  EXPECT_FALSE(back.PinsChanged());

  // The members left holes where they stood in the object list.
  int holes = 0;
  for (const auto& o : back.m_ids) holes += o ? 0 : 1;
  EXPECT_EQ(holes, 5);  // IN, the rectangle, the inner group and its two lines
  const glyfedx::TGroupObject* outer = nullptr;
  for (const auto& o : back.m_ids)
    if (o && o->IsGroup()) outer = static_cast<const glyfedx::TGroupObject*>(o.get());
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->m_children.size(), 3u);
  // The draw order holds the top-level objects only, numbered without gaps.
  for (std::size_t i = 0; i < back.m_drawOrder.size(); ++i)
    EXPECT_EQ(back.m_drawOrder[i]->GetDrawIndex(), static_cast<int>(i));

  glyfedx::CSymbolTemplate byID;
  ASSERT_TRUE(kettrin::RestoreDB(byID, s1->m_nSymbolID));
  EXPECT_EQ(Describe(byID), expected);
  EXPECT_EQ(byID.m_strName, "S1");
  EXPECT_TRUE(byID.m_bRestored);

  glyfedx::CSymbolTemplate absent;
  EXPECT_FALSE(kettrin::RestoreDBByName(absent, "NOPE"));
  EXPECT_FALSE(kettrin::RestoreDB(absent, 4711));
  EXPECT_TRUE(absent.m_ids.empty());
  EXPECT_FALSE(absent.m_bRestored);
}

}  // namespace
