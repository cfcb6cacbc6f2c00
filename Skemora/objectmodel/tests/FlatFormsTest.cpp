// The flat forms of older files that the element list, its elements and the pin identifier
// list keep besides their archive records: the handle form (16-bit words) and the data-file
// form (decimal lines).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/ClassRegistry.h"
#include "skemora/IndexLists.h"

namespace skemora {
namespace {

// Live instances of CFlatFormElement. Both constructors add one and the destructor takes one off,
// so a test that balances ends at 0. A leak leaves a positive count, a double delete a negative
// one.
int flatLive = 0;

class CFlatFormElement : public CElementInList {
  SKEMORA_DECLARE_CLASS(CFlatFormElement)

 public:
  CFlatFormElement() { ++flatLive; }
  // A copy has to count as well: Clone goes through this constructor, and without the increment
  // the destruction of a clone would push the count below 0.
  CFlatFormElement(const CFlatFormElement& other) : CElementInList(other) { ++flatLive; }
  ~CFlatFormElement() override { --flatLive; }
  CElementInList* Clone() const override { return new CFlatFormElement(*this); }
};
SKEMORA_IMPLEMENT_CLASS(CFlatFormElement, "CElementInList")

class FlatFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { flatLive = 0; }
  // gtest calls this after the test body has returned, so the body's lists are already destroyed.
  // Elements that a list still held at that point must be gone too for the count to be 0.
  void TearDown() override { EXPECT_EQ(flatLive, 0) << "elements leaked or deleted twice"; }

  // Identifiers 0, 1, 3 and 4; slot 2 empty.
  void FillWithHoleAtTwo(CMyObArray& list) {
    for (int i = 0; i < 5; ++i) {
      auto* e = new CFlatFormElement;
      e->AddToList(list);
    }
    // The element is reached through its slot, so it is released before the slot is cleared.
    // Nothing else here holds a pointer to it.
    list.GetElement(2)->Release();
    list.ClearSlot(2);
  }

