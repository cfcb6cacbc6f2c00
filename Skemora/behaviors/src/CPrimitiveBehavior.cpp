#include "skemora/CPrimitiveBehavior.h"

#include "skemora/BehaviorVariants.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {

// Not created by name until their legacy records are read: an archive naming one of them is a
// read error rather than an object read in the wrong layout.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CPrimitiveBehavior, "CBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CResistorBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CCapacitorBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CInductorBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CDiodeBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CBJTBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CMOSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CJFETBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CMESFETBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CSwitchBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CCSwitchBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CLossyTlineBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CURCBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CASRCBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CVCCSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CVCVSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CCCCSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CCCVSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CXSpiceBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CTransformerBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CIndCoupBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CSourceBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CVSourceBehavior, "CSourceBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CCSourceBehavior, "CSourceBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CParamMacroBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(COpampBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(COpamp3Behavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CZFFMBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CPEAKBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CAPPLBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CCFFMBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CSAMPLEBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CSCHMITTBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CVNOISEBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CANOISEBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CPWLMBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CPrimitiveBehaviorNL, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CParamSubBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CTwoPortBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CMacroBehavior, "CBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CGroundBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CFuseBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CMeterBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CVoltmeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CAmmeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CWattMeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CDistometerBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CFrequencyPlotterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CFuncGeneratorBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CGainMeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CSmallScopeBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CPowerSupplyBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CTransRecorderBehavior, "CMeterBehavior")
// Registered under the primitive behaviour, which the legacy files name as its base.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CNetworkAnalyzerBeh, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CProbeBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CMarkerBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CDigProbeBehavior, "CPrimitiveBehavior")

CPrimitiveBehavior::CPrimitiveBehavior(const CPrimitiveBehavior& other) : CBehavior(other) {
  for (const CValue* v : other.values)
    if (v) values.push_back(new CValue(*v));
  SetProcessModel(other.processModel);
}

CPrimitiveBehavior::~CPrimitiveBehavior() {
  for (CValue* v : values) delete v;
  values.clear();
}

std::string CPrimitiveBehavior::GetText() {
  return "(PrimitiveBehavior " + GetCommonText() + ")\n";
}

std::string CResistorBehavior::GetText() {
  std::string out = "(ResistorBehavior " + GetCommonText();
  if (fullModel) out += "(prop IsTempDependent 1)";
  return out + ")\n";
}

std::string CCapacitorBehavior::GetText() {
  std::string out = "(CapacitorBehavior " + GetCommonText();
  if (fullModel) out += "(prop IsSemi true)";
  return out + ")\n";
}

std::string CInductorBehavior::GetText() {
  std::string out = "(InductorBehavior " + GetCommonText();
  if (fullModel) out += "(prop IsSemi true)";
  return out + ")\n";
}

}  // namespace skemora
