// PCB packages and their aliases: the parts database restore, the alias look-ups and the
// package and alias elements of the circuit text.
#include "skemora/CPackage.h"

#include <cstdlib>
#include <optional>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPackageAlias, "CObject")
SKEMORA_IMPLEMENT_CLASS(CPackage, "CElementInList")

namespace db = platform::db;

namespace {

std::string Trimmed(std::string_view text) { return std::string(platform::Trim(text)); }
std::string TrimmedRight(std::string_view text) { return std::string(platform::TrimRight(text)); }

// A library file name without its extension; a leading "." is kept.
std::string CutLibrary(const std::string& library) {
  const std::size_t dot = library.find('.');
  return dot == std::string::npos || dot == 0 ? library : library.substr(0, dot);
}

// The integer value of the text's leading digits (0 for none).
int IntegerValue(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string Quoted(std::string_view text) { return "\"" + EscapeQuoted(text) + "\""; }

// A 32-bit count, checked against the bytes left (a string takes at least one), then the
// strings.
std::vector<std::string> ReadCountedStrings(platform::Archive& ar) {
  const std::size_t at = ar.Position();
  const std::int32_t count = ar.ReadLong();
  if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft())
    throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                 "count " + std::to_string(count) + " beyond the bytes left", at);
  std::vector<std::string> strings;
  strings.reserve(count);
  for (std::int32_t i = 0; i < count; ++i) strings.push_back(ar.ReadString());
  return strings;
}

// Closes the set and clears its filter, on every path out of a restore.
struct SetCloser {
  CPartsRecordset* set;
  ~SetCloser() {
    if (!set) return;
    set->CloseIfOpen();
    set->m_filter = {};
    set->m_sort.clear();
  }
};

}  // namespace

void SplitLanguageAndLibrary(const std::string& text, std::string& language, std::string& library) {
  const std::string whole = Trimmed(text);
  const std::size_t mark = whole.find("//");
  if (mark == std::string::npos) {
    language = whole;
    library.clear();
    return;
  }
  language = Trimmed(std::string_view(whole).substr(0, mark));
  library = Trimmed(std::string_view(whole).substr(mark + 2));
}

// --- CPackageAlias ----------------------------------------------------------------------------

void CPackageAlias::RestorePinMap(std::int64_t aliasID) {
  CMapPkgPinsSet* set = CPartsDatabase::Current().GetMapPkgPinsSet();
  m_remapPins.clear();
  if (!set) return;
  SetCloser closer{set};
  try {
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("AliasID", aliasID);
    set->m_sort.clear();
    set->Open();
    for (; !set->IsEOF(); set->MoveNext()) {
      const int entry = IntegerValue(set->m_sourcePinName);
      if (entry < 0) continue;
      if (static_cast<std::size_t>(entry) >= m_remapPins.size()) m_remapPins.resize(entry + 1);
      m_remapPins[entry] = set->m_DestPinName;
    }
    RebuildPadMap();
  } catch (const db::DbError&) {
    platform::Alert(kRestorePinMapFailed);
  }
}

void CPackageAlias::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString(m_pcbLanguage);
    ar.WriteString(m_pcbLibrary);
    ar.WriteString(m_alias);
    ar.WriteLong(static_cast<std::int32_t>(m_remapPins.size()));
    for (const std::string& pad : m_remapPins) ar.WriteString(pad);
    if (Context().fileVersionWritten > 130) ar.WriteShort(m_isDefault ? 1 : 0);
    return;
  }
  const int v = Context().fileVersionRead;
  m_pcbLanguage = ar.ReadString();
  m_pcbLibrary = ar.ReadString();
  m_alias = ar.ReadString();
  m_remapPins = ReadCountedStrings(ar);
  RebuildPadMap();
  if (v > 130) m_isDefault = ar.ReadShort() != 0;
}

std::string CPackageAlias::WriteParseTree() const {
  std::string text = "(packageAlias (prop pcbLanguage " + Quoted(m_pcbLanguage) +
                     ") (prop pcbLibrary " + Quoted(m_pcbLibrary) + ") (prop alias " +
                     Quoted(m_alias) + ")";
  if (!m_remapPins.empty()) {
    text += "(prop remappins (stringArray ";
    for (const std::string& pad : m_remapPins) text += " " + Quoted(pad);
    text += "))";
  }
  return text + ")";
}

