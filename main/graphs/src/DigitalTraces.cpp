// The graph document's digital traces: entering a trace (its own copy of another run's trace),
// drawing it from its change list as a stair line or a bus of two crossing rails with value
// labels, deleting it, finding it, and the digital results' side of the results interface.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

std::string DigitalTracesLower(const CString& text) { return platform::AsciiLower(text); }

// Null for a null pointer and for a list entry that is not a digital trace, so callers test the
// result instead of the entry's kind.
TDigitalSignal* AsTrace(TQVSignal* signal) { return dynamic_cast<TDigitalSignal*>(signal); }

void Warn(const char* format, const CString& name) {
  CString text;
  text.Format(format, name.c_str());
  platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

// The graph's digital end time reaches the trace's last change, if it has one.
void ReachLastChange(CGraphDoc& graph, const TDigitalSignal& trace) {
  const CPortChangeList* changes = trace.GetChanges();
  if (!changes || changes->IsEmpty()) return;
  const double last = changes->GetAt(changes->GetLastIndex())->m_time;
  // The end time only grows here, so a trace that ends earlier than the others leaves it alone.
  // The integer copy drops the fraction: a last change at 12.7 gives 12.
  if (last > graph.m_digitalEndTimeValue) {
    graph.m_digitalEndTimeValue = last;
    graph.m_digitalEndTime = static_cast<std::int64_t>(last);
  }
}

using Points = std::vector<std::pair<double, double>>;

Points Read(const CChartSeries& series) {
  Points points;
  points.reserve(static_cast<std::size_t>(series.Count()));
  for (int i = 0; i < series.Count(); ++i) points.emplace_back(series.XValue(i), series.YValue(i));
  return points;
}

// The points in order of x (equal x keep their order), written back whole.
void WriteSorted(CChartSeries& series, Points points) {
  // Bus points are appended as w, w - r, w + r, out of x order; the sort puts them back in drawing
  // order. It has to be stable because a vertical edge is two points of equal x whose order gives
  // its direction.
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  series.Clear();
  for (const auto& [x, y] : points) series.AddXY(x, y);
}

}  // namespace

// An index outside the list gives null, so a position taken from m_digitalSignalMap can be passed
// on unchecked.
TDigitalSignal* CGraphDoc::GetDigitalSignalAt(int index) const {
  return index >= 0 && index < static_cast<int>(m_digitalSignalList.size())
             ? AsTrace(m_digitalSignalList[static_cast<std::size_t>(index)])
             : nullptr;
}

// Compares full titles without regard to case and does not skip entries marked deleted. Two
// entries with the same title give a warning and null, so callers treat an ambiguous name like a
// missing one.
TDigitalSignal* CGraphDoc::FindDigitalSignal(const CString& name, int sweepIndex) {
  ZX_ASSERT(sweepIndex == 0);
  TDigitalSignal* found = nullptr;
  for (TQVSignal* s : m_digitalSignalList) {
    if (!s || !platform::IEquals(s->GetFullTitle(), name)) continue;
    if (found) {
      Warn(kTwoTracesMessage, name);
      return nullptr;
    }
    found = AsTrace(s);
  }
  return found;
}

// The map holds list positions, which shift when an entry is erased, so this has to run after an
// erase. Entries marked deleted get no key, and of two equal titles the later position wins. Keys
// are lower case, so lookups must lower their title too.
void CGraphDoc::RebuildDigitalSignalMap() {
  m_digitalSignalMap.clear();
  for (std::size_t i = 0; i < m_digitalSignalList.size(); ++i) {
    TQVSignal* s = m_digitalSignalList[i];
    if (!s || s->deleted) continue;
    s->SetId(static_cast<int>(i));
    m_digitalSignalMap[DigitalTracesLower(s->GetFullTitle())] = static_cast<int>(i);
  }
}

// The time covered by one pixel: an axis from 0 to 1e-3 over 500 pixels gives 2e-6.
// UpdateSignalPlot passes it as r, the small offset that FillTraceSeries puts beside a change.
// Without a window, or with one of no width, a tiny fixed step avoids dividing by zero.
double CGraphDoc::PixelStep() {
  TGraphForm* window = GetGraphForm(false);
  if (!window || window->WidthInPixels() <= 0) return 1e-9;
  return (window->BottomAxisMaximum() - window->BottomAxisMinimum()) / window->WidthInPixels();
}

