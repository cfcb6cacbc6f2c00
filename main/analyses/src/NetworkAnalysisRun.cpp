// The network analysis's run sequence: one small-signal AC run per excitation of its ports,
// each with a netlist of its own made of the circuit's deck body, a unit AC source at the
// excited port and, for a two-port, a zero-volt measuring source in series with 1 micro-ohm
// shorting the other port. The runs report into one results document, which the engine
// session turns into the network parameters after the last run.
//
// Each source the sequence writes into a netlist stands there once: the body leaves out every
// part that gives a port, and a two-port's body every voltage source across either port,
// since the sequence drives and measures the ports itself and the engine refuses an element
// named twice.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ControlCalls.h"
#include "common/ControlLines.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/RunSession.h"

namespace zantrax {
namespace {

namespace calls = control_calls;
using platform::automation::Control;

// Parameter ids.
constexpr int kPos1 = 1, kRef1 = 2, kPos2 = 3, kRef2 = 4, kUse2 = 15, kMode = 19, kSource1 = 22,
              kSource2 = 23, kUseSource1 = 24, kUseSource2 = 25;
// The kind of the sequence's results document: the network analysis's own.
constexpr int kNetworkKind = 28;

constexpr const char* kNotInCircuit =
    "The network analyzer's port %d names '%s', which is not in the circuit.";

std::string TextOf(const CSimulation& a, int id) {
  const CValue* v = a.GetParamByID(id);
  return v ? std::string(v->m_text) : std::string();
}

bool ReadsTrue(const CSimulation& a, int id) {
  const CValue* v = a.GetParamByID(id);
  return v && v->GetFlag();
}

void SetText(CSimulation& a, int id, std::string_view text) {
  if (CValue* v = a.GetParamByID(id)) v->SetText(text);
}

std::string Format(const char* format, auto... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, format, args...);
  return out;
}

// The body without the element lines of the named parts: a line whose first word is one of
// the names (any case), and the "+" continuation lines after it.
std::string WithoutElements(const std::string& body, const std::vector<std::string>& names) {
  std::string out;
  bool dropping = false;
  for (std::size_t at = 0; at < body.size();) {
    std::size_t end = body.find('\n', at);
    end = end == std::string::npos ? body.size() : end + 1;
    const std::string_view line(body.data() + at, end - at);
    at = end;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '+' && dropping) continue;
    dropping = false;
    if (first != std::string_view::npos) {
      const std::size_t last = line.find_first_of(" \t\r\n", first);
      const std::string_view word = line.substr(first, last - first);
      for (const std::string& name : names)
        if (!name.empty() && platform::IEquals(word, name)) dropping = true;
    }
    if (!dropping) out += line;
  }
  return out;
}

// A port as the sequence uses it: its two nodes and, when a part gives it, that part's name.
struct Port {
  bool byPart = false;
  std::string name, positive, reference;
};

}  // namespace

CString CNetworkAnalysis::GetControlLine() {
  if (networkRunGuard) return common::NetworkAnalysisAcLine(Lines());
  networkRunGuard = true;
  RunSequence();
  return {};
}

