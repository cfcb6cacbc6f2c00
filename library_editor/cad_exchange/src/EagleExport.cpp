/*
 * Writes Eagle script files from the parts, symbols and packages of the database, with a log of
 * messages beside them. An export opens its script, starts an ExportRun to empty the shared
 * message list, reads the wanted rows and closes that set, then restores the objects one by one
 * and writes their text. The checks add their messages to the same list, which is written out once
 * the script is closed. Where symbols and devices share a script, both are collected in memory so
 * that the symbols can go first.
 */
#include "kettrin/EagleExport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/EagleLibraryScript.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolStore.h"
#include "platform/DbCondition.h"
#include "platform/Text.h"
#include "skemora/CChangingString.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

using skemora::CPartTemplate;

std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, and "." keeps the log path relative instead of making it start
  // at the root.
  return parent.empty() ? std::string(".") : parent.string();
}

void PutText(std::ostream& file, const std::string& text) {
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The row values are copied out so that the record set is free again while the caller restores
// parts through it.
struct PartRow {
  std::int64_t id;
  std::string name;
  std::string schematicName;
};

std::vector<PartRow> AllPartRows(common::CParts& set) {
  std::vector<PartRow> rows;
  set.CloseIfOpen();
  // The set is shared through the context, so a filter or sort order left by earlier use would
  // hide or reorder rows.
  set.m_filter = {};
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back({set.m_id, set.m_Device_Name, set.m_Sch_Name});
  set.CloseIfOpen();
  return rows;
}

bool HasNamedPackage(const CPartTemplate& part) {
  // Casting a null pointer gives null, so a part without a package needs no test of its own.
  const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
  return package && !package->m_name.empty();
}

// The symbols a device's gates name, each once by name without case; the shared op-amp
// symbol is left to the device block, which writes it itself.
class UsedSymbols {
 public:
  // The name is entered in seen_ only after the other tests pass, so a part without a symbol ID
  // cannot block a later one that has it. The first ID met for a name is the one written.
  // Sub-parts are walked the same way, to any depth.
  void Add(const CPartTemplate& part) {
    if (part.symbolID >= 0 && !platform::IEquals(part.symbolName, kSharedOpAmpSymbolName) &&
        seen_.insert(platform::AsciiUpper(part.symbolName)).second)
      ids_.push_back(part.symbolID);
    for (const auto& sub : part.subParts)
      if (sub) Add(*sub);
  }
  void AppendBlocks(skemora::CChangingString& text) const {
    for (const std::int32_t id : ids_) {
      glyfedx::CSymbolTemplate symbol;
      // A symbol that cannot be restored is left out without a message.
      if (!RestoreDB(symbol, id)) continue;
      TakePinTypesFromPart(symbol);
      AppendEagleScript(symbol, text);
    }
  }

 private:
  std::set<std::string> seen_;
  std::vector<std::int32_t> ids_;
};

// Sets the batch mark and empties the message list for the time of an export.
class ExportRun {
 public:
  ExportRun() {
    KettrinContext& context = KettrinContext::Get();
    context.eagleBatch = true;
    context.g_errorLog.clear();
    context.ResetEagleExportRun();
  }
  // Runs on every way out of the export, so the batch mark cannot outlast it. The messages stay,
  // because the caller may still want them.
  ~ExportRun() { KettrinContext::Get().eagleBatch = false; }
  ExportRun(const ExportRun&) = delete;
  ExportRun& operator=(const ExportRun&) = delete;
};

// The log beside the script when the run left messages; its path, else empty.
std::string WriteRunLog(const std::string& scriptPath, const char* logName, const char* lineEnd = "\r\n") {
  const auto& entries = KettrinContext::Get().g_errorLog;
  // An empty result means either that there were no messages or that the log could not be written.
  if (entries.empty()) return {};
  const std::string log = FolderOf(scriptPath) + "/" + logName;
  return WriteEagleLog(log, entries, lineEnd) ? log : std::string();
}

// id must refer to the set's own ID field: MoveNext changes that field, and the loop reads the new
// value through the reference. Passed by value, it would give the same number for every row.
std::vector<std::int64_t> AllIDs(common::CRecordSetBase& set, const std::int64_t& id) {
  std::vector<std::int64_t> ids;
  set.CloseIfOpen();
  set.m_filter = {};
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) ids.push_back(id);
  set.CloseIfOpen();
  return ids;
}

