// The points a run adds to a graph at the end of each data block: one point per family
// member of a scalar analysis (a curve through the members' values or a table cell), the 3-D
// points of a surface graph, and the expression plots evaluated at the block's point as the
// data arrives.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/Text.h"
#include "zantrax/charts/ChartSeries.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/graphs/AxisTitles.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

CSimulationResult* TopResultOf(CSimulationResult* result) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  CSimResParent* root = doc ? doc->GetRoot() : nullptr;
  CSimulationResult* top = root ? root->GetSimResult() : nullptr;
  return top ? top : result;
}

// Only plots of the result's own member take part, each under its base name.
bool FamilyCondition(const PlotRunState& run, int minimumSweepCounter) {
  if (run.sweep) return run.runCounter >= minimumSweepCounter && run.sweepDimensions >= 2;
  if (run.monteCarlo) return run.runCounter >= 1 && run.monteCarloDimensions >= 2;
  return false;
}

// The result's signal of the name, else of the lower-cased name, else of the lower-cased
// title. A plot carrying a run's suffix is another run's curve: its bare title would find
// this run's signal, so it is not looked up by it.
TQVSignal* SignalOfPlot(CSimulationResult& result, const CString& name, const TQVSignal& plot) {
  if (TQVSignal* s = result.FindSignal(name)) return s;
  if (TQVSignal* s = result.FindSignal(platform::AsciiLower(name))) return s;
  if (!plot.HasNoRunSuffix() || plot.runIndices[0] >= 0) return nullptr;
  return result.FindSignal(platform::AsciiLower(plot.GetTitle()));
}

// The orientation setting of the result's analysis, else of the top result's (1 without one).
int Orientation3DOf(CSimulationResult* result) {
  for (CSimulationResult* r : {result, TopResultOf(result)})
    if (r && r->GetSimulation()) return r->GetSimulation()->GetOrientation3D();
  return 1;
}

using RunSlots = std::array<std::int16_t, PlotRunState::kRunIndexCount>;

// The z-axis signal's value at the run index of the slot it follows (past a sweep's index
// dimensions, else the first): the first candidate's index there that is 0 or more. Outside the
// signal, the invalid value.
double ZValueOfRun(TQVSignal& zAxis, const PlotRunState& run,
                   std::initializer_list<const RunSlots*> candidates) {
  const int slot = run.sweep ? run.sweepDimensions : 0;
  if (slot < 0 || slot >= PlotRunState::kRunIndexCount) return kInvalidNumber;
  for (const auto* indices : candidates) {
    const int index = (*indices)[static_cast<std::size_t>(slot)];
    if (index < 0) continue;
    return index < zAxis.GetLength() ? zAxis.GetReal(index) : kInvalidNumber;
  }
  return kInvalidNumber;
}

// The value v at (x, z) into a plot's 3-D series, (x, v, z) when the value goes on the
// vertical axis, else (x, z, v): appended in point style, through the window's AddPoint3D in
// surface style. Invalid values add nothing.
void Add3DPoint(CGraphDoc& graph, CChartSeries& series, double x, double v, double z,
                bool valueOnY) {
  if (v == kInvalidNumber || z == kInvalidNumber) return;
  if (graph.m_3dStyle == 0) {
    if (valueOnY)
      series.AddXYZ(x, v, z);
    else
      series.AddXYZ(x, z, v);
  } else if (TGraphForm* window = graph.GetGraphForm(false)) {
    window->AddPoint3D(&series, x, v, z, !valueOnY);
  } else {
    AddPoint3D(series, x, v, z, !valueOnY);
  }
}

// The run indices of the result's document, none without one.
RunSlots RunIndicesOf(CSimulationResult* result) {
  RunSlots none;
  none.fill(-1);
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  return doc ? doc->GetRunIndices16() : none;
}

// The title without its run suffix, as a member's result names the signal.
CString BaseName(const TQVSignal& plot) {
  const CString title = plot.GetTitle();
  return title.substr(0, title.find('['));
}

