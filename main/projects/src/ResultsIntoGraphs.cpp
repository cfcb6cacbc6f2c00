// A run's result signals into the project's graphs: templates made before an analysis runs,
// the vectors worth keeping, each signal shared by the plots of every graph of its run, the
// curves of each run of a series, digital traces, index signals and 3-D surfaces.
//
// Plots share the signal's value vector and expression leaf: at every hand-over the plot
// retains the new ones and releases its old ones; values are never copied.
#include <algorithm>

#include "platform/Text.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"
#include "zantrax/results/signals.h"

namespace zantrax {

namespace {

constexpr int kHistogram = 3;
constexpr int kTable = 4;
constexpr int kGraph3D = 6;
constexpr int kSweepMeta = 2;
constexpr int kDistortionRatioParam = 7;  // F2 / F1

// The graph's live plot of that name: a deleted plot keeps its slot, and a name lookup may
// still return it, but it takes no new run's data; a plot added under its name replaces it.
TQVSignal* LivePlot(ProjectGraphDoc& graph, const CString& name) {
  TQVSignal* plot = graph.FindPlot(name);
  return plot && !plot->deleted ? plot : nullptr;
}

// The plot takes the signal's expression leaf and value vector, releasing its own.
void ShareSignalData(TQVSignal& plot, const TQVSignal& signal) {
  if (&plot == &signal) return;
  // The leaf first: a plot without one would make a leaf of its own for the vector.
  plot.SetExpression(signal.GetExpression());
  plot.SetData(signal.GetData());
}

// A new plot (one reference, the caller's) cloned from the model.
TQVSignal* ClonePlot(const TQVSignal& model) {
  auto* made = static_cast<TQVSignal*>(model.Clone());
  made->Retain();
  return made;
}

// Adds the plot under its full title; the graph's own plot for it shares the signal's data
// too, as a graph may hold a copy of what it was given.
void AddSharedPlot(ProjectGraphDoc& graph, TQVSignal& plot, const TQVSignal& signal) {
  if (TQVSignal* held = graph.AddPlot(&plot, plot.GetFullTitle(), signal.isXaxis != 0))
    ShareSignalData(*held, signal);
}

// The graph shows a result: it is bound to a results document that holds one.
bool ShowsResult(const ProjectGraphDoc& graph) {
  const CSimResParent* doc = graph.GetResultsDoc();
  return doc && doc->GetSimResult();
}

// The z-axis signal of a 3-D graph serves as a variable of other plots, never as a curve.
bool ServesAsIndex(const TQVSignal& s) { return s.isZaxis != 0; }

// The first six run indices of the plot are the results document's first six slots.
bool OfRun(const TQVSignal& plot, const CSimResParent& doc) {
  for (std::size_t i = 0; i < 6; ++i)
    if (plot.runIndices[i] != doc.m_runIndices[i]) return false;
  return true;
}

// An analysis that uses circuit variables shows what the circuit asks for: its probes and
// meters (and the preset plots of its templates). A circuit that asks for nothing would get an
// empty graph; it gets its node voltages instead, for complex results their magnitudes in volts
// (which a logarithmic axis shows too), the phase left hidden as the engine session leaves it.
void ShowNodeVoltagesWhenNothingIsShown(CSimulationResult& result, const CResultProject& project) {
  CResultAnalysis* analysis = result.GetSimulation();
  if (!analysis || !analysis->GetUseCircuitVariables() || analysis->GetShowInternalSignals())
    return;
  for (int i = 0; i < result.GetSignalCount(); ++i)
    if (const TQVSignal* s = result.GetSignalAt(i); s && s->display && !s->isXaxis) return;
  const bool complex = analysis->HasComplexResults();
  const ComplexViewSettings views = analysis->GetComplexViews();
  for (const ResultNet& net : project.GetNets()) {
    if (net.digital || net.name.empty() || net.name == "0") continue;
    const CString title = "v(" + net.name + ")";
    TQVSignal* node = result.FindSignal(title);
    if (!node || node->isMeter) continue;
    if (!complex) {
      result.AssignSignalColor(node);
      node->SetDisplay(true);
      continue;
    }
    TQVSignal* magnitude = nullptr;
    TQVSignal* phase = nullptr;
    CreateMagnitudePhaseSignals(result, nullptr, title, title, title, views.bothViews, true,
                                false, views.showPhase, views.inDegrees, true, magnitude, phase,
                                node->GetExpression());
    // Views of a node, not meter readings: the template keeps them without a part to read.
    for (TQVSignal* view : {magnitude, phase}) {
      if (!view) continue;
      view->isMeter = 0;
      view->SetDisplay(view == magnitude);
    }
  }
}

}  // namespace

ProjectGraphDoc* CCircuitProject::FindNewestGraph(int kind, int graphType, int metaType) const {
  for (int i = m_graphDocs.Count() - 1; i >= 0; --i) {
    ProjectGraphDoc* g = m_graphDocs.Get(i);
    if (!g || g->m_analysisKind != kind || g->m_graphType != graphType) continue;
    if (metaType != 0 && g->m_metaType != 0 && g->m_metaType != metaType) continue;
    return g;
  }
  return nullptr;
}

// ---------------------------------------------------------------- before a run

void CCircuitProject::PrepareGraph(int kind, int graphType, int metaType) {
  if (!m_simIF) return;
  // A distortion run's results are its products: the 2nd and the 3rd harmonic of one
  // frequency, or with the F2 / F1 ratio given the intermodulation products F1-F2, F1+F2 and
  // 2F1-F2. Their graphs take the templates of their own kinds.
  if (kind == ResultType::kDistortion) {
    CResultSimIF* results = m_simIF->ResultSimIF();
    const CResultAnalysis* disto = results ? results->GetSimulation(kind) : nullptr;
    const bool twoTones = disto && disto->GetParamValue(kDistortionRatioParam) != 0.0;
    for (int product = twoTones ? ResultType::kDistortionF1MinusF2 : ResultType::kDistortion2nd,
             last = twoTones ? ResultType::kDistortion2F1MinusF2 : ResultType::kDistortion3rd;
         product <= last; ++product)
      PrepareGraph(product, graphType, metaType);
  }
  ProjectGraphDoc* graph = FindNewestGraph(kind, graphType, metaType);
  ProjectGraphDoc* graphTemplate = m_simIF->FindGraphTemplate(kind, graphType, metaType);

  if (m_currentAnalysis && m_currentAnalysis->m_outputs.addToExisting && metaType == 1) {
    ProjectGraphDoc* existing = FindNewestGraph(kind, graphType, 1);
    if (!existing) existing = FindNewestGraph(kind, graphType, kSweepMeta);
    if (existing) {
      PrepareSweepRunGraph(existing, m_currentAnalysis);
      return;
    }
  }

  if (graph && !graphTemplate) {
    m_simIF->CreateTemplateFromGraph(graph);
  } else if (graph && graphTemplate) {
    // The template follows what the user changed in the graph.
    if (graphTemplate->HasTemplateMark()) m_simIF->CopyGraphTemplate(graph, graphTemplate);
  } else if (!graph && !graphTemplate) {
    CSimResParent* doc = NewExpectedResults(kind, graphType == 0);
    if (ProjectGraphDoc* made = m_simIF->NewGraphTemplate(kind, graphType, metaType)) {
      made->AddPlotsFromResults(doc);
      // A template without plots would only hide the run's signals from its graph.
      if (made->GetPlotCount() == 0)
        m_simIF->RemoveGraphTemplate(made);
      else
        made->SetTemplateMark();  // it follows the graph the run makes
    }
    // Its destruction detaches the template's plots from the result set.
    if (doc) doc->Release();
  }
}

CSimResParent* CCircuitProject::NewExpectedResults(int kind, bool showNodesWhenNone) {
  if (!m_simIF) return nullptr;
  CResultSimIF* results = m_simIF->ResultSimIF();
  CResultAnalysis* analysis = results ? results->GetSimulation(kind) : nullptr;
  auto* doc = new CSimResParent(kind, 0, 0, analysis, results);
  doc->Retain();
  doc->m_project = this;
  if (std::array<std::int16_t, 10>* slots = m_simIF->RunIndexSlots()) (*slots)[0] = -1;
  // A project opened and not run yet has not listed its nets; the signals the analysis
  // will produce include a voltage for each of them.
  if (m_netRefs.empty()) RefreshNets();
  if (CSimulationResult* result = doc->GetSimResult()) {
    result->ResetSignals(this);
    if (showNodesWhenNone) ShowNodeVoltagesWhenNothingIsShown(*result, *this);
    // The template's plots carry no engine names, as a template read back from a project
    // file holds none: a project saved after its run reads back to the same text.
    for (int i = 0; i < result->GetSignalCount(); ++i)
      if (TQVSignal* s = result->GetSignalAt(i); s && s->display) s->SetSpiceName({});
  }
  return doc;
}

bool CCircuitProject::IsSignalWanted(const CString& name, int kind, int metaType) {
  if (!m_simIF) return false;
  if (ProjectGraphDoc* t = m_simIF->FindGraphTemplate(kind, 0, metaType))
    if (TQVSignal* plot = t->FindPlot(name); plot && (plot->display || plot->HasData()))
      return true;
  for (int graphType : {4, 6, 1, 2, 3})
    if (ProjectGraphDoc* t = m_simIF->FindGraphTemplate(kind, graphType, metaType))
      if (TQVSignal* plot = t->FindPlot(name); plot && plot->HasData()) return true;
  CSimulationResult* current = m_simIF->CurrentResults();
  if (!current || !current->GetDoc()) return false;
  for (const CString& vector : m_simIF->OutputVectorNames())
    if (platform::IEquals(current->VectorToSignalName(vector), name)) return true;
  return false;
}

// ---------------------------------------------------------------- single runs

namespace {

// The signal takes the look of the graph's plot of its name (full), then the plot the name
// map holds under that name shares its data; a map entry of another full title shares
// nothing.
void UpdateExistingPlot(ProjectGraphDoc& graph, TQVSignal& plot, TQVSignal& signal,
                        const CString& full, bool keepAxis, const CSimResParent* slotsFrom) {
  const std::int16_t xAxis = signal.isXaxis;
  plot.CopyAttributes(signal);
  if (slotsFrom) {
    for (std::size_t i = 0; i < TQVSignal::kRunIndexCount; ++i)
      signal.runIndices[i] = static_cast<std::int16_t>(slotsFrom->m_runIndices[i]);
  }
  if (keepAxis) {
    signal.SetXAxis(xAxis != 0);
    plot.SetXAxis(xAxis != 0);
  }
  TQVSignal* mapped = graph.MappedPlot(CString(platform::AsciiLower(full)));
  if (mapped && mapped != &signal && platform::IEquals(mapped->GetFullTitle(), full))
    ShareSignalData(*mapped, signal);
}

}  // namespace

void CCircuitProject::RefreshSignalInGraphs(CSimulationResult* result, TQVSignal* signal,
                                            bool keepAxis) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc || !signal || !m_simIF) return;
  CSimResParent* latest = m_simIF->LatestResultsDoc(doc->m_kind);
  const CString full = signal->GetFullTitle();
  // Adding a plot may open or close windows; each graph is looked for again.
  const std::vector<ProjectGraphDoc*> graphs(m_graphDocs.begin(), m_graphDocs.end());
  for (ProjectGraphDoc* g : graphs) {
    if (!StillHeld(g) || !ShowsResult(*g)) continue;
    if (g->m_analysisKind != doc->m_kind || g->m_analysisIndex != doc->m_runIndex) continue;
    if (g->m_graphType == kHistogram) continue;
    if (TQVSignal* plot = LivePlot(*g, full)) {
      UpdateExistingPlot(*g, *plot, *signal, full, keepAxis, nullptr);
      continue;
    }
    // An x-axis signal is the graph's index, which the graph binds itself; only tables list
    // it as a plot.
    if (signal->isXaxis && g->m_graphType != kTable) continue;
    TQVSignal* model = nullptr;
    if (ProjectGraphDoc* t =
            m_simIF->FindGraphTemplate(doc->m_kind, g->m_graphType, g->m_metaType)) {
      model = t->FindPlot(full);
      if (!model) model = t->FindPlot(signal->GetTitle());
    } else if (latest && latest->GetSimResult()) {
      model = latest->GetSimResult()->FindSignal(full);
    }
    TQVSignal* made = nullptr;
    if (model) {
      made = ClonePlot(*model);
      made->runIndices = signal->runIndices;
      if (signal->isXaxis) made->SetXAxis(true);
      ShareSignalData(*made, *signal);
      made->IsPrimitive = signal->IsPrimitive;
      // A series' value of a varied quantity stays one, whatever plot gave its look.
      made->sweptParameter = signal->sweptParameter;
      made->SetIndexSignal(signal->GetIndexSignal());
    } else if (signal->display) {
      made = ClonePlot(*signal);
      ShareSignalData(*made, *signal);
    }
    if (!made) continue;
    made->SetResult(signal->GetResult());
    if (made->display) AddSharedPlot(*g, *made, *signal);
    made->Release();
  }
}

