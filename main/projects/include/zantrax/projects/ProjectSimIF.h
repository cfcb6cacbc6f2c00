#pragma once
// What a circuit project asks of its simulation interface (the analyses, options, run
// sessions and netlist assembly). The interface is counted: the project holds one reference.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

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
class CRunSession;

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
  // The keyword of the analysis of that kind ("TRAN", "AC"); empty when there is none.
  virtual CString AnalysisKeyword(int kind) {
    (void)kind;
    return {};
  }
  // The first template of the analysis kind and graph type, also of the meta type when both
  // it and the template's are not zero; none when there is none. Templates are graph
  // documents the interface holds.
  virtual ProjectGraphDoc* FindGraphTemplate(int kind, int graphType, int metaType) const = 0;

  // ---- What the project's run commands ask (defaults: an interface that runs nothing).
  virtual void SetInteractiveRun(bool interactive) { (void)interactive; }
  // The graphs and tables a new live run of the enabled analyses will fill, prepared as a
  // batch run prepares them.
  virtual void PrepareLiveRunGraphs() {}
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
  // position; nothing in an interface without series runners.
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
  // The run index held for that sweep level (its value's position); false outside the slots
  // or while the level has no value.
  virtual bool RunIndexOfLevel(int level, int& index) const {
    (void)level;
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
  virtual const CValue* FindOptionForDistribution(const TParameterDistribution& d) const {
    (void)d;
    return nullptr;
  }
  // Every settable option of that keyword takes the value, keeping its own parameter index,
  // array index and list identity.
  virtual void SetOptionFromDistribution(const TParameterDistribution& d, const CValue& value) {
    (void)d, (void)value;
  }

  // ---- Graph templates and sweep-run graphs (defaults: an interface without templates).
  // A copy of the graph's settings and plots becomes the template of its key, replacing the
  // template of that key; the graph and the copy get the template mark.
  virtual void CreateTemplateFromGraph(ProjectGraphDoc* graph) { (void)graph; }
  // The source's settings and plots into the destination; nothing when either is missing.
  virtual void CopyGraphTemplate(ProjectGraphDoc* source, ProjectGraphDoc* destination) {
    (void)source, (void)destination;
  }
  // A new empty template of the key, held by the interface's template list; null when the
  // interface makes none.
  virtual ProjectGraphDoc* NewGraphTemplate(int kind, int graphType, int metaType) {
    (void)kind, (void)graphType, (void)metaType;
    return nullptr;
  }
  // The template leaves the interface's list and is released.
  virtual void RemoveGraphTemplate(ProjectGraphDoc* graphTemplate) { (void)graphTemplate; }
  // The template copies its settings into the graphs of a series.
  virtual bool TemplateCopiesSettings(ProjectGraphDoc* graphTemplate) const {
    (void)graphTemplate;
    return false;
  }
  // The ten run-index slots of the run being prepared; null from an interface without them.
  virtual std::array<std::int16_t, 10>* RunIndexSlots() { return nullptr; }
  // The run number within a sweep or Monte Carlo series.
  virtual int GetSeriesRunNumber() const { return 0; }
  // The next run adds its curves to a sweep graph.
  virtual void SetSweepGraphRun() {}
  // The finished result set of the kind among the results documents, or null.
  virtual CSimulationResult* FindFinishedResult(int kind) const {
    (void)kind;
    return nullptr;
  }
  // The newest run session, or null.
  virtual CRunSession* LastRunSession() const { return nullptr; }
  // The parent results document of the sweep being prepared and its number of runs.
  virtual void SetSweepParent(CSimResParent* parent, int runCount) { (void)parent, (void)runCount; }
  // The output vector names a run stores.
  virtual std::vector<CString> OutputVectorNames() const { return {}; }
  // 1, or 0 for an analysis that adds no run index of its own (the analysis's own count;
  // 1 without one).
  virtual int OwnIndexCount(CSimulationBase* analysis) const {
    return analysis ? analysis->GetOwnIndexCount() : 1;
  }
  // The interface's latest results document of the kind (its list indexed by kind), or null.
  virtual CSimResParent* LatestResultsDoc(int kind) const {
    (void)kind;
    return nullptr;
  }

 protected:
  ~ProjectSimIF() = default;
};

}  // namespace zantrax
