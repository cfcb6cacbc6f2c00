#pragma once
// The value history of a digital result signal: one CPortChange per change (time, value,
// drive strength) in a CPortChangeList kept in time order. A list is shared by reference
// count between a signal and the copies of it that graphs hold; it owns its changes.
#include <cstdint>
#include <vector>

namespace zantrax {

class TDigitalSignal;

// Drive strengths of a change.
enum : std::int32_t {
  kStrengthUndetermined = 0,
  kStrengthHighImpedance = 1,
  kStrengthResistive = 2,
  kStrengthStrong = 3,
};

class CPortChange {
 public:
  // The marker a destroyed change carries in m_sig.
  static TDigitalSignal* DestroyedMark() { return reinterpret_cast<TDigitalSignal*>(0xFFFF); }

  CPortChange() = default;
  CPortChange(const CPortChange& other) = default;
  CPortChange& operator=(const CPortChange&) = delete;
  // Checks that the change was not destroyed before, then marks it destroyed.
  ~CPortChange();

  // Sets the five fields and clears bForced.
  void Set(double time, TDigitalSignal* sig, std::int64_t value, std::int32_t inverted,
           std::int32_t strength);

  // Negative values are set to 0 when a list adds or walks the change; -2 marks a destroyed one.
  std::int32_t bInverted = 0;
  // The value was forced by the user (a stimulus) rather than computed.
  std::int32_t bForced = 0;
  std::int32_t m_strength = kStrengthUndetermined;
  TDigitalSignal* m_sig = nullptr;  // not owned
  // Seconds.
  double m_time = -1.0;
  // 0 or 1 for a bit, the word for a bus; -1 no value, -2 unknown.
  std::int64_t m_value = -1;
};

class CPortChangeList {
 public:
  // Changes within this many seconds of each other merge.
  static constexpr double kMergeTolerance = 1e-13;

  // Count 0: the creator retains it once.
  CPortChangeList() = default;
  CPortChangeList(const CPortChangeList&) = delete;
  CPortChangeList& operator=(const CPortChangeList&) = delete;

  CPortChangeList* Retain() {
    ++m_refCount;
    return this;
  }
  // Above 1: one less; otherwise the list is destroyed with its changes.
  void Release();
  int GetRefCount() const { return m_refCount; }

  // Inserts by time, merging with the signal's own changes at or after the new time; the list
  // takes ownership (the change may be freed at once when it merges).
  void Add(CPortChange* change);
  // Appends without merging or sorting; the list takes ownership.
  void Append(CPortChange* change);
  void RemoveAll();
  // Removes count changes taken from index; an index outside the list is a failed check.
  void RemoveAt(int index, int count = 1);
  void RemoveLast();

  int GetCount() const { return static_cast<int>(m_changes.size()); }
  bool IsEmpty() const { return m_changes.empty(); }
  int GetFirstIndex() const { return 0; }
  int GetLastIndex() const { return GetCount() - 1; }
  CPortChange* GetAt(int index) const;
  // A walk starts at position -1; past the end the position becomes -1 and null is returned.
  CPortChange* GetNext(int& position);
  // Before the front null is returned and the position stays.
  CPortChange* GetPrev(int& position);
  // Appends to other a copy of every change, in order.
  void CopyTo(CPortChangeList& other) const;

 private:
  ~CPortChangeList();
  CPortChange* Walked(int index);

  std::vector<CPortChange*> m_changes;  // owned
  std::int32_t m_refCount = 0;
};

}  // namespace zantrax
