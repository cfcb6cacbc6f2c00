// Plot building: the plots of a graph document made or rebound from each new result set, the
// signals its expression plots refer to, and unique plot titles.
#include <algorithm>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/parser/parser.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

std::string PlotBuildingLower(std::string_view text) { return platform::AsciiLower(text); }

// The name inside a probe function: "i(R1)" gives "r1", "v(a,b)" gives "a".
std::string ProbedName(const CString& title) {
  // Lower-cased so that the result can be looked up as a map key. A title without a parenthesis
  // comes back whole, and an unclosed one gives everything after the parenthesis.
  const std::string text = PlotBuildingLower(title);
  const std::size_t open = text.find('(');
  if (open == std::string::npos) return text;
  std::size_t end = text.find_first_of(",)", open + 1);
  if (end == std::string::npos) end = text.size();
  std::string name = text.substr(open + 1, end - open - 1);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

// The family of a sweep or Monte Carlo run is at its very first member.
bool AtFirstMember(const PlotRunState& run) {
  // The first index must be exactly 0, so a run that leaves it at -1 is not a first member. The
  // other four may be 0 or unset: {0, -1, 0, -1, -1} passes, {0, 1, -1, -1, -1} does not.
  if (run.runIndices[0] != 0) return false;
  for (int i = 1; i <= 4; ++i)
    if (run.runIndices[static_cast<std::size_t>(i)] >= 1) return false;
  return true;
}

// The plots as the parser's signal list (not counted).
CTypedPtrArray<TQVSignal> PlotArray(const std::vector<TQVSignal*>& plots) {
  // Null entries are dropped, so a position in this list need not match one in the graph's own
  // list. It is also a snapshot: plots appended to the graph later do not show up in it.
  CTypedPtrArray<TQVSignal> list;
  for (TQVSignal* p : plots)
    if (p) list.Add(p);
  return list;
}

// Climbs from the result to its document, then to the root document's result. It falls back to the
// result itself when a link is absent, so it gives null only for a null argument.
CSimulationResult* TopResult(CSimulationResult* result) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  CSimResParent* root = doc ? doc->GetRoot() : nullptr;
  CSimulationResult* top = root ? root->GetSimResult() : nullptr;
  return top ? top : result;
}

// Releases the plot's tree and parses its text with the suffix; false when it does not parse.
// The plot keeps the text without the suffix, so that the next run parses it with its own.
bool ReparseWithSuffix(CParser& parser, TQVSignal& plot, CString text, const CString& suffix) {
  // The old tree goes before the parse, so on failure the plot is left with no tree, while its
  // text has not been touched by this function.
  plot.SetExpression(nullptr);
  // The parser receives the text as a variable it may alter, so the unsuffixed wording is saved
  // first and put back once the new tree is in place.
  const CString kept = text;
  CVirtualExpression* tree = parser.ParseIntoDataVector(text, suffix, false);
  if (!tree) return false;
  plot.SetExpression(tree);
  plot.text = kept;
  return true;
}

// A vector leaf over the result for a primitive signal without a tree.
void EnsureLeaf(TQVSignal& plot, CSimulationResult* result, const CString& spiceName,
                const CString& fullTitle) {
  // An existing tree wins. The complex flag is read from the plot here, so callers must have set
  // it before they ask for a leaf.
  if (plot.GetExpression()) return;
  plot.SetExpression(new CSimulationVector(result, fullTitle, spiceName, plot.IsComplex != 0));
}

}  // namespace

// A run state source registered in the graphs context answers alone. Otherwise only the sweep,
// Monte Carlo and internal signal flags are worked out, and the run indices keep the defaults of
// PlotRunState.
PlotRunState CGraphDoc::RunStateOf(CSimulationResult* result) {
  if (PlotRunStateSource source = GraphsContext::Get().runState) return source(result);
  PlotRunState run;
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (doc && doc->m_simIF) {
    run.sweep = doc->m_simIF->IsSweepRun();
    run.monteCarlo = doc->m_simIF->IsMonteCarloRun();
  }
  if (result && result->m_simulation)
    run.showInternalSignals = result->m_simulation->GetShowInternalSignals();
  return run;
}

CString CGraphDoc::RunSuffix(const CGraphDoc& graph, CSimulationResult* result,
                             const PlotRunState& run, bool full3D) {
  // An empty suffix tells the callers that the plots are not members of a family, and they then
  // skip the suffixed parse.
  if (!result) return {};
  if (run.sweep) {
    // A 3-D graph spreads one sweep dimension within the plot, so only the inner indices pick its
    // member, unless the caller asks for the full suffix. BuildPlotsFrom passes false here and
    // RebindPlotsToResult passes true.
    if (graph.m_graphType == kGraph3D && !full3D) return result->GetInnerIndexSuffix();
    return result->GetIndexSuffix();
  }
  // Reached only when the run is not a sweep. With two Monte Carlo dimensions and a first index of
  // 3 the suffix is "[3]"; with any other number of dimensions there is none.
  if (run.monteCarlo && run.monteCarloDimensions == 2)
    return platform::FormatC("[%i]", static_cast<int>(run.runIndices[0]));
  return {};
}

