// Deleting simulation and process models on a copy of the starter parts database, its rows
// read back with the sqlite3 tool: the reference checks, the questions, the rows of each
// model family, and failures that leave the file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StarterDatabaseCopy.h"
#include "kettrin/ModelDeletion.h"
#include "platform/TestSupport.h"

namespace kettrin {
namespace {

using platform::Answer;
using platform::testing::Messages;
using testing::FileBytes;

// Runs the model deletions against rows added to a copy of the starter database, then checks the
// messages shown and the rows that are left. The helpers build a model from the outside in:
// AddProcessModel first, if one is to be bound, then AddModel, then AddPrimitive, which ties the
// two together. Each helper returns the new row's id as text, ready to be put into the next
// statement or into Count and RowsOf. Messages are collected in a shared log that also hands out
// scripted answers, so a test with several steps clears it in between.
class ModelDeletionTest : public testing::StarterDatabaseCopy {
 protected:
  std::string One(const std::string& query) {
    std::string out = Sql(query);
    // Drops the line end the tool puts after a row, so that the value can be compared or spliced
    // into another statement.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // A SimModels row with two pins; its id.
  std::string AddModel(const std::string& name, int type) {
    std::string quoted;
    // An apostrophe is doubled for the SQL literal: o'hara goes in as o''hara and is stored as
    // o'hara.
    for (char ch : name) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
    Sql("INSERT INTO SimModels (Name, [Internal Type]) VALUES ('" + quoted + "', " +
        std::to_string(type) + ");");
    // The new row is found as the one with the highest id, which holds as long as nothing else
    // adds rows in between.
    const std::string id = One("SELECT max(id) FROM SimModels;");
    Sql("INSERT INTO Pins (name, ord, parentID, active) VALUES ('A', 0, " + id + ", 1), ('K', 1, " +
        id + ", 1);");
    return id;
  }
  // The model's PrimSimModels row bound to that process model, with one class-0 value for a
  // diode.
  std::string AddPrimitive(const std::string& model, int type, const std::string& processID) {
    // The process model's id goes into SpiceModelID as text; tests that bind none pass -1.
    Sql("INSERT INTO PrimSimModels ([Model Type], parentID, SpiceModelID) VALUES (" +
        std::to_string(type) + ", " + model + ", " + processID + ");");
    const std::string prim = One("SELECT max(id) FROM PrimSimModels;");
    // Parameter 1 is the diode's area.
    if (type == 6)
      Sql("INSERT INTO ParamValues2 (modelClass, ownerID, paramID, stringVal, valueType, bGiven) "
          "VALUES (0, " +
          prim + ", 1, '1', 4, 1);");
    // The link runs both ways: parentID leads from the contents row to the model, gutsID from the
    // model to its contents row.
    Sql("UPDATE SimModels SET gutsID = " + prim + " WHERE id = " + model + ";");
    return prim;
  }
  // A copy of the starter's d1n4148 process model, values included, named as given; its id.
  std::string AddProcessModel(const std::string& name) {
    Sql("INSERT INTO SpiceModel (CategoryID, deviceClassID, modelClassID, modelName, sourceID, "
        "ModelTypeID) SELECT CategoryID, deviceClassID, modelClassID, '" +
        name +
        "', sourceID, "
        "ModelTypeID FROM SpiceModel WHERE id = 4;");
    const std::string id = One("SELECT max(id) FROM SpiceModel;");
    // An ownerID has a meaning only together with modelClass: 1 for the values of a process model,
    // 0 for those of a PrimSimModels row. The copy keeps class 1 and changes just the owner.
    Sql("INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
        "paramID, stringVal, valueType, intVal, arrayIndex) SELECT bGiven, bSpecified, floatVal, "
        "model_type, 1, " +
        id +
        ", paramID, stringVal, valueType, intVal, arrayIndex FROM "
        "ParamValues2 WHERE modelClass = 1 AND ownerID = 4;");
    return id;
  }
  std::string Count(const std::string& table, const std::string& where) {
    return One("SELECT count(*) FROM " + table + " WHERE " + where + ";");
  }
  // The rows hanging on a model id, in one line: SimModels, Pins, PrimSimModels, values,
  // [DataTable], SubCktText.
  std::string RowsOf(const std::string& id, const std::string& prim) {
    // The counts are joined as digits. A diode from AddModel and AddPrimitive gives 121100: one
    // model, two pins, one contents row, one value, no table and no text; 000000 means nothing is
    // left. The values hang on the contents row, so its id is passed separately.
    return Count("SimModels", "id = " + id) + Count("Pins", "parentID = " + id) +
           Count("PrimSimModels", "parentID = " + id) +
           Count("ParamValues2", "modelClass = 0 AND ownerID = " + prim) +
           Count("DataTable", "ParentID = " + id) + Count("SubCktText", "parentID = " + id);
  }
};

TEST_F(ModelDeletionTest, AModelAPartUsesIsRefusedNamingThePart) {
  // The whole file is compared, so even a write that puts the same values back would have to leave
  // the same bytes.
  const std::string before = FileBytes(path);
  DeleteSimModel("1N4148", true);
  // A single message means that the refusal comes before any question, though the call asks for
  // one by its second argument.
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Can't delete simulation model (1N4148).  Used by parts (e.g. " +
                One("SELECT [Device Name] FROM Parts WHERE modelID = 34 LIMIT 1;") + ").");
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(ModelDeletionTest, AnUnknownNameAndANoDeleteNothing) {
  const std::string id = AddModel("o'hara", 6);
  const std::string prim = AddPrimitive(id, 6, "-1");
  // Taken after the rows were added, because the unknown name and the No must both leave exactly
  // this state.
  const std::string before = FileBytes(path);
  DeleteSimModel("X", true);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Error in Deleting simulation model X"});
  Messages().Clear();
  Messages().Script({Answer::No});
  DeleteSimModel("o'hara", true);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete model (o'hara).  Are you sure?"});
  EXPECT_EQ(FileBytes(path), before);
  Messages().Clear();
  // No answer is scripted this time, and the question then counts as agreed to: the rows are gone.
  DeleteSimModel("o'hara", true);
  EXPECT_EQ(RowsOf(id, prim), "000000");
}

TEST_F(ModelDeletionTest, AProcessModelServingAnotherModelStays) {
  const std::string dx = AddProcessModel("DX");
  const std::string d1 = AddModel("D1", 6), d2 = AddModel("D2", 6);
  const std::string p1 = AddPrimitive(d1, 6, dx);
  AddPrimitive(d2, 6, dx);
  // With false as second argument the model goes without the question whether to delete it; what
  // is shown concerns the process model alone.
  DeleteSimModel("D1", false);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Can't delete process model DX.  Referenced by simulation "
                                     "models."});
  // The refusal covers just the process model, which D2 still uses. D1 and its own rows are
  // deleted all the same.
  EXPECT_EQ(RowsOf(d1, p1), "000000");
  EXPECT_EQ(Count("SpiceModel", "id = " + dx), "1");
  // The copied diode model has nine values; together with its SpiceModel row that makes the ten
  // rows counted in DeletingProcessModels.
  EXPECT_EQ(Count("ParamValues2", "modelClass = 1 AND ownerID = " + dx), "9");

