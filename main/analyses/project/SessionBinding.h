#pragma once
// The live engine session's view of a simulation interface (CSessionSimIF over CSimIF) and of
// the circuit project being simulated (CSessionProject over CCircuitProject). The interface
// of a project owns both views; an interface without a project (a session's own) has the
// first alone.
//
// The session's display calls reach the project's meters, instruments, graphs and result
// views; operations whose owners are still to come do nothing here.
#include <memory>

#include "zantrax/analyses/SimIF.h"
#include "zantrax/results/SessionServices.h"

namespace zantrax {

class CCircuitProject;
class CircuitProjectSimIF;

class SimIfSessionView final : public CSessionSimIF {
 public:
  // live, reset: the interface's live-run and reset marks (null: never set).
  explicit SimIfSessionView(CSimIF& simIF, bool* live = nullptr, bool* reset = nullptr)
      : m_simIF(simIF), m_live(live), m_reset(reset) {}
  // A view of an interface of its own (a session without a project), released with it.
  static std::unique_ptr<SimIfSessionView> MakeOwning();
  ~SimIfSessionView() override;
  SimIfSessionView(const SimIfSessionView&) = delete;
  SimIfSessionView& operator=(const SimIfSessionView&) = delete;
  CSimIF& SimIF() const { return m_simIF; }

  CResultSimIF& Results() override { return m_simIF; }
  int GetRunSessionCount() const override { return m_simIF.GetSessionCount(); }
  CRunSession* GetRunSession(int index) const override { return m_simIF.GetSession(index); }
  void AddRunSession(std::unique_ptr<CRunSession> session) override {
    m_simIF.AddRunSession(std::move(session));
  }
  void DeleteRunSession(CRunSession* session) override { m_simIF.DeleteRunSession(session); }
  // Listed in the run session, the project and the interface; its result set holds the
  // signals the run is expected to produce. Null without a project.
  CSimResParent* NewSimResParent(int kind, int sessionIndex, bool schematicRun) override;
  CSimResParent* NewSimResParentForRun(int kind, CSimResParent* container, int sessionIndex,
                                       bool schematicRun) override;
  // The results document a series of runs collects its runs' documents under (a network
  // analysis's); none unless set.
  CSimResParent* GetSweepResultsDoc() const override { return m_sweepDoc; }
  void SetSweepResultsDoc(CSimResParent* doc) { m_sweepDoc = doc; }
  // The parent results document of a sweep graph that the next plain run is added to (the
  // project's sweep-run graph preparation), retained until that run's document is made under
  // it. Null: the next run's document stands alone.
  void SetSweepGraphParent(CSimResParent* parent);
  // The run added to a sweep graph is over: the interface's run indices are as before it.
  void EndSweepGraphRun();
  CSimulationResult* GetLatestResult(int kind) const override {
    return m_simIF.GetLatestResult(kind);
  }
  TQVSignal* CreateSignalForVector(CSimulationResult* result, const CString& name) override;
  // The graphs of the result's top results document take their templates' plots.
  void UpdateTemplatePlots(CSimulationResult* result) override {
    if (result && result->GetDoc()) m_simIF.BindTemplatePlots(result->GetDoc());
  }
  void CreateInstrumentRunSignals(CSimulationResult* result, int lastRun) override {
    m_simIF.CreateInstrumentRunSignals(result, lastRun);
  }
  void PadSignals(int kind, int sessionIndex, int length) override {
    m_simIF.PadSignals(kind, sessionIndex, length);
  }
  void DropEmptySignals(int kind, int sessionIndex) override {
    m_simIF.RemoveEmptySignals(kind, sessionIndex);
  }

