#include "skemora/TPLDmodel.h"

namespace skemora {

// Not created by name until its archive form exists.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(TPLDmodel, "TDevModel")

TPLDmodel::TPLDmodel(const TPLDmodel& other)
    : TDevModel(other),
      pldType(other.pldType),
      text(other.text),
      dataFilePath(other.dataFilePath),
      table(other.table) {
  for (CElementInList* element : other.macrocells.Slots()) {
    const auto* cell = dynamic_cast<const TFFpla*>(element);
    if (cell) AddMacrocell(new TFFpla(*cell));
  }
  for (CElementInList* element : other.signalNames.Slots()) {
    if (!element) continue;
    CElementInList* copy = element->Clone();
    copy->Retain();
    copy->SetListIndex(signalNames.Add(copy));
  }
  for (const auto& equation : other.equations)
    equations.push_back(std::make_unique<TEquationNode>(*equation));
}

TFFpla* TPLDmodel::AddMacrocell(TFFpla* macrocell) {
  macrocell->owner = this;
  macrocell->Retain();
  macrocell->SetListIndex(macrocells.Add(macrocell));
  return macrocell;
}

void TPLDmodel::ClearCompiled() {
  equations.clear();
  macrocells.DeleteAll();
  signalNames.DeleteAll();
  table.Clear();
}

}  // namespace skemora
