#pragma once
// The part definition (skemora::CPartTemplate) written to the parts database over the
// application's record sets: its Parts row by edit mode, its [partPins], [DevicePartMap] and
// [AD Model Map] rows. A store is one transaction: a refusal or a failure after writing began
// leaves the database as it was before the store.
//
//   int mode = kPartMergeAsk;            // one variable for a whole list of devices
//   for (CPartTemplate* part : parts) StoreDB(*part, mode);
#include <cstdint>
#include <string>

namespace common {
class CParts;
}

namespace skemora {
class CPartTemplate;
}

namespace kettrin {

inline constexpr int kPartEditExisting = 1;  // the row of the part's ID, renamed after a question
inline constexpr int kPartEditNew = 2;       // a new row; a row of the name is an error
inline constexpr int kPartUpdateOrAdd = 5;   // the row of the name, else a new row
inline constexpr int kPartMergeReplace = 7;  // rewrite the row of the name (noted), else a new row
inline constexpr int kPartMergeKeep = 8;     // keep the row of the name (noted), else a new row
inline constexpr int kPartMergeAsk = 10;     // ask which, through ResolveMergeConflict

inline constexpr const char* kPartTitleEmpty = "Title is Empty.  Can't store.";
inline constexpr const char* kPartRequestedNameExistsFormat =
    "Part with requested new name %s already exists.  Can't continue with save.";
inline constexpr const char* kPartNotFoundForEdit =
    "Part not found- attempting to store part using edit storage mode.";
inline constexpr const char* kPartNewNameExists =
    "Part with new name already exists.  Can't continue with save.";
inline constexpr const char* kPartNameChanged = "Part name has changed.  Continue with save?";
inline constexpr const char* kPartBadEditMode = "Bad edit mode...";
inline constexpr const char* kPartConflictModifiedFormat = "part conflict: %s (part was modified anyway)";
inline constexpr const char* kPartConflictKeptFormat = "part conflict: %s (part was not modified)";
inline constexpr const char* kPartCategoryNotFoundFormat =
    "Category '%s' not found. Please add '%s' using the File->New Category command and retry";
inline constexpr const char* kPartStoreException = "exception in CPart::StoreDB";
inline constexpr const char* kPartNotFoundAfterStore = "Part not found after stored... something is wrong.";
inline constexpr const char* kPartModelIdNegative =
    "model id is less than zero.  Can't continue storing part.";
inline constexpr const char* kPartPinsStoreFailed =
    "Failed in CPartTemplate::StorePartPinsDB.  Database may be read-only.";
inline constexpr const char* kPartDefaultStatus = "2001";
inline constexpr std::size_t kPartTextLength = 50;

// The part's Parts row by the mode, then its model's unstored pins (a digital model's in its
// [DigitalModelPins] rows, another's in Pins; the part pins name those rows), its sub-part map,
// its duplicate pins removed and its part pins. The mode may come back 7 or 8 after a "to all"
// answer of the Merging Conflict dialog. True when stored; false after the message of the
// refusal or failure, the database unchanged. The part keeps the marks of the store: texts
// cut and trimmed, name index, IDs read back.
// The Parts rows are read and written through the given set (the application's, or the
// private one of a sub-part store).
bool StoreDB(skemora::CPartTemplate& part, common::CParts& set, int& mode);
// StoreDB through the application's Parts set.
bool Save(skemora::CPartTemplate& part, int& mode);

// The part's [partPins] rows replaced by its part pins (model and symbol pin IDs through the
// section of each pin's group, -1 when not found). A database failure shows
// kPartPinsStoreFailed and is passed on (platform::db::DbError).
void StorePartPinsDB(skemora::CPartTemplate& part);
// The part's [DevicePartMap] rows replaced by one per sub-part, each sub-part stored as a new
// part first when Parts lacks it; group starts count on from the part's own sections.
void StoreSubPartMap(skemora::CPartTemplate& part);
// The [AD Model Map] rows of the model pair replaced by the part's analog-to-digital map.
void StoreADPinMap(skemora::CPartTemplate& part);
// Of two part pins on one model pin (any case, not empty) of which exactly one shows a
// symbol pin, the other is removed; the kept one takes the earlier position.
void RemoveDuplicatePins(skemora::CPartTemplate& part);
// The 36-character sort key of a device name (common::partsdb::MakeNameIndex).
std::string MakeNameIndex(const std::string& deviceName);

}  // namespace kettrin
