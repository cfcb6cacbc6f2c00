// The project's live display during a run: the fan-outs of each results block to the meters of
// its schematics, its instruments and its graphs, the refresh passes after each block, the
// display options and their pushes to the schematic controls, and the main window's state.
#include <limits>

#include "zantrax/core/Utilities.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

constexpr int kProjectLiveDisplayGraph3D = 6;

// The analysis kinds whose results every instrument takes: operating point, DC sweep and the
// DC results of a netlist's dc print or plot lines.
bool EveryInstrumentTakes(int kind) { return kind == 0 || kind == 1 || kind == 21; }

bool IsActiveProject(const CCircuitProject* project) {
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  return workspace && workspace->GetActiveProject() == project;
}

}  // namespace

void CCircuitProject::CollectMeterParts() {
  for (CCktDoc* s : m_schematics) {
    if (!s) continue;
    s->ScanMeterParts();
    m_hasAmmeter = m_hasAmmeter || s->m_hasAmmeter;
    m_hasVoltmeter = m_hasVoltmeter || s->m_hasVoltmeter;
    m_hasDigitalOutputPort = m_hasDigitalOutputPort || s->m_hasDigitalOutput;
  }
}

void CCircuitProject::UpdateMainWindowState() {
  AppServices* app = App();
  if (!app) return;
  if (HasSchematics()) {
    app->ShowInstrumentButtons(true);
    app->SetInstrumentPanelVisible(m_instrumentsShown);
  } else {
    app->ShowInstrumentButtons(false);
    app->SetInstrumentPanelVisible(false);
    m_instrumentsShown = false;
    app->EnableRunButtons();
  }
  if (auto* tabbed = AsTabbedWindow(GetProjectForm()))
    if (CWindow* current = tabbed->CurrentForm();
        current && current->ClassName() == "TSchematicForm")
      app->UpdateEditCommands(dynamic_cast<SchematicForm*>(current));
}

void CCircuitProject::RebuildAllMeters() {
  // The meter parts' meters are made only while the project knows it has meter parts; a run's
  // results tell it only once its first block has come, after the meters were rebuilt.
  if (m_showMeterText) CollectMeterParts();
  for (CCktDoc* s : m_schematics)
    if (s) s->RebuildMeters();
}

void CCircuitProject::ResetDisplayRanges() {
  // The largest single-precision value for voltage and power, the largest double for current.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  constexpr double kDoubleMax = std::numeric_limits<double>::max();
  m_maxVoltage = -kFloatMax;
  m_maxPower = -kFloatMax;
  m_maxCurrent = -kDoubleMax;
  m_minVoltage = m_minCurrent = m_minPower = kDoubleMax;
  for (CCktDoc* s : m_schematics)
    if (s) {
      s->ApplyMeterDisplayOptions();
      s->UpdateLiveDisplay(true);
    }
}

void CCircuitProject::PurgeClosedInstruments() {
  AppServices* app = App();
  for (int i = m_instruments.Count() - 1; i >= 0; --i) {
    auto* instrument = dynamic_cast<ProjectInstrument*>(m_instruments.Get(i));
    if (!instrument || !instrument->m_removeRequested) continue;
    // Another holder (a schematic's meter list) may keep the instrument: it forgets the frame.
    void* frame = instrument->m_frame;
    instrument->m_frame = nullptr;
    RemoveInstrument(instrument);
    if (frame && app) app->DestroyInstrumentFrame(frame);
  }
}

void CCircuitProject::InstrumentsTakeValues(CSimulationResult* result) {
  // Called after every data point: a project without instruments does no more.
  if (m_instruments.Count() == 0) return;
  const CSimResParent* doc = result ? result->GetDoc() : nullptr;
  const int kind = doc ? doc->m_kind : -1;
  ForEachInstrument([&](ProjectInstrument& instrument) {
    const bool takes =
        EveryInstrumentTakes(kind) ||
        (kind == 3 && instrument.m_acceptsData && instrument.TakesTransientResults()) ||
        (kind != 3 && instrument.m_acceptsData && m_runningInstrument == &instrument);
    if (takes) instrument.TakeValues(result);
  });
}

void CCircuitProject::BindResultsToMeters(CSimulationResult* result) {
  for (CCktDoc* s : m_schematics)
    if (s) s->BindMeters(result);
  ForEachInstrument([result](ProjectInstrument& i) { i.CheckSignals(result); });
}

