#include "zantrax/core/doubleArray.h"

#include <algorithm>

namespace zantrax {

CDoubleArray::~CDoubleArray() { delete m_pData; }

CElementInList* CDoubleArray::Retain() {
  ++m_nRefs;
  return this;
}

CElementInList* CDoubleArray::Release() {
  if (m_nRefs > 1) {
    --m_nRefs;
    return nullptr;
  }
  delete this;
  return nullptr;
}

void CDoubleArray::SetSize(int nNewSize, int nGrowBy) {
  ZX_ASSERT(nNewSize >= 0);
  if (nNewSize < 0) return;
  if (nGrowBy != -1) m_nGrowBy = nGrowBy;
  if (nNewSize == 0) {
    delete m_pData;
    m_pData = nullptr;
    m_nSize = 0;
    return;
  }
  if (!m_pData) {
    m_pData = new DoubleStorage(static_cast<std::size_t>(nNewSize), 0.0);
    m_nSize = nNewSize;
    return;
  }
  int capacity = GetCapacity();
  if (nNewSize <= capacity) {
    m_nSize = nNewSize;
    return;
  }
  int step = m_nGrowBy;
  if (step <= 0) step = std::clamp(capacity / 4, 4, 4096);
  int newCapacity = nNewSize < capacity + step ? capacity + step : nNewSize;
  ZX_ASSERT(newCapacity >= capacity - 1);
  ZX_ASSERT(nNewSize > m_nSize);
  m_pData->resize(static_cast<std::size_t>(newCapacity), 0.0);
  m_nSize = nNewSize;
}

void CDoubleArray::SetAt(int nIndex, double value) {
  ZX_ASSERT(nIndex >= 0 && nIndex < GetCapacity());
  if (nIndex < 0 || nIndex >= GetCapacity()) return;
  (*m_pData)[static_cast<std::size_t>(nIndex)] = value;
}

void CDoubleArray::GrowTo(int nIndex, double value) {
  if (nIndex < 0) nIndex = 0;
  if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
  SetAt(nIndex, value);
}

int CDoubleArray::Add(double value) {
  if (!m_pData) m_pData = new DoubleStorage();
  int i = m_nSize;
  SetSize(i + 1, -1);
  SetAt(i, value);
  return i;
}

void CDoubleArray::RemoveAt(int nIndex, int nCount) {
  ZX_ASSERT(nIndex >= 0);
  ZX_ASSERT(nCount >= 0);
  ZX_ASSERT(nIndex + nCount <= m_nSize);
  if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize) return;
  if (nIndex + nCount < m_nSize) {
    for (int i = nIndex; i < m_nSize - nCount; ++i) {
      (*m_pData)[static_cast<std::size_t>(i)] = GetAt(i + nCount);
    }
  }
  m_nSize -= nCount;
}

void CDoubleArray::SetData(DoubleStorage* data) {
  m_pData = data;
  m_nSize = std::min(m_nSize, GetCapacity());
}

std::vector<double> CDoubleArray::CopyToBuffer() const {
  return m_pData ? *m_pData : std::vector<double>();
}

int CompareDoubles(const void* a, const void* b) {
  double x = *static_cast<const double*>(a);
  double y = *static_cast<const double*>(b);
  if (x > y) return 1;
  if (x == y) return 0;
  return -1;
}

}  // namespace zantrax
