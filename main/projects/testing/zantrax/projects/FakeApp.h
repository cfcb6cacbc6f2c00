#pragma once
// Test doubles of what the projects library reaches outside itself: the application, its
// tabbed window with sheets and text windows, the workspace tree, the simulation interface
// and graph documents. Test code only.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/TestMeter.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {
class TQVSignal;
}

namespace zantrax::testing {

// A window component with a class name and a parent.
class FakeNode : public CWindow {
 public:
  FakeNode(std::string className, CWindow* parent)
      : m_class(std::move(className)), m_parent(parent) {}
  CWindow* Parent() const override { return m_parent; }
  std::string_view ClassName() const override { return m_class; }
  std::string m_class;
  CWindow* m_parent;
  bool m_visible = false;
};

// An editor over one text with a selection; lines are the text's pieces between "\n".
class FakeEditor : public TextEditor {
 public:
  std::vector<std::string> Lines() const override;
  void SetLines(const std::vector<std::string>& lines) override;
  void AddLine(std::string_view text) override;
  void SelectAll() override;
  void ClearSelection() override;
  void CopyToClipboard() override { ++copies; }
  void CutToClipboard() override { ++cuts; }
  void PasteFromClipboard() override { ++pastes; }
  void Undo() override { ++undos; }
  void Print(std::string_view jobTitle) override { printed.emplace_back(jobTitle); }

  std::string text;
  std::size_t selStart = 0, selLength = 0;
  int copies = 0, cuts = 0, pastes = 0, undos = 0;
  std::vector<std::string> printed;
};

class FakeTabbedWindow;

// A text window. Destroying it deletes its document; Destroy() removes it from its tabbed
// window (or deletes it when it has none).
class FakeTextForm : public TextForm {
 public:
  FakeTextForm(CWindow* parent, FakeTabbedWindow* owner, std::string caption)
      : m_parent(parent), m_owner(owner), m_caption(std::move(caption)) {}
  ~FakeTextForm() override;
  CWindow* Parent() const override { return m_parent; }
  TextEditor& Editor() override { return editor; }
  std::string Caption() const override { return m_caption; }
  CTextDoc* GetDocument() const override { return m_document; }
  void SetDocument(CTextDoc* document) override { m_document = document; }
  void ActivateForm() override { ++activations; }
  void DeactivateForm() override { ++deactivations; }
  void Destroy() override;

  FakeEditor editor;
  CWindow* m_parent;
  FakeTabbedWindow* m_owner;
  std::string m_caption;
  CTextDoc* m_document = nullptr;
  int activations = 0, deactivations = 0;
  static int destroyed;  // windows destroyed since the last reset
};

// The tabbed window: two panels, one page control, its sheets, each with a form display
// holding a form.
class FakeTabbedWindow : public TabbedWindow {
 public:
  struct Sheet {
    std::unique_ptr<FakeNode> sheet, display;
    std::unique_ptr<CWindow> ownedForm;  // text and schematic forms made here
    CWindow* form = nullptr;
    std::string caption;
    bool visible = false;
  };

  FakeTabbedWindow();
  ~FakeTabbedWindow() override;
  CWindow* Parent() const override { return nullptr; }

  CWindow* CurrentForm() const override { return currentForm; }
  CWindow* CurrentPageControl() const override { return pageControl.get(); }
  CWindow* CurrentSheet() const override { return currentSheet; }
  void SetCurrentSheet(CWindow* sheet) override { currentSheet = sheet; }
  bool IsClosing() const override { return closing; }
  void SetClosing(bool c) override {
    closing = c;
    if (c) ++closingMarks;
  }
  TextForm* NewTextSheet(CWindow* pageControl, std::string_view title) override;
  SchematicForm* AddSchematicTab(CCktDoc* document, std::string_view title) override;
  void SetSheetCaption(CWindow* sheet, std::string_view caption) override;
  void ActivateTabSheet(CWindow* sheet) override { activatedSheets.push_back(sheet); }
  void CloseSheet(CWindow* sheet) override;
  void ShowSheet(CWindow* sheet) override;
  CWindow* ActiveFormOfSheet(CWindow* sheet) const override;
  CDocument* DocumentOfForm(CWindow* form) const override;
  void ChangeActiveForm(CWindow*, CWindow* newForm) override { currentForm = newForm; }
  void SetCaption(std::string_view text) override { caption = text; }

