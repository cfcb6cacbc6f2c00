#pragma once
// What result sets, results documents and run sessions need of the objects around them:
// the analysis that produced a result (CSimulation), the project's analysis interface
// (CSimIF), the circuit project, the graph documents that show results, the digital
// results document, the virtual instruments and the application with its workspace.
// The real classes implement these; tests use the fakes of zantrax_results_testing.
//
// None of these is owned through the interface unless a comment says so; every pointer
// handed out may be null.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "zantrax/charts/ChartSeries.h"
#include "zantrax/core/CString.h"
#include "zantrax/core/CoreContext.h"

namespace zantrax {

class CSimulationResult;
class CSimResParent;
class CRunSession;
class TQVSignal;
class CNetlistDoc;
class CResultProject;
class TDigitalSignal;
class CDigitalSimResDoc;
class CDigSimResTemplate;

// A font of the digital view as settings keep it.
struct FontDescription {
  CString face;
  std::int32_t height = 0;
  std::int32_t weight = 400;
  bool italic = false;
  bool operator==(const FontDescription&) const = default;
};

// The views of complex vectors an analysis asks for: both views, magnitude (in dB), phase
// (in degrees).
struct ComplexViewSettings {
  bool bothViews = true;
  bool showMagnitude = true;
  bool inDecibels = true;
  bool showPhase = true;
  bool inDegrees = true;
};

// A net of the project's net map.
struct ResultNet {
  CString name;
  bool digital = false;
};

// A part of the project's part map as its schematic control describes it (parts whose
// document, form or control is missing are not listed).
struct ResultPart {
  CString name;  // reference name
  CString spiceName{};
  std::vector<CString> nodes;
  CString probeText{};
  bool isVSource = false;
  bool isAmmeter = false;
  bool isMarkerProbe = false;
  bool isVoltageProbe = false;
  bool isCurrentProbe = false;
  bool isDigitalMarker = false;
  bool isDigitalPort = false;
  bool isXPort = false;
  bool isDigitalInput = false;
  bool isVoltmeter = false;
};

// An analysis (CSimulation). Counted: each holder retains it once; the last Release
// destroys it.
class CResultAnalysis {
 public:
  virtual void Retain() = 0;
  virtual void Release() = 0;
  // A new analysis with the same settings, count 0.
  virtual CResultAnalysis* Clone() const = 0;

  virtual bool GetLogX() const = 0;
  virtual bool GetShowText() const = 0;
  virtual void SetShowText(bool flag) = 0;
  virtual void SetDisplayTable(bool flag) = 0;
  // The analysis produces plots (false for operating point, sensitivity, transfer
  // function, pole-zero, listings and integrated noise).
  virtual bool HasPlots() const = 0;
  virtual bool GetShowInternalSignals() const = 0;
  virtual bool HasComplexResults() const = 0;
  virtual bool GetNestedResults() const = 0;
  virtual bool GetKeepAllPlots() const = 0;
  virtual bool GetKeepAllPlotsSweep() const = 0;
  virtual bool GetKeepAllPlotsMC() const = 0;

  // The latest result set of the analysis; a result set clears it when it is destroyed.
  virtual CSimulationResult* GetLatestResult() const = 0;
  virtual void SetLatestResult(CSimulationResult* result) = 0;

  // A blank followed by the text of the parameter of that id.
  virtual CString GetParamText(int id) const = 0;
  // The numeric value of the parameter of that id (0 when not given).
  virtual double GetParamValue(int id) const = 0;