void CNetworkAnalysis::RunSequence() {
  // Whatever happens below, the sequence is over when this returns.
  struct SequenceEnd {
    SimIfApp* app = nullptr;
    ~SequenceEnd() {
      if (app) app->SetNetworkAnalysisActive(false);
      networkRunGuard = false;
    }
  } sequenceEnd;
  CSimIF* simIF = dynamic_cast<CSimIF*>(owner);
  SimIfProject* project = simIF ? simIF->GetSimIfProject() : nullptr;
  if (!project) return;
  SimIfApp* app = simIF->GetSimIfApp();
  sequenceEnd.app = app;
  // 1. A run of this project still open in the engine ends first.
  if (app && app->HasLiveSession() && app->simulatedProject == project) simIF->StopSimulation();
  // 2, 3.
  const bool twoPort = ReadsTrue(*this, kUse2);
  const std::string mode = platform::AsciiLower(TextOf(*this, kMode));
  SetText(*this, kMode, mode);
  if (mode.find("small") == std::string::npos) return;

  // 5. The ports. A part's nodes are its pins' on the project's first schematic.
  SimIfSchematic* schematic = project->GetSchematicCount() > 0 ? project->GetSchematic(0) : nullptr;
  if (schematic && !schematic->GetControl()) schematic->OpenWindow();
  Control* control = schematic ? schematic->GetControl() : nullptr;
  if (control) {
    // The nets as drawn now: the pins of a port's part name them.
    schematic->RefreshNodeList();
    calls::Void("SelectCircuit", control, std::string(schematic->GetTitle()));
  }
  // The port's nodes, or the name that is not in the circuit.
  auto takePort = [&](Port& port, int useSource, int source, int pos, int ref,
                      bool emptyNodes) -> std::optional<std::string> {
    port.byPart = ReadsTrue(*this, useSource);
    if (port.byPart) {
      port.name = TextOf(*this, source);
      if (!control || !project->HasPartName(port.name)) return port.name;
      port.positive = calls::Text("GetNodeName", control, port.name, std::int16_t{0});
      port.reference = calls::Text("GetNodeName", control, port.name, std::int16_t{1});
      SetText(*this, pos, port.positive);
      SetText(*this, ref, port.reference);
    } else {
      port.positive = TextOf(*this, pos);
      port.reference = TextOf(*this, ref);
    }
    // A part whose pins lie on no net of the circuit is the name the user gave.
    for (const std::string& node : {port.positive, port.reference})
      if (!(emptyNodes && node.empty()) && !project->HasNodeName(node))
        return port.byPart ? port.name : node;
    return std::nullopt;
  };
  Port p1, p2;
  std::optional<std::string> missing = takePort(p1, kUseSource1, kSource1, kPos1, kRef1, false);
  int missingPort = 1;
  // A one-port's second port is not looked at; a two-port's may leave a node empty, which
  // skips the run that shorts it.
  if (!missing && twoPort) {
    missing = takePort(p2, kUseSource2, kSource2, kPos2, kRef2, true);
    missingPort = 2;
  }
  if (missing) {
    platform::Alert(Format(kNotInCircuit, missingPort, missing->c_str()));
    return;
  }
  const std::string name1 = p1.byPart ? p1.name : "VSweepSource1";
  const std::string name2 = p2.byPart ? p2.name : "VSweepSource2";

  // 4, 6. The run modes, the session and the results document of all runs.
  simIF->m_smallSignalNARun = simIF->m_naInstrumentRun = true;
  simIF->OpenSeriesSession();
  const int sessionIndex = simIF->GetSessionCount() - 1;
  project->SetRunState(3);
  if (app) app->SetNetworkAnalysisPorts(twoPort ? 2 : 1);

  // 7, 12. The body: the same for every run.
  std::string body;
  if (control) {
    const std::int16_t currents = simIF->GetGenerateCurrents() ? 1 : 0, one = 1, zero = 0;
    if (twoPort) {
      body = calls::Text("GetDeckBodyNoSourceAtNodesx2", control, p1.positive, p1.reference,
                         p2.positive, p2.reference, one, currents, zero, one, zero);
      body = WithoutElements(body, {p1.byPart ? p1.name : "", p2.byPart ? p2.name : ""});
    } else if (p1.byPart) {
      body = calls::Text("GetDeckBodyNoSource", control, p1.name, one, currents, zero, one, zero);
    } else {
      body = calls::Text("GetDeckBodyNoSourceAtNodes", control, p1.positive, p1.reference, one,
                         currents, zero, one, zero);
    }
  }

  // 8, 11, 12. The lines the sequence adds.
  const std::string m = Format("%s %s %s 0 AC %f\n", name1.c_str(), p1.positive.c_str(),
                               p1.reference.c_str(), 1.0);
  const std::string f = Format("%s %s nodeTemp2 0\n", name2.c_str(), p2.positive.c_str());
  const std::string e = Format("Rtemp2 nodeTemp2 %s 1u\n", p2.reference.c_str());
  const std::string l = Format("%s %s %s 0 AC %f\n", name2.c_str(), p2.positive.c_str(),
                               p2.reference.c_str(), 1.0);
  const std::string h = p1.byPart ? Format("%s %s nodeTemp1 0 \n", name1.c_str(), p1.positive.c_str())
                                  : Format("%s %s nodeTemp1 0\n", name1.c_str(), p1.positive.c_str());
  const std::string g = Format("RTemp1 nodeTemp1 %s 1u\n", p1.reference.c_str());

  // One run; false when the sequence ends after it (the engine failed, or the run was paused
  // or reset).
  auto run = [&](const std::string& netlist, int index, int networkRun) {
    simIF->m_runCounter = static_cast<std::int16_t>(index);
    simIF->m_runIndices.fill(-1);
    simIF->m_runIndices[0] = static_cast<std::int16_t>(index);
    if (app) {
      app->SetNetworkAnalysisActive(true);
      app->SetNetworkAnalysisRun(networkRun);
    }
    simIF->m_engineAnswer = -1;  // a run refused before the engine counts as failed
    simIF->RunAnalysisWithBody(netlist, false);
    const std::uint8_t state = project->GetRunState();
    if (state == 1) {
      project->MarkPaused();
      if (app) app->ShowPausedState();
    } else if (app) {
      app->ShowIdleState();
    }
    return simIF->m_engineAnswer == 0 && state != 1 && state != 2;
  };

  // 9. Run 1: port 1 excited, port 2 open.
  project->SetCurrentAnalysis(this);
  // A container: each run's data goes into a document of its own under it, and the network
  // parameters into its result.
  auto* result = new CSimulationResult(kNetworkKind, nullptr, sessionIndex, 0, AsResultAnalysis(),
                                       simIF);
  result->m_sweepContainer = 1;
  auto* doc = new CSimResParent();
  doc->m_kind = doc->m_analysisKind = static_cast<std::uint8_t>(kNetworkKind);
  doc->m_simIF = simIF;
  doc->m_project = project->GetResultProject();
  doc->SetSimResult(result);
  auto* digital = new CDigitalSimResDoc;
  digital->SetProject(doc->m_project);
  doc->SetDigitalDoc(digital);
  result->SetSimIF(simIF);
  doc->m_runIndex = static_cast<std::int16_t>(sessionIndex);
  doc->m_name = (app ? app->resultTitle + "-" : CString("-")) + result->GetName();
  if (CRunSession* session = simIF->GetSession(sessionIndex)) session->AddSimResParent(doc);
  if (CResultProject* results = project->GetResultProject()) results->AddSimResParent(doc);
  simIF->m_latestResult = result;
  project->SetMonteCarloResultsDoc(doc);
  bool goOn = run(body + m, 0, 0);
  if (twoPort) {
    // 11. Run 2: port 1 excited, port 2 shorted.
    if (goOn && !p2.positive.empty() && !p2.reference.empty()) goOn = run(body + m + f + e, 1, 1);
    // 12. Runs 3 and 4: port 2 excited, port 1 open and then shorted.
    if (goOn) goOn = run(body + l, 2, 2);
    if (goOn) run(body + h + g + l, 3, 4);
  }
  // 13, 14.
  project->SetMonteCarloResultsDoc(nullptr);
  simIF->m_runCounter = -1;
  simIF->m_runIndices.fill(-1);
  simIF->m_sweepRun = simIF->m_smallSignalNARun = simIF->m_naInstrumentRun = false;
}

}  // namespace zantrax
