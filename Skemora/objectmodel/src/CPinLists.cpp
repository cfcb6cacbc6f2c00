/*
 * Manages a pair of pin lists that own their pins, with one implementation for external and
 * internal pins. Copying clones the pins slot by slot, and destruction frees both lists with their
 * contents. Reading builds each list separately and checks it before it replaces the one held.
 */
#include "skemora/CPinLists.h"

#include <stdexcept>
#include <string>

#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CExtPins, "CObject")
SKEMORA_IMPLEMENT_CLASS(CIntPins, "CObject")

namespace {

template <class Pin>
CTypedElementList<Pin>* CloneList(const CTypedElementList<Pin>& source) {
  auto* copy = new CTypedElementList<Pin>;
  copy->SetSize(source.GetSize());
  copy->SetFreeHint(source.GetFreeHint());
  copy->SetUsedCount(source.GetUsedCount());
  // Empty slots stay empty, so a pin keeps its index in the copy and its list index matches its
  // slot.
  for (int i = 0; i < source.GetSize(); ++i) {
    if (CElementInList* pin = source.GetElement(i)) {
      CElementInList* clone = pin->Clone();
      clone->SetListIndex(i);
      copy->SetAt(i, clone);
    }
  }
  return copy;
}

}  // namespace

template <class Pin>
CPinListPair<Pin>::CPinListPair(const CPinListPair& other)
    : platform::ArchiveObject(),
      first_(CloneList(*other.first_)),
      second_(CloneList(*other.second_)),
      planned_{other.planned_[0], other.planned_[1]} {}

template <class Pin>
CPinListPair<Pin>::~CPinListPair() {
  // A list with a keep count above zero would leave its pins alive when deleted, so the count is
  // cleared first.
  first_->SetKeepCount(0);
  second_->SetKeepCount(0);
  delete first_;
  delete second_;
}

template <class Pin>
void CPinListPair<Pin>::ReleaseAllPins() {
  first_->DeleteAll();
  second_->DeleteAll();
}

template <class Pin>
Pin* CPinListPair<Pin>::GetPinAt(bool shift, int position, int offset) const {
  // Only the first list is searched. With shift set, position 2 and offset 8 give slot 10.
  return static_cast<Pin*>(first_->GetAt(shift ? position + offset : position));
}

template <class Pin>
Pin* CPinListPair<Pin>::GetPinAtFromEnd(bool fromStart, bool shift, int position) const {
  // With an upper bound of 7, position -2 becomes 5 when counting from the end; from the start,
  // position 2 becomes 3.
  if (shift) position += fromStart ? 1 : first_->GetUpperBound();
  return static_cast<Pin*>(first_->GetAt(position));
}

template <class Pin>
void CPinListPair<Pin>::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    first_->Serialize(ar);
    second_->Serialize(ar);
    return;
  }
  for (CTypedElementList<Pin>** list : {&first_, &second_}) {
    auto* fresh = new CTypedElementList<Pin>;
    // A list that fails to read is abandoned with what it held: some of it may be known to
    // other objects of the archive, so nothing is released.
    auto abandon = [fresh] {
      // Emptying the slots and clearing the keep count first leaves the destructor no pins to
      // release.
      fresh->RemoveAll();
      fresh->ResetCounters();
      delete fresh;
    };
    try {
      fresh->Serialize(ar);
    } catch (...) {
      abandon();
      throw;
    }
    bool refused = false;
    for (int i = 0; i < fresh->GetSize(); ++i) {
      CElementInList* element = fresh->GetAt(i);
      if (!element) continue;
      // A pin is owned by one list: one named in both lists would be released twice.
      if ((list == &second_ && first_->IndexOf(element) >= 0) || !dynamic_cast<Pin*>(element))
        refused = true;
    }
    if (refused) {
      abandon();
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   "pin list holds another class or a pin of the other list",
                                   ar.Position());
    }
    // By the time the second list is checked, first_ is already the newly read one, so the
    // duplicate test compares lists from the same record.
    delete *list;
    *list = fresh;
  }
}

// The member templates are defined in this source file, so a further pin type needs its own
// instantiation here to link.
template class CPinListPair<CExtPin>;
template class CPinListPair<CIntPin>;

}  // namespace skemora
