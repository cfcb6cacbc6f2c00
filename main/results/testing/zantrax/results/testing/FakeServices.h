#pragma once
// Fakes of the services result sets, results documents and run sessions use: the analysis,
// the analysis interface, the project, graph documents, the digital results document,
// instruments and the application. Each keeps the state a test sets up in plain fields and
// records what the code under test asked of it.
//
// Ownership follows the real classes: graphs retain the document they are bound to,
// projects retain their listed documents, the analysis interface retains its analyses and
// preset documents. FakeApp installs itself as ResultsContext's application for its
// lifetime.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zantrax/charts/testing/RecordingSeries.h"
#include "zantrax/results/ResultServices.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax::testing {

class FakeAnalysis final : public CResultAnalysis {
 public:
  FakeAnalysis() = default;
  // Counts the destruction of this analysis and of its clones.
  explicit FakeAnalysis(int* destroyed) : destroyed(destroyed) {}
  ~FakeAnalysis();

  void Retain() override { ++refCount; }
  void Release() override;
  CResultAnalysis* Clone() const override;

  bool GetLogX() const override { return logX; }
  bool GetShowText() const override { return showText; }
  void SetShowText(bool flag) override { showText = flag; }
  void SetDisplayTable(bool flag) override { displayTable = flag; }
  bool HasPlots() const override { return plots; }
  bool GetShowInternalSignals() const override { return showInternalSignals; }
  bool HasComplexResults() const override { return complexResults; }
  bool GetNestedResults() const override { return nestedResults; }
  bool GetKeepAllPlots() const override { return keepAllPlots; }
  bool GetKeepAllPlotsSweep() const override { return keepAllPlotsSweep; }
  bool GetKeepAllPlotsMC() const override { return keepAllPlotsMC; }
  CSimulationResult* GetLatestResult() const override { return latestResult; }
  void SetLatestResult(CSimulationResult* result) override { latestResult = result; }
  // " " + the parameter's text, as the analyses answer it.
  CString GetParamText(int id) const override;
  double GetParamValue(int id) const override;
  bool GetUseCircuitVariables() const override { return useCircuitVariables; }
  void SetShowTransposed(bool flag) override { showTransposed = flag; }
  void SetUpdatedPlots(bool flag) override { updatedPlots = flag; }
  ComplexViewSettings GetComplexViews() const override { return complexViews; }
  int GetOrientation3D() const override { return orientation3D; }

  int refCount = 0;
  int orientation3D = 1;
  bool useCircuitVariables = false;
  bool showTransposed = false;
  bool updatedPlots = true;
  ComplexViewSettings complexViews;
  int* destroyed = nullptr;
  bool logX = false;
  bool showText = false;
  bool displayTable = false;
  bool plots = true;
  bool showInternalSignals = false;
  bool complexResults = false;
  bool nestedResults = false;
  bool keepAllPlots = false;
  bool keepAllPlotsSweep = false;
  bool keepAllPlotsMC = false;
  CSimulationResult* latestResult = nullptr;
  std::map<int, CString> paramTexts;
  std::map<int, double> paramValues;
};

class FakeProject;

class FakeSimIF final : public CResultSimIF {
 public:
  FakeSimIF() = default;
  FakeSimIF(const FakeSimIF&) = delete;
  FakeSimIF& operator=(const FakeSimIF&) = delete;
  // Deletes the run sessions (newest first), releases the preset documents and analyses.
  ~FakeSimIF();

  CResultProject* GetProject() const override { return project; }
  CResultAnalysis* GetSimulation(int code) override;
  CSimulationResult* GetCurrentResult() const override { return currentResult; }
  void SetCurrentResult(CSimulationResult* result) override { currentResult = result; }
  int GetPresetDocCount() const override { return static_cast<int>(presetDocs.size()); }
  CSimResParent* GetPresetDoc(int code) const override;
  bool IsSweepRun() const override { return sweepRun; }
  bool IsMonteCarloRun() const override { return monteCarloRun; }
  bool GetKeepLatestChangeOnly() const override { return keepLatestChangeOnly; }
  int GetMode() const override { return mode; }

  // Retains the analysis and answers it for the code.
  FakeAnalysis* SetAnalysis(int code, FakeAnalysis* analysis);
  // A preset document of the kind form for each code 0..count-1 (retained).
  void MakePresetDocs(int count);
  // A new run session appended to the list, owned by this interface.
  CRunSession* NewRunSession(bool fromRunner = false);

  CResultProject* project = nullptr;
  std::map<int, FakeAnalysis*> analyses;  // one reference each
  CSimulationResult* currentResult = nullptr;
  std::vector<CSimResParent*> presetDocs;  // one reference each
  std::vector<std::unique_ptr<CRunSession>> runSessions;
  bool sweepRun = false;
  bool monteCarloRun = false;
  bool keepLatestChangeOnly = false;
  int mode = 0;
};

