// The first start with no file at the database path: the program copies the starter parts
// database of its folder there and opens it; a second start and an existing file are left as
// they were; a copy that cannot be written says so and opens the starter read-only.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MainFormUnit.h"
#include "ShellFixture.h"
#include "common/StarterDatabase.h"
#include "common/PartsSchema.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// Binary mode keeps the bytes unchanged, so equal strings mean equal files. A file that cannot be
// opened reads as an empty string, and two missing files would compare equal, so existence has to
// be asserted apart from content.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FirstStart : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // Named after the running test and emptied first, so that a file left by an earlier run or
    // another test cannot pass for the program's copy.
    folder = TestDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    starter = QCoreApplication::applicationDirPath().toStdString() + "/" +
              common::kStarterDatabaseName;
    // A fatal failure in SetUp makes gtest skip the test body, so no test compares against a
    // starter that is not there.
    ASSERT_TRUE(fs::exists(starter)) << starter;
  }
  // The path goes into the settings file before the form is built, since the form is handed only
  // the settings path. Calling this twice in one test stands for two starts with the same
  // settings.
  std::unique_ptr<zantrax::TMainForm> Start(const fs::path& database) {
    platform::Settings(settingsPath)
        .SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName",
                   database.string());
    auto form =
        std::make_unique<zantrax::TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    return form;
  }
  fs::path folder;
  std::string starter;
};

TEST_F(FirstStart, NoFileAtThePathGetsTheStarterAndASecondStartLeavesIt) {
  const fs::path database = folder / "Parts_final.mdb";
  {
    auto form = Start(database);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    EXPECT_TRUE(form->m_database.IsOpen());
    EXPECT_FALSE(form->m_database.IsReadOnly());
    EXPECT_EQ(form->app().m_databasePath, database.string());
  }
  ASSERT_TRUE(fs::exists(database));
  // The first form is destroyed by now, so these are the bytes a finished run leaves behind; the
  // second start is measured against them.
  const std::string first = ReadFile(database);
  EXPECT_EQ(first, ReadFile(starter));
  EXPECT_EQ(fs::directory_iterator(folder)->path(), database);  // no temporary file left
  {
    auto form = Start(database);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  EXPECT_EQ(ReadFile(database), first);
}

TEST_F(FirstStart, AnExistingDatabaseIsNeverReplaced) {
  const fs::path database = folder / "Parts_final.mdb";
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, database.string());
  }
  const std::string before = ReadFile(database);
  auto form = Start(database);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(ReadFile(database), before);
  // Keeps the check above meaningful: if the database made here equalled the starter, a
  // replacement would go unnoticed.
  EXPECT_NE(ReadFile(database), ReadFile(starter));
}

TEST_F(FirstStart, ACopyThatCannotBeWrittenSaysSoAndOpensTheStarterReadOnly) {
  // The parent folder does not exist, so the copy has nowhere to go.
  const fs::path database = folder / "no such folder" / "Parts_final.mdb";
  auto form = Start(database);
  ASSERT_EQ(Messages().messages.size(), 1u);
  const std::string expected =
      "The starter parts database could not be copied to " + database.string() + ": ";
  EXPECT_EQ(Messages().Last().text.rfind(expected, 0), 0u) << Messages().Last().text;
  // The prefix match ignores what follows the colon; the longer length demands that some reason is
  // given there.
  EXPECT_GT(Messages().Last().text.size(), expected.size());
  EXPECT_TRUE(form->m_database.IsOpen());
  EXPECT_TRUE(form->m_database.IsReadOnly());
  EXPECT_EQ(form->app().m_databasePath, starter);
  EXPECT_FALSE(fs::exists(database));
}

}  // namespace
}  // namespace zxtest
