// The behaviour and model pin records read from the test writer's fixtures at every version
// threshold of both tables, the titles, the primitive, macro-model and data table extensions,
// the pin extras, and every way a record fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LegacyRecordSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CDataTable.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/DeviceRecords.h"

namespace skemora {
namespace {

using namespace legacytest;

std::string BehaviorFixture(const std::string& className, int v, const BehaviorFields& f) {
  FixtureWriter w;
  w.NewObject(className);
  WriteBehaviorRecord(w, v, f);
  w.Sentinel();
  return w.Bytes();
}

// What the pin of the fixture reads as at version v.
void ExpectPin(const CBehPin& pin, const PinFields& f, int v, int position,
               const std::string& name) {
  SCOPED_TRACE("pin " + name + " at version " + std::to_string(v));
  EXPECT_EQ(pin.name, name);
  EXPECT_EQ(pin.id, position);
  EXPECT_EQ(pin.active, f.active);
  EXPECT_EQ(pin.num, f.num);
  EXPECT_EQ(pin.ordinal, f.ordinal);
  EXPECT_EQ(pin.parentID, f.parentID);
  EXPECT_EQ(pin.symbolPin, f.symbolPin);
  EXPECT_EQ(pin.legacyWord, v >= 30 ? f.legacyWord : -1);
  EXPECT_EQ(pin.groupClass, v >= 50 ? f.groupClass : 0);
  // Below 51 the class is not stored and a pin of class 0 becomes analog.
  EXPECT_EQ(pin.pinClass, v > 50 ? f.pinClass : 1);
  const int shifted = f.direction == 0 ? 3 : f.direction - 1;
  EXPECT_EQ(pin.direction, v > 50 ? (v >= 130 ? f.direction : shifted) : 3);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(pin.defectFlags[k], v > 55 ? f.defects[k] : 0) << k;
  EXPECT_EQ(pin.fixedVoltage, v > 55 ? f.fixedVoltage : 0.0);
  EXPECT_EQ(pin.isBeginPair, v > 57 ? f.beginPair : 0);
  EXPECT_EQ(pin.isEndPair, v > 57 ? f.endPair : 0);
  EXPECT_EQ(pin.bitNumber, v > 70 ? f.bitNumber : -1);
}

class BehaviorRecordByVersion : public ::testing::TestWithParam<int> {};

TEST_P(BehaviorRecordByVersion, ReadsEveryFieldItsVersionHolds) {
  const int v = GetParam();
  const BehaviorFields f = TwoPinBehavior();
  const std::string bytes = BehaviorFixture("CBehavior", v, f);
  auto b = ReadFixture<CBehavior>(bytes, v);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetListIndex(), f.listIndex);
  ASSERT_EQ(b->values.size(), 2u);
  EXPECT_EQ(b->values[0]->GetText(), "1k");
  EXPECT_EQ(b->values[0]->GetDouble(), 1000.0);
  EXPECT_EQ(b->values[0]->GetTolerance(), v > 36 ? "5%" : "");
  EXPECT_EQ(b->values[1]->GetText(), "27");
  EXPECT_EQ(b->values[1]->GetParamIndex(), 1);
  EXPECT_EQ(b->pinNames, f.pinNames);
  EXPECT_EQ(b->title, f.title);
  EXPECT_EQ(b->modelname, f.modelname);
  EXPECT_EQ(b->modelClass, f.modelClass);
  EXPECT_EQ(b->deviceType, f.deviceType);
  EXPECT_EQ(b->legacyCode, f.legacyCode);
  EXPECT_EQ(b->modelRequired, f.modelRequired);
  EXPECT_EQ(b->modelAvailable, f.modelAvailable);
  EXPECT_EQ(b->origin, f.origin);
  EXPECT_EQ(b->IsMarked(), 0);
  EXPECT_EQ(b->sourceTemplate, nullptr);
  ASSERT_EQ(b->GetModelPinCount(), 2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(b->GetModelPin(i), nullptr);
    EXPECT_EQ(b->GetModelPin(i)->owner, b.get());
    ExpectPin(*b->GetModelPin(i), f.pins[static_cast<std::size_t>(i)], v, i, f.pinNames[i]);
  }
  EXPECT_EQ(b->category, v > 40 ? f.category : "");
  EXPECT_EQ(b->categoryID, v > 40 ? f.categoryID : -1);
  EXPECT_EQ(b->manufacturer, v > 40 ? f.manufacturer : "");
  EXPECT_EQ(b->manufacturerID, v > 40 ? f.manufacturerID : -1);
  EXPECT_EQ(b->refname, v > 40 ? f.refname : "");
  EXPECT_EQ(b->refroot, v > 45 ? f.refroot : "");
  EXPECT_EQ(b->extraText, v > 47 ? f.extraText : "");
  EXPECT_EQ(b->useFaults, v > 55 ? 1 : 0);
  EXPECT_EQ(b->secondDefectFlag, 0);  // read and dropped
  EXPECT_EQ(b->shorts, v > 55 ? f.shorts : std::vector<std::string>{});
  EXPECT_EQ(b->extraWord, v > 111 ? f.extraWord : 0);

