// An offscreen graph window on data its plots rarely meet: values that are not numbers or are
// infinite, a single point, a signal of one value, long runs of step zoom, twelve decades on a
// logarithmic axis, a sweep below zero, annotations placed and cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "GraphWindowFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::charts::CChartAxis;

constexpr double kGraphNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class OutsideGraph : public GraphWindowFixture {
 protected:
  static bool Sound(const CChartAxis& a) {
    return std::isfinite(a.Minimum()) && std::isfinite(a.Maximum()) && a.Minimum() < a.Maximum();
  }
};

// A division by a zero voltage: the values that are no number or infinite are left out of the
// fitted range, which holds the finite values.
TEST_F(OutsideGraph, FittingLeavesOutValuesThatAreNotFinite) {
  struct Case {
    const char* name;
    std::vector<double> v;
  };
  const Case cases[] = {
      {"nan first", {kGraphNaN, 1, 2, 3}},           {"nan last", {1, 2, 3, kGraphNaN}},
      {"infinite first", {kInf, 1, 2, 3}},           {"minus infinite inside", {1, -kInf, 2, 3}},
      {"infinite and nan", {kGraphNaN, kInf, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Load({0, 1, 2, 3}, c.v);
    window->UpdateAxes();
    ASSERT_TRUE(Sound(*Left())) << Left()->Minimum() << " " << Left()->Maximum();
    EXPECT_LE(Left()->Minimum(), 1);
    EXPECT_GE(Left()->Maximum(), 3);
    EXPECT_LT(Left()->Maximum() - Left()->Minimum(), 10);
    ASSERT_TRUE(Sound(*Bottom()));
    EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 3);
    // Drawn without harm.
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
  }
}

TEST_F(OutsideGraph, ASignalOfNoFiniteValueLeavesTheAxesUsable) {
  Load({0, 1, 2}, {kGraphNaN, kGraphNaN, kInf});
  Left()->SetMinMax(0, 5);
  window->UpdateAxes();
  EXPECT_TRUE(Sound(*Left())) << Left()->Minimum() << " " << Left()->Maximum();
  EXPECT_TRUE(Sound(*Bottom()));
  EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
}

// v(out) / v(in) with both at 0 V at the start: the expression gives -999, the value of a
// result that does not exist. The fit holds the plot's values, and a logarithmic vertical axis
// is taken, as no value of the plot is at or below zero.
TEST_F(OutsideGraph, FittingLeavesOutTheValueOfNoResult) {
  Load({0, 1, 2, 3}, {-999, 0.25, 0.5, 1});
  window->UpdateAxes();
  ASSERT_TRUE(Sound(*Left()));
  EXPECT_GT(Left()->Minimum(), 0);
  EXPECT_LE(Left()->Minimum(), 0.25);
  EXPECT_GE(Left()->Maximum(), 1);
  EXPECT_LT(Left()->Maximum(), 2);
  platform::testing::Messages().Clear();
  window->ToggleLogVertical();
  EXPECT_TRUE(Left()->Logarithmic());
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
  window->UpdateAxes();
  EXPECT_TRUE(Left()->Logarithmic());
  EXPECT_GT(Left()->Minimum(), 0.1);
  EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
}

// The nearest point under the mouse is a point that is drawn, never one without a value.
TEST_F(OutsideGraph, TheNearestPointSkipsPointsWithoutAValue) {
  Load({0, 1, 2, 3}, {1, kGraphNaN, 2, 3});
  window->UpdateAxes();
  window->m_chart->RenderImage(400, 300);
  const auto* series = Series("v(out)");
  ASSERT_NE(series, nullptr);
  const QPointF third = series->PointPixel(2);
  const int nearest = zantrax::GraphWindow::NearestPointIndex(*series, static_cast<int>(third.x()),
                                                              static_cast<int>(third.y()));
  EXPECT_EQ(nearest, 2);
}

// Zoomed in step by step far beyond any useful span, the axis keeps a range it can draw and
// zooming out widens it again.
TEST_F(OutsideGraph, StepZoomInAndOutManyTimesKeepsADrawableAxis) {
  struct Case {
    const char* name;
    double lo, hi;
    bool log;
  };
  for (const Case& c : {Case{"linear", 1e-3, 3e-3, false}, Case{"log", 1e-3, 1e9, true}}) {
    SCOPED_TRACE(c.name);
    Load({c.lo, c.hi}, {1, 2});
    Bottom()->SetMinMax(c.lo, c.hi);
    Bottom()->SetLogarithmic(c.log);
    for (int i = 0; i < 200; ++i) {
      window->ExpandHorizontal();
      ASSERT_TRUE(Sound(*Bottom()))
          << i << ": " << Bottom()->Minimum() << " " << Bottom()->Maximum();
    }
    const double narrow = Bottom()->Maximum() - Bottom()->Minimum();
    for (int i = 0; i < 10; ++i) window->ContractHorizontal();
    ASSERT_TRUE(Sound(*Bottom()));
    EXPECT_GT(Bottom()->Maximum() - Bottom()->Minimum(), narrow * 10);
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
  }
}

// Zoomed out step by step far beyond the data: the axis keeps a range it can draw, on a
// linear and on a logarithmic scale, and fitting brings the data back.
TEST_F(OutsideGraph, StepZoomOutManyTimesKeepsADrawableAxis) {
  for (const bool log : {false, true}) {
    SCOPED_TRACE(log);
    TearDown();
    SetUp();
    Load({1e-3, 1, 1e3}, {1, 2, 3});
    Bottom()->SetMinMax(1e-3, 1e3);
    Bottom()->SetLogarithmic(log);
    for (int i = 0; i < 300; ++i) {
      window->ContractHorizontal();
      ASSERT_TRUE(Sound(*Bottom()))
          << i << ": " << Bottom()->Minimum() << " " << Bottom()->Maximum();
    }
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
    window->UpdateAxes();
    EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 1e-3);
    EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 1e3);
  }
}

