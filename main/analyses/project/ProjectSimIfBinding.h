#pragma once
// The simulation interface of a circuit project: CSimIF as the project asks for it
// (ProjectSimIF), reaching the project, its schematic documents and their controls through
// the interface's own services. InstallProjectSimIF makes every new project get one.
#include <map>
#include <memory>

#include "SessionBinding.h"
#include "zantrax/analyses/RunSetup.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectSimIF.h"

namespace zantrax {

class CircuitProjectSimIF final : public CSimIF, public ProjectSimIF {
 public:
  explicit CircuitProjectSimIF(CCircuitProject* project, SimIfApp* app = nullptr,
                               SimIfEngine* engine = nullptr, SimIfGraphFactory* graphs = nullptr);
  ~CircuitProjectSimIF() override;

  // ---- ProjectSimIF.
  void Retain() override { CSimIF::Retain(); }
  void Release() override { CSimIF::Release(); }
  void SetProject(CCircuitProject* project) override;
  EngineOutputSettings& EngineOutputs() override { return CSimIF::EngineOutputs(); }
  // The options and output settings from the registry, as a new project takes them.
  void InitOptionValues() override { ReadOptionSettings(); }
  void SetNewProjectMarker(bool marker) override { m_newProjectMarker = marker; }
  bool IsInteractiveRun() const override { return m_interactiveRun; }
  void EndInteractiveRun() override;
  bool NeedsACSource() override { return CSimIF::NeedsACSource(); }
  CString BuildRunNetlist() override { return GetNetlist(); }
  CString BuildDocumentNetlist() override { return GetNetlistForDocument(); }
  void ReleaseRunResults(int mark) override { SetSessionResultsState(mark != 0); }
  CString InterfaceOptionText(std::string_view keyword) override;
  SimIfSetupTarget* SetupTarget() override { return this; }
  CString WriteText() override { return CSimIF::WriteText(); }
  int GetRunMode() const override { return CSimIF::GetRunMode(); }
  bool AtFirstScenario() const override { return CSimIF::AtFirstScenario(); }
  ProjectGraphDoc* FindGraphTemplate(int kind, int graphType, int metaType) const override {
    return dynamic_cast<ProjectGraphDoc*>(CSimIF::FindGraphTemplate(kind, graphType, metaType));
  }
  void SetInteractiveRun(bool interactive) override { m_interactiveRun = interactive; }
  void PrepareLiveRunGraphs() override { PrepareEnabledGraphs(); }
  bool HasEnabledRuns() override { return CSimIF::HasEnabledRuns(); }
  int GetEnabledModeTotal() override { return CSimIF::GetEnabledModeTotal(); }
  bool NetworkAnalysisEnabled() override { return GetNAEnabled(); }
  bool IsInstrumentRun() override {
    return m_naInstrumentRun || m_distortionMeterRun || m_plotterRun || m_curveTracerRun;
  }
  void RunSimulation(int runIndex, bool newSession, bool interactive) override {
    CSimIF::RunSimulation(runIndex, newSession, interactive);
  }
  void RunEnabledSimulations() override { CSimIF::RunEnabledSimulations(); }
  void ResumeRun(const char* deck) override { CSimIF::ResumeRun(deck); }
  void SetBreakpoint(double time, int flag) override { CSimIF::SetBreakpoint(time, flag); }
  void ForgetResultView(CResultGraphDoc* graph) override { CSimIF::ForgetResultView(graph); }
  CResultSimIF* ResultSimIF() override { return this; }
  CSimResParent* FindSimResParent(int kind) const override {
    return CSimIF::FindSimResParent(kind);
  }
  void AddSimResParent(CSimResParent* doc) override { CSimIF::AddSimResParent(doc); }
  CSimulationResult* LatestResultOfKind(int kind) const override { return GetLatestResult(kind); }
  void SetResumeFlags(bool sweep, bool monteCarlo) override {
    m_resumeSweep = sweep;
    m_resumeMonteCarlo = monteCarlo;
  }
  bool ResumesSeries() override { return m_resumeSweep || m_resumeMonteCarlo; }
  bool CurrentResultLastIndex(double& value) override;
  bool HasCurrentResult() override { return GetCurrentResult() != nullptr; }
  CSimulationBase* AnalysisOfKind(int kind) override { return GetAnalysis(kind); }
  CString AnalysisKeyword(int kind) override { return KeywordOfKind(kind); }
  const CValue* FindOptionValueById(int id) const override {
    const int k = FindOptionIndex(id);
    return k >= 0 ? GetOptionAt(k) : nullptr;
  }
  const CValue* FindOptionForDistribution(const TParameterDistribution& d) const override {
    return CSimIF::FindOptionForDistribution(d);
  }
  void SetOptionFromDistribution(const TParameterDistribution& d, const CValue& value) override {
    CSimIF::SetOptionFromDistribution(d, value);
  }
  CSimulationResult* CurrentResults() const override { return GetCurrentResult(); }
  bool PlotterOrTracerRun() const override { return m_plotterRun || m_curveTracerRun; }
  bool IsFreqSweepInstrumentRun() const override {
    return m_smallSignalSweepRun || m_sessionView.IsFreqSweepRun();
  }
  // The live session's view of this interface (the large-signal sweep's flag and plotter).
  SimIfSessionView& SessionView() { return m_sessionView; }
  // The sweep level is the number of swept parameters of a sweep run, 0 otherwise.
  bool SweepLevelRunIndex(int& index) const override;
  bool RunIndexOfLevel(int level, int& index) const override;
  // Templates and sweep-run graphs over the interface's templates, results and sessions.
  void CreateTemplateFromGraph(ProjectGraphDoc* graph) override;
  void CopyGraphTemplate(ProjectGraphDoc* source, ProjectGraphDoc* destination) override;
  ProjectGraphDoc* NewGraphTemplate(int kind, int graphType, int metaType) override;
  void RemoveGraphTemplate(ProjectGraphDoc* graphTemplate) override {
    if (graphTemplate) CSimIF::RemoveGraphTemplate(graphTemplate->AsResultGraphDoc());
  }
  std::array<std::int16_t, 10>* RunIndexSlots() override { return &m_runIndices; }
  int GetSeriesRunNumber() const override { return m_runCounter < 0 ? 0 : m_runCounter; }
  void SetSweepGraphRun() override { m_resumeSweep = true; }
  CSimulationResult* FindFinishedResult(int kind) const override {
    return FindSimulationResult(kind);
  }
  CRunSession* LastRunSession() const override {
    return GetSessionCount() > 0 ? GetSession(GetSessionCount() - 1) : nullptr;
  }
  void SetSweepParent(CSimResParent* parent, int runCount) override {
    m_sweepParent = parent;
    m_sweepRunCount = runCount;
    m_sessionView.SetSweepGraphParent(parent);
  }
  // The output names of the result set being filled.
  std::vector<CString> OutputVectorNames() const override;
  CSimResParent* LatestResultsDoc(int kind) const override;
  // A paused sweep or Monte Carlo series goes on where it stopped, its analysis the project's
  // current one.
  void ContinueSeries(CSimulationBase* analysis, bool monteCarlo) override;
  // The project's paused sweep or Monte Carlo series ends as a reset during it does: its
  // values put back.
  void EndPausedSweep();

