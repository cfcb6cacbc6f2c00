// Primitive behaviours stored in and restored from a real parts database file: the
// PrimSimModels row, the value rows, the process model, the default models, the restore by
// name and the restore the module asks for, and a store that fails inside its model's rows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "BehaviorTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {
namespace {

using behaviortest::AddPin;
using behaviortest::MakeModel;
using platform::testing::Messages;

// The deleter calls Release instead of delete, so a holder gives back exactly one reference.
// Whoever fills a holder must therefore have taken that reference with Retain.
struct StoreReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using StoreHeld = std::unique_ptr<T, StoreReleased>;

std::string StoreFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds a behaviour through the factory, takes the reference that the holder later releases, and
// fills the value list with RebuildValues. The values have to exist before a test can reach them
// with FindParamValue. T selects the class the factory's object must really have, checked by the
// dynamic_cast.
template <class T = CPrimitiveBehavior>
StoreHeld<T> MakeStored(int code, const std::string& title) {
  auto* b = dynamic_cast<T*>(CreateBehaviorByType(code, title));
  EXPECT_NE(b, nullptr);
  b->Retain();
  b->title = title;
  b->RebuildValues();
  return StoreHeld<T>(b);
}

class PrimitiveStoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // A BJT with area 2 and ic "0.5, 0.6" given, and a process model "Q2N" whose bf is given.
  StoreHeld<CPrimitiveBehavior> Bjt() {
    auto q = MakeStored(26, "Q1");
    AddPin(*q, "collector", "C");
    q->FindParamValue(1)->SetText("2");
    q->FindParamValue(5)->SetText("0.5, 0.6");
    CPrimitiveModel* model = MakeModel("Q2N", {"bf", "is"});
    // Index 0 is "bf", the first keyword handed to MakeModel. "is" gets no text, so it stays
    // ungiven and produces no value row of its own.
    model->GetValue(0)->SetText("150");
    q->SetProcessModel(model);
    return q;
  }
};

TEST_F(PrimitiveStoreTest, ABjtWritesItsLayers) {
  auto q = Bjt();
  ASSERT_TRUE(q->StoreDB(2));
  ASSERT_GE(q->processModel->databaseID, 0);
  // The layers are linked by ids: PrimSimModels.parentID is the behaviour's dbID, SpiceModelID is
  // the process model's databaseID, and SimModels.gutsID points back at the primitive record. Sql
  // joins columns with commas and ends each row with a newline.
  EXPECT_EQ(
      Sql("SELECT [Model Type], parentID, SpiceModelID FROM PrimSimModels;"),
      "26," + std::to_string(q->dbID) + "," + std::to_string(q->processModel->databaseID) + "\n");
  EXPECT_EQ(Sql("SELECT m.modelName FROM SpiceModel m JOIN PrimSimModels p ON p.SpiceModelID = "
                "m.id;"),
            "Q2N\n");
  EXPECT_EQ(Sql("SELECT gutsID FROM SimModels;"), std::to_string(q->primRecordID) + "\n");
  EXPECT_EQ(q->processModelDbID, q->processModel->databaseID);
  const std::string rows =
      "SELECT paramID, arrayIndex, stringVal FROM ParamValues2 WHERE "
      "modelClass = 0 AND ownerID = " +
      std::to_string(q->primRecordID) + " ORDER BY paramID;";
  // The number given to FindParamValue is not the one stored. The "2" set through
  // FindParamValue(1) lands in the row with paramID 3 and arrayIndex 3, and the ic text set
  // through 5 lands under 4 and 4. The last comma belongs to the ic text itself.
  EXPECT_EQ(Sql(rows), "3,3,2\n4,4,0.5, 0.6\n");
  // Counting without the owner filter shows that no behaviour value was written under another
  // ownerID.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM ParamValues2 WHERE modelClass = 0;"), "2\n");

  // A second store replaces the rows; a value no longer given leaves none.
  q->FindParamValue(5)->SetGiven(false);
  // The id is kept from before the second store, because the store must reuse the primitive record
  // and not append a new one that gutsID would have to follow.
  const std::int32_t prim = q->primRecordID;
  ASSERT_TRUE(q->StoreDB(1));
  EXPECT_EQ(q->primRecordID, prim);
  EXPECT_EQ(Sql(rows), "3,3,2\n");
  EXPECT_EQ(Count("PrimSimModels"), 1);
  EXPECT_EQ(Count("SpiceModel"), 1);
  EXPECT_TRUE(Messages().messages.empty());
}

