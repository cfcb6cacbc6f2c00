// Part templates restored from a parts database whose rows the sqlite3 tool wrote: the record
// fields, the symbol of the chosen standard, the behaviours of both modes through a restore
// double, the sections, the part pins with their removal of duplicates, the symbol entered in
// the current document and a part made from the template.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"
#include "skemora/TemplateRestore.h"

namespace {

using namespace partsdbtest;
using namespace skemora;
using platform::testing::Messages;

// The type the restore double passes to CreateBehaviorByType for its behaviours.
constexpr int kResistorType = 4;

// A test enters its rows with the helpers below, names in knownModels the models that exist, and
// then restores a template. The part pins are left to the individual test, because the outcome
// depends on which rows are there and in what order they were written.
class PartRestoreTest : public ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // The module's restore: a resistor behaviour of the known SimModels ids, with model pins
    // of Pins ids 100 + ordinal; none for any other id.
    TemplateRestores().restoreBehaviorDB = [this](std::int64_t id) -> CBehavior* {
      // The map is read at the time of the call through the captured fixture, so a test can add
      // models after SetUp. An id without an entry gives null, which the tests use for a part
      // whose model has no row.
      if (!knownModels.count(id)) return nullptr;
      CBehavior* b = CreateBehaviorByType(kResistorType, "");
      b->title = knownModels.at(id);
      b->dbID = static_cast<std::int32_t>(id);
      // Gives pin "1" with id 100 at ordinal 0 and pin "2" with id 101 at ordinal 1. The
      // modelPinID values 100 and 101 in the partPins rows refer to these ids.
      for (int k = 0; k < 2; ++k) {
        auto* pin = new CBehPin(std::to_string(k + 1), std::to_string(k + 1), 1);
        pin->id = 100 + k;
        pin->ordinal = k;
        pin->owner = b;
        pin->Retain();
        // Add answers the slot the pin went into, and the pin keeps it as its own index.
        pin->SetListIndex(b->pins.Add(pin));
      }
      return b;
    };
  }

  // The arguments more and moreValues extend the column list and the value list, so they go
  // together and each begins with a comma, as in ", PartsPerPkg" with ", 10000". The device name
  // is quoted here as it stands, so it must hold no apostrophe.
  void Part(int id, const std::string& device, int symbolID, int modelID,
            const std::string& more = "", const std::string& moreValues = "") {
    Sql("INSERT INTO Parts (id, [Device Name], SymbolID, modelID" + more + ") VALUES (" +
        std::to_string(id) + ", '" + device + "', " + std::to_string(symbolID) + ", " +
        std::to_string(modelID) + moreValues + ");");
  }
  // sqlName is an SQL text literal.
  void Symbol(int id, const std::string& sqlName) {
    // The name is not quoted here: the caller brings the quotes and doubles an apostrophe inside,
    // so "'O''NPN'" stores O'NPN.
    Sql("INSERT INTO Symbols (id, [symbol name]) VALUES (" + std::to_string(id) + ", " + sqlName +
        ");");
  }
  void SymPin(int id, int symbolID, const std::string& name) {
    // The x coordinate is 20 times the id, so pins of different ids lie at different points: pin
    // 11 at 220, pin 12 at 240.
    Sql("INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
        "VALUES (" +
        std::to_string(id) + ", " + std::to_string(symbolID) + ", '" + name + "', " +
        std::to_string(20 * id) + ", 0, 0, -1);");
  }
  // A modelPinID of -1 stands for a row without a model pin. With the default empty name the
  // restored pin is named after its symbol pin.
  void PartPin(int partID, int modelPinID, int symbolPinID, const std::string& packagePins,
               const std::string& group = "A", int bit = 0, const std::string& name = "") {
    // The column name group needs its brackets because GROUP is a keyword of SQL.
    Sql("INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
        "SymbolBitNum, type, name) VALUES (" +
        std::to_string(partID) + ", " + std::to_string(modelPinID) + ", " +
        std::to_string(symbolPinID) + ", '" + packagePins + "', '" + group + "', " +
        std::to_string(bit) + ", 'IN', '" + name + "');");
  }
  // A resistor part 1 of model 20 on symbol 3 "RES" with pins "1" (id 11) and "2" (id 12).
  void Resistor() {
    knownModels[20] = "R1K";
    Symbol(3, "'RES'");
    SymPin(11, 3, "1");
    SymPin(12, 3, "2");
    // The blanks around R are deliberate: the first test expects refRoot to be "R", so the restore
    // has to trim the stored text.
    Part(1, "Resistor", 3, 20, ", [Sch Name], PartsPerPkg", ", '  R ', 1");
  }
  // Leaves out the empty slots that removed pins leave behind, so a position in the result can
  // differ from the pin's list index. The pointers are borrowed from the template and are for use
  // only while it lives.
  static std::vector<const CPartPin*> Pins(const CPartTemplate& t) {
    std::vector<const CPartPin*> pins;
    for (const CElementInList* e : t.partPins.Slots())
      if (e) pins.push_back(static_cast<const CPartPin*>(e));
    return pins;
  }

  // Model id to title; the restore double answers for these ids and no others.
  std::map<std::int64_t, std::string> knownModels;
};

