#pragma once
// Growable array of doubles that is a list element with its own holder count. It grows by
// a quarter of its capacity (at least 4, at most 4096 elements), reads outside its storage
// give 0.0, and it never gives storage back except on a resize to zero.
#include <vector>

#include "zantrax/core/objdef.h"

namespace zantrax {

// The storage block: its size() is the array's capacity.
using DoubleStorage = std::vector<double>;

class CDoubleArray : public CElementInList {
 public:
  CDoubleArray() = default;
  CDoubleArray(const CDoubleArray&) = delete;
  ~CDoubleArray() override;

  // Counted in m_nRefs, not in the base's count.
  CElementInList* Retain() override;
  CElementInList* Release() override;

  // nGrowBy -1: keep the growth step. A negative size is a failed check and changes
  // nothing; 0 frees the storage.
  void SetSize(int nNewSize, int nGrowBy = -1);
  void RemoveAll() { SetSize(0, -1); }
  int GetSize() const { return m_nSize; }
  int GetCapacity() const { return m_pData ? static_cast<int>(m_pData->size()) : 0; }
  // 0.0 outside the storage (negative, no storage, at or past the capacity).
  double GetAt(int nIndex) const {
    if (nIndex < 0 || !m_pData || nIndex >= GetCapacity()) return 0.0;
    return (*m_pData)[static_cast<std::size_t>(nIndex)];
  }
  // The index must lie inside the capacity (not only the size).
  void SetAt(int nIndex, double value);
  // A negative index counts as 0. A value inside the size, or one past it within the
  // capacity (a point appended), is stored here without a call.
  void SetAtGrow(int nIndex, double value) {
    if (nIndex >= 0 && nIndex <= m_nSize && nIndex < GetCapacity()) {
      if (nIndex == m_nSize) ++m_nSize;
      (*m_pData)[static_cast<std::size_t>(nIndex)] = value;
      return;
    }
    GrowTo(nIndex, value);
  }
  int Add(double value);
  void RemoveAt(int nIndex, int nCount = 1);

  DoubleStorage* GetData() const { return m_pData; }
  // Adopts the block without freeing the old one (its owner passes it on). The size is
  // cut to the new block's length so that it never exceeds the capacity.
  void SetData(DoubleStorage* data);
  // A copy of the whole capacity; empty when there is no storage.
  std::vector<double> CopyToBuffer() const;

  void SetHasData(bool hasData) { m_bHasData = hasData; }
  bool HasData() const { return m_bHasData; }
  int GetRefs() const { return m_nRefs; }
  int GetGrowBy() const { return m_nGrowBy; }

 private:
  void GrowTo(int nIndex, double value);
  int m_nRefs = 0;
  bool m_bHasData = false;
  DoubleStorage* m_pData = nullptr;
  int m_nGrowBy = 0;
  int m_nSize = 0;
};

// qsort comparator over doubles: -1 when the first is less (or either is a NaN), 1 when
// greater, 0 when equal.
int CompareDoubles(const void* a, const void* b);

}  // namespace zantrax
