// The selected series: selecting one with its highlight, the highlight switch, the line-series
// count and fitting the vertical axis to the selected series.
#include <cmath>

#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

int GraphWindow::CountLineSeries() const {
  if (!m_chart) return 0;
  int count = 0;
  for (int i = 0; i < m_chart->SeriesCount(); ++i) {
    charts::CChartSeriesQt* s = m_chart->Series(i);
    if (s->Active() && s->GetKind() != charts::CChartSeriesQt::Kind::Point) ++count;
  }
  return count;
}

void GraphWindow::SelectSeries(charts::CChartSeriesQt* series) {
  if (m_highlightBusy || series == m_selectedSeries) return;
  m_highlightBusy = true;
  if (m_highlightSelection && m_selectedSeries) m_selectedSeries->penWidth = 1;
  m_selectedSeries = series;
  if (m_highlightSelection && series && CountLineSeries() > 1)
    series->penWidth = m_doc ? m_doc->m_highlightWidth : 3;
  if (series) {
    m_selectedAxis = series->VertAxis();
    if (m_doc) m_doc->m_selectedPlotName = series->title.toStdString();
  }
  m_highlightBusy = false;
  Repaint();
}

void GraphWindow::UpdateHighlight() {
  if (m_highlightBusy) return;
  m_highlightBusy = true;
  if (CountLineSeries() <= 1) m_highlightSelection = false;
  if (m_selectedSeries) {
    if (m_highlightSelection)
      ++m_selectedSeries->penWidth;
    else if (m_selectedSeries->penWidth > 1)
      --m_selectedSeries->penWidth;
  }
  m_highlightBusy = false;
  Repaint();
}

void GraphWindow::FitVerticalAxis() {
  if (!m_selectedSeries || !m_zoomToSelection) return;
  charts::CChartAxis* axis = m_selectedSeries->VertAxis();
  if (!axis || m_selectedSeries->Count() == 0) return;
  const double max = m_selectedSeries->MaxY();
  const double min = m_selectedSeries->MinY();
  if (axis->Logarithmic()) {
    // No range of a logarithmic axis holds a value at or below 0: the range stays.
    if (min <= 0) return;
    axis->automatic = false;
    const double f = std::pow(max / min, 0.1);
    axis->SetMinMax(min / f, max * f);
  } else {
    axis->automatic = false;
    double margin = (max - min) * 0.1;
    if (margin == 0) margin = 1.0;
    axis->SetMinMax(min - margin, max + margin);
  }
  Repaint();
}

void GraphWindow::RefreshEditorForms() {
  if (GraphEditors* editors = GraphsContext::Get().editors) {
    editors->RefreshPlotsEditor(this);
    editors->RefreshLegend(this);
  }
}

void GraphWindow::ChartCartesianClickSeries(charts::CChartSeriesQt& series, int index,
                                            bool rightButton, bool ctrlHeld, bool shiftHeld) {
  GraphApplication* app = GraphsUiContext::Get().app;
  if (ctrlHeld && app) app->EditPlotsClick("TabSheetPlotIndividual");
  if (!shiftHeld && rightButton && app) app->LegendClick();
  SelectSeries(&series);
  for (charts::CCursorTool* tool : {&ChartToolCursorXhair, &ChartToolCursorXhairSelectedHorz,
                                    &ChartToolCursorXhairSelectedVert})
    if (tool->active) tool->series = &series;
  // A series picked on the spectrum switches the mark tool's cursor on.
  if (m_chart == SpectrumChart1)
    if (CSpectrumMarkTool* mark = FindSpectrumMarkTool()) mark->SetCursorActive(true);
  FitVerticalAxis();
  RefreshEditorForms();
  // Shift opens the plot's own editing form; the plot editor's lists follow what it changed.
  if (shiftHeld && m_doc) {
    CGraphDoc* doc = m_doc;
    doc->EditPlot(series.title.toStdString());
    doc->FillSourceSignals(true);
    doc->RefreshPlotsForm();
  }
  // An annotation clicked just before waits to be hooked to the clicked point.
  if (m_lastAnnotation) AttachAnnotation(index);
}

void GraphWindow::ChartPolarClickSeries(charts::CChartSeriesQt& series) {
  if (m_highlightSelection && m_selectedSeries && m_selectedSeries->penWidth > 1)
    --m_selectedSeries->penWidth;
  m_selectedSeries = &series;
  if (m_highlightSelection) ++series.penWidth;
  if (ChartToolCursorXhair.active) ChartToolCursorXhair.series = &series;
  FitVerticalAxis();
  RefreshEditorForms();
}

void HighlightSelClick() {
  if (GraphWindow* window = ActiveGraphWindow()) {
    window->m_highlightSelection = !window->m_highlightSelection;
    window->UpdateHighlight();
  }
}

void ZoomToSelClick() {
  if (GraphWindow* window = ActiveGraphWindow()) {
    window->m_zoomToSelection = !window->m_zoomToSelection;
    window->FitVerticalAxis();
    window->RefreshEditorForms();
  }
}

}  // namespace zantrax
