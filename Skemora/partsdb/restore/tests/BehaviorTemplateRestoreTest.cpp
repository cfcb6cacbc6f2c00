// Behaviour and process-model templates restored from a parts database whose rows the sqlite3
// tool wrote: pins with and without aliases, the rebuilt pin lists, the values of ParamValues2,
// the process models and their shared types, the ".model" card and the dependencies.
#include <gtest/gtest.h>

#include <memory>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/TemplateRestore.h"

namespace {

using namespace partsdbtest;
using namespace skemora;
using platform::testing::Messages;

// Tests insert linked rows with plain SQL, call a restore method and compare the resulting
// template field by field. The rows are joined by number: pins, subcircuit texts and primitive
// rows carry the SimModels id as parentID, while value rows carry the id of a primitive or
// SpiceModel row as ownerID. A restore follows these links to build pins, values and process
// model, so the rows have to be in place before it runs. Failures show up as a false result and,
// in several tests, as texts in the shared message list.
class TemplateRestoreTest : public ConnectedPartsDbTest {
 protected:
  void SimModel(int id, const std::string& name, int internalType) {
    Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (" + std::to_string(id) + ", '" +
        name + "', " + std::to_string(internalType) + ");");
  }
  // ord is the zero-based slot in the restored pin list. name may hold a pin name and its alias
  // joined by a semicolon, and that decides whether a macro keeps these pins or rebuilds them from
  // its text.
  void Pin(int id, const std::string& name, int ord, int parent, int active = 1, int num = -1) {
    Sql("INSERT INTO Pins (id, name, num, ord, parentID, active, direction) VALUES (" +
        std::to_string(id) + ", '" + name + "', " + std::to_string(num) + ", " +
        std::to_string(ord) + ", " + std::to_string(parent) + ", " + std::to_string(active) +
        ", 0);");
  }
  // sqlText is an SQL expression (char(10) for line feeds).
  void SubText(int id, int parent, const std::string& sqlText) {
    // The expression goes in unquoted, so the caller supplies the SQL quotes. modelName is fixed
    // to AMP, which is the name a lookup by model name must use.
    Sql("INSERT INTO SubCktText (id, parentID, modelText, modelName) VALUES (" +
        std::to_string(id) + ", " + std::to_string(parent) + ", " + sqlText + ", 'AMP');");
  }
  // A spiceModelID of -1 refers to no SpiceModel row; what the template then gets as process model
  // depends on its device type.
  void PrimModel(int id, int parent, int spiceModelID) {
    Sql("INSERT INTO PrimSimModels (id, parentID, SpiceModelID) VALUES (" + std::to_string(id) +
        ", " + std::to_string(parent) + ", " + std::to_string(spiceModelID) + ");");
  }
  // owner and modelClass select the set together: 0 for the values of a primitive row, 1 for those
  // of a SpiceModel row. text is placed between SQL quotes as it is, so it must not contain an
  // apostrophe.
  void Value(int owner, int modelClass, int paramID, int arrayIndex, const std::string& text,
             int valueType) {
    Sql("INSERT INTO ParamValues2 (ownerID, modelClass, paramID, arrayIndex, bGiven, "
        "stringVal, valueType) VALUES (" +
        std::to_string(owner) + ", " + std::to_string(modelClass) + ", " + std::to_string(paramID) +
        ", " + std::to_string(arrayIndex) + ", 1, '" + text + "', " + std::to_string(valueType) +
        ");");
  }
  // A diode model type of class 2 ("D") with the settable real parameters named.
  void DiodeType(const std::vector<std::string>& params) {
    // Two numbers identify this type: 40 is the key the ParamDefn rows refer to, and 2 is the
    // class by which RestoreByModelClass and the SpiceModel rows find it.
    Sql("INSERT INTO [Spice model defn] (id, name, modelID, identifiers, level) VALUES (40, "
        "'D', 2, 'D', 1);");
    // The position in params becomes arrayIndex, so a value row for params[i] uses i as its index.
    for (std::size_t i = 0; i < params.size(); ++i)
      Sql("INSERT INTO ParamDefn ([Model ID], [Model Type], Name, Type, arrayIndex, "
          "[default value]) VALUES (40, 'Process', '" +
          params[i] + "', " + std::to_string(0x2004) + ", " + std::to_string(i) + ", '0');");
  }
  // Model class 2 leads to the row DiodeType writes, so a test that restores this model inserts
  // that type as well.
  void SpiceModel(int id, const std::string& name) {
    Sql("INSERT INTO SpiceModel (id, modelName, deviceClassID, modelClassID) VALUES (" +
        std::to_string(id) + ", '" + name + "', 6, 2);");
  }
};

// "in;a" is split at the semicolon into the name "in" and the symbol pin "a", and its order number
// 1 puts it in slot 1.
TEST_F(TemplateRestoreTest, APinWithAnAliasKeepsTheRestoredPinsAndIsNamedWithItsAlias) {
  SimModel(1, "R1K", 4);
  Pin(11, "x;b", 0, 1);
  Pin(12, "in;a", 1, 1);
  CBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::int64_t{1}, false));
  ASSERT_EQ(t.pins.size(), 2u);
  EXPECT_EQ(t.pins[1]->name, "in");
  EXPECT_EQ(t.pins[1]->symbolPin, "a");
  EXPECT_EQ(t.pins[1]->id, 12);
  EXPECT_EQ(t.name, "R1K");
  EXPECT_EQ(t.modelID, 1);
  EXPECT_EQ(t.deviceType, 4);
  EXPECT_NE(t.deviceRecord, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

// The subcircuit line decides how many pins there are, and the rows only supply the id and active
// flag of pins they match. Three pins on the line and two rows therefore give three pins.
TEST_F(TemplateRestoreTest, PinsWithoutAliasesOfAMacroAreRebuiltFromItsSubcircuitLine) {
  SimModel(10, "AMP", 35);
  SubText(5, 10, "'.SUBCKT AMP 1 2 3' || char(10) || 'R1 1 2 1k' || char(10) || '.ends'");
  // An active flag of 0 differs from the 1 a pin without a row gets, so finding it again proves
  // that the flag came from this row.
  Pin(101, "1", 0, 10, 0, 1);
  Pin(102, "2", 1, 10, 1, 2);
  CMacroBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::int64_t{10}, false));
  // Lower case, although both the row and the text spell the name AMP.
  EXPECT_EQ(t.secondName, "amp");
  EXPECT_EQ(t.modelClass, 2);
  EXPECT_EQ(t.subRecordID, 5);
  ASSERT_EQ(t.pins.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.pins[i]->name, std::to_string(i + 1));
    EXPECT_EQ(t.pins[i]->num, i + 1);
  }
  EXPECT_EQ(t.pins[0]->id, 101);
  EXPECT_EQ(t.pins[0]->active, 0);
  EXPECT_EQ(t.pins[1]->id, 102);
  EXPECT_EQ(t.pins[1]->active, 1);
  // Pin 3 has no row to match, so it carries id -1 and counts as active.
  EXPECT_EQ(t.pins[2]->id, -1);
  EXPECT_EQ(t.pins[2]->active, 1);
}