void CCircuitProject::RefreshSignalInGraph(ProjectGraphDoc* graph, CSimulationResult* result,
                                           TQVSignal* signal, bool keepAxis) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!graph || !signal || !m_simIF) return;
  const CString full = signal->GetFullTitle();
  if (TQVSignal* plot = LivePlot(*graph, full)) {
    UpdateExistingPlot(*graph, *plot, *signal, full, keepAxis, nullptr);
    return;
  }
  const int kind = doc ? doc->m_kind : graph->m_analysisKind;
  TQVSignal* model = nullptr;
  if (ProjectGraphDoc* t = m_simIF->FindGraphTemplate(kind, graph->m_graphType, graph->m_metaType))
    model = t->FindPlot(full);
  else if (CSimResParent* latest = m_simIF->LatestResultsDoc(kind);
           latest && latest->GetSimResult())
    model = latest->GetSimResult()->FindSignal(full);
  if (!model && !signal->display) return;
  TQVSignal* made = ClonePlot(model ? *model : *signal);
  if (signal->isXaxis) made->SetXAxis(true);
  ShareSignalData(*made, *signal);
  made->SetResult(signal->GetResult());
  AddSharedPlot(*graph, *made, *signal);
  made->Release();
}

// ---------------------------------------------------------------- series

void CCircuitProject::RefreshSeriesSignalInGraphs(CSimulationResult* result, TQVSignal* signal,
                                                  bool keepAxis) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc || !signal || !m_simIF) return;
  const CString name = signal->GetFullTitle();
  const int runNumber = m_simIF->GetSeriesRunNumber();
  CSimResParent* top = doc->GetRoot() ? doc->GetRoot() : doc;
  CResultAnalysis* analysis = result->GetSimulation();
  const bool circuitVariables = analysis && analysis->GetUseCircuitVariables();
  const std::vector<ProjectGraphDoc*> graphs(m_graphDocs.begin(), m_graphDocs.end());
  for (ProjectGraphDoc* g : graphs) {
    if (!StillHeld(g) || !ShowsResult(*g)) continue;
    if (g->m_analysisKind != doc->m_kind || g->m_analysisIndex != top->m_runIndex) continue;
    if (TQVSignal* plot = LivePlot(*g, name)) {
      UpdateExistingPlot(*g, *plot, *signal, name, keepAxis, doc);
      continue;
    }
    if (signal->isXaxis && g->m_graphType != kTable) continue;
    const CString view = signal->GetBaseName();
    TQVSignal* model = nullptr;
    if (ProjectGraphDoc* t =
            m_simIF->FindGraphTemplate(doc->m_kind, g->m_graphType, g->m_metaType)) {
      model = t->FindPlot(name);
      if (!model) model = t->FindPlot(view);
    }
    TQVSignal* same = LivePlot(*g, view);
    TQVSignal* made = nullptr;
    if (model && model->display) {
      made = ClonePlot(*model);
      made->runIndices = signal->runIndices;
      made->SetXAxis(signal->isXaxis != 0);
      ShareSignalData(*made, *signal);
      made->IsPrimitive = signal->IsPrimitive;
      made->SetIndexSignal(signal->GetIndexSignal());
    } else if (same) {
      made = ClonePlot(*same);
      ShareSignalData(*made, *signal);
    } else if (!circuitVariables) {
      made = ClonePlot(*signal);
      ShareSignalData(*made, *signal);
    }
    if (!made) continue;
    // The run's positions; where its document has none, the signal's own (a sweep level's
    // copy for the run of one of its values).
    for (std::size_t i = 0; i < TQVSignal::kRunIndexCount; ++i)
      made->runIndices[i] = doc->m_runIndices[i] >= 0
                                ? static_cast<std::int16_t>(doc->m_runIndices[i])
                                : signal->runIndices[i];
    made->SetTitle(made->GetFullTitle());
    made->SetSpiceName(signal->GetSpiceName());
    made->text = signal->GetSpiceName();
    made->SetRunNumber(runNumber);
    made->SetIndexSignal(result->GetIndexSignal());
    made->SetResult(signal->GetResult());
    AddSharedPlot(*g, *made, *signal);
    made->Release();
  }
}