std::vector<const skemora::CPartPin*> PartPinsOf(const CPartTemplate& part) {
  std::vector<const skemora::CPartPin*> pins;
  // The cast skips empty slots and list elements of other types. The pointers belong to part and
  // are good only as long as it lives and its pin list is unchanged.
  for (const skemora::CElementInList* e : part.partPins.Slots())
    if (const auto* pin = dynamic_cast<const skemora::CPartPin*>(e)) pins.push_back(pin);
  return pins;
}

struct CategoryRow {
  std::int64_t id;
  std::string description;
};

std::vector<CategoryRow> CategoryRows(common::CParts& set, std::int32_t categoryID) {
  std::vector<CategoryRow> rows;
  set.CloseIfOpen();
  // The set keeps this filter after the call; it is closed again so that the parts of the listed
  // rows can be restored through it.
  set.m_filter = platform::db::Condition::Eq("CategoryID", std::int64_t{categoryID});
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back({set.m_id, set.m_Description});
  set.CloseIfOpen();
  return rows;
}

// A part the dummy export writes: no named package, a pin on the package but not on the
// symbol outside the common groups, or more part pins than package pins without as many
// unplaced ones while no pin of the part lacks a model pin.
bool FitsItsPackage(const CPartTemplate& part) {
  const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
  // True means that the dummy export leaves the part out, so a part without a named package gives
  // false here.
  if (!package || package->m_name.empty()) return false;
  const std::vector<const skemora::CPartPin*> pins = PartPinsOf(part);
  int unplaced = 0;
  for (const skemora::CPartPin* pin : pins)
    if (!pin->m_packagePins.empty() && pin->m_symbolPinName.empty() && !platform::IEquals(pin->m_group, "com") &&
        !platform::IEquals(pin->m_group, "common"))
      return false;
  int withoutModelPin = 0;
  for (const skemora::CPartPin* pin : pins) {
    if (pin->m_packagePins.empty() && pin->m_symbolPinName.empty()) ++unplaced;
    if (pin->m_modelPinID <= 0) ++withoutModelPin;
  }
  const int partPins = static_cast<int>(pins.size());
  // With 16 part pins on a package of 14, exactly 2 unplaced pins fit, while 1 or 3 do not. A
  // single pin without a model pin makes the counts irrelevant.
  return withoutModelPin > 0 || partPins <= package->m_nPins || unplaced == partPins - package->m_nPins;
}

}  // namespace

std::string SafeFileComponent(const std::string& name) {
  std::string safe = name;
  for (char& c : safe)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  // Only the leading dots are replaced, so a name cannot come out as "." or "..": "../a" first
  // becomes ".._a" and then "___a". Dots further along stay.
  for (std::size_t i = 0; i < safe.size() && safe[i] == '.'; ++i) safe[i] = '_';
  return safe;
}

// Stops at the first failure, so a refused part gets the message of that check alone. Callers may
// rely on a named package with an Eagle alias after true.
bool PassesEaglePartChecks(const CPartTemplate& part) {
  auto& log = KettrinContext::Get().g_errorLog;
  const std::string& name = part.deviceName;
  const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
  if (!package || package->m_name.empty()) {
    log.push_back("Part " + name + "\tNo Package.");
    return false;
  }
  if (!package->HasAliasForLanguage("Eagle")) {
    log.push_back("Part " + name + "\tPkg " + package->m_name + "\tNo Eagle Equivalent Package.");
    return false;
  }
  return PassesEaglePinChecks(part);
}

