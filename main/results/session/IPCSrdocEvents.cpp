// The live session's event-driven data: the event dictionary numbers the digital nodes, each
// event changes a node's state. The changes go into the run's digital results document (the
// node's signal and every bus holding it), onto the schematics' wires and into the digital
// traces of the graph windows.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// The step of a bus's crossing traces.
constexpr double kBusEdge = 1e-14;

bool KeepsDigitalData(int kind) {
  return kind == ResultType::kTransient || kind == ResultType::kMonteCarloTransient ||
         kind == ResultType::kParamTransient || kind == ResultType::kDCTransfer ||
         kind == ResultType::kOperatingPoint;
}

CSimResParent* TopDoc(CSimResParent* doc) {
  while (doc && doc->m_parent) doc = doc->m_parent;
  return doc;
}

std::vector<CResultGraphDoc*> GraphsOf(CSimResParent* doc) {
  return doc ? doc->m_graphDocs : std::vector<CResultGraphDoc*>{};
}

// The graph's own copy of the digital signal of that full title, or null.
TDigitalSignal* PlottedCopy(const CResultGraphDoc& graph, const CString& fullTitle) {
  for (TDigitalSignal* copy : graph.GetDigitalSignals())
    if (copy && copy->GetFullTitle().CompareNoCase(fullTitle) == 0) return copy;
  return nullptr;
}

// The full level of a bus trace, 2^width - 1, without shifting a signed word.
double FullLevel(int width) {
  if (width <= 0) return 0.0;
  if (width >= 64) return static_cast<double>(std::numeric_limits<std::uint64_t>::max());
  return static_cast<double>((std::uint64_t{1} << width) - 1);
}

// Moves a trace's hold point before the new change at t and appends (t, level), (t + dt,
// level). Nothing is drawn when the point before the hold point is not before t.
void ContinueTrace(CChartSeries& series, double t, double dt, double level) {
  const int n = series.Count();
  if (n >= 2) {
    const int last = n - 1;
    const double before = series.XValue(last - 1);
    if (before >= t) return;
    const double x = t - dt > before ? t - dt : (before + t) / 2;
    series.SetXY(last, x, series.YValue(last));
  }
  series.AddXY(t, level);
  series.AddXY(t + dt, level);
}

// One change of a bit's stair trace: a last point at t takes the new level, else (t, level) is
// appended. Points beyond t are the hold a redraw gave the trace to the end of the time axis
// before this change came (changes come in time order): they go, so that the trace never
// turns back.
void ContinueBit(CChartSeries& series, double t, double level) {
  while (series.Count() > 1 && series.XValue(series.Count() - 1) > t)
    series.Delete(series.Count() - 1);
  const int last = series.Count() - 1;
  if (last >= 0 && series.XValue(last) == t)
    series.SetXY(last, t, level);
  else
    series.AddXY(t, level);
}

// One change of a wide bus: the marker series carries the word, the main and comparison
// series cross between 0 and the full level.
void DrawWideBus(CChartSeries& main, CChartSeries& comparison, CChartSeries& marker, double t,
                 std::int64_t word, int width) {
  const double value = static_cast<double>(word);
  if (marker.Count() > 0 && marker.XValue(marker.Count() - 1) >= t) {
    marker.SetXY(marker.Count() - 1, t, value);
  } else {
    while (marker.Count() > 0 && marker.XValue(marker.Count() - 1) > t - kBusEdge)
      marker.Delete(marker.Count() - 1);
    marker.AddXY(t, value);
  }
  const int n = main.Count();
  if (n >= 2 && main.YValue(n - 1) != main.YValue(n - 2))
    main.SetXY(n - 1, main.XValue(n - 1), main.YValue(n - 2));
  const double full = FullLevel(width);
  if (main.Count() < 3) {
    main.AddXY(t - kBusEdge, 0.0);
    main.AddXY(t, full);
    main.AddXY(t + kBusEdge, full);
    comparison.AddXY(t - kBusEdge, full);
    comparison.AddXY(t, 0.0);
    comparison.AddXY(t + kBusEdge, 0.0);
    return;
  }
  const double level = main.YValue(main.Count() - 1);
  ContinueTrace(main, t, kBusEdge, full - level);
  ContinueTrace(comparison, t, kBusEdge, level);
}

}  // namespace

DigitalState ReadDigitalState(const CString& text) {
  DigitalState state;
  if (text.empty()) return state;
  const char c = text[0];
  if (c == 'u' || c == 'U')
    state.value = TDigitalSignal::kUnknown;
  else if (c >= '0' && c <= '9')
    state.value = c - '0';
  else
    state.value = 0;
  if (text.size() < 2) {
    state.strength = kStrengthStrong;
    return state;
  }
  switch (std::toupper(static_cast<unsigned char>(text[1]))) {
    case 'S':
      state.strength = kStrengthStrong;
      break;
    case 'R':
      state.strength = kStrengthResistive;
      break;
    case 'Z':
      state.strength = kStrengthHighImpedance;
      break;
    default:
      state.strength = kStrengthUndetermined;
      break;
  }
  return state;
}

