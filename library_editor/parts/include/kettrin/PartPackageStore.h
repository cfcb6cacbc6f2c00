#pragma once
// A part's placement in a package as the library editor keeps it: the Part_Package_Map row of
// a skemora::CPartPackage and its pin map's Part_Package_Pin_Map rows, over the application's
// record sets, and the record's archive form. Each store runs in one transaction: a refusal or
// a database error leaves both tables as they were.
#include <string>

#include "platform/Archive.h"
#include "skemora/CPartPackage.h"

namespace common {
class CPackagePinSet;
class CPartPkgMapSet;
}  // namespace common

namespace skemora {
class CPackagePin;
}

namespace kettrin {

inline constexpr const char* kPartPackageEmptyName = "Can't store package with empty package name";
inline constexpr const char* kPartPackagePairExists = "Package/part pair already exists- can't addnew";
inline constexpr const char* kPartPackageStorePinMapFailed = "failed in CPartPackage::StorePinMap";
inline constexpr const char* kPartPackageRestoreFailed = "failed in CPartPackage::Restore";
inline constexpr const char* kPartPackageRestorePinMapFailed = "failed in CPartPackage::RestorePinMap";

// The row of the package name and (when given) the part name: mode 2 adds one (an existing
// pair refuses), 1, 7, 8 and 10 rewrite it or add one; then the pin map. Afterwards
// m_legacyValue is the row's [id]. False, nothing written, after the refusal's or the
// failure's message.
bool StoreDB(skemora::CPartPackage& partPackage, int& mode);
// The pin map's rows of the record ID replaced, group by group; all or nothing.
bool StorePinMap(const skemora::CPartPackage& partPackage);
// The row of the part and package names (the part's first row for an empty package name), if
// any, then the pin map of the record ID the part package then holds.
void Restore(skemora::CPartPackage& partPackage, const std::string& partName, const std::string& packageName);
void RestoreFromRecord(skemora::CPartPackage& partPackage, const common::CPartPkgMapSet& set);
// The pin map replaced by the rows of the record ID; false after its message.
bool RestorePinMap(skemora::CPartPackage& partPackage);

// Record ID, package name, the package as an object, the part as an object (written as none;
// one read goes), the groups (a 32-bit count, each a 32-bit count and its pads), from 79 the
// value name. version: as for the package records.
void SerializePartPackage(skemora::CPartPackage& partPackage, platform::Archive& ar, int version);

// A legacy packagePins row: name, ordinal, parent ID and ID from the set's current row.
void RestoreFromRecord(skemora::CPackagePin& pin, const common::CPackagePinSet& set);
// ID, name, ordinal and parent ID (32 bits each but the name).
void SerializePackagePin(skemora::CPackagePin& pin, platform::Archive& ar);

}  // namespace kettrin
