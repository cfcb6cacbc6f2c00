/*
 * Covers a growable array of doubles whose storage is separate from its logical size. Growth
 * policy, reads and writes go by the capacity, while appending and removing go by the size.
 * Arguments out of range fire a check and change nothing. The array also keeps a holder count of
 * its own and can give its storage away or adopt another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/TestSupport.h"
#include "zantrax/core/doubleArray.h"

using namespace zantrax;

TEST(DoubleArray, NewArrayIsEmpty) {
  CDoubleArray a;
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(a.GetAt(0), 0.0);
  EXPECT_FALSE(a.HasData());
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_TRUE(a.CopyToBuffer().empty());
}

TEST(DoubleArray, AppendingGrowsByAQuarterAtLeastFour) {
  CDoubleArray a;
  std::vector<int> capacities;
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(a.Add(i * 0.5), i);
    if (capacities.empty() || capacities.back() != a.GetCapacity())
      capacities.push_back(a.GetCapacity());
  }
  // The step is a quarter of the size, rounded down, but at least 4: 20 grows by 5 to 25, 25 by 6
  // to 31, 31 by 7 to 38 and 38 by 9 to 47.
  EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 16, 20, 25, 31, 38, 47}));
  EXPECT_EQ(a.GetSize(), 40);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(a.GetAt(i), i * 0.5);
}

TEST(DoubleArray, GrowthStepIsCappedAt4096) {
  CDoubleArray a;
  // The first allocation is exact. A quarter of 20000 would be 5000, so the next growth shows the
  // cap.
  a.SetSize(20000);
  EXPECT_EQ(a.GetCapacity(), 20000);
  a.Add(1);
  EXPECT_EQ(a.GetCapacity(), 20000 + 4096);
  CDoubleArray b;
  b.SetSize(1, 10);  // an explicit step
  // The step of 10 is remembered from the call before: capacity 1 + 10 = 11, although two elements
  // would do.
  b.SetSize(2);
  EXPECT_EQ(b.GetCapacity(), 11);
}

TEST(DoubleArray, SetSizeKeepsCapacityAndStorage) {
  CDoubleArray a;
  a.SetSize(10);
  EXPECT_EQ(a.GetCapacity(), 10);
  a.SetAt(5, 7.5);
  a.SetSize(3);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetCapacity(), 10);
  EXPECT_EQ(a.GetAt(5), 7.5);  // reads go by capacity, not size
  EXPECT_EQ(a.GetAt(10), 0.0);
  EXPECT_EQ(a.GetAt(-1), 0.0);
  // Size zero frees the storage, unlike shrinking to 3, so the old 7.5 can no longer be read.
  a.SetSize(0);
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.GetAt(5), 0.0);
}

TEST(DoubleArray, SetAtGrow) {
  CDoubleArray a;
  // A negative index is taken as 0 instead of being rejected.
  a.SetAtGrow(-5, 2.5);
  EXPECT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a.GetAt(0), 2.5);
  CDoubleArray b;
  b.SetAtGrow(10, 1.0);
  EXPECT_EQ(b.GetSize(), 11);
  EXPECT_EQ(b.GetAt(10), 1.0);
}

TEST(DoubleArray, RemoveAt) {
  auto make = [](CDoubleArray& a) {
    a.Add(1);
    a.Add(2);
    a.Add(3);
  };
  CDoubleArray a;
  make(a);
  a.RemoveAt(0, 1);
  ASSERT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a.GetAt(0), 2);
  EXPECT_EQ(a.GetAt(1), 3);
  CDoubleArray b;
  make(b);
  b.RemoveAt(2, 1);
  ASSERT_EQ(b.GetSize(), 2);
  EXPECT_EQ(b.GetAt(0), 1);
  EXPECT_EQ(b.GetAt(1), 2);
  CDoubleArray c;
  make(c);
  c.RemoveAt(1, 0);
  EXPECT_EQ(c.GetSize(), 3);
  EXPECT_EQ(c.GetAt(1), 2);
}

TEST(DoubleArray, FailedChecksLeaveTheArrayAlone) {
  platform::testing::ExpectAssertions expect;
  CDoubleArray a;
  a.Add(1);
  a.Add(2);
  a.Add(3);
  // 2 + 2 exceeds the size of 3; the request is refused as a whole, not cut down to the one
  // element that exists.
  a.RemoveAt(2, 2);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetAt(2), 3);
  a.SetAt(a.GetCapacity(), 9);
  EXPECT_EQ(a.GetAt(a.GetCapacity()), 0.0);
  a.SetSize(-1);
  EXPECT_EQ(a.GetSize(), 3);
  ASSERT_EQ(expect.count(), 3);
  EXPECT_EQ(expect.expressions()[0], "nIndex + nCount <= m_nSize");
  EXPECT_EQ(expect.expressions()[1], "nIndex >= 0 && nIndex < GetCapacity()");
  EXPECT_EQ(expect.expressions()[2], "nNewSize >= 0");
}

TEST(DoubleArray, OwnHolderCount) {
  // Must be on the heap, since the Release that brings the count to zero deletes the array.
  auto* a = new CDoubleArray;
  a->Retain();
  a->Retain();
  EXPECT_EQ(a->GetRefs(), 2);
  EXPECT_EQ(a->GetRefCount(), 0);  // the base count does not see it
  a->Release();
  EXPECT_EQ(a->GetRefs(), 1);
  a->Release();  // deleted (the sanitizer build catches a leak or double free)
}

TEST(DoubleArray, StorageCanBeHandedOn) {
  auto* a = new CDoubleArray;
  a->Add(4);
  a->Add(5);
  DoubleStorage* s = a->GetData();
  // Lets go of the storage without freeing it, so s stays valid after the array is gone and now
  // belongs to the test.
  a->SetData(nullptr);
  EXPECT_EQ(a->GetSize(), 0);  // never more than the capacity
  a->Release();
  // The storage length is the capacity of 4, not the two elements added.
  ASSERT_EQ(s->size(), 4u);
  EXPECT_EQ((*s)[1], 5);
  CDoubleArray b;
  b.SetData(s);  // adopted: b frees it
  // Adopting storage does not set the size, so it has to be stated; the data is kept.
  b.SetSize(2);
  EXPECT_EQ(b.GetAt(0), 4);
  EXPECT_EQ(b.GetCapacity(), 4);
}

TEST(DoubleArray, CopyToBufferCopiesTheWholeCapacity) {
  CDoubleArray a;
  a.Add(3);
  a.Add(1);
  std::vector<double> copy = a.CopyToBuffer();
  ASSERT_EQ(copy.size(), 4u);
  // Sorts just the two real elements. The copy also holds the two unused slots, which would
  // otherwise mix with them.
  std::qsort(copy.data(), 2, sizeof(double), CompareDoubles);
  EXPECT_EQ(copy[0], 1);
  EXPECT_EQ(copy[1], 3);
  EXPECT_EQ(a.GetAt(0), 3);  // the array is untouched
}

TEST(DoubleArray, CompareDoubles) {
  double one = 1, two = 2, nan = std::nan("");
  EXPECT_EQ(CompareDoubles(&two, &one), 1);
  EXPECT_EQ(CompareDoubles(&one, &two), -1);
  EXPECT_EQ(CompareDoubles(&one, &one), 0);
  // With a NaN the result is -1 whichever side it is on, which is no consistent order, so data for
  // qsort must be free of NaN.
  EXPECT_EQ(CompareDoubles(&nan, &one), -1);
  EXPECT_EQ(CompareDoubles(&one, &nan), -1);
}