void CCircuitProject::MetersTakeValues(CSimulationResult* result) {
  for (CCktDoc* s : m_schematics)
    if (s) s->MetersTakeValues(result);
}

bool CCircuitProject::MetersSettled(CSimulationResult* result) {
  for (CCktDoc* s : m_schematics)
    if (s && !s->MetersSettled(result)) return false;
  return true;
}

void CCircuitProject::RefreshInstrumentDisplays(bool final) {
  const bool all = !final && m_showAllInstrumentsNext;
  if (!final) m_showAllInstrumentsNext = false;
  if (m_instruments.Count() == 0 || !IsActiveProject(this)) return;
  ForEachInstrument([final, all](ProjectInstrument& i) {
    if (all || i.m_showDuringRun != final) i.ComputeAndShow();
  });
}

void CCircuitProject::UpdateInstruments() {
  if (!IsActiveProject(this)) return;
  ForEachInstrument([](ProjectInstrument& i) { i.ReleaseProbeButtons(); });
}

void CCircuitProject::ReattachInstruments() {
  ForEachInstrument([this](ProjectInstrument& i) {
    i.SetParent(this);
    i.RefreshNodeLists();
  });
}

void CCircuitProject::AppendLivePoints(CSimulationResult* result, bool final) {
  const CSimResParent* doc = result ? result->GetDoc() : nullptr;
  if (!doc) return;
  const int count = m_graphDocs.Count();
  for (int g = 0; g < count && g < m_graphDocs.Count(); ++g) {
    ProjectGraphDoc* graph = m_graphDocs.Get(g);
    if (!graph || graph->m_analysisKind != doc->m_kind || graph->m_analysisIndex != doc->m_runIndex)
      continue;
    if (graph->m_graphType == kProjectLiveDisplayGraph3D) {
      TQVSignal* x = graph->LiveIndexSignal();
      if (!x) x = result->GetIndexSignal();
      CSimResParent* root = const_cast<CSimResParent*>(doc)->GetRoot();
      CSimulationResult* top = root ? root->GetSimResult() : result;
      TQVSignal* z = top ? top->GetZAxisSignal() : nullptr;
      if (!z && top && top->GetSignalCount() > 0) {
        z = top->GetSignalAt(0);
        if (z) z->SetZAxis(true);
      }
      if (!x || !z) continue;
      AppServices* app = App();
      int point = app ? app->LivePointIndex() : 0;
      int run = 0;
      if (!m_simIF) continue;
      // A swept parameter's signal is read at the run index of its own level: the value its
      // level stands at for this run (a one-point analysis swept on two levels has x on the
      // inner level and z on the outer one).
      auto levelOf = [](const TQVSignal& s) { return s.sweptParameter ? s.sweepLevel : -1; };
      if (const int level = levelOf(*x); level >= 0 && !m_simIF->RunIndexOfLevel(level, point))
        continue;
      // A sweep level outside the run-index slots gives no run index to read z at.
      const int zLevel = levelOf(*z);
      if (zLevel >= 0 ? !m_simIF->RunIndexOfLevel(zLevel, run) : !m_simIF->SweepLevelRunIndex(run))
        continue;
      graph->AppendLivePoint3D(result, x->GetReal(point), z->GetReal(run));
      continue;
    }
    if (!final) continue;
    TQVSignal* x = result->GetIndexSignal();
    if (!x) x = graph->LiveIndexSignal();
    graph->AppendLivePoint(result, x ? x->GetReal(x->GetLength() - 1) : -1.0);
  }
}