  SessionAnalysisOptions GetOptions(CResultAnalysis* analysis) const override;
  int GetRunIndex() const override { return m_simIF.m_runCounter < 0 ? 0 : m_simIF.m_runCounter; }
  // Unused positions (-1) read as 0: a point index never goes below the first point.
  int GetSweepPosition(int level) const override;
  int GetIndexDimensions() const override;
  bool IsLiveRun() const override { return m_live && *m_live; }
  bool IsResetRun() const override { return m_reset && *m_reset; }
  void ClearLiveRunAndReset() override;
  bool ComputesOpOverTime() const override { return m_simIF.m_opAsTransientRun; }
  bool IsInstrumentRun() const override {
    return m_simIF.m_distortionMeterRun || m_simIF.m_naInstrumentRun || m_simIF.m_plotterRun ||
           m_simIF.m_smallSignalSweepRun;
  }
  bool IsPassivePartRun() const override { return m_simIF.m_plotterRun; }
  // A frequency-sweep instrument run: set by the instrument as its run starts, cleared when the
  // session leaves the mode at the end of the run (the instrument stays known).
  bool IsFreqSweepRun() const override { return m_freqSweepRun; }
  std::vector<CString> RunNodes() const override { return m_simIF.m_runNodes; }
  void LeaveFreqSweepMode() override { m_freqSweepRun = false; }
  FreqSweepInstrument* GetFreqSweepInstrument() const override { return m_freqSweep; }
  void StartFreqSweepRun(FreqSweepInstrument* instrument) {
    m_freqSweep = instrument;
    m_freqSweepRun = instrument != nullptr;
  }
  bool IsSchematicOpRun() const override { return m_simIF.m_displayRun; }
  void ClearSchematicOpRun() override {
    m_simIF.m_displayRun = false;
    m_simIF.ResetDisplayRunGuard();
  }
  void ClearOpBusy() override { m_simIF.ResetDisplayRunGuard(); }
  void RestoreRunSetting() override {}
  void AnalysisBegins() override { m_simIF.BeginSharedSeriesRun(); }
  int GetMCIndexCount() const override { return m_simIF.GetMCIndexCount(); }
  // The interface's result view of the document (CSimIF::OpenResultView).
  CSessionGraph* CreateGraphDoc(CSimResParent* doc, int kind, int sessionIndex, int flag, int view,
                                int metaType) override;
  CSessionGraph* FindGraphTemplate(int kind, int graphType, int metaType) override;

 private:
  CSimulation* AnalysisOf(const CResultAnalysis* analysis) const;
  CSimResParent* NewSweepGraphRun(int kind, int sessionIndex, bool schematicRun);

  CSimIF& m_simIF;
  CSimResParent* m_sweepDoc = nullptr;          // not counted
  CSimResParent* m_sweepGraphParent = nullptr;  // one reference
  bool m_inSweepGraphRun = false;
  std::array<std::int16_t, CSimIF::kRunIndexCount> m_savedRunIndices{};
  bool m_freqSweepRun = false;
  FreqSweepInstrument* m_freqSweep = nullptr;  // not owned
  bool* m_live;
  bool* m_reset;
  CSimIF* m_owned = nullptr;  // one reference
};

class ProjectSessionView final : public CSessionProject {
 public:
  ProjectSessionView(CircuitProjectSimIF& simIF, SimIfSessionView& view)
      : m_simIF(simIF), m_view(view) {}

  CResultProject* Results() override;
  CSessionSimIF* GetSimIF() override { return &m_view; }
  CString GetDeckText() override;

  int GetRunState() const override;
  void SetRunState(int state) override;
  int GetRunMode() const override;
  void SetRunMode(int mode) override;
  double GetStepStart() const override;
  void SetStepStart(double value) override;
  double GetStepSize() const override;

  bool HasLogWindow() const override;
  void CreateLogWindow(bool bringToFront) override;
  void AddLogLine(const CString& text) override;
  bool HasForm() const override;
  void ShowLogInTabs() override;

  // The project wants the vector (CCircuitProject::IsSignalWanted, the run mode as meta type).
  bool GraphUsesVector(int kind, int runMode, const CString& name) const override;
  // A schematic's control reports a source with a non-zero AC magnitude.
  bool HasNonzeroACSource() const override;
  bool ShowsNodeValues() const override;
  bool ReadsValuesDuringRun() const override;
  bool HasGraphOf(const CSimulationResult* result) const override;
  // Every schematic's meters have settled on the current results.
  bool AllSchematicsAccept() const override;
  // OnPause on every instrument of the project.
  void PauseInstruments() override;
  bool IsDigitalNodeName(const CString& lowerName) const override;
  bool ShowsDigitalStates() const override;
  bool ShowsDigitalText() const override;
  bool ShowsDigitalEveryChange() const override;
  // Each schematic whose window holds a control, its circuit selected first.
  void SetWireValueDuringRun(const CString& name, int value, int strength) override;
  using CSessionProject::Call;
  void Call(ProjectOp op, CSimulationResult* result, TQVSignal* signal, bool keepAxis,
            bool flag, int pointIndex) override;

 private:
  CCircuitProject* Project() const;
  // The result is a plain run under the parent of a sweep graph of the project.
  bool AddedToSweepGraph(const CSimulationResult* result) const;

  CircuitProjectSimIF& m_simIF;
  SimIfSessionView& m_view;
};

}  // namespace zantrax
