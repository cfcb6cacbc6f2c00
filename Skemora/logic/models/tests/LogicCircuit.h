#pragma once
// Circuits of digital models for the tests of the document's logic run: gates made by the
// factory as parts of a document, a stimulus that posts its table's changes at every reset,
// and wires joining model pins.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/TDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora::testing {

// Output pins "O0", "O1", ... (strong drivers); at every reset each row of the table (time in
// ticks, the outputs as a word, pin 0 bit 0) is posted onto the document's event list.
class Stimulus final : public TDevModel {
 public:
  using Table = std::vector<std::pair<std::int64_t, std::int64_t>>;
  Stimulus(int outputs, Table table) : table_(std::move(table)) {
    for (int i = 0; i < outputs; ++i) {
      auto* pin = new TModelPin;
      pin->name = "O" + std::to_string(i);
      pin->ordinal = i;
      pin->active = 1;
      pin->pinClass = 2;
      pin->direction = 1;
      pin->owner = this;
      pin->Retain();
      pin->SetListIndex(pins.Add(pin));
    }
  }
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override {
    TDevModel::Reset(doc, dc, noQueue);
    if (!doc) return;
    for (auto [time, word] : table_)
      for (std::size_t i = 0; i < LogicPins().size(); ++i) {
        CLogicEvent event;
        event.time = time;
        event.pin = LogicPins()[i];
        event.level = static_cast<std::int32_t>((word >> i) & 1);
        event.strength = 3;
        doc->GetEventList().Post(event);
      }
  }
  void Evaluate(CCktDoc*, QPainter*) override {}
  TModelPin* Out(int i) const { return LogicPins()[static_cast<std::size_t>(i)]; }

 private:
  Table table_;
};

class LogicCircuit {
 public:
  LogicCircuit() {
    RegisterLogicModels();
    doc.m_nCircuitMode = 0;
    doc.m_pControl = &events;
    doc.m_stepInterval.SetInteger(200);
  }
  ~LogicCircuit() { doc.m_pControl = nullptr; }

  // The model as the behaviour of a new part of that reference name; the part is the
  // document's.
  template <typename Model>
  Model* Add(Model* model, const std::string& name) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    model->refname = name;
    model->SetDocument(&doc);
    part->SetBehavior(model);
    CCktDoc::AddToSharedList(doc.parts, part);
    return model;
  }
  // A gate of the class ID whose output "Y" rises and falls after the delays (ticks).
  CDigitalModel* Gate(int classID, const std::string& name, std::int64_t rise, std::int64_t fall) {
    CDigitalModel* gate = Add(CreateDigitalModel(classID), name);
    TModelPin* y = Pin(gate, "Y");
    y->delays.riseTyp.SetText(std::to_string(rise) + "e-10");
    y->delays.fallTyp.SetText(std::to_string(fall) + "e-10");
    return gate;
  }
  CDigitalModel* Gate(int classID, const std::string& name, std::int64_t delay) {
    return Gate(classID, name, delay, delay);
  }
  Stimulus* Source(const std::string& name, int outputs, Stimulus::Table table) {
    return Add(new Stimulus(outputs, std::move(table)), name);
  }
  static TModelPin* Pin(CDigitalModel* model, const std::string& name) {
    return dynamic_cast<TModelPin*>(model->FindModelPin(name));
  }
  // A wire of the document on the pins.
  CWire* Join(std::initializer_list<TModelPin*> pins) {
    CWire* wire = doc.AddWire();
    for (TModelPin* pin : pins) wire->AddModelPin(pin);
    return wire;
  }

  RecordingControlEvents events;
  CCktDoc doc;
};

}  // namespace skemora::testing
