/*
 * Receives what the simulation engine sends during a run (log text, a vector dictionary, analysis
 * begin and end, data points) and turns it into signals of a result set, telling the project's
 * graphs, schematics and instruments as it goes. BeginSim chooses or makes the current result set
 * and arms the binding pass. The dictionary calls and the first point then make signals and tie
 * them to the graphs. Later points take faster paths that reuse the signals already found. EndSim
 * finishes the result set and SendEnd closes the run. The run counters live in one stream state
 * shared by all sessions, while the lookup caches belong to the session and are dropped by
 * ForgetTargets wherever the signals may change.
 */
#include "zantrax/results/IPCSrdoc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/ShowData.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zantrax {

namespace {

// The analysis kinds whose every data block the project's instruments take.
bool InstrumentsTakeEveryBlock(int k) {
  // EndSim, SendPoints and EndData all ask this question, so a kind added here reaches the
  // instruments at the end of a point, of a block and of an analysis alike.
  return k <= 1 || k == 3 || k == 17 || k == 18 || k == 21 || k == 29 || k == 30;
}

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kNoACSource =
    "AC sweep is specified, but no voltage or current source has been specified as an AC source "
    "for "
    "the simulation.  Please double click on the AC source and check its 'Use AC' property and set "
    "its AC magnitude to a non-zero value.";

// substr from position 0 clamps the length, so a line shorter than the prefix compares unequal
// instead of throwing.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
  // The size test has to come first, because the subtraction is unsigned and would wrap around for
  // a text shorter than the suffix.
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
bool IsDCSweepKind(int k) {
  return k == ResultType::kDCTransfer || k == ResultType::kNestedDCTransfer ||
         k == ResultType::kMonteCarloDC;
}
// Positive values of these kinds are stored as their square roots, and SendComplex takes no values
// of them.
bool IsNoiseKind(int k) { return k == ResultType::kNoise || k == ResultType::kIntegratedNoise; }

// Names one run's results document: "tran" and 3 give "tran-3".
CString ShortFormat(const CString& name, int number) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "-%d", number);
  return name + buffer;
}

}  // namespace

SessionStreamState& StreamState() {
  // A single state made at the first call and shared by all session objects, so the run counters
  // outlive the session that set them.
  static SessionStreamState state;
  return state;
}

int CIPCSrvDoc::CompletedRuns() { return StreamState().runsDone; }

// BeginSim carries this count across its reset of the stream state, so starting an analysis does
// not clear it.
void CIPCSrvDoc::ResetCompletedRuns() { StreamState().runsDone = 0; }

// ---------------------------------------------------------------- lifecycle and run control

CIPCSrvDoc::CIPCSrvDoc(CSessionApp& app) : m_app(app) {
  InstallSignalTextParser();
  Initialize();
}

CIPCSrvDoc::~CIPCSrvDoc() {
  m_app.SetSimulating(false);
  // An interface of the session's own goes with it a few lines below, so only a borrowed one has
  // its busy mark cleared. This comes before the project is deleted, because a borrowed interface
  // was obtained from the project.
  if (m_simIF && !m_ownSimIF) m_simIF->ClearOpBusy();
  // Another session may have become the live one by now, and its entry must stay.
  if (m_app.GetLiveSession() == this) m_app.SetLiveSession(nullptr);
  if (m_ownsProject) delete m_project;
  m_ownSimIF.reset();
}

// Binds the session to the application's pending project and that project's interface or, when
// none is pending, to an interface of its own. Either way the session writes to the newest run
// session in the interface's list.
void CIPCSrvDoc::Initialize() {
  m_ownsProject = false;
  m_app.SetSimulating(true);
  m_project = m_app.GetPendingProject();
  m_runSession = nullptr;
  m_simIF = nullptr;
  m_detached = false;
  m_schematicRun = m_app.GetSchematicRun();
  if (m_project) {
    m_simIF = m_project->GetSimIF();
    m_project->GetDeckText();
  } else {
    m_ownSimIF = m_app.CreateSimIF();
    m_simIF = m_ownSimIF.get();
    // The session's own interface gets a run session here so that the lookup below has one to
    // find.
    if (m_simIF) m_simIF->AddRunSession(std::make_unique<CRunSession>(nullptr, nullptr, true));
  }
  if (m_simIF) {
    // The newest run session is the last: with three in the list the index is 2. An empty list
    // gives -1, and one is then added at index 0.
    int index = m_simIF->GetRunSessionCount() - 1;
    if (index < 0) {
      platform::ShowMessage("runIndex < 0");
      m_simIF->AddRunSession(std::make_unique<CRunSession>(std::make_unique<RunStartTime>(),
                                                           &m_simIF->Results(), true));
      index = 0;
    }
    m_runIndex = static_cast<std::int16_t>(index);
    m_runSession = m_simIF->GetRunSession(index);
  }
  if (m_project) m_project->SetRunState(0);
  m_reference = 0.0;
  m_lowestReference = m_highestReference = 0.0;
  m_analysisKind = kNoAnalysis;
  m_bindingPass = false;
  m_ended = false;
  // Cleared once this session has taken the project, so that the next session does not bind to it
  // as well.
  m_app.ClearPendingProject();
}

CSessionSimIF* CIPCSrvDoc::GetSimIF() const { return m_simIF; }

void CIPCSrvDoc::PauseSimulation() {
  m_seriesSignalNames.clear();  // the circuit may change while the series waits
  // SendPoints reads this flag after each point and reports how many points it took, so a pause
  // asked for while a point is handled ends the block right there.
  m_pauseAsked = true;
  m_app.Engine().Pause();
  if (!m_project) return;
  m_project->SetRunState(1);
  m_project->SetRunMode(1);
  UpdateRunControls();
  m_project->PauseInstruments();
}

void CIPCSrvDoc::StopSimulation() {
  // Ends a block of points just as a pause does. EndData relies on this when it stops an
  // operating-point run from within a point.
  m_pauseAsked = true;
  m_app.Engine().Stop();
  if (m_project) {
    m_project->SetRunState(2);
    m_project->SetRunMode(0);
    UpdateRunControls();
  }
  m_app.ShowIdleControls();
}

void CIPCSrvDoc::AlterMaxStep(double maxStep) { m_app.Engine().AlterMaxStep(maxStep); }

// The controls follow the run mode, not the run state, so the mode has to be set before this call:
// PauseSimulation sets 1 and gets the paused controls, StopSimulation sets 0 and gets the idle
// ones. A mode outside 0 to 4 leaves the controls as they are.
void CIPCSrvDoc::UpdateRunControls() {
  if (!m_project) return;
  switch (m_project->GetRunMode()) {
    case 1:
      m_app.ShowPausedControls();
      break;
    case 2:
    case 3:
    case 4:
      m_app.ShowRunningControls();
      break;
    case 0:
      m_app.ShowIdleControls();
      break;
    default:
      break;
  }
}

void CIPCSrvDoc::ClearSimulating() { m_app.SetSimulating(false); }

void CIPCSrvDoc::Run() { platform::ShowMessage("Assertion error in CIPCSrvDoc::Run"); }

// Cuts the session off from its project while the engine may still be sending. The project is told
// first, while the pointer is still there; afterwards the null pointers and m_detached make the
// stream calls return early. The caches go too, since they hold plain pointers into the result
// sets.
void CIPCSrvDoc::Detach() {
  if (m_project) {
    m_project->SetRunState(2);
    UpdateRunControls();
  }
  m_project = nullptr;
  m_runSession = nullptr;
  m_simIF = nullptr;
  m_detached = true;
  ForgetTargets();
}

// ---------------------------------------------------------------- helpers

CSimulationResult* CIPCSrvDoc::Receiving() const {
  // Null means that nothing can be stored at present, either because the session is detached or
  // because no result set is current. Callers test for it before they touch a signal.
  if (m_detached || !m_simIF) return nullptr;
  return m_simIF->Results().GetCurrentResult();
}

bool CIPCSrvDoc::SweepOrMonteCarlo() const {
  return m_simIF && (m_simIF->Results().IsSweepRun() || m_simIF->Results().IsMonteCarloRun());
}

int CIPCSrvDoc::Dimensions() const { return m_simIF ? m_simIF->GetIndexDimensions() : 0; }

// A one-point analysis's runs are the points of the innermost level's result, at that level's
// position (the only level of a one-level sweep).
int CIPCSrvDoc::InnermostLevel() const { return std::max(0, Dimensions() - 1); }

// Tells whether a run keeps all its vectors or only those asked for. No result set counts as keep
// all, a result set without an analysis as keep none. The sweep setting is tested before the Monte
// Carlo one, and m_simIF must be set when the result has an analysis.
bool CIPCSrvDoc::KeepAll(CSimulationResult* result) const {
  if (!result) return true;
  CResultAnalysis* a = result->GetSimulation();
  if (!a) return false;
  if (m_simIF->Results().IsSweepRun()) return a->GetKeepAllPlotsSweep();
  if (m_simIF->Results().IsMonteCarloRun())
    return a->GetKeepAllPlotsMC() || m_simIF->GetOptions(a).displayGraphHistogram;
  return a->GetKeepAllPlots();
}

void CIPCSrvDoc::AppendRunText(const CString& text) {
  // The text is gathered here and reaches the log with the next line that SendLine handles. A
  // quiet run session gathers nothing.
  if (m_runSession && !m_runSession->m_quiet) m_runSession->m_runText.Append(text);
}

