// The graph notifications of a run: which graphs a result block reaches and what each is told.
#include "ProjectFixture.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

// A graph that logs what the run tells it, as "title:call".
class LoggingGraph : public ProjectGraphDoc {
 public:
  // The kind and group decide whether a result block reaches the graph. The type and meta type
  // matter when graphs are prepared, for choosing which graphs take part and which template they
  // get.
  LoggingGraph(std::vector<std::string>& log, std::string title, int kind, int group, int type,
               int meta)
      : m_log(log) {
    SetTitle(title);
    m_analysisKind = kind;
    m_analysisIndex = group;
    m_graphType = type;
    m_metaType = meta;
  }
  // The template's title goes into the log, so a test can see which template was picked. A null
  // template is logged as "none".
  void BuildPlots(CSimulationResult*, ProjectGraphDoc* t) override {
    Log("BuildPlots " + (t ? std::string(t->GetTitle()) : std::string("none")));
  }
  void AddRunCurves(CSimulationResult*) override { Log("AddRunCurves"); }
  void AddBlockPoints(CSimulationResult*, int first, bool finalBlock) override {
    Log("AddBlockPoints " + std::to_string(first) + (finalBlock ? " final" : ""));
  }
  void FinishRun(CSimulationResult*) override { Log("FinishRun"); }
  // Called after each call it logs, as a window event might be.
  std::function<void()> onTold;

 private:
  // The entry is written before onTold runs, so the log keeps the call even if the callback then
  // closes graphs.
  void Log(const std::string& call) {
    m_log.push_back(std::string(GetTitle()) + ":" + call);
    if (onTold) onTold();
  }
  // A reference to the log of the test: graphs and templates write into the same list, which shows
  // the order of calls across them.
  std::vector<std::string>& m_log;
};

class ProjectGraphsTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
    // The factory set up by ProjectWorld appends each new interface to simIFs, so right after
    // NewProject the last one belongs to this project.
    simIF = simIFs.back();
    // The results are of kind 3, and the run index set below is 4. A graph made with 3 and 4 is
    // therefore one that these results reach.
    results = new CSimResParent(3, 0, 0, nullptr, nullptr);  // transient
    results->Retain();
    results->m_runIndex = 4;
  }
  void TearDown() override {
    results->Release();
    templates.clear();
    ProjectWorld::TearDown();
  }
  LoggingGraph* Graph(std::string title, int kind, int group, int type = 0, int meta = 0) {
    auto* g = new LoggingGraph(log, std::move(title), kind, group, type, meta);
    project->AddGraphDoc(g);
    return g;
  }
  // Templates are not added to the project. The fixture owns them, and the simulation interface
  // gets plain pointers to them.
  void Template(int kind, int type, int meta, std::string name) {
    templates.push_back(std::make_unique<LoggingGraph>(log, std::move(name), kind, 0, type, meta));
    simIF->templates.push_back(templates.back().get());
  }
  CSimulationResult* Result() { return results->GetSimResult(); }

  CCircuitProject* project = nullptr;
  FakeSimIF* simIF = nullptr;
  CSimResParent* results = nullptr;
  std::vector<std::unique_ptr<LoggingGraph>> templates;
  std::vector<std::string> log;
};

// The second graph differs in kind and the third in group, one property each, so a missing
// comparison of either one shows up as an extra entry. The two matching graphs are told in the
// order they were added.
TEST_F(ProjectGraphsTest, OnlyGraphsOfTheResultsKindAndRunGroupAreTold) {
  Graph("a", 3, 4);
  Graph("other kind", 2, 4);
  Graph("other group", 3, 5);
  Graph("b", 3, 4, 4);
  project->UpdateGraphsAfterBlock(Result(), 17, false);
  project->FinishGraphs(Result());
  EXPECT_EQ(log, (std::vector<std::string>{"a:AddBlockPoints 17", "b:AddBlockPoints 17",
                                           "a:FinishRun", "b:FinishRun"}));
  log.clear();
  // A result set without its results document reaches no graph.
  CSimulationResult loose(3, nullptr, 0, 0, nullptr, nullptr);
  project->PrepareGraphsForBlock(&loose);
  project->UpdateGraphsAfterBlock(&loose, 0, true);
  project->FinishGraphs(&loose);
  EXPECT_TRUE(log.empty());
}