// "[i]", "[i,j]", ... of the leading indices that are 0 or more.
CString RunSuffixOf(std::initializer_list<int> indices) {
  CString out;
  for (int i : indices) {
    if (i < 0) break;
    out += (out.empty() ? "[" : ",") + std::to_string(i);
  }
  return out.empty() ? out : out + "]";
}

// The probe letter, the view's code, the rest of the base name, the run suffix; a negated
// probe's "-" in front again. v(out), "mag", "[2,1]" gives vm(out)[2,1].
CString ProbeText(const CString& baseName, const CString& viewName, const CString& suffix,
                  bool negated) {
  CString view = platform::AsciiLower(viewName);
  if (view == "mag")
    view = "m";
  else if (view == "ph")
    view = "p";
  else if (view == "ph_deg")
    view = "p_deg";
  const CString letter = baseName.substr(0, 1);
  const CString rest = baseName.size() > 1 ? baseName.substr(1) : CString();
  return (negated ? "-" : "") + letter + view + rest + suffix;
}

// The children of the result's document that have results, with the indices extended by each
// child's position at the first free slot.
template <std::size_t N, typename F>
void ForEachMember(CSimulationResult* result, std::array<int, N> indices, F&& f) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc) return;
  for (int i = 0; i < doc->GetChildCount(); ++i) {
    CSimResParent* child = doc->GetChild(i);
    CSimulationResult* r = child ? child->GetSimResult() : nullptr;
    if (!r) continue;
    std::array<int, N> next = indices;
    std::size_t slot = 0;
    while (slot + 1 < N && next[slot] >= 0) ++slot;
    next[slot] = i;
    f(r, next);
  }
}

// The digital node the probe's text names ("v(<node>)" or the node itself) drawn as a trace
// titled name: the graph's trace of that name shown again, else a copy of the run's signal.
bool PlotDigitalNode(CGraphDoc& graph, const CString& name, const CString& text) {
  CDigitalSimResDoc* digital = graph.GetDigitalResults();
  TDigitalSignal* signal = digital ? digital->FindSignal(text) : nullptr;
  if (!signal) return false;
  if (TDigitalSignal* shown = graph.FindDigitalSignal(name, 0)) {
    shown->SetDeleted(false);
    shown->SetDisplay(true);
    graph.RebuildDigitalSignalMap();
    return CGraphDoc::UpdateSignalPlot(&graph, shown, false) != nullptr;
  }
  // Shown in the run's results from now on, in a colour of its own, as a probed analog signal is.
  if (!signal->display) {
    digital->AssignColor(*signal);
    signal->SetDisplay(true);
  }
  auto* copy = new TDigitalSignal(*signal);
  copy->Retain();
  copy->SetTitle(name, true);
  copy->SetSourceName(signal->GetFullTitle());
  copy->SetDisplay(true);
  graph.AssignDistinctColor(copy);
  const bool drawn = CGraphDoc::UpdateSignalPlot(&graph, copy, true) != nullptr;
  copy->Release();
  return drawn;
}

}  // namespace

