#pragma once
// For the primitive dialogs' tests: a process model type's parameters, and a part with a
// primitive behaviour on a shared process model, as the dialogs find them in a document.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"

namespace skemora::primitivetest {

struct ProcessParam {
  const char* name;
  int type = kParmSet | kParmAsk | kParmReal;
  const char* description = "";
};

// The rows (each with a name, a type and a description) join the type's definitions in
// order: process inputs of ids 1, 2, ...
template <class Rows>
void AddProcessParams(CPrimitiveModelType& type, const Rows& rows) {
  int id = 1;
  for (const auto& row : rows) {
    auto definition = std::make_unique<CParmDefn>();
    definition->name = row.name;
    definition->type = row.type;
    definition->description = row.description;
    definition->isInput = 1;
    definition->paramID = id++;
    definition->modelType = "Process";
    definition->arrayIndex = static_cast<std::int16_t>(type.definitions.size());
    type.definitions.push_back(std::move(definition));
  }
}

inline void AddProcessParams(CPrimitiveModelType& type,
                             std::initializer_list<ProcessParam> params) {
  AddProcessParams<std::initializer_list<ProcessParam>>(type, params);
}

// A part of the name with a behaviour of the type id (its values made, named after the part)
// whose pins lie on the nets, on the shared model; the document's part list takes it.
template <class Behavior>
Behavior* AddModelPart(CCktDoc& doc, int typeId, const std::string& name,
                       std::initializer_list<const char*> nets, CPrimitiveModel* model) {
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  auto* b = dynamic_cast<Behavior*>(CreateBehaviorByType(typeId, name));
  EXPECT_NE(b, nullptr) << "type " << typeId;
  if (!b) return nullptr;
  b->refname = name;
  b->RebuildValues();
  auto* pins = new CIntPins;
  for (const char* net : nets) {
    auto* pin = new CIntPin;
    pin->nodeName = net;
    pin->Retain();
    pins->First().Add(pin);
  }
  part->SetPinLists(pins, nullptr);
  part->SetBehavior(b);
  b->part = part;
  b->SetProcessModel(model);
  b->modelname = model->GetTitle();
  CCktDoc::AddToSharedList(doc.parts, part);
  return b;
}

}  // namespace skemora::primitivetest
