#pragma once
// The host's handlers of the schematic control's events: the form binds each event of the
// control's event interface it cares about by DISPID; a handler acts for the form hosting the
// raising control, its document and that document's project. Part, wire, node and name
// changes are recorded as pending schematic jobs through the SchematicJobs seam.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Hosting.h"

namespace zantrax {

class CCircuitProject;
class CDigitalSimResDoc;
class CDocument;
class TSchematicForm;

namespace shell {

// Where the handlers record the jobs for the pending schematic work.
class SchematicJobs {
 public:
  virtual ~SchematicJobs() = default;
  virtual void RecordNodesJob(TSchematicForm* form, CCircuitProject* project) = 0;
  virtual void RecordPartsJob(TSchematicForm* form, CCircuitProject* project,
                              std::string_view partName) = 0;
  virtual void RecordPartRenameJob(TSchematicForm* form, CCircuitProject* project,
                                   std::string_view oldName, std::string_view newName) = 0;
  virtual void RecordNodeRenameJob(TSchematicForm* form, CCircuitProject* project,
                                   std::string_view oldName, std::string_view newName) = 0;
  // The net references of the node go; a digital wire adds a digital net reference.
  virtual void RemoveNetRefs(TSchematicForm* form, CCircuitProject* project,
                             std::string_view nodeName) {
    (void)form, (void)project, (void)nodeName;
  }
  virtual void AddDigitalNetRef(TSchematicForm* form, CCircuitProject* project,
                                std::string_view nodeName, bool isExplicit) {
    (void)form, (void)project, (void)nodeName, (void)isExplicit;
  }
  // Instruments, meters and part references follow a removed part at once, and the parts
  // job is recorded.
  virtual void UpdateForRemovedPart(TSchematicForm* form, CCircuitProject* project,
                                    std::string_view partName) {
    (void)form, (void)project, (void)partName;
  }
  // Opens the symbol editor on the part's symbol text, modally.
  virtual void EditSymbol(TSchematicForm* form, std::string_view partName,
                          std::string_view symbolText) {
    (void)form, (void)partName, (void)symbolText;
  }
};

// The jobs the handlers record into; null records nothing. Not owned.
void SetSchematicJobs(SchematicJobs* jobs);
SchematicJobs* GetSchematicJobs();

// A graph document as the probe handlers change it. Names and expressions are compared
// without regard to case.
class ProbeGraph {
 public:
  virtual ~ProbeGraph() = default;
  // The expression of the graph's signal of that name; none when it has no such signal.
  virtual std::optional<std::string> SignalExpression(std::string_view name) = 0;
  virtual void DeleteSignal(std::string_view name) = 0;
  // The signal takes the expression again and its series are refreshed.
  virtual void UpdateSignalExpression(std::string_view name, std::string_view expression) = 0;
  // Adds a signal plot of the expression under the name; false when the graph's results do
  // not hold the signal.
  virtual bool AddSignalPlot(std::string_view name, std::string_view expression) = 0;
  virtual void MarkProbeSignal(std::string_view name) = 0;
  // Signal name and chart series title.
  virtual void RenameSignal(std::string_view oldName, std::string_view newName) = 0;
  // Every plot whose source name is the name goes, with its series.
  virtual void RemoveSourcePlots(std::string_view name) = 0;
  // The graph's window draws again.
  virtual void RefreshWindow() = 0;

