// The digital model classes under the library editor's rules on a copy of the starter parts
// database: the class of each digital class, the bus and instrument models, the factory over
// stored rows, the property rows in their order (read back with the sqlite3 tool), the class
// defaults, the file-based models' contents rows, their model files and their deletion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibraryModelSupport.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/BehaviorRules.h"
#include "kettrin/ModelDeletion.h"
#include "kettrin/ModelFiles.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CInstrument.h"
#include "skemora/MemoryModels.h"
#include "skemora/TBusModel.h"
#include "skemora/TDevModel.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"

namespace kettrin {
namespace {

using skemora::CBehavior;
using skemora::CDigitalModel;
using skemora::TDevModel;
using skemora::TDynDevModel;
using skemora::TModelPin;
using testing::Held;
using testing::Hold;

// Adds a pin at the end of the model's list. The ordinal is copied from the list index after the
// pin is in, so the two agree: a third pin gets 2. InvalidatePins is called last, when the list
// already holds the new pin.
void AddModelPin(CDigitalModel& m, const std::string& name, int direction) {
  auto* pin = new TModelPin;
  pin->name = name;
  pin->direction = direction;
  pin->owner = &m;
  pin->Retain();
  pin->SetListIndex(m.pins.Add(pin));
  pin->ordinal = pin->GetListIndex();
  m.InvalidatePins();
}

std::vector<std::string> ListedPinNames(const CBehavior& m) {
  std::vector<std::string> out;
  for (int k = 0; k < m.pins.GetSize(); ++k) {
    const skemora::CBehPin* pin = m.pins.GetElement(k);
    // An empty list position gives "-" instead of being skipped, so the positions of the other
    // names stay right in a comparison.
    out.push_back(pin ? pin->name : "-");
  }
  return out;
}

// A null model gives "none", so a factory call that made nothing fails as a plain mismatch of
// names. The tests check this before they cast the pointer.
std::string RuntimeName(const CBehavior* b) { return b ? b->GetRuntimeClass().name : "none"; }

class DigitalModelsTest : public testing::LibraryModelTest {
 protected:
  void SetUp() override {
    LibraryModelTest::SetUp();
    Open(true);
    UseLibraryEditorBehaviorRules();
  }

  // A reset model of the class with pins A, B, Y.
  template <class Model>
  void Prepare(Model& m, const std::string& title, int digitalClass) {
    // ResetDefaults must come first, or its defaults could replace the title, class and library
    // set below.
    m.ResetDefaults();
    m.title = title;
    m.classID = digitalClass;
    m.libraryName = "TTL";
    AddModelPin(m, "A", 0);
    AddModelPin(m, "B", 0);
    AddModelPin(m, "Y", 1);
  }
  // Stored as a new model; its id.
  template <class Model>
  std::int32_t Stored(Model& m) {
    // An ASSERT macro returns without a value and so cannot stand in a function that returns an
    // id. A failed store is therefore recorded and the test goes on with whatever dbID holds.
    EXPECT_TRUE(m.StoreDB(2));
    return m.dbID;
  }

