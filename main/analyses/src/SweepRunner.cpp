// The parameter sweep of an analysis: its sweep list collected from the sweep array, the levels
// run one inside the other with level 0 outermost, the tree of results documents they fill,
// the pause that keeps where every level stood, and the end that puts the circuit back.
//
// The originals are read once, when a sweep starts, and the list lives until the sweep ends:
// a sweep continued after a pause must not take the swept values it paused at for the
// circuit's own. A continued sweep goes on where it stopped (the Go that continues it has
// finished the paused run): the innermost level after that run, every outer level at its own
// value, each filling the result it was filling.
#include <algorithm>

#include "ControlCalls.h"
#include "SweepRun.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

namespace calls = control_calls;
using platform::automation::Control;

constexpr std::string_view kNeedsSpiceOp =
    "You must check the box for 'Spice .op' before running a swept analysis.";
constexpr std::string_view kNotDefined = "The sweep has not been defined.  Can't run it.";

constexpr int kSlots = CSimIF::kRunIndexCount;

// The control of the project's first schematic that has one, its circuit selected.
Control* FirstControl(SimIfProject& project) {
  for (int i = 0; i < project.GetSchematicCount(); ++i) {
    SimIfSchematic* s = project.GetSchematic(i);
    if (Control* c = s ? s->GetControl() : nullptr) {
      calls::Void("SelectCircuit", c, std::string(s->GetTitle()));
      return c;
    }
  }
  return nullptr;
}

// How a legend names the swept parameter: a part's own value (its primary parameter) and a
// part's model by the part alone ("R1=2k"), anything else by its qualified name ("QN.bf=100",
// "temp=50").
CString LegendNameOf(const TScenarioArray* array, const TParameterDistribution& p) {
  const CString qualified = p.GetQualifiedName();
  if (!array || !p.isPrimary || p.partName.empty()) return qualified;
  if (p.paramtype != kParamPart && p.paramtype != kParamModelName) return qualified;
  // Model parameters hold their principal ones as primary too: only a part's own list counts.
  for (const TPartDistribution* part : array->partDistributions)
    if (part)
      for (const TParameterDistribution* d : part->distributions)
        if (d == &p) return p.partName;
  return qualified;
}

}  // namespace

// ---------------------------------------------------------------- counts

int CSimulation::GetSweepIndexCount() const {
  return GetOwnIndexCount() + (sweepArray ? sweepArray->GetLevelCount() : 0);
}

int CSimulation::GetMCIndexCount() const {
  return GetOwnIndexCount() + (mcArray ? mcArray->GetLevelCount() : 0);
}

int COpAnal::GetSweepIndexCount() const {
  if (!UsesTransientOP()) return CSimulation::GetSweepIndexCount();
  return sweepArray ? sweepArray->GetLevelCount() : 0;
}

// ---------------------------------------------------------------- the sweep list

void CSimulation::CollectSweepDistributions(SweepList& list, SimIfProject* project) {
  if (!sweepArray) return;
  // A level past the run-index slots (a hand-edited file) makes the list too long to run
  // rather than growing it without bound.
  auto place = [&list](TParameterDistribution* d) {
    SetListItemAtGrow(list, std::min<int>(d->level, kSlots), d);
  };
  for (const TPartDistribution* part : sweepArray->partDistributions) {
    if (!part) continue;
    for (TParameterDistribution* d : part->distributions)
      if (d && d->IsSweepKind() && d->level >= 0) place(d);
  }
  for (const TPartDistribution* model : sweepArray->modelDistributions) {
    if (!model) continue;
    for (TParameterDistribution* d : model->distributions)
      if (d && d->disttype != kDistFixed) place(d);
  }
  for (const auto* group : {&sweepArray->userDistributions, &sweepArray->systemDistributions})
    for (TParameterDistribution* d : *group)
      if (d && d->disttype != kDistFixed) place(d);
  if (!project) return;
  for (TParameterDistribution* d : list)
    if (d) project->CaptureOriginalValue(*d);
}

