/*
 * Exercises the file helpers on real files in temporary folders. The save tests read back what was
 * written and count folder entries, which shows up a temporary file left behind. The remaining
 * tests cover the replaceability check, a failed read and the path helpers, which need no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/TestSupport.h"

namespace fs = std::filesystem;

TEST(AtomicWriteFile, WritesAndReplaces) {
  std::string dir = platform::testing::TempDir();
  std::string path = dir + "/a.scm";
  ASSERT_TRUE(platform::AtomicWriteFile(path, "first"));
  // The length 7 is given because a plain literal would end at the zero byte after "sec". It shows
  // that bytes are written by count and not up to a terminator.
  ASSERT_TRUE(platform::AtomicWriteFile(path, std::string("sec\0ond", 7)));
  std::string back;
  ASSERT_TRUE(platform::ReadWholeFile(path, back));
  EXPECT_EQ(back, std::string("sec\0ond", 7));
  int files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1) << "no temporary file may be left behind";
}

TEST(AtomicWriteFile, KeepsPermissions) {
  std::string path = platform::testing::TempDir() + "/p.txt";
  ASSERT_TRUE(platform::AtomicWriteFile(path, "x"));
  ::chmod(path.c_str(), 0600);
  // The second save puts a new file in place of the first, so 0600 survives only if it is copied
  // over.
  ASSERT_TRUE(platform::AtomicWriteFile(path, "y"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicWriteFile, FailureLeavesOldFileWhole) {
  if (::geteuid() == 0) {
    // root ignores folder permissions; a missing folder fails for everyone.
    std::string path = platform::testing::TempDir() + "/missing/x.txt";
    std::string error;
    EXPECT_FALSE(platform::AtomicWriteFile(path, "data", &error));
    EXPECT_NE(error.find("missing/x.txt"), std::string::npos);
  }
  std::string dir = platform::testing::TempDir();
  std::string path = dir + "/keep.txt";
  ASSERT_TRUE(platform::AtomicWriteFile(path, "old contents"));
  // A folder standing where the file should go cannot be replaced by rename.
  std::string blocked = dir + "/blocked";
  fs::create_directories(blocked + "/inner");
  std::string error;
  // The temporary file can be created and written here; it is the last step, the rename, that
  // fails. This covers the cleanup after a complete write.
  EXPECT_FALSE(platform::AtomicWriteFile(blocked, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(blocked + "/inner"));
  ::chmod(dir.c_str(), 0500);
  // Root may succeed here in spite of mode 0500, so the old contents are demanded only when the
  // save reports failure.
  bool ok = platform::AtomicWriteFile(path, "new contents", &error);
  ::chmod(dir.c_str(), 0700);
  std::string back;
  ASSERT_TRUE(platform::ReadWholeFile(path, back));
  if (!ok) {
    EXPECT_EQ(back, "old contents");
  }
  int files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++files;
  // The two entries are keep.txt and blocked; the iterator does not descend to inner.
  EXPECT_EQ(files, 2);
}

TEST(CanReplaceFile, ExistingFilesAndNewPathsInWritableFoldersOnly) {
  const std::string dir = platform::testing::TempDir();
  ASSERT_TRUE(platform::AtomicWriteFile(dir + "/there.txt", "kept"));
  fs::create_directories(dir + "/folder");
  struct Case {
    std::string path;
    bool replaceable;
  };
  // "/" exists but is a folder, and "missing" is no folder to create a file in. The empty path is
  // turned down before the file system is asked.
  const Case cases[] = {
      {dir + "/there.txt", true},   {dir + "/new.txt", true},  {dir + "/folder", false},
      {dir + "/missing/x.txt", false}, {"", false},           {"/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::CanReplaceFile(c.path), c.replaceable) << c.path;
  std::string back;
  ASSERT_TRUE(platform::ReadWholeFile(dir + "/there.txt", back));
  EXPECT_EQ(back, "kept");
  // The check answered true for new.txt without creating it.
  EXPECT_FALSE(fs::exists(dir + "/new.txt"));
}

TEST(ReadWholeFile, MissingFileReportsReason) {
  std::string out = "unchanged", error;
  EXPECT_FALSE(platform::ReadWholeFile("/nonexistent/zx/file", out, &error));
  EXPECT_EQ(out, "unchanged");
  EXPECT_NE(error.find("/nonexistent/zx/file"), std::string::npos);
}

TEST(Paths, SeparatorsAndExtensions) {
  EXPECT_EQ(platform::NormalizeSeparators("C:\\lib\\a.sym"), "C:/lib/a.sym");
  // The dot in "dir.v2" belongs to a folder and the one after "File" is not the last, so "CKT"
  // remains.
  EXPECT_EQ(platform::Extension("dir.v2/File.Name.CKT"), "CKT");
  EXPECT_EQ(platform::Extension("dir.v2\\noext"), "");
  EXPECT_EQ(platform::Extension("a.cpr~"), "cpr~");
}
