#pragma once
// Part definitions for the tests: symbols with named pins, models with model pins, part and
// template pins, and a parts database file per test connected as the control's and the
// application's, with the library editor's behaviour rules. Test code only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "common/PartsRecordSets.h"
#include "kettrin/BehaviorRules.h"
#include "kettrin/KettrinContext.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"

namespace partdeftest {

// A symbol whose pins carry the names (database IDs 1, 2, ... in order).
inline std::unique_ptr<skemora::CSymbolTemplate> SymbolWithPins(const std::vector<std::string>& names,
                                                                const std::string& title = "SYM") {
  auto symbol = std::make_unique<skemora::CSymbolTemplate>(title);
  int x = 0;
  int id = 1;
  for (const std::string& name : names) {
    auto* pin = new skemora::CPin(name);
    pin->SetLocation(x, 0);
    pin->SetDatabaseID(id++);
    x += 20;
    symbol->AddGraphic(-1, pin);
  }
  return symbol;
}

struct ModelPin {
  std::string name;
  std::string second;
  std::int16_t active = 1;
  std::int32_t direction = 3;
};

// A model (count 0) of the kind with the pins at their positions (Pins ids 101, 102, ...).
template <class Model = skemora::CBehavior>
Model* ModelWithPins(const std::vector<ModelPin>& pins, int kind = 0, int deviceType = 0) {
  auto* model = new Model();
  model->behaviorKind = static_cast<std::int16_t>(kind);
  model->deviceType = deviceType;
  int id = 101;
  for (const ModelPin& p : pins) {
    auto* pin = new skemora::CBehPin(p.name, p.second, p.active);
    pin->symbolPin = p.second;
    pin->direction = p.direction;
    pin->id = id++;
    pin->owner = model;
    pin->Retain();
    pin->SetListIndex(model->pins.Add(pin));
  }
  return model;
}

inline skemora::CPartPin* AddPartPin(skemora::CPartTemplate& part, const std::string& symbolPin,
                                     const std::string& group, const std::string& pads = {},
                                     const std::string& modelPin = {}) {
  auto* pin = new skemora::CPartPin();
  pin->m_symbolPinName = symbolPin;
  pin->m_name = symbolPin;
  pin->m_group = group;
  pin->m_packagePins = pads;
  pin->m_modelPinName = modelPin;
  pin->m_template = &part;
  pin->Retain();
  pin->SetListIndex(part.partPins.Add(pin));
  return pin;
}

inline skemora::CMiniPartPin* AddTemplatePin(skemora::CPartTemplate& part, const std::string& symbolPin,
                                             const std::string& modelPin, bool common = false,
                                             std::int16_t active = 1) {
  auto* pin = new skemora::CMiniPartPin();
  pin->m_symbolPinName = symbolPin;
  pin->m_name = symbolPin;
  pin->m_modelPinName = modelPin;
  pin->m_isShared = common ? 1 : 0;
  pin->m_active = active;
  pin->m_template = &part;
  pin->Retain();
  pin->SetListIndex(part.templatePins.Add(pin));
  return pin;
}

inline std::vector<const skemora::CPartPin*> PinsOf(const skemora::CPartTemplate& part) {
  std::vector<const skemora::CPartPin*> pins;
  for (const skemora::CElementInList* e : part.partPins.Slots())
    if (e) pins.push_back(static_cast<const skemora::CPartPin*>(e));
  return pins;
}

// "symbol pin/model pin/group/pads" per part pin, in list order.
inline std::string PinLines(const skemora::CPartTemplate& part) {
  std::string out;
  for (const skemora::CPartPin* pin : PinsOf(part))
    out += pin->m_symbolPinName + "/" + pin->m_modelPinName + "/" + pin->m_group + "/" +
           pin->m_packagePins + "\n";
  return out;
}

// A fresh parts database per test, the control's current connection and the application's.
class PartDbTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    kettrin::UseLibraryEditorBehaviorRules();
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    kettrin::KettrinContext& app = kettrin::KettrinContext::Get();
    app.categoryTree.reset();
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
  }
  common::CParts& PartsSet() { return *kettrin::KettrinContext::Get().Sets().GetPartsSet(); }
  void Exec(const std::string& statements) { pdb->GetDatabase()->ExecuteDefinition(statements); }
};

}  // namespace partdeftest
