/*
 * Routes numbered events from a schematic control to small handler functions and carries symbol
 * text the other way, from the symbol editor into the control. MakeSchematicEventSink declares the
 * ids found in kBindings; when an event arrives, its lambda looks the id up there and calls the
 * row's function with the hosting form and the arguments. Handlers test the argument count before
 * they read, and a call with too few arguments is dropped. Most then find the project through the
 * form's document, which can be null, and pass the work on to the graphs, the digital results, the
 * simulation interface or the job recorder. Shared state lives in the global App, the installed
 * event services and g_jobs, so the order in which events arrive matters for project creation.
 */
#include "SchematicEvents.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "BehaviorRestore.h"
#include "ProjectSimIfBinding.h"

namespace zantrax::shell {

namespace {

using platform::automation::DispId;
using platform::automation::EventArgs;
using platform::automation::Variant;

// Set through SetSchematicJobs. While it is null the job handlers drop their events without
// storing them for later.
SchematicJobs* g_jobs = nullptr;

// The four-iterator std::equal also demands equal length, so "R1" and "R10" differ. The cast to
// unsigned char is needed because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Null both for a form without a document and for a document without a project, so callers test
// just one pointer.
CCircuitProject* ProjectOf(TSchematicForm& form) {
  return form.Document() ? form.Document()->GetProject() : nullptr;
}

// ---- Flags the control asks for.

void IsRunInSession(TSchematicForm& form, EventArgs& args) {
  // The answer is written into the first argument. For a form that is not the active one the
  // argument keeps the value it arrived with.
  if (!IsActiveSchematicForm(form) || args.size() < 1) return;
  args[0] = Variant(std::int16_t(App && App->IsSimulating() ? 1 : 0));
}

void RecentlyLoadedProjectExists(TSchematicForm&, EventArgs& args) {
  if (args.size() < 1) return;
  // CreateProject sets m_openingProject, so this answers 1 after a project was created there, for
  // as long as that pointer stays set.
  args[0] = Variant(std::int16_t(App && App->m_openingProject ? 1 : 0));
}

// ---- Projects, windows and menus.

// A schematic that already belongs to a project gets no new one: its text rebuilt in place
// would otherwise move the active project, and the next run, onto an empty project.
// While the curve tracer has a test project open the request is not taken: the test's circuit
// is read into that project.
void CreateProject(TSchematicForm& form, EventArgs&) {
  // A project still being opened blocks a second one, so repeated events do not pile up empty
  // projects.
  if (!App || !App->m_workspace || App->m_openingProject || ProjectOf(form)) return;
  if (App->m_curveTracerProject) return;
  auto* project = new CCircuitProject;
  CString title = kNewProjectTitle;
  // The title is settled before the project joins the workspace, and the project becomes active
  // only after it was added.
  App->m_workspace->SetUniqueProjectTitle(title, project);
  App->m_workspace->AddProject(project, false);
  App->m_workspace->SetActiveProject(project, false);
  // From here on RecentlyLoadedProjectExists answers 1 and a further CreateProject returns early.
  App->m_openingProject = project;
}

// Switches the tabbed window that holds the form over to this form. The workspace's active project
// is not set here, and a form that is already in front causes no switch.
void SetActiveProject(TSchematicForm& form, EventArgs&) {
  if (App && App->m_mainForm) App->m_mainForm->RestoreEditShortcuts();
  TTabCircuitsForm* window = WindowOf(&form);
  if (window && window->m_activeForm != &form)
    window->ChangeActiveForm(window->m_activeForm, &form);
}

void RunOpAnal(TSchematicForm& form, EventArgs&) {
  CCircuitProject* project = ProjectOf(form);
  ZX_ASSERT(project);
  if (!project) return;
  // The cast gives null for a missing interface as well as for one of another class, and in both
  // cases nothing runs.
  if (auto* simIf = dynamic_cast<CSimIF*>(project->GetProjectSimIF()))
    simIf->RunDisplayOperatingPoint();
}

void NotifyDirtyMenus(TSchematicForm& form, EventArgs&) { form.UpdateMainWindowCommands(); }

void NotifyNewSchematicTitle(TSchematicForm& form, EventArgs& args) {
  // An empty title is ignored, so the document keeps the one it has.
  if (!form.Document() || args.size() < 1 || args.Text(0).empty()) return;
  form.Document()->SetTitle(args.Text(0));
}

void FireSetNodeAnimationProperties(TSchematicForm&, EventArgs&) {
  platform::ShowMessage(kSetNodeAnimation);
}

void FireSetBranchAnimationProperties(TSchematicForm&, EventArgs&) {
  platform::ShowMessage(kSetBranchAnimation);
}

// ---- Jobs for the pending schematic work.

void NotifyDirtyNodes(TSchematicForm& form, EventArgs&) {
  // The project passed to the recorder is null when the form has no document or its document no
  // project; an implementation of SchematicJobs has to allow for that.
  if (g_jobs) g_jobs->RecordNodesJob(&form, ProjectOf(form));
}

void NotifyNewPart(TSchematicForm& form, EventArgs& args) {
  if (g_jobs && args.size() >= 1) g_jobs->RecordPartsJob(&form, ProjectOf(form), args.Text(0));
}

void NotifyRemovePart(TSchematicForm& form, EventArgs& args) {
  if (!g_jobs || args.size() < 1) return;
  g_jobs->UpdateForRemovedPart(&form, ProjectOf(form), args.Text(0));
}

void NotifyRemoveWire(TSchematicForm& form, EventArgs& args) {
  if (g_jobs && args.size() >= 1) g_jobs->RemoveNetRefs(&form, ProjectOf(form), args.Text(0));
}

void NotifyNewDigitalWire(TSchematicForm& form, EventArgs& args) {
  // The second argument is a flag: any nonzero value marks the net reference as explicit.
  if (g_jobs && args.size() >= 2)
    g_jobs->AddDigitalNetRef(&form, ProjectOf(form), args.Text(0), args.I2(1) != 0);
}

void EditSymbol(TSchematicForm& form, EventArgs& args) {
  ZX_ASSERT(IsActiveSchematicForm(form));
  if (g_jobs && args.size() >= 2) g_jobs->EditSymbol(&form, args.Text(0), args.Text(1));
}

void NotifyNewPartName(TSchematicForm& form, EventArgs& args) {
  // A change of case alone, such as "r1" to "R1", records no job.
  if (args.size() < 2 || SameIgnoringCase(args.Text(0), args.Text(1))) return;
  if (g_jobs) g_jobs->RecordPartRenameJob(&form, ProjectOf(form), args.Text(0), args.Text(1));
}

void NotifyNodeNameChange(TSchematicForm& form, EventArgs& args) {
  // Without an old name there is nothing to rename. Unlike part names, node names that differ only
  // in case are still recorded, and the new name may be empty.
  if (args.size() < 2 || args.Text(0).empty()) return;
  if (g_jobs) g_jobs->RecordNodeRenameJob(&form, ProjectOf(form), args.Text(0), args.Text(1));
}

// ---- Probes.

bool IsCurrentProbe(std::string_view signal) {
  // True for text of at least two characters that starts with i in either case, or with a minus
  // followed by i: "I(R1)" and "-i(R1)" pass, while "v(2)" and a lone "i" do not.
  auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
  if (signal.size() > 1 && lower(signal[0]) == 'i') return true;
  return signal.size() > 1 && signal[0] == '-' && lower(signal[1]) == 'i';
}

// A missing expression equals nothing, not even empty text, so a graph without the signal never
// matches.
bool SameText(const std::optional<std::string>& a, std::string_view b) {
  return a && SameIgnoringCase(*a, b);
}

void NotifyAddProbe(TSchematicForm& form, EventArgs& args) {
  // The first argument is the probe's title and the fourth a signal text, which decides below
  // whether extra currents are needed.
  if (args.size() < 4) return;
  const std::string title = args.Text(0);
  // The expression comes from the control rather than from the event, and is copied into a string
  // because it is used after further calls.
  const std::string text(form.m_ctl.GetProbeText(title));
  // Empty text stands for a probe that measures nothing; the alert is shown and no graph is
  // touched.
  if (text.empty()) {
    platform::ShowMessage(kProbeNotHookedUp, "Alert");
    return;
  }
  CCircuitProject* project = ProjectOf(form);
  SchematicEventServices& services = EventServices();
  if (ProbeGraph* graph = project ? services.ProbeGraphOf(*project) : nullptr) {
    // Three cases follow. With no signal of this title, one is added. With the same expression, it
    // is refreshed. With another expression, the old signal is deleted first: a probe moved from
    // v(1) to v(2) finds v(1), deletes it, resets the optional and so reaches AddSignalPlot with
    // v(2). If that add fails, the old signal is already gone.
    std::optional<std::string> expression = graph->SignalExpression(title);
    if (expression && !SameIgnoringCase(*expression, text)) {
      graph->DeleteSignal(title);
      expression.reset();
    }
    if (expression) {
      graph->UpdateSignalExpression(title, text);
    } else if (!graph->AddSignalPlot(title, text)) {
      // Picks the message: "I(R1)" becomes "i(r1)", contains "i(r" and gets the text about AC
      // analyses, while "v(2)" gets the general one.
      const std::string lower = platform::AsciiLower(text);
      const bool acCurrent =
          lower.find("i(r") != std::string::npos || lower.find("i(c") != std::string::npos;
      platform::ShowMessage(acCurrent ? kSignalNotFoundAC : kSignalNotFound, "Alert");
    }
    // Asked again because the add may have failed; only a signal that now exists is marked.
    if (graph->SignalExpression(title)) graph->MarkProbeSignal(title);
  }
  if (project)
    for (ProbeGraph* graph : services.AnalysisGraphsOf(*project)) {
      // A plot left over from the probe's former place is dropped here as well. No alert is shown
      // when one of these graphs cannot take a plot.
      const std::optional<std::string> expression = graph->SignalExpression(title);
      if (expression && !SameIgnoringCase(*expression, text)) graph->DeleteSignal(title);
      if (!graph->SignalExpression(args.Text(3))) graph->AddSignalPlot(title, text);
    }
  if (!IsCurrentProbe(args.Text(3))) return;
  // Currents through diodes and transistor nodes come only with the extra signals.
  if (App) App->m_generateWideData = true;
  // The application's flag is set even without a project. An interface that already exists is
  // given the setting directly, in its own engine outputs.
  if (CCircuitProject* project = ProjectOf(form); project && project->GetProjectSimIF())
    project->GetProjectSimIF()->EngineOutputs().generateWideData = 1;
}

void NotifyRemoveProbe(TSchematicForm& form, EventArgs& args) {
  CCircuitProject* project = ProjectOf(form);
  if (args.size() < 1 || !project) return;
  const std::string title = args.Text(0);
  // This text can be empty when the control has no expression for the probe, which the loop below
  // accepts.
  const std::string text(form.m_ctl.GetProbeText(title));
  for (ProbeGraph* graph : EventServices().GraphsOf(*project)) {
    const std::optional<std::string> expression = graph->SignalExpression(title);
    // With empty text the title alone is enough to delete the signal. Otherwise the expressions
    // must agree, so a signal that shares the title but plots something else is not deleted by
    // this branch.
    if (expression && (text.empty() || SameIgnoringCase(*expression, text))) {
      graph->DeleteSignal(title);
      graph->RefreshWindow();
    } else {
      // Reached when the graph has no signal of this title or one with another expression; plots
      // are then removed by their source name instead.
      graph->RemoveSourcePlots(title);
    }
  }
}

void NotifyRenameProbe(TSchematicForm& form, EventArgs& args) {
  if (args.size() < 2) return;
  CCircuitProject* project = ProjectOf(form);
  if (project) {
    // The control is asked under the new name while the graphs are still searched under the old
    // one. A graph's signal is renamed only when both give the same expression.
    const std::string text(form.m_ctl.GetProbeText(args.Text(1)));
    for (ProbeGraph* graph : EventServices().GraphsOf(*project))
      if (SameText(graph->SignalExpression(args.Text(0)), text))
        graph->RenameSignal(args.Text(0), args.Text(1));
  }
  // A probe's rename goes through the same job as a part's. It is recorded even without a project,
  // and with no test for a change of case alone.
  if (g_jobs) g_jobs->RecordPartRenameJob(&form, project, args.Text(0), args.Text(1));
}

// ---- Instruments, parts and models.

void SetActiveInstrumentNodeEvent(TSchematicForm& form, EventArgs& args) {
  if (args.size() >= 1) SetActiveInstrumentNode(form, args.Text(0));
}

void SetActiveInstrumentPinNameEvent(TSchematicForm& form, EventArgs& args) {
  if (args.size() >= 2) SetActiveInstrumentPinName(form, args.Text(0), args.Text(1));
}

void SetActivePartEvent(TSchematicForm&, EventArgs& args) {
  if (args.size() >= 1) SetActivePart(args.Text(0));
}

void RequestModelDialogEvent(TSchematicForm& form, EventArgs& args) {
  if (args.size() >= 1) RequestModelDialog(form, args.Text(0));
}

// The device type of a parameterised subcircuit; its switches are driven by instruments.
constexpr int kParamSubcktType = 57;

void ChangeParamInt(TSchematicForm& form, EventArgs& args) {
  CCircuitProject* project = ProjectOf(form);
  if (!project || args.size() < 3) return;
  const std::string part = args.Text(0);
  // Two filters apply: the part type, then a model name containing "switch" in any case. Other
  // parts leave without a message.
  if (form.m_ctl.GetPartType(part) != kParamSubcktType) return;
  const std::string model = platform::AsciiLower(std::string(form.m_ctl.GetModelName(part)));
  if (model.find("switch") == std::string::npos) return;
  // The result is not used: a part with no attached instrument ignores the change.
  EventServices().SetPartInstrumentProperty(*project, part, args.Text(1), args.I2(2));
}

void SetCircuitSimulationMode(TSchematicForm& form, EventArgs& args) {
  CCircuitProject* project = ProjectOf(form);
  if (!project || args.size() < 1) return;
  // The mode is narrowed to eight bits on the way, so just the low byte of the argument counts.
  if (auto* simIf = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()))
    simIf->RunSetup().SetSimulationMode(static_cast<std::uint8_t>(args.I2(0)), false);
}

void SetInitialPlotsDirty(TSchematicForm& form, EventArgs&) {
  // The project carries its own mark, and the services are told as well; they are called even when
  // the project is null.
  if (CCircuitProject* project = ProjectOf(form)) project->m_initialPlotsMark = 1;
  EventServices().SetInitialPlotsDirty(ProjectOf(form));
}

void CreateInitialPlotsForCircuit(TSchematicForm& form, EventArgs&) {
  CCircuitProject* project = ProjectOf(form);
  if (!project) return;
  if (auto* simIf = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF()))
    simIf->CreateInitialPlots();
}