bool PassesEaglePinChecks(const CPartTemplate& part) {
  auto& log = KettrinContext::Get().g_errorLog;
  const std::string& name = part.deviceName;
  const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
  // No message here: the callers in this file have already tested the package and logged its
  // absence.
  if (!package) return false;
  const std::vector<const skemora::CPartPin*> pins = PartPinsOf(part);
  int unplaced = 0;
  bool ok = true;
  for (const skemora::CPartPin* pin : pins) {
    // unplaced is built up over three loops that share no pin: symbol pin but no package pin,
    // package pin but no symbol pin, and neither. The last check needs the sum of all three.
    if (!pin->m_packagePins.empty() || pin->m_symbolPinName.empty()) continue;
    ++unplaced;
    // Pins with these two model pin names may lack a package pin, yet they are still counted, also
    // in the message below.
    if (!platform::IEquals(pin->m_modelPinName, "Substrate") && !platform::IEquals(pin->m_modelPinName, "bulk"))
      ok = false;
  }
  if (!ok) {
    log.push_back("Part " + name + "\tPart pins with symbol pins but no package pin.\t" + std::to_string(unplaced) +
                  " of them.");
    return false;
  }
  for (const skemora::CPartPin* pin : pins) {
    if (pin->m_packagePins.empty() || !pin->m_symbolPinName.empty()) continue;
    ++unplaced;
    // Only a warning: the part is still exported. The comparison is exact, so a group written
    // "com" is reported too.
    if (pin->m_group != "COM")
      log.push_back("Part " + name + "\tPart pin w/o symbol pin and group isn't COM\t" + pin->m_name +
                    " (part pin name)\t " + pin->m_group + " (type).");
  }
  for (const skemora::CPartPin* pin : pins)
    if (pin->m_packagePins.empty() && pin->m_symbolPinName.empty()) ++unplaced;
  const int partPins = static_cast<int>(pins.size());
  // With 16 part pins and 14 package pins, unplaced must be exactly 2. When the part has no more
  // pins than the package, the count is not looked at.
  if (partPins > package->m_nPins && unplaced != partPins - package->m_nPins) {
    log.push_back("Part " + name + "\tMore part pins than package pins\t" + std::to_string(partPins) +
                  " pins in the part\t" + std::to_string(package->m_nPins) + " package pins.");
    return false;
  }
  return true;
}

EagleCategoryExport ExportEagleScriptParts(const std::string& folder, const std::string& title,
                                           const std::string& extension, const std::vector<std::string>& categories) {
  EagleCategoryExport result;
  KettrinContext& context = KettrinContext::Get();
  BuildEaglePackageMap();
  for (const std::string& category : categories) {
    const std::string component = SafeFileComponent(category);
    const std::string script = folder + "/" + title + "_" + component + "." + extension;
    EagleScriptFile file(script);
    // One script that cannot be opened ends the whole export. Scripts and logs of the categories
    // before it stay in the result.
    if (!file.IsOpen()) {
      result.opened = false;
      return result;
    }
    result.scripts.push_back(script);
    WriteEagleScriptHeader(file);
    PutText(file, "\n");
    // Made anew for each category, so each log holds the messages of its own script only.
    ExportRun run;
    // These sets live for one script: a symbol used in two categories is written to both files,
    // since each has to stand alone.
    std::set<std::string> writtenSymbols;
    std::set<std::string> reportedPackages;
    skemora::CChangingString symbols;
    skemora::CChangingString devices;
    common::CParts parts(context.GetDatabase());
    for (const CategoryRow& row : CategoryRows(parts, CategoryPathToID(category))) {
      // Skipped before the part is restored and without a message; the case of the word counts.
      if (row.description.find("Eagle") != std::string::npos) continue;
      CPartTemplate part;
      RestoreDB(part, parts, row.id, true, true);
      if (!PassesEaglePartChecks(part)) continue;
      // Not null here, because PassesEaglePartChecks has just refused parts without a package.
      const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
      const skemora::CPackageAlias* alias = package->GetPreferredAlias("Eagle");
      const std::string packageName = package->m_name;
      const std::string aliasName = alias ? alias->m_alias : std::string();
      const std::int32_t symbolID = part.symbolID;
      const std::string symbolKey = platform::AsciiUpper(part.symbolName);
      WriteEagleDeviceScript(part, devices);
      // The ID test comes first, so a device without a symbol does not claim the name. Of several
      // devices with one symbol name, in whatever case, the first brings the symbol into the
      // script.
      if (symbolID >= 0 && writtenSymbols.insert(symbolKey).second) {
        glyfedx::CSymbolTemplate symbol;
        if (RestoreDB(symbol, symbolID)) {
          TakePinTypesFromPart(symbol);
          AppendEagleScript(symbol, symbols);
        }
      }
      // Every alias used is listed once, so the log is written as soon as one device was exported,
      // even if no check had anything to report.
      if (reportedPackages.insert(aliasName).second)
        context.g_errorLog.push_back("package " + aliasName + " \t(qv package name " + packageName + ")\n");
    }
    // The devices' gates refer to symbols by name, so the symbol text has to come first.
    PutText(file, symbols.GetText());
    PutText(file, devices.GetText());
    file.Close();
    if (!context.g_errorLog.empty()) {
      const std::string log = folder + "/errorLogParts_" + component + ".txt";
      if (WriteEagleLog(log, context.g_errorLog, "\r\n\r\n")) result.logs.push_back(log);
    }
    context.g_errorLog.clear();
  }
  return result;
}