bool CPackageAlias::PadText(int index, std::string& pad) const {
  if (m_remapPins.empty()) {
    if (index < 0) return false;
    pad = std::to_string(index + 1);
    return true;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= m_remapPins.size()) return false;
  pad = m_remapPins[index].empty() ? std::to_string(index + 1) : m_remapPins[index];
  return true;
}

void CPackageAlias::SetPadList(std::vector<std::string> pads) {
  m_remapPins = std::move(pads);
  RebuildPadMap();
}

void CPackageAlias::RebuildPadMap() {
  m_padMap.clear();
  for (std::size_t k = 0; k < m_remapPins.size(); ++k) m_padMap[m_remapPins[k]] = std::to_string(k + 1);
}

bool CPackageAlias::PadListDiffers(const CPackageAlias& other) const {
  if (m_remapPins.size() != other.m_remapPins.size()) return true;
  for (std::size_t k = 0; k < m_remapPins.size(); ++k)
    if (!platform::IEquals(m_remapPins[k], other.m_remapPins[k])) return true;
  return false;
}

bool CPackageAlias::Differs(const CPackageAlias& other) const {
  return !platform::IEquals(m_alias, other.m_alias) ||
         !platform::IEquals(m_pcbLanguage, other.m_pcbLanguage) ||
         !platform::IEquals(m_pcbLibrary, other.m_pcbLibrary) || m_nPins != other.m_nPins ||
         PadListDiffers(other);
}

// --- CPackage ---------------------------------------------------------------------------------

CPackage::CPackage(const CPackage& other)
    : CElementInList(other),
      m_nPins(other.m_nPins),
      m_name(other.m_name),
      m_dbID(other.m_dbID),
      m_description(other.m_description),
      m_symbolID(other.m_symbolID),
      m_symbolName(other.m_symbolName),
      m_valueParamName(other.m_valueParamName),
      m_valueText(other.m_valueText) {
  for (const auto& alias : other.m_aliases)
    if (alias) m_aliases.push_back(std::make_shared<CPackageAlias>(*alias));
}

bool CPackage::RestoreByName(const std::string& name) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CPackageNewSet* packages = pdb.GetPackageNewSet();
  CPackageAliasSet* aliases = pdb.GetPackageAliasSet();
  if (packages) packages->CloseIfOpen();
  if (name.empty()) {
    platform::Alert(kEmptyPackageName);
    return false;
  }
  if (!packages || !aliases) return false;
  std::string restoredName;
  {
    SetCloser closePackages{packages};
    SetCloser closeAliases{aliases};
    packages->m_filter = db::Condition::Eq("Name", name);
    packages->m_sort.clear();
    packages->Open();
    if (!packages->IsEOF()) {
      restoredName = TrimmedRight(packages->m_Name);
    } else {
      aliases->CloseIfOpen();
      aliases->m_filter = db::Condition::Eq("Alias", name);
      aliases->m_sort = "ID";
      aliases->Open();
      while (!aliases->IsEOF() && !platform::Trim(aliases->m_PCB_Language).empty())
        aliases->MoveNext();
      if (aliases->IsEOF()) return false;
      packages->CloseIfOpen();
      packages->m_filter = db::Condition::Eq("id", aliases->m_packageID);
      packages->Open();
      if (packages->IsEOF()) {
        platform::Alert(platform::FormatC(kPackageNotRestoredFormat, name.c_str()));
        return false;
      }
      restoredName = TrimmedRight(aliases->m_Alias);
    }
    m_name = restoredName;
    m_description = packages->m_Description;
    m_symbolID = static_cast<std::int32_t>(packages->m_SymbolID);
    m_symbolName = packages->m_SymbolName;
    m_nPins = packages->m_nPins;
    m_dbID = static_cast<std::int32_t>(packages->m_id);
  }
  LoadAliases();
  return true;
}

void CPackage::RestoreFromRecord(const CPackageNewSet& record) {
  m_name = record.m_Name;
  m_symbolID = static_cast<std::int32_t>(record.m_SymbolID);
  m_description = record.m_Description;
  m_dbID = static_cast<std::int32_t>(record.m_id);
  m_symbolName = record.m_SymbolName;
  m_nPins = record.m_nPins;
  LoadAliases();
}