  // ---- Plots of probed nodes and pin currents, by expression.
  enum class PlotState { None, Shown, Hidden };
  virtual PlotState FindPlot(std::string_view expression) = 0;
  // Shows the plot with its comparison and marker series.
  virtual void ShowPlot(std::string_view expression) = 0;
  // Adds the plot from the graph's analog or digital results; false when neither holds it.
  virtual bool AddPlot(std::string_view expression) = 0;
  // Maps, views, plot list, table and both axes follow the plots.
  virtual void RefreshPlots() = 0;
};

// The graphs, instruments and panels of a project the handlers reach; each does nothing
// until its owner installs it.
class SchematicEventServices {
 public:
  virtual ~SchematicEventServices() = default;
  // ---- Graphs (not owned by the caller).
  // The project's probe graph, else its last graph document; null for none.
  virtual ProbeGraph* ProbeGraphOf(CCircuitProject& project) {
    (void)project;
    return nullptr;
  }
  // The graph documents of the project's analyses.
  virtual std::vector<ProbeGraph*> AnalysisGraphsOf(CCircuitProject& project) {
    (void)project;
    return {};
  }
  // Every graph document of the project.
  virtual std::vector<ProbeGraph*> GraphsOf(CCircuitProject& project) {
    (void)project;
    return {};
  }
  // ---- Instruments.
  // An instrument of the project waits for a node or a pin.
  virtual bool HasWaitingInstrument(CCircuitProject& project) {
    (void)project;
    return false;
  }
  virtual void GiveNodeToInstrument(CCircuitProject& project, std::string_view node) {
    (void)project, (void)node;
  }
  virtual void GivePinToInstrument(CCircuitProject& project, std::string_view part,
                                   std::string_view pin) {
    (void)project, (void)part, (void)pin;
  }
  virtual void UpdateInstruments(CCircuitProject& project) { (void)project; }
  // The name of the pin's current vector, as the project's ammeter reports it.
  virtual std::string PinCurrentVector(CCircuitProject& project, std::string_view part,
                                       std::string_view pin) {
    (void)project, (void)part, (void)pin;
    return {};
  }
  // The instrument attached to the part takes the property; false when it has none.
  virtual bool SetPartInstrumentProperty(CCircuitProject& project, std::string_view part,
                                         std::string_view property, int value) {
    (void)project, (void)part, (void)property, (void)value;
    return false;
  }
  // The project's instruments are shown or hidden.
  virtual void ShowProjectInstruments(CCircuitProject& project, bool show) {
    (void)project, (void)show;
  }
  // ---- Run state the project's owners keep.
  virtual void SetInitialPlotsDirty(CCircuitProject* project) { (void)project; }
  // A source changed: the simulation interface's mark, and the circuit values refilled while
  // the side panel shows them.
  virtual void SourceChanged(CCircuitProject& project) { (void)project; }
  // The digital results' changed mark.
  virtual void DigitalResultsChanged(CDigitalSimResDoc& results) { (void)results; }
  // ---- The circuit values panel: its grid's first cells, the row selection and its edit
  // box. No rows while the panel is closed.
  virtual std::vector<std::string> ParameterRows() { return {}; }
  virtual void SelectParameterRow(int row) { (void)row; }
  virtual void SetParameterName(std::string_view text) { (void)text; }
  // ---- Model forms, modal. Each answers the accepted behaviour text, none on Cancel.
  struct ModelRequest {
    std::string refName;
    std::string category;  // lower-cased
    std::string kind;      // "capacitor", "resistor", "inductor"; empty for the curve tracer
    int entry = -1;        // the kind's combo box entry
  };
  virtual std::optional<std::string> RunPassivePartForm(const ModelRequest& request) {
    (void)request;
    return std::nullopt;
  }
  virtual std::optional<std::string> RunCurveTracer(const ModelRequest& request) {
    (void)request;
    return std::nullopt;
  }
  // ---- A model defined in the passive-part form or the curve tracer for the part placed
  // from it. Taking it clears the form's pending flag; the text is the behaviour's text
  // (with its model for the passive-part form), empty when the form had no behaviour.
  virtual std::optional<std::string> TakePendingPassiveModel() { return std::nullopt; }
  virtual std::optional<std::string> TakePendingCurveTracerModel() { return std::nullopt; }
};

// The services the handlers use; null uses one that does nothing. Not owned.
void SetSchematicEventServices(SchematicEventServices* services);
SchematicEventServices& EventServices();

// ---- Operations behind the events, on the project of the form's document.
// The project's digital results: its newest results document's digital document; null for
// none.
CDigitalSimResDoc* DigitalResultsOf(CCircuitProject* project);
// The source of a digital port: the name with "a" put in front unless it begins with a or A.
std::string DigitalSourceName(std::string_view refName);
// The drive text of a strength: "srwx" 3, "rwx" 2, "wx" 1, "x" any other.
std::string_view StrengthText(int strength);
void InsertDigitalPortChange(TSchematicForm& form, std::string_view refName, std::uint32_t high,
                             std::uint32_t low, bool inverted, int strength, bool forced);
// The node's voltage or the pin's current to a waiting instrument, else into the probe graph.
void SetActiveInstrumentNode(TSchematicForm& form, std::string_view node);
void SetActiveInstrumentPinName(TSchematicForm& form, std::string_view part, std::string_view pin);
// The plot of the expression in the graph: a hidden one is shown again, a missing one added.
void AddPlotToGraph(ProbeGraph& graph, std::string_view expression);
// The active project's active part; the parameter panel's rows of that part are selected.
void SetActivePart(std::string_view partName);
void RequestModelDialog(TSchematicForm& form, std::string_view refName);
// Captions the four instrument items and shows or hides the instruments panel and the
// projects' instruments.
void ShowInstruments(bool show);
// A netlist document is going: its project forgets it and a live session simulating that
// project lets go of it.
void NetlistDocDestroyed(CDocument* netlistDoc);
void SetNetlistProjectTitle(CDocument* netlistDoc, std::string_view title);

// One event the form binds: its DISPID and the name of its handler.
struct SchematicEventBinding {
  platform::automation::DispId id;
  std::string_view handler;
  void (*handle)(TSchematicForm& form, platform::automation::EventArgs& args);
};

// Every bound event in DISPID order, those bound with no action among them.
std::span<const SchematicEventBinding> SchematicEventBindings();

// The sink that hands the form's control's events to their handlers; the form advises its
// control of it and keeps it while the control lives.
std::unique_ptr<platform::automation::EventHandler> MakeSchematicEventSink(TSchematicForm& form);

// This form's document's project window is the active project window and this form is that
// window's active form.
bool IsActiveSchematicForm(const TSchematicForm& form);

// The symbol editor's text into the control of the schematic of that title in the project
// of that title: AppendSymbolEdifText in pieces of 10,000 characters (the first flagged 1),
// then SetEdifTextForSymbolGlobal(update) for a global edit, else
// SetEdifTextForSymbolInstance(update). Nothing without both.
void SetSymbolTextFromEditor(std::string_view text, std::string_view projectTitle,
                             std::string_view schematicTitle, bool update, bool global);

inline constexpr const char* kNewProjectTitle = "new project";
inline constexpr const char* kSetNodeAnimation = "Set Node Animation";
inline constexpr const char* kSetBranchAnimation = "Set Branch Animation";
inline constexpr const char* kProbeNotHookedUp =
    "Probe is not hooked up correctly.\nCurrent Probes must be placed directly on a part "
    "pin.\nVoltage Probes must be placed on a net.";
inline constexpr const char* kSignalNotFoundAC =
    "Signal could not be found.\nWith AC analyses, resistor and capacitor currents are not "
    "reported.";
inline constexpr const char* kSignalNotFound = "Signal could not be found.\n";
inline constexpr const char* kShowInstrumentsCaption = "Show Instruments";
inline constexpr const char* kHideInstrumentsCaption = "Hide Instruments";
inline constexpr const char* kNetlistStopText = "\n>STOP\n";

}  // namespace shell
}  // namespace zantrax
