#pragma once
// PCB packages of the parts database: a CPackage is the footprint record shared by the package
// instances that use it, with its aliases, one per PCB layout program (its "language") and
// library; a CPackageAlias names the package in that program and maps pin numbers to the
// program's pad names.
//
// Aliases are held in shared ownership: a package copy makes aliases of its own, a package
// read from the parts database or from text owns new ones.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/ClassRegistry.h"

namespace common {
class CPackageNewSet;
}  // namespace common

namespace skemora {

using common::CPackageNewSet;

inline constexpr const char* kEmptyPackageName = "Can't restore package from empty name.";
inline constexpr const char* kPackageNotRestoredFormat = "Can't restore package %s.";
inline constexpr const char* kAliasIsEmptyFormat = "Alias is empty for package %s, language: %s";
inline constexpr const char* kRestorePinMapFailed = "failed in CPackageAlias::RestorePinMap";
inline constexpr const char* kDefaultLanguage = "Default";

// "Eagle // ref.lbr" gives Eagle and ref.lbr; without "//" the library is empty. Both trimmed.
void SplitLanguageAndLibrary(const std::string& text, std::string& language, std::string& library);
// The library editor's name for the same split of a [PCB_Language] text.
inline void SplitPcbLanguage(const std::string& text, std::string& language, std::string& library) {
  SplitLanguageAndLibrary(text, language, library);
}

class CPackageAlias : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CPackageAlias)

 public:
  // The [Pin_remap] rows of the [PackageAlias] row's [ID]: entry (source pin number) := the
  // destination pad name. A database failure shows its message; the rows read so far stay.
  void RestorePinMap(std::int64_t aliasID);
  // "(packageAlias (prop pcbLanguage ..) (prop pcbLibrary ..) (prop alias ..)" with the remap
  // list as a string array when it has entries, then ")"; no line break.
  std::string WriteParseTree() const;
  // Legacy binary form: language, library, alias, the remap list (a 32-bit count, checked
  // against the bytes left, and the strings), then from schema 131 the default flag (16 bits).
  void Serialize(platform::Archive& ar) override;
  // The pad text for the 0-based pin index: the entry, or the pin number when the entry is
  // empty or the list is; false when the index lies outside a non-empty list.
  bool PadText(int index, std::string& pad) const;

  // The pad list replaced, its pad map rebuilt.
  void SetPadList(std::vector<std::string> pads);
  // Pad name -> 1-based position text in the pad list; a later entry of a name wins.
  void RebuildPadMap();
  // Name, language, library (letter case ignored), pin count or pad list differ.
  bool Differs(const CPackageAlias& other) const;
  // Length or any entry (letter case ignored) differs.
  bool PadListDiffers(const CPackageAlias& other) const;

  std::string m_alias;
  std::vector<std::string> m_remapPins;  // entry i: the pad name of pin i + 1
  std::string m_pcbLanguage;
  std::string m_pcbLibrary;
  bool m_isDefault = false;  // the primary alias of its language
  std::map<std::string, std::string> m_padMap;
  // The pin count of the package the alias was built for; compared by Differs, never stored.
  std::int16_t m_nPins = 0;
};