void NotifySourceChange(TSchematicForm& form, EventArgs&) {
  if (CCircuitProject* project = ProjectOf(form)) EventServices().SourceChanged(*project);
}

void ReturnRequestedSymbolEvent(TSchematicForm& form, EventArgs& args) {
  // The project serves only as a condition here; the symbol text is passed on without it.
  if (ProjectOf(form) && args.size() >= 1) ReturnRequestedSymbol(args.Text(0));
}

// ---- Digital results.

CDigitalSimResDoc* DigitalOf(TSchematicForm& form) { return DigitalResultsOf(ProjectOf(form)); }

void SetDirtyDigitalSimResDoc(TSchematicForm& form, EventArgs&) {
  if (CDigitalSimResDoc* digital = DigitalOf(form)) EventServices().DigitalResultsChanged(*digital);
}

void ChangeDigitalSignalName(TSchematicForm& form, EventArgs& args) {
  // Expects the form's project window to be the active one. This is looser than
  // IsActiveSchematicForm, which also wants this form to be in front.
  ZX_ASSERT(App && ProjectOf(form) &&
            ProjectOf(form)->GetProjectForm() == static_cast<CWindow*>(App->m_activeProjectForm));
  CDigitalSimResDoc* digital = DigitalOf(form);
  if (!digital || args.size() < 2) return;
  // The rename comes before the change mark, so whoever reacts to the mark finds the new name.
  digital->RenameSignal(CString(args.Text(0)), CString(args.Text(1)));
  EventServices().DigitalResultsChanged(*digital);
}

