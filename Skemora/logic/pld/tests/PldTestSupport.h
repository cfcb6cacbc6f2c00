#pragma once
// Equation texts read into a PLD model through the reader as a compile reads them (a run of
// its own, the line counter at 1), their names bound and each signal given a model pin by
// hand, as the compiler will.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "skemora/CCktDoc.h"
#include "skemora/PldEquationReader.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TPinName.h"
#include "skemora/TextReadRun.h"

namespace skemora::pldtest {

struct ReadResult {
  std::unique_ptr<TPLDmodel> model;
  bool failed = false;
};

inline ReadResult ReadText(std::string_view text, int mode) {
  ReadResult result;
  result.model = std::make_unique<TPLDmodel>();
  result.model->pldType = mode == 0 ? TPLDmodel::kPalasmEquations : TPLDmodel::kSimEquations;
  TextReadRun run;
  long position = 0;
  ReadEquations(text, position, static_cast<long>(text.size()), mode, *result.model);
  result.failed = run.Failed();
  return result;
}

// A model pin of that name appended to the model's pins; its index.
inline int AddPin(CDigitalModel& model, const std::string& name, int direction) {
  auto* pin = new TModelPin;
  pin->name = name;
  pin->ordinal = model.pins.GetSize();
  pin->active = 1;
  pin->pinClass = 2;
  pin->direction = direction;
  pin->owner = &model;
  pin->Retain();
  const int index = model.pins.Add(pin);
  pin->SetListIndex(index);
  return index;
}

// Every equation's names bound (left-hand side first), a pin for each signal name (outputs
// for left-hand sides), the pin indices resolved.
inline void BindAndPin(TPLDmodel& model) {
  for (const auto& equation : model.equations) {
    if (equation->Lhs()) equation->Lhs()->BindSignalNames(model.signalNames);
    if (equation->Rhs()) equation->Rhs()->BindSignalNames(model.signalNames);
  }
  for (CElementInList* element : model.signalNames.Slots()) {
    auto* signal = dynamic_cast<TPinName*>(element);
    bool assigned = false;
    for (const auto& equation : model.equations)
      if (equation->Lhs() && equation->Lhs()->Signal() == signal) assigned = true;
    signal->index = AddPin(model, signal->name, assigned ? 1 : 0);
  }
  for (const auto& equation : model.equations) equation->ResolvePinIndices(model.signalNames);
}

inline TModelPin* PinNamed(const CDigitalModel& model, const std::string& name) {
  for (TModelPin* pin : model.LogicPins())
    if (pin && pin->name == name) return pin;
  return nullptr;
}

// The input levels seen by the pins of those names (missing names are passed over).
inline void SetInput(const CDigitalModel& model, const std::string& name, int level) {
  if (TModelPin* pin = PinNamed(model, name)) pin->logicLevel = static_cast<std::int16_t>(level);
}

// Input pins on the watched wires; each change of what they read, with its time.
class Probe final : public TDevModel {
 public:
  explicit Probe(std::vector<std::string> names) {
    for (const std::string& name : names) pldtest::AddPin(*this, name, 0);
    seen_.assign(names.size(), -9);
    changes.resize(names.size());
  }
  void Evaluate(CCktDoc* doc, QPainter*) override {
    for (std::size_t i = 0; i < LogicPins().size(); ++i) {
      const int level = LogicPins()[i]->logicLevel;
      if (level == seen_[i]) continue;
      seen_[i] = level;
      changes[i].emplace_back(doc->m_logicTime, level);
    }
  }
  std::vector<std::vector<std::pair<std::int64_t, int>>> changes;

 private:
  std::vector<int> seen_;
};

inline void EvaluateEquations(const TPLDmodel& model) {
  for (const auto& equation : model.equations) equation->Evaluate(model, model.pldType);
}

}  // namespace skemora::pldtest
