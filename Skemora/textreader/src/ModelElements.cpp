#include "skemora/ModelElements.h"

#include <memory>
#include <string>

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDependency.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CProp.h"
#include "skemora/PropertyElements.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/connectivity/simulate.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// Builds the children for which use answers true, in text order, and hands each built object
// to take; what take does not release is deleted. Children whose objects would be deleted
// unused are not built.
template <class Use, class Take>
void ForEachUsedChild(const CParseElement& element, CCktDoc* doc, bool flag, Use use, Take take) {
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    if (!use(*child)) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (built) take(*child, built);
  }
}

bool IsProperty(const CParseElement& e) { return dynamic_cast<const CPropertyPE*>(&e) != nullptr; }
bool IsParamDefn(const CParseElement& e) {
  return dynamic_cast<const CParamDefnPE*>(&e) != nullptr;
}

// Stores a copy of the value at its array index, replacing the value there; a negative index
// stores nothing.
void StoreAtIndex(std::vector<std::unique_ptr<CValue>>& values, const CValue& value) {
  if (value.GetArrayIndex() < 0) return;
  const auto slot = static_cast<std::size_t>(value.GetArrayIndex());
  if (slot >= values.size()) values.resize(slot + 1);
  values[slot] = std::make_unique<CValue>(value);
}

// A copy of the type joins the document's model types. An identical type already there is
// kept and gains a reference for its caller, which this build does not use: it is given back.
void AddModelTypeCopy(CCktDoc& doc, const CPrimitiveModelType& type) {
  auto* copy = static_cast<CPrimitiveModelType*>(type.Clone());
  copy->Retain();
  copy->SetDocument(&doc);
  if (!doc.AddModelType(copy))
    if (CPrimitiveModelType* held = doc.FindModelType(copy->name)) held->Release();
  copy->Release();
}

}  // namespace

// --- Process models and their types --------------------------------------------------------

platform::ArchiveObject* CPrimitiveModelPE::Build(CCktDoc* doc, bool flag) {
  auto model = std::make_unique<CPrimitiveModel>();
  int level = -1;
  const auto use = [&](const CParseElement& e) {
    return IsProperty(e) || e.IsValueArray() || dynamic_cast<const CValuePE*>(&e) ||
           (e.IsPrimitiveModelType() && doc);
  };
  ForEachUsedChild(*this, doc, flag, use, [&](const CParseElement& child, auto& built) {
    if (auto* p = dynamic_cast<CProp*>(built.get())) {
      if (Is(*p, "title"))
        model->SetTitle(p->Text());
      else if (Is(*p, "originalTitle"))
        model->originalName = p->Text();
      else if (Is(*p, "description"))
        model->description = p->Text();
      else if (Is(*p, "manufacturer"))
        model->manufacturer = p->Text();
      else if (Is(*p, "category"))
        model->category = p->Text();
      else if (Is(*p, "modelDefnName"))
        model->definitionName = p->Text();
      else if (Is(*p, "level"))
        level = p->Integer();
      return;
    }
    if (child.IsValueArray()) {
      if (auto* array = dynamic_cast<CValueArray*>(built.get()))
        for (const auto& value : array->values)
          if (value) StoreAtIndex(model->values, *value);
      return;
    }
    if (auto* value = dynamic_cast<CValue*>(built.get())) {
      StoreAtIndex(model->values, *value);
      return;
    }
    if (auto* type = dynamic_cast<CPrimitiveModelType*>(built.get())) AddModelTypeCopy(*doc, *type);
  });
  if (doc)
    if (CPrimitiveModelType* type = doc->FindModelType(model->definitionName)) {
      model->SetModelType(type);
      model->CompleteValues();
      // The model's class is its type's, as a database model's is: a model read back compares
      // equal to the one it was written from.
      if (type->modelClass >= 0) model->modelClass = type->modelClass;
      // The writer gives a MOSFET model's level (model classes 5 to 10 are levels 1 to 6),
      // else its type's: a level the type does not carry is the MOSFET class's, which the
      // deck card's " level = " comes from.
      if (level >= 1 && level <= 6 && type->level != level)
        model->modelClass = static_cast<std::int16_t>(level + 4);
    }
  return model.release();
}

platform::ArchiveObject* CPrimitiveModelTypePE::Build(CCktDoc* doc, bool flag) {
  auto type = std::make_unique<CPrimitiveModelType>();
  const auto use = [](const CParseElement& e) { return IsProperty(e) || IsParamDefn(e); };
  ForEachUsedChild(*this, doc, flag, use, [&](const CParseElement&, auto& built) {
    if (auto* p = dynamic_cast<CProp*>(built.get())) {
      if (Is(*p, "title"))
        type->name = p->Text();
      else if (Is(*p, "description"))
        type->description = p->Text();
      else if (Is(*p, "parentModelName"))
        type->parentModelName = p->Text();
      else if (Is(*p, "level"))
        type->level = static_cast<std::int16_t>(p->Integer());
      else if (Is(*p, "identifier"))
        type->identifiers.push_back(p->Text());
      return;
    }
    if (dynamic_cast<CParmDefn*>(built.get()))
      type->definitions.emplace_back(static_cast<CParmDefn*>(built.release()));
  });
  return type.release();
}

