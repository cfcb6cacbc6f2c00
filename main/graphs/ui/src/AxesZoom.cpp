// The axes of the graph window: fitting to the plots, the label step and label texts, step
// zoom, the logarithmic toggles, the zoom events, the scroll arrows and the scroll bar.
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/Messages.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ValueFormats.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

using charts::CChartAxis;
using charts::CChartSeriesQt;

namespace {

// ToggleLogVertical shows this just for the axis of the selected series; other vertical axes that
// cannot turn logarithmic stay linear without a message.
constexpr const char* kLogVerticalRefused =
    "Minimum axis value must be greater than zero to apply logarithm scale to vertical axis";
constexpr const char* kLogHorizontalRefused =
    "Minimum axis value must be greater than zero to apply logarithm scale to horizontal axis";

// The smallest and largest value of the active series on the axis (x of a horizontal one).
bool DataRange(charts::CChart& chart, const CChartAxis& axis, double& lo, double& hi) {
  // With no active, non-empty series on the axis the result is false and lo and hi stay unset, so
  // callers must test it first. Series spanning 1..5 and 3..9 give 1..9.
  bool found = false;
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    CChartSeriesQt* s = chart.Series(i);
    if (!s->Active() || s->Count() == 0) continue;
    const bool horizontal = s->HorizAxis() == &axis, vertical = s->VertAxis() == &axis;
    if (!horizontal && !vertical) continue;
    const double a = horizontal ? s->MinX() : s->MinY(), b = horizontal ? s->MaxX() : s->MaxY();
    // The first series found seeds both bounds, because the callers pass uninitialised variables.
    lo = found ? std::min(lo, a) : a;
    hi = found ? std::max(hi, b) : b;
    found = true;
  }
  return found;
}

// Moves both ends by a quarter of the span: expanding 0..100 gives 25..75, contracting it gives
// -25..125. The two are not inverses: contracting 25..75 gives 12.5..87.5. A logarithmic axis
// moves by a quarter of its decades, so 1..10000 expands to 10..1000.
void StepZoom(CChartAxis& a, bool expand) {
  const double sign = expand ? 1.0 : -1.0;
  if (a.Logarithmic()) {
    // log10 has no finite value for such an end, so the range stays as it is.
    if (a.Minimum() <= 0 || a.Maximum() <= 0) return;
    const double l = std::log10(a.Minimum()), u = std::log10(a.Maximum());
    const double d = std::fabs(u - l);
    a.SetMinMax(std::pow(10.0, l + sign * d / 4), std::pow(10.0, u - sign * d / 4));
  } else {
    const double d = std::fabs(a.Maximum() - a.Minimum());
    a.SetMinMax(a.Minimum() + sign * d / 4, a.Maximum() - sign * d / 4);
  }
}

}  // namespace

// -1 stands for a null axis, no chart, or an axis that m_axisSettings does not reach yet. The
// settings can be shorter than the axis list until RecordAxisRanges resizes them.
int GraphWindow::GetAxisIndex(const CChartAxis* axis) const {
  if (!axis || !m_chart) return -1;
  const int index = axis->Index();
  return index >= 0 && index < static_cast<int>(m_axisSettings.size()) ? index : -1;
}

bool GraphWindow::IsAxisAutoFormat(const CChartAxis* axis) const {
  const int i = GetAxisIndex(axis);
  return i >= 0 && m_axisSettings[static_cast<std::size_t>(i)].autoFormat != 0;
}

// An axis with its own format decides by its autoFormat flag; otherwise the document's number
// format decides, and without a document the answer is false.
bool GraphWindow::UsesMetricSuffix(const CChartAxis* axis) const {
  const int i = GetAxisIndex(axis);
  if (i >= 0 && m_axisSettings[static_cast<std::size_t>(i)].ownFormat)
    return m_axisSettings[static_cast<std::size_t>(i)].autoFormat != 0;
  return m_doc && m_doc->m_numberFormat == 1;
}

