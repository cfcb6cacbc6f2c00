/*
 * Implements small number lists and their stored forms. Most go through Serialize, where one
 * method handles both directions, while CPinIDList has separate read and write pairs for a binary
 * handle and a text stream. The index and pin lists read into a local vector first and swap it in
 * at the end, so a failed read leaves the old content in place. CDoubleArray manages its own
 * buffer, and its growth passes through SetSize.
 */
#include "skemora/IndexLists.h"

#include "skemora/TextConversions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TIndexList, "CObject")
SKEMORA_IMPLEMENT_CLASS(CPinIDList, "CObject")
SKEMORA_IMPLEMENT_CLASS(CDoubleArray, "CObject")
SKEMORA_IMPLEMENT_CLASS(CWordArray, "CObject")

void TIndexList::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteWord(static_cast<std::uint16_t>(entries_.size()));
    // Entries keep their low 16 bits and are read back with ReadShort, so they survive only in the
    // range -32768 to 32767.
    for (std::int32_t e : entries_) ar.WriteWord(static_cast<std::uint16_t>(e & 0xFFFF));
    return;
  }
  const std::size_t at = ar.Position();
  const std::uint16_t count = ar.ReadWord();
  // Checked before allocating: each entry takes two bytes, so a count of 100 needs 200 bytes left.
  if (count > ar.BytesLeft() / 2)
    throw platform::ArchiveError(
        platform::ArchiveError::Cause::EndOfFile,
        "index list of " + std::to_string(count) + " entries exceeds the bytes left", at);
  std::vector<std::int32_t> entries(count, 0);
  for (auto& e : entries) e = ar.ReadShort();
  entries_ = std::move(entries);
}

void CPinIDList::Add(std::uint32_t key, std::int16_t value) {
  // The key is split into halves: 0x00050003 gives keyLow 3 and keyHigh 5.
  items_.push_back({static_cast<std::int16_t>(key & 0xFFFF),
                    static_cast<std::int16_t>((key >> 16) & 0xFFFF), value});
}

// Transfers nothing; the items travel through the handle and data file methods instead.
void CPinIDList::Serialize(platform::Archive&) {}

bool CPinIDList::ReadFromHandle(platform::Archive& file) {
  if (file.BytesLeft() < 2) return false;
  const int count = file.ReadShort();
  // An item is three shorts, six bytes. Testing this up front rejects a corrupt count before
  // memory is allocated for it.
  if (count < 0 || static_cast<std::size_t>(count) * 6 > file.BytesLeft()) return false;
  std::vector<Item> items(static_cast<std::size_t>(count));
  for (Item& item : items) {
    item.keyLow = file.ReadShort();
    item.keyHigh = file.ReadShort();
    item.value = file.ReadShort();
  }
  items_ = std::move(items);
  return true;
}

void CPinIDList::WriteToHandle(platform::Archive& file) const {
  file.WriteShort(static_cast<std::int16_t>(items_.size()));
  for (const Item& item : items_) {
    file.WriteShort(item.keyLow);
    file.WriteShort(item.keyHigh);
    file.WriteShort(item.value);
  }
}

bool CPinIDList::ReadFromDataFile(std::istream& in) {
  try {
    const int count = ReadIntegerLine(in);
    // A negative result skips the size check below; the line reads then have to detect a short
    // stream.
    const long long left = StreamBytesLeft(in);
    // Three numbers per item, each at least a digit and its line end.
    if (count < 0 || (left >= 0 && static_cast<long long>(count) * 6 > left)) return false;
    std::vector<Item> items(static_cast<std::size_t>(count));
    for (Item& item : items) {
      item.keyLow = static_cast<std::int16_t>(ReadIntegerLine(in));
      item.keyHigh = static_cast<std::int16_t>(ReadIntegerLine(in));
      item.value = static_cast<std::int16_t>(ReadIntegerLine(in));
    }
    items_ = std::move(items);
    return true;
  } catch (const std::runtime_error&) {
    // A failed number line ends as false, like a bad count, with items_ untouched.
    return false;
  }
}

void CPinIDList::WriteToDataFile(std::ostream& out) const {
  out << items_.size() << '\n';
  for (const Item& item : items_) out << item.keyLow << '\n' << item.keyHigh << '\n' << item.value << '\n';
}