TEST_F(PartRestoreTest, TheRecordFieldsTheSymbolTheBehaviourAndThePinsOfAPart) {
  Resistor();
  Sql("UPDATE Parts SET Description = 'carbon', Keywords = 'res', [Family Name] = 'film', "
      "Value = '1k', NameIndex = 'R', eagleCat = 'rcl', IsNotDevice = 0 WHERE id = 1;");
  // Joins model pin 100 to symbol pin 11, and the next row joins 101 to 12. Each has a package
  // pin, so both rows become active pins.
  PartPin(1, 100, 11, "1");
  PartPin(1, 101, 12, "2");
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, true));
  EXPECT_EQ(t.GetID(), 1);
  EXPECT_EQ(t.deviceName, "Resistor");
  EXPECT_EQ(t.refRoot, "R");
  EXPECT_EQ(t.description, "carbon");
  EXPECT_EQ(t.keywords, "res");
  EXPECT_EQ(t.familyName, "film");
  EXPECT_EQ(t.value, "1k");
  EXPECT_EQ(t.nameIndex, "R");
  EXPECT_EQ(t.eagleCategory, "rcl");
  // The column has the opposite sense of the field: IsNotDevice 0 reads as isDevice 1.
  EXPECT_EQ(t.isDevice, 1);
  EXPECT_EQ(t.partsPerPackage, 1);
  ASSERT_NE(t.GetSymbol(), nullptr);
  EXPECT_EQ(t.symbolName, "RES");
  EXPECT_EQ(t.symbolID, 3);
  ASSERT_NE(t.GetBehavior(), nullptr);
  EXPECT_EQ(t.modelID, 20);
  EXPECT_EQ(t.modelName, "R1K");
  // The part has no row in AD Model Map and no Package value, so the other mode's behaviour and
  // the package both stay null.
  EXPECT_EQ(t.GetAltBehavior(), nullptr);
  EXPECT_EQ(t.GetPackage(), nullptr);
  const auto pins = Pins(t);
  ASSERT_EQ(pins.size(), 2u);
  EXPECT_EQ(pins[0]->m_modelPinName, "1");
  EXPECT_EQ(pins[0]->m_symbolPinName, "1");
  EXPECT_EQ(pins[0]->m_name, "1");  // an empty name takes the symbol pin's
  // The index is the model pin's place in the behaviour, not its id: id 100 gives 0 and id 101
  // gives 1.
  EXPECT_EQ(pins[0]->m_modelPinIndex, 0);
  EXPECT_EQ(pins[0]->m_packagePins, "1");
  EXPECT_EQ(pins[0]->m_active, 1);
  EXPECT_EQ(pins[1]->m_modelPinIndex, 1);
  EXPECT_EQ(pins[1]->GetListIndex(), 1);
  EXPECT_TRUE(Messages().messages.empty());
  // By device name, the same part.
  CPartTemplate byName;
  ASSERT_TRUE(byName.RestoreFull(std::string("Resistor")));
  EXPECT_EQ(byName.GetID(), 1);
  EXPECT_EQ(Pins(byName).size(), 2u);
  // An unknown device name answers false without a message, whereas an unknown id is reported, as
  // a later test shows.
  EXPECT_FALSE(CPartTemplate().RestoreFull(std::string("Capacitor")));
  EXPECT_TRUE(Messages().messages.empty());
}

