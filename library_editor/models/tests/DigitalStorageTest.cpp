// Digital models stored and restored under the library editor's rules on a copy of the starter
// parts database, read back with the sqlite3 tool: the row, the pin rows, the property rows,
// the edit modes with their texts and a store that fails at its last row.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StarterDatabaseCopy.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelDeletion.h"
#include "platform/Messages.h"
#include "platform/TestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalDeviceKinds.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/GateModels.h"
#include "skemora/ModelsContext.h"
#include "skemora/TDevModel.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TModelPin.h"

namespace kettrin {
namespace {

using platform::Answer;
using platform::testing::Messages;
using skemora::CDigitalModel;
using skemora::CValue;
using skemora::TDevModel;
using skemora::TModelPin;
using testing::FileBytes;

// A model class that stores two properties only.
class TwoValueModel : public CDigitalModel {
 protected:
  // Each entry pairs a property row's Name with the value member behind it. The one list serves
  // both ways: a store writes a row per entry and a restore fills the member from the row of that
  // name.
  std::vector<StoredProperty> StoredProperties() override {
    return {{"CapIn", &CapIn}, {"CPD", &CPD}};
  }
};

// The pin goes to the end of the list and takes its index there as its ordinal, so pins added in
// turn to an empty model are numbered 0, 1, 2. Retain takes the reference that stands for the
// list's slot: code that cuts a pin out of the list must Release it first. The caller only borrows
// the returned pointer.
TModelPin* AddPin(CDigitalModel& m, const std::string& name, int direction) {
  auto* pin = new TModelPin;
  pin->name = name;
  pin->direction = direction;
  pin->owner = &m;
  pin->Retain();
  pin->SetListIndex(m.pins.Add(pin));
  pin->ordinal = pin->GetListIndex();
  m.InvalidatePins();
  return pin;
}

// The model is built in memory only. Two calls with one title give two separate objects that claim
// the same row name, which is how the tests below provoke name conflicts. Only CapIn is given; the
// other values stay as constructed.
std::unique_ptr<TDevModel> Nand(const std::string& title) {
  auto m = std::make_unique<TDevModel>();
  m->classID = 58;
  m->title = title;
  m->libraryName = "TTL";
  m->SetCapIn("5p");
  AddPin(*m, "A", 0);
  AddPin(*m, "B", 0);
  AddPin(*m, "Y", 1);
  return m;
}

// The place in the vector is the list position and the number after # is the pin's own ordinal, so
// a comparison checks both. A hole in the list shows as "-".
std::vector<std::string> PinNames(const CDigitalModel& m) {
  std::vector<std::string> out;
  for (int k = 0; k < m.pins.GetSize(); ++k) {
    auto* pin = dynamic_cast<TModelPin*>(m.pins.GetAt(k));
    out.push_back(pin ? pin->name + "#" + std::to_string(pin->ordinal) : "-");
  }
  return out;
}

class DigitalStorageTest : public testing::StarterDatabaseCopy {
 protected:
  // This is the shared context's own list, not a copy, so the tests look at its last line or at
  // its growth rather than at its whole content.
  std::vector<std::string>& Report() { return skemora::ModelsCtx().storeConflicts; }
  // The name goes into the SQL text as it is, so a caller must double its apostrophes: Nand 'X' is
  // asked for as Nand ''X''.
  std::string Pins(const std::string& model) {
    return Sql("SELECT PinName, number, Direction FROM DigitalModelPins WHERE modelName = '" +
               model + "' ORDER BY number;");
  }
};

TEST_F(DigitalStorageTest, AStoredModelWritesItsRowPinsAndEveryPropertyAndKeepsItsApostrophe) {
  auto m = Nand("Nand 'X'");
  m->description = std::string(150, 'd');
  m->libraryClass = 1;
  ASSERT_TRUE(m->StoreDB(2));
  const std::string id = std::to_string(m->dbID);
  // The library class column reads back empty although the model's libraryClass is 1, so that
  // field does not reach the row. The length of 150 shows the description was not cut.
  EXPECT_EQ(Sql("SELECT [Internal Type], [digital Class], Keywords, [library class], SourceID, "
                "length(Description), [library Name] FROM SimModels WHERE id = " +
                id + ";"),
            "54,58,,,-1,150,TTL\n");
  EXPECT_EQ(Sql("SELECT Name FROM SimModels WHERE id = " + id + ";"), "Nand 'X'\n");
  EXPECT_EQ(Pins("Nand ''X''"), "A,0,0\nB,1,0\nY,2,1\n");
  // Seven rows but one 5p: values that were never given get rows too. The sum counts the rows for
  // which the comparison is true.
  EXPECT_EQ(Sql("SELECT count(*), sum(Value = '5p') FROM [Model Properties] WHERE ModelName = "
                "'Nand ''X''';"),
            "7,1\n");

  // A model without pins of its own must build all three from the rows, in number order.
  TDevModel back;
  ASSERT_TRUE(back.RestoreDBByName("Nand 'X'", false));
  EXPECT_EQ(back.dbID, m->dbID);
  EXPECT_EQ(back.CapIn.GetGivenText(), "5p");
  EXPECT_EQ(PinNames(back), (std::vector<std::string>{"A#0", "B#1", "Y#2"}));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(DigitalStorageTest, PinsStoredOverOldRowsRewriteMatchesDeleteTheRestAndFillHoles) {
  auto m = Nand("N1");
  ASSERT_TRUE(m->StoreDB(2));
  // Row b now differs from pin B in case only, while C is the name of no pin. After the store the
  // first must read B again and the second must be gone.
  Sql("UPDATE DigitalModelPins SET PinName = 'b' WHERE modelName = 'N1' AND number = 1;"
      "UPDATE DigitalModelPins SET PinName = 'C' WHERE modelName = 'N1' AND number = 2;");
  m->pins.SetSize(5);  // a hole at 3, then Y at 4
  auto* y = dynamic_cast<TModelPin*>(m->pins.GetAt(2));
  m->pins.SetAt(2, nullptr);
  m->pins.SetAt(4, y);
  // AddPin appends Z at index 5, and SetAt puts it at 2 as well; the SetSize that follows cuts the
  // appended slot, leaving Z one place. Its ordinal is still 5 and Y's still 2, yet the rows
  // expected below have Z at 2 and Y at 4: a stored number is the list position, not the ordinal.
  m->pins.SetAt(2, AddPin(*m, "Z", 1));
  m->pins.SetSize(5);
  ASSERT_TRUE(m->StoreDB(1));
  // The hole at 3 is stored as a row with an empty name and direction 0, which keeps the row
  // numbers without a gap.
  EXPECT_EQ(Pins("N1"), "A,0,0\nB,1,0\nZ,2,1\n,3,0\nY,4,1\n");
  EXPECT_EQ(Sql("SELECT tplhtyp FROM DigitalModelPins WHERE modelName = 'N1' AND number = 3;"),
            "0\n");
}

TEST_F(DigitalStorageTest, RestoredRowsAreNumberedAndARowPastTheListIsDropped) {
  // The rows of R are inserted as 2, 0, 1 so that the order of insertion cannot pass for the order
  // of the numbers.
  Sql("INSERT INTO DigitalModelPins (modelName, PinName, number, Direction) VALUES "
      "('R', 'p2', 2, 0), ('R', 'p0', 0, 0), ('R', 'p1', 1, 0), ('S', 'far', 5, 0), "
      "('T', 'x', 0, 0), ('T', 'y', 0, 0);");
  CDigitalModel empty;
  empty.RestoreDigitalPins("R");
  EXPECT_EQ(PinNames(empty), (std::vector<std::string>{"p0#0", "p1#1", "p2#2"}));

  auto two = Nand("two");
  // SetSize only drops the slot, so the reference AddPin took is given back first.
  two->pins.GetAt(2)->Release();
  two->pins.SetSize(2);
  // S has one row, numbered 5, and the model has pins 0 and 1: the row neither adds a pin nor
  // renames one.
  two->RestoreDigitalPins("S");
  EXPECT_EQ(PinNames(*two), (std::vector<std::string>{"A#0", "B#1"}));

  // Matched by number, the pin keeps its name; the second row of number 0 takes number 1.
  auto one = std::make_unique<CDigitalModel>();
  AddPin(*one, "own", 0);
  AddPin(*one, "spare", 0);
  // With ordinal 7 the spare pin answers to neither row's number, so only the pin at 0 can be
  // matched by number.
  dynamic_cast<TModelPin*>(one->pins.GetAt(1))->ordinal = 7;
  one->RestoreDigitalPins("T");
  EXPECT_EQ(PinNames(*one).front(), "own#0");
}

TEST_F(DigitalStorageTest, PropertiesAreStoredGivenOrNotAndReadBackByExactName) {
  TwoValueModel m;
  m.title = "P1";
  m.SetCapIn("3p");
  ASSERT_TRUE(m.StoreDB(2));
  EXPECT_EQ(Sql("SELECT Name, Value FROM [Model Properties] WHERE ModelName = 'P1' ORDER BY Name;"),
            "CapIn,3p\nCPD,\n");
  // The lower-case capin row holds 1p and must not reach CapIn, since names match exactly. CPD now
  // has an empty row and one with 2p, and the empty one must not win.
  Sql("UPDATE [Model Properties] SET Value = '9p' WHERE ModelName = 'P1' AND Name = 'CapIn';"
      "INSERT INTO [Model Properties] (ModelName, Name, Value) VALUES ('P1', 'capin', '1p'), "
      "('P1', 'CPD', '2p');");
  TwoValueModel back;
  ASSERT_TRUE(back.RestoreByID(m.dbID, false));
  EXPECT_EQ(back.CapIn.GetGivenText(), "9p");
  EXPECT_EQ(back.CPD.GetGivenText(), "2p");
}

TEST_F(DigitalStorageTest, EditModesGiveTheirTextsAndRefusalsWriteNothing) {
  auto m = Nand("Nand 'X'");
  ASSERT_TRUE(m->StoreDB(2));
  // Comparing the whole file's bytes catches a write to any table, not just to those a query would
  // look at.
  const std::string before = FileBytes(path);
  auto again = Nand("Nand 'X'");
  EXPECT_FALSE(again->StoreDB(2));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Model with requested new name Nand 'X' already exists.  "
                                     "Can't continue with save."});
  EXPECT_TRUE(FileBytes(path) == before);