class FakeGraphDoc final : public CResultGraphDoc {
 public:
  FakeGraphDoc() = default;
  FakeGraphDoc(const FakeGraphDoc&) = delete;
  FakeGraphDoc& operator=(const FakeGraphDoc&) = delete;
  // Unbinds itself and releases its plots.
  ~FakeGraphDoc();

  CSimulationResult* GetSimulationResult() const override {
    return doc ? doc->GetSimResult() : nullptr;
  }
  int GetAnalysisKind() const override { return analysisKind; }
  int GetRunIndex() const override { return runIndex; }
  void EvaluateDerivedSignals() override { ++evaluations; }
  void RescaleAxes(int mode) override { rescales.push_back(mode); }
  void Linearize(double value) override { linearizeValues.push_back(value); }
  TQVSignal* FindSignal(const CString& name) override;
  void AddSignal(TQVSignal* signal, const CString& name) override;
  void TakePresentation(const Presentation& settings) override { presentation = settings; }
  void SetTemplateTexts(const CString& first, const CString& second) override {
    templateTexts = {first, second};
  }
  void DetachSignals() override;
  void SetSimResParent(CSimResParent* newDoc) override;
  CSimResParent* GetSimResParent() const override { return doc; }

  // Digital operations are recorded; the digital list is the test's to fill.
  void AddDigitalSignal(TDigitalSignal* signal) override { addedDigital.push_back(signal); }
  void RemoveDigitalSignal(TDigitalSignal* signal, bool) override {
    removedDigital.push_back(signal);
  }
  void HideDigitalSignal(TDigitalSignal* signal) override { hiddenDigital.push_back(signal); }
  std::vector<TDigitalSignal*> GetDigitalSignals() const override { return digitalSignals; }
  void DetachDigitalSignals() override { ++digitalDetachCalls; }
  void SetResultsDocName(const CString& name) override { resultsDocName = name; }
  void SetDigitalDisplayTime(double time) override { displayTimes.push_back(time); }
  void* GetGraphWindow() const override { return graphWindow; }
  void* GetTableWindow() const override { return tableWindow; }
  // The series named in the three maps, when the window has them.
  CChartSeries* FindSeries(const CString& name) override { return Find(series, name); }
  CChartSeries* FindComparisonSeries(const CString& name) override {
    return Find(series, name + "-comp");
  }
  CChartSeries* FindMarkerSeries(const CString& name) override {
    return Find(series, name + "-mark");
  }
  double GetTimeAxisMaximum() const override { return timeAxisMaximum; }
  int GetWindowWidth() const override { return windowWidth; }
  // Recorded; with restoreOnReplot the bus's missing series are made (empty).
  void ReplotDigitalBus(TDigitalSignal* bus) override;
  void RefreshTableAtTime(double time) override { tableTimes.push_back(time); }
  void SetLatestDigitalTime(double time) override { latestDigitalTimes.push_back(time); }

  std::vector<TDigitalSignal*> addedDigital;    // not counted
  std::vector<TDigitalSignal*> removedDigital;  // not counted
  std::vector<TDigitalSignal*> hiddenDigital;   // not counted
  std::vector<TDigitalSignal*> digitalSignals;  // not counted
  int digitalDetachCalls = 0;
  CString resultsDocName;
  std::vector<double> displayTimes;
  void* graphWindow = nullptr;
  void* tableWindow = nullptr;
  // The window's series by name ("-comp" and "-mark" for a bus's other two).
  std::map<std::string, RecordingSeries> series;
  double timeAxisMaximum = 0.0;
  int windowWidth = 0;
  std::vector<TDigitalSignal*> replotted;  // not counted
  bool restoreOnReplot = false;
  std::vector<double> tableTimes;
  std::vector<double> latestDigitalTimes;

  CSimResParent* doc = nullptr;  // one reference held
  int analysisKind = 0;
  int runIndex = -1;
  int evaluations = 0;
  std::vector<int> rescales;
  std::vector<double> linearizeValues;
  std::optional<Presentation> presentation;
  std::vector<CString> templateTexts;
  // Plots with the names they were added under; one reference per signal.
  std::vector<std::pair<CString, TQVSignal*>> plots;
  int detachCalls = 0;
  // Throws std::runtime_error from AddSignal (to test the template copy's message).
  bool failOnAdd = false;

 private:
  static CChartSeries* Find(std::map<std::string, RecordingSeries>& all, const CString& name) {
    const auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
  }
};

class FakeProject final : public CResultProject {
 public:
  FakeProject() = default;
  FakeProject(const FakeProject&) = delete;
  FakeProject& operator=(const FakeProject&) = delete;
  // Releases the listed documents after clearing their project link.
  ~FakeProject();