  // ---- The live engine session's views: of this interface, and of the project (null
  // without one).
  CSessionSimIF& SessionSimIF() { return m_sessionView; }
  CSessionProject* SessionProject() { return m_circuit ? &m_sessionProject : nullptr; }

  CCircuitProject* GetCircuitProject() const { return m_circuit; }
  // The project's run set-up, over the project's sample-period fields.
  ProjectRunSetup& RunSetup() { return m_runSetup; }

  bool m_newProjectMarker = false;
  // A live run of the circuit itself (Go, Step, Walk): the session keeps only the latest
  // values and drops its results at the end.
  bool m_interactiveRun = false;
  bool m_resetRun = false;  // set by Reset: the live run's results are discarded
  bool m_resumeSweep = false;
  bool m_resumeMonteCarlo = false;
  // The parent results document of the sweep graph's runs (not counted) and its run count.
  CSimResParent* m_sweepParent = nullptr;
  int m_sweepRunCount = 0;

 private:
  class Schematic final : public SimIfSchematic {
   public:
    Schematic(CCktDoc& doc, CCircuitProject& project) : m_doc(doc), m_project(project) {}
    CString GetTitle() const override { return m_doc.GetTitle(); }
    CString GetSuffix() const override { return m_doc.m_nameSuffix; }
    // A schematic kept in the project text opens from that text.
    void OpenWindow() override {
      if (m_doc.GetPathName().empty() && !m_doc.m_embeddedText.empty())
        m_doc.OpenFromEmbeddedText();
      else
        m_doc.Open(m_project.m_directory, "");
    }
    platform::automation::Control* GetControl() override {
      return m_doc.Ctl() ? m_doc.Ctl()->control() : nullptr;
    }
    void RefreshNodeList() override { m_doc.RefreshNodeList(true); }

