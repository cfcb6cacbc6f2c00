// A table window offscreen on values plots rarely meet (no number, infinite, the extremes of a
// double, a plot shorter than its index), saved in either orientation and number format and
// read back as a plot data file by another graph.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/PlotDataFiles.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::TableWindow;
using zantrax::TQVSignal;

constexpr double kTableNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTableInf = std::numeric_limits<double>::infinity();

class OneFileDialogs final : public zantrax::TableDialogs {
 public:
  std::optional<std::string> SaveFile(const std::string&, const std::string&, const std::string&,
                                      const std::string&, bool) override {
    return file;
  }
  bool SetUpPrinter(QPrinter&) override { return false; }
  std::optional<QFont> ChooseFont(const QFont&) override { return std::nullopt; }
  std::string file;
};

class OutsideTable : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    zantrax::CoreContext::Get().Reset();
    zantrax::GraphsUiContext::Get().tableDialogs = &dialogs;
    doc = new CGraphDoc;
    doc->SetGraphType(CGraphDoc::kTable);
    doc->SetTitle("Table1");
    doc->m_sigDigits = 6;
    window = new TableWindow;
    window->SetDocument(doc);
    doc->SetTableForm(window);
    doc->SetForm(window);
    dir = platform::testing::TempDir();
  }
  void TearDown() override {
    delete window;
    zantrax::GraphsUiContext::Get().Reset();
    zantrax::CoreContext::Get().Reset();
  }
  TQVSignal* Plot(const char* title, const std::vector<double>& values, bool index = false) {
    auto* s = new TQVSignal(title, title);
    for (double v : values) s->AddReal(v);
    s->SetXAxis(index);
    s->IsPrimitive = 1;
    if (!index && time) {
      s->SetIndexSignal(time);
      s->indexname = time->GetFullTitle();
    }
    s->Retain();
    TQVSignal* plot = doc->AddSignal(s, title, index, false, false);
    s->Release();
    if (index) time = plot;
    return plot;
  }
  // The saved table read back by a graph of its own: the values of its plot of that title.
  std::vector<double> ReadBack(const std::string& path, const char* title) {
    auto* other = new CGraphDoc;
    other->Retain();
    other->LoadPlotData(path, 0);
    std::vector<double> values;
    if (TQVSignal* s = other->FindSignal(title, 0))
      for (int i = 0; i < s->GetLength(); ++i) values.push_back(s->GetReal(i));
    other->Release();
    return values;
  }

  OneFileDialogs dialogs;
  CGraphDoc* doc = nullptr;
  TableWindow* window = nullptr;
  TQVSignal* time = nullptr;
  std::string dir;
};

// Values that are no number or infinite (a division by a zero voltage) keep what they are
// through a save read back; finite values come back as shown.
TEST_F(OutsideTable, ValuesThatAreNotFiniteReadBackAsTheyWere) {
  const std::vector<double> t = {0, 1e-3, 2e-3, 3e-3, 4e-3, 5e-3};
  const std::vector<double> v = {kTableNaN, kTableInf, -kTableInf, 1.5, -2.25e-7, 0};
  Plot("time", t, true);
  Plot("ratio", v);
  struct Case {
    const char* name;
    std::int16_t format;
    bool transposed;
  };
  for (const Case& c :
       {Case{"scientific", 0, false}, Case{"engineering", 1, false},
        Case{"scientific transposed", 0, true}, Case{"engineering transposed", 1, true}}) {
    SCOPED_TRACE(c.name);
    doc->m_numberFormat = c.format;
    if (doc->m_transposed != c.transposed) window->Transpose();
    window->FillGrid();
    dialogs.file = dir + "/" + std::to_string(c.format) + (c.transposed ? "t" : "") + ".txt";
    std::filesystem::remove(dialogs.file);
    window->SaveTable(true);
    ASSERT_TRUE(std::filesystem::exists(dialogs.file));
    const std::vector<double> back = ReadBack(dialogs.file, "ratio");
    ASSERT_EQ(back.size(), v.size());
    EXPECT_TRUE(std::isnan(back[0])) << back[0];
    EXPECT_EQ(back[1], kTableInf);
    EXPECT_EQ(back[2], -kTableInf);
    EXPECT_DOUBLE_EQ(back[3], 1.5);
    EXPECT_NEAR(back[4], -2.25e-7, 1e-12);
    EXPECT_EQ(back[5], 0);
    const std::vector<double> index = ReadBack(dialogs.file, "time");
    ASSERT_EQ(index.size(), t.size());
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(index[i], t[i], 1e-12) << i;
  }
}

