#pragma once
// Class registration records in the registry settings (Settings::Registry() unless another
// file is given), laid out as the registry keeps them:
//
//   [Classes\CLSID\{9A05D3E6-2C71-4F8B-A46D-E3B19C7F5028}]
//   InprocServer32=/usr/lib/zantrax/libskemora_test.so
//   ProgID=SKEMORA_TEST.skemora_testCtrl.1
//   TypeName=skemora_test Control
//   TypeLib={3D7A51C2-8E04-4B6F-9A13-5C2E8F71B046}
//   MiscStatus=131473
//
//   [Classes\SKEMORA_TEST.skemora_testCtrl.1]
//   CLSID={9A05D3E6-2C71-4F8B-A46D-E3B19C7F5028}
//
//   [Classes\TypeLib\{3D7A51C2-8E04-4B6F-9A13-5C2E8F71B046}\1.0]
//   Path=/usr/lib/zantrax/libskemora_test.so
//   HelpString=...
//   HelpFile=Zantrax5.hlp
//
// Section and key names, ProgIDs among them, compare without regard to case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Settings.h"
#include "platform/automation/Variant.h"

namespace platform::automation {

struct ClassRecord {
  Guid clsid;
  std::string progId;  // may be empty
  std::string typeName;
  std::string libraryPath;
  std::optional<Guid> typeLibrary;
  // The control's status bits; none for a class that records none.
  std::optional<std::uint32_t> miscStatus;
};

struct TypeLibraryRecord {
  Guid id;
  std::uint16_t majorVersion = 1;
  std::uint16_t minorVersion = 0;
  std::string path;
  std::string helpString;
  std::string helpFile;
};

class ClassRegistry {
 public:
  ClassRegistry() : settings_(Settings::Registry()) {}
  explicit ClassRegistry(Settings settings) : settings_(std::move(settings)) {}

  const Settings& settings() const { return settings_; }

  // Writers answer false with a reason in error when the file could not be saved.
  bool Register(const ClassRecord& record, std::string* error = nullptr);
  // Removes the class's record, and its ProgID's record while that names this class.
  bool Unregister(const Guid& clsid, std::string* error = nullptr);
  std::optional<ClassRecord> Find(const Guid& clsid) const;
  // The class a ProgID names; nullopt when unknown or its record is not an identifier.
  std::optional<Guid> ClassOf(std::string_view progId) const;

  bool RegisterTypeLibrary(const TypeLibraryRecord& record, std::string* error = nullptr);
  bool UnregisterTypeLibrary(const Guid& id, std::uint16_t majorVersion, std::uint16_t minorVersion,
                             std::string* error = nullptr);
  std::optional<TypeLibraryRecord> FindTypeLibrary(const Guid& id, std::uint16_t majorVersion,
                                                   std::uint16_t minorVersion) const;

  static std::string ClassSection(const Guid& clsid);
  static std::string ProgIdSection(std::string_view progId);
  static std::string TypeLibrarySection(const Guid& id, std::uint16_t majorVersion,
                                        std::uint16_t minorVersion);

 private:
  Settings settings_;
};

}  // namespace platform::automation
