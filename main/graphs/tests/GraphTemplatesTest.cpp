// Graph templates as graph documents of the analysis interface: made from a run's graph or a
// project text's template block, copied into new graphs, and binding their plots after a
// data block.
#include "GraphTestSupport.h"
#include "ProjectSimIfBinding.h"
#include "platform/Text.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/graphs/ResultGraphFactory.h"
#include "zantrax/parser/parser.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zxtest {
namespace {

using zantrax::CSimulationVector;

// Follows a graph template through its life: made by CreateGraphDocFromTemplate, by
// NewGraphTemplate or from a graphTemplate block, looked up by analysis kind, graph type and
// subtype, then applied to a graph by CopyGraphPlots, BindTemplatePlots or OpenResultView. SetUp
// installs the factory and the parser for expression texts before a test makes its project. Graphs
// from Graph() carry a reference kept in the made list, which ReleaseMade drops at the end of a
// test; NewGraph() returns a document without one, for a project to take. AddSignal supplies the
// run's values that the templates' plots are bound to.
class GraphTemplatesTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    InstallProjectSimIF(nullptr, nullptr, &factory);
    // Expression plots parse their texts as the program's session has them parse.
    zantrax::SetSignalTextParser([](CSimulationResult* result, CString& text, bool, bool) {
      return zantrax::CParser::ParseResultExpression(result, text, false);
    });
  }
  void TearDown() override {
    GraphWorld::TearDown();
    // The installed pointer refers to a member of this fixture, so it is cleared before the
    // fixture ends. The world above goes down first, with the factory and parser still in place.
    InstallProjectSimIF(nullptr, nullptr, nullptr);
    zantrax::SetSignalTextParser(nullptr);
  }
  CircuitProjectSimIF* SimIFOf(CCircuitProject* project) {
    return dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  }
  // A graph of the factory with the plots: texts with "*" are expression plots.
  CGraphDoc* Graph(int kind, int type, int subtype, std::vector<const char*> plots) {
    CGraphDoc* g = NewGraph(kind, type, subtype);
    // This reference belongs to the test and is matched by the one Release in ReleaseMade.
    g->Retain();
    made.push_back(g);
    for (const char* text : plots) {
      TQVSignal* p = Add(*g, text);
      // Find is negative when there is no star, so "v(out)" gives 1 and "v(out)*2" gives 0.
      // CopyGraphPlots depends on this flag to tell whether a graph has expression plots.
      p->IsPrimitive = CString(text).Find("*") < 0 ? 1 : 0;
      p->text = text;
    }
    return g;
  }
  static CGraphDoc* NewGraph(int kind, int type, int subtype) {
    auto* g = new CGraphDoc;
    g->SetGraphType(type);
    g->m_analysisKind = kind;
    // What the tests and FindGraphTemplate call the subtype is stored as m_metaType.
    g->m_metaType = subtype;
    return g;
  }
  // An engine-fed signal of the results document's result set, held by the result set.
  static TQVSignal* AddSignal(CSimResParent* doc, const char* title, std::vector<double> values,
                              bool xAxis = false) {
    CSimulationResult* result = doc->GetSimResult();
    auto* s = new TQVSignal(title, title);
    s->IsPrimitive = 1;
    s->SetXAxis(xAxis);
    s->SetExpression(new CSimulationVector(result, title, title, false));
    for (double v : values) s->AddReal(v);
    s->Retain();
    // The id comes from the result set, so the signal has to be added before the title map below
    // can refer to it.
    s->SetId(result->AddSignal(s));
    result->m_titleMap.emplace(platform::AsciiLower(title), s->GetId());
    s->SetResult(result);
    return s;
  }
  void ReleaseMade() {
    for (CGraphDoc* g : made) g->Release();
    // Emptying the list keeps a second call from releasing the same graphs again.
    made.clear();
  }

  ResultGraphFactory factory;
  std::vector<CGraphDoc*> made;
};