// UsesMetricSuffix looks at this flag just for axes with ownFormat set, so for other axes the
// label format does not change here.
void GraphWindow::SetAxisAutoFormat(const CChartAxis* axis, bool on) {
  const int i = GetAxisIndex(axis);
  if (i >= 0) m_axisSettings[static_cast<std::size_t>(i)].autoFormat = on ? 1 : 0;
}

// Call this before indexing m_axisSettings by axis: it sizes the list to the axis count. It also
// keeps the current ranges, which ChartCartesianZoom can put back, and marks with selectedPlotAxis
// the vertical axis that the fit and step zoom may change.
void GraphWindow::RecordAxisRanges(CChartSeriesQt* series) {
  if (!m_chart) return;
  m_axisSettings.resize(static_cast<std::size_t>(m_chart->AxisCount()));
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
    s.savedMax = m_chart->Axis(i)->Maximum();
    s.savedMin = m_chart->Axis(i)->Minimum();
    s.selectedPlotAxis = 0;
  }
  bool anyPlot = false;
  if (m_doc)
    for (TQVSignal* p : m_doc->m_signalList) {
      auto* own = p ? dynamic_cast<CChartSeriesQt*>(p->GetSeries()) : nullptr;
      if (!own) continue;
      anyPlot = true;
      // Plots sharing an axis compute the same mark, so their order does not matter. With a null
      // series the plots' axes all get 0.
      if (const int i = GetAxisIndex(own->VertAxis()); i >= 0)
        m_axisSettings[static_cast<std::size_t>(i)].selectedPlotAxis =
            series && own->VertAxis() == series->VertAxis() ? 1 : 0;
    }
  // When no document plot has a chart series, the given series' own axis is marked, so that it can
  // still be fitted and zoomed.
  if (!anyPlot && series)
    if (const int i = GetAxisIndex(series->VertAxis()); i >= 0)
      m_axisSettings[static_cast<std::size_t>(i)].selectedPlotAxis = 1;
}

// Fits exactly to the data with no margin, unlike the vertical fit. An axis without active data
// keeps its range and its scale.
void GraphWindow::UpdateHorizontalAxes() {
  if (!m_chart) return;
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* a = m_chart->Axis(i);
    if (!a->Horizontal()) continue;
    const bool log = a->Logarithmic();
    double lo, hi;
    if (!DataRange(*m_chart, *a, lo, hi)) continue;
    a->automatic = false;
    // The scale is linear while the range is set, so a bound of zero or below never meets a
    // logarithmic scale. Logarithm comes back if the smallest value is positive; otherwise the
    // axis stays linear.
    a->SetLogarithmic(false);
    a->SetMinMax(lo, hi);
    if (log && lo > 0) a->SetLogarithmic(true);
    ApplyAxisSettings(*a);
  }
  Repaint();
}

void GraphWindow::UpdateVerticalAxes() {
  if (!m_chart) return;
  if (!m_selectedSeries) SelectDefaultSeries();
  // Has to come before the loop, which reads the marks and the list size that it sets.
  RecordAxisRanges(m_selectedSeries);
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* a = m_chart->Axis(i);
    if (a->Horizontal() || m_axisSettings[static_cast<std::size_t>(i)].selectedPlotAxis != 1)
      continue;
    const bool log = a->Logarithmic();
    double lo, hi;
    if (!DataRange(*m_chart, *a, lo, hi)) continue;
    a->automatic = false;
    if (log && lo > 0) {
      // The tenth root of the ratio adds a tenth of the decades on each side: for 1..1000 f is
      // about 2, giving about 0.5..1995. Flat data makes f 1, so 1.5 is used and a constant 10
      // gets about 6.7..15.
      double f = std::pow(hi / lo, 0.1);
      if (f <= 1) f = 1.5;
      a->SetLogarithmic(true);
      a->SetMinMax(lo / f, hi * f);
    } else {
      a->SetLogarithmic(false);
      // A tenth of the span on each side turns 0..10 into -1..11. Flat data would leave an empty
      // range, so a constant 5 gets 4..6.
      double m = 0.1 * (hi - lo);
      if (m == 0) m = 1.0;
      a->SetMinMax(lo - m, hi + m);
    }
    ApplyAxisSettings(*a);
  }
  Repaint();
}