// ---------------------------------------------------------------- digital, marks, rebinding

void CCircuitProject::AddDigitalSignalToGraphs(CDigitalSimResDoc* digital, TQVSignal* signal) {
  if (!digital || !signal) return;
  const CSimResParent* parent = digital->GetParent();
  const int runIndex = parent && parent->GetSimResult() ? parent->m_runIndex : -1;
  const CString full = signal->GetFullTitle();
  const std::vector<ProjectGraphDoc*> graphs(m_graphDocs.begin(), m_graphDocs.end());
  for (ProjectGraphDoc* g : graphs) {
    if (!StillHeld(g) || !g->GetDigitalResults() || g->m_analysisIndex != runIndex) continue;
    if (!g->HasDigitalPlot(full)) g->PlotDigitalSignal(signal);
  }
}

void CCircuitProject::RebindIndexSignals(CSimulationResult* result) {
  if (!result) return;
  TQVSignal* x = result->GetIndexSignal();
  for (ProjectGraphDoc* g : GraphsOfResult(result)) {
    if (!StillHeld(g)) continue;
    const TQVSignal* own = g->GetOwnIndexSignal();
    for (int i = 0; i < g->GetPlotCount(); ++i) {
      TQVSignal* p = g->GetPlotAt(i);
      if (!p || p->GetResult() != result || p == own) continue;
      const bool axisItself = ServesAsIndex(*p) || p->isXaxis;
      if (TQVSignal* s = p->GetIndexSignal()) {
        if (s != x && !ServesAsIndex(*s) && !s->isXaxis) p->SetIndexSignal(x);
      } else if (p->indexname.empty()) {
        if (!axisItself) p->SetIndexSignal(x);
      } else if (x) {
        p->SetIndexSignal(x);
      } else if (!axisItself) {
        p->indexname.clear();
      }
    }
  }
}

