// Model pins: read from the "pins" rows of a parts database made by the schema code, put at
// their ordinals, named uniquely, found by model name; their copies and comparison.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BehaviorsDatabase.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zxtest {
namespace {

using zantrax::CBehPin;

class BehPins : public BehaviorsDatabase {
 protected:
  zantrax::TADOTable& PinsSet() { return Module().ADOTableSimModelPins; }
  // Rows of the pins set's present selection.
  std::int64_t Selected() { return PinsSet().GetRecordCount(); }
};

TEST_F(BehPins, ARowGivesNameAliasDirectionAndTheRestOfItsColumns) {
  struct Case {
    PinRow row;
    const char* name;
    const char* alias;
    bool noAlias;
    int direction;
  };
  const Case cases[] = {
      {{"in;IN+", 0, 4, true, 1, 2, 0, true, false}, "in", "IN+", false, 3},
      {{"in", 1, -1, false, 0, 1, 1, false, true}, "in", "in", true, 0},
      {{"a;b;c", 2, 0, true, 0, 0, 3}, "a", "b;c", false, 2},
      {{";X", 3}, "", "X", false, 3},
  };
  Module();
  for (const Case& c : cases) {
    const std::int64_t id = Pin(7, c.row);
    platform::db::Recordset rs(&db);
    rs.m_filter = platform::db::Condition::Eq("id", id);
    rs.Open(std::nullopt, "Pins");
    CBehPin pin;
    bool noAlias = !c.noAlias;
    pin.ReadFromTable(rs, noAlias);
    EXPECT_EQ(pin.m_name, c.name) << c.row.name;
    EXPECT_EQ(pin.m_alias, c.alias) << c.row.name;
    EXPECT_EQ(noAlias, c.noAlias) << c.row.name;
    EXPECT_EQ(pin.m_direction, c.direction) << c.row.name;
    EXPECT_EQ(pin.m_ordinal, c.row.ordinal);
    EXPECT_EQ(pin.m_parentId, 7);
    EXPECT_EQ(pin.m_dbId, id);
    EXPECT_EQ(pin.m_number, c.row.number);
    EXPECT_EQ(pin.m_active, c.row.active ? 1 : 0);
    EXPECT_EQ(pin.m_group, c.row.group);
    EXPECT_EQ(pin.m_class, c.row.pinClass);
    EXPECT_EQ(pin.m_beginPair, c.row.beginPair);
    EXPECT_EQ(pin.m_endPair, c.row.endPair);
  }
}

TEST_F(BehPins, RestorePinsFromTablePutsPinsAtOrdinalsNamesThemUniquelyAndUnfilters) {
  const std::int64_t model = SimModel("amp", 35);
  Pins(model, {{"out", 2}, {"in;IN+", 0}, {"out", 3}});
  Pins(SimModel("other", 35), {{"x", 0}, {"y", 1}});
  zantrax::BehaviorHandle b = NewBehavior();
  Module();
  b->RestorePinsFromTable(static_cast<int>(model));
  EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"in", "-", "out", "out_0"}));
  EXPECT_EQ(PinAliases(*b), (std::vector<std::string>{"IN+", "-", "out", "out_0"}));
  for (const CBehPin* pin : b->m_pins)
    if (pin) {
      EXPECT_EQ(pin->m_owner, b.get());
    }
  EXPECT_EQ(Selected(), 5) << "the pins set is no longer filtered";

  bool noAlias = false;
  b->RestorePins(static_cast<int>(model), noAlias);
  EXPECT_EQ(Selected(), 3) << "the pins set stays filtered on the model";
  EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"in", "-", "out", "out"}))
      << "RestorePins makes no names unique";
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BehPins, RestorePinsTellsWhetherTheLastRowHadAnAlias) {
  const std::int64_t plainLast = SimModel("p", 35);
  Pins(plainLast, {{"a;A", 0}, {"b", 1}});
  const std::int64_t aliasedLast = SimModel("q", 35);
  Pins(aliasedLast, {{"a", 0}, {"b;B", 1}});
  const std::int64_t none = SimModel("r", 35);
  Module();
  struct Case {
    std::int64_t model;
    bool noAlias;
  };
  for (const Case& c : {Case{plainLast, true}, Case{aliasedLast, false}, Case{none, false}}) {
    zantrax::BehaviorHandle b = NewBehavior();
    bool noAlias = false;
    EXPECT_TRUE(b->RestorePins(static_cast<int>(c.model), noAlias));
    EXPECT_EQ(noAlias, c.noAlias) << c.model;
  }
}