// By its owner's id or by its model name, a macro reads the same row into the same template;
// neither finds a row that is not there.
TEST_F(TemplateRestoreTest, AMacroRestoresAlikeByItsOwnersIdAndByItsModelName) {
  SimModel(10, "AMP", 35);
  SubText(5, 10, "'.SUBCKT AMP 1 2' || char(10) || 'R1 1 2 1k' || char(10) || '.ends'");
  Pin(101, "1", 0, 10, 0, 1);
  struct Way {
    const char* name;
    bool byName;
  };
  for (const Way& way : {Way{"by id", false}, Way{"by name", true}}) {
    SCOPED_TRACE(way.name);
    CMacroBehaviorTemplate t;
    ASSERT_TRUE(way.byName ? t.RestoreByModelName("AMP", false)
                           : t.RestoreDB(std::int64_t{10}, false));
    // The lookup by name starts at the SubCktText row, and its parentID still has to yield the
    // owner's id 10 and, through that, pin 101.
    EXPECT_EQ(t.GetModelID(), 10);
    EXPECT_EQ(t.subRecordID, 5);
    EXPECT_EQ(t.modelClass, 2);
    EXPECT_EQ(t.secondName, "amp");
    EXPECT_EQ(t.GetParamText(), ".SUBCKT AMP 1 2\nR1 1 2 1k\n.ends");
    ASSERT_EQ(t.pins.size(), 2u);
    EXPECT_EQ(t.pins[0]->id, 101);

    CMacroBehaviorTemplate missing;
    EXPECT_FALSE(way.byName ? missing.RestoreByModelName("NONE", false)
                            : missing.RestoreDB(std::int64_t{11}, false));
    EXPECT_EQ(missing.GetParamText(), "");
  }
}