void CCircuitProject::MarkRunPlotsForData(CSimulationResult* result) {
  const CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc) return;
  for (ProjectGraphDoc* g : GraphsOfResult(result)) {
    if (!StillHeld(g)) continue;
    for (int i = 0; i < g->GetPlotCount(); ++i)
      if (TQVSignal* p = g->GetPlotAt(i); p && OfRun(*p, *doc)) p->SetHasData(true);
    for (TQVSignal* p : g->GetMetaPlots())
      if (p) p->SetHasData(true);
  }
}

void CCircuitProject::FinishSurfaceGraphs() {
  CRunSession* session = m_simIF ? m_simIF->LastRunSession() : nullptr;
  if (!session) return;
  CSimResParent* last = nullptr;
  for (int i = session->GetDocCount() - 1; i >= 0 && !last; --i) last = session->GetDoc(i);
  if (!last) return;
  CSimResParent* top = last->GetRoot() ? last->GetRoot() : last;
  const std::vector<ProjectGraphDoc*> graphs(m_graphDocs.begin(), m_graphDocs.end());
  for (ProjectGraphDoc* g : graphs) {
    if (!StillHeld(g) || g->m_analysisKind != top->m_kind || g->m_analysisIndex != top->m_runIndex)
      continue;
    if (g->GetGraphForm() && g->m_graphType == kGraph3D && g->m_surface) g->FinishSurface();
  }
}

