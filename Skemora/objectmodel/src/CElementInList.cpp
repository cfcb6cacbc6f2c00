/*
 * Keeps the common state of list elements: owning document, reference count, mark and the slot
 * each one occupies in a CMyObArray. AddToList records the slot that the array hands back, and
 * RemoveFromList relies on that number to empty the same slot later. Holders call Retain and
 * Release in pairs, and the object deletes itself when the last reference goes.
 */
#include "skemora/CElementInList.h"

#include <stdexcept>
#include <string>

#include "skemora/CMyObArray.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CElementInList, "CObject")

CElementInList::CElementInList() = default;

// The copy has no holders yet, so its count starts at 0, and it joins the document that is current
// in the context, not the one of the source.
CElementInList::CElementInList(const CElementInList& other)
    : platform::ArchiveObject(),
      document_(Context().currentDocument),
      refCount_(0),
      listIndex_(other.listIndex_),
      mark_(other.mark_) {}

CElementInList::~CElementInList() = default;

void CElementInList::Serialize(platform::Archive& ar) {
  if (ar.IsStoring())
    ar.WriteLong(listIndex_);
  else
    listIndex_ = ar.ReadLong();
}

void CElementInList::SetDocument(CCktDoc* doc) { document_ = doc; }

CElementInList* CElementInList::CopyFrom(const CElementInList& other) {
  mark_ = other.mark_;
  listIndex_ = other.listIndex_;
  refCount_ = other.refCount_;
  document_ = Context().currentDocument;
  return this;
}

CElementInList* CElementInList::Clone() const { return new CElementInList(*this); }

void CElementInList::Retain() { ++refCount_; }

// A count of 0 or 1 ends the object, so one that nobody retained dies at the first Release; a
// count of 2 drops to 1. The result is 0 either way and does not tell the caller whether the
// object still exists.
int CElementInList::Release() {
  if (refCount_ <= 1) {
    refCount_ = 0;
    delete this;
  } else {
    --refCount_;
  }
  return 0;
}

void CElementInList::SetRefCount(int n) { refCount_ = n; }
int CElementInList::GetRefCount() const { return refCount_; }
void CElementInList::SetListIndex(int index) { listIndex_ = index; }
int CElementInList::GetListIndex() const { return listIndex_; }

void CElementInList::Delete() { delete this; }

void CElementInList::Invalidate(CCktView*, QPainter*, bool, CCktDoc*) {}
void CElementInList::Redraw(QPainter*, CCktDoc*) {}
void CElementInList::Draw(QPainter*, CCktDoc*, int, int) {}

void CElementInList::AddToList(CMyObArray& list) {
  int slot = 0;
  list.AddElement(this, &slot);
  listIndex_ = slot;
}

void CElementInList::RemoveFromList(CMyObArray& list) {
  if (listIndex_ < 0) return;
  if (listIndex_ >= list.GetSize())
    throw std::invalid_argument("list index " + std::to_string(listIndex_) + " outside the list");
  // The slot is emptied, not closed up, so the indices held by the elements behind it stay valid.
  list.SetAt(listIndex_, nullptr);
  list.SetFreeHint(list.GetSize());
  list.SetUsedCount(list.GetUsedCount() - 1);
}

void CElementInList::ReadCompact(platform::Archive& ar) { listIndex_ = ar.ReadShort(); }

void CElementInList::WriteCompact(platform::Archive& ar) const {
  ar.WriteWord(static_cast<std::uint16_t>(listIndex_ & 0xFFFF));
}

void CElementInList::ReadIndexText(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) throw std::runtime_error("list index expected");
  std::size_t used = 0;
  const int value = std::stoi(line, &used, 10);
  // Assigned last: a missing line or one without a number throws while the old index is still in
  // place.
  listIndex_ = value;
}

void CElementInList::WriteIndexText(std::ostream& out) const { out << listIndex_ << '\n'; }

}  // namespace skemora
