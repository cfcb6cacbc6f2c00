/*
 * Copies, compares and creates behaviors of the parameterized macro kinds. Copying handles the
 * CPrimitiveBehavior part first and then calls CopyOwnFields, in the constructor as well as in
 * CopyFrom, so a member added to this class has to be copied there.
 */
#include "zantrax/behaviors/ParamMacro.h"

namespace zantrax {

CParamMacroBehavior::CParamMacroBehavior(const CParamMacroBehavior& source)
    : CPrimitiveBehavior(source) {
  CopyOwnFields(source);
}

void CParamMacroBehavior::CopyOwnFields(const CBehavior& source) {
  // The text is taken only from a source of this type, while m_spare1 is a base field and comes
  // from whichever behavior is given.
  if (const auto* other = dynamic_cast<const CParamMacroBehavior*>(&source)) m_text = other->m_text;
  m_spare1 = source.m_spare1;
}

void CParamMacroBehavior::SetTitle(std::string_view title) {
  m_title = title;
  m_modelName = m_title;
}

CBehavior& CParamMacroBehavior::Assign(const CBehavior& source) {
  CopyFrom(source);
  return *this;
}

void CParamMacroBehavior::CopyFrom(const CBehavior& source) {
  if (&source == this) return;
  CPrimitiveBehavior::CopyFrom(source);
  CopyOwnFields(source);
}

bool CParamMacroBehavior::Differs(const CBehavior& other) const {
  if (other.GetModelClass() != GetModelClass() || other.GetDeviceType() != GetDeviceType() ||
      other.m_values.size() != m_values.size())
    return true;
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    const CValue* a = m_values[i].get();
    const CValue* b = other.m_values[i].get();
    // Two empty slots count as equal, one empty slot as a difference.
    if (!a && !b) continue;
    if (!a || !b || a->Differs(*b)) return true;
  }
  return false;
}

CString CParamMacroBehavior::GetModelSpiceName() const {
  CString name = m_title;
  name.Replace(' ', '_');
  return name;
}

// The caller owns the new object. Device types 28 and 44 to 53 have a class here; another number
// gives null.
CParamMacroBehavior* NewParamMacroKind(int deviceType) {
  switch (deviceType) {
    case 28:
      return new COpampBehavior;
    case 53:
      return new COpamp3Behavior;
    case 44:
      return new CZFFMBehavior;
    case 45:
      return new CPEAKBehavior;
    case 46:
      return new CAPPLBehavior;
    case 47:
      return new CCFFMBehavior;
    case 48:
      return new CSAMPLEBehavior;
    case 49:
      return new CSCHMITTBehavior;
    case 50:
      return new CVNOISEBehavior;
    case 51:
      return new CANOISEBehavior;
    case 52:
      return new CPWLMBehavior;
    default:
      return nullptr;
  }
}

}  // namespace zantrax
