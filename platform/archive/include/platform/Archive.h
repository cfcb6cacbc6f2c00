#pragma once
// Reader and writer of the legacy serialization-archive byte format: little-endian words and
// dwords, counts, length-prefixed strings and object references with class records and
// schema numbers.
//
// A loading archive reads from a byte buffer it owns; a storing archive appends to one. Every
// count and length read is checked against the bytes left before anything is allocated, and
// every fault (short input, bad tag, unknown class, wrong schema) raises ArchiveError with the
// offset where it was found.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Archive;
class ArchiveObject;

// One persistent class: its stored name, declared base, schema and factory.
struct ArchiveClass {
  std::string name;
  const ArchiveClass* base = nullptr;  // declared base class; null for the root object class
  std::uint16_t schema = 0;
  // A versionable class accepts any stored schema; any other refuses a schema that is not
  // its own with ArchiveError::Cause::BadSchema.
  bool versionable = true;
  // Makes a default object; null for classes that cannot be created by name.
  ArchiveObject* (*create)() = nullptr;

  // True when this class is base or declares it (directly or further up).
  bool IsDerivedFrom(const ArchiveClass& other) const;
};

// Finds classes by their stored name when an archive is read.
class ArchiveClassLookup {
 public:
  virtual ~ArchiveClassLookup() = default;
  virtual const ArchiveClass* FindClass(std::string_view name) const = 0;
};

// Base of every object written or read through object references.
class ArchiveObject {
 public:
  ArchiveObject() = default;
  // A copy is a new object: it was read by no archive.
  ArchiveObject(const ArchiveObject&) noexcept {}
  ArchiveObject& operator=(const ArchiveObject&) noexcept { return *this; }
  // An object destroyed while the archive that read it still loads is struck from that
  // archive's table, so a later back-reference to it is a read error, never a dangling pointer.
  virtual ~ArchiveObject();
  virtual const ArchiveClass& GetRuntimeClass() const = 0;
  // Reads or writes the object's own record (ar.IsLoading() tells which).
  virtual void Serialize(Archive& ar);
  // Disposes of an object whose record failed half way. Only called while no other object
  // holds a reference to it that the reader handed out.
  virtual void DiscardAfterFailedRead() { delete this; }

 private:
  friend class Archive;
  Archive* loadedBy_ = nullptr;
  std::uint32_t loadIndex_ = 0;
};

class ArchiveError : public std::runtime_error {
 public:
  enum class Cause {
    EndOfFile,  // fewer bytes left than a value, count or length needs
    BadIndex,   // object reference to an index not in the table
    BadClass,   // unknown class name, over-long name, or an object of the wrong class
    BadSchema,  // stored schema refused by a non-versionable class
    ReadOnly,   // writing to a loading archive
    WriteOnly,  // reading from a storing archive
    TooDeep,    // objects nested deeper than the reader allows
    Generic,
  };
  ArchiveError(Cause cause, const std::string& detail, std::size_t offset);
  Cause cause() const { return cause_; }
  std::size_t offset() const { return offset_; }

 private:
  Cause cause_;
  std::size_t offset_;
};

class Archive {
 public:
  enum class Mode { Load, Store };

  // A storing archive.
  Archive();
  // A loading archive over bytes; classes finds the classes of new objects (may be null when
  // the bytes hold no objects).
  explicit Archive(std::string bytes, const ArchiveClassLookup* classes = nullptr);

  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive();

  bool IsLoading() const { return mode_ == Mode::Load; }
  bool IsStoring() const { return mode_ == Mode::Store; }

  // Bytes written so far (storing) or the whole input (loading).
  const std::string& Bytes() const { return bytes_; }
  std::size_t Position() const { return IsLoading() ? pos_ : bytes_.size(); }
  std::size_t BytesLeft() const { return IsLoading() ? bytes_.size() - pos_ : 0; }

  // Primitive values, little-endian.
  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::int16_t ReadShort();  // word, sign-extended
  std::uint32_t ReadDword();
  std::int32_t ReadLong();  // dword as signed
  std::uint64_t ReadQword();
  float ReadFloat();
  double ReadDouble();
  std::string ReadBytes(std::size_t count);
  void Skip(std::size_t count);

  void WriteByte(std::uint8_t v);
  void WriteWord(std::uint16_t v);
  void WriteShort(std::int16_t v) { WriteWord(static_cast<std::uint16_t>(v)); }
  void WriteDword(std::uint32_t v);
  void WriteLong(std::int32_t v) { WriteDword(static_cast<std::uint32_t>(v)); }
  void WriteQword(std::uint64_t v);
  void WriteFloat(float v);
  void WriteDouble(double v);
  void WriteBytes(std::string_view bytes);