// Titles are compared without regard to case, and the plot itself is skipped, so the test works
// both before and after the plot joins the graph.
bool CGraphDoc::IsTitleUnique(TQVSignal* plot, CGraphDoc* graph) {
  if (!plot || !graph) return true;
  const CString title = plot->GetTitle();
  for (TQVSignal* s : graph->m_signalList)
    if (s && s != plot && platform::IEquals(s->GetTitle(), title)) return false;
  return true;
}

void CGraphDoc::MakeTitleUnique(TQVSignal* plot, CGraphDoc* graph) {
  if (!plot || !graph) return;
  const CString base = plot->GetTitle();
  // Each try starts again from the base title, so clashes give "V(out)_0" and then "V(out)_1", not
  // "V(out)_0_1".
  for (int i = 0; !IsTitleUnique(plot, graph); ++i)
    plot->SetTitle(platform::FormatC("%s_%i", base.c_str(), i), true);
}

// Takes the graph's reference, so callers pass a new plot without retaining it. Title, run number
// and run indices should be settled first, because the full title becomes the map key.
int CGraphDoc::AppendPlot(TQVSignal* plot, const std::string& text) {
  const int index = static_cast<int>(m_signalList.size());
  m_signalList.push_back(plot);
  // The id, the map entry and the list position are the same number. Removing or reordering plots
  // therefore calls for the maps to be rebuilt.
  plot->SetId(index);
  plot->Retain();
  m_signalMap[PlotBuildingLower(plot->GetFullTitle())] = index;
  m_textMap[text] = index;
  return index;
}

void CGraphDoc::BuildPlots(CGraphDoc* graph, CSimulationResult* result, CGraphDoc* templ,
                           CSimulationResult* other) {
  if (!graph || !result) return;
  graph->m_liveRunPoints = false;
  if (!templ) {
    BuildPlotsFrom(graph, result, nullptr, other);
  } else {
    // Works on a copy of the template's list, because plots are appended to the graph while it is
    // walked, and that would break the walk if both were the same document.
    const std::vector<TQVSignal*> plots = templ->m_signalList;
    BuildPlotsFrom(graph, result, &plots, nullptr);
  }
  BuildDigitalTraces(graph, result, templ);
}

