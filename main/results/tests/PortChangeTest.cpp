// Change lists of digital signals: merging by time, walks, copies and shared lifetime.
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/Queue.h"

using namespace zantrax;

namespace {

// Builds the change on the heap with the inverted argument fixed at 0. The tests pass the pointer
// straight to a list and never delete it, so the list owns the change from then on.
CPortChange* Change(double time, TDigitalSignal* sig, std::int64_t value, int strength = 3) {
  auto* c = new CPortChange;
  c->Set(time, sig, value, 0, strength);
  return c;
}

// Takes one reference at construction and gives it back in the destructor, so the list is released
// even when an ASSERT leaves the test early. Don't copy a holder: the copy would release a
// reference it never took.
struct ListHolder {
  ListHolder() : list((new CPortChangeList)->Retain()) {}
  ~ListHolder() { list->Release(); }
  CPortChangeList* list;
};

TEST(PortChange, NewCopyAndSet) {
  CPortChange c;
  EXPECT_EQ(c.bInverted, 0);
  EXPECT_EQ(c.bForced, 0);
  EXPECT_EQ(c.m_strength, 0);
  EXPECT_EQ(c.m_sig, nullptr);
  EXPECT_EQ(c.m_time, -1.0);
  EXPECT_EQ(c.m_value, -1);
  c.bForced = 1;
  // Set has no argument for bForced and resets it to 0, so a forced change must have the flag set
  // after Set, as is done before the copy below.
  c.Set(2e-6, nullptr, 7, 1, 2);
  EXPECT_EQ(c.bForced, 0);
  c.bForced = 1;
  CPortChange copy(c);
  EXPECT_EQ(copy.m_time, 2e-6);
  EXPECT_EQ(copy.m_value, 7);
  EXPECT_EQ(copy.bInverted, 1);
  EXPECT_EQ(copy.m_strength, 2);
  EXPECT_EQ(copy.bForced, 1);
}

TEST(PortChange, DestroyingADestroyedChangeFailsItsChecks) {
  platform::testing::ExpectAssertions expect;
  auto* marked = new CPortChange;
  // Each of these two objects is put into one state that the destructor checks for. The third
  // deletion is of an untouched change and must add nothing, hence the count of 2.
  marked->m_sig = CPortChange::DestroyedMark();
  delete marked;
  auto* flagged = new CPortChange;
  flagged->bInverted = -2;
  delete flagged;
  delete new CPortChange;
  ASSERT_EQ(expect.count(), 2);
  EXPECT_EQ(expect.expressions()[0], "m_sig != (TDigitalSignal*) 0xFFFF");
  EXPECT_EQ(expect.expressions()[1], "bInverted > -2");
}

TEST(PortChangeList, AddMergesWithinTolerance) {
  TDigitalSignal sig;
  const double t = 1e-6;
  struct Case {
    const char* what;
    double secondTime;
    std::size_t length;
  };
  // The cases bracket the tolerance: a gap of 2e-13 makes a second entry, while 0.5e-13 counts as
  // the same moment.
  const Case cases[] = {
      {"later by 2e-13 appends", t + 2e-13, 2},
      {"within 0.5e-13 overwrites", t + 0.5e-13, 1},
      {"same time overwrites", t, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListHolder h;
    h.list->Add(Change(t, &sig, 0, 3));
    EXPECT_EQ(h.list->GetCount(), 1);
    // The flags tell an overwrite from a replacement. An entry that is updated in place keeps both
    // at 1, whereas a newly made change would bring 0.
    h.list->GetAt(0)->bInverted = 1;
    h.list->GetAt(0)->bForced = 1;
    h.list->Add(Change(c.secondTime, &sig, 1, 2));
    ASSERT_EQ(static_cast<std::size_t>(h.list->GetCount()), c.length);
    CPortChange* last = h.list->GetAt(h.list->GetLastIndex());
    EXPECT_EQ(last->m_value, 1);
    EXPECT_EQ(last->m_strength, 2);
    EXPECT_EQ(last->m_time, c.secondTime);
    if (c.length == 1) {
      EXPECT_EQ(last->bInverted, 1);
      EXPECT_EQ(last->bForced, 1);
    }
  }
}

TEST(PortChangeList, EarlierChangeReplacesLaterOnesOfItsSignal) {
  TDigitalSignal sig, other;
  ListHolder h;
  h.list->Add(Change(1e-6, &sig, 0));
  h.list->Add(Change(2e-6, &other, 1));
  h.list->Add(Change(3e-6, &sig, 1));
  h.list->Add(Change(4e-6, &sig, 0));
  h.list->Add(Change(2.5e-6, &sig, 1, 1));
  // The last entry took the new values, the one at 3 us went, the earlier ones stay.
  ASSERT_EQ(h.list->GetCount(), 3);
  EXPECT_EQ(h.list->GetAt(0)->m_time, 1e-6);
  EXPECT_EQ(h.list->GetAt(1)->m_sig, &other);
  EXPECT_EQ(h.list->GetAt(2)->m_time, 2.5e-6);
  EXPECT_EQ(h.list->GetAt(2)->m_value, 1);
  EXPECT_EQ(h.list->GetAt(2)->m_strength, 1);
}

TEST(PortChangeList, ChangeBeforeEveryEntryGoesToTheFront) {
  TDigitalSignal sig, other;
  ListHolder h;
  h.list->Add(Change(2e-6, &other, 1));
  // The list has no entry of sig to merge with, and 1 us lies before the first entry, so Add must
  // insert at index 0 instead of appending.
  h.list->Add(Change(1e-6, &sig, 0));
  ASSERT_EQ(h.list->GetCount(), 2);
  EXPECT_EQ(h.list->GetAt(0)->m_sig, &sig);
}

TEST(PortChangeList, AppendDoesNotSortAndNegativeFlagsAreCleared) {
  TDigitalSignal sig;
  ListHolder h;
  h.list->Append(Change(3e-6, &sig, 1));
  // Append keeps the order of the calls, so 1 us ends up behind 3 us. Callers that need order by
  // time must use Add or append in order.
  h.list->Append(Change(1e-6, &sig, 0));
  ASSERT_EQ(h.list->GetCount(), 2);
  EXPECT_EQ(h.list->GetAt(1)->m_time, 1e-6);
  // A negative bInverted is put both on a stored entry and on the incoming change, because one Add
  // has to reset the two of them to 0.
  h.list->GetAt(1)->bInverted = -1;
  CPortChange* added = Change(5e-6, &sig, 1);
  added->bInverted = -1;
  h.list->Add(added);
  EXPECT_EQ(h.list->GetAt(2)->bInverted, 0);
  EXPECT_EQ(h.list->GetAt(1)->bInverted, 0);
}

TEST(PortChangeList, WalksAndRemovals) {
  TDigitalSignal sig;
  ListHolder h;
  // On an empty list the last index is -1 but the first is still 0, so the first index alone does
  // not tell whether an entry exists.
  EXPECT_EQ(h.list->GetLastIndex(), -1);
  EXPECT_EQ(h.list->GetFirstIndex(), 0);
  h.list->Add(Change(1e-6, &sig, 0));
  h.list->Add(Change(2e-6, &sig, 1));
  // GetNext moves the position first and then reads, so a walk starts at -1. Past the end it
  // returns null and puts the position back to -1, ready for a new walk. GetPrev at 0 returns null
  // and leaves the position at 0.
  int pos = -1;
  EXPECT_EQ(h.list->GetNext(pos), h.list->GetAt(0));
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(h.list->GetNext(pos), h.list->GetAt(1));
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(h.list->GetNext(pos), nullptr);
  EXPECT_EQ(pos, -1);
  pos = 0;
  EXPECT_EQ(h.list->GetPrev(pos), nullptr);
  EXPECT_EQ(pos, 0);
  pos = 1;
  EXPECT_EQ(h.list->GetPrev(pos), h.list->GetAt(0));
  EXPECT_EQ(pos, 0);

  h.list->Add(Change(3e-6, &sig, 0));
  h.list->Add(Change(4e-6, &sig, 1));
  // Takes out the entries at 2 and 3 us, so the one at 4 us moves from index 3 to index 1.
  h.list->RemoveAt(1, 2);
  ASSERT_EQ(h.list->GetCount(), 2);
  EXPECT_EQ(h.list->GetAt(1)->m_time, 4e-6);
  h.list->RemoveLast();
  EXPECT_EQ(h.list->GetLastIndex(), 0);
  {
    platform::testing::ExpectAssertions expect;
    // One entry is left, so index 5 is out of range and must raise exactly one assertion.
    h.list->RemoveAt(5);
    EXPECT_EQ(expect.count(), 1);
  }
  h.list->RemoveAll();
  EXPECT_TRUE(h.list->IsEmpty());
  h.list->RemoveLast();
}

TEST(PortChangeList, CopyToGivesIndependentCopies) {
  TDigitalSignal sig;
  ListHolder from, to;
  // Times 0, 1 and 2 us, values 0, 1, 0 and strengths 0, 1, 2 make the entries differ, so a copy
  // in the wrong order would show.
  for (int k = 0; k < 3; ++k) from.list->Add(Change(k * 1e-6, &sig, k % 2, k));
  from.list->GetAt(1)->bForced = 1;
  from.list->CopyTo(*to.list);
  ASSERT_EQ(to.list->GetCount(), 3);
  for (int k = 0; k < 3; ++k) {
    const CPortChange* a = from.list->GetAt(k);
    const CPortChange* b = to.list->GetAt(k);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->m_time, b->m_time);
    EXPECT_EQ(a->m_value, b->m_value);
    EXPECT_EQ(a->m_strength, b->m_strength);
    // The change is duplicated but its signal is not: both entries point to the same signal.
    EXPECT_EQ(a->m_sig, b->m_sig);
    EXPECT_EQ(a->bInverted, b->bInverted);
    EXPECT_EQ(a->bForced, b->bForced);
  }
  to.list->GetAt(0)->m_value = 9;
  EXPECT_EQ(from.list->GetAt(0)->m_value, 0);
}

TEST(PortChangeList, RetainedTwiceSurvivesOneRelease) {
  TDigitalSignal sig;
  // A new list starts without a reference: the count goes 0, 1, 2 with the two Retain calls, then
  // 1 after the first Release and 0 after the second.
  auto* list = (new CPortChangeList)->Retain();
  list->Retain();
  list->Add(Change(1e-6, &sig, 1));
  list->Release();
  EXPECT_EQ(list->GetRefCount(), 1);
  EXPECT_EQ(list->GetAt(0)->m_value, 1);
  list->Release();  // frees the list and its change (checked under the address sanitizer)
}

}  // namespace
