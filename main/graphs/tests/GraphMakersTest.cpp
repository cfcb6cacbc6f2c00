// The graph documents made of project texts and of a run's result views.
#include "GraphTestSupport.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/graphs/ResultGraphFactory.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

// Checks two ways a CGraphDoc comes into being: from a graph entry in a project text, and as the
// view of a run's results. Tests of the first kind load a text with LoadProjectText, read the
// document from the project's m_graphDocs and compare its fields, or the exact text WriteText
// returns. Tests of the second kind go through OpenResultView, or use a ResultGraphFactory
// directly. InstallGraphDocMaker and InstallProjectSimIF come before the project is constructed,
// because the constructor already asks the maker for a table template. The factory here is handed
// to that interface by pointer, so it has to live as long as the test.
class GraphMakersTest : public GraphWorld {
 protected:
  ResultGraphFactory factory;
};

TEST_F(GraphMakersTest, AProjectTextsGraphEntryBecomesAGraphDocument) {
  InstallGraphDocMaker();
  auto* project = new CCircuitProject;
  project->SetTitle("amp.cpr");
  ASSERT_TRUE(
      LoadProjectText("(CircuitProject (graph(prop title \"run1\")(prop path \"run1.tee\") (prop "
                      "graphType polar)))",
                      project));
  ASSERT_TRUE(workspace->HasProject(project));
  ASSERT_EQ(project->m_graphDocs.Count(), 1);
  CGraphDoc* graph = project->m_graphDocs.Get(0)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetTitle(), "run1");
  // The text holds a word and the document a number: polar is read as 1 and must turn back into
  // polar when written.
  EXPECT_EQ(graph->m_graphType, 1);
  EXPECT_EQ(graph->GetPathName(), "run1.tee");
  EXPECT_EQ(graph->GetProject(), project);
  // Written back as it was read.
  EXPECT_EQ(graph->WriteText(),
            "(graph(prop title \"run1\")(prop path \"run1.tee\") (prop graphType polar))\r\n");
}

// A graph entry names its graph's analysis: the graph read has that analysis's kind and is
// written back as it was read. An entry naming none (as files written before entries named
// theirs) or an analysis the interface lacks binds the graph to none and names none.
TEST_F(GraphMakersTest, AGraphEntryKeepsTheAnalysisItNames) {
  InstallGraphDocMaker();
  // The analysis names in the entries are resolved through the project's interface, so it has to
  // be installed before the first project is made.
  InstallProjectSimIF(nullptr, nullptr, &factory);
  struct Case {
    const char* props;
    int kind;
    // Null stands for "the same as props". The NOSUCH case needs a text of its own, because its
    // simResType is dropped on writing.
    const char* written;  // the props written back
  };
  const Case cases[] = {
      {" (prop graphType smith) (prop simResType AC)", 2, nullptr},
      {" (prop graphType cartesian) (prop simResType TRAN)", 3, nullptr},
      {" (prop graphType polar)", CGraphDoc::kNoAnalysisKind, nullptr},
      {" (prop graphType polar) (prop simResType NOSUCH)", CGraphDoc::kNoAnalysisKind,
       " (prop graphType polar)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.props);
    auto* project = new CCircuitProject;
    ASSERT_NE(project->GetProjectSimIF(), nullptr);
    // A title of its own: the workspace's graph titles are made unique.
    const std::string head = "(graph(prop title \"g" + std::to_string(++n) + "\")(prop path \"g.tee\")";
    // The closing line break belongs to what WriteText returns, so the entry can serve both as
    // input and as the expected output.
    const std::string entry = head + c.props + ")\r\n";
    ASSERT_TRUE(LoadProjectText("(CircuitProject " + entry + ")", project));
    ASSERT_EQ(project->m_graphDocs.Count(), 1);
    CGraphDoc* graph = project->m_graphDocs.Get(0)->AsGraphDoc();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->m_analysisKind, c.kind);
    const std::string written = c.written ? head + c.written + ")\r\n" : entry;
    EXPECT_EQ(std::string(graph->WriteText()), written);
  }
}

TEST_F(GraphMakersTest, AGraphEntryWithAQuoteInItsTitleReadsBackEqual) {
  InstallGraphDocMaker();
  CGraphDoc written;
  written.SetTitle("T");
  written.SetPathName("P");
  // The type was never set, yet it is written as cartesian; with no analysis bound, no simResType
  // appears.
  EXPECT_EQ(written.WriteText(),
            "(graph(prop title \"T\")(prop path \"P\") (prop graphType cartesian))\r\n");
  written.SetTitle("say \"hi\" \\ run");
  written.SetPathName("/tmp/a \"b\".tee");
  // The escaped form itself is not checked, just that loading undoes what WriteText did. The title
  // carries both a quote and a backslash, so an escape that handled one of them alone would fail
  // here.
  auto* project = new CCircuitProject;
  ASSERT_TRUE(LoadProjectText("(CircuitProject " + written.WriteText() + ")", project));
  ASSERT_EQ(project->m_graphDocs.Count(), 1);
  CGraphDoc* graph = project->m_graphDocs.Get(0)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetTitle(), "say \"hi\" \\ run");
  EXPECT_EQ(graph->GetPathName(), "/tmp/a \"b\".tee");
}