// ---------------------------------------------------------------- text lines

void CIPCSrvDoc::SendLine(const CString& t) {
  if (m_detached) return;
  // The upper-case copy serves the comparisons and is also what the run text stores. The line as
  // sent goes to the log only when there is no run session.
  const std::string u = platform::AsciiUpper(t);
  const bool error = StartsWith(u, ">ERR") || StartsWith(u, "#ERR") || StartsWith(u, "ERR") ||
                     StartsWith(u, ">FATAL") || StartsWith(u, "FATAL");
  // The alert is left out when TakeConvergenceAlert answers true.
  if (error && u.find("MATRIX IS SINGULAR", 1) != std::string::npos &&
      !m_app.TakeConvergenceAlert())
    platform::ShowMessage(kConvergenceAlert, "Alert");
  // Dictionary and table-name lines belong to the data stream, so they stay out of the text the
  // user reads.
  if (m_runSession && !m_runSession->m_quiet && u.find(">TABLENAME") == std::string::npos &&
      u.find("SPICEDICT") == std::string::npos) {
    m_runSession->m_runText.Append(kLineBreak);
    m_runSession->m_runText.Append(u);
  }
  if (!m_project) return;
  // Has to come before the log window is made on the next line, because an error gets a message
  // box only while no log window exists.
  if (error && !m_project->HasLogWindow()) platform::ShowMessage(t, "TestZantrax");
  if (!m_project->HasLogWindow()) m_project->CreateLogWindow(false);
  // The log gets all the text gathered so far, including notices added by AppendRunText, and the
  // reset keeps the next line from repeating it. With a quiet run session the text stays empty, so
  // the line is not logged.
  if (m_runSession) {
    if (m_runSession->m_runText.GetLength() > 0) {
      m_project->AddLogLine(m_runSession->m_runText.GetText());
      m_runSession->m_runText.Reset();
    }
  } else {
    m_project->AddLogLine(t);
  }
}

void CIPCSrvDoc::SendError(const CString& t) {
  if (!m_project) return;
  m_app.NoteEngineError(t);
  // A project without a form gets no window here, but the line is still added to its log.
  if (!m_project->HasLogWindow() && m_project->HasForm()) m_project->CreateLogWindow(true);
  m_project->AddLogLine(t);
  m_project->ShowLogInTabs();
}

// ---------------------------------------------------------------- vector dictionary

void CIPCSrvDoc::BeginDict() {
  ForgetTargets();
  m_neededVectors.clear();
  m_runNodeVectors.clear();
  m_runNodeFound = false;
  // The names found in run 0 of a Monte Carlo series are kept for its later runs, which saves
  // looking up each vector again. Any other dictionary starts with an empty map.
  if (!m_simIF || !m_simIF->Results().IsMonteCarloRun() || m_simIF->GetRunIndex() <= 0)
    m_seriesSignalNames.clear();
  // Positions in this list are the engine's vector numbers, so a new dictionary has to start from
  // an empty list. The entries are not counted, hence nothing is released.
  if (CSimulationResult* r = Receiving()) r->m_dictionary.RemoveAll();
}

// Ties one engine vector to a signal, making the signal when there is none, and decides whether
// its values are kept. That decision sets the signal's data mark, which later picks the slot its
// values go to, and also fills the index lists that EndDict hands to the engine.
void CIPCSrvDoc::SendDict(const CString& sent, int index) {
  ForgetTargets();
  CSimulationResult* r = Receiving();
  if (!r) return;
  CResultAnalysis* analysis = r->GetSimulation();
  const SessionAnalysisOptions options =
      analysis ? m_simIF->GetOptions(analysis) : SessionAnalysisOptions{};
  // The same choice as KeepAll, except that a missing analysis gives false here as well.
  bool autoPlot = false;
  if (analysis) {
    if (m_simIF->Results().IsSweepRun())
      autoPlot = analysis->GetKeepAllPlotsSweep();
    else if (m_simIF->Results().IsMonteCarloRun())
      autoPlot = analysis->GetKeepAllPlotsMC() || options.displayGraphHistogram;
    else
      autoPlot = analysis->GetKeepAllPlots();
  }
  const bool complex = analysis && analysis->HasComplexResults();
  CString name = sent;
  // The engine sends a complex vector in two halves: "out_r" and "out_i" both become "out", so the
  // second half finds the signal made for the first. The two dictionary entries then refer to one
  // signal.
  if (complex && (EndsWith(name, "_i") || EndsWith(name, "_r")))
    name = name.substr(0, name.size() - 2);
  const CString mapped = SeriesSignalName(*r, name);
  TQVSignal* signal = r->FindSignalBySpiceName(mapped);
  // A signal of that name which the engine does not feed cannot take the vector's values, so an
  // engine-fed one is made beside it.
  if (!signal || !signal->IsPrimitive) {
    // Titled by the signal name: the engine library sends bare node names. An analysis that
    // uses circuit variables shows what the circuit and its preset plots ask for, not every
    // extra vector the engine sends (currents and powers of wide data), as values do.
    CreateResultSignal(*r, mapped, mapped, mapped, !complex && !options.useCircuitVariables,
                       false, true, signal, nullptr);
    if (signal) {
      signal->SetRunNumber(m_simIF->GetRunIndex());
      if (complex) {
        signal->SetComplex(true);
        TQVSignal* magnitude = nullptr;
        TQVSignal* phase = nullptr;
        CreateMagnitudePhaseSignals(*r, nullptr, mapped, mapped, mapped, options.bothViews,
                                    options.showMagnitude, options.inDecibels, options.showPhase,
                                    options.inDegrees, true, magnitude, phase,
                                    signal->GetExpression());
        // The complex signal stays hidden and carries the data; its magnitude and phase views are
        // what a graph can show.
        signal->SetDisplay(false);
        for (TQVSignal* view : {magnitude, phase}) {
          // A view is null when it was not asked for or when its name is already taken.
          if (!view) continue;
          view->SetDisplay(false);
          // A view is calculated from the complex signal's tree, so it must not count as fed by
          // the engine.
          view->IsPrimitive = 0;
          view->SetHasData(autoPlot);
          r->AssignSignalColor(view);
        }
      }
    }
  }
  if (signal) {
    bool holds = autoPlot;
    if (!holds) {
      // Axis signals are kept whatever the graphs use, since without them the other values have no
      // positions.
      if (signal->isXaxis || signal->isZaxis || !options.storeGraphedOnly)
        holds = true;
      else {
        // The codes GraphUsesVector is asked with: 1 for a sweep, 2 for a Monte Carlo series, 0
        // for a plain run.
        const int runMode = m_simIF->Results().IsSweepRun()        ? 1
                            : m_simIF->Results().IsMonteCarloRun() ? 2
                                                                   : 0;
        holds = m_project && m_project->GraphUsesVector(r->GetTypeCode(), runMode, mapped);
      }
    }
    signal->SetHasData(holds);
    if (holds) m_neededVectors.push_back(index);
    if (IsRunNodeVector(sent, mapped)) {
      m_runNodeVectors.push_back(index);
      // Set for a node but not for the axis vector below. If no wanted node turns up, EndDict
      // therefore does not narrow the engine down to the axis alone.
      m_runNodeFound = true;
    } else if (m_simIF->IsFreqSweepRun() &&
               (signal->isXaxis || platform::IEquals(sent, r->GetEngineIndexName()))) {
      // The axis vector is listed along with the nodes, so the engine still sends positions when
      // it keeps only this list.
      m_runNodeVectors.push_back(index);
    }
  }
  // A null signal is added too; leaving it out would shift every later vector by one place.
  r->m_dictionary.Add(signal);
}

bool CIPCSrvDoc::IsRunNodeVector(const CString& sent, const CString& mapped) const {
  if (!m_simIF || !m_simIF->IsFreqSweepRun()) return false;
  const std::string vector = platform::AsciiLower(sent), signal = platform::AsciiLower(mapped);
  for (const CString& node : m_simIF->RunNodes()) {
    const std::string n = platform::AsciiLower(node);
    // Node "Out" matches a vector sent as "OUT" and also a signal named "V(out)". An empty node
    // name is skipped, as it would otherwise match an empty vector name.
    if (!n.empty() && (vector == n || signal == n || signal == "v(" + n + ")")) return true;
  }
  return false;
}

CString CIPCSrvDoc::SeriesSignalName(CSimulationResult& result, const CString& vector) {
  if (!m_simIF->Results().IsMonteCarloRun()) return result.VectorToSignalName(vector);
  // The type code is part of the key, so the same vector name in two kinds of analysis keeps two
  // separate entries. The vector's spelling counts, including its case.
  const auto key = std::make_pair(result.GetTypeCode(), vector);
  if (auto it = m_seriesSignalNames.find(key); it != m_seriesSignalNames.end()) {
    // The run's own result set answers later lookups of the name as it would have.
    if (!it->second.empty()) result.m_vectorNames.emplace(platform::AsciiLower(vector), it->second);
    return it->second;
  }
  CString mapped = result.VectorToSignalName(vector);
  m_seriesSignalNames.emplace(key, mapped);
  return mapped;
}

