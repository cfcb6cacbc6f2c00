#pragma once
// A part's pin holders: each a pair of element lists owning their pins, the first for the
// part's ordinary pins, the second for its second pin group.
#include "platform/Archive.h"
#include "skemora/CMyObArray.h"

namespace skemora {

class CExtPin;
class CIntPin;

template <class Pin>
class CPinListPair : public platform::ArchiveObject {
 public:
  CPinListPair() : first_(new CTypedElementList<Pin>), second_(new CTypedElementList<Pin>) {}
  CPinListPair(const CPinListPair& other);
  CPinListPair& operator=(const CPinListPair&) = delete;
  // Releases every pin and deletes both lists.
  ~CPinListPair() override;

  CTypedElementList<Pin>& First() { return *first_; }
  const CTypedElementList<Pin>& First() const { return *first_; }
  CTypedElementList<Pin>& Second() { return *second_; }
  const CTypedElementList<Pin>& Second() const { return *second_; }
  CTypedElementList<Pin>& List(int i) { return i == 0 ? *first_ : *second_; }
  const CTypedElementList<Pin>& List(int i) const { return i == 0 ? *first_ : *second_; }

  // Releases every pin of both lists, empties them and clears their bookkeeping.
  void ReleaseAllPins();
  // First list at position (+ offset when shift is set); std::invalid_argument outside it.
  Pin* GetPinAt(bool shift, int position, int offset) const;
  // First list at position, + 1 (from start) or + the last position (from end) when shift is
  // set.
  Pin* GetPinAtFromEnd(bool fromStart, bool shift, int position) const;
  // Pin of the first list or null.
  Pin* Find(int position) const { return first_->GetElement(position); }
  // The number of pins each list (0 or 1) is sized to when its part rebuilds its pins.
  int GetPlannedCount(int list) const { return planned_[list == 0 ? 0 : 1]; }
  void SetPlannedCount(int list, int count) { planned_[list == 0 ? 0 : 1] = count; }

  // The two lists, each in the element-list record; reading replaces each list.
  void Serialize(platform::Archive& ar) override;

 private:
  CTypedElementList<Pin>* first_;
  CTypedElementList<Pin>* second_;
  int planned_[2] = {0, 0};
};

class CExtPins : public CPinListPair<CExtPin> {
  SKEMORA_DECLARE_CLASS(CExtPins)
 public:
  CExtPins() = default;
  CExtPins(const CExtPins& other) = default;
  CExtPins* Clone() const { return new CExtPins(*this); }
};

class CIntPins : public CPinListPair<CIntPin> {
  SKEMORA_DECLARE_CLASS(CIntPins)
 public:
  CIntPins() = default;
  CIntPins(const CIntPins& other) = default;
  CIntPins* Clone() const { return new CIntPins(*this); }
};

extern template class CPinListPair<CExtPin>;
extern template class CPinListPair<CIntPin>;

}  // namespace skemora