TEST_F(ProjectGraphsTest, PreparingFollowsTheRunModeAndTheGraphType) {
  Template(3, 0, 0, "any");
  Template(3, 6, 2, "3d sweep");
  Template(3, 0, 3, "mc");
  // The meta type ties a flat graph to a run mode: "plain" with 1 is prepared in mode 1, "sweep"
  // with 2 in mode 2, and "any" with 0 in each row. Flat graphs get the template "any" throughout,
  // even in mode 3, where "mc" exists. The 3D graph gets "3d sweep" in mode 2 and no template in
  // mode 1.
  struct Case {
    int mode;
    bool firstScenario;
    std::vector<std::string> expected;
  } cases[] = {
      {1, true, {"plain:BuildPlots any", "any:BuildPlots any", "3d:BuildPlots none"}},
      {2, true, {"any:BuildPlots any", "sweep:BuildPlots any", "3d:BuildPlots 3d sweep"}},
      // Past the first scenario a 3D graph adds the new run's curves.
      {2, false, {"any:BuildPlots any", "sweep:BuildPlots any", "3d:AddRunCurves"}},
      {3, false, {"any:BuildPlots any", "3d:AddRunCurves"}},
  };
  Graph("plain", 3, 4, 0, 1);
  Graph("any", 3, 4, 0, 0);
  Graph("sweep", 3, 4, 0, 2);
  // Type 3 is in none of the expected lists: a histogram is not prepared here, although its kind,
  // group and meta type fit.
  Graph("histogram", 3, 4, 3, 0);
  Graph("3d", 3, 4, 6, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SCOPED_TRACE(c.firstScenario);
    log.clear();
    simIF->runMode = c.mode;
    simIF->firstScenario = c.firstScenario;
    project->PrepareGraphsForBlock(Result());
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(ProjectGraphsTest, ThreeDGraphsDrawEveryPointAndSurfacesAreNotFinished) {
  Graph("flat", 3, 4);
  LoggingGraph* surface = Graph("surface", 3, 4, 6);
  surface->m_surface = true;
  Graph("curves", 3, 4, 6);
  // The flat graph gets the block's first point, 9, while the two graphs of type 6 get -1, which
  // makes them draw from the start. Of those two, the one marked as a surface is left out of
  // FinishRun.
  project->UpdateGraphsAfterBlock(Result(), 9, true);
  project->FinishGraphs(Result());
  EXPECT_EQ(log, (std::vector<std::string>{
                     "flat:AddBlockPoints 9 final", "surface:AddBlockPoints -1 final",
                     "curves:AddBlockPoints -1 final", "flat:FinishRun", "curves:FinishRun"}));
}

TEST_F(ProjectGraphsTest, AGraphClosedWhileAnotherDrawsIsNotTold) {
  LoggingGraph* first = Graph("first", 3, 4);
  LoggingGraph* second = Graph("second", 3, 4);
  // The callback deletes the second graph while the project is still going through its graphs. The
  // project must notice this before it calls the next one, or it would use a deleted object. The
  // IndexOf test keeps the callback from deleting it twice.
  first->onTold = [&] {
    if (project->m_graphDocs.IndexOf(second) < 0) return;
    DeleteElement(second);
  };
  project->UpdateGraphsAfterBlock(Result(), 0, false);
  EXPECT_EQ(log, (std::vector<std::string>{"first:AddBlockPoints 0"}));
  EXPECT_EQ(project->m_graphDocs.Count(), 1);
}

TEST_F(ProjectGraphsTest, WithoutASimulationInterfaceNothingIsPrepared) {
  // The fixture's own project already has its interface, so just the project created next is
  // affected. SetUp installs the factory again for the following test.
  ProjectsContext::Get().makeSimIF = nullptr;
  auto* p = new CCircuitProject;
  ASSERT_EQ(p->GetProjectSimIF(), nullptr);
  auto* g = new LoggingGraph(log, "g", 3, 4, 0, 0);
  p->AddGraphDoc(g);
  p->PrepareGraphsForBlock(Result());
  EXPECT_TRUE(log.empty());
  // This project was not added to the workspace, so the teardown would not delete it.
  DeleteElement(p);
}

}  // namespace
}  // namespace zxtest
