#pragma once
// The list element base of every model object of the main program, its growable arrays,
// the typed pointer list and the constants the whole program shares.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/Assert.h"
#include "zantrax/core/CString.h"

namespace zantrax {

// Line terminator appended by every writer of text files, netlists and project texts.
inline constexpr std::string_view kCrLf = "\r\n";
// The text a value shows when it is not given.
inline constexpr std::string_view kNotGivenText = "x";
// Marks a missing or invalid numeric result throughout the program.
inline constexpr double kInvalidNumber = -99999.0;

// Reference-counted element with an owner, an id, a flag byte and type tests that let code
// walking a list of mixed objects ask what an object is without run-time type information.
//
// An owner keeps an element by SetParent, adding it to its list and Retain; it drops it by
// removing it from the list and Release. The last Release deletes the element (an element
// never retained is deleted by its first Release).
class CElementInList {
 public:
  CElementInList() = default;
  // A copy keeps owner, id and flag and starts with no holders.
  CElementInList(const CElementInList& other)
      : m_owner(other.m_owner), m_refCount(0), m_id(other.m_id), m_flag(other.m_flag) {}
  CElementInList& operator=(const CElementInList&) = delete;

  virtual void SetParent(CElementInList* owner) { m_owner = owner; }
  // Copies flag and id; count and owner stay.
  virtual void CopyFrom(const CElementInList& other);
  // A new element made by copy construction. Classes that do not override it give a bare
  // CElementInList.
  virtual CElementInList* Clone() const;
  virtual ~CElementInList() = default;
  virtual CElementInList* Retain();
  // Count above 1: one less. Otherwise the count becomes 0 and the element is deleted.
  // Always returns nullptr, so holders can write p = p->Release().
  virtual CElementInList* Release();
  virtual void SetRefCount(int n) { m_refCount = n; }
  virtual int GetRefCount() const { return m_refCount; }
  virtual void SetId(int n) { m_id = n; }
  virtual int GetId() const { return m_id; }

  virtual bool IsScenarioArray() const { return false; }
  virtual bool IsBehPin() const { return false; }
  virtual bool IsValue() const { return false; }
  virtual bool IsSimulation() const { return false; }
  virtual bool IsReservedA() const { return false; }
  virtual bool IsProp() const { return false; }
  virtual bool IsReservedB() const { return false; }
  virtual bool IsCircuitProject() const { return false; }
  virtual bool IsInstrument() const { return false; }
  virtual bool IsVoltmeterInstrument() const { return false; }
  virtual bool IsAmmeterInstrument() const { return false; }
  virtual bool IsReservedC() const { return false; }
  virtual bool IsReservedD() const { return false; }
  virtual bool IsCategory() const { return false; }
  virtual bool IsParmDefn() const { return false; }
  virtual bool IsValueArrayHolder() const { return false; }
  virtual bool IsGraphDoc() const { return false; }

  virtual int GetKind() const { return -1; }
  // Deletes the element through its virtual destructor.
  virtual void Delete() { delete this; }
  virtual void ReservedHookA() {}
  virtual void ReservedHookB() {}
  virtual void ReservedHookC() {}
  // Never called; a call is a failed internal check.
  virtual void AbstractOpA();
  virtual void AbstractOpB();
  // Reads the id ("%d\n") from the shared input data file (see SharedInputDataFile);
  // nothing happens when no file is set.
  virtual void ReadId();

  CElementInList* GetParent() const { return m_owner; }
  std::uint8_t GetFlag() const { return m_flag; }
  void SetFlag(std::uint8_t flag) { m_flag = flag; }

 protected:
  CElementInList* m_owner = nullptr;
  int m_refCount = 0;
  int m_id = 0;
  std::uint8_t m_flag = 0;
};

// Deletes an element through its virtual destructor; nothing happens for a null element.
inline void DeleteElement(CElementInList* element) {
  if (element) element->Delete();
}

// The shared input data file that ReadId and the value-record readers read. Nothing in the
// program opens it; whoever sets it keeps ownership.
std::FILE* SharedInputDataFile();
void SetSharedInputDataFile(std::FILE* file);

// A growable contiguous array that is itself a list element. Destroying it destroys its
// elements. Out-of-range GetAt/SetAt are failed internal checks (GetAt then gives the
// element type's zero, SetAt stores nothing).
template <typename T>
class CElementArray : public CElementInList {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return m_items.empty(); }
  int GetUpperBound() const { return GetSize() - 1; }

  T GetAt(int index) const {
    ZX_ASSERT(index >= 0 && index < GetSize());
    if (index < 0 || index >= GetSize()) return T();
    return m_items[static_cast<std::size_t>(index)];
  }
  void SetAt(int index, const T& value) {
    ZX_ASSERT(index >= 0 && index < GetSize());
    if (index < 0 || index >= GetSize()) return;
    m_items[static_cast<std::size_t>(index)] = value;
  }
  // Index at or past the end: the array grows to index + 1 elements (new ones empty or
  // zero), then the value is stored.
  void SetAtGrow(unsigned index, const T& value) {
    if (index >= m_items.size()) m_items.resize(static_cast<std::size_t>(index) + 1);
    m_items[index] = value;
  }
  // Appends; returns the new element's index.
  int Add(const T& value) {
    m_items.push_back(value);
    return GetSize() - 1;
  }
  void SetSize(int size) { m_items.resize(static_cast<std::size_t>(std::max(size, 0))); }
  void InsertAt(int index, const T& value) {
    index = std::clamp(index, 0, GetSize());
    m_items.insert(m_items.begin() + index, value);
  }
  void RemoveAt(int index, int count = 1) {
    ZX_ASSERT(index >= 0 && count >= 0 && index + count <= GetSize());
    if (index < 0 || count < 0 || index + count > GetSize()) return;
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }
  void RemoveAll() { m_items.clear(); }

