// The behaviour subclasses' stores under the library editor's rules on a copy of the starter
// parts database, read back with the sqlite3 tool and restored through the behaviour factory:
// the contents rows of each family, their value rows, and failures that leave the file as it
// was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StarterDatabaseCopy.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CValue.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CBehavior;
using skemora::CMacroBehavior;
using skemora::CPrimitiveBehavior;
using skemora::CPrimitiveBehaviorNL;
using skemora::CTwoPortBehavior;
using testing::FileBytes;

// Stores behaviours made by the factory and checks the result from two sides: the raw rows through
// SQL, and the object rebuilt from its dbID. Make creates a titled behaviour of the wanted class,
// Give fills value slots, and StoreDB writes the SimModels row plus a contents row whose parentID
// is the dbID and whose id goes into gutsID. The dbID is therefore read only after a store. The
// failure tests install triggers that refuse one step, then compare the whole file with its
// earlier bytes.
template <class T>
std::unique_ptr<T> Make(int code, const std::string& name) {
  std::unique_ptr<T> b(dynamic_cast<T*>(CreateBehaviorForModelType(code)));
  // Make returns a value, and the ASSERT macros work only in functions returning void, so a null
  // is reported here and handed back. It also covers a factory object of another class, which the
  // cast turns into null.
  EXPECT_NE(b, nullptr);
  if (!b) return b;
  b->title = name;
  // Gives the behaviour its value objects; Give needs a non-null one at the position it fills.
  if (auto* primitive = dynamic_cast<CPrimitiveBehavior*>(b.get())) primitive->RebuildValues();
  return b;
}

class SubclassStoreTest : public testing::StarterDatabaseCopy {
 protected:
  std::string Row(const std::string& query) { return Sql(query); }
  static std::string Id(std::int64_t id) { return std::to_string(id); }
  // The given values of a behaviour, one "position=text" each.
  static std::vector<std::string> Given(const CBehavior& b) {
    // Positions count every slot, including null and ungiven ones, so the texts of two behaviours
    // match only if the same slots are filled.
    std::vector<std::string> out;
    for (std::size_t k = 0; k < b.values.size(); ++k)
      if (b.values[k] && b.values[k]->IsGiven())
        out.push_back(std::to_string(k) + "=" + b.values[k]->GetText());
    return out;
  }
  static void Give(CBehavior& b, std::size_t at, const std::string& text) {
    // A failed assertion leaves only Give, not the calling test.
    ASSERT_LT(at, b.values.size());
    ASSERT_NE(b.values[at], nullptr);
    b.values[at]->SetText(text);
    // The given flag is set apart from the text, and it is what Given looks at.
    b.values[at]->SetGiven(true);
  }
  std::unique_ptr<CBehavior> Restored(std::int64_t id) {
    // Takes ownership of the raw pointer that the factory returns.
    return std::unique_ptr<CBehavior>(CreateBehaviorByID(id));
  }
};

