// Meta plots (one measurement per run of a sweep or Monte Carlo batch, from the graph's run
// family) and the histograms a meta graph draws them as.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Measures one number per run and plots those numbers over the runs, or counts them into
// histograms. SetupMetaPlots collects the signals on offer, asks the dialog and passes the chosen
// list to ApplyMetaPlots, which rebuilds the plots and then refits the axes. The measuring reads
// m_runFamily, retained copies of the runs' signals that FillRunFamily renews first. On a meta
// graph BuildHistograms finds one range for the shown plots, writes the slot positions into the
// shared index and then counts each plot over them. The counts live in histogramData beside the
// run values, so the binning can be repeated.
constexpr const char* kMetaIndexTitle = "meta_index";
constexpr int kDottedLine = 2;

// Takes the pointer by reference and leaves it null, so a second call does nothing.
void ReleaseFamily(std::vector<TQVSignal*>*& family) {
  if (!family) return;
  for (TQVSignal* s : *family)
    if (s) s->Release();
  delete family;
  family = nullptr;
}

// The run copies of the signals below doc, path holding the sub-run indices down to doc.
void CollectRuns(CSimResParent* doc, std::vector<int>& path, std::vector<TQVSignal*>& out) {
  for (int n = 0; doc && n < doc->GetChildCount(); ++n) {
    CSimResParent* child = doc->GetChild(n);
    if (!child) continue;
    // The path is shared by the whole recursion, so each push needs its pop below, or the next
    // sibling would get an index too many.
    path.push_back(n);
    if (CSimulationResult* run = child->GetSimResult()) {
      for (TQVSignal* s : run->m_signals) {
        if (!s || s->isXaxis || s->IsDigital() || s->deleted) continue;
        auto* member = new TQVSignal(*s);
        // A copy that already names its run keeps its indices. Otherwise it takes the path: the
        // second child of the third run gets 2, 1, and levels beyond the array's size are dropped.
        if (member->runIndices[0] < 0)
          for (std::size_t d = 0; d < path.size() && d < member->runIndices.size(); ++d)
            member->runIndices[d] = static_cast<std::int16_t>(path[d]);
        member->Retain();
        out.push_back(member);
      }
    }
    // A run's own signals come before those of its sub-runs, and the points of a meta plot later
    // follow this order.
    CollectRuns(child, path, out);
    path.pop_back();
  }
}

// An empty parameter text counts as level 0.
double LevelOf(const CString& text) { return text.empty() ? 0.0 : platform::ParseDouble(text); }

// Cuts a leading complex view off the source name: db(v(out)) gives "db" and v(out).
CString Unwrap(CString& source) {
  static constexpr const char* kViews[] = {"re", "imag", "mag", "ph", "db", "ph_deg"};
  CString view;
  for (const char* w : kViews) {
    const std::string prefix = std::string(w) + "(";
    // The comparison ignores case, and the opening parenthesis keeps "ph(" from matching
    // "ph_deg(".
    if (platform::AsciiLower(source.substr(0, prefix.size())) == prefix) {
      source = CString(source.substr(prefix.size()));
      view = w;
    }
  }
  // Cutting "db(" off db(v(out)) leaves v(out)) with one parenthesis too many at its end, which
  // goes here.
  const std::size_t close = source.find("))");
  if (close != std::string::npos && close + 2 == source.size()) source.pop_back();
  return view;
}

double ViewOf(const CString& view, double re, double im) {
  const double magnitude = std::hypot(re, im);
  if (view == "re") return re;
  if (view == "imag") return im;
  if (view == "mag") return magnitude;
  if (view == "ph") return std::atan2(im, re);
  if (view == "ph_deg") return std::atan2(im, re) * 180.0 / std::numbers::pi;
  // A magnitude of 10 gives 20, and a magnitude of 0 gives minus infinity.
  return 20.0 * std::log10(magnitude);  // "db"
}

