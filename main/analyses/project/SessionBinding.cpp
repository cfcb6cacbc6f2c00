/*
 * Carries the engine session's calls to a simulation interface and, through it, to the circuit
 * project being simulated. The interface view makes results documents, signals and graphs and
 * answers questions about the current run; the project view forwards deck text, run state, log,
 * meter and graph operations to the project. Both work on the same interface, and its run index
 * slots are their shared state: a run added to a sweep graph borrows them when its document is
 * made and must hand them back when it ends. With no project, the project view answers with fixed
 * defaults and ignores commands.
 */
#include "SessionBinding.h"

#include <algorithm>

#include "ProjectSimIfBinding.h"
#include "platform/Text.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// ---------------------------------------------------------------- the interface

std::unique_ptr<SimIfSessionView> SimIfSessionView::MakeOwning() {
  // The reference taken here passes to the view through m_owned and is given back by its
  // destructor. Such a view has no live and reset marks, so it reads as neither a live nor a reset
  // run.
  auto* simIF = new CSimIF;
  simIF->Retain();
  auto view = std::make_unique<SimIfSessionView>(*simIF);
  view->m_owned = simIF;
  return view;
}

// The parent goes first, while the interface is still held. Releasing m_owned may end the very
// interface m_simIF refers to, so nothing may use m_simIF after it. A view over a project's
// interface has a null m_owned and releases nothing.
SimIfSessionView::~SimIfSessionView() {
  SetSweepGraphParent(nullptr);
  if (m_owned) m_owned->Release();
}

// The new parent is retained before the old one is released, so the old one's end cannot take the
// new one with it. Naming the same parent again leaves its count alone, and null just drops the
// reference held.
void SimIfSessionView::SetSweepGraphParent(CSimResParent* parent) {
  if (parent == m_sweepGraphParent) return;
  if (parent) parent->Retain();
  if (m_sweepGraphParent) m_sweepGraphParent->Release();
  m_sweepGraphParent = parent;
}

CSimResParent* SimIfSessionView::NewSimResParent(int kind, int sessionIndex, bool schematicRun) {
  SimIfProject* project = m_simIF.GetSimIfProject();
  if (!project) return nullptr;
  // A sweep-graph run that never reached its end gives the interface its run indices back.
  EndSweepGraphRun();
  // Only a run that still asks to be added to the graph goes under its parent (a refused run
  // leaves the parent named).
  const CSimulation* analysis = m_simIF.GetAnalysis(kind);
  // All the conditions must hold together. For example, a parent of kind 3 followed by a run of
  // kind 5 fails the kind test, and the run gets a document of its own.
  if (m_sweepGraphParent && m_sweepGraphParent->m_kind == kind && sessionIndex >= 0 && analysis &&
      analysis->m_outputs.addToExisting)
    return NewSweepGraphRun(kind, sessionIndex, schematicRun);
  // The named parent serves the next run only, so a run that does not qualify drops it and a later
  // one cannot join that graph by accident.
  SetSweepGraphParent(nullptr);
  CSimResParent* doc = m_simIF.NewSimResParent(kind, sessionIndex, schematicRun ? 1 : 0);
  if (!doc) return nullptr;
  m_simIF.AddSimResParent(doc);
  if (CSimulationResult* result = doc->GetSimResult())
    result->ResetSignals(project->GetResultProject());
  return doc;
}