// ---------------------------------------------------------------- the sweep

void CSimulation::RunSweep(SimIfProject& project, std::uint8_t mode, Control* control) {
  const bool wasEnabled = m_outputs.enabled;
  if (UsesTransientOP()) {
    platform::Alert(kNeedsSpiceOp);
    return;
  }
  CSimIF* simIF = project.GetSimIF();
  if (!project.GetCurrentAnalysis() || !simIF) return;
  // An analysis never given a sweep has nothing to run, as one set up without values.
  if (!sweepArray) {
    platform::Alert(kNotDefined);
    return;
  }
  const RunReport report(simIF->GetSimIfApp());
  int enclosingIndex = 0;
  if (mode == 1) {
    // Nothing was paused: there is nothing to continue.
    if (!m_sweep) return;
    m_sweep->resuming = true;
    enclosingIndex = m_sweep->savedIndex[0] + 1;
  } else {
    // A sweep still paused ends before another starts, giving the circuit back its values.
    EndSweep(project);
    m_sweep = std::make_unique<SweepRun>();
    m_sweep->array = sweepArray;
    sweepArray->Retain();
    CollectSweepDistributions(m_sweep->list, &project);
    for (TParameterDistribution* d : m_sweep->list)
      if (d) d->Retain();
    m_sweep->control = control ? control : FirstControl(project);
    calls::Void("PreserveOriginalModels", m_sweep->control);
    // Every level from 0 to the last one swept has its parameter, and level 0 has values: an
    // empty entry is never read, and a sweep without runs is said to be undefined.
    const SweepList& list = m_sweep->list;
    bool defined = list.Count() > 0 && list.Count() <= kSlots &&
                   GetSweepIndexCount() > GetOwnIndexCount();
    for (const TParameterDistribution* d : list) defined = defined && d;
    if (!defined) {
      platform::Alert(kNotDefined);
      EndSweep(project);
      m_outputs.enabled = wasEnabled;
      return;
    }
    simIF->OpenSeriesSession();
    simIF->m_sweepLevels = list.Count();
    project.SetRunState(3);
  }
  SweepList& list = m_sweep->list;
  RunSweepLevel(project, list, nullptr, 0, list.Count() - 1, enclosingIndex);
  m_outputs.enabled = wasEnabled;
  if (project.GetRunState() == 1) {
    SweepPause pause;
    pause.analysis = this;
    pause.level = m_sweep->pausedLevel;
    pause.savedIndex = m_sweep->savedIndex;
    pause.result = m_sweep->pausedResult;
    project.RecordSweepPause(pause);
    return;
  }
  EndSweep(project);
}

