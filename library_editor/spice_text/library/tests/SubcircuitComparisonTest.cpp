// The comparison of a stored subcircuit text with the manufacturer's text, and the names and
// report files of the maintenance commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kettrin/KettrinContext.h"
#include "kettrin/SubcircuitChecks.h"
#include "platform/TestSupport.h"

namespace kettrin {
namespace {

using Lines = std::vector<std::string>;

// The manufacturer's side in the tests that pass no text of their own. Reports count lines from
// the .subckt line as 0, without the header comment: r1 is 1, r2 is 2, c1 is 3 and e1 is 4.
constexpr const char* kMaker =
    "* Zeta amp\r\n"
    ".subckt amp 1 2 3\r\n"
    "r1 1 2 1k\r\n"
    "r2 2 3 10k\r\n"
    "c1 3 0 1p\r\n"
    "e1 4 0 3 0 1e5\r\n"
    ".ends amp\r\n";

// The comparison reports through the log shared in the context. It is emptied before the call so
// that older lines do not count, and again after the copy is taken so that nothing reaches the
// next test.
Lines Compare(const std::string& stored, const std::string& maker = kMaker) {
  KettrinContext& context = KettrinContext::Get();
  context.g_errorLog.clear();
  CompareSubcircuitTexts(stored, maker, "amp");
  Lines out = context.g_errorLog;
  context.g_errorLog.clear();
  return out;
}

// Each text differs from the manufacturer's in one kind of way: upper case, blanks with bare LF
// line ends, continuation lines, and header comments with empty lines. All four must leave the
// report empty.
TEST(SubcircuitComparison, DifferencesThatDoNotCount) {
  const char* same[] = {
      ".SUBCKT AMP 1 2 3\r\nR1 1 2 1K\r\nR2 2 3 10K\r\nC1 3 0 1P\r\nE1 4 0 3 0 1E5\r\n.ENDS AMP\r\n",
      ".subckt amp 1 2 3\nr1  1\t2 1k\n  r2 2 3 10k\nc1 3 0 1p\ne1 4 0 3 0 1e5\n.ends amp\n",
      ".subckt amp 1 2\n+ 3\nr1 1 2 1k\nr2 2 3\n+ 10k\nc1 3 0 1p\ne1 4 0 3 0 1e5\n.ends amp\n",
      "* another header\n* line\n\n.subckt amp 1 2 3\nr1 1 2 1k\nr2 2 3 10k\n\nc1 3 0 1p\n"
      "e1 4 0 3 0 1e5\n.ends amp\n",
  };
  for (const char* text : same) EXPECT_EQ(Compare(text), Lines{}) << text;
}

TEST(SubcircuitComparison, ExtraMissingAndMismatchedLines) {
  struct Case {
    std::string stored;
    Lines report;
  };
  // head holds the lines with indexes 0 to 2, so a line put between head and tail has index 3 in
  // the stored text, and three such lines have 3, 4 and 5.
  const std::string head = ".subckt amp 1 2 3\nr1 1 2 1k\nr2 2 3 10k\n";
  const std::string tail = "c1 3 0 1p\ne1 4 0 3 0 1e5\n.ends amp\n";
  const Case cases[] = {
      {head + "r9 1 0 1k\n" + tail, {"amp\t3\tExtra line 1 of 1:\tr9 1 0 1k"}},
      {head + "r7 1 0 1k\nr8 1 0 2k\nr9 1 0 3k\n" + tail,
       {"amp\t3\tExtra line 1 of 3:\tr7 1 0 1k", "amp\t4\tExtra line 2 of 3:\tr8 1 0 2k",
        "amp\t5\tExtra line 3 of 3:\tr9 1 0 3k"}},
      // The stored text lacks c1 and e1: reported with the manufacturer's indexes; the walk
      // goes on in step after them.
      {".subckt amp 1 2 3\nr1 1 2 1k\nr2 2 3 10k\n.ends amp\n",
       {"amp\t3\tMissing line 1 of 2:\t\tc1 3 0 1p", "amp\t4\tMissing line 2 of 2:\t\te1 4 0 3 0 1e5"}},
      {".subckt amp 1 2 3\nr1 1 2 2k\nr2 2 3 10k\n" + tail,
       {"amp\t1\tMismatched lines:\tr1 1 2 2k\tr1 1 2 1k"}},
      // An extra comment line resynchronises silently.
      {head + "* a note\n" + tail, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Compare(c.stored), c.report) << c.stored;

  // Differing comment lines give nothing.
  EXPECT_EQ(Compare(".subckt amp 1\n* ours\nr1 1 0 1k\n.ends\n", ".subckt amp 1\n* theirs\nr1 1 0 1k\n.ends\n"),
            Lines{});
}

TEST(SubcircuitComparison, LookAheadLimits) {
  // Nine extra lines before the rest: too far to resynchronise, a run of mismatches.
  std::string stored = ".subckt amp 1 2 3\n";
  // The names r50 to r58 do not occur in the manufacturer's text, so none of the nine lines can
  // match by chance.
  for (int k = 0; k < 9; ++k) stored += "r" + std::to_string(50 + k) + " 1 0 1k\n";
  stored += "r1 1 2 1k\nr2 2 3 10k\nc1 3 0 1p\ne1 4 0 3 0 1e5\n.ends amp\n";
  const Lines report = Compare(stored);
  // Stops the test on a short report, since the loop below would pass on an empty one. The exact
  // count is left open; what matters is that no line is reported as extra or missing.
  ASSERT_GE(report.size(), 5U);
  for (const std::string& line : report) EXPECT_NE(line.find("\tMismatched lines:\t"), std::string::npos) << line;

  // A look-ahead match on a line under 4 characters does not resynchronise.
  const Lines shortMatch =
      Compare(".subckt amp 1\nr5 1 0 5\nrz\n", ".subckt amp 1\nrz\nr6 1 0 6\n");
  // "rz" stands at index 2 in the stored text and at 1 in the other. With its two characters it is
  // too short to bring the texts back in step, so both pairs are reported as they stand.
  EXPECT_EQ(shortMatch, (Lines{"amp\t1\tMismatched lines:\tr5 1 0 5\trz",
                               "amp\t2\tMismatched lines:\trz\tr6 1 0 6"}));
}

TEST(SubcircuitComparison, NamesAndBlanks) {
  EXPECT_EQ(NormalizeBlanks("  a \t  b  "), "a b");
  EXPECT_EQ(NormalizeBlanks("\tx\t\ty\t"), "x y");
  // The header comment is passed over, the keyword matches in upper case and the name keeps its
  // own case.
  EXPECT_EQ(GetSubcktName("* x\n.SUBCKT Amp1 1 2"), "Amp1");
  EXPECT_EQ(GetSubcktName("foo bar"), "foo");
  EXPECT_EQ(GetSubcktName(".subckt\tmixed_Case 1"), "mixed_Case");
}

TEST(SubcircuitComparison, ReportFilesReplaceTheOldOneWhole) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(platform::testing::TempDir()) / "report-files";
  fs::create_directories(dir);
  const std::string file = (dir / "zxerrors.txt").string();
  // The temporary stream is closed at the end of this statement, so the old text is on disk before
  // the replacement. Being longer, it would leave a tail if the new text were merely written over
  // its start.
  std::ofstream(file) << "old text that is longer than the new one\n";
  ASSERT_TRUE(ReplaceFileWithText(file, "new\r\n"));
  // Binary mode keeps the CR, which text mode would drop on Windows.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "new\r\n");
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  // A folder that does not exist makes the call return false.
  EXPECT_FALSE(ReplaceFileWithText((dir / "no-such-folder" / "x.txt").string(), "x"));
}

}  // namespace
}  // namespace kettrin
