#pragma once
// One parameter definition of a parameterised subcircuit or a process model type: a row of the
// parts database's "ParamDefn" table, and the "paramDefn" block its owners write in their texts
// and the project text reader builds back.
#include <cstdint>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parser/parser.h"

namespace zantrax {

class CParmDefn : public CElementInList, public CParameterName {
 public:
  CParmDefn() = default;
  // Every field; the list-element part starts as a new element's (no owner, no holders,
  // list ID 0).
  CParmDefn(const CParmDefn& other);
  CParmDefn& operator=(const CParmDefn&) = delete;
  ~CParmDefn() override = default;
  bool IsParmDefn() const override { return true; }
  CString GetParameterName() const override { return m_name; }

  // " (paramDefn (prop name \"rs\") (prop description \"series res\") (prop modelType
  // \"ParamSub\")(prop typValue \"1\")(prop defValue \"\")(prop units \"ohm\")(prop type 4)
  // (prop arrayIndex 0) (prop paramID 12)(prop isInput 1))" and a line feed; each mark only when
  // set. Quotes and backslashes in the texts are escaped; the two IDs are not written.
  CString WriteText() const;

  std::int32_t m_modelID = 0;  // the owning definition's row
  CString m_typValue, m_defValue, m_description;
  std::int32_t m_definitionID = 0;  // the definition's own row
  CString m_modelType;              // "ParamSub" or "Process"
  CString m_name, m_units;
  std::int32_t m_type = 0;  // value type code
  bool m_isInput = false, m_isOutput = false, m_isRequired = false;
  std::int16_t m_arrayIndex = 0;  // place in its owner's list
  std::int32_t m_paramID = 0;
};

}  // namespace zantrax
