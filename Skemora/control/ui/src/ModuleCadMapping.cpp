// The module's CAD part mapping: Eagle and CADSTAR part names turned into part definitions of
// the parts database, Eagle footprints into packages, and definitions restored by device name.
#include <memory>
#include <optional>
#include <string>

#include "common/PartnerRows.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPartTemplate.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

namespace {

using Definition = std::unique_ptr<CPartTemplate>;

// The "[qv part name]" of the first mapping row the condition selects; none when no row
// does, or when the table cannot be read. The set is closed again.
std::optional<std::string> MappedName(const db::Condition& condition) {
  try {
    return objectrestore::MappedPartName(CPartsDatabase::Current(), condition);
  } catch (const db::DbError&) {
    return std::nullopt;
  }
}

db::Condition EaglePartName(const std::string& name) {
  return db::Condition::Eq("[eagle part name]", name);
}

db::Condition CadstarRow(const std::string& name) {
  return EaglePartName(name) && common::PartnerRows(common::kCadstarPartner);
}

bool IsUnmapped(const std::string& mapped) { return common::IsUnmappedPartName(mapped); }

// Each "%s" of the format in turn replaced by the next text.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> texts) {
  std::string out;
  auto next = texts.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != texts.end()) {
      out += *next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// A fresh definition (reference count 1 when counted) restored from the device name; null
// when the restore finds no such device.
Definition Restore(const Cskemora_testApp& app, const std::string& deviceName, bool counted) {
  if (!app.restorePartTemplate) return nullptr;
  auto definition = std::make_unique<CPartTemplate>();
  if (counted) definition->SetRefCount(1);
  try {
    if (app.restorePartTemplate(*definition, deviceName)) return definition;
  } catch (const db::DbError&) {
    // A database that fails under the restore holds no usable definition.
  }
  return nullptr;
}

}  // namespace

CPartTemplate* Cskemora_testApp::FindCadstarPartTemplate(const std::string& partName,
                                                         const std::string& altName,
                                                         CadstarPartCache& cache) {
  // A mapping row of the name: "NULL" ends the look-up unmapped, a name the cache holds or
  // one that restores ends it found; anything else lets it go on.
  enum class Outcome { Unmapped, Found, GoOn };
  CPartTemplate* found = nullptr;
  auto byRow = [&](const std::optional<std::string>& mapped, const std::string& key) {
    if (!mapped) return Outcome::GoOn;
    if (IsUnmapped(*mapped)) return Outcome::Unmapped;
    if (auto hit = cache.find(*mapped); hit != cache.end()) {
      found = hit->second;
      cache.emplace(key, found);
      return Outcome::Found;
    }
    // A name this import has already found through its row keeps that definition: a second
    // restore would push the first out of the cache, which owns it.
    if (auto hit = cache.find(key); hit != cache.end()) {
      found = hit->second;
      return Outcome::Found;
    }
    if (Definition definition = Restore(*this, *mapped, false)) {
      found = definition.release();
      cache[key] = found;
      return Outcome::Found;
    }
    return Outcome::GoOn;
  };

  std::optional<std::string> mapped = MappedName(CadstarRow(partName));
  if (!mapped) mapped = MappedName(CadstarRow("." + partName));
  switch (byRow(mapped, partName)) {
    case Outcome::Unmapped:
      return nullptr;
    case Outcome::Found:
      return found;
    case Outcome::GoOn:
      break;
  }
  switch (byRow(MappedName(CadstarRow(altName)), altName)) {
    case Outcome::Unmapped:
      return nullptr;
    case Outcome::Found:
      return found;
    case Outcome::GoOn:
      break;
  }

  if (auto hit = cache.find(partName); hit != cache.end()) return hit->second;
  // Found by its own name the part may still be the wrong one: the package decides for
  // CADSTAR, and it is not known here.
  if (Definition definition = Restore(*this, partName, false)) {
    if (!platform::Confirm(Fill(kCadstarMappingQuestion, {partName, definition->GetDeviceName()})))
      return nullptr;
    return definition.release();
  }
  if (Definition definition = Restore(*this, altName, false)) {
    definition->cadPartName = altName;
    return definition.release();
  }
  return nullptr;
}

CPartTemplate* Cskemora_testApp::FindEaglePartTemplate(const std::string& value,
                                                       const std::string& deviceName) {
  auto foundAs = [](Definition definition, const std::string& name) {
    definition->cadPartName = name;
    return definition.release();
  };
  if (std::optional<std::string> mapped = MappedName(EaglePartName(value))) {
    if (IsUnmapped(*mapped)) return nullptr;
    if (Definition d = Restore(*this, *mapped, true)) return foundAs(std::move(d), value);
  }
  if (Definition d = Restore(*this, value, true)) return foundAs(std::move(d), value);
  // The device name's mapping row is taken as it stands: "NULL" names no device.
  if (std::optional<std::string> mapped = MappedName(EaglePartName(deviceName)))
    if (Definition d = Restore(*this, *mapped, true)) return foundAs(std::move(d), deviceName);
  if (Definition d = Restore(*this, deviceName, true)) return foundAs(std::move(d), deviceName);
  std::string underscored = deviceName;
  for (char& c : underscored)
    if (c == ' ') c = '_';
  if (underscored != deviceName)
    if (Definition d = Restore(*this, underscored, true)) return foundAs(std::move(d), deviceName);
  return nullptr;
}

CElementInList* Cskemora_testApp::FindEaglePackage(const std::string& footprint) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CPackageAliasSet* aliases = pdb.GetPackageAliasSet();
  CPackageNewSet* packages = pdb.GetPackageNewSet();
  if (!aliases || !packages) return nullptr;
  CElementInList* package = nullptr;
  try {
    aliases->CloseIfOpen();
    aliases->m_filter =
        db::Condition::Eq("Alias", footprint) && db::Condition::Like("PCB_Language", "Eagle*");
    aliases->m_sort = "ID";
    aliases->Open();
    if (!aliases->IsEOF()) {
      packages->CloseIfOpen();
      packages->m_filter = db::Condition::Eq("id", aliases->m_packageID);
      packages->m_sort.clear();
      packages->Open();
      if (!packages->IsEOF() && packageFromRecord) package = packageFromRecord(*packages);
    }
  } catch (const db::DbError&) {
    // An alias or package table that cannot be read has no package to give.
  }
  aliases->CloseIfOpen();
  packages->CloseIfOpen();
  aliases->m_filter = {};
  aliases->m_sort.clear();
  packages->m_filter = {};
  return package;
}

CPartTemplate* Cskemora_testApp::RestorePartTemplateByName(const std::string& deviceName) {
  return Restore(*this, deviceName, true).release();
}

void Cskemora_testApp::UpgradeCadMappingColumns() {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  if (pdb.IsConnected()) skemora::UpgradeCadMappingColumns(pdb.GetDatabase());
}

}  // namespace skemora
