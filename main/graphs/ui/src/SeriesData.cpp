// Series data of the graph window: plot series sharing their plots' value arrays, empty series
// pruned, 3-D points merged along straight runs, and the extents of the plotted data.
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

// The real sample array of a value vector; null when it keeps none.
CDoubleArray* RealArray(const TQVSignal* signal) {
  auto* vector = signal ? dynamic_cast<CComplexVector*>(signal->GetData()) : nullptr;
  CDoubleArray* array = vector ? vector->GetRealArray() : nullptr;
  return array && array->GetData() ? array : nullptr;
}

// Each of the three plane projections of d1 and d2 is degenerate.
bool OnOneLine(const double p1[3], const double p2[3], const double p3[3]) {
  constexpr double t = 1e-10;
  double d1[3], d2[3];
  for (int k = 0; k < 3; ++k) {
    d1[k] = p1[k] - p2[k];
    d2[k] = p2[k] - p3[k];
  }
  auto degenerate = [&](int a, int b) {
    const double ab = std::fabs(d1[b] * d2[a]), ba = std::fabs(d1[a] * d2[b]);
    const double c = std::fabs(d1[b] * d2[a] - d1[a] * d2[b]);
    for (double m : {ab, ba, d1[a] * d1[a], d2[a] * d2[a], d1[b] * d1[b], d2[b] * d2[b]})
      if (c <= t * m) return true;
    return c == 0.0;
  };
  return degenerate(0, 1) && degenerate(0, 2) && degenerate(2, 1);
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

bool GraphWindow::AllSeriesEmpty() const {
  if (!m_chart) return true;
  for (int i = m_chart->SeriesCount() - 1; i >= 0; --i)
    if (m_chart->Series(i)->Count() > 0) return false;
  return true;
}

void GraphWindow::AddPoint3D(charts::CChartSeriesQt& series, double x, double y, double z,
                             bool exchange) {
  if (exchange) std::swap(y, z);
  const int n = series.Count();
  if (series.zValues.size() < static_cast<std::size_t>(n))
    series.zValues.resize(static_cast<std::size_t>(n), 0.0);
  if (n >= 2) {
    const double p1[3] = {series.XValue(n - 2), series.YValue(n - 2),
                          series.zValues[static_cast<std::size_t>(n - 2)]};
    const double p2[3] = {series.XValue(n - 1), series.YValue(n - 1),
                          series.zValues[static_cast<std::size_t>(n - 1)]};
    const double p3[3] = {x, y, z};
    if (OnOneLine(p1, p2, p3)) {
      series.SetXY(n - 1, x, y);
      series.zValues[static_cast<std::size_t>(n - 1)] = z;
      return;
    }
  }
  series.AddXY(x, y);
  series.zValues.resize(static_cast<std::size_t>(n));
  series.zValues.push_back(z);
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
    for (int i = 0; i < count; ++i) {
      TQVSignal* p = GetPlot(i);
      if (!p || p->deleted) continue;
      m_doc->ClearEmptyIndexFlags();
      TQVSignal* idx = m_doc->GetIndexSignal();
      if (idx && idx != p->GetIndexSignal() && idx->GetIndexSignal() != p->GetIndexSignal())
        idx = p->GetIndexSignal();
      if (!p->display || p->isXaxis || !p->GetSeries()) continue;
      CChartSeries* series = p->GetSeries();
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
