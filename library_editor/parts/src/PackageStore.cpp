// Packages, their aliases and pad rows in the parts database, over the application's sets.
#include "kettrin/PackageStore.h"

#include <cstdlib>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SharedRoutines.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CPackage;
using skemora::CPackageAlias;

namespace {

// A refusal after the store's transaction began: rolled back, its message already given.
struct PackageStoreRefused {};

common::CPartsRecordSets& PackageSets() { return KettrinContext::Get().Sets(); }

// Throws the database's own error type, so callers that ask inside their try block handle a closed
// database like any other database failure.
db::Database& DatabaseOfSet(common::CRecordSetBase& set) {
  db::Database* database = set.GetDatabase();
  if (!database || !database->IsOpen())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  return *database;
}

std::string RightTrimmed(const std::string& text) { return std::string(platform::TrimRight(text)); }

std::string Filled(const char* format, const std::string& name) {
  return platform::FormatC(format, name.c_str());
}

// The sets are shared by the whole application, so filter and sort are both replaced each time.
// Leaving out the sort clears the one an earlier call left behind.
void Select(common::CRecordSetBase& set, db::Condition where, const std::string& sort = {}) {
  set.CloseIfOpen();
  set.m_filter = std::move(where);
  set.m_sort = sort;
  set.Open();
}

// A set on no row, ready for AddNew.
void SelectForAdding(common::CRecordSetBase& set, const char* keyColumn) {
  Select(set, db::Condition::Eq(keyColumn, std::int64_t{-1}));
}

// Language and library share one column: "X" with library "Y" is stored as "X//Y", and an empty
// library leaves just "X". ReadAliasRows splits the text again.
std::string StoredLanguage(const CPackageAlias& alias) {
  return alias.m_pcbLibrary.empty() ? alias.m_pcbLanguage : alias.m_pcbLanguage + "//" + alias.m_pcbLibrary;
}

void DeletePadRows(std::int64_t aliasID) {
  common::CMapPkgPinsSet& pads = *PackageSets().GetMapPkgPinsSet();
  Select(pads, db::Condition::Eq("AliasID", aliasID));
  for (; !pads.IsEOF(); pads.MoveNext()) pads.Delete();
  pads.CloseIfOpen();
}

// Throws the database's error; the caller's transaction takes the rows back.
void WritePadRows(const CPackageAlias& alias, std::int64_t aliasID) {
  // Removing the old rows first lets the same alias be stored again without doubling its pads.
  DeletePadRows(aliasID);
  common::CMapPkgPinsSet& pads = *PackageSets().GetMapPkgPinsSet();
  Select(pads, db::Condition::Eq("AliasID", std::int64_t{-1}));
  for (std::size_t i = 0; i < alias.m_remapPins.size(); ++i) {
    pads.AddNew();
    // The source pin column holds the position in the pad list, not a pin's name. Pads "A1" and
    // "B2" become the rows "0"/"A1" and "1"/"B2", and ReadPadRows needs those numbers to restore
    // the order.
    pads.m_sourcePinName = std::to_string(i);
    pads.m_DestPinName = alias.m_remapPins[i];
    pads.m_AliasID = aliasID;
    pads.Update();
  }
  pads.CloseIfOpen();
}

// Each row names its own slot, so the order of the rows does not matter. If the row "2" comes
// first, the list grows to three entries, and slots 0 and 1 stay empty until their rows arrive. Of
// two rows with one number, the later wins. RestorePinMap rebuilds the pad map afterwards.
void ReadPadRows(CPackageAlias& alias, std::int64_t aliasID) {
  common::CMapPkgPinsSet& pads = *PackageSets().GetMapPkgPinsSet();
  alias.m_remapPins.clear();
  Select(pads, db::Condition::Eq("AliasID", aliasID));
  for (; !pads.IsEOF(); pads.MoveNext()) {
    // Text that does not start with a number reads as 0 and so lands in the first slot.
    const long k = std::strtol(pads.m_sourcePinName.c_str(), nullptr, 10);
    if (k < 0) continue;
    if (static_cast<std::size_t>(k) >= alias.m_remapPins.size()) alias.m_remapPins.resize(k + 1);
    alias.m_remapPins[k] = pads.m_DestPinName;
  }
  pads.CloseIfOpen();
}

// Replaces the stored aliases of the package's ID; throws the database's error.
void WriteAliasRows(CPackage& package) {
  // The package must already have its stored ID, since both the old rows and the new ones are tied
  // to it. The function opens no transaction, so the caller must hold one to keep the deletes and
  // inserts together.
  common::CPackageAliasSet& aliases = *PackageSets().GetPackageAliasSet();
  const std::int64_t packageID = package.m_dbID;
  Select(aliases, db::Condition::Eq("packageID", packageID), "ID");
  // Pad rows are found by alias ID, so the IDs have to be gathered before the alias rows are
  // deleted.
  std::vector<std::int64_t> oldIDs;
  for (; !aliases.IsEOF(); aliases.MoveNext()) oldIDs.push_back(aliases.m_ID);
  aliases.CloseIfOpen();
  // The pad rows go with their aliases: none is left naming an alias row that is gone.
  for (const std::int64_t id : oldIDs) DeletePadRows(id);
  Select(aliases, db::Condition::Eq("packageID", packageID));
  for (; !aliases.IsEOF(); aliases.MoveNext()) aliases.Delete();

  SelectForAdding(aliases, "ID");
  for (const auto& alias : package.Aliases()) {
    // Null aliases get no row and are therefore absent after the next restore.
    if (!alias) continue;
    // The trimming changes the package's own aliases as well as the rows, so memory and database
    // hold the same text.
    alias->m_pcbLibrary = RightTrimmed(alias->m_pcbLibrary);
    alias->m_pcbLanguage = RightTrimmed(alias->m_pcbLanguage);
    alias->m_alias = RightTrimmed(alias->m_alias);
    aliases.AddNew();
    aliases.m_Alias = alias->m_alias;
    aliases.m_PCB_Language = StoredLanguage(*alias);
    aliases.m_packageID = packageID;
    // The default flag is stored as a confidence of 1 or 0; ReadAliasRows takes any value above 0
    // as default.
    aliases.m_confidence = alias->m_isDefault ? 1 : 0;
    aliases.m_remapping_needed = !alias->m_remapPins.empty();
    aliases.Update();
    // The row just added: two aliases of one name and language keep their own pad lists.
    const std::int64_t aliasID = aliases.GetLastInsertId();
    // The pad rows go through a set of their own, so the alias set stays open for the next AddNew.
    if (!alias->m_remapPins.empty()) WritePadRows(*alias, aliasID);
  }
  aliases.CloseIfOpen();
}

void ReadAliasRows(CPackage& package) {
  struct Row {
    std::string alias, language;
    std::int64_t id, confidence;
  };
  common::CPackageAliasSet& set = *PackageSets().GetPackageAliasSet();
  // The rows are copied and the set is closed before the package changes: a database error while
  // reading them leaves the old aliases in place. The sort by ID gives the aliases in the order
  // they were added.
  std::vector<Row> rows;
  Select(set, db::Condition::Eq("packageID", std::int64_t{package.m_dbID}), "ID");
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back({set.m_Alias, set.m_PCB_Language, set.m_ID, set.m_confidence});
  set.CloseIfOpen();
  package.ClearAliases();
  for (const Row& row : rows) {
    auto alias = std::make_shared<CPackageAlias>();
    skemora::SplitPcbLanguage(row.language, alias->m_pcbLanguage, alias->m_pcbLibrary);
    alias->m_alias = RightTrimmed(row.alias);
    alias->m_isDefault = row.confidence > 0;
    // The result is not looked at: a pad list that cannot be read gives an alert, and the alias is
    // still added with the pads read up to then.
    RestorePinMap(*alias, row.id);
    package.AddAlias(std::move(alias));
  }
}

// The set must stand on a row. Only RestoreDB asks for the name to be trimmed; the other callers
// get it exactly as stored.
void ReadPackageRow(CPackage& package, const common::CPackageNewSet& set, bool trimName) {
  package.m_name = trimName ? RightTrimmed(set.m_Name) : set.m_Name;
  package.m_symbolID = static_cast<std::int32_t>(set.m_SymbolID);
  package.m_symbolName = RightTrimmed(set.m_SymbolName);
  package.m_description = set.m_Description;
  package.m_dbID = static_cast<std::int32_t>(set.m_id);
  package.m_nPins = set.m_nPins;
}

// To its first 100 characters, never inside a UTF-8 sequence.
void CutDescription(std::string& text) {
  // The limit counts bytes, not letters. With a limit of 100 and a two-byte letter at bytes 99 and
  // 100, byte 100 is a continuation byte, so the end steps back to 99 and the whole letter is
  // dropped.
  if (text.size() <= kPackageDescriptionLength) return;
  std::size_t end = kPackageDescriptionLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

// Used after a failure, when an exception may have left any of the three sets open in the middle
// of a step.
void CloseAllPackageSets() {
  common::CPartsRecordSets& sets = PackageSets();
  sets.GetPackageSet()->CloseIfOpen();
  sets.GetPackageAliasSet()->CloseIfOpen();
  sets.GetMapPkgPinsSet()->CloseIfOpen();
}

// The package row chosen by the mode, open for editing or adding; throws PackageStoreRefused.
// True when a row is added.
bool PositionRow(CPackage& package, int& mode) {
  // The name is looked up before the mode is considered, because both adding and merging depend on
  // it. The set is closed again, so each branch has to open the row it will work on.
  common::CPackageNewSet& set = *PackageSets().GetPackageSet();
  Select(set, db::Condition::Eq("Name", package.m_name));
  const bool nameExists = !set.IsEOF();
  const std::int64_t nameRowID = nameExists ? set.m_id : -1;
  set.CloseIfOpen();
  switch (mode) {
    case kPackageEditNew:
      if (nameExists) {
        platform::Alert(Filled(kPackageNewNameExistsFormat, package.m_name));
        throw PackageStoreRefused{};
      }
      SelectForAdding(set, "id");
      set.AddNew();
      return true;
    case kPackageEditExisting: {
      // A negative ID means there is no stored row to edit. The set is then left closed, and the
      // test below settles on the ID before it would ask that set for EOF.
      if (package.m_dbID >= 0) Select(set, db::Condition::Eq("id", std::int64_t{package.m_dbID}));
      if (package.m_dbID < 0 || set.IsEOF()) {
        platform::Alert(kPackageNotFoundForEdit);
        throw PackageStoreRefused{};
      }
      // Case and trailing blanks do not count as a rename: "r0805" against a stored "R0805 " goes
      // straight to the edit. A real rename must not meet another row with the new name, and the
      // user has to confirm it.
      if (!platform::IEquals(RightTrimmed(set.m_Name), RightTrimmed(package.m_name))) {
        Select(set, db::Condition::Eq("Name", package.m_name));
        if (!set.IsEOF()) {
          platform::Alert(kPackageRenameTaken);
          throw PackageStoreRefused{};
        }
        set.CloseIfOpen();
        if (!platform::Confirm(kPackageNameChanged)) throw PackageStoreRefused{};
        // The search for the new name replaced the set's filter, so the row is selected again by
        // its ID before Edit.
        Select(set, db::Condition::Eq("id", std::int64_t{package.m_dbID}));
      }
      set.Edit();
      return false;
    }
    case kPackageMergeReplace:
    case kPackageMergeKeep:
    case kPackageMergeAsk: {
      if (!nameExists) {
        SelectForAdding(set, "id");
        set.AddNew();
        return true;
      }
      std::vector<std::string>& report = KettrinContext::Get().MergeReport();
      // The user is asked only in kPackageMergeAsk; the other two modes decide by themselves.
      const bool replace = mode == kPackageMergeReplace ||
                           (mode == kPackageMergeAsk && ResolveMergeConflict("Package", package.m_name, mode));
      // Keeping the stored package ends the store like a refusal: StoreDB returns false, and the
      // line in the merge report takes the place of an alert.
      if (!replace) {
        report.push_back(Filled(kPackageConflictKeptFormat, package.m_name));
        throw PackageStoreRefused{};
      }
      report.push_back(Filled(kPackageConflictModifiedFormat, package.m_name));
      // The set was closed after the name search, so the row found then is opened again by the ID
      // kept from it.
      Select(set, db::Condition::Eq("id", nameRowID));
      set.Edit();
      return false;
    }
    default:
      platform::Alert(kPackageInvalidEditMode);
      throw PackageStoreRefused{};
  }
}

}  // namespace

// The alias stays usable on failure: the pad map is rebuilt from whatever rows were read before
// the error, and false tells the caller that the list may be short.
bool RestorePinMap(CPackageAlias& alias, std::int64_t aliasID) {
  bool read = true;
  try {
    ReadPadRows(alias, aliasID);
  } catch (const db::DbError&) {
    PackageSets().GetMapPkgPinsSet()->CloseIfOpen();
    platform::Alert(skemora::kRestorePinMapFailed);
    read = false;
  }
  alias.RebuildPadMap();
  return read;
}

// Deleting the old rows and adding the new ones share one transaction, so an error leaves the
// stored pad list as it was.
bool StorePinMap(const CPackageAlias& alias, std::int64_t aliasID) {
  try {
    common::CMapPkgPinsSet& pads = *PackageSets().GetMapPkgPinsSet();
    db::Transaction transaction(DatabaseOfSet(pads));
    WritePadRows(alias, aliasID);
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    PackageSets().GetMapPkgPinsSet()->CloseIfOpen();
    platform::Alert(kAliasStorePinMapFailed);
    return false;
  }
}

// For a caller that already has the package set on a row. That set is not moved or closed here;
// only the alias and pad sets are opened. Database errors go on to the caller.
void RestoreFromRecord(CPackage& package, const common::CPackageNewSet& set) {
  ReadPackageRow(package, set, false);
  ReadAliasRows(package);
}

// With useCurrent the name is ignored and the package keeps its fields; only the aliases are read
// again, by the ID it has. Otherwise the name is tried first as a package name, then as an alias
// without a language. Database errors from the package and alias sets are not caught here.
bool RestoreDB(CPackage& package, const std::string& name, bool useCurrent) {
  if (!useCurrent) {
    common::CPackageNewSet& set = *PackageSets().GetPackageSet();
    set.CloseIfOpen();
    if (name.empty()) {
      KettrinContext::Get().g_errorLog.push_back(skemora::kEmptyPackageName);
      return false;
    }
    Select(set, db::Condition::Eq("Name", name));
    if (set.IsEOF()) {
      common::CPackageAliasSet& aliases = *PackageSets().GetPackageAliasSet();
      // A missing language may be stored as empty text or as null, and a comparison with empty
      // text does not match null in SQL, so both are asked for. If several aliases fit, the one
      // with the lowest ID decides.
      Select(aliases,
             db::Condition::Eq("Alias", name) &&
                 (db::Condition::Eq("PCB_Language", std::string()) || db::Condition::IsNull("PCB_Language")),
             "ID");
      const bool aliasFound = !aliases.IsEOF();
      // Copied while the alias set is still on its row, because the set is closed before the
      // package is looked up.
      const std::int64_t packageID = aliasFound ? aliases.m_packageID : -1;
      aliases.CloseIfOpen();
      if (!aliasFound) {
        // Neither a package nor a language-less alias: the package stays as it is.
        set.CloseIfOpen();
        // True therefore does not prove that anything was found; a caller that needs to know must
        // look at the package itself.
        return true;
      }
      Select(set, db::Condition::Eq("id", packageID));
      // The alias row names a package whose own row is gone. Unlike an unknown name, this counts
      // as a failure.
      if (set.IsEOF()) {
        set.CloseIfOpen();
        platform::Alert(Filled(skemora::kPackageNotRestoredFormat, name));
        return false;
      }
    }
    ReadPackageRow(package, set, true);
    set.CloseIfOpen();
  }
  ReadAliasRows(package);
  return true;
}

// The language is compared with the stored column, so for an alias with a library it must be the
// joined form, such as "X//Y". The matching alias with the lowest ID wins; null means no alias, or
// an alias whose package row is gone.
std::unique_ptr<CPackage> FindByAlias(const std::string& language, const std::string& aliasName) {
  common::CPackageAliasSet& aliases = *PackageSets().GetPackageAliasSet();
  Select(aliases, db::Condition::Eq("PCB_Language", language) && db::Condition::Eq("Alias", aliasName), "ID");
  const std::int64_t packageID = aliases.IsEOF() ? -1 : aliases.m_packageID;
  aliases.CloseIfOpen();
  if (packageID < 0) return nullptr;
  common::CPackageNewSet& set = *PackageSets().GetPackageSet();
  Select(set, db::Condition::Eq("id", packageID));
  if (set.IsEOF()) {
    set.CloseIfOpen();
    return nullptr;
  }
  auto package = std::make_unique<CPackage>();
  ReadPackageRow(*package, set, false);
  set.CloseIfOpen();
  ReadAliasRows(*package);
  return package;
}

// Stores the package row and then its aliases in one transaction, so either both change or neither
// does. PositionRow chooses the row and refuses by throwing. On success the package keeps its new
// ID and its trimmed name and description.
bool StoreDB(CPackage& package, int& mode) {
  common::CPackageNewSet& set = *PackageSets().GetPackageSet();
  set.CloseIfOpen();
  // Refused without a message, before a transaction is begun.
  if (package.m_name.empty()) return false;
  // Kept because the steps below change the package itself; after a failure these three values are
  // put back.
  const std::int32_t savedID = package.m_dbID;
  const std::string savedName = package.m_name;
  const std::string savedDescription = package.m_description;
  try {
    db::Transaction transaction(DatabaseOfSet(set));
    const bool added = PositionRow(package, mode);
    package.m_name = RightTrimmed(package.m_name);
    package.m_description = RightTrimmed(package.m_description);
    CutDescription(package.m_description);
    set.m_Name = package.m_name;
    set.m_Description = package.m_description;
    set.m_SymbolID = package.m_symbolID;
    set.m_SymbolName = package.m_symbolName;
    set.m_nPins = package.m_nPins;
    set.Update();
    // Asked right after Update, before the alias rows are inserted and become the last insert
    // themselves.
    const std::int64_t insertedID = added ? set.GetLastInsertId() : -1;
    // Reading the row back proves that it was saved and supplies the ID for an edited row, which
    // has no insert ID. If several rows have the name, the lowest ID comes first.
    Select(set, db::Condition::Eq("Name", package.m_name), "id");
    if (set.IsEOF()) {
      platform::Alert(kPackageSavedRowMissing);
      throw PackageStoreRefused{};
    }
    package.m_dbID = static_cast<std::int32_t>(insertedID > 0 ? insertedID : set.m_id);
    set.CloseIfOpen();
    // Has to follow the ID assignment, since the alias rows are written under m_dbID.
    WriteAliasRows(package);
    transaction.Commit();
    return true;
  } catch (const PackageStoreRefused&) {
  } catch (const db::DbError&) {
    platform::Alert(kPackageUpdateFailed);
  }
  // Both kinds of failure arrive here. The transaction went out of scope with the try block, so it
  // has been rolled back before the sets are closed.
  CloseAllPackageSets();
  package.m_dbID = savedID;
  package.m_name = savedName;
  package.m_description = savedDescription;
  return false;
}

// Replaces only the alias and pad rows. The package row is neither written nor checked, so m_dbID
// must already name the right one.
bool StoreAliasesDB(CPackage& package) {
  common::CPackageAliasSet& aliases = *PackageSets().GetPackageAliasSet();
  aliases.CloseIfOpen();
  try {
    db::Transaction transaction(DatabaseOfSet(aliases));
    WriteAliasRows(package);
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseAllPackageSets();
    platform::Alert(kPackageUpdateFailed);
    return false;
  }
}

}  // namespace kettrin
