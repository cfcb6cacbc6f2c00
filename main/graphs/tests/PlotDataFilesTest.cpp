// Plot data files read into a graph document: column names, rows, duplicates, bad files, the
// table's own files read back and the data files ngspice writes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "GraphTestSupport.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/PlotDataFiles.h"
#include "zantrax/graphs/TableGrid.h"

namespace zxtest {
namespace {

using zantrax::kPlotExistsError;
using zantrax::kPlotFileOpenError;

// Fixture for loading data files: a test writes text to a file in a temporary directory, loads it
// into a table graph and checks the plots and the messages shown. The ngspice tests at the end let
// the real program write the file instead.
class PlotDataFileTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    graph = new CGraphDoc;
    graph->SetGraphType(CGraphDoc::kTable);
    dir = platform::testing::TempDir();
  }
  void TearDown() override {
    graph->Release();
    GraphWorld::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    // Binary mode keeps carriage returns and a missing last newline exactly as the test gives
    // them. The stream is a temporary, so the file is closed before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::vector<double> Values(const char* title) {
    std::vector<double> out;
    TQVSignal* s = graph->FindSignal(title, 0);
    // A missing plot reads as no values, so a comparison with expected numbers fails without a
    // null access.
    if (!s) return out;
    for (int i = 0; i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
    return out;
  }
  int Count(std::string_view fragment) const {
    int n = 0;
    // Counts messages whose whole text equals the argument; a message that merely contains it does
    // not count.
    for (const std::string& t : platform::testing::Messages().Texts()) n += t == fragment;
    return n;
  }

  CGraphDoc* graph = nullptr;
  std::string dir;
};

TEST_F(PlotDataFileTest, ColumnsBecomeAnIndexPlotAndPlotsAgainstIt) {
  // The text mixes tabs, spaces and a comma as separators, both comment marks, an empty line, a
  // row with two values too many and a comment behind a value.
  const std::string path =
      Write("three.txt",
            "; made by hand\n' another comment\n\nTime\tv(1)\tv(2)\n0\t1\t2\n1.5m, 3 4 "
            "99 98\n2m\t5\t6 ; note\n");
  graph->LoadPlotData(path);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  TQVSignal* time = graph->GetIndexSignal();
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->GetFullTitle(), "Time");
  // 1.5m and 2m are read with their scale suffix, as 0.0015 and 0.002.
  EXPECT_EQ(Values("Time"), (std::vector<double>{0, 0.0015, 0.002}));
  EXPECT_EQ(Values("v(1)"), (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(Values("v(2)"), (std::vector<double>{2, 4, 6})) << "surplus values are ignored";
  TQVSignal* v1 = graph->FindSignal("v(1)", 0);
  EXPECT_EQ(v1->indexname, "Time");
  ASSERT_NE(v1->GetIndexSignal(), nullptr);
  EXPECT_EQ(v1->GetIndexSignal()->GetLength(), 3);
  EXPECT_TRUE(v1->IsPrimitive);
  EXPECT_FALSE(v1->isXaxis);
}

TEST_F(PlotDataFileTest, LoadingTheSameFileAgainRenamesTheIndexAndRefusesTheOtherColumns) {
  const std::string path = Write("three.txt", "Time v(1) v(2)\n0 1 2\n1 3 4\n2 5 6");
  graph->LoadPlotData(path);
  // On the second load the first column, as an index, gets a free name, while v(1) and v(2)
  // already exist and are refused with one message each.
  graph->LoadPlotData(path);
  EXPECT_EQ(Count(kPlotExistsError), 2);
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  TQVSignal* again = graph->FindSignal("Time_0", 0);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isXaxis);
  EXPECT_EQ(again->GetLength(), 3);
  // The renamed column is marked as an x axis too, but the graph keeps its first index.
  EXPECT_EQ(graph->GetIndexSignal()->GetFullTitle(), "Time");
}

TEST_F(PlotDataFileTest, AnEmptyFileAddsNothingAndAMissingFileAlertsAndSetsTheFileErrorFlag) {
  // The empty file goes first, while the flag and the message list are still clear, so that its
  // silence can be checked.
  graph->LoadPlotData(Write("empty.txt", ""));
  EXPECT_TRUE(graph->m_signalList.empty());
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  EXPECT_FALSE(zantrax::GraphsContext::Get().fileError);
  graph->LoadPlotData(dir + "/missing.txt");
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, kPlotFileOpenError);
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
  EXPECT_TRUE(zantrax::GraphsContext::Get().fileError);
  EXPECT_TRUE(graph->m_signalList.empty());
}

