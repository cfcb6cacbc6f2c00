// The project simulation interface's decks and runs: control lines, the three deck layouts,
// run preparation and the engine calls.
#include <chrono>

#include "ControlCalls.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/results/DigitalSimResDoc.h"

namespace zantrax {
namespace {

namespace calls = control_calls;
using platform::automation::Control;

// Asked by PrepareRun when a live session exists; answering Yes stops that session before the new
// run is prepared, No leaves everything as it was.
constexpr std::string_view kRunLiveQuestion =
    "There may be another run in session.  Only one simulation run at a time is allowed.\nIf "
    "there's still an "
    "active 'simulation in progress' window, then you canclose it using the 'Close' item in the "
    "File menu.\n\nDo "
    "you want to run this simulation anyway?";
constexpr std::string_view kAnalysisLiveQuestion =
    "There may be another run in session.  Only one simulation run at a time is allowed.\nIf a "
    "previous simulation "
    "crashed, the follow these instructions to kill the dead Spice3 process.\nFirst, depress the "
    "keys "
    "ctrl-alt-del.\nThis will bring you to a window which will allow you to view processes.\nThen, "
    "kill the process "
    "named Spice3.\nIf there's still an active 'Simulation Progress' window, then select the stop "
    "simulation "
    "button, then close it\n\nDo you want to run this simulation anyway?";
constexpr std::string_view kRunOnTheStack =
    "A simulation is running.  Stop it, or let it end, before starting another one.";

// Engine runs under way in this process: a run started from inside one (a Run pressed while its
// points come in) cannot be made by the engine and would take over the running one's session.
int g_engineRuns = 0;

// Raises the count for as long as it lives, so that each way out of a run, early returns included,
// lowers it again. It can't be copied, because a copy would lower the count a second time for one
// raise.
struct EngineRunMark {
  EngineRunMark() { ++g_engineRuns; }
  ~EngineRunMark() { --g_engineRuns; }
  EngineRunMark(const EngineRunMark&) = delete;
  EngineRunMark& operator=(const EngineRunMark&) = delete;
};

// True, after saying so, when a run is under way.
bool RunUnderWay() {
  if (g_engineRuns == 0) return false;
  platform::ShowMessage(kRunOnTheStack, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
  return true;
}

// A Yes here means abort: both preparations then return false and no engine call follows.
constexpr std::string_view kInstrumentProblems =
    "Problems with instruments were reported.  Do you wish to abort the simulation";
constexpr std::string_view kNoACSource =
    "AC sweep (or other ac analysis) is specified, but no voltage or current source has been "
    "specified as an AC "
    "source for the simulation.  Please double click on the AC source and check its 'Use AC' "
    "property and set its AC "
    "magnitude to a non-zero value.";

bool AskYes(std::string_view text) {
  return platform::ShowMessage(text, "Warning", platform::Buttons::YesNo,
                               platform::Icon::Warning) == platform::Answer::Yes;
}

// Pairs of option keyword and control method. HandConverterOptions walks the table, so a new
// converter option needs only a new row here.
constexpr std::string_view kConverterSetters[][2] = {
    {"qv_daOutLow", "SetDAoutLow"}, {"qv_daOutHigh", "SetDAoutHigh"}, {"qv_daOutX", "SetDAoutX"},
    {"qv_adInLow", "SetADinLow"},   {"qv_adInHigh", "SetADinHigh"},   {"qv_adTLH", "SetADtlh"},
    {"qv_adTHL", "SetADthl"},       {"qv_daTLH", "SetDAtlh"},         {"qv_daTHL", "SetDAthl"},
};

// The control's wiring report on the circuit it has selected. The run goes on whatever it
// says: a dangling pin or a pin-type conflict misleads, but does not stop the engine.
void ShowWiringReport(Control* control) {
  const CString report = calls::Text("DoOnSimulationCheckForWiringErrors", control);
  if (!report.empty())
    platform::ShowMessage(report, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace

// ---------------------------------------------------------------- pieces

CString CSimIF::AnswersOf(std::string_view method) {
  // The answers are joined in schematic order with nothing put between them, so any separator has
  // to come from the control's own text. Without a project the result is empty.
  CString joined;
  if (!m_project) return joined;
  for (int i = 0; i < m_project->GetSchematicCount(); ++i)
    if (SimIfSchematic* s = m_project->GetSchematic(i))
      joined += calls::Text(method, s->GetControl());
  return joined;
}

// All schematics share one .IC line. When none of them answers, the result is empty rather than a
// bare ".IC", so callers can append it unconditionally.
CString CSimIF::ICLine() {
  const CString answers = AnswersOf("Get_IC_cmd");
  return answers.empty() ? CString() : ".IC " + answers + "\r\n";
}

CString CSimIF::NodesetLine() {
  const CString answers = AnswersOf("Get_Nodeset_cmd");
  return answers.empty() ? CString() : ".NODESET " + answers + "\r\n";
}

// A value the user gave wins over the option's default text. Every setter is called each time, so
// the control keeps no converter setting from an earlier run whose option has since been cleared.
void CSimIF::HandConverterOptions(Control* control) {
  for (const auto& [keyword, setter] : kConverterSetters) {
    const CValue* v = FindOption(keyword);
    const CString text = v && v->m_given ? v->m_text : GetOptionDefaultText(keyword);
    calls::Void(setter, control, std::string(text));
  }
}

// The control is told which circuit to work on by the schematic's title. Calls such as the deck
// body and the wiring report act on that selection, so this has to come before them.
void CSimIF::SelectCircuit(SimIfSchematic& schematic, Control* control) {
  calls::Void("SelectCircuit", control, std::string(schematic.GetTitle()));
}

// Asks the control for the circuit's part of the deck, without title, control lines or options.
// The circuit must already be selected. The flags travel as 16-bit integers because the control's
// automation methods are called with that type.
CString CSimIF::DeckBody(SimIfSchematic& schematic, Control* control, bool isDC, bool isAC) {
  const std::int16_t currents = GetGenerateCurrents() ? 1 : 0;
  const std::int16_t dc = isDC ? 1 : 0, ac = isAC ? 1 : 0, one = 1, zero = 0;
  // A schematic with a suffix uses a different control method, which takes the suffix first and
  // then the same flags in the same order; a change to one call must be made in the other.
  const CString suffix = schematic.GetSuffix();
  if (!suffix.empty())
    return calls::Text("GetDeckBodyUsingSuffix", control, std::string(suffix), one, currents, zero,
                       one, zero, dc, ac);
  return calls::Text("GetDeckBody", control, one, currents, zero, one, zero, dc, ac);
}

// ---------------------------------------------------------------- decks

CString CSimIF::GetControlLines() {
  // An enabled instrument transient takes over the whole set of control lines: no other analysis
  // is written, and the .IC and .NODESET lines are added whatever m_useIC and m_useNodeset say.
  if (m_instrumentTran->m_outputs.enabled)
    return m_instrumentTran->GetControlLine() + ICLine() + NodesetLine();
  CString out;
  auto add = [&](CSimulation* a) {
    if (a->m_outputs.enabled) out += a->GetControlLine();
  };
  // Called once after the operating point and once after the transient, so with both enabled and
  // m_useIC set the deck holds the .IC line twice.
  auto initialConditions = [&] {
    if (m_useIC) out += ICLine();
    if (m_useNodeset) out += NodesetLine();
  };
  add(m_op);
  if (m_op->m_outputs.enabled) initialConditions();
  // The order of this list is the order of the lines in the deck. The operating point stands
  // before it and the transient after it, because those two may bring initial conditions along.
  for (CSimulation* a : std::initializer_list<CSimulation*>{m_dc, m_dcSens, m_tf, m_ac, m_largeAC,
                                                            m_acSens, m_pz, m_disto[0], m_noise})
    add(a);
  add(m_tran);
  if (m_tran->m_outputs.enabled) initialConditions();
  add(m_fourier);
  for (CSimulation* a : std::initializer_list<CSimulation*>{m_show, m_showmod, m_stepTran, m_stepAC,
                                                            m_mcOp, m_mcAC, m_mcDC, m_mcTran})
    add(a);
  // With nothing enabled, the instrument transient's line is used although that analysis is
  // disabled, so that the deck isn't left without an analysis.
  if (out.empty()) out = m_instrumentTran->GetControlLine();
  return out;
}

// One line per file, with the name in quotes so that a path with spaces stays whole.
CString CSimIF::IncludeLines() const {
  CString out;
  if (m_project)
    for (const CString& include : m_project->GetIncludeFiles())
      out += ".include \"" + include + "\"\r\n";
  return out;
}

// Builds the full deck from the schematics as they are now, without starting a run or opening a
// session. The title has to come first, since Spice takes the first line of a deck as its title
// whatever it holds.
CString CSimIF::GetNetlist() {
  if (!m_project) return {};
  CString out = m_project->GetTitle() + "\r\n" + IncludeLines();
  CSimulation* current = m_project->GetCurrentAnalysis();
  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project->GetSchematic(i);
    if (!s) continue;
    // The body can only come from an open window's control, so a closed schematic is opened first.
    // If there is still no control, the schematic is left out and the others go on.
    if (!s->GetControl()) s->OpenWindow();
    Control* control = s->GetControl();
    if (!control) continue;
    SelectCircuit(*s, control);
    HandConverterOptions(control);
    // With no current analysis both flags are false, which gives the plain body.
    out += DeckBody(*s, control, current && current->IsDCAnalysis(),
                    current && current->IsACAnalysis());
  }
  out += m_project->GetInstrumentLines();
  out += GetControlLines();
  return out + "\r\n" + GetDeckOptionsLine() + ".end\r\n";
}

CString CSimIF::GetNetlistForDocument() {
  // The flag stays off after the call. Without this, GetControlLines would write the instrument
  // transient alone and leave out the analyses the user enabled.
  m_instrumentTran->m_outputs.enabled = false;
  return GetNetlist();
}

// Wraps a body in title, includes, the lines of all enabled analyses, options and .end. The title
// line is written even when empty; otherwise Spice would read the first include as the title.
CString CSimIF::BuildRunDeck(std::string_view body) {
  const CString title = m_project ? m_project->GetTitle() : CString();
  return title + "\r\n" + IncludeLines() + CString(body) + GetControlLines() + "\r\n" +
         GetDeckOptionsLine() + ".end\r\n";
}

// Like BuildRunDeck, but with the control line of the current analysis only, whatever else is
// enabled. Without a current analysis the deck has no control line.
CString CSimIF::BuildAnalysisDeck(std::string_view body) {
  CSimulation* a = m_project ? m_project->GetCurrentAnalysis() : nullptr;
  const CString title = m_project ? m_project->GetTitle() : CString();
  CString out = title + "\r\n" + IncludeLines() + CString(body);
  if (a) {
    const bool wasEnabled = a->m_outputs.enabled;
    // The analysis is switched on just while its lines are written, so that one the user has not
    // enabled can still be run alone. The old value is put back below; a return added in between
    // would leave it switched on.
    a->m_outputs.enabled = true;
    out += a->GetControlLine();
    out += m_scenarioLines;
    // Initial conditions go with transient and DC analyses. An AC analysis, for which both answers
    // are false, gets neither line.
    for (bool applies : {a->IsTransient(), a->IsDCAnalysis()}) {
      if (!applies) continue;
      if (m_useIC) out += ICLine();
      if (m_useNodeset) out += NodesetLine();
    }
    // The Fourier line needs the results of a transient, so it is added only behind one of the two
    // transients. DeckRepeatsOneAnalysis tests the same condition and has to change along with
    // this one.
    if ((a == m_tran || a == m_instrumentTran) && m_fourier->m_outputs.enabled)
      out += m_fourier->GetControlLine();
    a->m_outputs.enabled = wasEnabled;
  }
  return out + "\r\n" + GetDeckOptionsLine() + ".end\r\n";
}

// ---------------------------------------------------------------- preparation

bool CSimIF::AskAboutLiveSession(std::string_view text) {
  // True means the caller may go on. Without a live session there is nothing to ask about, so no
  // message appears.
  if (!m_app || !m_app->HasLiveSession()) return true;
  if (!AskYes(text)) return false;
  StopSimulation();
  return true;
}

void CSimIF::TakeUseDBFromAC() {
  // A parameter that is missing or not given counts as 0, so each run sets both flags afresh and
  // nothing carries over from the previous one.
  const CValue* db = m_ac->GetParamByName("use_DB");
  const CValue* degrees = m_ac->GetParamByName("use_Degrees");
  m_useDB = static_cast<std::int16_t>(db && db->m_given ? db->GetInteger() : 0);
  m_useDegrees = static_cast<std::int16_t>(degrees && degrees->m_given ? degrees->GetInteger() : 0);
}

// Adds a session and its display mark together. m_displaySessions runs parallel to m_sessions,
// index by index, so whatever adds or removes an entry in one must do the same in the other. The
// list owns the session; the returned pointer is only good until the session is removed.
CRunSession* CSimIF::NewRunSession(bool displayRun) {
  auto start = std::make_unique<RunStartTime>();
  start->seconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  m_sessions.push_back(std::make_unique<CRunSession>(std::move(start), this, false));
  m_displaySessions.push_back(displayRun);
  return m_sessions.back().get();
}

// An index outside the list gives null, so callers can probe without knowing the count.
CRunSession* CSimIF::GetSession(int index) const {
  if (index < 0 || index >= static_cast<int>(m_sessions.size())) return nullptr;
  return m_sessions[static_cast<std::size_t>(index)].get();
}

// Takes over ownership and marks the session as not belonging to a display run. Null is ignored,
// which keeps empty entries out of the list.
void CSimIF::AddRunSession(std::unique_ptr<CRunSession> session) {
  if (!session) return;
  m_sessions.push_back(std::move(session));
  m_displaySessions.push_back(false);
}

// Removes the session and its display mark at the same index. Null or an unknown pointer changes
// nothing. The session is destroyed here, so the caller's pointer is dead afterwards.
void CSimIF::DeleteRunSession(CRunSession* session) {
  for (std::size_t i = 0; i < m_sessions.size(); ++i) {
    if (!session || m_sessions[i].get() != session) continue;
    m_sessions.erase(m_sessions.begin() + static_cast<std::ptrdiff_t>(i));
    m_displaySessions.erase(m_displaySessions.begin() + static_cast<std::ptrdiff_t>(i));
    // The search ends at once, because the erase has shifted the later entries and freed the
    // session that the pointer names.
    return;
  }
}

// Opens one session for a whole series, for runs that are then made without a new session of their
// own. Null comes back only without a project, since OpenSessionForRun always appends a session.
CRunSession* CSimIF::OpenSeriesSession() {
  if (!m_project) return nullptr;
  // The templates must be taken before the new session is added; afterwards back() would be the
  // new, still empty one.
  if (!m_sessions.empty() && !m_displayRun) MakeTemplatesFromSession(m_sessions.back().get());
  DeleteDisplaySessions();
  OpenSessionForRun(false, true);
  return m_sessions.back().get();
}

// Needs a project; the callers check for it. The session is added first, then each circuit is
// selected and, with mapAll, its map is generated anew.
void CSimIF::OpenSessionForRun(bool displayRun, bool mapAll) {
  NewRunSession(displayRun);
  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project->GetSchematic(i);
    if (!s) continue;
    if (!s->GetControl()) s->OpenWindow();
    Control* control = s->GetControl();
    if (!control) continue;
    SelectCircuit(*s, control);
    if (mapAll) calls::Void("GenerateMap", control);
  }
}

// Readies a run of all enabled analyses: asks about a live session, prepares the circuits, sets
// the instrument step, renews the session and collects the body text. False means that the caller
// must not call the engine. A runIndex of 0 or below starts something new; higher ones continue a
// series in the session already open.
bool CSimIF::PrepareRun(int runIndex, bool skipPreparation, bool newSession, bool instrumentRun) {
  m_runIndices.fill(-1);
  if (!AskAboutLiveSession(kRunLiveQuestion)) return false;
  if (m_app) m_app->runAbort = false;
  TakeUseDBFromAC();
  if (!m_project) return false;
  m_project->GatherRunFlags();
  Control* lastControl = nullptr;
  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project->GetSchematic(i);
    if (!s) continue;
    if (!s->GetControl()) s->OpenWindow();
    Control* control = s->GetControl();
    if (!control) continue;
    // The control of the last usable schematic is kept, because the frequency question further
    // down is put to a single control.
    lastControl = control;
    SelectCircuit(*s, control);
    HandConverterOptions(control);
    if (!skipPreparation) {
      calls::Void("PrepareForSimulation", control);
      ShowWiringReport(control);
      m_project->RefreshSchematics();
    }
  }
  if (m_app) m_app->runAbort = false;
  // Only a plain instrument run chooses its own time step here. The four special runs named in the
  // condition keep the settings they came with.
  if (instrumentRun && !m_smallSignalNARun && !m_steppedNARun && !m_distortionMeterRun &&
      !m_plotterRun) {
    // A ceiling set by the user or by the checks is the one the run keeps to; the sources
    // choose it only while none has been set.
    if (!m_autoStepCeiling && m_stepCeiling > 0) {
      m_instrumentStep = m_stepCeiling;
    } else if (m_stepFromFrequency) {
      // The step is a hundredth of the period of the highest source frequency: 1000 Hz gives a
      // period of 0.001 s and a step of 1E-05 s. A frequency of 0 would divide by zero, so it gets
      // the same 0.001 s period as 1000 Hz.
      const double f = calls::R8("GetMaxFrequency", lastControl);
      const double period = f == 0 ? 0.001 : 1.0 / f;
      m_instrumentStep = 0.01 * period;
    }
    m_instrumentTran->m_outputs.enabled = true;
    m_instrumentTran->SetParamByKeyword("tstop", "-1");
    m_instrumentTran->SetParamByKeyword("tstart", "-1");
    m_instrumentTran->SetParamByKeyword("tstep", "1e-3");
    CString step;
    // Parameters are held as text, so the step is written out in exponent form; 0.00001 becomes
    // "1.000E-05".
    step.Format("%6.3E", m_instrumentStep);
    m_instrumentTran->SetParamByKeyword("tmax", step);
  } else if (m_displayRun) {
    m_op->m_outputs.enabled = true;
  }
  // Leaving here is still cheap: no session has been deleted or opened yet, so the earlier results
  // stay as they are.
  if (m_app && m_app->runAbort) return false;
  if (!m_sessions.empty() && runIndex == 0 && !m_displayRun) {
    // Has to run before OpenSessionForRun, while back() is still the previous run's session.
    // Display runs don't get here, so they leave the templates as the last real run made them.
    MakeTemplatesFromSession(m_sessions.back().get());
    // The digital signals of the latest transient run come up the same way in this one.
    if (CResultProject* project = m_project->GetResultProject())
      if (CDigSimResTemplate* digital = project->GetDigitalTemplate())
        digital->SaveFromProject(*project);
  }
  DeleteDisplaySessions();
  // Runs with a positive index add to the session that the first run of the series opened. The
  // maps are left alone only when preparation is skipped and the index is negative; index 0 always
  // renews them.
  if (runIndex <= 0 && newSession)
    OpenSessionForRun(m_displayRun, !(skipPreparation && runIndex != 0));
  m_project->CheckDuplicateNetNames();
  if (m_app) m_app->simulatedProject = m_project;
  // A project without schematics skips this block, so the netlist text that RunSimulation put into
  // DeckText reaches the engine unchanged.
  if (m_project->GetSchematicCount() > 0) {
    CString& body = m_project->BodyText();
    CString& deck = m_project->DeckText();
    body.clear();
    deck = m_project->GetTitle() + "\r\n";
    for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
      SimIfSchematic* s = m_project->GetSchematic(i);
      Control* control = s ? s->GetControl() : nullptr;
      if (!control) continue;
      SelectCircuit(*s, control);
      // The checks belong to the start of a series; they aren't repeated for its later runs.
      if (runIndex <= 0) CheckAnalyses(runIndex, control);
      // The deck serves all enabled analyses at once, so the body is asked for without the DC and
      // AC flags, whichever analysis is current.
      body += DeckBody(*s, control, false, false);
      if (m_app) m_app->DoIdleWork();
    }
    // The question appears only when the instruments report a problem, and Yes is the answer that
    // stops the run.
    if (m_project->InstrumentsReportProblems() && AskYes(kInstrumentProblems)) return false;
    body += m_project->GetInstrumentLines();
    // This is title and body only. RunSimulation and RunPreparedDeck build the complete deck again
    // from BodyText, adding includes, control lines and options.
    deck += body;
  }
  if (m_app) m_app->pendingProject = nullptr;
  return true;
}

// The counterpart of PrepareRun for the current analysis alone. It returns false without a current
// analysis, when the user declines, or when an abort is flagged during preparation; the caller
// must then make no engine call.
bool CSimIF::PrepareAnalysisRun(bool skipPreparation, bool newSession) {
  CSimulation* current = m_project ? m_project->GetCurrentAnalysis() : nullptr;
  if (!current) return false;
  if (!AskAboutLiveSession(kAnalysisLiveQuestion)) return false;
  // For this kind the project gets the maximum step both as a number and as the text it was
  // entered in. Without the parameter the project's step settings stay as they are.
  if (current->GetKind() == 3) {
    if (const CValue* tmax = current->GetParamByName("tmax"))
      m_project->SetStepParameters(tmax->GetDouble(), tmax->m_text);
  }
  if (m_app) m_app->runAbort = false;
  TakeUseDBFromAC();
  // This check only warns. A missing AC source doesn't stop the run, because the message is shown
  // and preparation goes on.
  if (current->IsACAnalysis() && !skipPreparation && !(m_app && m_app->SuppressesACSourceCheck())) {
    bool found = false;
    // A schematic whose window is not open yet is asked once it is: its source counts.
    for (int i = 0; i < m_project->GetSchematicCount() && !found; ++i)
      if (SimIfSchematic* s = m_project->GetSchematic(i)) {
        if (!s->GetControl()) s->OpenWindow();
        // The control is tested again because opening the window may not have produced one. The
        // loop ends at the first schematic that has a source; one is enough for the whole project.
        found = s->GetControl() &&
                platform::automation::CallI2(
                    s->GetControl(), calls::IdOf("CheckForNonzeroACSource"), std::int16_t{0}) != 0;
      }
    // The small-signal runs of the network analyzer and the frequency plotter bring their own.
    if (!found && !m_smallSignalNARun && !m_smallSignalSweepRun)
      platform::ShowMessage(kNoACSource, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
  }
  for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
    SimIfSchematic* s = m_project->GetSchematic(i);
    if (!s) continue;
    if (!s->GetControl()) s->OpenWindow();
    Control* control = s->GetControl();
    if (!control) continue;
    SelectCircuit(*s, control);
    HandConverterOptions(control);
    if (!skipPreparation) {
      calls::Void("PrepareForSimulation", control);
      ShowWiringReport(control);
      m_project->RefreshSchematics();
      s->RefreshNodeList();
    }
  }
  m_project->CheckDuplicateNetNames();
  // An abort raised while the circuits were being prepared ends the run here, before any session
  // is deleted or replaced.
  if (m_app && m_app->runAbort) return false;
  if (newSession && !m_sessions.empty() && !m_displayRun)
    MakeTemplatesFromSession(m_sessions.back().get());
  DeleteDisplaySessions();
  // Without newSession the results go on in the session already there, as in a series; display
  // sessions have been removed in either case.
  if (newSession) OpenSessionForRun(m_displayRun, true);
  if (m_app) m_app->simulatedProject = m_project;
  // A project without a title borrows the first schematic title that isn't empty, and keeps it.
  // This must happen before the decks are written, because their first line is the project's
  // title.
  if (m_project->GetTitle().empty()) {
    for (int i = 0; i < m_project->GetSchematicCount(); ++i) {
      SimIfSchematic* s = m_project->GetSchematic(i);
      if (s && !s->GetTitle().empty()) {
        m_project->SetTitle(s->GetTitle());
        break;
      }
    }
  }
  m_project->DeckText() = m_project->GetTitle() + "\r\n";
  m_project->BodyText().clear();
  for (int i = 0; i < m_project->GetSchematicCount(); ++i)
    if (SimIfSchematic* s = m_project->GetSchematic(i)) AddAnalysisBody(*s);
  if (m_project->InstrumentsReportProblems() && AskYes(kInstrumentProblems)) return false;
  m_project->BodyText() += m_project->GetInstrumentLines();
  m_project->DeckText() += m_project->BodyText();
  if (m_app) m_app->pendingProject = nullptr;
  return true;
}

// Checks the current analysis against the circuit, then appends that circuit's body to the
// project's body text. Nothing is added without a control or a current analysis.
void CSimIF::AddAnalysisBody(SimIfSchematic& schematic) {
  if (!schematic.GetControl()) schematic.OpenWindow();
  Control* control = schematic.GetControl();
  CSimulation* current = m_project ? m_project->GetCurrentAnalysis() : nullptr;
  if (!control || !current) return;
  SelectCircuit(schematic, control);
  CheckAnalysisCircuit(*current, control);
  m_project->BodyText() += AnalysisBodyOf(schematic);
}

CString CSimIF::AnalysisBodyOf(SimIfSchematic& schematic) {
  if (!schematic.GetControl()) schematic.OpenWindow();
  Control* control = schematic.GetControl();
  CSimulation* current = m_project ? m_project->GetCurrentAnalysis() : nullptr;
  if (!control || !current) return {};
  // Selected again although AddAnalysisBody has just done so, so that this method also works when
  // called alone.
  SelectCircuit(schematic, control);
  // Analyses that use a transient operating point get a body without transients. It comes from a
  // separate control method that takes no DC or AC flags.
  if (current->UsesTransientOP()) {
    const std::int16_t currents = GetGenerateCurrents() ? 1 : 0, one = 1, zero = 0;
    return calls::Text("GetDeckBodyNoTransients", control, one, currents, zero, one, zero);
  }
  return DeckBody(schematic, control, current->IsDCAnalysis(), current->IsACAnalysis());
}

// ---------------------------------------------------------------- runs

char CSimIF::WideForSingleAnalysis() const {
  // A single analysis also asks for wide data when only the currents are wanted, whereas
  // RunSimulation passes the extra-signals setting alone.
  return (m_outputs.generateWideData || m_outputs.generateCurrents) ? 1 : 0;
}

// The value -1 stands for no current analysis.
int CSimIF::RunningKind() const {
  const CSimulation* current = m_project ? m_project->GetCurrentAnalysis() : nullptr;
  return current ? current->GetKind() : -1;
}

// The way into the engine for every new run. The mark goes up first, so that a run requested while
// this one delivers its points is refused by RunUnderWay. Without an engine the answer stays 0 and
// no start or end is announced.
void CSimIF::CallEngine(char wide, const CString& deck) {
  const EngineRunMark mark;
  m_engineAnswer = 0;
  if (!m_engine) return;
  if (m_app) m_app->EngineRunStarts();
  // Kept for ResumeRun, which has to continue a paused run with the same setting.
  m_runWide = wide;
  // The first argument is 0 for a new run; ResumeRun passes 1 to continue one.
  m_engineAnswer = m_engine->RunSimulation(0, static_cast<char>(m_outputs.generateDeepData), wide,
                                           deck.c_str());
  if (m_app) m_app->EngineRunEnded(m_engineAnswer != 0, RunningKind());
}

// Runs all enabled analyses in one engine call. The live session begins only after PrepareRun has
// succeeded, since that step may first have to stop the previous one.
void CSimIF::RunSimulation(int runIndex, bool newSession, bool instrumentRun) {
  if (!m_project || RunUnderWay()) return;
  const RunReport report(m_app);
  if (m_project->IsNetlistProject()) {
    m_project->DeckText() = m_project->TakeNetlistText();
    PrepareResultSignals();
  } else {
    m_project->DeckText().clear();
  }
  if (m_project->HasLogWindow() && newSession) m_project->ClearLog("New Simulation");
  // Display runs skip this because RunDisplayOperatingPoint has already handed the byte over and
  // cleared its own copy.
  if (!m_displayRun && m_app) m_app->carriedByte = m_carriedByte;
  m_opAsTransientRun = m_op->m_outputs.enabled && !instrumentRun && m_op->UsesTransientOP();
  if (!PrepareRun(runIndex, false, newSession, instrumentRun)) return;
  if (m_app && m_app->AllowsEngineRuns()) {
    m_app->BeginLiveSession(*this);
    m_app->lastRunInterface = this;
  }
  CString deck = m_project->DeckText();
  if (m_project->GetSchematicCount() > 0) {
    deck = BuildRunDeck(m_project->BodyText());
    m_project->DeckText() = deck;
  }
  if (m_app) m_app->ShowRunningState();
  m_project->PrepareDisplays(true);
  CallEngine(static_cast<char>(m_outputs.generateWideData), deck);
  // State 1 is a paused run. It returns with the live session still open, so that ResumeRun can
  // continue it.
  if (m_project->GetRunState() == 1) return;
  if (m_app && m_app->HasLiveSession() && m_project->GetRunState() != 2) m_app->EndLiveSession();
  // A session that saw its run's end lets go of the project too; otherwise the project stays
  // the session's and refuses to be saved or edited after the run.
  if (m_app && m_project->GetRunState() != 2) m_app->ReleaseEndedSession();
}

// Runs the current analysis alone, whether or not it is enabled. The live session and run state
// are left as the engine leaves them; RunEnabledSimulations reads that state afterwards to detect
// a pause.
void CSimIF::RunCurrentAnalysis(bool newSession) {
  if (!m_project || RunUnderWay()) return;
  const RunReport report(m_app);
  if (!m_project->IsNetlistProject()) m_project->DeckText().clear();
  if (!m_displayRun && m_app) m_app->carriedByte = m_carriedByte;
  CSimulation* current = m_project->GetCurrentAnalysis();
  m_opAsTransientRun = current && current->GetKind() == 0 && current->UsesTransientOP();
  if (!PrepareAnalysisRun(false, newSession)) return;
  const char wide = WideForSingleAnalysis();
  if (m_app && m_app->AllowsEngineRuns()) {
    m_app->BeginLiveSession(*this);
    m_app->lastRunInterface = this;
  }
  CString deck = m_project->DeckText();
  if (m_project->GetSchematicCount() > 0) deck = BuildAnalysisDeck(m_project->BodyText());
  // A deck of blanks and line ends alone is no run; a deck to run keeps its last line end.
  if (platform::Trim(deck).empty()) return;
  m_project->DeckText() = deck;
  if (m_app) m_app->ShowRunningState();
  m_project->SetRunState(4);
  m_project->PrepareDisplays(true);
  if (m_project->HasLogWindow() && newSession) m_project->ClearLog("New Simulation");
  CallEngine(wide, deck);
}

// Runs the current analysis on a body supplied by the caller. Preparation still checks the
// circuits and handles the session, but the body text it gathers is not what goes to the engine.
// Without schematics the supplied text is the whole deck.
void CSimIF::RunAnalysisWithBody(std::string_view body, bool newSession) {
  if (!m_project || RunUnderWay()) return;
  const RunReport report(m_app);
  if (!m_displayRun && m_app) m_app->carriedByte = m_carriedByte;
  CSimulation* current = m_project->GetCurrentAnalysis();
  m_opAsTransientRun = current && current->GetKind() == 0 && current->UsesTransientOP();
  if (!PrepareAnalysisRun(false, newSession)) return;
  const char wide = WideForSingleAnalysis();
  if (m_app && m_app->AllowsEngineRuns()) {
    m_app->BeginLiveSession(*this);
    m_app->lastRunInterface = this;
  }
  const CString deck = m_project->GetSchematicCount() > 0 ? BuildAnalysisDeck(body) : CString(body);
  m_project->DeckText() = deck;
  if (m_app) m_app->ShowRunningState();
  m_project->SetRunState(4);
  if (m_project->HasLogWindow() && newSession) m_project->ClearLog("New Simulation");
  CallEngine(wide, deck);
}

void CSimIF::RunPreparedDeck(int runIndex, bool instrumentRun) {
  if (!m_project || RunUnderWay()) return;
  const RunReport report(m_app);
  m_project->DeckText().clear();
  if (!m_displayRun && m_app) m_app->carriedByte = m_carriedByte;
  // An instrument run skips the circuit preparation but opens a new session; any other run is
  // prepared as a single analysis and, inside a sweep, stays in the session already open.
  const bool prepared = instrumentRun ? PrepareRun(runIndex, true, true, true)
                                      : PrepareAnalysisRun(false, !m_sweepRun);
  if (!prepared) return;
  const char wide = WideForSingleAnalysis();
  if (m_app && m_app->AllowsEngineRuns()) {
    m_app->BeginLiveSession(*this);
    m_app->lastRunInterface = this;
  }
  // This deck carries the lines of all enabled analyses, even when the preparation was that for a
  // single one.
  const CString deck = BuildRunDeck(m_project->BodyText());
  m_project->DeckText() = deck;
  m_project->PrepareDisplays(true);
  CallEngine(wide, deck);
  // A paused run is marked and keeps its live session; any other outcome ends the session below.
  if (m_project->GetRunState() == 1) {
    m_project->MarkPaused();
    return;
  }
  if (m_app && m_app->HasLiveSession()) m_app->EndLiveSession();
}

// Works through the listed analyses one at a time: for each, its plain run, then its sweep, then
// its Monte Carlo series. The three switches are independent, so an analysis with only enableSweep
// set gets no plain run.
void CSimIF::RunEnabledSimulations() {
  if (!m_project || RunUnderWay()) return;
  const RunReport report(m_app);
  CSimulation* remembered = m_project->GetCurrentAnalysis();
  m_project->DeckText().clear();
  if (!m_displayRun && m_app) m_app->carriedByte = m_carriedByte;
  m_instrumentTran->m_outputs.enabled = false;
  m_batchTexts.clear();
  if (m_project->HasLogWindow()) m_project->ClearLog("");
  // The loop uses a copy, so a change to m_listed while a run is under way can't invalidate the
  // iteration.
  const std::vector<CSimulation*> listed = m_listed;
  for (CSimulation* a : listed) {
    m_project->SetCurrentAnalysis(a);
    if (a->m_outputs.enabled) {
      m_project->BodyText().clear();
      // In these calls the second argument picks the display (0 graph, 4 table, 6 3D graph) and
      // the third the run it serves (1 plain, 2 sweep, 3 Monte Carlo).
      if (a->m_outputs.DisplayGraph) m_project->PrepareGraph(a->GetKind(), 0, 1);
      if (a->m_outputs.DisplayTable) m_project->PrepareGraph(a->GetKind(), 4, 1);
      if (m_app) m_app->ShowRunningState();
      m_project->SetRunState(4);
      // Saved before the run and put back after it, paused or not, so the run can't change the
      // user's choice.
      const std::uint8_t keepAll = a->m_outputs.KeepAllPlotsSweep;
      // A self-running analysis does its work inside GetControlLine, so the call is made for its
      // effect and the text is dropped.
      if (a->IsSelfRunning())
        (void)a->GetControlLine();
      else
        RunCurrentAnalysis(!m_sweepRun);
      const bool paused = m_project->GetRunState() == 1;
      if (paused) m_project->MarkPaused();
      a->m_outputs.KeepAllPlotsSweep = keepAll;
      if (paused) return;
    }
    if (a->m_outputs.enableSweep) {
      // The sweep's graphs and table, as the tests panel's sweep run prepares them.
      if (a->m_outputs.DisplayGraphSweep) m_project->PrepareGraph(a->GetKind(), 0, 2);
      if (a->m_outputs.DisplayTableSweep) m_project->PrepareGraph(a->GetKind(), 4, 2);
      if (a->m_outputs.DisplayGraphSweep3D) m_project->PrepareGraph(a->GetKind(), 6, 2);
      a->RunSweep(*m_project, 3);
      // A paused sweep keeps its analysis current for the Go that continues it.
      if (m_project->GetRunState() == 1) return;
    }
    if (a->m_outputs.enableMC) {
      if (a->m_outputs.DisplayGraphMC) m_project->PrepareGraph(a->GetKind(), 0, 3);
      if (a->m_outputs.DisplayTableMC) m_project->PrepareGraph(a->GetKind(), 4, 3);
      a->RunMonteCarlo(*m_project, 3);
      // A paused series keeps its analysis current for the Go that continues it.
      if (m_project->GetRunState() == 1) return;
    }
  }
  if (m_app && !m_app->HasLiveSession()) m_app->ShowIdleState();
  // Reached only when nothing paused; a pause returns earlier and leaves the paused analysis
  // current.
  m_project->SetCurrentAnalysis(remembered);
}

// Makes an operating point run for showing values on the schematic. The index -1 opens a session
// marked as display and leaves the templates untouched, and later runs delete such sessions again.
void CSimIF::RunDisplayOperatingPoint() {
  if (m_displayRunGuard) return;
  if (m_app) {
    m_app->pendingNetworkAnalysis = false;
    m_app->carriedByte = m_carriedByte;
  }
  // Set before the run starts, so a repeated request that arrives while it is under way returns at
  // once.
  m_displayRunGuard = true;
  m_carriedByte = 0;
  m_displayRun = true;
  RunSimulation(-1, true, false);
  m_displayRun = false;
  if (m_project && m_project->GetSchematicCount() > 0) {
    SimIfSchematic* first = m_project->GetSchematic(0);
    if (Control* control = first ? first->GetControl() : nullptr) {
      calls::Void("SetDirtyCktState", control, std::int16_t{0});
      calls::Void("SetDirtyOpState", control, std::int16_t{0});
      // The branch current state is cleared only if currents are shown; otherwise it stays dirty.
      if (calls::I2("GetShowBranchCurrents", control))
        calls::Void("SetDirtyOpCurrentState", control, std::int16_t{0});
    }
  }
}

// Stops the live session first and then the engine. Either may be absent, so this can be called
// with nothing running.
void CSimIF::StopSimulation() {
  if (m_app && m_app->HasLiveSession()) m_app->StopLiveSession();
  if (m_engine) m_engine->Stop();
}

// Prepares the same plain-run displays as RunEnabledSimulations, without running anything. Each
// analysis is made current for its turn, and the former one is restored at the end.
void CSimIF::PrepareEnabledGraphs() {
  if (!m_project) return;
  CSimulation* remembered = m_project->GetCurrentAnalysis();
  for (CSimulation* a : m_listed) {
    if (!a->m_outputs.enabled) continue;
    m_project->SetCurrentAnalysis(a);
    if (a->m_outputs.DisplayGraph) m_project->PrepareGraph(a->GetKind(), 0, 1);
    if (a->m_outputs.DisplayTable) m_project->PrepareGraph(a->GetKind(), 4, 1);
  }
  m_project->SetCurrentAnalysis(remembered);
}

// Continues a paused run when deck is null, or starts a live run from the given deck. The mark
// lasts until the method returns, so new runs are also refused while a shared series takes its run
// back.
void CSimIF::ResumeRun(const char* deck) {
  if (RunUnderWay()) return;
  const RunReport report(m_app);
  const EngineRunMark mark;
  if (m_app) m_app->LiveSessionResumes();
  if (m_engine) {
    if (m_app) m_app->EngineRunStarts();
    // A paused run goes on as it started (a single analysis of a series with the extra
    // signals or the currents); a live run started here anew takes the extra-signals setting.
    if (deck) m_runWide = static_cast<char>(m_outputs.generateWideData);
    m_engineAnswer = m_engine->RunSimulation(1, static_cast<char>(m_outputs.generateDeepData),
                                             m_runWide, deck);
    if (m_app) m_app->EngineRunEnded(m_engineAnswer != 0, RunningKind());
  }
  // A series the engine runs as one run keeps the run it paused in again.
  if (m_sharedSeries && m_project) m_sharedSeries->SharedRunReturned(*m_project);
}

void CSimIF::BeginSharedSeriesRun() {
  if (m_sharedSeries && m_project) m_sharedSeries->BeginSharedRun(*m_project);
}

// False only for a transient with Fourier enabled, since BuildAnalysisDeck then writes a second
// line. An AC analysis still gives true with Fourier enabled, because its deck leaves that line
// out.
bool CSimIF::DeckRepeatsOneAnalysis(const CSimulation& analysis) const {
  const bool transient = &analysis == m_tran || &analysis == m_instrumentTran;
  return !(transient && m_fourier->m_outputs.enabled);
}

void CSimIF::SetBreakpoint(double time, int flag) {
  if (m_engine) m_engine->SetBreakpoint(time, flag);
}

// Tests the same three switches that RunEnabledSimulations acts on, so false means that such a
// batch would run nothing.
bool CSimIF::HasEnabledRuns() const {
  for (const CSimulation* a : m_listed)
    if (a->m_outputs.enabled || a->m_outputs.enableSweep || a->m_outputs.enableMC) return true;
  return false;
}

}  // namespace zantrax
