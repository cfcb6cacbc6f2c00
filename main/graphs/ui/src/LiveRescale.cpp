// Live rescaling of a running graph: interim refreshes keep the ranges chosen last and widen
// an axis, with a margin ahead of the data, only when the new data leave it; the final refresh
// fits both axes to the data.
#include <algorithm>
#include <cmath>

#include <QTimer>

#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

namespace {

double Fixed(const CValue* value) { return value ? value->GetDouble() : 0.0; }

}  // namespace

void GraphWindow::InterimRefresh() {
  RefreshSeriesData();
  MarkPlotsForRange();
  m_liveRefresh = true;
  RefreshLiveRanges();
  // The curves grow on screen at a steady pace while the run keeps the event loop waiting.
  if (m_chart) m_chart->DrawOverdueRepaint(m_liveDrawMs);
  if (onInterimRefresh) onInterimRefresh(*this);
}

void GraphWindow::FinalRefresh(bool simulationEnded) {
  if (!m_chart) return;
  RefreshSeriesData();
  m_liveRefresh = false;
  MarkPlotsForRange();
  ComputeDataExtents();
  ComputeVerticalLiveRange();
  ComputeVerticalAxisRange();
  if (!AllSeriesEmpty()) {
    charts::CChartAxis* left = m_chart->LeftAxis();
    charts::CChartAxis* bottom = m_chart->BottomAxis();
    // A logarithmic axis keeps its range rather than take a minimum at or below 0.
    if (!left->Logarithmic() || m_yAxisMin > 0) {
      left->automatic = false;
      left->SetMinMax(m_yAxisMin, m_yAxisMax);
    }
    if (!bottom->Logarithmic() || m_xDataMin > 0) {
      bottom->automatic = false;
      bottom->SetMinMax(m_xDataMin, m_xDataMax);
    }
    ApplyAxisSettings(ChartAxis::Bottom);
    ApplyAxisSettings(ChartAxis::Left);
  }
  PruneEmptySeries();
  if (simulationEnded) {
    m_xAxisMax = m_xShownMax = m_xDataMax;
    m_xAxisMin = m_xShownMin = m_xDataMin;
  }
}

namespace {
// Interim passes that cost more than a few milliseconds with their drawing (a graph of many
// curves: every run of a series) take at most about this share of the time while points
// arrive; cheaper ones (m_cheapPassMs) follow every block.
constexpr double kInterimShare = 0.1;
}  // namespace

void GraphWindow::RequestInterimRefresh() {
  const double due = m_sinceInterim.isValid() && m_interimCostMs >= m_cheapPassMs
                         ? m_interimCostMs / kInterimShare - m_sinceInterim.nsecsElapsed() / 1e6
                         : 0.0;
  if (due > 0) {
    if (!m_interimTimer) {
      m_interimTimer = new QTimer(this);
      m_interimTimer->setSingleShot(true);
      connect(m_interimTimer, &QTimer::timeout, this, [this] {
        if (m_chart) RequestInterimRefresh();
      });
    }
    if (!m_interimTimer->isActive()) m_interimTimer->start(static_cast<int>(std::ceil(due)));
    return;
  }
  if (m_interimTimer) m_interimTimer->stop();
  QElapsedTimer pass;
  pass.start();
  const int drawings = m_chart ? m_chart->Drawings() : 0;
  InterimRefresh();
  // A drawing made in the pass is in its time; one that follows later, queued, or with a
  // later pass costs what the last one did.
  const bool drawn = m_chart && m_chart->Drawings() != drawings;
  m_interimCostMs =
      pass.nsecsElapsed() / 1e6 + (m_chart && !drawn ? m_chart->LastRepaintMs() : 0.0);
  m_sinceInterim.start();
}

bool GraphWindow::InterimRefreshPending() const {
  return m_interimTimer && m_interimTimer->isActive();
}

void GraphWindow::RefreshFromResult(bool complete, bool interim, bool final) {
  UpdateNothingPlotted();
  if (interim) {
    RequestInterimRefresh();
  } else if (complete || final) {
    if (m_interimTimer) m_interimTimer->stop();
    m_sinceInterim.invalidate();
    FinalRefresh(final);
  }
}