  // Reads what the header readers leave to the caller: a marker per slot, -1 for a hole.
  static void ReadSlotsFromText(std::istream& in, CMyObArray& list) {
    // The header reader must have run first, because the loop takes the number of markers from the
    // size that it gave the list.
    for (int i = 0; i < list.GetSize(); ++i) {
      // A marker that is not -1 is the element's own line, so the position is kept and the stream
      // goes back for ReadIndexText to read it again. This needs the stream at the start of a line
      // on each pass, or the comparison with -1 would miss a hole.
      const std::streampos at = in.tellg();
      std::string marker;
      std::getline(in, marker);
      if (marker == "-1") continue;
      in.seekg(at);
      auto* e = new CFlatFormElement;
      e->ReadIndexText(in);
      list.SetAt(i, e);
    }
  }
};

TEST_F(FlatFormsTest, ListWithAHoleWritesItsDataFileFormAndReadsBack) {
  CMyObArray list;
  FillWithHoleAtTwo(list);
  std::ostringstream out;
  list.WriteToDataFile(out);
  // Slot count 5, used count 4, then one line for each slot, with -1 for the hole at slot 2. The
  // first number comes back below both as the size and as the free hint.
  EXPECT_EQ(out.str(), "5\n4\n0\n1\n-1\n3\n4\n");

  std::istringstream in(out.str());
  CMyObArray back;
  ASSERT_TRUE(back.ReadHeaderFromDataFile(in));
  EXPECT_EQ(back.GetSize(), 5);
  EXPECT_EQ(back.GetFreeHint(), 5);
  EXPECT_EQ(back.GetUsedCount(), 4);
  ReadSlotsFromText(in, back);
  EXPECT_EQ(back.GetElement(2), nullptr);
  EXPECT_EQ(back.GetElement(4)->GetListIndex(), 4);
  std::ostringstream again;
  // Writing the list again has to give the same text, which also checks that the hole and the
  // identifiers landed in their old slots.
  back.WriteToDataFile(again);
  EXPECT_EQ(again.str(), out.str());
}

TEST_F(FlatFormsTest, ListHandleFormReadsBackTheSameCountsAndMarkers) {
  CMyObArray list;
  FillWithHoleAtTwo(list);
  platform::Archive out;
  list.WriteToHandle(out);
  // Seven words with the low byte first: 5, 4, 0, 1, -1 as FF FF, 3 and 4. The length 14 must be
  // given because the text holds zero bytes; without it the string would end after the first byte.
  EXPECT_EQ(out.Bytes(), std::string("\x05\x00\x04\x00\x00\x00\x01\x00\xFF\xFF\x03\x00\x04\x00", 14));

  platform::Archive in(out.Bytes());
  CMyObArray back;
  ASSERT_TRUE(back.ReadHeaderFromHandle(in));
  EXPECT_EQ(back.GetSize(), 5);
  EXPECT_EQ(back.GetUsedCount(), 4);
  for (int i = 0; i < 5; ++i) {
    // The word can be read only once and only an element can read it, so a local probe takes it
    // first. A heap element is made only when the word is an identifier, so a hole allocates
    // nothing.
    CFlatFormElement probe;
    probe.ReadCompact(in);
    if (probe.GetListIndex() == -1) continue;
    auto* e = new CFlatFormElement;
    e->SetListIndex(probe.GetListIndex());
    back.SetAt(i, e);
  }
  // Two header words and five markers make 14 bytes, and all of them must be used up.
  EXPECT_EQ(in.BytesLeft(), 0u);
  platform::Archive again;
  back.WriteToHandle(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(FlatFormsTest, AnIdentifierOfMinusOneSurvivesTheHandle) {
  CFlatFormElement e;
  e.SetListIndex(-1);
  platform::Archive out;
  e.WriteCompact(out);
  platform::Archive in(out.Bytes());
  CFlatFormElement back;
  back.ReadCompact(in);
  // The 16-bit word FF FF has to come back with its sign; read as unsigned it would be 65535, and
  // a hole could no longer be told from an identifier.
  EXPECT_EQ(back.GetListIndex(), -1);
}

TEST_F(FlatFormsTest, HeadersTheFileCannotHoldAreRefusedAndChangeNothing) {
  // One list serves all the cases, so each refusal must leave it as it was or the next case fails
  // as well.
  CMyObArray list;
  FillWithHoleAtTwo(list);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The words have the low byte first. 30 75 is 0x7530, or 30000 slots, with a single marker word
  // behind the two counts. FF FF is -1. The third case has 1 slot but 2 used, and the last one
  // ends after its first count.
  const Case cases[] = {
      {"more slots than markers behind", std::string("\x30\x75\x01\x00\x00\x00", 6)},
      {"negative slot count", std::string("\xFF\xFF\x00\x00", 4)},
      {"more used than slots", std::string("\x01\x00\x02\x00\x00\x00", 6)},
      {"second count cut off", std::string("\x01\x00", 2)},
  };
  for (const Case& c : cases) {
    platform::Archive in(c.bytes);
    EXPECT_FALSE(list.ReadHeaderFromHandle(in)) << c.name;
    EXPECT_EQ(list.GetSize(), 5) << c.name;
    EXPECT_EQ(list.GetUsedCount(), 4) << c.name;
  }
  // The same refusals in the text form: 30000 slots with one marker line behind, a negative count,
  // and a line that is no number.
  for (const char* text : {"30000\n1\n0\n", "-3\n0\n", "x\n"}) {
    std::istringstream in(text);
    EXPECT_FALSE(list.ReadHeaderFromDataFile(in)) << text;
    EXPECT_EQ(list.GetSize(), 5) << text;
  }
  // A file too short for the first count leaves both counts 0.
  platform::Archive empty(std::string("\x05", 1));
  EXPECT_FALSE(list.ReadHeaderFromHandle(empty));
  EXPECT_EQ(list.GetFreeHint(), 0);
  EXPECT_EQ(list.GetUsedCount(), 0);
  // Only the counts were reset. The slots keep their four elements, and these still have to be
  // destroyed with the list for TearDown to find 0.
  EXPECT_EQ(list.GetSize(), 5);
}

TEST_F(FlatFormsTest, ASlotCountAbove65535ComesBackFromTheArchiveAsItsLowWord) {
  CMyObArray list;
  // The counts are set directly, without 70000 elements, since the test looks only at how the
  // counts pass through the record.
  list.SetFreeHint(70000);
  list.SetUsedCount(70000);
  platform::Archive out;
  list.Serialize(out);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  CMyObArray back;
  back.Serialize(in);
  // 70000 - 65536 = 4464, the part that fits into 16 bits.
  EXPECT_EQ(back.GetFreeHint(), 4464);
  EXPECT_EQ(back.GetUsedCount(), 4464);
}

TEST_F(FlatFormsTest, PinIdItemsInTheFlatFormsAndNotInTheArchive) {
  CPinIDList pins;
  // The key is split into two words: 0x00020001 has the low word 1 and the high word 2. Both flat
  // forms write the count, then low word, high word and value for the item.
  pins.Add(0x00020001, 7);
  std::ostringstream text;
  pins.WriteToDataFile(text);
  EXPECT_EQ(text.str(), "1\n1\n2\n7\n");
  std::istringstream textIn(text.str());
  CPinIDList fromText;
  ASSERT_TRUE(fromText.ReadFromDataFile(textIn));
  ASSERT_EQ(fromText.GetCount(), 1);
  EXPECT_EQ(fromText.Items()[0].keyLow, 1);
  EXPECT_EQ(fromText.Items()[0].keyHigh, 2);
  EXPECT_EQ(fromText.Items()[0].value, 7);

  platform::Archive handle;
  pins.WriteToHandle(handle);
  // Count 1, low word 1, high word 2 and value 7, each as two bytes.
  EXPECT_EQ(handle.Bytes(), std::string("\x01\x00\x01\x00\x02\x00\x07\x00", 8));
  platform::Archive handleIn(handle.Bytes());
  CPinIDList fromHandle;
  ASSERT_TRUE(fromHandle.ReadFromHandle(handleIn));
  ASSERT_EQ(fromHandle.GetCount(), 1);
  EXPECT_EQ(fromHandle.Items()[0].keyHigh, 2);
  EXPECT_EQ(fromHandle.Items()[0].value, 7);

  platform::Archive archive;
  archive.WriteObject(&pins);
  // ReadObject has to make the object from the class named in the record, so the reading archive
  // gets the registry.
  platform::Archive archiveIn(archive.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> back(archiveIn.ReadObject());
  auto* fromArchive = dynamic_cast<CPinIDList*>(back.get());
  ASSERT_NE(fromArchive, nullptr);
  // The list itself comes back as the right class but empty: its archive record does not carry the
  // items that both flat forms do.
  EXPECT_EQ(fromArchive->GetCount(), 0);
}

TEST_F(FlatFormsTest, APinIdCountTheFileCannotHoldIsRefused) {
  CPinIDList pins;
  pins.Add(5, 6);
  std::string bytes("\x30\x75", 2);  // 30000 items
  // An item takes three words, or 6 bytes, so 30000 items would need 180000 bytes. The 10 bytes
  // here hold one whole item, which must not be taken over either.
  bytes += std::string(10, '\x01');
  platform::Archive in(bytes);
  EXPECT_FALSE(pins.ReadFromHandle(in));
  // The item added before the refused read is still there with its value.
  ASSERT_EQ(pins.GetCount(), 1);
  EXPECT_EQ(pins.Items()[0].value, 6);
  std::istringstream text("30000\n1\n2\n3\n");
  EXPECT_FALSE(pins.ReadFromDataFile(text));
  EXPECT_EQ(pins.GetCount(), 1);
}

}  // namespace
}  // namespace skemora
