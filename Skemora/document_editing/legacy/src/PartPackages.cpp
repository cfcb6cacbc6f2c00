// The package instances of a circuit read from an old file, made again from its parts.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/ModelContext.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

std::string GateLetter(int section) {
  return std::string(1, static_cast<char>('A' + section));
}

// Parts that stand for no component on the board.
bool IsPowerType(const std::string& type) {
  for (const char* power : {"VCC", "GND", "VSS", "VDD", "VEE"})
    if (platform::IEquals(type, power)) return true;
  return false;
}

// A model pin of the board's supply: named, or drawn at a symbol pin named, as a power net.
bool IsPowerModelPin(const CBehPin& pin) {
  return IsPowerType(pin.name) || IsPowerType(pin.symbolPin);
}

// The package pin's type from the model pin the part pin is tied to: a digital pin, and a logic
// simulator's pin that has its model, is a power pin or by its direction as the pins hold it
// since they were read (0 in, 1 out, 2 in-out); anything else a passive pin.
std::string TypeFromModelPin(const CBehPin& pin) {
  const bool logicPinWithModel = dynamic_cast<const TModelPin*>(&pin) && pin.owner;
  if (!pin.IsDigital() && !logicPinWithModel) return "PA";
  if (IsPowerModelPin(pin)) return "PO";
  switch (pin.direction) {
    case 0:
      return "IN";
    case 1:
      return "OU";
    case 2:
      return "IO";
    default:
      return "PA";
  }
}

void AddPartToPackage(CPart& part, CPartPackage& instance) {
  for (const CPart* held : instance.Parts())
    if (held == &part) return;
  instance.AddPartToSlot(part, part.m_section);
  part.m_sectionLetter = GateLetter(part.m_section);
}

void CreatePackagePinsFromPart(CPart& part, CPartPackage& instance) {
  if (CPackage* package = instance.GetPackage()) {
    package->m_valueParamName = part.m_valueParamName;
    package->m_valueText = part.GetValueText();
    package->m_nPins = part.GetPartPinCount();
  }
  part.m_sectionLetter = GateLetter(part.m_section);
  CBehavior* behavior = part.GetBehavior();
  for (CElementInList* e : part.GetPartPins().Slots()) {
    auto* partPin = dynamic_cast<CMiniPartPin*>(e);
    if (!partPin) continue;
    auto pin = std::make_unique<CPackagePin>(*partPin);
    pin->m_partPinName = partPin->m_symbolPinName.empty() ? partPin->m_name : partPin->m_symbolPinName;
    pin->m_partName = part.m_parttitle;
    pin->m_group = partPin->m_isShared ? "COM" : GateLetter(part.m_section);
    const CBehPin* modelPin =
        behavior && partPin->m_modelPinIndex >= 0 && partPin->m_modelPinIndex < behavior->GetModelPinCount()
            ? behavior->GetModelPin(partPin->m_modelPinIndex)
            : nullptr;
    if (!partPin->m_type.empty() || !modelPin) {
      if (IsPowerType(partPin->m_type)) {
        pin->m_nodeName = partPin->m_type;
        pin->m_pinType = "PO";
        if (pin->m_partName.empty()) pin->m_partName = "PO";
      } else {
        pin->m_pinType = "PA";
      }
    } else {
      pin->m_pinType = TypeFromModelPin(*modelPin);
    }
    instance.AddPackagePin(std::move(pin));
  }
}

}  // namespace

void CCktDoc::BuildPartPackages(std::string& messages,
                                std::map<std::string, CElementInList*>& partNames) {
  partPackages.DeleteAll();
  const std::vector<CElementInList*> listed(parts.Slots().begin(), parts.Slots().end());
  for (CElementInList* e : listed) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part) continue;
    if (part->m_packagename.empty() || !part->m_package) {
      if (!part->NeedsNoPackage())
        messages += "No package for part " + part->GetRefName() + "." +
                    Context().netlistLineTerminator;
      continue;
    }
    const std::string key = part->GetRefName() + ";" + part->m_parttitle + ";" +
                            part->m_valueParamName + ";" + part->GetValueText();
    auto make = [&]() {
      auto* instance = new CPartPackage(*part, this);
      instance->SetDocument(this);
      instance->Retain();
      AddToSharedList(partPackages, instance);
      instance->Release();
      instance->SetTitle(part->GetRefName());
      CreatePackagePinsFromPart(*part, *instance);
      AddPartToPackage(*part, *instance);
      return instance;
    };
    auto found = partNames.find(key);
    if (found == partNames.end()) {
      partNames[key] = make();
      continue;
    }
    auto* instance = static_cast<CPartPackage*>(found->second);
    if (part->m_section >= 0 && part->m_section < instance->GetSlotCount() &&
        !instance->IsSlotInUse(part->m_section))
      AddPartToPackage(*part, *instance);
    else
      make();
  }
}

}  // namespace skemora
