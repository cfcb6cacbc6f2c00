// A ROM's contents in a real parts database file: its [File Based Subcircuit] row tied to its
// SimModels row, stored again, restored by id, and a store refused at the contents row, read
// back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/MemoryModels.h"
#include "skemora/ModelsContext.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using Texts = std::vector<std::string>;

// Binary mode keeps line ends untranslated, so two results can be compared byte for byte.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MemoryStore : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    RegisterLogicModels();
    // The conflict list is shared between tests, so one left by an earlier test must not reach
    // this one.
    ModelsCtx().storeConflicts.clear();
  }
  std::unique_ptr<TROM32> Rom() {
    std::unique_ptr<TROM32> rom(dynamic_cast<TROM32*>(CreateDigitalModel(4)));
    rom->title = "Boot ROM";
    rom->contentsFilePath = "roms/a.txt";
    rom->SetText("1F 80");
    // A pin renamed by the user goes back to its class's name when stored.
    dynamic_cast<TModelPin*>(rom->pins.GetAt(0))->name = "addr0";
    // A changed pin name has to be followed by this call, as in the helpers of ModelPins.h.
    rom->InvalidatePins();
    return rom;
  }
};

TEST_F(MemoryStore, TheContentsRowIsTiedToTheModelsRowAndRestored) {
  auto rom = Rom();
  ASSERT_TRUE(rom->StoreDB(2));
  const std::string id = Sql("SELECT id FROM SimModels WHERE Name = 'Boot ROM';");
  ASSERT_FALSE(id.empty());
  // The tool's output ends with a newline, which is cut off before the id goes into the next
  // query. A comparison that holds is printed as 1.
  EXPECT_EQ(Sql("SELECT parentID = " + id.substr(0, id.size() - 1) +
                ", PathName, [File Contents], Name FROM [File Based Subcircuit];"),
            "1,roms/a.txt,1F 80,Boot ROM\n");
  // The tie runs both ways: parentID leads from the contents to the model, and gutsID leads back.
  EXPECT_EQ(Sql("SELECT s.gutsID = f.id FROM SimModels s, [File Based Subcircuit] f "
                "WHERE s.Name = 'Boot ROM';"),
            "1\n");
  EXPECT_EQ(Sql("SELECT PinName FROM DigitalModelPins WHERE modelName = 'Boot ROM' ORDER BY number "
                "LIMIT 2;"),
            "A0\nA1\n");

  // Assigning the field does not parse it, so this ROM's words still hold the old contents. The
  // restored words must therefore come from the stored text, with 1 at address 0 and nothing left
  // at 31.
  rom->contentsText = "0 1";
  ASSERT_TRUE(rom->StoreDB(1));
  EXPECT_EQ(Sql("SELECT count(*), [File Contents] FROM [File Based Subcircuit];"), "1,0 1\n");

  std::unique_ptr<TROM32> back(dynamic_cast<TROM32*>(CreateDigitalModel(4)));
  ASSERT_TRUE(back->RestoreDB(static_cast<std::int64_t>(rom->dbID), false));
  EXPECT_EQ(back->contentsFilePath, "roms/a.txt");
  EXPECT_EQ(back->contentsText, "0 1");
  EXPECT_EQ(back->words[0], 1);
  EXPECT_EQ(back->words[31], -1);
  EXPECT_EQ(back->contentsRowID, rom->contentsRowID);
  // The streamed text is evaluated only when the expectation fails, which is when there is a first
  // message to take.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(MemoryStore, AStoreRefusedAtTheContentsRowLeavesTheFileAsItWas) {
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON [File Based Subcircuit] BEGIN "
      "SELECT RAISE(ABORT, 'no'); END;");
  // Read after the trigger is created, because that changes the file too. Comparing the whole file
  // also shows a model or pin row left behind by the refused store.
  const std::string before = FileBytes(path);
  auto rom = Rom();
  EXPECT_FALSE(rom->StoreDB(2));
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_FALSE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
