/*
 * Checks the growable array of doubles, the two index lists and the typed read of objects from an
 * archive. Serialize works in both directions: an archive made empty is written to, one made from
 * bytes is read. Most record tests therefore write, compare the exact bytes or the values, and
 * read back. WriteObject puts a class record in front, which the reader resolves through
 * ClassRegistry, while a bare Serialize stores the contents alone. Cut or inconsistent input must
 * end in ArchiveError.
 */
#include "skemora/IndexLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "skemora/ClassRegistry.h"

namespace skemora {
namespace {

TEST(DoubleArrayTest, GetAtOutsideIsZero) {
  CDoubleArray a;
  EXPECT_EQ(a.GetAt(0), 0.0);
  a.Add(1.5);
  EXPECT_EQ(a.GetAt(-1), 0.0);
  EXPECT_EQ(a.GetAt(1), 0.0);
  EXPECT_EQ(a.GetAt(0), 1.5);
  // Reading outside the array is harmless and gives 0, but SetAt does not grow the array and
  // throws at the first index past the end.
  EXPECT_THROW(a.SetAt(1, 2.0), std::invalid_argument);
}

TEST(DoubleArrayTest, GrowthFollowsTheStep) {
  struct Case {
    int size;
    int grownCapacity;
  };
  // The first SetSize allocates exactly what is asked. After that the storage grows by an eighth
  // of the size, held between 4 and 1024: 100 adds 12, 16 would add 2 and gets 4, and 10000 would
  // add 1250 and gets 1024.
  for (const Case& c : {Case{100, 112}, Case{16, 20}, Case{10000, 11024}, Case{8, 12}}) {
    CDoubleArray a;
    a.SetSize(c.size);
    EXPECT_EQ(a.GetCapacity(), c.size);
    a.SetSize(c.size + 1);
    EXPECT_EQ(a.GetCapacity(), c.grownCapacity) << c.size;
    EXPECT_EQ(a.GetSize(), c.size + 1);
  }
  CDoubleArray fixed;
  // The second argument replaces the computed step, so 10 grows to 60. For 200 another step would
  // reach only 110.
  fixed.SetSize(10, 50);
  fixed.SetSize(11);
  EXPECT_EQ(fixed.GetCapacity(), 60);
  fixed.SetSize(200);  // the step is not enough: exactly the size asked
  EXPECT_EQ(fixed.GetCapacity(), 200);
}

TEST(DoubleArrayTest, ShrinkAndRegrowReadsZeros) {
  CDoubleArray a;
  for (int i = 0; i < 10; ++i) a.Add(i + 1.0);
  a.SetSize(3);
  EXPECT_EQ(a.GetAt(5), 0.0);
  // Growing again must clear the slots it takes back: index 5 held 6.0 before the array shrank and
  // now reads 0, while index 2 kept its 3.0.
  a.SetSize(10);
  EXPECT_EQ(a.GetAt(2), 3.0);
  EXPECT_EQ(a.GetAt(5), 0.0);
  a.SetSize(0);
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(a.GetCapacity(), 0);
}

TEST(DoubleArrayTest, SetAtGrowAndAdd) {
  CDoubleArray a;
  // A negative index is treated as 0, so the value lands in the first slot.
  a.SetAtGrow(-5, 7.0);
  EXPECT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a.GetAt(0), 7.0);
  // Index 4 makes the size 5 and fills the gap with zeros. Add then returns the index of the new
  // element, 5.
  a.SetAtGrow(4, 2.0);
  EXPECT_EQ(a.GetSize(), 5);
  EXPECT_EQ(a.GetAt(3), 0.0);
  EXPECT_EQ(a.Add(9.0), 5);
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
}

TEST(DoubleArrayTest, CopyKeepsTheReferenceCountAndReleaseCounts) {
  auto* a = new CDoubleArray;
  a->Add(1.0);
  a->Add(2.0);
  a->SetRefCount(2);
  // The copy takes over the count of 2 along with the values. It is deleted by its unique_ptr
  // whatever its count, while the original lives until its second Release.
  std::unique_ptr<CDoubleArray> copy(new CDoubleArray(*a));
  EXPECT_EQ(copy->GetRefCount(), 2);
  EXPECT_EQ(copy->GetSize(), 2);
  EXPECT_EQ(copy->GetAt(1), 2.0);
  a->Release();
  EXPECT_EQ(a->GetRefCount(), 1);
  a->Release();  // deleted; the sanitizer build catches a double delete or a leak
}

TEST(DoubleArrayTest, RecordRoundTripAndTruncation) {
  CDoubleArray a;
  a.Add(1.0);
  a.Add(-2.5);
  platform::Archive out;
  a.Serialize(out);
  // The length is given because the text contains zero bytes: 2 for the count and 8 for each of
  // the two values make 18.
  EXPECT_EQ(out.Bytes(), std::string("\x02\x00"
                                     "\x00\x00\x00\x00\x00\x00\xF0\x3F"
                                     "\x00\x00\x00\x00\x00\x00\x04\xC0",
                                     18));
  platform::Archive in(out.Bytes());
  CDoubleArray back;
  back.Serialize(in);
  EXPECT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back.GetAt(1), -2.5);
  platform::Archive again;
  back.Serialize(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
  for (std::size_t n = 0; n < out.Bytes().size(); ++n) {
    platform::Archive cut(out.Bytes().substr(0, n));
    CDoubleArray partial;
    EXPECT_THROW(partial.Serialize(cut), platform::ArchiveError) << n;
  }
  // A huge count with few bytes behind it is refused before anything is allocated.
  platform::Archive huge(std::string("\xFF\xFF\xFF\xFF\xFF\x0F\x00\x00\x00\x00", 10));
  CDoubleArray h;
  EXPECT_THROW(h.Serialize(huge), platform::ArchiveError);
}

TEST(IndexListTest, EntriesAreSignExtendedWords) {
  platform::Archive in(std::string("\x02\x00\xFF\xFF\x07\x00", 6));
  TIndexList list;
  list.Serialize(in);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0), -1);
  EXPECT_EQ(list.GetAt(1), 7);
  platform::Archive out;
  list.Serialize(out);
  EXPECT_EQ(out.Bytes(), std::string("\x02\x00\xFF\xFF\x07\x00", 6));
  // The count announces three entries but only two follow.
  platform::Archive shortInput(std::string("\x03\x00\xFF\xFF\x07\x00", 6));
  TIndexList bad;
  EXPECT_THROW(bad.Serialize(shortInput), platform::ArchiveError);
}