  // Count: a word, or 0xFFFF followed by a dword. minBytesEach is the least number of bytes
  // one counted item takes; a count whose items cannot fit in the bytes left is refused.
  std::uint32_t ReadCount(std::size_t minBytesEach = 1);
  void WriteCount(std::uint32_t count);

  // Length-prefixed string (byte, 0xFF + word, 0xFF 0xFFFF + dword, 0xFFFFFFFF + qword;
  // the word 0xFFFE marks 16-bit characters and is followed by the prefix again). The result
  // is UTF-8: 16-bit strings are converted; 8-bit strings that are not valid UTF-8 are taken
  // as Windows-1252. Strings are written as their 8-bit bytes.
  std::string ReadString();
  void WriteString(std::string_view text);

  // Count followed by that many strings.
  std::vector<std::string> ReadStringArray();
  void WriteStringArray(const std::vector<std::string>& strings);

  // Object reference. expected, when given, is the class the object must be or derive from
  // (by the declared bases); an object of another class is ArchiveError::Cause::BadClass.
  // A new object is created through its class's factory and reads its own record; the caller
  // owns it. A back-reference returns the object read before. Null for the null reference.
  ArchiveObject* ReadObject(const ArchiveClass* expected = nullptr);
  // True when the last ReadObject created its object (false for null and back-references).
  bool LastObjectWasNew() const { return lastWasNew_; }
  // Tells the reader that the caller refused a back-reference it was given and keeps no
  // pointer from it, so a half-read object that reference named can still be disposed of.
  void ReturnReference(const ArchiveObject* object);
  // Records that an owner (a list, a symbol, a group) took the object read by this archive.
  // False when an owner took it before: a second owner would free it twice. Objects that
  // this archive did not read are always accepted.
  bool Claim(const ArchiveObject* object);
  // True while the object's own record is being read: a reference to it from inside that record
  // names an owner of the reader.
  bool IsBeingRead(const ArchiveObject* object) const;
  // Writes a reference: the null tag, a back-reference, or (first time) the class record or
  // class tag followed by the object's record.
  void WriteObject(const ArchiveObject* object);

  // Object array: a count, then that many object references. Each object is handed to take
  // as soon as it is read (null references included), so the caller owns what was read even
  // when a later reference fails.
  void ReadObjectArray(const ArchiveClass* expected,
                       const std::function<void(ArchiveObject* object, bool isNew)>& take);
  void WriteObjectArray(const std::vector<const ArchiveObject*>& objects);
  // Keeps an object written through a stand-in (a record carrier) alive until the archive
  // goes, so no later object takes its address and is written as a back-reference to it.
  void KeepUntilDone(std::unique_ptr<ArchiveObject> object);

  // The schema stored with the class of the object whose record is being read (0xFFFFFFFF
  // outside ReadObject).
  std::uint32_t ObjectSchema() const { return objectSchema_; }

  // Deepest nesting of object records the reader accepts.
  static constexpr int kMaxDepth = 400;

 private:
  void NeedLoad() const;
  void NeedStore() const;
  void NeedBytes(std::size_t count, const char* what) const;
  [[noreturn]] void Fail(ArchiveError::Cause cause, const std::string& detail) const;
  std::uint64_t ReadStringLength(bool allowUnicodeMark, bool* wide);
  void WriteTag(std::uint32_t index, bool classTag);

  friend class ArchiveObject;
  void ObjectDestroyed(std::uint32_t index);

  struct LoadEntry {
    const ArchiveClass* cls = nullptr;  // class entry when object is null
    ArchiveObject* object = nullptr;
    bool destroyed = false;    // an object entry whose object no longer exists
    bool claimed = false;      // an owner took the object
    bool reading = false;      // the object's own record is being read
    std::uint32_t schema = 0;  // stored schema of a class entry
    int handedOut = 0;         // back-references returned to callers
  };

  Mode mode_;
  std::string bytes_;
  std::size_t pos_ = 0;
  const ArchiveClassLookup* classes_ = nullptr;
  std::vector<LoadEntry> loadTable_;  // index 0 is the null object
  std::unordered_map<const ArchiveObject*, std::uint32_t> storedObjects_;
  std::unordered_map<const ArchiveClass*, std::uint32_t> storedClasses_;
  std::uint32_t storeCount_ = 1;  // next index when storing; 0 is the null object
  std::uint32_t objectSchema_ = 0xFFFFFFFFu;
  int depth_ = 0;
  bool lastWasNew_ = false;
  std::vector<std::unique_ptr<ArchiveObject>> keptUntilDone_;
};

}  // namespace platform