  const T& operator[](int index) const { return m_items.at(static_cast<std::size_t>(index)); }
  T& operator[](int index) { return m_items.at(static_cast<std::size_t>(index)); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }
  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }

 protected:
  std::vector<T> m_items;
};

class CStringArray : public CElementArray<CString> {};
class CWordArray : public CElementArray<std::uint16_t> {};
class CDWordArray : public CElementArray<std::uint32_t> {};
class CDblArray : public CElementArray<double> {};

// A number no other state of any list had: a list draws a new range when it is made, copied or
// moved into or from, and steps within it on every change of its own, so that what was worked
// out from a list's entries holds while its stamp stays as it was. Only the draws are shared
// between threads.
class ChangeStamp {
 public:
  ChangeStamp() : m_value(Draw()) {}
  ChangeStamp(const ChangeStamp&) : m_value(Draw()) {}
  ChangeStamp& operator=(const ChangeStamp&) {
    m_value = Draw();
    return *this;
  }
  ChangeStamp(ChangeStamp&& from) noexcept : m_value(Draw()) { from.m_value = Draw(); }
  ChangeStamp& operator=(ChangeStamp&& from) noexcept {
    m_value = Draw();
    from.m_value = Draw();
    return *this;
  }
  void Renew() { ++m_value; }
  std::uint64_t Value() const { return m_value; }

 private:
  // Ranges of 2^32 changes, far more than any list sees.
  static std::uint64_t Draw() {
    static std::atomic<std::uint64_t> ranges{0};
    return (ranges.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
  }
  std::uint64_t m_value;
};

// A list of pointers to T that does not own what it points to: destroying it frees only
// the list. Owners release their elements before they free the list.
template <typename T>
class CTypedPtrArray {
 public:
  // Renewed by every change of the entries.
  std::uint64_t Stamp() const { return m_stamp.Value(); }
  int Count() const { return static_cast<int>(m_items.size()); }
  int GetSize() const { return Count(); }
  bool IsEmpty() const { return m_items.empty(); }

  // Appends; returns the new index.
  int Add(T* item) {
    m_items.push_back(item);
    m_stamp.Renew();
    return Count() - 1;
  }
  // Inserts before index (0..Count()).
  void Insert(int index, T* item) {
    ZX_ASSERT(index >= 0 && index <= Count());
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, item);
    m_stamp.Renew();
  }
  // Out of range: a failed internal check, nullptr.
  T* Get(int index) const {
    ZX_ASSERT(index >= 0 && index < Count());
    if (index < 0 || index >= Count()) return nullptr;
    return m_items[static_cast<std::size_t>(index)];
  }
  T* GetAt(int index) const { return Get(index); }
  T* operator[](int index) const { return Get(index); }
  void Put(int index, T* item) {
    ZX_ASSERT(index >= 0 && index < Count());
    if (index < 0 || index >= Count()) return;
    m_items[static_cast<std::size_t>(index)] = item;
    m_stamp.Renew();
  }
  void SetAt(int index, T* item) { Put(index, item); }
  // Removes the entry at index (the element itself is not touched).
  void Delete(int index) {
    ZX_ASSERT(index >= 0 && index < Count());
    if (index < 0 || index >= Count()) return;
    m_items.erase(m_items.begin() + index);
    m_stamp.Renew();
  }
  void RemoveAt(int index) { Delete(index); }
  int IndexOf(const T* item) const {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
  }
  // Removes the first entry equal to item; returns its former index or -1.
  int Remove(const T* item) {
    int i = IndexOf(item);
    if (i >= 0) m_items.erase(m_items.begin() + i), m_stamp.Renew();
    return i;
  }
  void Exchange(int a, int b) {
    ZX_ASSERT(a >= 0 && a < Count() && b >= 0 && b < Count());
    if (a < 0 || a >= Count() || b < 0 || b >= Count()) return;
    std::swap(m_items[static_cast<std::size_t>(a)], m_items[static_cast<std::size_t>(b)]);
    m_stamp.Renew();
  }
  // Takes the entry at from out and puts it at to.
  void Move(int from, int to) {
    ZX_ASSERT(from >= 0 && from < Count() && to >= 0 && to < Count());
    if (from < 0 || from >= Count() || to < 0 || to >= Count()) return;
    T* item = m_items[static_cast<std::size_t>(from)];
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, item);
    m_stamp.Renew();
  }
  // compare(a, b) < 0 when a goes before b (the list's sort callback).
  template <typename Compare>
  void Sort(Compare compare) {
    std::stable_sort(m_items.begin(), m_items.end(), [&](T* a, T* b) { return compare(a, b) < 0; });
    m_stamp.Renew();
  }
  void Clear() {
    m_items.clear();
    m_stamp.Renew();
  }
  void RemoveAll() { Clear(); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  std::vector<T*> m_items;
  ChangeStamp m_stamp;
};

}  // namespace zantrax
