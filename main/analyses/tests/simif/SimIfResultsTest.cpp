/*
 * Checks how the simulation interface keeps the products of its runs: graph templates, run
 * sessions, results documents, their signals and the windows that show them. A fake graph factory
 * stands in for the user interface and records the copies, marks, holds, releases and windows
 * asked of it, so the tests can assert on order and reference counts. Most run tests first open a
 * session with NewRunSession, then make documents with NewSimResParent, and only then fill signals
 * or open views. Analyses are given by number throughout: 0 is the operating point, 2 is AC and 3
 * is transient.
 */
#include <gtest/gtest.h>

#include "SimIfTestSupport.h"
#include "platform/TestSupport.h"
#include "zantrax/results/DigitalSimResDoc.h"

namespace zantrax {
namespace {

using testing::FakeGraphFactory;
using testing::FakeSimIfApp;
using testing::FakeSimIfProject;
using testing::HeldSimIF;

// A template block of the analysis kind (named by its keyword, or by the results type given).
GraphTemplateRecord* Template(CSimIF* sim, int kind, int type, int subtype,
                              const char* resultType = "") {
  auto* t = new GraphTemplateRecord;
  // The record leaves here with one reference held; the tests pass it straight to AddGraphTemplate
  // and do not release it themselves.
  t->Retain();
  t->m_settings.analysisKind = static_cast<std::uint8_t>(kind);
  t->m_settings.graphType = static_cast<std::uint8_t>(type);
  t->m_settings.metaType = static_cast<std::uint8_t>(subtype);
  // An empty resultType falls back to the interface's own keyword for the kind, so kind and
  // results type agree unless a test sets them apart on purpose.
  t->m_settings.simResType = *resultType ? CString(resultType) : sim->KeywordOfKind(kind);
  // A template block keeps a plot; one without any is not kept.
  t->AddPlot(new TQVSignal("v(out)", "v(out)"), "v(out)", false);
  return t;
}

// The member order matters. simIF is built last because it takes the addresses of the three fakes,
// and it is destroyed first, so its release still finds them alive. The null third argument is the
// engine: these tests run no simulation.
struct ResultsFixture : ::testing::Test {
  FakeSimIfProject project;
  FakeSimIfApp app;
  FakeGraphFactory graphs;
  HeldSimIF simIF{&project, &app, nullptr, &graphs};
};

TEST_F(ResultsFixture, TemplateBlocksBecomeGraphsFoundBySubtypeZeroOnEitherSide) {
  simIF->AddGraphTemplate(Template(simIF.p, 3, 0, 0));
  // This template has a subtype of its own, 2, while the one before it has 0. The lookups below
  // use the pair to test the wildcard from both sides.
  simIF->AddGraphTemplate(Template(simIF.p, 2, 0, 2));
  // The block's results type names its analysis: "AC" is kind 2 whatever the block said.
  simIF->AddGraphTemplate(Template(simIF.p, 9, 4, 0, "AC"));
  ASSERT_EQ(simIF->GetTemplateCount(), 3);
  CResultGraphDoc* any = simIF->GetTemplate(0);
  CResultGraphDoc* sweep = simIF->GetTemplate(1);
  EXPECT_EQ(graphs.keys[simIF->GetTemplate(2)].kind, 2);
  // The stored subtype is 0, so the request's 2, and 1 on the next line, both match it.
  EXPECT_EQ(simIF->FindGraphTemplate(3, 0, 2), any);
  EXPECT_EQ(simIF->FindGraphTemplate(3, 0, 1), any);
  // Here the request carries the 0 and the stored template the 2, which matches as well.
  EXPECT_EQ(simIF->FindGraphTemplate(2, 0, 0), sweep);
  EXPECT_EQ(simIF->FindGraphTemplate(2, 0, 2), sweep);
  // Subtypes 2 and 1 differ and neither is 0, so nothing is found. The AC template with subtype 0
  // cannot answer either, as its graph type is 4.
  EXPECT_EQ(simIF->FindGraphTemplate(2, 0, 1), nullptr);
  // Graph type has no wildcard: kind 3 has a template of type 0 only, so type 4 finds none.
  EXPECT_EQ(simIF->FindGraphTemplate(3, 4, 0), nullptr);
  EXPECT_EQ(simIF->FindGraphTemplate(2, 4, 1), simIF->GetTemplate(2));
  EXPECT_EQ(simIF->GraphTemplateCount(), 0) << "no block waits";
}

TEST(SimIfTemplates, BlocksReadBeforeTheFactoryWaitForIt) {
  FakeGraphFactory graphs;
  HeldSimIF simIF;
  simIF->AddGraphTemplate(Template(simIF.p, 3, 0, 1));
  // GraphTemplateCount counts the records still waiting, whereas FindGraphTemplate sees only
  // graphs already made from them. Without a factory the record is therefore counted but not
  // found.
  EXPECT_EQ(simIF->GraphTemplateCount(), 1);
  EXPECT_EQ(simIF->FindGraphTemplate(3, 0, 1), nullptr);
  // Setting the factory turns the waiting records into graphs at once; no further call is needed.
  simIF->SetGraphFactory(&graphs);
  EXPECT_EQ(simIF->GraphTemplateCount(), 0);
  ASSERT_NE(simIF->FindGraphTemplate(3, 0, 1), nullptr);
  // Exactly one hold is expected on a graph made this way.
  EXPECT_EQ(graphs.holds[simIF->FindGraphTemplate(3, 0, 1)], 1);
}

TEST_F(ResultsFixture, ATemplateFromAGraphReplacesItsNamesakeReleasingItOnce) {
  CResultGraphDoc* first = graphs.CreateGraphDoc(3, 0, 1);
  CResultGraphDoc* made = simIF->CreateGraphDocFromTemplate(first);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(graphs.keys[made].kind, 3);
  EXPECT_EQ(graphs.keys[made].subtype, 1);
  // Settings are copied before plots, and both copies go from the source graph to the new one.
  ASSERT_EQ(graphs.calls.size(), 2u);
  EXPECT_EQ(graphs.calls[0].name, "CopySettings");
  EXPECT_EQ(graphs.calls[1].name, "CopyGraphPlots");
  EXPECT_EQ(graphs.calls[1].from, first);
  EXPECT_EQ(graphs.calls[1].to, made);
  // Both ends of the copy are marked, the source first.
  EXPECT_EQ(graphs.marked, (std::vector<CResultGraphDoc*>{first, made}));

  CResultGraphDoc* other = graphs.CreateGraphDoc(3, 0, 2);
  // The source has the key of the first template (3, 0, 1), so its copy must take that one's
  // place. The graph with subtype 2 is a different key and is added beside it.
  CResultGraphDoc* second = simIF->CreateGraphDocFromTemplate(graphs.CreateGraphDoc(3, 0, 1));
  simIF->CreateGraphDocFromTemplate(other);
  // Three templates were made under two distinct keys, so two remain.
  ASSERT_EQ(simIF->GetTemplateCount(), 2);
  EXPECT_EQ(simIF->GetTemplate(0), second) << "in the first one's place";
  // One release must bring the replaced template's holds to zero; a second would release a graph
  // no longer held.
  EXPECT_EQ(graphs.releases[made], 1);
  EXPECT_EQ(graphs.holds[made], 0);
  EXPECT_EQ(graphs.holds[second], 1);
}

TEST_F(ResultsFixture, SessionGraphsBecomeTemplatesOnlyWhereNoneExists) {
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  CResultGraphDoc* plain = graphs.CreateGraphDoc(3, 0, 1);
  CResultGraphDoc* table = graphs.CreateGraphDoc(3, 4, 1);
  doc->AddGraphDoc(plain);
  doc->AddGraphDoc(table);
  // The table graph (3, 4, 1) already has a template before the session is read, so only the plain
  // graph can give a new one.
  simIF->AddGraphTemplate(Template(simIF.p, 3, 4, 1));
  CResultGraphDoc* kept = simIF->GetTemplate(0);
  simIF->MakeTemplatesFromSession(simIF->GetSession(0));
  ASSERT_EQ(simIF->GetTemplateCount(), 2);
  EXPECT_EQ(simIF->GetTemplate(0), kept);
  EXPECT_EQ(graphs.keys[simIF->GetTemplate(1)].graphType, 0);
  // Only the plain graph and its new template are marked; the table graph was passed over without
  // a copy.
  EXPECT_EQ(graphs.marked, (std::vector<CResultGraphDoc*>{plain, simIF->GetTemplate(1)}));
  // Netlist projects keep no templates of their runs.
  project.netlistProject = true;
  // The earlier graphs are taken out and one of subtype 3 put in. No stored template matches (3,
  // 0, 3), so the unchanged count below comes from the netlist setting and not from an existing
  // template.
  doc->RemoveGraphDoc(plain);
  doc->RemoveGraphDoc(table);
  doc->AddGraphDoc(graphs.CreateGraphDoc(3, 0, 3));
  simIF->MakeTemplatesFromSession(simIF->GetSession(0));
  EXPECT_EQ(simIF->GetTemplateCount(), 2);
  // The fixture destroys graphs before project, and the project's results list this document too,
  // so the document is emptied of graph pointers while the factory still exists.
  doc->m_graphDocs.clear();
}

TEST_F(ResultsFixture, BindingTemplatePlotsStopsAtTheFirstGraphWithoutATemplate) {
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  CResultGraphDoc* a = graphs.CreateGraphDoc(3, 0, 1);
  // Graph type 6 has no template. It sits between two graphs that both match the template (3, 0,
  // 0), so a loop that skipped it would go on to bind c and record two calls.
  CResultGraphDoc* b = graphs.CreateGraphDoc(3, 6, 1);
  CResultGraphDoc* c = graphs.CreateGraphDoc(3, 0, 1);
  for (CResultGraphDoc* g : {a, b, c}) doc->AddGraphDoc(g);
  simIF->AddGraphTemplate(Template(simIF.p, 3, 0, 0));
  simIF->BindTemplatePlots(doc);
  ASSERT_EQ(graphs.calls.size(), 1u);
  EXPECT_EQ(graphs.calls[0].name, "BindTemplatePlots");
  EXPECT_EQ(graphs.calls[0].from, simIF->GetTemplate(0));
  EXPECT_EQ(graphs.calls[0].to, a);
  doc->m_graphDocs.clear();
}

TEST_F(ResultsFixture, AddingASecondDocumentOfOneKindReplacesTheFirst) {
  simIF->NewRunSession(false);
  CSimResParent* first = simIF->NewSimResParent(3, 0, 0);
  CSimResParent* second = simIF->NewSimResParent(3, 0, 0);
  CSimResParent* ac = simIF->NewSimResParent(2, 0, 0);
  simIF->AddSimResParent(first);
  simIF->AddSimResParent(ac);
  // Read after the document has joined the results list, so the drop of one checked below is that
  // list's reference alone.
  const int firstCount = first->GetRefCount();
  simIF->AddSimResParent(second);
  ASSERT_EQ(simIF->GetResultsDocCount(), 2);
  // The replacement takes index 0, the slot of the document it replaces, and the AC document is
  // untouched.
  EXPECT_EQ(simIF->GetResultsDoc(0), second);
  EXPECT_EQ(simIF->FindSimResParent(3), second);
  EXPECT_EQ(simIF->FindSimResParent(2), ac);
  EXPECT_EQ(first->GetRefCount(), firstCount - 1);
  // Each new document is in the session and the project.
  EXPECT_EQ(simIF->GetSession(0)->GetDocCount(), 3);
  EXPECT_EQ(project.results.docs.size(), 3u);
  EXPECT_EQ(second->GetSimResult()->GetSimIF(), simIF.p);
}

TEST_F(ResultsFixture, TheLatestResultPassesOverExcludedOnes) {
  EXPECT_EQ(simIF->GetLatestResult(3), nullptr);
  simIF->NewRunSession(false);
  CSimResParent* older = simIF->NewSimResParent(3, 0, 0);
  CSimResParent* newer = simIF->NewSimResParent(3, 0, 0);
  EXPECT_EQ(simIF->GetLatestResult(3), newer->GetSimResult());
  // Exclusion hides a result from the search without removing it, so the older result of the same
  // kind answers next.
  newer->GetSimResult()->m_excluded = 1;
  EXPECT_EQ(simIF->GetLatestResult(3), older->GetSimResult());
  EXPECT_EQ(simIF->GetLatestResult(2), nullptr);
}

TEST_F(ResultsFixture, ResultSignalsAreFoundInAnyCaseOrMadeAndShortOnesArePadded) {
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  TQVSignal* out = simIF->GetResultSignal(doc, "V(OUT)");
  ASSERT_NE(out, nullptr);
  // The second request differs in letter case only and must give the same signal, not make
  // another.
  EXPECT_EQ(simIF->GetResultSignal(doc, "v(out)"), out);
  TQVSignal* in = simIF->GetResultSignal(doc, "v(in)");
  TQVSignal* hidden = simIF->GetResultSignal(doc, "v(hidden)");
  for (double x : {1.0, 2.0, 3.0, 4.0}) out->AddReal(x);
  in->AddReal(7.0);
  hidden->AddReal(7.0);
  out->SetDisplay(true);
  in->SetDisplay(true);
  hidden->SetDisplay(false);
  // Asks for a length of 4. The signal with one value is filled up by repeating its last value,
  // the one that already has four stays as it is, and the one not displayed is skipped.
  simIF->PadSignals(3, 0, 4);
  EXPECT_EQ(hidden->GetLength(), 1);
  ASSERT_EQ(in->GetLength(), 4);
  EXPECT_DOUBLE_EQ(in->GetReal(3), 7.0);
  EXPECT_EQ(out->GetLength(), 4);
  EXPECT_DOUBLE_EQ(out->GetReal(3), 4.0);
}

TEST_F(ResultsFixture, APlainRunsGraphReplacesTheExistingViewUnlessKeepExisting) {
  CSimulation* tran = simIF->GetAnalysis(3);
  tran->m_outputs.DisplayGraph = true;
  // Each pass opens its own session. The second view takes over the window of the first, which
  // leaves one window, one reuse and one view that belongs to session index 1.
  for (int run = 0; run < 2; ++run) {
    simIF->NewRunSession(false);
    CSimResParent* doc = simIF->NewSimResParent(3, run, 0);
    simIF->GetResultSignal(doc, "v(out)")->AddReal(1.0);
    simIF->OpenResultViews(doc, 3, run, 0);
  }
  EXPECT_EQ(graphs.windows.size(), 1u);
  EXPECT_EQ(graphs.reuses, 1);
  ASSERT_EQ(simIF->ResultViews().size(), 1u);
  EXPECT_EQ(simIF->ResultViews()[0].sessionIndex, 1);
  EXPECT_EQ(graphs.windows[0].graph, simIF->ResultViews()[0].graph);

  // With KeepExisting set, the third run leaves the earlier view alone and opens a second window.
  tran->m_outputs.KeepExisting = true;
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 2, 0);
  simIF->GetResultSignal(doc, "v(out)")->AddReal(1.0);
  simIF->OpenResultViews(doc, 3, 2, 0);
  EXPECT_EQ(graphs.windows.size(), 2u);
  EXPECT_EQ(simIF->ResultViews().size(), 2u);
  // Asking again in the same session gives the same view.
  EXPECT_EQ(simIF->OpenResultView(doc, 3, 2, 0, 0, 1), simIF->ResultViews().back().graph);
  EXPECT_EQ(graphs.windows.size(), 2u);
}

TEST_F(ResultsFixture, ADisplayRunNeverOpensATable) {
  CSimulation* op = simIF->GetAnalysis(0);
  op->m_outputs.DisplayTable = true;
  op->m_outputs.DisplayGraph = false;
  // Only the table output is switched on, so during a display run nothing opens. The same call
  // with the flag cleared opens one window, of graph type 4.
  simIF->m_displayRun = true;
  simIF->NewRunSession(true);
  CSimResParent* doc = simIF->NewSimResParent(0, 0, 0);
  simIF->GetResultSignal(doc, "v(1)")->AddReal(1.0);
  simIF->OpenResultViews(doc, 0, 0, 0);
  EXPECT_TRUE(graphs.windows.empty());
  simIF->m_displayRun = false;
  simIF->OpenResultViews(doc, 0, 0, 0);
  ASSERT_EQ(graphs.windows.size(), 1u);
  EXPECT_EQ(graphs.windows[0].graphType, 4);
}

TEST_F(ResultsFixture, DisplaySessionsGoBeforeTheNextRunWithTheirUnkeptDocuments) {
  simIF->NewRunSession(false);
  // The argument true makes this a display session. It alone is deleted below, and its document,
  // never marked as kept, leaves the results list with it.
  simIF->NewRunSession(true);
  CSimResParent* shown = simIF->NewSimResParent(0, 1, 0);
  simIF->AddSimResParent(shown);
  simIF->DeleteDisplaySessions();
  EXPECT_EQ(simIF->GetSessionCount(), 1);
  EXPECT_EQ(simIF->GetResultsDocCount(), 0);
}

TEST_F(ResultsFixture, ANewDocumentsDigitalDocumentCarriesItsNameAndParent) {
  app.resultTitle = "Counter";
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  ASSERT_NE(doc->m_digitalDoc, nullptr);
  CDigitalSimResDoc* digital = doc->m_digitalDoc->AsDigitalSimResDoc();
  ASSERT_NE(digital, nullptr);
  // Only the title and the dash are compared, which are 8 characters; the rest of the name is left
  // open.
  EXPECT_EQ(doc->m_name.substr(0, 8), "Counter-");
  EXPECT_EQ(digital->m_name, doc->m_name);
  EXPECT_EQ(digital->GetParent(), doc);
  TDigitalSignal* q0 = digital->AddSignal("q0", 1, false, -1, false);
  auto* made = new TDigitalSignal;
  made->SetTitle("q1");
  EXPECT_EQ(digital->AddExistingSignal(made), 1);
  // A signal made elsewhere takes the document's name as its resultName when it is added.
  EXPECT_EQ(made->resultName, doc->m_name);
  EXPECT_EQ(digital->FindSignal("q0"), q0);
}

TEST_F(ResultsFixture, TheInterfaceReportsItsSimulationModeAndKeepsEveryChangeWhenNew) {
  EXPECT_FALSE(simIF->GetKeepLatestChangeOnly());
  EXPECT_EQ(simIF->GetMode(), 0);
  simIF->m_simulationMode = 2;
  EXPECT_EQ(simIF->GetMode(), 2);
}

TEST_F(ResultsFixture, ADocumentForOneRunOfASweepCarriesTheRunIndicesAndJoinsItsContainer) {
  auto* container = new CSimResParent;  // a sweep's container holds the runs
  container->Retain();
  // The interface's current run indices are copied into the new document. The third is not set
  // here and stays at -1.
  simIF->m_runIndices[0] = 2;
  simIF->m_runIndices[1] = 1;
  CSimResParent* run = simIF->NewSimResParentForRun(3, container, 2, 0);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->m_parent, container);
  EXPECT_EQ(container->GetChildCount(), 1);
  EXPECT_EQ(run->m_runIndices[0], 2);
  EXPECT_EQ(run->m_runIndices[1], 1);
  EXPECT_EQ(run->m_runIndices[2], -1);
  EXPECT_EQ(run->m_runIndex, 2);
  // A negative run index is refused with null and one failed internal check; this object expects
  // that check and counts it.
  platform::testing::ExpectAssertions refused;
  EXPECT_EQ(simIF->NewSimResParentForRun(3, container, -1, 0), nullptr);
  EXPECT_EQ(refused.count(), 1);
  container->Release();
}

