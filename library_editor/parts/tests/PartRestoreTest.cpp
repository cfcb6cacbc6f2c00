// Part definitions restored from a parts database the test writes: the Parts row, symbol and
// model, the part pins with their clean-up and warnings, the sub-parts, the counterpart model
// with its pin maps, the restores by name and around a symbol, and the ID resolution.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "platform/TestSupport.h"

namespace {

using namespace partdeftest;
using kettrin::KettrinContext;
using platform::testing::Messages;
using skemora::CPartTemplate;

// Restores parts from rows that the tests insert themselves, so an expected value can be traced to
// an INSERT in the same test. SetUp supplies one model and one symbol, Part and Row add a Parts
// row and pin rows that point at them by ID, and Restore reads the part back. The IDs 20, 3, 201,
// 202, 11 and 12 tie these rows together, so changing one in SetUp breaks the tests' pin look-ups.
// Pins are compared as PinLines text: symbol pin/model pin/group/pads.
class PartRestoreTest : public PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    // Subcircuit model 20 "AMP" with pins in (Pins id 201) and out (202); symbol 3 "AMPSYM"
    // with pins IN (Sym_Pins ID 11) and OUT (12).
    Exec("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (20, 'AMP', 35);"
         "INSERT INTO SubCktText (parentID, modelName, modelText) VALUES (20, 'amp', "
         "'.SUBCKT AMP in out\n.ends\n');"
         "INSERT INTO Pins (id, name, ord, parentID, active) VALUES (201, 'in', 0, 20, 1), "
         "(202, 'out', 1, 20, 1);"
         "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'AMPSYM');"
         "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
         "VALUES (11, 3, 'IN', 0, 0, 0, -1), (12, 3, 'OUT', 40, 0, 0, -1);");
  }
  // The texts more and values are spliced into the statement as they stand, so each starts with a
  // comma and both cover the same number of columns: ", Keywords" goes with ", 'op amp'".
  // PartsPerPkg is fixed at 1; another number needs an UPDATE afterwards.
  void Part(int id, const std::string& name, int symbolID = 3, int modelID = 20,
            const std::string& more = "", const std::string& values = "") {
    Exec("INSERT INTO Parts (id, [Device Name], SymbolID, modelID, PartsPerPkg" + more +
         ") VALUES (" + std::to_string(id) + ", '" + name + "', " + std::to_string(symbolID) +
         ", " + std::to_string(modelID) + ", 1" + values + ");");
  }
  void Row(int partID, int modelPin, int symbolPin, const std::string& pads,
           const std::string& group = "A", int bit = 0, const std::string& name = "") {
    Exec("INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
         "SymbolBitNum, type, name) VALUES (" +
         std::to_string(partID) + ", " + std::to_string(modelPin) + ", " +
         std::to_string(symbolPin) + ", '" + pads + "', '" + group + "', " + std::to_string(bit) +
         ", '', '" + name + "');");
  }
  // The part lives on the heap because its pins point back to it through m_template; returning the
  // unique_ptr moves ownership and leaves the address unchanged.
  std::unique_ptr<CPartTemplate> Restore(int id, bool withSubParts = true) {
    auto part = std::make_unique<CPartTemplate>();
    kettrin::RestoreDB(*part, PartsSet(), id, true, withSubParts);
    return part;
  }
};