// The limit itself is still accepted: 10000 is kept and 10001 becomes 0. The same holds for
// PartsPerPkg of a part and for SymbolBitNum of a pin.
TEST_F(PartRestoreTest, CountsAboveTenThousandReadAsZero) {
  Resistor();
  Sql("UPDATE Parts SET PartsPerPkg = 10001 WHERE id = 1;");
  // Part 2 shares symbol 3 and model 20 with part 1, so pins 11 and 12 and model pins 100 and 101
  // resolve for it too.
  Part(2, "Quad", 3, 20, ", PartsPerPkg", ", 10000");
  PartPin(2, 100, 11, "1", "A", 10001);
  PartPin(2, 101, 12, "2", "A", 10000);
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, false));
  EXPECT_EQ(t.partsPerPackage, 0);
  CPartTemplate quad;
  ASSERT_TRUE(quad.RestoreFull(2, true, false));
  EXPECT_EQ(quad.partsPerPackage, 10000);
  const auto pins = Pins(quad);
  ASSERT_EQ(pins.size(), 2u);
  EXPECT_EQ(pins[0]->m_bitNumber, 0);
  EXPECT_EQ(pins[1]->m_bitNumber, 10000);
}

TEST_F(PartRestoreTest, AnUnknownPartIsReportedAndANegativeSymbolAnswersFalseSilently) {
  CPartTemplate unknown;
  EXPECT_FALSE(unknown.RestoreFull(9, true, true));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Part not found- CPartTemplate::RestoreFull(..)"});
  EXPECT_EQ(unknown.deviceName, "");
  // Emptied so that the second half can show that the negative symbol adds no message of its own.
  Messages().messages.clear();

  knownModels[20] = "R1K";
  Part(5, "Nothing drawn", -1, 20);
  CPartTemplate t;
  EXPECT_FALSE(t.RestoreFull(5, true, true));
  EXPECT_TRUE(Messages().messages.empty());
  // The record fields are filled although the restore answers false, so a false answer does not
  // mean an untouched template. The behaviour stays null even though model 20 is known.
  EXPECT_EQ(t.deviceName, "Nothing drawn");
  EXPECT_EQ(t.GetSymbol(), nullptr);
  EXPECT_EQ(t.GetBehavior(), nullptr);
}