// Negative logic and bit count of the signal; false when there is none.
bool SetDigitalSignal(TSchematicForm& form, std::string_view name, bool negative, int bits) {
  CDigitalSimResDoc* digital = DigitalOf(form);
  if (!digital) return false;
  // The mark is set before the lookup, so the results count as changed even when no signal has
  // this name.
  EventServices().DigitalResultsChanged(*digital);
  TDigitalSignal* signal = digital->FindSignal(CString(name));
  if (!signal) return false;
  signal->m_inverted = negative ? 1 : 0;
  signal->m_width = static_cast<std::int16_t>(bits);
  return true;
}

void DigitalUpdateAfterInputChange(TSchematicForm& form, EventArgs& args) {
  ZX_ASSERT(IsActiveSchematicForm(form));
  if (args.size() < 3) return;
  // Here the flag is the second argument and the bit count the third. SetDigitalSignalProperties
  // receives them the other way round, so the indexes of the two must not be aligned.
  SetDigitalSignal(form, args.Text(0), args.I2(1) != 0, args.I2(2));
  // Runs whether or not the signal was found; it needs only the digital results.
  if (CDigitalSimResDoc* digital = DigitalOf(form)) digital->PushDisplayTime();
}

void SetDigitalSignalProperties(TSchematicForm& form, EventArgs& args) {
  if (args.size() >= 3) SetDigitalSignal(form, args.Text(0), args.I2(2) != 0, args.I2(1));
}

