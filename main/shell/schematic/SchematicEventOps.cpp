// The operations behind the schematic control's events that reach projects, results, graphs,
// instruments and the engine.
#include <QAction>
#include <QWidget>
#include <algorithm>
#include <cctype>

#include "MainFormUnit.h"
#include "SchematicEvents.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "platform/Text.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/Queue.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax::shell {

namespace {

// Used whenever no services are installed, so EventServices() can return a reference and callers
// need no null check.
SchematicEventServices g_none;
SchematicEventServices* g_services = nullptr;

// Null when the form has no document, and also when its document has no project, so each caller
// tests the result before going on.
CCircuitProject* SchematicEventOpsProjectOf(TSchematicForm& form) {
  return form.Document() ? form.Document()->GetProject() : nullptr;
}

std::string Lower(std::string_view text) { return platform::AsciiLower(text); }

}  // namespace

// Only the pointer is kept: the caller's object must stay alive while it is installed. Passing
// null goes back to g_none.
void SetSchematicEventServices(SchematicEventServices* services) { g_services = services; }
SchematicEventServices& EventServices() { return g_services ? *g_services : g_none; }

// ---- Digital results.

CDigitalSimResDoc* DigitalResultsOf(CCircuitProject* project) {
  if (!project) return nullptr;
  // Runs from the last index down, so the latest entry in the list wins: if entries 0 and 2 of
  // three both hold digital results, entry 2 is returned. Null entries and those without digital
  // results are passed over.
  for (int i = project->m_resultsDocs.Count() - 1; i >= 0; --i) {
    CSimResParent* doc = project->m_resultsDocs.Get(i);
    if (doc && doc->m_digitalDoc)
      if (CDigitalSimResDoc* digital = doc->m_digitalDoc->AsDigitalSimResDoc()) return digital;
  }
  return nullptr;
}

// A name that already starts with "a" or "A" is kept as it is, case included; others get the
// prefix. "U3" becomes "aU3", "A1" stays "A1", and an empty name becomes "a".
std::string DigitalSourceName(std::string_view refName) {
  if (!refName.empty() && (refName[0] == 'a' || refName[0] == 'A')) return std::string(refName);
  return "a" + std::string(refName);
}

// Any value outside 1 to 3, negative ones included, falls to "x".
std::string_view StrengthText(int strength) {
  switch (strength) {
    case 3:
      return "srwx";
    case 2:
      return "rwx";
    case 1:
      return "wx";
    default:
      return "x";
  }
}

// Drives the engine's source first and then records the same value in the signal's change list. It
// does nothing unless the project is in an active session, has digital results holding the signal,
// and the control confirms the name is a digital port.
void InsertDigitalPortChange(TSchematicForm& form, std::string_view refName, std::uint32_t high,
                             std::uint32_t low, bool inverted, int strength, bool forced) {
  CCircuitProject* project = SchematicEventOpsProjectOf(form);
  if (!project || !App || !project->IsInActiveSession()) return;
  CDigitalSimResDoc* digital = DigitalResultsOf(project);
  TDigitalSignal* signal = digital ? digital->FindSignal(CString(refName)) : nullptr;
  if (!signal || !form.m_ctl.IsDigitalPort(refName)) return;
  // The control sends bits 16-31 and bits 0-15 of the value.
  const std::int64_t value =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 16) | low);
  // With high = 1 and low = 2 the value is 65536 + 2 = 65538. The engine is altered before the
  // change list is looked up, so a signal without a list still has its source changed.
  App->Engine().AlterSource(DigitalSourceName(refName), value, StrengthText(strength),
                            signal->m_width);
  CPortChangeList* changes = signal->GetChanges();
  if (!changes) return;
  // Created only once the list is known to exist, so the early return above leaves nothing
  // allocated.
  auto* change = new CPortChange;
  const CIPCSrvDoc* session = App->GetLiveSession();
  // Without a live session the change is stamped with time 0.0.
  change->Set(session ? session->m_reference : 0.0, signal, value, inverted ? 1 : 0, strength);
  change->bForced = forced ? 1 : 0;
  changes->Add(change);
}

// ---- Instruments and probe graphs.

