// A PLD model in a real parts database file, read back with the sqlite3 tool: its text's
// [File Based Subcircuit] row tied to its SimModels row, its format as "dataCat", stored again,
// restored and recompiled, and a store refused at the [gutsID] update.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "PldTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelsContext.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// The text holds no single quote, so the tests can put it into an SQL literal as it is. The
// model's name does hold one and must be doubled there.
const std::string kStorePalasm =
    "CHIP TEST PAL16R4\r\nPIN 1 A\r\nPIN 2 B\r\nPIN 14 Q1 REGISTERED\r\nEQUATIONS\r\nQ1 = A * "
    "B\r\n";

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PldStore : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // The base class sets up the database connection first. The conflict list and the messages are
  // shared by the tests, so both are emptied before the test body runs.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    RegisterLogicModels();
    RegisterPldModel();
    ModelsCtx().storeConflicts.clear();
    Messages().Clear();
  }
  static std::unique_ptr<TPLDmodel> Model() {
    auto model = std::make_unique<TPLDmodel>();
    model->classID = 10;
    model->title = model->modelname = "O'PLD";
    model->pldType = TPLDmodel::kPalasmEquations;
    model->text = kStorePalasm;
    EXPECT_TRUE(model->Recompile());
    // The user's letter case: the restore matches names in any case.
    pldtest::PinNamed(*model, "A")->name = "a";
    model->InvalidatePins();
    return model;
  }
  // The tool ends its output with a newline, which must go before the id is put into another
  // statement. Without a matching row there is no output, and pop_back on an empty string is
  // undefined.
  std::string Id() {
    std::string id = Sql("SELECT id FROM SimModels WHERE Name = 'O''PLD';");
    if (!id.empty()) id.pop_back();
    return id;
  }
};

TEST_F(PldStore, TheTextAndFormatAreStoredInTheirRowsAndEditedAgain) {
  auto model = Model();
  // Storing with 2 makes the rows; storing with 1 further down writes to the same ones, which the
  // counts of 1 show.
  ASSERT_TRUE(model->StoreDB(2));
  const std::string id = Id();
  ASSERT_FALSE(id.empty());
  // The text is compared inside the query, so the output is a plain 1 and the text's own line
  // breaks stay out of it.
  EXPECT_EQ(Sql("SELECT parentID = " + id + ", [File Contents] = '" + kStorePalasm +
                "', Name FROM [File Based Subcircuit];"),
            "1,1,O'PLD\n");
  EXPECT_EQ(Sql("SELECT s.gutsID = f.id FROM SimModels s, [File Based Subcircuit] f "
                "WHERE s.Name = 'O''PLD';"),
            "1\n");
  EXPECT_EQ(Sql("SELECT Name, Value FROM [Model Properties] WHERE ModelName = 'O''PLD';"),
            "dataCat,2.000000e+00\n");

  model->text = kStorePalasm + "\r\n";
  model->pldType = TPLDmodel::kSimEquations;
  ASSERT_TRUE(model->StoreDB(1));
  // The added line end makes the text two characters longer. It is plain ASCII, so SQLite's length
  // in characters equals size() in bytes.
  EXPECT_EQ(Sql("SELECT count(*), length([File Contents]) FROM [File Based Subcircuit];"),
            "1," + std::to_string(kStorePalasm.size() + 2) + "\n");
  EXPECT_EQ(Sql("SELECT count(*), Value FROM [Model Properties] WHERE ModelName = 'O''PLD';"),
            "1,3.000000e+00\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(PldStore, ARestoredModelIsRecompiledAndItsPinsKeepTheirIndexFields) {
  auto model = Model();
  ASSERT_TRUE(model->StoreDB(2));
  // Numbers away from the compiled positions show where the restored ones went.
  Sql("UPDATE DigitalModelPins SET number = 7 WHERE PinName = 'a';");
  Sql("UPDATE DigitalModelPins SET number = 9 WHERE PinName = 'Q1';");
  TPLDmodel back;
  ASSERT_TRUE(back.RestoreDB(std::stoll(Id()), false));
  EXPECT_EQ(back.pldType, TPLDmodel::kPalasmEquations);
  EXPECT_EQ(back.text, kStorePalasm);
  EXPECT_EQ(back.CBehavior::modelClass, 4);
  EXPECT_EQ(back.contentsRowID, model->contentsRowID);
  ASSERT_EQ(back.macrocells.GetSize(), 1);
  // The row says a, but the pins come from recompiling the text, which says A. The row's number
  // still reaches that pin as ordinal 7, and no pin named a is left.
  TModelPin* a = pldtest::PinNamed(back, "A");
  TModelPin* q1 = pldtest::PinNamed(back, "Q1");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(q1, nullptr);
  EXPECT_EQ(a->ordinal, 7);
  EXPECT_EQ(q1->ordinal, 9);
  EXPECT_EQ(pldtest::PinNamed(back, "a"), nullptr);

  TPLDmodel missing;
  // An id without a row is not an error to RestoreDB.
  EXPECT_TRUE(missing.RestoreDB(std::int64_t{99999}, false));
  EXPECT_EQ(missing.classID, 10);
}

TEST_F(PldStore, AStoreRefusedAtTheGutsUpdateLeavesTheFileAsItWas) {
  Sql("CREATE TRIGGER refuse BEFORE UPDATE OF gutsID ON SimModels BEGIN "
      "SELECT RAISE(ABORT, 'no'); END;");
  // The snapshot is taken after the trigger is created, since the trigger is itself part of the
  // file. Equal bytes afterwards mean that rows written before the refused update were rolled back
  // too.
  const std::string before = FileBytes(path);
  auto model = Model();
  EXPECT_FALSE(model->StoreDB(2));
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(model->contentsRowID, -1);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPldUpdateFailed});
}

}  // namespace
}  // namespace skemora