// Belongs after a change of range or scale, because a step made from divisions depends on the span
// and the minor ticks and grid have separate linear and logarithmic settings.
void GraphWindow::ApplyAxisSettings(CChartAxis& a) {
  const int i = GetAxisIndex(&a);
  if (a.Logarithmic()) {
    // Cleared first because AdjustAxisLabelStep leaves the step alone on a wide logarithmic range,
    // where an old linear step would otherwise stay.
    a.desiredIncrement = 0;
    AdjustAxisLabelStep(a);
  } else if (i >= 0) {
    const AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
    if (s.incrementMode == 1)
      a.desiredIncrement = s.increment;
    else if (s.incrementMode == 0)
      a.desiredIncrement = s.divisions > 0 ? (a.Maximum() - a.Minimum()) / s.divisions : 0;
  }
  if (i >= 0) {
    const AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
    a.minorTickCount = a.Logarithmic() ? s.logMinorCount : s.linMinorCount;
    a.minorGrid.visible = (a.Logarithmic() ? s.logMinorGrid : s.linMinorGrid) != 0;
  }
  Repaint();
}

void GraphWindow::SetAxisDivisions(CChartAxis& a, int count) {
  // Written as a negated comparison so that a NaN bound is refused along with an empty or reversed
  // range.
  if (count <= 0 || !(a.Maximum() > a.Minimum())) return;
  if (const int i = GetAxisIndex(&a); i >= 0) {
    // Storing mode and count lets ApplyAxisSettings recompute the step after a later zoom: 0..50
    // in 5 divisions steps by 10, and 0..100 then by 20.
    m_axisSettings[static_cast<std::size_t>(i)].incrementMode = 0;
    m_axisSettings[static_cast<std::size_t>(i)].divisions = count;
  }
  a.desiredIncrement = (a.Maximum() - a.Minimum()) / count;
  Repaint();
}

// Changes the axis but not the stored mode, increment or divisions, so a later ApplyAxisSettings
// goes back to the stored ones.
void GraphWindow::ApplyAxisIncrement(CChartAxis& a, int divisions, double increment, int mode) {
  if (mode == 1) {
    a.desiredIncrement = increment;
  } else if (mode == 2) {
    a.desiredIncrement = 0;
    AdjustAxisLabelStep(a);
  } else {
    a.desiredIncrement =
        a.Logarithmic() || divisions <= 0 ? 0 : (a.Maximum() - a.Minimum()) / divisions;
  }
  if (const int i = GetAxisIndex(&a); i >= 0) {
    const AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
    a.minorTickCount = a.Logarithmic() ? s.logMinorCount : s.linMinorCount;
  }
}

void GraphWindow::ApplyAxisIncrements() {
  if (!m_chart) return;
  for (int i = 0; i < m_chart->AxisCount(); ++i) ApplyAxisSettings(*m_chart->Axis(i));
}

void GraphWindow::AdjustAxisLabelStep(CChartAxis& a) {
  AdjustAxisLabelStep(a, a.Maximum() > a.Minimum() ? a.AutomaticIncrement() : 0.0);
}