  // Settings the expected signals of a run read and set.
  virtual bool GetUseCircuitVariables() const { return false; }
  virtual void SetShowTransposed(bool) {}
  virtual void SetUpdatedPlots(bool) {}
  virtual ComplexViewSettings GetComplexViews() const { return {}; }
  // The graphs of a new run keep the plot colours of the previous run's ("Override plot colors
  // from previous test run." unticked); false: their plots take the run's signal colours.
  virtual bool GetKeepPlotColors() const { return true; }
  // Each nested run of the result set gets its own signals of the project's instruments and
  // probes.
  virtual bool GetPerRunInstrumentSignals() const { return false; }
  // The time the analysis starts recording, in seconds (0 for analyses without one).
  virtual double GetStartTime() const { return 0.0; }
  // The order of a 3-D graph's points: non-zero puts the plotted value on the vertical axis
  // and the z value on the depth axis, zero the other way round.
  virtual int GetOrientation3D() const { return 1; }

 protected:
  ~CResultAnalysis() = default;
};

// A project's analysis interface (CSimIF).
class CResultSimIF {
 public:
  virtual CResultProject* GetProject() const = 0;
  // The analysis of a result type code; code 21 sets the DC analysis's nestedResults.
  virtual CResultAnalysis* GetSimulation(int code) = 0;
  // The result set a run streams into; cleared by a result set destroyed while current.
  virtual CSimulationResult* GetCurrentResult() const = 0;
  virtual void SetCurrentResult(CSimulationResult* result) = 0;
  // The preset results documents, one per result type code (position = code).
  virtual int GetPresetDocCount() const = 0;
  virtual CSimResParent* GetPresetDoc(int code) const = 0;
  virtual bool IsSweepRun() const = 0;
  virtual bool IsMonteCarloRun() const = 0;
  // A new digital change replaces a signal's whole change list (false for a new interface).
  virtual bool GetKeepLatestChangeOnly() const { return false; }
  // 0 or 1 lets the digital template be saved from the latest transient digital results.
  virtual int GetMode() const { return 0; }
  // The value index applied at each sweep level of the series going on (-1 where none), and
  // the number of run-index dimensions of the series (its levels and the run's own index).
  virtual std::array<std::int16_t, 10> GetCurrentRunIndices() const {
    std::array<std::int16_t, 10> none;
    none.fill(-1);
    return none;
  }
  virtual int GetRunIndexCount() const { return 0; }
  // A frequency plotter's sweep is running: its small-signal AC run or its large-signal
  // transient run.
  virtual bool IsFreqSweepInstrumentRun() const { return false; }

 protected:
  ~CResultSimIF() = default;
};

// The histogram settings a meta-plot graph takes from its analysis.
struct SessionHistogramSettings {
  int intervals = 0;
  bool autoRange = true;
  double minimum = 0.0;
  double maximum = 0.0;
};

// A graph or table document (CGraphDoc with its windows) as the live engine session fills it
// with the plots of a network analysis or of a Monte Carlo series. The project owns it.
class CSessionGraph {
 public:
  virtual ~CSessionGraph() = default;
  virtual int GetGraphType() const = 0;
  virtual void SetGraphType(int type) = 0;
  // The graph window leaves its plain-graph place for that of the graph type (1 polar,
  // 2 Smith chart).
  virtual void MoveWindowTo(int graphType) = 0;
  virtual void SetReady(bool ready) = 0;
  // This template passes its settings to the graph (CGraphDoc::CopySettingsTo).
  virtual void CopySettingsTo(CSessionGraph& graph) = 0;
  virtual void SetTransposed(bool flag) = 0;
  // Bound to the results document, which registers the graph; the graph takes the document's
  // kind and run index and the result set's name.
  virtual void Bind(CSimResParent* doc, const CString& resultName) = 0;
  // The result set of the bound results document, or null.
  virtual CSimulationResult* GetSimulationResult() const = 0;
  virtual void SetLastPointIndex(int index) = 0;
  virtual void SetLogFrequency(bool flag) = 0;
  virtual bool HasGraphWindow() const = 0;
  virtual void MakeFormTitle() = 0;
  virtual bool HasTableWindow() const = 0;
  virtual void RefreshTable() = 0;
  // A plot for the signal under the name (CGraphDoc::AddSignal and its three flags).
  virtual TQVSignal* AddSignal(TQVSignal* signal, const CString& name, bool isIndexSignal,
                               bool withIndexSignal, bool warnDuplicate) = 0;
  // This template's plot of the signal's full title passes its attributes to the signal.
  virtual void ApplyTemplatePlotAttributes(TQVSignal& signal) = 0;
  // This template's plot list is copied into the graph without data.
  virtual void CopyPlotsTo(CSessionGraph& graph) = 0;
  // The plot list (entries may be null).
  virtual std::vector<TQVSignal*> GetPlots() const = 0;
  // The graph window's two saved copies of the horizontal range take its current range.
  virtual void SaveHorizontalRange() = 0;
  // The table document (made from the graph when missing) fills its table window.
  virtual void ShowTable() = 0;

