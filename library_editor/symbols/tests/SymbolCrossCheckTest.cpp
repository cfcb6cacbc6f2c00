// What this store writes, the schematic control's symbol restore reads, and what the control's
// starter database holds, this restore reads: both over the same database file, each through
// its own connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "SymbolStoreFixture.h"
#include "kettrin/SymbolStore.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"

namespace {

using namespace symbolstoretest;
using platform::testing::Messages;

// Pin names with their points, sorted.
using PinPlaces = std::multiset<std::tuple<std::string, int, int>>;

// Places go into a multiset so that the order of the pins does not matter, while two pins with the
// same name and point still count as two. The collected pointers are only borrowed from the
// symbol.
PinPlaces PlacesOf(const glyfedx::CSymbolTemplate& symbol) {
  std::vector<glyfedx::CPin*> pins;
  symbol.CollectPins(pins);
  PinPlaces places;
  for (const glyfedx::CPin* pin : pins)
    places.emplace(pin->m_strName, pin->m_ptLocation.x, pin->m_ptLocation.y);
  return places;
}

// The control's CollectPins hands out base class pointers, so each one is cast, and one that is
// not a CPin is passed over. Both overloads give the same type, which lets the two sides be
// compared directly.
PinPlaces PlacesOf(const skemora::CSymbolTemplate& symbol) {
  std::vector<skemora::TGraphicObject*> pins;
  symbol.CollectPins(pins);
  PinPlaces places;
  for (const skemora::TGraphicObject* g : pins)
    if (const auto* pin = dynamic_cast<const skemora::CPin*>(g))
      places.emplace(pin->GetName(), pin->GetLocation().x, pin->GetLocation().y);
  return places;
}

class SymbolCrossCheckTest : public SymbolStoreFixture {
 protected:
  // The control's connection to the same file.
  void ConnectControl() {
    auto control = std::make_unique<skemora::CPartsDatabase>(
        platform::Settings(dir + "/app.ini"), platform::Settings(dir + "/win.ini"), dir);
    // The plain pointer is taken before the move because SetCurrent receives the ownership. It
    // serves for calls only and must not be deleted here.
    pdb = control.get();
    skemora::CPartsDatabase::SetCurrent(std::move(control));
    // Opens the path as it stands at this moment, so the database has to be in place before
    // ConnectControl is called.
    ASSERT_TRUE(pdb->SetDatabase(path));
  }
  // The control's restore, its sets let go afterwards so this connection may write.
  template <class Key>
  std::unique_ptr<skemora::CSymbolTemplate> ControlRestore(const Key& key) {
    // One template serves both lookups, as the key's type picks the overload of Restore: a string
    // for the name, a 64-bit number for the ID.
    auto symbol = std::make_unique<skemora::CSymbolTemplate>();
    const bool restored = symbol->Restore(key);
    // Comes before the result is looked at, so that a failed restore lets go of its sets as well.
    pdb->CloseSharedRecordsets();
    if (!restored) return nullptr;
    return symbol;
  }
  skemora::CPartsDatabase* pdb = nullptr;
};

TEST_F(SymbolCrossCheckTest, TheControlRestoresWhatThisStoreWroteByNameAndByID) {
  auto s1 = MakeS1();
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*s1, &mode));
  ConnectControl();

  auto byName = ControlRestore(std::string("S1"));
  // The ID is read from the symbol after StoreDB. The braces make it a 64-bit key without allowing
  // a narrowing conversion.
  auto byID = ControlRestore(std::int64_t{s1->m_nSymbolID});
  ASSERT_NE(byName, nullptr);
  ASSERT_NE(byID, nullptr);
  const PinPlaces expected = PlacesOf(*s1);
  // Without a fixed count, the comparisons below would also hold if all the sides were empty.
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(PlacesOf(*byName), expected);
  EXPECT_EQ(PlacesOf(*byID), expected);
  const skemora::CRect bounds = byName->GetBounds();
  EXPECT_EQ(byID->GetBounds(), bounds);
  const glyfedx::Rect ours = s1->GetTemplateBounds();
  EXPECT_EQ((glyfedx::Rect{bounds.left, bounds.top, bounds.right, bounds.bottom}), ours);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(SymbolCrossCheckTest, EveryStarterSymbolRestoresHereAsTheControlRestoresItAndStoresBackUnchanged) {
  namespace fs = std::filesystem;
  const std::string copy = dir + "/Parts_starter.mdb";
  // Works on a copy because the test stores every symbol back, and the shipped starter database
  // must stay as it is.
  fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
  Attach(copy);
  ConnectControl();

  // The rows are held in a vector before the loop starts, so storing symbols inside it does not
  // disturb the iteration.
  const std::vector<Row> symbols = Rows("Symbols");
  // An empty table would let the loop pass without checking a single symbol.
  ASSERT_FALSE(symbols.empty());
  for (const Row& row : symbols) {
    const std::string name(row.at("symbol name").AsText());
    SCOPED_TRACE(name);
    const std::int64_t id = row.at("id").AsInt64();
    // Read before this side stores anything, so it serves as the reference for both comparisons
    // below.
    auto before = ControlRestore(name);
    ASSERT_NE(before, nullptr);

    glyfedx::CSymbolTemplate ours;
    ASSERT_TRUE(kettrin::RestoreDBByName(ours, name));
    EXPECT_EQ(PlacesOf(ours), PlacesOf(*before));

    // The IDs are noted before the store. Equal sets afterwards mean that the pins kept their
    // rows' IDs and were not added again under new ones.
    std::set<std::int64_t> pinIDs;
    for (const Row& pin : Rows("Sym_Pins", platform::db::Condition::Eq("SymbolID", id)))
      pinIDs.insert(pin.at("ID").AsInt64());
    int mode = kettrin::kSymbolEditExisting;
    ASSERT_TRUE(kettrin::StoreDB(ours, &mode));
    std::set<std::int64_t> after;
    for (const Row& pin : Rows("Sym_Pins", platform::db::Condition::Eq("SymbolID", id)))
      after.insert(pin.at("ID").AsInt64());
    EXPECT_EQ(after, pinIDs);

    // A fresh restore from the file, since the earlier object would not show what the store has
    // changed.
    auto again = ControlRestore(name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PlacesOf(*again), PlacesOf(*before));
    EXPECT_EQ(again->GetBounds(), before->GetBounds());
    EXPECT_EQ(again->GetGraphicCount(), before->GetGraphicCount());
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
