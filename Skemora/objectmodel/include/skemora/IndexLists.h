#pragma once
// Small persistent containers: the integer lists of legacy files (TIndexList, CPinIDList) and
// the growable, shareable array of doubles (CDoubleArray) and the array of 16-bit words
// (CWordArray).
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

// List of 32-bit entries, stored as 16-bit words (sign-extended when read).
class TIndexList : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(TIndexList)

 public:
  int GetCount() const { return static_cast<int>(entries_.size()); }
  std::int32_t GetAt(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
  const std::vector<std::int32_t>& Entries() const { return entries_; }
  void SetEntries(std::vector<std::int32_t> entries) { entries_ = std::move(entries); }

  void Serialize(platform::Archive& ar) override;

 private:
  std::vector<std::int32_t> entries_;
};

// Pin identifier triples: each item three 16-bit words, the first two one 32-bit key (low
// word first), the third a value. Its archive record is empty, so a list read from a file is
// always empty; the flat forms of older files carry the items (handle form: the count word,
// then three words per item; data-file form: the same as decimal lines). A reader refuses a
// count the file cannot hold (false, the list as it was).
class CPinIDList : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CPinIDList)

 public:
  struct Item {
    std::int16_t keyLow = 0;
    std::int16_t keyHigh = 0;
    std::int16_t value = 0;
  };

  int GetCount() const { return static_cast<int>(items_.size()); }
  const std::vector<Item>& Items() const { return items_; }
  void Add(std::uint32_t key, std::int16_t value);
  void RemoveAll() { items_.clear(); }

  void Serialize(platform::Archive& ar) override;

  bool ReadFromHandle(platform::Archive& file);
  void WriteToHandle(platform::Archive& file) const;
  bool ReadFromDataFile(std::istream& in);
  void WriteToDataFile(std::ostream& out) const;

 private:
  std::vector<Item> items_;
};

// Array of 16-bit words. Record: the size as a count, then the words.
class CWordArray : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CWordArray)

 public:
  CWordArray() = default;
  explicit CWordArray(std::vector<std::uint16_t> values) : words(std::move(values)) {}

  void Serialize(platform::Archive& ar) override;

  std::vector<std::uint16_t> words;
};

// Growable array of doubles with set-size-and-grow-by semantics and a reference count
// (holders beyond the first).
class CDoubleArray : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CDoubleArray)

 public:
  CDoubleArray();
  // Same size and values, and the reference count of the source.
  CDoubleArray(const CDoubleArray& other);
  CDoubleArray& operator=(const CDoubleArray&) = delete;
  ~CDoubleArray() override;

  void Retain() { ++refCount_; }
  // Above 1 takes 1 off; otherwise deletes the array.
  void Release();
  int GetRefCount() const { return refCount_; }
  void SetRefCount(int n) { refCount_ = n; }

  // growBy -1 keeps the grow step; 0 is automatic (size / 8 clamped to 4..1024).
  void SetSize(int size, int growBy = -1);
  int GetSize() const { return size_; }
  int GetCapacity() const { return capacity_; }
  // 0 for an index outside the array.
  double GetAt(int index) const;
  // The index must lie inside the array (checked: an index outside throws
  // std::invalid_argument).
  void SetAt(int index, double value);
  // A negative index counts as 0; grows to index + 1 when needed.
  void SetAtGrow(int index, double value);
  int Add(double value);
  void RemoveAll();
  const double* GetData() const { return data_.get(); }

  // Record: size as a count, then the doubles (little-endian IEEE 754).
  void Serialize(platform::Archive& ar) override;

 private:
  int refCount_ = 0;
  std::unique_ptr<double[]> data_;
  int capacity_ = 0;
  int growBy_ = 0;
  int size_ = 0;
};

}  // namespace skemora