void CIPCSrvDoc::EndDict() {
  if (m_detached || !m_simIF || !m_project) return;
  // A frequency plotter's run needs its output nodes alone.
  if (m_simIF->IsFreqSweepRun() && m_runNodeFound) {
    // This list replaces any choice made from the graphs, hence the return.
    m_app.Engine().KeepVectors(m_runNodeVectors);
    return;
  }
  CSimulationResult* r = Receiving();
  // Narrowing to the graphed vectors is meant for Monte Carlo series alone, and not for one that
  // keeps everything.
  if (!r || KeepAll(r) || !m_simIF->Results().IsMonteCarloRun()) return;
  CResultAnalysis* analysis = r->GetSimulation();
  if (!analysis || !m_simIF->GetOptions(analysis).storeGraphedOnly) return;
  // m_neededVectors reflects the axes and what the graphs use. Instruments, meters and schematics
  // read other vectors as well, so runs that serve them keep the full set.
  if (m_simIF->IsLiveRun() || m_simIF->IsInstrumentRun() || m_simIF->ComputesOpOverTime() ||
      m_simIF->IsFreqSweepRun() || m_simIF->IsPassivePartRun() || m_simIF->IsSchematicOpRun() ||
      m_project->ReadsValuesDuringRun())
    return;
  m_app.Engine().KeepVectors(m_neededVectors);
}

// ---------------------------------------------------------------- analysis begin and end

void CIPCSrvDoc::BeginSim(int kindIn, const CString& name) {
  ForgetTargets();
  if (m_detached || !m_simIF) return;
  m_simIF->AnalysisBegins();
  SessionStreamState& st = StreamState();
  // The run counts and the swept-sine count span several analyses, so they are set aside while the
  // rest of the stream state goes back to its defaults.
  const int runsRequested = st.runsRequested, runsDone = st.runsDone;
  const int sweptSineCount = st.sweptSineCount;  // only a settled frequency resets it
  st = SessionStreamState{};
  st.runsRequested = runsRequested;
  st.runsDone = runsDone;
  st.sweptSineCount = sweptSineCount;

  m_app.SetSimulating(true);
  st.pointIndex = 0;
  if (m_project) m_project->Call(ProjectOp::SchematicsRunning, nullptr);
  m_app.SetLastSimIF(m_simIF);
  int k = kindIn;
  // Keeps the kind the engine named, while k may become 0 below for choosing a result set. The
  // noise and instrument tests on later points use this member.
  m_analysisKind = static_cast<std::uint8_t>(k);
  st.firstPoint = true;
  // The first point now makes missing signals and ties them to the graphs. EndData switches this
  // off again after that point.
  m_bindingPass = true;

  CResultSimIF& results = m_simIF->Results();
  CSimulationResult* r = results.GetCurrentResult();
  // Without a current result, the one the run session already holds for this kind is taken.
  if (!r && m_runSession) r = m_runSession->GetResult(k);
  const bool sweep = results.IsSweepRun(), monteCarlo = results.IsMonteCarloRun();
  const int runIndex = m_simIF->GetRunIndex();
  const int dims = Dimensions();
  if (sweep || monteCarlo) {
    st.runNumber = runIndex;
    if (runIndex == 0 && r) r->m_signalsPerRun = r->GetSignalCount();
    st.pointIndex = 0;
    if (r) {
      r->m_runs = st.runNumber;
      // A one-point analysis delivers one value per run, so its place is the sweep position: the
      // run at position 4 of a one-level sweep is stored at index 4.
      if (r->GetSimulation() && m_simIF->GetOptions(r->GetSimulation()).isScalar)
        st.pointIndex = m_simIF->GetSweepPosition(InnermostLevel());
    }
  }
  if (m_simIF->ComputesOpOverTime()) k = 0;

  // Makes a results document for this one run under the given container, names it after the run
  // ("-2" for run index 2) and makes its result set current. If none can be made, r stays as it
  // was.
  auto runDocument = [&](CSimResParent* container, bool recordPosition) {
    CSimResParent* doc = m_simIF->NewSimResParentForRun(k, container, m_runIndex, m_schematicRun);
    if (!doc || !doc->GetSimResult()) return;
    CSimulationResult* made = doc->GetSimResult();
    doc->m_name = ShortFormat(made->GetName(), runIndex);
    if (recordPosition) doc->m_runIndices[0] = m_simIF->GetSweepPosition(0);
    r = made;
    results.SetCurrentResult(r);
  };
  CResultApp* resultApp = ResultsContext::Get().app;
  if (sweep && dims == 1 && runIndex > 0) {
    // Run 0 of a one-level sweep has already made and bound the signals. Later runs go on in the
    // same result set, so binding again would only repeat that work.
    m_bindingPass = false;
  } else if (sweep && (dims > 1 || m_simIF->IsFreqSweepRun())) {
    CSimResParent* sweepDoc = m_simIF->GetSweepResultsDoc();
    auto scalarOf = [this](CSimulationResult* of) {
      return of && of->GetSimulation() && m_simIF->GetOptions(of->GetSimulation()).isScalar;
    };
    // A one-point analysis adds its runs' points to the level's result it runs in.
    const bool scalar = scalarOf(sweepDoc ? sweepDoc->GetSimResult() : nullptr) || scalarOf(r);
    if (!scalar) runDocument(r && r->GetDoc() ? r->GetDoc() : sweepDoc, false);
  } else if (monteCarlo && dims == 1 && runIndex > 0) {
    m_bindingPass = false;
  } else if (monteCarlo && dims > 1) {
    runDocument(m_simIF->GetSweepResultsDoc(), true);
  } else if (m_simIF->ComputesOpOverTime()) {
    // Operating points over time share one result set of kind 0, made the first time it is
    // missing.
    r = m_simIF->GetLatestResult(0);
    if (!r)
      if (CSimResParent* doc = m_simIF->NewSimResParent(0, m_runIndex, m_schematicRun))
        r = doc->GetSimResult();
    results.SetCurrentResult(r);
  } else if (resultApp && resultApp->IsNetworkAnalyzerRun()) {
    runDocument(m_simIF->GetSweepResultsDoc(), true);
  } else {
    // A plain analysis goes on in the newest result set of its kind and gets a new document only
    // when there is none.
    r = m_simIF->GetLatestResult(k);
    if (r && k == ResultType::kFourier && !results.GetCurrentResult()) {
      // A Fourier analysis starts over in the result set it takes over.
      for (TQVSignal* s : r->m_signals)
        if (s) s->Release();
      // The references were released just above, because the list holds one per entry. The two
      // name maps lead to positions in this list and have to be emptied with it.
      r->m_signals.RemoveAll();
      r->m_titleMap.clear();
      r->m_spiceMap.clear();
    }
    if (!r)
      if (CSimResParent* doc = m_simIF->NewSimResParent(k, m_runIndex, m_schematicRun))
        r = doc->GetSimResult();
    results.SetCurrentResult(r);
    if (r) {
      r->m_runs = st.runNumber;
      if (r->GetSimulation() && m_simIF->GetOptions(r->GetSimulation()).isScalar)
        st.pointIndex = m_simIF->GetSweepPosition(InnermostLevel());
    }
  }

  // The series' first engine run: run 0, or in a sweep the run at the first value of every
  // level (a one-point analysis swept on two levels counts its outer value too, so its first
  // run is not run 0).
  bool atFirstValues = sweep;
  // The loop ends at the first level that is not at its start: positions 0 and 0 of a two-level
  // sweep count as the first run, 0 and 1 do not.
  for (int level = 0; atFirstValues && level < dims; ++level)
    atFirstValues = m_simIF->GetSweepPosition(level) == 0;
  const bool firstOfSeries = !(sweep || monteCarlo) || runIndex == 0 || atFirstValues;
  if (!m_simIF->IsInstrumentRun() && !m_simIF->IsSchematicOpRun() && firstOfSeries && m_project)
    m_project->Call(ProjectOp::CreateResultGraphs, r);
  if (m_project && m_schematicRun && (k <= 3 || k == ResultType::kNestedDCTransfer) &&
      m_project->ShowsNodeValues())
    m_project->Call(ProjectOp::RepaintSchematics, r);
  if (k == ResultType::kTransient && m_project) m_project->Call(ProjectOp::BindInstruments, r);
  // A network analysis's runs bring their own AC sources.
  if (k == ResultType::kAC && m_project && !m_project->HasNonzeroACSource() &&
      !m_project->Results()->GetNetlistDoc() &&
      !(resultApp && resultApp->IsNetworkAnalyzerRun())) {
    // The notice waits in the run text and is logged with the next line the engine sends.
    AppendRunText(kLineBreak);
    AppendRunText(kNoACSource);
  }
  if (r) {
    if (r->GetDoc()) r->GetDoc()->m_runIndex = m_runIndex;
  }
  if (r && (name == "SHOW" || name == "SHOWMOD")) {
    // The result set owns its listing, so an earlier one is deleted before a new one takes its
    // place.
    delete r->m_listing;
    r->m_listing = new CShowData;
  }
  if (m_project && m_project->ShowsNodeValues()) {
    m_project->Call(ProjectOp::RepaintSchematics, r);
    if (!m_runSession || !m_runSession->m_quiet)
      m_project->Call(ProjectOp::SchematicDisplaySwitches, r);
  }
  if (m_simIF->IsLiveRun() && m_project && m_project->GetRunMode() == 2)
    m_app.Engine().SetBreakpoint(m_project->GetStepSize(), 1);
  SweptSineBegin(r);
  // These kinds get their point opened here, with the run index as its reference. EndSim closes it
  // with EndData.
  if (r && (k == ResultType::kDeviceParameters || k == ResultType::kDeviceModelParameters))
    BeginData(runIndex);
}

