// The document's package instances: title checks and the conflicts of a new instance with
// the instances of its device.
#include <memory>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"

namespace skemora {

namespace {

constexpr const char* kUseExistingPackage =
    "Problem-  new package not identical to existing packages.  Use already existing package "
    "data in place of new?";
constexpr const char* kUseNewPackage =
    "Problem-  new package not identical to existing packages.  Use new package data in place "
    "of existing?";

// The package pins and the package of one instance given to another.
void TakePinsOf(CPartPackage& to, const CPartPackage& from) {
  // The pins are copied into a temporary list and then moved into the receiver, so each instance
  // owns its own pins and the giver is unchanged.
  std::vector<std::unique_ptr<CPackagePin>> pins;
  from.CopyPinsTo(pins);
  to.SetPackagePins(std::move(pins));
  to.m_packageName = from.m_packageName;
  to.SetFootprint(from.GetFootprint());
}

}  // namespace

// The test is on the base class, so instances other than CPartPackage also take up names. An empty
// slot casts to null and is skipped; the given instance may keep its own name.
bool CCktDoc::IsRefNameUnused(std::string_view name, const CElementInList* instance) const {
  for (CElementInList* e : partPackages.Slots()) {
    auto* other = dynamic_cast<const CPartPackageBase*>(e);
    if (other && other != instance && platform::IEquals(other->GetTitle(), name)) return false;
  }
  return true;
}

bool CCktDoc::HasPackagePinOfType(std::string_view pinType) const {
  for (CElementInList* e : partPackages.Slots()) {
    auto* instance = dynamic_cast<const CPartPackage*>(e);
    // Instances that hold no parts are ignored, whatever pins they have.
    if (!instance || instance->Parts().empty()) continue;
    for (const CPackagePin* pin : instance->GetPackagePins())
      if (pin && platform::IEquals(pin->m_pinType, pinType)) return true;
  }
  return false;
}

// Appends to the list without clearing it. The given instance goes first without any test and is
// not listed again; the others need the same device title and a free slot for the section.
void CCktDoc::FindCompatiblePackages(std::string_view deviceTitle, std::string_view section,
                                     std::vector<CElementInList*>& found,
                                     CElementInList* instance) const {
  if (instance) found.push_back(instance);
  for (CElementInList* e : partPackages.Slots()) {
    auto* other = dynamic_cast<const CPartPackage*>(e);
    if (other && e != instance && platform::IEquals(other->GetDeviceTitle(), deviceTitle) &&
        other->HasFreeSlot(section))
      found.push_back(e);
  }
}

// A true result from CompareWith is treated as a conflict. For each one the user may give the new
// instance the existing data or, on refusing that, the existing instance the new data; refusing
// both leaves the two as they are. The loop goes on, so later instances are compared with whatever
// data the new one has by then.
void CCktDoc::CheckPackageConflict(CElementInList* instance) {
  auto* added = dynamic_cast<CPartPackage*>(instance);
  if (!added) return;
  for (CElementInList* e : partPackages.Slots()) {
    auto* existing = dynamic_cast<CPartPackage*>(e);
    if (!existing || existing == added ||
        !platform::IEquals(existing->GetDeviceTitle(), added->GetDeviceTitle()) ||
        !added->CompareWith(*existing))
      continue;
    if (platform::Confirm(kUseExistingPackage))
      TakePinsOf(*added, *existing);
    else if (platform::Confirm(kUseNewPackage))
      TakePinsOf(*existing, *added);
  }
}

}  // namespace skemora
