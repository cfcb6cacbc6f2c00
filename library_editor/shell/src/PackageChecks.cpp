// The package and part pin checks over the whole parts database, with their report files, and
// the repair that moves unassigned power pins into a common section.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "kettrin/DatabasePatch.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "kettrin/SharedRoutines.h"
#include "platform/DbCondition.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace db = platform::db;

namespace {

constexpr const char* kEagle = "Eagle";

std::string Tabbed(std::initializer_list<std::string> columns) {
  std::string line;
  for (const std::string& column : columns) {
    if (!line.empty()) line += '\t';
    line += column;
  }
  return line;
}

// The pointers lead into the package and are good only while it lives and keeps those aliases. The
// language is compared without regard to case.
std::vector<skemora::CPackageAlias*> EagleAliases(const skemora::CPackage& package) {
  std::vector<skemora::CPackageAlias*> aliases;
  for (const auto& alias : package.Aliases())
    if (alias && platform::IEquals(alias->m_pcbLanguage, kEagle)) aliases.push_back(alias.get());
  return aliases;
}

// Compares the pin maps position by position, ignoring case. Maps of different length differ, so
// an empty map differs from a filled one.
bool RemapsDiffer(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return true;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!platform::IEquals(a[k], b[k])) return true;
  return false;
}

// The alias name is compared exactly, the language and library without case, and the pin count and
// map must agree as well.
bool AliasesDiffer(const skemora::CPackageAlias& a, const skemora::CPackageAlias& b) {
  return a.m_alias != b.m_alias || !platform::IEquals(a.m_pcbLanguage, b.m_pcbLanguage) ||
         !platform::IEquals(a.m_pcbLibrary, b.m_pcbLibrary) || a.m_nPins != b.m_nPins ||
         RemapsDiffer(a.m_remapPins, b.m_remapPins);
}

// Looks for the same name, language and library only. An alias that differs just in its pin map
// counts as present.
bool HasAlias(const skemora::CPackage& package, const skemora::CPackageAlias& alias) {
  for (const auto& own : package.Aliases())
    if (own && platform::IEquals(own->m_alias, alias.m_alias) &&
        platform::IEquals(own->m_pcbLanguage, alias.m_pcbLanguage) &&
        platform::IEquals(own->m_pcbLibrary, alias.m_pcbLibrary))
      return true;
  return false;
}

// Every row of a PackageNew set restored in turn with its aliases and pin maps.
template <typename Visit>
void ForEachPackage(common::CPackageNewSet& set, Visit visit) {
  set.CloseIfOpen();
  set.m_filter = {};
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) {
    skemora::CPackage package;
    RestoreFromRecord(package, set);
    visit(package);
  }
  set.Close();
}

bool IsCommonGroup(const std::string& group) {
  return platform::IEquals(group, "COM") || platform::IEquals(group, "common");
}

// Tests for a mark anywhere in the name, so "Com.Vcc" and "AVCC1" both count as common pins. This
// is wider than CommonSymbolPinName, which wants the whole name.
bool IsCommonPinName(std::string name) {
  name = platform::AsciiLower(name);
  for (const char* mark : {"gnd", "vcc", "vss", "vdd", "v+", "v-"})
    if (name.find(mark) != std::string::npos) return true;
  return false;
}

// Accepts null, so a caller that got only one of two parts can release both without testing.
void ReleasePart(skemora::CPartTemplate* part) {
  if (part) part->Release();
}

}  // namespace

std::string EagleAliasKey(std::string_view alias, std::string_view library) {
  return MakeEagleKey(std::string(alias), std::string(library));
}

// Names of the first table match with or without the "Com." prefix, those of the second only with
// it: "GND" and "com.gnd" give "Gnd", "Com.S1" gives "S1", but a bare "S1" gives nullopt. "Com.nc"
// gives an empty text, which is a known pin without a symbol pin and differs from nullopt.
std::optional<std::string> CommonSymbolPinName(std::string_view pinName) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"gnd", "Gnd"}, {"vcc", "Vcc"}, {"vdd", "Vdd"}, {"vss", "Vss"}, {"vss@1", "Vss@1"},
      {"vss@2", "Vss@2"}, {"vee", "Vee"}};
  for (const auto& [name, symbolPin] : kNames)
    if (platform::IEquals(pinName, name) || platform::IEquals(pinName, std::string("Com.") + name))
      return std::string(symbolPin);
  static const std::pair<const char*, const char*> kComOnly[] = {
      {"Com.S1", "S1"}, {"Com.S2", "S2"}, {"Com.+ub", "+ub"}, {"Com.-ub", "-ub"}, {"Com.nc", ""}};
  for (const auto& [name, symbolPin] : kComOnly)
    if (platform::IEquals(pinName, name)) return std::string(symbolPin);
  return std::nullopt;
}