TEST_F(GraphMakersTest, AProjectHoldsATableTemplateFromItsConstructionToItsEnd) {
  // Stands in as the current graph, so that a template taking its place during construction would
  // be noticed.
  CGraphDoc current;
  app->currentGraph = &current;
  auto* plain = new CCircuitProject;
  EXPECT_EQ(plain->m_tableTemplate, nullptr) << "no maker installed";
  delete plain;
  InstallGraphDocMaker();
  auto* project = new CCircuitProject;
  ASSERT_NE(project->m_tableTemplate, nullptr);
  CGraphDoc* tableTemplate = project->m_tableTemplate->AsGraphDoc();
  ASSERT_NE(tableTemplate, nullptr);
  EXPECT_EQ(tableTemplate->m_graphType, CGraphDoc::kTable);
  // One reference in all: neither a document list nor a window shares the template with the
  // project.
  EXPECT_EQ(tableTemplate->GetRefCount(), 1);
  EXPECT_EQ(project->m_graphDocs.Count(), 0) << "the template is no document of the project";
  EXPECT_EQ(app->currentGraph, &current) << "the template does not become the current graph";
  delete project;
  // The pointer refers to a local document that ends with this test, so it must not stay in the
  // application.
  app->currentGraph = nullptr;
}

TEST_F(GraphMakersTest, AGraphEntrysPlotsArePlotsOfTheDocument) {
  InstallGraphDocMaker();
  auto* project = new CCircuitProject;
  project->SetTitle("amp.cpr");
  ASSERT_TRUE(
      LoadProjectText("(CircuitProject (graph(prop title \"g\") (prop graphType cartesian)"
                      "(signal (prop title \"time\") (prop isXaxis true))"
                      "(signal (prop title \"v(out)\"))))",
                      project));
  ASSERT_EQ(project->m_graphDocs.Count(), 1);
  CGraphDoc* graph = project->m_graphDocs.Get(0)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  ASSERT_NE(graph->FindSignal("v(out)", 0), nullptr);
  ASSERT_NE(graph->GetIndexSignal(), nullptr);
  // The isXaxis mark makes a plot the document's index; v(out) has no mark and stays an ordinary
  // plot.
  EXPECT_EQ(graph->GetIndexSignal()->GetTitle(), "time");
}

TEST_F(GraphMakersTest, ARunsResultViewIsAGraphDocumentBoundToItsResults) {
  InstallProjectSimIF(nullptr, nullptr, &factory);
  CCircuitProject* project = NewProject("Amp.cpr");
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // The session is started before the results document is made, and a repeated request within it
  // finds the first view again.
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  ASSERT_NE(doc, nullptr);
  doc->m_runIndex = 1;
  CResultGraphDoc* view = simIF->OpenResultView(doc, 3, 0, 0, 0, 1);
  ASSERT_NE(view, nullptr);
  auto* graph = static_cast<CGraphDoc*>(view);
  // The binding runs both ways: the graph knows its results, and the results list the graph.
  EXPECT_EQ(graph->GetSimResParent(), doc);
  EXPECT_TRUE(doc->HasGraphDoc(view));
  ASSERT_EQ(windows.opened.size(), 1u);
  EXPECT_EQ(windows.opened[0].document, graph);
  EXPECT_EQ(windows.opened[0].graphType, 0);
  EXPECT_EQ(graph->m_graphForm, windows.graphWindows[0].get());
  EXPECT_EQ(project->m_graphDocs.IndexOf(graph), 0);
  EXPECT_EQ(graph->m_analysisKind, 3);
  EXPECT_EQ(graph->m_analysisIndex, 1);
  // The title is built from the project's title without its extension, the analysis, the run
  // number and the sort of view.
  EXPECT_EQ(graph->GetTitle(), "Amp-Transient-1-Graph");
  EXPECT_EQ(windows.graphWindows[0]->chartTitle, "Amp-Transient-1-Graph");

  // A table of the same run reuses nothing; a second graph of the same session is the first.
  EXPECT_EQ(simIF->OpenResultView(doc, 3, 0, 0, 0, 1), view);
  // The fifth argument alone differs from the calls above: 4 brings a table where 0 brought a
  // graph.
  CResultGraphDoc* table = simIF->OpenResultView(doc, 3, 0, 0, 4, 1);
  ASSERT_NE(table, nullptr);
  EXPECT_NE(static_cast<CGraphDoc*>(table)->m_tableForm, nullptr);

  // A graph that goes is forgotten by the interface's views.
  graph->Release();
  // After the release, view serves as an address to compare and must not be dereferenced.
  for (const auto& v : simIF->ResultViews()) EXPECT_NE(v.graph, view);
}

TEST_F(GraphMakersTest, AViewWithoutAProjectStaysWithTheFactory) {
  auto* results = new CSimResParent(3, 0, 0, nullptr, nullptr);
  results->Retain();
  {
    // The inner block ends the factory while the test still holds the results, so the count can be
    // read on both sides: 2 with the document bound, 1 once the factory's destructor has run.
    ResultGraphFactory own;
    CResultGraphDoc* made = own.CreateGraphDoc(3, 0, 1);
    made->SetSimResParent(results);
    own.ShowResults(made);
    EXPECT_EQ(results->GetRefCount(), 2);
  }
  EXPECT_EQ(results->GetRefCount(), 1) << "the factory let go of its document";
  results->Release();
}

}  // namespace
}  // namespace zxtest