// k halves the working span for a vertical axis, which can give it a finer step than a horizontal
// one of the same range.
void GraphWindow::AdjustAxisLabelStep(CChartAxis& a, double computed) {
  const double k = a.Horizontal() ? 1.0 : 2.0;
  if (!a.Logarithmic()) {
    // A linear step already set wins. To have it computed anew, the caller must zero
    // desiredIncrement first.
    if (a.desiredIncrement != 0) return;
    // Ends near the limits of double are reset to 0, since the span between two of them would
    // overflow to infinity.
    if (a.Maximum() > 0.5 * DBL_MAX) a.SetMaximum(0);
    if (a.Minimum() < -0.5 * DBL_MAX) a.SetMinimum(0);
    const double span = a.Maximum() - a.Minimum();
    const double c = a.Maximum() > a.Minimum() ? computed : 0.0;
    // An automatic step of at most two thirds of the span is kept. Span 900 with step 500 returns
    // here (600 >= 500); span 700 with step 500 goes on.
    if (span * 2.0 / 3.0 >= c) return;
    const double s = span / (5 * k);
    // Span 700 gives s = 140 and step 100 on a horizontal axis, s = 70 and step 10 on a vertical
    // one. trunc rounds towards zero, so below 1 the n - 1 picks the power beneath: s = 0.014
    // gives n = -1 and step 0.01.
    const int n = s > 0 ? static_cast<int>(std::trunc(std::log10(s))) : 0;
    a.desiredIncrement = n > 0 ? std::pow(10.0, n) : std::pow(10.0, n - 1);
    return;
  }
  // A negative minimum is moved to one decade below the maximum. If the maximum is negative too,
  // nothing changes.
  if (a.Minimum() < 0) {
    if (a.Maximum() * 0.1 < 0) return;
    a.SetMinimum(a.Maximum() * 0.1);
  }
  if (a.Minimum() <= 0) return;
  const double r = a.Maximum() / a.Minimum();
  // From about one and a half decades upwards the step is left as the caller set it.
  if (r >= 33) return;
  const double c = std::log10(r) / k;
  const double n = std::floor(std::log10(c));
  // For 20..200 the ratio is 10: horizontally c = 1 and n = 0, giving 10 * 1 * 10 = 100;
  // vertically c = 0.5 and n = -1, giving 10.
  a.desiredIncrement = std::pow(10.0, std::floor(std::log10(a.Minimum()))) * std::pow(10.0, n) * 10;
}

// The depth counter turns away a nested call made while the steps are being computed.
void GraphWindow::ChartCartesianAfterDraw() {
  if (m_afterDrawDepth > 0 || !m_chart) return;
  ++m_afterDrawDepth;
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* a = m_chart->Axis(i);
    const int index = GetAxisIndex(a);
    const double before = a->desiredIncrement;
    // Without this reset a linear axis would keep the step of the previous drawing, as
    // AdjustAxisLabelStep returns on a step already set.
    if (index >= 0 && m_axisSettings[static_cast<std::size_t>(index)].incrementMode == 2)
      a->desiredIncrement = 0;
    AdjustAxisLabelStep(*a);
    if (a->desiredIncrement != before) m_labelStepChanged = true;
  }
  // One more drawing with the new steps; it finds them unchanged and stops there.
  if (m_labelStepChanged) {
    ++m_afterDrawRepaints;
    m_labelStepChanged = false;
    m_chart->RequestRepaint();
  }
  --m_afterDrawDepth;
}

void GraphWindow::ChartCartesianGetAxisLabel(CChartAxis& axis, QString& text) {
  if (!m_doc) return;
  // Labels holding a parenthesis and the NAN and INF texts stay untouched, including by the
  // shortening at the end.
  if (text.contains(QLatin1Char('(')) || text == QLatin1String("NAN") ||
      text == QLatin1String("INF"))
    return;
  // Just a whole plain number is reformatted, such as "-1.5e3"; a text like "10k" does not match
  // and is kept.
  static const QRegularExpression number(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (UsesMetricSuffix(&axis) && number.match(text).hasMatch()) {
    bool ok = false;
    double v = text.toDouble(&ok);
    // The pattern also accepts numbers too large for a double, such as 1e999. Those keep their
    // text, and the axis takes the document's value format.
    if (!ok) {
      axis.valueFormat = QString::fromStdString(m_doc->m_valuesFormat);
      return;
    }
    const int i = GetAxisIndex(&axis);
    const int precision = i >= 0 && m_axisSettings[static_cast<std::size_t>(i)].ownFormat
                              ? m_axisSettings[static_cast<std::size_t>(i)].precision
                              : m_doc->m_sigDigits;
    const double span = axis.Maximum() - axis.Minimum();
    // Rounding residue is shown as zero: 1e-17 on an axis of -1..1 is far below 1e-10 of the span.
    // A logarithmic axis is exempt, since tiny values are real there.
    if (!axis.Logarithmic() && span != 0 && std::fabs(v) / span < 1e-10) v = 0;
    text = QString::fromStdString(
        FormatValue(m_doc, v, static_cast<unsigned>(precision), false, 1));
  }
  // "10Meg" becomes "10M". This also runs on texts that were not reformatted above.
  if (text.size() > 3 && text.endsWith(QLatin1String("Meg"))) text.chop(2);
}

void GraphWindow::ExpandHorizontal() { StepAxes(true, true); }
void GraphWindow::ContractHorizontal() { StepAxes(true, false); }
void GraphWindow::ExpandVertical() { StepAxes(false, true); }
void GraphWindow::ContractVertical() { StepAxes(false, false); }

// Horizontal steps change all horizontal axes, vertical steps just the one marked for the selected
// series. The marks are therefore refreshed first.
void GraphWindow::StepAxes(bool horizontal, bool expand) {
  if (!m_chart) return;
  if (!horizontal) {
    if (!m_selectedSeries) SelectDefaultSeries();
    RecordAxisRanges(m_selectedSeries);
  }
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* a = m_chart->Axis(i);
    if (a->Horizontal() != horizontal) continue;
    if (!horizontal && m_axisSettings[static_cast<std::size_t>(i)].selectedPlotAxis != 1) continue;
    a->automatic = false;
    StepZoom(*a, expand);
    ApplyAxisSettings(*a);
  }
  Repaint();
}