double DigitalLevel(std::int64_t value) {
  return value == TDigitalSignal::kUnknown ? 0.5 : static_cast<double>(value);
}

CDigitalSimResDoc* CIPCSrvDoc::DigitalDoc(CSimulationResult* result, bool make) const {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc) return nullptr;
  if (!doc->m_digitalDoc && make) {
    auto* digital = new CDigitalSimResDoc;
    digital->SetProject(doc->GetProject());
    digital->m_name = doc->m_name;
    doc->SetDigitalDoc(digital);
  }
  if (!doc->m_digitalDoc) return nullptr;
  doc->m_digitalDoc->SetParent(doc);
  return doc->m_digitalDoc->AsDigitalSimResDoc();
}

// Bad entries (no node number, no name) are ignored.
void CIPCSrvDoc::SendEvtDict(const CString& entry) {
  if (m_detached) return;
  std::istringstream in(entry);
  std::string number, name, type;
  in >> number >> name >> type;
  if (number.empty() || name.empty()) return;
  char* end = nullptr;
  const long node = std::strtol(number.c_str(), &end, 10);
  if (!end || *end != '\0') return;
  const CString key = std::to_string(node);

  CSimulationResult* r = Receiving();
  CSimResParent* doc = r ? r->GetDoc() : nullptr;
  CDigitalSimResDoc* digital = DigitalDoc(r, true);
  if (!doc || !digital) return;

  CString lower = name;
  lower.MakeLower();
  bool inBus = false;
  if (m_project && m_project->IsDigitalNodeName(lower)) {
    if (TDigitalSignal* known = digital->FindSignal(name)) {
      inBus = !known->m_parents.empty();
      // The graphs' copies share the document's change lists, which the run fills.
      for (CResultGraphDoc* graph : GraphsOf(doc)) {
        for (const CString& busName : known->m_parents) {
          TDigitalSignal* bus = digital->FindMappedSignal(busName);
          TDigitalSignal* copy = bus ? PlottedCopy(*graph, busName) : nullptr;
          if (copy && copy != bus) copy->ShareChanges(bus->GetChanges());
        }
        if (TDigitalSignal* copy = PlottedCopy(*graph, known->GetFullTitle());
            copy && copy != known)
          copy->ShareChanges(known->GetChanges());
      }
    }
  }
  TDigitalSignal* signal = digital->AddSignal(name, 1, false, -1, inBus);
  digital->m_nodeNames[key] = name;
  if (!signal) return;
  signal->SetDoc(digital);
  // The graphs' traces of the node carried over from an earlier run (a probe's is titled by
  // the probe, "v(node)") take this run's change list, which the events fill. A trace that
  // belongs to another run's results keeps that run's changes.
  for (CResultGraphDoc* graph : GraphsOf(doc))
    for (TDigitalSignal* trace : graph->GetDigitalSignals())
      if (trace && trace != signal && (!trace->GetDoc() || trace->GetDoc() == digital) &&
          (trace->GetFullTitle().CompareNoCase(signal->GetFullTitle()) == 0 ||
           trace->GetSourceName().CompareNoCase(signal->GetFullTitle()) == 0))
        trace->ShareChanges(signal->GetChanges());
  if (signal->display && m_project)
    if (CResultProject* project = m_project->Results())
      for (int k = 0; k < project->GetGraphDocCount(); ++k) {
        CResultGraphDoc* graph = project->GetGraphDoc(k);
        CSimResParent* bound = graph ? graph->GetSimResParent() : nullptr;
        if (!bound || bound->m_runIndex != doc->m_runIndex) continue;
        if (!PlottedCopy(*graph, signal->GetFullTitle())) graph->AddDigitalSignal(signal);
      }
}

void CIPCSrvDoc::SendEvtDataPrefix() {
  if (m_detached) return;
  StreamState().eventDataOpen = true;
  if (CSimulationResult* r = Receiving())
    if (CSimResParent* doc = r->GetDoc()) doc->m_hasEventData = 1;
}

void CIPCSrvDoc::SendEvtDataSuffix() { StreamState().eventDataOpen = false; }

