// The package list commands and the IVEX part checks through the program's start-up on a copy of
// the starter parts database: the menu items clicked as a user does, the Open dialog answered,
// the database read back with the sqlite3 tool and the logs as bytes in the working folder.
#include <QPushButton>
#include <fstream>
#include <optional>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/IvexPartChecks.h"
#include "kettrin/PackageListCommands.h"
#include "kettrin/PackageListImport.h"
#include "kettrin/PartPinCheck.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

void WriteList(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Two starter parts and one the starter lacks; the new package "SO-99" on the first.
const char* const kStarterList = "; from the PCB tool\n1 Resistor SO-99\n2 capacitor 0805\n3 NOPART DIP-8\n";

class PackageListCommandsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    previousFolder = fs::current_path();
    fs::current_path(root);
    Program();
    kettrin::InstallPackageListCommands(*app);
    kettrin::KettrinContext::Get().showNotes = false;
  }
  void TearDown() override {
    for (int id : {kettrin::kCommandImportPackageList, kettrin::kCommandCheckSuperPcbModelFile,
                   kettrin::kCommandCheckSuperPcbPackageFile, kettrin::kCommandMatchPartsToIvexParts,
                   kettrin::kCommandMatchIvexPartsToParts, kettrin::kCommandCheckAllPartPins})
      kettrin::UnregisterCommand(id);
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  void Run(const QString& menu, int id, std::optional<fs::path> answer = std::nullopt) {
    app->openFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    Click(menu, id);
  }
  std::string Db(const std::string& sql) { return Sqlite(database, sql); }
  std::string Counts() {
    std::string all;
    for (const char* t : {"Parts", "PackageNew", "PartPins", "Aliases"})
      all += Db(std::string("SELECT count(*) FROM ") + t + ";");
    return all + Db("SELECT group_concat(Package) FROM Parts;");
  }
  fs::path previousFolder;
  std::vector<skemora::DatabaseFileRequest> asked;
};

TEST_F(PackageListCommandsTest, CheckOfAPackageFileLogsTheStarterPartsAndChangesNothing) {
  const fs::path file = root / "list.txt";
  WriteList(file, kStarterList);
  const std::string before = Counts();
  Run("Tools", kettrin::kCommandCheckSuperPcbPackageFile, file);

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].filter, "package file (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(asked[0].defaultExtension, "txt");
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "Resistor\r\ncapacitor\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
  EXPECT_EQ(Counts(), before);
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew WHERE Name = 'SO-99';"), "0\n");
  for (const std::string& text : Messages().Texts()) EXPECT_NE(text, kettrin::kPackagesUploaded);
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PackageListCommandsTest, FixedListIsCheckedFromTheWorkingFolderAndKept) {
  Run("Tools", kettrin::kCommandCheckSuperPcbModelFile);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kFixedPackageListNotOpened});

  Messages().Clear();
  WriteList(root / "parts1.txt", kStarterList);
  const std::string before = Counts();
  Run("Tools", kettrin::kCommandCheckSuperPcbModelFile);
  EXPECT_EQ(ReadWhole(root / "foundParts.txt"), "Resistor\r\ncapacitor\r\n");
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
  EXPECT_EQ(Counts(), before);
  EXPECT_TRUE(fs::exists(root / "parts1.txt"));
  for (const std::string& text : Messages().Texts()) EXPECT_NE(text, kettrin::kPackagesUploaded);
}

TEST_F(PackageListCommandsTest, ImportAddsTheNewPackageAndStoresThePartsAfterYesToAll) {
  const fs::path file = root / "list.txt";
  WriteList(file, kStarterList);
  const std::string packages = Db("SELECT count(*) FROM PackageNew;");
  int questions = 0;
  platform::testing::WhenModalUp("Merging Conflict", [&questions](QWidget& dialog) {
    ++questions;
    dialog.findChild<QPushButton*>("yesToAll")->click();
  });
  Run("Exchange", kettrin::kCommandImportPackageList, file);

  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Db("SELECT Package FROM Parts WHERE [Device Name] IN ('Resistor', 'capacitor') ORDER BY [Device Name];"),
            "0805\nSO-99\n");
  EXPECT_EQ(Db("SELECT count(*) FROM PackageNew;"), std::to_string(std::stoi(packages) + 1) + "\n");
  ASSERT_FALSE(Messages().Texts().empty());
  EXPECT_EQ(Messages().Texts().back(), kettrin::kPackagesUploaded);
  EXPECT_EQ(ReadWhole(root / "missingParts.txt"), "NOPART\r\n");
}

TEST_F(PackageListCommandsTest, CancelUnreadableAndEmptyListsReadNothing) {
  const fs::path empty = root / "empty.txt";
  WriteList(empty, "");
  const std::string before = Counts();
  for (int id : {kettrin::kCommandImportPackageList, kettrin::kCommandCheckSuperPcbPackageFile}) {
    const QString menu = id == kettrin::kCommandImportPackageList ? "Exchange" : "Tools";
    Messages().Clear();
    Run(menu, id, std::nullopt);
    EXPECT_TRUE(Messages().messages.empty()) << id;
    Run(menu, id, root / "no such file.txt");
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File could not be opened."}) << id;
    Messages().Clear();
    Run(menu, id, empty);
    EXPECT_TRUE(Messages().messages.empty()) << id;
    EXPECT_FALSE(fs::exists(root / "foundParts.txt")) << id;
    EXPECT_EQ(Counts(), before) << id;
  }
}

TEST_F(PackageListCommandsTest, IvexPartChecksRunOverTheStarterParts) {
  Run("Special", kettrin::kCommandMatchPartsToIvexParts);
  const std::string missing = ReadWhole(root / kettrin::kMissingParts2LogName);
  EXPECT_EQ(missing.rfind(std::string(kettrin::kMissingParts2Title) + "\r\n", 0), 0u) << missing;
  EXPECT_NE(missing.find("Resistor\t"), std::string::npos);
  EXPECT_TRUE(Messages().messages.empty());

  const std::string before = Counts();
  Run("Tools", kettrin::kCommandMatchIvexPartsToParts);
  EXPECT_EQ(Counts(), before);
}

TEST_F(PackageListCommandsTest, PinCheckOfTheStarterPartsWritesNoLogAndShowsNoBox) {
  kettrin::KettrinContext::Get().showNotes = true;
  Run("Tools", kettrin::kCommandCheckAllPartPins);
  EXPECT_FALSE(fs::exists(root / kettrin::kBadPartsLogName));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_TRUE(kettrin::KettrinContext::Get().showNotes) << "the notes switch is given back";
}

TEST_F(PackageListCommandsTest, PinCheckListsPartsThatFailValidationAndGivesTheBoxesBack) {
  // A starter part without its symbol fails validation.
  Db("UPDATE Parts SET SymbolID = -1 WHERE [Device Name] = 'Resistor';");
  kettrin::KettrinContext::Get().showNotes = true;
  Run("Tools", kettrin::kCommandCheckAllPartPins);
  const std::string log = ReadWhole(root / kettrin::kBadPartsLogName);
  EXPECT_EQ(log, "Resistor\r\n");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kBadPartsWritten});
  EXPECT_TRUE(kettrin::KettrinContext::Get().showNotes);
}

}  // namespace
}  // namespace kettrin_test