TEST_F(PartRestoreTest, ThePartsRowSymbolModelAndPins) {
  Part(1, "AMP1", 3, 20, ", [Sch Name], Status, Description, [Family Name]",
       ", '', 'ok', 'an amplifier', 'amps'");
  Row(1, 201, 11, "3");
  Row(1, 202, 12, "6", "");
  auto part = Restore(1);
  EXPECT_EQ(part->deviceName, "AMP1");
  EXPECT_EQ(part->GetID(), 1);
  EXPECT_EQ(part->status, "ok");
  EXPECT_EQ(part->description, "an amplifier");
  EXPECT_EQ(part->familyName, "amps");
  ASSERT_NE(part->GetSymbol(), nullptr);
  EXPECT_EQ(part->symbolName, "AMPSYM");
  EXPECT_EQ(part->GetSymbol()->GetRefCount(), 1);
  ASSERT_NE(part->GetBehavior(), nullptr);
  EXPECT_EQ(part->modelName, "AMP");
  EXPECT_EQ(part->modelID, 20);
  EXPECT_EQ(part->GetBehavior()->GetRefCount(), 1);
  EXPECT_NE(part->GetPackage(), nullptr);
  // The [Sch Name] column was written empty, so refRoot comes out as X; the next test writes 'U'
  // and gets U back.
  EXPECT_EQ(part->refRoot, "X");
  EXPECT_EQ(PinLines(*part), "IN/in/A/3\nOUT/out/A/6\n");
  EXPECT_EQ(part->partPins.GetAt(0)->m_name, "IN");
  EXPECT_EQ(part->partPins.GetAt(0)->m_type, "PAS");
  EXPECT_EQ(part->partPins.GetAt(0)->m_active, 1);
  EXPECT_EQ(part->partPins.GetAt(0)->m_template, part.get());
  ASSERT_EQ(part->templatePins.GetSize(), 2);
  EXPECT_EQ(part->templatePins.GetAt(1)->m_symbolPinName, "OUT");
  EXPECT_FALSE(PartsSet().IsOpen());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartRestoreTest, RowsAreCleanedAsTheyAreRead) {
  Part(1, "AMP1", 3, 20, ", [Sch Name]", ", 'U'");
  Exec("UPDATE Parts SET PartsPerPkg = 20000 WHERE id = 1;");
  Row(1, 201, 11, "", "", 20000);     // group A, bit 0
  Row(1, 202, 12, "", "common");      // group COM
  Row(1, 202, 12, "", "common");      // equal to the one before: goes
  Row(1, 201, 11, "");                // equal to the first: goes
  Row(1, 201, 11, "5", "A");          // pads after one without: replaces it
  Row(1, -1, -1, "9", "B", 0, "NC");  // a named pad alone stays
  Row(1, -1, -1, "8", "B");           // one without a name goes
  auto part = Restore(1);
  EXPECT_EQ(part->partsPerPackage, 0);
  // Dropped rows leave a null slot and the list is not closed up: seven rows give seven slots,
  // with 1, 4 and 5 still filled. Code that walks partPins must expect null entries.
  ASSERT_EQ(part->partPins.GetSize(), 7);
  EXPECT_EQ(part->partPins.GetAt(6), nullptr);
  EXPECT_EQ(part->partPins.GetAt(0), nullptr);  // replaced by the pin with pads
  EXPECT_EQ(part->partPins.GetAt(2), nullptr);
  EXPECT_EQ(part->partPins.GetAt(3), nullptr);
  EXPECT_EQ(PinLines(*part), "OUT/out/COM/\nIN/in/A/5\n//B/9\n");
  EXPECT_EQ(part->partPins.GetAt(4)->m_bitNumber, 0);
  EXPECT_EQ(part->refRoot, "U");
}

// The pin with pads wins in either order: here the later row for the same symbol and model pin
// goes although its group differs, while in the test above a later row with pads replaced the
// earlier one without.
TEST_F(PartRestoreTest, ARowWithoutPadsAfterOneWithThemIsDropped) {
  Part(1, "AMP1");
  Row(1, 201, 11, "3", "A", 20000);
  Row(1, 201, 11, "", "B");
  auto part = Restore(1);
  EXPECT_EQ(PinLines(*part), "IN/in/A/3\n");
  EXPECT_EQ(part->partPins.GetAt(0)->m_bitNumber, 0);
}

TEST_F(PartRestoreTest, ARowNamingNothingIsToldWhereTheMessagesGo) {
  Part(1, "AMP1");
  Row(1, 201, 11, "3");
  Row(1, -1, -1, "");
  const std::string text = "There may be a problem with the pins of AMP1.\n";
  KettrinContext& app = KettrinContext::Get();

  app.g_collectMessages = true;
  auto collected = Restore(1);
  EXPECT_EQ(PinLines(*collected), "IN/in/A/3\n");
  ASSERT_EQ(app.g_errorLog.size(), 1u);
  EXPECT_EQ(app.g_errorLog[0], text);
  EXPECT_TRUE(Messages().messages.empty());

  // Emptied first, so that the check below proves that an open import log takes the text in place
  // of g_errorLog, not in addition to it.
  app.g_errorLog.clear();
  const std::string logPath = dir + "/import.log";
  app.g_importLogFile = std::make_unique<std::ofstream>(logPath);
  Restore(1);
  app.g_importLogFile.reset();
  std::ifstream in(logPath);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  EXPECT_TRUE(app.g_errorLog.empty());

  app.g_collectMessages = false;
  Restore(1);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{text});
}