// Enters traces from three sources in turn: the template, the results document and the result's
// own signals. A title found in the map stops a later source from adding it again. The result must
// not be null.
void CGraphDoc::BuildDigitalTraces(CGraphDoc* graph, CSimulationResult* result, CGraphDoc* templ) {
  CSimResParent* doc = result->GetDoc();
  const bool is3D = graph->m_graphType == kGraph3D;
  auto docIndices = [&](TQVSignal& trace) {
    if (!doc) return;
    const auto indices = doc->GetRunIndices16();
    trace.runIndices.fill(-1);
    // A 3-D graph drops the first index and moves the others down: {2, 5, -1, ...} becomes {5, -1,
    // ...}. Slots with nothing to receive stay at -1.
    const int from = is3D ? 1 : 0;
    for (int i = from; i < TQVSignal::kRunIndexCount; ++i)
      trace.runIndices[static_cast<std::size_t>(i - from)] = indices[static_cast<std::size_t>(i)];
  };
  auto matches = [&](const TQVSignal& trace) {
    // A negative first index marks a trace that is not tied to one run, and it fits any result.
    return trace.runIndices[0] < 0 || trace.MatchesRunIndices(*result, false);
  };
  // A copy of the trace with the results document's run indices, entered and drawn.
  auto enter = [&](TDigitalSignal& trace) {
    // The name is stored on the original before the copy is made, so both carry it and a later
    // change of title does not lose the link to the source.
    if (trace.GetSourceName().empty()) trace.SetSourceName(trace.GetFullTitle());
    auto* copy = new TDigitalSignal(trace);
    // This reference holds the copy through the update. After the Release below it lives on only
    // through references taken elsewhere.
    copy->Retain();
    docIndices(*copy);
    UpdateSignalPlot(graph, copy, true);
    copy->Release();
  };
  if (templ)
    for (TQVSignal* s : templ->m_digitalSignalList)
      if (auto* d = dynamic_cast<TDigitalSignal*>(s); d && d->display && matches(*d)) enter(*d);
  if (!graph->m_isMetaGraph) {
    CDigitalResults* digital = doc ? doc->m_digitalDoc : nullptr;
    if (CDigitalSimResDoc* traces = digital ? digital->AsDigitalSimResDoc() : nullptr)
      for (int i = 0; i < traces->GetSignalCount(); ++i) {
        TDigitalSignal* d = traces->GetSignal(i);
        if (!d || !d->display || !matches(*d)) continue;
        if (d->GetSourceName().empty()) d->SetSourceName(d->GetFullTitle());
        if (!graph->m_digitalSignalMap.count(PlotBuildingLower(d->GetFullTitle()))) enter(*d);
      }
  }
  if (templ)
    for (TQVSignal* s : templ->m_digitalSignalList) {
      auto* d = dynamic_cast<TDigitalSignal*>(s);
      // Picks up template traces that the first pass left out, such as hidden ones. They are
      // listed without being drawn, and early enough for the loop over the result's signals to
      // give them their changes.
      if (!d || d->deleted || graph->m_digitalSignalMap.count(PlotBuildingLower(d->GetFullTitle()))) continue;
      auto* n = new TDigitalSignal;
      d->CopyAttributes(*n);
      n->Retain();
      n->SetGraph(graph);
      if (CDigitalSimResDoc* own = graph->GetDigitalResults()) n->SetDoc(own);
      const int at = static_cast<int>(graph->m_digitalSignalList.size());
      graph->m_digitalSignalList.push_back(n);
      n->SetId(at);
      graph->m_digitalSignalMap[PlotBuildingLower(n->GetFullTitle())] = at;
    }
  // Digital signals among the result's own signals.
  for (int i = 0; i < result->GetSignalCount(); ++i) {
    auto* s = dynamic_cast<TDigitalSignal*>(result->GetSignalAt(i));
    if (!s) continue;
    const std::string key = PlotBuildingLower(s->GetFullTitle());
    if (auto it = graph->m_digitalSignalMap.find(key); it != graph->m_digitalSignalMap.end()) {
      // The trace already in the graph keeps its attributes and only takes over the change list of
      // the result's signal.
      if (TDigitalSignal* own = graph->GetDigitalSignalAt(it->second))
        own->ShareChanges(s->GetChanges());
    } else if (s->display || s->isXaxis) {
      auto* n = new TDigitalSignal;
      s->CopyAttributes(*n);
      n->ShareChanges(s->GetChanges());
      n->Retain();
      n->SetGraph(graph);
      const int at = static_cast<int>(graph->m_digitalSignalList.size());
      graph->m_digitalSignalList.push_back(n);
      n->SetId(at);
      graph->m_digitalSignalMap[key] = at;
    }
  }
}