// Each visible vertical axis flips from its own state, so a mix of linear and logarithmic axes
// swaps over.
void GraphWindow::ToggleLogVertical() {
  if (!m_chart) return;
  if (!m_selectedSeries) SelectDefaultSeries();
  RecordAxisRanges(m_selectedSeries);
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* a = m_chart->Axis(i);
    if (a->Horizontal() || !a->visible) continue;
    if (a->Logarithmic()) {
      a->SetLogarithmic(false);
      ApplyAxisSettings(*a);
      continue;
    }
    if (a->Minimum() <= 0 && m_selectedSeries && m_selectedSeries->VertAxis() == a &&
        m_selectedSeries->Count() > 0) {
      const double lo = m_selectedSeries->MinY(), hi = m_selectedSeries->MaxY();
      // The minimum moves to the data so that the axis may qualify. Data 2..8 turns -5..10 into
      // 2..10, but on -5..0 the old maximum would lie below the new minimum, so both ends are
      // taken.
      if (lo >= a->Maximum())
        a->SetMinMax(lo, hi);
      else
        a->SetMinimum(lo);
    }
    if (a->Minimum() > 0) {
      a->automatic = false;
      a->SetLogarithmic(true);
      ApplyAxisSettings(*a);
    } else if (m_selectedSeries && m_selectedSeries->VertAxis() == a) {
      platform::ShowMessage(kLogVerticalRefused, "Alert");
    }
  }
  Repaint();
}

void GraphWindow::ToggleLogHorizontal() {
  if (!m_chart) return;
  RecordAxisRanges(m_selectedSeries);
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* a = m_chart->Axis(i);
    if (!a->Horizontal() || !a->visible) continue;
    if (a->Logarithmic()) {
      a->SetLogarithmic(false);
    } else if (a->Minimum() > 0) {
      a->SetLogarithmic(true);
    } else {
      // An axis starting at zero or below gets one try with the selected series' x values, by the
      // same rule as the vertical toggle. Unlike there, the refusal is shown for any visible
      // horizontal axis that fails.
      CChartSeriesQt* s = m_selectedSeries;
      if (s && s->HorizAxis() == a && s->Count() > 0) {
        const double lo = s->MinX(), hi = s->MaxX();
        if (lo >= a->Maximum())
          a->SetMinMax(lo, hi);
        else
          a->SetMinimum(lo);
      }
      if (a->Minimum() > 0)
        a->SetLogarithmic(true);
      else
        platform::ShowMessage(kLogHorizontalRefused, "Alert");
    }
    ApplyAxisSettings(*a);
  }
  Repaint();
}