  std::optional<CString> FindNetName(const CString& key) const override;
  CNetlistDoc* GetNetlistDoc() const override { return netlistDoc; }
  int GetGraphDocCount() const override { return static_cast<int>(graphs.size()); }
  CResultGraphDoc* GetGraphDoc(int index) const override;
  void RebindGraphSignals(CSimulationResult* result) override { rebound.push_back(result); }
  void AddSimResParent(CSimResParent* doc) override;
  void RemoveSimResParent(CSimResParent* doc) override;
  std::vector<ResultNet> GetNets() const override { return netList; }
  std::vector<ResultPart> GetParts() override { return parts; }
  void SetMeterMarks(bool ammeter, bool voltmeter, bool digitalOutputPort) override {
    marks = {ammeter, voltmeter, digitalOutputPort};
  }
  CDigSimResTemplate* GetDigitalTemplate() const override { return digitalTemplate; }
  CResultSimIF* GetResultSimIF() const override { return simIF; }
  CSimulationResult* GetLatestTransientResult() const override { return latestTransient; }

  CDigSimResTemplate* digitalTemplate = nullptr;  // not owned
  CResultSimIF* simIF = nullptr;
  CSimulationResult* latestTransient = nullptr;

  std::vector<ResultNet> netList;
  std::vector<ResultPart> parts;
  std::array<bool, 3> marks{false, false, false};
  // Lower-cased net name -> net name (as the project's net map keys it).
  std::map<std::string, CString> nets;
  CNetlistDoc* netlistDoc = nullptr;
  std::vector<CResultGraphDoc*> graphs;  // not owned
  std::vector<CSimResParent*> docs;      // one reference each
  std::vector<CSimulationResult*> rebound;
};

// What happened to a FakeDigitalDoc, kept outside it so tests can read it after the
// results document destroyed the fake.
struct DigitalDocLog {
  int detachCalls = 0;
  bool destroyed = false;
  CSimResParent* parentAtDestruction = nullptr;
  std::vector<TQVSignal*> added;
};

class FakeDigitalDoc : public CDigitalResults {
 public:
  explicit FakeDigitalDoc(DigitalDocLog* log) : log(log) {}
  ~FakeDigitalDoc() override;

  int AddExistingSignal(TQVSignal* signal) override;
  void DetachSignals() override;
  void SetParent(CSimResParent* p) override { parent = p; }

  DigitalDocLog* log;
  CSimResParent* parent = nullptr;
  std::vector<TQVSignal*> signals;  // one reference each
};

// A digital signal as far as the results code tells it apart.
class FakeDigitalSignal : public TQVSignal {
 public:
  using TQVSignal::TQVSignal;
  bool IsDigital() const override { return true; }
};

// A holder of a result set, as an instrument holds the results it reads: it reads one
// signal's last value from the result set it takes.
class FakeInstrument final {
 public:
  FakeInstrument() = default;
  FakeInstrument(const FakeInstrument&) = delete;
  FakeInstrument& operator=(const FakeInstrument&) = delete;
  ~FakeInstrument() { EndRun(); }

  // Binds the result set (retained) and reads the signal by title or spice name.
  void TakeValues(CSimulationResult* result);
  // Forgets the bound result set.
  void EndRun();

  CString signalName;
  CSimulationResult* bound = nullptr;  // one reference held
  std::optional<double> reading;
};

class FakeApp final : public CResultApp {
 public:
  FakeApp();
  FakeApp(const FakeApp&) = delete;
  FakeApp& operator=(const FakeApp&) = delete;
  ~FakeApp();

  int GetSelectionThickness() const override { return selectionThickness; }
  ColorRef GetBackgroundColor() const override { return background; }
  bool IsNetworkAnalyzerRun() const override { return networkAnalyzerRun; }
  bool HasWorkspace() const override { return workspace; }
  int GetProjectCount() const override { return static_cast<int>(projects.size()); }
  CResultProject* GetProject(int index) const override;
  CResultProject* GetActiveProject() const override { return activeProject; }
  void CloseSessionGraphs(CRunSession* session) override { closedSessions.push_back(session); }
  void CreateDigitalPartSignals(CSimResParent*, const ResultPart& part, bool isInput) override {
    digitalParts.push_back({part.name, isInput});
  }
  std::array<ColorRef, 3> GetDigitalColors() const override { return digitalColors; }
  std::array<FontDescription, 3> GetDigitalFonts() const override { return digitalFonts; }

  std::array<ColorRef, 3> digitalColors{Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9)};
  std::array<FontDescription, 3> digitalFonts{FontDescription{"Mono", -12, 400, false},
                                              FontDescription{"Sans", -10, 700, true},
                                              FontDescription{"Serif", -14, 400, false}};

  int selectionThickness = 2;
  ColorRef background = Rgb(255, 255, 255);
  bool networkAnalyzerRun = false;
  bool workspace = true;
  std::vector<CResultProject*> projects;  // not owned
  CResultProject* activeProject = nullptr;
  std::vector<CRunSession*> closedSessions;
  std::vector<std::pair<CString, bool>> digitalParts;
};

}  // namespace zantrax::testing