// --- Parameterised-subcircuit definitions and parameter definitions -------------------------

platform::ArchiveObject* CParamSubModelTypePE::Build(CCktDoc* doc, bool flag) {
  auto definition = std::make_unique<CParamSubModelType>();
  const auto use = [](const CParseElement& e) { return IsProperty(e) || IsParamDefn(e); };
  ForEachUsedChild(*this, doc, flag, use, [&](const CParseElement&, auto& built) {
    if (auto* p = dynamic_cast<CProp*>(built.get())) {
      if (Is(*p, "title") || Is(*p, "name"))
        definition->name = p->Text();
      else if (Is(*p, "description"))
        definition->description = p->Text();
      else if (Is(*p, "subtext"))
        definition->subText = p->Text();
      return;
    }
    if (dynamic_cast<CParmDefn*>(built.get()))
      definition->params.emplace_back(static_cast<CParmDefn*>(built.release()));
  });
  return definition.release();
}

platform::ArchiveObject* CParamDefnPE::Build(CCktDoc* doc, bool flag) {
  auto d = std::make_unique<CParmDefn>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "name"))
      d->name = p.Text();
    else if (Is(p, "description"))
      d->description = p.Text();
    else if (Is(p, "modelType"))
      d->modelType = p.Text();
    else if (Is(p, "typValue"))
      d->typValue = p.Text();
    else if (Is(p, "defValue"))
      d->defValue = p.Text();
    else if (Is(p, "units"))
      d->units = p.Text();
    else if (Is(p, "type"))
      d->type = p.Integer();
    else if (Is(p, "arrayIndex"))
      d->arrayIndex = static_cast<std::int16_t>(p.Integer());
    else if (Is(p, "paramID"))
      d->paramID = p.Integer();
    else if (Is(p, "isInput"))
      d->isInput = p.Truth() ? 1 : 0;
    else if (Is(p, "isOutput"))
      d->isOutput = p.Truth() ? 1 : 0;
    else if (Is(p, "isRequired"))
      d->isRequired = p.Truth() ? 1 : 0;
  });
  return d.release();
}

platform::ArchiveObject* CDependencyPE::Build(CCktDoc* doc, bool flag) {
  auto dependency = std::make_unique<CDependency>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "parent"))
      dependency->parent = p.Text();
    else if (Is(p, "child"))
      dependency->child = p.Text();
  });
  return dependency.release();
}

platform::ArchiveObject* CParamDefnWithValuePE::Build(CCktDoc* doc, bool flag) {
  std::shared_ptr<CParmDefn> definition;
  std::shared_ptr<CValue> value;
  const auto use = [](const CParseElement& e) {
    return IsParamDefn(e) || dynamic_cast<const CValuePE*>(&e);
  };
  ForEachUsedChild(*this, doc, flag, use, [&](const CParseElement&, auto& built) {
    if (dynamic_cast<CParmDefn*>(built.get()))
      definition.reset(static_cast<CParmDefn*>(built.release()));
    else if (dynamic_cast<CValue*>(built.get()))
      value.reset(static_cast<CValue*>(built.release()));
  });
  if (doc && definition && value) {
    doc->m_paramDefns.push_back(std::move(definition));
    doc->m_paramValues.push_back(std::move(value));
  }
  return nullptr;
}

// --- Analyses ------------------------------------------------------------------------------

CSimulation* CSimulationPE::BuildAnalysis(CCktDoc* doc, bool flag) {
  if (!doc) return nullptr;
  if (!doc->m_simulationSetUp) doc->m_simulationSetUp = std::make_shared<CSimIF>(doc);
  CSimIF& setUp = *doc->m_simulationSetUp;
  // A title of no analysis leaves no current analysis, so the properties after it set nothing.
  CSimulation* current = nullptr;
  CSimulation* found = nullptr;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "title")) {
      current = setUp.GetAnalysisByTitle(p.Text());
      if (current) found = current;
      return;
    }
    if (!current) return;
    if (Is(p, "enabled"))
      current->enabled = p.Truth();
    else
      current->SetParamByName(p.name, p.value);
  });
  return found;
}

platform::ArchiveObject* CSimulationPE::Build(CCktDoc* doc, bool flag) {
  BuildAnalysis(doc, flag);
  return nullptr;
}

}  // namespace skemora