TEST_F(ResultsFixture, EmptySignalsGoOnlyWhenTheIndexSignalHoldsValues) {
  simIF->NewRunSession(false);
  CSimResParent* doc = simIF->NewSimResParent(3, 0, 0);
  CSimulationResult* result = doc->GetSimResult();
  TQVSignal* time = simIF->GetResultSignal(doc, "time");
  // Marking the signal as the X axis makes it the result's index signal, whose length decides
  // whether empty signals may go.
  time->SetXAxis(true);
  TQVSignal* full = simIF->GetResultSignal(doc, "v(1)");
  full->AddReal(1.0);
  simIF->GetResultSignal(doc, "v(empty)");
  const int before = result->GetSignalCount();
  simIF->RemoveEmptySignals(3, 0);
  EXPECT_EQ(result->GetSignalCount(), before);  // no index values yet
  ASSERT_EQ(result->GetIndexSignal(), time);
  time->AddReal(0.0);
  simIF->RemoveEmptySignals(3, 0);
  // Only v(empty) goes: the index signal and v(1) hold one value each.
  EXPECT_EQ(result->GetSignalCount(), before - 1);
  EXPECT_EQ(result->FindSignal("v(empty)"), nullptr);
  EXPECT_EQ(result->FindSignal("v(1)"), full);
}

TEST_F(ResultsFixture, SessionResultsStateReleasesTheUnkeptDocuments) {
  simIF->NewRunSession(false);
  CSimResParent* kept = simIF->NewSimResParent(3, 0, 0);
  CSimResParent* dropped = simIF->NewSimResParent(2, 0, 0);
  // Only this document is marked to be kept. It stays in the session and is flagged as cleared,
  // while the other one leaves the session.
  kept->m_keep = 1;
  simIF->SetSessionResultsState(true);
  CRunSession* session = simIF->GetSession(0);
  EXPECT_TRUE(session->Contains(kept));
  EXPECT_FALSE(session->Contains(dropped));
  EXPECT_EQ(kept->m_sessionCleared, 1);
}

}  // namespace
}  // namespace zantrax
