// A table window offscreen on values plots rarely meet (no number, infinite, the extremes of a
// double, a plot shorter than its index), saved in either orientation and number format and
// read back as a plot data file by another graph.
#include <gtest/gtest.h>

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

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class OneFileDialogs final : public zantrax::TableDialogs {
 public:
  std::optional<std::string> SaveFile(const std::string&, const std::string&, const std::string&,
                                      const std::string&) override {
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
  const std::vector<double> v = {kNaN, kInf, -kInf, 1.5, -2.25e-7, 0};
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
    EXPECT_EQ(back[1], kInf);
    EXPECT_EQ(back[2], -kInf);
    EXPECT_DOUBLE_EQ(back[3], 1.5);
    EXPECT_NEAR(back[4], -2.25e-7, 1e-12);
    EXPECT_EQ(back[5], 0);
    const std::vector<double> index = ReadBack(dialogs.file, "time");
    ASSERT_EQ(index.size(), t.size());
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(index[i], t[i], 1e-12) << i;
  }
}

// The plot value of a token as a data file holds it.
TEST_F(OutsideTable, TheTokensOfADataFile) {
  struct Case {
    const char* token;
    double value;
  };
  for (const Case& c :
       {Case{"1.5m", 1.5e-3}, Case{"+2", 2}, Case{"-3e-3", -3e-3}, Case{"inf", kInf},
        Case{"-inf", -kInf}, Case{"1e308", 1e308}, Case{"4.7k", 4700}}) {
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

}  // namespace
}  // namespace zxtest
