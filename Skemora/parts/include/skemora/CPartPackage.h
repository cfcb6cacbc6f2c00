#pragma once
// A package instance: one physical package on the board (one 7400 holding four gates). Each
// placed part sharing it occupies one slot; slots are grouped by section kind (groups follow
// each other: a group's first slot is the sum of the counts before it). The instance owns its
// package pins (pads) and holds one reference on its PCB package (CPackage).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/ClassRegistry.h"
#include "skemora/PartPackageBase.h"

namespace skemora {

class CCktDoc;
class CMiniPartPin;
class CPackage;
class CPackagePin;
class CPart;
class CPartTemplate;

inline constexpr const char* kDefaultRefPrefix = "U";
inline constexpr const char* kPowerGroup = "Power";

// "Com", "com" and "COM".
bool IsCommonSectionName(std::string_view name);

class CPartPackage : public CPartPackageBase {
  SKEMORA_DECLARE_CLASS(CPartPackage)

 public:
  CPartPackage() = default;
  // From a part definition: its package (retained), a group for it and one for each further
  // section kind, all slots free, its device texts and a package pin per definition pin.
  CPartPackage(const CPartTemplate& definition, CCktDoc* doc);
  // From a placed part without an instance: one group of its title, a copy of its package.
  CPartPackage(const CPart& part, CCktDoc* doc);
  CPartPackage(const CPartPackage& other);
  CPartPackage& operator=(const CPartPackage&) = delete;
  ~CPartPackage() override;

  CElementInList* Clone() const override { return new CPartPackage(*this); }
  // A copy holding clones of this instance's parts, each in its own slot, their membership
  // recorded. The clones are the caller's (through Parts()).
  virtual CPartPackage* CloneWithParts() const;
  // Everything but the parts.
  void Assign(const CPartPackage& other);

  // CPartPackageBase.
  std::string GetTitle() const override { return m_title; }
  int GetGroupCount(std::string_view groupTitle) const override;
  CElementInList* GetFootprint() const override;
  void SetFootprint(CElementInList* package) override;
  std::string GetDeviceTitle() const override { return m_deviceTitle; }
  std::vector<CPackagePin*> GetPackagePins() const override;
  int GetFootprintPinCount() const override;

  CPackage* GetPackage() const { return m_package; }
  void SetTitle(std::string title) { m_title = std::move(title); }
  // prefix + suffix ("U" when the prefix is empty); the prefix alone for an empty suffix.
  void SetTitleFromSuffix(const std::string& suffix);
  // An empty title becomes the prefix; a title another instance of the document carries, or
  // the bare prefix, becomes the first of prefix1, prefix2, ... no other instance carries.
  void AssignUniqueTitle(CCktDoc* doc);

  // Sections.
  std::string GetGroupNameOfSlot(int slot) const;
  bool HasFreeSlot(std::string_view groupTitle) const { return FindFreeSlot(groupTitle) >= 0; }
  int CountFreeSlots(std::string_view groupTitle) const;
  int FindFreeSlot(std::string_view groupTitle) const;
  int GetSlotCount() const { return static_cast<int>(m_slotsInUse.size()); }
  bool IsSlotInUse(int slot) const;
  // Adds the part in the slot (-1: the first free slot of its part title); a part that finds
  // none joins as a common section in a new "Power" slot. With recordUndo the document's
  // current command (when it has one) records the membership.
  void AddPart(CPart& part, int slot, bool recordUndo = false);
  // Reading paths: the part in the given slot, the lists grown to hold it. Nothing for a
  // negative slot.
  void AddPartToSlot(CPart& part, int slot, bool recordUndo = false);
  // False when the part is not in the instance. The record is taken before the removal; the
  // pads that named the part name none.
  bool RemovePart(CPart& part, bool recordUndo = false);
  void RemoveAllParts();
  // Takes a part that is going away off the list; the part is not touched.
  void ForgetPart(const CPart& part);
  CPart* FindPartBySection(const std::string& section) const;
  const std::vector<CPart*>& Parts() const { return m_parts; }

