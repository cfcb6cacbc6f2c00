// The project's run control: Go, Step and Walk start a new run through the simulation
// interface or resume the paused one, and activation hands the side panels over between
// projects.
//
// The engine calls back into the program from inside every run and resume, where Pause and
// Reset may end or pause the run; so each resume reads the run state and the live session
// again after it returns instead of trusting what it set before.
#include "platform/Messages.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {
namespace {

constexpr const char* kNoACSourceForRun =
    "You are attempting to run a simulation that requires an AC source, but there is no voltage "
    "or current source with AC properties enabled in your circuit.";
constexpr const char* kNoNetworkAnalyzer =
    "There is no network analyzer in the circuit.  In order to run the network analysis "
    "simulation, place the network analyzer found in the More Devices menu.  Then hook the "
    "'input' port of the circuit to the first pair of nodes, and hook up the 'output' port of "
    "the circuit to the second pair of nodes.";

bool SessionLive() {
  AppServices* app = App();
  return app && app->LiveSessionExists();
}

// The curve tracer or the test-definition form holds the panels.
bool PanelsHeldElsewhere() {
  const auto& held = ProjectsContext::Get().panelsHeldElsewhere;
  return held && held();
}

void EvaluationWarningsOn() { ResetEvaluationMessages(); }

void ShowNoACSource() {
  platform::ShowMessage(kNoACSourceForRun, "Warning", platform::Buttons::Ok,
                        platform::Icon::Warning);
}

}  // namespace

SchematicControl* CCircuitProject::FirstSchematicControl() {
  SchematicForm* form = GetSchematicForm(0);
  return form && form->m_ctl ? &form->m_ctl : nullptr;
}

// A: what a resume that returned leaves paused.
void CCircuitProject::RecordPause(bool sweepOnEntry, bool monteCarloOnEntry) {
  if (m_runState == 1) {
    if (sweepOnEntry)
      m_pausedSweep = true;
    else if (monteCarloOnEntry)
      m_pausedMonteCarlo = true;
    else
      m_pausedRun = true;
    m_sweepAnalysis = m_currentAnalysis;
  } else {
    m_pausedRun = m_pausedSweep = m_pausedMonteCarlo = false;
  }
}

// B: a resumed run that ended without pausing again ends its session, except inside a
// series that goes on.
void CCircuitProject::EndResumedRun(bool series) {
  AppServices* app = App();
  if (!app || !app->LiveSessionExists()) return;
  if (series && m_simIF && m_simIF->ResumesSeries()) return;
  app->EndLiveSession();
}

// C.
void CCircuitProject::ContinuePausedSeries(bool sweepOnEntry, bool monteCarloOnEntry) {
  if (!m_simIF || !(sweepOnEntry || monteCarloOnEntry)) return;
  m_simIF->SetInteractiveRun(false);
  m_simIF->ContinueSeries(m_sweepAnalysis, !sweepOnEntry);
  const bool pausedAgain = sweepOnEntry ? m_pausedSweep : m_pausedMonteCarlo;
  if (pausedAgain) m_sweepAnalysis = m_currentAnalysis;
}

// D.
void CCircuitProject::ResetControlDisplay(SchematicControl& c) {
  c.ClearStateDisplay();
  c.SetAnalogDisplayStatus(m_showVoltage, m_showCurrent, m_showPower, m_showVoltageText,
                           m_showCurrentText, m_showPowerText, 1, 0);
  c.SetMeterDisplayStatus(m_showMeterText);
  c.SetDigitalDisplayStatus(m_showDigital, m_showDigitalText);
}

void CCircuitProject::ResetSchematicDisplays() {
  for (CCktDoc* s : m_schematics)
    if (SchematicControl* c = s->Ctl(); c && *c) {
      s->SelectCircuit();
      ResetControlDisplay(*c);
    }
}

// E.1: a missing analyzer is reported; the run goes on.
void CCircuitProject::CheckNetworkAnalyzer(SchematicControl* first) {
  AppServices* app = App();
  if (!first || !app || !m_simIF || !m_simIF->NetworkAnalysisEnabled() ||
      app->NetworkAnalysisSubRun() || m_simIF->IsInstrumentRun())
    return;
  if (first->NetworkAnalyzerExists(app->NetworkAnalyzerPartName()) != 0)
    app->SetNetworkAnalyzerFound(true);
  else
    platform::ShowMessage(kNoNetworkAnalyzer, "Warning", platform::Buttons::Ok,
                          platform::Icon::Warning);
}