EagleCategoryExport ExportEagleScriptPartsNoPackages(const std::string& folder, const std::string& title,
                                                     const std::string& extension,
                                                     const std::vector<std::string>& categories) {
  EagleCategoryExport result;
  KettrinContext& context = KettrinContext::Get();
  RebuildEaglePackageMap();
  for (const std::string& category : categories) {
    const std::string component = SafeFileComponent(category);
    const std::string script = folder + "/" + title + "_" + component + "." + extension;
    EagleScriptFile file(script);
    if (!file.IsOpen()) {
      result.opened = false;
      return result;
    }
    result.scripts.push_back(script);
    ExportRun run;
    std::set<std::string> writtenSymbols;
    skemora::CChangingString symbols;
    skemora::CChangingString devices;
    // Stays 0 when the category has nothing to write, and the dummy packages are then asked for
    // with 1; a largest device of 14 pins makes it 15.
    int mostPins = 0;
    common::CParts parts(context.GetDatabase());
    for (const CategoryRow& row : CategoryRows(parts, CategoryPathToID(category))) {
      if (row.description.find("Eagle") != std::string::npos) continue;
      CPartTemplate part;
      RestoreDB(part, parts, row.id, true, true);
      // The reverse of the usual check: parts that fit their package are passed over, and those
      // that do not, or have none, are written.
      if (FitsItsPackage(part)) continue;
      mostPins = std::max(mostPins, part.partPins.GetSize());
      const std::int32_t symbolID = part.symbolID;
      const std::string symbolName = part.symbolName;
      WriteEagleDeviceScriptNoPackage(part, devices);
      if (symbolID >= 0 && writtenSymbols.insert(symbolName).second) {
        glyfedx::CSymbolTemplate symbol;
        if (RestoreDB(symbol, symbolID)) {
          TakePinTypesFromPart(symbol);
          AppendEagleScript(symbol, symbols);
        }
      }
    }
    // The dummy packages go first, so their count waits for the largest device.
    WriteEagleDummyPackages(file, mostPins + 1);
    PutText(file, "\n");
    PutText(file, symbols.GetText());
    PutText(file, devices.GetText());
    file.Close();
    if (!context.g_errorLog.empty()) {
      const std::string log = folder + "/errorLogNoPkgParts_" + component + ".txt";
      if (WriteEagleLog(log, context.g_errorLog, "\r\n\r\n")) result.logs.push_back(log);
    }
    context.g_errorLog.clear();
  }
  return result;
}