   private:
    CCktDoc& m_doc;
    CCircuitProject& m_project;
  };

  class Project final : public SimIfProject {
   public:
    explicit Project(CircuitProjectSimIF& owner) : m_owner(owner) {}
    CString GetTitle() const override { return m_owner.m_circuit->GetTitle(); }
    void SetTitle(std::string_view title) override { m_owner.m_circuit->SetTitle(title); }
    int GetSchematicCount() const override { return m_owner.m_circuit->m_schematics.Count(); }
    SimIfSchematic* GetSchematic(int index) override;
    std::vector<CString> GetIncludeFiles() const override;
    bool IsNetlistProject() const override { return !m_owner.m_circuit->m_isCircuit; }
    // The netlist window's text, its print and plot outputs recorded first; the stored text
    // without a netlist document.
    CString TakeNetlistText() override;
    const NetlistNames* GetNetlistNames() override;
    std::vector<CString> GetNetlistNetNames() override;
    std::vector<CString> GetNetlistAmmeters() override;
    std::vector<NetlistVoltmeter> GetNetlistVoltmeters() override;
    bool GetInitialPlotsMark() const override { return m_owner.m_circuit->m_initialPlotsMark != 0; }
    void ClearInitialPlotsMark() override { m_owner.m_circuit->m_initialPlotsMark = 0; }
    CSimulation* GetCurrentAnalysis() override {
      return dynamic_cast<CSimulation*>(m_owner.m_circuit->m_currentAnalysis);
    }
    void SetCurrentAnalysis(CSimulation* analysis) override {
      m_owner.m_circuit->m_currentAnalysis = analysis;
    }
    CString& DeckText() override { return m_owner.m_circuit->m_deckText; }
    CString& BodyText() override { return m_body; }
    std::uint8_t GetRunState() const override { return m_owner.m_circuit->m_runState; }
    void SetRunState(std::uint8_t state) override { m_owner.m_circuit->m_runState = state; }
    void MarkPaused() override { m_owner.m_circuit->m_pausedRun = true; }
    void CheckDuplicateNetNames() override { m_owner.m_circuit->CheckDuplicateNetNames(); }
    void SetStepParameters(double stepCeiling, std::string_view text) override {
      m_owner.m_runSetup.SetStepParameters(stepCeiling, text);
    }
    CResultProject* GetResultProject() override { return m_owner.m_circuit; }
    void AddLogLine(std::string_view text) override;
    bool HasLogWindow() const override { return m_owner.m_circuit->m_logDoc != nullptr; }
    void ClearLog(std::string_view firstLine) override;
    // A run's signal into the graphs of its result set's run.
    void RefreshSignalInGraphs(TQVSignal* signal) override;
    // The sweep's circuit values, graphs and pause, on the project.
    CSimIF* GetSimIF() override { return &m_owner; }
    DistributionProject* GetDistributionProject() override { return m_owner.m_circuit; }
    void CaptureOriginalValue(TParameterDistribution& d) override {
      m_owner.m_circuit->CaptureOriginalValue(d);
    }
    void ApplySweepValue(const CValue& value, TParameterDistribution& d, int index) override {
      m_owner.m_circuit->ApplyScenarioValue(value, d, index, false);
    }
    void ApplyParameterValue(const CValue& value, TParameterDistribution& d) override {
      m_owner.m_circuit->ApplyParameterValue(value, d);
    }
    void ClearGroupDraws() override { m_owner.m_circuit->m_groupDraws.clear(); }
    void RescaleSweep3DGraphs() override { m_owner.m_circuit->RescaleSweep3DGraphs(); }
    void RefreshResultGraphs(CSimulationResult* result) override {
      m_owner.m_circuit->RefreshGraphViews(result, false);
    }
    void RefreshResultsTree() override;
    void RecordSweepPause(const SweepPause& pause) override;
    void ClearSweepPause() override;
    // Over the project's net and part lists, rebuilt from its schematics first.
    bool HasNodeName(std::string_view name) override;
    bool HasPartName(std::string_view name) override;
    void SetMonteCarloResultsDoc(CSimResParent* doc) override {
      m_owner.m_sessionView.SetSweepResultsDoc(doc);
    }
    void RecordMonteCarloPause(CSimulation* analysis, int run, CSimulationResult* result) override;
    void ClearMonteCarloPause() override;
    void FillHistogramView(CResultGraphDoc* view, CSimResParent* doc) override;
    // The meters rebuilt, then the display status pushed.
    void PrepareDisplays(bool clearStates) override;
    void PrepareGraph(int kind, int graphType, int subtype) override {
      m_owner.m_circuit->PrepareGraph(kind, graphType, subtype);
    }
    // The project's instruments' conflicts and source lines.
    bool InstrumentsReportProblems() override {
      return m_owner.m_circuit->InstrumentsReportConflict();
    }
    CString GetInstrumentLines() override { return m_owner.m_circuit->InstrumentSourceLines(); }