  Messages().Clear();
  // The title A/B raises two messages in turn: Ok acknowledges the slash, then No refuses the
  // changed name, which ends the store.
  Messages().Script({Answer::Ok, Answer::No});
  m->title = "A/B";
  EXPECT_FALSE(m->StoreDB(1));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{
                                    "/ in name", "Model name has changed.  Continue with save?"}));
  EXPECT_TRUE(FileBytes(path) == before);

  EXPECT_FALSE(Nand("")->StoreDB(2));
  EXPECT_TRUE(FileBytes(path) == before);
}

TEST_F(DigitalStorageTest, MergesReportTheirConflictsAndListTheLibrary) {
  ASSERT_TRUE(Nand("N1")->StoreDB(2));
  std::string askedType;
  // The hook's true lets the store go on despite the conflict; the type it is handed is kept for
  // the check below.
  KettrinContext::Get().askMergeConflict = [&](const std::string& type, const std::string&, int&) {
    askedType = type;
    return true;
  };
  ASSERT_TRUE(Nand("N1")->StoreDB(10));
  EXPECT_EQ(askedType, "Digital Model");
  EXPECT_EQ(Report().back(), "Digital Model conflict: N1 (Digital Model was modified anyway)");
  // Modes 7 and 8 report in other words than mode 10 does. On the same conflict 7 stores and
  // returns true, while 8 leaves the model alone and returns false.
  ASSERT_TRUE(Nand("N1")->StoreDB(7));
  EXPECT_EQ(Report().back(), "behavior conflict: N1 (model was modified anyway)");
  EXPECT_FALSE(Nand("N1")->StoreDB(8));
  EXPECT_EQ(Report().back(), "behavior conflict: N1 (model was not modified)");

  // A name not yet in the database is no conflict, so the report must not grow. The unknown
  // library name gets its row in the library list as part of the store.
  const std::size_t lines = Report().size();
  auto fresh = Nand("N2");
  fresh->libraryName = "Brand New Family";
  ASSERT_TRUE(fresh->StoreDB(7));
  EXPECT_EQ(Report().size(), lines);
  EXPECT_EQ(Sql("SELECT count(*) FROM [Digital Libraries] WHERE Name = 'Brand New Family';"),
            "1\n");
}

