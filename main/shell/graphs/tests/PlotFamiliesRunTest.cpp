// The plots editor's "PlotList" page in the program as shipped (its own start-up, the real
// schematic control, ngspice through the engine library) over a real run family: the RC
// low-pass (a 1 V step into R1 and C1 = 1 uF, 10 us steps to 2 ms) with R1 swept 1k, 2k, 3k by
// "Run Test Batch...". Its families are deleted and added by the user's clicks.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlotFamilySupport.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TEditPlotsForm;
using zantrax::charts::CChartSeriesQt;

TEST_F(PlotFamilyRuns, AFamilyIsDeletedAndAddedAgainFromTheSourceList) {
  TEditPlotsForm* editor = OpenPlotList();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->CheckBoxGroupSignals->isEnabled()) << "the source result has sub-runs";
  Check(editor->CheckBoxGroupSignals);
  ASSERT_TRUE(editor->CheckBoxGroupSignals->isChecked());

  // The graph shows the family: deleting its grouped line leaves none of its curves.
  ASSERT_EQ(FamilySeries().size(), 3u);
  ASSERT_FALSE(editor->ListBoxGraphPlots->findItems("v(out)[*]", Qt::MatchExactly).isEmpty())
      << ::testing::PrintToString(Lines(editor->ListBoxGraphPlots));
  Select(editor->ListBoxGraphPlots, "v(out)[*]");
  QTest::mouseClick(editor->LMDButton4, Qt::LeftButton);
  EXPECT_TRUE(FamilySeries().empty());
  EXPECT_TRUE(editor->ListBoxGraphPlots->findItems("v(out)[*]", Qt::MatchExactly).isEmpty());
  EXPECT_TRUE(editor->m_closable);

  // The source list offers the family once; adding it gives one plot and curve per run.
  ASSERT_EQ(editor->ListBoxSourceSignals->findItems("v(out)[*]", Qt::MatchExactly).size(), 1)
      << ::testing::PrintToString(Lines(editor->ListBoxSourceSignals));
  Select(editor->ListBoxSourceSignals, "v(out)[*]");
  QTest::mouseClick(editor->LMDButton2, Qt::LeftButton);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_TRUE(editor->m_closable);
  EXPECT_EQ(editor->ListBoxGraphPlots->findItems("v(out)[*]", Qt::MatchExactly).size(), 1)
      << "the family listed once while grouped";
  QTest::mouseClick(editor->CheckBoxGroupSignals, Qt::LeftButton, {},
                    QPoint(6, editor->CheckBoxGroupSignals->height() / 2));
  ASSERT_FALSE(editor->CheckBoxGroupSignals->isChecked());
  const std::vector<std::string> lines = Lines(editor->ListBoxGraphPlots);
  for (const char* title : {"v(out)[0]", "v(out)[1]", "v(out)[2]"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), title), lines.end())
        << title << " in " << ::testing::PrintToString(lines);
  std::vector<CChartSeriesQt*> curves = FamilySeries();
  ASSERT_EQ(curves.size(), 3u);
  // v(out) at 1 ms is 1 - e^(-1 ms / (R1 C1)): 0.632, 0.393, 0.283 for 1k, 2k, 3k.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    auto* series = dynamic_cast<CChartSeriesQt*>(
        window->FindSeries(("v(out)[" + std::to_string(k) + "]").c_str()));
    ASSERT_NE(series, nullptr);
    const double expected = 1.0 - std::exp(-1.0 / (k + 1));
    EXPECT_NEAR(At1ms(*series), expected, expected * 0.005);
  }

  // Grouped again, the family's line deletes all three.
  Check(editor->CheckBoxGroupSignals);
  Select(editor->ListBoxGraphPlots, "v(out)[*]");
  QTest::mouseClick(editor->LMDButton4, Qt::LeftButton);
  EXPECT_TRUE(FamilySeries().empty());
}

// The sweep's graph as the run leaves it: "Graph Signals" lists each curve of the families by
// its run, not the bare v(in) and v(out) the families were made for, and no two curves share a
// colour.
TEST_F(PlotFamilyRuns, GraphSignalsListsTheRunsCurvesEachInAColourOfItsOwn) {
  TEditPlotsForm* editor = OpenPlotList();
  ASSERT_NE(editor, nullptr);
  ASSERT_FALSE(editor->CheckBoxGroupSignals->isChecked());
  const std::vector<std::string> lines = Lines(editor->ListBoxGraphPlots);
  EXPECT_EQ(lines, (std::vector<std::string>{"v(out)[0]", "v(in)[0]", "v(out)[1]", "v(in)[1]",
                                             "v(out)[2]", "v(in)[2]"}))
      << ::testing::PrintToString(lines);
  Check(editor->CheckBoxGroupSignals);
  EXPECT_EQ(Lines(editor->ListBoxGraphPlots), (std::vector<std::string>{"v(out)[*]", "v(in)[*]"}));

  std::vector<zantrax::ColorRef> colours;
  zantrax::charts::CChart* chart = window->CurrentChart();
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    const CChartSeriesQt* series = chart->Series(i);
    if (!series->Active()) continue;
    SCOPED_TRACE(series->title.toStdString());
    EXPECT_EQ(std::count(colours.begin(), colours.end(), series->GetColor()), 0);
    colours.push_back(series->GetColor());
  }
  EXPECT_EQ(colours.size(), 6u);
}

}  // namespace
}  // namespace zxtest