// The next run of a sweep graph: a run document under the graph's parent, listed in the run
// session and the interface like a plain run's. Its run indices are the run's position under
// the parent alone, so its signals are titled "v(out)[1]", "v(out)[2]", ...
CSimResParent* SimIfSessionView::NewSweepGraphRun(int kind, int sessionIndex, bool schematicRun) {
  // The local reference keeps the parent alive through this method, because clearing the view's
  // reference on the way could drop the last one.
  CSimResParent* parent = m_sweepGraphParent;
  parent->Retain();
  SetSweepGraphParent(nullptr);
  // The run's document and the signals made for it take the interface's run indices; they
  // are the interface's until the run ends (EndSweepGraphRun).
  m_savedRunIndices = m_simIF.m_runIndices;
  m_inSweepGraphRun = true;
  // The slots are cleared only after they were saved above; -1 marks a position as unused. With
  // two runs already under the parent, slot 0 becomes 2 and the others stay -1.
  m_simIF.m_runIndices.fill(-1);
  m_simIF.m_runIndices[0] = static_cast<std::int16_t>(parent->GetChildCount());
  CSimResParent* doc =
      m_simIF.NewSimResParentForRun(kind, parent, sessionIndex, schematicRun ? 1 : 0);
  if (doc) {
    // The count is read again now that the run's document exists. With two earlier runs and the
    // new one listed under the parent it is 3, so the index is 2, the same as slot 0.
    doc->m_seriesRunIndex = static_cast<std::int16_t>(parent->GetChildCount() - 1);
    if (CSimulationResult* result = doc->GetSimResult())
      if (SimIfProject* project = m_simIF.GetSimIfProject())
        result->ResetSignals(project->GetResultProject());
    if (CRunSession* session = m_simIF.GetSession(sessionIndex)) session->AddSimResParent(doc);
    m_simIF.AddSimResParent(doc);
  }
  // Balances the Retain at the top, on success and on failure alike.
  parent->Release();
  return doc;
}

// May be called at any time: the flag lets one restore through per sweep graph run. Without it, a
// plain run would have its indices overwritten by zeros or by an older saved set. It also cleans
// up after a run whose document could not be made, since the flag is set before that attempt.
void SimIfSessionView::EndSweepGraphRun() {
  if (!m_inSweepGraphRun) return;
  m_inSweepGraphRun = false;
  m_simIF.m_runIndices = m_savedRunIndices;
}

CSimResParent* SimIfSessionView::NewSimResParentForRun(int kind, CSimResParent* container,
                                                       int sessionIndex, bool schematicRun) {
  return m_simIF.NewSimResParentForRun(kind, container, sessionIndex, schematicRun ? 1 : 0);
}

TQVSignal* SimIfSessionView::CreateSignalForVector(CSimulationResult* result, const CString& name) {
  if (!result) return nullptr;
  // The vector name is lowered before the lookup, so "V(Out)" and "v(out)" meet in one signal,
  // "v(out)".
  const CString lower = platform::AsciiLower(name);
  return result->FindOrCreateSignal(lower, lower, 0, true, false, GetRunIndex());
}

// Finds the simulation behind a result analysis by comparing addresses, first among the listed
// analyses and then with the instruments' own transient. An analysis the interface does not know
// gives null.
CSimulation* SimIfSessionView::AnalysisOf(const CResultAnalysis* analysis) const {
  if (!analysis) return nullptr;
  for (CSimulation* a : m_simIF.ListedAnalyses())
    if (a && a->AsResultAnalysis() == analysis) return a;
  CSimulation* own = m_simIF.GetInstrumentTransient();
  return own && own->AsResultAnalysis() == analysis ? own : nullptr;
}

SessionAnalysisOptions SimIfSessionView::GetOptions(CResultAnalysis* analysis) const {
  SessionAnalysisOptions o;
  CSimulation* a = AnalysisOf(analysis);
  // An analysis unknown to this interface gets the default options. Past this point analysis
  // itself cannot be null either, so it can be used directly below.
  if (!a) return o;
  o.useCircuitVariables = a->m_outputs.useCircuitVariables;
  // "Only Preset" storage of the run's kind keeps only the vectors its graphs and tables use.
  const bool keepAll = m_simIF.IsSweepRun()        ? a->m_outputs.KeepAllPlotsSweep != 0
                       : m_simIF.IsMonteCarloRun() ? a->m_outputs.KeepAllPlotsMC
                                                   : a->m_outputs.KeepAllPlots != 0;
  // The setting of the current run's kind alone decides. In a Monte Carlo run with KeepAllPlotsMC
  // off, only graphed vectors are stored even if KeepAllPlots is on.
  o.storeGraphedOnly = !keepAll;
  o.isScalar = a->m_outputs.isScalar;
  o.displayGraphHistogram = a->m_outputs.DisplayGraphHistogram;
  const ComplexViewSettings views = analysis->GetComplexViews();
  o.bothViews = views.bothViews;
  o.showMagnitude = views.showMagnitude;
  o.inDecibels = views.inDecibels;
  o.showPhase = views.showPhase;
  o.inDegrees = views.inDegrees;
  o.sweepStart = a->GetStart1();
  o.sweepStep = a->GetStep1();
  o.displayGraph = a->m_outputs.DisplayGraph;
  o.displayTable = a->m_outputs.DisplayTable;
  o.showTransposed = a->m_outputs.showTransposed;
  o.histogramIntervals = a->m_outputs.histogramIntervals;
  o.histogramAutoRange = a->useDefaultHistogramRange;
  o.histogramMin = a->m_outputs.histogramMin;
  o.histogramMax = a->m_outputs.histogramMax;
  return o;
}