TEST_F(DigitalStorageTest, AFailureAtTheLastPropertyRowLeavesTheFileAsItWas) {
  ASSERT_TRUE(Nand("N1")->StoreDB(2));
  // The trigger fires on inserts only. N1 already has a CapIn row, so the failure below also shows
  // that storing over a model inserts its property rows anew. It is created before the bytes are
  // taken, as it changes the file itself.
  Sql("CREATE TRIGGER no_capin BEFORE INSERT ON [Model Properties] WHEN NEW.Name = 'CapIn' "
      "BEGIN SELECT RAISE(ABORT, 'no'); END;");
  const std::string before = FileBytes(path);
  auto m = Nand("N1");
  m->description = "changed";
  ASSERT_TRUE(m->RestoreDBByName("N1", false));
  // Set again after the restore, so that the store has a changed row to write whatever the restore
  // read.
  m->description = "changed";
  EXPECT_FALSE(m->StoreDB(1));
  EXPECT_EQ(Messages().Texts().back(),
            "Failed to store behavior in CDigitalModel::StoreDB.  Database may be read-only.");
  // Equal bytes mean that everything written before the failing row was taken back with it.
  EXPECT_TRUE(FileBytes(path) == before);
}

TEST_F(DigitalStorageTest, RestoringAMissingIdLeavesTheModelAsItWas) {
  auto m = Nand("kept");
  EXPECT_FALSE(m->RestoreByID(999999, false));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Simulation Model Not Found, CBehavior::RestoreDB"});
  // The row is looked for before anything is cleared, so a failed restore costs the model neither
  // its title nor its pins.
  EXPECT_EQ(m->title, "kept");
  EXPECT_EQ(m->pins.GetSize(), 3);
}