bool CGraphDoc::PlotSignal(CGraphDoc* graph, const CString& name, CString baseName,
                           const CString& viewName, const CString& text, CSimulationResult* result,
                           bool isMeter, bool isPrimitive, int i0, int i1, int i2) {
  if (!graph) return false;
  const bool negated = !baseName.empty() && baseName[0] == '-';
  if (negated) baseName.erase(0, 1);
  TQVSignal* source = nullptr;
  if (result) {
    source = result->FindSignal(baseName);
    // The lookup also answers a member's signal from below: each member is plotted itself.
    if (source && source->GetResult() && source->GetResult() != result) source = nullptr;
  } else if (CSimulationResult* own = graph->GetSimulationResult()) {
    source = own->FindSignal(baseName);
  } else {
    source = graph->FindSignal(text, 0);
    if (!source) source = graph->FindSignal(name, 0);
  }
  if (source && source->IsDigital()) source = nullptr;  // traces are drawn by their own code
  if (!source) {
    if (!result) return false;
    bool made = false;
    ForEachMember<3>(result, {i0, i1, i2}, [&](CSimulationResult* r, std::array<int, 3> at) {
      made = PlotSignal(graph, name, (negated ? "-" : "") + baseName, viewName, text, r, isMeter,
                        isPrimitive, at[0], at[1], at[2]);
    });
    return made;
  }
  source->SetDisplay(true);
  auto* copy = static_cast<TQVSignal*>(source->Clone());
  copy->Retain();
  const CString suffix = RunSuffixOf({i0, i1, i2});
  graph->AssignDistinctColor(copy);
  copy->SetResult(result);
  copy->text = suffix.empty() ? text : ProbeText(baseName, viewName, suffix, negated);
  copy->SetTitle(name);
  copy->SetSourceName(source->GetBaseName());
  copy->runIndices.fill(-1);
  copy->runIndices[0] = static_cast<std::int16_t>(i0);
  copy->runIndices[1] = static_cast<std::int16_t>(i1);
  copy->runIndices[2] = static_cast<std::int16_t>(i2);
  copy->IsPrimitive = isPrimitive ? 1 : 0;
  copy->isMeter = isMeter ? 1 : 0;
  copy->SetDisplay(true);
  if (TQVSignal* existing = graph->FindSignal(copy->GetFullTitle(), 0);
      existing && !existing->IsDigital() && !existing->deleted) {
    // Shown again with the new text, evaluated afresh; SetPlotText refills or makes its series.
    graph->SetPlotText(existing, copy->text);
    existing->SetDisplay(true);
  } else {
    copy->SetExpression(nullptr);
    copy->SetData(nullptr);
    copy->EvaluateFromScratch(false);
    graph->AddSignal(copy, copy->GetFullTitle(), false, false, true);
  }
  copy->Release();
  return true;
}

bool CGraphDoc::ShowOrPlotSignal(CGraphDoc* graph, const CString& name, const CString& text,
                                 bool isMeter, bool isPrimitive) {
  if (!graph) return false;
  if (TGraphForm* window = graph->GetGraphForm(false)) {
    if (CChartSeries* series = window->FindSeries(name)) {
      if (!window->IsSeriesActive(series)) {
        window->SetSeriesActive(series, true);
        for (const char* tail : {"-comp", "-mark"})
          if (CChartSeries* part = window->FindSeries(name + tail))
            window->SetSeriesActive(part, true);
        if (TQVSignal* plot = graph->FindSignal(name, 0)) plot->SetDisplay(true);
      }
      window->SelectChartSeries(series);
      window->Repaint();
      return true;
    }
  } else if (graph->GetTableForm(false)) {
    if (TQVSignal* plot = graph->FindSignal(name, 0); plot && plot->display && !plot->deleted)
      return true;
  }
  // The text's base signal and view: vm(out) gives v(out) and "mag".
  TQVSignal probe(text, text);
  probe.text = text;
  CString base = probe.GetBaseName();
  const CString view = probe.GetComplexViewName();
  if (base.empty()) base = text;
  // The value axis follows what it shows while it has the title the shown plots gave it; a
  // title of the user's own stays.
  const CString valueTitle = ValueAxisTitle(*graph);
  const bool made =
      PlotSignal(graph, name, base, view, text, TopResultOf(graph->GetSimulationResult()), isMeter,
                 isPrimitive, -1, -1, -1) ||
      (view.empty() && PlotDigitalNode(*graph, name, text));
  if (made && view.empty())
    if (TQVSignal* plot = graph->FindSignal(name, 0)) plot->text = base;
  if (made) FollowValueAxisTitle(*graph, valueTitle);
  graph->RebuildSignalMap();
  graph->RebuildSeriesMap();
  graph->RebuildDigitalSignalMap();
  graph->InvalidateViews();
  graph->RefreshPlotsForm();
  if (TTableForm* table = graph->GetTableForm(false)) table->Refill();
  if (TGraphForm* window = graph->GetGraphForm(false)) window->UpdateAxesToData();
  return made;
}

