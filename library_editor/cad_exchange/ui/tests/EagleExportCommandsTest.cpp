// The Eagle export commands through the program's start-up on a copy of the starter parts
// database: the Exchange menu's command clicked as a user does, the Save As dialog scripted,
// the script and its log read back as bytes.
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/EagleExportCommands.h"
#include "kettrin/EagleExport.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

std::string ReadCommandBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EagleExportCommandsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    kettrin::InstallEagleExportCommands(*app);
    kettrin::KettrinContext::Get().eaglePackageMapBuilt = false;
  }
  void TearDown() override {
    for (int id : {kettrin::kCommandExportEagleScript, kettrin::kCommandExportEagleScriptParts,
                   kettrin::kCommandExportEagleScriptSymbols, kettrin::kCommandExportEagleScriptPackages})
      kettrin::UnregisterCommand(id);
    SymbolWindowTest::TearDown();
  }
  // Exchange > the command; the Save As dialog answers with the path or cancels.
  void Export(int id, std::optional<fs::path> answer) {
    app->textFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    Click("Exchange", id);
  }
  std::vector<skemora::DatabaseFileRequest> asked;
};

TEST_F(EagleExportCommandsTest, ExportEagleScriptWritesTheLibraryAndNamesStarterPartsWithoutPackage) {
  const fs::path out = root / "out.scr";
  Export(kettrin::kCommandExportEagleScript, out);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultExtension, "scr");
  EXPECT_EQ(asked[0].initialName, "");
  EXPECT_FALSE(asked[0].overwritePrompt);

  const std::string script = ReadCommandBytes(out);
  EXPECT_EQ(script.rfind("# Library script\r\n# \r\n", 0), 0u);
  EXPECT_NE(script.find("\r\nEdit dummy_49.pac;\r\n"), std::string::npos);
  EXPECT_EQ(script.substr(script.size() - 9), "Grid mil;");
  EXPECT_NE(script.find("Edit Resistor.dev;"), std::string::npos);
  std::map<std::string, int> defined;
  const std::regex edit(R"(Edit ([^\r\n]+)\.sym;)");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), edit); it != std::sregex_iterator(); ++it)
    ++defined[(*it)[1].str()];
  const std::regex add(R"(Add ([^ ]+) '[A-Z][a-z]*' )");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), add); it != std::sregex_iterator(); ++it)
    EXPECT_EQ(defined[(*it)[1].str()], 1) << (*it)[1].str();

  // Every starter part without a package is named in the log, which the message points to.
  const std::string log = ReadCommandBytes(root / "errorLog.txt");
  for (const char* part : {"Mutual_Inductor", "Voltage_Source", "Battery"})
    EXPECT_NE(log.find(std::string("Part ") + part + ".  No Package.\r\n"), std::string::npos) << part;
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "error log written to file named errorLog.txt in the current working directory"}));
}

TEST_F(EagleExportCommandsTest, CancelAndAnUnwritableFolderWriteNothing) {
  Export(kettrin::kCommandExportEagleScript, std::nullopt);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(fs::exists(root / "errorLog.txt"));

  const fs::path folder = root / "locked";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const bool rootUser = ::geteuid() == 0;
  Export(kettrin::kCommandExportEagleScript, (rootUser ? folder / "missing" : folder) / "out.scr");
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"File could not be opened."}));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(EagleExportCommandsTest, ExportEagleScriptPartsWritesAScriptForEveryCategoryBesideTheChosenFile) {
  app->categoryNames = {"Analog:Passive:Resistor", "Analog:Passive:Capacitor"};
  Export(kettrin::kCommandExportEagleScriptParts, root / "lib.scr");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(fs::exists(root / "lib.scr"));
  EXPECT_NE(ReadCommandBytes(root / "lib_Analog:Passive:Resistor.scr").find("Edit Resistor.dev;\r\n"), std::string::npos);
  // The last category is exported too.
  EXPECT_NE(ReadCommandBytes(root / "lib_Analog:Passive:Capacitor.scr").find("Edit capacitor.dev;\r\n"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(root / "errorLogParts_Analog:Passive:Resistor.txt"));
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace kettrin_test
