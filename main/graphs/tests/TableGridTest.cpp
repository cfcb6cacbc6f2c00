// The table content: the merge of plots by index value, appending, listings, cell writes and
// the data table text.
#include <initializer_list>

#include "GraphTestSupport.h"
#include "zantrax/graphs/TableGrid.h"
#include "zantrax/results/ShowData.h"

namespace zxtest {
namespace {

using zantrax::TableFiller;
using zantrax::TableGrid;

// Builds small graphs of index signals and plots, fills a TableGrid from them and compares the
// result mostly as tab-joined text. A test adds its index and plots first and then calls the
// filler, which keeps the last line and index value between calls so that Append can go on from
// there.
class TableFillTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    graph = new CGraphDoc;
    graph->SetGraphType(CGraphDoc::kTable);
    // The expected texts rest on these two settings: three digits after the point and a scale
    // letter, so 0.5 reads +500.000m and -1000 reads -1.000k, while zero reads plain 0.0.
    graph->m_sigDigits = 3;
    graph->m_numberFormat = 1;
  }
  void TearDown() override {
    for (TQVSignal* s : held) s->Release();
    graph->Release();
    GraphWorld::TearDown();
  }
  // An index signal of those values; held by the test.
  TQVSignal* Index(std::string_view title, std::initializer_list<double> values) {
    auto* s = new TQVSignal(CString(title), CString(title));
    for (double v : values) s->AddReal(v);
    s->SetXAxis(true);
    s->IsPrimitive = 1;
    s->Retain();
    held.push_back(s);
    return s;
  }
  // A plot of those values over index (none: no index signal), added to the graph.
  TQVSignal* Plot(std::string_view title, TQVSignal* index, std::initializer_list<double> values) {
    auto* s = new TQVSignal(CString(title), CString(title));
    for (double v : values) s->AddReal(v);
    s->IsPrimitive = 1;
    // The plot refers to its index signal both by pointer and by full title. The index itself is
    // not added to the graph here; that takes a call of AddIndex.
    if (index) {
      s->SetIndexSignal(index);
      s->indexname = index->GetFullTitle();
    }
    s->Retain();
    // Callers get the pointer AddSignal returns, not s, so later changes to samples are made on
    // the graph's plot.
    TQVSignal* plot = graph->AddSignal(s, CString(title), false, false, false);
    s->Release();
    return plot;
  }
  void AddIndex(TQVSignal* index) {
    // Tests may add samples to their held index afterwards and expect the graph to see them, as
    // the append test does.
    graph->AddSignal(index, index->GetFullTitle(), true, false, false);
  }
  // The grid's lines as tab-joined texts.
  std::vector<CString> Lines() const { return grid.RowTexts(false); }

  CGraphDoc* graph = nullptr;
  std::vector<TQVSignal*> held;
  TableGrid grid;
  TableFiller filler;
};

TEST_F(TableFillTest, PlotsOnTwoIndexVectorsMergeByIndexValueWithEmptyCellsWhereOneLacksIt) {
  TQVSignal* time = Index("time", {0, 1e-3, 2e-3});
  TQVSignal* time2 = Index("time2", {0, 2e-3});
  AddIndex(time);
  Plot("v(1)", time, {1, 2, 3});
  Plot("v(2)", time, {-1, -2, -3});
  Plot("v(3)", time2, {0.5, 0.25});
  filler.Fill(graph, grid);
  const std::vector<CString> lines = Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "time\tv(1)\tv(2)\tv(3)");
  EXPECT_EQ(lines[1], "0.0\t+1.000\t-1.000\t+500.000m");
  EXPECT_EQ(lines[2], "+1.000m\t+2.000\t-2.000\t");
  EXPECT_EQ(lines[3], "+2.000m\t+3.000\t-3.000\t+250.000m");
  for (std::size_t i = 4; i < lines.size(); ++i) EXPECT_EQ(lines[i], "\t\t\t") << "spare line";
  EXPECT_EQ(filler.lastLine, 3);
  EXPECT_DOUBLE_EQ(filler.lastIndexValue, 2e-3);
  EXPECT_EQ(grid.fixedLines, 1);
  EXPECT_EQ(grid.fixedSlots, 0);
}

