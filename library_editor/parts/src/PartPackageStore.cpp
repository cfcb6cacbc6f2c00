// Part_Package_Map rows and their pin maps, over the application's sets; the record's archive form.
#include "kettrin/PartPackageStore.h"
#include "skemora/CPackagePin.h"

#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageArchive.h"
#include "kettrin/PackageStore.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "skemora/CPackage.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CPartPackage;

namespace {

// Group numbers and pin ordinals beyond these are damaged rows, skipped.
constexpr std::int64_t kMaxGroup = 4096;
// Both limits are inclusive and also cap memory, because RestorePinMap grows its vectors to the
// number read: ordinal 32767 makes a group of 32768 pads, while 32768 is skipped.
constexpr std::int64_t kMaxOrdinal = 32767;

// Thrown after the user has already been alerted. It leaves the transaction's scope without
// Commit, and its empty handler prevents a second alert.
struct PartPackageRefused {};

// The sets are shared across the application, so a filter or sort may be left over from earlier
// use. Reselect therefore sets both.
common::CPartsRecordSets& MapSets() { return KettrinContext::Get().Sets(); }

// Throws instead of returning null, so a closed database ends in the same DbError handlers as a
// failed query.
db::Database& OpenDatabaseFor(common::CRecordSetBase& set) {
  db::Database* database = set.GetDatabase();
  if (!database || !database->IsOpen())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  return *database;
}

// Closes first because the filter and sort are applied by Open. Leaving out the sort clears the
// previous one.
void Reselect(common::CRecordSetBase& set, db::Condition where, const std::string& sort = {}) {
  set.CloseIfOpen();
  set.m_filter = std::move(where);
  set.m_sort = sort;
  set.Open();
}

// With an empty part name the second test is dropped, and the condition matches the package's rows
// for any part.
db::Condition PairCondition(const std::string& packageName, const std::string& partName) {
  db::Condition where = db::Condition::Eq("PackageName", packageName);
  if (!partName.empty()) where = std::move(where) && db::Condition::Eq("PartName", partName);
  return where;
}

// Replaces the whole pin map: old rows are deleted, then one row is added per pad. A map
// {{"1","2"},{"3"}} gives group, ordinal, pad rows 0,0,"1", then 0,1,"2", then 1,0,"3". Call it
// inside a transaction, since a failure halfway has already deleted the old rows, and with
// m_legacyValue set to the row's ID.
void WritePinMapRows(const CPartPackage& partPackage) {
  common::CPartPkgPinMapSet& set = *MapSets().GetPartPkgPinMapSet();
  const std::int64_t recordID = partPackage.m_legacyValue;
  Reselect(set, db::Condition::Eq("PartPackageID", recordID));
  for (; !set.IsEOF(); set.MoveNext()) set.Delete();
  // Selecting ID -1 is a way to open the set without loading existing rows, ready for AddNew.
  Reselect(set, db::Condition::Eq("PartPackageID", std::int64_t{-1}));
  for (std::size_t g = 0; g < partPackage.m_pinMap.size(); ++g)
    for (std::size_t j = 0; j < partPackage.m_pinMap[g].size(); ++j) {
      set.AddNew();
      set.m_PartPackageID = recordID;
      set.m_modelPinOrdinal = static_cast<int>(j);
      set.m_PadName = partPackage.m_pinMap[g][j];
      set.m_Group = static_cast<std::int64_t>(g);
      set.Update();
    }
  set.CloseIfOpen();
}

// Used after a failure, when either set may have been left open or closed.
void CloseMapSets() {
  MapSets().GetPartPkgMapSet()->CloseIfOpen();
  MapSets().GetPartPkgPinMapSet()->CloseIfOpen();
}

}  // namespace