CSessionGraph* SimIfSessionView::CreateGraphDoc(CSimResParent* doc, int kind, int sessionIndex,
                                                int flag, int view, int metaType) {
  CResultGraphDoc* graph = m_simIF.OpenResultView(doc, kind, sessionIndex, flag, view, metaType);
  return graph ? graph->AsSessionGraph() : nullptr;
}

CSessionGraph* SimIfSessionView::FindGraphTemplate(int kind, int graphType, int metaType) {
  CResultGraphDoc* graph = m_simIF.FindGraphTemplate(kind, graphType, metaType);
  return graph ? graph->AsSessionGraph() : nullptr;
}

int SimIfSessionView::GetSweepPosition(int level) const {
  // With slots 3, -1, ... level 0 gives 3 and level 1 gives 0; a level outside the slots also
  // gives 0.
  if (level < 0 || level >= CSimIF::kRunIndexCount) return 0;
  return std::max<int>(0, m_simIF.m_runIndices[static_cast<std::size_t>(level)]);
}

int SimIfSessionView::GetIndexDimensions() const {
  // A plain run has no index dimensions and keeps 0. The sweep test comes first, so it wins if
  // both kinds apply.
  int n = 0;
  if (m_simIF.IsSweepRun())
    n = m_simIF.GetSweepIndexCount();
  else if (m_simIF.IsMonteCarloRun())
    n = m_simIF.GetMCIndexCount();
  return std::max(0, n);
}

void SimIfSessionView::ClearLiveRunAndReset() {
  // The marks are flags of the interface's owner, reached by pointer, so clearing them here
  // changes what the owner sees too.
  if (m_live) *m_live = false;
  if (m_reset) *m_reset = false;
}

// ---------------------------------------------------------------- the project

CCircuitProject* ProjectSessionView::Project() const { return m_simIF.GetCircuitProject(); }

CResultProject* ProjectSessionView::Results() { return Project(); }

CString ProjectSessionView::GetDeckText() {
  CCircuitProject* p = Project();
  if (!p) return {};
  // The netlist is built on the first request and kept in the project. Later calls return that
  // text, so m_deckText must be emptied before a changed circuit shows up here.
  if (p->m_deckText.empty()) p->m_deckText = m_simIF.GetNetlist();
  return p->m_deckText;
}

// Without a project the run state reads 2, not 0 as the run mode does.
int ProjectSessionView::GetRunState() const { return Project() ? Project()->m_runState : 2; }
void ProjectSessionView::SetRunState(int state) {
  // The project keeps the state in eight bits, so it must lie between 0 and 255.
  if (CCircuitProject* p = Project()) p->m_runState = static_cast<std::uint8_t>(state);
}
int ProjectSessionView::GetRunMode() const { return Project() ? Project()->m_controlMode : 0; }
void ProjectSessionView::SetRunMode(int mode) {
  if (CCircuitProject* p = Project()) p->m_controlMode = static_cast<std::uint8_t>(mode);
}
double ProjectSessionView::GetStepStart() const { return Project() ? Project()->m_stepStart : 0; }
void ProjectSessionView::SetStepStart(double value) {
  if (CCircuitProject* p = Project()) p->m_stepStart = value;
}
double ProjectSessionView::GetStepSize() const {
  return Project() ? Project()->m_stepSize.GetDouble() : 0.0;
}

