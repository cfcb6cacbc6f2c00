// A single-pin part's bit pins rebuilt from the wires at its pin.
#include <string>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TModelPin.h"

namespace skemora {

void CPart::RebuildPinsFromWires(CCktDoc* doc) {
  CSymbol symbol;
  if (!LoadSymbol(symbol) || symbol.GetPinCount() == 0 || !symbol.GetPin(0)) return;
  const std::string base = symbol.GetPin(0)->GetName();
  DeleteAllPins();
  CExtPins* ext = GetExtPins();
  if (!ext) return;
  if (!GetIntPins()) SetPinLists(new CIntPins, ext);
  CIntPins* intPins = GetIntPins();
  const bool digitalOnly = IsDigital() && IsOutputPort() && !IsSevenSegment();
  int made = 0;
  for (CElementInList* e : ext->First().Slots()) {
    auto* pin = dynamic_cast<CExtPin*>(e);
    if (!pin) continue;
    const int first = made;
    int bit = 0;
    CVertex* vertex = pin->GetVertex();
    const std::size_t wireCount = vertex ? vertex->WireIndices().size() : 0;
    for (std::size_t position = 0; position < wireCount; ++position) {
      if (vertex->WireIndices()[position] < 0) continue;
      CWire* wire = doc ? vertex->GetWire(doc, static_cast<int>(position)) : nullptr;
      if (!wire || (digitalOnly && !wire->IsDigital())) continue;

      auto* intPin = new CIntPin;
      intPin->Reset();
      intPin->symbolPinIndex = 0;
      intPin->SetPart(this);
      intPin->SetWire(wire);
      intPin->nodeNumber = wire->GetNodeNumber();
      intPin->nodeName = wire->GetName();
      intPin->tiedToSymbolPin = 1;
      intPin->Retain();
      intPin->SetListIndex(intPins->First().Add(intPin));
      wire->AddIntPin(intPin);

      const std::string name = wireCount > 1 ? base + ":" + std::to_string(bit) : base;
      if (m_behavior) {
        auto* modelPin = new TModelPin;
        modelPin->num = bit;
        modelPin->symbolPin = base;
        modelPin->name = name;
        modelPin->currentStrength = modelPin->storedStrength = modelPin->outputStrength = 0;
        modelPin->direction = 0;
        modelPin->owner = m_behavior;
        modelPin->pinClass = wire->IsDigital() ? 2 : wire->IsAnalog() ? 1 : 0;
        modelPin->bitNumber = static_cast<std::int16_t>(bit);
        // A bit in use: the part's pins find their model pins among the active ones.
        modelPin->active = 1;
        modelPin->Retain();
        modelPin->SetListIndex(m_behavior->pins.Add(modelPin));
        modelPin->SetWire(wire);
        wire->AddModelPin(modelPin);
      }

      auto* partPin = new CMiniPartPin;
      partPin->SetPart(this);
      partPin->m_symbolPinName = base;
      partPin->m_modelPinName = name;
      partPin->m_active = 1;
      partPin->m_modelPinIndex = bit;
      partPin->m_bitNumber = bit;
      partPin->Retain();
      partPin->SetListIndex(GetPartPins().Add(partPin));
      ++bit;
      ++made;
    }
    pin->firstIntPin = static_cast<std::int16_t>(first);
    pin->intPinCount = static_cast<std::int16_t>(bit);
    pin->SetPart(this);
  }
}

}  // namespace skemora