// Values over the whole span of the engineering suffixes, and beyond it, saved in engineering
// format and read back: each comes back within the digits shown.
TEST_F(OutsideTable, EngineeringValuesOfEverySuffixReadBack) {
  const std::vector<double> v = {1.5e-16, 2.2e-15, 3.3e-12, 4.7e-9, -5.6e-6, 6.8e-3, 1.0,
                                 -8.2e3,  2.2e6,   3.3e9,   4.7e12, 5.6e15,  -1e300};
  std::vector<double> t;
  for (std::size_t i = 0; i < v.size(); ++i) t.push_back(static_cast<double>(i));
  Plot("time", t, true);
  Plot("x", v);
  doc->m_numberFormat = 1;
  window->FillGrid();
  dialogs.file = dir + "/suffixes.txt";
  std::filesystem::remove(dialogs.file);
  window->SaveTable(true);
  const std::vector<double> back = ReadBack(dialogs.file, "x");
  ASSERT_EQ(back.size(), v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    EXPECT_NEAR(back[i], v[i], std::fabs(v[i]) * 1e-5)
        << i << " " << window->Grid().CellText(1, static_cast<int>(i) + 1);
}

// The plot value of a token as a data file holds it.
TEST_F(OutsideTable, TheTokensOfADataFile) {
  struct Case {
    const char* token;
    double value;
  };
  for (const Case& c :
       {Case{"1.5m", 1.5e-3}, Case{"+2", 2}, Case{"-3e-3", -3e-3}, Case{"inf", kTableInf},
        Case{"-inf", -kTableInf}, Case{"1e308", 1e308}, Case{"4.7k", 4700}}) {
    SCOPED_TRACE(c.token);
    EXPECT_DOUBLE_EQ(zantrax::PlotValueOf(c.token), c.value);
  }
  for (const char* token : {"Invalid", "nan", "NaN"}) {
    SCOPED_TRACE(token);
    EXPECT_TRUE(std::isnan(zantrax::PlotValueOf(token)));
  }
}

// A run whose plots are all hidden: the table of its index alone lists the index's values (it
// showed one line of 0), in either orientation, and its saved file reads back with them.
TEST_F(OutsideTable, TheIndexAloneListsItsValues) {
  const std::vector<double> f = {1e-3, 1e-2, 0.1, 1, 10};
  Plot("frequency", f, true);
  for (bool transposed : {false, true}) {
    SCOPED_TRACE(transposed);
    if (doc->m_transposed != transposed) window->Transpose();
    window->FillGrid();
    ASSERT_EQ(window->Filler().lastLine, static_cast<int>(f.size()));
    for (std::size_t i = 0; i < f.size(); ++i)
      EXPECT_NEAR(window->Grid().Number(0, static_cast<int>(i) + 1), f[i], f[i] * 1e-5) << i;
    dialogs.file = dir + "/index" + (transposed ? "t" : "") + ".txt";
    std::filesystem::remove(dialogs.file);
    window->SaveTable(true);
    const std::vector<double> back = ReadBack(dialogs.file, "frequency");
    ASSERT_EQ(back.size(), f.size());
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(back[i], f[i], f[i] * 1e-5) << i;
  }
}

// An operating point that failed: one plot and no index. The table shows its value on its
// one line (filling it read the column of the index that is not there).
TEST_F(OutsideTable, APlotWithoutAnIndexFillsItsOneLine) {
  Plot("v(a)", {2.5});
  window->FillGrid();
  ASSERT_EQ(window->Grid().Slots(), 1);
  EXPECT_EQ(window->Filler().lastLine, 1);
  EXPECT_DOUBLE_EQ(window->Grid().Number(0, 1), 2.5);
}

// Two runs' plots on time points of their own: the table leaves a plot's cell empty on the
// lines of the other's points. Saved and read back, each value stays in its column and line,
// and an empty cell reads as a value that is no number (the next values moved up into it).
TEST_F(OutsideTable, EmptyCellsOfPlotsOnTheirOwnTimePointsReadBackInPlace) {
  Plot("time", {0, 1, 2, 3}, true);
  Plot("a", {10, 11, 12, 13});
  Plot("time2", {0, 0.5, 1.5, 3}, true);
  Plot("b", {20, 20.5, 21.5, 23});
  window->FillGrid();
  // time: 0, 0.5, 1, 1.5, 2, 3
  ASSERT_EQ(window->Filler().lastLine, 6);
  dialogs.file = dir + "/two.txt";
  std::filesystem::remove(dialogs.file);
  window->SaveTable(true);
  const std::vector<double> index = ReadBack(dialogs.file, "time");
  const std::vector<double> a = ReadBack(dialogs.file, "a");
  const std::vector<double> b = ReadBack(dialogs.file, "b");
  const std::vector<double> t = {0, 0.5, 1, 1.5, 2, 3};
  const std::vector<double> wantA = {10, kTableNaN, 11, kTableNaN, 12, 13};
  const std::vector<double> wantB = {20, 20.5, kTableNaN, 21.5, kTableNaN, 23};
  ASSERT_EQ(index.size(), t.size());
  ASSERT_EQ(a.size(), t.size());
  ASSERT_EQ(b.size(), t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(index[i], t[i], 1e-9);
    if (std::isnan(wantA[i]))
      EXPECT_TRUE(std::isnan(a[i])) << a[i];
    else
      EXPECT_NEAR(a[i], wantA[i], 1e-9);
    if (std::isnan(wantB[i]))
      EXPECT_TRUE(std::isnan(b[i])) << b[i];
    else
      EXPECT_NEAR(b[i], wantB[i], 1e-9);
  }
}

// Files of the table window's layout as users edit them: carriage returns, a line written
// with blanks, a short line, spare lines of tabs, a comment and an editor's byte order mark;
// and a file of blanks whose values run over lines as before.
TEST_F(OutsideTable, EditedTablesReadEachLineAsARow) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<double> a;
  };
  const Case cases[] = {
      {"carriage returns", "t\ta\r\n0\t1\r\n1\t2\r\n", {1, 2}},
      {"blanks on a line", "t\ta\n0\t1\n1 2\n2,3\n", {1, 2, 3}},
      {"short line", "t\ta\n0\n1\t2\n", {kTableNaN, 2}},
      {"spare lines and a comment", "t\ta\n; kept out\n0\t1m\n\t\n\t\n", {1e-3}},
      {"blanks over lines", "t a\n0\n1 9\n2\n", {1}},
      {"byte order mark", "\xEF\xBB\xBFt\ta\n0\t4\n", {4}},
      {"byte order mark, blanks", "\xEF\xBB\xBFt a\n0 4\n", {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/edited.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    const std::vector<double> a = ReadBack(path, "a");
    ASSERT_EQ(a.size(), c.a.size());
    EXPECT_FALSE(ReadBack(path, "t").empty()) << "the index keeps its name";
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::isnan(c.a[i]))
        EXPECT_TRUE(std::isnan(a[i])) << i;
      else
        EXPECT_DOUBLE_EQ(a[i], c.a[i]) << i;
  }
}