CSimulationResult* CSimulation::NewLevelResult(SimIfProject& project, CSimulationResult* enclosing,
                                               int level, int last, TParameterDistribution& p) {
  CSimIF& simIF = *project.GetSimIF();
  const int own = GetOwnIndexCount();
  const int kind = GetKind();
  const int sessionIndex = simIF.GetSessionCount() - 1;
  const bool schematics = project.GetSchematicCount() > 0;
  const CString name = p.GetQualifiedName();

  auto* signal = new TQVSignal;
  signal->Retain();
  signal->SetTitle(name);
  signal->IsPrimitive = 1;
  signal->sweptParameter = 1;
  signal->legendName = LegendNameOf(sweepArray, p);
  signal->sweepLevel = static_cast<std::int16_t>(level);
  for (int k = 0; k < level; ++k)
    signal->runIndices[static_cast<std::size_t>(k)] = simIF.m_runIndices[static_cast<std::size_t>(k)];
  signal->SetHasData(true);
  if ((own == 0 && level == last - 1) || (own == 1 && level == last)) {
    if (p.isZaxis) signal->SetZAxis(true);
    if (p.isXaxis) signal->SetXAxis(true);
  }

  CSimulationResult* result = nullptr;
  if (own == 0 && level == last) {
    // Every run of this level is one point of this one result, its x axis the swept values.
    CSimResParent* doc = nullptr;
    if (enclosing && enclosing->GetDoc()) {
      enclosing->m_sweepContainer = 1;
      doc = simIF.NewSimResParentForRun(kind, enclosing->GetDoc(), sessionIndex, schematics);
    } else {
      doc = simIF.NewSimResParent(kind, sessionIndex, schematics);
      if (doc) simIF.AddSimResParent(doc);
    }
    if (!doc || !doc->GetSimResult()) {
      signal->Release();
      return nullptr;
    }
    doc->m_runIndex = static_cast<std::int16_t>(sessionIndex);
    result = doc->GetSimResult();
    result->ResetSignals(project.GetResultProject());
    result->m_sweepContainer = 0;
    signal->SetXAxis(true);
  } else {
    // A level around other levels: a copy of the analysis's last finished result, holding the
    // results documents of its values' runs.
    const CSimulationResult* finished = simIF.FindSimulationResult(kind);
    result = finished ? new CSimulationResult(*finished)
                      : new CSimulationResult(kind, nullptr, sessionIndex, 0, AsResultAnalysis(),
                                              &simIF);
    result->m_sweepContainer = 1;
    auto* doc = new CSimResParent();
    doc->m_kind = doc->m_analysisKind = static_cast<std::uint8_t>(kind);
    doc->m_runIndex = static_cast<std::int16_t>(sessionIndex);
    doc->m_simIF = &simIF;
    doc->m_project = project.GetResultProject();
    doc->SetSimResult(result);
    auto* digital = new CDigitalSimResDoc;
    digital->SetProject(doc->m_project);
    doc->SetDigitalDoc(digital);
    for (int k = 0; k < level; ++k)
      doc->m_runIndices[static_cast<std::size_t>(k)] = simIF.m_runIndices[static_cast<std::size_t>(k)];
    result->SetSimIF(&simIF);
    if (result->m_simulation != AsResultAnalysis()) {
      if (result->m_simulation) result->m_simulation->Release();
      result->m_simulation = AsResultAnalysis();
      result->m_simulation->Retain();
    }
    // Level 0 hangs in the run session (and the project), a deeper level under the result of
    // the level around it; each holds it once.
    if (enclosing && enclosing->GetDoc()) {
      enclosing->GetDoc()->AddChild(doc);
    } else {
      if (CRunSession* session = simIF.GetSession(sessionIndex)) session->AddSimResParent(doc);
      if (CResultProject* results = project.GetResultProject()) results->AddSimResParent(doc);
    }
    // The run session, made when the sweep started, always takes level 0.
    ZX_ASSERT(doc->GetRefCount() > 0);
    simIF.CreateSweepRunSignals(result, simIF.m_runCounter, true);
  }
  result->m_name = name;
  signal->SetResult(result);
  result->AddSignal(signal);
  return result;
}

