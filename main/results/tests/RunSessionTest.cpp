/*
 * Checks the session that collects the result documents of a run and passes incoming sample values
 * on to them. The session takes one reference for each entry in its list, finds a result by kind
 * starting from the newest entry, and routes a value through that same choice to a signal matched
 * by name. Removing a document empties its slot instead of closing the gap, so positions already
 * handed out keep their meaning. The reference counts are the main concern: they decide who
 * destroys a document when it is removed, when it is deleted directly, or when the session ends.
 */
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using zantrax::testing::FakeApp;
using zantrax::testing::FakeSimIF;

namespace {

using RunSession = ::testing::Test;

// The document comes back with a count of 0. Adding it to a session takes the first reference,
// which is why many tests here never release what they make.
CSimResParent* NewDoc(int kind) { return new CSimResParent(kind, 0, 0, nullptr, nullptr); }

// The Retain supplies the reference that goes with the signal into the document, so callers use
// the returned pointer without releasing it.
TQVSignal* AddSignal(CSimResParent* doc, const char* title, const char* spice) {
  auto* s = new TQVSignal(title, spice);
  s->IsPrimitive = 1;
  s->Retain();
  doc->AddSignal(s);
  return s;
}

}  // namespace

TEST_F(RunSession, NewSessionDefaults) {
  // Ownership of the start time moves into the session, so the value is read back through the
  // session and not through this pointer.
  auto start = std::make_unique<RunStartTime>();
  start->seconds = 12.5;
  FakeSimIF simIF;
  CRunSession session(std::move(start), &simIF, true);
  EXPECT_EQ(session.m_fromRunner, 1);
  EXPECT_EQ(session.m_quiet, 0);
  EXPECT_EQ(session.m_begun, 0);
  EXPECT_EQ(session.m_flagC, 1);
  EXPECT_EQ(session.GetOwner(), &simIF);
  ASSERT_NE(session.GetStartTime(), nullptr);
  EXPECT_EQ(session.GetStartTime()->seconds, 12.5);
  EXPECT_EQ(session.GetDocCount(), 0);
  EXPECT_EQ(session.GetResult(3), nullptr);
  session.SetRealValue(3, "out", 1.0, 0);  // nothing to route to
}

TEST_F(RunSession, GetResultAnswersTheNewestOfTheKind) {
  CRunSession session(nullptr, nullptr, false);
  CSimResParent* first = NewDoc(3);
  CSimResParent* second = NewDoc(3);
  CSimResParent* op = NewDoc(1);
  session.AddSimResParent(first);
  session.AddSimResParent(second);
  session.AddSimResParent(op);
  EXPECT_EQ(session.GetResult(3), second->GetSimResult());
  EXPECT_EQ(session.GetResult(1), op->GetSimResult());
  EXPECT_EQ(session.GetResult(2), nullptr);
  // Marking the newest result set as a sweep container takes it out of the search, and the older
  // document of kind 3 answers instead.
  second->GetSimResult()->m_sweepContainer = 1;
  EXPECT_EQ(session.GetResult(3), first->GetSimResult());
  auto* bare = new CSimResParent;
  bare->m_kind = 3;
  session.AddSimResParent(bare);  // no result set: passed over
  EXPECT_EQ(session.GetResult(3), first->GetSimResult());
}

TEST_F(RunSession, ValuesAreRoutedByKind) {
  CRunSession session(nullptr, nullptr, false);
  CSimResParent* tran = NewDoc(3);
  CSimResParent* ac = NewDoc(2);
  session.AddSimResParent(tran);
  session.AddSimResParent(ac);
  TQVSignal* out = AddSignal(tran, "v(out)", "out");
  TQVSignal* gain = AddSignal(ac, "v(gain)", "gain");
  // "OUT" finds the signal by its second name, ignoring case, and "v(gain)" finds one by its
  // title. Values whose kind has no such signal are dropped, so the length of out stays 1 after
  // both misses.
  session.SetRealValue(3, "OUT", 2.5, 0);
  session.SetRealValue(2, "out", 9.0, 0);  // no such vector in the AC result
  session.SetComplexValue(2, "v(gain)", 1.0, -1.0, 0);
  session.SetComplexValue(3, "v(gain)", 5.0, 5.0, 0);
  EXPECT_EQ(out->GetLength(), 1);
  EXPECT_EQ(out->GetReal(0), 2.5);
  EXPECT_EQ(gain->GetReal(0), 1.0);
  EXPECT_EQ(gain->GetImag(0), -1.0);
  EXPECT_EQ(gain->IsComplex, 1);
}