// Rows of words and no number are another kind of file: said once, nothing added. A heading
// alone, or one number among words, still reads.
TEST_F(PlotDataFileTest, AFileWhoseRowsHoldNoNumberIsNoPlotDataAndChangesNothing) {
  // The second text opens with a UTF-8 byte order mark, and its only digits stand in a comment, so
  // they do not count. In the last two a single number is enough, and -.5 is one even without a
  // leading zero.
  const struct Case {
    const char* text;
    bool read;
  } cases[] = {
      {"Dear reader,\nthis file holds a letter (not a circuit) and nothing else.\n", false},
      {"\xEF\xBB\xBFname value\nfirst second\nthird ; 12 in a comment\n", false},
      {"Time v(1)\n", true},
      {"Time v(1)\nstart 1\n", true},
      {"Time v(1)\n-.5 x\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new document for each case, so that an empty plot list really shows the refused file added
    // nothing.
    auto* doc = new CGraphDoc;
    doc->SetGraphType(CGraphDoc::kTable);
    // Messages pile up across the cases, so the list is emptied before its size is checked.
    platform::testing::Messages().Clear();
    const std::string path = Write("case.txt", c.text);
    EXPECT_EQ(doc->LoadPlotData(path), c.read);
    if (c.read) {
      EXPECT_TRUE(platform::testing::Messages().messages.empty());
      // Both headings become plots, even when the file has no row below them.
      EXPECT_EQ(doc->m_signalList.size(), 2u);
    } else {
      ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
      EXPECT_EQ(platform::testing::Messages().Last().text,
                "The file " + path + " holds no plot data: its rows hold no number.");
      EXPECT_TRUE(doc->m_signalList.empty());
    }
    doc->Release();
  }
}

TEST_F(PlotDataFileTest, CarriageReturnsAndACommentAfterTheHeadingsChangeNothing) {
  // An empty line and one of separators only come before the headings; neither may be taken for
  // the heading line.
  graph->LoadPlotData(
      Write("crlf.txt", "\r\n,\t\r\nTime v(1) ; the index first\r\n0 1\r\n1 2\r\n"));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  EXPECT_EQ(Values("Time"), (std::vector<double>{0, 1}));
  EXPECT_EQ(Values("v(1)"), (std::vector<double>{1, 2}));
  // Exactly two plots: neither the words of the comment nor a carriage return may turn into a
  // column.
  EXPECT_EQ(graph->m_signalList.size(), 2u);
}

TEST_F(PlotDataFileTest, ValueTokensReadAsParameterNumbers) {
  // The suffix decides the scale: m is a thousandth, Meg a million, although both begin with the
  // same letter. A token without a number reads as 0.
  for (const auto& [token, value] : std::vector<std::pair<std::string, double>>{{"1.5m", 0.0015},
                                                                                {"+1.000m", 0.001},
                                                                                {"2.2Meg", 2.2e6},
                                                                                {"-3.5e-2", -0.035},
                                                                                {"10k", 1e4},
                                                                                {"4u", 4e-6},
                                                                                {"0.0", 0.0},
                                                                                {"x", 0.0}})
    EXPECT_DOUBLE_EQ(zantrax::PlotValueOf(token), value) << token;
}

TEST_F(PlotDataFileTest, ASavedTenLineTableLoadsWithItsValuesAsShownAndSavesTheSameBytes) {
  auto* time = new TQVSignal("time", "time");
  auto* out = new TQVSignal("v(out)", "v(out)");
  for (int i = 0; i < 10; ++i) {
    time->AddReal(i * 1e-4);
    // These values do not come out as short decimals, so the text in the grid is rounded and
    // differs from the stored number.
    out->AddReal(std::exp(-i / 3.0));
  }
  time->SetXAxis(true);
  time->IsPrimitive = out->IsPrimitive = 1;
  // The x of v(out) is given both as a link to the signal and as a name.
  out->SetIndexSignal(time);
  out->indexname = "time";
  graph->AddSignal(time, "time");
  graph->AddSignal(out, "v(out)");
  zantrax::TableGrid grid;
  zantrax::TableFiller filler;
  filler.Fill(graph, grid);
  // Ten points and a heading take eleven lines; there must be more for the check on spare lines to
  // mean anything.
  ASSERT_GT(grid.Lines(), 11) << "the grid has spare lines";
  const std::string saved = grid.FileText();
  EXPECT_EQ(saved.find('\r'), std::string::npos);
  EXPECT_NE(saved.back(), '\n');
  const std::string path = Write("run.txt", saved);

  auto* loaded = new CGraphDoc;
  loaded->SetGraphType(CGraphDoc::kTable);
  loaded->LoadPlotData(path);
  TQVSignal* back = loaded->FindSignal("v(out)", 0);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetLength(), 10) << "the spare lines add no points";
  EXPECT_EQ(loaded->GetIndexSignal()->GetLength(), 10);
  // The loaded number is compared with the cell's text, not with exp(-1/3), because the file holds
  // only what the grid showed.
  EXPECT_DOUBLE_EQ(back->GetReal(1), zantrax::PlotValueOf(grid.CellText(1, 2)));
  zantrax::TableGrid again;
  zantrax::TableFiller refill;
  refill.Fill(loaded, again);
  // Rounding happens once: the values read back are shown with the same text, so saving again
  // changes nothing.
  EXPECT_EQ(again.FileText(), saved);
  loaded->Release();
}

