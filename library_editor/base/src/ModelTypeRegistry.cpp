/*
 * Keeps the model types and parameter submodel definitions by reference count and finds them by
 * name or number. Add enters a type both here and in the models context's class map, and
 * FindByNumber reads that map rather than the registry's own vector. Clear therefore empties the
 * two together, while the destructor leaves the map alone.
 */
#include "kettrin/ModelTypeRegistry.h"

#include <algorithm>
#include <cctype>

#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"

namespace kettrin {

namespace {

std::string UpperCopy(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace

// Bytes are compared in upper case, so "Meg" and "MEG" are equivalent keys. The unsigned char
// parameters matter because toupper is undefined for negative values.
bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](unsigned char x, unsigned char y) {
                                        return std::toupper(x) < std::toupper(y);
                                      });
}

// At program end the control's map may be gone already: only the registry's own references.
ModelTypeRegistry::~ModelTypeRegistry() {
  for (skemora::CPrimitiveModelType* type : types_)
    if (type) type->Release();
  for (skemora::CParamSubModelType* definition : paramSubs_) definition->Release();
}

void ModelTypeRegistry::Add(skemora::CPrimitiveModelType* type, int number) {
  if (!type || number < 0) return;
  // Retaining before the previous entry is released keeps the object alive when the same type is
  // registered again under its number.
  type->Retain();
  // Numbers may arrive with gaps; the slots between hold null, which is why the release loops test
  // for it.
  if (static_cast<std::size_t>(number) >= types_.size()) types_.resize(number + 1, nullptr);
  if (skemora::CPrimitiveModelType* previous = types_[number]) previous->Release();
  types_[number] = type;
  // The two name lists grow in order of the calls, so their positions need not match the type
  // numbers.
  parentModelNames_.push_back(type->parentModelName);
  typeNames_.push_back(UpperCopy(type->name));
  byName_[type->name] = type;
  skemora::ModelsCtx().SetTypeOfModelClass(number, type);
}

skemora::CPrimitiveModelType* ModelTypeRegistry::FindByName(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

skemora::CPrimitiveModelType* ModelTypeRegistry::FindByNumber(int number) const {
  return skemora::ModelsCtx().TypeOfModelClass(number);
}

void ModelTypeRegistry::Clear() {
  auto& byClass = skemora::ModelsCtx().typesByModelClass;
  // The map's reference to a type is released here and the registry's own in the loop below.
  // Erasing returns the next iterator, so the walk can go on.
  for (auto it = byClass.begin(); it != byClass.end();) {
    if (it->second) it->second->Release();
    it = byClass.erase(it);
  }
  byName_.clear();
  for (skemora::CPrimitiveModelType*& type : types_)
    if (type) type->Release();
  types_.clear();
  parentModelNames_.clear();
  typeNames_.clear();
  ClearParamSubs();
}

// A null definition or a name already present is refused before Retain, so a false result leaves
// the reference count unchanged.
bool ModelTypeRegistry::AddParamSub(skemora::CParamSubModelType* definition) {
  if (!definition || paramSubByName_.count(definition->name)) return false;
  definition->Retain();
  paramSubs_.push_back(definition);
  paramSubByName_[definition->name] = definition;
  return true;
}

skemora::CParamSubModelType* ModelTypeRegistry::FindParamSubByName(std::string_view name) const {
  const auto it = paramSubByName_.find(name);
  return it == paramSubByName_.end() ? nullptr : it->second;
}

void ModelTypeRegistry::ClearParamSubs() {
  // The name map holds plain pointers, so it is emptied before the definitions they point to are
  // released.
  paramSubByName_.clear();
  for (skemora::CParamSubModelType* definition : paramSubs_) definition->Release();
  paramSubs_.clear();
}

}  // namespace kettrin