// A trace of another results document enters as a retained copy; one of the graph's own document,
// or of none, enters itself. The list holds one reference for the entry it gains. Returns the
// trace that now stands in the graph, which can be an existing one, or null when the same title is
// already displayed.
TDigitalSignal* CGraphDoc::AddDigitalSignal(CGraphDoc* graph, TDigitalSignal* trace) {
  if (!graph || !trace) return nullptr;
  std::string key = DigitalTracesLower(trace->GetFullTitle());
  CDigitalSimResDoc* own = graph->GetDigitalResults();
  TDigitalSignal* entering = trace;
  bool removed = false;
  if (CDigitalSimResDoc* from = trace->GetDoc(); from && from != own) {
    auto* copy = new TDigitalSignal(*trace);
    copy->Retain();
    copy->SetGraph(graph);
    // The source's name is appended to keep equal titles of different runs apart: "clk" from
    // results named "run2" becomes "clk_run2". A graph without results takes on the source's
    // parent document instead, and the title stays plain.
    if (graph->m_simResDoc) {
      CString name = from->m_name;
      if (name.empty() && from->GetParent()) name = from->GetParent()->m_name;
      copy->SetTitle(trace->GetFullTitle() + "_" + name, true);
    } else {
      graph->SetSimResParent(from->GetParent());
      copy->SetTitle(trace->GetFullTitle(), true);
    }
    // The copy may have been renamed, so the key is taken again before the lookup.
    key = DigitalTracesLower(copy->GetFullTitle());
    if (auto it = graph->m_digitalSignalMap.find(key); it != graph->m_digitalSignalMap.end()) {
      TDigitalSignal* existing = graph->GetDigitalSignalAt(it->second);
      if (existing && !existing->deleted) {
        if (existing->display) {
          Warn(kDuplicateTraceMessage, copy->GetFullTitle());
          copy->Release();
          return nullptr;
        }
        // The same trace is in the graph but hidden: showing it again is enough, and the new copy
        // is dropped.
        existing->SetDisplay(true);
        copy->Release();
        return existing;
      }
      if (existing) {
        // An entry marked deleted still occupies the title. Its map keys are found by position,
        // since the position is what goes stale; the list's reference is released last.
        const int at = it->second;
        std::erase(graph->m_digitalSignalList, existing);
        std::erase_if(graph->m_digitalSignalMap,
                      [at](const auto& entry) { return entry.second == at; });
        existing->Release();
        removed = true;
      }
    }
    entering = copy;
  } else {
    if (TDigitalSignal* existing = graph->FindDigitalSignal(trace->GetFullTitle(), 0)) {
      if (existing == trace) return trace;  // entered already
      // Another trace with this title gives way to the entering one. Its map key is the same, so
      // the assignment below overwrites it.
      existing->SetDeleted(true);
      std::erase(graph->m_digitalSignalList, existing);
      existing->Release();
      removed = true;
    }
    entering->Retain();
    entering->SetGraph(graph);
  }
  // Taken after the removals above, so the position is the one push_back really fills.
  const int position = static_cast<int>(graph->m_digitalSignalList.size());
  graph->m_digitalSignalList.push_back(entering);
  graph->m_digitalSignalMap[key] = position;
  entering->SetId(position);
  ReachLastChange(*graph, *entering);
  // An erased entry moved the later ones down by one, so ids and maps are rebuilt once the new
  // trace is in the list.
  if (removed) {
    graph->RebuildSignalMap();
    graph->RebuildSeriesMap();
    graph->RebuildDigitalSignalMap();
  }
  graph->m_plotListChanged = true;
  return entering;
}