CDoubleArray::CDoubleArray() = default;

CDoubleArray::CDoubleArray(const CDoubleArray& other)
    : platform::ArchiveObject(), refCount_(other.refCount_), growBy_(other.growBy_) {
  if (other.size_ > 0) {
    // The copy gets a buffer of exactly size_ elements; spare capacity is not carried over.
    data_ = std::make_unique<double[]>(static_cast<std::size_t>(other.size_));
    std::copy(other.data_.get(), other.data_.get() + other.size_, data_.get());
    capacity_ = other.size_;
    size_ = other.size_;
  }
}

CDoubleArray::~CDoubleArray() = default;

// Deletes the object when the count is 1 or less, so it must have been created with new and must
// not be used after the last release.
void CDoubleArray::Release() {
  if (refCount_ > 1)
    --refCount_;
  else
    delete this;
}

void CDoubleArray::SetSize(int size, int growBy) {
  if (size < 0) throw std::invalid_argument("negative array size");
  // -1 means keep the present step; any other value is stored for later growth too.
  if (growBy != -1) growBy_ = growBy;
  if (size == 0) {
    data_.reset();
    size_ = capacity_ = 0;
    return;
  }
  if (!data_) {
    data_ = std::make_unique<double[]>(static_cast<std::size_t>(size));  // zeroed
    capacity_ = size;
  } else if (size <= capacity_) {
    // A shrink keeps the buffer and its old values, so slots coming back into use have to be
    // zeroed here.
    if (size > size_) std::fill(data_.get() + size_, data_.get() + size, 0.0);
  } else {
    int step = growBy_;
    // Without a set step the buffer grows by an eighth of the size, within 4 to 1024. Going from
    // 100 full elements to 101 gives step 12 and capacity 112, so repeated Add calls rarely
    // reallocate.
    if (step == 0) step = std::clamp(size_ / 8, 4, 1024);
    const int newCapacity = std::max(capacity_ + step, size);
    auto grown = std::make_unique<double[]>(static_cast<std::size_t>(newCapacity));  // zeroed
    std::copy(data_.get(), data_.get() + size_, grown.get());
    data_ = std::move(grown);
    capacity_ = newCapacity;
  }
  size_ = size;
}

double CDoubleArray::GetAt(int index) const {
  // Reading outside the array yields 0.0, whereas SetAt throws for the same index.
  if (index < 0 || index >= size_) return 0.0;
  return data_[static_cast<std::size_t>(index)];
}

void CDoubleArray::SetAt(int index, double value) {
  if (index < 0 || index >= size_)
    throw std::invalid_argument("double array index " + std::to_string(index) +
                                " outside the array");
  data_[static_cast<std::size_t>(index)] = value;
}

void CDoubleArray::SetAtGrow(int index, double value) {
  // A negative index is taken as 0 and overwrites the first element. An index past the end grows
  // the array, with zeros filling the gap.
  if (index < 0) index = 0;
  if (index >= size_) SetSize(index + 1);
  data_[static_cast<std::size_t>(index)] = value;
}

int CDoubleArray::Add(double value) {
  const int index = size_;
  SetAtGrow(index, value);
  return index;
}

void CDoubleArray::RemoveAll() {
  data_.reset();
  size_ = capacity_ = 0;
}

void CDoubleArray::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<std::uint32_t>(size_));
    for (int i = 0; i < size_; ++i) ar.WriteDouble(data_[static_cast<std::size_t>(i)]);
    return;
  }
  const std::uint32_t count = ar.ReadCount(8);
  // Sizes are held as int, so a larger count would turn negative in the cast below.
  if (count > 0x7FFFFFFFu)
    throw platform::ArchiveError(platform::ArchiveError::Cause::Generic, "double array too large",
                                 ar.Position());
  SetSize(static_cast<int>(count));
  for (std::uint32_t i = 0; i < count; ++i) data_[i] = ar.ReadDouble();
}

void CWordArray::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<std::uint32_t>(words.size()));
    for (std::uint16_t word : words) ar.WriteWord(word);
    return;
  }
  const std::uint32_t count = ar.ReadCount(2);
  words.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) words[i] = ar.ReadWord();
}

}  // namespace skemora