// Finishes the analysis that BeginSim started. A one-level series is only refreshed, because its
// next run adds to the same result set; any other run is trimmed, measured and completed, and is
// then no longer current.
void CIPCSrvDoc::EndSim() {
  ForgetTargets();
  if (m_detached || !m_simIF) return;
  SessionStreamState& st = StreamState();
  CResultSimIF& results = m_simIF->Results();
  CSimulationResult* r = results.GetCurrentResult();
  const int k = m_analysisKind;
  // Closes the point that BeginSim opened for these kinds, before anything below reads the
  // results.
  if (k == ResultType::kDeviceParameters || k == ResultType::kDeviceModelParameters) EndData();
  auto call = [&](ProjectOp op) {
    if (m_project) m_project->Call(op, r);
  };
  if (InstrumentsTakeEveryBlock(k))
    call(ProjectOp::InstrumentsTakeValues);
  // A large-signal AC run records its frequencies point by point; other runs of the
  // instrument are measured as a whole.
  if (m_simIF->IsFreqSweepRun() && r && r->GetDoc() && r->GetDoc()->m_kind != ResultType::kACLarge)
    if (FreqSweepInstrument* sweep = m_simIF->GetFreqSweepInstrument())
      if (sweep->frequency > 0.0)
        MeasureSweptSineRun(r->GetDoc(), sweep->frequency, 1.0 / sweep->frequency);
  if (!m_simIF->IsPassivePartRun()) {
    call(ProjectOp::ShowResultInSchematics);
    call(ProjectOp::RefreshFinalResultViews);
  }
  const bool series = SweepOrMonteCarlo();
  if (series && Dimensions() == 1) {
    // The result set stays current and m_analysisKind is kept, so the next run of the series goes
    // on from here.
    if (r) r->m_complete = 1;
    RefreshGraphViews(m_runSession, r, true, false);
  } else {
    if (r) {
      // The order of the steps below matters. Empty signals go before the lengths and counts are
      // taken, padding comes before the derived signals are calculated from the data, and the
      // graphs are bound again before they are rescaled.
      if (!KeepAll(r)) r->PruneEmptySignals();
      if (series) call(ProjectOp::FinishGraphs);
      TQVSignal* index = r->GetIndexSignal();
      r->m_pointCount = index ? index->GetLength() : 0;
      // Run numbers start at 0, so a last run number of 2 means three runs, and 12 signals then
      // make 4 per run.
      r->m_runs = st.runNumber > 0 ? st.runNumber + 1 : 1;
      r->m_signalsPerRun = r->GetSignalCount() / r->m_runs;
      m_simIF->UpdateTemplatePlots(r);
      m_simIF->PadSignals(r->GetTypeCode(), m_runIndex, st.pointIndex);
      m_simIF->DropEmptySignals(r->GetTypeCode(), m_runIndex);
      r->EvaluateDerivedSignals();
      r->BindIndexSignals();
      r->RebindProjectGraphs();
      r->RescaleGraphs();
      // SendEnd looks at this mark and leaves out its own finishing steps when it is set.
      r->m_complete = 1;
      r->FollowSourceDisplay();
      RefreshGraphViews(m_runSession, r, true, false);
      m_app.RefreshPlotEditor();
    }
    m_analysisKind = kNoAnalysis;
    // Once it is no longer current, a finished result set cannot receive the points of the
    // analysis that follows.
    if (!series || Dimensions() > 1) results.SetCurrentResult(nullptr);
  }
  if (m_simIF->IsSchematicOpRun()) {
    m_simIF->ClearSchematicOpRun();
    // Makes the count reach the request at once. With 3 requested it becomes 3, SendEnd raises it
    // to 4, and no further run is started.
    st.runsDone = st.runsRequested;
  } else if (m_simIF->ComputesOpOverTime()) {
    st.runsDone = st.runsRequested;
  } else {
    call(ProjectOp::MarkSchematicsDirty);
  }
  if (m_simIF->IsLiveRun() && m_runSession && m_simIF->GetRunSessionCount() > 0 &&
      m_simIF->GetRunSession(m_simIF->GetRunSessionCount() - 1) == m_runSession) {
    m_simIF->DeleteRunSession(m_runSession);
    // SendEnd tests this pointer before it deletes a live run's session, so setting it to null
    // here prevents a second deletion.
    m_runSession = nullptr;
  }
  call(ProjectOp::ReleaseInstruments);
}

// Called when the engine has finished the whole run. It completes a result set that EndSim did not
// complete, moves a network analysis on, tidies up after a live run and counts the run as done.
void CIPCSrvDoc::SendEnd() {
  ForgetTargets();
  m_seriesSignalNames.clear();
  if (m_detached || !m_simIF) return;
  SessionStreamState& st = StreamState();
  CResultSimIF& results = m_simIF->Results();
  if (m_project) m_project->Call(ProjectOp::SchematicsIdle, nullptr);
  CSimulationResult* r = results.GetCurrentResult();
  const bool oneDimensionSeries = SweepOrMonteCarlo() && Dimensions() == 1;
  // Reached when a run ends with its result set still current and incomplete. It gets the shorter
  // finish, without pruning, padding or derived signals.
  if (r && !r->m_complete && !oneDimensionSeries) {
    TQVSignal* index = r->GetIndexSignal();
    r->m_pointCount = index ? index->GetLength() : 0;
    r->m_complete = 1;
    r->BindIndexSignals();
    r->RebindProjectGraphs();
    r->RescaleGraphs();
    RefreshGraphViews(m_runSession, r, true, false);
  }
  m_analysisKind = kNoAnalysis;
  m_app.SetSimulating(false);
  AppendRunText(kLineBreak);
  if (r) {
    TQVSignal* index = r->GetIndexSignal();
    r->m_pointCount = index ? index->GetLength() : 0;
  }
  m_ended = true;
  m_simIF->LeaveFreqSweepMode();
  // A network analysis's runs end one by one; its parameters are built after the last.
  NetworkAnalysisState& network = m_app.NetworkAnalysis();
  // Outside mode 1, the ends that find the counter at 0, 1 and 2 return here, and the fourth goes
  // on to build the plots. The early return also leaves the run setting unrestored and the
  // completed-run count unchanged until then.
  if (network.inProgress && network.runCounter < 3 && network.mode != 1) {
    ++network.runCounter;
    m_app.SetSimulating(false);
    return;
  }
  if (network.inProgress) {
    network.inProgress = false;
    BuildNetworkAnalysisPlots();
    network.continuation = false;
  }
  m_simIF->RestoreRunSetting();
  if (m_simIF->IsLiveRun() || m_simIF->IsResetRun()) {
    const int n = m_simIF->GetRunSessionCount();
    if (m_runSession && n > 0 && m_simIF->GetRunSession(n - 1) == m_runSession) {
      // The results document is taken out of the project before the run session is deleted.
      if (r && r->GetDoc() && m_project) m_project->Results()->RemoveSimResParent(r->GetDoc());
      m_simIF->DeleteRunSession(m_runSession);
      m_runSession = nullptr;
    }
    m_simIF->ClearLiveRunAndReset();
    results.SetCurrentResult(nullptr);
    m_app.SetSimulating(false);
  }
  ++st.runsDone;
  if (st.runsDone < st.runsRequested) Run();
  m_ended = true;
  m_app.ShowIdleControls();
}

// Only the result set is used. The digital traces are extended to the newest reference even when
// there is no project.
void CIPCSrvDoc::RefreshGraphViews(CRunSession*, CSimulationResult* result, bool, bool) {
  if (m_project) m_project->Call(ProjectOp::RefreshGraphViews, result);
  ExtendDigitalTraces(StreamState().latestReference);
}

// ---------------------------------------------------------------- data points

