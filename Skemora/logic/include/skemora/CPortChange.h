#pragma once
// Recorded value changes of a digital port, as a digital result signal keeps them, and the
// shared list that holds them.
//
// Archive record of a change (little-endian, no version word):
//   time      int32   ticks, the low 32 bits; sign-extended when read
//   strength  int32
//   value     int32   the low 32 bits of the value; sign-extended when read
// The assert-low and forced flags and the owning signal are not stored: a loaded record has
// them at their built values until its signal sets them. Times from 2^31 ticks (214.7 ms) on
// do not fit the record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CElementInList;

class CPortChange : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CPortChange)

 public:
  CPortChange() = default;
  CPortChange(const CPortChange& other) = default;
  CPortChange& operator=(const CPortChange& other) = default;

  // The record above.
  void Serialize(platform::Archive& ar) override;

  // The port's assert-low flag when the change was recorded.
  std::int32_t bInverted = 0;
  // Non-zero when the user forced the change (a port value set by hand).
  std::int32_t forced = 0;
  std::int32_t strength = 0;
  // The digital signal that owns the record (not owned).
  CElementInList* m_sig = nullptr;
  std::int64_t time = -1;
  // The port's value after the change.
  std::int64_t value = -1;
};

// An owning list of port changes held by one or more signals. It is made held once, by its
// maker; a signal that shares it adds a hold (AddRef); Release lets one go and deletes the
// list with its records at the last.
class CPortChangeList {
 public:
  // A new, empty list with one hold, the caller's.
  static CPortChangeList* Create();
  CPortChangeList(const CPortChangeList&) = delete;
  CPortChangeList& operator=(const CPortChangeList&) = delete;

  void AddRef() { ++holders_; }
  // The list is gone after the last holder's call.
  void Release();
  int GetRefCount() const { return holders_; }

  // Takes the record; null is ignored.
  void Add(std::unique_ptr<CPortChange> change);
  // Appends to the target a new record copied field by field from each of these, in order
  // (a signal's private copy of a shared list).
  void CopyPortChanges(CPortChangeList& target) const;
  void DeleteAll() { changes_.clear(); }

  std::size_t GetCount() const { return changes_.size(); }
  const CPortChange& GetAt(std::size_t i) const { return *changes_.at(i); }
  CPortChange& GetAt(std::size_t i) { return *changes_.at(i); }

 private:
  CPortChangeList() = default;
  ~CPortChangeList() = default;

  int holders_ = 1;
  std::vector<std::unique_ptr<CPortChange>> changes_;
};

}  // namespace skemora