  // ---- Meta plots of a Monte Carlo series.
  virtual void SetMetaPlot(bool flag) = 0;
  virtual void SetHistogramMode(bool flag) = 0;
  // The plot of that full title, or null.
  virtual TQVSignal* FindSignal(const CString& title) = 0;
  // Appended to the plot list (retained, its position as id) and entered in the plot-name map
  // under the key; answers the position.
  virtual int AppendPlot(TQVSignal* plot, const CString& key) = 0;
  // The graph window makes the plot's chart series (a histogram series while the plot's
  // histogram mark is set).
  virtual void CreateSeries(TQVSignal& plot) = 0;
  // The histogram-settings mark.
  virtual void MarkHistogramSettings() = 0;
  // The settings, and the histogram-range mark.
  virtual void SetHistogramRange(const SessionHistogramSettings& settings) = 0;
  virtual void BuildHistograms() = 0;
  virtual void IndexPlots() = 0;
  // The graph window auto-scales its vertical axes and re-applies its horizontal axes.
  virtual void UpdateAxes() = 0;
};

// A graph or table document (CGraphDoc) as far as the results code drives it.
class CResultGraphDoc {
 public:
  // The result set of the document's results document, or null.
  virtual CSimulationResult* GetSimulationResult() const = 0;
  virtual int GetAnalysisKind() const = 0;
  virtual int GetRunIndex() const = 0;
  virtual void EvaluateDerivedSignals() = 0;
  // Rescales the window's three axes automatically, then leaves them in manual mode.
  virtual void RescaleAxes(int mode) = 0;
  virtual void Linearize(double value) = 0;

  // The plotted signal of that name, or null.
  virtual TQVSignal* FindSignal(const CString& name) = 0;
  // Adds a plot under the name; the document retains the signal.
  virtual void AddSignal(TQVSignal* signal, const CString& name) = 0;

  // The presentation settings a result set that serves as a template hands over.
  struct Presentation {
    CString analysisName;
    CString secondName;
    std::int32_t selectionThickness = 2;
    std::int32_t presentationValue = 1;
    bool logX = false;
    bool logFrequency = false;
    bool flagD = false;
    bool flagE = false;
  };
  virtual void TakePresentation(const Presentation& settings) = 0;
  virtual void SetTemplateTexts(const CString& first, const CString& second) = 0;

  // A results document that goes away while the graph is bound to it: the graph detaches
  // its plotted and digital signals from their result set and digital document...
  virtual void DetachSignals() = 0;
  // ... and is unbound (binding registers with AddGraphDoc and retains the document;
  // unbinding unregisters and releases it).
  virtual void SetSimResParent(CSimResParent* doc) = 0;
  // The results document the graph is bound to (null when none or not told).
  virtual CSimResParent* GetSimResParent() const { return nullptr; }