   private:
    CircuitProjectSimIF& m_owner;
    CString m_body;
    std::map<CCktDoc*, std::unique_ptr<Schematic>> m_schematics;
  };

  // The run set-up's view of the project's instruments; none without a project.
  class Instruments final : public RunSetupInstruments {
   public:
    explicit Instruments(CircuitProjectSimIF& owner) : m_owner(owner) {}
    std::vector<double> SourceFrequencies() const override {
      return m_owner.m_circuit ? m_owner.m_circuit->InstrumentSourceFrequencies()
                               : std::vector<double>{};
    }
    void SetSamplePeriod(double period) override {
      if (m_owner.m_circuit) m_owner.m_circuit->SetInstrumentsSamplePeriod(period);
    }

   private:
    CircuitProjectSimIF& m_owner;
  };

  void BindRunSetup();

  CCircuitProject* m_circuit = nullptr;
  Project m_projectView{*this};
  Instruments m_instrumentsView{*this};
  ProjectRunSetup m_runSetup;
  SimIfSessionView m_sessionView{*this, &m_interactiveRun, &m_resetRun};
  ProjectSessionView m_sessionProject{*this, m_sessionView};
};

// Every circuit project made from now on gets a CircuitProjectSimIF with these services (none
// of them owned; each may be null).
void InstallProjectSimIF(SimIfApp* app = nullptr, SimIfEngine* engine = nullptr,
                         SimIfGraphFactory* graphs = nullptr);

}  // namespace zantrax