// ---- ngspice's data files.

// Runs ngspice in batch mode on the deck in dir; false when it could not run.
bool RunNgspice(const std::string& dir, const std::string& deck) {
  std::ofstream(dir + "/deck.cir") << deck;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = dir + "/log.txt";
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child carries out these actions in order, so stderr joins the log only because stdout was
  // opened on it just before.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // With no input to read, the program cannot sit waiting for a command.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Only the child changes directory. The deck's relative name and the out.txt it writes both
  // resolve in dir, and the test's own working directory stays as it was.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  // argv and envp need writable character pointers, so the texts live in named strings that last
  // until the spawn.
  std::string program = "/usr/bin/ngspice", batch = "-b", file = "deck.cir";
  // A small fixed environment: HOME in the temporary directory keeps the user's own ngspice
  // start-up file out, and the C locale keeps the decimal point.
  std::string home = "HOME=" + dir, locale = "LC_ALL=C", path = "PATH=/usr/bin:/bin";
  char* argv[] = {program.data(), batch.data(), file.data(), nullptr};
  char* envp[] = {home.data(), locale.data(), path.data(), nullptr};
  pid_t pid = 0;
  // -1 does not decode as a normal exit, so the result is false as well if waitpid fails to fill
  // in the status.
  int status = -1;
  const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp) == 0;
  // Freed before the early return, so that a failed spawn does not leak it.
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return false;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string RCDeck(bool singleScale) {
  // 1k and 1u give a time constant of 1 ms, and the 1 ns edge is in effect a step. wr_vecnames
  // writes the heading line; wr_singlescale writes the time column once and not before each
  // vector.
  return std::string(
             "rc\nV1 in 0 DC 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in out 1k\nC1 out 0 1u\n"
             ".tran 10u 3m 0 10u\n.control\nset wr_vecnames\n") +
         (singleScale ? "set wr_singlescale\n" : "") +
         "run\nwrdata out.txt v(out) i(v1)\nquit\n.endc\n.end\n";
}

// The number of data rows of an ngspice data file (lines after its heading line).
int DataRows(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  // Starting at -1 takes off the heading line. Blank lines are not counted, and a missing or empty
  // file gives -1.
  int rows = -1;
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++rows;
  return rows;
}

TEST_F(PlotDataFileTest, AnNgspiceDataFileWithOneScaleLoadsAsTimeAndItsTwoVectors) {
  if (access("/usr/bin/ngspice", X_OK) != 0) GTEST_SKIP() << "ngspice not installed";
  ASSERT_TRUE(RunNgspice(dir, RCDeck(true)));
  const std::string path = dir + "/out.txt";
  const int rows = DataRows(path);
  // Checked before loading, so that a run that wrote next to nothing is not compared as if it were
  // good; 3 ms in steps of 10 us should give some 300 rows.
  ASSERT_GT(rows, 100);
  graph->LoadPlotData(path);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  TQVSignal* time = graph->GetIndexSignal();
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->GetFullTitle(), "time");
  TQVSignal* v = graph->FindSignal("v(out)", 0);
  TQVSignal* i = graph->FindSignal("i(v1)", 0);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(time->GetLength(), rows);
  EXPECT_EQ(v->GetLength(), rows);
  EXPECT_EQ(i->GetLength(), rows);
  // Looks for the first point at or after 1 ms. The allowance of 1e-9 accepts a time printed
  // slightly below it.
  int at = 0;
  while (at < rows && time->GetReal(at) < 1e-3 - 1e-9) ++at;
  // Without a point that late the next read would go past the end.
  ASSERT_LT(at, rows);
  // After one time constant the capacitor has reached 1 - 1/e, about 0.632 of the 1 V step; half a
  // percent is allowed.
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(v->GetReal(at), expected, 0.005 * expected);
}

TEST_F(PlotDataFileTest, AnNgspiceDataFileWithAScalePerVectorRefusesTheSecondTimeColumnOnce) {
  if (access("/usr/bin/ngspice", X_OK) != 0) GTEST_SKIP() << "ngspice not installed";
  // Without the single scale the columns are time, v(out), time, i(v1).
  ASSERT_TRUE(RunNgspice(dir, RCDeck(false)));
  const std::string path = dir + "/out.txt";
  const int rows = DataRows(path);
  ASSERT_GT(rows, 100);
  graph->LoadPlotData(path);
  // The repeated time is not the first column, so it is refused as an existing plot and not
  // renamed.
  EXPECT_EQ(Count(kPlotExistsError), 1);
  EXPECT_EQ(platform::testing::Messages().messages.size(), 1u);
  TQVSignal* i = graph->FindSignal("i(v1)", 0);
  ASSERT_NE(i, nullptr);
  // The refused column must still take up its place in each row, or i(v1) would get the wrong
  // values or none.
  EXPECT_EQ(i->GetLength(), rows);
  EXPECT_EQ(graph->FindSignal("v(out)", 0)->GetLength(), rows);
}

}  // namespace
}  // namespace zxtest