void CGraphDoc::AddPlotForRuns(CGraphDoc* graph, const CString& name, CSimulationResult* result,
                               int i0, int i1, int i2, int i3) {
  if (!graph) return;
  const CString full = name + RunSuffixOf({i0, i1, i2, i3});
  if (TQVSignal* plot = graph->FindSignal(full, 0); plot && !plot->IsDigital()) {
    plot->SetDisplay(true);
    if (plot->deleted) graph->AddSignal(plot, full, false, false, true);
    return;
  }
  if (!result) return;
  ForEachMember<4>(result, {i0, i1, i2, i3}, [&](CSimulationResult* r, std::array<int, 4> at) {
    AddPlotForRuns(graph, name, r, at[0], at[1], at[2], at[3]);
  });
}

void CGraphDoc::AddRunPoints(CGraphDoc* graph, CSimulationResult* result, double x) {
  if (!graph || !result) return;
  const PlotRunState run = RunStateOf(result);
  const bool family = FamilyCondition(run, 0);
  // A live run keeps one sample per signal, so each block is one more point, as each member
  // of a scalar family is.
  const bool scalarFamily = ((run.sweep || run.monteCarlo) && run.isScalar) || run.liveRun;
  if (run.liveRun && graph->m_graphType == kCartesian) graph->m_liveRunPoints = true;
  CSimulationResult* top = TopResultOf(result);
  TQVSignal* zAxis = graph->m_graphType == kGraph3D && top ? top->GetZAxisSignal() : nullptr;
  const bool valueOnY = Orientation3DOf(result) != 0;
  const auto memberRuns = RunIndicesOf(result);
  // Walked by position: nothing here adds or deletes plots, but the list may be longer than
  // at the start when a signal call in between added one.
  for (std::size_t i = 0; i < graph->m_signalList.size(); ++i) {
    TQVSignal* plot = graph->m_signalList[i];
    if (!plot || !plot->IsPrimitive || plot->deleted) continue;
    CString name = plot->GetFullTitle();
    if (family) {
      if (!plot->MatchesRunIndices(*result, false)) continue;
      name = BaseName(*plot);
    }
    TQVSignal* source = SignalOfPlot(*result, name, *plot);
    if (!source) {
      // Stored again with its own value, so that its series shows it.
      if (const int m = plot->GetLength(); m >= 1) plot->SetRealAt(plot->GetReal(m - 1), m - 1);
      continue;
    }
    const int n = source->GetLength();
    if (n < 1) continue;
    const double v = source->GetReal(n - 1);
    if (zAxis) {
      // A 3-D graph's point: z read at the plot's run index, else its member's.
      if (CChartSeries* series = plot->GetSeries())
        Add3DPoint(*graph, *series, x, v,
                   ZValueOfRun(*zAxis, run, {&plot->runIndices, &memberRuns}), valueOnY);
    } else if (scalarFamily && graph->m_graphType == kCartesian) {
      // A plot drawn from the signal's own vector (one result holding every member) already
      // shows the member's point; a live run's vector holds only the newest sample.
      if (CChartSeries* series = plot->GetSeries();
          series && v != kInvalidNumber && (run.liveRun || !plot->SharesData(*source)))
        series->AddXY(x, v);
    } else if (scalarFamily && graph->m_graphType == kTable) {
      plot->SetRealAt(v, n - 1);
    } else if (plot->GetData() != source->GetData() &&
               (!plot->GetResult() || plot->GetResult() == result)) {
      // A plot bound to another result set is an earlier run's curve (runs added to the
      // graph): it keeps that run's values.
      plot->SetData(source->GetData());
      plot->SetRealAt(v, n - 1);
    }
  }
}