TEST_F(GraphTemplatesTest, AGraphBecomesATemplateThatReplacesItsNamesakeOnce) {
  CCircuitProject* project = NewProject("Amp.cpr");
  CircuitProjectSimIF* simIF = SimIFOf(project);
  ASSERT_NE(simIF, nullptr);
  CGraphDoc* first = Graph(3, 0, 1, {"v(out)", "v(out)*2"});
  auto* old = static_cast<CGraphDoc*>(simIF->CreateGraphDocFromTemplate(first));
  ASSERT_NE(old, nullptr);
  // The source graph is marked as a template too, not just the document made from it.
  EXPECT_TRUE(first->m_isTemplate);
  EXPECT_TRUE(old->m_isTemplate);
  EXPECT_EQ(old->m_analysisKind, 3);
  EXPECT_EQ(old->m_metaType, 1);
  ASSERT_NE(old->FindSignal("v(out)", 0), nullptr);
  TQVSignal* twice = old->FindSignal("v(out)*2", 0);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->text, "v(out)*2");
  EXPECT_EQ(twice->GetData(), nullptr) << "a template holds no run's values";
  EXPECT_EQ(simIF->FindGraphTemplate(3, 0, 1), old);
  EXPECT_EQ(simIF->FindGraphTemplate(3, 0, 0), old) << "subtype 0 asks for any";

  old->Retain();  // to watch it go
  // One reference is the interface's and one the test's. Replacing the template must drop exactly
  // one and leave 1; a second release would end the object while old still points to it.
  ASSERT_EQ(old->GetRefCount(), 2);
  // Kind, type and subtype equal the first graph's while the plots differ: those three decide
  // which template is replaced.
  CGraphDoc* second = Graph(3, 0, 1, {"v(a)*3"});
  auto* next = static_cast<CGraphDoc*>(simIF->CreateGraphDocFromTemplate(second));
  EXPECT_EQ(old->GetRefCount(), 1) << "released once by the interface";
  EXPECT_EQ(simIF->GetTemplateCount(), 1);
  EXPECT_EQ(simIF->FindGraphTemplate(3, 0, 1), next);
  old->Release();
  ReleaseMade();
}

TEST_F(GraphTemplatesTest, PlotsAreCopiedOnlyFromAGraphWithExpressionPlots) {
  CCircuitProject* project = NewProject("Amp.cpr");
  CircuitProjectSimIF* simIF = SimIFOf(project);
  // Plots with neither a tree nor a text of their own, as template blocks give them.
  CGraphDoc* primitives = Graph(3, 0, 1, {"v(out)", "i(r1)"});
  for (TQVSignal* p : primitives->m_signalList) p->SetExpression(nullptr);
  CGraphDoc* target = Graph(3, 0, 1, {});
  simIF->CopyGraphPlots(primitives, target, true);
  // No plot of the source is an expression, so nothing at all is copied, not even the primitive
  // plots.
  EXPECT_TRUE(target->m_signalList.empty());

  CGraphDoc* mixed = Graph(3, 0, 1, {"v(out)", "v(out)*2"});
  mixed->FindSignal("v(out)", 0)->SetColor(0x00FF00);
  // The target already has a v(out) in another colour, so the copy must change that plot instead
  // of adding a second one.
  Add(*target, "v(out)")->SetColor(0x0000FF);
  simIF->CopyGraphPlots(mixed, target, false);
  // One plot that was there and one new expression make two; a doubled v(out) would make three.
  ASSERT_EQ(target->m_signalList.size(), 2u);
  EXPECT_EQ(target->FindSignal("v(out)", 0)->GetColor(), 0x00FF00u) << "settings taken";
  EXPECT_EQ(target->m_textMap.count("v(out)*2"), 1u);
  EXPECT_FALSE(simIF->HasComplexData(target));
  // One complex plot out of two is enough to change the answer.
  target->FindSignal("v(out)*2", 0)->SetComplex(true);
  EXPECT_TRUE(simIF->HasComplexData(target));
  ReleaseMade();
}