// The values as a fresh vector the signal alone holds (its histogram vector with histogram).
void SetValues(TQVSignal& signal, const std::vector<double>& values, bool histogram) {
  auto* vector = new CComplexVector;
  for (double v : values) vector->AppendReal(v);
  if (histogram) {
    // histogramData is a plain pointer, so the reference is counted by hand: the new vector is
    // retained and the old one released before the pointer changes.
    vector->Retain();
    if (signal.histogramData) signal.histogramData->Release();
    signal.histogramData = vector;
    signal.histogramExtremesDirty = 1;
  } else {
    signal.SetData(vector);
  }
  signal.newData = 1;
  // Extremes found from the previous values would otherwise still set the range.
  signal.ResetExtremes();
}

// The signal's valid real values as its own vector holds them (not its histogram counts).
std::vector<double> RunValues(TQVSignal& signal) {
  // While the flag is set the signal reads as its histogram counts. It is cleared for the loop and
  // put back afterwards; without this a second binning would count the counts of the first.
  const std::uint8_t histogram = signal.isHistogram;
  signal.isHistogram = 0;
  std::vector<double> values;
  for (int i = 0, n = signal.GetLength(); i < n; ++i)
    if (const double v = signal.GetReal(i); v != kInvalidNumber) values.push_back(v);
  signal.isHistogram = histogram;
  return values;
}

// Zero or a negative setting means 10 bins.
int BinCount(std::int16_t bins) { return bins < 1 ? 10 : bins; }

}  // namespace

// A row is spread over five parallel vectors, so whatever adds or removes one must touch all five
// at the same position.
void MetaPlotList::Append(const CString& signal, const CString& function,
                          const CString& parameter, ColorRef color, std::int16_t isShown) {
  signals.push_back(signal);
  functions.push_back(function);
  parameters.push_back(parameter);
  colors.push_back(color);
  shown.push_back(isShown);
}

void MetaPlotList::RemoveAt(int index) {
  if (index < 0 || index >= Size()) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  signals.erase(signals.begin() + at);
  functions.erase(functions.begin() + at);
  parameters.erase(parameters.begin() + at);
  colors.erase(colors.begin() + at);
  shown.erase(shown.begin() + at);
}

MetaPlotList MetaPlotList::FromPresetPlots(
    const std::vector<CSimulationResult::PresetPlot>& rows) {
  MetaPlotList list;
  // The preset row holds the function in text1 and the signal in text2, while Append takes the
  // signal first. ToPresetPlots writes them back in the row's order.
  for (const CSimulationResult::PresetPlot& r : rows)
    list.Append(r.text2, r.text1, r.text3, static_cast<ColorRef>(r.value), r.shown);
  return list;
}

std::vector<CSimulationResult::PresetPlot> MetaPlotList::ToPresetPlots() const {
  std::vector<CSimulationResult::PresetPlot> rows;
  for (int i = 0; i < Size(); ++i) {
    const auto n = static_cast<std::size_t>(i);
    rows.push_back({functions[n], signals[n], parameters[n], shown[n],
                    static_cast<std::int32_t>(colors[n])});
  }
  return rows;
}

MetaPlotRequest::MetaPlotRequest(MetaPlotRequest&& other) noexcept
    : sources(std::move(other.sources)),
      held(std::move(other.held)),
      complexResults(other.complexResults),
      includeDeep(other.includeDeep),
      graph(other.graph),
      referenceColor(other.referenceColor),
      list(std::move(other.list)) {
  // The destructor releases what held contains, so the moved-from request must be left empty or
  // its signals would be released twice.
  other.held.clear();
}

MetaPlotRequest::~MetaPlotRequest() {
  // Only the signals that came through OfferHeld are released; the top result's signals stand in
  // sources without a reference.
  for (TQVSignal* s : held) s->Release();
}

void MetaPlotRequest::OfferHeld(TQVSignal* signal) {
  signal->Retain();
  held.push_back(signal);
  sources.push_back(signal);
}

// Gives max(v(out)), but rise(v(out), 0.5) with its level, so that the same signal measured at two
// levels has two titles. BuildMetaPlots tells plots apart by this title.
CString MetaPlotTitle(const CString& function, const CString& signal, const CString& parameter) {
  if (platform::IEquals(function, "rise") || platform::IEquals(function, "fall"))
    return function + "(" + signal + ", " + parameter + ")";
  return function + "(" + signal + ")";
}

// ---- The run family.

