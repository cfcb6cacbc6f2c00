#pragma once
// Fakes of what the simulation interface asks of its project, schematic documents,
// application, engine and graph maker. State a test sets is in plain fields; what the
// interface asked is recorded.
#include <memory>
#include <string>
#include <vector>

#include "zantrax/analyses/SimIF.h"
#include "zantrax/results/testing/FakeServices.h"

namespace zantrax::testing {

class FakeSchematic final : public SimIfSchematic {
 public:
  CString GetTitle() const override { return title; }
  CString GetSuffix() const override { return suffix; }
  void OpenWindow() override {
    ++opened;
    if (!windowControl) windowControl = controlOnOpen;
  }
  platform::automation::Control* GetControl() override { return windowControl; }
  void RefreshNodeList() override { ++nodeListRefreshes; }

  CString title;
  CString suffix;
  platform::automation::Control* windowControl = nullptr;
  // The control the window shows once it is opened.
  platform::automation::Control* controlOnOpen = nullptr;
  int opened = 0;
  int nodeListRefreshes = 0;
};

class FakeSimIfProject final : public SimIfProject {
 public:
  CString GetTitle() const override { return title; }
  void SetTitle(std::string_view t) override { title = t; }
  int GetSchematicCount() const override { return static_cast<int>(schematics.size()); }
  SimIfSchematic* GetSchematic(int index) override { return schematics.at(static_cast<std::size_t>(index)); }
  std::vector<CString> GetIncludeFiles() const override { return includes; }
  bool IsNetlistProject() const override { return netlistProject; }
  CString TranslateNetlistName(std::string_view name) override { return "nl:" + CString(name); }
  CString TakeNetlistText() override { return netlistText; }
  CSimulation* GetCurrentAnalysis() override { return current; }
  void SetCurrentAnalysis(CSimulation* a) override { current = a; }
  CString& DeckText() override { return deck; }
  CString& BodyText() override { return body; }
  std::uint8_t GetRunState() const override { return runState; }
  void SetRunState(std::uint8_t s) override { runState = s; }
  void MarkPaused() override { ++pausedMarks; }
  CString GetInstrumentLines() override { return instrumentLines; }
  bool InstrumentsReportProblems() override { return instrumentProblems; }
  void PrepareGraph(int kind, int graphType, int subtype) override {
    preparedGraphs.push_back({kind, graphType, subtype});
  }
  void SetStepParameters(double step, std::string_view text) override {
    stepCeilings.push_back(step);
    stepTexts.emplace_back(text);
  }
  bool HasLogWindow() const override { return logWindow; }
  void ClearLog(std::string_view line) override { logLines.emplace_back(line); }
  CResultProject* GetResultProject() override { return &results; }

  CString title = "Project";
  std::vector<SimIfSchematic*> schematics;  // not owned
  std::vector<CString> includes;
  bool netlistProject = false;
  CString netlistText;
  CSimulation* current = nullptr;
  CString deck;
  CString body;
  std::uint8_t runState = 3;
  int pausedMarks = 0;
  CString instrumentLines;
  bool instrumentProblems = false;
  std::vector<std::vector<int>> preparedGraphs;
  std::vector<double> stepCeilings;
  std::vector<std::string> stepTexts;
  bool logWindow = false;
  std::vector<std::string> logLines;
  FakeProject results;
};

class FakeSimIfApp final : public SimIfApp {
 public:
  bool HasLiveSession() const override { return liveSession; }
  void BeginLiveSession(CSimIF&) override {
    liveSession = true;
    ++sessionsBegun;
  }
  void StopLiveSession() override {
    ++stops;
    liveSession = false;
  }
  void EndLiveSession() override {
    ++sessionsEnded;
    liveSession = false;
  }
  bool AllowsEngineRuns() const override { return engineRuns; }
  bool SuppressesACSourceCheck() const override { return suppressACCheck; }
  void ShowRunningState() override { ++runningShown; }
  void ShowIdleState() override { ++idleShown; }

  bool liveSession = false;
  bool engineRuns = true;
  bool suppressACCheck = false;
  int sessionsBegun = 0;
  int sessionsEnded = 0;
  int stops = 0;
  int runningShown = 0;
  int idleShown = 0;
};

// Records every run call; optionally leaves the project paused.
class FakeEngine final : public SimIfEngine {
 public:
  struct Call {
    int resume;
    char deepData;
    char wideData;
    std::string deck;
  };
  int RunSimulation(int resume, char deepData, char wideData, const char* deck) override {
    calls.push_back({resume, deepData, wideData, deck ? deck : ""});
    if (pauseProject) pauseProject->runState = 1;
    if (endSessionOf) endSessionOf->EndLiveSession();
    return 0;
  }
  void Stop() override { ++stops; }
  void AlterMaxStep(double step) override { maxSteps.push_back(step); }

  std::vector<Call> calls;
  int stops = 0;
  std::vector<double> maxSteps;
  FakeSimIfProject* pauseProject = nullptr;
  // Ends the application's live session when a run ends, as the engine session does.
  SimIfApp* endSessionOf = nullptr;
};

// Makes FakeGraphDocs and counts the windows they are shown in.
class FakeGraphFactory final : public SimIfGraphFactory {
 public:
  CResultGraphDoc* CreateGraphDoc(int kind, int, int) override {
    auto graph = std::make_unique<FakeGraphDoc>();
    graph->analysisKind = kind;
    graphs.push_back(std::move(graph));
    return graphs.back().get();
  }
  void OpenWindow(CResultGraphDoc* graph, int graphType) override { windows.push_back({graph, graphType}); }
  void ReuseWindow(CResultGraphDoc* existing, CResultGraphDoc* graph) override {
    for (auto& w : windows)
      if (w.graph == existing) w.graph = graph;
    ++reuses;
  }
  void ShowResults(CResultGraphDoc* graph) override { shown.push_back(graph); }

  struct Window {
    CResultGraphDoc* graph;
    int graphType;
  };
  std::vector<std::unique_ptr<FakeGraphDoc>> graphs;
  std::vector<Window> windows;
  std::vector<CResultGraphDoc*> shown;
  int reuses = 0;
};

}  // namespace zantrax::testing
