#pragma once
// What the distribution, scenario, behaviour, model, model pin and category blocks build:
// plain records of their settings that the distribution, behaviour, model and parts-database
// classes take over.
#include <cstdint>
#include <optional>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parsetree/ParmDefn.h"
#include "zantrax/parsetree/ParseProject.h"

namespace zantrax {

class ParamDistributionRecord : public CElementInList {
 public:
  static constexpr int kArbitrary = 6;
  CString m_cktTitle, m_paramName, m_partName, m_description, m_lotDistName, m_group;
  int m_paramType = 0;  // 0 primary ... 5 user, 6 system
  int m_distType = 0;   // 0 fixed ... 6 arbitrary, 7 model list, 8 extremes
  // Flags by their property names: isLot, useLot, isAC, ... useCutoffMin.
  std::vector<CString> m_flags;
  bool Flag(std::string_view name) const;
  std::int32_t m_level = 0, m_steps = 0;
  double m_cutoffMax = 0, m_cutoffMin = 0, m_increment = 0, m_start = 0, m_end = 0, m_tolerance = 0;
  std::optional<CValue> m_base, m_original;
  std::vector<CValue> m_values;
  // Found by m_lotDistName in its scenario array; not owned.
  const ParamDistributionRecord* m_lotDistribution = nullptr;
  // Bound by its circuit title once the project's schematics are open; not owned, valid while
  // that schematic stays in its project.
  CDocument* m_schematic = nullptr;
};

class PartDistributionRecord : public CElementInList {
 public:
  CString m_cktTitle, m_title;
  PartDistributionRecord() = default;
  PartDistributionRecord(const PartDistributionRecord&) = delete;
  ~PartDistributionRecord() override;
  bool m_expandModel = false, m_includeInScenario = true, m_isModel = false;
  std::vector<ParamDistributionRecord*> m_params;  // one reference each
  CDocument* m_schematic = nullptr;                // as for a parameter distribution
};

class ScenarioArrayRecord : public CElementInList {
 public:
  ScenarioArrayRecord() = default;
  ScenarioArrayRecord(const ScenarioArrayRecord&) = delete;
  ~ScenarioArrayRecord() override;
  bool IsScenarioArray() const override { return true; }
  // The first of the lot list whose name matches without regard to case; none else.
  ParamDistributionRecord* FindLotDistribution(std::string_view name) const;
  // Every part and model distribution, the parameter distributions they hold, and the user
  // and system distributions get the schematic of their circuit title. Lot distributions
  // stay unbound.
  void BindSchematics(const SchematicByTitle& find);
  // One reference each.
  std::vector<PartDistributionRecord*> m_parts, m_models;
  std::vector<ParamDistributionRecord*> m_lots, m_users, m_systems;
  std::int32_t m_counts[10] = {};
  // The runs prepared from the array; -1 before the first.
  std::int32_t m_runCounter = -1;
};

class BehPinRecord : public CElementInList {
 public:
  bool IsBehPin() const override { return true; }
  CString m_name, m_symbolPin;
  std::int32_t m_ordinal = 0;
  std::int16_t m_active = 1, m_inGroup = 0, m_bitNumber = 0, m_pinClass = 0;
  std::uint8_t m_direction = 0;
  bool m_beginPair = false, m_endPair = false;
};

class CategoryRecord : public CElementInList {
 public:
  CategoryRecord() = default;
  CategoryRecord(const CategoryRecord&) = delete;
  ~CategoryRecord() override;
  bool IsCategory() const override { return true; }
  CString m_name;
  std::int32_t m_id = 0;
  bool m_isParent = false;
  std::vector<CategoryRecord*> m_children;  // owned
};

// A model type, or a parameterised-subcircuit model definition, with its parameter
// definitions.
class ModelTypeRecord : public CElementInList {
 public:
  bool m_isSubcircuitDefinition = false;
  CString m_title, m_description, m_parentModelName, m_subText;
  std::int16_t m_level = 0;
  std::vector<CString> m_identifiers;
  std::vector<CParmDefn> m_definitions;
};

// Parameter values by array index; an entry may be empty.
using ValueList = std::vector<std::optional<CValue>>;

class PrimitiveModelRecord : public CElementInList {
 public:
  CString m_title, m_originalTitle, m_description, m_manufacturer, m_category, m_modelDefnName;
  ValueList m_values;
};

class BehaviorRecord : public CElementInList {
 public:
  enum class Kind : std::uint8_t { Macro, ParamMacro, Primitive, ParamSub };
  explicit BehaviorRecord(Kind kind) : m_kind(kind) {}
  Kind m_kind;
  int m_deviceType = -1;  // of a primitive behaviour
  int m_modelClass = 0;
  CString m_title, m_refName, m_refRoot, m_originalTitle, m_category, m_description, m_manufacturer,
      m_pathName, m_modelName, m_subcircuitText, m_modelDefnName;
  bool m_useFaults = false, m_modelAvailable = false, m_modelRequired = false,
       m_passwordProtected = false;
  std::vector<CString> m_shortNames;
  ValueList m_values;
  std::vector<BehPinRecord> m_pins;
};

}  // namespace zantrax