void CGraphDoc::FillRunFamily() {
  ReleaseFamily(m_runFamily);
  // The list exists from here on even if there are no runs, and BuildMetaPlots and
  // MakeMetaPlotRequest read it without a null test.
  m_runFamily = new std::vector<TQVSignal*>;
  // Starting at the root lets a graph that belongs to one run see the whole batch.
  CSimResParent* top = m_simResDoc ? m_simResDoc->GetRoot() : nullptr;
  if (!top) top = m_simResDoc;
  std::vector<int> path;
  CollectRuns(top, path, *m_runFamily);
}

bool CGraphDoc::OffersMetaPlots() const {
  if (m_isMetaGraph) return true;
  CSimResParent* top = m_simResDoc ? m_simResDoc->GetRoot() : nullptr;
  if (!top) top = m_simResDoc;
  return top && top->GetChildCount() > 0;
}

MetaPlotList CGraphDoc::MetaPlotsAsList() const {
  MetaPlotList list;
  for (TQVSignal* s : m_signalList) {
    if (!s || s->isXaxis || s->ownIndexSignal || s->deleted) continue;
    // The signal is kept in metaPlotText2 and the function in metaPlotText1. The level comes back
    // as text with six decimals, 0.5 as 0.500000.
    list.Append(s->metaPlotText2, s->metaPlotText1, platform::FormatC("%f", s->metaPlotValue),
                s->color, s->display ? 1 : 0);
  }
  return list;
}

// ---- Building.