TEST_F(DigitalStorageTest, DeletingADigitalModelTakesItsRowsAndRewritesItsPinRows) {
  auto m = Nand("N1");
  ASSERT_TRUE(m->StoreDB(2));
  const std::string id = std::to_string(m->dbID);
  // Direction 5 is a value Nand never sets: seeing it afterwards proves that Y's row was written
  // from the restored pin. Row C, numbered 7, lies past the pin list.
  Sql("INSERT INTO Pins (parentID, name) VALUES (" + id +
      ", 'A');"
      "INSERT INTO DigitalModelPins (modelName, PinName, number, Direction) VALUES "
      "('N1', 'C', 7, 0);"
      "UPDATE DigitalModelPins SET Direction = 5 WHERE modelName = 'N1' AND PinName = 'Y';");
  DeleteSimModel("N1", false);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels WHERE id = " + id + ";"), "0\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM Pins WHERE parentID = " + id + ";"), "0\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM [Model Properties] WHERE ModelName = 'N1';"), "0\n");
  // The rows of the restored pins are written back from them; the row of no pin goes.
  EXPECT_EQ(Pins("N1"), "A,0,0\nB,1,0\nY,2,5\n");
}

TEST_F(DigitalStorageTest, KindPinNamesNameThePinsTheModelHasAndTellOfTheOthers) {
  // The control's gate rows hold class 139, which is no kind: under these rules only the
  // kinds name pins.
  skemora::RegisterDigitalDevices(skemora::GateDeviceRows());
  skemora::RegisterDigitalKinds(KettrinContext::Get().digitalKinds);
  struct Case {
    int classID;
    int pins;
    std::vector<std::string> names;
    std::vector<std::string> messages;
  };
  // Class 58 names three pins. With two pins, A and B are still named and a message tells of the
  // missing one; with four, the last keeps its own name and nothing is said.
  const std::vector<Case> cases = {
      {58, 2, {"A#0", "B#1"}, {"Problem with pins in Nand 7400"}},
      {58, 4, {"A#0", "B#1", "Y#2", "p3#3"}, {}},
      {0, 2, {"p0#0", "p1#1"}, {}},
      {17, 2, {"p0#0", "p1#1"}, {}},
      {139, 2, {"p0#0", "p1#1"}, {}},
      {10, 2, {"p0#0", "p1#1"}, {}},
      {14, 0, {}, {}},
      // The class's low 16 bits find the kind.
      {65536 + 61, 2, {"In#0", "Y#1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classID);
    Messages().Clear();
    CDigitalModel m;
    m.classID = c.classID;
    // The device type is 58 in every case, yet class 0 leaves the names alone: the class picks the
    // kind, not the device type.
    m.deviceType = 58;
    for (int k = 0; k < c.pins; ++k) AddPin(m, "p" + std::to_string(k), 0);
    m.SetPinNamesFromClass();
    EXPECT_EQ(PinNames(m), c.names);
    EXPECT_EQ(Messages().Texts(), c.messages);
  }
}

TEST_F(DigitalStorageTest, ACopyKeepsTheLegacyNumberDevIDTheLibraryFieldsAndTheValues) {
  auto m = Nand("N1");
  m->auxValue = -7;
  m->auxCode = 3;
  m->devID = "7400";
  m->libraryID = 4;
  m->libraryClass = 1;
  // Each value gets a text of its own, 1m to 7m, so two members swapped in a copy would show. The
  // list of the copy's values below must keep this order.
  CValue* values[] = {&m->CapIn, &m->CPD, &m->staticI, &m->Iih, &m->Iil, &m->Ioh, &m->Iol};
  for (std::size_t k = 0; k < std::size(values); ++k)
    values[k]->SetText(std::to_string(k + 1) + "m");
  // The copy constructor and Clone are separate ways to a copy, so both go through the same
  // checks.
  const TDevModel copy(*m);
  std::unique_ptr<CDigitalModel> clone(dynamic_cast<CDigitalModel*>(m->Clone()));
  ASSERT_NE(clone, nullptr);
  for (const CDigitalModel* c :
       {static_cast<const CDigitalModel*>(&copy), static_cast<const CDigitalModel*>(clone.get())}) {
    EXPECT_EQ(c->auxValue, -7);
    EXPECT_EQ(c->auxCode, 3);
    EXPECT_EQ(c->devID, "7400");
    EXPECT_EQ(c->libraryID, 4);
    EXPECT_EQ(c->libraryClass, 1);
    EXPECT_EQ(c->libraryName, "TTL");
    const CValue* got[] = {&c->CapIn, &c->CPD, &c->staticI, &c->Iih, &c->Iil, &c->Ioh, &c->Iol};
    for (std::size_t k = 0; k < std::size(got); ++k)
      EXPECT_EQ(got[k]->GetGivenText(), std::to_string(k + 1) + "m") << k;
  }
}

TEST_F(DigitalStorageTest, ALegacyEntryKeepsTheLowByteOfItsClass) {
  CDigitalModel m;
  m.category = "Gates";
  m.manufacturer = "Acme";
  // The class is 300 = 256 + 44, hence 44. Then come library class 1 and auxCode 7. Names are
  // counted: 2 takes N1, and the 2 right behind it is the count for E1, not part of the title.
  std::istringstream in("300\n1\n7\n2\nN12\nE1");
  ASSERT_TRUE(m.ReadLegacyText(in));
  EXPECT_EQ(m.classID, 44);
  EXPECT_EQ(m.libraryClass, 1);
  EXPECT_EQ(m.auxCode, 7);
  EXPECT_EQ(m.title, "N1");
  EXPECT_EQ(m.edifName, "E1");
  EXPECT_EQ(m.category, "Digital");
  EXPECT_EQ(m.manufacturer, "");
}

TEST_F(DigitalStorageTest, APinRowKeepsTheNumbersLow16BitsAndAMinusOneDelayIsNotGiven) {
  skemora::CDigModelPinSet& set = *pdb->GetDigModelPinSet();
  // The set belongs to the database object and may be open already; it is closed first so that it
  // opens afresh here, and closed again before the sqlite3 tool reads the file.
  set.CloseIfOpen();
  set.Open();
  TModelPin pin;
  pin.name = "P";
  // 40000 does not fit in 16 signed bits and is stored as 40000 - 65536 = -25536. Reading the row
  // back does not undo this.
  pin.ordinal = 40000;
  pin.delays.riseMax.SetText("4n");
  pin.WriteToRecord("M", set);
  set.Close();
  EXPECT_EQ(Sql("SELECT PinName, number, tplhmax FROM DigitalModelPins WHERE modelName = 'M';"),
            "P,-25536,4n\n");
  Sql("UPDATE DigitalModelPins SET tplhmax = '-1', tphltyp = '3n' WHERE modelName = 'M';");
  // The filter takes effect when the set is opened, so it must be set before Open.
  set.m_filter = platform::db::Condition::Eq("[modelName]", "M");
  set.Open();
  ASSERT_FALSE(set.IsEOF());
  TModelPin back;
  back.symbolPin = "label";
  back.ReadFromRecord(set);
  set.Close();
  EXPECT_EQ(back.ordinal, -25536);
  EXPECT_FALSE(back.delays.riseMax.IsGiven());
  // A delay that is not given still has a text to show, x, so IsGiven and not the text tells
  // whether there is a value.
  EXPECT_EQ(back.delays.riseMax.GetText(), "x");
  EXPECT_EQ(back.delays.fallTyp.GetGivenText(), "3n");
  EXPECT_EQ(back.name, "P");
  // The row has no say over the symbol's label, so a read must leave it as it was.
  EXPECT_EQ(back.symbolPin, "label");
}

TEST_F(DigitalStorageTest, ALegacyPinIsAnOutputWhoseDelaysTakeOnlyTheFilesNumbers) {
  // Six delay records (10n, 20n, ... 60n), an unused line, the counted name, number and word.
  std::string text;
  // A record's first number is in nanoseconds: 10.000000 becomes 10e-9. The records come maximum
  // first, then typical, then minimum, with rise before fall in each pair.
  for (int k = 1; k <= 6; ++k) text += std::to_string(10 * k) + ".000000\t-9\t0\n\t0\n";
  // Here 7 is the unused line, 2 the length of Q', and 5 the pin's number, followed by a word.
  text += "7\n2\nQ'\n5 x\n";
  std::istringstream in(text);
  TModelPin pin;
  pin.ReadLibraryLegacyText(in);
  EXPECT_EQ(pin.direction, 1);
  EXPECT_EQ(pin.name, "Q'");
  EXPECT_EQ(pin.ordinal, 5);
  const std::pair<const CValue*, double> delays[] = {
      {&pin.delays.riseMax, 10e-9}, {&pin.delays.fallMax, 20e-9}, {&pin.delays.riseTyp, 30e-9},
      {&pin.delays.fallTyp, 40e-9}, {&pin.delays.riseMin, 50e-9}, {&pin.delays.fallMin, 60e-9}};
  // The number and the given text are separate: the first delay computes as 10e-9 while its text
  // stays 0.
  for (const auto& [delay, number] : delays) {
    EXPECT_DOUBLE_EQ(delay->GetDouble(), number);
    EXPECT_EQ(delay->GetGivenText(), "0");
  }
  // The text ends after one of the six records, and the read must throw rather than return a
  // half-filled pin.
  std::istringstream cut("1.000000\t0\t0\n\t0\n");
  TModelPin short_;
  EXPECT_THROW(short_.ReadLibraryLegacyText(cut), std::exception);
}

}  // namespace
}  // namespace kettrin
