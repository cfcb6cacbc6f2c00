#pragma once
// A small circuit document for the wiring tests: vertices, segments, nets and parts whose
// behaviour answers are set by the test.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora::testing {

class TestPart : public CPart {
 public:
  using CPart::CPart;
  ~TestPart() override = default;

  CBehPin* GetModelPinFor(const CIntPin& pin) const override {
    auto it = modelPins.find(&pin);
    return it == modelPins.end() ? nullptr : it->second.get();
  }
  bool ModelsIntPin(const CIntPin& pin) const override { return !unmodelled.count(&pin); }
  bool NamesNoNets() const override { return namesNoNets; }
  bool JoinsPinsIntoOneNet() const override { return joinsPins; }
  bool HasSimulationModel() const override { return simulationModel; }

  // A digital (kind 2) or analog (kind 1) model pin for internal pin i.
  CBehPin* SetModelPin(int i, int kind) {
    auto pin = std::make_unique<CBehPin>();
    pin->pinClass = static_cast<std::int16_t>(kind);
    pin->part = this;
    pin->intPinIndex = static_cast<std::int16_t>(i);
    CBehPin* raw = pin.get();
    modelPins[GetIntPin(i)] = std::move(pin);
    return raw;
  }

  std::map<const CIntPin*, std::unique_ptr<CBehPin>> modelPins;
  std::map<const CIntPin*, bool> unmodelled;
  bool namesNoNets = false;
  bool joinsPins = false;
  bool simulationModel = false;
};

struct Circuit {
  CCktDoc doc;

  CVertex* Vertex(std::int32_t x, std::int32_t y) {
    CVertex* v = nullptr;
    doc.CreateVertex(x, y, v, false, -1);
    return v;
  }

  // A segment of the document joining a and b (both sides linked).
  CSegment* Segment(CVertex* a, CVertex* b) {
    auto* s = new CSegment(&doc);
    s->AddToList(doc.segments);
    s->Retain();
    s->SetVertex(0, a, false);
    s->SetVertex(1, b, false);
    if (a) a->AddSegment(s, false);
    if (b) b->AddSegment(s, false);
    return s;
  }

  CWire* Wire(const std::string& name, int node = 0) {
    auto* w = new CWire(&doc);
    w->SetName(name, false);
    w->SetNodeNumber(static_cast<std::int16_t>(node));
    w->AddToList(doc.wires);
    w->Retain();
    return w;
  }

  // A part with `pins` external pins named "1", "2", ..., each standing for one internal pin.
  TestPart* Part(const std::string& uniqueName, int pins) {
    auto* p = new TestPart(&doc);
    p->SetUniqueName(uniqueName);
    p->SetRefName(uniqueName);
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    for (int i = 0; i < pins; ++i) {
      auto* ext = new CExtPin;
      ext->SetPinName(std::to_string(i + 1));
      ext->firstIntPin = static_cast<std::int16_t>(i);
      ext->intPinCount = 1;
      ext->AddToList(extPins->First());
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(i);
      in->AddToList(intPins->First());
    }
    p->SetPinLists(intPins, extPins);
    p->AddToList(doc.parts);
    p->Retain();
    return p;
  }

  // Opens an undo command that the test owns.
  CUndoCommand* Record() {
    command = std::make_unique<CUndoCommand>("test");
    command->SetDocument(&doc);
    doc.undoCommand = command.get();
    return command.get();
  }

  std::unique_ptr<CUndoCommand> command;
};

// Bytes of one object record: a new class record (schema 3) and the record written by fill.
template <class Fill>
std::string ObjectBytes(const std::string& className, Fill&& fill) {
  platform::Archive out;
  out.WriteWord(0xFFFF);
  out.WriteWord(3);
  out.WriteWord(static_cast<std::uint16_t>(className.size()));
  out.WriteBytes(className);
  fill(out);
  return out.Bytes();
}

inline platform::ArchiveObject* ReadOne(const std::string& bytes) {
  platform::Archive in(bytes, &ClassRegistry::Instance());
  return in.ReadObject();
}

}  // namespace skemora::testing