  // ---- Digital signals (copies of the digital results document's, sharing change lists).
  // Takes a signal newly added to the digital results document.
  virtual void AddDigitalSignal(TDigitalSignal* signal) { (void)signal; }
  // Removes the signal from the digital list and its series.
  virtual void RemoveDigitalSignal(TDigitalSignal* signal, bool flag) { (void)signal, (void)flag; }
  // Hides the graph's copy of the signal.
  virtual void HideDigitalSignal(TDigitalSignal* signal) { (void)signal; }
  // The digital signals the graph plots.
  virtual std::vector<TDigitalSignal*> GetDigitalSignals() const { return {}; }
  // Detaches the graph's digital signals from their digital document.
  virtual void DetachDigitalSignals() {}
  virtual void SetResultsDocName(const CString& name) { (void)name; }
  // Sets the digital display time and repaints the graph window.
  virtual void SetDigitalDisplayTime(double time) { (void)time; }
  // The graph window, resp. the table window, of the document; null when it has none.
  virtual void* GetGraphWindow() const { return nullptr; }
  virtual void* GetTableWindow() const { return nullptr; }

  // ---- Digital traces of the graph window while a run goes on (nothing without a window).
  // The window's series of that name, its comparison series (name + "-comp") and its marker
  // series (name + "-mark"); null when the window has no such series.
  virtual CChartSeries* FindSeries(const CString& name) {
    (void)name;
    return nullptr;
  }
  virtual CChartSeries* FindComparisonSeries(const CString& name) {
    (void)name;
    return nullptr;
  }
  virtual CChartSeries* FindMarkerSeries(const CString& name) {
    (void)name;
    return nullptr;
  }
  // The largest time of the window's time axis, in seconds, and the window's width in pixels.
  virtual double GetTimeAxisMaximum() const { return 0.0; }
  virtual int GetWindowWidth() const { return 0; }
  // A bus whose series are missing: its plot is removed, the bus shown again and re-plotted.
  virtual void ReplotDigitalBus(TDigitalSignal* bus) { (void)bus; }
  // The table window shows the digital values at that time.
  virtual void RefreshTableAtTime(double time) { (void)time; }
  // The time of the run's latest digital event.
  virtual void SetLatestDigitalTime(double time) { (void)time; }

  // The document as the live engine session fills it; null when it cannot be.
  virtual CSessionGraph* AsSessionGraph() { return nullptr; }

 protected:
  ~CResultGraphDoc() = default;
};

// A circuit project (CCircuitProject).
class CResultProject {
 public:
  // The name of the net that the project's net map (lower-cased keys) holds under key.
  virtual std::optional<CString> FindNetName(const CString& key) const = 0;
  // Rebuilds the net map from the schematics as they are drawn now, so that a net renamed
  // since the map was made is found under its new name; false when nothing was rebuilt.
  virtual bool RefreshNets() { return false; }
  virtual CNetlistDoc* GetNetlistDoc() const = 0;
  virtual int GetGraphDocCount() const = 0;
  virtual CResultGraphDoc* GetGraphDoc(int index) const = 0;
  // The graphs of the result's kind and run index bind their plots to its index signal.
  virtual void RebindGraphSignals(CSimulationResult* result) = 0;
  // The project's list of results documents: Add retains and sets the document's project;
  // Remove takes it out, clears its project and releases it (unlisted: nothing happens).
  virtual void AddSimResParent(CSimResParent* doc) = 0;
  virtual void RemoveSimResParent(CSimResParent* doc) = 0;

  // The nets of the net map and the parts of the part map, in key order; each schematic
  // document has selected its circuit and rebuilt a stale wire list.
  virtual std::vector<ResultNet> GetNets() const { return {}; }
  virtual std::vector<ResultPart> GetParts() { return {}; }
  // The project's ammeter, voltmeter and digital-output-port marks.
  virtual void SetMeterMarks(bool ammeter, bool voltmeter, bool digitalOutputPort) {
    (void)ammeter, (void)voltmeter, (void)digitalOutputPort;
  }
  // The parts of the first schematic as its control describes them.
  virtual std::vector<ResultPart> GetFirstSchematicParts() { return GetParts(); }
  // The project's digital results template (owned by the project), or null.
  virtual CDigSimResTemplate* GetDigitalTemplate() const { return nullptr; }
  // The project's simulation interface, or null.
  virtual CResultSimIF* GetResultSimIF() const { return nullptr; }
  // The newest transient result set of the project, or null.
  virtual CSimulationResult* GetLatestTransientResult() const { return nullptr; }
  // One run of a series: the graphs of the series' top results document that show the
  // result's kind and run get a plot of the signal under its full title (the run's suffix).
  virtual void RefreshSeriesSignalInGraphs(CSimulationResult* result, TQVSignal* signal,
                                           bool keepAxis) {
    (void)result, (void)signal, (void)keepAxis;
  }