void CPackage::LoadAliases() {
  CPackageAliasSet* set = CPartsDatabase::Current().GetPackageAliasSet();
  if (!set) return;
  // The pin maps are read row by row, so the alias rows are taken first.
  struct Row {
    std::string alias, language;
    std::int64_t id, confidence;
  };
  std::vector<Row> rows;
  {
    SetCloser closer{set};
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("packageID", std::int64_t{m_dbID});
    set->m_sort = "ID";
    set->Open();
    for (; !set->IsEOF(); set->MoveNext())
      rows.push_back({set->m_Alias, set->m_PCB_Language, set->m_ID, set->m_confidence});
  }
  for (const Row& row : rows) {
    auto alias = std::make_shared<CPackageAlias>();
    SplitLanguageAndLibrary(row.language, alias->m_pcbLanguage, alias->m_pcbLibrary);
    alias->m_alias = TrimmedRight(row.alias);
    alias->m_isDefault = row.confidence > 0;
    alias->RestorePinMap(row.id);
    m_aliases.push_back(std::move(alias));
  }
}

std::string CPackage::FindAlias(const std::string& language, std::string& alias,
                                std::string& library, const std::string& wanted, int index) const {
  alias.clear();
  const std::string given = CutLibrary(library);
  if (platform::IEquals(language, kDefaultLanguage)) {
    alias = m_name;
  } else {
    int n = 0;
    for (const auto& a : m_aliases) {
      if (!a || !platform::IEquals(a->m_pcbLanguage, language)) continue;
      const bool libraryMatches = !given.empty() &&
                                  platform::IEquals(CutLibrary(a->m_pcbLibrary), given) &&
                                  (wanted.empty() || platform::IEquals(wanted, a->m_alias));
      if (n == index || libraryMatches) {
        alias = Trimmed(a->m_alias);
        library = Trimmed(a->m_pcbLibrary);
        return {};
      }
      if (a->m_isDefault || alias.empty()) {
        alias = Trimmed(a->m_alias);
        library = Trimmed(a->m_pcbLibrary);
      }
      ++n;
    }
  }
  if (!alias.empty()) return {};
  alias = m_name;
  library.clear();
  return platform::FormatC(kAliasIsEmptyFormat, m_name.c_str(), language.c_str());
}

std::string CPackage::RemapPinByIndex(const std::string& language, int index,
                                      const std::string& aliasName,
                                      const std::string& library) const {
  const std::string number = std::to_string(index + 1);
  const std::string given = CutLibrary(library);
  std::string candidate;
  std::optional<std::string> defaultCandidate;
  bool namedSeen = false;
  bool librarySeen = false;
  for (const auto& a : m_aliases) {
    if (!a || !platform::IEquals(a->m_pcbLanguage, language)) continue;
    std::string pad;
    const bool hasPad = a->PadText(index, pad);
    if (!aliasName.empty() && platform::IEquals(aliasName, a->m_alias)) {
      if (hasPad) candidate = pad;
      if (!given.empty() && platform::IEquals(CutLibrary(a->m_pcbLibrary), given))
        return candidate.empty() ? number : candidate;
      // A default alias that has no pad for the index gives none: the number stands.
      if (a->m_isDefault && given.empty() && hasPad) defaultCandidate = candidate;
      namedSeen = true;
    } else if (!namedSeen) {
      if (!defaultCandidate) {
        if (hasPad) candidate = pad;
        if (a->m_isDefault && hasPad) defaultCandidate = candidate;
      }
      if (!librarySeen) {
        if (hasPad) candidate = pad;
        librarySeen = !library.empty() && platform::IEquals(a->m_pcbLibrary, library);
        if (candidate.empty()) candidate = number;
      }
    }
  }
  if (candidate.empty()) return number;
  return defaultCandidate ? *defaultCandidate : candidate;
}

std::string CPackage::RemapPadName(const std::string& language, const std::string& padText,
                                   const std::string& alias, const std::string& library) const {
  const int index = IntegerValue(padText) - 1;
  return RemapPinByIndex(language, index, alias, library);
}

bool CPackage::HasAliasForLanguage(const std::string& language) const {
  return CountAliasesForLanguage(language) > 0;
}

int CPackage::CountAliasesForLanguage(const std::string& language) const {
  int n = 0;
  for (const auto& a : m_aliases)
    if (a && platform::IEquals(a->m_pcbLanguage, language)) ++n;
  return n;
}

