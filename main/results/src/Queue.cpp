/*
 * Holds port value changes in a list that owns them: entries are deleted on removal, on merging
 * and when the list dies. Add walks from the back and folds a change into an entry of the same
 * signal that is not older by more than the tolerance, while Append only puts it last. Add,
 * GetNext and GetPrev reach entries through Walked, which turns a negative bInverted into 0.
 */
#include "zantrax/results/Queue.h"

#include "platform/Assert.h"

namespace zantrax {

CPortChange::~CPortChange() {
  // clang-format off
  ZX_ASSERT(m_sig != (TDigitalSignal*) 0xFFFF);
  // clang-format on
  ZX_ASSERT(bInverted > -2);
  // -2 is the mark the assert above tests for, so destroying an entry twice can be noticed in a
  // checked build.
  bInverted = -2;
  m_time = -1.0;
  m_sig = DestroyedMark();
  m_value = 0;
  bForced = 0;
}

void CPortChange::Set(double time, TDigitalSignal* sig, std::int64_t value, std::int32_t inverted,
                      std::int32_t strength) {
  m_time = time;
  m_sig = sig;
  m_value = value;
  bInverted = inverted;
  m_strength = strength;
  bForced = 0;
}

CPortChangeList::~CPortChangeList() { RemoveAll(); }

// The last reference deletes the list and its entries, so a counted list must live on the heap.
void CPortChangeList::Release() {
  if (m_refCount > 1) {
    --m_refCount;
    return;
  }
  delete this;
}

CPortChange* CPortChangeList::Walked(int index) {
  CPortChange* change = m_changes[static_cast<std::size_t>(index)];
  if (change && change->bInverted < 0) change->bInverted = 0;
  return change;
}

// Takes ownership. After a merge the change is already deleted, so a caller must not use its
// pointer again.
void CPortChangeList::Add(CPortChange* change) {
  if (!change) return;
  if (change->bInverted < 0) change->bInverted = 0;
  if (m_changes.empty()) {
    m_changes.insert(m_changes.begin(), change);
    return;
  }
  // The change may be freed by the merge; the walk goes on with its time and signal.
  const double time = change->m_time;
  const TDigitalSignal* sig = change->m_sig;
  bool placed = false;
  bool merged = false;
  CPortChange* survivor = nullptr;
  int position = GetLastIndex();
  CPortChange* q = Walked(position);
  while (q && !placed) {
    if (q->m_time + kMergeTolerance < time) {
      placed = true;
      if (!merged) m_changes.push_back(change);
      break;
    }
    if (q->m_sig == sig) {
      if (!merged) {
        q->m_value = change->m_value;
        q->m_strength = change->m_strength;
        q->m_time = change->m_time;
        merged = true;
        survivor = q;
        delete change;
      } else if (q != survivor) {
        // A further entry of the same signal is superseded by the survivor. Erasing shifts only
        // later entries, so the step down still lands on the next one to visit.
        m_changes.erase(m_changes.begin() + position);
        delete q;
      }
    }
    --position;
    q = position >= 0 ? Walked(position) : nullptr;
  }
  if (!placed && !merged) m_changes.insert(m_changes.begin(), change);
}

void CPortChangeList::Append(CPortChange* change) {
  if (change) m_changes.push_back(change);
}

void CPortChangeList::RemoveAll() {
  while (!m_changes.empty()) {
    delete m_changes.back();
    m_changes.pop_back();
  }
  m_changes.shrink_to_fit();
}

// The index stays fixed because each erase moves the next entry into its place; the loop stops
// early at the end of the list.
void CPortChangeList::RemoveAt(int index, int count) {
  for (int k = 0; k < count; ++k) {
    ZX_ASSERT(index >= 0 && index < GetCount());
    if (index < 0 || index >= GetCount()) return;
    delete m_changes[static_cast<std::size_t>(index)];
    m_changes.erase(m_changes.begin() + index);
  }
}

void CPortChangeList::RemoveLast() {
  if (m_changes.empty()) return;
  delete m_changes.back();
  m_changes.pop_back();
}

CPortChange* CPortChangeList::GetAt(int index) const {
  ZX_ASSERT(index >= 0 && index < GetCount());
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_changes[static_cast<std::size_t>(index)];
}

// Start with position -1. At the end it is set back to -1, so the next call begins again.
CPortChange* CPortChangeList::GetNext(int& position) {
  if (position + 1 >= 0 && position + 1 < GetCount()) {
    ++position;
    return Walked(position);
  }
  position = -1;
  return nullptr;
}

// Start with position equal to the count. At the front, position keeps its value, unlike in
// GetNext.
CPortChange* CPortChangeList::GetPrev(int& position) {
  if (position - 1 >= 0 && position - 1 < GetCount()) {
    --position;
    return Walked(position);
  }
  return nullptr;
}

// Adds to what the other list already holds; the copies are new objects, so each list deletes its
// own.
void CPortChangeList::CopyTo(CPortChangeList& other) const {
  for (const CPortChange* change : m_changes) other.m_changes.push_back(new CPortChange(*change));
}

}  // namespace zantrax
