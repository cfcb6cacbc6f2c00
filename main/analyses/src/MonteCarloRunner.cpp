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
// run. The circuit keeps its values throughout. A user variable is no quantity of the deck:
// the circuit works the values of the parts that use it out as it writes the deck, so its
// scenario lines carry those device values instead, read from the deck the circuit writes with
// each run's values (and given back at once). A variable that changes more than the engine
// sets itself leaves the series run by run, over the values already drawn.
#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <string_view>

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

// A device value as the circuit writes it into the deck: a mantissa with an optional exponent,
// then scale letters or units only ("1k", "3.000000000000e+03", "10uF").
bool IsDeckValueNumber(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  const std::size_t start = i;
  bool digits = false;
  while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i, digits = true;
  if (i < word.size() && word[i] == '.') {
    ++i;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])))
      ++i, digits = true;
  }
  if (!digits || i == start) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) ++j;
    if (j < word.size() && std::isdigit(static_cast<unsigned char>(word[j]))) {
      while (j < word.size() && std::isdigit(static_cast<unsigned char>(word[j]))) ++j;
      i = j;
    }
  }
  for (; i < word.size(); ++i)
    if (!std::isalpha(static_cast<unsigned char>(word[i]))) return false;
  return true;
}

// The lines of a deck body, line ends dropped.
std::vector<std::string_view> DeckBodyLines(std::string_view body) {
  std::vector<std::string_view> lines;
  while (!body.empty()) {
    const std::size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return lines;
}

// A device's own value that differs between the circuit's line and a run's: its scenario name
// ("R2.resistance") and both values as written.
struct ChangedDeviceValue {
  CString name;
  CString base, run;
};

// The value the two forms of a device line differ in, when that is all they differ in and the
// engine sets it itself: the value of a resistor, capacitor or inductor (after its two nodes),
// or the dc value of an independent source.
bool ReadChangedDeviceValue(std::string_view baseLine, std::string_view runLine, ChangedDeviceValue* out) {
  const std::vector<std::string> a = platform::Words(baseLine), b = platform::Words(runLine);
  if (a.size() != b.size() || a.size() < 4 || a[0] != b[0] || !IsDeckWord(a[0])) return false;
  std::size_t at = 0;
  for (std::size_t k = 1; k < a.size(); ++k) {
    if (a[k] == b[k]) continue;
    if (at != 0) return false;
    at = k;
  }
  if (at == 0 || !IsDeckValueNumber(a[at]) || !IsDeckValueNumber(b[at])) return false;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(a[0][0])));
  std::string_view property;
  if (at == 3 && letter == 'r') property = "resistance";
  if (at == 3 && letter == 'c') property = "capacitance";
  if (at == 3 && letter == 'l') property = "inductance";
  if ((letter == 'v' || letter == 'i') &&
      ((at == 3) || platform::IEquals(a[at - 1], "dc")))
    property = "dc";
  if (property.empty()) return false;
  out->name = CString(a[0] + "." + std::string(property));
  out->base = CString(a[at]);
  out->run = CString(b[at]);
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
  // A series that could not go to the engine whole has drawn every run's values already.
  const bool predrawn = m_monteCarlo && &list == &m_monteCarlo->list && run >= 0 &&
                        run < static_cast<int>(m_monteCarlo->drawn.size());
  const std::vector<CValue> drawn = predrawn ? m_monteCarlo->drawn[static_cast<std::size_t>(run)]
                                             : DrawRun(project, run, list);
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
    } else if (d->paramtype == kParamUser) {
      // Carried by the device values it gives (VariableDeviceValues).
      names->push_back(CString());
      continue;
    } else {
      return false;
    }
    if (!IsDeckWord(name)) return false;
    names->push_back(name);
  }
  return true;
}