void GraphWindow::MarkPlotsForRange() {
  for (int i = 0; i < GetPlotCount(); ++i)
    if (TQVSignal* p = GetPlot(i)) p->newData = 1;
}

void GraphWindow::RefreshLiveRanges() {
  if (!m_doc || !m_chart) return;
  const bool automatic = m_doc->m_autoVertical;
  if (!m_liveRefresh && automatic) return;
  if (!m_liveRefresh || !m_liveRangesInit) {
    RescaleAxes(0);
    for (int i = 0; i < GetPlotCount(); ++i)
      if (TQVSignal* p = GetPlot(i)) p->lastExtremeIndex = -1;
    m_liveRangesInit = true;
    return;
  }
  const double yMax0 = m_yAxisMax, yMin0 = m_yAxisMin;
  const double xMin0 = m_xAxisMin, xMax0 = m_xAxisMax, w0 = m_wDataMax;
  ComputeDataExtents();
  const bool xIn = m_xDataMin >= xMin0 && m_xDataMax <= xMax0;
  if (m_doc->m_combinedPlots) {
    if (m_doc->m_signalList.empty()) return;
    const bool yOut = m_yDataMax > yMax0 || m_yDataMin < yMin0;
    if (xIn && yOut && automatic) {
      RescaleVertical();
      m_xDataMin = xMin0;
      m_xDataMax = xMax0;
    } else if (!xIn && (!yOut || !automatic)) {
      RescaleHorizontal();
    } else if (automatic && (!xIn || yOut || m_wDataMax > w0)) {
      RescaleAxes(0);
    } else {
      m_wDataMax = w0;
      m_yDataMax = yMax0;
      m_yDataMin = yMin0;
      m_xDataMin = xMin0;
      m_xDataMax = xMax0;
    }
    return;
  }
  // Separate plots: each pass ends at its first action.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < GetPlotCount(); ++i) {
      TQVSignal* p = GetPlot(i);
      if (!p || p->isXaxis || p->ownIndexSignal) continue;
      const bool pOut = p->realMax > p->autoRangeMax || p->realMin < p->autoRangeMin;
      if (xIn && !pOut) continue;
      if (xIn) {
        const double span = p->realMax - p->realMin;
        p->autoRangeMax = p->realMax + span / 3.0;
        p->autoRangeMin = p->realMin - span / 3.0;
        m_xDataMin = xMin0;
        m_xDataMax = xMax0;
        m_chart->BottomAxis()->SetMinMax(xMin0, xMax0);
        ApplyAxisSettings(ChartAxis::Bottom);
      } else if (!pOut) {
        RescaleHorizontal();
      } else {
        RescaleAxes(0);
      }
      break;
    }
  }
}

void GraphWindow::RescaleAxes(int) {
  if (!m_chart || AllSeriesEmpty()) return;
  RescaleHorizontal();
  RescaleVertical();
}

void GraphWindow::RescaleHorizontal() {
  if (!m_chart || AllSeriesEmpty()) return;
  ComputeDataExtents();
  charts::CChartAxis* bottom = m_chart->BottomAxis();
  const bool log = bottom->Logarithmic();
  if (m_xDataMax > m_xAxisMax) {
    if (log)
      m_xAxisMax = m_xDataMin == 0 ? m_xDataMax * 1e10 : m_xDataMax * (m_xDataMax / m_xDataMin);
    else
      m_xAxisMax = m_xDataMax + (m_xDataMax - m_xDataMin);
    m_xShownMax = m_xAxisMax;
  }
  if (m_xDataMin < m_xAxisMin) {
    if (log)
      m_xAxisMin = m_xDataMin == 0 ? 0 : m_xDataMin * (m_xDataMin / m_xDataMax);
    else
      m_xAxisMin = m_xDataMin - (m_xDataMax - m_xDataMin);
    m_xShownMin = m_xAxisMin;
  }
  m_xShownMax = std::max(m_xAxisMax, m_xDataMax);
  m_xShownMin = std::min(m_xAxisMin, m_xDataMin);
  if (m_xAxisMin > m_xShownMax) m_xAxisMin = 0;
  bottom->automatic = false;
  // A logarithmic axis never takes a minimum at or below 0: it keeps the one it has.
  if (log && m_xAxisMin <= 0)
    bottom->SetMaximum(m_xAxisMax);
  else
    bottom->SetMinMax(m_xAxisMin, m_xAxisMax);
  ApplyAxisSettings(ChartAxis::Bottom);
}