// With enterCopy the graph gets its own copy of the trace, replacing an entry of the same title;
// without it the given trace is drawn and the list stays as it is. Null means missing arguments or
// a bus without a label series. In the latter case the trace has still been entered.
TDigitalSignal* CGraphDoc::UpdateSignalPlot(CGraphDoc* graph, TDigitalSignal* trace,
                                            bool enterCopy) {
  if (!graph || !trace) return nullptr;
  if (trace->GetSpiceName().empty()) trace->SetSpiceName(trace->GetFullTitle());
  const std::string key = DigitalTracesLower(trace->GetFullTitle());
  TDigitalSignal* drawn = trace;
  bool replaced = false;
  if (enterCopy) {
    auto enter = [&] {
      auto* copy = new TDigitalSignal(*trace);
      copy->Retain();
      copy->SetGraph(graph);
      // The copy belongs to this graph's digital results when there are any; otherwise it keeps
      // the document pointer it was copied with.
      if (CDigitalSimResDoc* own = graph->GetDigitalResults()) copy->SetDoc(own);
      const int position = static_cast<int>(graph->m_digitalSignalList.size());
      graph->m_digitalSignalList.push_back(copy);
      graph->m_digitalSignalMap[key] = position;
      copy->SetId(position);
      return copy;
    };
    auto it = graph->m_digitalSignalMap.find(key);
    if (it == graph->m_digitalSignalMap.end()) {
      drawn = enter();
    } else if (TDigitalSignal* existing = graph->GetDigitalSignalAt(it->second);
               existing != trace) {
      // A different object holds the title: it leaves the list and map before the copy is entered,
      // so the title never stands twice. The positions after it are put right by the rebuild at
      // the end.
      std::erase(graph->m_digitalSignalList, static_cast<TQVSignal*>(existing));
      graph->m_digitalSignalMap.erase(key);
      if (existing) existing->Release();
      drawn = enter();
      replaced = true;
    } else {
      // The given trace is the graph's own entry already; copying it would release the very object
      // being drawn.
      trace->SetGraph(graph);
    }
    ReachLastChange(*graph, *drawn);
  }

  TDigitalSignal* result = drawn;
  if (graph->m_tableForm && drawn->display) graph->m_tableForm->Refill();
  TGraphForm* window = graph->GetGraphForm(false);
  if (window && drawn->display) {
    // A trace that would vanish against the background gets another colour before its series are
    // prepared.
    if (!ColorsDiffer(drawn->color, graph->m_backgroundColor))
      drawn->PickColor(graph->m_backgroundColor);
    window->PrepareDigitalTrace(*graph, *drawn);
    // The series are found by name: the title for the line or first rail, "-comp" for the second
    // rail, "-mark" for the bus labels. One that is not found is passed as null.
    const CString title = drawn->GetFullTitle();
    if (!FillTraceSeries(*drawn, window->FindSeries(title), window->FindSeries(title + "-comp"),
                         window->FindSeries(title + "-mark"), graph->PixelStep(),
                         window->BottomAxisMaximum()))
      result = nullptr;
    window->Repaint();
  }
  if (replaced) {
    graph->RebuildSignalMap();
    graph->RebuildSeriesMap();
    graph->RebuildDigitalSignalMap();
  }
  graph->m_plotListChanged = true;
  return result;
}

