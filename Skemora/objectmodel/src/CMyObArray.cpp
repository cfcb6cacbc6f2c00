#include "skemora/CMyObArray.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "skemora/CElementInList.h"
#include "skemora/TextConversions.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CMyObArray, "CObArray")

CMyObArray::CMyObArray() = default;

CMyObArray::~CMyObArray() {
  if (keepCount_ > 0) {
    --keepCount_;
    return;  // the slot storage goes with the vector; the elements stay
  }
  ReleaseElements();
  slots_.clear();
  freeHint_ = 0;
  usedCount_ = 0;
}

void CMyObArray::CheckIndex(int index) const {
  if (index < 0 || index >= GetSize())
    throw std::invalid_argument("element list index " + std::to_string(index) + " outside 0.." +
                                std::to_string(GetSize() - 1));
}

void CMyObArray::ReleaseElements() {
  // Each slot is nulled before its release, so an element whose destructor reaches back into
  // this list finds no dangling pointer.
  ++changes_;
  for (auto& slot : slots_) {
    CElementInList* element = slot;
    slot = nullptr;
    if (element) element->Release();
  }
}

void CMyObArray::Append(CElementInList* element) {
  ++changes_;
  slots_.push_back(element);
}

int CMyObArray::AddElement(CElementInList* element, int* index) {
  const int size = GetSize();
  freeHint_ = size;
  int slot = -1;
  if (usedCount_ == size) {
    Append(element);
    slot = size;
    freeHint_ = size + 1;
  } else {
    for (int i = size - 1; i >= 0; --i) {
      if (!slots_[i]) {
        slots_[i] = element;
        ++changes_;
        slot = i;
        break;
      }
    }
    if (slot < 0) {
      // The used count drifted; the list has no hole after all.
      usedCount_ = freeHint_;
      Append(element);
      slot = size;
      freeHint_ = size + 1;
    }
  }
  ++usedCount_;
  if (index) *index = slot;
  return slot;
}

CElementInList* CMyObArray::GetElement(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return slots_[index];
}

int CMyObArray::IndexOf(const CElementInList* element) const {
  for (int i = 0; i < GetSize(); ++i)
    if (slots_[i] == element) return i;
  return -1;
}

void CMyObArray::RemoveElement(const CElementInList* element) {
  const int i = IndexOf(element);
  if (i < 0) return;
  ++changes_;
  slots_[i] = nullptr;
  freeHint_ = GetSize();
  --usedCount_;
}

void CMyObArray::ClearSlot(int index) {
  CheckIndex(index);
  ++changes_;
  slots_[index] = nullptr;
  freeHint_ = GetSize();
  --usedCount_;
}

CMyObArray* CMyObArray::Clone() const {
  auto* copy = new CMyObArray;
  copy->growBy_ = growBy_;
  copy->slots_.reserve(slots_.size());
  for (CElementInList* element : slots_)
    copy->slots_.push_back(element ? element->Clone() : nullptr);
  copy->freeHint_ = freeHint_;
  copy->usedCount_ = usedCount_;
  return copy;
}

void CMyObArray::DeleteAll() {
  ReleaseElements();
  slots_.clear();
  freeHint_ = 0;
  usedCount_ = 0;
}

void CMyObArray::ReleaseAndDelete() {
  if (keepCount_ > 0) {
    --keepCount_;
    return;
  }
  DeleteAll();
  delete this;
}

void DeleteOwnedArray(CMyObArray* array) {
  if (!array) return;
  for (int i = 0; i < array->GetSize(); ++i) {
    CElementInList*& slot = array->ElementAt(i);
    CElementInList* element = slot;
    slot = nullptr;
    delete element;
  }
  array->RemoveAll();
  array->DeleteListOnly();
}

void CMyObArray::DeleteListOnly() {
  slots_.clear();
  keepCount_ = 0;
  delete this;
}

void CMyObArray::ResetCounters() {
  freeHint_ = 0;
  usedCount_ = 0;
  keepCount_ = 0;
}