void CCircuitProject::RescaleSweep3DGraphs() {
  CRunSession* session = m_simIF ? m_simIF->LastRunSession() : nullptr;
  if (!session) return;
  CSimResParent* last = nullptr;
  for (int i = session->GetDocCount() - 1; i >= 0 && !last; --i) last = session->GetDoc(i);
  if (!last) return;
  const std::vector<ProjectGraphDoc*> graphs(m_graphDocs.begin(), m_graphDocs.end());
  for (ProjectGraphDoc* g : graphs) {
    if (!StillHeld(g) || g->m_graphType != kGraph3D || !g->GetGraphForm()) continue;
    if (g->m_analysisKind == last->m_kind && g->m_analysisIndex == last->m_runIndex)
      g->FinishSurface();
  }
}

void CCircuitProject::SetGraphsRunTitle(CSimulationResult* result) {
  const CSimResParent* doc = result ? result->GetDoc() : nullptr;
  // A results document without a title leaves the graphs' titles alone.
  if (!doc || doc->m_name.empty()) return;
  for (ProjectGraphDoc* g : GraphsOfResult(result))
    if (StillHeld(g)) g->SetRunTitle(doc->m_name);
}

// ---------------------------------------------------------------- sweep-run graphs

void CCircuitProject::PrepareSweepRunGraph(ProjectGraphDoc* graph, CSimulationBase* analysis) {
  if (!graph || !analysis || !m_simIF) return;
  CSimResParent* r = graph->GetResultsDoc();
  if (!r) return;
  const int kind = analysis->GetKind();
  ProjectGraphDoc* graphTemplate = m_simIF->FindGraphTemplate(kind, 0, 1);
  if (r->GetChildCount() > 0)
    if (CSimResParent* last = r->GetChild(r->GetChildCount() - 1)) r = last;
  CSimulationResult* resultSet = r->GetSimResult();

  analysis->m_outputs.KeepAllPlotsSweep = analysis->m_outputs.KeepAllPlots;
  m_simIF->SetSweepGraphRun();

  auto resetRunCounters = [&] {
    if (resultSet)
      for (int i = 0; i < resultSet->GetSignalCount(); ++i)
        if (TQVSignal* s = resultSet->GetSignalAt(i)) s->SetRunNumber(0);
    if (CDigitalSimResDoc* digital =
            r->m_digitalDoc ? r->m_digitalDoc->AsDigitalSimResDoc() : nullptr)
      for (TDigitalSignal* s : digital->m_signals)
        if (s) s->SetRunNumber(0);
  };
  int run = 0;
  if (r->m_seriesRunIndex < 0) {
    run = 1;
    r->m_seriesRunIndex = 0;
    resetRunCounters();
  } else {
    run = r->m_seriesRunIndex + 1;
  }
  if (std::array<std::int16_t, 10>* slots = m_simIF->RunIndexSlots())
    (*slots)[2] = static_cast<std::int16_t>(run);

  TScenarioArray* array = analysis->GetSweepArray();
  if (!array) {
    // The analysis takes this reference.
    array = new TScenarioArray;
    array->Retain();
    analysis->SetSweepArray(array);
    CSimulationBase* current = m_currentAnalysis;
    m_currentAnalysis = analysis;
    RefreshScenarioArray(*array);
    m_currentAnalysis = current;
  }
  array->runCounter = array->runCounter < 0 ? 0 : array->runCounter + 1;

  CResultSimIF* results = m_simIF->ResultSimIF();
  // A parent "index" of the runs, listed in the last run session and in the project, with r
  // as its first child.
  auto makeParent = [&](CSimulationResult* set) {
    set->m_name = "index";
    set->SetSimIF(results);
    auto* made = new CSimResParent;
    made->Retain();
    made->m_kind = static_cast<std::uint8_t>(kind);
    made->m_analysisKind = static_cast<std::uint8_t>(kind);
    made->m_simIF = results;
    made->m_runIndex = r->m_runIndex;
    made->SetSimResult(set);
    made->AddChild(r);
    if (CRunSession* session = m_simIF->LastRunSession()) session->AddSimResParent(made);
    AddSimResParent(made);
    made->Release();
    return made;
  };
  CResultAnalysis* resultAnalysis = results ? results->GetSimulation(kind) : nullptr;
  CSimResParent* parent = nullptr;
  if (m_simIF->OwnIndexCount(analysis) == 0) {
    if (!r->m_parent && !(resultSet && resultSet->m_sweepContainer))
      parent = makeParent(new CSimulationResult(kind, nullptr, -1, 1, resultAnalysis, results));
    else
      parent = r->m_parent;
  } else if (resultSet && r->m_seriesRunIndex <= 0 && !resultSet->m_sweepContainer) {
    r->m_seriesRunIndex = 0;
    CSimulationResult* finished = m_simIF->FindFinishedResult(kind);
    CSimulationResult* set =
        finished ? new CSimulationResult(*finished)
                 : new CSimulationResult(kind, nullptr, 0, 0, resultAnalysis, results);
    set->m_sweepContainer = 1;
    CRunSession* session = m_simIF->LastRunSession();
    parent = makeParent(set);
    // r's runs now belong to the parent's run session entry.
    if (session && session->Contains(r)) session->RemoveSimResParent(r, true);
    graph->BindResultsDoc(parent);
    resetRunCounters();
    std::vector<TQVSignal*> plotted;
    for (int i = 0; i < graph->GetPlotCount(); ++i) plotted.push_back(graph->GetPlotAt(i));
    for (TQVSignal* p : graph->GetDigitalPlots()) plotted.push_back(p);
    for (TQVSignal* p : plotted) {
      if (!p || !p->GetSeries()) continue;
      graph->AppendSeriesSuffix(p, "[0]");
      p->SetRunNumber(0);
    }
  } else {
    parent = r->GetRoot();
  }

  m_simIF->SetSweepParent(parent, parent ? parent->GetChildCount() : 0);
  if (parent) graph->m_analysisIndex = parent->m_runIndex;
  graph->m_metaType = kSweepMeta;
  graph->RebuildPlotNames();
  if (graphTemplate && m_simIF->TemplateCopiesSettings(graphTemplate))
    m_simIF->CopyGraphTemplate(graphTemplate, graph);
}

}  // namespace zantrax
