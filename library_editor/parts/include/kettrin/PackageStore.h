#pragma once
// Packages in the parts database as the library editor reads and writes them: the PackageNew
// row, its PackageAlias rows and each alias's Pin_remap rows, through the application's record
// sets (KettrinContext::Sets) on its open database. The classes are skemora's.
//
// A store runs in one transaction: a refusal or a database error leaves every table as it was.
// The conflict lines of the merge modes go to the merge report (g_mergeConflicts).
#include <cstdint>
#include <memory>
#include <string>

#include "skemora/CPackage.h"

namespace common {
class CPackageNewSet;
}

namespace kettrin {

// The edit modes of the stores (the conflict dialog may change a merge mode to 7 or 8).
inline constexpr int kPackageEditExisting = 1;  // rewrite the row of the package's ID
inline constexpr int kPackageEditNew = 2;       // a new row; a row of the name refuses
inline constexpr int kPackageMergeReplace = 7;  // rewrite the row of the name, else a new row
inline constexpr int kPackageMergeKeep = 8;     // keep the row of the name, else a new row
inline constexpr int kPackageMergeAsk = 10;     // ask which, through ResolveMergeConflict

inline constexpr const char* kPackageNewNameExistsFormat =
    "Package with requested new name %s already exists.  Can't continue with save.";
inline constexpr const char* kPackageNotFoundForEdit = "Package record not found.  Edit will be aborted.";
inline constexpr const char* kPackageRenameTaken =
    "Package record with new name already exists.  Can't continue with save.";
inline constexpr const char* kPackageNameChanged = "Package name has changed.  Continue with save?";
inline constexpr const char* kPackageConflictModifiedFormat = "Package conflict: %s (Package was modified anyway)";
inline constexpr const char* kPackageConflictKeptFormat = "Package conflict: %s (Package was not modified)";
inline constexpr const char* kPackageInvalidEditMode = "Invalid edit mode";
inline constexpr const char* kPackageUpdateFailed = "Update failed in CPackage::StoreDB";
inline constexpr const char* kPackageSavedRowMissing = "Error:  can't find package record which was just saved.";
inline constexpr const char* kAliasStorePinMapFailed = "failed in CPackageAlias::StorePinMap";
inline constexpr std::size_t kPackageDescriptionLength = 100;

// By [Name], else through a language-less alias of that name (its package's row). An empty
// name goes to g_errorLog and gives false; an alias whose package row is gone shows
// "Can't restore package %s." and gives false. A name found nowhere gives true and leaves the
// package as it was. useCurrent: no row is read, only the aliases of the package's ID. The
// package's aliases are replaced by the stored ones.
bool RestoreDB(skemora::CPackage& package, const std::string& name, bool useCurrent = false);
// The current row of the set (the name as stored), then its aliases in place of the package's.
void RestoreFromRecord(skemora::CPackage& package, const common::CPackageNewSet& set);
// The package of the first alias row whose [PCB_Language] and [Alias] are the ones given (so an
// alias stored with a library is not found by its bare language); null without one.
std::unique_ptr<skemora::CPackage> FindByAlias(const std::string& language, const std::string& aliasName);

// Stores the row (names and description lose their trailing blanks, the description is cut to
// 100 characters), then replaces its aliases and their pad rows. Afterwards m_dbID is the row's
// [id]. False, the database and the package's ID as they were, on a refusal (its message shown
// or, in a merge, its line in g_mergeConflicts) or a database error ("Update failed in
// CPackage::StoreDB"). An empty name gives false without a message.
bool StoreDB(skemora::CPackage& package, int& mode);
// Replaces the stored aliases of the package's ID (their Pin_remap rows too) by its own; false,
// nothing changed, on a database error (its message shown).
bool StoreAliasesDB(skemora::CPackage& package);

// The alias's Pin_remap rows replaced by its pad list ([sourcePinName] the 0-based position);
// all or nothing: false after "failed in CPackageAlias::StorePinMap".
bool StorePinMap(const skemora::CPackageAlias& alias, std::int64_t aliasID);
// The pad list from the Pin_remap rows of the ID (positions no row names stay empty), the pad
// map rebuilt; false after "failed in CPackageAlias::RestorePinMap", what was read kept.
bool RestorePinMap(skemora::CPackageAlias& alias, std::int64_t aliasID);

}  // namespace kettrin
