/*
 * Checks the results document as a node in a tree and as the centre of many links: parent and
 * children, result set, signals, graphs, digital document, project and run session. Documents are
 * either containers with a children list or runs made for a kind with their own result set, and
 * lookups for root, project and signals travel along the tree. Most tests build a few links,
 * destroy one end, and then inspect the survivors for cleared pointers and exact reference counts.
 * Fakes stand in for the neighbours and record their callbacks. Because lifetimes are counted by
 * hand, the order of Retain, Release and delete in each test matters.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using platform::testing::ExpectAssertions;
using zantrax::testing::DigitalDocLog;
using zantrax::testing::FakeAnalysis;
using zantrax::testing::FakeDigitalDoc;
using zantrax::testing::FakeDigitalSignal;
using zantrax::testing::FakeGraphDoc;
using zantrax::testing::FakeInstrument;
using zantrax::testing::FakeProject;
using zantrax::testing::FakeSimIF;

namespace {

using RunTree = ::testing::Test;

// Made with run index -1 and a count of 0, so the first Retain or AddChild becomes its holder.
CSimResParent* NewRun(int kind) { return new CSimResParent(kind, -1, 0, nullptr, nullptr); }

// The title also serves as the second name, and the reference taken here passes to the document
// along with the signal.
TQVSignal* AddSignal(CSimResParent* doc, const char* title) {
  auto* s = new TQVSignal(title, title);
  s->IsPrimitive = 1;
  s->Retain();
  doc->AddSignal(s);
  return s;
}

}  // namespace

TEST_F(RunTree, EmptyFormDefaults) {
  auto* doc = new CSimResParent;
  EXPECT_EQ(doc->m_kind, 0);
  EXPECT_EQ(doc->m_runIndex, -1);
  for (int slot : doc->m_runIndices) EXPECT_EQ(slot, -1);
  // Only the form without arguments has a children list; a document made for a kind has none and
  // refuses children.
  EXPECT_TRUE(doc->HasChildrenList());
  EXPECT_EQ(doc->GetChildCount(), 0);
  EXPECT_EQ(doc->GetSimResult(), nullptr);
  EXPECT_EQ(doc->FindSignal("v(1)"), nullptr);
  EXPECT_EQ(doc->GetChild(0), nullptr);
  EXPECT_EQ(doc->GetRefCount(), 0);
  doc->Release();  // count 0: destroyed
}

TEST_F(RunTree, KindFormMakesItsResultSet) {
  FakeProject project;
  FakeSimIF simIF;
  // The document takes its project from simIF during construction, so the project has to be set
  // before the document is made.
  simIF.project = &project;
  auto* doc = new CSimResParent(3, 4, 0, nullptr, &simIF);
  doc->Retain();
  EXPECT_EQ(doc->m_kind, 3);
  EXPECT_EQ(doc->m_analysisKind, 3);
  EXPECT_EQ(doc->m_runIndex, 4);
  EXPECT_EQ(doc->m_project, &project);
  EXPECT_EQ(doc->m_simIF, &simIF);
  EXPECT_FALSE(doc->HasChildrenList());
  ASSERT_NE(doc->GetSimResult(), nullptr);
  EXPECT_EQ(doc->GetSimResult()->m_doc, doc);
  EXPECT_EQ(doc->GetChild(0), nullptr);
  TQVSignal* s = AddSignal(doc, "v(1)");
  EXPECT_EQ(doc->FindSignal("V(1)"), s);
  doc->Release();
}

TEST_F(RunTree, ReleaseCounts) {
  auto* doc = new CSimResParent;
  doc->Retain();
  doc->Retain();
  doc->Retain();
  // Null comes back although two references remain, so the return value must not be read as a sign
  // that the document is gone.
  EXPECT_EQ(doc->Release(), nullptr);
  EXPECT_EQ(doc->GetRefCount(), 2);
  doc->Release();
  EXPECT_EQ(doc->GetRefCount(), 1);
  doc->Release();  // count 1: destroyed (ASan reports a use after this)
}

TEST_F(RunTree, GraphDocsAreListedOnce) {
  auto* doc = new CSimResParent;
  doc->Retain();
  FakeGraphDoc a;
  FakeGraphDoc b;
  doc->AddGraphDoc(&a);
  doc->AddGraphDoc(&a);
  doc->AddGraphDoc(&b);
  EXPECT_EQ(doc->GetGraphDocCount(), 2);
  EXPECT_TRUE(doc->HasGraphDoc(&a));
  // Bypassing AddGraphDoc plants the duplicate it would have refused. The list is then a, b, a,
  // and one removal must take out both entries of a, leaving 1.
  doc->m_graphDocs.push_back(&a);
  doc->RemoveGraphDoc(&a);
  EXPECT_FALSE(doc->HasGraphDoc(&a));
  EXPECT_EQ(doc->GetGraphDocCount(), 1);
  doc->RemoveGraphDoc(&b);
  doc->Release();
}

TEST_F(RunTree, RootProjectAndChildren) {
  FakeProject project;
  auto* top = new CSimResParent;
  top->Retain();
  top->m_project = &project;
  auto* middle = new CSimResParent;
  auto* leaf = NewRun(3);
  // AddChild answers 0 when the child is taken and -1 when it is refused.
  EXPECT_EQ(top->AddChild(middle), 0);
  EXPECT_EQ(middle->AddChild(leaf), 0);
  EXPECT_EQ(leaf->GetRoot(), top);
  EXPECT_EQ(top->GetRoot(), top);
  // Neither the leaf nor the middle document was given a project, so the answer comes from the top
  // of the tree.
  EXPECT_EQ(leaf->GetProject(), &project);
  EXPECT_EQ(middle->m_parent, top);
  EXPECT_EQ(top->GetChild(0), middle);
  EXPECT_EQ(top->GetChild(1), nullptr);
  EXPECT_EQ(top->GetChild(-1), nullptr);
  // A document has one parent, and no document becomes its own descendant.
  EXPECT_EQ(top->AddChild(leaf), -1);
  auto* other = new CSimResParent;
  other->Retain();
  EXPECT_EQ(leaf->AddChild(other), -1);  // the leaf has no children list
  // Taking top in would close the loop top, middle, top, in which no document is the root.
  EXPECT_EQ(middle->AddChild(top), -1);
  EXPECT_EQ(middle->AddChild(middle), -1);
  // The refused calls changed nothing: top still has middle as its one child.
  EXPECT_EQ(top->GetChildCount(), 1);
  other->Release();
  // The parents hold the only references to middle and leaf, so this release takes down the whole
  // tree.
  top->Release();
}

TEST_F(RunTree, DestroyingAContainerReleasesEachChildOnceAndUnlinksSurvivors) {
  auto* container = new CSimResParent;
  container->Retain();
  CSimResParent* lonely = NewRun(3);
  CSimResParent* held = NewRun(3);
  container->AddChild(lonely);
  container->AddChild(held);
  held->Retain();  // a graph or a run session keeps this one
  EXPECT_EQ(held->GetRefCount(), 2);
  // The container drops one reference per child: lonely goes from 1 to 0 and is destroyed, while
  // held goes from 2 to 1 and must lose its parent pointer, which would otherwise dangle.
  container->Release();
  EXPECT_EQ(held->GetRefCount(), 1);
  EXPECT_EQ(held->m_parent, nullptr);
  // With the parent link cut, the survivor is its own root and no longer reaches a project.
  EXPECT_EQ(held->GetRoot(), held);
  EXPECT_EQ(held->GetProject(), nullptr);
  held->Release();
}

TEST_F(RunTree, ChildResultsAndSuffixesFollowTheTree) {
  auto* container = new CSimResParent;
  container->Retain();
  container->SetSimResult(new CSimulationResult(3, container, -1, 0, nullptr, nullptr));
  container->GetSimResult()->m_sweepContainer = 1;
  CSimResParent* run = NewRun(3);
  run->m_runIndices[0] = 1;
  run->m_runIndices[1] = 0;
  container->AddChild(run);
  TQVSignal* s = AddSignal(run, "v(out)");
  // The assignment copies the slots into the signal, so they must be filled first; later changes
  // to the run would not reach it.
  s->runIndices = run->GetRunIndices16();
  EXPECT_EQ(s->GetFullTitle(), "v(out)[1,0]");
  // The container has no such signal of its own. The search goes on into its children and matches
  // the title with the suffix, which tells the runs apart.
  EXPECT_EQ(container->FindSignal("v(out)[1,0]"), s);
  EXPECT_TRUE(s->MatchesRunIndices(*run->GetSimResult(), false));
  // The container's slots are still -1, so the signal's first index, 1, finds no match there.
  EXPECT_FALSE(s->MatchesRunIndices(*container->GetSimResult(), false));
  EXPECT_EQ(run->GetSimResult()->GetIndexSuffix(), "[1,0]");
  container->Release();
}

TEST_F(RunTree, DigitalSignalsGoToTheDigitalDocument) {
  // The fake digital document dies with its owner, so what happened to it is written to this log,
  // which outlives both.
  DigitalDocLog log;
  auto* doc = NewRun(3);
  doc->Retain();
  doc->SetDigitalDoc(new FakeDigitalDoc(&log));
  auto* digital = new FakeDigitalSignal("d(1)", "d(1)");
  digital->Retain();
  // A digital signal is accepted but diverted: the result set's own count stays 0 and the log
  // shows the one addition.
  EXPECT_EQ(doc->AddSignal(digital), 0);
  EXPECT_EQ(doc->GetSimResult()->GetSignalCount(), 0);
  ASSERT_EQ(log.added.size(), 1u);
  digital->Release();

  auto* without = NewRun(3);
  auto* stray = new FakeDigitalSignal("d(2)", "d(2)");
  stray->Retain();
  // Without a digital document there is nowhere to put the signal. The call answers -1 and the
  // signal remains the caller's to release.
  EXPECT_EQ(without->AddSignal(stray), -1);
  stray->Release();
  without->Release();

  doc->Release();
  EXPECT_TRUE(log.destroyed);
  EXPECT_EQ(log.detachCalls, 1);
  // Null here shows that the parent link was cut before the digital document was destroyed, so its
  // destructor could not call back into a half-destroyed parent.
  EXPECT_EQ(log.parentAtDestruction, nullptr);
}

TEST_F(RunTree, DestructionUnbindsGraphsAndLeavesProjectAndSession) {
  FakeProject project;
  FakeSimIF simIF;
  CRunSession* session = simIF.NewRunSession();
  auto* doc = new CSimResParent;
  doc->m_kind = 3;
  doc->SetSimResult(new CSimulationResult(3, doc, 0, 0, nullptr, &simIF));
  session->AddSimResParent(doc);
  project.AddSimResParent(doc);
  TQVSignal* s = AddSignal(doc, "v(out)");
  s->Retain();  // a graph's copy keeps it alive past its result set
  auto* graph = new FakeGraphDoc;
  graph->SetSimResParent(doc);
  auto* extra = new TQVSignal("extra", "extra");
  // One reference is for the list the signal is pushed into below, the other for the test.
  // Destroying the document drops the first, leaving 1.
  extra->Retain();
  extra->Retain();
  doc->m_signals.push_back(extra);
  // The session, the project and the graph hold one reference each; the document's own links to
  // them do not count.
  EXPECT_EQ(doc->GetRefCount(), 3);

  // Whoever owns the document deletes it outright (the graph and the project still hold
  // it): every link to it goes, and the callbacks do not destroy it a second time.
  delete doc;
  EXPECT_EQ(graph->doc, nullptr);
  EXPECT_EQ(graph->detachCalls, 1);
  EXPECT_TRUE(project.docs.empty());
  // The session keeps the position and empties it, while the project's list really shrinks.
  EXPECT_EQ(session->GetDocCount(), 1);
  EXPECT_EQ(session->GetDoc(0), nullptr);
  EXPECT_EQ(s->GetResult(), nullptr);
  EXPECT_EQ(extra->GetRefCount(), 1);
  extra->Release();
  s->Release();
  // The graph was unbound by the deletion above, so its own destructor finds no document to
  // release.
  delete graph;
}

TEST_F(RunTree, AGraphThatGoesTakesItselfOff) {
  auto* doc = NewRun(3);
  doc->Retain();
  {
    FakeGraphDoc graph;
    // Binding does two things, taking a reference and entering the graph in the document's list;
    // the graph's destructor must undo both.
    graph.SetSimResParent(doc);
    EXPECT_EQ(doc->GetRefCount(), 2);
    EXPECT_TRUE(doc->HasGraphDoc(&graph));
  }
  EXPECT_EQ(doc->GetGraphDocCount(), 0);
  EXPECT_EQ(doc->GetRefCount(), 1);
  doc->Release();
}

TEST_F(RunTree, AResultSetHeldElsewhereOutlivesItsDocument) {
  FakeSimIF simIF;
  // Registered before the document is made, so that the new result set can find the analysis for
  // code 3 and be noted there as its latest result.
  auto* analysis = simIF.SetAnalysis(3, new FakeAnalysis);
  auto* doc = new CSimResParent(3, 0, 0, nullptr, &simIF);
  doc->Retain();
  CSimulationResult* result = doc->GetSimResult();
  FakeInstrument meter;
  meter.signalName = "v(out)";
  TQVSignal* s = AddSignal(doc, "v(out)");
  s->AddReal(1.5);
  // The instrument takes a reference to the result set along with the last value of the signal it
  // is named after.
  meter.TakeValues(result);
  ASSERT_TRUE(meter.reading);
  EXPECT_EQ(*meter.reading, 1.5);
  doc->Release();
  // The instrument's reference keeps the result set; its document link is gone.
  EXPECT_EQ(result->GetDoc(), nullptr);
  // The type code is read through the document, so -1 is the answer once that link is gone.
  EXPECT_EQ(result->GetTypeCode(), -1);
  EXPECT_EQ(analysis->latestResult, result);
  // This drops the last reference and destroys the result set, which clears the analysis's pointer
  // to it. From here on, result must not be used.
  meter.EndRun();
  EXPECT_EQ(analysis->latestResult, nullptr);
}

TEST_F(RunTree, SetSimResultRebindsTheResultSet) {
  auto* doc = new CSimResParent;
  doc->Retain();
  auto* first = new CSimulationResult(3, doc, -1, 0, nullptr, nullptr);
  doc->SetSimResult(first);
  // This reference keeps first alive through the replacement, so that its cleared document link
  // can be read afterwards.
  first->Retain();  // held elsewhere too
  auto* second = new CSimulationResult(3, doc, -1, 0, nullptr, nullptr);
  doc->SetSimResult(second);
  EXPECT_EQ(first->m_doc, nullptr);
  EXPECT_EQ(second->m_doc, doc);
  EXPECT_EQ(doc->GetSimResult(), second);
  first->Release();
  doc->Release();
}

TEST_F(RunTree, DestroyingADocumentWhoseResultSetPointsElsewhereIsReported) {
  auto* doc = new CSimResParent;
  auto* other = new CSimResParent;
  other->Retain();
  doc->SetSimResult(new CSimulationResult(3, doc, -1, 0, nullptr, nullptr));
  // Breaks the rule that a document and its result set point at each other, which the destructor
  // checks.
  doc->GetSimResult()->m_doc = other;
  {
    // The block holds just the delete, so the expected report has to come from the destruction
    // itself.
    ExpectAssertions expect;
    delete doc;
  }
  other->Release();
}