TEST_F(GraphTemplatesTest, BindingGivesAPlotWithoutDataTheTemplatesColourAndTheNewVector) {
  CCircuitProject* project = NewProject("Amp.cpr");
  CircuitProjectSimIF* simIF = SimIFOf(project);
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  TQVSignal* vout = AddSignal(doc, "v(out)", {0, 0.5, 0.75});
  CGraphDoc* templ = Graph(3, 0, 0, {"v(out)", "v(out)*2"});
  templ->FindSignal("v(out)", 0)->SetColor(0x123456);
  // The graph's subtype is 1 and the template's is 0, and the template still applies to it.
  CGraphDoc* graph = NewGraph(3, 0, 1);
  graph->SetSimResParent(doc);
  project->AddGraphDoc(graph);
  auto noData = [&](const char* title) {
    // Leaves a plot with a title but neither vector nor expression, the state in which binding has
    // to fill it in.
    TQVSignal* p = Add(*graph, title, 0);
    p->SetData(nullptr);
    p->SetExpression(nullptr);
    return p;
  };
  TQVSignal* plot = noData("v(out)");
  TQVSignal* twice = noData("v(out)*2");
  noData("nosuch*2");
  ASSERT_EQ(plot->GetData(), nullptr);
  templ->FindSignal("v(out)*2", 0)->SetColor(0x654321);
  // The template knows this title as well, so it is the signal missing from the results, not a
  // missing template plot, that makes the graph's plot go.
  Add(*templ, "nosuch*2")->text = "nosuch*2";
  // Colours and texts are set before this call, since it makes the template from templ as it
  // stands.
  ASSERT_NE(simIF->CreateGraphDocFromTemplate(templ), nullptr);

  simIF->BindTemplatePlots(doc);
  EXPECT_EQ(plot->GetColor(), 0x123456u);
  // The pointers are equal: the plot shares the result signal's vector and does not hold a copy.
  EXPECT_EQ(plot->GetData(), vout->GetData());
  EXPECT_EQ(plot->GetResult(), doc->GetSimResult());
  // The template's expression, evaluated over the new result; one that finds no values
  // takes its plot away.
  ASSERT_EQ(twice->GetLength(), 3);
  // The last value of v(out) is 0.75, so the expression gives 0.75 * 2 = 1.5.
  EXPECT_DOUBLE_EQ(twice->GetReal(2), 1.5);
  EXPECT_EQ(twice->GetColor(), 0x654321u);
  TQVSignal* gone = graph->FindSignal("nosuch*2", 0);
  // Either outcome counts as gone: the plot is no longer found, or it is still listed but marked
  // deleted.
  EXPECT_TRUE(!gone || gone->deleted);
  ReleaseMade();
}

TEST_F(GraphTemplatesTest, ATemplateOfAProjectTextGivesANewRunsGraphItsPlotsAndColours) {
  InstallGraphDocMaker();
  auto* project = new CCircuitProject;
  project->SetTitle("Amp.cpr");
  // The block spells the analysis "tran" and the simulation entry "TRAN"; the lookup of kind 3
  // below succeeds only if case does not matter. The block's metaType 1 is the subtype of that
  // lookup.
  ASSERT_TRUE(LoadProjectText(
      "(CircuitProject (SimIF (simulation (prop title TRAN))"
      " (graphTemplate (prop simResType tran) (prop graphtype cartesian) (prop metaType 1)"
      " (signal (prop title time) (prop isXaxis true))"
      " (signal (prop title \"v(out)\") (prop color 4259584))"
      " (signal (prop title \"v(out)*2\") (prop text \"v(out)*2\") (prop IsPrimitive false)"
      " (prop color 255)))))",
      project));
  CircuitProjectSimIF* simIF = SimIFOf(project);
  ASSERT_NE(simIF, nullptr);
  ASSERT_EQ(simIF->GetTemplateCount(), 1);
  auto* templ = static_cast<CGraphDoc*>(simIF->FindGraphTemplate(3, 0, 1));
  ASSERT_NE(templ, nullptr);
  EXPECT_TRUE(templ->m_isTemplate);
  EXPECT_EQ(project->m_graphDocs.IndexOf(templ), -1) << "a template is no graph of the project";

  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  doc->m_runIndex = 1;
  // The results have their signals before the view is opened, so the template's plots find values
  // to bind at once.
  AddSignal(doc, "time", {0, 1e-3, 2e-3}, true);
  AddSignal(doc, "v(out)", {0, 0.6, 0.9});
  auto* graph = static_cast<CGraphDoc*>(simIF->OpenResultView(doc, 3, 0, 0, 0, 1));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetTitle(), "Amp-Transient-1-Graph");
  TQVSignal* plot = graph->FindSignal("v(out)", 0);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetColor(), 4259584u);
  TQVSignal* twice = graph->FindSignal("v(out)*2", 0);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->GetColor(), 255u);
  ASSERT_EQ(twice->GetLength(), 3);
  // The expression runs over the new run's samples: 0.9 * 2 = 1.8.
  EXPECT_DOUBLE_EQ(twice->GetReal(2), 1.8);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Adds nothing to the fixture; it gives the tests of the written text a suite name of their own.
class TemplateTextTest : public GraphTemplatesTest {};

