// A new series' colour against the chart background and its vertical axis by the plot's
// axis index.
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

ColorRef GraphWindow::BackgroundColor() const {
  if (!m_chart) return m_doc ? m_doc->GetBackgroundColor() : 0xFFFFFF;
  const QColor wall = m_chart->backWallColor;
  return static_cast<ColorRef>(wall.red() | (wall.green() << 8) | (wall.blue() << 16));
}

void GraphWindow::ContrastPlotColor(TQVSignal& plot) {
  const ColorRef background = BackgroundColor();
  if (!CGraphDoc::ColorsDiffer(background, plot.GetColor())) plot.PickColor(background);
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