// The target starts with a different title and no process model, so what the test finds afterwards
// must have come from the database. Restoring goes by record id first, then by name.
TEST_F(PrimitiveStoreTest, ARestoredBjtEqualsTheStoredOne) {
  auto q = Bjt();
  ASSERT_TRUE(q->StoreDB(2));
  auto back = MakeStored(26, "other");
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(q->dbID), false));
  EXPECT_EQ(back->title, "Q1");
  EXPECT_EQ(back->primRecordID, q->primRecordID);
  // The comparison runs in both directions, so a value given on only one side is noticed whichever
  // object does the comparing.
  EXPECT_FALSE(back->ValuesDiffer(*q));
  EXPECT_FALSE(q->ValuesDiffer(*back));
  ASSERT_NE(back->processModel, nullptr);
  EXPECT_EQ(back->processModel->GetTitle(), "Q2N");
  EXPECT_EQ(back->processModel->GetValue(0)->GetText(), "150");
  // The behaviour must be the sole owner of the model it restored. A count of 2 would mean that
  // releasing the behaviour leaves the model alive.
  EXPECT_EQ(back->processModel->GetRefCount(), 1);
  EXPECT_EQ(back->processModelBuilt, 1);
  EXPECT_EQ(back->modelClass, 0);
  EXPECT_EQ(back->pins.GetAt(0)->symbolPin, "C");

  auto byName = MakeStored(26, "x");
  ASSERT_TRUE(byName->RestoreDBByNameThunk("Q1", false));
  EXPECT_EQ(byName->dbID, q->dbID);
  EXPECT_FALSE(byName->ValuesDiffer(*q));
  // An unknown name is an ordinary false result: the message list checked next must still be
  // empty.
  EXPECT_FALSE(MakeStored(26, "y")->RestoreDB(std::string("Q9"), false));
  EXPECT_TRUE(Messages().messages.empty());
}

// A diode stored without a process model gets SpiceModelID -1, and restoring it supplies the
// default "model_diode". A voltage source, code 2, has no default model, so its processModel stays
// null after the same round trip.
TEST_F(PrimitiveStoreTest, WithoutAStoredModelARequiredOneIsTheDefault) {
  auto d = MakeStored(6, "D1");
  ASSERT_TRUE(d->StoreDB(2));
  EXPECT_EQ(Sql("SELECT SpiceModelID FROM PrimSimModels;"), "-1\n");
  auto back = MakeStored(6, "x");
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(d->dbID), false));
  ASSERT_NE(back->processModel, nullptr);
  EXPECT_EQ(back->processModel->GetTitle(), "model_diode");
  EXPECT_EQ(back->processModel->GetRefCount(), 1);

  auto v = MakeStored(2, "V1");
  ASSERT_TRUE(v->StoreDB(2));
  auto vBack = MakeStored(2, "x");
  ASSERT_TRUE(vBack->RestoreDB(static_cast<std::int64_t>(v->dbID), false));
  EXPECT_EQ(vBack->processModel, nullptr);
}