// A trace of width 1 or less is redrawn from scratch as a stair line. A wider one is drawn as a
// bus, where points already in the series are kept and new ones are merged in. Returns false just
// for a bus without a label series.
bool CGraphDoc::FillTraceSeries(const TDigitalSignal& trace, CChartSeries* main,
                                CChartSeries* complement, CChartSeries* labels, double r,
                                double axisMaximum) {
  const CPortChangeList* changes = trace.GetChanges();
  const int count = changes ? changes->GetCount() : 0;
  if (trace.m_width <= 1) {
    if (!main) return true;
    // Drawn whole from the change list.
    main->Clear();
    double lastTime = 0.0, lastY = 0.0;
    for (int k = 0; k < count; ++k) {
      const CPortChange* change = changes->GetAt(k);
      const double w = change->m_time;
      // A negative value is no logic level and is drawn halfway between 0 and 1.
      const double y = change->m_value < 0 ? 0.5 : static_cast<double>(change->m_value);
      const int n = main->Count();
      if (n == 0 || main->XValue(n - 1) != w) {
        // The last point is a provisional end one step after its change; moving it to w holds the
        // old level until then. With r = 1, a change to 1 at 10 gives (10,1) and (11,1). A change
        // to 0 at 20 moves the latter to (20,1) and adds (20,0) and (21,0), a vertical edge.
        if (n > 0) main->SetXY(n - 1, w, main->YValue(n - 1));
        main->AddXY(w, y);
        main->AddXY(w + r, y);
      } else {
        // The change falls exactly on the provisional end of the one before, so that point just
        // takes the new level.
        main->SetXY(n - 1, w, y);
      }
      lastTime = w;
      lastY = y;
    }
    // The last level is held to the right edge of the axis, unless the last change lies at or
    // beyond it.
    if (count > 0 && axisMaximum > lastTime) main->AddXY(axisMaximum, lastY);
    return true;
  }

  if (!labels) return false;
  // The largest value of the bus is the height of the rails: width 4 gives 15. The exponent stops
  // at 62 for wider buses.
  const double top = std::ldexp(1.0, std::min<int>(trace.m_width, 62)) - 1.0;
  Points rail = main ? Read(*main) : Points{};
  Points comp = complement ? Read(*complement) : Points{};
  // Counted once, before the loop: points appended below do not change which branch a change
  // takes.
  const int q = static_cast<int>(rail.size());
  double previous = -1.0;
  for (int k = 0; k < count; ++k) {
    const CPortChange* change = changes->GetAt(k);
    const double w = change->m_time;
    const double v = static_cast<double>(change->m_value);
    const int n = labels->Count();
    if (n > 0 && labels->XValue(n - 1) > w) {
      // Going back in time drops the labels from w on, which keeps them in time order. With labels
      // at 10, 20 and 30, a change at 20 deletes 30 and 20 and adds 20 afresh; later changes in
      // the list bring back theirs.
      while (labels->Count() > 0 && labels->XValue(labels->Count() - 1) >= w)
        labels->Delete(labels->Count() - 1);
      labels->AddXY(w, v);
    } else if (n > 0 && labels->XValue(n - 1) == w) {
      labels->SetXY(n - 1, w, v);
    } else {
      labels->AddXY(w, v);
    }
    if (q >= 3 && rail[static_cast<std::size_t>(q - 3)].first < w) {
      rail.insert(rail.end(), {{w, previous}, {w - r, top - previous}, {w + r, top - previous}});
      comp.insert(comp.end(), {{w, top - previous}, {w - r, previous}, {w + r, previous}});
    } else if (q < 3) {
      // For width 4, r = 1 and a change at 20, the rail gets 15 at 19, 0 at 20 and 15 at 21, and
      // the complement gets the opposite. The two lines cross just before and just after the
      // change and run flat at 0 and 15 between changes.
      rail.insert(rail.end(), {{w, 0.0}, {w - r, top}, {w + r, top}});
      comp.insert(comp.end(), {{w, top}, {w - r, 0.0}, {w + r, 0.0}});
    }
    previous = v;
  }
  if (main) WriteSorted(*main, std::move(rail));
  if (complement) WriteSorted(*complement, std::move(comp));
  return true;
}

// Removes the trace from list, maps, chart and table, then gives up the list's reference. A trace
// that is not in the list is left untouched, as there is no reference to release.
void CGraphDoc::DeleteDigitalSignal(CGraphDoc* graph, TDigitalSignal* trace, bool removeSeries) {
  if (!graph || !trace) return;
  auto it = std::find(graph->m_digitalSignalList.begin(), graph->m_digitalSignalList.end(),
                      static_cast<TQVSignal*>(trace));
  if (it == graph->m_digitalSignalList.end()) return;
  // m_selectedPlot counts analog plots: a trace's position says nothing about it.
  const int column = trace->column;
  const CString title = trace->GetFullTitle();
  trace->SetDeleted(true);
  graph->m_digitalSignalList.erase(it);
  graph->RebuildDigitalSignalMap();
  TGraphForm* window = graph->GetGraphForm(false);
  if (window) {
    window->MarkFullRedraw();
    if (removeSeries && window->FindSeries(title)) {
      const CString selected = window->SelectedSeriesTitle();
      // The selection is cleared before its series goes, so neither window nor editors keep a
      // selection on a removed series.
      if (!selected.empty() && platform::IEquals(selected, title)) {
        window->ClearSelection();
        if (GraphEditors* editors = GraphsContext::Get().editors) editors->ClearSeriesSelections();
      }
      window->RemoveDigitalTrace(title);
    }
  }
  graph->RebuildSeriesMap();
  if (graph->m_tableForm && column >= 0) {
    graph->m_tableForm->DeleteSlot(column);
    // Columns to the right of the deleted slot move left by one: after deleting column 2, a trace
    // in column 3 is in column 2.
    for (TQVSignal* s : graph->m_digitalSignalList)
      if (s && s->column > column) --s->column;
  }
  if (trace->GetGraph() == graph) trace->SetGraph(nullptr);
  graph->m_plotListChanged = true;
  // This may destroy the trace, so it comes after the last use of it.
  trace->Release();
}

void CGraphDoc::DeleteDigitalSignalAt(int index, bool removeSeries) {
  if (TDigitalSignal* trace = GetDigitalSignalAt(index))
    DeleteDigitalSignal(this, trace, removeSeries);
}

// ---- The digital results' side of the results interface.