// Works in a fixed order: template plots, the other result's signals, the index plot, the result's
// own signals, then signals named in expressions. Earlier passes fill the signal map and later
// ones consult it, so a plot from the template takes precedence over one made from the result.
void CGraphDoc::BuildPlotsFrom(CGraphDoc* graph, CSimulationResult* result,
                               const std::vector<TQVSignal*>* templ, CSimulationResult* other) {
  if (!graph || !result) return;
  CCircuitProject* project = graph->GetProject();
  const bool hasControl = project && project->HasSchematics() && project->GetSchematicForm(0);
  TGraphForm* window = graph->GetGraphForm(false);
  const bool hasWindow = window != nullptr;
  const PlotRunState run = RunStateOf(result);
  CSimResParent* doc = result->GetDoc();
  const std::array<std::int16_t, TQVSignal::kRunIndexCount> docIndices =
      doc ? doc->GetRunIndices16()
          : std::array<std::int16_t, TQVSignal::kRunIndexCount>{-1, -1, -1, -1, -1,
                                                                -1, -1, -1, -1, -1};
  const bool is3D = graph->m_graphType == kGraph3D;
  CTypedPtrArray<TQVSignal> plots = PlotArray(graph->m_signalList);
  // Names are resolved against the root document's result, which is where the suffix selects the
  // member that belongs to this run.
  CParser parser(&plots, TopResult(result));
  const CString suffix = RunSuffix(*graph, result, run, false);
  auto setDocIndices = [&](TQVSignal& plot) {
    plot.runIndices.fill(-1);
    const int from = is3D ? 1 : 0;
    for (int i = from; i < TQVSignal::kRunIndexCount; ++i)
      plot.runIndices[static_cast<std::size_t>(i - from)] = docIndices[static_cast<std::size_t>(i)];
  };
  auto setRunIndices = [&](TQVSignal& plot) {
    // A 3-D graph and a scalar run each take away one leading index. For run indices {4, 2, 7, -1,
    // ...} a scalar run in 3-D shifts by two and leaves {7, -1, ...}.
    const int shift = (is3D ? 1 : 0) + (run.isScalar ? 1 : 0);
    plot.runIndices.fill(-1);
    for (int i = shift; i < TQVSignal::kRunIndexCount; ++i)
      plot.runIndices[static_cast<std::size_t>(i - shift)] =
          run.runIndices[static_cast<std::size_t>(i)];
  };
  auto makeSeries = [&](TQVSignal* signal, TQVSignal* plot) {
    // Does nothing without a window or when the plot already has a series, so several passes may
    // ask for the same plot without drawing it twice.
    if (window && !plot->GetSeries()) window->CreateSeries(*graph, signal, plot);
  };
  // The analysis overrides the colours the plots had in the previous run's graph (which its
  // template passed on): a plot of this run takes its signal's colour.
  const bool runColors = result->m_simulation && !result->m_simulation->GetKeepPlotColors();
  auto takeRunColor = [&](TQVSignal* plot, TQVSignal* signal) {
    if (!runColors || !plot || !signal || plot->isXaxis || signal->GetColor() == plot->GetColor())
      return;
    plot->SetColor(signal->GetColor());
    // The series holds a colour of its own, so one that was already drawn has to be recoloured
    // along with its plot.
    if (CChartSeries* series = plot->GetSeries()) series->SetColor(signal->GetColor());
  };

  // Template plots.
  if (templ) {
    for (TQVSignal* t : *templ) {
      if (!t || t->deleted) continue;
      // A template plot tied to another run is left out; a negative first index means it is tied
      // to none.
      if (t->runIndices[0] >= 0 && !t->MatchesRunIndices(*result, false)) continue;
      if (t->isMeter && hasControl) {
        // With a schematic at hand, a meter plot is made only while its part exists and has nodes.
        // "i(R1)" is looked up as "r1".
        auto it = project->m_partRefs.find(ProbedName(t->GetTitle()));
        if (it == project->m_partRefs.end() || it->second.m_numNodes < 1) continue;
      }
      // Recorded on the template itself, because the run's signal is found by source name below
      // even when the plot has been given another title.
      if (t->GetSourceName().empty()) t->SetSourceName(t->GetFullTitle());
      const std::string key = is3D ? std::string(t->GetTitle()) : PlotBuildingLower(t->GetFullTitle());
      if (auto have = graph->m_signalMap.find(key); have != graph->m_signalMap.end()) {
        // A plot the template's copy gave the graph holds its text only: it reads this result.
        TQVSignal* p = graph->m_signalList[static_cast<std::size_t>(have->second)];
        takeRunColor(p, result->FindSignal(t->GetSourceName()));
        if (p && !p->IsPrimitive && !p->isXaxis && !p->text.empty() && !p->GetExpression() &&
            !p->GetData() && (suffix.empty() || ReparseWithSuffix(parser, *p, p->text, suffix))) {
          // A run of a sweep takes the plot as its own member ("VM(out)[0]"), so that the next
          // runs make theirs from the template instead of finding it here.
          if (!suffix.empty() && !is3D) {
            p->SetRunNumber(run.runCounter);
            setDocIndices(*p);
            // The run number and indices are part of the plot's full title, so the map still holds
            // it under the old key until it is rebuilt.
            graph->RebuildSignalMap();
          }
          p->SetResult(result);
          p->EvaluateFromScratch(false);
          p->SetHasData(true);
          if (hasWindow && p->display) makeSeries(p, p);
        }
        continue;
      }
      auto* n = new TQVSignal;
      n->SetGraph(graph);
      // The attributes come first, since the colour, title, units and flags set below are meant to
      // override what was copied.
      t->CopyAttributes(*n);
      TQVSignal* e = result->FindSignal(t->GetSourceName());
      // The signal's colour is used when the analysis imposes its colours, or when the graph
      // follows result colours and does not insist on unique ones. Otherwise the template's colour
      // stands.
      if (e && (runColors || (graph->m_resultColors && !graph->m_uniqueColors)))
        n->SetColor(e->GetColor());
      n->SetTitle(t->GetTitle(), true);
      // A template read back from a project file keeps no units; the run's signal has them.
      if (n->units.empty() && e) n->units = e->units;
      n->SetSpiceName(CString(PlotBuildingLower(t->GetFullTitle())));
      n->text = t->text.empty() ? CString(PlotBuildingLower(t->GetFullTitle())) : t->text;
      // The run's signal has the last word on the text. Without one the template's text is used,
      // and failing that its full title, so an empty text on "V(out)" gives "v(out)".
      if (e) n->text = CString(PlotBuildingLower(e->GetExpressionText()));
      n->IsPrimitive = t->IsPrimitive;
      n->isMeter = t->isMeter;
      bool parsed = false;
      if (!suffix.empty()) {
        // A text that does not parse for this member means no plot for this run. The new object is
        // dropped before the graph has taken a reference.
        if (!ReparseWithSuffix(parser, *n, n->text, suffix)) {
          n->Release();
          continue;
        }
        parsed = true;
        if (!is3D) n->SetRunNumber(run.runCounter);
        setDocIndices(*n);
      }
      n->isPlotted = hasWindow && !t->isXaxis && n->display ? 1 : 0;
      n->isHistogram = 0;
      // A primitive reads its vector directly. Another plot shares the template's tree, unless one
      // was just parsed with the suffix, which must not be replaced by a tree that lacks it.
      if (t->IsPrimitive && !n->GetExpression())
        EnsureLeaf(*n, result, t->GetSpiceName(), t->GetFullTitle());
      else if (t->GetExpression() && !parsed)
        n->SetExpression(t->GetExpression());
      // Must come before AppendPlot: a second plot with the same full title would take over the
      // first one's map entry.
      if (graph->FindSignal(n->GetFullTitle(), 0)) MakeTitleUnique(n, graph);
      graph->AppendPlot(n, n->text);
      // The result has to be set before the evaluation, which works the values out from it.
      n->SetResult(result);
      if (!n->IsPrimitive) n->EvaluateFromScratch(false);
      n->SetHasData(true);
      if (e) e->SetHasData(true);
      // A series run's points in 3-D are its members' (each made with its series as its run
      // comes); the plot of the whole run has none of its own.
      const bool membersOnly = is3D && suffix.empty() && (run.sweep || run.monteCarlo);
      if (hasWindow && !n->isXaxis && n->display && !membersOnly) makeSeries(n, n);
    }
  }

  // Signals of the other result.
  if (!templ && other && other != result) {
    for (int i = 0; i < other->GetSignalCount(); ++i) {
      TQVSignal* s = other->GetSignalAt(i);
      if (!s || s->IsDigital()) continue;
      // A signal present in both results stays in this one and takes the other's attributes. Its
      // title is saved and put back because the map and later searches go by it.
      if (TQVSignal* own = result->FindSignal(s->GetFullTitle())) {
        const CString title = own->GetFullTitle();
        s->CopyAttributes(*own);
        own->SetTitle(title, true);
        continue;
      }
      auto* n = new TQVSignal(*s);
      n->SetGraph(graph);
      n->isPlotted = hasWindow && !s->isXaxis && n->display ? 1 : 0;
      if (s->IsPrimitive && !n->GetExpression())
        EnsureLeaf(*n, result, s->GetSpiceName(), s->GetFullTitle());
      n->Retain();
      const int at = result->AddSignal(n);
      n->SetId(at);
      n->SetRunNumber(run.runCounter);
      n->runIndices = docIndices;
      n->SetResult(result);
      n->EvaluateFromScratch(false);
      graph->m_signalMap[PlotBuildingLower(n->GetFullTitle())] = at;
      graph->m_textMap[PlotBuildingLower(n->GetExpressionText())] = at;
      if (hasWindow && !n->isXaxis) makeSeries(n, n);
    }
  }

  // A meta graph gets no plots from the result's own signals, only those of the template or of the
  // other result.
  if (!graph->m_isMetaGraph) {
    // The index plot.
    if (!graph->GetIndexSignal()) {
      TQVSignal* index = result->GetIndexSignal();
      // A result without an index signal borrows the one of its parent document's result.
      if (!index && doc && doc->m_parent && doc->m_parent->GetSimResult())
        index = doc->m_parent->GetSimResult()->GetIndexSignal();
      if (index) {
        // The graph gets its own copy, so changes to the index plot do not reach the result's
        // signal.
        auto* copy = new TQVSignal(*index);
        copy->SetGraph(graph);
        graph->AppendPlot(copy, copy->GetExpressionText());
        copy->SetResult(result);
      }
    }
    // The result's signals.
    for (int i = 0; i < result->GetSignalCount(); ++i) {
      TQVSignal* s = result->GetSignalAt(i);
      // Digital signals are left to BuildDigitalTraces.
      if (!s || s->IsDigital()) continue;
      const std::string key = PlotBuildingLower(s->GetFullTitle());
      std::string t = PlotBuildingLower(s->GetExpressionText());
      auto found = graph->m_signalMap.find(key);
      if (found != graph->m_signalMap.end()) {
        // A plot that already exists is given the new data in place, which keeps its settings and
        // its series.
        graph->RebindPlot(found->second, s, result, hasWindow);
        takeRunColor(graph->m_signalList[static_cast<std::size_t>(found->second)], s);
        continue;
      }
      // Hidden signals come in only when the run shows internal ones. An instrument run adds no
      // plots here; it only rebinds those found above.
      if (!(s->display || run.showInternalSignals) || run.instrumentRun) continue;
      // The template has already dealt with this title. Its plot may have been passed over, or sit
      // in the map under a member's title such as "v(out)[0]", so the lookup above would miss it.
      if (templ && std::any_of(templ->begin(), templ->end(), [&](TQVSignal* t) {
            return t && !t->deleted && platform::IEquals(t->GetFullTitle(), s->GetFullTitle());
          }))
        continue;
      auto* n = new TQVSignal;
      n->SetGraph(graph);
      s->CopyAttributes(*n);
      n->IsPrimitive = s->IsPrimitive;
      n->isMeter = s->isMeter;
      n->IsComplex = s->IsComplex;
      n->isXaxis = s->isXaxis;
      n->isZaxis = s->isZaxis;
      n->SetColor(s->GetColor());
      bool parsed = false;
      if (!suffix.empty()) {
        if (!ReparseWithSuffix(parser, *n, CString(t), suffix)) {
          n->Release();
          continue;
        }
        parsed = true;
        // Takes back the text without the suffix, which is what the plot and the text map store.
        t = n->text;
      }
      n->SetTitle(s->GetTitle(), true);
      n->SetSpiceName(CString(key));
      n->text = CString(t);
      n->SetRunNumber(run.runCounter);
      setRunIndices(*n);
      if (run.instrumentRun) n->runIndices[0] = 0;
      n->isHistogram = 0;
      if (run.showInternalSignals && !templ && !s->IsComplex && !s->isXaxis) n->SetDisplay(true);
      n->isPlotted = !s->isXaxis && !s->IsComplex && hasWindow && n->display ? 1 : 0;
      if (s->IsPrimitive && !n->GetExpression() && !s->GetExpression())
        EnsureLeaf(*n, result, s->GetSpiceName(), s->GetFullTitle());
      else if (!parsed && s->GetExpression())
        n->SetExpression(s->GetExpression());
      // A plot parsed with a suffix reads its own member, so the signal's data is passed on only
      // when no such parse took place.
      if (!parsed && s->GetData()) n->SetData(s->GetData());
      // Last resort for an expression that has received no tree from the signal or the suffixed
      // parse: its plain text is parsed.
      if (!n->IsPrimitive && !n->GetExpression()) {
        CString copy = CString(t);
        if (CVirtualExpression* tree = parser.ParseIntoDataVector(copy, false))
          n->SetExpression(tree);
      }
      n->SetResult(result);
      n->EvaluateFromScratch(false);
      // The earlier lookup used the signal's title. Only now, with run number and indices set, is
      // the plot's own full title known, and a plot that is already there makes this one
      // superfluous.
      if (graph->m_signalMap.count(PlotBuildingLower(n->GetFullTitle()))) {
        n->Release();
        continue;
      }
      if (graph->FindSignal(n->GetFullTitle(), 0)) MakeTitleUnique(n, graph);
      graph->AppendPlot(n, t);
      const bool seriesWanted = !n->isXaxis && !n->isZaxis && n->isPlotted;
      if (is3D) {
        // In 3-D only the first member of a family has its series made here; the members that
        // follow add none in this branch.
        if ((run.sweep || run.monteCarlo) && AtFirstMember(run) && seriesWanted) makeSeries(s, n);
      } else if (!n->isXaxis && n->isPlotted) {
        makeSeries(s, n);
      }
    }
  }

  // Signals the expression plots refer to.
  const std::vector<TQVSignal*> built = graph->m_signalList;
  for (TQVSignal* p : built)
    if (p && !p->IsPrimitive && !p->isMeter) AddReferencedSignals(graph, nullptr, p, result);

  // Runs after all plots have been added, because the choice of index depends on how many X axis
  // plots the graph has.
  graph->BindIndexSignals(result, false);
  if (window) graph->RebuildSeriesMap();
}

