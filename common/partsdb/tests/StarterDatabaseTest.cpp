// The first start's copy of the starter parts database, as both programs make it.
#include "common/StarterDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Binary mode here and in WriteAll keeps the bytes as they are, so comparing the strings compares
// the files.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class StarterInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(platform::testing::TempDir()) / "starter";
    // Removing the folder first matters because one test counts the files in it.
    fs::remove_all(folder);
    fs::create_directories(folder);
    starter = folder / common::kStarterDatabaseName;
    // The explicit length 13 (7 + 1 + 5) keeps the NUL and what follows it; without it the string
    // would end at "starter", and a copy that stopped at a NUL would pass.
    WriteAll(starter, std::string("starter\0bytes", 13));
  }
  fs::path folder;
  fs::path starter;
};

TEST_F(StarterInstallTest, NoFileAtThePathGetsAnExactCopyAndNoTemporaryIsLeft) {
  const fs::path target = folder / "Parts_final.mdb";
  const common::StarterInstall result = common::InstallStarterDatabase(starter, target);
  EXPECT_TRUE(result.copied);
  EXPECT_FALSE(result.readOnly);
  EXPECT_TRUE(result.message.empty());
  EXPECT_EQ(result.openPath, target.string());
  EXPECT_EQ(ReadAll(target), ReadAll(starter));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++files;
  }
  // The starter and its copy; a leftover ".Parts_final.mdb.copying" would make it 3.
  EXPECT_EQ(files, 2);
}

TEST_F(StarterInstallTest, AFileAtThePathOrNoStarterCopiesNothing) {
  const fs::path target = folder / "Parts_final.mdb";
  WriteAll(target, "mine");
  common::StarterInstall result = common::InstallStarterDatabase(starter, target);
  EXPECT_FALSE(result.copied);
  EXPECT_EQ(result.openPath, target.string());
  EXPECT_EQ(ReadAll(target), "mine");

  const fs::path other = folder / "other.mdb";
  // A missing starter is not reported as an error: nothing is created and the message stays empty.
  result = common::InstallStarterDatabase(folder / "missing.mdb", other);
  EXPECT_FALSE(result.copied);
  EXPECT_TRUE(result.message.empty());
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(StarterInstallTest, ACopyThatCannotBeWrittenOpensTheStarterReadOnlyAndSaysWhy) {
  // The parent folder doesn't exist, so the temporary copy already fails and no link is tried.
  const fs::path target = folder / "no such folder" / "Parts_final.mdb";
  const common::StarterInstall result = common::InstallStarterDatabase(starter, target);
  EXPECT_FALSE(result.copied);
  EXPECT_TRUE(result.readOnly);
  EXPECT_EQ(result.openPath, starter.string());
  const std::string expected =
      "The starter parts database could not be copied to " + target.string() + ": ";
  EXPECT_EQ(result.message.rfind(expected, 0), 0u) << result.message;
  // The reason is the system's own text and varies, so the test asks just that something follows
  // the fixed beginning.
  EXPECT_GT(result.message.size(), expected.size());
}

}  // namespace
