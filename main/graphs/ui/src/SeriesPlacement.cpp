// A new series' colour against the chart background and its vertical axis by the plot's
// axis index.
#include <algorithm>
#include <cmath>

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
  if (!round) return;
  const ColorRef readable = ReadableOn(plot.GetColor(), background);
  if (readable != plot.GetColor()) plot.SetColor(readable);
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
