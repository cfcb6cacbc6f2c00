/*
 * Builds the starting objects for tests of parameterised subcircuits. MakeDefinition turns a list
 * of Param into a definition, MakeBehavior puts a behaviour on such a definition, and
 * AddCircuitParameter gives a document a named value. The first two return objects made with plain
 * new, so releasing them is up to the test.
 */
#pragma once
// Parameterised-subcircuit definitions and behaviours for the tests.
#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CValue.h"

namespace skemora::paramsubtest {

struct Param {
  std::string name;
  std::string defValue;
  int type = kTypeReal;
  bool isInput = true;
  std::string description{};
};

// A new definition (count 0); an empty name leaves an empty position.
inline CParamSubModelType* MakeDefinition(const std::string& name, const std::string& text,
                                          const std::vector<Param>& params) {
  auto* d = new CParamSubModelType;
  d->name = name;
  d->subText = text;
  d->description = name + " model";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].name.empty()) {
      // The null entry holds the place, so later parameters keep their positions.
      d->params.push_back(nullptr);
      continue;
    }
    auto p = std::make_unique<CParmDefn>();
    p->name = params[i].name;
    p->defValue = params[i].defValue;
    p->type = params[i].type;
    p->isInput = params[i].isInput ? 1 : 0;
    p->description = params[i].description;
    p->modelType = "ParamSub";
    // The index counts empty positions too: names A, empty, B give A index 0 and B index 2.
    p->arrayIndex = static_cast<std::int16_t>(i);
    d->params.push_back(std::move(p));
  }
  return d;
}

// A behaviour on the definition, its values rebuilt; subcircuit and model name given.
inline CParamSubBehavior* MakeBehavior(CParamSubModelType* definition, const std::string& name) {
  auto* b = new CParamSubBehavior;
  // The definition must be set before the rebuild, which makes the values from it.
  b->SetDefinition(definition);
  b->RebuildParamValues();
  b->title = b->modelname = name;
  return b;
}

// Definition and value are pushed as a pair, so the same index in the two document lists means the
// same parameter.
inline void AddCircuitParameter(CCktDoc& doc, const std::string& name, const std::string& text) {
  auto d = std::make_shared<CParmDefn>();
  d->name = name;
  doc.m_paramDefns.push_back(d);
  auto v = std::make_shared<CValue>(kTypeReal, 0);
  v->SetText(text);
  doc.m_paramValues.push_back(v);
}

}  // namespace skemora::paramsubtest
