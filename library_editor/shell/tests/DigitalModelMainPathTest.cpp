// A digital model on the library editor's main path: the editor started as the program starts
// it, on a copy of the build's starter database; a "Nand 7400" stored into that copy by the
// schematic control's own store is restored by the library editor with its pins and values,
// and stored back over its row.
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/TDevModel.h"
#include "skemora/TModelPin.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// The database as the sqlite3 tool dumps it, one line a row, but for the ids of the
// [Model Properties] rows: a store deletes a model's property rows and writes them again.
std::vector<std::string> Dump(const fs::path& file) {
  static const std::regex propertyID(R"(^INSERT INTO "Model Properties" VALUES\(\d+,)");
  static const std::regex propertySequence(
      R"(^INSERT INTO sqlite_sequence VALUES\('Model Properties',)");
  std::vector<std::string> lines;
  std::istringstream in(Sqlite(file, ".dump"));
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, propertySequence)) continue;
    lines.push_back(
        std::regex_replace(line, propertyID, "INSERT INTO \"Model Properties\" VALUES(#,"));
  }
  return lines;
}

// The lines of one dump missing from the other, each marked "-" or "+".
std::vector<std::string> Changes(const std::vector<std::string>& before,
                                 const std::vector<std::string>& after) {
  std::multiset<std::string> a(before.begin(), before.end()), b(after.begin(), after.end());
  std::vector<std::string> changes;
  for (const std::string& line : before)
    if (!b.count(line)) changes.push_back("- " + line);
  for (const std::string& line : after)
    if (!a.count(line)) changes.push_back("+ " + line);
  return changes;
}

// The control's store, as the schematic control stores a model it made for a class.
std::int64_t StoreAsTheControlDoes() {
  skemora::RegisterLogicModels();
  skemora::BehaviorsContext& behaviors = skemora::Behaviors();
  const bool editorRules = behaviors.libraryEditorRules;
  behaviors.libraryEditorRules = false;
  std::unique_ptr<skemora::CDigitalModel> nand(skemora::CreateDigitalModel(58));
  nand->title = "Nand 7400";
  nand->description = "Two input nand gate";
  nand->libraryName = "TTL";
  nand->SetCapIn("5p");
  nand->SetIol("16m");
  auto* y = dynamic_cast<skemora::TModelPin*>(nand->pins.GetAt(2));
  if (y) y->delays.riseTyp.SetText("11n");
  const bool stored = nand->StoreDB(2);
  behaviors.libraryEditorRules = editorRules;
  return stored ? nand->dbID : -1;
}

TEST_F(KettrinAppTest, AControlStoredNandRestoresWithItsPinsAndValuesAndStoresBackUnchanged) {
  kettrin::CKettrinApp& a = Start();
  ASSERT_NE(a.GetDatabase(), nullptr);
  EXPECT_EQ(a.DigitalKinds().byName.size(), 142u);
  EXPECT_EQ(a.DigitalKinds().byClass.size(), 141u);

  const std::int64_t id = StoreAsTheControlDoes();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(skemora::Behaviors().libraryEditorRules);
  const std::vector<std::string> before = Dump(database);
  ASSERT_GT(before.size(), 100u);

  skemora::TDevModel back;
  ASSERT_TRUE(back.RestoreByID(id, false));
  EXPECT_EQ(back.title, "Nand 7400");
  EXPECT_EQ(back.classID, 58);
  EXPECT_EQ(back.libraryName, "TTL");
  EXPECT_EQ(back.CapIn.GetGivenText(), "5p");
  EXPECT_EQ(back.Iol.GetGivenText(), "16m");
  ASSERT_EQ(back.pins.GetSize(), 3);
  const char* names[] = {"A", "B", "Y"};
  for (int k = 0; k < 3; ++k) {
    auto* pin = dynamic_cast<skemora::TModelPin*>(back.pins.GetAt(k));
    ASSERT_NE(pin, nullptr) << k;
    EXPECT_EQ(pin->name, names[k]);
    EXPECT_EQ(pin->direction, k == 2 ? 1 : 0);
  }
  auto* y = dynamic_cast<skemora::TModelPin*>(back.pins.GetAt(2));
  EXPECT_EQ(y->isInverted, 1);
  EXPECT_EQ(y->delays.riseTyp.GetGivenText(), "11n");
  // The library editor names the pins by its own kind of the class, as they are.
  back.SetPinNamesFromClass();
  EXPECT_EQ(y->name, "Y");

  ASSERT_TRUE(back.StoreDB(1));
  const std::vector<std::string> after = Dump(database);
  EXPECT_EQ(Changes(before, after), std::vector<std::string>{});
  EXPECT_EQ(after.size(), before.size());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace kettrin_test
