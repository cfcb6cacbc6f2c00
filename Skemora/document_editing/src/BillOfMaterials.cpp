// The circuit's bill of materials as text for the host, in the tab or the fixed-width layout.
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/ControlEvents.h"

namespace skemora {

namespace {

// The value a part shows: its behaviour's value text when it has one.
bool ValueOf(const CPart& part, std::string& value) {
  // Only a passive behaviour counts here. On false the argument is left as it was, so a caller
  // that prints it anyway must pass in an empty string.
  const CBehavior* b = part.GetBehavior();
  if (!b || !b->IsPassive()) return false;
  value = b->GetValueText();
  return true;
}

// The fixed widths are minimums and align to the right: a name longer than its column is not cut
// but pushes the rest of the line along.
std::string InstanceLine(CCktDoc::BillLayout layout, const std::string& name,
                         const std::string& title, const std::string& package,
                         const std::string& value, const std::string& parts) {
  if (layout == CCktDoc::BillLayout::kFixedWidth)
    return platform::FormatC("%15s%20s%15s%15s%15s\n", name.c_str(), title.c_str(), package.c_str(),
                             value.c_str(), parts.c_str());
  return name + "\t" + title + "\t" + package + "\t" + value + "\t" + parts + "\n";
}

// A part without a package instance leaves the name and package columns blank. In tabs that is a
// leading tab and a doubled one, which keeps five columns. In fixed width the title is padded to
// 35 (15 + 20) and the value to 30 (15 + 15); with no value the name takes 45 (15 + 15 + 15), so
// it still ends at column 80.
std::string LooseLine(CCktDoc::BillLayout layout, const std::string& title, bool hasValue,
                      const std::string& value, const std::string& name) {
  if (layout == CCktDoc::BillLayout::kTabs)
    return "\t" + title + "\t\t" + value + "\t" + name + "\n";
  if (hasValue)
    return platform::FormatC("%35s%30s%15s\n", title.c_str(), value.c_str(), name.c_str());
  return platform::FormatC("%35s%45s\n", title.c_str(), name.c_str());
}

}  // namespace

std::string CCktDoc::CreateBillOfMaterials(BillLayout layout) {
  EvaluatePendingDevices(false, true);
  std::vector<std::string> nodes;
  BuildNodeList(nodes);

  std::string text = "Bill of Materials: " + GetTitle() + "\n\n";
  text +=
      layout == BillLayout::kTabs
          ? "device name\tDevice Title\tPackage\tProp. Value\tPart Instances\n"
          : "   device name         Device Title        Package    Prop Value   Part Instances\n";
  for (CElementInList* e : partPackages.Slots()) {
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
    const CPart* last = instance->Parts().empty() ? nullptr : instance->Parts().back();
    if (value.empty() && !package && last) ValueOf(*last, value);
    text += InstanceLine(layout, instance->m_title, instance->GetDeviceTitle(),
                         package ? package->GetName() : std::string(), value, parts);
  }
  text += "\n";
  for (CElementInList* e : this->parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    // Parts with a package instance are left out here, so this second block holds just the loose
    // ones.
    if (part->GetPartPackage()) continue;
    std::string value;
    // For a part that is not passive the value stays empty: the tab line prints an empty column,
    // the fixed-width line takes its shorter form.
    const bool hasValue = ValueOf(*part, value);
    text += LooseLine(layout, part->m_parttitle, hasValue, value, part->GetRefName());
  }
  return text;
}

void CCktDoc::OnCreateBillOfMaterials() {
  GenWireList(1, 1, 0);
  const std::string bill = CreateBillOfMaterials();
  // Without a control the bill is still built, with the updates that takes, but goes nowhere.
  if (m_pControl) m_pControl->FireCreateBillOfMaterials(bill);
}

}  // namespace skemora
