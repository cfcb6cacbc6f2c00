#pragma once
// New parts built from the rows of the [NewPartSource] table: each part starts as a copy of
// an existing part (its "old part"), gets the pins, package, symbol, manufacturer and logic pin
// kinds the rows give, is stored, and retires the old part ("OBSOLETE") when it replaces it
// under another name. Conflicts are written to ImportConflicts.txt in the working folder.
//
//   kettrin::CreatePartsListFromTable();   // the open database's [NewPartSource] rows
#include <string>

namespace kettrin {

inline constexpr const char* kImportConflictsFile = "ImportConflicts.txt";
inline constexpr const char* kOldPartNotFoundFormat = "QV Part %s not found\n";
inline constexpr const char* kSymbolPinNotFoundFormat = "Part %s, Symbol Pin %s not found\n";
inline constexpr const char* kManufacturerChangedFormat = "Manufacturer changed to %s from %s for part %s\n";
inline constexpr const char* kCantParsePinTypeFormat = "Can't parse %s\n";
inline constexpr const char* kNamedSymbolNotFoundFormat = "Part %s:  Symbol %s not found.\n";
inline constexpr const char* kBuiltPartStatus = "2001";
inline constexpr const char* kReplacedPartStatus = "REPLACED";
inline constexpr const char* kObsoletePartStatus = "OBSOLETE";

// What a pin type text of the table says ("ANALOG", "D:VCC", "D:OUT:TTL_LS_OC", ...).
struct LogicPinType {
  bool digital = false;
  bool signal = false;
  std::string power;   // VCC, GND, VSS, VDD or VEE for a power pin
  int direction = 0;   // 0 in, 1 out, 2 in and out
  std::string family;  // LS, S, AS, ALS, TTL, HCT, HC, CMOS or ""
  bool triState = false;
  bool openCollector = false;
  bool openDrain = false;
};

// The text read in capitals. A text that is neither "ANALOG" nor begins with "D:", and a "D:"
// text of no known kind, writes "Can't parse %s\n" to the import log (the upper-cased text,
// or the part after "D:").
LogicPinType ParseLogicPinType(std::string text);

// The whole table, rows grouped by [new part] (any case) in the order each name first appears.
// ImportConflicts.txt is created anew in the working folder and is the import log while the
// command runs (lines end with CR LF); the import log open before comes back afterwards. The
// stores' own messages are shown as they come; a database error is passed on.
void CreatePartsListFromTable();

}  // namespace kettrin
