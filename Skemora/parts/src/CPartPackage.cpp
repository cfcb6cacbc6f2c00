// Package instances: groups and slots, the parts in them, the package pins and the device
// element of the circuit text.
#include "skemora/CPartPackage.h"

#include <algorithm>
#include <map>

#include "platform/Archive.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"
#include "skemora/SectionLetters.h"
#include "skemora/SexprTokens.h"
#include "skemora/CWire.h"
#include "skemora/TextConversions.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPartPackage, "CElementInList")

namespace {

std::string Quoted(std::string_view text) { return "\"" + EscapeQuoted(text) + "\""; }

// The caller owns the reference added here and must release it. An element that is not a package
// gives null.
CPackage* RetainedPackage(CElementInList* element) {
  auto* package = dynamic_cast<CPackage*>(element);
  if (package) package->Retain();
  return package;
}

// The part of the name before its first ".", when it holds one.
std::string BeforeDot(const std::string& name) {
  // "IN.B" gives "IN". A name without a dot gives an empty string, which FindPackagePin takes as
  // nothing to compare.
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

}  // namespace

bool IsCommonSectionName(std::string_view name) { return platform::IEquals(name, kCommonSection); }

// --- construction -----------------------------------------------------------------------------

CPartPackage::CPartPackage(const CPartTemplate& definition, CCktDoc* doc) : m_doc(doc) {
  // The package is shared with the definition, not copied; the destructor gives the reference
  // back.
  m_package = RetainedPackage(definition.GetPackage());
  if (m_package) m_packageName = m_package->GetName();
  // Slots are numbered through all groups, so each group starts where the counts before it end:
  // counts 4 and 1 give starts 0 and 4. The three group arrays grow together and share one index.
  auto addGroup = [this](const std::string& title, int count) {
    int start = 0;
    for (std::uint16_t c : m_groupCounts) start += c;
    m_groupTitles.push_back(title);
    m_groupStarts.push_back(static_cast<std::uint16_t>(start));
    m_groupCounts.push_back(static_cast<std::uint16_t>(std::max(count, 0)));
  };
  // Group 0 is the definition's own kind of part; its sub-parts follow in their order.
  addGroup(definition.deviceName, definition.partsPerPackage);
  for (const auto& kind : definition.subParts)
    if (kind) addGroup(kind->deviceName, kind->partsPerPackage);
  // One flag for each slot of all groups together, all free until parts are added.
  m_slotsInUse.assign(GetGroupCount(""), 0);

  m_deviceTitle = definition.deviceName;
  m_refPrefix = definition.refRoot;
  m_description = definition.description;
  m_category = definition.category;
  m_manufacturer = definition.manufacturer;
  m_categoryID = definition.categoryID;
  m_manufacturerID = definition.manufacturerID;
  m_familyName = definition.familyName;

  for (CElementInList* e : definition.partPins.Slots()) {
    auto* pin = dynamic_cast<CPartPin*>(e);
    // An empty position stays as a null pin, so indices here match those of the definition. Code
    // that walks m_pins has to test for null.
    m_pins.push_back(pin ? std::make_unique<CPackagePin>(*pin) : nullptr);
  }
}

// Takes over the descriptive data of the part but does not add it; membership, slot and section
// are set by AddPart or AddPartToSlot. No package pins are created either.
CPartPackage::CPartPackage(const CPart& part, CCktDoc* doc) : m_doc(doc) {
  m_deviceTitle = part.m_parttitle;
  m_refPrefix = part.m_refroot;
  m_title = part.GetRefName();
  m_description = part.m_description;
  m_category = part.m_category;
  m_manufacturer = part.m_manufacturer;
  m_categoryID = part.m_categoryID;
  m_manufacturerID = part.m_manufacturerID;
  m_familyName = part.m_familyname;

  const auto* current = dynamic_cast<const CPartPackage*>(part.m_partPackage);
  // A package instance the part is already in takes precedence over the part's own package.
  const CPackage* source =
      current ? current->m_package : dynamic_cast<const CPackage*>(part.m_package);
  if (source) {
    // Here the package is copied, unlike in the constructor from a definition, so later changes to
    // it do not reach the part's package.
    m_package = new CPackage(*source);
    m_package->Retain();
    m_packageName = m_package->GetName();
  }
  // A part already in an instance brings the slot total of all its groups; otherwise its parts per
  // package decide. The total can be -1 when there are no groups, hence the clamp below.
  const int slotCount = current ? current->GetGroupCount("") : part.m_partsPerPkg;
  m_slotsInUse.assign(std::max(slotCount, 0), 0);
  m_groupTitles.push_back(part.m_parttitle);
  m_groupStarts.push_back(0);
  m_groupCounts.push_back(static_cast<std::uint16_t>(std::max(part.m_partsPerPkg, 1)));
}

// Parts are not copied, so the new instance starts with all slots free; CloneWithParts is the way
// to copy them too.
CPartPackage::CPartPackage(const CPartPackage& other) : CPartPackageBase(other) {
  m_doc = other.m_doc;
  Assign(other);
}

// Only the package reference is given back; the parts in m_parts are not owned through that list.
CPartPackage::~CPartPackage() {
  if (m_package) m_package->Release();
}

void CPartPackage::Assign(const CPartPackage& other) {
  if (&other == this) return;
  m_packageName = other.m_packageName;
  m_secondName = other.m_secondName;
  m_groupTitles = other.m_groupTitles;
  m_groupCounts = other.m_groupCounts;
  m_groupStarts = other.m_groupStarts;
  int total = 0;
  for (std::uint16_t c : m_groupCounts) total += c;
  // The flags are this instance's own and are not taken from the other, because its parts are not
  // taken either. Slots added by the resize start free.
  m_slotsInUse.resize(total, 0);
  m_deviceTitle = other.m_deviceTitle;
  m_title = other.m_title;
  m_refPrefix = other.m_refPrefix;
  SetFootprint(other.m_package);
  m_legacyValue = other.m_legacyValue;
  m_partID = other.m_partID;
  m_partName = other.m_partName;
  m_packageID = other.m_packageID;
  m_pinMap = other.m_pinMap;
  // The package is shared by reference, but pins are copied: they carry part names and nodes that
  // belong to one instance.
  std::vector<std::unique_ptr<CPackagePin>> pins;
  other.CopyPinsTo(pins);
  m_pins = std::move(pins);
  m_description = other.m_description;
  m_category = other.m_category;
  m_manufacturer = other.m_manufacturer;
  m_categoryID = other.m_categoryID;
  m_manufacturerID = other.m_manufacturerID;
  m_familyName = other.m_familyName;
  m_spareText = other.m_spareText;
}

// --- package ----------------------------------------------------------------------------------

CElementInList* CPartPackage::GetFootprint() const { return m_package; }

void CPartPackage::SetFootprint(CElementInList* package) {
  // The new package is retained before the old one is released, so passing the package already
  // held cannot destroy it in between. An element of another type leaves the instance without a
  // package.
  CPackage* retained = RetainedPackage(package);
  if (m_package) m_package->Release();
  m_package = retained;
}

int CPartPackage::GetFootprintPinCount() const { return m_package ? m_package->m_nPins : 0; }

// The pointers stay owned by the instance and are good only until its pins are replaced. Null
// entries are kept so that the positions match m_pins.
std::vector<CPackagePin*> CPartPackage::GetPackagePins() const {
  std::vector<CPackagePin*> pins;
  pins.reserve(m_pins.size());
  for (const auto& pin : m_pins) pins.push_back(pin.get());
  return pins;
}

// --- titles -----------------------------------------------------------------------------------

void CPartPackage::SetTitleFromSuffix(const std::string& suffix) {
  // The default prefix is stored, so later titles of this instance use it as well.
  if (m_refPrefix.empty()) m_refPrefix = kDefaultRefPrefix;
  m_title = m_refPrefix + suffix;
}

void CPartPackage::AssignUniqueTitle(CCktDoc* doc) {
  if (m_title.empty()) m_title = m_refPrefix;
  if (!doc) return;
  // Titles are compared without regard to case, and this instance is left out so that its own
  // title does not count as a clash.
  auto carried = [&](const std::string& title) {
    for (CElementInList* e : doc->partPackages.Slots()) {
      auto* other = dynamic_cast<CPartPackageBase*>(e);
      if (other && other != this && platform::IEquals(other->GetTitle(), title)) return true;
    }
    return false;
  };
  // A title is kept only if it is free and more than the bare prefix. With prefix "U", "U" becomes
  // "U1" even when no other instance has it, and a taken "U7" is numbered from "U1" upwards until
  // one is free.
  if (!carried(m_title) && m_title != m_refPrefix) return;
  for (int n = 1;; ++n) {
    SetTitleFromSuffix(std::to_string(n));
    if (!carried(m_title)) return;
  }
}

// --- sections ---------------------------------------------------------------------------------

int CPartPackage::GetGroupCount(std::string_view groupTitle) const {
  // An empty title asks for the slots of all groups: counts 4 and 1 give 5. Both a missing group
  // list and an unknown title give -1, which callers must not use as a size.
  if (groupTitle.empty()) {
    if (m_groupCounts.empty()) return -1;
    int total = 0;
    for (std::uint16_t c : m_groupCounts) total += c;
    return total;
  }
  for (std::size_t g = 0; g < m_groupTitles.size() && g < m_groupCounts.size(); ++g)
    if (platform::IEquals(m_groupTitles[g], groupTitle)) return m_groupCounts[g];
  return -1;
}

std::string CPartPackage::GetGroupNameOfSlot(int slot) const {
  // The arrays are read separately from a file and may differ in length, so only the groups
  // present in all three are looked at.
  const std::size_t groups =
      std::min({m_groupTitles.size(), m_groupStarts.size(), m_groupCounts.size()});
  // A group covers its start up to, but not including, start plus count: with starts 0 and 4 and
  // counts 4 and 1, slot 3 is in group 0, slot 4 in group 1, and slot 5 has no group.
  for (std::size_t g = 0; g < groups; ++g)
    if (slot >= m_groupStarts[g] && slot < m_groupStarts[g] + m_groupCounts[g])
      return m_groupTitles[g];
  return {};
}

bool CPartPackage::IsSlotInUse(int slot) const {
  return slot >= 0 && slot < GetSlotCount() && m_slotsInUse[slot] != 0;
}

int CPartPackage::CountFreeSlots(std::string_view groupTitle) const {
  int n = 0;
  for (int s = 0; s < GetSlotCount(); ++s)
    if (!m_slotsInUse[s] &&
        (groupTitle.empty() || platform::IEquals(GetGroupNameOfSlot(s), groupTitle)))
      ++n;
  return n;
}

// Returns the lowest free slot, or -1 when the group is full or unknown. The slot is not reserved;
// it becomes used when a part is added.
int CPartPackage::FindFreeSlot(std::string_view groupTitle) const {
  for (int s = 0; s < GetSlotCount(); ++s)
    if (!m_slotsInUse[s] &&
        (groupTitle.empty() || platform::IEquals(GetGroupNameOfSlot(s), groupTitle)))
      return s;
  return -1;
}

// Slot -1 asks for the first free slot in the group named like the part's title. A given slot is
// taken as it is, without a test whether it is occupied.
void CPartPackage::AddPart(CPart& part, int slot, bool recordUndo) {
  m_parts.push_back(&part);
  if (slot == -1)
    for (int s = 0; s < GetSlotCount() && slot < 0; ++s)
      if (!m_slotsInUse[s] && platform::IEquals(GetGroupNameOfSlot(s), part.m_parttitle)) slot = s;
  // When no slot fits, the part gets a group of its own at the end, with a single slot and the
  // common section. Its part title is overwritten with that group's name.
  if (slot < 0) {
    part.m_parttitle = kPowerGroup;
    // The index has to be read before the flag is appended: with 4 slots the new one is number 4.
    slot = GetSlotCount();
    m_slotsInUse.push_back(1);
    m_groupTitles.push_back(kPowerGroup);
    m_groupStarts.push_back(static_cast<std::uint16_t>(slot));
    m_groupCounts.push_back(1);
    part.m_slot = slot;
    part.m_sectionLetter = "com";
  } else {
    if (slot < GetSlotCount()) m_slotsInUse[slot] = 1;
    part.m_slot = slot;
    // A part in the common section keeps that mark in whatever slot it sits; the others get the
    // letter of their slot.
    if (!IsCommonSectionName(part.m_sectionLetter))
      part.m_sectionLetter = SectionIndexToLetter(slot);
  }
  // Each part added holds one reference to the instance, which RemovePart gives back. The part's
  // pointer is overwritten below, so a part still in another instance has to be taken out of that
  // one first.
  Retain();
  part.m_partPackage = this;
  if (recordUndo) Record(part, false);
}

void CPartPackage::AddPartToSlot(CPart& part, int slot, bool recordUndo) {
  // A negative slot is refused before anything changes; unlike AddPart, this method does not look
  // for a free one.
  if (slot < 0) return;
  m_parts.push_back(&part);
  // A slot past the end extends the flags: slot 5 in a package of 2 gives 6 flags, with 2 to 4
  // free.
  if (GetSlotCount() < slot + 1) m_slotsInUse.resize(slot + 1, 0);
  // An instance without groups gets its first one from the part, starting at slot 0.
  if (m_groupTitles.empty()) m_groupTitles.push_back(part.m_parttitle);
  if (m_groupCounts.empty()) m_groupCounts.push_back(1);
  if (m_groupStarts.empty()) m_groupStarts.push_back(0);
  m_slotsInUse[slot] = 1;
  // A slot number that is also a group index sets that group's count only when the group is
  // the part's own kind: another group's count is not the part's to give.
  if (static_cast<std::size_t>(slot) < m_groupCounts.size() &&
      slot < static_cast<int>(m_groupTitles.size()) &&
      platform::IEquals(m_groupTitles[slot], part.m_parttitle) && part.m_partsPerPkg > 0)
    m_groupCounts[slot] = static_cast<std::uint16_t>(part.m_partsPerPkg);
  Retain();
  part.m_slot = slot;
  if (!IsCommonSectionName(part.m_sectionLetter)) part.m_sectionLetter = SectionIndexToLetter(slot);
  part.m_partPackage = this;
  if (recordUndo) Record(part, false);
}

bool CPartPackage::RemovePart(CPart& part, bool recordUndo) {
  auto it = std::find(m_parts.begin(), m_parts.end(), &part);
  if (it == m_parts.end()) return false;
  // Recorded before anything is cleared, while the part still has its slot and section; additions
  // are recorded after the part is in place.
  if (recordUndo) Record(part, true);
  m_parts.erase(it);
  LetGoOfPads(part);
  if (part.m_slot >= 0 && part.m_slot < GetSlotCount()) m_slotsInUse[part.m_slot] = 0;
  part.m_partPackage = nullptr;
  part.m_sectionLetter.clear();
  part.m_slot = -1;
  // Drops the reference the part held, unless it is the only one left, so the instance is not
  // given up from inside its own method.
  if (GetRefCount() > 1) Release();
  return true;
}

void CPartPackage::Record(const CPart& part, bool removed) const {
  // The part's document stands in when the instance has none; without either, nothing is recorded.
  CCktDoc* doc = m_doc ? m_doc : part.GetDocument();
  if (doc) doc->RecordPackageMembership(*this, part, removed);
}

CPartPackage* CPartPackage::CloneWithParts() const {
  auto* clone = new CPartPackage(*this);
  for (const CPart* part : m_parts) {
    if (!part) continue;
    auto* copy = static_cast<CPart*>(part->Clone());
    // The clone starts with all slots free, so each copied part is put in the slot number of its
    // original, which marks the slot and sets the back pointer.
    clone->AddPart(*copy, part->m_slot, true);
  }
  return clone;
}

// Clears only the instance's side: the parts keep their package pointer, slot and section, no
// reference is released and nothing is recorded.
void CPartPackage::RemoveAllParts() {
  for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it)
    if ((*it)->m_slot >= 0 && (*it)->m_slot < GetSlotCount()) m_slotsInUse[(*it)->m_slot] = 0;
  m_parts.clear();
  std::fill(m_slotsInUse.begin(), m_slotsInUse.end(), 0);
}

