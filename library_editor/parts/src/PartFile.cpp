// The part file: a part definition's archive record by data version, its pins' records, the
// file written under the part files folder, and the extension record of the patch files.
#include "kettrin/PartFile.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/PartDefinition.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/ClassRegistry.h"

namespace kettrin {

using skemora::CMiniPartPin;
using skemora::CPartPin;
using skemora::CPartTemplate;

namespace {

// Each "Above" limit is exclusive: with 4, a version 5 record has the symbol and model names and a
// version 4 record does not. The numbers describe records already written, so changing one makes
// those unreadable.
constexpr int kNamesAbove = 4;
constexpr int kPinsAbove = 5;
constexpr int kPadsAbove = 16;
constexpr int kBitAbove = 17;
constexpr int kPackageAbove = 20;
constexpr int kPrefixAbove = 54;
constexpr int kCategoryPathAbove = 73;
constexpr int kPinNamesAbove = 89;
constexpr int kFamilyAbove = 94;
// This limit is inclusive: version 140 still has the counterpart model as an object, and 141 has
// only its name.
constexpr int kBehaviorTailUpTo = 140;

// The version left by the part record loaded last, since SerializePart puts it into the context.
// Pin records and the tail have no version of their own and rely on it.
int LoadVersion() { return KettrinContext::Get().archiveFormatVersion; }

[[noreturn]] void BrokenRecord(platform::Archive& ar, const std::string& what) {
  throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile, what, ar.Position());
}

// A count whose items (each at least the given bytes) fit in what the archive still holds.
std::size_t FittingCount(platform::Archive& ar, std::int64_t count, std::size_t itemBytes, const char* what) {
  // Three entries of at least two bytes need six bytes left; with five this throws before anything
  // is read. The sign is tested first because the product is formed from an unsigned value.
  if (count < 0 || static_cast<std::uint64_t>(count) * itemBytes > ar.BytesLeft())
    BrokenRecord(ar, std::string(what) + " count " + std::to_string(count) + " beyond the bytes left");
  return static_cast<std::size_t>(count);
}

// The version has to be the one of the part record around the pin, as nothing in the pin record
// tells its layout. Fields that an older version lacks keep the values the pin already had.
void SerializePinRecord(CPartPin& pin, platform::Archive& ar, int version) {
  if (ar.IsStoring()) {
    ar.WriteLong(pin.GetListIndex());
    ar.WriteLong(pin.m_legacyNumber1);
    ar.WriteString(pin.m_symbolPinName);
    ar.WriteString(pin.m_modelPinName);
    ar.WriteShort(pin.m_active);
    if (version > kPadsAbove) ar.WriteString(pin.m_packagePins);
    if (version > kBitAbove) ar.WriteLong(pin.m_bitNumber);
    if (version > kPinNamesAbove) {
      ar.WriteString(pin.m_type);
      ar.WriteString(pin.m_group);
      ar.WriteString(pin.m_name);
    }
    return;
  }
  pin.SetListIndex(ar.ReadLong());
  pin.m_legacyNumber1 = ar.ReadLong();
  pin.m_symbolPinName = ar.ReadString();
  pin.m_modelPinName = ar.ReadString();
  pin.m_active = ar.ReadShort();
  if (version > kPadsAbove) pin.m_packagePins = ar.ReadString();
  if (version > kBitAbove) pin.m_bitNumber = ar.ReadLong();
  if (version > kPinNamesAbove) {
    pin.m_type = ar.ReadString();
    pin.m_group = ar.ReadString();
    pin.m_name = ar.ReadString();
  }
}

// The part pin through an object reference: owns what it reads, points at what it writes.
class PartPinRecord final : public platform::ArchiveObject {
 public:
  // Defined after PartPinArchiveClass, because that function needs the complete class for its
  // Create and this one needs that function.
  const platform::ArchiveClass& GetRuntimeClass() const override;
  void Serialize(platform::Archive& ar) override {
    CPartPin* target = written ? written : owned.get();
    // When storing, the version is the one SerializePart set on this record; when loading, it is
    // the one just read from the part.
    if (target) SerializePinRecord(*target, ar, ar.IsStoring() ? storeVersion : LoadVersion());
  }
  static platform::ArchiveObject* Create() {
    auto* record = new PartPinRecord;
    record->owned = std::make_unique<CPartPin>();
    return record;
  }
  std::unique_ptr<CPartPin> owned;
  CPartPin* written = nullptr;
  int storeVersion = kArchiveStoreVersion;
};

const platform::ArchiveClass& PartPinArchiveClass() {
  static const platform::ArchiveClass& cls =
      KettrinArchiveClasses::Instance().Register("CPartPin", nullptr, 1, true, &PartPinRecord::Create);
  return cls;
}
const platform::ArchiveClass& PartPinRecord::GetRuntimeClass() const { return PartPinArchiveClass(); }

// A sub-part through an object reference (the part file form).
class PartRecord final : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override;
  void Serialize(platform::Archive& ar) override {
    CPartTemplate* target = written ? written : owned.get();
    // The version counts only for storing; on load, SerializePart reads the sub-part's version
    // from its own record.
    if (target) SerializePart(*target, ar, storeVersion);
  }
  static platform::ArchiveObject* Create() {
    auto* record = new PartRecord;
    record->owned = std::make_unique<CPartTemplate>();
    return record;
  }
  std::unique_ptr<CPartTemplate> owned;
  CPartTemplate* written = nullptr;
  // StoreTail and WritePartList leave this default in place, so their parts are written in the
  // current store version.
  int storeVersion = kArchiveStoreVersion;
};

