#pragma once
// Circuits built in code for the deck tests: parts with real behaviours or test doubles, their
// pins on wires set up as the net rebuild leaves them (internal pins and model pins on their
// wires, one vertex per wire holding every pin connection).
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"

namespace skemora::decktest {

// One pin of a part: the model pin's name and alias (the symbol pin, also the part pin's
// name), the wire it is on (null: on none) and its class (1 analog, 2 digital).
struct Pin {
  std::string name;
  std::string alias;
  CWire* wire = nullptr;
  std::int16_t pinClass = 1;
  std::int32_t direction = 3;
};

class Circuit {
 public:
  CCktDoc doc;

  CWire* Wire(const std::string& name) {
    auto* w = new CWire(&doc);
    w->SetPlainName(name);
    w->AddToList(doc.wires);
    w->Retain();
    CVertex* v = nullptr;
    doc.CreateVertex(10 * static_cast<int>(vertexOf_.size()), 0, v, false, -1);
    vertexOf_[w] = v;
    return w;
  }

  // A behaviour of the device type as the factory makes it, with its values.
  static CBehavior* Device(int code, const std::string& name) {
    CBehavior* b = CreateBehaviorByType(code, name);
    b->refname = name;
    b->title = name;
    if (auto* p = dynamic_cast<CPrimitiveBehavior*>(b)) p->RebuildValues();
    return b;
  }

  // A part named refName with the behaviour (taken over) and the pins, last in the part list.
  CPart* Part(const std::string& refName, CBehavior* b, std::initializer_list<Pin> pins) {
    auto* part = new CPart(&doc);
    part->SetRefName(refName);
    part->AddToList(doc.parts);
    part->Retain();
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    part->SetPinLists(intPins, extPins);
    int k = 0;
    for (const Pin& spec : pins) {
      auto* modelPin = new CBehPin(spec.name, spec.alias);
      modelPin->bitNumber = 0;
      modelPin->ordinal = b->pins.GetSize();
      modelPin->owner = b;
      modelPin->pinClass = spec.pinClass;
      modelPin->direction = spec.direction;
      modelPin->SetListIndex(b->pins.Add(modelPin));
      modelPin->Retain();

      auto* ext = new CExtPin;
      ext->SetPinName(spec.alias);
      ext->SetPart(part);
      ext->firstIntPin = static_cast<std::int16_t>(k);
      ext->intPinCount = 1;
      ext->SetListIndex(extPins->First().Add(ext));
      ext->Retain();
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(k);
      in->modelPinOrdinal = static_cast<std::int16_t>(k);
      in->SetPart(part);
      in->SetListIndex(intPins->First().Add(in));
      in->Retain();
      auto* partPin = new CMiniPartPin;
      partPin->m_symbolPinName = spec.alias;
      partPin->m_modelPinName = spec.name;
      partPin->m_active = 1;
      part->AddPartPin(partPin);
      if (spec.wire) {
        in->nodeName = spec.wire->GetName();
        spec.wire->AddIntPin(in);
        spec.wire->AddModelPin(modelPin);
        modelPin->wire = spec.wire;
        vertexOf_[spec.wire]->ConnectPartPin(part, 0, k, false);
      }
      ++k;
    }
    part->SetBehavior(b);
    return part;
  }

  CVertex* VertexOf(CWire* wire) { return vertexOf_[wire]; }

 private:
  std::map<CWire*, CVertex*> vertexOf_;
};

// Device type codes of the factory.
inline constexpr int kVSource = 2, kGround = 3, kResistor = 4, kCapacitor = 5, kDiode = 6;
inline constexpr int kVoltmeter = 7, kAmmeter = 8, kVcvs = 18, kBjt = 26, kMarker = 43;
inline constexpr int kProbe = 98;

}  // namespace skemora::decktest