void CMyObArray::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteWord(static_cast<std::uint16_t>(freeHint_));
    ar.WriteWord(static_cast<std::uint16_t>(usedCount_));
    ar.WriteCount(static_cast<std::uint32_t>(slots_.size()));
    for (CElementInList* element : slots_) ar.WriteObject(element);
    return;
  }
  const int hint = ar.ReadWord();
  const int used = ar.ReadWord();
  const std::uint32_t count = ar.ReadCount(2);  // every reference takes at least a word
  DeleteAll();
  freeHint_ = hint;
  usedCount_ = used;
  slots_.reserve(count);
  // While the rest of the list is read, each element read holds a use, so that a later record
  // letting go of a share of it (a signal naming a results holder) cannot free it under the
  // list; the uses are given back, without freeing, once the read ends either way, and the
  // reader gives the list's own use as before.
  struct ReadHolds {
    std::vector<CElementInList*>& slots;
    ~ReadHolds() {
      for (CElementInList* element : slots)
        if (element) element->SetRefCount(element->GetRefCount() - 1);
    }
  } holds{slots_};
  // The list releases each slot when cleared, so one element in two slots would be released
  // twice: a stored list never holds an object twice, and a damaged one is refused.
  std::unordered_set<const CElementInList*> seen;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = ar.Position();
    platform::ArchiveObject* object = ar.ReadObject();
    auto* element = dynamic_cast<CElementInList*>(object);
    if (object && !element) {
      const std::string name = object->GetRuntimeClass().name;
      if (ar.LastObjectWasNew()) object->DiscardAfterFailedRead();
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   "object of class " + name + " in an element list", at);
    }
    // A damaged list can name an element whose own record it is part of: the list would own its
    // owner, and neither would ever be freed. That reference is dropped.
    if (element && ar.IsBeingRead(element)) {
      ar.ReturnReference(element);
      ++changes_;
      slots_.push_back(nullptr);
      continue;
    }
    // A back-reference may name an element first read through a reference that does not own
    // it (a segment's vertex); one that another owner took (this list, another list, a
    // symbol, a group) would be released twice.
    if (element && !ar.Claim(element)) {
      if (!ar.LastObjectWasNew()) ar.ReturnReference(element);
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadIndex,
                                   seen.count(element)
                                       ? "element listed twice in one list"
                                       : "element of another owner in an element list",
                                   at);
    }
    if (element) {
      seen.insert(element);
      element->Retain();
    }
    ++changes_;
    slots_.push_back(element);
  }
}

bool CMyObArray::TakeHeader(int slots, int used, long long bytesLeft, int bytesPerSlot) {
  if (slots < 0 || used < 0 || used > slots) return false;
  if (bytesLeft >= 0 && static_cast<long long>(slots) * bytesPerSlot > bytesLeft) return false;
  DeleteAll();
  SetSize(slots);
  freeHint_ = slots;
  usedCount_ = used;
  return true;
}

bool CMyObArray::ReadHeaderFromHandle(platform::Archive& file) {
  if (file.BytesLeft() < 2) {
    freeHint_ = 0;
    usedCount_ = 0;
    return false;
  }
  if (file.BytesLeft() < 4) return false;
  const int slots = file.ReadShort();
  const int used = file.ReadShort();
  // Every slot holds at least its word.
  return TakeHeader(slots, used, static_cast<long long>(file.BytesLeft()), 2);
}

void CMyObArray::WriteToHandle(platform::Archive& file) const {
  file.WriteWord(static_cast<std::uint16_t>(freeHint_));
  file.WriteWord(static_cast<std::uint16_t>(usedCount_));
  for (const CElementInList* element : slots_) {
    if (element)
      element->WriteCompact(file);
    else
      file.WriteShort(-1);
  }
}

bool CMyObArray::ReadHeaderFromDataFile(std::istream& in) {
  try {
    const int slots = ReadIntegerLine(in);
    const int used = ReadIntegerLine(in);
    // Every slot holds at least a digit and its line end.
    return TakeHeader(slots, used, StreamBytesLeft(in), 2);
  } catch (const std::runtime_error&) {
    return false;
  }
}

void CMyObArray::WriteToDataFile(std::ostream& out) const {
  out << freeHint_ << '\n' << usedCount_ << '\n';
  for (const CElementInList* element : slots_) {
    if (element)
      element->WriteIndexText(out);
    else
      out << "-1\n";
  }
}

void CMyObArray::SetSize(int size, int growBy) {
  if (size < 0) throw std::invalid_argument("negative list size");
  if (growBy != -1) growBy_ = growBy;
  ++changes_;
  slots_.resize(static_cast<std::size_t>(size), nullptr);
}

CElementInList* CMyObArray::GetAt(int index) const {
  CheckIndex(index);
  return slots_[index];
}

void CMyObArray::SetAt(int index, CElementInList* element) {
  CheckIndex(index);
  ++changes_;
  slots_[index] = element;
}

CElementInList*& CMyObArray::ElementAt(int index) {
  CheckIndex(index);
  ++changes_;
  return slots_[index];
}

int CMyObArray::Add(CElementInList* element) {
  Append(element);
  return GetSize() - 1;
}

void CMyObArray::SetAtGrow(int index, CElementInList* element) {
  if (index < 0) throw std::invalid_argument("negative list index");
  if (index >= GetSize()) slots_.resize(static_cast<std::size_t>(index) + 1, nullptr);
  ++changes_;
  slots_[index] = element;
}

void CMyObArray::InsertAt(int index, CElementInList* element, int count) {
  if (index < 0 || count < 0) throw std::invalid_argument("negative list index or count");
  if (index > GetSize()) slots_.resize(static_cast<std::size_t>(index), nullptr);
  ++changes_;
  slots_.insert(slots_.begin() + index, static_cast<std::size_t>(count), element);
}

void CMyObArray::RemoveAt(int index, int count) {
  if (count < 0 || index < 0 || index + count > GetSize())
    throw std::invalid_argument("element list range outside the list");
  ++changes_;
  slots_.erase(slots_.begin() + index, slots_.begin() + index + count);
}

void CMyObArray::RemoveAll() {
  ++changes_;
  slots_.clear();
}

}  // namespace skemora