const platform::ArchiveClass& PartArchiveClass() {
  static const platform::ArchiveClass& cls =
      KettrinArchiveClasses::Instance().Register("CPartTemplate", nullptr, 1, true, &PartRecord::Create);
  return cls;
}
const platform::ArchiveClass& PartRecord::GetRuntimeClass() const { return PartArchiveClass(); }

// A storing archive tells objects apart by address: one record object per written object,
// kept, so no address is reused while an archive may still name it.
template <class Record, class Object>
Record& RecordFor(Object* object) {
  // The records stay until the program ends, and a later object at the same address gets the same
  // one. Callers must set its written pointer, and for pins its version, before each use.
  static std::unordered_map<const Object*, std::unique_ptr<Record>> records;
  std::unique_ptr<Record>& record = records[object];
  if (!record) record = std::make_unique<Record>();
  return *record;
}

// The category path written: the category's name and each parent's up to the root.
std::string CategoryPathOf(const CPartTemplate& part) {
  const std::string& category = part.category;
  // Only the text after the last colon is looked up: "A:B:C" gives "C", and a category without a
  // colon is used whole. The tree then supplies the full chain.
  const std::size_t colon = category.rfind(':');
  const std::string name = colon == std::string::npos ? category : category.substr(colon + 1);
  return ApplicationCategoryTree().GetCategoryChain(name);
}

// What a part file holds, read in full before the part takes it.
struct PartFields {
  std::int32_t listIndex = 0;
  std::string deviceName, category, description, manufacturer, keywords, symbolFile, modelFile;
  std::string symbolName, modelName, packageName, value, prefix, familyName;
  std::int32_t partsPerPackage = 0;
  // The pins are owned here until the end of the load, so an error halfway frees those already
  // read.
  std::vector<std::unique_ptr<CPartPin>> pins;
};

void WriteMap(platform::Archive& ar, const std::map<std::string, std::string>& map) {
  ar.WriteShort(static_cast<std::int16_t>(map.size()));
  for (const auto& [key, value] : map) {
    ar.WriteString(key);
    ar.WriteString(value);
  }
}

std::map<std::string, std::string> ReadMap(platform::Archive& ar) {
  // The count is stored in 16 bits and read back as unsigned: 40000 entries are written as the
  // short -25536 and come back as 40000. Each entry is two strings of at least one byte, hence the
  // 2.
  const std::size_t count = FittingCount(ar, static_cast<std::uint16_t>(ar.ReadShort()), 2, "pin map");
  std::map<std::string, std::string> map;
  for (std::size_t i = 0; i < count; ++i) {
    // Read in a statement of its own: within a single assignment C++17 evaluates the right side
    // first, which would swap key and value.
    std::string key = ar.ReadString();
    map[key] = ar.ReadString();
  }
  return map;
}

}  // namespace