TEST_F(TableFillTest, AnACTableStartsAtItsFirstFrequencyAndHoldsNoLineAtZero) {
  TQVSignal* frequency = Index("frequency", {10, 100});
  AddIndex(frequency);
  Plot("v(out)", frequency, {1, 0.5});
  filler.Fill(graph, grid);
  const std::vector<CString> lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "+10.000\t+1.000");
  EXPECT_EQ(lines[2], "+100.000\t+500.000m");
  // An index of zero would print as 0.0, so this scan finds a line made for it anywhere below the
  // heading, spare lines included.
  for (int line = 1; line < grid.Lines(); ++line) EXPECT_NE(grid.CellText(0, line), "0.0");
}

TEST_F(TableFillTest, AComplexPlotTakesTwoSlotsHeadedByItsRealAndImaginaryParts) {
  TQVSignal* frequency = Index("frequency", {10, 100});
  AddIndex(frequency);
  TQVSignal* out = Plot("v(out)", frequency, {1, 2});
  // The value comes first, then the sample number: the samples become 1 - 1i and 2 - 2i. Plot()
  // sets real parts only, so the imaginary ones must be written before the fill for the plot to
  // take two slots.
  out->SetImagAt(-1, 0);
  out->SetImagAt(-2, 1);
  filler.Fill(graph, grid);
  const std::vector<CString> lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "frequency\tRe(v(out))\tImag(v(out))");
  EXPECT_EQ(lines[1], "+10.000\t+1.000\t-1.000");
  EXPECT_EQ(lines[2], "+100.000\t+2.000\t-2.000");
}

TEST_F(TableFillTest, APlotWithoutAnIndexSignalShowsItsFirstValueOnEveryLine) {
  TQVSignal* time = Index("time", {0, 1e-3});
  AddIndex(time);
  Plot("v(out)", time, {1, 2});
  // With no index to match against, the second sample, 8, appears on no line.
  Plot("gain", nullptr, {7, 8});
  filler.Fill(graph, grid);
  const std::vector<CString> lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "time\tv(out)\tgain");
  EXPECT_EQ(lines[1], "0.0\t+1.000\t+7.000");
  EXPECT_EQ(lines[2], "+1.000m\t+2.000\t+7.000");
}

TEST_F(TableFillTest, APoleZeroTableHidesItsUnusedIndexPlot) {
  // The analysis kind is what sets this case apart: elsewhere the index plot heads slot 0, here
  // the hidden one takes no slot and the pole moves into its place.
  graph->m_analysisKind = 13;
  TQVSignal* unused = Index("unused", {0});
  AddIndex(unused);
  Plot("pole(1)", unused, {-1000});
  filler.Fill(graph, grid);
  EXPECT_FALSE(graph->GetIndexSignal()->display);
  const std::vector<CString> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "pole(1)");
  EXPECT_EQ(lines[1], "-1.000k");
}

TEST_F(TableFillTest, ScientificFormatAndNoDocumentAndNoSignals) {
  TQVSignal* time = Index("time", {0, 1e-3});
  AddIndex(time);
  Plot("v(out)", time, {0, 0.5});
  graph->m_numberFormat = 0;
  filler.Fill(graph, grid);
  EXPECT_EQ(grid.CellText(1, 2), "+5.000e-01");
  // The grid still holds the previous table, so the size of 1 by 1 shows that a fill without a
  // document discards it. A document without signals gives two lines instead.
  filler.Fill(nullptr, grid);
  EXPECT_EQ(grid.Lines(), 1);
  EXPECT_EQ(grid.Slots(), 1);
  auto* empty = new CGraphDoc;
  filler.Fill(empty, grid);
  EXPECT_EQ(grid.Lines(), 2);
  EXPECT_EQ(grid.Slots(), 1);
  empty->Release();
}

TEST_F(TableFillTest, TheDataTableTextHasTabsAndLineFeedsOnlyAndNoFinalLineFeed) {
  TQVSignal* time = Index("time", {0, 1e-3});
  AddIndex(time);
  Plot("v(out)", time, {0, 0.5});
  filler.Fill(graph, grid);
  // The text ends with the last index value, so no spare line of the grid may reach it.
  EXPECT_EQ(grid.FileText(), "time\tv(out)\n0.0\t0.0\n+1.000m\t+500.000m");
  // The transposed rows are the slots; the file stays one line per index value.
  const std::vector<CString> rows = grid.RowTexts(true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "time\t0.0\t+1.000m");
}

