/*
 * Copies a parameter definition and writes it as one (paramDefn ...) line, made of quoted text
 * props, bare number props and flags that appear only when set.
 */
#include "zantrax/parsetree/ParmDefn.h"

#include <string>

#include "common/SexprTokens.h"

namespace zantrax {

namespace {

// Only the value is escaped: an unescaped double quote inside it would close the quoted text
// early.
std::string TextProp(const char* key, const CString& value) {
  return std::string("(prop ") + key + " \"" + common::EscapeQuoted(value) + "\")";
}

std::string NumberProp(const char* key, long value) {
  return std::string("(prop ") + key + " " + std::to_string(value) + ")";
}

}  // namespace

// Both bases are built afresh instead of copied, so state they hold does not follow the copy. A
// new field has to be added to this list by hand, or copies will lose it.
CParmDefn::CParmDefn(const CParmDefn& other)
    : CElementInList(),
      CParameterName(),
      m_modelID(other.m_modelID),
      m_typValue(other.m_typValue),
      m_defValue(other.m_defValue),
      m_description(other.m_description),
      m_definitionID(other.m_definitionID),
      m_modelType(other.m_modelType),
      m_name(other.m_name),
      m_units(other.m_units),
      m_type(other.m_type),
      m_isInput(other.m_isInput),
      m_isOutput(other.m_isOutput),
      m_isRequired(other.m_isRequired),
      m_arrayIndex(other.m_arrayIndex),
      m_paramID(other.m_paramID) {}

CString CParmDefn::WriteText() const {
  std::string text = " (paramDefn ";
  text += TextProp("name", m_name) + " " + TextProp("description", m_description) + " " +
          TextProp("modelType", m_modelType);
  text += TextProp("typValue", m_typValue) + TextProp("defValue", m_defValue) +
          TextProp("units", m_units);
  text += NumberProp("type", m_type) + " " + NumberProp("arrayIndex", m_arrayIndex) + " " +
          NumberProp("paramID", m_paramID);
  if (m_isInput) text += "(prop isInput 1)";
  if (m_isOutput) text += "(prop isOutput 1)";
  if (m_isRequired) text += "(prop isRequired 1)";
  text += ")\n";
  return text;
}

}  // namespace zantrax
