// The library editor's archive records of packages and aliases.
#include "kettrin/PackageArchive.h"

#include <string>
#include <unordered_map>

#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"

namespace kettrin {

using skemora::CPackage;
using skemora::CPackageAlias;

namespace {

// Asked anew for each record, because loading a part sets archiveFormatVersion to the version
// found in that part's record.
int RecordVersion() { return KettrinContext::Get().archiveFormatVersion; }

// A 32-bit count whose items (each at least one byte) fit in the bytes left.
std::int32_t ReadFittingCount(platform::Archive& ar, const char* what) {
  // Taken before the read, so the error gives the place of the count itself and not the byte after
  // it.
  const std::size_t at = ar.Position();
  const std::int32_t count = ar.ReadLong();
  // Checked before a caller reserves room or loops on the count: a count of 500 with 40 bytes left
  // throws here instead of allocating 500 entries first.
  if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft())
    throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                 std::string(what) + " count " + std::to_string(count) + " beyond the bytes left", at);
  return count;
}

// The alias through an object reference: owns what it reads, points at what it writes.
class AliasCarrier final : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override { return PackageAliasArchiveClass(); }
  void Serialize(platform::Archive& ar) override {
    // Kept carriers hold no alias between writes, hence the test; Create gives a loading carrier a
    // fresh one to fill.
    if (alias) SerializePackageAlias(*alias, ar, RecordVersion());
  }
  static platform::ArchiveObject* Create() {
    auto* carrier = new AliasCarrier;
    carrier->alias = std::make_shared<CPackageAlias>();
    return carrier;
  }
  std::shared_ptr<CPackageAlias> alias;
};

class PackageCarrier final : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override { return PackageArchiveClass(); }
  void Serialize(platform::Archive& ar) override {
    // The package to write wins over the owned one. A carrier made by Create has only the owned
    // package, and one from CarrierFor has only the written pointer.
    if (written || owned) SerializePackage(written ? *written : *owned, ar, RecordVersion());
  }
  static platform::ArchiveObject* Create() {
    auto* carrier = new PackageCarrier;
    carrier->owned = std::make_unique<CPackage>();
    return carrier;
  }
  std::unique_ptr<CPackage> owned;
  CPackage* written = nullptr;
};

// A storing archive tells objects apart by address, so each object written goes through a
// carrier of its own for as long as the object's address may be in use: one carrier per
// address, kept.
template <class Carrier, class Object>
Carrier& CarrierFor(Object* object) {
  // Entries are never erased, so a later object at the same address gets the earlier object's
  // carrier. The caller must therefore point the carrier at its object before each write.
  static std::unordered_map<const Object*, std::unique_ptr<Carrier>> carriers;
  std::unique_ptr<Carrier>& carrier = carriers[object];
  if (!carrier) carrier = std::make_unique<Carrier>();
  return *carrier;
}

}  // namespace

const platform::ArchiveClass& PackageArchiveClass() {
  // Registration happens once, at the first call; later calls return the same class record. The
  // Create function given here is what makes an empty carrier for a stored object to be read into.
  static const platform::ArchiveClass& cls =
      KettrinArchiveClasses::Instance().Register("CPackage", nullptr, 1, true, &PackageCarrier::Create);
  return cls;
}

const platform::ArchiveClass& PackageAliasArchiveClass() {
  static const platform::ArchiveClass& cls =
      KettrinArchiveClasses::Instance().Register("CPackageAlias", nullptr, 1, true, &AliasCarrier::Create);
  return cls;
}

// Both directions must keep the same field order and the same version test, since the record holds
// neither field names nor its own version. Loading below version 131 leaves m_isDefault as it was.
void SerializePackageAlias(CPackageAlias& alias, platform::Archive& ar, int version) {
  if (ar.IsStoring()) {
    ar.WriteString(alias.m_pcbLanguage);
    ar.WriteString(alias.m_pcbLibrary);
    ar.WriteString(alias.m_alias);
    ar.WriteLong(static_cast<std::int32_t>(alias.m_remapPins.size()));
    for (const std::string& pad : alias.m_remapPins) ar.WriteString(pad);
    if (version >= 131) ar.WriteShort(alias.m_isDefault ? 1 : 0);
    return;
  }
  alias.m_pcbLanguage = ar.ReadString();
  alias.m_pcbLibrary = ar.ReadString();
  alias.m_alias = ar.ReadString();
  const std::int32_t count = ReadFittingCount(ar, "pad");
  std::vector<std::string> pads;
  pads.reserve(count);
  for (std::int32_t i = 0; i < count; ++i) pads.push_back(ar.ReadString());
  alias.SetPadList(std::move(pads));
  if (version >= 131) alias.m_isDefault = ar.ReadShort() != 0;
}

