// The part's rows of the parts database's Eagle pin map.
#include "platform/Database.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/PartPackageBase.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

namespace {

// For this pin name the searches stop early when the database has an entry but no pin fits it; the
// fallbacks by pin count are not tried.
constexpr const char* kSpecialPin = "Special";
constexpr const char* kEagleLanguage = "Eagle";

// A name written in apostrophes ('A') is looked up without them.
std::string Unquoted(std::string_view name) {
  // A name without an apostrophe is returned untouched, outer blanks included. With one, blanks
  // are trimmed and at most one apostrophe goes from each end, so " 'A' " becomes "A".
  if (name.find('\'') == std::string_view::npos) return std::string(name);
  std::string_view text = platform::Trim(name);
  if (!text.empty() && text.front() == '\'') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\'') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

// Carries over the pin's name and its Eagle pad name, which is what FindPackagePinForEaglePin
// needs to build a package pin for a single-pin part.
CPackagePin::CPackagePin(const CMiniPartPin& pin)
    : m_name(pin.m_name), m_padName(pin.m_eaglePadName) {}

// Looks up one row by library part name and Eagle pin name. No open database, no row and a
// database error all give an empty result; the error is reported first.
std::optional<CPart::EaglePinEntry> CPart::FindEaglePinEntry(std::string_view pinName,
                                                             std::string_view partner) const {
  CEaglePartPinMapSet* rs = CPartsDatabase::Current().GetEaglePartPinMapSet();
  if (!rs || !rs->GetDatabase()) return std::nullopt;
  std::optional<EaglePinEntry> entry;
  try {
    rs->CloseIfOpen();
    // Rows of older databases got the partner column later, empty as null.
    rs->m_filter = db::Condition::Eq("[qv part name]", m_libraryPartName) &&
                   db::Condition::Eq("[eagle pin name]", std::string(pinName)) &&
                   (db::Condition::Eq("[partner_name]", std::string()) ||
                    db::Condition::IsNull("[partner_name]") ||
                    db::Condition::Eq("[partner_name]", std::string(partner)));
    rs->m_sort.clear();
    rs->Open();
    // The first row wins; with the sort cleared, nothing here fixes which one that is if several
    // fit.
    if (!rs->IsEOF()) entry = EaglePinEntry{rs->m_qv_pin_name, rs->m_eagle_pin_name};
  } catch (const db::DbError& error) {
    ReportDaoException(error);
    entry.reset();
  }
  rs->CloseIfOpen();
  // The record set is shared through the parts database, so the filter is cleared to keep it out
  // of the next query.
  rs->m_filter = {};
  return entry;
}

// A database entry leads to a search by pin name; without one the pads are compared, or the pin
// names if there is no footprint. The result normally belongs to the instance, but when *made is
// true it is a new object that the caller must take over.
CPackagePin* CPart::FindPackagePinForEaglePin(std::string_view eaglePin, std::string_view eaglePad,
                                              bool* made) {
  // Cleared before anything else, so each return below leaves a defined value.
  if (made) *made = false;
  const std::string pinName = Unquoted(eaglePin);
  const std::optional<EaglePinEntry> entry = FindEaglePinEntry(pinName, "");
  auto* instance = dynamic_cast<CPartPackageBase*>(m_partPackage);
  if (entry && instance) {
    for (CPackagePin* pin : instance->GetPackagePins())
      if (pin && platform::IEquals(pin->m_name, entry->pinName)) return pin;
    if (platform::IEquals(pinName, kSpecialPin)) return nullptr;
  } else if (instance) {
    const CElementInList* package = instance->GetFootprint();
    const PadNameRemapper& remap = Parts().remapPadName;
    for (CPackagePin* pin : instance->GetPackagePins()) {
      if (!pin) continue;
      if (package) {
        const std::string pad =
            remap ? remap(*package, kEagleLanguage, pin->m_padName, m_eaglePackage, m_eagleLibrary)
                  : pin->m_padName;
        if (platform::IEquals(pad, eaglePad)) return pin;
      } else if (platform::IEquals(pin->m_name, pinName)) {
        return pin;
      }
    }
  }
  // Also reached when an entry existed but its pin was not found. With one pin on either side
  // there is nothing to confuse, so a package pin is built from the part pin.
  if (instance && GetPartPinCount() == 1 && instance->GetFootprintPinCount() == 1) {
    CMiniPartPin* partPin = GetPartPin(0);
    if (!partPin) return nullptr;
    partPin->SetPart(this);
    if (made) *made = true;
    return new CPackagePin(*partPin);
  }
  return nullptr;
}

// Tries the pin names first, then the symbol pin names, and last the pin counts of part and
// symbol. The name searched for is the database's if there is an entry, else the Eagle name
// without its apostrophes.
CMiniPartPin* CPart::FindPartPinForEaglePin(std::string_view eaglePin) {
  const std::string pinName = Unquoted(eaglePin);
  const std::optional<EaglePinEntry> entry = FindEaglePinEntry(pinName, "");
  const std::string& wanted = entry ? entry->pinName : pinName;
  for (CElementInList* e : m_partPins.Slots()) {
    auto* pin = static_cast<CMiniPartPin*>(e);
    if (!pin) continue;
    if (entry) pin->SetPart(this);
    if (platform::IEquals(pin->m_name, wanted)) return pin;
  }
  // A second loop, not a second test in the first, so that a match by name on a later pin beats a
  // symbol pin match on an earlier one.
  for (CElementInList* e : m_partPins.Slots())
    if (auto* pin = static_cast<CMiniPartPin*>(e);
        pin && platform::IEquals(pin->m_symbolPinName, wanted))
      return pin;
  if (entry && platform::IEquals(pinName, kSpecialPin)) return nullptr;

  CSymbol symbol;
  if (!LoadSymbol(symbol)) return nullptr;
  const int partPins = GetPartPinCount();
  const int symbolPins = symbol.GetPinCount();
  // With a single pin on both part and symbol the name no longer matters.
  if (partPins == 1 && symbolPins == 1) return GetPartPin(0);
  // Two-pin resistors, capacitors and inductors accept plain numbers: "1" is pin 0 and "2" is pin
  // 1. The Eagle name is tested here, not the mapped one.
  if (partPins == 2 && symbolPins == 2 && m_behavior &&
      (m_behavior->IsInductor() || m_behavior->IsResistor() || m_behavior->IsCapacitor())) {
    if (pinName == "1") return GetPartPin(0);
    if (pinName == "2") return GetPartPin(1);
  }
  return nullptr;
}

}  // namespace skemora
