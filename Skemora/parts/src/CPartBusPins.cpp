// The bit pins of ports and probes: a width set by the port, one more bit while bus widths
// spread, and a single-pin part's bits rebuilt from the wires at its pin. Bit i of the first
// external pin is internal pin i, model pin i and part pin i.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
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

namespace {

constexpr const char* kUnnamedBitBase = "A";

// The name of the symbol's first pin; none when the symbol cannot be loaded or has no pin.
std::optional<std::string> FirstSymbolPinName(const CPart& part) {
  CSymbol symbol;
  if (!part.LoadSymbol(symbol) || symbol.GetPinCount() == 0 || !symbol.GetPin(0))
    return std::nullopt;
  return symbol.GetPin(0)->GetName();
}

std::string BitName(const std::string& base, int bit) { return base + ":" + std::to_string(bit); }

}  // namespace

// The model pin is active: the part's pins find their model pins among the active ones.
void CPart::AppendBusBit(int symbolPin, const BusBit& m) {
  if (!intPins_) SetPinLists(new CIntPins, extPins_);
  auto* intPin = new CIntPin;
  intPin->Reset();
  intPin->symbolPinIndex = static_cast<std::int16_t>(symbolPin);
  // The bit belongs to the external pin of that position: the deck finds its node through it.
  intPin->extPinIndex = static_cast<std::int16_t>(symbolPin);
  intPin->tiedToSymbolPin = 1;
  intPin->modelled = m.bound ? 1 : 0;
  intPin->modelPinOrdinal = m.intPinOrdinal;
  intPin->SetPart(this);
  intPin->SetDocument(document_);
  if (m.wire) {
    intPin->SetWire(m.wire);
    intPin->nodeNumber = m.wire->GetNodeNumber();
    intPin->nodeName = m.wire->GetName();
  }
  intPin->Retain();
  intPin->SetListIndex(intPins_->First().Add(intPin));
  if (m.wire) m.wire->AddIntPin(intPin);

  std::int16_t active = 1;
  if (m_behavior) {
    auto* modelPin = new TModelPin;
    modelPin->num = m.bit;
    modelPin->ordinal = m.bit;
    modelPin->bitNumber = static_cast<std::int16_t>(m.bit);
    modelPin->name = m.name;
    modelPin->symbolPin = m.alias;
    modelPin->active = 1;
    modelPin->direction = m.direction;
    modelPin->currentStrength = modelPin->storedStrength = modelPin->outputStrength = m.strength;
    modelPin->pinClass = m.kind;
    modelPin->owner = m_behavior;
    modelPin->SetDocument(document_);
    modelPin->Retain();
    modelPin->SetListIndex(m_behavior->pins.Add(modelPin));
    if (m.wire) {
      modelPin->SetWire(m.wire);
      m.wire->AddModelPin(modelPin);
    }
    if (auto* digital = dynamic_cast<CDigitalModel*>(m_behavior)) digital->InvalidatePins();
    active = modelPin->active;
  }

  auto* partPin = new CMiniPartPin;
  partPin->m_symbolPinName = m.alias;
  partPin->m_modelPinName = m.name;
  partPin->m_active = active;
  partPin->m_modelPinIndex = m.bit;
  partPin->m_bitNumber = m.bit;
  AddPartPin(partPin);
}

void CPart::SetBusWidth(int n, int direction) {
  n = std::max(n, 0);
  if (document_) {
    document_->m_bWiresDirty = 1;
    document_->m_bDigitalStateDirty = 1;
  }
  DeleteAllPins();
  const std::string base = FirstSymbolPinName(*this).value_or(kUnnamedBitBase);
  CExtPin* ext = GetExtPin(0);
  if (!ext) return;
  ext->firstIntPin = 0;
  ext->intPinCount = static_cast<std::int16_t>(n);
  for (int i = 0; i < n; ++i) {
    BusBit m;
    m.bit = i;
    m.name = n > 1 ? BitName(base, i) : base;
    m.alias = base;
    m.strength = 3;
    m.direction = direction;
    // The bits of a port's digital model: bit i is model pin i.
    m.kind = 2;
    m.bound = true;
    m.intPinOrdinal = static_cast<std::int16_t>(i);
    AppendBusBit(0, m);
  }
}

void CPart::AddBusBitPin(CExtPin& ext, std::int16_t bit) {
  if (bit != ext.intPinCount) return;
  const std::optional<std::string> base = FirstSymbolPinName(*this);
  if (!base) return;
  BusBit m;
  m.bit = bit;
  m.name = *base;
  m.alias = *base;
  AppendBusBit(ext.GetListIndex(), m);
  ++ext.intPinCount;
}

void CPart::RebuildPinsFromWires(CCktDoc* doc) {
  const std::optional<std::string> base = FirstSymbolPinName(*this);
  if (!base) return;
  DeleteAllPins();
  CExtPins* ext = GetExtPins();
  if (!ext) return;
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
      BusBit m;
      m.bit = bit;
      m.name = wireCount > 1 ? BitName(*base, bit) : *base;
      m.alias = *base;
      m.kind = wire->IsDigital() ? 2 : wire->IsAnalog() ? 1 : 0;
      m.wire = wire;
      AppendBusBit(0, m);
      ++bit;
      ++made;
    }
    pin->firstIntPin = static_cast<std::int16_t>(first);
    pin->intPinCount = static_cast<std::int16_t>(bit);
    pin->SetPart(this);
  }
}

void CPart::MakeOneBusPins(int n) {
  DeleteAllPins();
  CExtPin* ext = GetExtPin(0);
  if (!ext) return;
  ext->firstIntPin = 0;
  ext->intPinCount = static_cast<std::int16_t>(n);
  ext->SetPart(this);
  for (int i = 0; i < n; ++i) {
    BusBit m;
    m.bit = i;
    m.name = kUnnamedBitBase;
    m.alias = kUnnamedBitBase;
    m.strength = 3;
    m.direction = 0;
    m.kind = 2;
    m.bound = true;
    m.intPinOrdinal = 0;
    AppendBusBit(0, m);
  }
}

}  // namespace skemora