// A long transient: 10^5 lines saved and read back in full.
TEST_F(OutsideTable, AHundredThousandLinesSaveAndReadBack) {
  std::vector<double> t, v;
  for (int i = 0; i < 100000; ++i) {
    t.push_back(i * 1e-8);
    v.push_back(std::sin(i * 1e-3));
  }
  Plot("time", t, true);
  Plot("v(out)", v);
  doc->m_numberFormat = 0;
  doc->m_sigDigits = 9;
  window->FillGrid();
  dialogs.file = dir + "/long.txt";
  std::filesystem::remove(dialogs.file);
  window->SaveTable(true);
  const std::vector<double> back = ReadBack(dialogs.file, "v(out)");
  ASSERT_EQ(back.size(), v.size());
  for (std::size_t i = 0; i < v.size(); i += 997) EXPECT_NEAR(back[i], v[i], 1e-8) << i;
  EXPECT_NEAR(back.back(), v.back(), 1e-8);
}

// The same hundred thousand points transposed: one line of a hundred thousand values per plot,
// shown, saved and read back as the plot data they were, in a time a user waits.
TEST_F(OutsideTable, AHundredThousandPointsTransposedSaveAndReadBack) {
  std::vector<double> t, v;
  for (int i = 0; i < 100000; ++i) {
    t.push_back(i * 1e-8);
    v.push_back(std::cos(i * 1e-3));
  }
  Plot("time", t, true);
  Plot("v(out)", v);
  doc->m_numberFormat = 0;
  doc->m_sigDigits = 9;
  const auto start = std::chrono::steady_clock::now();
  window->Transpose();
  window->FillGrid();
  dialogs.file = dir + "/wide.txt";
  std::filesystem::remove(dialogs.file);
  window->SaveTable(true);
  const std::vector<double> back = ReadBack(dialogs.file, "v(out)");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  ASSERT_EQ(back.size(), v.size());
  for (std::size_t i = 0; i < v.size(); i += 997) EXPECT_NEAR(back[i], v[i], 1e-8) << i;
  EXPECT_NEAR(back.back(), v.back(), 1e-8);
}

