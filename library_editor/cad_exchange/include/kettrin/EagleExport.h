#pragma once
// The Eagle script exports of the open parts database, without their dialogs: each writes its
// script to the path given and its log (the run's g_errorLog, entries as they stand, each
// ended by CR LF) beside it, in the script's folder. No export changes the database.
//
//   const kettrin::EagleExportResult result = kettrin::ExportEagleScript(dir + "/out.scr");
//   if (!result.opened) platform::Alert(kettrin::kScriptNotOpened);
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skemora {
class CPartTemplate;
}

namespace kettrin {

inline constexpr const char* kScriptNotOpened = "File could not be opened.";
inline constexpr const char* kEagleErrorLogName = "errorLog.txt";
inline constexpr const char* kEagleSymbolsLogName = "errorLogSymbols.txt";
inline constexpr const char* kEaglePackagesLogName = "errorLogPkg.txt";
inline constexpr const char* kEagleDigitalPartsLogName = "errorLogParts.txt";
inline constexpr const char* kNoEagleAliasFormat = "Package %s\tNo Eagle alias.";
inline constexpr const char* kLogWrittenFormat =
    "error log written to file named %s in the current working directory";

struct EagleExportResult {
  bool opened = false;   // false: nothing written
  std::string logPath;   // the log written, empty without one
};

// A digital name: "_D" first found after the first character and ending the name, the name
// beginning with "7" or "4" ("74LS00_D"; not "74LS00_DX", "4000B").
bool IsDigitalPartName(const std::string& name);

// The whole library: the header and the dummy packages, "\n", one block per symbol the written
// devices use (each once, names compared without case), then the device of every part that has
// a package and no digital model, and "Grid mil;". A part left out for its package logs
// "Part %s.  No Package."; a digital name is left out quietly. Log "errorLog.txt".
EagleExportResult ExportEagleScript(const std::string& scriptPath);

// Every symbol of the Symbols table, its pin types from the first part using it. Log
// "errorLogSymbols.txt".
EagleExportResult ExportEagleScriptSymbols(const std::string& scriptPath);

// The header, "\n", then one footprint per Eagle package (alias name and library): the first
// package in table order that carries it. A package without an Eagle alias is passed over
// with "Package %s\tNo Eagle alias.". Log "errorLogPkg.txt".
EagleExportResult ExportEagleScriptPackages(const std::string& scriptPath);

// A category name as one file-name component: "/", "\\", NUL and leading dots become "_".
std::string SafeFileComponent(const std::string& name);

// One script per category, "<title>_<category>.<ext>" in the folder: the header, "\n", the
// symbols of the written parts (each once, names compared without case), then their devices.
// A part whose description holds "Eagle" is left out; the others pass the part checks (an
// Eagle package, every pin without package pin a "Substrate" or "bulk" model pin, the part pin
// count against the package's) or are told of on the category's "errorLogParts_<category>.txt",
// each entry followed by an empty line. Stops at the first script it cannot open (opened
// false, the earlier scripts kept).
struct EagleCategoryExport {
  bool opened = true;
  std::vector<std::string> scripts;
  std::vector<std::string> logs;
};
EagleCategoryExport ExportEagleScriptParts(const std::string& folder, const std::string& title,
                                           const std::string& extension, const std::vector<std::string>& categories);
// The part checks of one restored part; its findings onto the message list.
bool PassesEaglePartChecks(const skemora::CPartTemplate& part);
// The checks after the package's: the pins without package pin, the pins without symbol pin,
// the part pin count against the package's. The part has a package.
bool PassesEaglePinChecks(const skemora::CPartTemplate& part);

// One script per category as ExportEagleScriptParts, of the parts that do not fit their
// package (none, a pin on the package but not on the symbol outside the common groups "Com" and
// "Common", more part pins than package pins without as many unplaced pins), each device on
// the dummy package of its part pin count; the dummy packages go up to the largest of them,
// never fewer than dummy_0 to dummy_49. Symbols once each by exact name. The package map is
// built anew first. Log "errorLogNoPkgParts_<category>.txt", each entry followed by an empty
// line.
EagleCategoryExport ExportEagleScriptPartsNoPackages(const std::string& folder, const std::string& title,
                                                     const std::string& extension,
                                                     const std::vector<std::string>& categories);

// The rows of the Parts table the digital export considers: `count` rows from `start`.
struct EaglePartRange {
  int start = 0;
  int count = 0;
};
// The digital parts of a range of the Parts table: the range is asked for once the script is
// open (nullopt: the script is left empty, nothing else happens); a row whose name is not a
// digital one logs "Part %s\tnot digital- don't include."; a part must have a digital model,
// a package with an Eagle alias and pass the pin checks. The header, "\n", then a device
// block for each part written. Log "errorLogParts.txt", each entry followed by an empty line.
EagleExportResult ExportEagleScriptDigitalParts(const std::string& scriptPath,
                                                const std::function<std::optional<EaglePartRange>()>& askRange);

// Writes the entries, each followed by lineEnd, to the path; false when it cannot be opened.
bool WriteEagleLog(const std::string& path, const std::vector<std::string>& entries, const std::string& lineEnd);

}  // namespace kettrin