TEST_F(SubclassStoreTest, AResistorStoresItsRowAndGivenValues) {
  auto r = Make<CPrimitiveBehavior>(4, "R9");
  Give(*r, 0, "2k");
  // Mode 2 stores a new model; mode 1, used further down, edits the one already stored.
  ASSERT_TRUE(r->StoreDB(2));
  const std::string id = Id(r->dbID);
  // The result keeps the newline that sqlite3 prints, so it can be compared directly with other
  // query results.
  const std::string prim = Row("SELECT id FROM PrimSimModels WHERE parentID = " + id + ";");
  EXPECT_EQ(
      Row("SELECT [Model Type], SpiceModelID FROM PrimSimModels WHERE parentID = " + id + ";"),
      "4,-1\n");
  EXPECT_EQ(Row("SELECT gutsID FROM SimModels WHERE id = " + id + ";"), prim);
  // The newline is cut off because this id is put into the middle of further queries.
  const std::string owner = prim.substr(0, prim.size() - 1);
  EXPECT_EQ(
      Row("SELECT modelClass, model_type, paramID, arrayIndex, valueType, stringVal, "
          "floatVal, bGiven, bSpecified FROM ParamValues2 WHERE modelClass = 0 AND ownerID = " +
          owner + ";"),
      // The parameter id is the value's index in the device's table, as the starter rows have.
      "0,4," + std::to_string(r->values[0]->GetParamIndex()) + ",0,4,2k,2000.0,1,1\n");

  // A second store edits the same row and replaces the values: positions 0 and 3 now.
  Give(*r, 3, "1");
  // The slot was marked as given by the first Give, so a new text is enough.
  r->values[0]->SetText("3k");
  ASSERT_TRUE(r->StoreDB(1));
  EXPECT_EQ(Row("SELECT id FROM PrimSimModels WHERE parentID = " + id + ";"), prim);
  // Two rows and not three show that the old values were replaced. SQL promises no order without
  // ORDER BY.
  EXPECT_EQ(Row("SELECT arrayIndex, stringVal FROM ParamValues2 WHERE modelClass = 0 AND "
                "ownerID = " +
                owner + " ORDER BY arrayIndex;"),
            "0,3k\n3,1\n");

  auto back = Restored(r->dbID);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(dynamic_cast<CPrimitiveBehavior*>(back.get()), nullptr);
  EXPECT_EQ(back->title, "R9");
  EXPECT_EQ(back->deviceType, 4);
  EXPECT_EQ(Given(*back), Given(*r));
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(SubclassStoreTest, AFlagStoresItsRealAndADiodeItsProcessModel) {
  auto d = Make<CPrimitiveBehavior>(6, "D9");
  skemora::CValue* off = d->FindParamValue(std::string_view("off"));
  ASSERT_NE(off, nullptr);
  off->SetFlag(true);
  off->SetGiven(true);
  auto* model = CPrimitiveBehavior::MakeDefaultProcessModel(6);
  ASSERT_NE(model, nullptr);
  model->SetTitle("DX9");
  d->SetProcessModel(model);
  ASSERT_TRUE(d->StoreDB(2));
  const std::string id = Id(d->dbID);
  // A set flag is stored as 1.0 in the real column, while the integer column stays 0.
  EXPECT_EQ(Row("SELECT floatVal, intVal FROM ParamValues2 WHERE modelClass = 0 AND ownerID = "
                "(SELECT id FROM PrimSimModels WHERE parentID = " +
                id + ");"),
            "1.0,0\n");
  const std::string dx = Row("SELECT id FROM SpiceModel WHERE modelName = 'DX9';");
  // A query without a match gives an empty string, so this proves that storing the diode also
  // stored its process model DX9.
  ASSERT_FALSE(dx.empty());
  EXPECT_EQ(Row("SELECT SpiceModelID FROM PrimSimModels WHERE parentID = " + id + ";"), dx);
}

TEST_F(SubclassStoreTest, ATwoPortStoresItsDataRow) {
  auto t = Make<CTwoPortBehavior>(59, "S9");
  // A Touchstone option line (GHz, S-parameters, magnitude and angle, 50 ohms) and one data line:
  // a frequency followed by four magnitude and angle pairs.
  t->tableText = "# GHz S MA R 50\n1 0.5 10 0.1 20 0.1 30 0.5 40\n";
  ASSERT_TRUE(t->StoreDB(2));
  const std::string id = Id(t->dbID);
  EXPECT_EQ(Row("SELECT [order] FROM DataTable WHERE ParentID = " + id + ";"), "3\n");
  EXPECT_EQ(Row("SELECT ID FROM DataTable WHERE ParentID = " + id + ";"), Id(t->dataRowID) + "\n");
  // Although the data sits in DataTable, gutsID still refers to the PrimSimModels row.
  EXPECT_EQ(Row("SELECT gutsID FROM SimModels WHERE id = " + id + ";"),
            Row("SELECT id FROM PrimSimModels WHERE parentID = " + id + ";"));
  auto back = Restored(t->dbID);
  auto* port = dynamic_cast<CTwoPortBehavior*>(back.get());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->tableText, t->tableText);
}

TEST_F(SubclassStoreTest, ANonLinearModelStoresItsExpressionOrItsTable) {
  auto e = Make<CPrimitiveBehaviorNL>(60, "N9");
  // In expression mode the equation goes into data_text with an order of 0; in table mode below,
  // the same column holds the table and the order is its own.
  e->tableMode = 0;
  e->equation = "v(1)*2";
  e->dataTable.title = "curve";
  ASSERT_TRUE(e->StoreDB(2));
  EXPECT_EQ(
      Row("SELECT [order], data_text, title FROM DataTable WHERE ParentID = " + Id(e->dbID) + ";"),
      "0,v(1)*2,curve\n");
  auto back = Restored(e->dbID);
  auto* nl = dynamic_cast<CPrimitiveBehaviorNL*>(back.get());
  ASSERT_NE(nl, nullptr);
  EXPECT_EQ(nl->tableMode, 0);
  EXPECT_EQ(nl->equation, "v(1)*2");

  auto t = Make<CPrimitiveBehaviorNL>(60, "N8");
  t->tableMode = 1;
  t->dataTable.dataText = "0 0\n1 2\n";
  t->dataTable.order = 3;
  t->dataTable.useAbove = 1;
  t->dataTable.useBelow = 1;
  // The two limits differ in sign, so columns stored or read the wrong way round would show.
  t->dataTable.above = 5;
  t->dataTable.below = -5;
  t->dataTable.title = "tbl";
  ASSERT_TRUE(t->StoreDB(2));
  EXPECT_EQ(Row("SELECT [order], data_text, [use above], [use below], above, below, title FROM "
                "DataTable WHERE ParentID = " +
                Id(t->dbID) + ";"),
            "3,0 0\n1 2\n,1,1,5.0,-5.0,tbl\n");
  // The assignment destroys the first restored object, so nl must not be used until the next line
  // sets it again.
  back = Restored(t->dbID);
  nl = dynamic_cast<CPrimitiveBehaviorNL*>(back.get());
  ASSERT_NE(nl, nullptr);
  EXPECT_EQ(nl->tableMode, 1);
  EXPECT_EQ(nl->dataTable.dataText, t->dataTable.dataText);
  EXPECT_EQ(nl->dataTable.above, 5);
  EXPECT_EQ(nl->dataTable.below, -5);
  EXPECT_EQ(nl->dataTable.title, "tbl");
}