const platform::ArchiveClassLookup& PartFileClasses() {
  // The library editor's classes first; a model object of an old extension record is one of
  // the schematic control's.
  class Both final : public platform::ArchiveClassLookup {
   public:
    const platform::ArchiveClass* FindClass(std::string_view name) const override {
      // The two calls register the classes if nothing has done so yet. Without them, a lookup
      // before the first pin or part was handled would not find these names.
      PartPinArchiveClass();
      PartArchiveClass();
      if (const platform::ArchiveClass* own = KettrinArchiveClasses::Instance().FindClass(name)) return own;
      return skemora::ClassRegistry::Instance().FindClass(name);
    }
  };
  static const Both both;
  return both;
}

// A record starts with its version, so storeVersion matters only when storing. Loading reads
// everything into PartFields and changes the part only at the end, so a broken record leaves the
// part as it was; the version in the context has changed by then. The order of the fields is the
// file format and must agree in both halves.
void SerializePart(CPartTemplate& part, platform::Archive& ar, int storeVersion) {
  if (ar.IsStoring()) {
    const int version = storeVersion;
    ar.WriteShort(static_cast<std::int16_t>(version));
    ar.WriteLong(part.GetListIndex());
    // These seven texts are in every version. The category goes out as its full chain, not as the
    // text the part holds.
    for (const std::string& text : {part.deviceName, CategoryPathOf(part), part.description, part.manufacturer,
                                    part.keywords, part.binaryText1, part.binaryText2})
      ar.WriteString(text);
    if (version > kNamesAbove) {
      ar.WriteString(part.symbolName);
      ar.WriteString(part.modelName);
    }
    if (version > kPinsAbove) {
      std::vector<const platform::ArchiveObject*> pins;
      for (skemora::CElementInList* e : part.partPins.Slots()) {
        // Empty slots are written as null objects. The load drops them, so the pins close up.
        if (!e) {
          pins.push_back(nullptr);
          continue;
        }
        auto* pin = static_cast<CPartPin*>(e);
        PartPinRecord& record = RecordFor<PartPinRecord>(pin);
        record.written = pin;
        record.storeVersion = version;
        pins.push_back(&record);
      }
      ar.WriteObjectArray(pins);
    }
    if (version > kPackageAbove) {
      ar.WriteString(part.packageName);
      ar.WriteLong(part.partsPerPackage);
      ar.WriteString(part.value);
      // A zero long belongs to the format here; the load reads it and throws it away.
      ar.WriteLong(0);
    }
    if (version > kPrefixAbove) ar.WriteString(part.refRoot);
    if (version > kFamilyAbove) ar.WriteString(part.familyName);
    return;
  }
  const int version = static_cast<std::uint16_t>(ar.ReadShort());
  // Must be set before the pins are read, because PartPinRecord takes its version from the
  // context. It also stays set afterwards for LoadTail and the package records.
  KettrinContext::Get().archiveFormatVersion = static_cast<std::uint16_t>(version);
  PartFields f;
  f.listIndex = ar.ReadLong();
  for (std::string* text : {&f.deviceName, &f.category, &f.description, &f.manufacturer, &f.keywords,
                            &f.symbolFile, &f.modelFile})
    *text = ar.ReadString();
  if (version > kNamesAbove) {
    f.symbolName = ar.ReadString();
    f.modelName = ar.ReadString();
  }
  if (version > kPinsAbove) {
    ar.ReadObjectArray(&PartPinArchiveClass(), [&](platform::ArchiveObject* object, bool isNew) {
      if (!object) return;
      auto* record = dynamic_cast<PartPinRecord*>(object);
      // A foreign object, or a reference to a pin already read, adds no pin and does not end the
      // load.
      if (!record || !isNew) {
        ar.ReturnReference(object);
        return;
      }
      f.pins.push_back(std::move(record->owned));
      delete record;
    });
  }
  if (version > kPackageAbove) {
    f.packageName = ar.ReadString();
    f.partsPerPackage = ar.ReadLong();
    f.value = ar.ReadString();
    ar.ReadLong();
  }
  if (version > kPrefixAbove) f.prefix = ar.ReadString();
  if (version > kFamilyAbove) f.familyName = ar.ReadString();

  // The whole record was read: the part takes it.
  part.SetListIndex(f.listIndex);
  part.deviceName = f.deviceName;
  part.category = f.category;
  part.description = f.description;
  part.manufacturer = f.manufacturer;
  part.keywords = f.keywords;
  part.binaryText1 = f.symbolFile;
  part.binaryText2 = f.modelFile;
  // The same version tests as in the reading: a field the record did not have leaves the part's
  // value alone instead of emptying it.
  if (version > kNamesAbove) {
    part.symbolName = f.symbolName;
    part.modelName = f.modelName;
  }
  if (version > kPinsAbove) {
    // A record with a pin list replaces all the part's pins, even when that list is empty.
    part.partPins.DeleteAll();
    for (std::unique_ptr<CPartPin>& pin : f.pins) {
      pin->m_template = &part;
      pin->Retain();
      CPartPin* kept = pin.release();
      // The index read from the file gives way to the position Add returns, since dropped nulls
      // may have moved the pins.
      kept->SetListIndex(part.partPins.Add(kept));
    }
  }
  if (version > kPackageAbove) {
    part.packageName = f.packageName;
    part.partsPerPackage = f.partsPerPackage;
    part.value = f.value;
  }
  if (version > kPrefixAbove) part.refRoot = f.prefix;
  if (version > kFamilyAbove) part.familyName = f.familyName;
  if (version > kCategoryPathAbove) ResolveCategoryChain(part.category);
  // These two work on the part's pins, so they come after the new pins are in place. They run for
  // every version, also for records without a pin list.
  AssignPinTypes(part, true);
  NormalizePinNames(part);
}

