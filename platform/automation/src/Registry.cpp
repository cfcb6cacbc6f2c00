/*
 * Maps class and type library records to sections of a settings store and reads them back. A class
 * record sits under its class id, and a ProgID has a section of its own that points back to that
 * id, so a lookup by name takes two steps: ClassOf gives the id and Find reads the record.
 * Register and Unregister keep both directions in step and leave a ProgID alone when it points to
 * another class. Type libraries are kept apart from classes, one section per id and version.
 */
#include "platform/automation/Registry.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace platform::automation {
namespace {

constexpr std::string_view kLibraryKey = "InprocServer32";
constexpr std::string_view kProgIdKey = "ProgID";
constexpr std::string_view kTypeNameKey = "TypeName";
constexpr std::string_view kTypeLibKey = "TypeLib";
constexpr std::string_view kClassIdKey = "CLSID";
constexpr std::string_view kMiscStatusKey = "MiscStatus";

}  // namespace

std::string ClassRegistry::ClassSection(const Guid& clsid) {
  return "Classes\\CLSID\\" + clsid.ToString();
}

std::string ClassRegistry::ProgIdSection(std::string_view progId) {
  return "Classes\\" + std::string(progId);
}

// The version is part of the key, in decimal, so two versions of one library are separate records:
// major 1 and minor 2 give a section ending in "\1.2".
std::string ClassRegistry::TypeLibrarySection(const Guid& id, std::uint16_t majorVersion,
                                              std::uint16_t minorVersion) {
  return "Classes\\TypeLib\\" + id.ToString() + "\\" + std::to_string(majorVersion) + "." +
         std::to_string(minorVersion);
}

bool ClassRegistry::Register(const ClassRecord& record, std::string* error) {
  const std::string section = ClassSection(record.clsid);
  // A class registered again starts from a clean record, so no stale value or ProgID survives.
  // The old record goes and the new one comes in one write: another program reading the
  // registry meanwhile finds the class registered, before or after.
  std::vector<std::string> removed{section};
  // The old ProgID's section is dropped only while it still points here. If class A held "X.1" and
  // class B has since registered it, A's record still names "X.1" but ClassOf gives B, so B's
  // section stays.
  if (auto progId = settings_.Get(section, kProgIdKey); progId && !progId->empty())
    if (ClassOf(*progId) == record.clsid) removed.push_back(ProgIdSection(*progId));
  std::vector<Settings::Assignment> values{
      {section, std::string(kLibraryKey), record.libraryPath}};
  if (!record.typeName.empty())
    values.push_back({section, std::string(kTypeNameKey), record.typeName});
  if (record.typeLibrary)
    values.push_back({section, std::string(kTypeLibKey), record.typeLibrary->ToString()});
  if (record.miscStatus)
    values.push_back({section, std::string(kMiscStatusKey), std::to_string(*record.miscStatus)});
  // Both directions are written together: Unregister needs the ProgID in the class record to find
  // the other section, and ClassOf needs the class id in the ProgID's section.
  if (!record.progId.empty()) {
    values.push_back({section, std::string(kProgIdKey), record.progId});
    values.push_back(
        {ProgIdSection(record.progId), std::string(kClassIdKey), record.clsid.ToString()});
  }
  return settings_.ReplaceSections(removed, values, error);
}

bool ClassRegistry::Unregister(const Guid& clsid, std::string* error) {
  const std::string section = ClassSection(clsid);
  // The ProgID goes first because the class record is what names it. When that removal fails the
  // record stays, and a second attempt can still find the ProgID.
  if (auto progId = settings_.Get(section, kProgIdKey); progId && !progId->empty())
    if (ClassOf(*progId) == clsid && !settings_.RemoveSection(ProgIdSection(*progId), error))
      return false;
  return settings_.RemoveSection(section, error);
}

std::optional<ClassRecord> ClassRegistry::Find(const Guid& clsid) const {
  const std::string section = ClassSection(clsid);
  auto path = settings_.Get(section, kLibraryKey);
  // The library path decides whether a class counts as registered; without it the other values are
  // not read.
  if (!path) return std::nullopt;
  ClassRecord rec;
  rec.clsid = clsid;
  rec.libraryPath = *path;
  rec.progId = settings_.GetString(section, kProgIdKey);
  rec.typeName = settings_.GetString(section, kTypeNameKey);
  if (auto lib = settings_.Get(section, kTypeLibKey)) rec.typeLibrary = Guid::Parse(*lib);
  if (auto status = settings_.Get(section, kMiscStatusKey)) {
    // std::stoul throws on text with no leading number and on a value out of its range; either way
    // the rest of the record is still returned.
    try {
      rec.miscStatus = static_cast<std::uint32_t>(std::stoul(*status));
    } catch (const std::exception&) {
      // A record that is not a number records none.
    }
  }
  return rec;
}

std::optional<Guid> ClassRegistry::ClassOf(std::string_view progId) const {
  if (progId.empty()) return std::nullopt;
  auto text = settings_.Get(ProgIdSection(progId), kClassIdKey);
  if (!text) return std::nullopt;
  return Guid::Parse(*text);
}

bool ClassRegistry::RegisterTypeLibrary(const TypeLibraryRecord& record, std::string* error) {
  const std::string section =
      TypeLibrarySection(record.id, record.majorVersion, record.minorVersion);
  // Clearing first keeps an old help string or help file from outliving a new record that leaves
  // them empty.
  if (!settings_.RemoveSection(section, error)) return false;
  if (!settings_.SetString(section, "Path", record.path, error)) return false;
  if (!record.helpString.empty() &&
      !settings_.SetString(section, "HelpString", record.helpString, error))
    return false;
  if (!record.helpFile.empty() && !settings_.SetString(section, "HelpFile", record.helpFile, error))
    return false;
  return true;
}

bool ClassRegistry::UnregisterTypeLibrary(const Guid& id, std::uint16_t majorVersion,
                                          std::uint16_t minorVersion, std::string* error) {
  return settings_.RemoveSection(TypeLibrarySection(id, majorVersion, minorVersion), error);
}

std::optional<TypeLibraryRecord> ClassRegistry::FindTypeLibrary(const Guid& id,
                                                                std::uint16_t majorVersion,
                                                                std::uint16_t minorVersion) const {
  const std::string section = TypeLibrarySection(id, majorVersion, minorVersion);
  auto path = settings_.Get(section, "Path");
  if (!path) return std::nullopt;
  return TypeLibraryRecord{id,
                           majorVersion,
                           minorVersion,
                           *path,
                           settings_.GetString(section, "HelpString"),
                           settings_.GetString(section, "HelpFile")};
}

}  // namespace platform::automation
