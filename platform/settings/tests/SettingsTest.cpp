/*
 * Exercises Settings against real files in a temporary config folder. Tests write through one
 * object and then read through a second one, or compare the raw file text, so that they check what
 * reached the disk. They cover name matching, typed values, escaping, grouped saves, hand-written
 * input and a save that fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"

namespace fs = std::filesystem;
using platform::Settings;

namespace {

// Save writes a section name unescaped between its brackets, so the backslashes and spaces here
// must come back from the header as they are.
const char* kDatabase = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database";

class SettingsTest : public ::testing::Test {
 protected:
  // The variable has to be set before a test makes a Settings, because the constructor fixes the
  // path; a fresh folder keeps the files of the tests apart.
  void SetUp() override {
    dir_ = platform::testing::TempDir();
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  std::string dir_;
};

TEST_F(SettingsTest, LivesUnderXdgConfigHome) {
  Settings reg = Settings::Registry();
  EXPECT_EQ(reg.path(), dir_ + "/Zantrax/registry.ini");
  ASSERT_TRUE(reg.SetString(kDatabase, "PathName", "/data/Parts_final.mdb"));
  EXPECT_TRUE(fs::exists(reg.path()));
  EXPECT_EQ(Settings::Registry().GetString(kDatabase, "PathName"), "/data/Parts_final.mdb");
}

TEST_F(SettingsTest, NamesCompareWithoutCase) {
  Settings ini = Settings::Profile("Zantrax4.ini");
  ASSERT_TRUE(ini.SetInt("Zantrax4", "GridSpacing", 10));
  EXPECT_EQ(ini.GetInt("zantrax4", "gridspacing", -1), 10);
  // Another spelling must update the existing entry, not add a second one, and the spelling
  // written first must stay.
  ASSERT_TRUE(ini.SetInt("ZANTRAX4", "Gridspacing", 20));
  EXPECT_EQ(ini.Keys("Zantrax4"), std::vector<std::string>{"GridSpacing"});
  EXPECT_EQ(ini.Sections(), std::vector<std::string>{"Zantrax4"});
  EXPECT_EQ(Settings::Profile("Zantrax4.ini").GetInt("Zantrax4", "GRIDSPACING"), 20);
}

TEST_F(SettingsTest, TypedReadsWithDefaults) {
  Settings s = Settings::Profile("t.ini");
  EXPECT_EQ(s.GetString("A", "missing", "dflt"), "dflt");
  EXPECT_EQ(s.GetInt("A", "missing", 7), 7);
  // 0.1 has no exact binary form; it is stored as 0.10000000000000001, which reads back to the
  // same double.
  ASSERT_TRUE(s.SetReal("A", "real", 0.1));
  ASSERT_TRUE(s.SetBool("A", "flag", true));
  ASSERT_TRUE(s.SetBinary("A", "bin", {0x00, 0xff, 0x10}));
  // One value with all the risky parts: blanks at both edges, a line break and a backslash. It is
  // stored on one line as \stwo\nlines\\\s.
  ASSERT_TRUE(s.SetString("A", "text", " two\nlines\\ "));
  ASSERT_TRUE(s.SetString("A", "notnum", "12abc"));
  EXPECT_DOUBLE_EQ(s.GetReal("A", "real"), 0.1);
  EXPECT_TRUE(s.GetBool("A", "flag"));
  EXPECT_EQ(s.GetBinary("A", "bin"), (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
  EXPECT_EQ(s.GetString("A", "text"), " two\nlines\\ ");
  EXPECT_EQ(s.GetInt("A", "notnum", -3), -3);
  EXPECT_DOUBLE_EQ(s.GetReal("A", "notnum", 2.5), 2.5);
}

TEST_F(SettingsTest, RemoveKeyAndSection) {
  Settings s = Settings::Profile("r.ini");
  ASSERT_TRUE(s.SetString("S", "a", "1"));
  ASSERT_TRUE(s.SetString("S", "b", "2"));
  ASSERT_TRUE(s.Remove("s", "A"));
  EXPECT_FALSE(s.Has("S", "a"));
  EXPECT_TRUE(s.Has("S", "b"));
  // Key b is still there, so this removes a section that has entries.
  ASSERT_TRUE(s.RemoveSection("S"));
  EXPECT_TRUE(s.Sections().empty());
}

TEST_F(SettingsTest, ManyKeysGoInOneSave) {
  Settings s = Settings::Profile("many.ini");
  ASSERT_TRUE(s.SetString("Zantrax4", "GridSpacing", "10"));
  // The first assignment overwrites 10 under the old spelling. The third goes back into the first
  // section although another was added in between, so New follows GridSpacing in the text below.
  ASSERT_TRUE(s.SetStrings({{"zantrax4", "gridspacing", "96"},
                            {"VARNHOLT", "FONT", "Arial"},
                            {"Zantrax4", "New", "1"}}));
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(s.path(), text));
  EXPECT_EQ(text, "[Zantrax4]\nGridSpacing=96\nNew=1\n\n[VARNHOLT]\nFONT=Arial\n\n");
  EXPECT_EQ(Settings::Profile("many.ini").GetString("Varnholt", "font"), "Arial");
}

// A section replaced: its old keys go, the new ones come, other sections stay, all in the one
// file written.
TEST_F(SettingsTest, ReplacedSectionsLoseTheirOldKeysInOneSave) {
  Settings s = Settings::Profile("replace.ini");
  ASSERT_TRUE(s.SetStrings({{"Class", "Path", "/old/lib.so"},
                            {"Class", "Stale", "1"},
                            {"Name", "CLSID", "x"},
                            {"Other", "Keep", "yes"}}));
  // Class and Name go whatever the case, and Absent matches nothing. Class is then created again
  // behind Other without Stale, while Name2 is a different name and does not bring Name back.
  ASSERT_TRUE(s.ReplaceSections({"class", "NAME", "Absent"},
                                {{"Class", "Path", "/new/lib.so"}, {"Name2", "CLSID", "x"}}));
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(s.path(), text));
  EXPECT_EQ(text, "[Other]\nKeep=yes\n\n[Class]\nPath=/new/lib.so\n\n[Name2]\nCLSID=x\n\n");
  // Nothing removed nor set: the file stays as it is.
  ASSERT_TRUE(s.ReplaceSections({}, {}));
  std::string again;
  ASSERT_TRUE(platform::ReadWholeFile(s.path(), again));
  EXPECT_EQ(again, text);
}

TEST_F(SettingsTest, KeysThatStartLikeCommentsOrSectionsReadBack) {
  Settings s = Settings::Profile("marks.ini");
  // Unescaped, the first three would read back as comments or as part of a header line, and the
  // fourth would lose its backslash.
  const char* keys[] = {"# Divisions", ";x", "[y]", "\\z", "plain"};
  for (const char* key : keys) ASSERT_TRUE(s.SetString("S", key, key));
  Settings again = Settings::Profile("marks.ini");
  for (const char* key : keys) EXPECT_EQ(again.GetString("S", key, "<none>"), key) << key;
  EXPECT_EQ(again.Keys("S").size(), 5u);
}

TEST_F(SettingsTest, ReadsHandWrittenFile) {
  fs::create_directories(dir_ + "/Zantrax");
  // The text has CR LF line ends and blanks around the key and the value, all of which Load must
  // trim.
  ASSERT_TRUE(platform::AtomicWriteFile(
      dir_ + "/Zantrax/hand.ini",
      "; comment\r\n[Datasource DAO 3]\r\n fileName = C:\\parts.mdb \r\n"));
  Settings s = Settings::Profile("hand.ini");
  EXPECT_EQ(s.GetString("datasource dao 3", "FILENAME"), "C:parts.mdb")
      << "a lone backslash escapes the next character";
}

TEST_F(SettingsTest, FailedWriteLeavesOldFileAndReportsError) {
  Settings s = Settings::Profile("ro.ini");
  ASSERT_TRUE(s.SetString("S", "GridSpacing", "10"));
  std::string before;
  ASSERT_TRUE(platform::ReadWholeFile(s.path(), before));
  // Replace the folder with a read-only one, or (as root, who ignores permissions) make
  // the file's place unusable: a folder where the temporary file must go.
  std::string folder = dir_ + "/Zantrax";
  std::string error;
  bool ok;
  if (::geteuid() == 0) {
    // A plain file named sub stands where this path needs a folder, so the save fails even for
    // root.
    Settings blocked(folder + "/sub/ro.ini");
    fs::create_directories(folder);
    ASSERT_TRUE(platform::AtomicWriteFile(folder + "/sub", "a plain file, not a folder"));
    ok = blocked.SetString("S", "GridSpacing", "20", &error);
  } else {
    ::chmod(folder.c_str(), 0500);
    // Without write permission on the folder no new file can be made in it. The mode is restored
    // right after the call, so a later run can clear the folder.
    ok = s.SetString("S", "GridSpacing", "20", &error);
    ::chmod(folder.c_str(), 0700);
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  std::string after;
  ASSERT_TRUE(platform::ReadWholeFile(s.path(), after));
  EXPECT_EQ(after, before);
  // Reading loads the file again, so the old value must come from disk and not from the failed
  // change.
  EXPECT_EQ(s.GetString("S", "gridspacing"), "10");
}

}  // namespace