DisplayOptionControls CCircuitProject::DisplayControls() const {
  DisplayOptionControls c;
  c.showVoltage = m_showVoltage;
  c.showVoltageText = m_showVoltageText;
  c.voltageLog = m_voltageLog;
  c.voltCenterZero = m_voltCenterZero;
  c.voltCoupling = m_voltAC ? 1 : 0;
  c.voltFunction = m_voltFunction;
  c.maxVoltageChoice = RangeChoiceItem(m_voltRangeMaxGlobal, m_voltRangeMaxLocal);
  c.minVoltageChoice = RangeChoiceItem(m_voltRangeMinGlobal, m_voltRangeMinLocal);
  c.voltMax = m_voltMax;
  c.voltMin = m_voltMin;
  c.showCurrent = m_showCurrent;
  c.showCurrentText = m_showCurrentText;
  c.currentColorLog = m_currentColorLog;
  c.currentSizeLog = m_currentSizeLog;
  c.ampCoupling = m_ampAC ? 1 : 0;
  c.ampFunction = m_ampFunction;
  c.maxCurrentChoice = RangeChoiceItem(m_currentRangeMaxGlobal, m_currentRangeMaxLocal);
  c.minCurrentChoice = RangeChoiceItem(m_currentRangeMinGlobal, m_currentRangeMinLocal);
  c.currentMax = m_ampMax;
  c.currentMin = m_ampMin;
  c.showPower = m_showPower;
  c.showPowerText = m_showPowerText;
  c.powerFunction = m_powerFunction;
  c.maxPowerChoice = RangeChoiceItem(m_powerRangeMaxGlobal, m_powerRangeMaxLocal);
  c.minPowerChoice = RangeChoiceItem(m_powerRangeMinGlobal, m_powerRangeMinLocal);
  c.powerMax = m_powerMax;
  c.powerMin = m_powerMin;
  c.digitalText = m_showDigitalText;
  c.digitalGraphics = m_showDigital;
  c.digitalUpdatePeriod = m_showDigitalEveryChange ? 0 : 1;
  c.showMeterText = m_showMeterText;
  c.samplePeriod = m_samplePeriod;
  c.autoSamplePeriod = m_autoSamplePeriod;
  return c;
}

void CCircuitProject::TakeDisplayControls(const DisplayOptionControls& c, bool withAutoPeriod) {
  auto code = [](int item) { return static_cast<std::uint8_t>(item < 0 ? 0 : item); };
  m_showVoltage = c.showVoltage;
  m_showVoltageText = c.showVoltageText;
  m_voltageLog = c.voltageLog;
  m_voltCenterZero = c.voltCenterZero;
  m_voltAC = c.voltCoupling == 1;
  m_voltFunction = code(c.voltFunction);
  TakeRangeChoice(c.maxVoltageChoice, m_voltRangeMaxGlobal, m_voltRangeMaxLocal);
  TakeRangeChoice(c.minVoltageChoice, m_voltRangeMinGlobal, m_voltRangeMinLocal);
  m_voltMax = c.voltMax;
  m_voltMin = c.voltMin;
  m_showCurrent = c.showCurrent;
  m_showCurrentText = c.showCurrentText;
  m_currentColorLog = c.currentColorLog;
  m_currentSizeLog = c.currentSizeLog;
  m_ampAC = c.ampCoupling == 1;
  m_ampFunction = code(c.ampFunction);
  TakeRangeChoice(c.maxCurrentChoice, m_currentRangeMaxGlobal, m_currentRangeMaxLocal);
  TakeRangeChoice(c.minCurrentChoice, m_currentRangeMinGlobal, m_currentRangeMinLocal);
  m_ampMax = c.currentMax;
  m_ampMin = c.currentMin;
  m_showPower = c.showPower;
  m_showPowerText = c.showPowerText;
  m_powerFunction = code(c.powerFunction);
  TakeRangeChoice(c.maxPowerChoice, m_powerRangeMaxGlobal, m_powerRangeMaxLocal);
  TakeRangeChoice(c.minPowerChoice, m_powerRangeMinGlobal, m_powerRangeMinLocal);
  m_powerMax = c.powerMax;
  m_powerMin = c.powerMin;
  m_showDigitalText = c.digitalText;
  m_showDigital = c.digitalGraphics;
  m_showDigitalEveryChange = c.digitalUpdatePeriod == 0;
  m_showMeterText = c.showMeterText;
  m_samplePeriod = c.samplePeriod;
  if (withAutoPeriod) m_autoSamplePeriod = c.autoSamplePeriod;
}

void CCircuitProject::ShowDisplayOptions() {
  AppServices* app = App();
  if (DisplayOptionsPanel* panel = app ? app->GetDisplayOptionsPanel() : nullptr)
    panel->SetControls(DisplayControls());
}

void CCircuitProject::ShowVisualizationOptions(DisplayOptionsPanel& panel) const {
  panel.SetControls(DisplayControls());
  panel.SetAutoSamplePeriod(m_autoSamplePeriod);
}