TEST_F(PrimitiveStoreTest, DefaultModelsByDeviceType) {
  const struct {
    int code;
    const char* name;
  } rows[] = {{4, "model_res"},     {5, "model_cap"},      {6, "model_diode"},    {10, "model_ind"},
              {26, "model_bjt"},    {27, "model_mos"},     {30, "model_jfet"},    {32, "model_mes"},
              {33, "model_switch"}, {34, "model_cswitch"}, {37, "model_ltra"},    {38, "model_tra"},
              {40, "model_urc"},    {72, "model_bsim4"},   {73, "model_bsim3soi"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    // The model goes into the holder before it is retained. That works even for a null result,
    // since unique_ptr does not call its deleter on null, and the assertion then ends the test
    // before Retain is reached.
    StoreHeld<CPrimitiveModel> model(CPrimitiveBehavior::MakeDefaultProcessModel(row.code));
    ASSERT_NE(model, nullptr);
    model->Retain();
    EXPECT_EQ(model->GetTitle(), row.name);
  }
  EXPECT_EQ(CPrimitiveBehavior::MakeDefaultProcessModel(2), nullptr);
}

TEST_F(PrimitiveStoreTest, TheModulesRestoreGivesAnEqualBehaviourOfTheSameClass) {
  auto q = Bjt();
  ASSERT_TRUE(q->StoreDB(2));
  StoreHeld<CBehavior> back(CreateBehaviorByType(26, "Q1"));
  back->Retain();
  ASSERT_TRUE(Behaviors().restoreFromRecord(*back, q->dbID, false));
  // Dereferencing both holders makes typeid compare the dynamic classes, not the static types
  // CBehavior and CPrimitiveBehavior.
  EXPECT_EQ(typeid(*back), typeid(*q));
  EXPECT_FALSE(back->ValuesDiffer(*q));
  // The recordsets are shared through the database object, so a restore has to close each one it
  // opened. One left open would still be open for the next user of the same set.
  for (CPartsRecordset* set : pdb->SharedRecordsets())
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
}

// RestoreFull works on the value list as it stands: the extra "kept" value is still last
// afterwards, while the stored area "2" is filled in beside it. The test sets processModelDbID
// itself before the call. An id with no record, 4711, gives false.
TEST_F(PrimitiveStoreTest, RestoreFullKeepsTheValuesItHolds) {
  auto q = Bjt();
  ASSERT_TRUE(q->StoreDB(2));
  auto back = MakeStored(26, "x");
  back->values.push_back(new CValue("kept", kTypeString, -1));
  back->processModelDbID = q->processModelDbID;
  ASSERT_TRUE(back->RestoreFull(q->dbID));
  EXPECT_EQ(back->values.back()->GetText(), "kept");
  EXPECT_EQ(back->FindParamValue(1)->GetText(), "2");
  ASSERT_NE(back->processModel, nullptr);
  EXPECT_EQ(back->processModel->GetTitle(), "Q2N");
  EXPECT_FALSE(MakeStored(26, "y")->RestoreFull(4711));
}

TEST_F(PrimitiveStoreTest, AFailureInsideTheModelsRowsLeavesTheFileAsItWas) {
  auto d = MakeStored(6, "D0");
  ASSERT_TRUE(d->StoreDB(2));
  // The trigger rejects only rows with modelClass 1, the process model's values, so rows of class
  // 0 can still be inserted. RAISE(ABORT) undoes just the failing statement, which leaves it to
  // StoreDB to take back what it wrote earlier in the same store.
  Sql("CREATE TRIGGER refuse_model_values BEFORE INSERT ON ParamValues2 WHEN NEW.modelClass = 1 "
      "BEGIN SELECT RAISE(ABORT, 'no'); END;");
  // The snapshot is taken after the trigger is created, because creating it changes the file too.
  const std::string before = StoreFileBytes(path);
  auto q = Bjt();
  EXPECT_FALSE(q->StoreDB(2));
  // The behaviour must not keep the id of a record that was rolled back, or it would look stored
  // when it is not.
  EXPECT_EQ(q->dbID, -1);
  EXPECT_EQ(StoreFileBytes(path), before);
  EXPECT_TRUE(Messages().Contains("Database may be read-only."));
}

TEST_F(PrimitiveStoreTest, ARestoreWhoseValueRowsCannotBeReadSaysSoAndFails) {
  auto q = Bjt();
  ASSERT_TRUE(q->StoreDB(2));
  // With the table gone, the value rows cannot be read although the SimModels and PrimSimModels
  // rows are still there. The database is closed and reopened before the restore, and the messages
  // are cleared so that the one found below comes from the restore.
  Sql("DROP TABLE ParamValues2;");
  pdb->CloseDatabase();
  pdb->OpenDatabaseFile(path);
  Messages().Clear();
  auto back = MakeStored(26, "x");
  EXPECT_FALSE(back->RestoreDB(static_cast<std::int64_t>(q->dbID), false));
  EXPECT_TRUE(Messages().Contains("exception in CPrimitiveBehavior::RestoreParams"));
  // The failing path has to close the shared recordsets just as a successful restore does.
  for (CPartsRecordset* set : pdb->SharedRecordsets())
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
}

TEST_F(PrimitiveStoreTest, DeleteRemovesTheBehavioursLayersAndKeepsItsModel) {
  auto q = Bjt();
  ASSERT_TRUE(q->StoreDB(2));
  auto other = MakeStored(6, "D2");
  other->FindParamValue(1)->SetText("3");
  ASSERT_TRUE(other->StoreDB(2));
  // Lists all layers as tagged lines: S for behaviours, P for pins, G for primitive records, V
  // followed by the modelClass for values, M for models. UNION ALL keeps duplicates, so a row left
  // behind twice would show twice.
  const auto rows = [this] {
    return Sql(
        "SELECT 'S', Name FROM SimModels UNION ALL SELECT 'P', parentID FROM Pins UNION "
        "ALL SELECT 'G', parentID FROM PrimSimModels UNION ALL SELECT 'V' || modelClass, "
        "ownerID FROM ParamValues2 UNION ALL SELECT 'M', modelName FROM SpiceModel ORDER "
        "BY 1, 2;");
  };
  const std::string before = rows();
  q->DeleteFromDB(q->dbID);
  const std::string d2 = std::to_string(other->dbID);
  const std::string g2 = std::to_string(other->primRecordID);
  // Of Q1 only the model remains: its M line and one V1 line for the given "bf". Q1's pin,
  // primitive record and two V0 values are gone, while D2 keeps its S, G and V0 lines. The earlier
  // listing is printed if the comparison fails.
  EXPECT_EQ(rows(), "G," + d2 + "\nM,Q2N\nS,D2\nV0," + g2 + "\nV1," +
                        std::to_string(q->processModel->databaseID) + "\n")
      << before;
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PrimitiveStoreTest, AStringRowKeepsItsTypeOnlyAtItsOwnPosition) {
  // A plain primitive of the voltage source's record: its "tranType" value is a string.
  const auto plain = [] {
    // The object is created directly, since the factory would return a CSourceBehavior for code 2.
    // The device type is set before RebuildValues so that the values are those of the voltage
    // source.
    StoreHeld<CPrimitiveBehavior> b(new CPrimitiveBehavior);
    b->Retain();
    b->title = "P";
    b->SetDeviceType(2);
    b->RebuildValues();
    return b;
  };
  auto stored = plain();
  CValue* tranType = stored->FindParamValue(44);
  ASSERT_NE(tranType, nullptr);
  ASSERT_EQ(tranType->GetType(), kTypeString);
  tranType->SetText("PULSE");
  ASSERT_TRUE(stored->StoreDB(2));
  // Overwrites the stored type of the row. As arrayIndex still leads to the matching parameter,
  // the restore takes the text and leaves the value's own string type in place.
  Sql("UPDATE ParamValues2 SET valueType = 128;");
  auto fast = plain();
  ASSERT_TRUE(fast->RestoreDB(static_cast<std::int64_t>(stored->dbID), false));
  EXPECT_EQ(fast->FindParamValue(44)->GetType(), kTypeString);
  EXPECT_EQ(fast->FindParamValue(44)->GetText(), "PULSE");

  // A row whose position holds another parameter's value goes to the values of its own.
  Sql("UPDATE ParamValues2 SET arrayIndex = 0;");
  auto matched = plain();
  ASSERT_TRUE(matched->RestoreDB(static_cast<std::int64_t>(stored->dbID), false));
  EXPECT_EQ(matched->FindParamValue(44)->GetType(), kTypeParseTree);
  EXPECT_TRUE(matched->FindParamValue(44)->IsGiven());
  EXPECT_FALSE(matched->values[0]->IsGiven());
}

// Both calls insert a new row for the same object, the first with SourceID 0 and the second with
// the SourceID passed in. The apostrophe in "R'1" must reach the Name column intact.
TEST_F(PrimitiveStoreTest, AppendSimModelRecordAddsTheTitleAndType) {
  auto r = MakeStored(4, "R'1");
  r->AppendSimModelRecord();
  r->title = "R2";
  r->AddSimModelRecord(5);
  EXPECT_EQ(Sql("SELECT Name, [Internal Type], SourceID FROM SimModels ORDER BY id;"),
            "R'1,4,0\nR2,4,5\n");
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

class MacroStoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // No pin names are set here; StoreDB derives "in" and "out" from the .subckt line of the text.
  static StoreHeld<CMacroBehavior> Amp() {
    StoreHeld<CMacroBehavior> m(new CMacroBehavior);
    m->Retain();
    m->deviceType = 35;
    m->title = "AMP1";
    m->text = ".subckt amp in out\nR1 in out 1k\n.ends\n";
    m->modelname = "amp";
    return m;
  }
};

TEST_F(MacroStoreTest, TwoStoresKeepOneTextRowUnderTheGutsID) {
  auto m = Amp();
  ASSERT_TRUE(m->StoreDB(2));
  EXPECT_EQ(m->pinNames, (std::vector<std::string>{"in", "out"}));
  // Only one column is selected, so "in;in" is the stored name itself, not two columns.
  EXPECT_EQ(Sql("SELECT name FROM Pins ORDER BY ord;"), "in;in\nout;out\n");
  const std::int32_t guts = m->primRecordID;
  EXPECT_EQ(Sql("SELECT gutsID FROM SimModels;"), std::to_string(guts) + "\n");
  m->text = ".subckt amp in out\nR1 in out 2k\n.ends\n";
  ASSERT_TRUE(m->StoreDB(1));
  EXPECT_EQ(m->primRecordID, guts);
  // The text row shares its id with the gutsID, and the second store updates that one row. instr
  // finds "2k" only in the new text, so the final 1 shows that the old text was replaced.
  EXPECT_EQ(Sql("SELECT id, parentID, modelType, modelName, instr(modelText, '2k') > 0 FROM "
                "SubCktText;"),
            std::to_string(guts) + "," + std::to_string(m->dbID) + ",35,amp,1\n");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MacroStoreTest, ARestoredMacroModelHasItsClassTextAndPinNames) {
  auto m = Amp();
  ASSERT_TRUE(m->StoreDB(2));
  StoreHeld<CMacroBehavior> back(new CMacroBehavior);
  back->Retain();
  // Clearing modelClass first proves that the restore sets it to kBehaviorMacroModel, rather than
  // the constructor's value merely surviving.
  back->modelClass = 0;
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(m->dbID), false));
  EXPECT_EQ(back->modelClass, kBehaviorMacroModel);
  EXPECT_EQ(back->text, m->text);
  EXPECT_EQ(back->modelname, "amp");
  EXPECT_EQ(back->title, "AMP1");
  EXPECT_EQ(back->primRecordID, m->primRecordID);
  EXPECT_EQ(back->pinNames, (std::vector<std::string>{"in", "out"}));

  StoreHeld<CBehavior> viaModule(CreateBehaviorByType(35, "X1"));
  viaModule->Retain();
  ASSERT_TRUE(Behaviors().restoreFromRecord(*viaModule, m->dbID, false));
  EXPECT_EQ(static_cast<CMacroBehavior&>(*viaModule).text, m->text);
}