void CIPCSrvDoc::BeginData(double x) {
  if (m_detached || !m_simIF) return;
  // Makes the first value of this point read the current result set and run number again.
  m_block.result = nullptr;
  SessionStreamState& st = StreamState();
  if (m_project && m_project->GetRunMode() == 2) {
    // In a single step starting at 1 with size 0.5, the first point at or beyond 1.5 asks for the
    // pause. That point is still recorded below, as the pause does not return from here.
    if (x >= m_project->GetStepStart() + m_project->GetStepSize()) {
      PauseSimulation();
    } else if (m_project->GetStepStart() > x) {
      // A reference before the step's start moves the start back to it.
      m_project->SetStepStart(x);
    }
  }
  CSimulationResult* r = Receiving();
  if (!r) return;
  st.latestReference = x;
  r->m_latestX = x;
  CResultAnalysis* analysis = r->GetSimulation();
  // The analysis's options, read only where a point needs them.
  std::optional<SessionAnalysisOptions> optionsRead;
  auto options = [&]() -> const SessionAnalysisOptions& {
    if (!optionsRead)
      optionsRead = analysis ? m_simIF->GetOptions(analysis) : SessionAnalysisOptions{};
    return *optionsRead;
  };
  // The binding pass may make signals and reach the project: it works on a copy.
  std::optional<SteadyFacts> bindingCopy;
  const SteadyFacts& f = m_bindingPass ? bindingCopy.emplace(SteadyOf(*r)) : SteadyOf(*r);
  const bool sweepRun = f.sweepRun;
  const bool monteCarloRun = f.monteCarloRun;
  const bool series = f.series;
  const bool live = f.live;
  const bool opOverTime = f.opOverTime;
  const bool unused = f.unused;
  const int dims = f.dimensions;
  // A parameter's value is the present run's: read at every point.
  SessionSeriesParameter present;
  if (f.parameterPresent) present = m_simIF->GetSeriesParameter(analysis, monteCarloRun);
  const SessionSeriesParameter& parameter = f.parameterPresent ? present : f.parameter;
  const CString& parameterName = f.parameterName;
  // True when the series stands at the first value on every level, with all ten positions at 0.
  auto firstOfSeries = [&] {
    for (int level = 0; level < CSimulationResult::kRunIndexCount; ++level)
      if (m_simIF->GetSweepPosition(level) != 0) return false;
    return true;
  };
  const bool scalarFirst = m_bindingPass && options().isScalar && firstOfSeries() &&
                           ((sweepRun && parameter.present) || (monteCarloRun && dims == 1));
  if (scalarFirst) {
    // The swept parameter is the x axis of a scalar analysis's series.
    TQVSignal* axis = r->GetIndexSignal();
    if (!axis) {
      // For a Monte Carlo series without a varied parameter, the name is "index", as set in
      // SteadyOf.
      axis = m_simIF->CreateSignalForVector(r, parameterName);
      if (axis) {
        axis->SetTitle(parameterName);
        axis->SetXAxis(true);
      }
    }
    if (axis) {
      axis->SetXAxis(true);
      axis->SetResult(r);
      if (m_project) m_project->Call(ProjectOp::RefreshSignalInGraphs, r, axis, true, false);
      axis->SetDisplay(true);
      axis->newData = 1;
    }
  } else if (m_bindingPass) {
    if (m_project) {
      if (series) m_project->Call(ProjectOp::PrepareGraphs, r);
      m_project->Call(ProjectOp::SetGraphsRunTitle, r);
    }
    // The axis signal is made in run 0 only, and not at all when the engine calls its scale
    // "unused".
    if (st.runNumber == 0 && !unused) {
      TQVSignal* axis = nullptr;
      FindOrCreateAxisSignal(*r, f.indexName, axis);
      if (axis) {
        axis->SetHasData(true);
        axis->SetResult(r);
        if (m_project) m_project->Call(ProjectOp::RefreshSignalInGraphs, r, axis, true, false);
      }
    }
  }
  const int k = m_analysisKind;
  const bool nested = f.nested;
  // Where the run before a new one of a nested sweep ended.
  int endOfRun = -1;
  if (nested) {
    if ((IsDCSweepKind(k) || series) && m_schematicRun && options().sweepStep != 0.0) {
      const SessionAnalysisOptions& o = options();
      // Half a step is added before cutting off, which rounds to the nearest point: with start 0
      // and step 0.5, x = 1.4999 gives 3.4998 and so index 3. The test for a step other than 0
      // guards the division.
      const int index =
          static_cast<int>(std::trunc((x - o.sweepStart + o.sweepStep / 2) / o.sweepStep));
      // Fills the gap left by points the engine did not deliver: going from index 0 to 3 marks 1
      // and 2 as missing.
      for (int i = st.pointIndex + 1; i < index; ++i) r->MarkPointMissing(i);
      st.pointIndex = index;
    }
    if (!st.firstPoint) {
      // A new inner run shows itself by a change of direction. For 0, 1, 2, 0 the last step falls
      // after rising ones, so run 1 begins at that point. Equal references change nothing, and in
      // a Monte Carlo operating point each further point is a run of its own.
      const bool rises = x > m_reference, falls = x < m_reference;
      if ((rises && r->m_lastStepFalling) || (falls && r->m_lastStepRising) ||
          k == ResultType::kMonteCarloOP) {
        if (st.runNumber == 0) r->m_signalsPerRun = r->GetSignalCount();
        endOfRun = st.pointIndex;
        ++st.runNumber;
        r->m_runs = st.runNumber;
        st.pointIndex = 0;
        st.firstPoint = true;
        // Forgets the old direction, so the first step inside the new run sets it afresh instead
        // of being taken for another turn.
        r->m_lastStepRising = r->m_lastStepFalling = 0;
        m_simIF->CreateInstrumentRunSignals(r, st.runNumber);
      } else {
        if (rises) r->m_lastStepRising = 1, r->m_lastStepFalling = 0;
        if (falls) r->m_lastStepFalling = 1, r->m_lastStepRising = 0;
      }
    }
  }
  // Nested results of a series outside the DC sweeps advance here (the index vector below is
  // stored at the point index); without nested results the index vector's own step advances
  // it, and advancing here as well would leave an empty point after each. A frequency-sweep
  // run is one transient: its points follow one another like a plain run's.
  if (nested && !IsDCSweepKind(k) && series && !st.firstPoint && !m_simIF->IsFreqSweepRun())
    ++st.pointIndex;
  const CString& lowered = f.lowered;
  if (series && dims == 1 && parameter.present) {
    // The point's x is the value the parameter has in this run, or the sweep position itself for a
    // parameter counted by position. It is stored at that position, so each run fills one slot.
    const double value = parameter.positionKind ? static_cast<double>(m_simIF->GetSweepPosition(0))
                                                : parameter.value;
    r->SetIndexValue(platform::AsciiLower(parameterName), value, m_simIF->GetSweepPosition(0),
                     st.runNumber);
    // The operating point of the moment also gets a time value, which overwrites slot 0 each time.
    if (opOverTime) r->SetIndexValue("time", value, 0, st.runNumber);
  } else if (!nested && !unused) {
    if (st.firstPoint) {
      SetIndexValue(*r, lowered, x, live ? 0 : st.pointIndex, st.runNumber);
      m_lowestReference = m_highestReference = x;
    } else {
      ++st.pointIndex;
      // The index takes a reference only where it extends the range seen so far. After 0, 1, 2
      // another 2 is stored but 1.5 is not, although the point index has moved on in both cases.
      if (x < m_lowestReference || x >= m_highestReference) {
        SetIndexValue(*r, lowered, x, live ? 0 : st.pointIndex, st.runNumber);
        if (x < m_lowestReference) m_lowestReference = x;
        if (x >= m_highestReference) m_highestReference = x;
      }
    }
    st.firstPoint = false;
    r->m_signalsPerRun = r->GetSignalCount();
  } else if (nested && !unused && m_project && m_project->Results()->GetNetlistDoc()) {
    // A netlist's runs have no signals of their own: each run follows the one before in the
    // same signals, as the engine hands them over.
    if (endOfRun >= 0)
      st.pointIndex = endOfRun + 1;
    else if (!st.firstPoint)
      ++st.pointIndex;
    // When the run before ended at point 10, the new run's first point is stored at 11 and the
    // next ones follow it.
    r->SetIndexValue(lowered, x, live ? 0 : st.pointIndex, st.runNumber);
    st.firstPoint = false;
  } else if (!unused) {
    r->SetIndexValue(lowered, x, live ? 0 : st.pointIndex, st.runNumber);
  }
  // The next nested point compares its x with this one to find its direction, so it is updated
  // after that comparison.
  m_reference = x;
  if (nested) st.firstPoint = false;
}

// Stores the index value of a point and remembers the signal it went to. The following points then
// skip the search by name, as long as the signal is still found in the same slot.
void CIPCSrvDoc::SetIndexValue(CSimulationResult& r, const CString& name, double x, int index,
                               int runNumber) {
  IndexTarget& t = m_indexTarget;
  // The signal found for the name last time, while the result set keeps its signals.
  if (!m_bindingPass && t.result == &r && t.signal && t.name == name &&
      t.signalCount == r.GetSignalCount() && r.GetSignalAt(t.slot) == t.signal) {
    t.signal->SetRealAt(x, index);
    return;
  }
  r.SetIndexValue(name, x, index, runNumber);
  // SteadyOf sets the result set this target belongs to. For any other one nothing is learnt, and
  // the next call searches again.
  if (t.result != &r) return;
  t.name = name;
  t.signal = r.FindSignal(name);
  t.slot = t.signal ? t.signal->GetId() : -1;
  // A signal that is not held in this result set's own list cannot be checked by its slot later,
  // so it is not remembered.
  if (t.signal && r.GetSignalAt(t.slot) != t.signal) t.signal = nullptr;
  t.signalCount = r.GetSignalCount();
}

