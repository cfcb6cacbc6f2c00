// The marker series of the selected series: its maxima, minima and zero crossings as point
// series on its axes, titled with its title and "-max", "-min" or "-zero".
#include <vector>

#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/SeriesMarkers.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

// The title alone decides, so a marker series must carry its suffix to be recognised.
bool GraphWindow::IsDerivedSeries(const charts::CChartSeriesQt& series) {
  return IsDerivedSeriesTitle(series.title.toStdString());
}

void GraphWindow::ToggleMaxima() { ToggleMarkers(MarkerKind::Maxima); }
void GraphWindow::ToggleMinima() { ToggleMarkers(MarkerKind::Minima); }
void GraphWindow::ToggleZeroCrossings() { ToggleMarkers(MarkerKind::ZeroCrossings); }

// No flag tells whether markers are shown: the series with the suffixed title is itself the state.
// With "v(out)" selected, maxima look for "v(out)-max"; if found it is removed, otherwise it is
// built.
void GraphWindow::ToggleMarkers(MarkerKind kind) {
  if (!m_selectedSeries || !m_chart) return;
  const CString title = m_selectedSeries->title.toStdString() + std::string(MarkerSuffix(kind));
  if (CChartSeries* existing = FindSeries(title)) {
    RemoveSeries(existing);
    if (m_doc) m_doc->RebuildSeriesMap();
  } else {
    BuildMarkerSeries(kind, *m_selectedSeries);
  }
  Repaint();
}

// The points are a copy of the source's extremes or crossings at this moment. Null comes back only
// when there is no chart.
charts::CChartSeriesQt* GraphWindow::BuildMarkerSeries(MarkerKind kind,
                                                       charts::CChartSeriesQt& source) {
  if (!m_chart) return nullptr;
  charts::CChartSeriesQt* marker = m_chart->AddSeries(charts::CChartSeriesQt::Kind::Point);
  marker->title = source.title + QString::fromUtf8(MarkerSuffix(kind).data(),
                                                   static_cast<int>(MarkerSuffix(kind).size()));
  marker->SetColor(source.GetColor());
  marker->showInLegend = false;
  // Every marker series shows its marks; only the maxima give their values.
  marker->marksVisible = true;
  if (kind == MarkerKind::Maxima) marker->markStyle = charts::CChartSeriesQt::MarkStyle::Value;
  if (source.HorizAxis() && source.VertAxis())
    marker->SetAxes(source.HorizAxis(), source.VertAxis());
  // A hidden source gets a marker series without points. It still exists under its title, so the
  // next toggle removes it.
  if (!source.Active()) return marker;
  std::vector<double> y(static_cast<std::size_t>(source.Count()));
  for (int i = 0; i < source.Count(); ++i) y[static_cast<std::size_t>(i)] = source.YValue(i);
  // MarkerPoints gives indices into y, which match the source's own, so x and y are read back from
  // the source by the same index.
  for (int i : MarkerPoints(kind, y)) marker->AddXY(source.XValue(i), source.YValue(i));
  return marker;
}

void ShowMaximaClick() {
  if (GraphWindow* window = ActiveGraphWindow()) window->ToggleMaxima();
}

void ShowMinimaClick() {
  if (GraphWindow* window = ActiveGraphWindow()) window->ToggleMinima();
}

void ShowZeroCrossingClick() {
  if (GraphWindow* window = ActiveGraphWindow()) window->ToggleZeroCrossings();
}

}  // namespace zantrax
