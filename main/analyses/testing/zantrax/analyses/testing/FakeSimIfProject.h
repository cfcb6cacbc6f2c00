/*
 * Stands in for the project and the graph maker with plain fields: getters hand back what a test
 * has put there, and most requests are appended to vectors or counted so that the test can read
 * them afterwards. The graph factory owns the documents it makes and tracks their keys, holds and
 * releases in maps by document pointer. A hold is only a number here: no document is destroyed
 * when its count falls, so pointers stay usable for as long as the factory lives.
 */
#pragma once
// Fakes of the simulation interface's project and graph maker, over the results fakes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zantrax/analyses/testing/FakeSimIfServices.h"
#include "zantrax/results/testing/FakeServices.h"

namespace zantrax::testing {

class FakeSimIfProject final : public SimIfProject {
 public:
  CString GetTitle() const override { return title; }
  void SetTitle(std::string_view t) override { title = t; }
  int GetSchematicCount() const override { return static_cast<int>(schematics.size()); }
  SimIfSchematic* GetSchematic(int index) override {
    // An index outside the list throws std::out_of_range; a negative one becomes a huge unsigned
    // value and throws as well.
    return schematics.at(static_cast<std::size_t>(index));
  }
  std::vector<CString> GetIncludeFiles() const override { return includes; }
  bool IsNetlistProject() const override { return netlistProject; }
  // The prefix lets a test tell a translated name from a plain one: "out" becomes "nl:out".
  CString TranslateNetlistName(std::string_view name) override { return "nl:" + CString(name); }
  // Taking does not empty the field, so a second call gives the same text again.
  CString TakeNetlistText() override { return netlistText; }
  CSimulation* GetCurrentAnalysis() override { return current; }
  void SetCurrentAnalysis(CSimulation* a) override { current = a; }
  // Deck and body are handed out by reference, so what the caller writes lands in the fields a
  // test reads.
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
    // Step and text go into parallel vectors: entry i of both belongs to the same call.
    stepCeilings.push_back(step);
    stepTexts.emplace_back(text);
  }
  bool HasLogWindow() const override { return logWindow; }
  // Clears nothing: the line is added after the earlier ones, so the vector holds the line of each
  // clearing in order.
  void ClearLog(std::string_view line) override { logLines.emplace_back(line); }
  CResultProject* GetResultProject() override { return &results; }
  std::vector<CString> GetNetlistNetNames() override { return netNames; }
  std::vector<CString> GetNetlistAmmeters() override { return ammeters; }
  std::vector<NetlistVoltmeter> GetNetlistVoltmeters() override { return voltmeters; }
  bool GetInitialPlotsMark() const override { return initialPlotsMark; }
  void ClearInitialPlotsMark() override { initialPlotsMark = false; }
  void RefreshSignalInGraphs(TQVSignal* signal) override { refreshedSignals.push_back(signal); }
  void AddRunSignalToGraph(CResultGraphDoc* graph, TQVSignal* signal, bool laterRun,
                           bool show) override {
    // The title is copied now, so a later rename of the signal does not change the record. The
    // signal must not be null.
    runSignalsInGraphs.push_back({graph, signal, signal->GetFullTitle(), laterRun, show});
  }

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
  std::vector<CString> netNames;
  std::vector<CString> ammeters;
  std::vector<NetlistVoltmeter> voltmeters;
  bool initialPlotsMark = true;
  // Bare pointers, so the signals must still exist when a test looks into them.
  std::vector<TQVSignal*> refreshedSignals;
  // A run signal put into a graph, with its full title at that moment.
  struct RunSignalInGraph {
    CResultGraphDoc* graph;
    TQVSignal* signal;
    std::string fullTitle;
    bool laterRun;
    bool show;
  };
  std::vector<RunSignalInGraph> runSignalsInGraphs;
};

