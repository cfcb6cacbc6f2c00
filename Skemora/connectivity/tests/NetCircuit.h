#pragma once
// A bare circuit for the net tests: parts whose behaviours answer the kind tests the rebuild
// asks (ground, marker, net-name marker, probe, digital, port), one model pin per internal
// pin, vertices, segments, and a control that records the events.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/TModelPin.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora::nettest {

enum class Kind { Plain, Ground, NetMarker, Probe, Digital, Port, DigitalProbe, OutputPort };

class TestBehavior final : public CBehavior {
 public:
  explicit TestBehavior(Kind k) : kind(k) {}
  bool IsGround() const override { return kind == Kind::Ground; }
  bool IsMarker() const override { return kind == Kind::NetMarker; }
  bool IsNetMarker() const override { return kind == Kind::NetMarker; }
  bool IsProbe() const override { return kind == Kind::Probe; }
  bool IsDigital() const override {
    return kind == Kind::Digital || kind == Kind::DigitalProbe || kind == Kind::OutputPort ||
           subcircuit;
  }
  bool IsPortModel() const override { return kind == Kind::Port || kind == Kind::OutputPort; }
  bool ReadsPort() const override { return kind == Kind::OutputPort; }
  bool IsDigitalProbe() const override { return kind == Kind::DigitalProbe; }
  bool IsSubcircuitModel() const override { return subcircuit; }
  int GetPinGroupSize() const override { return groupSize; }
  void GetPinOutput(const CBehPin& pin, std::int16_t& level,
                    std::int16_t& strength) const override {
    auto it = outputs.find(&pin);
    level = it == outputs.end() ? std::int16_t{-2} : it->second.first;
    strength = it == outputs.end() ? std::int16_t{0} : it->second.second;
  }

  Kind kind;
  bool subcircuit = false;
  int groupSize = 0;
  std::map<const CBehPin*, std::pair<std::int16_t, std::int16_t>> outputs;
};

struct NetCircuit {
  NetCircuit() { doc.m_pControl = &events; }
  ~NetCircuit() { doc.m_pControl = nullptr; }

  // A part with pins "1", "2", ... (one internal pin each, in use) and a behaviour of the kind
  // with one model pin per pin: analog, digital (digital model pins) for digital kinds. Ground
  // parts have one pin.
  CPart* Part(const std::string& name, Kind kind, int pins = 2) {
    auto* p = new CPart(&doc);
    p->SetRefName(name);
    p->SetUniqueName(name);
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    auto* behavior = new TestBehavior(kind);
    for (int i = 0; i < pins; ++i) {
      auto* ext = new CExtPin;
      ext->SetPinName(std::to_string(i + 1));
      ext->SetLocation(20 * i, 0);
      ext->firstIntPin = static_cast<std::int16_t>(i);
      ext->intPinCount = 1;
      ext->AddToList(extPins->First());
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(i);
      in->modelled = 1;
      in->AddToList(intPins->First());
      // A digital model's pins are digital model pins, the ones a wire's logic value takes.
      const bool digital = kind == Kind::Digital || kind == Kind::DigitalProbe ||
                           kind == Kind::OutputPort;
      CBehPin* modelPin = digital ? new TModelPin : new CBehPin;
      modelPin->name = std::to_string(i + 1);
      modelPin->active = 1;
      modelPin->owner = behavior;
      modelPin->ordinal = i;
      modelPin->pinClass = digital ? 2 : 1;
      modelPin->AddToList(behavior->pins);
    }
    p->SetPinLists(intPins, extPins);
    for (CElementInList* e : extPins->First().Slots()) static_cast<CExtPin*>(e)->SetPart(p);
    for (CElementInList* e : intPins->First().Slots()) static_cast<CIntPin*>(e)->SetPart(p);
    p->SetBehavior(behavior);
    p->AddToList(doc.parts);
    p->Retain();
    return p;
  }
  CPart* Ground(const std::string& name = "GND") { return Part(name, Kind::Ground, 1); }
  CPart* Marker(const std::string& name) { return Part(name, Kind::NetMarker, 1); }

  static TestBehavior& Behavior(CPart* part) {
    return *static_cast<TestBehavior*>(part->GetBehavior());
  }
  static CIntPin* Pin(CPart* part, int pin) { return part->GetIntPin(pin - 1); }
  static CBehPin* ModelPin(CPart* part, int pin) {
    return part->GetBehavior()->GetModelPin(pin - 1);
  }
  static CWire* WireOf(CPart* part, int pin) { return Pin(part, pin)->GetWire(); }

  CVertex* Vertex(std::int32_t x, std::int32_t y) {
    CVertex* v = nullptr;
    doc.CreateVertex(x, y, v, false, -1);
    return v;
  }
  // A vertex of its own at pin n (1-based) of the part.
  CVertex* At(CPart* part, int pin) {
    CVertex* v = Vertex(next_ += 10, 500);
    On(v, part, pin);
    return v;
  }
  void On(CVertex* v, CPart* part, int pin) { v->ConnectPartPin(part, 0, pin - 1, false); }
  CSegment* Segment(CVertex* a, CVertex* b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, a, b, false, -1);
    return s;
  }
  // A segment from the vertex to a vertex of its own at the pin.
  void Link(CVertex* v, CPart* part, int pin) { Segment(v, At(part, pin)); }
  // Pin a of part p joined by a segment to pin b of part q.
  void Join(CPart* p, int a, CPart* q, int b) { Segment(At(p, a), At(q, b)); }

  // "name:node" of every wire in list order.
  std::vector<std::string> Nets() const {
    std::vector<std::string> out;
    for (CElementInList* e : doc.wires.Slots())
      if (auto* w = dynamic_cast<CWire*>(e))
        out.push_back(w->GetName() + ":" + std::to_string(w->GetNodeNumber()));
    return out;
  }

  bool Rebuild(std::int16_t report = 1) { return doc.GenWireList(report, 1, 0); }

  CCktDoc doc;
  skemora::testing::RecordingControlEvents events;

 private:
  std::int32_t next_ = 0;
};

}  // namespace skemora::nettest
