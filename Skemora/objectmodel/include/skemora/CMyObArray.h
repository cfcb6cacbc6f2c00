#pragma once
// The control's element list: slots of element pointers in which a removed element leaves a
// null hole that a later insertion fills again, so stored positions stay valid.
//
// Inserting does not retain; the clearing operations release every element, so an element
// nobody retained is deleted when its list is cleared. While the keep-elements counter is
// positive, destroying the list (or ReleaseAndDelete) only takes 1 off the counter and leaves
// the elements alone.
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CElementInList;

class CMyObArray : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CMyObArray)

 public:
  CMyObArray();
  CMyObArray(const CMyObArray&) = delete;
  CMyObArray& operator=(const CMyObArray&) = delete;
  ~CMyObArray() override;

  // Element-list operations.
  // Stores the element in the highest hole or at the end; returns the slot (also through
  // index when given).
  int AddElement(CElementInList* element, int* index = nullptr);
  // Null for an index outside the list.
  CElementInList* GetElement(int index) const;
  // Lowest slot holding the pointer, or -1.
  int IndexOf(const CElementInList* element) const;
  // Nulls the lowest slot holding the pointer; the element is not released.
  void RemoveElement(const CElementInList* element);
  // Nulls the slot and lowers the used count even when it was a hole already. Throws
  // std::invalid_argument for an index outside the list.
  void ClearSlot(int index);
  // A new list with the same size and bookkeeping, holding clones (holes stay holes).
  CMyObArray* Clone() const;
  // Releases every element and empties the list; the list object stays.
  void DeleteAll();
  // Releases every element and deletes this heap-allocated list, unless the keep counter
  // is positive (then only takes 1 off it).
  void ReleaseAndDelete();
  // Empties without releasing and deletes this heap-allocated list.
  void DeleteListOnly();
  // Hint, used count and keep counter to 0.
  void ResetCounters();

  // Record: free-slot hint (word), used count (word), count, one object reference per slot
  // (a hole is the null reference). Reading releases what the list held first.
  void Serialize(platform::Archive& ar) override;

  // Flat forms of older files. Handle form: slot count and used count as words, then per slot
  // the element's compact form or the word -1. Data-file form: the same as decimal lines. The
  // header readers read the two counts only and size the list to the slot count (releasing
  // what it held); the caller reads each slot. Counts the file cannot hold (negative, more
  // used than slots, more slots than bytes left for their markers) are refused: false, and
  // the list stays as it was. A handle too short for the first count leaves both counts 0.
  bool ReadHeaderFromHandle(platform::Archive& file);
  void WriteToHandle(platform::Archive& file) const;
  bool ReadHeaderFromDataFile(std::istream& in);
  void WriteToDataFile(std::ostream& out) const;

  // Bookkeeping.
  int GetFreeHint() const { return freeHint_; }
  void SetFreeHint(int hint) { freeHint_ = hint; }
  int GetUsedCount() const { return usedCount_; }
  void SetUsedCount(int used) { usedCount_ = used; }
  int GetKeepCount() const { return keepCount_; }
  void SetKeepCount(int keep) { keepCount_ = keep; }

  // Plain pointer-array operations (they touch neither the bookkeeping nor the counts).
  int GetSize() const { return static_cast<int>(slots_.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return slots_.empty(); }
  // New slots are holes; growBy (when not -1) becomes the grow step.
  void SetSize(int size, int growBy = -1);
  int GetGrowBy() const { return growBy_; }
  // Throw std::invalid_argument for an index outside the list.
  CElementInList* GetAt(int index) const;
  void SetAt(int index, CElementInList* element);
  CElementInList*& ElementAt(int index);
  CElementInList* operator[](int index) const { return GetAt(index); }
  // Appends; returns the new slot.
  int Add(CElementInList* element);
  void SetAtGrow(int index, CElementInList* element);
  void InsertAt(int index, CElementInList* element, int count = 1);
  void RemoveAt(int index, int count = 1);
  // Empties the slots without releasing anything.
  void RemoveAll();

  const std::vector<CElementInList*>& Slots() const { return slots_; }

  // Moves on whenever a slot may have changed (ElementAt counts as a change): a holder of
  // pointers taken from the list knows they still stand while the count is the one it saw.
  std::uint32_t GetChangeCount() const { return changes_; }

 private:
  void CheckIndex(int index) const;
  bool TakeHeader(int slots, int used, long long bytesLeft, int bytesPerSlot);
  void ReleaseElements();
  void Append(CElementInList* element);

  std::vector<CElementInList*> slots_;
  int growBy_ = 0;
  std::int32_t freeHint_ = 0;
  std::int32_t usedCount_ = 0;
  std::int32_t keepCount_ = 0;
  std::uint32_t changes_ = 0;
};

// Deletes every element of the heap-allocated list (whatever its count; holes skipped, each
// slot cleared), empties it and deletes the list. Nothing for null.
void DeleteOwnedArray(CMyObArray* array);

// An element list declared for one element class; it behaves as CMyObArray and reports
// CMyObArray as its class.
template <class T>
class CTypedElementList : public CMyObArray {
 public:
  T* GetElement(int index) const { return static_cast<T*>(CMyObArray::GetElement(index)); }
  T* GetAt(int index) const { return static_cast<T*>(CMyObArray::GetAt(index)); }
  T* operator[](int index) const { return GetAt(index); }
};

}  // namespace skemora