// Chooses a path by the edit mode, builds the record in memory and writes it, falling back on the
// part's earlier file. On success partFilePath names the file that was really written.
bool StoreToFile(CPartTemplate& part, int editMode) {
  std::string name = part.deviceName;
  std::string path = GetPartFilePath(name);
  std::error_code code;
  if (editMode == kEditFileCopy && !part.partFilePath.empty()) {
    // The file copies' walk gave the path.
    path = ClaimFileCopyPath(part.partFilePath, kPartFileInUse);
  } else if (editMode == 2) {
    // Answering "no" to overwriting adds an underscore and tries again: "LM", then "LM_", then
    // "LM__". "Yes" keeps the path and overwrites. Only the file's name changes; the part's
    // deviceName stays.
    for (;;) {
      path = GetPartFilePath(name);
      if (!std::filesystem::exists(path, code)) break;
      if (platform::ShowMessage(kPartFileInUse, "Alert", platform::Buttons::YesNo) == platform::Answer::Yes)
        break;
      name += "_";
    }
  } else if (editMode == 1 && !std::filesystem::exists(path, code)) {
    // Only a notice that no file of this name exists; the part is still written to the new path.
    platform::Alert(kPartTitleChanged);
  }
  // The model's file path is itself a field of the record, so it has to be filled in before
  // SerializePart runs. A path the part already has is kept.
  if (CBehavior* model = part.GetBehavior(); model && part.binaryText2.empty())
    part.binaryText2 = model->modelFilePath;
  platform::Archive ar;
  // The whole record is built before a file is touched, so an error while serializing leaves the
  // file on disk as it was.
  SerializePart(part, ar);
  // The list holds copies of both paths, so assigning partFilePath inside the loop does not
  // disturb it. A folder that cannot be made shows up as a failed write, and the next path is
  // tried.
  for (const std::string& candidate : {path, part.partFilePath}) {
    if (candidate.empty()) continue;
    std::filesystem::create_directories(std::filesystem::path(candidate).parent_path(), code);
    if (platform::AtomicWriteFile(candidate, ar.Bytes())) {
      part.partFilePath = candidate;
      return true;
    }
  }
  platform::Alert(platform::FormatC(kPartFileOpenFailedFormat, path.c_str()));
  return false;
}

// LoadTail reads these fields in the same order. Each sub-part is a complete part record with its
// own version, and an empty slot is written as null.
void StoreTail(CPartTemplate& part, platform::Archive& ar) {
  ar.WriteLong(part.isDevice);
  ar.WriteLong(part.firstSection);
  std::vector<const platform::ArchiveObject*> subParts;
  for (const std::unique_ptr<CPartTemplate>& sub : part.subParts) {
    if (!sub) {
      subParts.push_back(nullptr);
      continue;
    }
    PartRecord& record = RecordFor<PartRecord>(sub.get());
    record.written = sub.get();
    subParts.push_back(&record);
  }
  ar.WriteObjectArray(subParts);
  const std::string counterpart = part.GetAltBehavior() ? part.GetAltBehavior()->GetName() : std::string();
  ar.WriteString(counterpart);
  // Without a counterpart the record ends at the empty name; the two pin maps are left out, and
  // LoadTail must not look for them.
  if (counterpart.empty()) return;
  WriteMap(ar, part.analogToDigital);
  WriteMap(ar, part.digitalToAnalog);
}