bool CSimulation::VariableDeviceValues(SimIfProject& project, const std::vector<CString>& carried,
                                       std::vector<CString>* names,
                                       std::vector<std::vector<CString>>* values) {
  MonteCarloRun& mc = *m_monteCarlo;
  CSimIF* simIF = project.GetSimIF();
  SimIfSchematic* schematic = project.GetSchematicCount() == 1 ? project.GetSchematic(0) : nullptr;
  std::vector<int> variables;
  for (int k = 0; k < mc.list.Count(); ++k)
    if (const TParameterDistribution* d = mc.list.Get(k); d && d->paramtype == kParamUser)
      variables.push_back(k);
  if (variables.empty()) return true;
  if (!simIF || !schematic) return false;
  std::map<std::string, bool> named;
  for (const CString& c : carried)
    if (!c.empty()) named[platform::AsciiLower(c)] = true;
  const std::string base(simIF->AnalysisBodyOf(*schematic));
  const std::vector<std::string_view> baseLines = DeckBodyLines(base);
  const std::size_t count = mc.drawn.size();
  std::map<std::string, std::size_t> column;
  std::vector<CString> baseValues;
  bool fits = !base.empty();
  for (std::size_t run = 0; run < count && fits; ++run) {
    for (int k : variables)
      project.ApplySweepValue(mc.drawn[run][static_cast<std::size_t>(k)], *mc.list.Get(k),
                              static_cast<int>(run));
    const std::string body(simIF->AnalysisBodyOf(*schematic));
    const std::vector<std::string_view> lines = DeckBodyLines(body);
    fits = lines.size() == baseLines.size();
    // A device inside a subcircuit's definition is not the top-level device of its name.
    int definitions = 0;
    for (std::size_t i = 0; fits && i < lines.size(); ++i) {
      const std::string_view opening = platform::Trim(baseLines[i]);
      if (platform::IStartsWith(opening, ".subckt")) ++definitions;
      if (platform::IStartsWith(opening, ".ends")) --definitions;
      if (lines[i] == baseLines[i]) continue;
      ChangedDeviceValue v;
      fits = definitions == 0 && ReadChangedDeviceValue(baseLines[i], lines[i], &v);
      const std::string key = platform::AsciiLower(v.name);
      // A device the series varies itself takes its drawn value, as it would run by run.
      if (!fits || named.count(key)) continue;
      const auto [at, fresh] = column.emplace(key, names->size());
      if (fresh) {
        names->push_back(v.name);
        baseValues.push_back(v.base);
        values->emplace_back(count);
      }
      (*values)[at->second][run] = v.run;
    }
  }
  // The circuit has its own values back before anything else reads it.
  DistributionProject* distributions = project.GetDistributionProject();
  for (int k : variables) {
    TParameterDistribution* d = mc.list.Get(k);
    CValue original;
    d->GetValue(distributions, -1, original);
    original.m_given = true;
    project.ApplyParameterValue(original, *d);
  }
  if (!fits) return false;
  // A run that left a device at the circuit's value carries that value.
  for (std::size_t q = 0; q < values->size(); ++q)
    for (CString& v : (*values)[q])
      if (v.empty()) v = baseValues[q];
  return true;
}

void CSimulation::RunShared(SimIfProject& project) {
  MonteCarloRun& mc = *m_monteCarlo;
  CSimIF* simIF = project.GetSimIF();
  std::vector<CString> names;
  if (!simIF || !SharedRunNames(project, mc.list, &names)) return;
  const int count = mc.array->scenarioCount[0];
  for (int run = 0; run < count; ++run) mc.drawn.push_back(DrawRun(project, run, mc.list));
  std::vector<CString> devices;
  std::vector<std::vector<CString>> deviceValues;
  if (!VariableDeviceValues(project, names, &devices, &deviceValues)) return;
  CString lines;
  lines.Format(".SCENARIOS %d\r\n", count);
  for (int run = 0; run < count; ++run) {
    const std::vector<CValue>& drawn = mc.drawn[static_cast<std::size_t>(run)];
    CString line;
    line.Format(".SCENARIO %d", run);
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (names[k].empty()) continue;
      CString value;
      value.Format(" %s=%.17g", names[k].c_str(), drawn[k].GetDouble());
      line += value;
    }
    for (std::size_t q = 0; q < devices.size(); ++q)
      line += " " + devices[q] + "=" + deviceValues[q][static_cast<std::size_t>(run)];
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