// Saves the row and its pin map in one transaction. On a false return m_legacyValue is what it was
// before the call, and the user has been alerted.
bool StoreDB(CPartPackage& partPackage, int& mode) {
  common::CPartPkgMapSet& set = *MapSets().GetPartPkgMapSet();
  set.CloseIfOpen();
  if (partPackage.m_packageName.empty()) {
    platform::Alert(kPartPackageEmptyName);
    return false;
  }
  // Kept because the new ID is assigned before the pin map is written, and that later step can
  // still fail.
  const std::int32_t savedID = partPackage.m_legacyValue;
  // Chooses the alert for a DbError. It turns true once the main row is done, so errors from the
  // pin rows or from Commit are reported as pin map failures.
  bool pinMapFailed = false;
  try {
    db::Transaction transaction(OpenDatabaseFor(set));
    const db::Condition pair = PairCondition(partPackage.m_packageName, partPackage.m_partName);
    Reselect(set, pair);
    const bool exists = !set.IsEOF();
    // These four modes act alike here: the pair's row is updated if it exists and added if not.
    // Only kPackageEditNew refuses an existing pair.
    const bool merging = mode == kPackageEditExisting || mode == kPackageMergeReplace ||
                         mode == kPackageMergeKeep || mode == kPackageMergeAsk;
    if (mode == kPackageEditNew && exists) {
      platform::Alert(kPartPackagePairExists);
      throw PartPackageRefused{};
    }
    if (mode != kPackageEditNew && !merging) {
      platform::Alert(kPackageInvalidEditMode);
      throw PartPackageRefused{};
    }
    const bool adding = !exists;
    if (adding) {
      Reselect(set, db::Condition::Eq("id", std::int64_t{-1}));
      set.AddNew();
    } else {
      set.Edit();
    }
    const skemora::CPackage* package = partPackage.GetPackage();
    set.m_PartID = partPackage.m_partID;
    set.m_PartName = partPackage.m_partName;
    // A linked package's own ID takes precedence over the stored m_packageID, which serves when no
    // package is attached.
    set.m_PackageID = package ? package->m_dbID : partPackage.m_packageID;
    set.m_PackageName = partPackage.m_packageName;
    set.m_ValueName = partPackage.m_secondName;
    set.Update();
    // Read before Reselect closes and reopens the set. An edit has no inserted ID and uses -1.
    const std::int64_t inserted = adding ? set.GetLastInsertId() : -1;
    Reselect(set, pair, "id");
    if (set.IsEOF()) {
      platform::Alert(kPackageSavedRowMissing);
      throw PartPackageRefused{};
    }
    // If the insert gave ID 57, 57 is used; after an edit, -1 falls back to the reread row's m_id.
    // This must precede WritePinMapRows, which keys the pin rows by it.
    partPackage.m_legacyValue = static_cast<std::int32_t>(inserted > 0 ? inserted : set.m_id);
    set.CloseIfOpen();
    pinMapFailed = true;
    WritePinMapRows(partPackage);
    transaction.Commit();
    return true;
  } catch (const PartPackageRefused&) {
  } catch (const db::DbError&) {
    platform::Alert(pinMapFailed ? kPartPackageStorePinMapFailed : kPackageUpdateFailed);
  }
  CloseMapSets();
  partPackage.m_legacyValue = savedID;
  return false;
}

// Writes the pin rows alone, so m_legacyValue must already be the ID of a stored row.
bool StorePinMap(const CPartPackage& partPackage) {
  try {
    common::CPartPkgPinMapSet& set = *MapSets().GetPartPkgPinMapSet();
    db::Transaction transaction(OpenDatabaseFor(set));
    WritePinMapRows(partPackage);
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseMapSets();
    platform::Alert(kPartPackageStorePinMapFailed);
    return false;
  }
}

// The set must be on a row, so the caller tests IsEOF first. The m_legacyValue taken here is the
// key RestorePinMap then uses.
void RestoreFromRecord(CPartPackage& partPackage, const common::CPartPkgMapSet& set) {
  partPackage.m_partID = static_cast<std::int32_t>(set.m_PartID);
  partPackage.m_packageID = static_cast<std::int32_t>(set.m_PackageID);
  partPackage.m_legacyValue = static_cast<std::int32_t>(set.m_id);
  partPackage.m_partName = set.m_PartName;
  partPackage.m_packageName = set.m_PackageName;
  partPackage.m_secondName = set.m_ValueName;
}

// An empty package name searches by part name alone. When several rows match, the one with the
// lowest ID is taken.
void Restore(CPartPackage& partPackage, const std::string& partName, const std::string& packageName) {
  try {
    common::CPartPkgMapSet& set = *MapSets().GetPartPkgMapSet();
    Reselect(set,
             packageName.empty() ? db::Condition::Eq("PartName", partName) : PairCondition(packageName, partName),
             "id");
    if (!set.IsEOF()) RestoreFromRecord(partPackage, set);
    set.CloseIfOpen();
  } catch (const db::DbError&) {
    CloseMapSets();
    platform::Alert(kPartPackageRestoreFailed);
    return;
  }
  // Outside the try block because RestorePinMap catches its own database errors and shows its own
  // alert.
  RestorePinMap(partPackage);
}

