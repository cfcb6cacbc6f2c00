/*
 * Lets a byte array owned by the caller be read and written like a file, and passes archive
 * objects through such arrays. Attach borrows the array, Write and Read advance one shared
 * position, and Detach trims the array to the bytes in use and gives it back. The two array
 * helpers serialize with the library forms switched on.
 */
#include "kettrin/CByteArrayFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace kettrin {

// A step of 0 becomes 1 because Write divides by it.
CByteArrayFile::CByteArrayFile(std::size_t growBy) : growBy_(growBy == 0 ? 1 : growBy) {}

// An array still attached here is emptied, so its contents survive only if Detach ran first.
CByteArrayFile::~CByteArrayFile() {
  if (array_) array_->clear();
}

void CByteArrayFile::Attach(ByteArray& array, bool allowGrowth) {
  array_ = &array;
  allowGrowth_ = allowGrowth;
  length_ = array.size();
  position_ = 0;
}

CByteArrayFile::ByteArray* CByteArrayFile::Detach() {
  ByteArray* array = array_;
  if (array) {
    array->resize(length_);
    array->shrink_to_fit();
  }
  array_ = nullptr;
  length_ = 0;
  position_ = 0;
  return array;
}

void CByteArrayFile::Write(const void* data, std::size_t count) {
  if (count == 0) return;
  if (!array_) throw std::logic_error("the memory file has no array");
  const std::size_t end = position_ + count;
  // With a step of 4096, writing up to byte 5000 resizes the array to 8192; Detach later cuts the
  // surplus beyond length_.
  if (end > array_->size()) {
    if (!allowGrowth_) throw std::length_error("the memory file may not grow its array");
    // Grows in whole steps, as the memory file's buffer does.
    array_->resize((end + growBy_ - 1) / growBy_ * growBy_);
  }
  std::memcpy(array_->data() + position_, data, count);
  position_ = end;
  length_ = std::max(length_, end);
}

std::size_t CByteArrayFile::Read(void* data, std::size_t count) {
  if (!array_ || position_ >= length_) return 0;
  const std::size_t n = std::min(count, length_ - position_);
  std::memcpy(data, array_->data() + position_, n);
  position_ += n;
  return n;
}

// Stopping at the length keeps a later write from leaving a gap.
void CByteArrayFile::Seek(std::size_t position) { position_ = std::min(position, length_); }

LibraryArchiveScope::LibraryArchiveScope() : previous_(skemora::Context().libraryForms) {
  skemora::Context().libraryForms = true;
}

LibraryArchiveScope::~LibraryArchiveScope() { skemora::Context().libraryForms = previous_; }

void StoreThroughArray(platform::ArchiveObject& object, CByteArrayFile::ByteArray& array) {
  LibraryArchiveScope forms;
  platform::Archive archive;
  object.Serialize(archive);
  array.clear();
  CByteArrayFile file(4096);
  file.Attach(array, true);
  file.Write(archive.Bytes().data(), archive.Bytes().size());
  file.Detach();
}

void LoadThroughArray(platform::ArchiveObject& object, CByteArrayFile::ByteArray& array) {
  LibraryArchiveScope forms;
  CByteArrayFile file(4096);
  file.Attach(array, true);
  std::string bytes(file.GetLength(), '\0');
  file.Read(bytes.data(), bytes.size());
  // The bytes are already copied; detaching now keeps the destructor from emptying the caller's
  // array.
  file.Detach();
  platform::Archive archive(std::move(bytes), &skemora::ClassRegistry::Instance());
  object.Serialize(archive);
}

}  // namespace kettrin
