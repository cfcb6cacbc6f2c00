// Series data of the graph window: plot series sharing their plots' value arrays, empty series
// pruned, and the extents of the plotted data.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include <QHash>

#include "zantrax/charts/Chart.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/DigitalSimulationResult.h"

namespace zantrax {

namespace {

// The real sample array of a value vector (a binned plot's counts, not its run values); null
// when it keeps none.
CDoubleArray* RealArray(const TQVSignal* signal) {
  CVirtualData* data = !signal              ? nullptr
                       : signal->isHistogram ? signal->histogramData
                                             : signal->GetData();
  auto* vector = dynamic_cast<CComplexVector*>(data);
  CDoubleArray* array = vector ? vector->GetRealArray() : nullptr;
  return array && array->GetData() ? array : nullptr;
}

}  // namespace

void GraphWindow::RefreshSeriesData() {
  if (!m_doc || !m_chart) return;
  if (m_doc->m_liveRunPoints) {
    Repaint();
    return;
  }
  // The series by title as FindSeries finds them (the first of a title, in any case), once:
  // a series' graph holds a curve for every run.
  QHash<QString, charts::CChartSeriesQt*> byTitle;
  for (int i = m_chart->SeriesCount() - 1; i >= 0; --i)
    byTitle.insert(m_chart->Series(i)->title.toCaseFolded(), m_chart->Series(i));
  for (const auto& [title, position] : m_doc->m_signalMap) {
    TQVSignal* plot = GetPlot(position);
    if (!plot || !plot->GetData()) continue;
    charts::CChartSeriesQt* series = byTitle.value(
        QString::fromStdString(std::string(plot->GetFullTitle())).toCaseFolded(), nullptr);
    if (!series) continue;
    const int length = plot->GetLength();
    if (length == series->Count() && series->YArray() == RealArray(plot)) continue;
    CDoubleArray* y = RealArray(plot);
    TQVSignal* index = plot->GetIndexSignal();
    if (!y || !index) continue;
    if (plot->lastExtremeIndex < -1) plot->lastExtremeIndex = -1;
    // Both arrays are attached at once: the count never runs ahead of what either holds.
    if (index->GetLength() != length) continue;
    CDoubleArray* x = index == plot ? y : RealArray(index);
    if (!x) continue;
    if (series->XArray() == x && series->YArray() == y)
      series->DataChanged(true);
    else
      series->ShareData(x, y);
    plot->lastExtremeIndex = length - 1;
  }
  Repaint();
}

void GraphWindow::PruneEmptySeries() {
  if (!m_chart) return;
  for (int i = m_chart->SeriesCount() - 1; i >= 0; --i) {
    charts::CChartSeriesQt* s = m_chart->Series(i);
    if (s->Count() > 0) continue;
    if (m_selectedSeries == s) m_selectedSeries = nullptr;
    const bool guard = m_doc ? m_doc->m_deleting : false;
    if (m_doc) m_doc->m_deleting = true;
    m_chart->RemoveSeries(s);
    if (m_doc) m_doc->m_deleting = guard;
  }
  if (m_doc) m_doc->RebuildSeriesMap();
}

void GraphWindow::DrawAsBars(TQVSignal& plot, const charts::CChartSeriesQt& source) {
  if (!m_chart) return;
  charts::CChartSeriesQt* old = nullptr;
  const QString title = QString::fromStdString(std::string(plot.GetFullTitle()));
  for (int i = 0; i < m_chart->SeriesCount(); ++i)
    if (m_chart->Series(i)->title.compare(title, Qt::CaseInsensitive) == 0) old = m_chart->Series(i);
  charts::CChartSeriesQt* bars = m_chart->AddSeries(charts::CChartSeriesQt::Kind::Bar);
  bars->title = title;
  bars->SetColor(old ? old->GetColor() : plot.color);
  bars->barWidthPercent = source.barWidthPercent;
  bars->useYOrigin = source.useYOrigin;
  bars->yOrigin = source.yOrigin;
  bars->onClick = [this](charts::CChartSeriesQt& clicked, int) { SelectSeries(&clicked); };
  PlaceSeriesOnAxis(*bars, std::max(0, plot.verticalAxis));
  const int n = old ? old->Count() : 0;
  for (int i = 0; i < n; ++i) bars->AddXY(old->XValue(i), old->YValue(i));
  if (old) RemoveSeries(old);
  if (m_doc) m_doc->RebuildSeriesMap();
  Repaint();
}

bool GraphWindow::AllSeriesEmpty() const {
  if (!m_chart) return true;
  for (int i = m_chart->SeriesCount() - 1; i >= 0; --i)
    if (m_chart->Series(i)->Count() > 0) return false;
  return true;
}

void GraphWindow::ComputeDataExtents() {
  constexpr double kReset = 0.1 * DBL_MAX;
  m_xDataMax = -kReset;
  m_xDataMin = kReset;
  m_yDataMax = -kReset;
  m_yDataMin = kReset;
  m_wDataMax = -kReset;
  const int count = GetPlotCount();
  if (count == 1) {
    TQVSignal* p = GetPlot(0);
    if (p && m_doc && p == m_doc->GetIndexSignal()) {
      m_xDataMin = std::min(m_xDataMin, p->GetRealMinimum());
      m_xDataMax = std::max(m_xDataMax, p->GetRealMaximum());
    }
    m_yDataMin = 0;
    m_yDataMax = 0;
  } else {
    auto finite = [](double v) { return std::isfinite(v) && std::fabs(v) < DBL_MAX; };
    auto drawn = [](const TQVSignal* p) {
      return p && !p->deleted && p->display && !p->isXaxis && p->GetSeries();
    };
    // The values a series gave its varied quantities (one per run, over the run numbers)
    // leave the axes to the curves of the runs; alone they set them.
    bool curves = false;
    for (int i = 0; i < count && !curves; ++i)
      curves = drawn(GetPlot(i)) && !GetPlot(i)->sweptParameter;
    for (int i = 0; i < count; ++i) {
      TQVSignal* p = GetPlot(i);
      if (!p || p->deleted) continue;
      m_doc->ClearEmptyIndexFlags();
      TQVSignal* idx = m_doc->GetIndexSignal();
      if (idx && idx != p->GetIndexSignal() && idx->GetIndexSignal() != p->GetIndexSignal())
        idx = p->GetIndexSignal();
      if (!drawn(p) || (curves && p->sweptParameter)) continue;
      CChartSeries* series = p->GetSeries();
      if (m_doc->m_liveRunPoints) {
        // A live run's vectors hold only their newest sample; the run so far is in the series.
        auto* s = dynamic_cast<charts::CChartSeriesQt*>(series);
        if (!s || s->Count() == 0) continue;
        m_xDataMin = std::min(m_xDataMin, s->MinX());
        m_xDataMax = std::max(m_xDataMax, s->MaxX());
        if (finite(s->MinY())) m_yDataMin = std::min(m_yDataMin, s->MinY());
        if (finite(s->MaxY())) m_yDataMax = std::max(m_yDataMax, s->MaxY());
        continue;
      }
      if (idx && idx != p) {
        m_xDataMin = std::min(m_xDataMin, idx->GetRealMinimum());
        m_xDataMax = std::max(m_xDataMax, idx->GetRealMaximum());
      } else if (auto* s = dynamic_cast<charts::CChartSeriesQt*>(series); s && s->Count() > 0) {
        m_xDataMin = std::min(m_xDataMin, s->MinX());
        m_xDataMax = std::max(m_xDataMax, s->MaxX());
      }
      if (p->GetLength() < 1) continue;
      const double lo = p->GetRealMinimum(), hi = p->GetRealMaximum();
      if (finite(lo) && finite(m_yDataMin)) m_yDataMin = std::min(m_yDataMin, lo);
      if (finite(hi) && finite(m_yDataMax)) m_yDataMax = std::max(m_yDataMax, hi);
      if (finite(p->imagMin)) m_zDataMin = std::min(m_zDataMin, p->imagMin);
      if (finite(p->imagMax)) m_zDataMax = std::max(m_zDataMax, p->imagMax);
      // No plot carries an auxiliary value: m_wDataMax keeps its reset value.
    }
  }
  if (!m_doc) return;
  // Traces reach to their last change (seconds).
  for (TQVSignal* s : m_doc->m_digitalSignalList) {
    auto* trace = dynamic_cast<TDigitalSignal*>(s);
    if (!trace || trace->deleted || !trace->display) continue;
    m_xDataMin = std::min(m_xDataMin, 0.0);
    if (const CPortChangeList* changes = trace->GetChanges(); changes && !changes->IsEmpty())
      m_xDataMax = std::max(m_xDataMax, changes->GetAt(changes->GetLastIndex())->m_time);
  }
}

}  // namespace zantrax