// Unlike RemovePart, this leaves the part itself untouched, gives back no reference and records
// nothing. An unknown part is ignored.
void CPartPackage::ForgetPart(const CPart& part) {
  auto it = std::find(m_parts.begin(), m_parts.end(), &part);
  if (it == m_parts.end()) return;
  if (part.m_slot >= 0 && part.m_slot < GetSlotCount()) m_slotsInUse[part.m_slot] = 0;
  m_parts.erase(it);
  LetGoOfPads(part);
}

// Pads are tied to a part by its reference name, as RefreshPinsFromParts wrote it, so the part
// must still bear that name when it leaves.
void CPartPackage::LetGoOfPads(const CPart& part) {
  for (const auto& pin : m_pins)
    if (pin && !pin->m_partName.empty() && pin->m_partName == part.GetRefName())
      pin->m_partName.clear();
}

CPart* CPartPackage::FindPartBySection(const std::string& section) const {
  for (CPart* part : m_parts)
    if (part && part->m_sectionLetter == section) return part;
  return nullptr;
}

// --- pins -------------------------------------------------------------------------------------

CPackagePin* CPartPackage::FindPackagePin(const CMiniPartPin* pin,
                                          const std::string& section) const {
  if (!pin) return nullptr;
  // All package pins are tried against the symbol pin name before the pin's own name is used, and
  // the model pin name comes last.
  for (const std::string* candidate : {&pin->m_symbolPinName, &pin->m_name, &pin->m_modelPinName}) {
    const std::string& n = *candidate;
    const std::string sectioned = n + "." + section;
    const std::string beforeDot = BeforeDot(n);
    for (std::size_t k = 0; k < m_pins.size(); ++k) {
      CPackagePin* p = m_pins[k].get();
      if (!p) continue;
      // A package pin may bear the plain name, the name with its section, or the part before the
      // dot: for "IN" in section "B" both "IN" and "IN.B" match, and for "IN.B" so does "IN".
      const bool named = platform::IEquals(p->m_partPinName, n) ||
                         platform::IEquals(p->m_partPinName, sectioned) ||
                         (!beforeDot.empty() && platform::IEquals(p->m_partPinName, beforeDot));
      if (!named) continue;
      // The pins live in a plain vector, so the position is written into the pin here for callers
      // that ask for its list index.
      p->SetListIndex(static_cast<int>(k));
      // The name alone is not enough, since the sections repeat their pin names. A pin without a
      // group counts as section A, and one in the common group serves every section.
      if (platform::IEquals(p->m_group, section) ||
          (p->m_group.empty() && platform::IEquals(section, "A")) ||
          platform::IEquals(p->m_group, kCommonSection))
        return p;
    }
  }
  return nullptr;
}