// Storing a plain CBehavior with type 35 writes the behaviour's row but no SubCktText row. The
// macro restore then returns false without a message.
TEST_F(MacroStoreTest, ARowWithoutItsTextRowFailsQuietly) {
  CBehavior plain;
  plain.title = "bare";
  plain.deviceType = 35;
  ASSERT_TRUE(plain.StoreDB(2));
  CMacroBehavior back;
  EXPECT_FALSE(back.RestoreDB(static_cast<std::int64_t>(plain.dbID), false));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MacroStoreTest, DependenciesAreReadOneLevelWithTheChildsKind) {
  // The links form a chain, O'AMP to STAGE to QMOD, plus a direct link from O'AMP to QMOD. Reading
  // one level gives two dependencies; following STAGE as well would give a third. Each kind is the
  // child's IsSubckt: 1 for STAGE, 0 for QMOD. The doubled quote is SQL's escape for the
  // apostrophe.
  Sql("INSERT INTO [subcircuit names] (ID, IsSubckt, name) VALUES (1, 1, 'O''AMP'), (2, 1, "
      "'STAGE'), (3, 0, 'QMOD');"
      "INSERT INTO [Dependency relationships] (parent, child) VALUES (1, 2), (1, 3), (2, 3);");
  CMacroBehavior m;
  m.RestoreDependencies("O'AMP");
  ASSERT_EQ(m.dependencies.size(), 2u);
  EXPECT_EQ(m.dependencies[0]->parent, "O'AMP");
  EXPECT_EQ(m.dependencies[0]->child, "STAGE");
  EXPECT_EQ(m.dependencies[0]->kind, 1);
  EXPECT_EQ(m.dependencies[1]->child, "QMOD");
  EXPECT_EQ(m.dependencies[1]->kind, 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MacroStoreTest, AFailedTextRowLeavesTheFileAsItWas) {
  // Here the macro's own text row is refused, and the whole store must be undone, including the
  // behaviour's row and pins.
  Sql("CREATE TRIGGER refuse_text BEFORE INSERT ON SubCktText BEGIN SELECT RAISE(ABORT, 'no'); "
      "END;");
  const std::string before = StoreFileBytes(path);
  auto m = Amp();
  EXPECT_FALSE(m->StoreDB(2));
  EXPECT_EQ(Messages().Last().text,
            "Failed to store behavior in CMacroBehavior::StoreDB.  Database may be read-only.");
  EXPECT_EQ(StoreFileBytes(path), before);
}

}  // namespace
}  // namespace skemora