// Pin "1" has no alias, so the list is rebuilt from the text. With no subcircuit line to rebuild
// from, the row's pin is dropped as well, yet the restore succeeds.
TEST_F(TemplateRestoreTest, AMacroTextWithoutASubcktLineGivesNoPins) {
  SimModel(10, "AMP", 35);
  SubText(5, 10, "'R1 1 2 1k'");
  Pin(101, "1", 0, 10);
  CMacroBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::int64_t{10}, false));
  EXPECT_TRUE(t.pins.empty());
}

// The highest order number sets the length: 0 and 2 give three slots, with slot 1 null. Code that
// walks pins must therefore check each entry for null.
TEST_F(TemplateRestoreTest, AGapInTheOrderNumbersLeavesAnEmptySlot) {
  SimModel(1, "X", 4);
  Pin(11, "a;x", 0, 1);
  Pin(12, "c;z", 2, 1);
  CBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::int64_t{1}, false));
  ASSERT_EQ(t.pins.size(), 3u);
  EXPECT_NE(t.pins[0], nullptr);
  EXPECT_EQ(t.pins[1], nullptr);
  EXPECT_EQ(t.pins[2]->name, "c");
}

TEST_F(TemplateRestoreTest, AnUnknownIDIsReportedAndLeavesTheTemplateAlone) {
  CBehaviorTemplate t;
  EXPECT_FALSE(t.RestoreDB(std::int64_t{99}, false));
  // The comparison comes before the macro's restore, so it covers the plain template's message
  // alone; for the macro just the result is checked.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kSimulationModelNotFound});
  EXPECT_EQ(t.name, "");
  CMacroBehaviorTemplate m;
  EXPECT_FALSE(m.RestoreDB(std::int64_t{99}, false));
}

// The name leads to SimModels row 20, that id to primitive row 7 by its parentID, and 7 to the
// value row by its ownerID.
TEST_F(TemplateRestoreTest, APrimitiveByItsSimModelsNameGetsItsRowValuesAndTheDefaultModel) {
  SimModel(20, "D1N", 6);
  PrimModel(7, 20, -1);
  // area is the fourth settable entry of the diode (off, temp, ic, area).
  Value(7, 0, 3, 3, "2", 4);
  CPrimitiveBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::string("D1N"), false));
  EXPECT_EQ(t.modelID, 20);
  EXPECT_EQ(t.subRecordID, 7);
  EXPECT_EQ(t.modelClass, 0);
  ASSERT_GT(t.values.size(), 3u);
  EXPECT_EQ(t.values[3]->GetText(), "2");
  EXPECT_TRUE(t.values[3]->IsGiven());
  EXPECT_FALSE(t.values[1]->IsGiven());
  ASSERT_NE(t.processModel, nullptr);
  EXPECT_EQ(t.processModel->name, "model_diode");
  EXPECT_EQ(t.processModel->modelClass, 2);
  // Values that were not given are left out and the given one stands without its parameter name,
  // so only the 2 of area follows the model name. The trailing blank is part of the text.
  EXPECT_EQ(t.GetInstanceText(false), "D1N model_diode 2 ");
}

// The same -1 that gives a diode its default model leaves processModel null here, so a null
// process model is a normal result of a successful restore.
TEST_F(TemplateRestoreTest, AVoltageSourceWithoutASpiceModelHasNoProcessModel) {
  SimModel(21, "V", 2);
  PrimModel(8, 21, -1);
  CPrimitiveBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::int64_t{21}, false));
  EXPECT_EQ(t.processModel, nullptr);
  CPrimitiveBehaviorTemplate none;
  EXPECT_FALSE(none.RestoreDB(std::int64_t{22}, false));
}