namespace {

// The library editor's library comparisons: the text before its first "." (all of it
// without one), and the lower-cased text before its first ".l".
std::string BeforeFirstDot(const std::string& library) {
  const std::size_t dot = library.find('.');
  return dot == std::string::npos ? library : library.substr(0, dot);
}

std::string LibraryStem(const std::string& library) {
  std::string lower = platform::AsciiLower(library);
  const std::size_t at = lower.find(".l");
  return at == std::string::npos ? lower : lower.substr(0, at);
}

bool OpenLanguageMatch(const CPackageAlias& alias, const std::string& language) {
  return language.empty() || platform::IEquals(alias.m_pcbLanguage, language) ||
         (alias.m_pcbLanguage.empty() && platform::IEquals(language, kDefaultLanguage));
}

std::string DefaultFolded(const std::string& language) {
  return language.empty() ? std::string(kDefaultLanguage) : language;
}

}  // namespace

CPackageAlias* CPackage::GetPreferredAlias(const std::string& language) const {
  const std::string wanted = DefaultFolded(language);
  CPackageAlias* chosen = nullptr;
  for (const auto& a : m_aliases) {
    if (!a || !platform::IEquals(DefaultFolded(a->m_pcbLanguage), wanted)) continue;
    if (!chosen || chosen->m_alias.empty() || a->m_isDefault) chosen = a.get();
  }
  return chosen;
}

CPackageAlias* CPackage::FindAlias(const std::string& language, const std::string& aliasName) const {
  for (const auto& a : m_aliases)
    if (a && OpenLanguageMatch(*a, language) && platform::IEquals(a->m_alias, aliasName)) return a.get();
  return nullptr;
}

CPackageAlias* CPackage::FindAliasByLibrary(const std::string& language,
                                            const std::string& library) const {
  const std::string stem = LibraryStem(library);
  for (const auto& a : m_aliases)
    if (a && OpenLanguageMatch(*a, language) && LibraryStem(a->m_pcbLibrary) == stem) return a.get();
  return nullptr;
}

CPackageAlias* CPackage::GetAliasAt(const std::string& language, int n) const {
  if (platform::IEquals(language, kDefaultLanguage) || n < 0) return nullptr;
  for (const auto& a : m_aliases)
    if (a && OpenLanguageMatch(*a, language) && n-- == 0) return a.get();
  return nullptr;
}

std::string CPackage::GetAliasName(const std::string& language, std::string& library, int n) const {
  library.clear();
  if (platform::IEquals(language, kDefaultLanguage)) return m_name;
  std::string name;
  for (const auto& a : m_aliases) {
    if (!a || !platform::IEquals(a->m_pcbLanguage, language)) continue;
    name = Trimmed(a->m_alias);
    library = Trimmed(a->m_pcbLibrary);
    if (n < 0 && a->m_isDefault) break;
  }
  if (!name.empty()) return name;
  library.clear();
  return platform::FormatC(kAliasIsEmptyFormat, m_name.c_str(), language.c_str());
}

std::string CPackage::GetPadName(const std::string& language, int k, const std::string& aliasName,
                                 const std::string& library) const {
  const std::string number = std::to_string(k + 1);
  const std::string stem = library.empty() ? std::string() : BeforeFirstDot(library);
  std::string pad;        // what the walk took last
  std::string preferred;  // what the primary alias gave
  bool nameFound = false, havePreferred = false, libraryFound = false;
  for (const auto& a : m_aliases) {
    if (!a || !platform::IEquals(a->m_pcbLanguage, language)) continue;
    const std::vector<std::string>& pads = a->m_remapPins;
    const auto take = [&] {
      if (k >= 0 && static_cast<std::size_t>(k) < pads.size())
        pad = pads[k] == "-" ? number : pads[k];
      else if (k >= 0 && pads.empty())
        pad = number;
    };
    if (!aliasName.empty() && platform::IEquals(aliasName, a->m_alias)) {
      take();
      if (!stem.empty() && platform::IEquals(BeforeFirstDot(a->m_pcbLibrary), stem))
        return pad.empty() ? number : pad;
      if (a->m_isDefault && stem.empty()) {
        preferred = pad;
        havePreferred = true;
      }
      nameFound = true;
    }
    if (!nameFound && !havePreferred) {
      take();
      if (a->m_isDefault) {
        preferred = pad;
        havePreferred = true;
      }
    }
    if (!nameFound && !libraryFound) {
      take();
      libraryFound = !library.empty() && platform::IEquals(library, a->m_pcbLibrary);
    }
  }
  if (pad.empty()) return number;
  return havePreferred ? preferred : pad;
}

