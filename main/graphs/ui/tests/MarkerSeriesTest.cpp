// The marker series of the selected series on an offscreen graph window, and the marker
// positions and derived titles they rest on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include <vector>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/SeriesMarkers.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "GraphWindowFixture.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::CString;
using zantrax::GraphWindow;
using zantrax::MarkerKind;
using zantrax::MarkerPoints;
using zantrax::charts::CChartSeriesQt;

// An end point counts when it beats its one neighbour, and a flat top does not count. In {3, 1, 2,
// 5, 5, 4} the maximum is index 0 (3 over 1), neither 5 beats the other, and the minima are index
// 1 and the last point, 4 under 5. A zero crossing is a sample that is exactly 0, or the last
// sample before the sign changes: {-1, 0, 2, -3} gives 1 for the 0 and 2 for the step from 2 to
// -3. A lone point has no neighbour, so it is no extremum, but a lone 0 is still a crossing.
TEST(SeriesMarkers, PositionsOfMaximaMinimaAndZeroCrossings) {
  const struct {
    MarkerKind kind;
    std::vector<double> y;
    std::vector<int> points;
  } cases[] = {
      {MarkerKind::Maxima, {3, 1, 2, 5, 5, 4}, {0}},
      {MarkerKind::Minima, {3, 1, 2, 5, 5, 4}, {1, 5}},
      {MarkerKind::ZeroCrossings, {-1, 0, 2, -3}, {1, 2}},
      {MarkerKind::ZeroCrossings, {0}, {0}},
      {MarkerKind::ZeroCrossings, {1}, {}},
      {MarkerKind::Maxima, {7}, {}},
      {MarkerKind::Minima, {7}, {}},
      {MarkerKind::Maxima, {}, {}},
      {MarkerKind::Maxima, {1, 2}, {1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MarkerPoints(c.kind, c.y), c.points)
        << static_cast<int>(c.kind) << " of " << c.y.size() << " points";
}

// The hyphen belongs to the suffix, so "-max" with nothing before it is derived while "max" is
// not. Upper case "-MAX" does not match, which leaves such a title to an ordinary plot.
TEST(SeriesMarkers, DerivedSeriesTitlesEndInTheirSuffixCaseCounting) {
  for (const char* t : {"a-max", "-max", "x-zero", "b-comp", "b-mark", "v(out)-min"})
    EXPECT_TRUE(zantrax::IsDerivedSeriesTitle(t)) << t;
  for (const char* t : {"max", "v(out)-MAX", "v(out)", "-ma", ""})
    EXPECT_FALSE(zantrax::IsDerivedSeriesTitle(t)) << t;
}

// Select makes a series straight through the window and sets m_selectedSeries by hand. It does not
// go through SelectSeries, so pen widths and the document's selected plot name are not set by that
// assignment; tests of those call SelectSeries themselves.
class MarkerSeriesWindow : public GraphWindowFixture {
 protected:
  // A line series of the plot title with the points (i, y[i]), selected.
  CChartSeriesQt& Select(const char* title, std::vector<double> y) {
    auto* s = new zantrax::TQVSignal(title, title);
    for (double v : y) s->AddReal(v);
    // Retain and Release bracket the CreateSeries call, so this function holds its own reference
    // to the signal while the window builds the series from it.
    s->Retain();
    auto* series = dynamic_cast<CChartSeriesQt*>(window->CreateSeries(*doc, s, s));
    s->Release();
    window->m_selectedSeries = series;
    return *series;
  }
};

TEST_F(MarkerSeriesWindow, ShowMaximaTwiceBuildsThenRemovesTheMaxSeries) {
  CChartSeriesQt& source = Select("v(out)", {3, 1, 2, 5, 5, 4});
  // The same call builds the series when the plot has none and removes it when it has one, so the
  // order of the two calls below matters.
  window->ToggleMaxima();
  auto* max = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)-max"));
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(max->GetKind(), CChartSeriesQt::Kind::Point);
  // Only index 0 is marked: the two equal 5s form a flat top, which yields no maximum.
  ASSERT_EQ(max->Count(), 1);
  EXPECT_DOUBLE_EQ(max->XValue(0), 0.0);
  EXPECT_DOUBLE_EQ(max->YValue(0), 3.0);
  // The markers are scaled by the source's own vertical axis, so they lie on the curve whichever
  // axis it uses.
  EXPECT_EQ(max->VertAxis(), source.VertAxis());
  EXPECT_TRUE(GraphWindow::IsDerivedSeries(*max));
  EXPECT_FALSE(GraphWindow::IsDerivedSeries(source));

  // The selection must still be the source here. Had building the markers moved it to the marker
  // series, this call would not find the plot whose maxima it has to remove.
  window->ToggleMaxima();
  EXPECT_EQ(window->FindSeries("v(out)-max"), nullptr);
  EXPECT_EQ(window->m_selectedSeries, &source) << "the plot's own series stays selected";
}

TEST_F(MarkerSeriesWindow, MinimaAndZeroCrossingsMarkTheirPoints) {
  // Minima are the two ends, -1 under 0 at index 0 and -3 under 2 at index 3. The crossings are
  // the exact 0 at index 1 and the 2 at index 2, before the fall to -3.
  Select("v(a)", {-1, 0, 2, -3});
  window->ToggleMinima();
  window->ToggleZeroCrossings();
  auto* min = window->FindSeries("v(a)-min");
  auto* zero = window->FindSeries("v(a)-zero");
  ASSERT_NE(min, nullptr);
  ASSERT_NE(zero, nullptr);
  ASSERT_EQ(min->Count(), 2);
  EXPECT_DOUBLE_EQ(min->XValue(0), 0.0);
  EXPECT_DOUBLE_EQ(min->XValue(1), 3.0);
  ASSERT_EQ(zero->Count(), 2);
  EXPECT_DOUBLE_EQ(zero->XValue(0), 1.0);
  // The marker sits on a real sample, x = 2, and not at an interpolated place between 2 and 3
  // where the line meets zero.
  EXPECT_DOUBLE_EQ(zero->XValue(1), 2.0);
}

TEST_F(MarkerSeriesWindow, MarkerSeriesShowTheirValuesAsMarks) {
  // The values give each kind at least one point: the maximum at index 1, minima at 0 and 3, and a
  // crossing at index 1, before the step from 1234.5 to -2. The large value also brings a
  // thousands separator into the mark's text.
  Select("v(m)", {0.5, 1234.5, -2, -3});
  window->ToggleMaxima();
  window->ToggleMinima();
  window->ToggleZeroCrossings();
  auto* max = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(m)-max"));
  ASSERT_NE(max, nullptr);
  ASSERT_EQ(max->Count(), 1);
  EXPECT_TRUE(max->marksVisible);
  EXPECT_EQ(max->MarkText(0), "1,234.5");
  for (const char* title : {"v(m)-min", "v(m)-zero"}) {
    auto* s = dynamic_cast<CChartSeriesQt*>(window->FindSeries(title));
    ASSERT_NE(s, nullptr) << title;
    ASSERT_GT(s->Count(), 0) << title;
    EXPECT_TRUE(s->marksVisible) << title;
    EXPECT_EQ(s->MarkText(0), zantrax::charts::FormatValue(s->YValue(0), s->valueFormat))
        << title << " keeps the default marks, which show the y";
  }

  // The value is drawn above the maximum: hiding the marks changes the picture there only.
  // (The zero crossing's marker sits on the same sample and shows the same value: only the
  // maximum's marks are shown.)
  for (const char* title : {"v(m)-min", "v(m)-zero"})
    dynamic_cast<CChartSeriesQt*>(window->FindSeries(title))->marksVisible = false;
  window->m_chart->resize(400, 300);
  // Both ranges are fixed so that the two pictures share one scale. The top of 2000 leaves room
  // above 1234.5 for the mark's text.
  max->HorizAxis()->SetMinMax(0, 3);
  max->VertAxis()->SetMinMax(-10, 2000);
  // Nothing but marksVisible changes between the two pictures, so every differing pixel comes from
  // the maximum's mark.
  const QImage with = window->m_chart->RenderImage(400, 300);
  max->marksVisible = false;
  const QImage without = window->m_chart->RenderImage(400, 300);
  // The positions are read after drawing, on a chart of the same size as the pictures, so they can
  // be compared with pixel rows.
  const std::vector<QPointF> at = max->DrawnPixels();
  ASSERT_EQ(at.size(), 1u);
  int changed = 0, changedBelow = 0;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) {
        ++changed;
        // Rows count downwards, so a larger y lies below the point. Two rows of slack are allowed
        // around the point itself.
        if (y > at[0].y() + 2) ++changedBelow;
      }
  EXPECT_GT(changed, 10);
  EXPECT_EQ(changedBelow, 0);
}