TEST_F(BehPins, APinAlreadyAtAnOrdinalIsReleased) {
  const std::int64_t model = SimModel("amp", 35);
  Pins(model, {{"new", 0}});
  zantrax::BehaviorHandle b = NewBehavior();
  int gone = 0;
  struct Watched : CBehPin {
    explicit Watched(int& gone) : CBehPin("old", -1, 0, 0), gone(gone) {}
    ~Watched() override { ++gone; }
    int& gone;
  };
  b->PutPin(0, new Watched(gone));
  Module();
  bool noAlias = false;
  b->RestorePins(static_cast<int>(model), noAlias);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"new"}));
}

TEST_F(BehPins, ByNameOnlyTheNameInItsOwnLetterCaseFindsTheModel) {
  const std::int64_t model = SimModel("Amp", 35);
  Pins(model, {{"x;X", 0}});
  SimModel("AMP2", 35);
  zantrax::BehaviorHandle b = NewBehavior();
  b->m_modelDbId = 99;
  b->PutPin(0, new CBehPin("kept", -1, 0, 0));
  Module();
  for (const char* other : {"amp", "AMP", "Amp ", "Am", "%"}) {
    Messages().Clear();
    b->RestorePinsDB(other);
    ASSERT_EQ(Messages().messages.size(), 1u) << other;
    EXPECT_EQ(Messages().Last().text, "Problem finding model in RestorePinsDB.");
    EXPECT_EQ(Messages().Last().caption, "Error");
    EXPECT_EQ(b->m_modelDbId, 99) << other;
    EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"kept"})) << other;
  }
  Messages().Clear();
  b->RestorePinsDB("Amp");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(b->m_modelDbId, model);
  EXPECT_EQ(PinNames(*b), (std::vector<std::string>{"x"}));
}