// Gathers the facts of a run that stay the same from point to point, so they are not asked for
// with every point. They are read again during the binding pass, for another result set and when
// the number of signals changes. The returned reference is to a member, so a later call may
// overwrite what it refers to.
const CIPCSrvDoc::SteadyFacts& CIPCSrvDoc::SteadyOf(CSimulationResult& r) {
  SteadyFacts& f = m_steady;
  if (!m_bindingPass && f.of == &r && f.signalCount == r.GetSignalCount()) return f;
  f = SteadyFacts{};
  f.of = &r;
  f.signalCount = r.GetSignalCount();
  const CResultSimIF& runs = m_simIF->Results();
  f.sweepRun = runs.IsSweepRun();
  f.monteCarloRun = !f.sweepRun && runs.IsMonteCarloRun();
  f.series = f.sweepRun || f.monteCarloRun;
  f.live = m_simIF->IsLiveRun();
  f.opOverTime = m_simIF->ComputesOpOverTime();
  f.instrumentRun = m_simIF->IsInstrumentRun();
  f.passivePartRun = m_simIF->IsPassivePartRun();
  f.sweptSine = m_simIF->GetFreqSweepInstrument() != nullptr;
  f.dimensions = FactsOf(r).dimensions;
  f.scalarSeries = FactsOf(r).scalarSeries;
  CResultAnalysis* analysis = r.GetSimulation();
  f.nested = analysis && analysis->GetNestedResults();
  // The engine's name of the index is the result set's own.
  if (m_indexTarget.result != &r) {
    // Started anew for a result set not seen last time, which also makes SetIndexValue search for
    // its signal again.
    m_indexTarget = IndexTarget{};
    m_indexTarget.result = &r;
    m_indexTarget.engineName = r.GetEngineIndexName();
    m_indexTarget.engineNameLowered = platform::AsciiLower(m_indexTarget.engineName);
  }
  f.indexName = f.opOverTime ? CString("time") : m_indexTarget.engineName;
  bool engineIndexName = !f.opOverTime;
  if (!f.opOverTime && IsDCSweepKind(r.GetTypeCode())) {
    // The index signal made before the run may be named after the swept source while the
    // engine names the scale otherwise ("Volt/Curr"); the values go to the signal the graphs
    // are bound to.
    const CString expected = r.GetIndexVectorName();
    // Only a differing name needs the redirection, and only when the result set already has an
    // index signal titled as expected. Otherwise the engine's name stands.
    if (!platform::IEquals(expected, f.indexName))
      if (TQVSignal* own = r.GetIndexSignal();
          own && platform::IEquals(own->GetTitle(), expected)) {
        f.indexName = own->GetFullTitle();
        engineIndexName = false;
      }
  }
  f.lowered = engineIndexName ? m_indexTarget.engineNameLowered
                              : CString(platform::AsciiLower(f.indexName));
  f.unused = platform::IEquals(f.indexName, "unused");
  if (analysis && f.series) f.parameter = m_simIF->GetSeriesParameter(analysis, f.monteCarloRun);
  f.parameterPresent = f.parameter.present;
  if (f.parameter.present)
    f.parameterName = f.parameter.device.empty()
                          ? f.parameter.name
                          : CString(f.parameter.device + "." + f.parameter.name);
  else if (f.monteCarloRun)
    f.parameterName = "index";
  return f;
}

// What was learnt before a pause may no longer fit the circuit, so the first point after it looks
// everything up again.
void CIPCSrvDoc::RunResumes() { ForgetTargets(); }

// Answers the questions every stored value depends on, once per result set. m_simIF must not be
// null here. ForgetTargets and the full path of SendDoubleAt clear the answers whenever they may
// have changed.
const CIPCSrvDoc::PointFacts& CIPCSrvDoc::FactsOf(CSimulationResult& r) {
  PointFacts& f = m_pointFacts;
  if (f.of != &r) {
    f.of = &r;
    f.series = SweepOrMonteCarlo();
    f.dimensions = Dimensions();
    f.keepAll = KeepAll(&r);
    // Such runs write each value to slot 0, so a signal holds just its newest one.
    f.firstSlotOnly = m_simIF->ComputesOpOverTime() || m_simIF->IsLiveRun();
    f.freqSweep = m_simIF->IsFreqSweepRun();
    f.scalarSeries =
        f.series && r.GetSimulation() && m_simIF->GetOptions(r.GetSimulation()).isScalar;
  }
  return f;
}

void CIPCSrvDoc::ForgetTargets() {
  m_indexTarget = IndexTarget{};
  m_targets.result = nullptr;
  // The lists by order and by place point to entries of this map, so all of them have to be
  // emptied together.
  m_targets.byName.clear();
  m_targets.inOrder.clear();
  m_targets.atPlace.clear();
  m_targets.atPlaceName.clear();
  m_targets.next = 0;
  m_block.result = nullptr;
  m_pointFacts = PointFacts{};
  m_steady = SteadyFacts{};
}

CSimulationResult* CIPCSrvDoc::BlockResult() {
  if (!m_block.result) {
    // The run number is read once per block and the analysis's facts once per result set:
    // nothing on this path changes them, and the full path forgets them (see SendDouble).
    CSimulationResult* r = Receiving();
    if (!r) return nullptr;
    m_block.result = r;
    const PointFacts& f = FactsOf(*r);
    SessionStreamState& st = StreamState();
    if (f.series && f.dimensions > 1) st.runNumber = m_simIF->GetRunIndex();
    m_block.runNumber = st.runNumber;
  }
  return m_block.result;
}

void CIPCSrvDoc::CheckTargets(CSimulationResult& r) {
  // Any change to the result set's signals, its run or its analysis resolves the names anew.
  VectorTargets& t = m_targets;
  // The comparison uses counts, which is cheap enough for every point. A signal replaced by
  // another without a change in the counts is noticed later, by the slot check made before a value
  // is stored.
  const int children = r.GetDoc() ? r.GetDoc()->GetChildCount() : 0;
  if (t.result == &r && t.signalCount == r.GetSignalCount() &&
      t.spiceNames == r.m_spiceMap.size() && t.children == children &&
      t.runNumber == m_block.runNumber && t.analysisKind == m_analysisKind)
    return;
  t.byName.clear();
  t.inOrder.clear();
  t.atPlace.clear();
  t.atPlaceName.clear();
  t.next = 0;
  t.result = &r;
  t.signalCount = r.GetSignalCount();
  t.spiceNames = r.m_spiceMap.size();
  t.children = children;
  t.runNumber = m_block.runNumber;
  t.analysisKind = m_analysisKind;
}

// Stores one value by the shortest route known. False means that the caller must take the full
// path. True means the value is dealt with, which includes dropping it on purpose when it belongs
// to node "0" or to a vector known to have no signal.
bool CIPCSrvDoc::StoreValue(std::string_view name, double v, int place) {
  // For a value of a whole point, the sender has already made this test once; a single value makes
  // it here.
  if (place >= 0 ? !m_pointStorable : (m_bindingPass || ListingOpen())) return false;
  CSimulationResult* r = BlockResult();
  if (!r) return false;
  if (name == "0") return true;
  // With vectors a, b and c, the first point enters them in inOrder one after another. At the
  // second point a matches the front entry, and b and c are then found by t.next alone, without
  // the map.
  VectorTargets& t = m_targets;
  CheckTargets(*r);
  const int children = t.children;
  auto valid = [r](const VectorTarget& target) {
    // A target without a signal is valid too: it records that the name was looked up and has none.
    return !target.signal || r->GetSignalAt(target.slot) == target.signal;
  };
  // The entry of the value's place in a point delivered whole, else the name expected next, or
  // the first of a block's names when a new point starts.
  VectorTarget* found = nullptr;
  const auto at = static_cast<std::size_t>(place);
  // Compares the address of the name, not its letters. The sender must therefore not reuse a
  // name's memory for another name while these targets stand.
  if (place >= 0 && at < t.atPlace.size() && t.atPlace[at] && t.atPlaceName[at] == name.data() &&
      valid(*t.atPlace[at]))
    found = t.atPlace[at];
  else if (t.next < t.inOrder.size() && t.inOrder[t.next].first == name)
    found = t.inOrder[t.next].second;
  else if (!t.inOrder.empty() && t.inOrder.front().first == name)
    found = t.inOrder[t.next = 0].second;
  if (found && valid(*found)) {
    ++t.next;
  } else {
    const std::string key(name);
    auto it = t.byName.find(key);
    if (it == t.byName.end() || !valid(it->second)) {
      VectorTarget target;
      target.mapped = r->VectorToSignalName(CString(key));
      target.signal = r->FindSignalBySpiceName(target.mapped);
      // A signal of a child result set, or none while children may gain one, is looked up
      // each time.
      const bool own = target.signal ? r->GetSignalAt(target.signal->GetId()) == target.signal
                                     : children == 0;
      // Sends the value down the full path each time, since a signal in a child's list cannot be
      // checked against this result set's slots.
      if (!own) return false;
      if (target.signal) target.slot = target.signal->GetId();
      // An existing entry is overwritten in place, so pointers to it in the other lists see the
      // new target.
      it = t.byName.insert_or_assign(key, std::move(target)).first;
    }
    found = &it->second;
    // Learnt while the names come in an order not seen yet; a name out of that order is
    // found through the map until the order starts again.
    if (t.next == t.inOrder.size() && t.inOrder.size() < t.byName.size())
      t.inOrder.emplace_back(key, found), ++t.next;
    else
      t.next = t.inOrder.size() + 1;
  }
  if (place >= 0) {
    if (t.atPlace.size() <= at) {
      t.atPlace.resize(at + 1, nullptr);
      t.atPlaceName.resize(at + 1, nullptr);
    }
    t.atPlace[at] = found;
    t.atPlaceName[at] = name.data();
  }
  TQVSignal* signal = found->signal;
  if (!signal) return true;
  if (IsNoiseKind(m_analysisKind) && v > 0) v = std::sqrt(v);
  int index = 0;
  const PointFacts& f = FactsOf(*r);
  // A signal not marked as holding data has each value written over the last in slot 0, which
  // keeps memory small but leaves the newest value readable.
  if (!f.firstSlotOnly && (f.keepAll || f.freqSweep || signal->HasData()))
    index = StreamState().pointIndex;
  signal->SetRealAt(v, index);
  return true;
}