// Standard 0 prefers the name without its suffix but keeps "OR2 ieee" when no "OR2" exists.
// Standards 1 and 2 look for a variant with a suffix. For 2 the suffix is added to the whole
// stored name, so "NAND din" leads to "NAND din IEEE", and a name that already ends in IEEE stays
// as it is, even with "NOR IEEE IEEE" present.
TEST_F(PartRestoreTest, TheSymbolOfTheChosenStandard) {
  struct Case {
    int standard;
    std::vector<std::string> rows;  // SQL literals; the first is the part's symbol
    std::string expected;
  } cases[] = {
      {1, {"'NPN'", "'NPN IEEE'"}, "NPN IEEE"},
      {1, {"'PNP'", "'PNP DIN'", "'PNP IEEE'"}, "PNP DIN"},
      {0, {"'AND2 ieee'", "'AND2'"}, "AND2"},
      {0, {"'OR2 ieee'"}, "OR2 ieee"},
      {0, {"'XOR din'", "'XOR'"}, "XOR"},
      {2, {"'NAND din'", "'NAND'", "'NAND din IEEE'"}, "NAND din IEEE"},
      {2, {"'NOR IEEE'", "'NOR IEEE IEEE'"}, "NOR IEEE"},
      // A name with an apostrophe finds its variant.
      {1, {"'O''NPN'", "'O''NPN DIN'"}, "O'NPN DIN"},
  };
  // The ids run on through all cases so that rows of earlier cases never clash with later ones.
  // The first case enters symbols 10 and 11 and part 10, the second starts at 12.
  int id = 10;
  for (const Case& c : cases) {
    const int partID = id;
    for (const std::string& row : c.rows) Symbol(id++, row);
    // The part takes the id of the first symbol row both as its own id and as its SymbolID. Its
    // model is -1, which does not keep the restore from succeeding.
    Part(partID, "device " + std::to_string(partID), partID, -1);
    DocContext().settings.symbolClass = c.standard;
    CPartTemplate t;
    ASSERT_TRUE(t.RestoreFull(partID, true, false)) << c.expected;
    ASSERT_NE(t.GetSymbol(), nullptr);
    EXPECT_EQ(t.symbolName, c.expected);
    EXPECT_EQ(t.GetSymbol()->GetName(), c.expected);
    EXPECT_EQ(t.GetSymbol()->restored, 1) << c.expected;
  }
  // The restore must close the symbol set again, also after looking for a variant.
  EXPECT_FALSE(CPartsDatabase::Current().GetSymbSet()->IsOpen());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartRestoreTest, AModelWithoutSimModelsRowGivesNoModelAndTheSymbolOnlyPass) {
  Symbol(3, "'RES'");
  SymPin(11, 3, "1");
  SymPin(12, 3, "2");
  Symbol(4, "'RES DIN'");
  SymPin(41, 4, "2");
  // Model 77 is not in knownModels, so the double gives null. The template then ends with modelID
  // -1 instead of the stored 77, and the restore still succeeds.
  Part(1, "Unmodelled", 3, 77);
  PartPin(1, -1, 11, "", "common");
  PartPin(1, -1, 41, "", "A");  // no look-up of the stored name in this pass
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, false));
  EXPECT_EQ(t.modelID, -1);
  EXPECT_EQ(t.GetBehavior(), nullptr);
  const auto pins = Pins(t);
  // Symbol pin 41 belongs to symbol 4, so its row is dropped, although symbol 3 has a pin of the
  // same name "2". The full pass would have found that pin by name.
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_EQ(pins[0]->m_group, "common");  // as stored
  EXPECT_EQ(pins[0]->m_symbolPinName, "1");
  // A pin without a model pin is kept here but is not active.
  EXPECT_EQ(pins[0]->m_active, 0);
}

TEST_F(PartRestoreTest, TwoDevicePartMapRowsGiveTwoSectionsOneLevelDeep) {
  Resistor();
  Part(2, "Section B", 3, -1);
  Part(3, "Section C", 3, -1);
  Part(4, "Deeper", 3, -1);
  // Group Start becomes firstSection and nGroups becomes partsPerPackage of the section. The last
  // row gives part 2 a section of its own, which must not appear when part 1 is restored.
  Sql("INSERT INTO DevicePartMap ([Device ID], [Part ID], [Group Start], nGroups) VALUES "
      "(1, 2, 1, 2), (1, 3, 3, 1), (2, 4, 0, 1);");
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, true));
  ASSERT_EQ(t.subParts.size(), 2u);
  EXPECT_EQ(t.subParts[0]->deviceName, "Section B");
  EXPECT_EQ(t.subParts[0]->partsPerPackage, 2);
  EXPECT_EQ(t.subParts[0]->firstSection, 1);
  EXPECT_TRUE(t.subParts[0]->subParts.empty());
  EXPECT_EQ(t.subParts[1]->deviceName, "Section C");
  EXPECT_EQ(t.subParts[1]->firstSection, 3);
  // Section B starts at 1 and has two groups, so it covers 1 and 2. Counted from A as 0, C is 2
  // and falls in that range; the device name "Section C" plays no part.
  EXPECT_EQ(t.FindSubPart("C"), t.subParts[0].get());
  // Without the sections flag there are none.
  CPartTemplate alone;
  ASSERT_TRUE(alone.RestoreFull(1, true, false));
  EXPECT_TRUE(alone.subParts.empty());
}