#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSourceBehavior.h"

namespace skemora {
namespace {

class SourceStoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // Sources keep a pointer to this document. As a fixture member it outlives the holders that are
  // local to a test body.
  CCktDoc doc;

  StoreHeld<CSourceBehavior> Source(const std::string& title, int code = 2) {
    auto s = MakeStored<CSourceBehavior>(code, title);
    s->SetDefaults();
    s->SetDocument(&doc);
    return s;
  }

  // The DC, AC and transient tails of the source.
  std::string Tails(CSourceBehavior& s) {
    // Pass 0 turns on the DC flag, pass 1 the AC flag, and pass 2 neither, which leaves the
    // transient tail. Each pass sets all three flags, so the result does not depend on what an
    // earlier call left in the document.
    std::string out;
    for (int deck = 0; deck < 3; ++deck) {
      doc.m_deckDCsim = deck == 0;
      doc.m_deckACsim = deck == 1;
      doc.m_deckNoTransients = false;
      out += "[" + s.WriteDeviceParams(0, true, false) + "]";
    }
    return out;
  }

  // Stored, then restored into a fresh source of the same type.
  StoreHeld<CSourceBehavior> RoundTrip(CSourceBehavior& s) {
    EXPECT_TRUE(s.StoreDB(2));
    // The fresh source is made with the same type code, so a current source, code 9, is not
    // restored into a voltage source.
    auto back = Source("fresh", s.GetDeviceType());
    EXPECT_TRUE(back->RestoreDB(static_cast<std::int64_t>(s.dbID), false));
    return back;
  }
};

TEST_F(SourceStoreTest, EachKindOfSourceWritesTheTailsItWroteBefore) {
  struct Case {
    const char* title;
    std::function<void(CSourceBehavior&)> set;
    int code = 2;
  };
  const Case cases[] = {
      {"SINE",
       [](CSourceBehavior& s) {
         s.SelectTransient(CTransient::kSinusoidal);
         s.GetTransient()->FindValueByKeyword("Vo")->SetText("0");
         s.GetTransient()->FindValueByKeyword("Va")->SetText("2");
         s.GetTransient()->FindValueByKeyword("Freq")->SetText("1k");
       }},
      {"PULSE",
       [](CSourceBehavior& s) {
         s.SelectTransient(CTransient::kPulse);
         s.GetTransient()->FindValueByKeyword("V2")->SetText("5");
         s.GetTransient()->FindValueByKeyword("Pw")->SetText("1m");
         s.GetTransient()->FindValueByKeyword("Period")->SetText("2m");
       }},
      {"PWL",
       [](CSourceBehavior& s) {
         s.SelectTransient(CTransient::kPiecewiseLinear);
         // The cast relies on the SelectTransient call just before it, which made the current
         // transient a CTranPWL. The corners are time and value pairs: 0 at time 0, then 5 at 1m.
         static_cast<CTranPWL*>(s.GetTransient())->SetCornerText("0 0 1m 5");
       }},
      {"CONST", [](CSourceBehavior& s) { s.GetTransient()->GetValue(0)->SetText("5"); }},
      {"ACIN",
       [](CSourceBehavior& s) {
         s.useAC = 1;
         s.acMagnitude.SetText("1");
         // The cases in this table that write the AC or DC fields directly call
         // RefreshMirrorValues afterwards; those that only change the transient do not.
         s.RefreshMirrorValues();
       }},
      {"OVERRIDE",
       [](CSourceBehavior& s) {
         s.SelectTransient(CTransient::kPulse);
         s.overrideDC = 1;
         s.dcValue.SetText("3");
         s.RefreshMirrorValues();
       }},
      {"CURRENT",
       [](CSourceBehavior& s) {
         s.SelectTransient(CTransient::kExponential);
         s.GetTransient()->FindValueByKeyword("V2")->SetText("2m");
         s.useAC = 1;
         s.acMagnitude.SetText("1m");
         s.acPhase.SetText("90");
         s.RefreshMirrorValues();
       },
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto s = Source(c.title, c.code);
    c.set(*s);
    // The tails are recorded before the store and compared with both objects afterwards, so a
    // store that alters the source it writes is caught as well as a faulty restore.
    const std::string before = Tails(*s);
    auto back = RoundTrip(*s);
    EXPECT_EQ(Tails(*back), before);
    EXPECT_EQ(Tails(*s), before);
    EXPECT_EQ(back->GetTransientKind(), s->GetTransientKind());
    EXPECT_EQ(back->overrideDC, s->overrideDC);
    EXPECT_EQ(back->useAC, s->useAC);
    EXPECT_FALSE(back->ValuesDiffer(*s));
  }
  // The waveform's kind is itself stored as a value with the text "PULSE", exactly once. The
  // behaviour's title is also PULSE, but that lives in SimModels.Name and is not counted.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM ParamValues2 p JOIN PrimSimModels m ON m.id = p.ownerID "
                "JOIN SimModels s ON s.id = m.parentID WHERE s.Name = 'PULSE' AND p.stringVal "
                "= 'PULSE';"),
            "1\n");
}

