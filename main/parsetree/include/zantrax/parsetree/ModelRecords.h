#pragma once
// What the behaviour, model, model pin and category blocks build: plain records of their
// settings that the behaviour, model and parts-database classes take over. The distribution
// and scenario array blocks build the classes of main/scenarios.
#include <cstdint>
#include <optional>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parsetree/ParmDefn.h"

namespace zantrax {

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

// A " (dependency" block of a subcircuit behaviour: the subcircuit or model it needs (child)
// and the subcircuit that needs it (parent).
class DependencyRecord : public CElementInList {
 public:
  CString m_child, m_parent;
};

class BehaviorRecord : public CElementInList {
 public:
  enum class Kind : std::uint8_t { Macro, ParamMacro, Primitive, ParamSub };
  explicit BehaviorRecord(Kind kind) : m_kind(kind) {}
  Kind m_kind;
  int m_deviceType = -1;  // of a primitive or parameterised macro behaviour
  int m_modelClass = 0;
  CString m_title, m_refName, m_refRoot, m_originalTitle, m_category, m_description, m_manufacturer,
      m_pathName, m_modelName, m_subcircuitText, m_modelDefnName;
  bool m_useFaults = false, m_modelAvailable = false, m_modelRequired = false,
       m_passwordProtected = false;
  std::vector<CString> m_shortNames;
  ValueList m_values;
  std::vector<BehPinRecord> m_pins;
  // The dependency blocks of a subcircuit behaviour, in text order.
  std::vector<DependencyRecord> m_dependencies;

  // What the device kinds' blocks add; each set when its property is there.
  bool m_isTempDependent = false;  // IsTempDependent (the resistor)
  bool m_isSemi = false;           // IsSemi (the capacitor and inductor)
  std::optional<CString> m_controller, m_posNode, m_negNode, m_expression, m_text;
  std::optional<CValue> m_gain, m_z0;
  std::optional<int> m_nBits, m_mode;
  bool m_isHex = false, m_useAsPort = false;
};

}  // namespace zantrax