void CGraphDoc::AddDigitalSignal(TDigitalSignal* signal) {
  if (!signal || !signal->display) return;
  // A title already in the graph is left as it is, hidden or not. PlotDigitalSignal, by contrast,
  // replaces the entry with a fresh copy.
  if (m_digitalSignalMap.count(DigitalTracesLower(signal->GetFullTitle()))) return;
  UpdateSignalPlot(this, signal, true);
}

void CGraphDoc::PlotDigitalSignal(TQVSignal* signal) {
  TDigitalSignal* trace = AsTrace(signal);
  if (!trace) return;
  // Set before the update, which copies the trace and draws just what is marked for display.
  trace->SetDisplay(true);
  UpdateSignalPlot(this, trace, true);
}

void CGraphDoc::RemoveDigitalSignal(TDigitalSignal* signal, bool removeSeries) {
  if (!signal) return;
  // The signal passed in serves as a name: the graph usually holds its own copy, and that one is
  // deleted. The views are refreshed even if none was found.
  TDigitalSignal* own = FindDigitalSignal(signal->GetFullTitle(), 0);
  if (own) DeleteDigitalSignal(this, own, removeSeries);
  InvalidateViews();
}

void CGraphDoc::HideDigitalSignal(TDigitalSignal* signal) {
  if (!signal) return;
  TDigitalSignal* own = FindDigitalSignal(signal->GetFullTitle(), 0);
  if (!own) return;
  // The trace keeps its place in the list and its series keep their points; they are merely
  // switched off. The title therefore stays taken, and AddDigitalSignal can show the entry again.
  own->SetDisplay(false);
  if (TGraphForm* window = GetGraphForm(false)) {
    const CString title = own->GetFullTitle();
    for (const CString& name : {title, CString(title + "-comp"), CString(title + "-mark")})
      if (CChartSeries* series = window->FindSeries(name)) window->SetSeriesActive(series, false);
    window->LayoutDigitalTraces();
    window->Repaint();
  }
  if (m_tableForm) m_tableForm->Refill();
}

std::vector<TDigitalSignal*> CGraphDoc::GetDigitalSignals() const {
  std::vector<TDigitalSignal*> traces;
  for (TQVSignal* s : m_digitalSignalList)
    if (TDigitalSignal* trace = AsTrace(s)) traces.push_back(trace);
  return traces;
}

void CGraphDoc::DetachDigitalSignals() {
  // The traces stay in the graph with their change lists, but no longer point to the results
  // document.
  for (TQVSignal* s : m_digitalSignalList)
    if (TDigitalSignal* trace = AsTrace(s)) trace->SetDoc(nullptr);
}

void CGraphDoc::SetDigitalDisplayTime(double time) {
  m_digitalDisplayTime = time;
  if (TGraphForm* window = GetGraphForm(false)) window->Repaint();
}

void* CGraphDoc::GetGraphWindow() const {
  return const_cast<CGraphDoc*>(this)->GetGraphForm(false);
}

void* CGraphDoc::GetTableWindow() const { return m_tableForm; }

double CGraphDoc::GetTimeAxisMaximum() const {
  TGraphForm* window = const_cast<CGraphDoc*>(this)->GetGraphForm(false);
  return window ? window->BottomAxisMaximum() : 0.0;
}

int CGraphDoc::GetWindowWidth() const {
  TGraphForm* window = const_cast<CGraphDoc*>(this)->GetGraphForm(false);
  return window ? window->WidthInPixels() : 0;
}

void CGraphDoc::ReplotDigitalBus(TDigitalSignal* bus) {
  if (!bus) return;
  // The old trace goes together with its series, because FillTraceSeries merges a bus into points
  // it finds there; the replot is meant to start from empty ones.
  if (TDigitalSignal* own = FindDigitalSignal(bus->GetFullTitle(), 0))
    DeleteDigitalSignal(this, own, true);
  bus->SetDisplay(true);
  UpdateSignalPlot(this, bus, true);
}

void CGraphDoc::RefreshTableAtTime(double time) {
  (void)time;  // the table appends every change up to the latest
  if (m_tableForm) m_tableForm->AppendLines();
}

void CGraphDoc::SetLatestDigitalTime(double time) {
  // The latest time is taken as given and may go back, while the end time below only grows.
  m_latestDigitalTime = time;
  if (time > m_digitalEndTimeValue) {
    m_digitalEndTimeValue = time;
    m_digitalEndTime = static_cast<std::int64_t>(time);
  }
}

}  // namespace zantrax