void CCircuitProject::TakeDisplayOptions() {
  AppServices* app = App();
  if (DisplayOptionsPanel* panel = app ? app->GetDisplayOptionsPanel() : nullptr)
    TakeDisplayControls(panel->Controls(), true);
}

void CCircuitProject::EditDisplayOptions() {
  TakeDisplayOptions();
  auto& edit = ProjectsContext::Get().editDisplayOptions;
  if (!edit) return;
  DisplayOptionControls controls = DisplayControls();
  if (!edit(controls)) return;
  // Every option is stored before the meters are rebuilt, so that power switched on during a
  // run gets its wattmeters.
  TakeDisplayControls(controls, false);
  if (IsInActiveSession()) RebuildAllMeters();
  PushDisplayStatus(false);
  // The panel shows what the dialog stored: a save takes the panel's options back.
  ShowDisplayOptions();
}

void CCircuitProject::ApplyDisplayOptions() {
  RebuildAllMeters();
  PushDisplayStatus(false);
  AppServices* app = App();
  if (app && app->IsSimulating())
    BindResultsToMeters(m_simIF ? m_simIF->CurrentResults() : nullptr);
}

void CCircuitProject::RefreshValueDisplay() {
  ApplyDisplayOptions();
  AppServices* app = App();
  if (!app || !app->LiveSessionExists() || app->LiveSessionProject() != this) return;
  CSimulationResult* current = m_simIF ? m_simIF->CurrentResults() : nullptr;
  if (!current) return;
  // A paused run has no next block to bring the new meters their values: they take the
  // latest now and the schematics show them.
  BindResultsToMeters(current);
  MetersTakeValues(current);
  for (CCktDoc* s : m_schematics)
    if (s) s->UpdateLiveDisplay(true);
}

void CCircuitProject::PushDisplayStatus(bool clear) {
  // A new run's meters sample at the period just worked out; the panel shows it.
  if (clear && m_autoSamplePeriod)
    if (AppServices* app = App();
        DisplayOptionsPanel* panel = app ? app->GetDisplayOptionsPanel() : nullptr)
      panel->ShowSamplePeriod(m_samplePeriod);
  for (CCktDoc* s : m_schematics) {
    SchematicControl* c = s ? s->Ctl() : nullptr;
    if (!c || !*c) continue;
    s->SelectCircuit();
    if (clear) c->ClearStateDisplay();
    c->SetAnalogDisplayStatus(m_showVoltage, m_showCurrent, m_showPower, m_showVoltageText,
                              m_showCurrentText, m_showPowerText, 1, 0);
    c->SetMeterDisplayStatus(m_showMeterText);
    c->SetDigitalDisplayStatus(m_showDigital, m_showDigitalText);
  }
}

void CCircuitProject::ShowSimulationTime() {
  AppServices* app = App();
  if (!app) return;
  const CString text = FormatEngineeringPrecision(app->LiveSimulationTime(), 4, false) + "s";
  app->SetLiveTimeText(text);
  app->SetProgressCaption(text);
}

void CCircuitProject::RefreshResultViews(bool final) {
  AppServices* app = App();
  if (!app || !app->LiveSessionExists()) return;
  RefreshInstrumentDisplays(final);
  CSimulationResult* current = m_simIF ? m_simIF->CurrentResults() : nullptr;
  if (final && current) ShowSimulationTime();
  app->RefreshLiveGraphViews(current, final);
  for (CCktDoc* s : m_schematics)
    if (s) s->UpdateLiveDisplay(final);
}

void CCircuitProject::GetPartPinNames(std::string_view part, CStringArray& first,
                                      CStringArray& second) {
  for (CCktDoc* s : m_schematics) {
    SchematicControl* c = s ? s->Ctl() : nullptr;
    if (!c || !*c) continue;
    c->SelectCircuit(s->GetTitle());
    const std::int16_t count = c->GetPartPinCount(part);
    for (std::int16_t i = 0; i < count; ++i) {
      const CString text = c->GetPartPinName(part, i);
      const auto tab = text.find('\t');
      if (tab != CString::npos && tab > 0) {
        first.Add(CString(text.substr(0, tab)));
        second.Add(CString(text.substr(tab + 1)));
      } else {
        first.Add(text);
        second.Add(text);
      }
    }
  }
}

}  // namespace zantrax