// Moves an existing plot onto a new result's signal: tree, data and result are exchanged while the
// plot object stays. A position outside the list is ignored.
void CGraphDoc::RebindPlot(int position, TQVSignal* s, CSimulationResult* result, bool hasWindow) {
  if (position < 0 || position >= static_cast<int>(m_signalList.size())) return;
  TQVSignal* p = m_signalList[static_cast<std::size_t>(position)];
  if (!p) return;
  // The leaf goes to the result's signal, not the plot, so that there is a tree to offer below.
  if (s->IsPrimitive && !s->GetExpression())
    EnsureLeaf(*s, result, s->GetSpiceName(), s->GetFullTitle());
  // A plot that works its value out from its text (a probe's db(v(out))) keeps its own tree
  // when the run's signal offers only a vector the engine never fills.
  CVirtualExpression* offered = s->GetExpression();
  const CVirtualExpression* own = p->GetExpression();
  // For example, an offered vector of length 0 does not displace a tree of length 100, but it does
  // displace one that is empty as well.
  const bool keepsOwnTree = !p->IsPrimitive && own && offered && offered != own &&
                            offered->GetLength() <= 0 && own->GetLength() > 0;
  if (offered && !keepsOwnTree) p->SetExpression(offered);
  p->SetData(s->GetData());
  p->SetResult(result);
  TGraphForm* window = hasWindow ? GetGraphForm(false) : nullptr;
  if (s->pairedView) {
    p->display = s->display;
    if (window && p->display && !p->isXaxis && !p->GetSeries()) window->CreateSeries(*this, s, p);
  } else if (window && p->display && !p->isXaxis && !s->isXaxis && !p->GetSeries()) {
    // A plot entered before the graph had its window (a template's) is drawn once it has data.
    p->isPlotted = 1;
    window->CreateSeries(*this, s, p);
  }
  // The plot becomes the X axis only while the graph has no index signal, so an existing axis is
  // not supplanted.
  if (s->isXaxis && !p->isXaxis && !GetIndexSignal()) p->SetXAxis(true);
}