// The record grows in two steps: below 78 it ends with two longs, at 78 it has the symbol name and
// pin count, and from 79 on the aliases follow. Each early return must match in both directions,
// or the next record would be read from the wrong byte.
void SerializePackage(CPackage& package, platform::Archive& ar, int version) {
  if (ar.IsStoring()) {
    ar.WriteLong(package.m_dbID);
    ar.WriteString(package.m_name);
    ar.WriteString(package.m_description);
    // Two zero longs stand where later versions hold the symbol name and pin count. The load reads
    // them only to move past them.
    if (version < 78) {
      ar.WriteLong(0);
      ar.WriteLong(0);
      return;
    }
    ar.WriteString(package.m_symbolName);
    ar.WriteShort(static_cast<std::int16_t>(package.m_nPins));
    if (version < 79) return;
    ar.WriteLong(static_cast<std::int32_t>(package.Aliases().size()));
    for (const auto& alias : package.Aliases()) {
      // A null alias still takes an entry, so the number of objects agrees with the count written
      // before them.
      if (!alias) {
        ar.WriteObject(nullptr);
        continue;
      }
      AliasCarrier& carrier = CarrierFor<AliasCarrier>(alias.get());
      carrier.alias = alias;
      ar.WriteObject(&carrier);
      // The carrier stays in the static map, so its reference is dropped here; otherwise the map
      // would keep the alias alive after its package has let it go.
      carrier.alias.reset();
    }
    return;
  }
  package.m_dbID = ar.ReadLong();
  package.m_name = ar.ReadString();
  package.m_description = ar.ReadString();
  // The record carries the drawing symbol by name only: no ID until a store looks it up.
  package.m_symbolID = -1;
  package.ClearAliases();
  // A record this old leaves the symbol name and pin count of the package as they were, while its
  // aliases have already been cleared.
  if (version < 78) {
    ar.ReadLong();
    ar.ReadLong();
    return;
  }
  package.m_symbolName = ar.ReadString();
  package.m_nPins = ar.ReadShort();
  if (version < 79) return;
  const std::int32_t count = ReadFittingCount(ar, "alias");
  for (std::int32_t i = 0; i < count; ++i) {
    platform::ArchiveObject* read = ar.ReadObject(&PackageAliasArchiveClass());
    // Null entries are dropped, so the package can end up with fewer aliases than the count says.
    if (!read) continue;
    auto* carrier = dynamic_cast<AliasCarrier*>(read);
    if (!carrier || !ar.LastObjectWasNew()) {
      ar.ReturnReference(read);
      // An alias written twice is copied: every package owns its aliases.
      if (carrier) package.AddAlias(std::make_shared<CPackageAlias>(*carrier->alias));
      continue;
    }
    package.AddAlias(carrier->alias);
    delete carrier;
  }
}

// A null package is stored as a null object, which ReadPackageObject gives back as a null pointer.
// The package stays the caller's.
void WritePackageObject(platform::Archive& ar, CPackage* package) {
  if (!package) {
    ar.WriteObject(nullptr);
    return;
  }
  PackageCarrier& carrier = CarrierFor<PackageCarrier>(package);
  carrier.written = package;
  ar.WriteObject(&carrier);
  // The carrier outlives this call and perhaps the package, so it must not go on pointing at it.
  carrier.written = nullptr;
}

std::unique_ptr<CPackage> ReadPackageObject(platform::Archive& ar) {
  platform::ArchiveObject* read = ar.ReadObject(&PackageArchiveClass());
  if (!read) return nullptr;
  auto* carrier = dynamic_cast<PackageCarrier*>(read);
  // The result has a single owner, so a second reference to a package already read is refused
  // instead of sharing or copying it.
  if (!carrier || !ar.LastObjectWasNew()) {
    ar.ReturnReference(read);
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass, "not a new package record", ar.Position());
  }
  // The package is moved out before the carrier is deleted, because the carrier would destroy it.
  std::unique_ptr<CPackage> package = std::move(carrier->owned);
  delete carrier;
  return package;
}

}  // namespace kettrin