void GraphWindow::RescaleVertical() {
  if (!m_chart || AllSeriesEmpty() || !m_doc) return;
  ComputeDataExtents();
  charts::CChartAxis* left = m_chart->LeftAxis();
  const bool automatic = m_doc->m_autoVertical;
  const double fixedMax = Fixed(m_doc->m_fixedYMax), fixedMin = Fixed(m_doc->m_fixedYMin);
  const double span = m_yDataMax - m_yDataMin;
  if (left->Logarithmic()) {
    if (!automatic) {
      m_yAxisMax = fixedMax;
      m_yAxisMin = fixedMin;
    } else {
      // The ratio needs a positive data minimum; without one the axis keeps its range.
      if (m_yDataMin <= 0) return;
      const double r = m_yDataMax / m_yDataMin;
      m_yAxisMax = m_yDataMax * r;
      m_yAxisMin = m_yDataMin / r;
    }
    for (TQVSignal* p : m_doc->m_signalList) {
      if (!p) continue;
      p->autoRangeMax = automatic ? m_yDataMax : fixedMax;
      p->autoRangeMin = automatic ? m_yDataMin : fixedMin;
    }
  } else {
    if (!automatic) {
      m_yAxisMax = fixedMax;
      m_yAxisMin = fixedMin;
    } else {
      m_yAxisMax = m_yDataMax + span / 3.0;
      m_yAxisMin = m_yDataMin - span / 3.0;
    }
    for (TQVSignal* p : m_doc->m_signalList) {
      if (!p) continue;
      p->autoRangeMax = m_yAxisMax;
      p->autoRangeMin = m_yAxisMin;
    }
  }
  if (left->Logarithmic() && m_yAxisMin <= 0) return;
  left->automatic = false;
  left->SetMinMax(m_yAxisMin, m_yAxisMax);
  ApplyAxisSettings(ChartAxis::Left);
}

void GraphWindow::ComputeVerticalLiveRange() {
  if (!m_chart || AllSeriesEmpty() || !m_doc) return;
  if (!m_doc->m_autoVertical) {
    m_yAxisMax = Fixed(m_doc->m_fixedYMax);
    m_yAxisMin = Fixed(m_doc->m_fixedYMin);
    return;
  }
  if (!m_chart->LeftAxis()->Logarithmic()) return;
  if (m_yAxisMin <= 0) m_yAxisMin = m_yDataMin;
  if (m_yAxisMin <= 0) return;
  if (m_yAxisMax <= 0) m_yAxisMax = m_yDataMax;
}

void GraphWindow::ComputeVerticalAxisRange() {
  if (!m_chart || AllSeriesEmpty() || !m_doc) return;
  if (!m_doc->m_autoVertical) {
    m_yAxisMax = Fixed(m_doc->m_fixedYMax);
    m_yAxisMin = Fixed(m_doc->m_fixedYMin);
    return;
  }
  if (m_chart->LeftAxis()->Logarithmic()) {
    // A data minimum at or below 0 has no logarithm: the range stays.
    if (m_yDataMin <= 0) return;
    const double r = m_yDataMax / m_yDataMin;
    if (r <= 0) return;
    const double f = r <= 1 ? 10.0 : std::pow(r, 0.25);
    m_yAxisMax = m_yDataMax * f;
    m_yAxisMin = m_yDataMin / f;
  } else {
    double m = 0.1 * (m_yDataMax - m_yDataMin);
    if (m == 0) m = 1;
    m_yAxisMax = m_yDataMax + m;
    m_yAxisMin = m_yDataMin - m;
  }
  for (TQVSignal* p : m_doc->m_signalList)
    if (p && p->display && !p->isXaxis && !p->ownIndexSignal) {
      p->autoRangeMax = m_yAxisMax;
      p->autoRangeMin = m_yAxisMin;
    }
}

}  // namespace zantrax
