#pragma once
// Reshaping a model's pins before it goes on a bench: a pin renamed away (so the model misses
// it), a pin added, an output's flags; and the expected outputs of a case as a table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ModelBench.h"

namespace skemora::testing {

// The pin of the name no longer found under it.
inline void RemovePin(CDigitalModel* model, const std::string& name) {
  TModelPin* pin = LogicCircuit::Pin(model, name);
  ASSERT_NE(pin, nullptr) << name;
  pin->name = "gone " + name;
  pin->symbolPin = "";
  model->InvalidatePins();
}

// A new pin of the direction (0 input, 1 output) at the end of the model's list.
inline TModelPin* AddPin(CDigitalModel* model, const std::string& name, int direction = 0) {
  auto* pin = new TModelPin;
  pin->name = name;
  pin->ordinal = model->pins.GetSize();
  pin->active = 1;
  pin->pinClass = 2;
  pin->direction = direction;
  pin->owner = model;
  pin->Retain();
  pin->SetListIndex(model->pins.Add(pin));
  model->InvalidatePins();
  return pin;
}

inline void Rename(CDigitalModel* model, const std::string& from, const std::string& to) {
  TModelPin* pin = LogicCircuit::Pin(model, from);
  ASSERT_NE(pin, nullptr) << from;
  pin->name = to;
  pin->symbolPin = "";
  model->InvalidatePins();
}

// An output's expected level and, unless kAnyStrength, its strength.
constexpr std::int32_t kAnyStrength = -9;
struct Out {
  std::string pin;
  std::int32_t level;
  std::int32_t strength = kAnyStrength;
};

inline void ExpectOutputs(const ModelBench& bench, const std::vector<Out>& outputs) {
  for (const Out& out : outputs) {
    EXPECT_EQ(bench.Level(out.pin), out.level) << out.pin;
    if (out.strength != kAnyStrength) {
      EXPECT_EQ(bench.Strength(out.pin), out.strength) << out.pin;
    }
  }
}

// Every name's output at the level and strength.
inline std::vector<Out> All(const std::vector<std::string>& names, std::int32_t level,
                            std::int32_t strength = kAnyStrength) {
  std::vector<Out> outputs;
  for (const std::string& name : names) outputs.push_back({name, level, strength});
  return outputs;
}

inline std::vector<Out> operator+(std::vector<Out> a, const std::vector<Out>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Inputs set in order, each case's outputs checked after the run settles.
struct Case {
  const char* name;
  Levels inputs;
  std::vector<Out> outputs;
};

inline void RunCases(ModelBench& bench, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bench.Set(c.inputs);
    ExpectOutputs(bench, c.outputs);
  }
}

// Each case's inputs changed one after another, each its own step of the run (so a fall and
// a rise of a clock are two edges), then its outputs checked.
inline void RunInOrder(ModelBench& bench, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& level : c.inputs) bench.Set({level});
    ExpectOutputs(bench, c.outputs);
  }
}

}  // namespace skemora::testing