bool CGraphDoc::Fill3DSeries(CChartSeries& series, TQVSignal& plot, TQVSignal* index) {
  if (m_graphType != kGraph3D) return false;
  CSimulationResult* result = plot.GetResult() ? plot.GetResult() : GetSimulationResult();
  CSimulationResult* top = TopResultOf(result);
  TQVSignal* zAxis = top ? top->GetZAxisSignal() : nullptr;
  if (!zAxis || zAxis->sweepLevel < 0 || zAxis->sweepLevel >= PlotRunState::kRunIndexCount)
    return false;
  const int at = plot.runIndices[static_cast<std::size_t>(zAxis->sweepLevel)];
  if (at < 0 || at >= zAxis->GetLength()) return false;
  const double z = zAxis->GetReal(at);
  const bool valueOnY = Orientation3DOf(result) != 0;
  for (int i = 0; i < plot.GetLength(); ++i)
    Add3DPoint(*this, series, index ? index->GetReal(i) : i, plot.GetReal(i), z, valueOnY);
  return true;
}

void CGraphDoc::AddSurfacePoints(CGraphDoc* graph, CSimulationResult* result, double x, double z) {
  if (!graph || !result || graph->m_graphType != kGraph3D || z == kInvalidNumber) return;
  CSimulationResult* top = TopResultOf(result);
  if (!top || !top->GetZAxisSignal()) return;
  const PlotRunState run = RunStateOf(result);
  const bool family = FamilyCondition(run, 1);
  const bool valueOnY = Orientation3DOf(result) != 0;
  for (std::size_t i = 0; i < graph->m_signalList.size(); ++i) {
    TQVSignal* plot = graph->m_signalList[i];
    if (!plot || !plot->display || plot->isXaxis || !plot->IsPrimitive || plot->deleted) continue;
    CString name = plot->GetFullTitle();
    if (family) {
      if (!plot->MatchesRunIndices(*result, false)) continue;
      name = BaseName(*plot);
    }
    TQVSignal* source = SignalOfPlot(*result, name, *plot);
    const int n = source ? source->GetLength() : 0;
    CChartSeries* series = plot->GetSeries();
    if (n < 1 || !series) continue;
    Add3DPoint(*graph, *series, x, source->GetReal(n - 1), z, valueOnY);
  }
}