void AddPlotToGraph(ProbeGraph& graph, std::string_view expression) {
  // A hidden plot is shown again rather than added a second time; only a newly added plot is
  // followed by a refresh.
  switch (graph.FindPlot(expression)) {
    case ProbeGraph::PlotState::Shown:
      return;
    case ProbeGraph::PlotState::Hidden:
      graph.ShowPlot(expression);
      return;
    case ProbeGraph::PlotState::None:
      graph.AddPlot(expression);
      graph.RefreshPlots();
      return;
  }
}

// An instrument waiting for a node takes priority. Otherwise the node goes to the probe graph, if
// there is one, as a voltage: "out" is plotted as "v(out)".
void SetActiveInstrumentNode(TSchematicForm& form, std::string_view node) {
  CCircuitProject* project = SchematicEventOpsProjectOf(form);
  if (!project) return;
  SchematicEventServices& services = EventServices();
  // An empty name ends the pick (a click on no node): there is no "v()" to plot.
  if (node.empty()) {
    services.UpdateInstruments(*project);
    return;
  }
  if (!services.HasWaitingInstrument(*project)) {
    if (ProbeGraph* graph = services.ProbeGraphOf(*project))
      AddPlotToGraph(*graph, "v(" + std::string(node) + ")");
    return;
  }
  services.GiveNodeToInstrument(*project, node);
}

// Follows the same priority as SetActiveInstrumentNode, but the services supply the vector name
// for the pin's current. An empty name means there is nothing to plot.
void SetActiveInstrumentPinName(TSchematicForm& form, std::string_view part, std::string_view pin) {
  CCircuitProject* project = SchematicEventOpsProjectOf(form);
  if (!project) return;
  SchematicEventServices& services = EventServices();
  if (services.HasWaitingInstrument(*project)) {
    services.GivePinToInstrument(*project, part, pin);
    return;
  }
  ProbeGraph* graph = services.ProbeGraphOf(*project);
  if (!graph) return;
  const std::string vector = services.PinCurrentVector(*project, part, pin);
  if (!vector.empty()) AddPlotToGraph(*graph, vector);
}

// ---- The active part and the model forms.

void SetActivePart(std::string_view partName) {
  if (!App || !App->m_workspace) return;
  if (CCircuitProject* project = App->m_workspace->GetActiveProject())
    project->m_selectedPart = partName;
  SchematicEventServices& services = EventServices();
  // Only the part's own rows ("R1." but not "R12."), so an edit cannot reach another part.
  const std::string prefix = Lower(partName) + ".";
  const std::vector<std::string> rows = services.ParameterRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Both sides are lower-cased, so "r1" finds "R1.value". Searching backwards from position 0
    // can match only at the start, which makes this a prefix test.
    if (Lower(rows[i]).rfind(prefix, 0) != 0) continue;
    // The loop does not stop at the first match: with several matching rows, each is selected and
    // named in turn. The index is the row's position in the list fetched above.
    services.SelectParameterRow(static_cast<int>(i));
    services.SetParameterName(rows[i]);
  }
}

// Picks a form from words in the part's category, then applies the model the form returns to the
// schematic document.
void RequestModelDialog(TSchematicForm& form, std::string_view refName) {
  SchematicEventServices::ModelRequest request;
  request.refName = refName;
  request.category = Lower(std::string(form.m_ctl.GetPartCategory(refName)));
  const std::string& c = request.category;
  auto holds = [&c](const char* word) { return c.find(word) != std::string::npos; };
  std::optional<std::string> accepted;
  if (holds("capacitor") || holds("resistor") || holds("inductor")) {
    if (holds("capacitor")) {
      request.kind = "capacitor";
      // The first matching word decides, and -1 marks a category that names no variant, which
      // sends the choice to the model name below.
      request.entry = holds("simple")         ? 0
                      : holds("ceramic")      ? 1
                      : holds("electrolytic") ? 2
                      : holds("tantalum")     ? 3
                                              : -1;
      // A category that names no variant ("Analog:Passive:Capacitor"): the part's own model
      // names it ("capacitor_ceramic").
      if (request.entry < 0) {
        // For example, category "Analog:Passive:Capacitor" with model "Capacitor_Tantalum" gives
        // entry 3. If the model names no variant either, the entry stays -1 and the form still
        // opens.
        const std::string model = Lower(std::string(form.m_ctl.GetModelName(refName)));
        auto names = [&model](const char* word) { return model.find(word) != std::string::npos; };
        request.entry = names("ceramic")        ? 1
                        : names("electrolytic") ? 2
                        : names("tantalum")     ? 3
                        : names("real")         ? 0
                                                : -1;
      }
    } else {
      // Capacitors are already handled, so a category without "resistor" must be an inductor here.
      request.kind = holds("resistor") ? "resistor" : "inductor";
      request.entry = 0;
    }
    accepted = EventServices().RunPassivePartForm(request);
  } else if (holds("diode") || holds("transistor")) {
    // Kind and entry keep their defaults on this path; only the name and category are filled in.
    accepted = EventServices().RunCurveTracer(request);
  } else {
    return;
  }
  // No accepted model leaves the part unchanged.
  if (accepted && form.Document()) form.Document()->SelectModelFromZDF(refName, *accepted);
}