  // A sheet whose form display is the parent for a form made by the caller.
  Sheet& NewSheet(std::string caption);
  // The sheet whose form (or sheet node) is the given one; null when none.
  Sheet* FindSheet(const CWindow* sheetOrForm);
  // Takes the form's sheet out and destroys what it owns there (the form's document is
  // already cleared).
  void Discard(const CWindow* form);

  std::unique_ptr<FakeNode> panel1, panel2, pageControl;
  std::vector<std::unique_ptr<Sheet>> sheets;
  CWindow* currentForm = nullptr;
  CWindow* currentSheet = nullptr;
  bool closing = false;
  int closingMarks = 0;
  std::string caption;
  std::vector<CWindow*> activatedSheets;
  // Makes the control of a schematic tab; none when unset.
  std::function<platform::automation::Control*(CCktDoc*)> makeControl;
  // Documents of forms made elsewhere, for DocumentOfForm.
  std::map<const CWindow*, CDocument*> documents;
};

// The workspace form's tree.
class FakeTree : public WorkspaceTree {
 public:
  struct Node {
    int parent;
    std::string text;
    int image, state;
  };
  void Clear() override { nodes.clear(); }
  int AddNode(int parent, std::string_view text, int image, int stateIndex) override;
  int FirstNode() const override;
  std::vector<int> Children(int node) const override;
  std::string Text(int node) const override {
    return nodes.at(static_cast<std::size_t>(node)).text;
  }
  void SetStateIndex(int node, int stateIndex) override {
    nodes.at(static_cast<std::size_t>(node)).state = stateIndex;
  }
  // "text/image/state" per node, children indented by two blanks under their parent.
  std::vector<std::string> Dump() const;
  std::vector<Node> nodes;
};

class FakeApp : public AppServices {
 public:
  // Installs itself in ProjectsContext; the destructor resets the context.
  FakeApp();
  ~FakeApp() override;

  CCircuitWorkspace* GetWorkspace() override { return workspace; }
  void ForgetWorkspace(CCircuitWorkspace* w) override {
    if (workspace == w) workspace = nullptr;
  }
  void CloseProject(CCircuitProject* project, CWindow* form) override;
  void ForgetProject(CCircuitProject* project) override { forgotten.push_back(project); }
  CCircuitProject* LiveSessionProject() override { return liveProject; }
  void StopLiveSession() override { ++stops; }
  void RefreshTestsPanelNames() override { ++namesRefreshes; }
  void RefreshTestsPanelAnalysis() override { ++analysisRefreshes; }

  TabbedWindow* GetTabbedWindow() override { return tabbed.get(); }
  void NewSchematicFromMainWindow() override;
  SchematicForm* NewSchematicForm(CCktDoc* document) override;
  WorkspaceTree* GetWorkspaceTree() override { return tree.get(); }
  std::optional<std::string> RunSaveDialog(std::string_view filter, std::string_view extension,
                                           std::string_view proposed, bool) override;
  std::optional<std::string> RunOpenDialog(std::string_view extension,
                                           std::string_view filter) override;
  void AddRecentFile(std::string_view path) override { recentFiles.emplace_back(path); }