// F.
void CCircuitProject::ClearDirtyStates(bool fileNameWhenUntitled) {
  for (CCktDoc* s : m_schematics) {
    SchematicControl* c = s->Ctl();
    if (!c || !*c) continue;
    const bool untitled = fileNameWhenUntitled && s->GetTitle().empty();
    c->SelectCircuit(untitled ? s->GetFileName() : s->GetTitle());
    c->SetDirtyCktState(0);
    c->SetDirtyOpState(0);
  }
}

// R.
void CCircuitProject::RefreshAfterStep() {
  if (AppServices* app = App(); app && app->LiveSessionExists()) app->RefreshLiveResults();
  if (CSimulationResult* current = m_simIF ? m_simIF->CurrentResults() : nullptr) {
    InstrumentsTakeValues(current);
    MetersTakeValues(current);
  }
  RefreshResultViews(true);
}

void CCircuitProject::ResumePausedRun(std::uint8_t mode, bool withBreakpoint, bool sweepOnEntry,
                                      bool monteCarloOnEntry) {
  const double step = m_stepSize.GetDouble();
  if (AnyRunPaused()) {
    m_simIF->SetInteractiveRun(false);
    m_runState = 0;
    m_controlMode = mode;
    m_pausedRun = false;
    if (withBreakpoint) m_simIF->SetBreakpoint(step, 1);
    m_simIF->SetResumeFlags(m_pausedSweep, m_pausedMonteCarlo);
    m_simIF->ResumeRun(nullptr);
    if (withBreakpoint) RefreshAfterStep();
    RecordPause(sweepOnEntry, monteCarloOnEntry);
    if (SessionLive() && m_runState == 1) return;
    EndResumedRun(true);
    ContinuePausedSeries(sweepOnEntry, monteCarloOnEntry);
    return;
  }
  m_simIF->SetInteractiveRun(true);
  m_runState = 0;
  m_controlMode = mode;
  m_simIF->PrepareLiveRunGraphs();
  const CString deck = GetNetlistText();
  if (withBreakpoint) m_simIF->SetBreakpoint(step, 1);
  m_simIF->ResumeRun(deck.c_str());
  if (withBreakpoint) RefreshAfterStep();
  if (SessionLive() && m_runState == 1) return;
  EndResumedRun(false);
}

void CCircuitProject::RunSimulation(bool interactive) {
  AppServices* app = App();
  if (!m_simIF) return;
  const bool sweepOnEntry = m_pausedSweep, monteCarloOnEntry = m_pausedMonteCarlo;
  if (app && !app->FreeRunMode()) {
    // What the tests panel has ticked decides between the ticked analyses and a live run.
    TakeAnalysisSelection();
    if (!SessionLive() && !AnyRunPaused() && m_simIF->HasEnabledRuns()) {
      ResetInstrumentsForNewRun();
      EvaluationWarningsOn();
      m_simIF->RunEnabledSimulations();
      // The batch's session ends with its run, so that the next Go starts a batch again
      // rather than an endless live run.
      if (m_runState != 1 && SessionLive()) app->EndLiveSession();
      return;
    }
  }
  m_simIF->SetInteractiveRun(interactive);
  m_controlMode = 4;

  if (SessionLive() && m_runState == 1) {
    if (AnyRunPaused()) {
      m_simIF->SetInteractiveRun(false);
      m_runState = 0;
      m_controlMode = 4;
      m_pausedRun = false;
      m_simIF->SetResumeFlags(m_pausedSweep, m_pausedMonteCarlo);
      m_simIF->ResumeRun(nullptr);
      RecordPause(sweepOnEntry, monteCarloOnEntry);
      if (SessionLive() && m_runState == 1) {
        RefreshAfterStep();
        return;
      }
      EndResumedRun(true);
      ContinuePausedSeries(sweepOnEntry, monteCarloOnEntry);
      if (!(sweepOnEntry || monteCarloOnEntry) && !SessionLive() && App()) App()->ShowIdleState();
    } else {
      m_simIF->SetInteractiveRun(true);
      m_runState = 0;
      m_controlMode = 4;
      m_simIF->PrepareLiveRunGraphs();
      const CString deck = GetNetlistText();
      m_simIF->ResumeRun(deck.c_str());
      if (SessionLive() && m_runState == 1) {
        RefreshAfterStep();
        return;
      }
      EndResumedRun(false);
    }
    return;
  }

  ResetInstrumentsForNewRun();
  EvaluationWarningsOn();
  m_simIF->ClearSuppressTables();
  for (CCktDoc* s : m_schematics)
    if (SchematicControl* c = s->Ctl(); c && *c) {
      c->SelectCircuit(s->GetTitle());
      ResetControlDisplay(*c);
    }
  if (interactive || HasNeededACSource()) {
    // The engine ends a deck with one SendEnd, whatever the number of its analyses.
    if (!interactive && app) app->SetPlannedRuns(1);
    m_controlMode = 4;
    m_pausedRun = false;
    if (interactive) m_simIF->PrepareLiveRunGraphs();
    m_simIF->RunSimulation(0, true, interactive);
    if (!interactive && m_runState == 1) m_pausedRun = true;
    // A paused run shows the values where it stopped, not those of the last timer pass.
    if (m_runState == 1 && SessionLive()) RefreshAfterStep();
  } else {
    ShowNoACSource();
  }
  ClearDirtyStates(false);
}