void CGraphDoc::BindIndexSignals(CSimulationResult* result, bool rebind) {
  int xAxisPlots = 0;
  for (TQVSignal* p : m_signalList)
    if (p && p->isXaxis) ++xAxisPlots;
  for (TQVSignal* p : m_signalList) {
    if (!p) continue;
    if (rebind || !p->GetResult()) p->SetResult(result);
    // The empty branch keeps an index that is already bound, yet still lets the plot reach the
    // colour check at the end of the loop.
    if (!rebind && p->GetIndexSignal()) {
    } else if (p->isXaxis) {
      p->SetIndexSignal(p);
    } else {
      CSimulationResult* bound = p->GetResult();
      TQVSignal* index = bound ? bound->GetIndexSignal() : nullptr;
      // The index of the plot's own result comes first, then the one it names, then the graph's.
      // The last two apply only with exactly one X axis plot, since with several the right one
      // would be uncertain.
      if (!index && xAxisPlots == 1 && !p->indexname.empty()) index = FindSignal(p->indexname, 0);
      if (!index && xAxisPlots == 1) index = GetIndexSignal();
      if (index) p->SetIndexSignal(index);
    }
    // Only the low 24 bits count, so 0xFFFFFFFF and 0x00FFFFFF are the same colour. A curve in the
    // background colour would not be visible.
    if ((p->GetColor() & 0xFFFFFF) == (m_backgroundColor & 0xFFFFFF))
      p->PickColor(m_backgroundColor);
  }
}