// Null parts are written as null entries, so ReadPartList returns the list with the same
// positions. The parts stay the caller's.
void WritePartList(platform::Archive& ar, const std::vector<CPartTemplate*>& parts) {
  std::vector<const platform::ArchiveObject*> records;
  for (CPartTemplate* part : parts) {
    if (!part) {
      records.push_back(nullptr);
      continue;
    }
    PartRecord& record = RecordFor<PartRecord>(part);
    record.written = part;
    records.push_back(&record);
  }
  ar.WriteObjectArray(records);
}

// The returned parts belong to the caller, who must expect null entries. Until the whole list has
// been read they are held by unique_ptr, so a broken entry frees the parts before it.
std::vector<CPartTemplate*> ReadPartList(platform::Archive& ar) {
  std::vector<std::unique_ptr<CPartTemplate>> read;
  ar.ReadObjectArray(&PartArchiveClass(), [&](platform::ArchiveObject* object, bool isNew) {
    if (!object) {
      read.emplace_back();
      return;
    }
    auto* record = dynamic_cast<PartRecord*>(object);
    // Stricter than LoadTail, which skips such an entry: dropping one here would shift the parts
    // that follow.
    if (!record || !isNew) {
      ar.ReturnReference(object);
      BrokenRecord(ar, "a part list entry is not a new part");
    }
    read.push_back(std::move(record->owned));
    delete record;
  });
  std::vector<CPartTemplate*> parts;
  for (std::unique_ptr<CPartTemplate>& part : read) parts.push_back(part.release());
  return parts;
}

// Everything is read into locals before the part is changed, so an error in the middle leaves the
// part as it was.
void LoadTail(CPartTemplate& part, platform::Archive& ar) {
  const std::int32_t isDevice = ar.ReadLong();
  const std::int32_t firstSection = ar.ReadLong();
  std::vector<std::unique_ptr<CPartTemplate>> subParts;
  ar.ReadObjectArray(&PartArchiveClass(), [&](platform::ArchiveObject* object, bool isNew) {
    if (!object) return;
    auto* record = dynamic_cast<PartRecord*>(object);
    if (!record || !isNew) {
      ar.ReturnReference(object);
      return;
    }
    subParts.push_back(std::move(record->owned));
    delete record;
  });
  std::string counterpartName;
  CBehavior* counterpart = nullptr;
  // A model this record made is the record's until the part takes it: a later field that does
  // not read frees it.
  std::unique_ptr<CBehavior> madeCounterpart;
  if (LoadVersion() <= kBehaviorTailUpTo) {
    platform::ArchiveObject* object = ar.ReadObject();
    // Asked straight after the read, since the answer concerns the object read last.
    const bool made = ar.LastObjectWasNew();
    counterpart = dynamic_cast<CBehavior*>(object);
    // Any class may turn up here because ReadObject is given none to expect. An object that is no
    // model is deleted if this read made it, and handed back otherwise, before the record is
    // refused.
    if (object && !counterpart) {
      if (made)
        delete object;
      else
        ar.ReturnReference(object);
      BrokenRecord(ar, "the counterpart model is not a model");
    }
    if (made) madeCounterpart.reset(counterpart);
    if (counterpart) counterpartName = counterpart->GetName();
  } else {
    counterpartName = ar.ReadString();
  }
  std::map<std::string, std::string> toDigital, toAnalog;
  // An old record may hold a model with an empty name, and its maps still follow; in the newer
  // form an empty name means that there are none.
  if (!counterpartName.empty() || counterpart) {
    toDigital = ReadMap(ar);
    toAnalog = ReadMap(ar);
  }
  part.isDevice = isDevice;
  part.firstSection = firstSection;
  part.subParts = std::move(subParts);
  // In the newer form only the name is known here, so the part gets altModelName and its
  // counterpart model is not set.
  part.altModelName = counterpartName;
  if (counterpart) part.SetAltBehavior(counterpart);
  // The part's reference keeps it now.
  (void)madeCounterpart.release();
  part.analogToDigital = std::move(toDigital);
  part.digitalToAnalog = std::move(toAnalog);
}

}  // namespace kettrin
