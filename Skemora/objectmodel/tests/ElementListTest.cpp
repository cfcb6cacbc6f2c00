/*
 * Checks how element lists own, share and store their elements. A test element counts its live
 * instances, and the fixture compares that count with zero after each of its tests, so a leak or a
 * double delete shows up even where a test does not look for it. Lists are filled with such
 * elements, given holes, cloned, released and written to an archive whose exact bytes are
 * compared. Loading goes through the class registry, which supplies the class for a stored name.
 * The last tests read prepared files instead of bytes built in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

// Raised by both constructors and lowered by the destructor. It is shared by all tests, so each
// fixture test starts it at zero.
int liveElements = 0;

// An element that counts its instances and carries one number in its record.
class CListTestElement : public CElementInList {
  SKEMORA_DECLARE_CLASS(CListTestElement)

 public:
  CListTestElement() { ++liveElements; }
  // The copy constructor must count too, or destroying a clone would push the counter below the
  // true number. The base copy decides which of the element's own fields carry over.
  CListTestElement(const CListTestElement& other) : CElementInList(other), payload(other.payload) {
    ++liveElements;
  }
  ~CListTestElement() override { --liveElements; }
  CElementInList* Clone() const override { return new CListTestElement(*this); }
  // The base part comes first in both directions, so the record is the list index followed by the
  // payload. Swapping the order would break the byte comparison further down.
  void Serialize(platform::Archive& ar) override {
    CElementInList::Serialize(ar);
    if (ar.IsStoring())
      ar.WriteLong(payload);
    else
      payload = ar.ReadLong();
  }
  int payload = 0;
};

// Registration under the class name lets an archive create the element again when it meets that
// name.
SKEMORA_IMPLEMENT_CLASS(CListTestElement, "CElementInList")

// A persistent class that is not an element.
class CListTestStranger : public platform::ArchiveObject {
  // It derives from the archive object directly, which makes it storable and loadable yet wrong
  // for an element list.
  SKEMORA_DECLARE_CLASS(CListTestStranger)
};
SKEMORA_IMPLEMENT_CLASS(CListTestStranger, "CObject")

class ElementListTest : public ::testing::Test {
 protected:
  void SetUp() override { liveElements = 0; }
  // TearDown runs after the test body's locals are gone, so lists on the stack have already given
  // up their elements when the count is checked.
  void TearDown() override { EXPECT_EQ(liveElements, 0) << "elements leaked or deleted twice"; }
};

// A new element has a reference count of 0 and is deleted by its first Release(). Put it in a list
// or release it, otherwise TearDown reports it.
CListTestElement* Make(int payload) {
  auto* e = new CListTestElement;
  e->payload = payload;
  return e;
}

// A list of size 5 whose slots 1 and 3 are holes.
void FillWithHoles(CMyObArray& list) {
  for (int i = 0; i < 5; ++i) list.AddElement(Make(i));
  // Release() deletes the element, whose count is 0, and ClearSlot() then only empties the slot.
  // Both are needed: without the second call the list would keep a dangling pointer and release it
  // again later.
  list.GetElement(1)->Release();
  list.ClearSlot(1);
  list.GetElement(3)->Release();
  list.ClearSlot(3);
}

TEST_F(ElementListTest, HolesAreRefilledFromTheHighestDown) {
  CMyObArray list;
  FillWithHoles(list);
  EXPECT_EQ(list.GetSize(), 5);
  EXPECT_EQ(list.GetUsedCount(), 3);
  EXPECT_EQ(liveElements, 3);
  int slot = -1;
  list.AddElement(Make(10), &slot);
  // Holes are at 1 and 3. The search takes 3 first, then 1, and with no hole left the third
  // element is appended at 5. The slot comes back through the pointer as well as the return value.
  EXPECT_EQ(slot, 3);
  EXPECT_EQ(list.AddElement(Make(11)), 1);
  EXPECT_EQ(list.AddElement(Make(12)), 5);
  EXPECT_EQ(list.GetSize(), 6);
  EXPECT_EQ(list.GetUsedCount(), 6);
  EXPECT_EQ(list.GetFreeHint(), 6);
  EXPECT_EQ(static_cast<CListTestElement*>(list.GetElement(3))->payload, 10);
  // Clearing keeps the positions of the others.
  CElementInList* four = list.GetElement(4);
  list.GetElement(2)->Release();
  list.ClearSlot(2);
  EXPECT_EQ(list.GetElement(4), four);
  EXPECT_EQ(list.GetElement(2), nullptr);
  EXPECT_EQ(liveElements, 5);
  // Deleting all also resets the size, the used count and the hint, so the list can be filled
  // again from slot 0.
  list.DeleteAll();
  EXPECT_EQ(liveElements, 0);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(list.GetUsedCount(), 0);
  EXPECT_EQ(list.GetFreeHint(), 0);
}

TEST_F(ElementListTest, DriftedUsedCountCorrectsItself) {
  CMyObArray list;
  for (int i = 0; i < 3; ++i) list.AddElement(Make(i));
  // A used count of 2 in a list of size 3 claims a hole that does not exist. The insertion
  // searches in vain, appends at 3 and brings the count to 4, in line with the size.
  list.SetUsedCount(2);
  EXPECT_EQ(list.AddElement(Make(3)), 3);
  EXPECT_EQ(list.GetUsedCount(), 4);

  // Clearing a hole again still lowers the used count; the next insertion searches, finds no
  // hole and appends.
  CMyObArray other;
  other.AddElement(Make(0));
  other.AddElement(Make(1));
  other.GetElement(1)->Release();
  other.ClearSlot(1);
  other.ClearSlot(1);
  // The count went 2, 1, 0 although one element remains. Filling the real hole makes it 1, still
  // below the size of 2, so the next insertion searches, appends at slot 2 and sets the count to
  // 3.
  EXPECT_EQ(other.GetUsedCount(), 0);
  EXPECT_EQ(other.AddElement(Make(2)), 1);
  EXPECT_EQ(other.AddElement(Make(3)), 2);
  EXPECT_EQ(other.GetUsedCount(), 3);
}

TEST_F(ElementListTest, GetElementIndexOfRemoveElementAndRangeErrors) {
  CMyObArray list;
  CElementInList* a = Make(1);
  CElementInList* b = Make(2);
  list.AddElement(a);
  list.AddElement(b);
  // Reading outside the list gives null, whereas clearing a slot outside it throws.
  EXPECT_EQ(list.GetElement(-1), nullptr);
  EXPECT_EQ(list.GetElement(2), nullptr);
  EXPECT_EQ(list.IndexOf(b), 1);
  // Removing takes the element out of the list without releasing it, which is why the test
  // releases it itself afterwards.
  list.RemoveElement(a);
  EXPECT_EQ(list.IndexOf(a), -1);
  EXPECT_EQ(list.GetUsedCount(), 1);
  list.RemoveElement(a);  // not in the list: nothing
  EXPECT_EQ(list.GetUsedCount(), 1);
  a->Release();
  EXPECT_THROW(list.ClearSlot(2), std::invalid_argument);
  EXPECT_THROW(list.ClearSlot(-1), std::invalid_argument);
}

TEST_F(ElementListTest, AddToListAndRemoveFromList) {
  CMyObArray list;
  list.AddElement(Make(0));
  auto* e = Make(1);
  // Adding through the element also stores the slot in it, and RemoveFromList() relies on that
  // stored index.
  e->AddToList(list);
  EXPECT_EQ(e->GetListIndex(), 1);
  e->RemoveFromList(list);
  EXPECT_EQ(list.GetElement(1), nullptr);
  // The element keeps its old index after removal, and the free hint stays at 2. A stale index is
  // therefore possible, and one beyond the list, such as 7 here, throws.
  EXPECT_EQ(e->GetListIndex(), 1);
  EXPECT_EQ(list.GetUsedCount(), 1);
  EXPECT_EQ(list.GetFreeHint(), 2);
  e->SetListIndex(7);
  EXPECT_THROW(e->RemoveFromList(list), std::invalid_argument);
  // An index of -1 marks an element that is in no list.
  e->SetListIndex(-1);
  e->RemoveFromList(list);  // not in a list: nothing
  EXPECT_EQ(list.GetUsedCount(), 1);
  e->Release();
}

TEST_F(ElementListTest, ReleaseFollowsTheCount) {
  // Counts of 0 and 1 behave alike: the release deletes the element and returns 0. The pointer
  // must not be used after that.
  for (int count : {0, 1}) {
    auto* e = Make(0);
    e->SetRefCount(count);
    EXPECT_EQ(e->Release(), 0);
    EXPECT_EQ(liveElements, 0) << count;
  }
  auto* e = Make(0);
  e->SetRefCount(3);
  e->Release();
  EXPECT_EQ(liveElements, 1);
  EXPECT_EQ(e->GetRefCount(), 2);
  // From a count of 2, the first release leaves 1 and the second deletes.
  e->SetRefCount(0);
  e->Retain();
  e->Retain();
  e->Release();
  EXPECT_EQ(liveElements, 1);
  e->Release();
  EXPECT_EQ(liveElements, 0);
}

TEST_F(ElementListTest, ClearedListReleasesRetainedElementsOnce) {
  // Both lists hold the same pointer, and adding to a list does not raise the count. Sharing is
  // only sound if the caller retains the element.
  auto* shared = Make(1);
  auto* first = new CMyObArray;
  CMyObArray second;
  first->AddElement(shared);
  second.AddElement(shared);
  // A count of 1 still goes with the first release, so surviving one release takes two.
  shared->Retain();
  shared->Retain();
  // The first list's release takes the count from 2 to 1 and deletes the list itself. The second
  // list's release then finds 1 and deletes the element.
  first->ReleaseAndDelete();
  EXPECT_EQ(liveElements, 1);
  second.DeleteAll();
  EXPECT_EQ(liveElements, 0);
}

TEST_F(ElementListTest, AnOwnedArrayDeletesItsElementsWhateverTheirCount) {
  auto* list = new CMyObArray;
  auto* counted = Make(1);
  // With a count of 5, one ordinary release would leave the element alive. DeleteOwnedArray()
  // deletes regardless of the count, so it suits only arrays whose elements nobody else holds.
  for (int i = 0; i < 5; ++i) counted->Retain();
  list->AddElement(counted);
  list->SetSize(3);  // two holes
  list->AddElement(Make(2));
  ASSERT_EQ(liveElements, 2);
  DeleteOwnedArray(list);
  EXPECT_EQ(liveElements, 0);
  // A null array is accepted and ignored.
  DeleteOwnedArray(nullptr);
}

TEST_F(ElementListTest, CopiesTakeTheCurrentDocument) {
  // These addresses are made up. They are only stored and compared, never dereferenced.
  auto* owner = reinterpret_cast<CCktDoc*>(0x1000);
  auto* current = reinterpret_cast<CCktDoc*>(0x2000);
  CListTestElement source;
  source.SetDocument(owner);
  source.SetRefCount(4);
  source.SetListIndex(6);
  source.SetMark(1);
  Context().currentDocument = current;

  // The copy constructor starts the count at 0, as nobody holds the copy yet, and takes the
  // document from the context. List index and mark come from the source.
  CListTestElement copy(source);
  EXPECT_EQ(copy.GetDocument(), current);
  EXPECT_EQ(copy.GetRefCount(), 0);
  EXPECT_EQ(copy.GetListIndex(), 6);
  EXPECT_EQ(copy.GetMark(), 1);

  std::unique_ptr<CElementInList> clone(source.Clone());
  EXPECT_NE(dynamic_cast<CListTestElement*>(clone.get()), nullptr);
  EXPECT_EQ(clone->GetRefCount(), 0);
  EXPECT_EQ(clone->GetDocument(), current);

  CListTestElement target;
  // CopyFrom() differs from the copy constructor in that it takes over the source's count of 4 as
  // well.
  EXPECT_EQ(target.CopyFrom(source), &target);
  EXPECT_EQ(target.GetRefCount(), 4);
  EXPECT_EQ(target.GetListIndex(), 6);
  EXPECT_EQ(target.GetMark(), 1);
  EXPECT_EQ(target.GetDocument(), current);
}

TEST_F(ElementListTest, KeepCounterProtectsTheElements) {
  auto* e1 = Make(1);
  auto* e2 = Make(2);
  auto* kept = new CMyObArray;
  kept->AddElement(e1);
  kept->AddElement(e2);
  CMyObArray owner;
  owner.AddElement(e1);
  owner.AddElement(e2);
  // The elements have a count of 0 and sit in two lists, so both lists would delete them. A
  // non-zero keep counter makes the first list's destructor leave them alone.
  kept->SetKeepCount(1);
  delete kept;
  EXPECT_EQ(liveElements, 2);
  owner.DeleteAll();
  EXPECT_EQ(liveElements, 0);

  auto* twice = new CMyObArray;
  twice->AddElement(Make(3));
  twice->SetKeepCount(1);
  twice->ReleaseAndDelete();  // only takes the counter down
  // The list object must survive this first call, since it is read here and released once more
  // below.
  EXPECT_EQ(twice->GetKeepCount(), 0);
  EXPECT_EQ(liveElements, 1);
  twice->ReleaseAndDelete();
  EXPECT_EQ(liveElements, 0);

  auto* listOnly = new CMyObArray;
  auto* e3 = Make(3);
  listOnly->AddElement(e3);
  // Frees the array but not its elements, so the test still has to release the one it put in.
  listOnly->DeleteListOnly();
  EXPECT_EQ(liveElements, 1);
  e3->Release();
}

TEST_F(ElementListTest, CloneCopiesSlotsAndHoles) {
  CMyObArray list;
  FillWithHoles(list);
  // Three elements are cloned and the two holes stay at 1 and 3, which gives six live elements.
  // Each list then owns its own three.
  std::unique_ptr<CMyObArray> copy(list.Clone());
  EXPECT_EQ(copy->GetSize(), 5);
  EXPECT_EQ(copy->GetUsedCount(), list.GetUsedCount());
  EXPECT_EQ(copy->GetFreeHint(), list.GetFreeHint());
  EXPECT_EQ(copy->GetKeepCount(), 0);
  EXPECT_EQ(copy->GetElement(1), nullptr);
  EXPECT_NE(copy->GetElement(2), list.GetElement(2));
  EXPECT_EQ(static_cast<CListTestElement*>(copy->GetElement(4))->payload, 4);
  EXPECT_EQ(liveElements, 6);
}

TEST_F(ElementListTest, RecordWithAHoleRoundTrips) {
  CMyObArray list;
  list.AddElement(Make(10));
  list.AddElement(Make(11));
  list.AddElement(Make(12));
  // The index is part of each element's record, so it is set here to give the expected bytes known
  // values.
  for (int i = 0; i < 3; ++i) list.GetElement(i)->SetListIndex(i);
  list.GetElement(1)->Release();
  list.ClearSlot(1);

  platform::Archive out;
  list.Serialize(out);
  // hint 3, used 2, count 3; new class CListTestElement (schema 0), list index 0, payload 10;
  // hole; class tag of index 1, list index 2, payload 12.
  std::string expected("\x03\x00\x02\x00\x03\x00\xFF\xFF\x00\x00\x10\x00", 12);
  expected += "CListTestElement";
  // The length is passed explicitly because the literal contains zero bytes, at which a plain C
  // string would end.
  expected += std::string("\x00\x00\x00\x00\x0A\x00\x00\x00", 8);
  expected += std::string("\x00\x00", 2);
  expected += std::string("\x01\x80\x02\x00\x00\x00\x0C\x00\x00\x00", 10);
  EXPECT_EQ(out.Bytes(), expected);

  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  CMyObArray back;
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_EQ(back.GetSize(), 3);
  EXPECT_EQ(back.GetElement(1), nullptr);
  EXPECT_EQ(back.GetFreeHint(), 3);
  EXPECT_EQ(back.GetUsedCount(), 2);
  EXPECT_EQ(back.GetElement(2)->GetListIndex(), 2);
  EXPECT_EQ(static_cast<CListTestElement*>(back.GetElement(2))->payload, 12);

  platform::Archive again;
  back.Serialize(again);
  // Storing the loaded list gives the same bytes, so hint, used count and hole all survive the
  // round trip.
  EXPECT_EQ(again.Bytes(), out.Bytes());

  // Every truncation is a read error and leaks nothing.
  for (std::size_t n = 0; n < out.Bytes().size(); ++n) {
    // The cut runs from an empty archive to one byte short of the whole. Elements read before the
    // failure belong to the partial list and go with it at the end of each pass.
    platform::Archive cut(out.Bytes().substr(0, n), &ClassRegistry::Instance());
    CMyObArray partial;
    EXPECT_THROW(partial.Serialize(cut), platform::ArchiveError) << n;
  }
}

TEST_F(ElementListTest, ObjectThatIsNotAnElementIsRefused) {
  platform::Archive out;
  // Hint, used count and slot count are written by hand, so the record is well formed up to the
  // foreign object.
  out.WriteWord(1);
  out.WriteWord(1);
  out.WriteCount(1);
  CListTestStranger stranger;
  out.WriteObject(&stranger);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  CMyObArray list;
  EXPECT_THROW(list.Serialize(in), platform::ArchiveError);
  // The refused object must not be left in the slot, where it would be treated as an element.
  EXPECT_EQ(list.GetElement(0), nullptr);
}

TEST_F(ElementListTest, CompactAndTextForms) {
  CListTestElement e;
  e.SetListIndex(-2);
  platform::Archive out;
  e.WriteCompact(out);
  // The compact form is a two-byte little-endian index, half the width of the full record: -2 is
  // FFFE, stored as FE FF. Reading has to extend the sign to get -2 back.
  EXPECT_EQ(out.Bytes(), std::string("\xFE\xFF", 2));
  platform::Archive in(out.Bytes());
  CListTestElement back;
  back.ReadCompact(in);
  EXPECT_EQ(back.GetListIndex(), -2);
  std::istringstream text("42\n");
  back.ReadIndexText(text);
  EXPECT_EQ(back.GetListIndex(), 42);
}

TEST_F(ElementListTest, RegistryNamesSchemasAndBases) {
  ClassRegistry& r = ClassRegistry::Instance();
  const platform::ArchiveClass* element = r.FindClass("CElementInList");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->schema, 3);
  EXPECT_TRUE(element->versionable);
  EXPECT_NE(element->create, nullptr);
  // The registry and the class hand out the same descriptor object, so descriptors can be compared
  // by address.
  EXPECT_EQ(&CElementInList::StaticClass(), element);
  EXPECT_EQ(&CMyObArray::StaticClass(), r.FindClass("CMyObArray"));
  EXPECT_TRUE(r.FindClass("CMyObArray")->IsDerivedFrom(r.ObjectArrayClass()));
  EXPECT_EQ(r.FindClass("CDoubleArray")->schema, 0);
  EXPECT_EQ(r.FindClass("CShow")->schema, 8);
  EXPECT_EQ(r.FindClass("CGraphDoc")->schema, 17);
  EXPECT_EQ(r.FindClass("TSignal")->schema, 4);
  EXPECT_TRUE(r.FindClass("CVertex")->IsDerivedFrom(*element));
  EXPECT_TRUE(r.FindClass("CDCsweep")->IsDerivedFrom(*r.FindClass("CSimulation")));
  // Analyses carry the element operations but are declared on the object class.
  EXPECT_FALSE(r.FindClass("CDCsweep")->IsDerivedFrom(*element));
  for (const char* name :
       {"CDigitalLibrary", "CParamSubBehavior", "CPrimitiveBehaviorNL", "CTwoPortBehavior"}) {
    EXPECT_FALSE(r.FindClass(name)->versionable) << name;
    EXPECT_EQ(r.FindClass(name)->schema, 3) << name;
  }
  EXPECT_EQ(r.FindClass("CNoSuchClass"), nullptr);
  EXPECT_EQ(r.FindClass("celementinlist"), nullptr);  // names are exact
  EXPECT_EQ(r.FindClass("T7497")->schema, 0);
}

TEST_F(ElementListTest, FixedSchemaClassRefusesOtherSchemas) {
  // A new-class tag, schema 2, a name length of 20 and then the name. The class is registered with
  // schema 3 and is not versionable, so the archive must stop before any object data.
  std::string bytes("\xFF\xFF\x02\x00\x14\x00", 6);
  bytes += "CPrimitiveBehaviorNL";
  platform::Archive in(bytes, &ClassRegistry::Instance());
  try {
    in.ReadObject();
    FAIL();
  } catch (const platform::ArchiveError& e) {
    EXPECT_EQ(e.cause(), platform::ArchiveError::Cause::BadSchema);
  }
  // An element stored with any schema is read.
  std::string element("\xFF\xFF\x01\x00\x0E\x00", 6);
  element += "CElementInList";
  // The body is the four-byte list index 5. Schema 1 differs from the registered 3, but this class
  // is versionable.
  element += std::string("\x05\x00\x00\x00", 4);
  platform::Archive ok(element, &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> o(ok.ReadObject(&CElementInList::StaticClass()));
  EXPECT_EQ(static_cast<CElementInList*>(o.get())->GetListIndex(), 5);
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// A file that cannot be read fails the test here but does not stop it; the caller goes on with
// whatever bytes were read.
std::string Fixture(const char* name) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(platform::testing::DataPath(name), bytes));
  return bytes;
}

TEST(ElementListFixtureTest, ReadsAHandMadeList) {
  platform::Archive in(Fixture("element_list.bin"), &ClassRegistry::Instance());
  CMyObArray list;
  list.Serialize(in);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.GetFreeHint(), 3);
  EXPECT_EQ(list.GetUsedCount(), 2);
  ASSERT_NE(list.GetElement(0), nullptr);
  EXPECT_EQ(list.GetElement(1), nullptr);
  EXPECT_EQ(list.GetElement(2)->GetListIndex(), 2);
  EXPECT_NE(list.GetElement(0), list.GetElement(2));
  // The object after the list is a reference to one already loaded, so the archive returns the
  // same pointer. The list still owns it and the test must not release it.
  EXPECT_EQ(ReadObjectOf<CElementInList>(in), list.GetElement(0));
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(ElementListFixtureTest, AnElementTwiceInOneListIsRefused) {
  platform::Archive in(Fixture("element_list_twice.bin"), &ClassRegistry::Instance());
  CMyObArray list;
  EXPECT_THROW(list.Serialize(in), platform::ArchiveError);
  EXPECT_EQ(list.GetSize(), 1);  // the first slot stays and is released once with the list
}

}  // namespace
}  // namespace skemora