void CPartPackage::RefreshPinsFromParts() {
  for (CPart* part : m_parts) {
    if (!part) continue;
    for (CElementInList* e : part->GetPartPins().Slots()) {
      auto* pin = static_cast<CMiniPartPin*>(e);
      if (!pin) continue;
      // A pin shared between sections is looked up under the common section, whichever part it
      // comes from.
      const std::string section =
          pin->m_isShared ? std::string(kCommonSection) : part->m_sectionLetter;
      CPackagePin* packagePin = FindPackagePin(pin, section);
      if (!packagePin) continue;
      // The pin now bears the symbol's name, which is the first name FindPackagePin tries next
      // time. On a pad shared by several parts, the last part in the list leaves its name.
      packagePin->m_partPinName = pin->m_symbolPinName;
      packagePin->m_partName = part->GetRefName();
      packagePin->m_pinType = pin->m_type;
      packagePin->m_group = section;
    }
  }
}

CPackagePin* CPartPackage::FindPinByPadName(const std::string& padName) const {
  for (std::size_t k = 0; k < m_pins.size(); ++k)
    if (m_pins[k] && platform::IEquals(m_pins[k]->m_padName, padName)) {
      m_pins[k]->SetListIndex(static_cast<int>(k));
      return m_pins[k].get();
    }
  return nullptr;
}