// Rows may come in any order, since each states its own place. A single row with group 1, ordinal
// 2 and pad "5" gives {{}, {"","","5"}}. The map is built in a local, so a database error leaves
// m_pinMap as it was.
bool RestorePinMap(CPartPackage& partPackage) {
  std::vector<std::vector<std::string>> pinMap;
  try {
    common::CPartPkgPinMapSet& set = *MapSets().GetPartPkgPinMapSet();
    Reselect(set, db::Condition::Eq("PartPackageID", std::int64_t{partPackage.m_legacyValue}));
    for (; !set.IsEOF(); set.MoveNext()) {
      const std::int64_t g = set.m_Group;
      const std::int64_t j = set.m_modelPinOrdinal;
      if (g < 0 || g > kMaxGroup || j < 0 || j > kMaxOrdinal) continue;
      if (static_cast<std::size_t>(g) >= pinMap.size()) pinMap.resize(g + 1);
      std::vector<std::string>& group = pinMap[g];
      if (static_cast<std::size_t>(j) >= group.size()) group.resize(j + 1);
      group[j] = set.m_PadName;
    }
    set.CloseIfOpen();
  } catch (const db::DbError&) {
    CloseMapSets();
    platform::Alert(kPartPackageRestorePinMapFailed);
    return false;
  }
  partPackage.m_pinMap = std::move(pinMap);
  return true;
}

// The order of fields is the archive format, so the storing and loading halves must change
// together, with later additions guarded by version.
void SerializePartPackage(CPartPackage& partPackage, platform::Archive& ar, int version) {
  if (ar.IsStoring()) {
    ar.WriteLong(partPackage.m_legacyValue);
    ar.WriteString(partPackage.m_packageName);
    WritePackageObject(ar, partPackage.GetPackage());
    // An empty object slot. The loading half reads an object at this position, so it can't be
    // dropped without shifting what follows.
    ar.WriteObject(nullptr);
    ar.WriteLong(static_cast<std::int32_t>(partPackage.m_pinMap.size()));
    for (const std::vector<std::string>& group : partPackage.m_pinMap) {
      ar.WriteLong(static_cast<std::int32_t>(group.size()));
      for (const std::string& pad : group) ar.WriteString(pad);
    }
    if (version >= 79) ar.WriteString(partPackage.m_secondName);
    return;
  }
  partPackage.m_legacyValue = ar.ReadLong();
  partPackage.m_packageName = ar.ReadString();
  partPackage.SetFootprint(ReadPackageObject(ar).release());
  // The object is read to move past it, not to be kept. A newly created one is deleted; one met
  // earlier in the archive has other users, so just the reference is given back.
  if (platform::ArchiveObject* part = ar.ReadObject()) {
    if (ar.LastObjectWasNew())
      delete part;
    else
      ar.ReturnReference(part);
  }
  // Each group or pad takes at least one byte, so a count above the bytes left can't be genuine:
  // 500 with 40 bytes left throws. Checking before the vector is sized prevents a huge allocation.
  const auto fittingCount = [&ar](const char* what) {
    const std::size_t at = ar.Position();
    const std::int32_t count = ar.ReadLong();
    if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft())
      throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                   std::string(what) + " count beyond the bytes left", at);
    return count;
  };
  std::vector<std::vector<std::string>> pinMap(fittingCount("group"));
  for (std::vector<std::string>& group : pinMap) {
    group.resize(fittingCount("pad"));
    for (std::string& pad : group) pad = ar.ReadString();
  }
  partPackage.m_pinMap = std::move(pinMap);
  // Archives below version 79 have no such field, and m_secondName then keeps its current value.
  if (version >= 79) partPackage.m_secondName = ar.ReadString();
}

void RestoreFromRecord(skemora::CPackagePin& pin, const common::CPackagePinSet& set) {
  pin.m_name = set.m_name;
  pin.m_ordinal = static_cast<std::int32_t>(set.m_ordinal);
  pin.m_parentID = static_cast<std::int32_t>(set.m_parentID);
  pin.m_recordID = static_cast<std::int32_t>(set.m_id);
}

// Carries no version, so both halves must keep these four fields in the same order.
void SerializePackagePin(skemora::CPackagePin& pin, platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteLong(pin.m_recordID);
    ar.WriteString(pin.m_name);
    ar.WriteLong(pin.m_ordinal);
    ar.WriteLong(pin.m_parentID);
    return;
  }
  pin.m_recordID = ar.ReadLong();
  pin.m_name = ar.ReadString();
  pin.m_ordinal = ar.ReadLong();
  pin.m_parentID = ar.ReadLong();
}

}  // namespace kettrin