TEST_F(TemplateTextTest, ATemplateIsWrittenIntoTheSimIfBlockAndReadBackAsWritten) {
  InstallGraphDocMaker();
  auto* project = new CCircuitProject;
  project->SetTitle("Amp.cpr");
  ASSERT_TRUE(LoadProjectText("(CircuitProject (SimIF (simulation (prop title TRAN))))", project));
  CircuitProjectSimIF* simIF = SimIFOf(project);
  ASSERT_NE(simIF, nullptr);
  auto* t = static_cast<CGraphDoc*>(simIF->NewGraphTemplate(3, 0, 1));
  // The two plots get opposite display settings, so a reader that ignored the property would fail
  // on one of them.
  Add(*t, "time")->SetDisplay(false);
  Add(*t, "v(out)")->SetDisplay(true);
  // Two default axes stand before the one with values, so reading back must keep each axis's
  // position as well as its contents.
  t->m_templateAxes = {zantrax::TemplateAxis{}, zantrax::TemplateAxis{},
                       zantrax::TemplateAxis{1, false, 0.5, 4, 3, 7, true, false}};
  // Differs from the first template in graph type alone and must remain a template beside it.
  Add(*static_cast<CGraphDoc*>(simIF->NewGraphTemplate(3, CGraphDoc::kPolar, 1)), "v(in)");
  // No analysis of kind 16 in any project.
  Add(*static_cast<CGraphDoc*>(simIF->NewGraphTemplate(16, 0, 1)), "v(x)");

  const CString text = simIF->WriteText();
  const std::size_t at = text.find("(graphTemplate");
  ASSERT_NE(at, std::string::npos) << text;
  // The length 61 is that of the expected literal and changes with it. Subtype 1 is written as the
  // word NONE and kind 3 as TRAN.
  EXPECT_EQ(text.substr(at, 61), "(graphTemplate (prop metaType NONE) (prop simResType TRAN) (p");
  // The axis has eight values but six properties: the two that are false are left out.
  EXPECT_NE(text.find("(Axis  (prop useInc 1) (prop increment 0.5) (prop division 4)"
                      " (prop minorTickCountLinear 3) (prop minorTickCountLog 7)"
                      " (prop minorGridVisibleLinear 1))\r\n"),
            std::string::npos)
      << text;
  // Searching onward from v(in), a plot of the second template, lands on the third one.
  const std::size_t lostAt = text.find("(graphTemplate", text.find("v(in)"));
  ASSERT_NE(lostAt, std::string::npos);
  // With no analysis to name, simResType is left out and graphType follows metaType directly.
  EXPECT_EQ(text.substr(lostAt, 53), "(graphTemplate (prop metaType NONE) (prop graphType c");

  // Read back into a new project, then written again: the same bytes.
  auto* again = new CCircuitProject;
  again->SetTitle("Amp2.cpr");
  ASSERT_TRUE(LoadProjectText("(CircuitProject " + text + ")", again));
  CircuitProjectSimIF* read = SimIFOf(again);
  ASSERT_EQ(read->GetTemplateCount(), 3);
  auto* back = static_cast<CGraphDoc*>(read->GetTemplate(0));
  EXPECT_EQ(back->m_metaType, 1);
  EXPECT_EQ(back->m_analysisKind, 3);
  ASSERT_NE(back->FindSignal("v(out)", 0), nullptr);
  EXPECT_TRUE(back->FindSignal("v(out)", 0)->display != 0);
  EXPECT_FALSE(back->FindSignal("time", 0)->display != 0);
  EXPECT_EQ(static_cast<CGraphDoc*>(read->GetTemplate(1))->m_graphType, CGraphDoc::kPolar);
  EXPECT_NE(read->FindGraphTemplate(3, CGraphDoc::kPolar, 1), nullptr);
  // Kind 16 never reached the text, so it cannot come back; a template without a simResType reads
  // as 255.
  EXPECT_EQ(static_cast<CGraphDoc*>(read->GetTemplate(2))->m_analysisKind, 255);
  EXPECT_EQ(back->m_templateAxes, t->m_templateAxes);
  const CString second = read->WriteText();
  // Read and written once more: the same bytes (engine names are not read back, so the
  // first text alone carries them).
  auto* third = new CCircuitProject;
  third->SetTitle("Amp3.cpr");
  ASSERT_TRUE(LoadProjectText("(CircuitProject " + second + ")", third));
  EXPECT_EQ(SimIFOf(third)->WriteText(), second);
  EXPECT_EQ(second.find("(prop spicename"), std::string::npos);
}

TEST_F(TemplateTextTest, ASignalBlocksRunIndexIsCutFromItsTitle) {
  InstallGraphDocMaker();
  auto* project = new CCircuitProject;
  ASSERT_TRUE(LoadProjectText(
      "(CircuitProject (SimIF (simulation (prop title TRAN)) (graphTemplate (prop simResType "
      "TRAN) (signal(prop title \"v(out)[1]\") (prop color 255)  (prop display 1) ))))",
      project));
  // Taken by position, because the block states neither graph type nor subtype to look it up by.
  auto* back = static_cast<CGraphDoc*>(SimIFOf(project)->GetTemplate(0));
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back->FindSignal("v(out)", 0), nullptr);
}

}  // namespace
}  // namespace zxtest