  std::string ProgramFolder() override { return programFolder; }
  std::string WizardFolder() override { return wizardFolder; }
  bool EmbedSchematics() override { return embedSchematics; }
  bool ShowInstruments() override { return showInstruments; }
  bool NewProjectMarker() override { return newProjectMarker; }
  EngineOutputSettings& EngineOutputs() override { return outputs; }
  void SetDocumentBeingOpened(CCktDoc* document) override { beingOpened = document; }
  void RemoveAutoSaveRecord(std::string_view path) override { removedRecords.emplace_back(path); }
  void AddAutoSaveRecord(std::string_view path) override { addedRecords.emplace_back(path); }
  void ClearAutoSaveRequest() override { ++autoSaveRequestsCleared; }
  bool SaveGraphsWithProject() override { return saveGraphsWithProject; }
  void TakePanelState(CCircuitProject* project, bool instrumentFrames) override {
    panelTakes.push_back({project, instrumentFrames});
  }
  void RefreshMainMenu() override { ++menuRefreshes; }
  std::optional<std::string> RestoreModelText(CCircuitProject*, std::string_view name) override {
    restoredModels.emplace_back(name);
    auto it = modelTexts.find(std::string(name));
    if (it == modelTexts.end()) return std::nullopt;
    return it->second;
  }
  // The parts database's model texts by exact name, and the names asked for.
  std::map<std::string, std::string> modelTexts;
  std::vector<std::string> restoredModels;
  void SetProjectBeingLoaded(CCircuitProject* project) override {
    beingLoaded = project;
    loadingHistory.push_back(project);
  }
  void NewNetlistDocument(CCircuitProject* project) override;
  // Records the open; the form of openedForm (none when unset).
  SchematicForm* OpenSchematicFile(CCircuitProject* project, std::string_view path,
                                   std::string_view folder, std::string_view secondFolder,
                                   std::string_view subFolder, bool askDuplicates) override {
    openedFiles.push_back({project, std::string(path), std::string(folder), askDuplicates,
                           std::string(secondFolder), std::string(subFolder)});
    return openedForm ? openedForm() : nullptr;
  }
  std::function<SchematicForm*()> openedForm;
  void OpenGraphDocument(ProjectGraphDoc* document, CCircuitProject* project) override;
  void CollapseInstrumentFrames() override { ++frameCollapses; }
  // A frame for the instrument, when set; the instruments given one, in order.
  void AttachInstrumentFrame(ProjectInstrument& instrument) override {
    framedInstruments.push_back(&instrument);
    if (makeFrame) makeFrame(instrument);
  }
  std::function<void(ProjectInstrument&)> makeFrame;
  std::vector<ProjectInstrument*> framedInstruments;
  bool AmmeterOfferPending() override { return ammeterOffer; }
  void SetAmmeterOfferPending(bool pending) override { ammeterOffer = pending; }
  bool ammeterOffer = true;
  GraphDefaults GetGraphDefaults() override { return graphDefaults; }
  ProjectGraphDoc* GetCurrentGraphDoc() override { return currentGraph; }
  void SetCurrentGraphDoc(ProjectGraphDoc* document) override { currentGraph = document; }
  bool LiveSessionExists() override { return liveSession; }
  void EndLiveSession() override {
    liveSession = false;
    ++sessionEnds;
  }
  void PauseLiveSession() override { ++sessionPauses; }
  void SetPlannedRuns(int runs) override { plannedRuns = runs; }
  void ResetCompletedRuns() override { ++completedRunResets; }
  bool FreeRunMode() override { return freeRun; }
  void ShowIdleState() override { ++idleStates; }
  void EnableWalkTimer() override { ++walkTimerStarts; }
  void MirrorEngineOutputs(const EngineOutputSettings& o) override { mirroredOutputs = o; }
  EngineOutputSettings mirroredOutputs{9, 9, 9};

