// The Monte Carlo series of an analysis: the varied distributions collected from its Monte
// Carlo array, one run of the analysis per run of the array with every distribution at the
// value drawn for that run, the result that collects the runs with its "index" signal and one
// signal per varied quantity, the pause that keeps the run it came in, and the end that puts
// the circuit back.
//
// The originals are read once, when a series starts, and the list lives until the series
// ends: a series continued after a pause must not take the drawn values it paused at for the
// circuit's own.
//
// A series whose varied quantities the engine can set itself goes to the engine as one run:
// every run's values are drawn first, in run order, and the deck's scenario lines carry them;
// the engine delivers each run as an analysis of its own, whose start moves the series to that
// run. The circuit keeps its values throughout.
#include <algorithm>
#include <array>

#include "ControlCalls.h"
#include "MonteCarloRun.h"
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

constexpr std::string_view kNotDefined =
    "The monte-carlo parameters have not been defined.  Click on the Setup button before trying "
    "again.";
constexpr std::string_view kIndexName = "index";
// The graph type of a histogram view and the run mode of a Monte Carlo series.
constexpr int kHistogramView = 3;
constexpr int kSeriesMode = 3;
// The part types whose primary value is one deck device's value: independent sources and the
// passives.
constexpr std::array<int, 5> kDeviceValueTypes{2, 4, 5, 9, 10};
constexpr std::array<std::string_view, 4> kDeviceValues{"resistance", "capacitance", "inductance",
                                                        "dc"};
// The analyses whose deck is one analysis of the engine's own.
constexpr std::array<int, 3> kRepeatableKinds{0, 2, 3};

template <typename Range, typename T>
bool Holds(const Range& range, const T& value) {
  return std::find(range.begin(), range.end(), value) != range.end();
}

// A name the scenario lines can carry as one word.
bool IsDeckWord(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  return true;
}

// A signal the series makes (no engine vector), held once by the caller.
TQVSignal* SeriesSignal(std::string_view title) {
  auto* signal = new TQVSignal;
  signal->Retain();
  signal->SetTitle(CString(title));
  signal->IsPrimitive = 1;
  signal->sweptParameter = 1;
  signal->SetHasData(true);
  return signal;
}

// Every distribution's value from before the series back into the circuit.
void GiveOriginalsBack(SimIfProject& project, CSimulation::SweepList& list) {
  DistributionProject* values = project.GetDistributionProject();
  for (TParameterDistribution* d : list) {
    if (!d) continue;
    CValue original;
    d->GetValue(values, -1, original);
    original.m_given = true;
    project.ApplyParameterValue(original, *d);
  }
}

}  // namespace

void CSimulation::CollectDistributions(SweepList& list, SimIfProject* project) {
  if (!mcArray) return;
  const int first = list.Count();
  auto take = [&list](TParameterDistribution* d) {
    if (d && d->disttype != kDistFixed && !d->isLot) list.Add(d);
  };
  for (const auto* group : {&mcArray->partDistributions, &mcArray->modelDistributions})
    for (const TPartDistribution* entry : *group)
      if (entry)
        for (TParameterDistribution* d : entry->distributions) take(d);
  for (TParameterDistribution* d : mcArray->userDistributions) take(d);
  for (TParameterDistribution* d : mcArray->systemDistributions) take(d);
  if (!project) return;
  for (int i = first; i < list.Count(); ++i) project->CaptureOriginalValue(*list.Get(i));
}