void CIPCSrvDoc::SendEvtData(int node, double t, double, const CString& stateText, int) {
  if (m_detached) return;
  SessionStreamState& st = StreamState();
  CSimulationResult* r = Receiving();
  if (!r) return;
  r->m_latestX = t;
  st.latestReference = t;
  const DigitalState state = ReadDigitalState(stateText);
  CDigitalSimResDoc* digital = DigitalDoc(r, false);
  CSimResParent* top = TopDoc(r->GetDoc());
  if (!KeepsDigitalData(r->GetTypeCode()) || !digital) {
    st.eventDataOpen = false;
    return;
  }

  const CString key = std::to_string(node);
  const auto entry = digital->m_nodeNames.find(key);
  if (entry == digital->m_nodeNames.end()) {
    // A node the dictionary did not name: remembered without a signal.
    digital->m_nodeNames[key] = CString();
  } else if (const CString name = entry->second; !name.empty()) {
    TDigitalSignal* found = digital->FindSignal(name);
    if (found) {
      found->SetValue(state.value);
      found->m_driveStrength = state.strength;
      auto* change = new CPortChange;
      change->Set(t, found, state.value, 0, state.strength);
      if (m_simIF && m_simIF->Results().GetKeepLatestChangeOnly()) found->GetChanges()->RemoveAll();
      found->GetChanges()->Add(change);
    }
    if (m_project && (m_project->ShowsDigitalStates() || m_project->ShowsDigitalText()) &&
        m_project->ShowsDigitalEveryChange())
      m_project->SetWireValueDuringRun(name, static_cast<int>(state.value), state.strength);
    TDigitalSignal* mapped = digital->FindMappedSignal(name);
    if (mapped) {
      for (const CString& parent : mapped->m_parents)
        if (TDigitalSignal* bus = digital->FindMappedSignal(parent)) bus->UpdateBusValue(t, r);
    }
    if (TDigitalSignal* traced = mapped ? mapped : found)
      UpdateTraces(r, *digital, *traced, t, DigitalLevel(state.value));
  }
  for (CResultGraphDoc* graph : GraphsOf(top)) graph->SetLatestDigitalTime(t);
}

void CIPCSrvDoc::UpdateTraces(CSimulationResult* r, CDigitalSimResDoc& digital,
                              TDigitalSignal& signal, double t, double level) {
  const CString suffix = r->GetIndexSuffix();
  const double start = r->GetSimulation() ? r->GetSimulation()->GetStartTime() : 0.0;
  for (CResultGraphDoc* graph : GraphsOf(TopDoc(r->GetDoc()))) {
    const bool window = graph->GetGraphWindow() != nullptr;
    if (signal.m_parents.empty()) {
      if (!window) continue;
      const CString own = signal.GetTitle() + suffix;
      if (CChartSeries* series = graph->FindSeries(own)) ContinueBit(*series, t, level);
      // A probe's trace of the node is titled by the probe ("v(node)") and follows it too.
      for (TDigitalSignal* trace : graph->GetDigitalSignals())
        if (trace && trace != &signal && trace->display && !trace->deleted &&
            trace->GetSourceName().CompareNoCase(signal.GetFullTitle()) == 0 &&
            trace->GetFullTitle().CompareNoCase(own) != 0)
          if (CChartSeries* series = graph->FindSeries(trace->GetFullTitle()))
            ContinueBit(*series, t, level);
      continue;
    }
    double dt = 0.0;
    if (window && graph->GetWindowWidth() > 0)
      dt = std::max(0.0, (graph->GetTimeAxisMaximum() - start) / graph->GetWindowWidth());
    for (const CString& busName : signal.m_parents) {
      TDigitalSignal* bus = digital.FindMappedSignal(busName);
      if (!bus) continue;
      const CString name = busName + suffix;
      if (window) {
        if (bus->m_width < 2) {
          if (CChartSeries* series = graph->FindSeries(name))
            ContinueTrace(*series, t, dt, DigitalLevel(bus->m_currentValue));
        } else {
          CChartSeries* main = graph->FindSeries(name);
          CChartSeries* comparison = graph->FindComparisonSeries(name);
          CChartSeries* marker = graph->FindMarkerSeries(name);
          if (!comparison || !marker) {
            graph->ReplotDigitalBus(bus);
            main = graph->FindSeries(name);
            comparison = graph->FindComparisonSeries(name);
            marker = graph->FindMarkerSeries(name);
          }
          if (main && comparison && marker)
            DrawWideBus(*main, *comparison, *marker, t, bus->m_currentValue, bus->m_width);
        }
      }
      if (graph->GetTableWindow()) graph->RefreshTableAtTime(t);
    }
  }
}

void CIPCSrvDoc::ExtendDigitalTraces(double time) {
  CSimulationResult* r = Receiving();
  CDigitalSimResDoc* digital = DigitalDoc(r, false);
  if (!digital || digital->GetSignalCount() == 0) return;
  const CString suffix = r->GetIndexSuffix();
  for (CResultGraphDoc* graph : GraphsOf(TopDoc(r->GetDoc()))) {
    if (!graph->GetGraphWindow()) continue;
    for (TDigitalSignal* signal : graph->GetDigitalSignals()) {
      if (!signal) continue;
      const CString name = signal->GetTitle() + suffix;
      if (CChartSeries* series = graph->FindSeries(name); series && series->Count() > 1)
        series->SetXY(series->Count() - 1, time, series->YValue(series->Count() - 1));
      if (signal->m_width > 1)
        if (CChartSeries* comparison = graph->FindComparisonSeries(name);
            comparison && comparison->Count() > 0)
          comparison->SetXY(comparison->Count() - 1, time,
                            comparison->YValue(comparison->Count() - 1));
    }
  }
}

}  // namespace zantrax