  // The main window's run display, recorded.
  void ShowInstrumentButtons(bool shown) override { instrumentButtons = shown; }
  void SetInstrumentPanelVisible(bool visible) override { instrumentPanel = visible; }
  bool InstrumentPanelVisible() override { return instrumentPanel.value_or(false); }
  void EnableRunButtons() override { runButtonsEnabled = true; }
  void SetProgressCaption(std::string_view text) override { progressCaption = text; }
  void UpdateEditCommands(SchematicForm* form) override { editCommandForms.push_back(form); }
  bool IsSimulating() override { return simulating; }
  CSessionEngine* SessionEngine() override { return sessionEngine; }
  CSessionEngine* sessionEngine = nullptr;  // not owned
  void DestroyInstrumentFrame(void* frame) override { destroyedFrames.push_back(frame); }
  DisplayOptionsPanel* GetDisplayOptionsPanel() override { return displayPanel; }
  double LiveSimulationTime() override { return liveTime; }
  void SetLiveTimeText(std::string_view text) override { liveTimeText = text; }
  CSimulationResult* LiveResultSet() override { return liveResult; }
  int LivePointIndex() override { return livePoint; }
  void RefreshLiveGraphViews(CSimulationResult* current, bool final) override {
    graphViewRefreshes.push_back({current, final});
  }
  std::optional<bool> instrumentButtons, instrumentPanel;
  bool runButtonsEnabled = false;
  std::string progressCaption;
  std::vector<SchematicForm*> editCommandForms;
  bool simulating = false;
  std::vector<void*> destroyedFrames;
  DisplayOptionsPanel* displayPanel = nullptr;  // not owned
  double liveTime = 0.0;
  std::string liveTimeText;
  CSimulationResult* liveResult = nullptr;
  int livePoint = 0;
  struct GraphViewRefresh {
    CSimulationResult* current;
    bool final;
  };
  std::vector<GraphViewRefresh> graphViewRefreshes;