// The two cases differ on purpose: with no selection no series is made at all, while a hidden
// source gets its marker series without points, although {0, 2, 0} has a maximum at index 1.
TEST_F(MarkerSeriesWindow, AnInactiveSourceGetsAnEmptyMarkerSeriesAndNoSelectionNone) {
  window->ToggleMaxima();
  EXPECT_TRUE(window->SeriesTitles().empty()) << "no selected series";
  CChartSeriesQt& source = Select("v(b)", {0, 2, 0});
  source.SetActive(false);
  window->ToggleMaxima();
  ASSERT_NE(window->FindSeries("v(b)-max"), nullptr);
  EXPECT_EQ(window->FindSeries("v(b)-max")->Count(), 0);
}

TEST_F(MarkerSeriesWindow, RemoveSignalSeriesTakesTheDerivedSeriesAndKeepsThePlots) {
  Select("v(c)", {1, -1, 1});
  window->ToggleMaxima();
  window->ToggleMinima();
  window->ToggleZeroCrossings();
  // The name is given in upper case while the plot is "v(c)", so the match has to ignore case. The
  // three marker series go and the plot itself stays.
  doc->RemoveSignalSeries("V(C)");
  std::vector<CString> left = window->SeriesTitles();
  EXPECT_EQ(left, std::vector<CString>{"v(c)"});
}