void CCircuitProject::Step(bool interactive) {
  if (!m_simIF) return;
  AppServices* app = App();
  const bool sweepOnEntry = m_pausedSweep, monteCarloOnEntry = m_pausedMonteCarlo;
  SchematicControl* first = FirstSchematicControl();
  if (SessionLive() && m_runState == 1) {
    double last = 0.0;
    if (m_simIF->CurrentResultLastIndex(last)) m_stepStart = last;
    ResumePausedRun(2, true, sweepOnEntry, monteCarloOnEntry);
    return;
  }
  m_stepStart = 0.0;
  ResetInstrumentsForNewRun();
  m_simIF->SetInteractiveRun(true);
  EvaluationWarningsOn();
  m_simIF->ClearSuppressTables();
  if (first) ResetControlDisplay(*first);
  CheckNetworkAnalyzer(first);
  if (HasNeededACSource()) {
    if (!interactive && app) app->SetPlannedRuns(1);
    m_controlMode = 2;
    m_simIF->PrepareLiveRunGraphs();
    m_simIF->RunSimulation(0, true, true);
    RefreshAfterStep();
  } else {
    ShowNoACSource();
  }
  ClearDirtyStates(true);
}

void CCircuitProject::Walk(bool interactive) {
  if (m_stopRequested || !m_simIF) return;
  AppServices* app = App();
  const bool sweepOnEntry = m_pausedSweep, monteCarloOnEntry = m_pausedMonteCarlo;
  SchematicControl* first = FirstSchematicControl();
  m_simIF->SetInteractiveRun(true);
  m_controlMode = 3;
  if (app) app->EnableWalkTimer();
  if (SessionLive() && m_runState == 1) {
    double last = 0.0;
    if (m_simIF->CurrentResultLastIndex(last)) m_stepStart = last;
    ResumePausedRun(3, false, sweepOnEntry, monteCarloOnEntry);
    return;
  }
  m_stepStart = 0.0;
  ResetInstrumentsForNewRun();
  EvaluationWarningsOn();
  m_simIF->ClearSuppressTables();
  if (first) ResetControlDisplay(*first);
  CheckNetworkAnalyzer(first);
  if (HasNeededACSource()) {
    if (!interactive && app) app->SetPlannedRuns(1);
    m_runState = 0;
    m_controlMode = 3;
    m_simIF->PrepareLiveRunGraphs();
    m_simIF->RunSimulation(0, true, true);
    if (m_runState == 1) RecordPause(sweepOnEntry, monteCarloOnEntry);
  } else {
    ShowNoACSource();
  }
  ClearDirtyStates(true);
}

void CCircuitProject::Activate(bool activate) {
  if (!activate) {
    Deactivate();
    return;
  }
  AppServices* app = App();
  if (app && app->GetWorkspace()) app->GetWorkspace()->SetActiveProject(this, true);
  if (app && m_simIF) app->MirrorEngineOutputs(m_simIF->EngineOutputs());
  // The side panels load from the project: instrument frames, tests panel, display options,
  // circuit values; the main window's buttons follow.
  if (m_panelSwitchPending && !PanelsHeldElsewhere()) {
    if (HasSchematics()) {
      ProjectsContext& context = ProjectsContext::Get();
      if (context.showInstruments) context.showInstruments(m_instrumentsShown);
      ReattachInstruments();
      InstrumentsToFrames();
      ShowAnalysisSelection();
      ShowDisplayOptions();
      if (context.circuitValuesPageActive && context.circuitValuesPageActive())
        FillCircuitValues(false);
      m_panelSwitchPending = false;
    }
    UpdateMainWindowState();
  }
  // Only one run may be live: a project without a schematic pauses another project's run.
  if (m_panelSwitchPending && app && app->LiveSessionExists() && app->LiveSessionProject() != this)
    app->PauseLiveSession();
}

void CCircuitProject::Deactivate() {
  if (!m_panelSwitchPending || PanelsHeldElsewhere()) return;
  FramesToInstruments();
  TakeAnalysisSelection();
  if (const auto& show = ProjectsContext::Get().showInstruments) show(false);
  m_panelSwitchPending = false;
}

}  // namespace zantrax