  CCircuitWorkspace* workspace = nullptr;  // not owned
  // The live engine session as the run commands see it.
  bool liveSession = false;
  int sessionEnds = 0, sessionPauses = 0, idleStates = 0, walkTimerStarts = 0;
  int plannedRuns = -1;
  int completedRunResets = 0;
  bool freeRun = true;
  std::unique_ptr<FakeTabbedWindow> tabbed;
  std::unique_ptr<FakeTree> tree;
  // Forms made by NewSchematicForm, outside any tab.
  std::vector<std::unique_ptr<SchematicForm>> looseForms;
  std::function<platform::automation::Control*(CCktDoc*)> makeControl;
  CCircuitProject* liveProject = nullptr;
  int stops = 0, namesRefreshes = 0, analysisRefreshes = 0;
  std::vector<CCircuitProject*> forgotten;
  // Each dialog answers the next scripted answer (none: cancelled) and records its request.
  std::deque<std::optional<std::string>> saveAnswers, openAnswers;
  struct DialogRequest {
    std::string filter, extension, proposed;
  };
  std::vector<DialogRequest> saveRequests, openRequests;
  std::vector<std::string> recentFiles;
  std::string programFolder, wizardFolder;
  bool embedSchematics = false;
  bool showInstruments = false;
  bool newProjectMarker = false;
  EngineOutputSettings outputs;
  CCktDoc* beingOpened = nullptr;
  std::vector<std::string> removedRecords;
  std::vector<std::string> addedRecords;
  int autoSaveRequestsCleared = 0;
  bool saveGraphsWithProject = false;
  struct PanelTake {
    CCircuitProject* project;
    bool instrumentFrames;
  };
  std::vector<PanelTake> panelTakes;
  int menuRefreshes = 0;
  CCircuitProject* beingLoaded = nullptr;
  std::vector<CCircuitProject*> loadingHistory;
  // NewNetlistDocument makes this document the project's; none when unset.
  std::function<CDocument*()> makeNetlistDoc;
  struct OpenedFile {
    CCircuitProject* project;
    std::string path, folder;
    bool askDuplicates;
    std::string secondFolder, subFolder;
  };
  std::vector<OpenedFile> openedFiles;
  struct OpenedGraph {
    ProjectGraphDoc* document;
    CCircuitProject* project;
    std::string titleWhenOpened;
    CCircuitProject* activeProject;  // the workspace's when it was opened
    bool hadParent;
  };
  std::vector<OpenedGraph> openedGraphs;
  int frameCollapses = 0;
  GraphDefaults graphDefaults;
  ProjectGraphDoc* currentGraph = nullptr;
};

// A counted simulation interface that records what the project asks.
class FakeSimIF final : public ProjectSimIF {
 public:
  void Retain() override { ++refCount; }
  void Release() override;
  void SetProject(CCircuitProject* p) override { project = p; }
  EngineOutputSettings& EngineOutputs() override { return outputs; }
  void InitOptionValues() override { ++initCalls; }
  void SetNewProjectMarker(bool marker) override { newProjectMarker = marker; }
  bool IsInteractiveRun() const override { return interactive; }
  void EndInteractiveRun() override {
    interactive = false;
    resetAfterInteractive = true;
  }
  bool NeedsACSource() override { return needsAC; }
  CString BuildRunNetlist() override { return runNetlist; }
  CString BuildDocumentNetlist() override { return documentNetlist; }
  void ReleaseRunResults(int mark) override { releaseMarks.push_back(mark); }
  CString InterfaceOptionText(std::string_view keyword) override;
  SimIfSetupTarget* SetupTarget() override { return nullptr; }
  CString WriteText() override { return block; }
  int GetRunMode() const override { return runMode; }
  bool AtFirstScenario() const override { return firstScenario; }
  // The first of templates with the kind and graph type, and the meta type when both are
  // not zero.
  ProjectGraphDoc* FindGraphTemplate(int kind, int graphType, int metaType) const override;
  // Run control: each call is recorded ("run 0 1 1", "batch", "resume deck", "resume null",
  // "breakpoint 0.001 1", "interactive 1"); onEngine runs inside every run and resume, as the
  // engine's callbacks would.
  void SetInteractiveRun(bool on) override {
    interactive = on;
    calls.push_back(std::string("interactive ") + (on ? "1" : "0"));
  }
  bool HasEnabledRuns() override { return enabledRuns; }
  void RunSimulation(int runIndex, bool newSession, bool interactiveRun) override {
    calls.push_back("run " + std::to_string(runIndex) + " " + std::to_string(newSession) + " " +
                    std::to_string(interactiveRun));
    if (onEngine) onEngine();
  }
  void RunEnabledSimulations() override {
    calls.push_back("batch");
    if (onEngine) onEngine();
  }
  void ResumeRun(const char* deck) override {
    calls.push_back(deck ? "resume deck" : "resume null");
    if (onEngine) onEngine();
  }
  void SetBreakpoint(double time, int flag) override {
    calls.push_back("breakpoint " + std::string(platform::FormatC("%g", time)) + " " +
                    std::to_string(flag));
  }
  void SetResumeFlags(bool sweep, bool monteCarlo) override {
    resumeSweep = sweep;
    resumeMonteCarlo = monteCarlo;
  }
  bool ResumesSeries() override { return resumeSweep || resumeMonteCarlo; }
  // Recorded as "continue sweep" or "continue monte carlo"; onContinue runs inside.
  void ContinueSeries(CSimulationBase* analysis, bool monteCarlo) override {
    calls.push_back(monteCarlo ? "continue monte carlo" : "continue sweep");
    continuedAnalysis = analysis;
    if (onContinue) onContinue();
  }
  CSimulationBase* AnalysisOfKind(int kind) override {
    auto it = analyses.find(kind);
    return it == analyses.end() ? nullptr : it->second;
  }
  const CValue* FindOptionValueById(int id) const override {
    for (const auto& [keyword, value] : optionValues)
      if (value.m_paramIndex == id) return &value;
    return nullptr;
  }
  const CValue* FindOptionForDistribution(const TParameterDistribution& d) const override {
    for (const auto& [keyword, value] : optionValues)
      if (platform::IEquals(keyword, d.paramName)) return &value;
    return nullptr;
  }
  void SetOptionFromDistribution(const TParameterDistribution& d, const CValue& v) override {
    for (auto& [keyword, value] : optionValues)
      if (platform::IEquals(keyword, d.paramName)) {
        const int paramIndex = value.m_paramIndex;
        const auto arrayIndex = value.m_arrayIndex;
        value.AssignAll(v);
        value.m_paramIndex = paramIndex;
        value.m_arrayIndex = arrayIndex;
      }
  }
  bool CurrentResultLastIndex(double& value) override {
    if (lastIndex < 0) return false;
    value = lastIndex;
    return true;
  }
  CSimulationResult* CurrentResults() const override { return currentResults; }
  bool PlotterOrTracerRun() const override { return plotterRun; }
  bool SweepLevelRunIndex(int& index) const override {
    index = sweepRunIndex;
    return sweepLevelInSlots;
  }
  // ---- Templates and sweep-run graphs: the template calls are recorded ("template from G",
  // "copy A > B"); makeTemplate makes the graph NewGraphTemplate lists (none without it).
  void CreateTemplateFromGraph(ProjectGraphDoc* graph) override {
    calls.push_back("template from " + std::string(graph ? graph->GetTitle() : CString()));
  }
  void CopyGraphTemplate(ProjectGraphDoc* source, ProjectGraphDoc* destination) override {
    calls.push_back("copy " + std::string(source ? source->GetTitle() : CString()) + " > " +
                    std::string(destination ? destination->GetTitle() : CString()));
  }
  ProjectGraphDoc* NewGraphTemplate(int kind, int graphType, int metaType) override {
    ProjectGraphDoc* made = makeTemplate ? makeTemplate(kind, graphType, metaType) : nullptr;
    if (made) templates.push_back(made);
    return made;
  }
  // Recorded as "drop template"; the template stays the test's.
  void RemoveGraphTemplate(ProjectGraphDoc* graphTemplate) override {
    calls.push_back("drop template");
    std::erase(templates, graphTemplate);
  }
  bool TemplateCopiesSettings(ProjectGraphDoc*) const override { return templateCopiesSettings; }
  std::array<std::int16_t, 10>* RunIndexSlots() override { return &runIndexSlots; }
  int GetSeriesRunNumber() const override { return seriesRunNumber; }
  void SetSweepGraphRun() override { sweepGraphRun = true; }
  CSimulationResult* FindFinishedResult(int) const override { return finishedResult; }
  CRunSession* LastRunSession() const override { return lastSession; }
  void SetSweepParent(CSimResParent* parent, int runCount) override {
    sweepParent = parent;
    sweepRunCount = runCount;
  }
  std::vector<CString> OutputVectorNames() const override { return outputVectors; }
  int OwnIndexCount(CSimulationBase*) const override { return ownIndexCount; }
  CSimResParent* LatestResultsDoc(int kind) const override {
    auto it = latestDocs.find(kind);
    return it == latestDocs.end() ? nullptr : it->second;
  }
  CResultSimIF* ResultSimIF() override { return resultSimIF; }
  std::function<ProjectGraphDoc*(int, int, int)> makeTemplate;
  bool templateCopiesSettings = false;
  std::array<std::int16_t, 10> runIndexSlots{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int seriesRunNumber = 0;
  bool sweepGraphRun = false;
  CSimulationResult* finishedResult = nullptr;
  CRunSession* lastSession = nullptr;
  CSimResParent* sweepParent = nullptr;
  int sweepRunCount = -1;
  std::vector<CString> outputVectors;
  int ownIndexCount = 1;
  std::map<int, CSimResParent*> latestDocs;  // not owned
  CResultSimIF* resultSimIF = nullptr;

  CSimulationResult* currentResults = nullptr;
  bool plotterRun = false;
  int sweepRunIndex = 0;
  bool sweepLevelInSlots = true;

  std::vector<std::string> calls;
  std::function<void()> onEngine;
  std::function<void()> onContinue;
  CSimulationBase* continuedAnalysis = nullptr;
  bool enabledRuns = false;
  bool resumeSweep = false, resumeMonteCarlo = false;
  double lastIndex = -1.0;  // none below 0

  int refCount = 0;
  CCircuitProject* project = nullptr;
  EngineOutputSettings outputs;
  int initCalls = 0;
  bool newProjectMarker = false;
  bool interactive = false, resetAfterInteractive = false;
  bool needsAC = false;
  CString runNetlist, documentNetlist;
  std::vector<int> releaseMarks;
  std::map<std::string, std::string> options;
  // Keyword and value (its parameter index the option's id), in table order.
  std::vector<std::pair<CString, CValue>> optionValues;
  std::map<int, CSimulationBase*> analyses;  // by kind code; not owned
  // The block WriteText answers.
  CString block = "(SimIF )";
  // Set to true when the last reference goes.
  bool* destroyed = nullptr;
  int runMode = 1;
  bool firstScenario = true;
  std::vector<ProjectGraphDoc*> templates;  // not owned
};

// A graph document with an optional graph window; counts its destructions.
class FakeGraphDoc : public ProjectGraphDoc {
 public:
  ~FakeGraphDoc() override {
    if (deaths) ++*deaths;
  }
  CWindow* GetGraphForm() override { return graphForm; }
  void ShowWindow() override { ++windowShows; }
  CString WriteText() override { return "(graph (prop title \"" + GetTitle() + "\"))"; }
  // Saving gives it the path it was told.
  void SaveAs() override {
    ++saves;
    SetPathName(pathOnSave);
  }
  TQVSignal* LiveIndexSignal() override { return indexSignal; }
  void AppendLivePoint(CSimulationResult*, double x) override { livePoints.push_back(x); }
  void AppendLivePoint3D(CSimulationResult*, double x, double z) override {
    livePoints3D.push_back({x, z});
  }
  TQVSignal* indexSignal = nullptr;
  std::vector<double> livePoints;
  std::vector<std::pair<double, double>> livePoints3D;
  CWindow* graphForm = nullptr;
  int windowShows = 0;
  int saves = 0;
  CString pathOnSave;
  int* deaths = nullptr;
};

// A graph document with a plot list of real signals (one reference each), its name map of
// lower-cased full titles, a bound results document (retained), digital and meta plots, and
// the calls of its views recorded.
class FakePlotGraph : public ProjectGraphDoc {
 public:
  FakePlotGraph(std::string title, int kind, int runIndex, int graphType = 0, int metaType = 1);
  ~FakePlotGraph() override;
  CWindow* GetGraphForm() override { return graphForm; }
  TQVSignal* FindPlot(const CString& name) override;
  TQVSignal* MappedPlot(const CString& lowerFullTitle) override;
  // Refused (null) when the name map holds the name.
  TQVSignal* AddPlot(TQVSignal* plot, const CString& name, bool isIndexSignal) override;
  int GetPlotCount() const override { return static_cast<int>(plots.size()); }
  TQVSignal* GetPlotAt(int index) const override;
  std::vector<TQVSignal*> GetMetaPlots() const override { return metaPlots; }
  std::vector<TQVSignal*> GetDigitalPlots() const override { return digitalPlots; }
  TQVSignal* GetOwnIndexSignal() const override { return ownIndex; }
  void RebuildPlotNames() override;
  CSimResParent* GetResultsDoc() const override { return results; }
  void BindResultsDoc(CSimResParent* doc) override;
  void AddPlotsFromResults(CSimResParent* doc) override;
  // Recorded as "title suffix" in seriesTitles.
  void AppendSeriesSuffix(TQVSignal* plot, const CString& suffix) override;
  void SetRunTitle(const CString& title) override { runTitle = title; }
  bool HasTemplateMark() const override { return templateMark; }
  void SetTemplateMark() override { templateMark = true; }
  CDigitalSimResDoc* GetDigitalResults() const override { return digitalResults; }
  bool HasDigitalPlot(const CString& fullTitle) override;
  void PlotDigitalSignal(TQVSignal* signal) override;
  void FinishSurface() override { ++surfaceFinishes; }

  std::vector<TQVSignal*> plots;  // one reference each
  std::map<std::string, int> names;
  std::vector<TQVSignal*> metaPlots, digitalPlots;  // not owned
  std::vector<std::string> seriesTitles;
  TQVSignal* ownIndex = nullptr;
  CSimResParent* results = nullptr;  // one reference
  CDigitalSimResDoc* digitalResults = nullptr;
  std::vector<std::string> digitalTraces;
  CWindow* graphForm = nullptr;
  bool templateMark = false;
  int surfaceFinishes = 0;
  CString runTitle;
};

}  // namespace zantrax::testing