EagleExportResult ExportEagleScriptDigitalParts(const std::string& scriptPath,
                                                const std::function<std::optional<EaglePartRange>()>& askRange) {
  EagleExportResult result;
  EagleScriptFile file(scriptPath);
  // The file is opened before the range is asked for. A cancelled question, or none given,
  // therefore returns with opened set and an empty script left behind.
  if (!file.IsOpen()) return result;
  result.opened = true;
  const std::optional<EaglePartRange> range = askRange ? askRange() : std::nullopt;
  if (!range) return result;
  KettrinContext& context = KettrinContext::Get();
  WriteEagleScriptHeader(file);
  BuildEaglePackageMap();
  PutText(file, "\n");
  ExportRun run;
  auto& log = context.g_errorLog;
  common::CParts& set = *context.Sets().GetPartsSet();
  const std::vector<PartRow> rows = AllPartRows(set);
  // The 64-bit sum cannot overflow. With 100 rows, start 90 and count 20 the end is 100. The start
  // is not raised to 0 here, so start -5 with count 10 ends at 5 and covers rows 0 to 4.
  const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(rows.size()),
                                                  std::int64_t{range->start} + std::max(range->count, 0));
  for (std::int64_t i = std::max(range->start, 0); i < end; ++i) {
    const PartRow& row = rows[static_cast<std::size_t>(i)];
    const std::size_t at = row.name.find("_D");
    const bool unit = platform::IEquals(row.schematicName, "U");
    const bool found = at != std::string::npos;
    // "7400_D" passes: "_D" is found at 4, and 4 + 2 is the name's length. "7400_D2" fails on its
    // end unless the schematic name is "U", which stands in for both tests on "_D". A leading 7 or
    // 4 is needed either way.
    const bool digitalName = ((found && at > 0) || unit) && ((found && at + 2 == row.name.size()) || unit) &&
                             (row.name.starts_with('7') || row.name.starts_with('4'));
    if (!digitalName) {
      log.push_back("Part " + row.name + "\tnot digital- don't include.");
      continue;
    }
    CPartTemplate part;
    RestoreDB(part, set, row.id, true, true);
    const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
    if (!package || package->m_name.empty()) {
      log.push_back("Part " + part.deviceName + "\tNo Package.");
      continue;
    }
    if (!package->HasAliasForLanguage("Eagle")) {
      log.push_back("Part " + part.deviceName + "\tPkg " + package->m_name + "\tNo Eagle Equivalent Package.");
      continue;
    }
    // Asked between the alias and the pin checks, so a part that is not digital gets this message
    // and no pin messages.
    if (!part.IsDigital()) {
      log.push_back("Part " + part.deviceName + "\tNot Digital- don't include.");
      continue;
    }
    if (!PassesEaglePinChecks(part)) continue;
    PutText(file, "\n");
    // Goes straight to the file: no symbols are collected in this export, so nothing has to wait.
    WriteEagleDeviceScriptToFile(part, file);
  }
  file.Close();
  result.logPath = WriteRunLog(scriptPath, kEagleDigitalPartsLogName, "\r\n\r\n");
  return result;
}

// Tests the name only, without the schematic name that the digital export also accepts. Since "_D"
// must lie past position 0, name[0] exists when it is read.
bool IsDigitalPartName(const std::string& name) {
  const std::size_t at = name.find("_D");
  return at != std::string::npos && at > 0 && at + 2 == name.size() && (name[0] == '7' || name[0] == '4');
}

bool WriteEagleLog(const std::string& path, const std::vector<std::string>& entries, const std::string& lineEnd) {
  // Binary mode writes lineEnd exactly as given; in text mode Windows would turn "\r\n" into
  // "\r\r\n".
  std::ofstream log(path, std::ios::binary | std::ios::trunc);
  if (!log) return false;
  for (const std::string& entry : entries) log << entry << lineEnd;
  // Flushing first lets a failed write, such as on a full disk, show in the result.
  return static_cast<bool>(log.flush());
}