// With no lines there is neither a file nor a message, and a report from an earlier run stays
// where it is. The file goes to the temporary directory and replaces one of the same name; if it
// cannot be opened the routine returns silently.
void WriteCheckReport(const std::vector<std::string>& lines, const char* fileName) {
  if (lines.empty()) return;
  std::error_code error;
  const std::filesystem::path path = std::filesystem::temp_directory_path(error) / fileName;
  if (error) return;
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return;
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
  }
  std::fclose(file);
  platform::ShowMessage(platform::FormatC(kReportWrittenFormat, fileName), "Alert");
}

// Compares each package with the first one seen under the same Eagle alias, once by alias name
// alone and once by alias and library. It writes findings to the report and stores nothing in the
// database.
void CKettrinApp::OnFixPackageList() {
  if (!GetDatabase()) return;
  std::vector<std::string>& report = KettrinContext::Get().g_errorList;
  report.clear();
  // Copies of the packages by alias name and by alias key, held for the whole run.
  std::map<std::string, std::unique_ptr<skemora::CPackage>> byName, byKey;
  try {
    ForEachPackage(*Sets().GetPackageSet(), [&](skemora::CPackage& p) {
      // Shared by both loops below: a pin map conflict found by name also rules out the merge line
      // in the second loop. In the first loop it limits the package to one "bad alias match" line.
      bool bad = false;
      for (skemora::CPackageAlias* alias : EagleAliases(p)) {
        const auto found = byName.find(alias->m_alias);
        if (found == byName.end()) {
          // A copy is needed because p is gone after this visit. Later packages with this alias
          // are compared with this first holder.
          byName[alias->m_alias] = std::make_unique<skemora::CPackage>(p);
          continue;
        }
        skemora::CPackage& q = *found->second;
        const skemora::CPackageAlias* qa = q.FindAlias(kEagle, alias->m_alias);
        const std::string qaLibrary = qa ? qa->m_pcbLibrary : std::string();
        report.push_back(Tabbed({"name only", alias->m_alias, alias->m_pcbLibrary, q.m_name, p.m_name, qaLibrary}));
        // Pin maps can be compared only between packages of equal pin count. A holder without the
        // alias is treated as having an empty map.
        if (p.m_nPins == q.m_nPins && !bad &&
            RemapsDiffer(qa ? qa->m_remapPins : std::vector<std::string>(), alias->m_remapPins)) {
          report.push_back(Tabbed({"bad alias match", alias->m_alias, alias->m_pcbLibrary, q.m_name, p.m_name, qaLibrary}));
          bad = true;
        }
      }
      for (skemora::CPackageAlias* alias : EagleAliases(p)) {
        const std::string key = EagleAliasKey(alias->m_alias, alias->m_pcbLibrary);
        const auto found = byKey.find(key);
        if (found == byKey.end()) {
          byKey[key] = std::make_unique<skemora::CPackage>(p);
          continue;
        }
        // A different copy from the one in byName, so aliases added to it below do not affect the
        // comparison by name.
        skemora::CPackage& q = *found->second;
        const skemora::CPackageAlias* qa = q.FindAlias(kEagle, alias->m_alias);
        const std::string qaLibrary = qa ? qa->m_pcbLibrary : std::string();
        report.push_back(Tabbed({"name and lib", alias->m_alias, alias->m_pcbLibrary, q.m_name, p.m_name}));
        if (p.m_nPins == q.m_nPins && qa && AliasesDiffer(*qa, *alias)) {
          report.push_back(Tabbed({"bad alias match", alias->m_alias, alias->m_pcbLibrary, q.m_name, p.m_name, qaLibrary}));
          bad = true;
        }
        if (p.m_nPins == q.m_nPins && !bad) {
          // The merge is only shown: Q's copy learns P's names, the database is left alone.
          auto named = std::make_shared<skemora::CPackageAlias>();
          named->m_alias = p.m_name;
          named->m_nPins = static_cast<std::int16_t>(p.m_nPins);
          q.AddAlias(named);
          // Only aliases not yet present are copied. A third package with the same key is then
          // compared with the enlarged copy.
          for (const auto& own : p.Aliases())
            if (own && !HasAlias(q, *own)) q.AddAlias(std::make_shared<skemora::CPackageAlias>(*own));
          report.push_back(Tabbed({"COULD MERGE", alias->m_alias, alias->m_pcbLibrary, q.m_name, p.m_name, qaLibrary}));
        }
      }
    });
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  Sets().GetPackageSet()->CloseIfOpen();
  // Reached after a database error too, so the findings gathered up to then are still written.
  WriteCheckReport(report, kPackageReportFile);
}

// Lists Eagle aliases whose pin map covers only some of the pins. For a package of 8 pins a map of
// 5 entries is reported, while an empty map or one of 8 or more is not.
void CKettrinApp::OnCheckPartialRemaps() {
  if (!GetDatabase()) return;
  std::vector<std::string>& report = KettrinContext::Get().g_errorList;
  report.clear();
  try {
    ForEachPackage(*Sets().GetPackageSet(), [&](skemora::CPackage& p) {
      for (skemora::CPackageAlias* alias : EagleAliases(p)) {
        const std::size_t length = alias->m_remapPins.size();
        if (length == 0 || static_cast<long long>(length) >= p.m_nPins) continue;
        report.push_back(Tabbed({p.m_name, alias->m_alias, alias->m_pcbLibrary, std::to_string(p.m_nPins),
                                 std::to_string(length)}));
      }
    });
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  Sets().GetPackageSet()->CloseIfOpen();
  WriteCheckReport(report, kRemapReportFile);
}

void CKettrinApp::OnCheckPartPinGroups() {
  if (!GetDatabase()) return;
  std::vector<std::string>& report = KettrinContext::Get().g_errorList;
  report.clear();
  common::CPartPinSet& pins = *Sets().GetPartPinSet();
  common::CParts& parts = *Sets().GetPartsSet();
  struct Finding {
    std::int64_t partID;
    std::string name, packagePins, group, previousGroup;
  };
  // Collected first and described later, so the pin set is finished and closed before the Parts
  // set is opened once per finding.
  std::vector<Finding> findings;
  try {
    pins.CloseIfOpen();
    pins.m_filter = {};
    // The check depends on this order: it compares neighbouring rows, so a part's pins must stand
    // together and follow their package pins.
    pins.m_sort = "partID, packagePins";
    pins.Open();
    std::int64_t previousPart = -1;
    std::string previousGroup;
    for (; !pins.IsEOF(); pins.MoveNext()) {
      if (pins.m_partID == previousPart) {
        // Reports a group that falls back: "B" followed by "A" is a finding, "A" followed by "B"
        // is not. A common group on either side is exempt, so "B", "COM", "A" gives no finding.
        if (pins.m_group < previousGroup && !IsCommonGroup(previousGroup) && !IsCommonGroup(pins.m_group))
          findings.push_back({pins.m_partID, pins.m_name, pins.m_packagePins, pins.m_group, previousGroup});
      } else {
        // The first pin of a part has no predecessor to compare with; it only sets the starting
        // point.
        previousPart = pins.m_partID;
      }
      previousGroup = pins.m_group;
    }
    pins.Close();
    for (const Finding& f : findings) {
      parts.CloseIfOpen();
      parts.m_filter = db::Condition::Eq("id", f.partID);
      parts.m_sort.clear();
      parts.Open();
      // A pin whose part row is missing is still reported, with empty texts for the description
      // and device name.
      const std::string description = parts.IsEOF() ? std::string() : parts.m_Description;
      const std::string deviceName = parts.IsEOF() ? std::string() : parts.m_Device_Name;
      report.push_back(Tabbed({description, deviceName, f.name, f.packagePins, f.group, f.previousGroup}) + ".");
      parts.Close();
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
  pins.CloseIfOpen();
  // Both sets are shared, so the sort used here and the filter on a single part are removed for
  // the next user, also after an error.
  pins.m_sort.clear();
  parts.CloseIfOpen();
  parts.m_filter = {};
  WriteCheckReport(report, kPartPinReportFile);
}

// Assigns symbol pins to unassigned power pins, adds the fitting power section and saves the part,
// collecting the saved parts in a patch file. Parts with open pins that fit neither section are
// only reported.
void CKettrinApp::OnAddCommonSubParts() {
  if (!GetDatabase()) return;
  std::vector<std::string>& report = KettrinContext::Get().g_errorList;
  report.clear();
  common::CParts& parts = *Sets().GetPartsSet();
  CDatabasePatch patch(PatchRestores());
  // The order matters below: index 0 is the section for a Vcc and Gnd pair, index 1 the one for
  // Vdd and Vss. Both must exist before a part is touched.
  skemora::CPartTemplate* sections[2] = {RestorePartByName(parts, "PWRN", true),
                                         RestorePartByName(parts, "PWRN_1", true)};
  if (!sections[0] || !sections[1]) {
    ReleasePart(sections[0]);
    ReleasePart(sections[1]);
    platform::ShowMessage(kCommonSubPartsMissing, "Alert");
    return;
  }
  // The patch may let a listed copy go when a repaired part brings its own: keep ours.
  for (skemora::CPartTemplate* section : sections) {
    section->Retain();
    patch.AddPart(section);
  }
  // The IDs are gathered before the repair because RestorePart seeks in the same set and would
  // move the loop's position.
  std::vector<std::int64_t> ids;
  try {
    parts.CloseIfOpen();
    parts.m_filter = {};
    parts.m_sort.clear();
    parts.Open();
    for (; !parts.IsEOF(); parts.MoveNext())
      if (parts.m_Description.rfind("Imported", 0) != 0) ids.push_back(parts.m_id);
    parts.Close();
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
    // A list that was cut short is thrown away, so no part is repaired after a failed read.
    ids.clear();
  }
  for (std::int64_t id : ids) {
    skemora::CPartTemplate* part = RestorePart(parts, id, true);
    if (!part) continue;
    // Counts only pins that had no symbol pin before this run; a Vcc pin assigned earlier leaves
    // vcc at 0.
    int vcc = 0, gnd = 0, vdd = 0, vss = 0, vee = 0;
    bool changed = false;
    for (int k = 0; k < part->partPins.GetSize(); ++k) {
      skemora::CPartPin* pin = part->partPins.GetAt(k);
      if (!pin || !pin->m_symbolPinName.empty()) continue;
      const std::optional<std::string> symbolPin = CommonSymbolPinName(pin->m_name);
      // A pin that is no common pin makes the part a problem; "Com.nc" stays unassigned.
      if (symbolPin && platform::IEquals(pin->m_name, "Com.nc")) continue;
      changed = true;
      if (!symbolPin) continue;
      pin->m_symbolPinName = *symbolPin;
      if (*symbolPin == "Gnd") ++gnd;
      if (*symbolPin == "Vcc") ++vcc;
      if (*symbolPin == "Vdd") ++vdd;
      if (*symbolPin == "Vss") ++vss;
      if (*symbolPin == "Vee") ++vee;
    }
    int section = -1;
    // Exactly one pin of each kind is required. One Vcc and one Gnd choose section 0; one Vcc and
    // two Gnd choose none and give a problem line. If both pairs are complete, Vcc and Gnd win.
    if (changed && vcc == 1 && gnd == 1)
      section = 0;
    else if (changed && vdd == 1 && vss == 1)
      section = 1;
    if (section >= 0) {
      // A part that already has this section among its sub-parts, by device name, does not get a
      // second one. Otherwise it receives its own clone, as the original serves the other parts
      // too.
      bool holdsSection = false;
      for (const auto& sub : part->subParts)
        if (sub && platform::IEquals(sub->deviceName, sections[section]->deviceName)) holdsSection = true;
      if (!holdsSection)
        part->subParts.emplace_back(static_cast<skemora::CPartTemplate*>(sections[section]->Clone()));
      // Must follow the addition above, since the section count is taken from the part as it now
      // stands. The number passed is one less than the count: 3 sections give 2.
      const std::string letter = NumberToLetters(part->CountSections() - 1);
      // Goes over all the part's pins, so common pins that were assigned before this run move to
      // the section's group along with the new ones.
      for (int k = 0; k < part->partPins.GetSize(); ++k)
        if (skemora::CPartPin* pin = part->partPins.GetAt(k); pin && IsCommonPinName(pin->m_name))
          pin->m_group = letter;
      int mode = kPartEditExisting;
      // After a successful save the part is left to the patch, and the continue skips the release
      // below. When the save fails there is no report line, and the part is released like an
      // unchanged one.
      if (Save(*part, mode)) {
        report.push_back("fixed\t" + part->deviceName + (section == 0 ? "\tvcc-gnd" : "\tvdd-vss"));
        patch.AddPart(part);
        continue;
      }
    } else if (changed) {
      report.push_back(platform::FormatC("problem\t%s\tvcc %d\tgnd %d\tvss %d\tvee %d\tvdd %d",
                                         part->deviceName.c_str(), vcc, gnd, vss, vee, vdd));
    }
    ReleasePart(part);
  }
  // The patch is written before the sections are let go, as it lists them together with the
  // repaired parts. The two releases give back the references kept by Retain.
  patch.StoreToFile();
  ReleasePart(sections[0]);
  ReleasePart(sections[1]);
  WriteCheckReport(report, kPartPinReportFile);
}

}  // namespace kettrin