void RemoveDigitalMeterFromGraphs(TSchematicForm& form, EventArgs& args) {
  CDigitalSimResDoc* digital = DigitalOf(form);
  // Meters go through DeleteSignal and ports, in the next handler, through RemoveSignal. These are
  // separate operations of the document, so the two handlers are not interchangeable.
  if (digital && args.size() >= 1) digital->DeleteSignal(CString(args.Text(0)));
}

void RemoveDigitalPortFromList(TSchematicForm& form, EventArgs& args) {
  CDigitalSimResDoc* digital = DigitalOf(form);
  if (digital && args.size() >= 1) digital->RemoveSignal(CString(args.Text(0)));
}

void UpdateDigitalSignalLists(TSchematicForm& form, EventArgs&) {
  CDigitalSimResDoc* digital = DigitalOf(form);
  if (!digital) return;
  // The document is given its project before the bus forms are updated, so the update runs with
  // the form's current project in place.
  digital->SetProject(ProjectOf(form));
  digital->UpdateBusForms();
}

void InsertDigitalPortChangeEvent(TSchematicForm& form, EventArgs& args) {
  if (args.size() < 6) return;
  // The two 32-bit values arrive signed and are cast bit for bit: -1 becomes 0xFFFFFFFF, so a
  // value with its top bit set survives the trip.
  InsertDigitalPortChange(form, args.Text(0), static_cast<std::uint32_t>(args.I4(1)),
                          static_cast<std::uint32_t>(args.I4(2)), args.I2(3) != 0, args.I2(4),
                          args.I2(5) != 0);
}

