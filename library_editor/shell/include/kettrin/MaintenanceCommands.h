#pragma once
// The texts and rules of the application's repair and import commands (src/MaintenanceCommands.cpp):
// the subcircuit link repair, the symbol merge, the part pin conversion and swap, the digital
// library import, the old delay texts and the part maintenance commands. The commands
// themselves are CKettrinApp's members.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kettrin/ModelLibrary.h"  // kFileNotOpened
#include "skemora/PartsDatabase.h"

namespace kettrin {

inline constexpr int kCommandFixModelsTables = 32801;
inline constexpr int kCommandMergeSymbols = 32803;
inline constexpr int kCommandConvertPartPins = 32821;
inline constexpr int kCommandImportDigitalLibrary = 32841;
inline constexpr int kCommandConvertOldDelays = 32854;
inline constexpr int kCommandRemoveObsoleteParts = 32881;
inline constexpr int kCommandImportMfrSubcircuit = 32883;
inline constexpr int kCommandGenerateFamilyNames = 32887;
inline constexpr int kCommandResaveParts = 32888;
inline constexpr int kCommandEmptyDatabase = 32892;
inline constexpr int kCommandSwapPartPinNames = 32899;
inline constexpr int kCommandImportSParameterParts = 32896;
inline constexpr int kCommandFixPackageList = 32919;
inline constexpr int kCommandCheckPartPinGroups = 32920;
inline constexpr int kCommandCheckPartialRemaps = 32921;
inline constexpr int kCommandAddCommonSubParts = 32925;

// The report files of the package and part pin checks, in the system's temporary folder, and
// the message naming each.
inline constexpr const char* kPackageReportFile = "pkgErrorLog.txt";
inline constexpr const char* kRemapReportFile = "pkgRemapErrorLog.txt";
inline constexpr const char* kPartPinReportFile = "partPinErrorLog.txt";
inline constexpr const char* kReportWrittenFormat =
    "error log written to file named %s in the temp directory";
inline constexpr const char* kCommonSubPartsMissing =
    "Add Common SubParts needs the parts PWRN and PWRN_1.";

inline constexpr const char* kMergeSourcePrompt =
    "First specify the source database , i.e. the database that will supply the new data.";
inline constexpr const char* kMergeDatabaseFilter = "database (*.mdb)|*.mdb|All Files (*.*)|*.*||";
inline constexpr const char* kLongOperationQuestion =
    "This operation will take a long time (depends on your system speed & also on the number "
    "of models in the database.  Are you sure?";
inline constexpr const char* kDigitalLibraryFilter =
    "Logic model library file (*.lib)|*.lib|All Files (*.*)|*.*||";
inline constexpr const char* kDigitalLibrarySignature = "ZXLogicModels";
inline constexpr const char* kDigitalLibraryUploaded = "library successfully uploaded";
inline constexpr const char* kMfrSubcircuitFilter =
    "spice models (*.cir)|*.cir|spice models (*.net)|*.net|textfile (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kProblemUpdatingPart = "Problem updating part";
inline constexpr const char* kEmptyDatabaseQuestion =
    "Emptying the database will lose all of its data, i.e. you will have no more parts or "
    "models or symbols.  You should back it up first.\nAre you sure that you want to empty "
    "this database?  ";
// The part "Resave parts" restores again.
inline constexpr long long kResavedPartID = 7500;
// The library file modes: the archive form, and the text form of the imports.
inline constexpr int kLibraryFileArchive = 0x8000;
inline constexpr int kLibraryFileText = 0x4000;

// A delay text in the old form, seconds written as "0.0000000..." with digits only after the
// point, as nanoseconds without trailing zeros followed by "ns" ("0.0000000015" is "1.5ns");
// any other text unchanged.
std::string ConvertOldDelayText(std::string_view text);
// A delay of so many seconds as the nanosecond text the conversion writes ("5ns", "1.5ns").
std::string NanosecondDelayText(double seconds);
// The family of a device name: scanned from its last character down to its second, the first
// digit after at least one letter, "\", "/" or "_" ends the name ("LM741CN" gives "LM741");
// "" when there is none ("1N4148").
std::string DeriveFamilyName(std::string_view deviceName);
// The Open dialog's filter of the SPICE model text imports (32817, 32800).
inline constexpr const char* kModelTextFileFilter = "textfile (*.txt)|*.txt|All Files (*)|*||";
inline constexpr const char* kSParameterFileFilter = "textfile (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr const char* kNoSParameterSymbolFormat =
    "No symbol %s for s-parameter model %s.  Part not created.";
// A symbol of the kind lacking a pin its ports map to: pin, symbol, model.
inline constexpr const char* kNoSParameterSymbolPinFormat =
    "No pin %s on symbol %s for s-parameter model %s.  Part not created.";
// A part none of whose pins puts a port on its symbol: model, symbol.
inline constexpr const char* kNoSParameterPortOnSymbolFormat =
    "No port of s-parameter model %s is on a pin of symbol %s.  Part not created.";
// The Qt Open dialog of a request whose filter is written "text|pattern|...||"; nullopt on Cancel.
std::optional<std::string> AskForImportFile(const skemora::DatabaseFileRequest& request);
// The symbol an s-parameter kind names ("bjt npn" gives "bjt_npn_2port"; any other kind itself)
// and the symbol pins its parts map to the ports InPos, InNeg, OutPos and OutNeg, in that order
// (none for a symbol of no known kind).
std::string SParameterSymbolName(const std::string& kind);
const std::vector<std::string>& SParameterSymbolPins(const std::string& symbol);
// The text before the model name's first "/", "" without one.
std::string SParameterFamilyName(const std::string& modelName);

// The key of an Eagle alias: its name trimmed, "//", its library trimmed and in lower case, cut
// before ".lbr" when that occurs after its first character; the whole in lower case.
std::string EagleAliasKey(std::string_view alias, std::string_view library);
// The symbol pin name an unassigned common device pin takes ("vcc" and "Com.vcc" give "Vcc"),
// "" for "Com.nc"; nullopt for a name that is no common pin.
std::optional<std::string> CommonSymbolPinName(std::string_view pinName);
// Writes the lines, each ended by a line feed, into the report file in the system's temporary
// folder and shows its message; nothing when there are no lines or the file cannot be made.
void WriteCheckReport(const std::vector<std::string>& lines, const char* fileName);

// The tables "Empty this database" empties, in order.
const std::vector<std::string>& EmptiedTables();

}  // namespace kettrin
