#pragma once
// The process model types and parameterised-subcircuit definitions of the open parts database, kept in memory so that the model
// editors find a type by name or number without reading the database. The registry owns one
// reference to each type; the number map is the schematic control's model-class map
// (skemora::ModelsCtx().typesByModelClass), which holds one of its own.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skemora {
class CParamSubModelType;
class CPrimitiveModelType;
}

namespace kettrin {

struct NoCaseLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

class ModelTypeRegistry {
 public:
  ModelTypeRegistry() = default;
  ~ModelTypeRegistry();
  ModelTypeRegistry(const ModelTypeRegistry&) = delete;
  ModelTypeRegistry& operator=(const ModelTypeRegistry&) = delete;

  // Enters the type (one reference taken) under its name, at slot number of the list (which
  // grows as needed; a type already there is let go) and in the number map. The parent model
  // name and the upper-case name are appended to the name lists.
  void Add(skemora::CPrimitiveModelType* type, int number);
  // Names compare without case.
  skemora::CPrimitiveModelType* FindByName(std::string_view name) const;
  skemora::CPrimitiveModelType* FindByNumber(int number) const;
  bool HasName(std::string_view name) const { return FindByName(name) != nullptr; }
  // Lets every type and every definition go and empties the lists and the maps.
  void Clear();

  // --- The parameterised-subcircuit definitions, in load order, by name without case.
  // Enters the definition (one reference taken) unless its name is held already; false then,
  // and the definition is not taken.
  bool AddParamSub(skemora::CParamSubModelType* definition);
  skemora::CParamSubModelType* FindParamSubByName(std::string_view name) const;
  const std::vector<skemora::CParamSubModelType*>& ParamSubTypes() const { return paramSubs_; }
  void ClearParamSubs();

  // By number; slots no type has are null.
  const std::vector<skemora::CPrimitiveModelType*>& Types() const { return types_; }
  // One entry per added type, in the order added.
  const std::vector<std::string>& ParentModelNames() const { return parentModelNames_; }
  const std::vector<std::string>& TypeNames() const { return typeNames_; }
  bool Empty() const { return byName_.empty(); }

 private:
  std::vector<skemora::CPrimitiveModelType*> types_;
  std::vector<std::string> parentModelNames_;
  std::vector<std::string> typeNames_;
  std::map<std::string, skemora::CPrimitiveModelType*, NoCaseLess> byName_;
  std::vector<skemora::CParamSubModelType*> paramSubs_;
  std::map<std::string, skemora::CParamSubModelType*, NoCaseLess> paramSubByName_;
};

}  // namespace kettrin