void CIPCSrvDoc::SendPoint(double reference, int count, const char* const* names,
                           const double* values) {
  BeginData(reference);
  // Neither the binding pass nor a listing begins or ends among a point's values.
  m_pointStorable = !m_bindingPass && !ListingOpen();
  StorePoint(count, names, values);
  // The permission covers the values of this point alone. Later single values have to pass the
  // test in StoreValue themselves.
  m_pointStorable = false;
  EndData();
}

// Decides whether a block of points may be stored with one refresh at its end. It is asked once
// per block, so the block that contains the binding pass goes point by point to its end.
bool CIPCSrvDoc::BlockPath(CSimulationResult*& r) {
  r = nullptr;
  if (m_detached || !m_simIF || m_bindingPass || ListingOpen() || StreamState().eventDataOpen)
    return false;
  // A single step pauses at the point that passes it.
  if (m_project && m_project->GetRunMode() == 2) return false;
  r = Receiving();
  if (!r) return false;
  const SteadyFacts& f = SteadyOf(*r);
  // Each of these runs has a reader or a storage rule that needs EndData after every point.
  if (f.live || f.opOverTime || f.instrumentRun || f.passivePartRun || f.sweptSine) return false;
  // Meters and instruments take every point's values.
  return !m_project || !m_project->ReadsValuesDuringRun();
}

// Takes a block of points and answers how many it used; the number is smaller than the block when
// a pause or stop was asked for or the result set changed on the way.
int CIPCSrvDoc::SendPoints(int points, const double* references, int count,
                           const char* const* names, const double* values) {
  m_pauseAsked = false;
  // The values lie point after point: with 3 vectors, point 2 starts at value 6. The cast comes
  // before the multiplication so that a large block does not overflow an int.
  auto valuesOf = [&](int p) { return values + static_cast<std::ptrdiff_t>(p) * count; };
  CSimulationResult* r = nullptr;
  int p = 0;
  if (!BlockPath(r)) {
    // Point by point; a pause or stop asked for at a point leaves the rest to the engine.
    while (p < points) {
      SendPoint(references[p], count, names, valuesOf(p));
      ++p;
      if (m_pauseAsked) break;
    }
    return p;
  }
  // Each point is stored and goes into the graphs as EndData puts it there; the views, meters
  // and instruments are refreshed once for the block (none of them reads every point here).
  const bool finalPass = SteadyOf(*r).scalarSeries;
  SessionStreamState& st = StreamState();
  // Without a graph of the result set the graphs' calls of a point do nothing; no graph opens
  // during a block.
  const bool graphs = m_project && m_project->HasGraphOf(r);
  m_block.result = nullptr;
  while (p < points) {
    const double x = references[p];
    const SteadyFacts& f = SteadyOf(*r);
    // Has to match the conditions under which BeginData takes its plain index branch, because the
    // shortcut below replaces that branch.
    const bool plainIndex = !f.nested && !f.unused &&
                            !(f.series && f.dimensions == 1 && f.parameterPresent);
    if (st.firstPoint || !plainIndex) {
      BeginData(x);
    } else {
      // BeginData of a point that follows another of a plain index: the point index moves on
      // and the index takes the reference where it extends the range.
      st.latestReference = x;
      r->m_latestX = x;
      // From here on this repeats what BeginData does for a plain index, so a change to one has to
      // be made in both.
      ++st.pointIndex;
      if (x < m_lowestReference || x >= m_highestReference) {
        SetIndexValue(*r, f.lowered, x, st.pointIndex, st.runNumber);
        if (x < m_lowestReference) m_lowestReference = x;
        if (x >= m_highestReference) m_highestReference = x;
      }
      r->m_signalsPerRun = r->GetSignalCount();
      m_reference = x;
    }
    m_pointStorable = true;
    StorePoint(count, names, valuesOf(p));
    m_pointStorable = false;
    ++p;
    // Handling the values may have detached the session or changed the current result. The point
    // counts as taken, but r is not used any more.
    if (m_detached || !m_simIF || Receiving() != r) return p;
    if (graphs) {
      m_project->Call(ProjectOp::AppendPointToGraphs, r, nullptr, false, false, st.pointIndex);
      m_project->Call(ProjectOp::UpdateGraphMarkers, r, nullptr, false, finalPass);
    }
    // Tested after the point has gone into the graphs, so the last point before a pause is shown
    // too. The refresh below still runs.
    if (m_pauseAsked) break;
  }
  if (m_project) {
    const int k = m_analysisKind;
    if (InstrumentsTakeEveryBlock(k))
      m_project->Call(ProjectOp::InstrumentsTakeValues, r);
    m_project->Call(ProjectOp::ShowResultInSchematics, r);
    m_project->Call(ProjectOp::RefreshResultViews, r);
  }
  return p;
}

// Stores the values of one whole point.
void CIPCSrvDoc::StorePoint(int count, const char* const* names, const double* values) {
  // The block's result set and its targets are checked once for the point; each value then
  // goes straight to the signal found for its place before. From the first value that is not
  // so found (or takes the full path, which may change what was checked) on, the values take
  // the value path.
  CSimulationResult* r = m_pointStorable && !m_detached && m_simIF ? BlockResult() : nullptr;
  if (r) CheckTargets(*r);
  VectorTargets& t = m_targets;
  const bool noise = IsNoiseKind(m_analysisKind);
  // Storing a value changes neither the run's facts nor the point index.
  const PointFacts* facts = r ? &FactsOf(*r) : nullptr;
  const bool pointSlot = facts && !facts->firstSlotOnly;
  const bool everySignal = facts && (facts->keepAll || facts->freqSweep);
  const int pointIndex = StreamState().pointIndex;
  int i = 0;
  for (; r && i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // The first value whose place is not known, or whose name lies at another address, ends the
    // quick loop. Its position is kept in i, so the loop below goes on with that same value and
    // none is stored twice or left out.
    if (!names[i] || at >= t.atPlace.size() || t.atPlaceName[at] != names[i] || !t.atPlace[at])
      break;
    const VectorTarget& found = *t.atPlace[at];
    TQVSignal* signal = found.signal;
    if (signal && r->GetSignalAt(found.slot) != signal) break;
    // Keeps the expected order in step, so that the value path can go on from the right name if it
    // takes over.
    ++t.next;
    if (!signal) continue;
    double v = values[i];
    if (noise && v > 0) v = std::sqrt(v);
    signal->SetRealAt(v, pointSlot && (everySignal || signal->HasData()) ? pointIndex : 0);
  }
  for (; i < count; ++i)
    SendDoubleAt(names[i] ? std::string_view(names[i]) : std::string_view(), values[i], i);
}

// A place of -1 marks a value that comes on its own and not as part of a whole point.
void CIPCSrvDoc::SendDouble(std::string_view name, double v) { SendDoubleAt(name, v, -1); }

// Tries the quick path first and otherwise does all the work: listings, making missing signals in
// the binding pass, tying them to the graphs and storing the value.
void CIPCSrvDoc::SendDoubleAt(std::string_view name, double v, int place) {
  if (m_detached || !m_simIF) return;
  if (StoreValue(name, v, place)) return;
  // The full path may make or bind signals and change the run's facts: the next value reads
  // them anew, and after the binding pass the names are resolved anew.
  m_block.result = nullptr;
  m_pointFacts = PointFacts{};
  if (m_bindingPass) ForgetTargets();
  SessionStreamState& st = StreamState();
  // In a series of several levels each run has its own result set, so the run number comes from
  // the interface and not from counting turns.
  if (SweepOrMonteCarlo() && Dimensions() > 1) st.runNumber = m_simIF->GetRunIndex();
  CString n(name);
  if (ListingOpen()) {
    // Outside a series the value becomes a line of the open listing and no signal is involved. In
    // a series it becomes a vector such as "r1.i" for value "i" of device "r1" and goes on below.
    if (!SweepOrMonteCarlo()) {
      if (st.modelListOpen || st.modelPropOpen)
        AddModelValue(n, v);
      else
        AddDeviceValue(n, v);
      return;
    }
    // In a series the value is a vector of its own, named after the device.
    if (m_currentDevice) n = m_currentDevice->m_name + "." + n;
  }
  if (n == "0") return;
  CSimulationResult* r = Receiving();
  if (!r) return;
  const bool keepAll = KeepAll(r);
  const CString mapped = r->VectorToSignalName(n);
  TQVSignal* signal = r->FindSignalBySpiceName(mapped);
  if (m_bindingPass) {
    // Only a run that keeps everything makes a signal for an unknown vector. Otherwise the value
    // finds no signal and is passed on by name at the end.
    if (!signal && keepAll) {
      signal = m_simIF->CreateSignalForVector(r, mapped);
      if (signal) {
        signal->SetHasData(true);
        signal->SetRunNumber(m_simIF->GetRunIndex());
      }
    }
    if (signal) {
      if (signal->GetSourceName().empty()) signal->SetSourceName(mapped);
      CResultAnalysis* a = r->GetSimulation();
      if (!(a && m_simIF->GetOptions(a).useCircuitVariables)) signal->SetDisplay(true);
      signal->SetResult(r);
      if (m_project) {
        // Runs of a series with several levels have signals of their own that need a place in the
        // graphs, whether displayed or not. Elsewhere only a displayed signal is refreshed.
        if (SweepOrMonteCarlo() && Dimensions() > 1)
          m_project->Call(ProjectOp::PlaceSignalInGraphs, r, signal, false, false);
        else if (signal->display)
          m_project->Call(ProjectOp::RefreshSignalInGraphs, r, signal, false, false);
      }
    }
  }
  if (IsNoiseKind(m_analysisKind) && v > 0) v = std::sqrt(v);
  int index = 0;
  if (m_simIF->ComputesOpOverTime() || m_simIF->IsLiveRun())
    index = 0;
  else if (keepAll || (signal && signal->HasData()) || m_simIF->IsFreqSweepRun())
    index = st.pointIndex;
  if (signal)
    signal->SetRealAt(v, index);
  else
    r->SetValueBySpiceName(mapped, v, index);
}