// "Expand To Edit" of a subcircuit: its circuit file (the second argument) opens in a new
// schematic page of the active project, as "Open Circuit" does.
void OpenFileForSub(TSchematicForm& form, EventArgs& args) {
  if (!App || args.size() < 2 || args.Text(1).empty()) return;
  // An active window of another kind, or none, makes the cast null, and the form's own project is
  // used instead. That may be null too and is passed on as it is.
  auto* window = dynamic_cast<TTabCircuitsForm*>(App->m_activeProjectForm);
  CCircuitProject* project = window ? window->GetProject() : ProjectOf(form);
  App->OpenSchematicFile(project, args.Text(1), {}, {}, {}, false, true);
}

// ---- Events bound with no action.

void NoAction(TSchematicForm&, EventArgs&) {}

// Checks that the form is active and adds nothing to any list.
void AddMeterToDigitalSignalList(TSchematicForm& form, EventArgs&) {
  ZX_ASSERT(IsActiveSchematicForm(form));
}

// Dispatch goes by id alone; the name is a label. Rows with NoAction still matter, since their ids
// are declared to the sink along with the rest. Keep the ids ascending and unique: FindBinding
// stops at the first match, so a second row with the same id would never run. Supporting another
// event takes one row here.
constexpr std::array kBindings{
    SchematicEventBinding{37, "m_ctlIsRunInSession", IsRunInSession},
    SchematicEventBinding{40, "m_ctlSetInitialPlotsDirty", SetInitialPlotsDirty},
    SchematicEventBinding{41, "m_ctlOpenFileForProbe", NoAction},
    SchematicEventBinding{42, "m_ctlRunOpAnal", RunOpAnal},
    SchematicEventBinding{44, "m_ctlSetDirtyDigitalSimResDoc", SetDirtyDigitalSimResDoc},
    SchematicEventBinding{45, "m_ctlCreateBillOfMaterials", NoAction},
    SchematicEventBinding{48, "m_ctlAddMeterToDigitalSignalList", AddMeterToDigitalSignalList},
    SchematicEventBinding{49, "m_ctlChangeDigitalSignalName", ChangeDigitalSignalName},
    SchematicEventBinding{50, "m_ctlCreateWiringErrorsWindow", NoAction},
    SchematicEventBinding{52, "m_ctlCreateInitialPlotsForCircuit", CreateInitialPlotsForCircuit},
    SchematicEventBinding{53, "m_ctlCreateProject", CreateProject},
    SchematicEventBinding{54, "m_ctlSetProjectCircuit", NoAction},
    SchematicEventBinding{56, "m_ctlDigitalUpdateAfterInputChange", DigitalUpdateAfterInputChange},
    SchematicEventBinding{57, "m_ctlRemoveDigitalMeterFromGraphs", RemoveDigitalMeterFromGraphs},
    SchematicEventBinding{58, "m_ctlInsertDigitalPortChange", InsertDigitalPortChangeEvent},
    SchematicEventBinding{59, "m_ctlRemoveDigitalPortFromList_X", RemoveDigitalPortFromList},
    SchematicEventBinding{63, "m_ctlUpdateAllPureDigitalViews", NoAction},
    SchematicEventBinding{64, "m_ctlUpdateDigitalSignalLists", UpdateDigitalSignalLists},
    SchematicEventBinding{66, "m_ctlEditSymbol", EditSymbol},
    SchematicEventBinding{67, "m_ctlSetDigitalSignalProperties", SetDigitalSignalProperties},
    SchematicEventBinding{68, "m_ctlOpenFileForSub", OpenFileForSub},
    SchematicEventBinding{70, "m_ctlCreateEagleSchematicExportErrorWindow", NoAction},
    SchematicEventBinding{72, "m_ctlSetActiveInstrumentNode", SetActiveInstrumentNodeEvent},
    SchematicEventBinding{73, "m_ctlSetActiveInstrumentPinName", SetActiveInstrumentPinNameEvent},
    SchematicEventBinding{74, "m_ctlSetCircuitSimulationMode", SetCircuitSimulationMode},
    SchematicEventBinding{77, "m_ctlRecentlyLoadedProjectExists", RecentlyLoadedProjectExists},
    SchematicEventBinding{80, "m_ctlInsertSimSetup", NoAction},
    SchematicEventBinding{81, "m_ctlGetOptStringFromName", NoAction},
    SchematicEventBinding{83, "m_ctlSetActiveProject", SetActiveProject},
    SchematicEventBinding{84, "m_ctlSetActivePart", SetActivePartEvent},
    SchematicEventBinding{86, "m_ctlNotifyDirtyNodes", NotifyDirtyNodes},
    SchematicEventBinding{87, "m_ctlNotifyNewPart", NotifyNewPart},
    SchematicEventBinding{88, "m_ctlNotifyRemovePart", NotifyRemovePart},
    SchematicEventBinding{90, "m_ctlFireSetNodeAnimationProperties",
                          FireSetNodeAnimationProperties},
    SchematicEventBinding{91, "m_ctlFireSetBranchAnimationProperties",
                          FireSetBranchAnimationProperties},
    SchematicEventBinding{92, "m_ctlRequestModelDialog", RequestModelDialogEvent},
    SchematicEventBinding{93, "m_ctlChangeParamInt", ChangeParamInt},
    SchematicEventBinding{94, "m_ctlNotifyNewPartName", NotifyNewPartName},
    SchematicEventBinding{95, "m_ctlNotifyDirtyMenus", NotifyDirtyMenus},
    SchematicEventBinding{96, "m_ctlNotifySourceChange", NotifySourceChange},
    SchematicEventBinding{98, "m_ctlNotifyNodeNameChange", NotifyNodeNameChange},
    SchematicEventBinding{99, "m_ctlReturnRequestedSymbol", ReturnRequestedSymbolEvent},
    SchematicEventBinding{101, "m_ctlNotifyRemoveWire", NotifyRemoveWire},
    SchematicEventBinding{102, "m_ctlNotifyNewDigitalWire", NotifyNewDigitalWire},
    SchematicEventBinding{103, "m_ctlNotifyNewSchematicTitle", NotifyNewSchematicTitle},
    SchematicEventBinding{104, "m_ctlNotifyRemoveProbe", NotifyRemoveProbe},
    SchematicEventBinding{105, "m_ctlNotifyAddProbe", NotifyAddProbe},
    SchematicEventBinding{106, "m_ctlNotifyRenameProbe", NotifyRenameProbe},
};

