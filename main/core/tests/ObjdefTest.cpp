/*
 * Checks the base types the core is built on: reference-counted list elements, the string class,
 * the value arrays and the typed pointer array. Deletions are made visible by a subclass that
 * counts its live instances, and failing checks are caught and counted by a guard object so that a
 * test can provoke them. The tests also fix who owns what: an element deletes itself at its last
 * release, while a pointer array frees nothing it points to.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "zantrax/core/objdef.h"

using namespace zantrax;

namespace {

// Counts live instances so that deletions can be seen.
class Counted : public CElementInList {
 public:
  Counted() { ++live; }
  // Copies have to be counted too, or their destructors would take the count below the true
  // number.
  Counted(const Counted& other) : CElementInList(other) { ++live; }
  ~Counted() override { --live; }
  static int live;
};
int Counted::live = 0;

}  // namespace

TEST(ElementInList, ReleaseDeletesAtTheLastHolder) {
  Counted::live = 0;
  auto* once = new Counted;
  // The count starts at 0, and a release at 0 deletes just as one at 1 does. The null return lets
  // a caller overwrite its pointer, which is no longer valid.
  EXPECT_EQ(once->Release(), nullptr);  // never retained: the first release deletes it
  EXPECT_EQ(Counted::live, 0);

  auto* shared = new Counted;
  shared->Retain();
  shared->Retain();
  EXPECT_EQ(shared->GetRefCount(), 2);
  // Goes from two holders to one, so the pointer may still be used below.
  shared->Release();
  EXPECT_EQ(Counted::live, 1);
  EXPECT_EQ(shared->GetRefCount(), 1);
  shared->Release();
  EXPECT_EQ(Counted::live, 0);
}

TEST(ElementInList, NewElementIsZeroed) {
  CElementInList e;
  EXPECT_EQ(e.GetParent(), nullptr);
  EXPECT_EQ(e.GetRefCount(), 0);
  EXPECT_EQ(e.GetId(), 0);
  EXPECT_EQ(e.GetFlag(), 0);
  EXPECT_EQ(e.GetKind(), -1);
  EXPECT_FALSE(e.IsValue());
  EXPECT_FALSE(e.IsGraphDoc());
  EXPECT_FALSE(e.IsScenarioArray());
}

TEST(ElementInList, CloneKeepsOwnerIdAndFlagWithNoHolders) {
  CElementInList owner;
  CElementInList e;
  e.SetParent(&owner);
  e.SetId(7);
  e.SetFlag(3);
  e.Retain();
  e.Retain();
  // The two holders of e belong to e alone. The copy starts at 0, which is why a single Release
  // further down deletes it.
  CElementInList* copy = e.Clone();
  EXPECT_EQ(copy->GetParent(), &owner);
  EXPECT_EQ(copy->GetId(), 7);
  EXPECT_EQ(copy->GetFlag(), 3);
  EXPECT_EQ(copy->GetRefCount(), 0);
  copy->Release();
}

TEST(ElementInList, CopyFromKeepsCountAndOwner) {
  CElementInList ownerA, ownerB;
  CElementInList a, b;
  a.SetParent(&ownerA);
  a.SetId(1);
  a.Retain();
  b.SetParent(&ownerB);
  b.SetId(9);
  b.SetFlag(5);
  // Takes over the id and flag only. Unlike Clone, the target keeps its own parent, and its count
  // stays because its holders have not changed.
  a.CopyFrom(b);
  EXPECT_EQ(a.GetId(), 9);
  EXPECT_EQ(a.GetFlag(), 5);
  EXPECT_EQ(a.GetRefCount(), 1);
  EXPECT_EQ(a.GetParent(), &ownerA);
}

TEST(ElementInList, DeleteOfNullDoesNothing) {
  Counted::live = 0;
  DeleteElement(nullptr);
  DeleteElement(new Counted);
  EXPECT_EQ(Counted::live, 0);
}

TEST(ElementInList, AbstractOperationsFailTheirCheck) {
  // While this object lives, failed checks are counted instead of failing the test; the two calls
  // below give one each.
  platform::testing::ExpectAssertions expect;
  CElementInList e;
  e.AbstractOpA();
  e.AbstractOpB();
  EXPECT_EQ(expect.count(), 2);
}

TEST(ElementInList, ReadIdReadsTheSharedDataFile) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("  42\n17\n", f);
  // A stream needs repositioning between writing and reading, and the reads must start at the
  // first number.
  std::rewind(f);
  SetSharedInputDataFile(f);
  CElementInList e;
  e.ReadId();
  EXPECT_EQ(e.GetId(), 42);
  e.ReadId();
  EXPECT_EQ(e.GetId(), 17);
  e.ReadId();  // end of file: unchanged
  EXPECT_EQ(e.GetId(), 17);
  // Detached before fclose, or the shared pointer would refer to a closed file. Reading with no
  // file set leaves the id as it was.
  SetSharedInputDataFile(nullptr);
  e.ReadId();
  EXPECT_EQ(e.GetId(), 17);
  std::fclose(f);
}

TEST(CStringOps, MidRightAndTrim) {
  CString six = "abcdef";
  // Mid and Right cut the count down to what is there: from index 3 only "def" is left, and a
  // start at or past the end gives an empty string.
  EXPECT_EQ(six.Mid(3, 10), "def");
  EXPECT_EQ(six.Mid(6, 2), "");
  EXPECT_EQ(six.Mid(10, 2), "");
  EXPECT_EQ(six.Mid(1, 2), "bc");
  EXPECT_EQ(CString("abc").Right(10), "abc");
  EXPECT_EQ(CString("abc").Right(2), "bc");
  EXPECT_EQ(CString("abc").Right(0), "");

  CString t = "\t  a ";
  // Trimming changes the string itself and also returns the result, so both are checked.
  CString copy = t.TrimLeft();
  EXPECT_EQ(t, "a ");
  EXPECT_EQ(copy, "a ");
  // Control characters such as 0x01 are trimmed from the end along with blanks and line ends.
  CString r = "x\r\n \x01";
  EXPECT_EQ(r.TrimRight(), "x");
  EXPECT_EQ(r, "x");
}

TEST(CStringOps, WideTextBecomesUtf8) {
  // Holds a two-byte character, a surrogate pair that becomes one four-byte character, and a lone
  // high surrogate. The lone one turns into the replacement character EF BF BD, and the x after it
  // is kept.
  const char16_t wide[] = {u'R', u'1', 0x00B5, 0xD83D, 0xDE00, 0xD800, u'x', 0};
  CString s(wide);
  EXPECT_EQ(s, "R1\xC2\xB5\xF0\x9F\x98\x80\xEF\xBF\xBDx");
  EXPECT_EQ(CString(static_cast<const char16_t*>(nullptr)), "");
}

TEST(CStringOps, FindReplaceAndCompare) {
  CString s = "a,b,c";
  EXPECT_EQ(s.Find(','), 1);
  EXPECT_EQ(s.Find(',', 2), 3);
  EXPECT_EQ(s.Find("c"), 4);
  EXPECT_EQ(s.Find('z'), -1);
  EXPECT_EQ(s.ReverseFind(','), 3);
  // Replace returns how many places it changed, and the new text may be longer than the old.
  EXPECT_EQ(s.Replace(',', ';'), 2);
  EXPECT_EQ(s, "a;b;c");
  EXPECT_EQ(s.Replace(";", "--"), 2);
  EXPECT_EQ(s, "a--b--c");
  EXPECT_EQ(CString("Hello").CompareNoCase("hELLO"), 0);
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_TRUE(platform::IEquals("MEG", "meg"));
  CString f;
  // 1.2345 lies exactly halfway at three decimals and is rounded to the even digit, giving 1.234.
  f.Format("%s=%.3e", "v", 1234.5);
  EXPECT_EQ(f, "v=1.234e+03");
}

TEST(Arrays, SetAtGrowFillsWithZeros) {
  CWordArray w;
  // Writing index 5 of an empty array makes the size 6 and fills indices 0 to 4 with zeros. String
  // arrays fill the gap with empty strings.
  w.SetAtGrow(5, 9);
  ASSERT_EQ(w.GetSize(), 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.GetAt(i), 0);
  EXPECT_EQ(w.GetAt(5), 9);
  w.SetAtGrow(2, 4);  // inside: replaces only
  EXPECT_EQ(w.GetSize(), 6);
  EXPECT_EQ(w.GetAt(2), 4);

  CStringArray s;
  s.Add("a");
  s.SetAtGrow(3, "d");
  ASSERT_EQ(s.GetSize(), 4);
  EXPECT_EQ(s.GetAt(0), "a");
  EXPECT_EQ(s.GetAt(1), "");
  EXPECT_EQ(s.GetAt(3), "d");

  CDblArray d;
  EXPECT_EQ(d.Add(1.5), 0);
  EXPECT_EQ(d.Add(2.5), 1);
  d.SetAt(0, 3.0);
  EXPECT_EQ(d.GetAt(0), 3.0);
  CDWordArray dw;
  dw.SetAtGrow(0, 0xFFFFFFFFu);
  EXPECT_EQ(dw.GetAt(0), 0xFFFFFFFFu);
}

TEST(Arrays, OutOfRangeAccessIsACheckNotACrash) {
  platform::testing::ExpectAssertions expect;
  CWordArray w;
  // A read outside the array gives 0 and a write outside changes nothing, not even the size; each
  // fails one check.
  EXPECT_EQ(w.GetAt(0), 0);
  w.SetAt(3, 1);
  EXPECT_EQ(w.GetSize(), 0);
  EXPECT_EQ(expect.count(), 2);
}

TEST(Arrays, ArraysAreReferenceCountedElements) {
  auto* a = new CStringArray;
  a->Retain();
  a->Retain();
  a->Release();
  EXPECT_EQ(a->GetRefCount(), 1);
  a->Release();  // deleted with its texts (checked under the sanitizer build)
}

TEST(TypedPtrArray, DoesNotOwnAndKeepsOrder) {
  Counted::live = 0;
  Counted a, b, c;
  {
    // The list lives in an inner scope so that its destructor has run before the live count is
    // read.
    CTypedPtrArray<Counted> list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&c), 1);
    // The order from here on: a b c after the insert, c b a after the exchange, b a c after the
    // move. Removing b leaves a c and returns its old index 0; a second removal finds nothing and
    // returns -1.
    list.Insert(1, &b);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list.IndexOf(&c), 2);
    list.Exchange(0, 2);
    EXPECT_EQ(list.Get(0), &c);
    list.Move(0, 2);  // c to the end again
    EXPECT_EQ(list.Get(2), &c);
    EXPECT_EQ(list.Get(0), &b);
    EXPECT_EQ(list.Remove(&b), 0);
    EXPECT_EQ(list.Remove(&b), -1);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    list.Put(0, &a);
    EXPECT_EQ(list.Get(0), &a);
  }
  EXPECT_EQ(Counted::live, 3);  // the list freed nothing it pointed to
}

TEST(TypedPtrArray, SortsWithACallback) {
  CElementInList e[3];
  e[0].SetId(3);
  e[1].SetId(1);
  e[2].SetId(2);
  CTypedPtrArray<CElementInList> list;
  for (auto& x : e) list.Add(&x);
  // The callback returns a negative, zero or positive number like strcmp; here that is the
  // difference of the ids.
  list.Sort(
      [](const CElementInList* a, const CElementInList* b) { return a->GetId() - b->GetId(); });
  EXPECT_EQ(list.Get(0)->GetId(), 1);
  EXPECT_EQ(list.Get(1)->GetId(), 2);
  EXPECT_EQ(list.Get(2)->GetId(), 3);
}

// What was worked out from a list's entries holds while its stamp stays: every change renews
// it, reads and a removal that finds nothing leave it, and no two lists share one.
TEST(TypedPtrArray, EveryChangeRenewsItsStamp) {
  Counted a, b, c;
  using List = CTypedPtrArray<Counted>;
  const auto fill = [&](List& list) {
    list.Add(&a);
    list.Add(&b);
  };
  // Each entry makes one change to a list holding a and b. A sort whose callback calls all entries
  // equal still has to renew the stamp, and so does moving from a list, since its entries are
  // gone.
  const struct {
    const char* what;
    std::function<void(List&)> change;
  } changes[] = {
      {"Add", [&](List& l) { l.Add(&c); }},
      {"Insert", [&](List& l) { l.Insert(0, &c); }},
      {"Put", [&](List& l) { l.Put(1, &c); }},
      {"Delete", [](List& l) { l.Delete(0); }},
      {"Remove", [&](List& l) { l.Remove(&b); }},
      {"Exchange", [](List& l) { l.Exchange(0, 1); }},
      {"Move", [](List& l) { l.Move(0, 1); }},
      {"Sort", [](List& l) { l.Sort([](const Counted*, const Counted*) { return 0; }); }},
      {"Clear", [](List& l) { l.Clear(); }},
      {"copied into", [&](List& l) {
         List other;
         other.Add(&c);
         l = other;
       }},
      {"moved into", [&](List& l) {
         List other;
         other.Add(&c);
         l = std::move(other);
       }},
      {"moved from", [](List& l) { List taken(std::move(l)); }},
  };
  for (const auto& c : changes) {
    // A fresh list for each change keeps one case from hiding another.
    List list;
    fill(list);
    const std::uint64_t before = list.Stamp();
    c.change(list);
    EXPECT_NE(list.Stamp(), before) << c.what;
  }
  List list;
  fill(list);
  const std::uint64_t before = list.Stamp();
  EXPECT_EQ(list.Remove(&c), -1);
  (void)list.Get(1);
  (void)list.IndexOf(&a);
  for (Counted* item : list) (void)item;
  EXPECT_EQ(list.Stamp(), before);
  List copy(list);
  // The copy holds the same entries but gets a stamp of its own, so results kept for one list are
  // not taken for the other's.
  EXPECT_NE(copy.Stamp(), list.Stamp());
}

TEST(TypedPtrArray, BadIndexIsACheck) {
  platform::testing::ExpectAssertions expect;
  CTypedPtrArray<CElementInList> list;
  // A bad index gives null from Get and no change from Delete, with one failed check for each.
  EXPECT_EQ(list.Get(0), nullptr);
  list.Delete(0);
  EXPECT_EQ(expect.count(), 2);
}

TEST(SharedConstants, Values) {
  EXPECT_EQ(kCrLf, "\r\n");
  EXPECT_EQ(kNotGivenText, "x");
  EXPECT_EQ(kInvalidNumber, -99999.0);
}
