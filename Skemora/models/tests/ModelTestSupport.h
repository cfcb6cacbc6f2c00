#pragma once
// Types and models built the way the parts database and the document give them, for the
// process model tests.
#include <initializer_list>
#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"

namespace skemora::modeltest {

inline constexpr int kRealInput = kParmSet | kParmAsk | kParmReal;

// Holds a reference-counted element and releases it.
struct Released {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using Held = std::unique_ptr<T, Released>;

struct DefnRow {
  const char* name;
  int type;
  int paramID;
  const char* description = "";
};

// A type of the class with one identifier (more may be added) and the definitions in order.
inline CPrimitiveModelType* MakeType(const std::string& name, int modelClass,
                                     const std::string& identifier,
                                     std::initializer_list<DefnRow> rows, int level = -1) {
  auto* type = new CPrimitiveModelType;
  type->name = name;
  type->description = name + " model";
  type->parentModelName = name.substr(0, 1);
  type->modelClass = static_cast<std::int16_t>(modelClass);
  type->level = static_cast<std::int16_t>(level);
  type->identifiers.push_back(identifier);
  int i = 0;
  for (const DefnRow& row : rows) {
    auto definition = std::make_unique<CParmDefn>();
    definition->name = row.name;
    definition->type = row.type;
    definition->paramID = row.paramID;
    definition->description = row.description;
    definition->modelType = "Process";
    definition->isInput = (row.type & kParmSet) ? 1 : 0;
    definition->isOutput = (row.type & kParmAsk) ? 1 : 0;
    definition->arrayIndex = static_cast<std::int16_t>(i++);
    type->definitions.push_back(std::move(definition));
  }
  return type;
}

// The document's type list and name map take the type (one reference).
inline CPrimitiveModelType* AddType(CCktDoc& doc, CPrimitiveModelType* type) {
  type->AddToList(doc.m_modelTypes);
  type->Retain();
  type->SetDocument(&doc);
  doc.m_mapModelTypes[type->name] = type;
  return type;
}

// The document's process-model list takes the model (one reference).
inline CPrimitiveModel* AddModel(CCktDoc& doc, CPrimitiveModel* model) {
  model->AddToList(doc.m_processModels);
  model->Retain();
  model->SetDocument(&doc);
  return model;
}

inline CPrimitiveModelType* MakeNpnType() {
  return MakeType(
      "NPN", 3, "npn",
      {{"bf", kRealInput, 1, "Ideal forward beta"}, {"is", kRealInput, 2, "Saturation current"}});
}

}  // namespace skemora::modeltest