// The result points into the constant table and stays valid for the whole run; null means the id
// is not bound.
const SchematicEventBinding* FindBinding(DispId id) {
  for (const auto& b : kBindings)
    if (b.id == id) return &b;
  return nullptr;
}

}  // namespace

// The pointer is kept as it is, so the caller must pass null before the object is destroyed.
void SetSchematicJobs(SchematicJobs* jobs) { g_jobs = jobs; }
SchematicJobs* GetSchematicJobs() { return g_jobs; }

// The span covers constant data with static lifetime and may be kept.
std::span<const SchematicEventBinding> SchematicEventBindings() { return kBindings; }

void SetSymbolTextFromEditor(std::string_view text, std::string_view projectTitle,
                             std::string_view schematicTitle, bool update, bool global) {
  if (!App || !App->m_workspace) return;
  CCircuitProject* project = App->m_workspace->FindProjectByTitle(projectTitle);
  if (!project) return;
  SchematicForm* form = nullptr;
  // The loop does not stop at a match, so with duplicate titles the last schematic decides.
  for (CCktDoc* doc : project->m_schematics)
    if (doc->GetTitle() == schematicTitle) form = doc->GetSchematicForm();
  // Covers three failures at once: no schematic of that title, a document without an open form,
  // and a form without a control.
  platform::automation::Control* control = form ? form->m_ctl.control() : nullptr;
  if (!control) return;
  constexpr std::size_t kPiece = 10000;
  std::size_t at = 0;
  // The body runs at least once, so empty text still sends one empty piece flagged 1. A text of
  // 25,000 characters goes out as 10,000, 10,000 and 5,000 with flags 1, 0 and 0; one of exactly
  // 20,000 takes two pieces, because the loop ends when the position equals the size. That test
  // also keeps substr within range.
  do {
    const Variant args[] = {Variant(std::string(text.substr(at, kPiece))),
                            Variant(std::int16_t(at == 0 ? 1 : 0))};
    control->InvokeByName("AppendSymbolEdifText", args);
    at += kPiece;
  } while (at < text.size());
  // Sent after the last piece, since this call applies the text the pieces have built up.
  const Variant flag[] = {Variant(std::int16_t(update ? 1 : 0))};
  control->InvokeByName(global ? "SetEdifTextForSymbolGlobal" : "SetEdifTextForSymbolInstance",
                        flag);
}