// True when no pad is reached by two nets. If two parts share pad 7 and one is wired to "VCC" and
// the other to "GND", the result is false. Pins without a wire, package pin or pad name are
// skipped.
bool CPartPackage::CheckPadNets() const {
  std::map<std::string, std::string> netOfPad;  // by the lower-cased pad name
  for (const CPart* part : m_parts) {
    if (!part) continue;
    for (CElementInList* e : part->GetPartPins().Slots()) {
      const auto* pin = static_cast<const CMiniPartPin*>(e);
      if (!pin) continue;
      const CBehPin* modelPin = part->FindModelPin(pin->m_modelPinName);
      const CWire* wire = modelPin ? modelPin->GetWire() : nullptr;
      // The part's own section: a part's place in the list says nothing of its slot.
      const CPackagePin* packagePin = FindPackagePin(pin, part->m_sectionLetter);
      if (!wire || !packagePin || packagePin->m_padName.empty()) continue;
      // The first net met for a pad is kept, and each later one is compared with it, ignoring
      // case.
      const auto [it, first] =
          netOfPad.emplace(platform::AsciiLower(packagePin->m_padName), wire->GetName());
      if (!first && !platform::IEquals(it->second, wire->GetName())) return false;
    }
  }
  return true;
}

// True means the two differ. Of the groups only their number is compared, not their titles or
// counts.
bool CPartPackage::CompareWith(const CPartPackage& other) const {
  if (m_packageName != other.m_packageName || m_secondName != other.m_secondName ||
      m_groupTitles.size() != other.m_groupTitles.size() || m_pins.size() != other.m_pins.size())
    return true;
  for (std::size_t k = 0; k < m_pins.size(); ++k) {
    // An empty position here matches anything in the other instance, but a pin here against an
    // empty position there is a difference, so the answer can depend on which side asks.
    if (!m_pins[k]) continue;
    if (!other.m_pins[k] || !m_pins[k]->IsEqual(*other.m_pins[k])) return true;
  }
  return false;
}