 protected:
  ~CResultProject() = default;
};

// The digital results document (CDigitalSimResDoc) of a results document, which owns it.
class CDigitalResults {
 public:
  virtual ~CDigitalResults() = default;
  // Appends a digital signal made elsewhere; answers its position.
  virtual int AddExistingSignal(TQVSignal* signal) = 0;
  // Detaches every digital signal from the document.
  virtual void DetachSignals() = 0;
  virtual void SetParent(CSimResParent* parent) = 0;
  virtual CDigitalSimResDoc* AsDigitalSimResDoc() { return nullptr; }
};

// The device or model listing of a "Device Parameters" run (CShowData derives from it); the
// result set owns it. A table reads it as groups (device or model types), each with items
// (devices or models) that hold named values.
class CResultListing {
 public:
  virtual ~CResultListing() = default;
  virtual int GetGroupCount() const { return 0; }
  virtual CString GetGroupName(int group) const {
    (void)group;
    return {};
  }
  virtual int GetItemCount(int group) const {
    (void)group;
    return 0;
  }
  virtual CString GetItemName(int group, int item) const {
    (void)group, (void)item;
    return {};
  }
  // The value names the group's items hold, each once, in the order they first appear.
  virtual std::vector<CString> GetValueNames(int group) const {
    (void)group;
    return {};
  }
  // The item's value of that name (case-insensitive); none when it has none.
  virtual std::optional<CString> GetValue(int group, int item, const CString& name) const {
    (void)group, (void)item, (void)name;
    return std::nullopt;
  }
};

// The application (TApp) with its workspace.
class CResultApp {
 public:
  // The "Selection Thickness" setting (default 2).
  virtual int GetSelectionThickness() const = 0;
  // The colour the application keeps out of its plot palette.
  virtual ColorRef GetBackgroundColor() const = 0;
  virtual bool IsNetworkAnalyzerRun() const = 0;

  virtual bool HasWorkspace() const = 0;
  virtual int GetProjectCount() const = 0;
  virtual CResultProject* GetProject(int index) const = 0;
  virtual CResultProject* GetActiveProject() const = 0;
  // Closes the graph windows of results documents of the run session that were marked
  // cleared with their run sessions (the graph documents stay).
  virtual void CloseSessionGraphs(CRunSession* session) = 0;
  // The digital signals of a digital part in the results document's digital results: the
  // part's lower-cased reference name, a bus of its nodes when it has more than one.
  virtual void CreateDigitalPartSignals(CSimResParent* doc, const ResultPart& part, bool isInput);
  // The three colours and the three default fonts of the digital view.
  // How meters and markers show a complex reading ("Default Meter & Marker Plots"): none until
  // the user has chosen, when the analysis's own views hold.
  virtual std::optional<ComplexViewSettings> GetMeterMarkerViews() const { return std::nullopt; }
  virtual std::array<ColorRef, 3> GetDigitalColors() const { return DefaultDigitalColors(); }
  virtual std::array<FontDescription, 3> GetDigitalFonts() const { return DefaultDigitalFonts(); }
  static std::array<ColorRef, 3> DefaultDigitalColors() {
    return {Rgb(0, 128, 0), Rgb(255, 0, 0), Rgb(0, 0, 255)};
  }
  static std::array<FontDescription, 3> DefaultDigitalFonts() {
    return {FontDescription{"Arial", -11, 400, false}, FontDescription{"Arial", -11, 700, false},
            FontDescription{"Courier New", -11, 400, false}};
  }

 protected:
  ~CResultApp() = default;
};

}  // namespace zantrax