// The row's index is used directly only if the value there has the row's paramID. Here slot 0 has
// parameter 0 and the row names 1, so the values are searched by paramID and slot 1 receives the
// 50.
TEST_F(TemplateRestoreTest, AnArrayIndexNamingAnotherParameterUpdatesEveryValueOfTheParameter) {
  SimModel(20, "D1N", 6);
  PrimModel(7, 20, -1);
  // Index 0 holds "off"; the row is temp's (row 1 of the descriptor).
  Value(7, 0, 1, 0, "50", 4);
  CPrimitiveBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::int64_t{20}, false));
  EXPECT_FALSE(t.values[0]->IsGiven());
  EXPECT_EQ(t.values[1]->GetText(), "50");
  EXPECT_DOUBLE_EQ(t.values[1]->GetDouble(), 50.0);
}

// Both rows carry value type 128 and both match their slot's paramID. The string value keeps its
// own type, while the real one changes to kTypeParseTree.
TEST_F(TemplateRestoreTest, OnTheFastPathAStringStaysAStringForAParseTreeType) {
  Value(3, 0, 5, 0, "table.txt", 128);
  Value(3, 0, 6, 1, "t2", 128);
  CPrimitiveBehaviorTemplate t;
  t.values.push_back(std::make_unique<CValue>(kTypeString, 5));
  t.values.push_back(std::make_unique<CValue>(kTypeReal, 6));
  ASSERT_TRUE(t.RestoreParams(3));
  EXPECT_EQ(t.values[0]->GetType(), kTypeString);
  EXPECT_EQ(t.values[0]->GetText(), "table.txt");
  EXPECT_EQ(t.values[1]->GetType(), kTypeParseTree);
}

// Parameter 5 exists in the template, so the negative index alone makes the restore fail.
TEST_F(TemplateRestoreTest, ANegativeArrayIndexEndsTheValuesWithTheMessage) {
  Value(3, 0, 5, -1, "x", 4);
  CPrimitiveBehaviorTemplate t;
  t.values.push_back(std::make_unique<CValue>(kTypeReal, 5));
  EXPECT_FALSE(t.RestoreParams(3));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPrimitiveRestoreParamsFailed});
}

TEST_F(TemplateRestoreTest, AMissingSpiceModelIsReported) {
  CPrimitiveModelTemplate m;
  EXPECT_FALSE(m.RestoreDB(std::int64_t{77}, false));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kProcessModelNotFound});
  EXPECT_EQ(m.WriteModelCard(), "");
}

TEST_F(TemplateRestoreTest, AttachModelTypeSharesTheDocumentsEqualTypeAndRenamesADifferentOne) {
  DiodeType({"is", "n"});
  std::unique_ptr<CCktDoc> doc(CCktDoc::CreateObject());
  // AttachModelType looks for an equal type in the current document, so the document must be set
  // before the first call.
  Context().currentDocument = doc.get();
  auto* held = new CPrimitiveModelType;
  ASSERT_TRUE(held->RestoreByModelClass(2));
  doc->m_mapModelTypes[held->name] = held;
  CCktDoc::AddToSharedList(doc->m_modelTypes, held);
  // Taken after the map and the shared list have been filled, so that the difference below counts
  // the template's reference alone.
  const int before = held->GetRefCount();

  CPrimitiveModelTemplate m;
  m.modelClass = 2;
  m.AttachModelType();
  EXPECT_EQ(m.modelType, held);
  EXPECT_EQ(held->GetRefCount(), before + 1);

  // A type of the same name that differs enters under "D_".
  held->definitions.pop_back();
  // held now has one definition while the rows still describe two, so the names agree but the
  // comparison of the types fails.
  CPrimitiveModelTemplate other;
  other.modelClass = 2;
  other.AttachModelType();
  ASSERT_NE(other.modelType, held);
  EXPECT_EQ(other.modelType->name, "D_");
  EXPECT_EQ(doc->m_mapModelTypes.at("D_"), other.modelType);
  // Both templates release their types while the document is still current. The context is then
  // cleared because doc is destroyed at the end of the test and the context outlives it.
  m.SetModelType(nullptr);
  other.SetModelType(nullptr);
  Context().currentDocument = nullptr;
}

// Both arrays run in parallel: position i is also the paramID and arrayIndex of the value row.
constexpr const char* kTenParams[] = {"is", "n", "rs", "cjo", "vj", "m", "tt", "eg", "xti", "fc"};
constexpr const char* kTenValues[] = {"1e-14", "1.5",  "10",   "2e-12", "0.7",
                                      "0.4",   "1e-9", "1.11", "3",     "0.5"};