std::string CPackage::GetPadNameOfPin(const std::string& language, const std::string& pinText,
                                      const std::string& aliasName, const std::string& library) const {
  const char* start = pinText.c_str();
  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  const bool isNumber = end != start;
  return GetPadName(language, isNumber ? static_cast<int>(value) - 1 : -1, aliasName, library);
}

std::string CPackage::GetPinNumberOfPad(const std::string& language, const std::string& library,
                                        const std::string& padName) const {
  for (const auto& a : m_aliases) {
    if (!a || !platform::IEquals(a->m_pcbLanguage, language) ||
        !platform::IEquals(BeforeFirstDot(a->m_pcbLibrary), library))
      continue;
    if (a->m_padMap.empty()) return padName;
    const auto found = a->m_padMap.find(padName);
    return found == a->m_padMap.end() ? std::string() : found->second;
  }
  return "error";
}

void CPackage::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    const int w = Context().fileVersionWritten;
    ar.WriteLong(m_dbID);
    ar.WriteString(m_name);
    ar.WriteString(m_description);
    if (w >= 78) {
      ar.WriteLong(m_symbolID);
    } else {
      ar.WriteLong(0);
      ar.WriteLong(0);
    }
    if (w <= 78) return;
    ar.WriteLong(static_cast<std::int32_t>(m_aliases.size()));
    for (const auto& alias : m_aliases) {
      if (w >= 90) {
        ar.WriteObject(alias.get());
      } else {
        ar.WriteString(alias->m_alias);
        ar.WriteString(alias->m_pcbLanguage);
        ar.WriteString(alias->m_pcbLibrary);
      }
    }
    return;
  }
  const int v = Context().fileVersionRead;
  m_dbID = ar.ReadLong();
  m_name = ar.ReadString();
  m_description = ar.ReadString();
  if (v >= 78) {
    m_symbolID = ar.ReadLong();
  } else {
    ar.ReadLong();
    ar.ReadLong();
  }
  m_aliases.clear();
  if (v <= 78) return;
  const std::size_t at = ar.Position();
  const std::int32_t count = ar.ReadLong();
  if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft())
    throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                 "alias count " + std::to_string(count) + " beyond the bytes left",
                                 at);
  for (std::int32_t i = 0; i < count; ++i) {
    if (v < 90) {
      auto alias = std::make_shared<CPackageAlias>();
      alias->m_alias = ar.ReadString();
      alias->m_pcbLanguage = ar.ReadString();
      alias->m_pcbLibrary = ar.ReadString();
      m_aliases.push_back(std::move(alias));
    } else {
      CPackageAlias* alias = ReadObjectOf<CPackageAlias>(ar);
      if (!alias) continue;
      // An alias two packages of the file refer to is read once; each copy is the package's own.
      if (ar.LastObjectWasNew())
        m_aliases.push_back(std::shared_ptr<CPackageAlias>(alias));
      else
        m_aliases.push_back(std::make_shared<CPackageAlias>(*alias));
    }
  }
}

void CPackage::LoadSymbolInfo(platform::Archive& ar) {
  m_nPins = ar.ReadLong();
  if (Context().fileVersionRead > 146) m_symbolName = ar.ReadString();
}

void CPackage::LoadAliasDefaults(platform::Archive& ar) {
  const std::size_t at = ar.Position();
  const std::int16_t count = ar.ReadShort();
  if (count < 0 || static_cast<std::size_t>(count) > m_aliases.size())
    throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                 "default flags for " + std::to_string(count) + " of " +
                                     std::to_string(m_aliases.size()) + " aliases",
                                 at);
  for (std::int16_t i = 0; i < count; ++i) {
    const std::int16_t flag = ar.ReadShort();
    if (m_aliases[i]) m_aliases[i]->m_isDefault = flag != 0;
  }
}

std::string CPackage::WriteParseTree() const {
  std::string text = " (package(prop title " + Quoted(m_name) + ") (prop description " +
                     Quoted(m_description) + ") (prop symbolName " + Quoted(m_symbolName) +
                     ") (prop npins " + std::to_string(m_nPins) + ")\n";
  for (const auto& alias : m_aliases)
    if (alias) text += alias->WriteParseTree() + "\n";
  return text + ")\n";
}

}  // namespace skemora