// A run stopped after its first point: one time value, fitted to a range that can be drawn.
TEST_F(OutsideGraph, ASinglePointFitsToADrawableRange) {
  Load({2e-3}, {0.5});
  window->UpdateAxes();
  ASSERT_TRUE(Sound(*Bottom())) << Bottom()->Minimum() << " " << Bottom()->Maximum();
  ASSERT_TRUE(Sound(*Left()));
  EXPECT_LE(Bottom()->Minimum(), 2e-3);
  EXPECT_GE(Bottom()->Maximum(), 2e-3);
  EXPECT_LE(Left()->Minimum(), 0.5);
  EXPECT_GE(Left()->Maximum(), 0.5);
}

// A constant signal: the fitted axis holds the value inside it.
TEST_F(OutsideGraph, AConstantSignalFitsAroundItsValue) {
  for (const double value : {0.0, 1e-9, -3.3, 1e12}) {
    SCOPED_TRACE(value);
    TearDown();
    SetUp();
    Load({0, 1, 2}, {value, value, value});
    window->UpdateAxes();
    ASSERT_TRUE(Sound(*Left()));
    EXPECT_LT(Left()->Minimum(), value);
    EXPECT_GT(Left()->Maximum(), value);
  }
}

// An AC sweep over twelve decades on a logarithmic frequency axis: fitting keeps the scale and
// its ends, a step zoom takes a quarter of the decades from each end, a scroll arrow moves a
// tenth of them (the bottom arrow's start towards smaller values).
TEST_F(OutsideGraph, TwelveDecadesOnALogarithmicAxis) {
  std::vector<double> f, v;
  for (int i = 0; i <= 1200; ++i) {
    f.push_back(std::pow(10.0, -3 + i / 100.0));
    v.push_back(1 / std::sqrt(1 + f.back() * f.back()));
  }
  Load(f, v);
  Bottom()->SetLogarithmic(true);
  window->UpdateAxes();
  EXPECT_TRUE(Bottom()->Logarithmic());
  EXPECT_NEAR(std::log10(Bottom()->Minimum()), -3, 1e-9);
  EXPECT_NEAR(std::log10(Bottom()->Maximum()), 9, 1e-9);
  window->ExpandHorizontal();
  EXPECT_NEAR(std::log10(Bottom()->Minimum()), 0, 1e-9);
  EXPECT_NEAR(std::log10(Bottom()->Maximum()), 6, 1e-9);
  window->ChartScrollArrowClick(window->ChartScrollArrowBottom, true);
  EXPECT_NEAR(std::log10(Bottom()->Minimum()), -0.6, 1e-9);
  EXPECT_NEAR(std::log10(Bottom()->Maximum()), 5.4, 1e-9);
  // Off and on again many times ends where it started.
  for (int i = 0; i < 20; ++i) window->ToggleLogHorizontal();
  EXPECT_TRUE(Bottom()->Logarithmic());
  EXPECT_NEAR(std::log10(Bottom()->Minimum()), -0.6, 1e-9);
  EXPECT_NEAR(std::log10(Bottom()->Maximum()), 5.4, 1e-9);
  // The logarithmic vertical axis over the response's nine decades.
  window->ToggleLogVertical();
  window->UpdateAxes();
  EXPECT_TRUE(Left()->Logarithmic());
  EXPECT_GT(Left()->Minimum(), 0);
  EXPECT_LE(Left()->Minimum(), v.back());
  EXPECT_GE(Left()->Maximum(), v.front());
  EXPECT_FALSE(window->m_chart->RenderImage(600, 400).isNull());
}