TEST_F(PartRestoreTest, ASymbolPinWithoutModelPinOrPadsIsKeptAndNotedWhileCollecting) {
  Part(1, "AMP1");
  // No Pins row has the ID 999, so the model pin name stays empty. The row still names symbol pin
  // 12, and that is enough to keep it, unlike the row of -1 IDs in the test above.
  Row(1, 999, 12, "");
  KettrinContext::Get().g_collectMessages = true;
  auto part = Restore(1);
  EXPECT_EQ(PinLines(*part), "OUT//A/\n");
  EXPECT_EQ(KettrinContext::Get().g_errorLog,
            std::vector<std::string>{"There may be a problem with pin OUT of part AMP1.\n"});
}

TEST_F(PartRestoreTest, ANegativeSymbolIDEndsTheRestoreAfterTheRow) {
  // Model 20 and the pin row would be usable, but with a symbol ID of -1 the restore stops after
  // the fields of the Parts row. Neither is attached, and no message is given.
  Part(1, "NOSYM", -1, 20);
  Row(1, 201, 11, "3");
  auto part = Restore(1);
  EXPECT_EQ(part->deviceName, "NOSYM");
  EXPECT_EQ(part->GetSymbol(), nullptr);
  EXPECT_EQ(part->GetBehavior(), nullptr);
  EXPECT_EQ(part->GetPackage(), nullptr);
  EXPECT_EQ(part->partPins.GetSize(), 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartRestoreTest, ByNameAndAroundASymbol) {
  Part(1, "AMP1", 3, 20, ", Keywords", ", 'op amp'");
  CPartTemplate part;
  part.deviceName = "before";
  EXPECT_FALSE(kettrin::RestoreByName(part, PartsSet(), "NOSUCH", true));
  EXPECT_EQ(part.deviceName, "before");
  EXPECT_TRUE(kettrin::RestoreByName(part, PartsSet(), "AMP1", true));
  EXPECT_EQ(part.deviceName, "AMP1");
  EXPECT_EQ(part.keywords, "op amp");
  EXPECT_FALSE(PartsSet().IsOpen());

  CPartTemplate around;
  // With a null symbol the model is still restored, but pin rows refer to symbol pins by ID, so
  // the pins are given up with a message. It appears although the part has no pin rows yet.
  kettrin::RestoreWithSymbol(around, PartsSet(), 1, true, nullptr);
  EXPECT_EQ(around.modelName, "AMP");
  ASSERT_NE(around.GetBehavior(), nullptr);
  EXPECT_EQ(around.GetBehavior()->GetModelPinCount(), 2);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Can't restore part pins w/o symbol for AMP1"});

  Row(1, 201, 11, "3");
  auto symbol = SymbolWithPins({"IN"}, "HELD");
  // The pin row names its symbol pin by the ID 11, so the symbol passed in must carry that ID on
  // its pin for the row to find it.
  static_cast<skemora::CPin*>(symbol->GetPin(0))->SetDatabaseID(11);
  symbol->Retain();  // the caller's reference
  {
    CPartTemplate held;
    kettrin::RestoreWithSymbol(held, PartsSet(), 1, true, symbol.get());
    EXPECT_EQ(held.symbolName, "HELD");
    EXPECT_EQ(held.GetSymbol(), symbol.get());
    // One reference is the caller's and one the part's; when held goes out of scope its own is
    // released and the count falls back to 1.
    EXPECT_EQ(symbol->GetRefCount(), 2);
    EXPECT_EQ(PinLines(held), "IN/in/A/3\n");
  }
  EXPECT_EQ(symbol->GetRefCount(), 1);
}

TEST_F(PartRestoreTest, SubPartsFromTheDevicePartMap) {
  Part(1, "DUAL");
  Part(2, "DUAL_B");
  // The row with part ID -1 is skipped. The row from part 2 back to part 1 would close a circle if
  // sub-parts restored sub-parts of their own; they do not, so the sub-part's list stays empty.
  Exec("INSERT INTO DevicePartMap ([Device ID], [Part ID], [Group Start], nGroups) VALUES "
       "(1, 2, 2, 2), (1, -1, 4, 1);"
       "INSERT INTO DevicePartMap ([Device ID], [Part ID], [Group Start], nGroups) VALUES (2, 1, 0, 1);");
  auto part = Restore(1);
  ASSERT_EQ(part->subParts.size(), 1u);
  const CPartTemplate& sub = *part->subParts[0];
  EXPECT_EQ(sub.deviceName, "DUAL_B");
  EXPECT_EQ(sub.partsPerPackage, 2);
  EXPECT_EQ(sub.firstSection, 2);
  EXPECT_TRUE(sub.subParts.empty());
  EXPECT_EQ(part->CountSections(), 3);
}

TEST_F(PartRestoreTest, TheCounterpartModelAndItsPinMaps) {
  Exec("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (21, 'AMP_D', 35);"
       "INSERT INTO SubCktText (parentID, modelName, modelText) VALUES (21, 'ampd', "
       "'.SUBCKT AMPD a y\n.ends\n');"
       "INSERT INTO [AD Model Map] ([Analog ID], [Digital ID], [Analog pin name], [Digital pin name]) "
       "VALUES (20, 21, 'in', 'A'), (20, 21, 'out', 'Y'), (20, 21, 'in', 'B');");
  Part(1, "AMP1");
  auto part = Restore(1);
  ASSERT_NE(part->GetAltBehavior(), nullptr);
  EXPECT_EQ(part->GetAltBehavior()->dbID, 21);
  EXPECT_EQ(part->GetAltBehavior()->GetRefCount(), 1);
  using Map = std::map<std::string, std::string>;
  // The two rows for "in" share one key here, and the later one, B, stands. In the opposite map A
  // and B are separate keys, and both lead to "in".
  EXPECT_EQ(part->analogToDigital, (Map{{"in", "B"}, {"out", "Y"}}));
  EXPECT_EQ(part->digitalToAnalog, (Map{{"A", "in"}, {"B", "in"}, {"Y", "out"}}));
}

TEST_F(PartRestoreTest, ASectionWithoutSymbolGetsItsOwnForAPinLookUp) {
  CPartTemplate part;
  part.partsPerPackage = 1;
  part.SetSymbol(SymbolWithPins({"X"}));
  auto sub = std::make_unique<CPartTemplate>();
  sub->partsPerPackage = 1;
  sub->symbolName = "AMPSYM";
  CPartTemplate* section = sub.get();
  part.subParts.push_back(std::move(sub));
  // The part itself has one section, A, so B falls to the sub-part. That has a symbol name but no
  // symbol yet, and the look-up loads AMPSYM from the database; "out" then matches OUT regardless
  // of case.
  const skemora::TGraphicObject* pin = kettrin::FindSymbolPinForGroup(part, "out", "B");
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(static_cast<const skemora::CPin*>(pin)->GetName(), "OUT");
  ASSERT_NE(section->GetSymbol(), nullptr);
  EXPECT_EQ(section->GetSymbol()->GetName(), "AMPSYM");
  EXPECT_EQ(kettrin::FindSymbolPinForGroup(part, "OUT", "A"), nullptr);
}

TEST_F(PartRestoreTest, IDsFromTheNames) {
  CPartTemplate part;
  part.deviceName = "X";
  part.modelName = "AMP";
  part.symbolName = "NOSUCH";
  EXPECT_FALSE(kettrin::ResolveIDs(part));
  EXPECT_EQ(part.modelID, 20);
  EXPECT_EQ(part.symbolID, -1);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Part X:  Symbol NOSUCH not found."});

  part.symbolName = "AMPSYM";
  part.modelName = "unknown";
  // A model name that is not found does not make the result false, unlike a missing symbol;
  // modelID keeps the 20 from the call before.
  EXPECT_TRUE(kettrin::ResolveIDs(part));
  EXPECT_EQ(part.symbolID, 3);
  EXPECT_EQ(part.modelID, 20);
}

}  // namespace