// Makes no new plots and no series; it points the present ones at another result and works the
// expressions out again.
void CGraphDoc::RebindPlotsToResult(CGraphDoc* graph, CSimulationResult* result) {
  if (!graph || !result) return;
  const PlotRunState run = RunStateOf(result);
  CTypedPtrArray<TQVSignal> plots = PlotArray(graph->m_signalList);
  CParser parser(&plots, TopResult(result));
  const CString suffix = RunSuffix(*graph, result, run, true);
  if (!graph->m_isMetaGraph) {
    for (int i = 0; i < result->GetSignalCount(); ++i) {
      TQVSignal* s = result->GetSignalAt(i);
      if (!s || s->IsDigital()) continue;
      auto found = graph->m_signalMap.find(PlotBuildingLower(s->GetFullTitle()));
      if (found != graph->m_signalMap.end()) graph->RebindPlot(found->second, s, result, false);
    }
  }
  // Comes before the evaluation so that every plot, including those with no matching signal,
  // already belongs to the new result.
  graph->BindIndexSignals(result, true);
  for (TQVSignal* p : graph->m_signalList) {
    if (!p || p->IsPrimitive || !p->GetExpression()) continue;
    const CString text = CString(PlotBuildingLower(p->GetExpressionText()));
    // When the parse fails the plot is left without a tree and is not evaluated; the remaining
    // plots go on.
    if (!ReparseWithSuffix(parser, *p, text, suffix)) continue;
    p->EvaluateFromScratch(false);
  }
}

// Adds the signals named as variables in the plot's text as hidden plots, so that the expression's
// operands are present in the graph.
void CGraphDoc::AddReferencedSignals(CGraphDoc* graph, CGraphDoc* templ, TQVSignal* plot,
                                     CSimulationResult* result) {
  (void)templ;
  if (!graph || !plot || plot->IsPrimitive || !result) return;
  CParser parser(&result->m_signals, result);
  CString text = plot->text;
  CTypedPtrArray<CPrimitiveToken> raw;
  CTypedPtrArray<CVirtualToken> typed;
  try {
    // An exception while the text is split adds nothing. If only the classification fails, the raw
    // tokens are still freed at the end.
    raw = parser.Tokenize(text);
    typed = parser.ClassifyTokens(raw);
  } catch (const std::exception&) {
  }
  for (CVirtualToken* token : typed) {
    if (!token || token->m_type != kTokenVariable) continue;
    const CString name = token->GetText();
    TQVSignal* s = result->FindSignal(name);
    if (!s || graph->m_signalMap.count(PlotBuildingLower(name))) continue;
    // The search may find the signal under a name other than its full title, so both spellings are
    // checked before a plot is added.
    if (graph->m_signalMap.count(PlotBuildingLower(s->GetFullTitle()))) continue;
    auto* n = new TQVSignal;
    n->SetGraph(graph);
    s->CopyAttributes(*n);
    n->SetTitle(s->GetTitle(), true);
    n->SetSpiceName(s->GetSpiceName());
    n->text = s->text;
    n->IsPrimitive = s->IsPrimitive;
    n->SetDisplay(false);
    if (s->GetExpression()) n->SetExpression(s->GetExpression());
    n->SetData(s->GetData());
    n->SetResult(result);
    graph->AppendPlot(n, n->GetExpressionText());
  }
  // Raw tokens are owned here and deleted outright; classified ones are reference counted and
  // released.
  for (CPrimitiveToken* t : raw) delete t;
  for (CVirtualToken* t : typed) t->Release();
}