bool ProjectSessionView::HasLogWindow() const { return Project() && Project()->m_logDoc; }
void ProjectSessionView::CreateLogWindow(bool bringToFront) {
  if (CCircuitProject* p = Project()) p->CreateLogWindow(bringToFront);
}
void ProjectSessionView::AddLogLine(const CString& text) {
  // Lines are dropped while no log window exists; this call does not create one.
  if (CCircuitProject* p = Project(); p && p->m_logDoc) p->m_logDoc->AddLine(text);
}
void ProjectSessionView::ShowLogInTabs() {
  if (CCircuitProject* p = Project()) p->ShowLogWindowInTabs();
}
bool ProjectSessionView::HasForm() const {
  return Project() && Project()->GetProjectForm() != nullptr;
}

bool ProjectSessionView::HasNonzeroACSource() const {
  CCircuitProject* p = Project();
  if (!p) return false;
  for (CCktDoc* s : p->m_schematics)
    if (SchematicControl* c = s->Ctl(); c && *c) {
      // The control is asked about its selected circuit, so the selection must come first. The
      // search stops at the first source found and leaves that schematic's circuit selected.
      s->SelectCircuit();
      if (c->HasACSource() != 0) return true;
    }
  return false;
}

bool ProjectSessionView::ShowsNodeValues() const {
  const CCircuitProject* p = Project();
  return p && (p->m_showVoltage || p->m_showVoltageText || p->m_showCurrent ||
               p->m_showCurrentText || p->m_showPower || p->m_showPowerText);
}

bool ProjectSessionView::ReadsValuesDuringRun() const {
  const CCircuitProject* p = Project();
  if (!p) return false;
  // One instrument is enough; the schematics are searched for meters only when the project has
  // none.
  if (p->m_instruments.Count() > 0) return true;
  for (const CCktDoc* s : p->m_schematics)
    if (s && s->HoldsMeters()) return true;
  return false;
}

bool ProjectSessionView::HasGraphOf(const CSimulationResult* result) const {
  const CCircuitProject* p = Project();
  return p && p->HasGraphsOfResult(result);
}

bool ProjectSessionView::IsDigitalNodeName(const CString& lowerName) const {
  const CCircuitProject* p = Project();
  // The name is looked up as given, so the caller must pass it in lower case.
  return p && p->m_digitalNetRefs.find(lowerName) != p->m_digitalNetRefs.end();
}
bool ProjectSessionView::ShowsDigitalStates() const {
  return Project() && Project()->m_showDigital;
}
bool ProjectSessionView::ShowsDigitalText() const {
  return Project() && Project()->m_showDigitalText;
}
bool ProjectSessionView::ShowsDigitalEveryChange() const {
  return Project() && Project()->m_showDigitalEveryChange;
}

void ProjectSessionView::SetWireValueDuringRun(const CString& name, int value, int strength) {
  CCircuitProject* p = Project();
  if (!p) return;
  for (CCktDoc* s : p->m_schematics)
    if (SchematicControl* c = s->Ctl(); c && *c) {
      s->SelectCircuit();
      c->SetWireValueDuringRun(name, value, static_cast<std::int16_t>(strength));
    }
}

bool ProjectSessionView::AllSchematicsAccept() const {
  CCircuitProject* p = Project();
  // With no project there are no meters to wait for, so the answer is true.
  return !p || p->MetersSettled(m_simIF.GetCurrentResult());
}

bool ProjectSessionView::GraphUsesVector(int kind, int runMode, const CString& name) const {
  CCircuitProject* p = Project();
  // Meta types start one above run modes: run mode 0 asks for meta type 1, mode 1 for meta type 2.
  return p && p->IsSignalWanted(name, kind, runMode + 1);
}

bool ProjectSessionView::AddedToSweepGraph(const CSimulationResult* result) const {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  const CSimResParent* root = doc ? doc->GetRoot() : nullptr;
  CCircuitProject* p = Project();
  // A document that is its own root stands alone. Runs of a sweep or Monte Carlo series are ruled
  // out here because their documents can have a parent as well.
  if (!root || root == doc || !p || m_simIF.IsSweepRun() || m_simIF.IsMonteCarloRun()) return false;
  for (ProjectGraphDoc* g : p->m_graphDocs)
    if (g && g->GetResultsDoc() == root && g->m_metaType == 2) return true;
  return false;
}