  // The last user: asked, and No keeps the process model.
  Messages().Clear();
  Messages().Script({Answer::No});
  DeleteSimModel("D2", false);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete process model.  Are you sure?"});
  // The No answers the question about the process model only, so D2 itself is gone.
  EXPECT_EQ(Count("SimModels", "Name = 'D2'"), "0");
  EXPECT_EQ(Count("SpiceModel", "id = " + dx), "1");
  EXPECT_EQ(Count("ParamValues2", "modelClass = 1 AND ownerID = " + dx), "9");
}

TEST_F(ModelDeletionTest, TheLastUserAnsweredYesTakesTheProcessModel) {
  const std::string dx = AddProcessModel("DX");
  const std::string d1 = AddModel("D1", 6);
  AddPrimitive(d1, 6, dx);
  DeleteSimModel("D1", false);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete process model.  Are you sure?"});
  EXPECT_EQ(Count("SpiceModel", "id = " + dx), "0");
  EXPECT_EQ(Count("ParamValues2", "modelClass = 1 AND ownerID = " + dx), "0");
  // DX is a copy of row 4, so this shows that the deletion goes by id and not by matching
  // contents.
  EXPECT_EQ(Count("SpiceModel", "id = 4"), "1");
}

TEST_F(ModelDeletionTest, TableModelsAndSubcircuitsLoseTheirContentsRows) {
  struct Case {
    int type;
    bool table;
  };
  // Types 59 and 60 keep their contents in DataTable beside a PrimSimModels row; type 35 has a
  // SubCktText row and no primitive.
  for (const Case c : {Case{59, true}, Case{60, true}, Case{35, false}}) {
    SCOPED_TRACE(c.type);
    const std::string name = "M" + std::to_string(c.type);
    const std::string id = AddModel(name, c.type);
    // An id that no row has, so the count of values in RowsOf is zero for the subcircuit.
    std::string prim = "-7";
    if (c.table) {
      prim = AddPrimitive(id, c.type, "-1");
      Sql("INSERT INTO DataTable (data_text, [order], ParentID) VALUES ('1 2', 3, " + id + ");");
    } else {
      Sql("INSERT INTO SubCktText (modelType, parentID, modelText, modelName) VALUES (35, " + id +
          ", '.subckt amp 1 2\n.ends\n', 'amp');");
    }
    Messages().Clear();
    DeleteSimModel(name, false);
    // The streamed text is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    EXPECT_EQ(RowsOf(id, prim), "000000");
  }
}

TEST_F(ModelDeletionTest, AMissingContentsRowIsShownAndTheRestDeleted) {
  // AddPrimitive is left out, so the model has pins but no contents row. The message names the
  // model's id, and the deletion still runs to its end.
  const std::string id = AddModel("D7", 6);
  DeleteSimModel("D7", false);
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Error in Deleting simulation guts model with parent ID=" + id});
  EXPECT_EQ(RowsOf(id, "-7"), "000000");
}

TEST_F(ModelDeletionTest, AFailureAtTheLastRowLeavesTheFileByteForByte) {
  const std::string dx = AddProcessModel("DX");
  const std::string id = AddModel("D1", 6);
  AddPrimitive(id, 6, dx);
  // The trigger rejects the delete of the process model's row, after the rows of D1 have been
  // dealt with. Equal bytes afterwards mean that those earlier deletes were undone too.
  Sql("CREATE TRIGGER keep BEFORE DELETE ON SpiceModel BEGIN SELECT RAISE(ABORT, 'no'); END;");
  // Read after the trigger was created, since the trigger itself changes the file.
  const std::string before = FileBytes(path);
  DeleteSimModel("D1", false);
  // Only the last message is compared: the question about the process model is shown before its
  // row is touched.
  EXPECT_EQ(Messages().Last().text, "exception in DeleteSimModel");
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(ModelDeletionTest, DeletingProcessModels) {
  // States what the refusal below rests on: one primitive of the starter database is bound to
  // process model 4.
  EXPECT_EQ(Count("PrimSimModels", "SpiceModelID = 4"), "1");
  const std::string before = FileBytes(path);
  DeleteProcessModel(4, "d1n4148");
  DeleteProcessModel(77, "none");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Can't delete process model d1n4148.  Referenced by simulation models.",
                "Error in Deleting process model with ID=77"}));
  EXPECT_EQ(FileBytes(path), before);