void GraphWindow::ChartCartesianZoom() {
  if (GraphApplication* app = GraphsUiContext::Get().app)
    app->SetButtonDown("LMDSpeedButtonZoomGraph", false);
  if (m_zoomPending && m_chart) {
    for (int i = 0; i < m_chart->AxisCount(); ++i) {
      CChartAxis* a = m_chart->Axis(i);
      const AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
      // The zoom applies to the selected plot's axis; the other vertical axes return to the range
      // kept by RecordAxisRanges, which must have run before m_zoomPending is set.
      if (!a->Horizontal() && s.selectedPlotAxis == 0) a->SetMinMax(s.savedMin, s.savedMax);
    }
    m_zoomPending = false;
  }
  // Runs after the ranges are restored, so that division steps match the final spans.
  ApplyAxisIncrements();
  TellAxesChanged();
}

void GraphWindow::ChartCartesianUndoZoom() {
  MakeActiveView();
  ApplyAxisIncrements();
  ResetCursors();
  TellAxesChanged();
}

void GraphWindow::ChartScrollArrowClick(charts::CAxisArrowTool& tool, bool atStart) {
  CChartAxis* a = tool.axis;
  if (!a) return;
  // The tool's own linear shift: a tenth of the span, towards larger values at the start
  // arrow, negated on an inverted tool.
  double direction = atStart ? 1.0 : -1.0;
  if (tool.inverted) direction = -direction;
  const double shift = 0.1 * (a->Maximum() - a->Minimum());
  if (!a->Logarithmic()) {
    a->SetMinMax(a->Minimum() + direction * shift, a->Maximum() + direction * shift);
    ApplyAxisSettings(*a);
    return;
  }
  // A logarithmic axis shifts by a tenth of its decades, which needs positive ends: 1..1000 moves
  // to about 2..1995 with direction 1.
  if (a->Minimum() <= 0 || a->Maximum() <= 0) return;
  const double u = std::log10(a->Maximum()), l = std::log10(a->Minimum());
  const double g = 0.1 * (u - l);
  double lo = std::pow(10.0, l + direction * g), hi = std::pow(10.0, u + direction * g);
  if (lo < 0) lo = 1e-15;
  if (hi < 0) hi = 1e-14;
  a->SetMinMax(lo, hi);
  ApplyAxisSettings(*a);
}

void GraphWindow::ScrollBarHChange() {
  if (!m_selectedSeries) SelectDefaultSeries();
  CChartSeriesQt* s = m_selectedSeries;
  CChartAxis* a = s ? s->HorizAxis() : nullptr;
  if (!a) return;
  double lo = a->Minimum(), hi = a->Maximum();
  if (s->Count() > 0) {
    lo = std::min(lo, s->MinX());
    hi = std::max(hi, s->MaxX());
  }
  const double o = ScrollBarH->value() * (hi - lo) / ScrollBarH->maximum();
  a->automatic = false;
  a->SetMinMax(lo + o, hi + o);
  Repaint();
}

namespace {
// Does nothing without an active window, so the click functions need no check. TellAxesChanged
// comes after the action and so reports the finished ranges.
template <typename Action>
void OnActiveWindow(Action action) {
  if (GraphWindow* window = ActiveGraphWindow()) {
    action(*window);
    window->TellAxesChanged();
  }
}
}  // namespace

void FitAllClick() {
  OnActiveWindow([](GraphWindow& w) { w.UpdateAxes(); });
}
void FitHorzClick() {
  OnActiveWindow([](GraphWindow& w) { w.UpdateHorizontalAxes(); });
}
void ExpandHorzAxisClick() {
  OnActiveWindow([](GraphWindow& w) { w.ExpandHorizontal(); });
}
void ExpandVertAxisClick() {
  OnActiveWindow([](GraphWindow& w) { w.ExpandVertical(); });
}
void ContractHorzAxisClick() {
  OnActiveWindow([](GraphWindow& w) { w.ContractHorizontal(); });
}
void ContractVertAxisClick() {
  OnActiveWindow([](GraphWindow& w) { w.ContractVertical(); });
}
void LogHorzClick() {
  OnActiveWindow([](GraphWindow& w) { w.ToggleLogHorizontal(); });
}
void LogVertClick() {
  OnActiveWindow([](GraphWindow& w) { w.ToggleLogVertical(); });
}

}  // namespace zantrax
