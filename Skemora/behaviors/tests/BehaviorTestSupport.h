#pragma once
// Behaviours with pins and process models for the behaviour tests.
#include <memory>
#include <string>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"

namespace skemora::behaviortest {

inline CBehPin* AddPin(CBehavior& b, const std::string& name, const std::string& symbolPin,
                       std::int16_t active = 1) {
  auto* pin = new CBehPin(name, symbolPin, active);
  pin->ordinal = b.pins.GetSize();
  pin->owner = &b;
  const int at = b.pins.Add(pin);
  pin->SetListIndex(at);
  pin->Retain();
  return pin;
}

// A process model titled title whose type has one settable real definition per name, and a
// value of each (not given).
inline CPrimitiveModel* MakeModel(const std::string& title,
                                  std::initializer_list<const char*> definitions) {
  auto* type = new CPrimitiveModelType;
  type->name = title + "_type";
  for (const char* name : definitions) {
    auto d = std::make_unique<CParmDefn>();
    d->name = name;
    d->type = kParmSet | kParmAsk | kParmReal;
    type->definitions.push_back(std::move(d));
  }
  auto* model = new CPrimitiveModel;
  model->SetTitle(title);
  model->SetModelType(type);
  model->RebuildValues();
  return model;
}

}  // namespace skemora::behaviortest