void CPartPackage::CopyPinsTo(std::vector<std::unique_ptr<CPackagePin>>& pins) const {
  pins.clear();
  for (const auto& pin : m_pins)
    pins.push_back(pin ? std::make_unique<CPackagePin>(*pin) : nullptr);
}

// Takes ownership of the pins. Pointers handed out earlier by GetPackagePins or the find methods
// are no longer good afterwards.
void CPartPackage::SetPackagePins(std::vector<std::unique_ptr<CPackagePin>> pins) {
  m_pins = std::move(pins);
}

void CPartPackage::AddPackagePin(std::unique_ptr<CPackagePin> pin) {
  m_pins.push_back(std::move(pin));
}

// --- texts ------------------------------------------------------------------------------------

std::string CPartPackage::WriteParseTree() {
  // Brings part names, pin types and groups on the pins up to date before they are written, which
  // is why writing the text changes the instance.
  RefreshPinsFromParts();
  std::string text = "(device (prop title " + Quoted(m_deviceTitle) + ") (prop refname " +
                     Quoted(m_title) + ") (prop refroot  " + Quoted(m_refPrefix) +
                     ")   (prop category " + Quoted(m_category) + ") (prop description  " +
                     Quoted(m_description) + ") (prop manufacturer  " + Quoted(m_manufacturer) +
                     ") (prop keyword " + Quoted(m_keyword) + ")";
  std::vector<std::uint16_t> inUse;
  for (std::int32_t flag : m_slotsInUse) inUse.push_back(static_cast<std::uint16_t>(flag));
  text += "(prop groupcount " + WordArrayText(m_groupCounts) + ")";
  text += "(prop groupStart " + WordArrayText(m_groupStarts) + ")";
  text += "(prop groupInUse " + WordArrayText(inUse) + ")";
  if (m_package) {
    text += " (prop package " + Quoted(m_package->GetName()) + ")";
    if (!m_partnerPackage.empty())
      text += " (prop partnerpackage " + Quoted(m_partnerPackage) + ")";
  }
  for (const auto& pin : m_pins)
    if (pin) text += pin->WriteParseTree();
  for (const std::string& title : m_groupTitles)
    text += " (prop subparttitle " + Quoted(title) + ")";
  // By slot, so that a reader can give the k-th part the k-th slot in use.
  std::vector<const CPart*> bySlot(m_parts.begin(), m_parts.end());
  std::stable_sort(bySlot.begin(), bySlot.end(),
                   [](const CPart* a, const CPart* b) { return a && b && a->m_slot < b->m_slot; });
  // Parts are named by their unique name, not by the reference designator a user can change.
  for (const CPart* part : bySlot)
    if (part) text += " (prop subPart " + Quoted(part->GetUniqueName()) + ")";
  return text + ")\n";
}

