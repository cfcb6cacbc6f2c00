// The common properties every behaviour block carries.
#include <string>

#include "common/SexprTokens.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/behaviors/behavior.h"
#include "zantrax/core/DeviceTypes.h"

namespace zantrax {

namespace {

std::string BehaviorTextProp(std::string_view name, std::string_view text) {
  return "(prop " + std::string(name) + " " + common::QuoteString(text) + ")";
}

}  // namespace

CString CBehavior::WriteCommonText() {
  std::string text = BehaviorTextProp("DeviceType", DeviceKeywordOfType(m_deviceType));
  text += BehaviorTextProp("title", m_title);
  text += " " + BehaviorTextProp("refname", m_refName);
  text += " " + BehaviorTextProp("refroot", m_refRoot);
  text += "   " + BehaviorTextProp("originalTitle", m_originalTitle);
  text += "  " + BehaviorTextProp("category", m_category);
  text += " " + BehaviorTextProp("description", m_description);
  text += " " + BehaviorTextProp("manufacturer", m_manufacturer);
  if (!m_pathName.empty()) text += " " + BehaviorTextProp("pathName", m_pathName);
  if (m_processModel) text += " " + BehaviorTextProp("modelName", m_processModel->GetName());
  for (const CBehPin* pin : m_pins)
    if (pin) text += pin->WriteText();
  if (m_useFaults) text += " (prop useFaults true)";
  if (m_modelAvailable) text += " (prop modelAvailable true)";
  if (m_modelRequired) text += " (prop ModelRequired true)";
  if (m_passwordProtected) text += " (prop PasswordProtected true)";
  // A short name is written as it stands: two words are two bare words.
  for (const CString& name : m_shortNames) text += " (prop short " + name + ")";
  if (m_deviceDescriptor && !m_values.empty()) {
    text += "(valuearray ";
    const common::ParamTable params = m_deviceDescriptor->params;
    for (std::size_t k = 0; k < m_values.size(); ++k) {
      CValue* value = m_values[k].get();
      if (!value) continue;
      value->m_arrayIndex = static_cast<std::int16_t>(k);
      const int entry = common::NthSettable(params, static_cast<int>(k));
      if (entry < 0) continue;
      text += "(prop " + common::QuoteString(params[static_cast<std::size_t>(entry)].keyword) +
              " " + value->WriteParseTree() + ")";
    }
    text += ")";
  }
  return text;
}

}  // namespace zantrax