// A saved table of a run with a digital trace: the trace's cells hold levels ("H,S"), lines of
// the trace's own change times leave the voltages empty. Read back, the voltages keep their
// times and the level cells are no number.
TEST_F(OutsideTable, ATableWithLevelsReadsItsVoltagesInPlace) {
  const std::string path = dir + "/levels.txt";
  std::ofstream(path, std::ios::binary) << "TIME\tv(a)\tq0\n"
                                           "0.0\t0.0\tL,S\n"
                                           "+1.000n\t+1.000\tL,S\n"
                                           "+1.500n\t\tH,S\n"
                                           "+2.000n\t+2.000\tH,S\n"
                                           "+3.000n\t+3.000\t\n";
  const std::vector<double> time = ReadBack(path, "TIME");
  const std::vector<double> v = ReadBack(path, "v(a)");
  const std::vector<double> q = ReadBack(path, "q0");
  const std::vector<double> wantT = {0, 1e-9, 1.5e-9, 2e-9, 3e-9};
  const std::vector<double> wantV = {0, 1, kTableNaN, 2, 3};
  ASSERT_EQ(time.size(), wantT.size());
  ASSERT_EQ(v.size(), wantV.size());
  for (std::size_t i = 0; i < wantT.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(time[i], wantT[i], 1e-18);
    if (std::isnan(wantV[i]))
      EXPECT_TRUE(std::isnan(v[i])) << v[i];
    else
      EXPECT_NEAR(v[i], wantV[i], 1e-12);
  }
  for (const double level : q) EXPECT_TRUE(std::isnan(level)) << level;
}

// A table of a hundred thousand lines copied and printed: done in a time a user waits, the
// clipboard holding every line.
TEST_F(OutsideTable, AHundredThousandLinesCopyInAWhileAUserWaits) {
  std::vector<double> t, v;
  for (int i = 0; i < 100000; ++i) {
    t.push_back(i * 1e-8);
    v.push_back(std::sin(i * 1e-3));
  }
  Plot("time", t, true);
  Plot("v(out)", v);
  window->FillGrid();
  const auto start = std::chrono::steady_clock::now();
  window->CopyToClipboard();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_GE(text.count('\n'), 100000);
}

// A table saved into a place no one may write (the kernel's process file system): the file is
// named in the message and the table keeps its path and title.
TEST_F(OutsideTable, ASaveIntoAPlaceNoOneMayWriteSaysSo) {
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no process file system";
  Plot("time", {0, 1}, true);
  Plot("v(out)", {3, 4});
  window->FillGrid();
  doc->SetTitle("Table1");
  doc->SetPathName("old.txt");
  for (const char* target : {"/proc/zx_table.txt", "/proc/version"}) {
    SCOPED_TRACE(target);
    platform::testing::Messages().Clear();
    dialogs.file = target;
    window->SaveTable(true);
    // An existing file is first asked about; the save then fails with the file named.
    ASSERT_GE(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
    EXPECT_NE(platform::testing::Messages().Last().text.find(target), std::string::npos)
        << platform::testing::Messages().Last().text;
    EXPECT_EQ(doc->GetPathName(), "old.txt");
    EXPECT_EQ(doc->GetTitle(), "Table1");
  }
}

}  // namespace
}  // namespace zxtest