  const std::string dx = AddProcessModel("DX");
  // Taken with DX already in place, so that the difference to the later dump is the deletion
  // alone.
  const std::string dump = Sql(".dump");
  Messages().Clear();
  DeleteProcessModel(std::stoll(dx), "DX");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete process model.  Are you sure?"});
  EXPECT_EQ(Count("SpiceModel", "id = " + dx), "0");
  EXPECT_EQ(Count("ParamValues2", "modelClass = 1 AND ownerID = " + dx), "0");
  // Nothing else went: the dump lost exactly the rows of DX.
  const std::string after = Sql(".dump");
  // The dump has one line per row: one for SpiceModel and nine for its values make 10.
  EXPECT_EQ(
      std::count(dump.begin(), dump.end(), '\n') - std::count(after.begin(), after.end(), '\n'),
      10);
}

TEST_F(ModelDeletionTest, AnUnusedStoredModelLeavesEveryOtherRow) {
  // Taken before the model is added, unlike the snapshots in the tests above: adding and deleting
  // together must cancel out.
  const std::string before = Sql(".dump");
  const std::string id = AddModel("D1", 6);
  AddPrimitive(id, 6, "-1");
  DeleteSimModel("D1", true);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete model (D1).  Are you sure?"});
  // The autoincrement counters move on; every other row is as it was.
  auto withoutSequence = [](const std::string& dump) {
    std::string out;
    std::size_t from = 0;
    while (from < dump.size()) {
      std::size_t end = dump.find('\n', from);
      // A last line without a line end is still taken; from then moves past the size and the loop
      // ends.
      if (end == std::string::npos) end = dump.size();
      const std::string line = dump.substr(from, end - from);
      if (line.find("sqlite_sequence") == std::string::npos) out += line + "\n";
      from = end + 1;
    }
    return out;
  };
  EXPECT_EQ(withoutSequence(Sql(".dump")), withoutSequence(before));
}

}  // namespace
}  // namespace kettrin