void CGraphDoc::BuildMetaPlots(const MetaPlotList& list) {
  // Must come first, since both the axis test and the measuring below read the run copies.
  FillRunFamily();
  TGraphForm* window = GetGraphForm(false);
  // The runs' own x axis (the time of a swept transient) holds no value per run: it goes with
  // the plots, and the runs are numbered instead.
  CString runsAxis;
  if (const TQVSignal* x = GetIndexSignal(); x && !platform::IEquals(x->GetTitle(), kMetaIndexTitle))
    if (std::any_of(m_runFamily->begin(), m_runFamily->end(), [x](const TQVSignal* m) {
          const TQVSignal* own = m ? m->GetIndexSignal() : nullptr;
          return own && platform::IEquals(own->GetTitle(), x->GetTitle());
        }))
      runsAxis = x->GetTitle();
  // Every plot but the index plots goes, with its series.
  for (std::size_t i = m_signalList.size(); i-- > 0;) {
    // The walk goes from the end so that an erase does not shift entries still to be visited. An
    // index plot stays unless it is the runs' own axis.
    TQVSignal* s = m_signalList[i];
    if (s && s->isXaxis && (runsAxis.empty() || !platform::IEquals(s->GetTitle(), runsAxis)))
      continue;
    if (s) {
      if (window)
        if (CChartSeries* series = window->FindSeries(s->GetFullTitle()))
          window->RemoveSeries(series);
      // A signal that points to another graph keeps that link; only this list's reference is given
      // up.
      if (s->GetGraph() == this) s->SetGraph(nullptr);
      s->Release();
    }
    m_signalList.erase(m_signalList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The selection and the maps hold list positions, which the erasing has made stale. They are
  // renewed before the lookups below use them.
  m_selectedPlot = -1;
  m_signalMap.clear();
  m_textMap.clear();
  m_seriesMap.clear();
  RebuildPlotMaps();

  TQVSignal* index = GetIndexSignal();
  if (!index) {
    index = new TQVSignal;
    index->SetTitle(kMetaIndexTitle, true);
    index->SetXAxis(true);
    index->SetGraph(this);
    AppendPlot(index, kMetaIndexTitle);
  }
  // Only the graph's own run index is renumbered at the end; an index that stayed, such as a swept
  // parameter, keeps its values.
  const bool runIndex = platform::IEquals(index->GetTitle(), kMetaIndexTitle);

  int runs = 0;
  for (int n = 0; n < list.Size(); ++n) {
    const auto at = static_cast<std::size_t>(n);
    const CString& function = list.functions[at];
    const CString& source = list.signals[at];
    const CString& levelText = list.parameters[at];
    const CString title = MetaPlotTitle(function, source, levelText);
    // A title the graph already has ends the building, so the rows after it make no plots.
    if (FindSignal(title, 0)) break;
    auto* plot = new TQVSignal;
    plot->isPlotted = window ? 1 : 0;
    plot->SetGraph(this);
    plot->SetTitle(title);
    plot->metaPlotText1 = function;
    plot->metaPlotText2 = source;
    plot->metaPlotValue = LevelOf(levelText);
    plot->isMetaPlot = 1;
    plot->SetDisplay(list.shown[at] != 0);
    plot->color = list.colors[at];
    if (m_isMetaGraph) plot->lineStyle = kDottedLine;
    plot->SetResult(GetSimulationResult());
    AppendPlot(plot, platform::AsciiLower(plot->GetFullTitle()));
    plot->SetIndexSignal(index);
    plot->indexname = index->GetFullTitle();

    // The runs know the signal by its bare name, so the view is cut off before the search and
    // applied to the values afterwards.
    CString name = source;
    const CString view = Unwrap(name);
    std::vector<double> values;
    for (TQVSignal* member : *m_runFamily) {
      if (!member->HasName(name)) continue;
      TQVSignal viewed;
      TQVSignal* measured = member;
      if (!view.empty()) {
        // The viewed copy borrows the run's index, so a measurement that needs x positions finds
        // them. It lives for this one pass of the loop.
        viewed.SetIndexSignal(member->GetIndexSignal());
        std::vector<double> points;
        for (int i = 0, count = member->GetLength(); i < count; ++i)
          points.push_back(ViewOf(view, member->GetReal(i), member->GetImag(i)));
        SetValues(viewed, points, false);
        measured = &viewed;
      }
      // A run without a result adds no point, so the later ones move up: if run 1 of runs 0 to 3
      // gives nothing, points 0, 1 and 2 come from runs 0, 2 and 3.
      if (std::optional<double> v = MeasureRun(*measured, function, plot->metaPlotValue))
        values.push_back(*v);
    }
    if (!values.empty()) SetValues(*plot, values, false);
    // The index has to reach as far as the longest plot: plots of five and three values give
    // positions 0 to 4.
    runs = std::max(runs, static_cast<int>(values.size()));
  }
  if (runIndex) {
    std::vector<double> positions;
    for (int i = 0; i < runs; ++i) positions.push_back(i);
    SetValues(*index, positions, false);
  }
  RebuildPlotMaps();
  m_plotListChanged = true;
  if (window) CreateMissingSeries();
  // The meta plots stand over their own index: the runs' numbers or the swept parameter, not
  // the time or frequency of the runs.
  if (window && list.Size() > 0) {
    window->SetHorizontalAxisTitle(index->GetTitle());
    m_indexAxisTitlePending = false;
  }
}

// Fits both axes around the valid points of the shown plots. It reads the plots as they stand, so
// on a meta graph it has to run after the histograms are built.
void CGraphDoc::FitMetaGraphRange() {
  TGraphForm* window = GetGraphForm(false);
  double xMin = TQVSignal::kMax, xMax = -TQVSignal::kMax;
  double yMin = TQVSignal::kMax, yMax = -TQVSignal::kMax;
  for (TQVSignal* s : m_signalList) {
    if (!s || s->isXaxis || s->deleted || !s->display) continue;
    TQVSignal* index = s->GetIndexSignal();
    for (int i = 0, n = s->GetLength(); i < n; ++i) {
      const double y = s->GetReal(i);
      // A plot without an index uses the point's number as x.
      const double x = index ? index->GetReal(i) : i;
      if (y == kInvalidNumber || x == kInvalidNumber) continue;
      xMin = std::min(xMin, x);
      xMax = std::max(xMax, x);
      yMin = std::min(yMin, y);
      yMax = std::max(yMax, y);
    }
  }
  // The limits are still crossed if no valid point was found, and the window then keeps its
  // ranges.
  if (xMin > xMax || !window) return;
  auto widen = [](double& low, double& high) {
    const double span = high - low;
    // Five percent on each side: 0 to 10 becomes -0.5 to 10.5. A single value 4 gets 3.8 to 4.2,
    // and a single 0 gets -1 to 1.
    const double margin = span > 0.0 ? span * 0.05 : (low != 0.0 ? std::fabs(low) * 0.05 : 1.0);
    low -= margin;
    high += margin;
  };
  widen(xMin, xMax);
  widen(yMin, yMax);
  window->SetAxisRanges(xMin, xMax, yMin, yMax);
}

// ---- The set-up command.

MetaPlotRequest CGraphDoc::MakeMetaPlotRequest() {
  FillRunFamily();
  MetaPlotRequest request;
  // The sources: the top result's own signals, then one signal per run family under its
  // title without the run suffix.
  std::set<std::string> titles;
  CSimResParent* top = m_simResDoc ? m_simResDoc->GetRoot() : nullptr;
  if (!top) top = m_simResDoc;
  if (CSimulationResult* r = top ? top->GetSimResult() : nullptr)
    for (TQVSignal* s : r->m_signals)
      if (s && titles.insert(platform::AsciiLower(s->GetFullTitle())).second)
        request.sources.push_back(s);
  for (TQVSignal* member : *m_runFamily) {
    // v(out)[0] and v(out)[1] both reduce to v(out), so the first makes the source and the rest
    // are skipped, as is a family whose name the top result already offers.
    if (!titles.insert(platform::AsciiLower(StripBracketGroups(member->GetTitle()))).second)
      continue;
    // A second copy, because the title and run indices change here while the run family must keep
    // its own. An index of -1 marks a signal of no single run.
    auto* family = new TQVSignal(*member);
    family->SetTitle(StripBracketGroups(member->GetTitle()));
    family->runIndices.fill(-1);
    request.OfferHeld(family);
  }
  request.complexResults = HasComplexData();
  request.includeDeep = m_showInternalSignals;
  request.graph = this;
  request.referenceColor = m_backgroundColor;
  request.list = MetaPlotsAsList();
  return request;
}

void CGraphDoc::ApplyMetaPlots(const MetaPlotList& list) {
  BuildMetaPlots(list);
  TGraphForm* window = GetGraphForm(false);
  if (window) {
    window->ComputeDataExtents();
    window->Repaint();
  }
  if (m_tableForm) m_tableForm->Refill();
  // Set before the building, which clears it on success; a graph that is no meta graph keeps it
  // set.
  m_histogramDirty = true;
  if (m_isMetaGraph) BuildHistograms();
  FitMetaGraphRange();
  InvalidateViews();
}

void CGraphDoc::SetupMetaPlots() {
  MetaPlotDialog* dialog = GraphsContext::Get().metaPlotDialog;
  if (!dialog) return;
  MetaPlotRequest request = MakeMetaPlotRequest();
  // The dialog edits the request's list in place; if it is cancelled, the plots stay as they are.
  if (!dialog->Ask(request)) return;
  ApplyMetaPlots(request.list);
}

// ---- Histograms.

void CGraphDoc::BuildHistograms() {
  TQVSignal* index = GetIndexSignal();
  if (!index) return;
  // Turns histograms off: with the flags cleared the plots read as their run values again.
  if (!m_isMetaGraph) {
    index->ResetExtremes();
    for (TQVSignal* s : m_signalList) {
      if (!s) continue;
      s->isHistogram = 0;
      if (TQVSignal* own = s->GetIndexSignal()) own->isHistogram = 0;
      s->ResetExtremes();
    }
    return;
  }
  // An automatic limit starts at the far opposite end so that the first value replaces it. A set
  // limit is only a starting point: with a maximum of 10 and values from 0 to 20, hi still becomes
  // 21.
  double hi = m_histogramAutoMax || !m_histogramMaxValue ? -TQVSignal::kMax
                                                         : m_histogramMaxValue->GetDouble();
  double lo = m_histogramAutoMin || !m_histogramMinValue ? TQVSignal::kMax
                                                         : m_histogramMinValue->GetDouble();
  std::vector<TQVSignal*> binned;
  for (std::size_t i = m_signalList.size(); i-- > 0;) {
    TQVSignal* s = m_signalList[i];
    if (!s || !s->display || s->isXaxis || s->ownIndexSignal || s->deleted) continue;
    s->ResetExtremes();
    const std::vector<double> values = RunValues(*s);
    if (values.empty()) continue;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double margin = (*high - *low) * 0.05;
    hi = std::max(hi, *high + margin);
    lo = std::min(lo, *low - margin);
  }
  index->ResetExtremes();
  // Every run measured the same (Monte Carlo extremes drawn alike): a band around the value,
  // so the runs are still counted.
  if (hi == lo) {
    // Runs that all gave 5 get the band 4.75 to 5.25, and runs that all gave 0 get -0.5 to 0.5.
    const double half = hi != 0 ? std::fabs(hi) * 0.05 : 0.5;
    hi += half;
    lo -= half;
  }
  // With automatic limits and no values, hi and lo are still crossed; the building stops and
  // m_histogramDirty stays set.
  if (!(hi > lo)) return;
  if (!m_histogramAutoRange) {
    lo = m_histogramLow;
    hi = m_histogramHigh;
  }
  // The index comes before the plots, because FillHistogram reads the slot positions back from it
  // for the window's series.
  FillHistogramBins(index, hi, lo);
  index->isHistogram = 0;
  index->ResetExtremes();
  for (std::size_t i = m_signalList.size(); i-- > 0;) {
    TQVSignal* s = m_signalList[i];
    if (!s || !s->display || s->isXaxis || s->ownIndexSignal || s->deleted) continue;
    FillHistogram(s, index, hi, lo);
  }
  for (TQVSignal* s : m_signalList)
    if (s && s->display && !s->isXaxis) {
      s->ResetExtremes();
      s->UpdateExtremes();
    }
  m_histogramDirty = false;
}

void CGraphDoc::FillHistogramBins(TQVSignal* index, double hi, double lo) {
  if (!index) return;
  const int n = BinCount(m_histogramBins);
  const double step = (hi - lo) / n;
  index->SetXAxis(true);
  if (index->GetIndexSignal()) index->SetIndexSignal(index);
  if (index->histogramData) {
    index->histogramData->Release();
    index->histogramData = nullptr;
  }
  std::vector<double> positions;
  // n bins take n + 1 positions: 0 to 10 in 5 bins gives 0, 2, 4, 6, 8 and 10.
  for (int k = 0; k <= n; ++k) positions.push_back(lo + k * step);
  index->isHistogram = 0;
  SetValues(*index, positions, false);
}

void CGraphDoc::FillHistogram(TQVSignal* plot, TQVSignal* index, double hi, double lo) {
  if (!plot || !index) return;
  const int n = BinCount(m_histogramBins);
  if (!plot->GetSeries() && GetGraphForm(false)) {
    plot->isPlotted = 1;
    plot->SetGraph(this);
  }
  // Reads the run values, not the counts of an earlier call, so calling this again with another
  // range starts afresh.
  std::vector<double> values = RunValues(*plot);
  std::sort(values.begin(), values.end());
  const double step = (hi - lo) / n;
  plot->SetIndexSignal(index);
  // Slot k counts [lo + k step, lo + (k + 1) step); values below lo count in slot 0 and values
  // at or above the last slot's start in the last.
  std::vector<double> counts(static_cast<std::size_t>(n) + 1, 0.0);
  for (double v : values) {
    double b = std::trunc((v - lo) / step);
    // With lo 0, step 2 and n 5, the value 5 falls in slot 2, -3 in slot 0 and 12 in slot 5. The
    // negated test also catches a NaN, which must not reach the cast to an index.
    if (!(b >= 0.0)) b = 0.0;
    if (b > n) b = n;
    counts[static_cast<std::size_t>(b)] += 1.0;
  }
  SetValues(*plot, counts, true);
  plot->isHistogram = 1;
  plot->lastExtremeIndex = -1;
  // The window's series of the plot (one just made too) shows the counts over the slots.
  TGraphForm* window = GetGraphForm(false);
  if (CChartSeries* series = window ? window->FindSeries(plot->GetFullTitle()) : nullptr) {
    // The old points must go first, or the new counts would be added behind them.
    series->Clear();
    for (std::size_t k = 0; k < counts.size(); ++k)
      series->AddXY(index->GetReal(static_cast<int>(k)), counts[k]);
  }
}

}  // namespace zantrax