// The complex counterpart of SendDoubleAt. It has no quick path, so each value is looked up by
// name.
void CIPCSrvDoc::SendComplex(const CString& n, double re, double im) {
  if (m_detached || !m_simIF) return;
  SessionStreamState& st = StreamState();
  CResultApp* resultApp = ResultsContext::Get().app;
  if ((SweepOrMonteCarlo() && Dimensions() > 1) || (resultApp && resultApp->IsNetworkAnalyzerRun()))
    st.runNumber = m_simIF->GetRunIndex();
  if (n == "0") return;
  CSimulationResult* r = Receiving();
  if (!r) return;
  // Noise results are real, so a complex value of such a kind is an error of the sender and is not
  // stored.
  if (IsNoiseKind(m_analysisKind)) {
    ZX_ASSERT(!"complex noise data");
    return;
  }
  const bool keepAll = KeepAll(r);
  const CString mapped = r->VectorToSignalName(n);
  TQVSignal* signal = r->FindSignalBySpiceName(mapped);
  if (m_bindingPass) {
    if (!signal && keepAll) {
      CResultAnalysis* a = r->GetSimulation();
      const SessionAnalysisOptions o = a ? m_simIF->GetOptions(a) : SessionAnalysisOptions{};
      signal = m_simIF->CreateSignalForVector(r, mapped);
      if (signal) {
        signal->SetComplex(true);
        signal->SetRunNumber(m_simIF->GetRunIndex());
        signal->SetHasData(true);
        TQVSignal* magnitude = nullptr;
        TQVSignal* phase = nullptr;
        CreateMagnitudePhaseSignals(*r, nullptr, mapped, mapped, mapped, o.bothViews,
                                    o.showMagnitude, o.inDecibels, o.showPhase, o.inDegrees, true,
                                    magnitude, phase, signal->GetExpression());
        // Unlike in SendDict, where both views start hidden, the magnitude made here is shown at
        // once and the phase waits until it is asked for.
        if (magnitude)
          magnitude->SetDisplay(true), magnitude->SetHasData(true), magnitude->SetResult(r);
        if (phase) phase->SetDisplay(false), phase->SetHasData(true), phase->SetResult(r);
      }
    }
    if (signal) {
      if (signal->GetSourceName().empty()) signal->SetSourceName(mapped);
      // What an analysis without circuit variables computes is shown as it stands: the table
      // of a pole-zero run lists each root in its real and imaginary parts.
      CResultAnalysis* a = r->GetSimulation();
      if (!(a && m_simIF->GetOptions(a).useCircuitVariables)) signal->SetDisplay(true);
      signal->SetResult(r);
      if (m_project)
        m_project->Call(SweepOrMonteCarlo() && Dimensions() > 1 ? ProjectOp::PlaceSignalInGraphs
                                                                : ProjectOp::RefreshSignalInGraphs,
                        r, signal, false, false);
    }
  }
  // The same slot rule as for real values, so the real and complex signals of a run stay aligned.
  int index = 0;
  if (m_simIF->ComputesOpOverTime() || m_simIF->IsLiveRun())
    index = 0;
  else if (keepAll || (signal && signal->HasData()) || m_simIF->IsFreqSweepRun())
    index = st.pointIndex;
  if (signal)
    signal->SetComplexAt(re, im, index);
  else
    r->SetComplexValue(mapped, re, im, index);
}

// Closes a point: it goes into the graphs first, then the instruments, schematics and views are
// refreshed from it. At the first point of an analysis it also ends the binding pass.
void CIPCSrvDoc::EndData() {
  if (m_detached || !m_simIF) return;
  m_block.result = nullptr;
  if (m_bindingPass) ForgetTargets();
  SessionStreamState& st = StreamState();
  CSimulationResult* r = Receiving();
  if (m_bindingPass && m_project) m_project->Call(ProjectOp::CheckResultSignals, r);
  // A block of event data has no analog values to show, and without a result set there is nothing
  // to refresh. Both still end the binding pass.
  if (st.eventDataOpen || !r) {
    if (st.eventDataOpen) SendEvtDataSuffix();
    m_bindingPass = false;
    return;
  }
  if (m_bindingPass) m_simIF->UpdateTemplatePlots(r);
  const SteadyFacts& f = SteadyOf(*r);
  // Copied out of the cached facts, which are cleared further down while these values are still
  // needed.
  const bool opOverTime = f.opOverTime, instrumentRun = f.instrumentRun;
  const bool finalPass = m_bindingPass || f.scalarSeries || f.live;
  const bool passivePartRun = f.passivePartRun, sweptSine = f.sweptSine;
  const bool bindingPass = m_bindingPass;
  auto call = [&](ProjectOp op) {
    if (m_project) m_project->Call(op, r);
  };
  if (m_project)
    m_project->Call(ProjectOp::AppendPointToGraphs, r, nullptr, false, bindingPass,
                    opOverTime ? 0 : st.pointIndex);
  const int k = m_analysisKind;
  if (InstrumentsTakeEveryBlock(k) || instrumentRun)
    call(ProjectOp::InstrumentsTakeValues);
  // A final pass puts each member's point into the graphs: in the binding pass, in a series
  // of an analysis that adds no run index of its own, and in a live run (whose signals keep
  // only their newest sample, so every block is one more point).
  if (!opOverTime && m_project) {
    m_project->Call(ProjectOp::UpdateGraphMarkers, r, nullptr, false, finalPass);
  }
  if (!passivePartRun) {
    call(ProjectOp::ShowResultInSchematics);
    call(ProjectOp::RefreshResultViews);
  } else {
    RefreshGraphViews(m_runSession, r, false, false);
  }
  if (bindingPass) call(ProjectOp::RebindGraphSignals);
  if (opOverTime) {
    call(ProjectOp::ShowResultInSchematics);
    if (m_project && m_project->AllSchematicsAccept()) {
      // Once all schematics accept the operating point, the instruments and graphs take it a last
      // time and the run is stopped.
      call(ProjectOp::InstrumentsTakeValues);
      call(ProjectOp::UpdateGraphMarkers);
      StopSimulation();
    }
  }
  // No instrument, no swept sine: SweptSineStep does nothing.
  if (bindingPass || sweptSine) SweptSineStep(r, bindingPass);
  // What the binding pass read is read again at the next point.
  if (bindingPass) m_steady = SteadyFacts{};
  m_bindingPass = false;
}

void CIPCSrvDoc::SendEvtDictPrefix() {
  // The node list is cleared only when a result set is there to receive the new event dictionary.
  if (Receiving()) m_eventNodes.clear();
}

// ---------------------------------------------------------------- free functions

CString GetVectorTarget(const CString& name) {
  // Four characters are the shortest name with something inside the brackets. "v(out)" gives "out"
  // and "i(v1)" gives "v1", while "v()" and a bare "out" come back unchanged.
  if (name.size() >= 4 && (StartsWith(name, "v(") || StartsWith(name, "V(") ||
                           StartsWith(name, "i(") || StartsWith(name, "I("))) {
    const std::size_t close = name.find(')');
    // The first closing bracket ends the target, and when there is none the rest of the name is
    // taken. For "v(out)" it stands at 5, so 3 characters are taken from position 2.
    return name.substr(2, close == std::string::npos ? std::string::npos : close - 2);
  }
  return name;
}

// Run number and kind change places in the call below, as ResultRunTitle expects the kind first.
CString GetResultTypeName(const CString& title, int runNumber, int kind) {
  return ResultRunTitle(title, kind, runNumber);
}

// Gives a calculated signal its title, result set and x axis. Without a sweep results document the
// signal is set up the same way, but this call puts it in no document.
void AttachDerivedSignal(CSessionSimIF& simIF, TQVSignal* signal, const CString& name,
                         CSimulationResult* result, TQVSignal* indexSignal) {
  if (!signal) return;
  signal->SetTitle(name);
  if (CSimResParent* doc = simIF.GetSweepResultsDoc()) doc->AddSignal(signal);
  signal->SetResult(result);
  signal->SetIndexSignal(indexSignal);
}

namespace {
// Parses a signal's text either against the result's own signals or into a data vector. The
// message setting counts for the first way only; the second shows none.
CVirtualExpression* ParseSignalText(CSimulationResult* result, CString& text, bool againstResult,
                                    bool showMessages) {
  if (againstResult) return CParser::ParseResultExpression(result, text, showMessages);
  // The typed null selects the constructor that takes a signal list, so the parser has the result
  // set to work with but no separate list.
  CParser parser(static_cast<const CTypedPtrArray<TQVSignal>*>(nullptr), result);
  return parser.ParseIntoDataVector(text, false);
}
}  // namespace

// Hands the parser to the signal code as a function pointer. Each new session calls this, which
// merely installs the same function again.
void InstallSignalTextParser() { SetSignalTextParser(&ParseSignalText); }

}  // namespace zantrax