void CGraphDoc::UpdateExpressionPlotsAtPoint(CGraphDoc* graph, CSimulationResult* result, int k,
                                             bool firstBlock) {
  if (!graph || !result) return;
  const PlotRunState run = RunStateOf(result);
  // A 3-D graph's points: x the index value at k (the newest without k), z the z-axis
  // signal's at the member's run index.
  CSimulationResult* top = TopResultOf(result);
  TQVSignal* zAxis = graph->m_graphType == kGraph3D && top ? top->GetZAxisSignal() : nullptr;
  double xv = -1.0, zv = kInvalidNumber;
  const bool valueOnY = Orientation3DOf(result) != 0;
  if (zAxis) {
    TQVSignal* index = result->GetIndexSignal();
    CSimResParent* doc = result->GetDoc();
    if (!index && run.isScalar && doc && doc->m_parent && doc->m_parent->GetSimResult())
      index = doc->m_parent->GetSimResult()->GetIndexSignal();
    const int m = index ? index->GetLength() : 0;
    if (m > 0) xv = index->GetReal(k >= 0 && k < m ? k : m - 1);
    const auto memberRuns = RunIndicesOf(result);
    zv = ZValueOfRun(*zAxis, run, {&memberRuns, &run.runIndices});
  }
  for (std::size_t i = 0; i < graph->m_signalList.size(); ++i) {
    TQVSignal* plot = graph->m_signalList[i];
    if (!plot || plot->IsDigital() || plot->IsPrimitive || plot->deleted || plot->isMetaPlot)
      continue;
    if (!plot->MatchesRunIndices(*result, run.isScalar)) continue;
    const bool heldData = plot->HasData();
    if (!plot->GetExpression() && !plot->text.empty()) {
      CTypedPtrArray<TQVSignal> plots;
      for (TQVSignal* p : graph->m_signalList)
        if (p) plots.Add(p);
      CParser parser(&plots, TopResultOf(result));
      CString text = plot->text;
      const CString suffix = RunSuffix(*graph, result, run, false);
      CVirtualExpression* tree = suffix.empty() ? parser.ParseIntoDataVector(text, false)
                                                : parser.ParseIntoDataVector(text, suffix, false);
      // The parse may have added the signals the text names: the plot is looked up again.
      plot = i < graph->m_signalList.size() ? graph->m_signalList[i] : nullptr;
      if (!plot) {
        continue;
      }
      if (tree) plot->SetExpression(tree);
      plot->SetHasData(heldData);
    }
    CVirtualExpression* tree = plot->GetExpression();
    if (!tree) continue;
    if (graph->m_graphType == kGraph3D) {
      // The value at k (the newest without k) as a point of the plot's 3-D series.
      const int n = tree->GetLength();
      CChartSeries* series = plot->GetSeries();
      if (zAxis && series && n > 0)
        Add3DPoint(*graph, *series, xv, tree->GetReal(k >= 0 && k < n ? k : n - 1), zv, valueOnY);
      if (firstBlock) plot->SetHasData(heldData);
      continue;
    }
    if (run.liveRun) {
      // A live run's signals hold only their newest sample: the plot's value there goes to
      // its own next position, and to its curve at the newest index value.
      const int n = tree->GetLength();
      const double v = n > 0 ? tree->GetReal(n - 1) : kInvalidNumber;
      if (v == kInvalidNumber) continue;
      // Values another signal holds too (a voltmeter part's reading) are left to it; the
      // curve still takes the point.
      if (!(plot->GetData() && plot->GetData()->GetRefs() > 1))
        plot->SetRealAt(v, plot->GetLength());
      TQVSignal* index = result->GetIndexSignal();
      const int m = index ? index->GetLength() : 0;
      if (CChartSeries* series = plot->GetSeries(); series && m > 0)
        series->AddXY(index->GetReal(m - 1), v);
      continue;
    }
    if (k < 0) continue;
    // A tree shorter than the point has no value there yet; the next block tries again.
    if (tree->GetLength() <= k) continue;
    const double v = tree->GetReal(k);
    if (v == kInvalidNumber) continue;
    CVirtualData* own = plot->GetData();
    const bool shared = own && own->GetRefs() > 1;
    if (plot->GetSeries() || !shared) {
      if (plot->IsComplex) {
        const ComplexValue c = tree->GetComplexAt(k);
        plot->SetComplexAt(c.real(), c.imag(), k);
      } else {
        plot->SetRealAt(v, k);
      }
    }
    if (plot->isMeter && firstBlock) {
      TQVSignal* meter = SignalOfPlot(*result, plot->GetFullTitle(), *plot);
      if (meter && meter->GetData() != plot->GetData()) meter->SetData(plot->GetData());
    }
    if (firstBlock) plot->SetHasData(heldData);
  }
}

void CGraphDoc::TitleIndexAxisOnceKnown(CSimulationResult* result) {
  if (!m_indexAxisTitlePending) return;
  for (CSimulationResult* r : {GetSimulationResult(), result, TopResultOf(result)}) {
    if (!r || !IndexAxisTitleKnown(*r)) continue;
    if (TGraphForm* window = GetGraphForm(false))
      window->SetHorizontalAxisTitle(IndexAxisTitle(*r));
    m_indexAxisTitlePending = false;
    return;
  }
}

void CGraphDoc::TitleValueAxisOnceKnown() {
  if (!m_valueAxisTitlePending) return;
  TGraphForm* window = GetGraphForm(false);
  const CString title = ValueAxisTitle(*this);
  if (!window || title.empty()) return;
  window->SetVerticalAxisTitle(title);
  m_valueAxisTitlePending = false;
}

void CGraphDoc::AddBlockPoints(CSimulationResult* result, int firstPoint, bool finalBlock) {
  TitleIndexAxisOnceKnown(result);
  UpdateExpressionPlotsAtPoint(this, result, firstPoint, finalBlock);
}

void CGraphDoc::AppendLivePoint(CSimulationResult* result, double x) {
  TitleIndexAxisOnceKnown(result);
  AddRunPoints(this, result, x);
}

void CGraphDoc::AppendLivePoint3D(CSimulationResult* result, double x, double z) {
  TitleIndexAxisOnceKnown(result);
  AddSurfacePoints(this, result, x, z);
}

}  // namespace zantrax