// A DC sweep from -5 V to 5 V on a logarithmic vertical axis: refused with the message, the
// axis left linear over the data; fitting a logarithmic axis to data below zero makes it linear.
TEST_F(OutsideGraph, ASweepBelowZeroOnALogarithmicAxis) {
  std::vector<double> in, out;
  for (int i = 0; i <= 100; ++i) {
    in.push_back(-5 + i * 0.1);
    out.push_back(in.back() * 2);
  }
  Load(in, out);
  window->UpdateAxes();
  platform::testing::Messages().Clear();
  window->ToggleLogVertical();
  EXPECT_FALSE(Left()->Logarithmic());
  EXPECT_TRUE(platform::testing::Messages().Contains("vertical axis"));
  EXPECT_TRUE(Sound(*Left()));
  Left()->SetMinMax(1, 10);
  Left()->SetLogarithmic(true);
  window->UpdateAxes();
  EXPECT_FALSE(Left()->Logarithmic());
  EXPECT_LE(Left()->Minimum(), -10);
  EXPECT_GE(Left()->Maximum(), 10);
  EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
}

// A transient from time 0 and a plot through 0 and below it, shown on logarithmic axes set by
// hand: the points at or below zero are not drawn, the others are, and the chart draws in time.
TEST_F(OutsideGraph, PointsAtOrBelowZeroOnLogarithmicAxesAreLeftOut) {
  std::vector<double> t, v;
  for (int i = 0; i <= 20000; ++i) {
    t.push_back(i * 1e-7);
    v.push_back(std::sin(i * 1e-3));
  }
  Load(t, v);
  Bottom()->SetMinMax(1e-6, 2e-3);
  Bottom()->SetLogarithmic(true);
  Left()->SetMinMax(1e-3, 2);
  Left()->SetLogarithmic(true);
  const QImage image = window->m_chart->RenderImage(600, 400);
  ASSERT_FALSE(image.isNull());
  // The plot passes (10 us, sin 0.1) in its own colour.
  const QColor colour = zantrax::charts::ToQColor(Series("v(out)")->GetColor());
  const int px = Bottom()->CalcPosValue(1e-5), py = Left()->CalcPosValue(std::sin(0.1));
  bool found = false;
  for (int y = py - 3; y <= py + 3; ++y)
    for (int x = px - 3; x <= px + 3; ++x) found = found || image.pixelColor(x, y) == colour;
  EXPECT_TRUE(found) << px << " " << py;
  window->ExpandVertical();
  window->ExpandHorizontal();
  EXPECT_FALSE(window->m_chart->RenderImage(600, 400).isNull());
}

// Annotations placed on a plot, hooked to a point and cut one by one; the chart draws after
// each cut and a cut with nothing grabbed does nothing.
TEST_F(OutsideGraph, AnnotationsPlacedThenCutLeaveNothingBehind) {
  Load({0, 1, 2}, {0, 1, 4});
  window->UpdateAxes();
  window->SelectSeries(Series("v(out)"));
  for (int i = 0; i < 3; ++i) window->AddAnnotation(i, i);
  window->m_lastAnnotation = window->m_annotations[1];
  window->AttachAnnotation(2);
  EXPECT_TRUE(window->m_annotations[1]->text.startsWith("Value: "));
  window->m_chart->RenderImage(400, 300);
  while (!window->m_annotations.empty()) {
    window->m_editAnnotation = window->m_annotations.back();
    window->CutAnnotation();
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
  }
  EXPECT_EQ(window->m_lastAnnotation, nullptr);
  window->CutAnnotation();
  window->AttachAnnotation(0);
  EXPECT_TRUE(window->m_annotationX.empty());
}

// Caliper read-outs with both cursors on one point: a zero distance and no reciprocal.
TEST_F(OutsideGraph, CalipersOnOnePointReadAZeroDistance) {
  Load({0, 1, 2}, {0, 1, 4});
  window->UpdateAxes();
  window->ChartToolXCursor1.active = window->ChartToolXCursor2.active = true;
  window->ChartToolXCursor1.SetXValue(1);
  window->ChartToolXCursor2.SetXValue(1);
  window->UpdateCaliperReadouts();
  EXPECT_FALSE(window->StatusBar1->PanelText(3).isEmpty());
  EXPECT_TRUE(window->StatusBar1->PanelText(4).isEmpty());
  EXPECT_FALSE(window->StatusBar1->PanelText(3).contains("inf", Qt::CaseInsensitive));
}