// Only the last part in the list that is not null is asked. If it shows no value, the package's
// own text is used, not that of an earlier part.
std::string CPartPackage::GetPcbValueText() const {
  for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) {
    if (!*it) continue;
    const std::string shown = (*it)->GetPcbValueText();
    if (!shown.empty()) return shown;
    break;
  }
  return m_package ? m_package->m_valueText : std::string();
}

std::string CPartPackage::WriteWinBoardComponent() const {
  if (!m_package) return {};
  std::string alias, library;
  m_package->FindAlias("WD", alias, library, "", -1);
  // Without an alias for this format the device title stands in, as it does below for a missing
  // value.
  if (alias.empty()) alias = m_deviceTitle;
  std::string value = GetPcbValueText();
  if (value.empty()) value = m_deviceTitle;
  // With alias "DIP8", library "LIB", value "AMP" and title "U1" the line is "`M
  // DIP8,LIB,AMP,,U1,,GR1".
  std::string text = "`M " + alias + "," + library + "," + value + ",," + m_title + ",,GR1\n";
  for (const auto& pin : m_pins) {
    if (!pin) continue;
    const std::string pad = m_package->RemapPadName("WD", pin->m_padName, "", "");
    text += "(" + pad + " ";
    // Node names get an "N" in front except on pins of type "PO", whose name is written as it is:
    // node "5" on pad 3 of type "IN" gives "(3 N5 IN A1)".
    if (!platform::IEquals(pin->m_pinType, "PO")) text += "N";
    text += pin->m_nodeName + " " + pin->m_pinType + " A1)\n";
  }
  return text + ";\n";
}