  // Pins.
  // The package pin a part pin goes to in the section, by its symbol pin name, name or model
  // pin name (also with "." + section, or its part before a "." when it holds one); a pin of
  // the section, of "COM", or of no group in section A.
  CPackagePin* FindPackagePin(const CMiniPartPin* pin, const std::string& section) const;
  // Each part pin's package pin takes its symbol pin name, part, type and section.
  void RefreshPinsFromParts();
  CPackagePin* FindPinByPadName(const std::string& padName) const;
  // False when one pad is reached through the wired model pins of the instance's parts by two
  // nets of different names.
  bool CheckPadNets() const override;
  // True when two package instances differ: package name, second name, group or pin count, or
  // a pin pair that is not equal.
  bool CompareWith(const CPartPackage& other) const;
  // Replaces the list's pins with copies of this instance's, position for position.
  void CopyPinsTo(std::vector<std::unique_ptr<CPackagePin>>& pins) const;
  void SetPackagePins(std::vector<std::unique_ptr<CPackagePin>> pins);
  void AddPackagePin(std::unique_ptr<CPackagePin> pin);

  // Legacy binary form: the legacy value, the package name, the package object, a part
  // reference (written as none; one read is not kept), below schema 90 lists of strings read
  // and dropped, from schema 79 the second name. A record cut short raises the archive's error.
  void Serialize(platform::Archive& ar) override;
  // The contents that follow in a legacy circuit (reading only): the parts, above schema 133 the
  // package's pin count, the package pins, the device texts and ids, the slot flags, the group
  // starts and counts, the package's symbol info; each group is titled by the part at its
  // position. A part met here for the first time goes to the document's parts.
  void LoadContents(platform::Archive& ar);
  // The package's alias default flags (CPackage::LoadAliasDefaults); nothing without one.
  void LoadAliasDefaults(platform::Archive& ar);

  // The "(device ...)" element with its package pins, a line break at the end.
  std::string WriteParseTree();
  // The value the PCB netlists and the bill of materials give the instance: what its last
  // part shows (CPart::GetPcbValueText), else the package's value text; empty without either.
  std::string GetPcbValueText() const;
  // The WinBoard netlist record: "`M alias,library,value,,title,,GR1" (the value else the
  // device title), a line per pad, ";". Empty without a package.
  std::string WriteWinBoardComponent() const;

  std::string m_title;
  std::vector<std::string> m_subPartNames;
  std::string m_packageName;
  std::string m_partnerPackage;
  std::string m_secondName;
  std::string m_deviceTitle;
  std::string m_refPrefix;
  std::vector<std::string> m_groupTitles;
  std::vector<std::uint16_t> m_groupStarts;
  std::vector<std::uint16_t> m_groupCounts;
  std::vector<std::int32_t> m_slotsInUse;
  // The library editor's part-to-package record (Part_Package_Map): m_legacyValue is the
  // row's [id] (-1 while not stored) and m_secondName its [ValueName]; the part's ID and name
  // and the package's ID stand when no part or package object is linked. Group g of the pin map
  // (a section of the package), entry j: the pad serving the part's model pin j of the section.
  std::int32_t m_partID = -1;
  std::string m_partName;
  std::int32_t m_packageID = -1;
  std::vector<std::vector<std::string>> m_pinMap;
  std::int32_t m_legacyValue = -1;
  std::string m_manufacturer;
  std::string m_category;
  std::int32_t m_categoryID = -1;
  std::int32_t m_manufacturerID = -1;
  std::string m_keyword;
  std::string m_description;
  std::string m_familyName;
  std::string m_spareText;
  CCktDoc* m_doc = nullptr;

 private:
  // The membership of the part, into the document's current command.
  void Record(const CPart& part, bool removed) const;
  // The pads that name a part leaving the instance name no part: only a part in the instance
  // refreshes them.
  void LetGoOfPads(const CPart& part);

  CPackage* m_package = nullptr;  // counted reference
  std::vector<CPart*> m_parts;    // not owned
  std::vector<std::unique_ptr<CPackagePin>> m_pins;
};

// Installs the package code into the parts library's seams: the instance a part template
// makes, and the pad names of a package's aliases.
void InstallPackageServices();

}  // namespace skemora