// A graph window's legend has check boxes: a click on a plot's box hides the plot with its
// markers, the legend still names it, and a second click shows both again.
TEST_F(MarkerSeriesWindow, TheLegendCheckBoxHidesAndShowsAPlotWithItsMarkers) {
  // The second plot is the control: it must stay active through both clicks, which shows that a
  // click reaches only its own entry.
  Select("v(in)", {0, 1, 0, 1});
  CChartSeriesQt& out = Select("v(out)", {3, 1, 2, 5, 5, 4});
  window->ToggleMaxima();
  auto* max = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(out)-max"));
  ASSERT_NE(max, nullptr);
  zantrax::charts::CChart* chart = window->m_chart;
  ASSERT_TRUE(chart->legendCheckBoxes) << "a graph window's legend has check boxes";
  chart->legendVisible = true;
  // The legend's boxes have places only once the window has been laid out and the chart drawn, so
  // the window is sized, shown and replotted before a box is asked for.
  window->resize(700, 500);
  window->show();
  QApplication::processEvents();
  chart->Replot();
  const std::vector<QString> names{"v(in)", "v(out)"};
  ASSERT_EQ(chart->LegendNames(), names) << "a marker series has no entry";
  // The value is the state expected after each click: the first pass hides the plot, the second
  // shows it again.
  for (bool shown : {false, true}) {
    // Entry 1 is "v(out)" in the order checked above. The box is fetched anew in each pass because
    // the chart has been replotted since the last click.
    const QRect box = chart->LegendCheckBox(1);
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(chart->PlotArea(), Qt::LeftButton, {}, box.center());
    QApplication::processEvents();
    chart->Replot();
    EXPECT_EQ(out.Active(), shown);
    EXPECT_EQ(max->Active(), shown) << "the markers follow their plot";
    EXPECT_TRUE(dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(in)"))->Active());
    // The hidden plot keeps its entry; without it there would be no box left to click for showing
    // it again.
    EXPECT_EQ(chart->LegendNames(), names);
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

using SelectionWindow = MarkerSeriesWindow;

TEST_F(SelectionWindow, SelectingGivesTheHighlightWidthAndSetsThePreviousBack) {
  doc->m_highlightWidth = 4;
  CChartSeriesQt& a = Select("v(a)", {1, 2});
  CChartSeriesQt& b = Select("v(b)", {3, 4});
  // Select left b selected without a highlight. Clearing it makes the first SelectSeries start
  // with no previous series to set back.
  window->m_selectedSeries = nullptr;
  window->SelectSeries(&a);
  EXPECT_EQ(a.penWidth, 4);
  window->SelectSeries(&b);
  // Selecting b returns a to the normal width of 1, so at most one of the two is drawn thick.
  EXPECT_EQ(a.penWidth, 1);
  EXPECT_EQ(b.penWidth, 4);
  // SelectSeries also records the choice in the document, by title, and takes the series' vertical
  // axis as the selected axis.
  EXPECT_EQ(doc->m_selectedPlotName, "v(b)");
  EXPECT_EQ(window->m_selectedAxis, b.VertAxis());
  window->ToggleMaxima();
  // The chart now holds three series, but the marker series is of the Point kind and is left out
  // of the count.
  EXPECT_EQ(window->CountLineSeries(), 2) << "marker series are point series";
}

TEST_F(SelectionWindow, WithOneLineSeriesTheHighlightTurnsOff) {
  // A highlight tells one line from others, so with a single line UpdateHighlight clears the flag
  // itself and leaves the normal width.
  CChartSeriesQt& a = Select("v(a)", {1, 2});
  window->m_highlightSelection = true;
  window->UpdateHighlight();
  EXPECT_FALSE(window->m_highlightSelection);
  EXPECT_EQ(a.penWidth, 1);
}

TEST_F(SelectionWindow, ZoomToSelectionFitsTheVerticalAxis) {
  // A flat curve has no span to take a margin from, so the range is one unit either side of the
  // value: 2 gives 1 to 3.
  CChartSeriesQt& flat = Select("v(a)", {2, 2, 2});
  window->m_zoomToSelection = true;
  window->FitVerticalAxis();
  EXPECT_FALSE(flat.VertAxis()->automatic);
  EXPECT_DOUBLE_EQ(flat.VertAxis()->Minimum(), 1.0);
  EXPECT_DOUBLE_EQ(flat.VertAxis()->Maximum(), 3.0);

  // With a real span the margin is a tenth of it on each side: 0 to 10 spans 10, giving -1 to 11.
  CChartSeriesQt& ramp = Select("v(b)", {0, 10});
  window->FitVerticalAxis();
  EXPECT_DOUBLE_EQ(ramp.VertAxis()->Minimum(), -1.0);
  EXPECT_DOUBLE_EQ(ramp.VertAxis()->Maximum(), 11.0);

  // A logarithmic axis keeps its range for a series that reaches 0.
  ramp.VertAxis()->SetLogarithmic(true);
  // Zero has no logarithm, so the series' lowest value cannot set the range. The values given here
  // differ from the fitted ones, which shows that the call left them alone.
  ramp.VertAxis()->SetMinMax(0.5, 20);
  window->FitVerticalAxis();
  EXPECT_DOUBLE_EQ(ramp.VertAxis()->Minimum(), 0.5);
  EXPECT_DOUBLE_EQ(ramp.VertAxis()->Maximum(), 20.0);
}

TEST_F(SelectionWindow, ARemovedSelectedSeriesLeavesNoSelectionBehind) {
  Select("v(a)", {1, 2});
  CChartSeriesQt& b = Select("v(b)", {1, 2});
  // Removing the series has to clear the selection too, or the calls below would work on a pointer
  // to a series that is gone.
  window->RemoveSeries(&b);
  EXPECT_EQ(window->m_selectedSeries, nullptr);
  window->m_highlightSelection = true;
  window->UpdateHighlight();
  // With nothing selected the highlight, the markers and the fit do nothing, so the remaining plot
  // is still the only title.
  window->ToggleMaxima();
  window->m_zoomToSelection = true;
  window->FitVerticalAxis();
  EXPECT_EQ(window->SeriesTitles(), std::vector<CString>{"v(a)"});
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

using PlacementWindow = MarkerSeriesWindow;

TEST_F(PlacementWindow, APlotColourCloseToTheBackWallIsReplaced) {
  const zantrax::ColorRef wall = window->BackgroundColor();
  const QColor w = window->m_chart->backWallColor;
  // A ColorRef keeps red in its lowest byte and blue in its third, so the QColor's channels are
  // put together by hand for the comparison.
  ASSERT_EQ(wall, static_cast<zantrax::ColorRef>(w.red() | (w.green() << 8) | (w.blue() << 16)));
  // 49 and 50 away on the red byte, towards the middle of the range.
  const int sign = w.red() < 128 ? 1 : -1;
  for (int distance : {49, 50}) {
    auto* s = new zantrax::TQVSignal("v(x)", "v(x)");
    s->SetColor((wall & ~0xFFu) | static_cast<zantrax::ColorRef>(w.red() + sign * distance));
    const zantrax::ColorRef before = s->GetColor();
    ASSERT_EQ(CGraphDoc::ColorDistance(before, wall), distance);
    window->ContrastPlotColor(*s);
    // Both are too faint to read on the wall: each is moved away from it.
    EXPECT_GT(CGraphDoc::ColorDistance(s->GetColor(), wall), 200) << distance;
    delete s;
  }
}

// On the default black wall with its silver grid: the table colours that read there stay; money
// green and silver, lost among the grid lines, and navy, lost on the wall, move to a table colour
// that reads there and that no curve of the chart has yet.
TEST_F(PlacementWindow, APlotColourLostOnTheWallOrAmongTheGridLinesMovesToOneThatReads) {
  window->m_chart->backWallColor = Qt::black;
  window->m_chart->LeftAxis()->grid.color = QColor(192, 192, 192);
  // The colours are written blue, green, red from the high byte down: 0x0000FF is red, 0x00FFFF
  // yellow and 0x800000 navy.
  const struct {
    zantrax::ColorRef given;
    bool stays;
  } cases[] = {{0x00FFFF, true},  {0x0000FF, true},  {0xFF00FF, true}, {0x008000, true},
               {0xC0DCC0, false}, {0xC0C0C0, false}, {0x800000, false}, {0xF0CAA6, false}};
  for (const auto& c : cases) {
    auto* s = new zantrax::TQVSignal("v(x)", "v(x)");
    s->SetColor(c.given);
    window->ContrastPlotColor(*s);
    if (c.stays) {
      EXPECT_EQ(s->GetColor(), c.given) << std::hex << c.given;
    } else {
      const auto& table = zantrax::CoreContext::Get().plotColors;
      // A replacement must come from the application's colour table, and the two distances below
      // keep it clear of both the silver grid and the black wall.
      EXPECT_NE(std::find(table.begin(), table.end(), s->GetColor()), table.end())
          << std::hex << c.given << " became " << s->GetColor();
      EXPECT_GT(CGraphDoc::ColorDistance(s->GetColor(), 0xC0C0C0), 99) << std::hex << c.given;
      EXPECT_GT(CGraphDoc::ColorDistance(s->GetColor(), 0), 250) << std::hex << c.given;
    }
    delete s;
  }
}

// A chart already drawing in every table colour that reads there (a Monte Carlo graph of many
// runs): a silver curve, which would lie hidden on a grid line, still moves, to the one such
// colour the fewest curves share.
TEST_F(PlacementWindow, ACurveInTheGridsColourMovesAlsoWhenEveryColourThatReadsIsTaken) {
  window->m_chart->backWallColor = Qt::black;
  window->m_chart->LeftAxis()->grid.color = QColor(192, 192, 192);
  const auto& table = zantrax::CoreContext::Get().plotColors;
  // The colours that read are found by asking ContrastPlotColor itself: one that comes back
  // unchanged reads on this wall and grid. The test therefore needs no copy of the rule and
  // follows changes to the table.
  std::vector<zantrax::ColorRef> reading;
  for (zantrax::ColorRef c : table) {
    const std::string title = "v(p" + std::to_string(c) + ")";
    auto* probe = new zantrax::TQVSignal(title, title);
    probe->SetColor(c);
    window->ContrastPlotColor(*probe);
    if (probe->GetColor() == c) reading.push_back(c);
    delete probe;
  }
  // At least two are needed, since with a single colour the least used one would be the only
  // choice.
  ASSERT_GE(reading.size(), 2u);
  // Every colour that reads is drawn twice, but the last once.
  int n = 0;
  // With three such colours the counts are 2, 2 and 1. The last is then the single least used one,
  // and the expected answer does not depend on how ties are settled.
  for (size_t k = 0; k < reading.size(); ++k)
    for (int copy = 0; copy < (k + 1 == reading.size() ? 1 : 2); ++copy) {
      const std::string title = "v(t" + std::to_string(n++) + ")";
      auto* t = new zantrax::TQVSignal(title, title);
      t->AddReal(1.0);
      t->SetColor(reading[k]);
      t->Retain();
      // These plots go through the document, so that the chart really holds curves in these
      // colours when the choice is made.
      ASSERT_NE(doc->AddSignal(t, title, false, false, false), nullptr);
      t->Release();
    }
  auto* s = new zantrax::TQVSignal("v(x)", "v(x)");
  s->SetColor(0xC0C0C0);
  window->ContrastPlotColor(*s);
  EXPECT_EQ(s->GetColor(), reading.back()) << std::hex << s->GetColor();
  delete s;
}

TEST_F(PlacementWindow, ASeriesTakesItsPlotsOwnColour) {
  // Plots of the document answer their series' colour once they have one.
  for (zantrax::ColorRef colour : {0x2080C0u, 0x00FF00u}) {
    const std::string title = "v(c" + std::to_string(colour) + ")";
    auto* s = new zantrax::TQVSignal(title, title);
    s->AddReal(1.0);
    s->SetColor(colour);
    s->Retain();
    zantrax::TQVSignal* plot = doc->AddSignal(s, title, false, false, false);
    s->Release();
    ASSERT_NE(plot, nullptr);
    zantrax::CChartSeries* series = window->FindSeries(title);
    ASSERT_NE(series, nullptr);
    // The colour set before the plot was added must reach the series, and the plot must still
    // answer it now that the series exists.
    EXPECT_EQ(series->GetColor(), colour);
    EXPECT_EQ(plot->GetColor(), colour);
  }
}

// Index 0 is the left axis and 1 the right. An index equal to the number of axes, one past the
// last, asks for a new custom axis.
TEST_F(PlacementWindow, TheAxisIndexPlacesTheSeries) {
  auto* chart = window->m_chart;
  CChartSeriesQt& left = Select("v(l)", {1});
  window->PlaceSeriesOnAxis(left, 0);
  EXPECT_EQ(left.VertAxis(), chart->LeftAxis());
  window->PlaceSeriesOnAxis(left, 1);
  EXPECT_EQ(left.VertAxis(), chart->RightAxis());
  const int before = chart->CustomAxisCount();
  window->PlaceSeriesOnAxis(left, chart->AxisCount());
  ASSERT_EQ(chart->CustomAxisCount(), before + 1);
  // The count has grown by one, so the new axis is the last. It takes the series' title as its
  // caption, while the horizontal axis stays the bottom one.
  EXPECT_EQ(left.VertAxis(), chart->Axis(chart->AxisCount() - 1));
  EXPECT_EQ(left.VertAxis()->titleCaption, "v(l)");
  EXPECT_EQ(left.HorizAxis(), chart->BottomAxis());
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

TEST_F(SelectionWindow, DeletingTheSelectedPlotLeavesNoSeriesToHighlight) {
  // These plots are added through the document and not by Select, because DeleteSignal works on
  // the document's own plots and has to reach the window from there.
  auto add = [this](const char* title) {
    auto* s = new zantrax::TQVSignal(title, title);
    for (double v : {1.0, 2.0, 3.0}) s->AddReal(v);
    s->Retain();
    doc->AddSignal(s, title, false, false, false);
    s->Release();
  };
  add("v(a)");
  add("v(b)");
  auto* b = dynamic_cast<CChartSeriesQt*>(window->FindSeries("v(b)"));
  ASSERT_NE(b, nullptr);
  window->SelectSeries(b);
  doc->DeleteSignal("v(b)");
  EXPECT_EQ(window->FindSeries("v(b)"), nullptr);
  EXPECT_EQ(window->m_selectedSeries, nullptr);
  // The highlight is asked for again after the deletion, when a selection left behind would make
  // both calls use the deleted series.
  window->m_highlightSelection = true;
  window->UpdateHighlight();
  window->ToggleMaxima();
  EXPECT_EQ(window->SeriesTitles(), std::vector<CString>{"v(a)"});
}

}  // namespace
}  // namespace zxtest
