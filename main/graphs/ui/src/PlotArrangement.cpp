// Analog plots on custom axes and digital traces in strips: the custom axes, the strip sizing,
// the three arrangements of the graph menu and the layouts that divide the chart's height,
// the digital traces' series and the bus value labels.
#include <algorithm>
#include <cmath>
#include <set>

#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/DigitalSimulationResult.h"

namespace zantrax {

using charts::CChartAxis;
using charts::CChartSeriesQt;

namespace {

// Divides the chart's height between analog plots, whose bands start at 0 percent, and digital
// strips that follow them. The layouts call SizeStrips, which updates the shared m_analogReserve
// and m_analogFraction, then set the analog bands from that fraction and finish with
// PlaceDigitalTraces. The separating arrangements begin by combining all plots on the left axis,
// so they start from the same state whatever was shown before. Series are found by full title, and
// helper series by that title plus a suffix, so titles work as keys. m_arrowTools and
// m_axisSettings are indexed like the chart's axis list and have to change together with it.
QString PlotArrangementQ(const CString& text) { return QString::fromStdString(std::string(text)); }

// Suffixes that, added to a plot's full title, give the titles of the series that must move
// between axes with it.
constexpr const char* kCompanions[] = {"-max", "-min", "-zero"};

// Accepts null, so the loops over the signal lists can pass their entries unchecked.
bool Shown(const TQVSignal* s) { return s && !s->deleted && s->display; }

}  // namespace

// ---- Custom axes.

namespace {

// Grows the list when the index lies past its end and resets the whole slot before filling it, so
// nothing of an axis that held the index earlier remains. A negative index is ignored.
void CustomAxisDefaults(std::vector<GraphWindow::AxisSettings>& settings, int index) {
  if (index < 0) return;
  if (settings.size() <= static_cast<std::size_t>(index))
    settings.resize(static_cast<std::size_t>(index) + 1);
  GraphWindow::AxisSettings& s = settings[static_cast<std::size_t>(index)];
  s = GraphWindow::AxisSettings();
  s.divisions = 3;
  s.autoFormat = 0;
  s.ownFormat = 0;
  s.precision = 3;
  s.increment = 0.5;
  s.incrementMode = 2;
  s.linMinorCount = 4;
  s.logMinorCount = 8;
  s.linMinorGrid = 0;
  s.logMinorGrid = 1;
}

}  // namespace

CChartAxis* GraphWindow::AddCustomAxis(CChartAxis* reference, const CString& title) {
  if (!m_chart) return nullptr;
  CChartAxis* axis = m_chart->AddCustomAxis();
  // Taken after the axis was added, so the first custom axis gets number 0 in its default title,
  // while index is its place among all axes of the chart.
  const int k = m_chart->CustomAxisCount() - 1;
  const int index = axis->Index();
  if (!title.empty())
    axis->titleCaption = PlotArrangementQ(title);
  else
    axis->titleCaption =
        (reference ? reference->titleCaption : QString()) + "Cust " + QString::number(k);
  axis->titleAngle = 0;
  axis->otherSide = reference ? reference->otherSide : false;
  if (reference && reference->Horizontal()) axis->SetHorizontal(true);
  // An open graph editor gives it the colour and the position it shows.
  GraphEditors* editors = GraphsContext::Get().editors;
  // The presets overwrite position and unit, so a caller that wants a fixed position has to set it
  // after this method returns, as the separating arrangements do.
  if (const auto presets = editors ? editors->NewAxisPresets(this) : std::nullopt) {
    axis->axisColor = charts::ToQColor(presets->color);
    axis->position = presets->position;
    axis->positionPercent = presets->percent;
  }
  axis->automatic = false;
  axis->SetMinMax(0.0, 1.0);
  m_selectedAxis = axis;
  auto* arrow = new charts::CAxisArrowTool;
  arrow->axis = axis;
  arrow->length = 14;
  // The handler keeps a pointer to this window, so the tool must not outlive it.
  arrow->onClick = [this](charts::CAxisArrowTool& tool, bool atStart) {
    ChartScrollArrowClick(tool, atStart);
  };
  arrow->SetParentChart(m_chart);
  arrow->active = true;
  if (m_arrowTools.size() <= static_cast<std::size_t>(index))
    m_arrowTools.resize(static_cast<std::size_t>(index) + 1, nullptr);
  // The window owns the tools in this list: a tool left in the slot is deleted before the new one
  // takes its place, and deleting a null slot does nothing.
  delete m_arrowTools[static_cast<std::size_t>(index)];
  m_arrowTools[static_cast<std::size_t>(index)] = arrow;
  CustomAxisDefaults(m_axisSettings, index);
  if (editors) editors->RefreshAxisPages(this, true);
  return axis;
}

// Unlike AddCustomAxis, this leaves the selected axis alone, creates no arrow tool and asks no
// editor for presets. Labels are off, as a strip shows a trace and not a scale.
CChartAxis* GraphWindow::AddDigitalTraceAxis(const CString& title) {
  if (!m_chart) return nullptr;
  CChartAxis* axis = m_chart->AddCustomAxis();
  const int k = m_chart->CustomAxisCount() - 1;
  const int index = axis->Index();
  axis->titleCaption = title.empty() ? "Cust. Left [" + QString::number(k) + "]" : PlotArrangementQ(title);
  axis->otherSide = false;
  axis->titleAngle = 0;
  axis->automatic = false;
  axis->SetMinMax(0.0, 1.0);
  axis->labelStyle = CChartAxis::LabelStyle::None;
  // The slot added for this axis stays null, which keeps later indexes in step with the chart's
  // axes.
  if (m_arrowTools.size() <= static_cast<std::size_t>(index))
    m_arrowTools.resize(static_cast<std::size_t>(index) + 1, nullptr);
  CustomAxisDefaults(m_axisSettings, index);
  return axis;
}

void GraphWindow::RemoveAxis(CChartAxis* axis) {
  // Built-in axes are refused; just custom ones can be taken out.
  if (!m_chart || !axis || axis->GetKind() != CChartAxis::Kind::Custom) return;
  // Read while the axis is still in the chart, because both lists and the editor notice below need
  // the index it had before removal.
  const auto index = static_cast<std::size_t>(axis->Index());
  // The arrow tools and per-axis settings stay aligned with the chart's axis list.
  if (index < m_arrowTools.size()) {
    delete m_arrowTools[index];
    m_arrowTools.erase(m_arrowTools.begin() + static_cast<std::ptrdiff_t>(index));
  }
  if (index < m_axisSettings.size())
    m_axisSettings.erase(m_axisSettings.begin() + static_cast<std::ptrdiff_t>(index));
  // The selection moves to the left axis before the removal, so it does not point at an axis that
  // has gone.
  if (m_selectedAxis == axis) m_selectedAxis = m_chart->LeftAxis();
  m_chart->RemoveCustomAxis(axis);
  // The remaining axes divide the height anew, closing the space the removed one took.
  TilePlotAxes();
  if (GraphEditors* editors = GraphsContext::Get().editors)
    editors->AxisRemoved(this, static_cast<int>(index));
}

// ---- Strips.

GraphWindow::StripSizes GraphWindow::SizeStrips(int height, int analog, int digital, StripRule rule,
                                                double& reserve, double& fraction) {
  // Both reference parameters are read and written, so the result depends on earlier calls. The
  // reserve is the share of the height claimed for analog plots before strips are measured; the
  // fraction is the share they end up with. Of the analog count just zero or not zero matters,
  // which is why TilePlotAxes can pass a number of axes instead of plots.
  StripSizes sizes;
  const int h = height;
  int a = analog > 0 ? static_cast<int>(h * reserve) : 0;
  int need = (sizes.strip + sizes.gap) * digital;
  if (h - a < need) {
    if (h - need > 0) {
      // The strips fit at their normal size once the analog area gives way. With a height of 500
      // and 100 needed for strips, the fraction becomes 400 / 500 = 0.8.
      fraction = static_cast<double>(h - need) / h;
    } else {
      // The strips alone would fill the chart or more, so the reserve is halved and they shrink to
      // share what is left.
      reserve /= 2;
      a = analog > 0 ? static_cast<int>(h * reserve) : 0;
      if (digital > 0) {
        if (rule == StripRule::FourFifths) {
          // Four fifths of each share go to the strip and the rest to the gap. With 400 pixels for
          // 5 traces the share is 80: strip 64, gap 16.
          sizes.strip = static_cast<int>((h - a) * 4.0 / (5.0 * digital));
          sizes.gap = (h - a) / digital - sizes.strip;
        } else {
          sizes.strip = (h - a) / digital;
        }
      }
    }
  }
  // Measured again because the sizes may have shrunk. Without traces the need is 0, so when height
  // remains beyond the reserve the fraction becomes 1 and analog plots get the whole chart.
  need = (sizes.strip + sizes.gap) * digital;
  if (h > 0 && h - a > need) fraction = static_cast<double>(h - need) / h;
  return sizes;
}

// Gives 0 without a chart, a height at which PlaceDigitalTrace does nothing.
int GraphWindow::ChartHeight() const { return m_chart ? m_chart->height() : 0; }

namespace {

// Signals serving as the x axis or as their own index are left out, since they take no room as
// curves.
int CountAnalog(const CGraphDoc& doc) {
  int n = 0;
  for (const TQVSignal* s : doc.m_signalList)
    if (Shown(s) && !s->isXaxis && !s->ownIndexSignal) ++n;
  return n;
}

int CountDigital(const CGraphDoc& doc) {
  int n = 0;
  for (const TQVSignal* s : doc.m_digitalSignalList)
    if (Shown(s)) ++n;
  return n;
}

}  // namespace

void GraphWindow::PlaceDigitalTrace(CChartSeriesQt& series, int position, const StripSizes& sizes,
                                    int height) {
  // The height is a divisor below, so zero must be turned away here.
  if (!m_chart || height <= 0) return;
  const double t = 100.0 * sizes.strip / height;
  const double g = 100.0 * sizes.gap / height;
  // The extra 1 percent keeps the first strip clear of the analog area.
  const double top = 100.0 * m_analogFraction + 1;
  CChartAxis* axis = series.VertAxis();
  if (axis && axis->GetKind() == CChartAxis::Kind::Custom) {
    // With height 400, strip 40, gap 10 and fraction 0.5, t is 10, g is 2.5 and top is 51, so
    // position 2 covers 76 to 86 percent.
    const double start = position * (t + g) + top;
    axis->SetBand(start, start + t);
  } else if (axis == m_chart->LeftAxis()) {
    // A trace on the left axis gets the first strip whatever its position, as that axis has just
    // one band to give.
    axis->SetBand(top, top + t - 1);
  }
}

void GraphWindow::PlaceDigitalTraces(const StripSizes& sizes, int height) {
  if (!m_doc) return;
  // Counts just the traces that are shown and have a series, so hidden ones leave no hole between
  // strips.
  int j = 0;
  for (TQVSignal* trace : m_doc->m_digitalSignalList) {
    if (!Shown(trace)) continue;
    if (auto* series = AsSeries(FindSeries(trace->GetFullTitle())))
      PlaceDigitalTrace(*series, j++, sizes, height);
  }
}

void GraphWindow::SetPlotAxisSpan(CChartSeriesQt& series, double start, double end) {
  CChartAxis* axis = series.VertAxis();
  if (!m_chart || !axis) return;
  // Other axes, such as the right one or a horizontal one, keep their band.
  if (axis == m_chart->LeftAxis() || axis->GetKind() == CChartAxis::Kind::Custom)
    axis->SetBand(start, end);
}

bool GraphWindow::CarriesDigitalTrace(const CChartAxis* axis) const {
  if (!m_doc || !axis) return false;
  for (TQVSignal* trace : m_doc->m_digitalSignalList) {
    // Hidden traces count too: their axes have to survive a rearrangement so that the trace can be
    // shown again.
    if (!trace || trace->deleted) continue;
    auto* series = const_cast<GraphWindow*>(this)->AsSeries(
        const_cast<GraphWindow*>(this)->FindSeries(trace->GetFullTitle()));
    if (series && series->VertAxis() == axis) return true;
  }
  return false;
}

// ---- Layouts.

namespace {

// Copies the placement into the document's plot. The axis position loses its fraction in the cast,
// and a missing axis is recorded as 0.
void RecordPlacement(TQVSignal& plot, const CChartAxis* axis, int start, int end) {
  plot.axisStart = start;
  plot.axisEnd = end;
  plot.axisPosition = axis ? static_cast<std::int32_t>(axis->position) : 0;
  plot.axisPositionPercent = axis && axis->positionPercent ? 1 : 0;
}

}  // namespace

void GraphWindow::TileAnalogPlots() {
  if (!m_chart || !m_doc) return;
  const int h = ChartHeight();
  const int analog = CountAnalog(*m_doc);
  const StripSizes sizes = SizeStrips(h, analog, CountDigital(*m_doc), StripRule::FourFifths,
                                      m_analogReserve, m_analogFraction);
  const double f = m_analogFraction;
  const int n = std::max(1, analog);
  // UpdateVerticalAxes runs in the loop with each plot in turn as the selected series, so the real
  // selection is kept here and put back afterwards.
  CChartSeriesQt* selected = m_selectedSeries;
  int k = 0;
  for (TQVSignal* plot : m_doc->m_signalList) {
    if (!plot || plot->deleted) continue;
    CChartSeriesQt* series = AsSeries(FindSeries(plot->GetFullTitle()));
    if (!series) continue;
    // Each plot gets an equal slice ending 1 percent before the next begins. With f = 0.5 and two
    // plots, the slices are 0 to 24 and 25 to 49.
    const int start = static_cast<int>(100.0 * f * k / n);
    const int end = static_cast<int>(100.0 * f * (k + 1) / n - 1);
    SetPlotAxisSpan(*series, start, end);
    m_selectedSeries = series;
    UpdateVerticalAxes();
    RecordPlacement(*plot, series->VertAxis(), start, end);
    ++k;
  }
  m_selectedSeries = selected;
  PlaceDigitalTraces(sizes, h);
  RefreshEditorForms();
  Repaint();
}

void GraphWindow::LayoutDistinctAxes() {
  if (!m_chart || !m_doc) return;
  const int h = ChartHeight();
  const StripSizes sizes = SizeStrips(h, CountAnalog(*m_doc), CountDigital(*m_doc),
                                      StripRule::FourFifths, m_analogReserve, m_analogFraction);
  // All plots share this one band, since their axes stand side by side instead of one above the
  // other. A fraction of 0.5 gives 0 to 49.
  const int end = static_cast<int>(100.0 * m_analogFraction - 1);
  CChartSeriesQt* selected = m_selectedSeries;
  for (TQVSignal* plot : m_doc->m_signalList) {
    if (!plot || plot->deleted) continue;
    CChartSeriesQt* series = AsSeries(FindSeries(plot->GetFullTitle()));
    if (!series) continue;
    SetPlotAxisSpan(*series, 0, end);
    m_selectedSeries = series;
    UpdateVerticalAxes();
    RecordPlacement(*plot, series->VertAxis(), 0, end);
  }
  m_selectedSeries = selected;
  PlaceDigitalTraces(sizes, h);
  RefreshEditorForms();
  Repaint();
}

void GraphWindow::LayoutCombinedPlots() {
  if (!m_chart || !m_doc) return;
  const int h = ChartHeight();
  const int analog = CountAnalog(*m_doc);
  // SizeStrips can leave the fraction as it finds it, so a share left from earlier plots is
  // cleared first.
  if (analog == 0) m_analogFraction = 0.0;
  const StripSizes sizes = SizeStrips(h, analog, CountDigital(*m_doc), StripRule::WholeShare,
                                      m_analogReserve, m_analogFraction);
  const int end = static_cast<int>(100.0 * m_analogFraction);
  for (TQVSignal* plot : m_doc->m_signalList) {
    if (!plot || plot->deleted) continue;
    CChartSeriesQt* series = AsSeries(FindSeries(plot->GetFullTitle()));
    if (!series) continue;
    SetPlotAxisSpan(*series, 0, end);
    plot->verticalAxis = 0;
    RecordPlacement(*plot, series->VertAxis(), 0, end);
  }
  PlaceDigitalTraces(sizes, h);
  m_chart->marginLeft = 5;
  RefreshEditorForms();
  Repaint();
}

void GraphWindow::LayoutDigitalTraces() {
  if (!m_chart || !m_doc) return;
  const int h = ChartHeight();
  const int analog = CountAnalog(*m_doc);
  if (analog == 0) m_chart->marginLeft = 50;
  // Has to be read before SizeStrips overwrites the member, as the rescaling below compares old
  // and new shares.
  const double before = m_analogFraction;
  const StripSizes sizes = SizeStrips(h, analog, CountDigital(*m_doc), StripRule::WholeShare,
                                      m_analogReserve, m_analogFraction);
  // A previous share of zero gives no ratio to scale by, so the bands then stay as they are.
  if (m_analogFraction != before && before > 0) {
    // The analog area stretches or shrinks in proportion.
    const double ratio = m_analogFraction / before;
    for (CChartAxis* a : {m_chart->LeftAxis(), m_chart->RightAxis()})
      a->SetBand(a->StartPosition(), a->EndPosition() * ratio);
    for (int i = 6; i < m_chart->AxisCount(); ++i) {
      CChartAxis* a = m_chart->Axis(i);
      // Axes of digital traces are passed over because PlaceDigitalTraces sets their bands from
      // the new fraction.
      if (a->Horizontal() || CarriesDigitalTrace(a)) continue;
      // If the fraction goes from 1.0 to 0.5, a band of 50 to 100 becomes 25 to 50, which keeps
      // the arrangement of the plots and changes just its scale.
      a->SetBand(a->StartPosition() * ratio, a->EndPosition() * ratio);
    }
  }
  PlaceDigitalTraces(sizes, h);
  RefreshEditorForms();
  Repaint();
}

namespace {

// The right axis counts as the other side even if its own flag is not set.
bool OnOtherSide(const charts::CChart& chart, const CChartAxis* axis) {
  return axis && (axis == chart.RightAxis() || axis->otherSide);
}

}  // namespace

int GraphWindow::CountPlotAxes(bool otherSide) const {
  if (!m_chart || !m_doc) return 0;
  // A set, so plots sharing one axis count once; TileAxesOnSide needs the number of bands, not of
  // curves.
  std::set<const CChartAxis*> axes;
  auto* self = const_cast<GraphWindow*>(this);
  for (TQVSignal* plot : m_doc->m_signalList) {
    if (!Shown(plot) || plot->isXaxis || plot->ownIndexSignal) continue;
    CChartSeriesQt* series = self->AsSeries(self->FindSeries(plot->GetFullTitle()));
    if (!series || !series->VertAxis() || series->VertAxis()->Horizontal()) continue;
    if (OnOtherSide(*m_chart, series->VertAxis()) == otherSide) axes.insert(series->VertAxis());
  }
  return static_cast<int>(axes.size());
}

void GraphWindow::TileAxesOnSide(bool otherSide, int count, double fraction) {
  if (!m_chart || !m_doc || count <= 0) return;
  std::set<const CChartAxis*> placed;
  int k = 0;
  for (TQVSignal* plot : m_doc->m_signalList) {
    if (!plot || plot->deleted) continue;
    CChartSeriesQt* series = AsSeries(FindSeries(plot->GetFullTitle()));
    if (!series || !series->VertAxis() || series->VertAxis()->Horizontal()) continue;
    if (OnOtherSide(*m_chart, series->VertAxis()) != otherSide) continue;
    // The first plot found on an axis places it. Later plots on the same axis are skipped,
    // otherwise they would move it on and use up another slice.
    if (!placed.insert(series->VertAxis()).second) continue;
    SetPlotAxisSpan(*series, static_cast<int>(100.0 * fraction * k / count),
                    static_cast<int>(100.0 * fraction * (k + 1) / count - 1));
    ++k;
  }
}

void GraphWindow::TilePlotAxes() {
  if (!m_chart || !m_doc) return;
  const int h = ChartHeight();
  const int left = CountPlotAxes(false), right = CountPlotAxes(true);
  const StripSizes sizes = SizeStrips(h, left + right, CountDigital(*m_doc), StripRule::WholeShare,
                                      m_analogReserve, m_analogFraction);
  CChartSeriesQt* selected = m_selectedSeries;
  // The two sides are divided independently, each over the full analog area. With fraction 0.5,
  // two left axes get 0 to 24 and 25 to 49, while a single right axis gets 0 to 49.
  TileAxesOnSide(false, left, m_analogFraction);
  TileAxesOnSide(true, right, m_analogFraction);
  PlaceDigitalTraces(sizes, h);
  m_selectedSeries = selected;
  RefreshEditorForms();
  if (GraphEditors* editors = GraphsContext::Get().editors) editors->RefreshAxisPages(this, false);
  Repaint();
}

// ---- The three arrangements.

void GraphWindow::CombineAnalogPlots() {
  // The plots and their companions move to the left axis first, so the custom axes removed further
  // down no longer carry them. Each plot keeps its own horizontal axis, with the chart's bottom
  // axis as the fallback.
  if (!m_chart || !m_doc) return;
  CChartAxis* left = m_chart->LeftAxis();
  for (TQVSignal* plot : m_doc->m_signalList) {
    if (!plot || plot->deleted) continue;
    CChartSeriesQt* series = AsSeries(FindSeries(plot->GetFullTitle()));
    if (!series) continue;
    CChartAxis* bottom = series->HorizAxis() ? series->HorizAxis() : m_chart->BottomAxis();
    series->SetAxes(bottom, left);
    for (const char* suffix : kCompanions)
      if (auto* companion = AsSeries(FindSeries(plot->GetFullTitle() + suffix)))
        companion->SetAxes(bottom, left);
    plot->verticalAxis = 0;
  }
  // The title saved by a separation comes back; without one the title stays.
  if (!m_doc->m_combinedPlots) left->titleCaption = PlotArrangementQ(m_savedLeftAxisTitle);
  left->SetBand(0, 100);
  m_selectedAxis = left;
  // Set after the title check above, which relies on the old value to tell whether a separation
  // came before.
  m_doc->m_combinedPlots = true;
  // Goes from the last axis down, because each removal shifts the indexes of the axes behind it in
  // the chart and in both lists.
  for (int i = m_chart->AxisCount() - 1; i >= 6; --i) {
    CChartAxis* axis = m_chart->Axis(i);
    if (axis->Horizontal() || CarriesDigitalTrace(axis)) continue;
    const auto index = static_cast<std::size_t>(i);
    if (index < m_arrowTools.size()) {
      delete m_arrowTools[index];
      m_arrowTools.erase(m_arrowTools.begin() + i);
    }
    if (index < m_axisSettings.size()) m_axisSettings.erase(m_axisSettings.begin() + i);
    m_chart->RemoveCustomAxis(axis);
  }
  LayoutCombinedPlots();
  m_chart->marginLeft = 5;
  UpdateHorizontalAxes();
  UpdateVerticalAxes();
  // The custom axes went: an open graph editor lists the axes left.
  if (GraphEditors* editors = GraphsContext::Get().editors) editors->RefreshAxisPages(this, true);
}

namespace {

// The plots of the window that need an axis of their own, in list order: those whose series
// shares its vertical axis with another series that is not a derived one, or is on the left.
template <typename Place>
int SeparatePlots(GraphWindow& window, Place place) {
  // The sharing test looks at the axes as they are at that moment, and place may move a series
  // during the walk, so earlier placements affect later plots. The callback's number counts placed
  // plots from 0, and the return value is how many were placed.
  charts::CChart* chart = window.CurrentChart();
  CGraphDoc* doc = window.Document();
  int placed = 0;
  for (TQVSignal* plot : doc->m_signalList) {
    if (!plot || plot->deleted) continue;
    auto* series = dynamic_cast<CChartSeriesQt*>(window.FindSeries(plot->GetFullTitle()));
    if (!series) continue;
    bool shared = series->VertAxis() == chart->LeftAxis();
    for (int i = 0; !shared && i < chart->SeriesCount(); ++i) {
      CChartSeriesQt* other = chart->Series(i);
      shared = other != series && other->VertAxis() == series->VertAxis() &&
               !GraphWindow::IsDerivedSeries(*other);
    }
    if (!shared) continue;
    place(*plot, *series, placed++);
  }
  return placed;
}

// Gives the companions the plot's vertical axis, so it must run after the plot has been moved. A
// companion keeps its own horizontal axis when it has one.
void Follow(GraphWindow& window, const TQVSignal& plot, CChartSeriesQt& series) {
  for (const char* suffix : kCompanions)
    if (auto* companion =
            dynamic_cast<CChartSeriesQt*>(window.FindSeries(plot.GetFullTitle() + suffix)))
      companion->SetAxes(companion->HorizAxis() ? companion->HorizAxis() : series.HorizAxis(),
                         series.VertAxis());
}

}  // namespace

void GraphWindow::SeparatePlotsVertically() {
  if (!m_chart || !m_doc) return;
  // This also restores the saved left title, so a second separation in a row saves the original
  // title again and not that of a plot.
  CombineAnalogPlots();
  CChartAxis* left = m_chart->LeftAxis();
  SeparatePlots(*this, [&](TQVSignal& plot, CChartSeriesQt& series, int n) {
    // The first plot stays on the left axis and borrows its title, so n plots need n - 1 new axes.
    if (n == 0) {
      m_savedLeftAxisTitle = CString(left->titleCaption.toStdString());
      left->titleCaption = series.title;
      left->position = 0;
    } else {
      CChartAxis* axis = AddCustomAxis(left, CString(series.title.toStdString()));
      axis->position = 0;
      series.SetAxes(series.HorizAxis(), axis);
      plot.verticalAxis = axis->Index();
    }
    Follow(*this, plot, series);
  });
  TileAnalogPlots();
  m_chart->marginLeft = 25;
  UpdateVerticalAxes();
  // Set last, as CombineAnalogPlots set it to true above; the next combination reads it to know
  // that a title is waiting to be restored.
  m_doc->m_combinedPlots = false;
}

void GraphWindow::SeparatePlotsDistinctAxes() {
  if (!m_chart || !m_doc) return;
  CombineAnalogPlots();
  CChartAxis* left = m_chart->LeftAxis();
  const int placed = SeparatePlots(*this, [&](TQVSignal& plot, CChartSeriesQt& series, int n) {
    if (n == 0) {
      m_savedLeftAxisTitle = CString(left->titleCaption.toStdString());
      left->titleCaption = series.title;
      left->titleAngle = 90;
      left->position = 0;
    } else {
      CChartAxis* axis = AddCustomAxis(left, CString(series.title.toStdString()));
      axis->positionPercent = false;
      // Each further axis stands 80 units farther out: the second plot's at -80, the third's at
      // -160. Unit and position are set after AddCustomAxis because editor presets may have
      // changed both.
      axis->position = -80.0 * n;
      axis->titleAngle = 90;
      series.SetAxes(series.HorizAxis(), axis);
      plot.verticalAxis = axis->Index();
    }
    Follow(*this, plot, series);
  });
  LayoutDistinctAxes();
  // Makes room for the outermost axis: three plots give 160, matching its position of -160. With
  // no plot placed the margin is 0 instead of negative.
  m_chart->marginLeft = 80 * std::max(0, placed - 1);
  UpdateVerticalAxes();
  m_doc->m_combinedPlots = false;
}

// ---- Digital traces.

void GraphWindow::PrepareDigitalTrace(CGraphDoc& document, TDigitalSignal& trace) {
  if (!m_chart) return;
  const CString fullTitle = trace.GetFullTitle();
  const QString title = PlotArrangementQ(fullTitle);
  CChartAxis* axis = nullptr;
  // Reuses an axis already titled like the trace, ignoring case, so preparing a trace again adds
  // no second axis. If several match, the last one wins.
  for (int i = 0; i < m_chart->AxisCount(); ++i)
    if (m_chart->Axis(i)->titleCaption.compare(title, Qt::CaseInsensitive) == 0)
      axis = m_chart->Axis(i);
  if (!axis) axis = AddDigitalTraceAxis(fullTitle);
  CChartSeriesQt* series = AsSeries(FindSeries(fullTitle));
  const bool made = series == nullptr;
  if (made) {
    series = m_chart->AddSeries(CChartSeriesQt::Kind::Line);
    series->onClick = [this](CChartSeriesQt& clicked, int) { SelectSeries(&clicked); };
  }
  const bool bus = trace.m_width > 1;
  series->SetColor(trace.color);
  series->title = title;
  // A single-bit trace is drawn in steps, a bus with plain lines between its points.
  series->stairs = !bus;
  series->SetAxes(m_chart->BottomAxis(), axis);
  series->SetActive(trace.display != 0);
  document.RebuildSeriesMap();
  // The series needs its title and axis by now, because the layout finds traces by title and sets
  // the band of the axis they use.
  LayoutDigitalTraces();
  // A graph that showed nothing shows this trace now.
  UpdateNothingPlotted();
  if (!bus) return;
  // The range covers the largest value the width can hold: 4 bits give 0 to 15. The exponent stops
  // at 62 for wider buses.
  axis->SetMinMax(0.0, std::ldexp(1.0, std::min<int>(trace.m_width, 62)) - 1.0);
  // A series that existed before is not given its helper series a second time.
  if (!made) return;
  // With this point the new series is not empty, so PruneEmptySeries passes it over.
  series->AddXY(0.0, 0.0);
  CChartSeriesQt* rail = m_chart->AddSeries(CChartSeriesQt::Kind::Line);
  rail->SetColor(trace.color);
  // RemoveDigitalTrace looks for this suffix and for the one of the labels below, so the texts
  // must agree in both places.
  rail->title = title + "-comp";
  rail->stairs = false;
  rail->showInLegend = false;  // the trace's own entry stands for it
  rail->SetActive(trace.display != 0);
  rail->SetAxes(m_chart->BottomAxis(), axis);
  rail->AddXY(0.0, 0.0);
  CChartSeriesQt* labels = m_chart->AddSeries(CChartSeriesQt::Kind::Point);
  labels->SetColor(trace.color);
  labels->title = title + "-mark";
  labels->marksVisible = true;
  labels->markStyle = CChartSeriesQt::MarkStyle::Value;
  labels->valueFormat = "0";
  labels->showInLegend = false;
  labels->onBeforeDraw = [this](CChartSeriesQt& s) { LayoutMarkLabels(s); };
  labels->onAfterDraw = [this](CChartSeriesQt& s) { LayoutMarkLabels(s); };
  labels->SetActive(trace.display != 0);
  labels->SetAxes(m_chart->BottomAxis(), axis);
  // The rail and the labels were added after the first rebuild, so the map is built once more.
  document.RebuildSeriesMap();
}

void GraphWindow::RemoveDigitalTrace(const CString& fullTitle) {
  if (!m_chart) return;
  CChartSeriesQt* series = AsSeries(FindSeries(fullTitle));
  if (!series) return;
  // Read before the series is removed. The axis goes last, when the trace and its helpers no
  // longer use it.
  CChartAxis* axis = series->VertAxis();
  for (const char* suffix : {"-comp", "-mark"})
    if (CChartSeriesQt* companion = AsSeries(FindSeries(fullTitle + suffix)))
      RemoveSeries(companion);
  RemoveSeries(series);
  if (axis && axis->GetKind() == CChartAxis::Kind::Custom) RemoveAxis(axis);
}

double GraphWindow::BottomAxisMinimum() const {
  return m_chart ? m_chart->BottomAxis()->Minimum() : 0.0;
}

double GraphWindow::BottomAxisMaximum() const {
  return m_chart ? m_chart->BottomAxis()->Maximum() : 0.0;
}

void GraphWindow::LayoutMarkLabels(CChartSeriesQt& series) {
  // Shared by all calls, whatever the window, and limits nesting to two levels should the layout
  // trigger drawing that calls it again.
  static int depth = 0;
  if (depth > 1 || m_afterDrawDepth > 1) return;
  if (CCircuitProject* project = m_doc ? m_doc->GetProject() : nullptr;
      project && project->IsInActiveSession())
    return;
  // The destructor lowers the counter on each way out, including the early return for a missing
  // axis.
  struct Nest {
    int& n;
    ~Nest() { --n; }
  } nest{++depth};
  CChartAxis* horizontal = series.HorizAxis();
  CChartAxis* vertical = series.VertAxis();
  if (!horizontal || !vertical) return;
  const double minimum = horizontal->Minimum(), maximum = horizontal->Maximum();
  // All labels sit on one line at three quarters of the axis maximum, 11.25 for a 4-bit bus,
  // whatever value they show.
  const int y = vertical->CalcPosValue(0.75 * vertical->Maximum());
  const int edge = horizontal->CalcPosValue(minimum);
  series.markPositions.clear();
  int pos = -1;
  bool beyond = false;
  for (int i = 0; i < series.Count(); ++i) {
    const int previous = pos;
    const double x = series.XValue(i);
    // Computed before the range check, so a point left of the view still serves as the previous
    // position for the next one.
    pos = horizontal->CalcPosValue(x) + 6;
    if (x < minimum) continue;
    // Keeps the value in force at the left edge readable when its change lies outside the view.
    // With the edge at 50, a previous label at 20 and this one at 90, the earlier label is pinned
    // at 51. Within 11 pixels of the edge the two would crowd each other, so none is pinned. The
    // first point has no predecessor.
    if (pos > edge + 11 && previous < edge && i > 0)
      series.markPositions.push_back({i - 1, edge + 1, y});
    if (x > maximum) {
      // The first point past the right end still gets a position; the ones after it are dropped.
      if (beyond) continue;
      beyond = true;
    }
    series.markPositions.push_back({i, pos, y});
  }
}

// ---- The graph menu.

void CombineAnalogPlotsClick() {
  // Without an active graph window the menu command does nothing.
  if (GraphWindow* window = ActiveGraphWindow()) window->CombineAnalogPlots();
}

void SeparateAnalogPlotsVerticalClick() {
  if (GraphWindow* window = ActiveGraphWindow()) window->SeparatePlotsVertically();
}

void SeparateAnalogPlotsAxesClick() {
  if (GraphWindow* window = ActiveGraphWindow()) window->SeparatePlotsDistinctAxes();
}

}  // namespace zantrax