void CSimulation::RunMonteCarlo(SimIfProject& project, std::uint8_t mode, Control* control) {
  CSimIF* simIF = project.GetSimIF();
  if (!simIF) return;
  const RunReport report(simIF->GetSimIfApp());
  (void)control;  // its circuit's node map is made with the series' session
  if (mode == 1) {
    // Nothing was paused: there is nothing to continue.
    if (!m_monteCarlo) return;
  } else if (!mcArray) {
    platform::Alert(kNotDefined);
    return;
  }
  const bool wasEnabled = m_outputs.enabled;
  if (mode != 1) {
    // A series still paused ends before another starts, giving the circuit back its values.
    EndMonteCarlo(project);
    // The engine process starts while the series is set up, its values drawn and its deck made.
    simIF->PrepareEngine();
    m_monteCarlo = std::make_unique<MonteCarloRun>();
    MonteCarloRun& mc = *m_monteCarlo;
    mc.carriedByte = simIF->m_carriedByte;
    mc.array = mcArray;
    mcArray->Retain();
    CollectDistributions(mc.list, &project);
    for (TParameterDistribution* d : mc.list) d->Retain();
  }
  MonteCarloRun& mc = *m_monteCarlo;
  simIF->m_monteCarloRun = true;
  simIF->m_carriedByte = 0;
  project.SetMonteCarloResultsDoc(nullptr);
  const int kind = GetKind();

  if (mode == 1) {
    project.SetMonteCarloResultsDoc(mc.doc);
  } else {
    CRunSession* session = simIF->OpenSeriesSession();
    project.SetRunState(3);
    const int sessionIndex = simIF->GetSessionCount() - 1;
    const bool schematics = project.GetSchematicCount() > 0;
    CSimResParent* doc = nullptr;
    CSimulationResult* result = nullptr;
    if (m_outputs.isScalar) {
      doc = simIF->NewSimResParent(kind, sessionIndex, schematics);
      result = doc ? doc->GetSimResult() : nullptr;
      if (result) result->ResetSignals(project.GetResultProject());
    } else if (std::max(GetMCIndexCount(), GetOwnIndexCount() + 1) > 1) {
      // A series of no runs still has its level: the session, the document and "index" are
      // made as for any other count.
      const CSimulationResult* finished = simIF->FindSimulationResult(kind);
      result = finished ? new CSimulationResult(*finished)
                        : new CSimulationResult(kind, nullptr, sessionIndex, 0, AsResultAnalysis(),
                                                simIF);
      // The runs' data goes into their own documents under this one, never into it.
      result->m_sweepContainer = 1;
      doc = new CSimResParent();
      doc->m_kind = doc->m_analysisKind = static_cast<std::uint8_t>(kind);
      doc->m_simIF = simIF;
      doc->m_project = project.GetResultProject();
      doc->SetSimResult(result);
      auto* digital = new CDigitalSimResDoc;
      digital->SetProject(doc->m_project);
      doc->SetDigitalDoc(digital);
      result->SetSimIF(simIF);
      if (result->m_simulation != AsResultAnalysis()) {
        if (result->m_simulation) result->m_simulation->Release();
        result->m_simulation = AsResultAnalysis();
        result->m_simulation->Retain();
      }
      if (session) session->AddSimResParent(doc);
      if (CResultProject* results = project.GetResultProject()) results->AddSimResParent(doc);
    }
    if (result) {
      result->m_complete = 1;
      result->m_sweepIndexName = CString(kIndexName);
    }
    if (doc) {
      doc->m_runIndex = static_cast<std::int16_t>(sessionIndex);
      // The series' session has had every schematic's node map made (OpenSeriesSession).
      if (m_outputs.isScalar) simIF->AddSimResParent(doc);
    }
    mc.doc = doc;
    project.SetMonteCarloResultsDoc(doc);

    mc.index = SeriesSignal(kIndexName);
    mc.index->SetXAxis(true);
    if (result) {
      mc.result = result;
      result->Retain();
      mc.index->Retain();
      mc.index->SetResult(result);
      result->AddSignal(mc.index);
      for (TParameterDistribution* d : mc.list) {
        TQVSignal* value = SeriesSignal(d->GetQualifiedName());
        if (d->isZaxis) value->SetZAxis(true);
        if (d->isXaxis) value->SetXAxis(true);
        value->SetResult(result);
        value->SetIndexSignal(mc.index);
        result->AddSignal(value);
      }
    }
    mc.run = -1;
  }

  const int count = mc.array ? mc.array->scenarioCount[0] : 0;
  m_outputs.enabled = true;
  if (mode != 1 && count > 0) RunShared(project);
  // A shared series continued by Go has had its engine run resumed by the project already.
  for (int run = mc.run + 1; run < count && !mc.shared; ++run) {
    mc.run = run;
    mc.index->AddReal(run);
    RunMonteCarloScenario(project, mc.result, run, mc.list);
    if (project.GetRunState() == 2) {
      GiveOriginalsBack(project, mc.list);
      break;
    }
    if (project.GetRunState() == 1) {
      project.RecordMonteCarloPause(this, run, mc.result);
      break;
    }
  }
  m_outputs.enabled = wasEnabled;
  simIF->m_carriedByte = mc.carriedByte;
  // A paused series keeps its run flag: the Go that finishes the paused run delivers that
  // run's data into the series.
  if (project.GetRunState() == 1) return;
  simIF->m_monteCarloRun = false;
  EndMonteCarlo(project);
}

