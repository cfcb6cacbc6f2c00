// A new series' colour against the chart background and its vertical axis by the plot's
// axis index.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "zantrax/charts/Chart.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

namespace {

// How bright a colour looks, 0 (black) to 1 (white).
double Luminance(ColorRef c) {
  auto linear = [](int byte) {
    const double v = byte / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}

// A thin line reads on the background when the brighter of the two is at least twice as bright
// as the other (with the usual 0.05 of flare on both): yellow, aqua, lime, money green, sky
// blue, silver and white do not on white.
bool ReadsOn(ColorRef colour, ColorRef background) {
  const double a = Luminance(colour) + 0.05, b = Luminance(background) + 0.05;
  return std::max(a, b) >= 2.0 * std::min(a, b);
}

// Sum of the red, green and blue differences, 0 to 765.
int ColourDistance(ColorRef a, ColorRef b) {
  return std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) +
         std::abs(BlueOf(a) - BlueOf(b));
}

// A curve this near the grid lines' colour (money green, sky blue or silver on a silver grid)
// is lost among them.
constexpr int kGridDistance = 100;

// The colour moved towards black (on a light background, else towards white) a fifth of the
// way at a time until it reads there.
ColorRef ReadableOn(ColorRef colour, ColorRef background) {
  const int towards = Luminance(background) > 0.5 ? 0 : 255;
  for (int step = 0; step <= 5; ++step) {
    auto mix = [&](int byte) { return byte + (towards - byte) * step / 5; };
    const ColorRef c = Rgb(mix(RedOf(colour)), mix(GreenOf(colour)), mix(BlueOf(colour)));
    if (ReadsOn(c, background)) return c;
  }
  return towards ? 0xFFFFFF : 0x000000;
}

}  // namespace

ColorRef GraphWindow::BackgroundColor() const {
  if (!m_chart) return m_doc ? m_doc->GetBackgroundColor() : 0xFFFFFF;
  const QColor wall = m_chart->backWallColor;
  return static_cast<ColorRef>(wall.red() | (wall.green() << 8) | (wall.blue() << 16));
}

void GraphWindow::ContrastPlotColor(TQVSignal& plot) {
  const ColorRef background = BackgroundColor();
  if (!CGraphDoc::ColorsDiffer(background, plot.GetColor())) plot.PickColor(background);
  // The polar and Smith charts draw on a light background of their own, against which several
  // table colours (yellow, aqua, lime, ...) are too faint: such a plot keeps its hue, darkened
  // (lightened on a dark background) in steps until it reads. The new colour follows from the
  // plot's own alone, not from the colours other plots of the run take after it.
  const bool round =
      m_doc && (m_doc->m_graphType == CGraphDoc::kPolar || m_doc->m_graphType == CGraphDoc::kSmith);
  if (!round) {
    StandOutFromWallAndGrid(plot, background);
    return;
  }
  const ColorRef readable = ReadableOn(plot.GetColor(), background);
  if (readable != plot.GetColor()) plot.SetColor(readable);
}

void GraphWindow::StandOutFromWallAndGrid(TQVSignal& plot, ColorRef wall) {
  if (!m_chart) return;
  const QColor g = m_chart->LeftAxis() ? m_chart->LeftAxis()->grid.color : QColor(192, 192, 192);
  const ColorRef grid = static_cast<ColorRef>(g.red() | (g.green() << 8) | (g.blue() << 16));
  auto standsOut = [&](ColorRef c) {
    return ReadsOn(c, wall) && ColourDistance(c, grid) >= kGridDistance;
  };
  // A further run's curve of a plot whose colour was moved keeps the colour it was moved to
  // when the run hands the plot a table colour afresh; a colour of the user's own stays.
  const QString own = QString::fromStdString(plot.GetFullTitle()).toLower();
  const auto& palette = CoreContext::Get().plotColors;
  if (const auto moved = m_movedColours.find(own); moved != m_movedColours.end()) {
    bool recoloured =
        std::find(palette.begin(), palette.end(), plot.GetColor()) == palette.end();
    for (int i = 0; i < m_chart->SeriesCount() && !recoloured; ++i)
      if (const charts::CChartSeriesQt* s = m_chart->Series(i); s && s->title.toLower() == own)
        recoloured = s->GetColor() != moved->second;
    if (!recoloured) {
      plot.SetColor(moved->second);
      return;
    }
    m_movedColours.erase(moved);
  }
  if (standsOut(plot.GetColor())) return;
  // The first plot colour that stands out and that the fewest other curves of the chart draw
  // in (none, while the table lasts), so the curves stay told apart from each other too; a
  // chart of more curves than the table has colours shares one rather than draw a curve in
  // the grid's colour.
  int fewest = -1;
  ColorRef best = 0;
  for (ColorRef c : palette) {
    if (!standsOut(c)) continue;
    int uses = 0;
    for (int i = 0; i < m_chart->SeriesCount(); ++i)
      if (const charts::CChartSeriesQt* s = m_chart->Series(i); s && s->GetColor() == c) ++uses;
    if (fewest < 0 || uses < fewest) {
      fewest = uses;
      best = c;
      if (uses == 0) break;
    }
  }
  plot.SetColor(fewest >= 0 ? best : ReadableOn(plot.GetColor(), wall));
  m_movedColours[own] = plot.GetColor();
}

void GraphWindow::PlaceSeriesOnAxis(charts::CChartSeriesQt& series, int index) {
  if (!m_chart) return;
  charts::CChartAxis* bottom = series.HorizAxis() ? series.HorizAxis() : m_chart->BottomAxis();
  charts::CChartAxis* axis = m_chart->LeftAxis();
  if (index == 1) {
    axis = m_chart->RightAxis();
  } else if (index >= 2) {
    if (index < m_chart->AxisCount()) {
      axis = m_chart->Axis(index);
    } else {
      charts::CChartAxis* custom = m_chart->AddCustomAxis();
      custom->titleCaption = series.title;
      if (m_chart->CustomAxisCount() >= index - 6) axis = custom;
    }
  }
  series.SetAxes(bottom, axis);
}

}  // namespace zantrax