  const auto seen = EveryCutFails(bytes, TagSize("CBehavior"), v, ReadBehaviorObject);
  EXPECT_TRUE(seen.count(std::string(kBehaviorRecordMessage)));
  EXPECT_TRUE(seen.count(std::string(kModelPinRecordMessage)));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BehaviorRecordByVersion,
                         ::testing::Values(17, 20, 23, 24, 34, 35, 40, 41, 45, 46, 47, 48, 50, 51,
                                           55, 56, 57, 58, 70, 71, 100, 111, 112, 129, 130, 162));

TEST(BehaviorRecord, BelowVersion24PinsAreMadeFromTheNamesAndAnExtraOneIsNamedError) {
  BehaviorFields f = TwoPinBehavior();
  f.pinCount = 3;
  f.pins[0].name = "stored A";  // the made pin keeps its own name
  auto b = ReadFixture<CBehavior>(BehaviorFixture("CBehavior", 20, f), 20);
  ASSERT_EQ(b->GetModelPinCount(), 3);
  EXPECT_EQ(b->GetModelPin(0)->name, "A");
  EXPECT_EQ(b->GetModelPin(1)->name, "B");
  EXPECT_EQ(b->GetModelPin(2)->name, "ERROR");
  EXPECT_EQ(b->GetModelPin(2)->id, 2);
  // The third pin read the first pin's record (the writer cycles through them).
  EXPECT_EQ(b->GetModelPin(2)->symbolPin, "1");
  EXPECT_EQ(b->GetModelPin(2)->parentID, f.pins[0].parentID);
}

TEST(BehaviorRecord, FromVersion35TheListedPinsAreTheArraysPinsInTheirOrder) {
  // The references name the array's pins the other way round.
  BehaviorFields f = TwoPinBehavior();
  FixtureWriter w;
  w.NewObject("CBehavior");
  WriteBehaviorRecord(w, 35, f);
  std::string bytes = w.Bytes();
  // The two back references are the words just before the category items (35 has none) and
  // the pin count; swap them in place.
  const std::size_t second = bytes.size() - 2, first = bytes.size() - 4;
  std::swap(bytes[first], bytes[second]);
  std::swap(bytes[first + 1], bytes[second + 1]);
  platform::Archive tail;
  tail.WriteDword(kSentinel);
  auto b = ReadFixture<CBehavior>(bytes + tail.Bytes(), 35);
  ASSERT_EQ(b->GetModelPinCount(), 2);
  EXPECT_EQ(b->GetModelPin(0)->name, "B");
  EXPECT_EQ(b->GetModelPin(0)->id, 0);
  EXPECT_EQ(b->GetModelPin(1)->name, "A");
  EXPECT_EQ(b->GetModelPin(1)->GetListIndex(), 1);
}

TEST(BehaviorRecord, ASubcircuitKindTakesItsModelNameAsTitleAndAPrimitiveKeepsItsOwn) {
  BehaviorFields f = TwoPinBehavior();
  f.title = "opamp";
  f.modelname = "OPA1";
  FixtureWriter macro;
  macro.NewObject("CMacroBehavior");
  WriteBehaviorRecord(macro, 161, f);
  macro.ar.WriteString(".subckt opa1 a b\r\n.ends\r\n");
  macro.ar.WriteString("opa1.lib");
  macro.Sentinel();
  auto m = ReadFixture<CBehavior>(macro.Bytes(), 161);
  EXPECT_EQ(m->title, "OPA1");
  EXPECT_EQ(m->GetModelPin(1)->pinClass, f.pins[1].pinClass);

  FixtureWriter primitive;
  primitive.NewObject("CDiodeBehavior");
  f.deviceType = 6;
  WritePrimitiveRecord(primitive, 161, f);
  primitive.Sentinel();
  auto p = ReadFixture<CBehavior>(primitive.Bytes(), 161);
  EXPECT_EQ(p->title, "opamp");

  // Below 51 the primitive's pins of class 0 are analog too.
  FixtureWriter old;
  old.NewObject("CDiodeBehavior");
  WritePrimitiveRecord(old, 50, f);
  old.Sentinel();
  auto o = ReadFixture<CBehavior>(old.Bytes(), 50);
  for (int i = 0; i < o->GetModelPinCount(); ++i) EXPECT_EQ(o->GetModelPin(i)->pinClass, 1);
}

TEST(BehaviorRecord, APrimitiveEndsWithItsProcessModelIndexAndOrdersItsPinsByTerminals) {
  // A bipolar transistor whose pins were stored in the reverse of its terminal order.
  const common::DeviceRecord* record = DeviceRecordOfType(26);
  ASSERT_NE(record, nullptr);
  ASSERT_GE(record->terminals.size(), 3u);
  std::vector<std::string> names;
  for (std::size_t i = record->terminals.size(); i-- > 0;)
    names.emplace_back(record->terminals[i]);
  BehaviorFields f = PlainBehavior(26, "Q1");
  f.modelClass = 2;
  f.pinNames = names;
  f.pins = PlainPins(names, {});
  FixtureWriter w;
  w.NewObject("CBJTBehavior");
  WritePrimitiveRecord(w, 161, f, 4);
  w.Sentinel();
  auto q = ReadFixture<CPrimitiveBehavior>(w.Bytes(), 161);
  EXPECT_TRUE(q->IsBJT());
  EXPECT_EQ(q->processModelDbID, 4);
  EXPECT_EQ(q->modelClass, 0);
  EXPECT_EQ(q->deviceRecord, record);
  ASSERT_EQ(q->GetModelPinCount(), static_cast<int>(names.size()));
  for (std::size_t i = 0; i < record->terminals.size(); ++i)
    EXPECT_EQ(q->GetModelPin(static_cast<int>(i))->name, record->terminals[i]) << i;
  EveryCutFails(w.Bytes(), TagSize("CBJTBehavior"), 161, ReadBehaviorObject);
}

TEST(BehaviorRecord, AMacroModelReadsItsTextAndFileName) {
  BehaviorFields f = TwoPinBehavior();
  FixtureWriter w;
  w.NewObject("CMacroBehavior");
  WriteBehaviorRecord(w, 161, f);
  w.ar.WriteString(".subckt amp a b\r\n.ends\r\n");
  w.ar.WriteString("amp.lib");
  w.Sentinel();
  auto m = ReadFixture<CMacroBehavior>(w.Bytes(), 161);
  EXPECT_EQ(m->text, ".subckt amp a b\r\n.ends\r\n");
  EXPECT_EQ(m->fileName, "amp.lib");
  EXPECT_EQ(m->modelClass, kBehaviorMacroModel);
  EveryCutFails(w.Bytes(), TagSize("CMacroBehavior"), 161, ReadBehaviorObject);
}

TEST(BehaviorRecord, ADataTableReadsItsSevenFieldsTextBeforeTitle) {
  FixtureWriter w;
  w.NewObject("CDataTable");
  w.ar.WriteLong(1);
  w.ar.WriteLong(0);
  w.ar.WriteDouble(2.5);
  w.ar.WriteDouble(-1.5);
  w.ar.WriteString("0 0\n1 1");
  w.ar.WriteString("R1_table");
  w.ar.WriteShort(2);
  w.Sentinel();
  auto t = ReadFixture<CDataTable>(w.Bytes(), 161);
  EXPECT_EQ(t->useAbove, 1);
  EXPECT_EQ(t->useBelow, 0);
  EXPECT_EQ(t->above, 2.5);
  EXPECT_EQ(t->below, -1.5);
  EXPECT_EQ(t->dataText, "0 0\n1 1");
  EXPECT_EQ(t->title, "R1_table");
  EXPECT_EQ(t->order, 2);
}

TEST(BehaviorRecord, PinExtrasAreReadFromVersion90) {
  BehaviorFields f = TwoPinBehavior();
  f.pins.push_back(f.pins[0]);
  f.pins[2].name = "C";
  f.pinNames.push_back("C");
  for (int v : {89, 90}) {
    FixtureWriter w;
    w.NewObject("CBehavior");
    WriteBehaviorRecord(w, v, f);
    for (std::int16_t word : {0, 5, 0}) w.ar.WriteShort(word);
    w.Sentinel();
    Context().fileVersionRead = v;
    platform::Archive in(w.Bytes(), &ClassRegistry::Instance());
    std::unique_ptr<CBehavior> b(ReadObjectOf<CBehavior>(in));
    b->GetModelPin(0)->extraFlag = 1;
    b->ReadPinExtras(in);
    if (v == 90) {
      EXPECT_EQ(b->GetModelPin(0)->extraFlag, 0);
      EXPECT_EQ(b->GetModelPin(1)->extraFlag, 1);
      EXPECT_EQ(b->GetModelPin(2)->extraFlag, 0);
      EXPECT_EQ(in.ReadDword(), kSentinel);
    } else {
      EXPECT_EQ(b->GetModelPin(0)->extraFlag, 1);
      EXPECT_EQ(in.ReadWord(), 0);  // nothing read
    }
  }
}

// Counts that the bytes left cannot hold, or negative ones, are refused before anything is
// made; so are classes the archive does not know or that are not behaviours.
TEST(BehaviorRecord, BadCountsAndClassesAreFormatErrors) {
  struct Case {
    const char* what;
    int v;
    std::string bytes;
  };
  std::vector<Case> cases;
  const auto withPinCount = [](int v, std::int32_t count) {
    BehaviorFields f = TwoPinBehavior();
    f.pinCount = 0;
    FixtureWriter w;
    w.NewObject("CBehavior");
    WriteBehaviorRecord(w, v, f);
    std::string bytes = w.Bytes();
    // The pin count is the dword after the origin word; rewrite it in place.
    platform::Archive patch;
    patch.WriteLong(count);
    const std::size_t at = bytes.find(f.title) + f.title.size() + 1 + f.modelname.size() + 2 * 3 +
                           4 * 2 + 2;
    bytes.replace(at, 4, patch.Bytes());
    return bytes;
  };
  cases.push_back({"pin count beyond the bytes", 161, withPinCount(161, 0x10000)});
  cases.push_back({"negative pin count", 161, withPinCount(161, -1)});
  cases.push_back({"untagged pins beyond the bytes", 20, withPinCount(20, 1000)});
  {
    BehaviorFields f = TwoPinBehavior();
    f.shorts.clear();
    FixtureWriter w;
    w.NewObject("CBehavior");
    WriteBehaviorRecord(w, 100, f);
    std::string bytes = w.Bytes();
    platform::Archive patch;
    patch.WriteShort(300);  // shorts count, the last word
    bytes.replace(bytes.size() - 2, 2, patch.Bytes());
    cases.push_back({"shorts beyond the bytes", 100, bytes});
  }
  {
    FixtureWriter w;
    w.NewObject("CNoSuchBehavior", 0);
    w.ar.WriteLong(0);
    cases.push_back({"unknown class", 161, w.Bytes()});
  }
  {
    FixtureWriter w;
    w.NewObject("CDataTable");
    WriteBehaviorRecord(w, 161, TwoPinBehavior());
    cases.push_back({"not a behaviour", 161, w.Bytes()});
  }
  {
    FixtureWriter w;
    w.NewObject("CParamSubBehavior", 2);
    WritePrimitiveRecord(w, 161, PlainBehavior(57, "X1"));
    w.Null();
    cases.push_back({"parameterised subcircuit of schema 2", 161, w.Bytes()});
  }
  for (const Case& c : cases) {
    Context().fileVersionRead = c.v;
    platform::Archive in(c.bytes, &ClassRegistry::Instance());
    EXPECT_THROW(ReadBehaviorObject(in), platform::ArchiveError) << c.what;
  }
}

// A back reference among the pins to a pin of another behaviour, or to one pin twice, would
// give a pin two owners.
TEST(BehaviorRecord, APinNamedTwiceIsRefused) {
  BehaviorFields f = TwoPinBehavior();
  FixtureWriter w;
  w.NewObject("CBehavior");
  WriteBehaviorRecord(w, 161, f);
  std::string bytes = w.Bytes();
  // The first back reference repeated in place of the second. Both are after the pin count,
  // followed at 161 by the items from 15 on.
  FixtureWriter tail;
  tail.ar.WriteString(f.category);
  const std::size_t at = bytes.find(tail.Bytes(), bytes.find(f.modelname)) - 4;
  bytes[at + 2] = bytes[at];
  bytes[at + 3] = bytes[at + 1];
  Context().fileVersionRead = 161;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  EXPECT_THROW(ReadBehaviorObject(in), platform::ArchiveError);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{std::string(kBehaviorRecordMessage)});
  EXPECT_TRUE(Context().loadError);
}