void ProjectSessionView::PauseInstruments() {
  if (CCircuitProject* p = Project()) p->PauseInstruments();
}

// Which arguments count depends on the operation; the others are ignored. An operation without a
// case does nothing.
void ProjectSessionView::Call(ProjectOp op, CSimulationResult* result, TQVSignal* signal,
                              bool keepAxis, bool flag, int pointIndex) {
  CCircuitProject* p = Project();
  if (!p) return;
  switch (op) {
    case ProjectOp::RefreshSignalInGraphs:
      // A plain run added to a sweep graph puts its curves beside the earlier runs'.
      if (AddedToSweepGraph(result))
        p->RefreshSeriesSignalInGraphs(result, signal, keepAxis);
      else
        p->RefreshSignalInGraphs(result, signal, keepAxis);
      break;
    case ProjectOp::PlaceSignalInGraphs:
      p->RefreshSeriesSignalInGraphs(result, signal, keepAxis);
      break;
    case ProjectOp::SetGraphsRunTitle:
      p->SetGraphsRunTitle(result);
      break;
    case ProjectOp::RebindGraphSignals:
      if (result) p->RebindGraphSignals(result);
      break;
    case ProjectOp::PrepareGraphs:
      p->PrepareGraphsForBlock(result);
      break;
    case ProjectOp::FinishGraphs:
      p->FinishGraphs(result);
      break;
    case ProjectOp::CheckResultSignals:
      p->CheckRunSignals(result);
      break;
    case ProjectOp::BindInstruments:
      p->StartInstrumentsRun(result);
      break;
    case ProjectOp::InstrumentsTakeValues:
      p->InstrumentsTakeValues(result);
      break;
    case ProjectOp::ReleaseInstruments:
      p->EndInstrumentsRun();
      break;
    case ProjectOp::UpdateGraphMarkers:
      p->AppendLivePoints(result, flag);
      break;
    // The newest block's points, with the first-block mark.
    case ProjectOp::AppendPointToGraphs:
      p->UpdateGraphsAfterBlock(result, pointIndex, flag);
      break;
    case ProjectOp::ShowResultInSchematics:
      p->ShowResultInSchematics(result);
      break;
    // After each data block the graphs draw the new points; at the end they fit the data.
    case ProjectOp::RefreshResultViews:
      p->RefreshGraphViews(result, true);
      p->RefreshResultViews(false);
      break;
    case ProjectOp::RefreshFinalResultViews:
      p->RefreshGraphViews(result, true);
      p->RefreshResultViews(true);
      // The run indices go back last, so both refreshes still see those of the run that is ending.
      if (AddedToSweepGraph(result)) m_view.EndSweepGraphRun();
      break;
    case ProjectOp::RefreshGraphViews:
      p->RefreshGraphViews(result, false);
      break;
    case ProjectOp::CreateResultGraphs: {
      // The top results document of a series, else the result's own.
      CSimResParent* doc = result ? result->GetDoc() : nullptr;
      if (doc && doc->GetRoot()) doc = doc->GetRoot();
      if (!doc) break;
      // The sweep graph a plain run is added to shows it: it follows the run's index, and no
      // view of its own opens.
      if (AddedToSweepGraph(result)) {
        // The parent takes over the new run's index and its graphs follow. If the run has index 4,
        // the parent and each graph showing it are set to 4.
        doc->m_runIndex = result->GetDoc()->m_runIndex;
        for (ProjectGraphDoc* g : p->m_graphDocs)
          if (g && g->GetResultsDoc() == doc) g->m_analysisIndex = doc->m_runIndex;
        break;
      }
      int session = -1;
      // The loop relies on GetSession giving null past the last session. If the document's session
      // is not listed, session stays -1 and no view opens.
      for (int i = 0; m_simIF.GetSession(i); ++i)
        if (m_simIF.GetSession(i) == doc->GetRunSession()) session = i;
      if (session >= 0) m_simIF.OpenResultViews(doc, doc->m_kind, session, 0);
      break;
    }
    default:
      break;
  }
}

}  // namespace zantrax