TEST_F(TemplateRestoreTest, TheCardOfTenValuesContinuesBeforeTheSeventhOnlyAndEndsTheLine) {
  DiodeType(std::vector<std::string>(std::begin(kTenParams), std::end(kTenParams)));
  SpiceModel(30, "DX");
  for (int i = 0; i < 10; ++i) Value(30, 1, i, i, kTenValues[i], 4);
  CPrimitiveModelTemplate m;
  ASSERT_TRUE(m.RestoreDB(std::int64_t{30}, false));
  EXPECT_EQ(m.name, "DX");
  EXPECT_EQ(m.deviceType, 6);
  EXPECT_EQ(m.GetModelTypeName(), "D");
  const std::string card = m.WriteModelCard();
  // Six values fill the first line, then a bare line feed and a plus sign come before tt, the
  // seventh. The card itself ends with a carriage return and line feed.
  EXPECT_EQ(card,
            ".model DX D is = 1e-14   n = 1.5   rs = 10   cjo = 2e-12   vj = 0.7   m = 0.4  \n+ tt "
            "= 1e-9   eg = 1.11   xti = 3   fc = 0.5  \r\n");
  CPrimitiveModelTemplate byName;
  // The lookup ignores case, and the card shows DX because the name is taken from the row, not
  // from the argument.
  ASSERT_TRUE(byName.RestoreByName("dx"));
  EXPECT_EQ(byName.WriteModelCard(), card);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(TemplateRestoreTest, APrimitiveWithASpiceModelRestoresItsProcessModel) {
  DiodeType({"is", "n"});
  SpiceModel(30, "DX");
  // This row gives a value to n only, so the card leaves out "is".
  Value(30, 1, 1, 1, "2", 4);
  SimModel(20, "D1N", 6);
  PrimModel(7, 20, 30);
  CPrimitiveBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(std::int64_t{20}, false));
  ASSERT_NE(t.processModel, nullptr);
  EXPECT_EQ(t.processModelID, 30);
  EXPECT_EQ(t.processModel->WriteModelCard(), ".model DX D n = 2  \r\n");
}

// The link from STAGE to QMOD is not followed, otherwise there would be a third entry. The
// apostrophe is doubled in the SQL text only; RestoreDependencies takes the plain name and must
// cope with it.
TEST_F(TemplateRestoreTest, DependenciesAreReadOneLevelWithTheChildsKind) {
  Sql("INSERT INTO [subcircuit names] (ID, IsSubckt, name) VALUES (1, 1, 'O''AMP'), (2, 1, "
      "'STAGE'), (3, 0, 'QMOD');"
      "INSERT INTO [Dependency relationships] (parent, child) VALUES (1, 2), (1, 3), (2, 3);");
  CMacroBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDependencies("O'AMP"));
  ASSERT_EQ(t.dependencies.size(), 2u);
  EXPECT_EQ(t.dependencies[0]->parent, "O'AMP");
  EXPECT_EQ(t.dependencies[0]->child, "STAGE");
  EXPECT_EQ(t.dependencies[0]->kind, 1);
  EXPECT_EQ(t.dependencies[1]->child, "QMOD");
  EXPECT_EQ(t.dependencies[1]->kind, 0);
}

TEST(TemplateTexts, TerminalNamesAndTheParamLineComeFromTheDescriptor) {
  CPrimitiveBehaviorTemplate t;
  t.name = "D1";
  // The device type selects the descriptor from which InitParamValues creates the values, so it
  // has to be set first; values[3] exists only afterwards.
  t.SetDeviceType(6);
  t.InitParamValues();
  t.values[3]->SetText("2");
  std::vector<std::string> names;
  t.LoadTerminalNames(names);
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(t.GetTerminalName(0), "");  // no pins yet
  t.pins = t.PinsFromDeviceTable();
  EXPECT_EQ(t.GetTerminalName(1), names[1]);
  std::string line = "x";
  // The text is appended to what line already holds, and unlike the instance text it writes the
  // parameter's name before the value.
  EXPECT_EQ(t.WriteParamLine(line), "xD1 D1  area = 2 ");
  CMacroBehaviorTemplate m;
  // The comment line is passed over, and the word after .subckt is the model's name, not a
  // terminal.
  m.subcktText = "* c\n.subckt Amp in out\n.ends\n";
  names.clear();
  m.LoadTerminalNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"in", "out"}));
}

}  // namespace