TEST_F(RunSession, RemovingADocumentKeepsThePositions) {
  CRunSession session(nullptr, nullptr, false);
  CSimResParent* a = NewDoc(3);
  CSimResParent* b = NewDoc(3);
  CSimResParent* c = NewDoc(1);
  session.AddSimResParent(a);
  session.AddSimResParent(b);
  session.AddSimResParent(c);
  b->Retain();  // a graph holds it too
  EXPECT_EQ(b->GetRefCount(), 2);
  EXPECT_EQ(b->m_session, &session);
  // With false the session forgets the document but leaves its reference standing, so the count
  // stays 2 and the caller now owes that release as well.
  session.RemoveSimResParent(b, false);
  // The count includes the emptied slot, and c is still found at position 2.
  EXPECT_EQ(session.GetDocCount(), 3);
  EXPECT_EQ(session.GetDoc(1), nullptr);
  EXPECT_EQ(session.GetDoc(2), c);
  EXPECT_FALSE(session.Contains(b));
  EXPECT_EQ(b->m_session, nullptr);
  EXPECT_EQ(b->GetRefCount(), 2);
  EXPECT_EQ(session.GetResult(3), a->GetSimResult());
  session.RemoveSimResParent(b, true);  // not listed: nothing changes
  EXPECT_EQ(b->GetRefCount(), 2);

  // Here the session held the only reference, so this call destroys c and the pointer must not be
  // used again.
  session.RemoveSimResParent(c, true);
  EXPECT_EQ(session.GetDoc(2), nullptr);
  // One release is for the reference the session left behind, the other for the Retain above.
  b->Release();
  b->Release();
}

TEST_F(RunSession, RemovingWithReleaseReleasesOncePerEntry) {
  CRunSession session(nullptr, nullptr, false);
  CSimResParent* doc = NewDoc(3);
  // Two entries take two references, and the Retain below makes three. One removal clears both
  // slots and drops both references: 3 - 2 = 1.
  session.AddSimResParent(doc);
  session.AddSimResParent(doc);
  doc->Retain();
  EXPECT_EQ(doc->GetRefCount(), 3);
  session.RemoveSimResParent(doc, true);
  EXPECT_EQ(doc->GetRefCount(), 1);
  EXPECT_EQ(session.GetDoc(0), nullptr);
  EXPECT_EQ(session.GetDoc(1), nullptr);
  doc->Release();
}

TEST_F(RunSession, ADocumentThatGoesTakesItselfOutWithoutRelease) {
  CRunSession session(nullptr, nullptr, false);
  CSimResParent* doc = NewDoc(3);
  CSimResParent* other = NewDoc(3);
  session.AddSimResParent(doc);
  session.AddSimResParent(other);
  // The session still holds a reference at this point. The dying document only has its slot
  // cleared; a release from the session would start a second destruction.
  delete doc;
  EXPECT_EQ(session.GetDocCount(), 2);
  EXPECT_EQ(session.GetDoc(0), nullptr);
  EXPECT_EQ(session.GetDoc(1), other);
  EXPECT_EQ(other->GetRefCount(), 1);
}

TEST_F(RunSession, DestructionReleasesDocumentsAndUnlinksSurvivors) {
  FakeApp app;
  CSimResParent* survivor = NewDoc(3);
  CSimResParent* gone = NewDoc(3);
  // A value other than the default makes the reset to -1 visible once the session is gone.
  survivor->m_runIndex = 4;
  CRunSession* closed = nullptr;
  {
    auto session = std::make_unique<CRunSession>(nullptr, nullptr, true);
    session->AddSimResParent(survivor);
    session->AddSimResParent(gone);
    survivor->Retain();
    // Only the address is kept, to be compared after the session has been destroyed; it is not
    // dereferenced then.
    closed = session.get();
  }
  EXPECT_EQ(app.closedSessions, std::vector<CRunSession*>{closed});
  EXPECT_EQ(survivor->m_session, nullptr);
  EXPECT_EQ(survivor->m_runIndex, -1);
  EXPECT_EQ(survivor->GetRefCount(), 1);
  survivor->Release();
}

TEST_F(RunSession, NoWorkspaceNoGraphWindowsClosed) {
  FakeApp app;
  // Without a workspace the session's destructor must skip the request to close its graph windows,
  // so nothing is recorded.
  app.workspace = false;
  { CRunSession session(nullptr, nullptr, false); }
  EXPECT_TRUE(app.closedSessions.empty());
}