TEST_F(SubclassStoreTest, ASubcircuitStoresOneTextRowNamedByItsSubcircuit) {
  auto m = Make<CMacroBehavior>(35, "AMP9");
  const std::string text = "* amp\n.SUBCKT AMP 1 2 3\n.ends\n";
  m->text = text;
  ASSERT_TRUE(m->StoreDB(2));
  const std::string id = Id(m->dbID);
  // The row is named "amp", from the .SUBCKT line in lower case, and not by the title "AMP9".
  EXPECT_EQ(Row("SELECT modelName, modelText FROM SubCktText WHERE parentID = " + id + ";"),
            "amp," + text + "\n");
  ASSERT_TRUE(m->StoreDB(1));
  EXPECT_EQ(Row("SELECT count(*) FROM SubCktText WHERE parentID = " + id + ";"), "1\n");
  EXPECT_EQ(Row("SELECT gutsID FROM SimModels WHERE id = " + id + ";"),
            Row("SELECT id FROM SubCktText WHERE parentID = " + id + ";"));
}

TEST_F(SubclassStoreTest, StoreGutsWritesTheManufacturerRowAndLogsAMissingModel) {
  auto m = Make<CMacroBehavior>(35, "X9");
  m->text = ".subckt x9 a b\n.ends\n";
  // Without a SimModels row the store still succeeds: it logs the name and writes a parentID of 0.
  EXPECT_EQ(m->StoreGutsDB(), 1);
  EXPECT_NE(KettrinContext::Get().errorLog.GetText().find("X9 not in database"), std::string::npos);
  EXPECT_EQ(Row("SELECT parentID, modelName FROM SubCktText_manu WHERE modelName = 'X9';"),
            "0,X9\n");
  // With its SimModels row: the row's id, and the same manufacturer row.
  ASSERT_TRUE(m->StoreDB(2));
  EXPECT_EQ(m->StoreGutsDB(), 1);
  // A single line with the new id shows that the row with parentID 0 did not stay beside it.
  EXPECT_EQ(Row("SELECT parentID FROM SubCktText_manu WHERE modelName = 'X9';"),
            Id(m->dbID) + "\n");
}

TEST_F(SubclassStoreTest, FailuresLeaveTheFileByteForByte) {
  // The first value row refused.
  Sql("CREATE TRIGGER no_values BEFORE INSERT ON ParamValues2 BEGIN SELECT RAISE(ABORT, 'no'); "
      "END;");
  // Read after the trigger is created, because the trigger itself changes the file.
  std::string before = FileBytes(path);
  auto r = Make<CPrimitiveBehavior>(4, "R9");
  Give(*r, 0, "2k");
  EXPECT_FALSE(r->StoreDB(2));
  EXPECT_FALSE(Messages().messages.empty());
  // Comparing bytes also catches leftovers in tables that no query here looks at.
  EXPECT_EQ(FileBytes(path), before);
  Sql("DROP TRIGGER no_values;");

  // The subcircuit's [gutsID] update refused.
  Sql("CREATE TRIGGER no_guts BEFORE UPDATE OF gutsID ON SimModels BEGIN SELECT RAISE(ABORT, "
      "'no'); END;");
  before = FileBytes(path);
  auto m = Make<CMacroBehavior>(35, "AMP9");
  m->text = ".subckt amp 1 2\n.ends\n";
  // The refused resistor left messages behind; clearing them ties the text below to this store.
  Messages().Clear();
  EXPECT_FALSE(m->StoreDB(2));
  EXPECT_EQ(Messages().Last().text,
            "Failed to store behavior in CMacroBehavior::StoreDB.  Database may be read-only.");
  EXPECT_EQ(FileBytes(path), before);
  Sql("DROP TRIGGER no_guts;");

  // A new model on a taken name: refused before any contents row.
  before = FileBytes(path);
  auto taken = Make<CPrimitiveBehavior>(6, "1N4148");
  EXPECT_FALSE(taken->StoreDB(2));
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(SubclassStoreTest, TableStoresReportTheirOwnClassNames) {
  Sql("CREATE TRIGGER no_tables BEFORE INSERT ON DataTable BEGIN SELECT RAISE(ABORT, 'no'); END;");
  const std::string before = FileBytes(path);
  auto t = Make<CTwoPortBehavior>(59, "S9");
  EXPECT_FALSE(t->StoreDB(2));
  auto n = Make<CPrimitiveBehaviorNL>(60, "N9");
  EXPECT_FALSE(n->StoreDB(2));
  // Comparing the whole list demands exactly one message for each failed store, in the order of
  // the calls.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Failed to store behavior in CTwoPortBehavior::StoreDB.  Database may be "
                "read-only.",
                "Failed to store behavior in CPrimitiveBehaviorNL::StoreDB.  Database may be "
                "read-only."}));
  EXPECT_EQ(FileBytes(path), before);
}

}  // namespace
}  // namespace kettrin
