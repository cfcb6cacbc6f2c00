// The library editor's program-wide state: its shared record sets over the database the
// schematic control reads too, the error log and the switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PartsDbFixture.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/ModelsContext.h"

namespace kettrin {
namespace {

namespace db = platform::db;

// Adds to the base fixture a way to work on a private copy, so no test opens the starter database
// itself for its changes.
class KettrinContextTest : public partsdbtest::PartsDbTest {
 protected:
  // A copy of the build's starter database, which both programs open.
  std::string CopyOfStarter() {
    const std::string copy = dir + "/Parts_starter.mdb";
    // Overwriting lets a test ask for the copy again in the same directory; without it a second
    // call would throw.
    std::filesystem::copy_file(ZX_STARTER_DATABASE, copy,
                               std::filesystem::copy_options::overwrite_existing);
    return copy;
  }
};

// Reads one diode model twice, first through the schematic side's template and then through the
// editor's record sets, and expects the same identity and parameter values.
TEST_F(KettrinContextTest, TheSchematicsRestoreAndTheEditorsSetsReadTheSameModel) {
  const std::string path = CopyOfStarter();
  pdb->SetDatabase(path);
  skemora::CPrimitiveModelTemplate restored;
  ASSERT_TRUE(restored.RestoreByName("D1N4148"));
  std::vector<double> restoredValues;
  for (const auto& v : restored.values)
    if (v && v->IsGiven()) restoredValues.push_back(v->GetDouble());
  // Guards the final comparison, which would also pass if both lists were empty.
  ASSERT_FALSE(restoredValues.empty());

  KettrinContext& context = KettrinContext::Get();
  EXPECT_EQ(context.GetDatabase(), nullptr);
  auto database = std::make_unique<db::Database>();
  database->Open(path);
  context.AttachDatabase(std::move(database));
  common::CSpiceModSet& models = *context.Sets().GetSpiceModelSet();
  models.m_filter = db::Condition::Eq("modelName", "D1N4148");
  models.Open();
  ASSERT_FALSE(models.IsEOF());
  EXPECT_EQ(models.m_id, restored.modelID);
  EXPECT_EQ(models.m_modelName, restored.name);
  EXPECT_EQ(models.m_modelClassID, restored.modelClass);
  // Kept in a local because it is needed for the parameter filter after the model set has been
  // closed.
  const std::int64_t id = models.m_id;
  models.Close();

  common::CParmValueSet& values = *context.Sets().GetParmValueSet();
  values.m_filter = db::Condition::Eq("ownerID", id) && db::Condition::Eq("modelClass", 1);
  values.Open();
  std::vector<double> storedValues;
  for (; !values.IsEOF(); values.MoveNext())
    if (values.m_bGiven) storedValues.push_back(values.m_floatVal);
  values.Close();
  // Neither reading promises an order, so both lists are sorted and the comparison is about the
  // values alone.
  std::sort(restoredValues.begin(), restoredValues.end());
  std::sort(storedValues.begin(), storedValues.end());
  EXPECT_EQ(storedValues, restoredValues);
}

// Changes several parts of the context, an open set, the log, a switch and the merge report, so
// that Reset has something to undo.
TEST_F(KettrinContextTest, ResetDropsTheDatabaseAndStartsAgain) {
  KettrinContext& context = KettrinContext::Get();
  auto database = std::make_unique<db::Database>();
  database->Open(CopyOfStarter());
  context.AttachDatabase(std::move(database));
  common::CParts& parts = *context.Sets().GetPartsSet();
  parts.Open();
  EXPECT_TRUE(parts.IsOpen());
  context.LogError("Model conflict: D1 (Model was not modified)");
  context.LogError("second");
  // The log ends each entry with a carriage return and line feed, the last one included.
  EXPECT_EQ(context.errorLog.GetText(), "Model conflict: D1 (Model was not modified)\r\nsecond\r\n");
  context.messageBoxes = false;
  context.MergeReport().push_back("D1");
  // The merge report and the models context's conflict list are one and the same: a name pushed
  // through the first shows up in the second.
  EXPECT_EQ(skemora::ModelsCtx().storeConflicts, std::vector<std::string>{"D1"});

  context.Reset();
  EXPECT_EQ(context.GetDatabase(), nullptr);
  EXPECT_FALSE(context.Sets().GetPartsSet()->IsOpen());
  // An emptied log reports a length of 1, not 0.
  EXPECT_EQ(context.errorLog.GetLength(), 1);
  EXPECT_TRUE(context.messageBoxes);
  EXPECT_EQ(context.partNameColumn, "[Device name]");
  EXPECT_FALSE(context.abortRead);
  EXPECT_EQ(context.dataFile, nullptr);
}

TEST_F(KettrinContextTest, EveryHeldSetPointsAtTheAttachedDatabase) {
  KettrinContext& context = KettrinContext::Get();
  auto database = std::make_unique<db::Database>();
  database->Open(CopyOfStarter());
  // Ownership moves into the context on the next line, so the plain pointer is taken first for the
  // comparisons.
  db::Database* raw = database.get();
  context.AttachDatabase(std::move(database));
  std::vector<common::CRecordSetBase*> all = context.Sets().All();
  // Ties the list to the declared count, so a held set left out of All() fails here instead of
  // escaping the loop.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(common::CPartsRecordSets::kHeldCount));
  for (common::CRecordSetBase* set : all) EXPECT_EQ(set->GetDatabase(), raw) << set->GetClassName();
  // The set objects outlive the detach; the pointers gathered above are used again to see that
  // their database is now null.
  context.AttachDatabase(nullptr);
  for (common::CRecordSetBase* set : all) EXPECT_EQ(set->GetDatabase(), nullptr) << set->GetClassName();
}

}  // namespace
}  // namespace kettrin
