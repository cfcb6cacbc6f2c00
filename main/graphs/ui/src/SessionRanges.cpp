// The horizontal range a graph window keeps after the live session has filled its document,
// and the axis fitting after meta plots.
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

void GraphWindow::SaveHorizontalRange() {
  if (!m_chart) return;
  charts::CChartAxis* bottom = m_chart->BottomAxis();
  if (!bottom) return;
  const double low = bottom->Minimum(), high = bottom->Maximum();
  m_xAxisMin = low;
  m_xAxisMax = high;
  const int i = GetAxisIndex(bottom);
  if (i >= 0 && i < static_cast<int>(m_axisSettings.size())) {
    m_axisSettings[static_cast<std::size_t>(i)].savedMin = low;
    m_axisSettings[static_cast<std::size_t>(i)].savedMax = high;
  }
}

void GraphWindow::UpdateAxesToData() {
  UpdateVerticalAxes();
  UpdateHorizontalAxes();
}

}  // namespace zantrax
