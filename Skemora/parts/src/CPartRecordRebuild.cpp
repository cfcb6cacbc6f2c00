// A part rebuilt from a part-definition record of the older circuit form, and the one-bus pins
// of the ports that rebuild so.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/PartDefinitionRecord.h"

namespace skemora {

namespace {

bool InList(const CMyObArray& list, int index) {
  return index >= 0 && index < list.GetSize() && list.GetAt(index) != nullptr;
}

// The first symbol pin whose name equals the text, both trimmed, in any letter case.
const CPin* SymbolPinNamed(const CSymbol& symbol, std::string_view name) {
  const std::string_view wanted = platform::Trim(name);
  for (int k = 0; k < symbol.GetPinCount(); ++k)
    if (const CPin* pin = symbol.GetPin(k);
        pin && platform::IEquals(platform::Trim(pin->GetName()), wanted))
      return pin;
  return nullptr;
}

void NameFromSymbol(CExtPin& pin, const CSymbol& symbol, bool haveSymbol) {
  if (!haveSymbol) return;
  if (const CPin* match = SymbolPinNamed(symbol, pin.GetModelPinName()))
    pin.SetPinName(match->GetName());
}

}  // namespace

bool CPart::AcceptsPartRecord(const PartDefinitionRecord& record) const {
  if (!document_) return record.pins.empty() && record.modelPinWires.empty();
  for (const PartDefinitionRecord::Pin& pin : record.pins)
    if (!InList(document_->vertices, pin.vertexIndex)) return false;
  for (std::int16_t wire : record.modelPinWires)
    if (!InList(document_->wires, wire)) return false;
  return true;
}

bool CPart::RebuildFromPartRecord(const PartDefinitionRecord& record) {
  if (!AcceptsPartRecord(record)) return false;
  position = CPoint{record.x, record.y};
  CSymbol symbol;
  const bool haveSymbol = LoadSymbol(symbol);

  const std::string name{platform::Trim(record.deviceName)};
  if (!name.empty()) {
    SetRefNameAndBehavior(name);
  } else {
    SetRefNameFromRoot("1");
    MakeUniqueNameUnrecorded(document_, false);
  }
  if (record.rotationCode == 1 || record.rotationCode == 3) SetRotation(record.rotationCode);
  if (m_behavior)
    m_behavior->TakePartRecordCounts(record.modelPinBehaviorCount, record.pinBehaviorCount);

  // The pins take their vertices once the order is settled (a vertex knows a pin by its place).
  std::vector<std::pair<CExtPin*, CVertex*>> attach;
  // Every recorded pin finds its external pin before any is renamed (a renamed pin would
  // answer for the next pin's name), and no pin is taken twice: a pin whose model pin and pin
  // names belong to two symbol pins answers for both.
  const int recorded = static_cast<int>(record.pins.size());
  std::vector<CExtPin*> found(record.pins.size(), nullptr);
  auto taken = [&](const CExtPin* pin) {
    return std::find(found.begin(), found.end(), pin) != found.end();
  };
  for (int i = 0; i < recorded; ++i) {
    CExtPin* ext = haveSymbol ? FindExtPinOfSymbolPin(i) : nullptr;
    if ((!ext || taken(ext)) && i >= 1) ext = GetExtPin(i);
    found[static_cast<std::size_t>(i)] = ext && !taken(ext) ? ext : nullptr;
  }
  for (int i = 0; i < recorded; ++i) {
    const PartDefinitionRecord::Pin& r = record.pins[static_cast<std::size_t>(i)];
    CExtPin* ext = found[static_cast<std::size_t>(i)];
    if (!ext) continue;
    ext->pendingVertexIndex = r.vertexIndex;
    attach.emplace_back(ext, static_cast<CVertex*>(document_->vertices.GetAt(r.vertexIndex)));
    NameFromSymbol(*ext, symbol, haveSymbol);
    for (int k = r.firstIntPin; k < r.firstIntPin + r.intPinCount; ++k) {
      if (k < 0 || k >= static_cast<int>(record.modelPinWires.size())) continue;
      CIntPin* intPin = GetIntPin(k);
      if (!intPin) continue;
      auto* wire = static_cast<CWire*>(
          document_->wires.GetAt(record.modelPinWires[static_cast<std::size_t>(k)]));
      intPin->SetWire(wire);
      intPin->nodeNumber = wire->GetNodeNumber();
      intPin->nodeName = wire->GetName();
      if (!wire->HasIntPin(intPin)) wire->AddIntPin(intPin);
    }
  }

  // External pins recorded out of model pin order go back to it.
  CIntPins* intPins = GetIntPins();
  CExtPins* extPins = GetExtPins();
  if (m_behavior && intPins && extPins &&
      intPins->First().GetSize() == extPins->First().GetSize()) {
    auto& list = extPins->First();
    const auto& modelPins = m_behavior->pins;
    auto renumber = [&](int at) {
      const CExtPin* pin = list.GetElement(at);
      if (!pin) return;
      for (int k = pin->firstIntPin; k < pin->firstIntPin + pin->intPinCount; ++k)
        if (CIntPin* intPin = GetIntPin(k)) intPin->modelPinOrdinal = static_cast<std::int16_t>(at);
    };
    for (int i = 0; i < list.GetSize(); ++i) {
      CExtPin* pin = list.GetElement(i);
      if (!pin) continue;
      for (int j = i + 1; j < modelPins.GetSize(); ++j) {
        const CBehPin* modelPin = modelPins.GetAt(j);
        if (!modelPin || modelPin->name != pin->GetModelPinName()) continue;
        if (j < list.GetSize()) {
          CElementInList* other = list.GetAt(j);
          list.SetAt(j, pin);
          list.SetAt(i, other);
          pin->SetListIndex(j);
          if (other) other->SetListIndex(i);
          renumber(i);
          renumber(j);
        }
        break;
      }
      if (CExtPin* now = list.GetElement(i)) NameFromSymbol(*now, symbol, haveSymbol);
    }
  }
  for (auto& [pin, vertex] : attach) pin->AttachVertex(vertex, false);
  m_recordWord = record.partWord;
  return true;
}

}  // namespace skemora
