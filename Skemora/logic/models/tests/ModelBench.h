#pragma once
// One device model on a bench of the document's logic run: each of its pins that is no output
// on a wire of its own, driven by a pin of a driver model; each output on a wire of its own.
// Inputs are set by posting the driver's changes and stepping the run until nothing is due,
// so the model is evaluated as a circuit evaluates it: when an input's wire changed.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LogicCircuit.h"
#include "platform/Text.h"

namespace skemora::testing {

// Input name and level: 1, 0, -1 unknown (all strong), -2 undriven.
using Levels = std::vector<std::pair<std::string, std::int32_t>>;

// The names prefix + first, prefix + (first + 1), ... with the bits of the value, the first
// name bit 0.
inline Levels Bits(const std::string& prefix, int first, int count, std::int64_t value) {
  Levels levels;
  for (int k = 0; k < count; ++k)
    levels.emplace_back(prefix + std::to_string(first + k),
                        static_cast<std::int32_t>((value >> k) & 1));
  return levels;
}

inline Levels operator+(Levels a, const Levels& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Output pins added one by one; nothing of its own to evaluate.
class Driver final : public TDevModel {
 public:
  TModelPin* AddPin(const std::string& name) {
    auto* pin = new TModelPin;
    pin->name = name;
    pin->ordinal = pins.GetSize();
    pin->active = 1;
    pin->pinClass = 2;
    pin->direction = 1;
    pin->owner = this;
    pin->Retain();
    pin->SetListIndex(pins.Add(pin));
    return pin;
  }
  void Evaluate(CCktDoc*, QPainter*) override {}
};

class ModelBench : public LogicCircuit {
 public:
  // The model becomes part U1 (or the name) of the bench's document; the run is reset.
  explicit ModelBench(CDigitalModel* model, const std::string& name = "U1")
      : model_(Add(model, name)) {
    driver_ = Add(new Driver, "D");
    for (TModelPin* pin : model_->LogicPins()) {
      if (!pin) continue;
      if (pin->direction == 1) {
        Join({pin});
        continue;
      }
      TModelPin* source = driver_->AddPin(pin->name);
      Join({source, pin});
      sources_[platform::AsciiLower(pin->name)] = source;
    }
    doc.ResetDigitalSimulation(0);
    Settle();
  }

  // The inputs at their levels, every other input as it was; then the run until nothing is due.
  void Set(const Levels& levels) {
    for (const auto& [name, level] : levels) {
      CLogicEvent event;
      event.pin = Source(name);
      event.time = doc.m_logicTime + 1;
      event.level = level;
      event.strength = level == -2 ? 0 : 3;
      doc.GetEventList().Post(event);
    }
    Settle();
  }
  // The inputs at their levels at the time (ticks, not before the document's), then the run
  // until nothing is due.
  void At(std::int64_t time, const Levels& levels) {
    for (const auto& [name, level] : levels) {
      CLogicEvent event;
      event.pin = Source(name);
      event.time = time;
      event.level = level;
      event.strength = level == -2 ? 0 : 3;
      doc.GetEventList().Post(event);
    }
    Settle();
  }
  // Steps until no event is pending (at most a hundred steps).
  void Settle() {
    for (int i = 0; i < 100 && !doc.GetEventList().IsEmpty(); ++i) doc.AdvanceTime();
    EXPECT_TRUE(doc.GetEventList().IsEmpty());
  }

  CDigitalModel* Model() const { return model_; }
  Driver* DriverModel() const { return driver_; }
  TModelPin* Pin(const std::string& name) const { return LogicCircuit::Pin(model_, name); }
  // What the output drives (its current level and strength) and what its wire reads.
  std::int32_t Level(const std::string& name) const {
    TModelPin* pin = Pin(name);
    EXPECT_NE(pin, nullptr) << name;
    return pin ? pin->currentLevel : -9;
  }
  std::int32_t Strength(const std::string& name) const {
    TModelPin* pin = Pin(name);
    return pin ? pin->currentStrength : -9;
  }
  std::int32_t WireLevel(const std::string& name) const {
    TModelPin* pin = Pin(name);
    return pin && pin->GetWire() ? pin->GetWire()->logicState : -9;
  }
  // The outputs' current levels as a number, first name bit 0; -1 when one is not 0 or 1.
  std::int64_t Word(const std::vector<std::string>& names) const {
    std::int64_t word = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::int32_t level = Level(names[k]);
      if (level != 0 && level != 1) return -1;
      word |= std::int64_t{level} << k;
    }
    return word;
  }
  TModelPin* Source(const std::string& name) const {
    auto it = sources_.find(platform::AsciiLower(name));
    EXPECT_NE(it, sources_.end()) << name;
    return it == sources_.end() ? nullptr : it->second;
  }

 private:
  CDigitalModel* model_;
  Driver* driver_ = nullptr;
  std::map<std::string, TModelPin*> sources_;
};

// names prefix + first ... prefix + (first + count - 1).
inline std::vector<std::string> Names(const std::string& prefix, int first, int count) {
  std::vector<std::string> names;
  for (int k = 0; k < count; ++k) names.push_back(prefix + std::to_string(first + k));
  return names;
}

}  // namespace skemora::testing