class CPackage : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPackage)

 public:
  CPackage() = default;
  // Every field; each alias copied into a new one.
  CPackage(const CPackage& other);
  CPackage& operator=(const CPackage&) = delete;

  CElementInList* Clone() const override { return new CPackage(*this); }
  bool IsPackage() const override { return true; }

  // From [PackageNew] by name, or through a [PackageAlias] row of that name with no PCB
  // language (the package then keeps the name asked for), with its aliases. False after
  // "Can't restore package from empty name.", or "Can't restore package %s." when the alias
  // row's package is missing; false without a message for a name found in neither table.
  // The package keeps what it had when it answers false.
  bool RestoreByName(const std::string& name);
  // The current row of the set (name as it stands), then the aliases.
  void RestoreFromRecord(const CPackageNewSet& record);
  // The [PackageAlias] rows of the database id, in row order, each with its pin map.
  void LoadAliases();

  // The alias for a PCB language, chosen by index among that language's aliases, by library
  // (with the wanted name, or any when it is empty), else the default one, else the first;
  // "Default" is the package's own name. Library texts are compared without their extension.
  // The message is empty when found, else kAliasIsEmptyFormat filled (alias := the name).
  std::string FindAlias(const std::string& language, std::string& alias, std::string& library,
                        const std::string& wanted, int index) const;
  // The pad name of the 0-based pin index under the language's alias of that name and
  // library; the pin number itself without one.
  std::string RemapPinByIndex(const std::string& language, int index, const std::string& alias,
                              const std::string& library) const;
  // RemapPinByIndex of the pad number text minus one ("x" gives index -1, so "0").
  std::string RemapPadName(const std::string& language, const std::string& padText,
                           const std::string& alias, const std::string& library) const;
  bool HasAliasForLanguage(const std::string& language) const;
  int CountAliasesForLanguage(const std::string& language) const;

  // The library editor's alias queries. Letter case is ignored. "Open" language matching:
  // equal, or the language asked is empty, or the alias has none and "Default" is asked.
  //
  // The first alias of the language (an empty one on either side counts as "Default"),
  // replaced by each later primary one and while the chosen one has no name.
  CPackageAlias* GetPreferredAlias(const std::string& language) const;
  int CountAliases(const std::string& language) const { return CountAliasesForLanguage(language); }
  // The first alias of the name, open language matching.
  CPackageAlias* FindAlias(const std::string& language, const std::string& aliasName) const;
  // The first alias (open matching) whose library, lower-cased and cut before ".l", is the one
  // given cut the same way.
  CPackageAlias* FindAliasByLibrary(const std::string& language, const std::string& library) const;
  // The n-th (from 0) alias of open matching; none for "Default".
  CPackageAlias* GetAliasAt(const std::string& language, int n) const;
  // "Default": the package's name. Otherwise the last alias of the language, or with a
  // negative n the first primary one; kAliasIsEmptyFormat filled when that leaves no name.
  std::string GetAliasName(const std::string& language, std::string& library, int n) const;
  // The pad name of the 0-based pin index k: an alias of the name and library at once, else
  // the primary alias's, else the last the walk took; the pin number when none gave one.
  std::string GetPadName(const std::string& language, int k, const std::string& aliasName,
                         const std::string& library) const;
  // GetPadName of the pin number text minus one (not a number: index -1).
  std::string GetPadNameOfPin(const std::string& language, const std::string& pinText,
                              const std::string& aliasName, const std::string& library) const;
  // The 1-based pin of the pad under the first alias of the language whose library, cut
  // before its first ".", is the one given: "error" without one, the pad itself for an alias
  // without a pad map, "" for a pad the map lacks.
  std::string GetPinNumberOfPad(const std::string& language, const std::string& library,
                                const std::string& padName) const;
  void ClearAliases() { m_aliases.clear(); }
  // The alias at the index out of the list (the package lets it go); an index outside does
  // nothing.
  void RemoveAliasAt(std::size_t index) {
    if (index < m_aliases.size()) m_aliases.erase(m_aliases.begin() + static_cast<std::ptrdiff_t>(index));
  }

  // Legacy binary form: database id, name, description, then the symbol id from schema 78
  // (two ignored 32-bit values before), the alias count after 78, the aliases as three strings
  // each below 90, as alias objects from 90. A record cut short raises the archive's error.
  void Serialize(platform::Archive& ar) override;
  // The pin count (32 bits), then above schema 146 the symbol name.
  void LoadSymbolInfo(platform::Archive& ar);
  // A 16-bit count and that many 16-bit flags, flag i the default mark of alias i; more
  // flags than aliases is a format error.
  void LoadAliasDefaults(platform::Archive& ar);

  // " (package(prop title ..) (prop description ..) (prop symbolName ..) (prop npins n)", a
  // line break, each alias element and a line break, then ")" and a line break.
  std::string WriteParseTree() const;

  const std::string& GetName() const { return m_name; }
  const std::vector<std::shared_ptr<CPackageAlias>>& Aliases() const { return m_aliases; }
  void AddAlias(std::shared_ptr<CPackageAlias> alias) { m_aliases.push_back(std::move(alias)); }

  std::int32_t m_nPins = -1;
  std::string m_name;
  std::int32_t m_dbID = -1;
  std::string m_description;
  std::int32_t m_symbolID = 1;
  std::string m_symbolName;
  // The placed part's value as stored with the package (may be empty or one blank), and the
  // name of the part's value parameter it was taken from.
  std::string m_valueParamName;
  std::string m_valueText;

 private:
  std::vector<std::shared_ptr<CPackageAlias>> m_aliases;
};

}  // namespace skemora