TEST(IndexListTest, PinIdListRecordIsEmpty) {
  CPinIDList pins;
  pins.Add(1, 2);
  pins.Add(3, 4);
  platform::Archive out;
  out.WriteObject(&pins);
  const std::string classRecord = std::string("\xFF\xFF\x03\x00\x0A\x00", 6) + "CPinIDList";
  EXPECT_EQ(out.Bytes(), classRecord);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> o(in.ReadObject());
  auto* back = dynamic_cast<CPinIDList*>(o.get());
  ASSERT_NE(back, nullptr);
  // The entries are not part of the record, so a list written with two pairs comes back empty.
  EXPECT_EQ(back->GetCount(), 0);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(IndexListTest, RegisteredSchemas) {
  EXPECT_EQ(TIndexList::StaticClass().schema, 3);
  EXPECT_EQ(CPinIDList::StaticClass().schema, 3);
  EXPECT_EQ(CDoubleArray::StaticClass().schema, 0);
  // Without a create function the registry could not make the array when it reads one from an
  // archive.
  EXPECT_NE(CDoubleArray::StaticClass().create, nullptr);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

TEST(ClassRegistryTest, ReadObjectOfChecksTheClass) {
  CDoubleArray values;
  values.Add(3.0);
  TIndexList list;
  platform::Archive out;
  out.WriteObject(&values);
  out.WriteObject(&list);
  out.WriteObject(nullptr);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<CDoubleArray> back(ReadObjectOf<CDoubleArray>(in));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetAt(0), 3.0);
  // The next object is a TIndexList, so asking for a CDoubleArray throws instead of returning a
  // wrongly typed pointer. A stored null is no mismatch and comes back as null.
  EXPECT_THROW(ReadObjectOf<CDoubleArray>(in), platform::ArchiveError);
  platform::Archive nullOnly(std::string("\x00\x00", 2), &ClassRegistry::Instance());
  EXPECT_EQ(ReadObjectOf<TIndexList>(nullOnly), nullptr);
}

}  // namespace
}  // namespace skemora