TEST_F(BehPins, WithoutAConnectionNothingIsRead) {
  const std::int64_t model = SimModel("amp", 35);
  Pins(model, {{"x;X", 0}});
  Module();
  db.Close();
  zantrax::BehaviorHandle b = NewBehavior();
  bool noAlias = false;
  EXPECT_FALSE(b->RestorePins(static_cast<int>(model), noAlias));
  b->RestorePinsFromTable(static_cast<int>(model));
  b->RestorePinsDB("amp");
  EXPECT_TRUE(b->m_pins.empty());
  EXPECT_EQ(b->m_modelDbId, -1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BehPins, ADatabaseErrorWhileReadingPinsIsReportedAndTheRestoreFails) {
  const std::int64_t model = SimModel("amp", 35);
  Module();
  db.DropTable("Pins");
  zantrax::BehaviorHandle b = NewBehavior();
  bool noAlias = false;
  EXPECT_FALSE(b->RestorePins(static_cast<int>(model), noAlias));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Error in CBehavior::RestorePins");
  EXPECT_EQ(Messages().Last().caption, "Error");
}

TEST(BehPin, PinDiffersNamesEachDifferingFieldAndNotACopy) {
  CBehPin a("in", 3, 7, 1);
  a.m_alias = "IN+";
  a.m_class = 1;
  struct Change {
    const char* field;
    std::function<void(CBehPin&)> apply;
    bool differs;
  };
  const Change changes[] = {
      {"name", [](CBehPin& p) { p.m_name = "out"; }, true},
      {"name case", [](CBehPin& p) { p.m_name = "IN"; }, false},
      {"ordinal", [](CBehPin& p) { p.m_ordinal = 2; }, true},
      {"active", [](CBehPin& p) { p.m_active = 0; }, true},
      {"alias", [](CBehPin& p) { p.m_alias = "IN-"; }, true},
      {"alias case", [](CBehPin& p) { p.m_alias = "in+"; }, false},
      {"group", [](CBehPin& p) { p.m_group = 1; }, true},
      {"direction", [](CBehPin& p) { p.m_direction = 0; }, true},
      {"class", [](CBehPin& p) { p.m_class = 2; }, true},
      {"flag 0", [](CBehPin& p) { p.m_pinFlags[0] = 1; }, true},
      {"flag 3", [](CBehPin& p) { p.m_pinFlags[3] = 1; }, true},
      {"real", [](CBehPin& p) { p.m_pinReal = 0.5; }, true},
      {"number", [](CBehPin& p) { p.m_number = 9; }, false},
      {"database id", [](CBehPin& p) { p.m_dbId = 9; }, false},
      {"bit number", [](CBehPin& p) { p.m_bitNumber = 4; }, false},
  };
  for (const Change& c : changes) {
    CBehPin b(a);
    EXPECT_FALSE(zantrax::PinDiffers(a, b)) << "a copy";
    c.apply(b);
    EXPECT_EQ(zantrax::PinDiffers(a, b), c.differs) << c.field;
    EXPECT_EQ(zantrax::PinDiffers(b, a), c.differs) << c.field;
  }
}

TEST(BehPin, EachCopyCarriesItsOwnSetOfFields) {
  CBehPin source("in", 3, 7, 1);
  source.m_spareByte = 5;
  source.m_spareFlag = 6;
  source.m_spareIndex = 8;
  source.m_spareIndex2 = 9;
  source.m_pinRefCount = 4;
  source.m_bitNumber = 2;
  source.m_beginPair = true;
  source.m_pinFlags[2] = 1;

  CBehPin copied(source);
  EXPECT_EQ(copied.m_spareByte, 5);
  EXPECT_EQ(copied.m_spareIndex, -1);
  EXPECT_EQ(copied.m_spareIndex2, -1);
  EXPECT_EQ(copied.m_pinRefCount, 0);
  EXPECT_FALSE(zantrax::PinDiffers(copied, source));
  EXPECT_EQ(copied.m_number, 3);
  EXPECT_EQ(copied.m_parentId, 7);
  EXPECT_EQ(copied.m_bitNumber, 2);
  EXPECT_TRUE(copied.m_beginPair);

  CBehPin into;
  into.m_spareIndex2 = 11;
  into.m_pinRefCount = 3;
  into.CopyFrom(source);
  EXPECT_EQ(into.m_spareByte, 0) << "CopyFrom leaves the spare byte";
  EXPECT_EQ(into.m_spareIndex, 8);
  EXPECT_EQ(into.m_spareIndex2, 11);
  EXPECT_EQ(into.m_spareFlag, 6);
  EXPECT_EQ(into.m_pinRefCount, 0);
  EXPECT_FALSE(zantrax::PinDiffers(into, source));
}

TEST(BehPin, APinCountsItsOwnHolders) {
  int gone = 0;
  struct Watched : CBehPin {
    explicit Watched(int& gone) : gone(gone) {}
    ~Watched() override { ++gone; }
    int& gone;
  };
  auto* pin = new Watched(gone);
  EXPECT_TRUE(pin->IsBehPin());
  pin->Retain();
  pin->Retain();
  EXPECT_EQ(pin->GetRefCount(), 2);
  pin->Release();
  EXPECT_EQ(gone, 0);
  pin->Release();
  EXPECT_EQ(gone, 1);
  (new Watched(gone))->Release();
  EXPECT_EQ(gone, 2);
}

TEST(BehPin, PinsReadFromTextBecomeModelPinsAtTheirOrdinals) {
  zantrax::BehPinRecord in;
  in.m_name = "in";
  in.m_symbolPin = "IN+";
  in.m_ordinal = 2;
  in.m_active = 1;
  in.m_inGroup = 1;
  in.m_bitNumber = 3;
  in.m_pinClass = 2;
  in.m_direction = 1;
  in.m_beginPair = true;
  zantrax::BehPinRecord out;
  out.m_name = "out";
  out.m_symbolPin = "OUT";
  out.m_active = 0;
  zantrax::CBehavior b;
  b.TakePinRecords({in, out});
  ASSERT_EQ(b.GetPinCount(), 3);
  EXPECT_EQ(b.m_pins[1], nullptr);
  const CBehPin& pin = *b.m_pins[2];
  EXPECT_EQ(pin.m_name, "in");
  EXPECT_EQ(pin.m_alias, "IN+");
  EXPECT_EQ(pin.m_ordinal, 2);
  EXPECT_EQ(pin.m_group, 1);
  EXPECT_EQ(pin.m_bitNumber, 3);
  EXPECT_EQ(pin.m_class, 2);
  EXPECT_EQ(pin.m_direction, 1);
  EXPECT_TRUE(pin.m_beginPair);
  EXPECT_FALSE(pin.m_endPair);
  EXPECT_EQ(pin.m_owner, &b);
  EXPECT_EQ(b.m_pins[0]->m_name, "out");
  EXPECT_EQ(b.m_pins[0]->m_active, 0);
}

}  // namespace
}  // namespace zxtest