// The lambda holds the form by reference, so the form must outlive the sink.
std::unique_ptr<platform::automation::EventHandler> MakeSchematicEventSink(TSchematicForm& form) {
  std::set<DispId> declared;
  // The declared set is built from the same table that dispatch searches, so the two cannot drift
  // apart.
  for (const auto& b : kBindings) declared.insert(b.id);
  return std::make_unique<platform::automation::EventHandler>(
      std::move(declared), [&form](DispId id, EventArgs args) {
        // An id without a row is ignored. The lambda owns its EventArgs object and lends it to the
        // handler by reference, which lets a handler assign an answer to an argument.
        if (const SchematicEventBinding* b = FindBinding(id)) b->handle(form, args);
      });
}

bool IsActiveSchematicForm(const TSchematicForm& form) {
  // Any missing link, from the application to the form's document, counts as not active, so
  // callers need no null tests of their own.
  if (!App || !App->m_activeProjectForm || !form.Document()) return false;
  CCircuitProject* project = form.Document()->GetProject();
  if (!project || project->GetProjectForm() != static_cast<CWindow*>(App->m_activeProjectForm))
    return false;
  // Both sides are compared as CWindow pointers, because the form and the window's current form
  // are known here under different types.
  return App->m_activeProjectForm->CurrentForm() == static_cast<const CWindow*>(&form);
}

}  // namespace zantrax::shell