TEST_F(PartRestoreTest, TheOtherModesBehaviourAndPinMapsComeFromTheADModelMap) {
  Resistor();
  knownModels[21] = "R1K_DIG";
  // Both rows of 20 and 21 name the analog pin 'out'. The map keyed by the analog name can hold
  // one of them, and the later row, Y2, wins; the map keyed by the digital name keeps both. The
  // row of 30 and 31 belongs to other models and must not show up.
  Sql("INSERT INTO [AD Model Map] ([Analog ID], [Digital ID], [Analog pin name], "
      "[Digital pin name]) VALUES (20, 21, 'out', 'Y1'), (20, 21, 'out', 'Y2'), "
      "(30, 31, 'x', 'z');");
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, false));
  ASSERT_NE(t.GetAltBehavior(), nullptr);
  EXPECT_EQ(t.GetAltBehavior()->dbID, 21);
  EXPECT_EQ(t.analogToDigital, (std::map<std::string, std::string>{{"out", "Y2"}}));
  EXPECT_EQ(t.digitalToAnalog, (std::map<std::string, std::string>{{"Y1", "out"}, {"Y2", "out"}}));
}

TEST_F(PartRestoreTest, ThePackageIsRestoredByNameThroughThePackageLibrary) {
  Resistor();
  Sql("UPDATE Parts SET Package = 'AXIAL' WHERE id = 1;");
  std::vector<std::string> asked;
  TemplateRestores().restorePackage = [&](const std::string& name) -> CElementInList* {
    asked.push_back(name);
    return new CElementInList;
  };
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, false));
  // One request, with the name as stored in the part's row.
  EXPECT_EQ(asked, std::vector<std::string>{"AXIAL"});
  ASSERT_NE(t.GetPackage(), nullptr);
  // The template holds the single reference to the package.
  EXPECT_EQ(t.GetPackage()->GetRefCount(), 1);
  EXPECT_EQ(t.packageName, "AXIAL");
}

TEST_F(PartRestoreTest, ARestoredTemplateMakesAPartInTheCurrentDocumentWithItsSymbolOnce) {
  Resistor();
  PartPin(1, 100, 11, "1");
  PartPin(1, 101, 12, "2");
  // Declared before the templates and the part, so it is destroyed after them.
  std::unique_ptr<CCktDoc> doc(CCktDoc::CreateObject());
  doc->m_nCircuitMode = 1;
  Context().currentDocument = doc.get();
  CPartTemplate t(doc.get());
  ASSERT_TRUE(t.RestoreFull(1, true, true));
  EXPECT_EQ(t.symbolName, "RES");
  // The restore itself enters the symbol in the document's table, before a part is made.
  ASSERT_NE(FindTableSymbol(*doc, "RES"), nullptr);
  std::unique_ptr<CPart> part = t.CreatePart(doc.get());
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetDocument(), doc.get());
  ASSERT_NE(part->GetBehavior(), nullptr);
  EXPECT_EQ(part->GetPartPins().GetSize(), 2);
  // Making the part adds no second entry for the symbol.
  EXPECT_EQ(doc->m_symbols.size(), 1u);
  EXPECT_EQ(doc->m_symbols.count("RES"), 1u);
  // A second restore of the same part enters nothing new.
  CPartTemplate again(doc.get());
  ASSERT_TRUE(again.RestoreFull(1, true, true));
  EXPECT_EQ(again.symbolName, "RES");
  EXPECT_EQ(doc->m_symbols.size(), 1u);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The part goes while its document still exists, and the context lets go of the document before
  // the unique_ptr deletes it.
  part.reset();
  Context().currentDocument = nullptr;
}

