// A legacy logic model library read into the library editor as started, on its copy of the
// starter database, its models stored (their pins named after the application's kinds), and
// the rows read back by the schematic control's own digital model restore and by the sqlite3
// tool.
#include <fstream>
#include <memory>

#include "../../models/tests/LogicLibraryText.h"
#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/LogicModelLibrary.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/TModelPin.h"

namespace kettrin_test {
namespace {

using namespace kettrin::logic_library_text;

TEST_F(KettrinAppTest, ALogicModelLibraryIsStoredForTheControlToRestore) {
  kettrin::CKettrinApp& a = Start();
  ASSERT_NE(a.GetDatabase(), nullptr);
  const fs::path file = root / "ttl.lib";
  std::ofstream(file, std::ios::binary)
      << "0\n" << Counted("Legacy TTL") << Counted("two models") << "2\n0\n"
      << "0\n1\n" << DeviceEntry(58, "Legacy Nand", {"A", "B", "Y"}, 3) << "0\n2\n"
      << ClockedEntry(24, "Legacy DFF", 10, {"p0", "p1", "p2", "p3", "p4", "p5"})
      << "0\n0\n0\n1\n";
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  context.dataFile = std::make_unique<std::fstream>(file, std::ios::in | std::ios::binary);
  kettrin::CLogicModelLibrary library;
  ASSERT_TRUE(library.ReadFromDataFile());
  EXPECT_EQ(library.StoreAllModels(), 2);
  context.dataFile.reset();

  EXPECT_EQ(Sqlite(database, "SELECT Name, [digital Class], [library Name] FROM SimModels "
                             "WHERE Name LIKE 'Legacy%' ORDER BY Name;"),
            "Legacy DFF|24|Legacy TTL\nLegacy Nand|58|Legacy TTL\n");
  EXPECT_EQ(Sqlite(database, "SELECT group_concat(PinName) FROM (SELECT PinName FROM "
                             "DigitalModelPins WHERE modelName = 'Legacy DFF' ORDER BY number);"),
            "S,Ck,D,R,Q,Q'\n");

  // The control's restore, under its own rules, by the class its table gives the row.
  skemora::Behaviors().libraryEditorRules = false;
  const std::pair<const char*, std::vector<std::string>> models[] = {
      {"Legacy Nand", {"A", "B", "Y"}}, {"Legacy DFF", {"S", "Ck", "D", "R", "Q", "Q'"}}};
  for (const auto& [name, pins] : models) {
    SCOPED_TRACE(name);
    const std::string row =
        Sqlite(database, std::string("SELECT id, [digital Class] FROM SimModels WHERE Name = '") +
                             name + "';");
    const std::size_t bar = row.find('|');
    ASSERT_NE(bar, std::string::npos);
    const std::int64_t id = std::stoll(row.substr(0, bar));
    const int digitalClass = std::stoi(row.substr(bar + 1));
    std::unique_ptr<skemora::CDigitalModel> model(
        skemora::CreateDigitalModelOfClass(skemora::DigitalClassNameOf(digitalClass)));
    ASSERT_TRUE(model->RestoreDB(id, false));
    EXPECT_EQ(model->title, name);
    EXPECT_EQ(model->classID, digitalClass);
    EXPECT_EQ(model->libraryName, "Legacy TTL");
    std::vector<std::string> read;
    for (int k = 0; k < model->pins.GetSize(); ++k)
      if (auto* pin = dynamic_cast<skemora::TModelPin*>(model->pins.GetAt(k)))
        read.push_back(pin->name);
    EXPECT_EQ(read, pins);
  }
  skemora::Behaviors().libraryEditorRules = true;
}

}  // namespace
}  // namespace kettrin_test
