#pragma once
// Parts for the part tests: behaviours of chosen kinds, symbols with named pins, a document
// that holds the symbols.
#include <memory>
#include <string>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"

namespace skemora::parttest {

class TestBehavior : public CBehavior {
 public:
  TestBehavior() = default;
  TestBehavior(const TestBehavior& other) = default;
  CElementInList* Clone() const override { return new TestBehavior(*this); }
  bool IsGround() const override { return ground; }
  bool IsResistor() const override { return resistor; }
  bool IsDigital() const override { return digital; }
  bool IsDigitalInterface() const override { return digitalInterface; }
  bool IsSubcircuitModel() const override { return subcircuitModel; }
  std::vector<CBehPin*> MakeDefinitionPins(bool& hasList) const override {
    if (noDefinition) {
      hasList = false;
      return {};
    }
    if (definition.empty()) return CBehavior::MakeDefinitionPins(hasList);
    hasList = true;
    std::vector<CBehPin*> pins;
    for (const auto& [name, alias] : definition) pins.push_back(new CBehPin(name, alias));
    return pins;
  }
  bool ground = false;
  bool resistor = false;
  bool digital = false;
  bool digitalInterface = false;
  bool subcircuitModel = false;
  bool noDefinition = false;
  // Names and aliases of the behaviour's own pin definition; empty: its current model pins.
  std::vector<std::pair<std::string, std::string>> definition;
};

inline CBehPin* AddModelPin(CBehavior& b, const std::string& name, const std::string& alias,
                            std::int16_t active = 1) {
  auto* pin = new CBehPin(name, alias, active);
  // Bit 0, as the part pins built for it carry, so that a pin without alias is found by name.
  pin->bitNumber = 0;
  pin->ordinal = b.pins.GetSize();
  pin->owner = &b;
  const int at = b.pins.Add(pin);
  pin->SetListIndex(at);
  pin->Retain();
  return pin;
}

// A symbol titled title with pins named names, pin k at (10 k, 0).
inline CSymbol MakeSymbol(const std::string& title, const std::vector<std::string>& names) {
  CSymbol symbol;
  symbol.SetTitle(title);
  int x = 0;
  for (const std::string& name : names) {
    auto* pin = new CPin(name);
    pin->SetLocation(x, -5);
    x += 10;
    symbol.InsertGraphicObject(-1, pin);
  }
  return symbol;
}

}  // namespace skemora::parttest