TEST_F(PartRestoreTest, DuplicatePinsGoAndAPinWithPackagePinsReplacesOneWithout) {
  Resistor();
  PartPin(1, 100, 11, "1");
  PartPin(1, 100, 11, "1");  // the same again
  // This row has the same model and symbol pin as the next two but no package pins, so it gives
  // way to them. Those two differ in their package pins, "2" and "3", and both stay.
  PartPin(1, 101, 12, "");
  PartPin(1, 101, 12, "2");
  PartPin(1, 101, 12, "3");
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, false));
  std::vector<std::string> packagePins;
  for (const CPartPin* pin : Pins(t)) packagePins.push_back(pin->m_packagePins);
  EXPECT_EQ(packagePins, (std::vector<std::string>{"1", "2", "3"}));
  // The removed pins leave their slots empty.
  EXPECT_EQ(t.partPins.GetSize(), 4);
  EXPECT_EQ(t.partPins.GetAt(1), nullptr);
  EXPECT_EQ(t.partPins.GetAt(2)->m_packagePins, "2");
}

TEST_F(PartRestoreTest, TheFullPassGroupsAndFindsASymbolPinByItsStoredName) {
  Resistor();
  Symbol(4, "'RES DIN'");
  SymPin(41, 4, "2");  // a pin of another symbol with the name of this symbol's pin 12
  PartPin(1, 100, 11, "1", "");
  // Pin 41 is not on symbol 3, but its stored name "2" is also the name of pin 12 there, so the
  // restored pin gets symbol pin 12.
  PartPin(1, 101, 41, "2", "common");
  PartPin(1, -1, 77, "9", "A", 0, "NC");  // neither pin: kept for its package pin
  PartPin(1, 101, 77, "", "A");           // a model pin without symbol pin: none
  CPartTemplate t;
  ASSERT_TRUE(t.RestoreFull(1, true, false));
  const auto pins = Pins(t);
  ASSERT_EQ(pins.size(), 3u);
  // In the full pass an empty group becomes "A" and "common" becomes "COM"; the pass for a part
  // without a model leaves the group as stored.
  EXPECT_EQ(pins[0]->m_group, "A");
  EXPECT_EQ(pins[0]->m_modelPinName, "1");
  EXPECT_EQ(pins[1]->m_group, "COM");
  EXPECT_EQ(pins[1]->m_symbolPinID, 12);
  EXPECT_EQ(pins[1]->m_symbolPinName, "2");
  EXPECT_EQ(pins[1]->m_modelPinName, "2");
  EXPECT_EQ(pins[2]->m_packagePins, "9");
  EXPECT_EQ(pins[2]->m_active, 0);
  EXPECT_EQ(pins[2]->m_modelPinIndex, -1);
  // Both sets are closed again, although the look-up by name needed the pins of another symbol.
  EXPECT_FALSE(CPartsDatabase::Current().GetPinSet()->IsOpen());
  EXPECT_FALSE(CPartsDatabase::Current().GetPartPinSet()->IsOpen());
}

TEST_F(PartRestoreTest, PartPinsThatCannotBeReadAreReportedAndTheRestoreAnswersFalse) {
  Resistor();
  // With the table gone the part's record can still be read, but opening its pins fails.
  Sql("DROP TABLE partPins;");
  CPartTemplate t;
  EXPECT_FALSE(t.RestoreFull(1, true, false));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "After simulation, first database open fails.in CPartTemplate::RestorePartPinsDB"});
  // What was read before the failure stays in the template.
  EXPECT_EQ(t.deviceName, "Resistor");
}

}  // namespace