TEST_F(SourceStoreTest, ASourceBuiltFromItsRestoredTemplateIsTheStoredOne) {
  auto s = Source("SINE");
  s->SelectTransient(CTransient::kSinusoidal);
  s->GetTransient()->FindValueByKeyword("Va")->SetText("2");
  s->GetTransient()->FindValueByKeyword("Freq")->SetText("1k");
  s->useAC = 1;
  s->acMagnitude.SetText("1");
  s->RefreshMirrorValues();
  const std::string before = Tails(*s);
  ASSERT_TRUE(s->StoreDB(2));
  CPrimitiveBehaviorTemplate t;
  ASSERT_TRUE(t.RestoreDB(static_cast<std::int64_t>(s->dbID), false));
  CVSourceBehavior built(t);
  // A source built from a template still needs the document, because Tails chooses the analysis
  // through the document's flags.
  built.SetDocument(&doc);
  EXPECT_EQ(built.GetTransientKind(), CTransient::kSinusoidal);
  EXPECT_EQ(built.useAC, 1);
  EXPECT_EQ(Tails(built), before);
}

TEST_F(SourceStoreTest, ARowWithoutAWaveformRestoresTheDefaultSource) {
  auto s = Source("OLD");
  s->SelectTransient(CTransient::kPulse);
  ASSERT_TRUE(s->StoreDB(2));
  // Removing this row takes away the record of which waveform was selected, while the source's
  // other rows stay.
  Sql("DELETE FROM ParamValues2 WHERE stringVal = 'PULSE';");
  auto back = Source("fresh");
  // The target is first given a sine waveform and AC, so the restore has to reset both. Otherwise
  // the default state could simply be left over from construction.
  back->SelectTransient(CTransient::kSinusoidal);
  back->useAC = 1;
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(s->dbID), false));
  EXPECT_EQ(back->GetTransientKind(), CTransient::kConstant);
  EXPECT_EQ(back->useAC, 0);
  EXPECT_EQ(Tails(*back), Tails(*Source("default")));
}

}  // namespace
}  // namespace skemora