void CSimulation::RunMonteCarloScenario(SimIfProject& project, CSimulationResult* result, int run,
                                        SweepList& list) {
  if (!mcArray && !m_monteCarlo) return;
  CSimIF* simIF = project.GetSimIF();
  if (!simIF) return;
  const std::vector<CValue> drawn = DrawRun(project, run, list);
  for (int k = 0; k < list.Count(); ++k) {
    TParameterDistribution* d = list.Get(k);
    if (!d) continue;
    const CValue& v = drawn[static_cast<std::size_t>(k)];
    project.ApplySweepValue(v, *d, run);
    if (result) result->AppendSweptValue(v, d->GetQualifiedName());
  }
  EnterRun(project, result, run);
  simIF->RunCurrentAnalysis(false);
}

std::vector<CValue> CSimulation::DrawRun(SimIfProject& project, int run, SweepList& list) {
  project.ClearGroupDraws();
  DistributionProject* values = project.GetDistributionProject();
  std::vector<CValue> drawn(static_cast<std::size_t>(list.Count()));
  for (int k = 0; k < list.Count(); ++k) {
    CValue& v = drawn[static_cast<std::size_t>(k)];
    if (TParameterDistribution* d = list.Get(k)) d->GetValue(values, run, v);
    v.m_given = true;
  }
  return drawn;
}

void CSimulation::EnterRun(SimIfProject& project, CSimulationResult* result, int run) {
  CSimIF* simIF = project.GetSimIF();
  if (!simIF) return;
  simIF->m_monteCarloRun = true;
  simIF->m_carriedByte = 0;
  simIF->m_runIndices.fill(-1);
  simIF->m_runIndices[0] = static_cast<std::int16_t>(run);
  simIF->m_scenarioCounters[0] = run;
  ++simIF->m_runCounter;
  if (result) {
    project.SetMonteCarloResultsDoc(result->GetDoc());
    simIF->m_latestResult = result;
    simIF->SetCurrentResult(result);
  }
}

bool CSimulation::SharedRunNames(SimIfProject& project, const SweepList& list,
                                 std::vector<CString>* names) {
  CSimIF* simIF = project.GetSimIF();
  // One schematic: its parts' names are the deck's own.
  if (!simIF || project.GetSchematicCount() != 1 || IsSelfRunning() ||
      !Holds(kRepeatableKinds, GetKind()) || !simIF->DeckRepeatsOneAnalysis(*this))
    return false;
  SimIfSchematic* schematic = project.GetSchematic(0);
  Control* control = schematic ? schematic->GetControl() : nullptr;
  if (!control) return false;
  calls::Void("SelectCircuit", control, std::string(schematic->GetTitle()));
  for (int k = 0; k < list.Count(); ++k) {
    const TParameterDistribution* d = list.Get(k);
    if (!d) return false;
    const std::string param = platform::AsciiLower(d->paramName);
    CString name;
    if (d->paramtype == kParamPart) {
      const int type = platform::automation::CallI2(control, calls::IdOf("GetPartType"),
                                                    std::string(d->partName));
      if (!Holds(kDeviceValueTypes, type) || !Holds(kDeviceValues, std::string_view(param)))
        return false;
      name = d->GetQualifiedName();
    } else if (d->paramtype == kParamProcess && !d->partName.empty()) {
      name = d->GetQualifiedName();
    } else if (d->paramtype == kParamSystem && param == "temp") {
      name = "temperature";
    } else {
      return false;
    }
    if (!IsDeckWord(name)) return false;
    names->push_back(name);
  }
  return true;
}

void CSimulation::RunShared(SimIfProject& project) {
  MonteCarloRun& mc = *m_monteCarlo;
  CSimIF* simIF = project.GetSimIF();
  std::vector<CString> names;
  if (!simIF || !SharedRunNames(project, mc.list, &names)) return;
  const int count = mc.array->scenarioCount[0];
  CString lines;
  lines.Format(".SCENARIOS %d\r\n", count);
  for (int run = 0; run < count; ++run) {
    mc.drawn.push_back(DrawRun(project, run, mc.list));
    CString line;
    line.Format(".SCENARIO %d", run);
    for (std::size_t k = 0; k < names.size(); ++k) {
      CString value;
      value.Format(" %s=%.17g", names[k].c_str(), mc.drawn.back()[k].GetDouble());
      line += value;
    }
    lines += line + "\r\n";
  }
  mc.shared = mc.engineOpen = true;
  simIF->m_sharedSeries = this;
  simIF->m_scenarioLines = lines;
  simIF->RunCurrentAnalysis(false);
  simIF->m_scenarioLines.clear();
  SharedRunReturned(project);
}