void CGraphDoc::BuildPlots(CSimulationResult* result, ProjectGraphDoc* graphTemplate) {
  if (!result) return;
  BuildPlots(this, result, graphTemplate ? graphTemplate->AsGraphDoc() : nullptr, nullptr);
}

void CGraphDoc::AddRunCurves(CSimulationResult* result) { RebindPlotsToResult(this, result); }

void CGraphDoc::RebindResult(CSimulationResult* result) {
  // Histograms and tables are left alone, as their contents are not refilled point by point from a
  // result.
  if (!result || m_graphType == kHistogram || m_graphType == kTable) return;
  // Signals the result gained during the run (the engine's wide data) become plots too.
  if (m_graphType == kGraph3D)
    RebindPlotsToResult(this, result);
  else
    BuildPlots(this, result, nullptr, nullptr);
  // The series are refilled only after the rebinding, when each plot has its new data and index.
  for (TQVSignal* p : m_signalList)
    if (p && !p->isXaxis) RefillSeries(p);
  RedrawBitTraces();
  if (TGraphForm* window = GetGraphForm(false)) window->Repaint();
}

void CGraphDoc::RedrawBitTraces() {
  if (!GetGraphForm(false)) return;
  // Redraws only shown traces at most one bit wide; wider ones are not touched here.
  for (TDigitalSignal* trace : GetDigitalSignals())
    if (trace->display && !trace->deleted && trace->m_width <= 1)
      UpdateSignalPlot(this, trace, false);
}

void CGraphDoc::RefreshViews(bool complete, bool interim, bool final) {
  if (complete || final) RedrawBitTraces();
  TitleValueAxisOnceKnown();
  if (TGraphForm* window = GetGraphForm(false)) {
    // A 3-D graph ignores interim refreshes and has its axes rescaled once, on the final call.
    if (m_graphType != kGraph3D)
      window->RefreshFromResult(complete, interim, final);
    else if (final)
      window->RescaleAxes(0);
  }
  if (m_tableForm && (complete || final)) {
    // A result's table shows the result's shown signals as they appear.
    if (m_graphType == kTable && m_simResDoc) AddSignalsFromResult(m_simResDoc);
    m_tableForm->Refill();
  }
}

void CGraphDoc::RemoveSignalSeries(const CString& name) {
  TGraphForm* window = GetGraphForm(false);
  if (!window) return;
  const std::string key = PlotBuildingLower(name);
  // Removes only the companion series, such as "v(out)-max"; the signal's main series stays.
  for (const char* suffix : {"-max", "-min", "-zero", "-comp", "-mark"})
    if (CChartSeries* series = window->FindSeries(CString(key + suffix))) {
      window->RemoveSeries(series);
      // Done after each removal so that the series map does not go on pointing to the series just
      // removed.
      RebuildSeriesMap();
    }
}

void CGraphDoc::RefillSeries(TQVSignal* plot) {
  CChartSeries* series = plot ? plot->GetSeries() : nullptr;
  if (!series) return;
  TQVSignal* index = plot->GetIndexSignal();
  // A plot without an index of its own is drawn against the graph's.
  if (!index) index = GetIndexSignal();
  if (IsRoundGraph()) {
    series->Clear();
    FillRoundSeries(*series, *plot, index);
    return;
  }
  const int n = plot->GetLength();
  // A series that draws from the plot's own value lists, all of them, already shows them: a
  // series' graph holds every earlier run's curve, and copying them all again after each run
  // would cost more with every run.
  if (index && index->GetLength() == n && series->Count() == n) {
    auto real = [](const TQVSignal* s) -> const CDoubleArray* {
      auto* vector = dynamic_cast<CComplexVector*>(s->GetData());
      return vector ? vector->GetRealArray() : nullptr;
    };
    const CDoubleArray* y = real(plot);
    // Sharing is tested on the value lists themselves, not on equal numbers. Data that is not a
    // complex vector gives no list, and the series is then refilled in full.
    if (y && series->Shares(index == plot ? y : real(index), y)) return;
  }
  series->Clear();
  if (Fill3DSeries(*series, *plot, index)) return;
  // Without an index the point number serves as X, so the third value is drawn at 2.
  for (int i = 0; i < n; ++i) series->AddXY(index ? index->GetReal(i) : i, plot->GetReal(i));
}

}  // namespace zantrax