  // Property rows are tied to a model by its name, not its id. Ordering by rowid gives them in the
  // order they were written, which several tests check.
  std::string Properties(const std::string& model) {
    return Sql("SELECT Name FROM [Model Properties] WHERE ModelName = '" + model +
               "' ORDER BY rowid;");
  }
};

TEST_F(DigitalModelsTest, EachDigitalClassGetsItsModelClass) {
  // Several digital classes can share one model class, as 4, 50 and 122 do with TROM, while 7 gets
  // the base class CDigitalModel itself.
  const std::pair<int, const char*> cases[] = {
      {4, "TROM"},   {50, "TROM"},         {122, "TROM"},    {10, "TPLDmodel"},
      {14, "TSubcktModel"}, {2, "TDynDevModel"}, {58, "TDevModel"}, {7, "CDigitalModel"},
  };
  for (const auto& [digitalClass, name] : cases) {
    SCOPED_TRACE(digitalClass);
    // The name lookup and the factory are checked against the same expected name, so a class added
    // to one but not the other fails here.
    EXPECT_STREQ(DigitalModelClassFor(digitalClass), name);
    Held<CDigitalModel> made = Hold(CreateDigitalModelForClass(digitalClass));
    EXPECT_EQ(RuntimeName(made.get()), name);
    EXPECT_EQ(made->classID, digitalClass);
  }
}

TEST_F(DigitalModelsTest, ResetDefaultsGiveTheModelClassAndTheTwoCurrents) {
  TDevModel device;
  // A newly constructed device model has class 0; the 1 comes with ResetDefaults. A clocked model
  // gets 2 from the same call.
  EXPECT_EQ(device.modelClass, 0);
  device.ResetDefaults();
  EXPECT_EQ(device.modelClass, 1);
  EXPECT_DOUBLE_EQ(device.Iol.GetDouble(), 1);
  EXPECT_DOUBLE_EQ(device.Ioh.GetDouble(), -1);
  // The two default currents have a value but do not count as given: GetDouble returns 1 and -1
  // while the given text is empty.
  EXPECT_EQ(device.Iol.GetGivenText(), "");
  EXPECT_EQ(device.Ioh.GetGivenText(), "");
  TDynDevModel clocked;
  clocked.ResetDefaults();
  EXPECT_EQ(clocked.modelClass, 2);
}

TEST_F(DigitalModelsTest, BusAndInstrumentModelsMarkTheirKinds) {
  skemora::TBusModel bus;
  skemora::CInstrument instrument;
  EXPECT_EQ(bus.GetClassKind(), 11);
  EXPECT_EQ(bus.behaviorKind, 11);
  EXPECT_EQ(instrument.GetClassKind(), 14);
  // The instrument has the same behaviorKind as the bus model, 11, though its class kind is 14.
  // The field alone cannot tell the two apart; GetClassKind and IsInstrument can.
  EXPECT_EQ(instrument.behaviorKind, 11);
  // The casts are needed because a braced list must hold elements of one type.
  for (const CBehavior* b : {static_cast<const CBehavior*>(&bus),
                             static_cast<const CBehavior*>(&instrument)}) {
    EXPECT_EQ(b->deviceType, 1);
    EXPECT_EQ(b->dbID, -1);
    EXPECT_EQ(b->origin, 1);
  }
  EXPECT_TRUE(bus.IsBusModel());
  EXPECT_FALSE(bus.IsInstrument());
  EXPECT_TRUE(instrument.IsInstrument());
  // Clone is typed as a base class, but the copy must keep the class of the object it was made
  // from.
  Held<CBehavior> copy = Hold(static_cast<CBehavior*>(instrument.Clone()));
  EXPECT_EQ(RuntimeName(copy.get()), "CInstrument");
}

TEST_F(DigitalModelsTest, TheFactoryRestoresStoredDigitalRowsByTheirClass) {
  // Three models of different digital classes are stored first and then restored by id alone, so
  // the factory has to find the class to make from each row.
  TDevModel nand;
  Prepare(nand, "Nand 7400", 58);
  nand.SetCapIn("5p");
  nand.SetIol("16m");
  const std::int32_t nandID = Stored(nand);
  TDynDevModel counter;
  Prepare(counter, "Counter", 2);
  counter.SetSetupTime("20n");
  counter.pulseWidth.SetText("50");
  const std::int32_t counterID = Stored(counter);
  skemora::TROM rom;
  Prepare(rom, "Rom 256", 50);
  rom.contentsText = "0 255\r\n";
  rom.contentsFilePath = "rom.dat";
  const std::int32_t romID = Stored(rom);

  Held<CBehavior> device = Hold(CreateBehaviorByID(nandID));
  ASSERT_EQ(RuntimeName(device.get()), "TDevModel");
  auto* restored = static_cast<TDevModel*>(device.get());
  EXPECT_EQ(ListedPinNames(*restored), (std::vector<std::string>{"A", "B", "Y"}));
  EXPECT_EQ(restored->CapIn.GetGivenText(), "5p");
  EXPECT_EQ(restored->Iol.GetGivenText(), "16m");
  // The gate and the memory model further down share behaviorKind 4 and differ in classCode, 54
  // against 4.
  EXPECT_EQ(restored->behaviorKind, 4);
  EXPECT_EQ(restored->classCode, 54);
  // Seven rows are written although the test set just CapIn and Iol, so values that were not given
  // get a row as well.
  EXPECT_EQ(Properties("Nand 7400"), "CPD\nIIH\nIIL\nIOH\nIOL\nStaticI\nCapIn\n");

  Held<CBehavior> clocked = Hold(CreateBehaviorByID(counterID));
  ASSERT_EQ(RuntimeName(clocked.get()), "TDynDevModel");
  EXPECT_EQ(static_cast<TDynDevModel*>(clocked.get())->setupTime.GetGivenText(), "20n");

  Held<CBehavior> memory = Hold(CreateBehaviorByID(romID));
  ASSERT_EQ(RuntimeName(memory.get()), "TROM");
  auto* romBack = static_cast<skemora::TROM*>(memory.get());
  // The contents keep their carriage return and line feed through the store and restore.
  EXPECT_EQ(romBack->contentsText, "0 255\r\n");
  EXPECT_EQ(romBack->contentsFilePath, "rom.dat");
  EXPECT_EQ(romBack->classCode, 4);
  EXPECT_EQ(romBack->behaviorKind, 4);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DigitalModelsTest, TheFactoryMakesSubcircuitBusAndInstrumentModels) {
  skemora::TSubcktModel sub;
  Prepare(sub, "Inverter block", 14);
  sub.subcktText = "(subckt INV1)";
  sub.pathName = "inv.ckt";
  const std::int32_t subID = Stored(sub);
  // The row's type is set to 55 directly in the database, so the factory meets a type the store
  // did not choose. It still makes a TSubcktModel, and the object's classCode is 7, not the 55 in
  // the row.
  Sql("UPDATE SimModels SET [Internal Type] = 55 WHERE id = " + std::to_string(subID) + ";");
  Held<CBehavior> made = Hold(CreateBehaviorByID(subID));
  ASSERT_EQ(RuntimeName(made.get()), "TSubcktModel");
  auto* subBack = static_cast<skemora::TSubcktModel*>(made.get());
  EXPECT_EQ(subBack->subcktText, "(subckt INV1)");
  EXPECT_EQ(subBack->behaviorKind, 7);
  EXPECT_EQ(subBack->classCode, 7);
  EXPECT_EQ(subBack->classID, 14);

  skemora::TBusModel bus;
  bus.title = "Bus8";
  auto* pin = new skemora::CBehPin("D0", 1, -1, 0);
  pin->Retain();
  bus.pins.Add(pin);
  ASSERT_TRUE(bus.StoreDB(2));
  // The type written for a bus model is 1, and from that the factory knows to make a TBusModel
  // again.
  EXPECT_EQ(Sql("SELECT [Internal Type] FROM SimModels WHERE id = " + std::to_string(bus.dbID) +
                ";"),
            "1\n");
  Held<CBehavior> busBack = Hold(CreateBehaviorByID(bus.dbID));
  ASSERT_EQ(RuntimeName(busBack.get()), "TBusModel");
  EXPECT_EQ(busBack->title, "Bus8");
  EXPECT_EQ(ListedPinNames(*busBack), std::vector<std::string>{"D0"});
  EXPECT_EQ(busBack->behaviorKind, 11);
  EXPECT_EQ(busBack->classCode, 1);

  // No model type gives kind 14; its branch makes an instrument of the row.
  Held<CBehavior> instrument = Hold(CreateBehaviorOfKind(14, bus.dbID));
  // Here the caller names the kind, so the row's own type does not decide the class: the row that
  // gave a TBusModel by id gives a CInstrument with kind 14. The data, such as the title, still
  // comes from the row.
  ASSERT_EQ(RuntimeName(instrument.get()), "CInstrument");
  EXPECT_EQ(instrument->title, "Bus8");
  EXPECT_EQ(instrument->behaviorKind, 11);
  EXPECT_EQ(instrument->GetClassKind(), 14);
  // An id without a row gives null even when the kind is known.
  EXPECT_EQ(CreateBehaviorOfKind(14, 999999), nullptr);
}

TEST_F(DigitalModelsTest, ClockedModelsStoreAndRestoreElevenPropertiesInOrder) {
  TDynDevModel m;
  m.ResetDefaults();
  m.title = "Flip flop";
  m.classID = 24;
  // The list serves both to set the values and to check them, so its order must match the list
  // named read below. The numbers 1 to 11 are all different, so two values stored in each other's
  // place would be noticed.
  const std::vector<std::pair<skemora::CValue*, std::string>> values = {
      {&m.CPD, "1p"},        {&m.Iih, "2u"},         {&m.Iil, "3u"},
      {&m.Ioh, "-4m"},       {&m.Iol, "5m"},         {&m.staticI, "6m"},
      {&m.CapIn, "7p"},      {&m.holdTime, "8n"},    {&m.maxFrequency, "9Meg"},
      {&m.pulseWidth, "10n"}, {&m.setupTime, "11n"}};
  for (const auto& [value, text] : values) value->SetText(text);
  ASSERT_TRUE(m.StoreDB(2));
  // The row names are not always the member names: pulseWidth is stored as PulseWidthD2 and
  // maxFrequency as MaxFreq. The three timing values and the frequency follow the seven rows that
  // an unclocked device model writes.
  EXPECT_EQ(Properties("Flip flop"),
            "CPD\nIIH\nIIL\nIOH\nIOL\nStaticI\nCapIn\nHoldTime\nMaxFreq\nPulseWidthD2\nSetupTime\n");
  TDynDevModel back;
  // The properties are found by the model's name alone; the new object has neither a title nor a
  // row id.
  back.RestoreModelProperties("Flip flop");
  const std::vector<const skemora::CValue*> read = {
      &back.CPD,     &back.Iih,      &back.Iil,          &back.Ioh,
      &back.Iol,     &back.staticI,  &back.CapIn,        &back.holdTime,
      &back.maxFrequency, &back.pulseWidth, &back.setupTime};
  for (std::size_t i = 0; i < read.size(); ++i)
    EXPECT_EQ(read[i]->GetGivenText(), values[i].second) << i;
}

TEST_F(DigitalModelsTest, ClassDefaultsComeFromTheFirstStoredModelOfTheClass) {
  // The starter's own model of the class goes, so the test's is the first.
  Sql("DELETE FROM SimModels WHERE [Internal Type] = 54 AND [digital Class] = 58;");
  TDevModel nand;
  Prepare(nand, "Nand 7400", 58);
  nand.SetCapIn("5p");
  // With the starter's model deleted, this one is the first of class 58 and so the source of the
  // class defaults.
  Stored(nand);

  TDevModel fresh;
  // The class is all the two calls below have to go by. Pins and properties are restored by
  // separate calls and checked separately.
  fresh.classID = 58;
  CBehavior& freshSlots = fresh;
  freshSlots.RestoreClassPins();
  freshSlots.RestoreClassProperties();
  EXPECT_EQ(ListedPinNames(fresh), (std::vector<std::string>{"A", "B", "Y"}));
  EXPECT_EQ(fresh.CapIn.GetGivenText(), "5p");

  // A class without a stored model changes nothing.
  TDevModel none;
  // No stored model has class 140. The pin and the value set beforehand must survive, so the old
  // pins may not be dropped before a source has been found.
  none.classID = 140;
  AddModelPin(none, "own", 1);
  none.CapIn.SetText("1p");
  CBehavior& noneSlots = none;
  noneSlots.RestoreClassPins();
  noneSlots.RestoreClassProperties();
  EXPECT_EQ(ListedPinNames(none), std::vector<std::string>{"own"});
  EXPECT_EQ(none.CapIn.GetGivenText(), "1p");
}

TEST_F(DigitalModelsTest, ASubcircuitModelKeepsOneContentsRowAndItsClonesNoPath) {
  skemora::TSubcktModel sub;
  Prepare(sub, "Block", 14);
  sub.subcktText = "first text";
  sub.pathName = "sub.ckt";
  const std::string id = std::to_string(Stored(sub));
  // The count of 1 shows that there is a single contents row, and so min simply returns that row's
  // values.
  EXPECT_EQ(Sql("SELECT count(*), min(parentID), min(PathName), min([File Contents]) FROM "
                "[File Based Subcircuit] WHERE parentID = " + id + ";"),
            "1," + id + ",sub.ckt,first text\n");
  const std::string row = Sql("SELECT id FROM [File Based Subcircuit] WHERE parentID = " + id + ";");
  // The link is kept on both sides: the contents row holds the model's id as parentID, and the
  // model row holds the contents row's id in gutsID.
  EXPECT_EQ(Sql("SELECT gutsID FROM SimModels WHERE id = " + id + ";"), row);
  sub.subcktText = "second text";
  // Storing again with mode 1 changes the contents row in place. The row's id must stay the same,
  // otherwise gutsID would point to the wrong row.
  ASSERT_TRUE(sub.StoreDB(1));
  EXPECT_EQ(Sql("SELECT id, [File Contents] FROM [File Based Subcircuit] WHERE parentID = " + id +
                ";"),
            row.substr(0, row.size() - 1) + ",second text\n");

  // A subcircuit model has no line built from terminals and values; its text is the stored
  // contents.
  EXPECT_EQ(static_cast<const CBehavior&>(sub).GetSpiceText(), "second text");
  Held<CBehavior> copy = Hold(static_cast<CBehavior*>(sub.Clone()));
  auto* subCopy = static_cast<skemora::TSubcktModel*>(copy.get());
  // The clone takes over the text but not the path, so it is not tied to the file of the model it
  // was copied from.
  EXPECT_EQ(subCopy->subcktText, "second text");
  EXPECT_EQ(subCopy->pathName, "");

  // An id without a contents row leaves the model as it was.
  skemora::TSubcktModel kept;
  kept.subcktText = "kept";
  kept.title = "kept";
  TDevModel plain;
  Prepare(plain, "Plain", 58);
  const std::int32_t plainID = Stored(plain);
  // The device model has a row in SimModels but none among the contents. The restore returns false
  // without having copied anything, or the title would now be "Plain".
  EXPECT_FALSE(kept.RestoreBehaviorDB(plainID, false));
  EXPECT_EQ(kept.subcktText, "kept");
  EXPECT_EQ(kept.title, "kept");
}

TEST_F(DigitalModelsTest, AFailedContentsRowLeavesTheFileAsItWas) {
  // The trigger fails the insert of the contents row, one part of storing a subcircuit model. The
  // model row must not stay behind without its contents, which the comparison of the file's bytes
  // shows.
  Execute("CREATE TRIGGER no_contents BEFORE INSERT ON [File Based Subcircuit] BEGIN "
          "SELECT RAISE(ABORT, 'no'); END;");
  const std::string before = FileBytes();
  skemora::TSubcktModel sub;
  sub.subcktText = "text";
  sub.ResetDefaults();
  sub.title = "Refused";
  sub.classID = 14;
  EXPECT_FALSE(sub.StoreDB(2));
  EXPECT_FALSE(MessageTexts().empty());
  EXPECT_TRUE(FileBytes() == before);
}

TEST_F(DigitalModelsTest, ProgrammableModelsRestoreAsClassTenWithTheirFormat) {
  skemora::TPLDmodel pld;
  Prepare(pld, "Chip", 10);
  pld.pathName = "chip.pld";
  pld.pldType = 3;
  const std::string id = std::to_string(Stored(pld));
  // The format number is kept as a property row named dataCat, written in exponent form: 3 becomes
  // 3.000000e+00. It is the only property row of this model.
  EXPECT_EQ(Sql("SELECT Name, Value FROM [Model Properties] WHERE ModelName = 'Chip';"),
            "dataCat,3.000000e+00\n");
  // Changes the class in the row to 58. The factory follows the row and makes a TDevModel, while a
  // TPLDmodel restoring the same row itself sets its class to 10 whatever the row says.
  Sql("UPDATE SimModels SET [digital Class] = 58 WHERE id = " + id + ";");
  Held<CBehavior> made = Hold(CreateBehaviorByID(std::stoll(id)));
  ASSERT_EQ(RuntimeName(made.get()), "TDevModel");
  skemora::TPLDmodel back;
  back.RestoreBehaviorDB(std::stoll(id), false);
  EXPECT_EQ(back.classID, 10);
  EXPECT_EQ(back.pldType, 3);
  EXPECT_EQ(back.pathName, "chip.pld");

  // Without its contents row a programmable model still takes its title from the model row and
  // ends with an empty path and text. The subcircuit model above refuses the whole restore in that
  // case.
  Sql("DELETE FROM [File Based Subcircuit] WHERE parentID = " + id + ";");
  skemora::TPLDmodel bare;
  bare.RestoreBehaviorDB(std::stoll(id), false);
  EXPECT_EQ(bare.title, "Chip");
  EXPECT_EQ(bare.pathName, "");
  EXPECT_EQ(bare.text, "");
  EXPECT_EQ(bare.classID, 10);
}

// The bytes of a text as an archive writes it: its length byte, then the text.
std::string ArchivedText(const std::string& text) {
  // A single length byte is right for the short texts used here: "p.pld" gives the byte 5 and then
  // its five characters.
  return std::string(1, static_cast<char>(text.size())) + text;
}

TEST_F(DigitalModelsTest, ModelFilesKeepTheValuesPinsAndContents) {
  TDynDevModel m;
  m.ResetDefaults();
  m.title = "Register";
  m.classID = 28;
  m.libraryName = "74LS";
  m.libraryClass = 1;
  m.libraryID = 6;
  m.devID = "dev";
  m.auxValue = 9;
  AddModelPin(m, "CLK", 0);
  AddModelPin(m, "Q", 1);
  // Index 1 is the pin Q, added second. Its delay and tri-state flag belong to TModelPin and not
  // to the base pin, hence the casts.
  static_cast<TModelPin*>(m.pins.GetAt(1))->delays.riseMax.SetText("12n");
  static_cast<TModelPin*>(m.pins.GetAt(1))->isTriState = 1;
  const std::vector<skemora::CValue*> eleven = {
      &m.CapIn, &m.CPD, &m.staticI, &m.Iih, &m.Iil, &m.Ioh, &m.Iol,
      &m.setupTime, &m.holdTime, &m.maxFrequency, &m.pulseWidth};
  // The values run from "1n" to "11n", all different, so a field read in the wrong order shows up
  // below. The list named read must keep the same order as this one.
  for (std::size_t i = 0; i < eleven.size(); ++i) eleven[i]->SetText(std::to_string(i + 1) + "n");
  CByteArrayFile::ByteArray bytes;
  // The last argument gives the direction: true writes the model into the bytes, false fills the
  // model from them.
  SerializeToBytes(m, bytes, true);
  TDynDevModel back;
  SerializeToBytes(back, bytes, false);
  const std::vector<skemora::CValue*> read = {
      &back.CapIn, &back.CPD, &back.staticI, &back.Iih, &back.Iil, &back.Ioh, &back.Iol,
      &back.setupTime, &back.holdTime, &back.maxFrequency, &back.pulseWidth};
  for (std::size_t i = 0; i < read.size(); ++i)
    EXPECT_EQ(read[i]->GetText(), std::to_string(i + 1) + "n") << i;
  EXPECT_EQ(ListedPinNames(back), (std::vector<std::string>{"CLK", "Q"}));
  auto* q = static_cast<TModelPin*>(back.pins.GetAt(1));
  EXPECT_EQ(q->direction, 1);
  EXPECT_EQ(q->delays.riseMax.GetText(), "12n");
  EXPECT_EQ(q->isTriState, 1);
  EXPECT_EQ(back.libraryName, "74LS");
  EXPECT_EQ(back.libraryClass, 1);
  EXPECT_EQ(back.libraryID, 6);
  EXPECT_EQ(back.devID, "dev");
  EXPECT_EQ(back.auxValue, 9);
  EXPECT_EQ(back.modelClass, 2);

  // The programmable model's file ends with its text, its format word and its path.
  skemora::TPLDmodel pld;
  pld.title = "P";
  pld.text = "PLD TEXT";
  pld.pldType = 3;
  pld.pathName = "p.pld";
  CByteArrayFile::ByteArray pldBytes;
  SerializeToBytes(pld, pldBytes, true);
  // The format number 3 is written as two bytes, the low one first. The length 2 has to be given
  // because the second byte is zero and would otherwise end the text. The whole tail is 9 + 2 + 6
  // = 17 bytes.
  const std::string pldTail = ArchivedText("PLD TEXT") + std::string("\x03\x00", 2) +
                              ArchivedText("p.pld");
  const std::string pldFile(pldBytes.begin(), pldBytes.end());
  // The sizes are unsigned, so a file shorter than the tail would make the subtraction below wrap
  // round to a huge offset.
  ASSERT_GE(pldFile.size(), pldTail.size());
  // Just the end of the file is compared, so the check does not depend on how many bytes the
  // fields before it take.
  EXPECT_EQ(pldFile.substr(pldFile.size() - pldTail.size()), pldTail);
  skemora::TPLDmodel pldBack;
  SerializeToBytes(pldBack, pldBytes, false);
  EXPECT_EQ(pldBack.text, "PLD TEXT");
  EXPECT_EQ(pldBack.pldType, 3);
  EXPECT_EQ(pldBack.pathName, "p.pld");

  skemora::TROM rom;
  rom.title = "R";
  rom.contentsText = "0 1";
  rom.contentsFilePath = "r.dat";
  CByteArrayFile::ByteArray romBytes;
  SerializeToBytes(rom, romBytes, true);
  const std::string romFile(romBytes.begin(), romBytes.end());
  // The memory model ends with its contents and then the path, with no number between them: 4 + 6
  // = 10 bytes.
  const std::string romTail = ArchivedText("0 1") + ArchivedText("r.dat");
  ASSERT_GE(romFile.size(), romTail.size());
  EXPECT_EQ(romFile.substr(romFile.size() - romTail.size()), romTail);
}

TEST_F(DigitalModelsTest, DeletingSubcircuitAndBusModelsTakesTheirRows) {
  skemora::TSubcktModel sub;
  Prepare(sub, "Block", 14);
  sub.subcktText = "text";
  const std::string subID = std::to_string(Stored(sub));
  // Gives the row type 55, as in the factory test, so that the deletion is tried on a subcircuit
  // row of that type.
  Sql("UPDATE SimModels SET [Internal Type] = 55 WHERE id = " + subID + ";");
  // The model is deleted by name, so its id is saved beforehand to look for rows left in either
  // table.
  DeleteSimModel("Block", false);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(Sql("SELECT count(*) FROM [File Based Subcircuit] WHERE parentID = " + subID + ";"),
            "0\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels WHERE id = " + subID + ";"), "0\n");

  skemora::TBusModel bus;
  bus.title = "Bus8";
  auto* pin = new skemora::CBehPin("D0", 1, -1, 0);
  pin->Retain();
  bus.pins.Add(pin);
  ASSERT_TRUE(bus.StoreDB(2));
  const std::string busID = std::to_string(bus.dbID);
  // The counts are taken after the bus model is stored and just before it is deleted. If they are
  // the same afterwards, the deletion took the model row and its rows in Pins but left these three
  // tables alone.
  const std::string others = Sql("SELECT count(*) FROM [File Based Subcircuit];") +
                             Sql("SELECT count(*) FROM [Model Properties];") +
                             Sql("SELECT count(*) FROM DigitalModelPins;");
  DeleteSimModel("Bus8", false);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels WHERE id = " + busID + ";"), "0\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM Pins WHERE parentID = " + busID + ";"), "0\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM [File Based Subcircuit];") +
                Sql("SELECT count(*) FROM [Model Properties];") +
                Sql("SELECT count(*) FROM DigitalModelPins;"),
            others);
}

}  // namespace
}  // namespace kettrin