// --- legacy form -----------------------------------------------------------------------------

namespace {

// A 32-bit count of items of at least minBytes each, checked against the bytes left.
std::int32_t ReadCheckedLong(platform::Archive& ar, std::size_t minBytes, const char* what) {
  // The position is taken before the read so that an error points at the count itself.
  const std::size_t at = ar.Position();
  const std::int32_t count = ar.ReadLong();
  // The sign is tested first, because a negative count cast to an unsigned size would be huge.
  if (count < 0 || static_cast<std::size_t>(count) * minBytes > ar.BytesLeft())
    throw platform::ArchiveError(
        platform::ArchiveError::Cause::EndOfFile,
        std::string(what) + " count " + std::to_string(count) + " beyond the bytes left", at);
  return count;
}

// The element type decides the layout read: two-byte types are read as words, others as double
// words. Changing the type of a member vector therefore changes which files can be read.
template <class T>
void ReadCounted(platform::Archive& ar, std::vector<T>& values) {
  const std::uint32_t count = ar.ReadCount(sizeof(T));
  values.clear();
  values.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i)
    values.push_back(sizeof(T) == 2 ? static_cast<T>(ar.ReadWord())
                                    : static_cast<T>(ar.ReadDword()));
}

}  // namespace

// Reading and writing must go through the same fields in the same order, with the same version
// limits, because the stream carries no field names.
void CPartPackage::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  if (ar.IsStoring()) {
    const int w = Context().fileVersionWritten;
    ar.WriteLong(m_legacyValue);
    ar.WriteString(m_packageName);
    ar.WriteObject(m_package);
    // Fills the place where the reading side expects a part object.
    ar.WriteObject(nullptr);
    if (w < 90) ar.WriteLong(0);  // no string lists: a reader of that schema expects the count
    if (w > 78) ar.WriteString(m_secondName);
    return;
  }
  const int v = Context().fileVersionRead;
  m_legacyValue = ar.ReadLong();
  m_packageName = ar.ReadString();
  CPackage* package = ReadObjectOf<CPackage>(ar);
  SetFootprint(package);  // a new package's only reference, or one more on a shared one
  // The part is read only to move past it. A new object is released, and one the archive already
  // knew has its extra reference returned.
  platform::ArchiveObject* part = ar.ReadObject(&CPart::StaticClass());
  if (part && ar.LastObjectWasNew())
    static_cast<CPart*>(part)->Release();
  else if (part)
    ar.ReturnReference(part);
  // The strings are dropped, but they have to be read to reach the next field. Each list takes at
  // least the 4 bytes of its own count, and each string at least 1.
  if (v < 90) {
    const std::int32_t lists = ReadCheckedLong(ar, 4, "string list");
    for (std::int32_t i = 0; i < lists; ++i) {
      const std::int32_t strings = ReadCheckedLong(ar, 1, "string");
      for (std::int32_t k = 0; k < strings; ++k) ar.ReadString();
    }
  }
  if (v > 78) m_secondName = ar.ReadString();
}