// ---- Instruments panel.

void ShowInstruments(bool show) {
  if (!App) return;
  auto* main = dynamic_cast<TMainForm*>(App->m_mainForm);
  // If the main form is missing or of another type, the captions and panels are skipped but the
  // projects below are still updated.
  if (main) {
    // The caption names the next action, so it reads as "hide" while the instruments are shown.
    const QString caption = show ? kHideInstrumentsCaption : kShowInstrumentsCaption;
    for (const char* name :
         {"ShowInstruments", "ShowInstruments2", "ShowInstruments3", "ShowInstruments4"})
      for (QAction* item : main->findChildren<QAction*>(name)) item->setText(caption);
    for (QWidget* panel : main->findChildren<QWidget*>("PanelInstruments")) panel->setVisible(show);
  }
  if (!App->m_workspace) return;
  CCircuitProject* active = App->m_workspace->GetActiveProject();
  // Hiding touches only the active project. Showing first hides the instruments of the other
  // projects, then shows the active one's.
  if (!show) {
    if (active) EventServices().ShowProjectInstruments(*active, false);
    return;
  }
  for (int i = 0; i < App->m_workspace->GetProjectCount(); ++i)
    if (CCircuitProject* p = App->m_workspace->GetProject(i); p && p != active)
      EventServices().ShowProjectInstruments(*p, false);
  if (active) EventServices().ShowProjectInstruments(*active, true);
}

// ---- Netlist documents.

namespace {

// Compares addresses only and never reads through netlistDoc, so it can be used for a document
// that is being destroyed.
CCircuitProject* ProjectOfNetlistDoc(const CDocument* netlistDoc) {
  if (!netlistDoc || !App || !App->m_workspace) return nullptr;
  for (int i = 0; i < App->m_workspace->GetProjectCount(); ++i)
    if (CCircuitProject* p = App->m_workspace->GetProject(i);
        p && p->GetNetlistDocument() == netlistDoc)
      return p;
  return nullptr;
}

}  // namespace

void NetlistDocDestroyed(CDocument* netlistDoc) {
  CCircuitProject* project = ProjectOfNetlistDoc(netlistDoc);
  if (!project) return;
  // App needs no check here: a project is found only when App is set.
  CIPCSrvDoc* session = App->GetLiveSession();
  // The run is stopped only if it belongs to this netlist's project; a run of another project
  // carries on.
  if (session && App->m_sessionProject == project) {
    // The engine stops before the run lets go, so no callback reaches a detached run.
    App->Engine().Stop();
    if (CResultSimIF* results =
            project->GetProjectSimIF() ? project->GetProjectSimIF()->ResultSimIF() : nullptr)
      results->SetCurrentResult(nullptr);
    project->SetRunState(2);
    // The stop text is written before the session is detached and its project links are cleared.
    if (session->m_runSession) session->m_runSession->m_runText.Append(kNetlistStopText);
    session->Detach();
    session->m_project = nullptr;
    App->m_sessionProject = nullptr;
    // No project is simulated any more.
    App->ShowIdleState();
  }
  // Reached whether or not a run was stopped, so the project drops its reference to the netlist in
  // both cases.
  project->SetNetlistDoc(nullptr, nullptr);
  project->m_isCircuit = true;
}

// A document that belongs to no open project is ignored.
void SetNetlistProjectTitle(CDocument* netlistDoc, std::string_view title) {
  if (CCircuitProject* project = ProjectOfNetlistDoc(netlistDoc)) project->SetTitle(title);
}

}  // namespace zantrax::shell