void CSimulation::BeginSharedRun(SimIfProject& project) {
  if (!m_monteCarlo || !m_monteCarlo->shared) return;
  MonteCarloRun& mc = *m_monteCarlo;
  const int run = mc.run + 1;
  if (run >= static_cast<int>(mc.drawn.size())) return;
  mc.run = run;
  mc.index->AddReal(run);
  if (mc.result)
    for (int k = 0; k < mc.list.Count(); ++k)
      if (TParameterDistribution* d = mc.list.Get(k))
        mc.result->AppendSweptValue(mc.drawn[static_cast<std::size_t>(run)][static_cast<std::size_t>(k)],
                                    d->GetQualifiedName());
  EnterRun(project, mc.result, run);
}

void CSimulation::SharedRunReturned(SimIfProject& project) {
  if (!m_monteCarlo || !m_monteCarlo->shared) return;
  MonteCarloRun& mc = *m_monteCarlo;
  mc.engineOpen = project.GetRunState() == 1;
  if (mc.engineOpen) {
    project.RecordMonteCarloPause(this, std::max(mc.run, 0), mc.result);
    return;
  }
  if (CSimIF* simIF = project.GetSimIF(); simIF && simIF->m_sharedSeries == this)
    simIF->m_sharedSeries = nullptr;
}

void CSimulation::EndMonteCarlo(SimIfProject& project) {
  if (!m_monteCarlo) return;
  const std::unique_ptr<MonteCarloRun> mc = std::move(m_monteCarlo);
  CSimIF* simIF = project.GetSimIF();
  if (simIF && simIF->m_sharedSeries == this) simIF->m_sharedSeries = nullptr;
  // A shared series reset while its engine run is open ends that run.
  if (simIF && mc->shared && mc->engineOpen) simIF->StopSimulation();
  if (simIF) {
    simIF->m_monteCarloRun = false;
    CRunSession* session =
        simIF->GetSessionCount() > 0 ? simIF->GetSession(simIF->GetSessionCount() - 1) : nullptr;
    CSimResParent* last = nullptr;
    for (int i = session ? session->GetDocCount() - 1 : -1; i >= 0 && !last; --i)
      last = session->GetDoc(i);
    if (CSimulationResult* top = last ? last->GetSimResult() : nullptr) {
      top->m_complete = 1;
      project.RefreshResultGraphs(top);
      if (TQVSignal* index = top->GetIndexSignal()) project.RefreshSignalInGraphs(index);
    }
    if (mc->result)
      for (TQVSignal* s : mc->result->m_signals)
        if (s && s->sweptParameter) project.RefreshSignalInGraphs(s);
  }
  if (simIF && m_outputs.DisplayGraphHistogram && mc->result && mc->doc) {
    // The histogram view of the series: one value per run of each preset plot.
    simIF->m_latestResult = mc->result;
    const int sessionIndex = simIF->GetSessionCount() - 1;
    if (CResultGraphDoc* view =
            simIF->OpenResultView(mc->doc, GetKind(), sessionIndex, project.GetSchematicCount() > 0,
                                  kHistogramView, kSeriesMode))
      project.FillHistogramView(view, mc->doc);
  }
  // A shared series never changed the circuit.
  if (!mc->shared) GiveOriginalsBack(project, mc->list);
  if (mc->result) project.RefreshResultGraphs(mc->result);
  project.ClearGroupDraws();
  project.SetMonteCarloResultsDoc(nullptr);
  project.ClearMonteCarloPause();
  if (simIF) {
    simIF->SetCurrentResult(nullptr);
    simIF->m_runIndices.fill(-1);
    simIF->m_scenarioCounters.fill(0);
    simIF->m_runCounter = -1;
    if (SimIfApp* app = simIF->GetSimIfApp()) app->ShowIdleState();
  }
}

}  // namespace zantrax
