/*
 * Checks the behaviour pin on its own: the text block it writes, copying and comparing, its links
 * to wires, its match with part pins and its row in the parts database. The wire tests turn on the
 * fact that a pin has both a list of wires and one linked wire, and that each wire lists its pins
 * in turn. The database tests share a fixture that creates a real parts file, and they go through
 * the Pins record set in both directions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {
namespace {

// The whole string is compared, spaces included, so any change in the layout shows up here. The
// defaults to note are active 1, bit number -1 and direction 3.
TEST(BehPin, ADefaultPinWritesItsBlockExactly) {
  CBehPin pin;
  EXPECT_EQ(pin.GetText(),
            " (modelpin(prop name \"\") (prop ordinal 0) (prop symbolPin \"\") (prop active "
            "1)(prop groupClass "
            "0)(prop bitNumber -1) (prop pinclass 0) (prop direction 3))\n");
}

// The constructor takes name, num, parentID and ordinal in that order. With active 0 its prop
// disappears, while the pair flags show up only because they are set. The shorted defect, num and
// parentID leave no trace in the text, and the quote and backslash in the name each gain a
// backslash.
TEST(BehPin, TheBlockCarriesTheNamesFlagsAndNumbersAsSet) {
  CBehPin pin("A \"x\\", 4, 7, 2);
  pin.symbolPin = "IN";
  pin.active = 0;
  pin.groupClass = 3;
  pin.isBeginPair = 1;
  pin.isEndPair = 1;
  pin.bitNumber = 5;
  pin.pinClass = 2;
  pin.direction = 1;
  pin.defectFlags[CBehPin::kDefectShorted] = 1;
  EXPECT_EQ(pin.GetText(),
            " (modelpin(prop name \"A \\\"x\\\\\") (prop ordinal 2) (prop symbolPin \"IN\")(prop "
            "groupClass 3) (prop "
            "isBeginPair 1) (prop isEndPair 1)(prop bitNumber 5) (prop pinclass 2) (prop direction "
            "1))\n");
  EXPECT_EQ(pin.num, 4);
  EXPECT_EQ(pin.parentID, 7);
  EXPECT_TRUE(pin.IsDigital());
  EXPECT_FALSE(pin.IsAnalog());
}

TEST(BehPin, TheNamedConstructorGivesBothNames) {
  CBehPin pin("Gnd", 3, 9, 1);
  EXPECT_EQ(pin.name, "Gnd");
  EXPECT_EQ(pin.symbolPin, "Gnd");
  EXPECT_EQ(pin.id, -1);
  EXPECT_EQ(pin.direction, 3);
  EXPECT_EQ(pin.active, 1);
}

// A copy keeps owner, defects and fixed voltage but starts without wires, since no wire lists it.
// The legacy words go back to -1 and spare to 0, and Differs still calls the two equal.
TEST(BehPin, ACopyIsOnNoWireAndKeepsItsData) {
  CWire w;
  CBehavior owner;
  CBehPin pin("A", "IN");
  pin.owner = &owner;
  pin.fixedVoltage = 2.5;
  pin.defectFlags[CBehPin::kDefectGrounded] = 1;
  pin.legacyWord = 12;
  pin.legacyWord2 = 13;
  pin.spare = 14;
  w.AddModelPin(&pin);
  pin.wire = &w;
  ASSERT_EQ(pin.GetWire(), &w);

  CBehPin copy(pin);
  EXPECT_EQ(copy.wire, nullptr);
  EXPECT_TRUE(copy.wires.empty());
  EXPECT_EQ(copy.GetWire(), nullptr);
  EXPECT_FALSE(w.HasModelPin(&copy));
  EXPECT_EQ(copy.legacyWord, -1);
  EXPECT_EQ(copy.legacyWord2, -1);
  EXPECT_EQ(copy.spare, 0);
  EXPECT_EQ(copy.owner, &owner);
  EXPECT_EQ(copy.fixedVoltage, 2.5);
  EXPECT_EQ(copy.defectFlags[CBehPin::kDefectGrounded], 1);
  EXPECT_FALSE(copy.Differs(pin));
  w.RemoveModelPin(&pin);
}

// The destructor has to follow both the list and the linked wire. Here linkedOnly can be reached
// only through the linked wire, so clearing the list alone would leave it holding a pointer to a
// dead pin.
TEST(BehPin, ADestroyedPinHasLeftItsWires) {
  CWire listed, linkedOnly;
  auto pin = std::make_unique<CBehPin>("A", "IN");
  CBehPin* raw = pin.get();
  listed.AddModelPin(raw);
  linkedOnly.AddModelPin(raw);
  raw->RemoveWire(&linkedOnly);  // still in that wire's list, linked but not listed by the pin
  raw->wire = &linkedOnly;
  ASSERT_TRUE(listed.HasModelPin(raw));
  ASSERT_TRUE(linkedOnly.HasModelPin(raw));
  pin.reset();
  EXPECT_TRUE(listed.GetModelPins().empty());
  EXPECT_TRUE(linkedOnly.GetModelPins().empty());
}

// The inner scope destroys the wire first, so the wire must remove itself from the pin's list and
// also null the linked pointer.
TEST(BehPin, AWireGoneFromUnderAPinIsOffItsList) {
  CBehPin pin("A", "IN");
  {
    CWire w;
    w.AddModelPin(&pin);
    pin.wire = &w;
    EXPECT_TRUE(pin.HasWire(&w));
  }
  EXPECT_TRUE(pin.wires.empty());
  EXPECT_EQ(pin.wire, nullptr);
}

// Both wires are listed but only the first is linked, so this also covers a wire known through the
// list alone.
TEST(BehPin, DisconnectingEmptiesBothSides) {
  CWire a, b;
  CBehPin pin("A", "IN");
  a.AddModelPin(&pin);
  b.AddModelPin(&pin);
  pin.wire = &a;
  pin.DisconnectWires();
  EXPECT_TRUE(pin.wires.empty());
  EXPECT_TRUE(a.GetModelPins().empty());
  EXPECT_TRUE(b.GetModelPins().empty());
  EXPECT_EQ(pin.wire, nullptr);
}

// Unlike the copy constructor, CopyValuesFrom carries the linked wire over. The list stays empty,
// and spare is reset from 9 to 0 rather than kept.
TEST(BehPin, CopyValuesTakesTheDataAndTheLinkedWireButNotTheList) {
  CWire w;
  CBehPin from("B", 1, 2, 3);
  from.wire = &w;
  from.direction = 2;
  from.fixedVoltage = 1.5;
  from.defectFlags[CBehPin::kDefectOpen] = 1;
  CBehPin to;
  to.spare = 9;
  to.CopyValuesFrom(from);
  EXPECT_EQ(to.name, "B");
  EXPECT_EQ(to.ordinal, 3);
  EXPECT_EQ(to.direction, 2);
  EXPECT_EQ(to.wire, &w);
  EXPECT_TRUE(to.wires.empty());
  EXPECT_EQ(to.spare, 0);
  EXPECT_FALSE(to.Differs(from));
  to.wire = nullptr;
}

// Each change is made to a fresh copy, so one field alone must be enough to make the pins differ.
TEST(BehPin, DiffersOnEachComparedField) {
  CBehPin base("A", "IN");
  const std::function<void(CBehPin&)> changes[] = {
      [](CBehPin& p) { p.name = "B"; },
      [](CBehPin& p) { p.symbolPin = "OUT"; },
      [](CBehPin& p) { p.ordinal = 1; },
      [](CBehPin& p) { p.active = 0; },
      [](CBehPin& p) { p.groupClass = 1; },
      [](CBehPin& p) { p.direction = 0; },
      [](CBehPin& p) { p.pinClass = 1; },
      [](CBehPin& p) { p.defectFlags[CBehPin::kDefectFixedVoltage] = 1; },
      [](CBehPin& p) { p.fixedVoltage = 0.1; },
  };
  for (const auto& change : changes) {
    CBehPin other(base);
    change(other);
    EXPECT_TRUE(other.Differs(base));
  }
  // Names are compared without regard to case, and num and bitNumber are not compared at all, so
  // these four changes together still count as equal.
  CBehPin cased(base);
  cased.name = "a";
  cased.symbolPin = "in";
  cased.num = 77;
  cased.bitNumber = 3;
  EXPECT_FALSE(cased.Differs(base));
}

// The part pins sit at positions 0, 1 and 2 with stored numbers -1, 5 and 2. Ordinal 2 finds the
// third by number even though the first already matches by name.
TEST(BehPin, FindPartPinPrefersTheStoredNumberOverAnEarlierName) {
  CPart part;
  CBehavior owner;
  auto add = [&](const char* modelPinName, int number) {
    auto* p = new CMiniPartPin;
    p->m_modelPinName = modelPinName;
    p->m_modelPinIndex = number;
    part.AddPartPin(p);
    return p;
  };
  CMiniPartPin* byName = add("A", -1);
  add("X", 5);
  CMiniPartPin* byNumber = add("Z", 2);
  CBehPin pin("A", "1");
  pin.ordinal = 2;
  pin.owner = &owner;
  EXPECT_EQ(pin.FindPartPin(&part), byNumber);
  EXPECT_EQ(pin.GetPartPinIndex(&part), 2);

  // No part pin stores 7, so the search falls back to the name A, and the pin found has its number
  // changed from -1 to 7. A lookup can therefore modify the part.
  pin.ordinal = 7;
  EXPECT_EQ(pin.FindPartPin(&part), byName);
  EXPECT_EQ(byName->m_modelPinIndex, 7);  // the name match takes the ordinal
  EXPECT_EQ(byName->GetListIndex(), 0);

  // A pin without an owner finds nothing, even though its name matches the first part pin.
  CBehPin orphan("A", "1");
  EXPECT_EQ(orphan.FindPartPin(&part), nullptr);
  EXPECT_EQ(pin.FindPartPin(nullptr), nullptr);
  CBehPin none("Q", "1");
  none.owner = &owner;
  EXPECT_EQ(none.GetPartPinIndex(&part), -1);
}

// Creates a parts database for each test and gives helpers to add a row and to read the newest one
// back.
class PinRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = platform::testing::TempDir() + "/parts.mdb";
    common::CreatePartsDatabase(db, path);
  }

  // Adds one Pins row and leaves the set on it.
  void AddRow(const std::string& name, int direction) {
    CPins rs(&db);
    rs.Open();
    rs.AddNew();
    rs.ResetFields();
    rs.m_name = name;
    rs.m_direction = direction;
    // These values are the same for every row, and NamesAndDirectionsReadBack expects exactly
    // these numbers.
    rs.m_ord = 4;
    rs.m_parentID = 31;
    rs.m_num = 6;
    rs.m_active = true;
    rs.m_group = 2;
    rs.m_class = 1;
    rs.m_endPair = true;
    rs.Update();
    rs.Close();
  }

  // The last row is the one just added, so repeated cases can share a database without deleting
  // earlier rows.
  CBehPin ReadLast(int& noAlias) {
    CPins rs(&db);
    rs.Open();
    rs.MoveLast();
    CBehPin pin;
    pin.SetFromPinsRecord(rs, noAlias);
    rs.Close();
    return pin;
  }

  std::string path;
  platform::db::Database db;
};

// The stored name is split at the first semicolon, so "A;B;C" gives A and "B;C", and text without
// one serves as both names and sets noAlias to 1. The stored direction is one step ahead of the
// pin's and wraps around: 0 reads as 3, while 1, 2 and 3 read as 0, 1 and 2.
TEST_F(PinRecordsTest, NamesAndDirectionsReadBack) {
  const struct {
    const char* stored;
    int direction;
    const char* name;
    const char* symbolPin;
    int noAlias;
    int readDirection;
  } cases[] = {{"A;IN", 0, "A", "IN", 0, 3},
               {"A;", 1, "A", "", 0, 0},
               {";B", 2, "", "B", 0, 1},
               {"PLAIN", 3, "PLAIN", "PLAIN", 1, 2},
               {"A;B;C", 0, "A", "B;C", 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    AddRow(c.stored, c.direction);
    // Starting from -1, a value neither case expects, shows that noAlias is written both when an
    // alias is found and when it is not.
    int noAlias = -1;
    CBehPin pin = ReadLast(noAlias);
    EXPECT_EQ(pin.name, c.name);
    EXPECT_EQ(pin.symbolPin, c.symbolPin);
    EXPECT_EQ(noAlias, c.noAlias);
    EXPECT_EQ(pin.direction, c.readDirection);
    EXPECT_EQ(pin.ordinal, 4);
    EXPECT_EQ(pin.parentID, 31);
    EXPECT_EQ(pin.num, 6);
    EXPECT_EQ(pin.active, 1);
    EXPECT_EQ(pin.groupClass, 2);
    EXPECT_EQ(pin.pinClass, 1);
    EXPECT_EQ(pin.isBeginPair, 0);
    EXPECT_EQ(pin.isEndPair, 1);
    EXPECT_GT(pin.id, 0);
  }
}

// The reverse of the reading test: direction 3 is stored as 0, 0 as 1 and 2 as 3, and the two
// names are joined by a semicolon.
TEST_F(PinRecordsTest, StoringWritesTheAliasAndShiftsTheDirection) {
  const struct {
    int direction;
    int stored;
  } cases[] = {{3, 0}, {0, 1}, {2, 3}};
  for (const auto& c : cases) {
    CBehPin pin("A", 0, 31, 1);
    pin.symbolPin = "IN";
    pin.direction = c.direction;
    {
      CPins rs(&db);
      rs.Open();
      rs.AddNew();
      rs.ResetFields();
      pin.StoreToPinsRecord(rs);
      rs.Update();
      rs.Close();
    }
    // The file is closed and opened through a second Database object, so the row must come from
    // what was saved. The fixture's own connection is opened again at the end of the loop, ready
    // for the next case.
    db.Close();
    platform::db::Database reopened;
    reopened.Open(path);
    CPins rs(&reopened);
    rs.Open();
    rs.MoveLast();
    EXPECT_EQ(rs.m_name, "A;IN");
    EXPECT_EQ(rs.m_direction, c.stored) << c.direction;
    EXPECT_EQ(rs.m_parentID, 31);
    int noAlias = -1;
    CBehPin back;
    back.SetFromPinsRecord(rs, noAlias);
    EXPECT_EQ(back.direction, c.direction);
    // Reading the row back must give an equal pin, so the two direction shifts have to cancel out.
    EXPECT_FALSE(back.Differs(pin));
    rs.Close();
    reopened.Close();
    db.Open(path);
  }
}

}  // namespace
}  // namespace skemora
