// The library editor's behaviour base and model pins: defaults, process-model flags, device
// binding and the pins built from it, the pin rebuild, the pin look-ups, library copies, the
// pins' archive form by version, the Pins rows read, named and stored (read back with the
// sqlite3 tool).
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "LibraryModelSupport.h"
#include "common/PartsRecordSets.h"
#include "common/DeviceParams.h"
#include "kettrin/CByteArrayFile.h"
#include "platform/Archive.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace kettrin {
namespace {

using skemora::CBehPin;
using testing::Held;
using testing::Hold;

// A pin of the behaviour at the slot (the behaviour owns it).
CBehPin* Put(CBehavior& b, int at, const std::string& name, std::int32_t num = -1) {
  // The array grows only as far as the slot asked for, so a Put at 3 after slots 0 and 1 leaves
  // slot 2 without a pin; the look-up test below uses such a gap.
  if (b.pins.GetSize() <= at) b.pins.SetSize(at + 1);
  // The arguments are name, number, parent id and ordinal, so the ordinal equals the slot and the
  // parent id is 0 in every pin made here.
  auto* pin = new CBehPin(name, num, 0, at);
  pin->owner = &b;
  // The count is raised by hand for the behaviour's hold on the pin. Each caller fills a slot
  // once, since nothing here releases a pin that already sits in it.
  pin->Retain();
  b.pins.SetAt(at, pin);
  return pin;
}

// Renders every slot as "name/label" and an empty one as "-", so that a gap still shows in its
// place when lists are compared.
std::vector<std::string> Names(const CBehavior& b) {
  std::vector<std::string> out;
  for (int i = 0; i < b.pins.GetSize(); ++i) {
    const CBehPin* pin = b.pins.GetAt(i);
    out.push_back(pin ? pin->name + "/" + pin->symbolPin : "-");
  }
  return out;
}

TEST(LibraryBehavior, ANewBehaviourHasNoRowsNoClassAndNoPins) {
  CBehavior b;
  EXPECT_EQ(b.dbID, -1);
  EXPECT_EQ(b.primRecordID, -1);
  EXPECT_EQ(b.classCode, -1);
  EXPECT_EQ(b.origin, 1);
  EXPECT_EQ(b.pins.GetSize(), 0);
  EXPECT_EQ(b.processModelID, -1);
  // These values differ from the defaults checked above, so the checks after ResetDefaults prove
  // that it writes the fields and does not merely find them untouched.
  b.dbID = 5;
  b.primRecordID = 6;
  b.processModelBuilt = 1;
  b.origin = 3;
  b.ResetDefaults();
  EXPECT_EQ(b.dbID, -1);
  EXPECT_EQ(b.primRecordID, -1);
  EXPECT_EQ(b.processModelBuilt, 0);
  EXPECT_EQ(b.origin, 1);
}

TEST(LibraryBehavior, ProcessModelFlagsFollowTheModelType) {
  struct Case {
    int type;
    // The two columns are the expected modelAvailable and modelRequired: {4, 1, 0} means that type
    // 4 can have a process model but does not need one, while type 6 needs it.
    int uses, needs;
  } cases[] = {{4, 1, 0}, {5, 1, 0},  {10, 1, 0}, {6, 1, 1},  {26, 1, 1}, {66, 1, 1}, {73, 1, 1},
               {2, 0, 0}, {35, 0, 0}, {57, 0, 0}, {83, 0, 0}, {98, 0, 0}, {99, 7, 8}, {1, 7, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CBehavior b;
    b.deviceType = c.type;
    // Both flags start at values the method does not set for the known types. Types 99 and 1
    // expect 7 and 8 back, so an unrecognised type leaves the flags alone, whereas types such as 2
    // or 35 clear both to 0.
    b.modelAvailable = 7;
    b.modelRequired = 8;
    b.SetProcessModelFlags();
    EXPECT_EQ(b.modelAvailable, c.uses);
    EXPECT_EQ(b.modelRequired, c.needs);
  }
}

TEST(LibraryBehavior, TheDeviceIsTheLibraryDescriptorOfTheTypeAndGivesThePins) {
  UseApplicationForModelFiles();
  CBehavior diode;
  diode.deviceType = 6;
  diode.BindDevice();
  ASSERT_NE(diode.deviceRecord, nullptr);
  EXPECT_EQ(diode.deviceRecord->name, "Diode");

  CBehavior resistor;
  resistor.deviceType = 4;
  resistor.BindDevice();
  // The caller owns the returned pins, which is why the loop below deletes each one after its
  // checks.
  std::vector<CBehPin*> made = resistor.BuildPinsFromDevice();
  // This has to stop the test on failure, because the lines after it index the first two elements.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->name, "R+");
  EXPECT_EQ(made[1]->name, "R-");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(made[i]->num, i);
    // A built pin takes its place in the device's list as both number and ordinal, and its
    // parentID is -1 because it belongs to no stored model yet.
    EXPECT_EQ(made[i]->ordinal, i);
    EXPECT_EQ(made[i]->parentID, -1);
    delete made[i];
  }

  CBehavior none;
  // Type 35 has no device descriptor, so binding leaves the record null, and building pins from a
  // null record must give an empty list.
  none.deviceType = 35;
  none.BindDevice();
  EXPECT_EQ(none.deviceRecord, nullptr);
  EXPECT_TRUE(none.BuildPinsFromDevice().empty());
}

TEST(LibraryBehavior, RebuildingTheDevicePinsKeepsWhatWasSetOnSurvivors) {
  UseApplicationForModelFiles();
  CBehavior b;
  b.deviceType = 4;
  b.behaviorKind = 0;
  b.BindDevice();
  // Put gives this pin the number -1, so only its name can tie it to the resistor's "R+". The
  // second pin, "gone", has no counterpart in the device and must disappear.
  CBehPin* kept = Put(b, 0, "R+");
  kept->id = 17;
  kept->active = 0;
  kept->pinClass = 1;
  kept->direction = 2;
  kept->symbolPin = "PLUS";
  Put(b, 1, "gone");
  b.RebuildModelPins();
  ASSERT_EQ(b.pins.GetSize(), 2);
  // Both pins are fetched again from the array; the pointer taken before the rebuild is not used
  // any more, as the test makes no promise that the same object survives.
  const CBehPin* plus = b.pins.GetAt(0);
  const CBehPin* minus = b.pins.GetAt(1);
  EXPECT_EQ(plus->name, "R+");
  EXPECT_EQ(plus->id, 17);
  EXPECT_EQ(plus->active, 0);
  EXPECT_EQ(plus->pinClass, 1);
  EXPECT_EQ(plus->direction, 2);
  EXPECT_EQ(plus->symbolPin, "PLUS");
  EXPECT_EQ(plus->owner, &b);
  EXPECT_EQ(minus->name, "R-");
  // "R-" had no old pin to inherit from, so it has the state of a new one: no row id, and active.
  EXPECT_EQ(minus->id, -1);
  EXPECT_EQ(minus->active, 1);
}

TEST(LibraryBehavior, RebuildingASubcircuitsPinsMatchesAnOldPinByItsNumber) {
  skemora::CMacroBehavior b;
  b.behaviorKind = 2;
  // The header line gives three pins, "1", "2" and "out". The old pin is called "in", which
  // matches none of them, but its number 2 matches the pin named "2".
  b.text = ".subckt amp 1 2 out\n.ends\n";
  CBehPin* second = Put(b, 0, "in", 2);
  second->id = 9;
  second->symbolPin = "IN";
  second->direction = 0;
  second->active = 0;
  b.RebuildModelPins();
  ASSERT_EQ(b.pins.GetSize(), 3);
  // The match moves the old settings from slot 0 to slot 1, while the name comes from the text:
  // the pin is now "2" and no longer "in".
  EXPECT_EQ(b.pins.GetAt(1)->name, "2");
  EXPECT_EQ(b.pins.GetAt(1)->id, 9);
  EXPECT_EQ(b.pins.GetAt(1)->symbolPin, "IN");
  EXPECT_EQ(b.pins.GetAt(1)->direction, 0);
  EXPECT_EQ(b.pins.GetAt(1)->active, 0);
  EXPECT_EQ(b.pins.GetAt(2)->name, "out");
  EXPECT_EQ(b.pins.GetAt(2)->active, 1);
  EXPECT_EQ(b.pins.GetAt(2)->id, -1);
}

TEST(LibraryBehavior, PinLookUpsAndTexts) {
  CBehavior b;
  Put(b, 0, "A", 4)->active = 1;
  Put(b, 1, "B", 7)->active = 0;
  // Slot 2 stays empty and this name ends in two spaces; the checks on gaps and on trimming depend
  // on both.
  Put(b, 3, "C  ")->active = 1;
  EXPECT_EQ(b.FindPin("A"), b.pins.GetAt(0));
  // Look-up by name is case-sensitive, unlike PinNamesMatch further down, which accepts "a" for
  // "A".
  EXPECT_EQ(b.FindPin("a"), nullptr);
  EXPECT_EQ(b.FindPinByNumber("7"), b.pins.GetAt(1));
  // The number is compared as text: "07" would parse to 7, yet it must not find the pin numbered
  // 7.
  EXPECT_EQ(b.FindPinByNumber("07"), nullptr);
  // Each active name is written untrimmed and followed by one space: "A" and a space, then "C"
  // with its own two spaces and one more. The inactive "B" and the empty slot add nothing.
  EXPECT_EQ(b.GetActivePinNamesText(), "A C   ");
  EXPECT_EQ(b.GetPinNameTrimmed(3), "C");
  EXPECT_EQ(b.GetPinNameTrimmed(2), "");

  CBehavior other;
  // The same slots are filled, with the same gap at 2, and the names differ only in case, so the
  // lists count as equal.
  Put(other, 0, "a");
  Put(other, 1, "b");
  Put(other, 3, "c  ");
  EXPECT_TRUE(b.PinNamesMatch(other));
  other.pins.GetAt(1)->name = "x";
  EXPECT_FALSE(b.PinNamesMatch(other));
  Put(other, 4, "d");
  EXPECT_FALSE(b.PinNamesMatch(other));

  // The indices are listed one by one because slot 2 holds no pin to write to.
  for (int i : {0, 1, 3}) {
    b.pins.GetAt(i)->id = i + 1;
    b.pins.GetAt(i)->stored = 1;
  }
  EXPECT_FALSE(b.HasUnsavedPins());
  b.pins.GetAt(3)->stored = 0;
  EXPECT_TRUE(b.HasUnsavedPins());
  // The flag is put back before the id is cleared, so that each condition is tested alone: a pin
  // is unsaved if its stored flag is 0, and also if its id is -1.
  b.pins.GetAt(3)->stored = 1;
  b.pins.GetAt(1)->id = -1;
  EXPECT_TRUE(b.HasUnsavedPins());
}

TEST(LibraryBehavior, ALibraryCopyHoldsItsOwnProcessModelAndNotTheSourcesLibraryOrFlags) {
  CBehavior source;
  source.title = "D1";
  source.dbID = 12;
  source.primRecordID = 13;
  source.classCode = 13;
  source.behaviorKind = 13;
  source.keywords = "fast";
  source.libraryName = "lib";
  source.processModelName = "DX";
  source.processModelID = 4;
  source.modelRequired = 1;
  source.modelAvailable = 1;
  source.textList1 = {"a"};
  source.values.push_back(new skemora::CValue);
  source.values.back()->SetText("2");
  auto* model = new skemora::CPrimitiveModel;
  model->name = "DX";
  source.SetProcessModel(model);
  // The source holds the only reference. If the copy shared the model instead of making its own,
  // the count checked at the end of the test would show it.
  ASSERT_EQ(model->GetRefCount(), 1);

  Held<CBehavior> copy = Hold(source.CloneForLibrary());
  // Comparing typeid demands exactly CBehavior, where a dynamic_cast would also accept a subclass.
  // Class code 13 therefore makes the base copy a plain behaviour.
  EXPECT_EQ(typeid(*copy), typeid(CBehavior));
  EXPECT_EQ(copy->dbID, 12);
  EXPECT_EQ(copy->primRecordID, 13);
  EXPECT_EQ(copy->classCode, 13);
  EXPECT_EQ(copy->keywords, "fast");
  EXPECT_EQ(copy->processModelName, "DX");
  EXPECT_EQ(copy->processModelID, 4);
  // The library name, both model flags and textList1 were all set on the source, so finding them
  // empty or 0 shows that the copy leaves them out on purpose.
  EXPECT_EQ(copy->libraryName, "");
  EXPECT_EQ(copy->modelRequired, 0);
  EXPECT_EQ(copy->modelAvailable, 0);
  EXPECT_TRUE(copy->textList1.empty());
  ASSERT_EQ(copy->values.size(), 1u);
  // The value must be a new object with the same text; a shared pointer would tie the copy to a
  // value that the source's side deletes.
  EXPECT_NE(copy->values[0], source.values[0]);
  EXPECT_EQ(copy->values[0]->GetText(), "2");
  ASSERT_NE(copy->processModel, nullptr);
  EXPECT_NE(copy->processModel, model);
  EXPECT_EQ(copy->processModel->name, "DX");
  // Destroying the copy first shows that it releases only its own process model; the source's
  // model must keep its count of 1 and its name.
  copy.reset();
  EXPECT_EQ(source.processModel, model);
  EXPECT_EQ(model->GetRefCount(), 1);
  EXPECT_EQ(model->name, "DX");
  // The test made this value itself and deletes it itself. Clearing the vector afterwards leaves
  // no pointer to the deleted value behind when the source is destroyed.
  delete source.values[0];
  source.values.clear();
}

// --- Pins: archive form -----------------------------------------------------------------------

std::string PinRecord(const CBehPin& pin) {
  LibraryArchiveScope scope;
  platform::Archive ar;
  // Serialize both reads and writes and so is not const; the cast lets a const pin be written.
  const_cast<CBehPin&>(pin).Serialize(ar);
  return ar.Bytes();
}

CBehPin ReadPin(const std::string& bytes, int version) {
  LibraryArchiveScope scope;
  // The file version is shared state that Serialize consults while reading. It is saved here and
  // put back before returning, or later tests would read under this version.
  const int kept = skemora::Context().fileVersionRead;
  skemora::Context().fileVersionRead = version;
  platform::Archive ar(bytes);
  CBehPin pin;
  pin.Serialize(ar);
  skemora::Context().fileVersionRead = kept;
  return pin;
}

TEST(LibraryPins, TheArchiveFormKeepsEveryFieldAndDropsTheRowID) {
  CBehPin pin("IN", 3, 44, 2);
  pin.id = 81;
  pin.symbolPin = "A";
  pin.active = 0;
  pin.groupClass = 5;
  pin.pinClass = 2;
  pin.direction = 1;
  pin.isBeginPair = 1;
  // The record comes to 33 bytes. A string costs one length byte plus its characters, so "IN"
  // takes 3 and "A" takes 2.
  const std::string bytes = PinRecord(pin);
  // active, id, name, num, ordinal, parentID, label, group, class, direction, the pair flags.
  EXPECT_EQ(bytes.size(), 2u + 4 + 3 + 4 + 4 + 4 + 2 + 2 + 2 + 2 + 2 + 2);
  const CBehPin back = ReadPin(bytes, 144);
  EXPECT_EQ(back.name, "IN");
  EXPECT_EQ(back.num, 3);
  EXPECT_EQ(back.parentID, 44);
  EXPECT_EQ(back.ordinal, 2);
  // The id has its four bytes in the record, but reading does not bring back the 81; a pin read
  // from an archive has no database row.
  EXPECT_EQ(back.id, -1);
  EXPECT_EQ(back.symbolPin, "A");
  EXPECT_EQ(back.active, 0);
  EXPECT_EQ(back.groupClass, 5);
  EXPECT_EQ(back.pinClass, 2);
  EXPECT_EQ(back.direction, 1);
  EXPECT_EQ(back.isBeginPair, 1);
  EXPECT_EQ(back.isEndPair, 0);

  // The same full record is read under older versions. Fields later than the version keep their
  // defaults: 14 knows no label, 50 has label and group but no class or direction, and 56 has the
  // direction but no pair flags.
  const CBehPin old14 = ReadPin(bytes, 14);
  EXPECT_EQ(old14.name, "IN");
  EXPECT_EQ(old14.symbolPin, "");
  const CBehPin old50 = ReadPin(bytes, 50);
  EXPECT_EQ(old50.symbolPin, "A");
  EXPECT_EQ(old50.groupClass, 5);
  EXPECT_EQ(old50.pinClass, 0);
  EXPECT_EQ(old50.direction, 0);
  EXPECT_EQ(old50.isBeginPair, 0);
  const CBehPin old56 = ReadPin(bytes, 56);
  EXPECT_EQ(old56.direction, 1);
  EXPECT_EQ(old56.isBeginPair, 0);
}

TEST(LibraryPins, NamesMadeUniqueInNamesAndLabels) {
  CBehavior b;
  for (int i = 0; i < 3; ++i) Put(b, i, "X");
  // The first pin keeps its name and the later ones get a suffix counted from 0, so three pins "X"
  // end as X, X_0 and X_1, each with a label equal to its name.
  b.FixPinNames();
  EXPECT_EQ(Names(b), (std::vector<std::string>{"X/X", "X_0/X_0", "X_1/X_1"}));
}

// --- Pins: database rows ----------------------------------------------------------------------

class LibraryPinRows : public testing::LibraryModelTest {
 protected:
  void SetUp() override {
    LibraryModelTest::SetUp();
    Open(false);
  }
  // Gives one comma-separated line per row, in id order, so that a whole table state can be
  // compared with a single string.
  std::string PinRows() {
    return Sql("SELECT id, name, num, ord, parentID, active, direction FROM Pins ORDER BY id");
  }
};

TEST_F(LibraryPinRows, OldAndNewRowsReadAsNameAndLabel) {
  Execute(
      "INSERT INTO Pins (id, name, num, ord, parentID, active, direction) VALUES "
      "(1, 'IN;A', 0, 0, 7, 1, 1), (2, 'IN', 1, 0, 8, 1, 0)");
  // The direction column uses other codes than the pin does: a stored 1 reads as direction 0 and a
  // stored 0 as direction 3. A row without ";" gets its name as label.
  struct Case {
    int parent;
    const char* name;
    const char* label;
    int direction;
  } cases[] = {{7, "IN", "A", 0}, {8, "IN", "IN", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    CBehavior b;
    int noAlias = 0;
    ASSERT_TRUE(b.RestorePins(c.parent, noAlias));
    b.FixPinNames();
    ASSERT_EQ(b.pins.GetSize(), 1);
    EXPECT_EQ(b.pins.GetAt(0)->name, c.name);
    EXPECT_EQ(b.pins.GetAt(0)->symbolPin, c.label);
    EXPECT_EQ(b.pins.GetAt(0)->direction, c.direction);
  }
}

TEST_F(LibraryPinRows, TheStoreRewritesKeptRowsReplacesRenamedOnesAndCodesTheDirection) {
  // Rows 1 to 3 belong to model 7 and row 4 to model 8, which shows that storing model 7 leaves
  // its neighbour alone.
  Execute(
      "INSERT INTO Pins (id, name, num, ord, parentID, active, direction) VALUES "
      "(1, 'A;A', 0, 0, 7, 1, 1), (2, '2', 2, 1, 7, 1, 1), (3, 'OLD;OLD', 3, 2, 7, 1, 1), "
      "(4, 'Z;Z', 0, 0, 8, 1, 1)");
  CBehavior b;
  CBehPin* a = Put(b, 0, "A", 0);
  // The three pins cover three direction codes: 3 is stored as 0, 0 as 1 and 2 as 3, as the last
  // column of the expected rows shows.
  a->direction = 3;
  CBehPin* two = Put(b, 1, "2", 2);
  two->direction = 0;
  Put(b, 2, "NEW", 3)->direction = 2;
  b.StorePinsDB(7);
  EXPECT_TRUE(MessageTexts().empty());
  // A and "2" keep their rows (the old row "2" has no ";" and is named by its number); OLD
  // goes; NEW is added with its place in the list as ordinal; the other model's row stays.
  EXPECT_EQ(PinRows(), "1,A;A,0,0,7,1,0\n2,2;2,2,1,7,1,1\n4,Z;Z,0,0,8,1,1\n5,NEW;NEW,3,2,7,1,3\n");

  // A fresh behaviour reads the rows back, which proves that reading reverses the direction codes
  // that storing applied.
  CBehavior back;
  int noAlias = 0;
  ASSERT_TRUE(back.RestorePins(7, noAlias));
  ASSERT_EQ(back.pins.GetSize(), 3);
  EXPECT_EQ(back.pins.GetAt(0)->direction, 3);
  EXPECT_EQ(back.pins.GetAt(1)->direction, 0);
  EXPECT_EQ(back.pins.GetAt(2)->direction, 2);

  // A pin renamed: its old row goes, a new one comes; the others keep their ids.
  b.pins.GetAt(0)->name = "a;b";
  b.StorePinsDB(7);
  // A separator inside the name draws a warning but does not stop the store. The row becomes
  // "a;b;A", the name "a;b" followed by the label "A", under the new id 6.
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Warning: ';' in pin name a;b.  This will cause problems."}));
  EXPECT_EQ(Sql("SELECT id, name FROM Pins WHERE parentID = 7 ORDER BY id"),
            "2,2;2\n5,NEW;NEW\n6,a;b;A\n");
}

TEST_F(LibraryPinRows, PinsTakeTheIdsOfTheRowsOfTheirNames) {
  Execute(
      "INSERT INTO Pins (id, name, num, ord, parentID) VALUES (11, 'A;x', 0, 0, 7), "
      "(12, 'b', 1, 1, 7), (13, 'C;C', 2, 2, 8)");
  CBehavior b;
  // The model's own id chooses whose rows are searched, so it has to be set before MatchPinIDs.
  b.dbID = 7;
  Put(b, 0, "a");
  Put(b, 1, "B");
  Put(b, 2, "C");
  b.MatchPinIDs();
  // Only the part before ";" counts, and case does not: "a" takes row 11, "A;x", whatever its
  // label.
  EXPECT_EQ(b.pins.GetAt(0)->id, 11);
  EXPECT_EQ(b.pins.GetAt(1)->id, 12);
  // A row named "C" exists, but under model 8, so the pin stays without an id.
  EXPECT_EQ(b.pins.GetAt(2)->id, -1);
}

}  // namespace
}  // namespace kettrin