TEST_F(TableFillTest, AppendingAfterTwoMorePointsAddsTwoLinesAndKeepsTheHeadings) {
  TQVSignal* time = Index("time", {0, 1e-3});
  AddIndex(time);
  TQVSignal* out = Plot("v(out)", time, {0, 0.5});
  // Before a fill the append fills and answers false.
  EXPECT_FALSE(filler.Append(graph, grid));
  EXPECT_EQ(filler.lastLine, 2);
  // Index and plot both grow before the append, since a new line needs a value from each.
  for (double t : {2e-3, 3e-3}) time->AddReal(t);
  for (double v : {0.75, 0.875}) out->AddReal(v);
  // True means lines were added to the existing table. False covers two cases, a full fill as
  // above and nothing new as below.
  EXPECT_TRUE(filler.Append(graph, grid));
  const std::vector<CString> lines = Lines();
  // One heading, two old lines and two new ones, with no spare lines left at the end.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "time\tv(out)");
  EXPECT_EQ(lines[2], "+1.000m\t+500.000m") << "the last line is written again, whole";
  EXPECT_EQ(lines[3], "+2.000m\t+750.000m");
  EXPECT_EQ(lines[4], "+3.000m\t+875.000m");
  EXPECT_FALSE(filler.Append(graph, grid)) << "nothing new";
  EXPECT_EQ(grid.Lines(), 5);
}

TEST_F(TableFillTest, CellWritesWidenTheGridAndRemovingASlotMovesTheLaterOnesBack) {
  grid.SetLines(3);
  // Slot 2 needs three slots, so the write widens the grid to exactly that.
  grid.SetText(2, 1, "x");
  EXPECT_EQ(grid.Slots(), 3);
  grid.SetNumber(1, 1, 2.5);
  grid.SetText(5, 7, "beyond the lines");
  EXPECT_EQ(grid.Lines(), 3) << "lines are never grown by a cell write";
  // Takes the 2.5 away with its slot, and x moves from slot 2 to slot 1.
  grid.RemoveSlot(1);
  EXPECT_EQ(grid.Slots(), 5);
  EXPECT_EQ(grid.CellText(1, 1), "x");
  // A slot past the end is ignored.
  grid.RemoveSlot(9);
  EXPECT_EQ(grid.Slots(), 5);
}

TEST_F(TableFillTest, AListingGivesAGroupNameHeadingAndItemLinesWithAnEmptyLineBetweenGroups) {
  auto* results = new CSimResParent(17, 0, 0, nullptr, nullptr);
  results->Retain();
  auto* listing = new zantrax::CShowData;
  zantrax::CDeviceTypeData* resistors =
      listing->AddType(zantrax::CDeviceTypeData::kDeviceType, "Resistor");
  resistors->AddDevice("r1")->AddProperty("resistance", "1k");
  listing->AddType(zantrax::CDeviceTypeData::kDeviceType, "Capacitor")
      ->AddDevice("c1")
      ->AddProperty("capacitance", "1u");
  // The listing reaches the filler through the results document; the graph itself has no signals
  // in this test.
  results->GetSimResult()->m_listing = listing;
  graph->SetSimResParent(results);
  filler.Fill(graph, grid);
  const std::vector<CString> lines = Lines();
  // Two groups of three lines each and one empty line between them: 3 + 1 + 3.
  ASSERT_EQ(lines.size(), 7u);
  // The listing is two slots wide, so a group line ends in a tab for its empty second cell.
  EXPECT_EQ(lines[0], "Resistor\t");
  EXPECT_EQ(lines[1], "Name\tresistance");
  EXPECT_EQ(lines[2], "r1\t1k");
  EXPECT_EQ(lines[3], "\t");
  EXPECT_EQ(lines[4], "Capacitor\t");
  EXPECT_EQ(lines[6], "c1\t1u");
  // Each group brings its own headings further down, so no line is fixed at the top as in a table
  // of plots.
  EXPECT_EQ(grid.fixedLines, 0);
  // The link is cut while results is still held, because graph is released only in TearDown.
  graph->SetSimResParent(nullptr);
  results->Release();
}

}  // namespace
}  // namespace zxtest