// Makes FakeGraphDocs and counts the windows they are shown in.
class FakeGraphFactory final : public SimIfGraphFactory {
 public:
  CResultGraphDoc* CreateGraphDoc(int kind, int graphType, int subtype) override {
    auto graph = std::make_unique<FakeGraphDoc>();
    graph->analysisKind = kind;
    // After the move the local pointer is empty, which is why the document is reached through
    // graphs.back() below. Growing the vector moves the unique_ptrs but not the documents, so
    // pointers given out earlier remain good.
    graphs.push_back(std::move(graph));
    keys[graphs.back().get()] = {kind, graphType, subtype};
    return graphs.back().get();
  }
  // Templates: the fake's graphs, their keys, holds and releases counted per graph.
  GraphKey KeyOf(CResultGraphDoc* graph) override {
    auto it = keys.find(graph);
    // Uses find rather than the index operator, so asking about an unknown graph returns a default
    // key without adding an entry.
    return it == keys.end() ? GraphKey{} : it->second;
  }
  void RetainGraph(CResultGraphDoc* graph) override { ++holds[graph]; }
  void ReleaseGraph(CResultGraphDoc* graph) override {
    // The balance can go below zero when a graph is released without a hold, which a test can
    // check for.
    --holds[graph];
    ++releases[graph];
  }
  CResultGraphDoc* MakeTemplate(GraphTemplateRecord* record) override;
  CResultGraphDoc* NewTemplateDoc(int kind, int graphType, int subtype) override {
    CResultGraphDoc* graph = CreateGraphDoc(kind, graphType, subtype);
    // A template starts with one hold, unlike a graph straight from CreateGraphDoc: one
    // RetainGraph and one ReleaseGraph bring it back to 1.
    ++holds[graph];
    return graph;
  }
  void MarkTemplate(CResultGraphDoc* graph) override { marked.push_back(graph); }
  // The displayed signals of the document become plots of the fake graph.
  void AddSignalsFromResult(CResultGraphDoc* graph, CSimResParent* doc) override;
  void CopySettings(CResultGraphDoc* from, CResultGraphDoc* to) override {
    // Only the order and the two graphs are noted; nothing is copied between them. The same goes
    // for the two calls below.
    calls.push_back({"CopySettings", from, to});
  }
  void CopyGraphPlots(CResultGraphDoc* from, CResultGraphDoc* to, bool) override {
    calls.push_back({"CopyGraphPlots", from, to});
  }
  void BindTemplatePlots(CResultGraphDoc* t, CResultGraphDoc* graph, CSimulationResult*,
                         bool) override {
    calls.push_back({"BindTemplatePlots", t, graph});
  }
  struct Call {
    std::string name;
    CResultGraphDoc* from;
    CResultGraphDoc* to;
  };
  std::map<CResultGraphDoc*, GraphKey> keys;
  // Holds is the current balance, releases the running total: hold, hold, release gives 1 and 1.
  std::map<CResultGraphDoc*, int> holds, releases;
  std::vector<CResultGraphDoc*> marked;
  std::vector<Call> calls;
  void OpenWindow(CResultGraphDoc* graph, int graphType) override {
    windows.push_back({graph, graphType});
  }
  void ReuseWindow(CResultGraphDoc* existing, CResultGraphDoc* graph) override {
    // Each window showing the existing graph is switched to the new one; the number of windows
    // stays as it was. The reuse is counted even if no window matched.
    for (auto& w : windows)
      if (w.graph == existing) w.graph = graph;
    ++reuses;
  }
  void ShowResults(CResultGraphDoc* graph) override { shown.push_back(graph); }

  struct Window {
    CResultGraphDoc* graph;
    int graphType;
  };
  // The sole owner of the documents; the other containers only point to them.
  std::vector<std::unique_ptr<FakeGraphDoc>> graphs;
  std::vector<Window> windows;
  std::vector<CResultGraphDoc*> shown;
  int reuses = 0;
};

}  // namespace zantrax::testing
