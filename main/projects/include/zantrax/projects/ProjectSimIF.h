#pragma once
// What a circuit project asks of its simulation interface (the analyses, options, run
// sessions and netlist assembly). The interface is counted: the project holds one reference.
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/parsetree/ParseProject.h"

namespace zantrax {

class CCircuitProject;
class GraphTemplateRecord;
class ProjectGraphDoc;
class CResultGraphDoc;
class CResultSimIF;
class CSimResParent;
class CSimulationResult;
class CValue;
class ParamDistributionRecord;

class ProjectSimIF {
 public:
  virtual void Retain() = 0;
  // The last release destroys the interface.
  virtual void Release() = 0;
  virtual void SetProject(CCircuitProject* project) = 0;
  virtual EngineOutputSettings& EngineOutputs() = 0;
  // Every settable simulator option gets its default value.
  virtual void InitOptionValues() = 0;
  virtual void SetNewProjectMarker(bool marker) = 0;
  virtual bool IsInteractiveRun() const = 0;
  // Clears the interactive-run flag and marks the interface reset after an interactive run.
  virtual void EndInteractiveRun() = 0;
  // An enabled analysis needs an AC source.
  virtual bool NeedsACSource() = 0;
  virtual CString BuildRunNetlist() = 0;
  virtual CString BuildDocumentNetlist() = 0;
  // Marks the results documents of every run session, releases those not held open.
  virtual void ReleaseRunResults(int mark) = 0;
  // The text of the engine option of that keyword when the user gave it, else the option
  // table's default text.
  virtual CString InterfaceOptionText(std::string_view keyword) = 0;
  // The same interface as the project text's set-up elements change it.
  virtual SimIfSetupTarget* SetupTarget() = 0;
  // The interface's block of the project text, "(SimIF " ... ")".
  virtual CString WriteText() = 0;
  // 1 for a plain run, 2 during a sweep, 3 during a Monte Carlo run.
  virtual int GetRunMode() const = 0;
  // The run is the first scenario of its sweep or Monte Carlo series.
  virtual bool AtFirstScenario() const = 0;
  // The analysis of the kind code (0 operating point, 3 transient, 21 DC sweep, ...); null
  // from an interface without analyses.
  virtual CSimulationBase* AnalysisOfKind(int kind) {
    (void)kind;
    return nullptr;
  }
  // The first template of the analysis kind and graph type, also of the meta type when both
  // it and the template's are not zero; none when there is none. Templates are graph
  // documents the interface holds.
  virtual ProjectGraphDoc* FindGraphTemplate(int kind, int graphType, int metaType) const = 0;

  // ---- What the project's run commands ask (defaults: an interface that runs nothing).
  virtual void SetInteractiveRun(bool interactive) { (void)interactive; }
  // Some analysis has its run, sweep or Monte Carlo flag set.
  virtual bool HasEnabledRuns() { return false; }
  // The number of run, sweep and Monte Carlo flags set over the analyses.
  virtual int GetEnabledModeTotal() { return 0; }
  virtual bool NetworkAnalysisEnabled() { return false; }
  virtual bool IsInstrumentRun() { return false; }
  // A new run of the project's circuit; returns when the engine has ended or paused it.
  virtual void RunSimulation(int runIndex, bool newSession, bool interactive) {
    (void)runIndex, (void)newSession, (void)interactive;
  }
  virtual void RunEnabledSimulations() {}
  // Resumes the paused run (deck null for a series or batch, else the project's deck text);
  // returns when the engine has ended or paused it again.
  virtual void ResumeRun(const char* deck) { (void)deck; }
  virtual void SetBreakpoint(double time, int flag) { (void)time, (void)flag; }
  // The resumed run belongs to a paused sweep or Monte Carlo run.
  virtual void SetResumeFlags(bool sweep, bool monteCarlo) { (void)sweep, (void)monteCarlo; }
  virtual bool ResumesSeries() { return false; }
  virtual void ClearSuppressTables() {}
  // The last value of the index signal of the result set the live session fills; false when
  // there is none.
  virtual bool CurrentResultLastIndex(double& value) {
    (void)value;
    return false;
  }
  virtual bool HasCurrentResult() { return false; }
  // Continues a paused sweep (false) or Monte Carlo run (true) of the analysis from its saved
  // position; nothing until the series runners exist.
  virtual void ContinueSeries(CSimulationBase* analysis, bool monteCarlo) {
    (void)analysis, (void)monteCarlo;
  }
  // A graph document of the interface's result views goes: the interface forgets it.
  virtual void ForgetResultView(CResultGraphDoc* graph) { (void)graph; }
  // The same interface as the results code reaches it; null for an interface without one.
  virtual CResultSimIF* ResultSimIF() { return nullptr; }
  // The interface's results document of the kind, or null; Add lists one (retained), in
  // place of the one of its kind.
  virtual CSimResParent* FindSimResParent(int kind) const {
    (void)kind;
    return nullptr;
  }
  virtual void AddSimResParent(CSimResParent* doc) { (void)doc; }
  // The newest result set of the kind in the last run session, or null.
  virtual CSimulationResult* LatestResultOfKind(int kind) const {
    (void)kind;
    return nullptr;
  }
  // The result set the live session fills (m_currentResults), or null.
  virtual CSimulationResult* CurrentResults() const { return nullptr; }
  // A passive-part plotter or curve-tracer run is marked.
  virtual bool PlotterOrTracerRun() const { return false; }
  // The run index held for the present sweep level; false when the level lies outside the
  // run-index slots.
  virtual bool SweepLevelRunIndex(int& index) const {
    index = 0;
    return true;
  }

  // ---- Simulator options as scenario quantities (defaults: an interface without options).
  // The value of the settable option of that parameter id (the first that has it); null
  // when there is none.
  virtual const CValue* FindOptionValueById(int id) const {
    (void)id;
    return nullptr;
  }
  // The value of the first settable option whose keyword is the distribution's parameter
  // name (any case); null when none.
  virtual const CValue* FindOptionForDistribution(const ParamDistributionRecord& d) const {
    (void)d;
    return nullptr;
  }
  // Every settable option of that keyword takes the value, keeping its own parameter index,
  // array index and list identity.
  virtual void SetOptionFromDistribution(const ParamDistributionRecord& d, const CValue& value) {
    (void)d, (void)value;
  }

 protected:
  ~ProjectSimIF() = default;
};

}  // namespace zantrax
