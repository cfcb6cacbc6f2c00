#pragma once
// A memory file whose storage is a caller's byte array, so that an object's archive record can
// be written into a byte array (a long binary field of the parts database) and read back. The
// file never owns its array: Detach hands it back at the file's length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"

namespace kettrin {

class CByteArrayFile {
 public:
  using ByteArray = std::vector<std::uint8_t>;

  explicit CByteArrayFile(std::size_t growBy = 1024);
  CByteArrayFile(const CByteArrayFile&) = delete;
  CByteArrayFile& operator=(const CByteArrayFile&) = delete;
  // Closes the file: an array still attached is emptied.
  ~CByteArrayFile();

  // The file's bytes become the array's, its length the array's size. Without growth a write
  // past the array's size throws std::length_error and writes nothing.
  void Attach(ByteArray& array, bool allowGrowth = true);
  // The array cut to the file's length and its spare capacity released; the file keeps no
  // array. Null when none was attached.
  ByteArray* Detach();

  void Write(const void* data, std::size_t count);
  // Bytes read, at most count.
  std::size_t Read(void* data, std::size_t count);
  void Seek(std::size_t position);
  std::size_t GetPosition() const { return position_; }
  std::size_t GetLength() const { return length_; }
  // The name alone; nothing is opened.
  void SetFilePath(const std::string& path) { path_ = path; }
  const std::string& GetFilePath() const { return path_; }
  bool AllowsGrowth() const { return allowGrowth_; }

 private:
  std::size_t growBy_;
  bool allowGrowth_ = true;
  ByteArray* array_ = nullptr;
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  std::string path_;
};

// While it lives, the classes the library editor holds with the schematic control write and
// read the library editor's records.
class LibraryArchiveScope {
 public:
  LibraryArchiveScope();
  ~LibraryArchiveScope();
  LibraryArchiveScope(const LibraryArchiveScope&) = delete;
  LibraryArchiveScope& operator=(const LibraryArchiveScope&) = delete;

 private:
  bool previous_;
};

// An object's record through a byte array: a file of growth 4096 attached to the array, an
// archive over it, the object's Serialize, the archive closed into the file, Detach. A store
// replaces what the array held: after it the array holds exactly the archive's bytes. Archive errors reach the caller; a failed
// load leaves the array as it was.
void StoreThroughArray(platform::ArchiveObject& object, CByteArrayFile::ByteArray& array);
void LoadThroughArray(platform::ArchiveObject& object, CByteArrayFile::ByteArray& array);

}  // namespace kettrin