// The primitive's store writes the process model's index after the behaviour's record: a
// primitive read from a fixture at the write version stores the same bytes again.
TEST(BehaviorRecord, APrimitiveStoresTheRecordItReads) {
  BehaviorFields f = TwoPinBehavior();
  f.deviceType = 6;
  const common::DeviceRecord* record = DeviceRecordOfType(6);
  ASSERT_NE(record, nullptr);
  f.pinNames.clear();
  for (std::size_t i = 0; i < record->terminals.size(); ++i) {
    f.pinNames.emplace_back(record->terminals[i]);
    f.pins[i].name = std::string(record->terminals[i]);
  }
  // As the record holds them at the write version: ids are positions, the dropped flag 0.
  for (std::size_t i = 0; i < f.pins.size(); ++i) {
    f.pins[i].direction = 2;
    f.pins[i].id = static_cast<std::int32_t>(i);
  }
  f.secondDefectFlag = 0;
  FixtureWriter w;
  w.NewObject("CDiodeBehavior");
  WritePrimitiveRecord(w, ModelContext::kWriteVersion, f, -1);
  auto d = ReadFixture<CPrimitiveBehavior>(w.Bytes() + std::string("\x11\x1e\x47\x5e", 4),
                                           ModelContext::kWriteVersion);
  platform::Archive out;
  out.WriteObject(d.get());
  EXPECT_EQ(out.Bytes(), w.Bytes());
}

}  // namespace
}  // namespace skemora