// Must run after Serialize, which reads the package: whether there is one decides if the symbol
// info further down is read from the stream.
void CPartPackage::LoadContents(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  m_parts.clear();
  ar.ReadObjectArray(&CPart::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    auto* part = static_cast<CPart*>(object);
    // A null part keeps its place because the group titles are later taken by position.
    if (!part) {
      m_parts.push_back(nullptr);
      return;
    }
    if (isNew) {
      // Not the instance's to own: the document's parts take it, else it goes.
      if (!m_doc) {
        part->Release();
        return;
      }
      part->SetDocument(m_doc);
      part->AddToList(m_doc->parts);
      part->Retain();
    }
    m_parts.push_back(part);
  });
  // -1 stands for no count, as in files up to version 133, and leaves the package's pin count
  // alone.
  std::int16_t pinCount = -1;
  if (v > 133) pinCount = ar.ReadShort();
  if (m_package && pinCount != -1) m_package->m_nPins = pinCount;
  m_pins.clear();
  ar.ReadObjectArray(&CPackagePin::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    auto* pin = static_cast<CPackagePin*>(object);
    if (pin && !isNew) pin = new CPackagePin(*pin);  // each position owns its pin
    m_pins.emplace_back(pin);
  });
  m_description = ar.ReadString();
  m_category = ar.ReadString();
  m_manufacturer = ar.ReadString();
  m_categoryID = ar.ReadLong();
  m_manufacturerID = ar.ReadLong();
  m_familyName = ar.ReadString();
  m_spareText = ar.ReadString();
  m_refPrefix = ar.ReadString();
  m_deviceTitle = ar.ReadString();
  m_title = ar.ReadString();
  // The stored order is flags, starts, counts, which is not the order WriteParseTree uses.
  ReadCounted(ar, m_slotsInUse);
  ReadCounted(ar, m_groupStarts);
  ReadCounted(ar, m_groupCounts);
  if (m_package) m_package->LoadSymbolInfo(ar);
  // The file keeps no group titles: group i takes the part title of part i.
  m_groupTitles.resize(m_groupCounts.size());
  for (std::size_t i = 0; i < m_parts.size() && i < m_groupTitles.size(); ++i)
    if (m_parts[i]) m_groupTitles[i] = m_parts[i]->m_parttitle;
}

void CPartPackage::LoadAliasDefaults(platform::Archive& ar) {
  if (m_package) m_package->LoadAliasDefaults(ar);
}

// --- seams ------------------------------------------------------------------------------------

void InstallPackageServices() {
  // Lets code that knows only the base class create instances through the shared parts context.
  // The caller receives a newly allocated object.
  skemora::Parts().partPackageMaker = [](const CPartTemplate& source,
                                         CCktDoc* doc) -> CPartPackageBase* {
    return new CPartPackage(source, doc);
  };
  skemora::Parts().remapPadName = [](const CElementInList& package, const std::string& language,
                                     const std::string& padText, const std::string& alias,
                                     const std::string& library) {
    const auto* p = dynamic_cast<const CPackage*>(&package);
    // An element that is not a package leaves the pad text unchanged.
    return p ? p->RemapPadName(language, padText, alias, library) : padText;
  };
}

}  // namespace skemora