EagleExportResult ExportEagleScript(const std::string& scriptPath) {
  EagleExportResult result;
  EagleScriptFile file(scriptPath);
  if (!file.IsOpen()) return result;
  result.opened = true;
  ExportRun run;
  KettrinContext& context = KettrinContext::Get();

  WriteEagleDummyPackages(file);
  PutText(file, "\n");
  BuildEaglePackageMap();

  common::CParts& set = *context.Sets().GetPartsSet();
  skemora::CChangingString devices;
  UsedSymbols symbols;
  for (const PartRow& row : AllPartRows(set)) {
    // The name test comes before the restore and saves loading those parts. The IsDigital test
    // after it catches digital parts with other names; neither leaves a message.
    if (IsDigitalPartName(row.name)) continue;
    CPartTemplate part;
    RestoreDB(part, set, row.id, true, true);
    if (part.IsDigital()) continue;
    if (!HasNamedPackage(part)) {
      context.g_errorLog.push_back("Part " + part.deviceName + ".  No Package.");
      continue;
    }
    devices.Append("\n");
    WriteEagleDeviceScript(part, devices);
    // Called for written devices only, so no symbol gets into the script without a device that
    // uses it.
    symbols.Add(part);
  }
  skemora::CChangingString symbolText;
  symbols.AppendBlocks(symbolText);
  PutText(file, symbolText.GetText());
  PutText(file, devices.GetText());
  PutText(file, "Grid mil;");
  file.Close();

  result.logPath = WriteRunLog(scriptPath, kEagleErrorLogName);
  return result;
}

EagleExportResult ExportEagleScriptSymbols(const std::string& scriptPath) {
  EagleExportResult result;
  EagleScriptFile file(scriptPath);
  if (!file.IsOpen()) return result;
  result.opened = true;
  ExportRun run;
  WriteEagleScriptHeader(file);
  common::CSymbSet& set = *KettrinContext::Get().Sets().GetSymbolSet();
  // The IDs are all read and the set closed before the first symbol is restored, so restoring does
  // not disturb the listing.
  for (const std::int64_t id : AllIDs(set, set.m_id)) {
    glyfedx::CSymbolTemplate symbol;
    if (!RestoreDB(symbol, id)) continue;
    TakePinTypesFromPart(symbol);
    PutText(file, "\n");
    WriteEagleScript(symbol, file);
  }
  file.Close();
  result.logPath = WriteRunLog(scriptPath, kEagleSymbolsLogName);
  return result;
}

EagleExportResult ExportEagleScriptPackages(const std::string& scriptPath) {
  EagleExportResult result;
  EagleScriptFile file(scriptPath);
  if (!file.IsOpen()) return result;
  result.opened = true;
  ExportRun run;
  KettrinContext& context = KettrinContext::Get();
  WriteEagleScriptHeader(file);
  PutText(file, "\n");
  common::CPackageNewSet& set = *context.Sets().GetPackageSet();
  std::set<std::string> written;
  for (const std::int64_t id : AllIDs(set, set.m_id)) {
    // The same set is reopened for one row at a time, and it has to be closed before its filter
    // changes.
    set.CloseIfOpen();
    set.m_filter = platform::db::Condition::Eq("id", id);
    set.Open();
    if (set.IsEOF()) continue;
    skemora::CPackage package;
    RestoreFromRecord(package, set);
    set.CloseIfOpen();
    const skemora::CPackageAlias* alias = package.GetPreferredAlias("Eagle");
    if (!alias) {
      context.g_errorLog.push_back("Package " + package.m_name + "\tNo Eagle alias.");
      continue;
    }
    // Several packages can lead to the same alias and library. The first one is written and the
    // rest are passed over without a message, so no package is defined twice.
    if (!written.insert(MakeEagleKey(alias->m_alias, alias->m_pcbLibrary)).second) continue;
    PutText(file, "\n");
    WriteEagleScript(package, file);
  }
  // A row that was no longer found leaves the loop body with the set still open; this closes it
  // when that was the last one.
  set.CloseIfOpen();
  file.Close();
  result.logPath = WriteRunLog(scriptPath, kEaglePackagesLogName);
  return result;
}

}  // namespace kettrin
