// Subcircuit pins and their lists in the library editor's records: the copies, the flat forms
// and the archive form carried through a byte array.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kettrin/CByteArrayFile.h"
#include "kettrin/PinLists.h"
#include "platform/Archive.h"
#include "skemora/CPinLists.h"

namespace kettrin {
namespace {

using skemora::CExtPin;
using skemora::CExtPins;
using skemora::CIntPin;
using skemora::CIntPins;

// Each number is derived from one argument, so swapped or dropped fields show up in a comparison:
// number 1 gives pendingVertexIndex 1, intPinCount 2 and firstIntPin 3. The pin is returned as a
// raw pointer from new, and the test below hands it to a list with SetAt without deleting it
// itself.
CExtPin* NewExtPin(const std::string& name, int x, int y, std::int16_t number) {
  auto* pin = new CExtPin;
  pin->SetModelPinName(name);
  pin->SetLocation(x, y);
  pin->pendingVertexIndex = number;
  pin->intPinCount = static_cast<std::int16_t>(number + 1);
  pin->firstIntPin = static_cast<std::int16_t>(number + 2);
  return pin;
}

TEST(LibraryPins, ACopyIsANewElementWithThePinsData) {
  CExtPin pin;
  // A list index other than 0 is needed here, since the copy's 0 below shows that the index stays
  // behind while the other fields follow.
  pin.SetListIndex(7);
  pin.SetModelPinName("IN+");
  pin.SetLocation(-12, 48);
  pin.pendingVertexIndex = 3;
  pin.intPinCount = 2;
  pin.firstIntPin = 5;
  const auto copy = CopyPin(pin);
  EXPECT_EQ(copy->GetListIndex(), 0);
  EXPECT_EQ(copy->GetModelPinName(), "IN+");
  EXPECT_EQ(copy->GetLocation(), (skemora::CPoint{-12, 48}));
  EXPECT_EQ(copy->pendingVertexIndex, 3);
  EXPECT_EQ(copy->intPinCount, 2);
  EXPECT_EQ(copy->firstIntPin, 5);

  CIntPin inner;
  inner.SetListIndex(4);
  inner.pendingNetIndex = 9;
  inner.extPinIndex = 1;
  inner.nodeNumber = 12;
  const auto innerCopy = CopyPin(inner);
  EXPECT_EQ(innerCopy->GetListIndex(), 0);
  EXPECT_EQ(innerCopy->pendingNetIndex, 9);
  EXPECT_EQ(innerCopy->extPinIndex, 1);
  EXPECT_EQ(innerCopy->nodeNumber, 12);
  // A fresh inner pin holds -1 in all three numbers, so the 9, 1 and 12 checked above can't be
  // defaults of the copy.
  EXPECT_EQ(CIntPin().pendingNetIndex, -1);
  EXPECT_EQ(CIntPin().extPinIndex, -1);
  EXPECT_EQ(CIntPin().nodeNumber, -1);
}

TEST(LibraryPins, TheFlatFormsCarryOnlyThePinNumber) {
  CExtPin pin;
  pin.SetListIndex(6);
  // The count 4 and list index 6 are set before the read to prove that reading the text form
  // replaces pendingVertexIndex alone.
  pin.intPinCount = 4;
  std::istringstream in("12\n");
  pin.ReadIndexText(in);
  EXPECT_EQ(pin.pendingVertexIndex, 12);
  EXPECT_EQ(pin.intPinCount, 4);
  EXPECT_EQ(pin.GetListIndex(), 6);
  std::ostringstream out;
  pin.WriteIndexText(out);
  EXPECT_EQ(out.str(), "12\n");

  platform::Archive handle;
  CIntPin inner;
  // As a 16-bit number -2 is 0xFFFE, written low byte first as FE FF. A negative value also shows
  // that the sign survives the read.
  inner.pendingNetIndex = -2;
  inner.WriteCompact(handle);
  EXPECT_EQ(handle.Bytes(), std::string("\xFE\xFF", 2));
  platform::Archive back(handle.Bytes());
  CIntPin read;
  read.extPinIndex = 3;
  read.ReadCompact(back);
  EXPECT_EQ(read.pendingNetIndex, -2);
  EXPECT_EQ(read.extPinIndex, 3);

  // Text that isn't a number throws, and the pin keeps the 12 from the earlier read, so a failed
  // read must not touch the field.
  std::istringstream bad("pin\n");
  EXPECT_THROW(pin.ReadIndexText(bad), std::runtime_error);
  EXPECT_EQ(pin.pendingVertexIndex, 12);
}

TEST(LibraryPins, APinsRecordHoldsItsFieldsInOrder) {
  CExtPin pin;
  pin.SetListIndex(2);
  pin.pendingVertexIndex = 1;
  pin.intPinCount = 3;
  pin.firstIntPin = 4;
  pin.SetLocation(5, -6);
  pin.SetModelPinName("A");
  CByteArrayFile::ByteArray array;
  StoreThroughArray(pin, array);
  // The record is a 4-byte list index, three 2-byte numbers, two 4-byte coordinates, a length byte
  // and the name: 4 + 6 + 8 + 1 + 1 = 20. The explicit length is needed because the zero bytes
  // would otherwise end the string. "\x01" and "A" stay separate literals, since "\x01A" would
  // read as a single hex escape.
  const std::string expected(
      "\x02\0\0\0"
      "\x01\0\x03\0\x04\0"
      "\x05\0\0\0\xFA\xFF\xFF\xFF"
      "\x01"
      "A",
      20);
  EXPECT_EQ(std::string(array.begin(), array.end()), expected);

  CIntPin inner;
  inner.SetListIndex(1);
  inner.pendingNetIndex = 7;
  inner.extPinIndex = 8;
  inner.nodeNumber = 9;
  // The array still holds the 20 bytes of the outer pin. Comparing its whole content with 10 bytes
  // (4 + 3 * 2) shows that a store replaces what was there.
  StoreThroughArray(inner, array);
  EXPECT_EQ(std::string(array.begin(), array.end()),
            std::string("\x01\0\0\0\x07\0\x08\0\x09\0", 10));
}

TEST(LibraryPins, PinListsStoredAndLoadedKeepTheirPinsAndHoles) {
  CExtPins pins;
  // Slot 0 is left without a pin, so the stored form has to carry a null element and keep the
  // later pins at their positions.
  pins.First().SetSize(3);
  pins.First().SetAt(1, NewExtPin("OUT", 96, -48, 1));
  pins.First().SetAt(2, NewExtPin("IN", -96, 0, 2));
  CByteArrayFile::ByteArray array;
  StoreThroughArray(pins, array);

  CExtPins loaded;
  loaded.First().SetSize(5);  // replaced by the lists read
  LoadThroughArray(loaded, array);
  ASSERT_EQ(loaded.First().GetSize(), 3);
  EXPECT_EQ(loaded.First().GetAt(0), nullptr);
  for (int i : {1, 2}) {
    const CExtPin* want = pins.First().GetAt(i);
    const CExtPin* got = loaded.First().GetAt(i);
    ASSERT_NE(got, nullptr) << i;
    EXPECT_EQ(got->GetModelPinName(), want->GetModelPinName());
    EXPECT_EQ(got->GetLocation(), want->GetLocation());
    EXPECT_EQ(got->pendingVertexIndex, want->pendingVertexIndex);
    EXPECT_EQ(got->intPinCount, want->intPinCount);
    EXPECT_EQ(got->firstIntPin, want->firstIntPin);
  }
  EXPECT_EQ(loaded.Second().GetSize(), 0);

  // The copy skips the hole and copies the pins.
  const CExtPins copy(pins);
  EXPECT_EQ(copy.First().GetAt(0), nullptr);
  ASSERT_NE(copy.First().GetAt(2), nullptr);
  // Different pointers show that the copied list has pins of its own and doesn't share them with
  // the source.
  EXPECT_NE(copy.First().GetAt(2), pins.First().GetAt(2));
  EXPECT_EQ(copy.First().GetAt(2)->GetModelPinName(), "IN");

  CIntPins empty;
  StoreThroughArray(empty, array);
  CIntPins emptyBack;
  // The two slots made beforehand must vanish: loading an empty list empties the target and
  // doesn't leave it as it was.
  emptyBack.First().SetSize(2);
  LoadThroughArray(emptyBack, array);
  EXPECT_EQ(emptyBack.First().GetSize(), 0);
  EXPECT_EQ(emptyBack.Second().GetSize(), 0);
}

}  // namespace
}  // namespace kettrin