void CSimulation::RunSweepLevel(SimIfProject& project, SweepList& list,
                                CSimulationResult* enclosing, int level, int last,
                                int enclosingIndex) {
  (void)enclosingIndex;  // the enclosing value is the run index of that level, read from there
  CSimIF* simIF = project.GetSimIF();
  if (!simIF || !m_sweep) return;
  SweepRun& run = *m_sweep;
  const int own = GetOwnIndexCount();
  if (GetSweepIndexCount() <= own) {
    platform::Alert(kNotDefined);
    return;
  }
  if (!sweepArray || level >= list.Count() || level >= kSlots) return;
  TParameterDistribution* p = list.Get(level);
  if (!p) return;
  m_outputs.enabled = true;
  simIF->m_sweepRun = true;
  const auto slot = static_cast<std::size_t>(level);

  const bool resumed = run.resuming && run.levelResults[slot];
  CSimulationResult* result = nullptr;
  int j = 0;
  if (resumed) {
    result = run.levelResults[slot];
    j = run.savedIndex[slot];
    // The run the pause interrupted was finished by the Go that continues the sweep.
    if (level == last) {
      ++j;
      run.resuming = false;
    }
  } else {
    run.resuming = false;
    for (std::size_t k = slot; k < kSlots; ++k) {
      simIF->m_runIndices[k] = -1;
      simIF->m_scenarioCounters[k] = 0;
    }
    result = NewLevelResult(project, enclosing, level, last, *p);
    if (!result) return;
    if (run.levelResults[slot]) run.levelResults[slot]->Release();
    run.levelResults[slot] = result;
    result->Retain();
  }

  const CString name = p->GetQualifiedName();
  DistributionProject* values = project.GetDistributionProject();
  for (; j < sweepArray->scenarioCount[slot]; ++j) {
    if (project.GetRunState() == 2) break;
    // A level continued at the value it paused on has applied and recorded it already.
    if (!run.resuming) {
      CValue v;
      p->GetValue(values, j, v);
      v.m_given = true;
      if (p->base && platform::IEquals(v.m_text, p->base->m_text)) {
        CValue original;
        p->GetValue(values, -1, original);
        original.m_given = true;
        project.ApplyParameterValue(original, *p);
      } else {
        project.ApplySweepValue(v, *p, j);
      }
      result->AppendSweptValue(v, name);
      simIF->m_runIndices[slot] = static_cast<std::int16_t>(j);
      simIF->m_scenarioCounters[slot] = j;
      if (own == 0 && level == last - 1) {
        ++simIF->m_runCounter;
        result->CopyRunSignalsToGraphs(simIF->m_runCounter);
      }
    }
    run.savedIndex[slot] = j;
    if (level == last) {
      simIF->SetCurrentResult(result);
      ++simIF->m_runCounter;
      simIF->RunCurrentAnalysis(false);
    } else {
      RunSweepLevel(project, list, result, level + 1, last, j);
    }
    if (project.GetRunState() == 1) {
      run.pausedLevel = level;
      run.savedIndex[slot] = j;
      run.pausedResult = result;
      return;
    }
  }
}

void CSimulation::EndSweep(SimIfProject& project) {
  static_assert(SweepRun::kSlots == kSlots);
  if (!m_sweep) return;
  const std::unique_ptr<SweepRun> run = std::move(m_sweep);
  CSimIF* simIF = project.GetSimIF();
  if (simIF) {
    CRunSession* session =
        simIF->GetSessionCount() > 0 ? simIF->GetSession(simIF->GetSessionCount() - 1) : nullptr;
    CSimResParent* last = nullptr;
    for (int i = session ? session->GetDocCount() - 1 : -1; i >= 0 && !last; --i)
      last = session->GetDoc(i);
    if (CSimulationResult* top = last ? last->GetRoot()->GetSimResult() : nullptr) {
      top->m_complete = 1;
      project.RescaleSweep3DGraphs();
      if (TQVSignal* index = top->GetIndexSignal()) project.RefreshSignalInGraphs(index);
      project.RefreshResultGraphs(top);
    }
  }
  project.RefreshResultsTree();
  project.ClearGroupDraws();
  if (simIF) {
    simIF->m_sweepRun = false;
    simIF->SetCurrentResult(nullptr);
    simIF->m_runIndices.fill(-1);
    simIF->m_runCounter = -1;
    simIF->m_scenarioCounters.fill(0);
    simIF->m_sweepLevels = 0;
  }
  DistributionProject* values = project.GetDistributionProject();
  for (TParameterDistribution* d : run->list) {
    if (!d) continue;
    CValue original;
    d->GetValue(values, -1, original);
    original.m_given = true;
    project.ApplyParameterValue(original, *d);
  }
  calls::Void("DecreaseModelRefCounts", run->control);
  project.ClearSweepPause();
  if (SimIfApp* app = simIF ? simIF->GetSimIfApp() : nullptr) app->ShowIdleState();
}

}  // namespace zantrax