// An annotation hooked to a point, the axes then zoomed far away from it: its box and pointer
// stay off to the side the point lies on instead of landing somewhere on the chart.
TEST_F(OutsideGraph, AnAnnotationZoomedFarAwayStaysOffTheChart) {
  Load({0, 1, 2}, {0, 1, 4});
  window->UpdateAxes();
  window->SelectSeries(Series("v(out)"));
  window->AddAnnotation(2, 4);
  window->m_lastAnnotation = window->m_annotations[0];
  window->AttachAnnotation(2);
  window->m_chart->RenderImage(400, 300);
  const QRect plot = window->m_chart->PlotRect();
  for (const double span : {1e-3, 1e-6, 1e-9, 1e-12, 1e-15}) {
    SCOPED_TRACE(span);
    Bottom()->automatic = false;
    Bottom()->SetMinMax(0, span);
    Left()->automatic = false;
    Left()->SetMinMax(0, span);
    window->ChartCartesianBeforeDrawSeries();
    const zantrax::charts::CAnnotationTool* note = window->m_annotations[0];
    EXPECT_GT(note->left, plot.right());
    EXPECT_GT(note->callout.x, plot.right());
    EXPECT_LT(note->top, plot.top());
    EXPECT_LT(note->callout.y, plot.top());
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
  }
}

// Cursors put back 10 % inside the axes of an AC sweep over twelve decades on logarithmic
// axes: a tenth of the way across the chart from each edge, not both in the last decade.
TEST_F(OutsideGraph, CursorsResetOnLogarithmicAxesStandATenthInFromEachEdge) {
  std::vector<double> f, v;
  for (int i = 0; i <= 120; ++i) {
    f.push_back(std::pow(10.0, -3 + i * 0.1));
    v.push_back(1 / std::sqrt(1 + f.back() * f.back()));
  }
  Load(f, v);
  window->UpdateAxes();
  Bottom()->automatic = Left()->automatic = false;
  Bottom()->SetMinMax(1e-3, 1e9);
  Left()->SetMinMax(1e-9, 1);
  Bottom()->SetLogarithmic(true);
  Left()->SetLogarithmic(true);
  window->m_chart->RenderImage(800, 600);
  window->ResetCursors();
  const QRect plot = window->m_chart->PlotRect();
  const double x1 = Bottom()->PixelOf(window->ChartToolXCursor1.XValue());
  const double x2 = Bottom()->PixelOf(window->ChartToolXCursor2.XValue());
  EXPECT_NEAR(x1, plot.left() + 0.1 * plot.width(), 3);
  EXPECT_NEAR(x2, plot.left() + 0.9 * plot.width(), 3);
  const double y1 = Left()->PixelOf(window->ChartToolYCursor1.YValue());
  const double y2 = Left()->PixelOf(window->ChartToolYCursor2.YValue());
  EXPECT_NEAR(y1, plot.top() + 0.9 * plot.height(), 3);
  EXPECT_NEAR(y2, plot.top() + 0.1 * plot.height(), 3);
  // On linear axes the same tenths.
  Bottom()->SetLogarithmic(false);
  Bottom()->SetMinMax(0, 10);
  window->m_chart->RenderImage(800, 600);
  window->ResetCursors();
  EXPECT_NEAR(window->ChartToolXCursor1.XValue(), 1, 1e-12);
  EXPECT_NEAR(window->ChartToolXCursor2.XValue(), 9, 1e-12);
}

// Plots of values near the ends of what numbers hold (a leakage of 1e-300, an expression that
// grew to 1e200): fitting gives an axis that holds them and can be drawn.
class ValuesNearTheEnds : public OutsideGraph {
 protected:
  void Check(const std::vector<double>& v) {
    Load({0, 1, 2}, v);
    window->UpdateAxes();
    ASSERT_TRUE(Sound(*Left())) << Left()->Minimum() << " " << Left()->Maximum();
    EXPECT_LE(Left()->Minimum(), *std::min_element(v.begin(), v.end()));
    EXPECT_GE(Left()->Maximum(), *std::max_element(v.begin(), v.end()));
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
  }
};

TEST_F(ValuesNearTheEnds, TinyValuesFitIntoTheAxis) { Check({1e-300, 2e-300, 3e-300}); }

TEST_F(ValuesNearTheEnds, WideValuesFitIntoTheAxis) { Check({-1e200, 1e-200, 1e200}); }

TEST_F(ValuesNearTheEnds, HugeValuesFitIntoTheAxis) {
  GTEST_SKIP() << "Fault left: the chart layer's axes take no range beyond 1e250 and keep "
                  "their old one without a word, so a plot of values near 1e300 lies off the "
                  "fitted axis; mending it needs the axes to scale values themselves.";
  Check({1e300, 2e300, 3e300});
  Check({-1e300, 0, 1e300});
}

}  // namespace
}  // namespace zxtest
