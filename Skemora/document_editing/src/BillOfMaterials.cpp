#include "skemora/BillOfMaterials.h"

#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"

namespace skemora {

namespace {

// The value a part shows: its behaviour's value text when it has one.
bool ValueOf(const CPart& part, std::string& value) {
  const CBehavior* b = part.GetBehavior();
  if (!b || !b->IsPassive()) return false;
  value = b->GetValueText();
  return true;
}

}  // namespace

std::string BillOfMaterialsText(CCktDoc& doc) {
  doc.EvaluatePendingDevices(false, true);
  std::vector<std::string> nodes;
  doc.BuildNodeList(nodes);

  std::string text = "Bill of Materials: " + doc.GetTitle() + "\n\n";
  text += "device name\tDevice Title\tPackage\tProp. Value\tPart Instances\n";
  for (CElementInList* e : doc.partPackages.Slots()) {
    auto* instance = dynamic_cast<CPartPackage*>(e);
    if (!instance) continue;
    std::string parts;
    for (const CPart* part : instance->Parts()) {
      if (!part) continue;
      if (!parts.empty()) parts += ", ";
      parts += part->GetRefName();
    }
    // The value the PCB netlists write; an instance without package shows its last part's.
    const CPackage* package = instance->GetPackage();
    std::string value = instance->GetPcbValueText();
    bool hasValue = !value.empty();
    const CPart* last = instance->Parts().empty() ? nullptr : instance->Parts().back();
    if (!hasValue && !package && last) hasValue = ValueOf(*last, value);
    text += instance->m_title + "\t" + instance->GetDeviceTitle() + "\t" +
            (package ? package->GetName() : std::string()) + "\t" + (hasValue ? value : "") + "\t" +
            parts + "\n";
  }
  text += "\n";
  for (CElementInList* e : doc.parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    if (part->GetPartPackage()) continue;
    std::string value;
    ValueOf(*part, value);
    text += "\t" + part->m_parttitle + "\t\t" + value + "\t" + part->GetRefName() + "\n";
  }
  return text;
}

}  // namespace skemora
