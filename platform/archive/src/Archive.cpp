/*
 * Turns values and object graphs into bytes and back over one string: storing appends at the end,
 * loading moves pos_ forward. Larger values are built from the byte, word and dword methods, with
 * direction and length checks in NeedStore and NeedBytes. Classes and objects share one run of
 * indexes, counted by the size of loadTable_ on reading and by storeCount_ on writing; both sides
 * must number them in the same order, or references name the wrong entry. ReadObject and
 * WriteObject recurse through Serialize, and a loaded object keeps its table index for ownership
 * and destruction.
 */
#include "platform/Archive.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint16_t kNullTag = 0;
// Has the shape of a class tag for index 0x7FFF, but WriteTag uses the dword form from that index
// on, so the word stays unambiguous.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
// As a word, says that a dword tag follows; as a number, it is the first index that no longer fits
// the word form.
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::size_t kMaxClassName = 64;  // names must be shorter than this

// Windows-1252 code points of 0x80-0x9F; 0 marks the five unassigned bytes, kept as U+FFFD.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Appends one code point in one to four bytes: U+20AC takes the third branch and gives E2 82 AC.
// Surrogates are not tested here, so callers replace them first.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Strict check that decides whether ReadString keeps 8-bit text as it is or converts it. Empty and
// pure ASCII text pass.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the position of the last continuation byte, so a lone C2 at the end (0 + 1 >=
    // 1) fails before s is read past its end.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for zero, as well as surrogates and values past the
    // Unicode range.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else if (c < 0xA0) {
      const char16_t u = kCp1252High[c - 0x80];
      AppendUtf8(out, u ? u : 0xFFFD);
    } else {
      // From 0xA0 up a Windows-1252 byte equals its code point, so B5 becomes C2 B5.
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace

// Compares addresses, not names, so each class needs a single ArchiveClass object, and the base
// chain must end in null for the loop to stop.
bool ArchiveClass::IsDerivedFrom(const ArchiveClass& other) const {
  for (const ArchiveClass* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

void ArchiveObject::Serialize(Archive&) {}

// loadedBy_ is null for an object that no archive read, and again once its archive is gone.
ArchiveObject::~ArchiveObject() {
  if (loadedBy_) loadedBy_->ObjectDestroyed(loadIndex_);
}

ArchiveError::ArchiveError(Cause cause, const std::string& detail, std::size_t offset)
    : std::runtime_error(detail + " (at byte " + std::to_string(offset) + ")"),
      cause_(cause),
      offset_(offset) {}

Archive::Archive() : mode_(Mode::Store) {}

// Loaded objects may outlive the archive, so their link to it is cut here; otherwise their
// destructors would call into a destroyed archive.
Archive::~Archive() {
  for (LoadEntry& entry : loadTable_)
    if (entry.object) entry.object->loadedBy_ = nullptr;
}

void Archive::KeepUntilDone(std::unique_ptr<ArchiveObject> object) {
  if (object) keptUntilDone_.push_back(std::move(object));
}

// The entry is marked and not erased, because removing it would shift the index of everything read
// later.
void Archive::ObjectDestroyed(std::uint32_t index) {
  if (index >= loadTable_.size()) return;
  loadTable_[index].object = nullptr;
  loadTable_[index].destroyed = true;
}

bool Archive::Claim(const ArchiveObject* object) {
  // loadIndex_ has meaning only in the table of the archive that read the object, so loadedBy_ is
  // compared before the index is used.
  if (!object || object->loadedBy_ != this || object->loadIndex_ >= loadTable_.size()) return true;
  LoadEntry& entry = loadTable_[object->loadIndex_];
  if (entry.claimed) return false;
  entry.claimed = true;
  return true;
}

bool Archive::IsBeingRead(const ArchiveObject* object) const {
  if (!object || object->loadedBy_ != this || object->loadIndex_ >= loadTable_.size()) return false;
  return loadTable_[object->loadIndex_].reading;
}

void Archive::ReturnReference(const ArchiveObject* object) {
  if (!object || object->loadedBy_ != this || object->loadIndex_ >= loadTable_.size()) return;
  LoadEntry& entry = loadTable_[object->loadIndex_];
  // Undoes one count made by ReadObject. At zero, a failed read may dispose of the object.
  if (entry.handedOut > 0) --entry.handedOut;
}

Archive::Archive(std::string bytes, const ArchiveClassLookup* classes)
    : mode_(Mode::Load), bytes_(std::move(bytes)), classes_(classes) {
  // With slot 0 taken, the first class record gets index 1 and its object index 2, as storeCount_
  // numbers them when writing.
  loadTable_.emplace_back();  // index 0: the null object
}

// Reports the current position, which lies after the bytes already consumed. Callers that want the
// start of an item save it beforehand and throw directly.
void Archive::Fail(ArchiveError::Cause cause, const std::string& detail) const {
  throw ArchiveError(cause, detail, Position());
}

void Archive::NeedLoad() const {
  if (!IsLoading()) Fail(ArchiveError::Cause::WriteOnly, "archive is storing, cannot read");
}

void Archive::NeedStore() const {
  if (!IsStoring()) Fail(ArchiveError::Cause::ReadOnly, "archive is loading, cannot write");
}

void Archive::NeedBytes(std::size_t count, const char* what) const {
  // Must come first: BytesLeft is 0 for a storing archive, so the length test would report
  // EndOfFile instead of WriteOnly.
  NeedLoad();
  // Comparing with the bytes left, not adding count to pos_, keeps a huge count from wrapping
  // around.
  if (count > BytesLeft())
    Fail(ArchiveError::Cause::EndOfFile, std::string("unexpected end of archive reading ") + what);
}

std::uint8_t Archive::ReadByte() {
  NeedBytes(1, "a byte");
  return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::uint16_t Archive::ReadWord() {
  NeedBytes(2, "a word");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 2;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int16_t Archive::ReadShort() { return static_cast<std::int16_t>(ReadWord()); }

std::uint32_t Archive::ReadDword() {
  NeedBytes(4, "a dword");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 4;
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t Archive::ReadLong() { return static_cast<std::int32_t>(ReadDword()); }

std::uint64_t Archive::ReadQword() {
  // Checks all eight bytes at once, so a short input fails before pos_ moves past the first half.
  NeedBytes(8, "a qword");
  const std::uint64_t lo = ReadDword();
  const std::uint64_t hi = ReadDword();
  return lo | (hi << 32);
}

float Archive::ReadFloat() {
  NeedBytes(4, "a float");
  const std::uint32_t bits = ReadDword();
  float v;
  // Copies the bit pattern; a cast of the value would convert the number instead.
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

double Archive::ReadDouble() {
  NeedBytes(8, "a double");
  const std::uint64_t bits = ReadQword();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string Archive::ReadBytes(std::size_t count) {
  NeedBytes(count, "bytes");
  std::string out = bytes_.substr(pos_, count);
  pos_ += count;
  return out;
}

void Archive::Skip(std::size_t count) {
  NeedBytes(count, "skipped bytes");
  pos_ += count;
}

void Archive::WriteByte(std::uint8_t v) {
  NeedStore();
  bytes_ += static_cast<char>(v);
}

void Archive::WriteWord(std::uint16_t v) {
  NeedStore();
  bytes_ += static_cast<char>(v & 0xFF);
  bytes_ += static_cast<char>(v >> 8);
}

void Archive::WriteDword(std::uint32_t v) {
  NeedStore();
  // Shifting puts the low byte first whatever the byte order of the host.
  for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Archive::WriteQword(std::uint64_t v) {
  // The low half goes first, and its direction check runs before anything is appended.
  WriteDword(static_cast<std::uint32_t>(v));
  WriteDword(static_cast<std::uint32_t>(v >> 32));
}

void Archive::WriteFloat(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  WriteDword(bits);
}

void Archive::WriteDouble(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  WriteQword(bits);
}

void Archive::WriteBytes(std::string_view bytes) {
  NeedStore();
  bytes_.append(bytes);
}

std::uint32_t Archive::ReadCount(std::size_t minBytesEach) {
  const std::size_t at = Position();
  std::uint32_t count = ReadWord();
  if (count == 0xFFFF) count = ReadDword();
  // Dividing the bytes left avoids an overflow that multiplying count could cause. With two bytes
  // left and minBytesEach 1, a count of 3 is refused; passing 0 turns the test off.
  if (minBytesEach > 0 && count > BytesLeft() / minBytesEach)
    throw ArchiveError(ArchiveError::Cause::EndOfFile,
                       "count " + std::to_string(count) + " exceeds the bytes left", at);
  return count;
}

void Archive::WriteCount(std::uint32_t count) {
  // 0xFFFF itself must take the long form, since as a word it announces the dword.
  if (count < 0xFFFF) {
    WriteWord(static_cast<std::uint16_t>(count));
  } else {
    WriteWord(0xFFFF);
    WriteDword(count);
  }
}

// Each width filled with ones passes on to the next wider one: FF, FF FF, 03 00 00 00 gives 3.
// wide is written only when the 16-bit mark is found, so the caller sets it to false first.
std::uint64_t Archive::ReadStringLength(bool allowUnicodeMark, bool* wide) {
  const std::uint8_t b = ReadByte();
  if (b < 0xFF) return b;
  const std::uint16_t w = ReadWord();
  if (w == 0xFFFE && allowUnicodeMark) {
    *wide = true;
    // The mark is allowed once; after it, a word of 0xFFFE is an ordinary length of 65534.
    return ReadStringLength(false, wide);
  }
  if (w < 0xFFFF) return w;
  const std::uint32_t d = ReadDword();
  if (d < 0xFFFFFFFFu) return d;
  const std::uint64_t q = ReadQword();
  // Holding the length to 32 bits also keeps the doubling in ReadString from overflowing.
  if (q >> 32) Fail(ArchiveError::Cause::Generic, "string length too large");
  return q;
}

std::string Archive::ReadString() {
  NeedLoad();
  const std::size_t at = Position();
  bool wide = false;
  const std::uint64_t length = ReadStringLength(true, &wide);
  // For 16-bit text the prefix counts units, not bytes, so three units need six bytes.
  const std::uint64_t byteLength = wide ? length * 2 : length;
  if (byteLength > BytesLeft())
    throw ArchiveError(ArchiveError::Cause::EndOfFile,
                       "string length " + std::to_string(length) + " exceeds the bytes left", at);
  if (!wide) {
    std::string raw = ReadBytes(static_cast<std::size_t>(length));
    return IsValidUtf8(raw) ? raw : Cp1252ToUtf8(raw);
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (std::uint64_t i = 0; i < length; ++i) {
    char32_t u = ReadWord();
    // The i + 1 test keeps a high surrogate in last place from taking its partner out of the data
    // after the string.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < length) {
      const std::size_t save = pos_;
      const char32_t lo = ReadWord();
      if (lo >= 0xDC00 && lo < 0xE000) {
        // Joins ten bits from each half: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      } else {
        // The second unit was no low surrogate, so it is put back and read as a character of its
        // own in the next round.
        pos_ = save;
        u = 0xFFFD;
      }
    } else if (u >= 0xD800 && u < 0xE000) {
      u = 0xFFFD;
    }
    AppendUtf8(out, u);
  }
  return out;
}

void Archive::WriteString(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 0xFF) {
    WriteByte(static_cast<std::uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteByte(0xFF);
    WriteWord(static_cast<std::uint16_t>(n));
  } else if (n < 0xFFFFFFFFu) {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteDword(static_cast<std::uint32_t>(n));
  } else {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteDword(0xFFFFFFFFu);
    WriteQword(n);
  }
  WriteBytes(text);
}

std::vector<std::string> Archive::ReadStringArray() {
  // Even an empty string takes its length byte, so the count is bounded by the bytes left and the
  // reserve below stays in proportion to the input.
  const std::uint32_t count = ReadCount(1);
  std::vector<std::string> out;
  out.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) out.push_back(ReadString());
  return out;
}

void Archive::WriteStringArray(const std::vector<std::string>& strings) {
  WriteCount(static_cast<std::uint32_t>(strings.size()));
  for (const auto& s : strings) WriteString(s);
}

ArchiveObject* Archive::ReadObject(const ArchiveClass* expected) {
  NeedLoad();
  lastWasNew_ = false;
  const std::size_t at = Position();
  const std::uint16_t word = ReadWord();
  std::uint32_t tag;
  if (word == kBigObjectTag) {
    tag = ReadDword();
  } else {
    // Moves the class bit from bit 15 to bit 31, so word and dword tags look alike from here on:
    // 0x8001 becomes 0x80000001.
    tag = (static_cast<std::uint32_t>(word & kClassTag) << 16) | (word & ~kClassTag & 0xFFFF);
  }

  if (!(tag & kBigClassTag)) {
    // Null or back-reference.
    if (tag >= loadTable_.size())
      throw ArchiveError(ArchiveError::Cause::BadIndex,
                         "object reference " + std::to_string(tag) + " not read yet", at);
    LoadEntry& entry = loadTable_[tag];
    if (tag == kNullTag) return nullptr;
    // Tested before the null object check, because a discarded object also has a null pointer and
    // would be reported as a class.
    if (entry.destroyed)
      throw ArchiveError(ArchiveError::Cause::BadIndex,
                         "object reference " + std::to_string(tag) + " names a discarded object",
                         at);
    if (!entry.object)
      throw ArchiveError(ArchiveError::Cause::BadClass,
                         "object reference " + std::to_string(tag) + " names a class", at);
    if (expected && !entry.object->GetRuntimeClass().IsDerivedFrom(*expected))
      throw ArchiveError(ArchiveError::Cause::BadClass,
                         "object of class " + entry.object->GetRuntimeClass().name + " where " +
                             expected->name + " was expected",
                         at);
    // Remembers that a pointer went out, so that a failing read further up does not delete the
    // object under its holder.
    ++entry.handedOut;
    return entry.object;
  }

  const ArchiveClass* cls = nullptr;
  std::uint32_t schema = 0;
  // Tests the word and not the tag: a dword class tag for index 0x7FFF has the same tag value as
  // the new-class word.
  if (word == kNewClassTag) {
    schema = ReadWord();
    const std::uint16_t nameLength = ReadWord();
    if (nameLength >= kMaxClassName)
      Fail(ArchiveError::Cause::BadClass,
           "class name of " + std::to_string(nameLength) + " characters");
    const std::string name = ReadBytes(nameLength);
    cls = classes_ ? classes_->FindClass(name) : nullptr;
    if (!cls) Fail(ArchiveError::Cause::BadClass, "unknown class \"" + name + "\"");
    if (!cls->versionable && schema != cls->schema)
      Fail(ArchiveError::Cause::BadSchema, "class " + name + " stored with schema " +
                                               std::to_string(schema) + ", expected " +
                                               std::to_string(cls->schema));
    LoadEntry entry;
    entry.cls = cls;
    entry.schema = schema;
    // The class takes its index before its object does, matching the order in WriteObject.
    loadTable_.push_back(entry);
  } else {
    const std::uint32_t index = tag & ~kBigClassTag;
    if (index == 0 || index >= loadTable_.size())
      throw ArchiveError(ArchiveError::Cause::BadIndex,
                         "class reference " + std::to_string(index) + " not read yet", at);
    const LoadEntry& entry = loadTable_[index];
    if (entry.object || !entry.cls)
      throw ArchiveError(ArchiveError::Cause::BadClass,
                         "class reference " + std::to_string(index) + " names an object", at);
    cls = entry.cls;
    schema = entry.schema;
  }

  // Checked before the factory runs, so a refusal leaves no object to dispose of.
  if (expected && !cls->IsDerivedFrom(*expected))
    Fail(ArchiveError::Cause::BadClass,
         "object of class " + cls->name + " where " + expected->name + " was expected");
  if (!cls->create)
    Fail(ArchiveError::Cause::BadClass, "class " + cls->name + " cannot be created");
  // depth_ counts the records now being read, so 400 nested objects pass and the next one is
  // refused before it is created.
  if (depth_ >= kMaxDepth) Fail(ArchiveError::Cause::TooDeep, "objects nested too deeply");

  ArchiveObject* object = cls->create();
  const std::size_t index = loadTable_.size();
  LoadEntry entry;
  entry.object = object;
  // Entered before Serialize runs, so the record can refer back to its own object and nested
  // objects get later indexes.
  loadTable_.push_back(entry);
  object->loadedBy_ = this;
  object->loadIndex_ = static_cast<std::uint32_t>(index);

  const std::uint32_t savedSchema = objectSchema_;
  objectSchema_ = schema;
  ++depth_;
  // Goes through the index each time, since nested reads may grow the vector and move its entries.
  loadTable_[index].reading = true;
  try {
    object->Serialize(*this);
  } catch (...) {
    loadTable_[index].reading = false;
    --depth_;
    objectSchema_ = savedSchema;
    // Dispose of the half-read object unless someone below got a pointer to it.
    if (loadTable_[index].handedOut == 0) {
      loadTable_[index].cls = cls;
      // The default implementation deletes the object, whose destructor then marks this entry as
      // destroyed.
      object->DiscardAfterFailedRead();
    }
    throw;
  }
  loadTable_[index].reading = false;
  --depth_;
  // Gives the enclosing record its own schema back after a nested object was read.
  objectSchema_ = savedSchema;
  // Set last, because nested ReadObject calls inside Serialize change the flag.
  lastWasNew_ = true;
  return object;
}

void Archive::ReadObjectArray(const ArchiveClass* expected,
                              const std::function<void(ArchiveObject*, bool)>& take) {
  const std::uint32_t count = ReadCount(2);  // a reference takes at least a word
  for (std::uint32_t i = 0; i < count; ++i) {
    ArchiveObject* object = ReadObject(expected);
    take(object, lastWasNew_);
  }
}

void Archive::WriteObjectArray(const std::vector<const ArchiveObject*>& objects) {
  WriteCount(static_cast<std::uint32_t>(objects.size()));
  for (const ArchiveObject* object : objects) WriteObject(object);
}

void Archive::WriteTag(std::uint32_t index, bool classTag) {
  // Index 0x7FFE is the last to fit a word; 0x7FFF is written as the marker followed by a dword.
  if (index < kBigObjectTag) {
    WriteWord(static_cast<std::uint16_t>(index | (classTag ? kClassTag : 0)));
  } else {
    WriteWord(kBigObjectTag);
    WriteDword(index | (classTag ? kBigClassTag : 0));
  }
}

void Archive::WriteObject(const ArchiveObject* object) {
  NeedStore();
  if (!object) {
    WriteWord(kNullTag);
    return;
  }
  // Objects are known by address, so a written object must not be freed and its address reused
  // while the archive is still storing.
  if (auto it = storedObjects_.find(object); it != storedObjects_.end()) {
    WriteTag(it->second, false);
    return;
  }
  const ArchiveClass& cls = object->GetRuntimeClass();
  if (auto it = storedClasses_.find(&cls); it != storedClasses_.end()) {
    WriteTag(it->second, true);
  } else {
    // Checked before the record is begun, so a refused name leaves no partial class record in the
    // bytes.
    if (cls.name.size() >= kMaxClassName)
      Fail(ArchiveError::Cause::BadClass, "class name too long: " + cls.name);
    WriteWord(kNewClassTag);
    WriteWord(cls.schema);
    WriteWord(static_cast<std::uint16_t>(cls.name.size()));
    WriteBytes(cls.name);
    storedClasses_[&cls] = storeCount_++;
  }
  // Numbered before its record is written, so a cycle ends in a back-reference instead of endless
  // recursion.
  storedObjects_[object] = storeCount_++;
  // Records are written through the same Serialize that reads them.
  const_cast<ArchiveObject*>(object)->Serialize(*this);
}

}  // namespace platform
