// The message convention over the context's error text and show-notes switch, the string-list
// test and the text-file opening on real files.
#include "kettrin/ProgramLogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using kettrin::KettrinContext;
using platform::testing::Messages;

// The log receives both notes whatever the switch says; showNotes only decides whether they are
// also shown. The log closes each note with "\r\n", and the shown messages don't have it.
TEST(ProgramLogsTest, NotesAreLoggedEachOnItsLineAndShownWhileShowNotesIsOn) {
  KettrinContext& context = KettrinContext::Get();
  for (bool show : {false, true}) {
    SCOPED_TRACE(show ? "show-notes on" : "show-notes off");
    // Reset() turns showNotes on, so the switch is set after it. The other way round, the first
    // pass would run with notes shown.
    context.Reset();
    Messages().Clear();
    context.showNotes = show;
    kettrin::ReportNote("first check");
    kettrin::ReportNote("second check");
    EXPECT_EQ(context.g_errorText.GetText(), "first check\r\nsecond check\r\n");
    EXPECT_EQ(context.errorLog.GetText(), context.g_errorText.GetText()) << "one log, not a copy";
    const std::vector<std::string> shown =
        show ? std::vector<std::string>{"first check", "second check"} : std::vector<std::string>{};
    EXPECT_EQ(Messages().Texts(), shown);
  }
}

TEST(ProgramLogsTest, TheSwitchesAndListsStartAsAtStartUp) {
  KettrinContext& context = KettrinContext::Get();
  // The values changed here differ from their start values, so the checks after Reset() can tell a
  // real reset from one that does nothing.
  context.g_errorLog.push_back("x");
  context.g_collectMessages = true;
  context.convertOnImport = false;
  context.g_mergeConflicts.push_back("Symbol a");
  EXPECT_EQ(context.MergeReport(), std::vector<std::string>{"Symbol a"});
  context.Reset();
  EXPECT_TRUE(context.g_errorLog.empty());
  EXPECT_FALSE(context.g_collectMessages);
  EXPECT_TRUE(context.convertOnImport);
  EXPECT_TRUE(context.showNotes);
  EXPECT_EQ(context.g_lineBreak, "\r\n");
  EXPECT_EQ(context.g_notGivenText, "x");
}

// Whole items are compared, without regard to case: neither the longer "abcd" nor the shorter "ab"
// matches "abc".
TEST(ProgramLogsTest, StringListContainsNoCase) {
  EXPECT_TRUE(kettrin::StringListContainsNoCase("abc", {"x", "ABC"}));
  EXPECT_FALSE(kettrin::StringListContainsNoCase("abc", {"abcd", "ab"}));
  EXPECT_FALSE(kettrin::StringListContainsNoCase("abc", {}));
}

// Write mode creates a file but not its folder. The failure is told through the null result and,
// if a string is passed, the reason; the second call shows that the reason may be left out.
TEST(ProgramLogsTest, OpeningInAMissingFolderGivesNullAndMakesNothing) {
  const fs::path root = platform::testing::TempDir();
  const fs::path path = root / "missing" / "out.txt";
  std::string reason;
  EXPECT_EQ(kettrin::OpenStdioFile(path.string(), kettrin::CStdioFile::Mode::Write, &reason),
            nullptr);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(kettrin::OpenStdioFile(path.string()), nullptr);
  EXPECT_FALSE(fs::exists(root / "missing"));
  EXPECT_TRUE(Messages().messages.empty()) << "a failed open shows nothing";
}

TEST(ProgramLogsTest, AFileWrittenReadsBackByteByByte) {
  const std::string path = (fs::path(platform::testing::TempDir()) / "t.txt").string();
  {
    // The block ends before the file is opened again, so that the writer is destroyed and its
    // bytes are on disk when they are read back.
    auto out = kettrin::OpenStdioFile(path, kettrin::CStdioFile::Mode::Write);
    ASSERT_NE(out, nullptr);
    out->WriteString("ab\r\ncd");
  }
  auto in = kettrin::OpenStdioFile(path);
  // ASSERT leaves the test here, since the lines below use the pointer.
  ASSERT_NE(in, nullptr);
  // "ab", "\r\n" and "cd" make six bytes, so the line end was neither widened nor narrowed on the
  // way.
  EXPECT_EQ(in->GetLength(), 6u);
  char c = 0;
  ASSERT_EQ(in->Read(&c, 1), 1u);
  EXPECT_EQ(c, 'a');
  EXPECT_EQ(in->GetPosition(), 1u);
  std::string line;
  EXPECT_TRUE(in->ReadString(line));
  // Read and ReadString share one position, so the line starts after the 'a'. Only the '\n' is
  // dropped; callers have to deal with the '\r' themselves.
  EXPECT_EQ(line, "b\r");
  // A last line without a line end still counts as read; false comes only when nothing is left.
  EXPECT_TRUE(in->ReadString(line));
  EXPECT_EQ(line, "cd");
  EXPECT_FALSE(in->ReadString(line));
  EXPECT_EQ(in->Read(&c, 1), 0u);
}

}  // namespace
