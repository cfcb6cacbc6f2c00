#pragma once
// CParamMacroBehavior: a built-in behavioural part (op-amps, modulators, a peak detector, a
// phase-locked loop, sample-and-hold, a Schmitt trigger, noise sources, a piecewise-linear
// model) whose subcircuit the schematic control generates from its parameter values. Here it
// holds those values as a primitive behaviour does (one per settable entry of its kind's
// descriptor), is restored from the parts database as one (its "ParamValues2" rows carry model
// class 0), and writes the "PrimitiveBehavior" block. Model class 3.
//
// The eleven kinds add nothing but their identity, the device type the factory makes them for:
// COpampBehavior 28, COpamp3Behavior 53, CZFFMBehavior 44, CPEAKBehavior 45, CAPPLBehavior 46,
// CCFFMBehavior 47, CSAMPLEBehavior 48, CSCHMITTBehavior 49, CVNOISEBehavior 50,
// CANOISEBehavior 51, CPWLMBehavior 52.
#include <string_view>

#include "zantrax/behaviors/BehPrim.h"

namespace zantrax {

class CParamMacroBehavior : public CPrimitiveBehavior {
 public:
  CParamMacroBehavior() { m_modelClass = kModelClassParamMacro; }
  // The primitive copy, then the text and the byte flag.
  CParamMacroBehavior(const CParamMacroBehavior& source);
  CParamMacroBehavior* Clone() const override { return new CParamMacroBehavior(*this); }

  bool IsParamMacro() const override { return true; }
  // Empty: the control generates the subcircuit.
  CString GetSubcktText(bool) override { return {}; }
  // The title, and the model name with it.
  void SetTitle(std::string_view title) override;
  // The primitive copy of the other, then its text and byte flag when it is a parameterised
  // macro-model; this behaviour.
  CBehavior& Assign(const CBehavior& source) override;
  using CPrimitiveBehavior::CopyFrom;
  void CopyFrom(const CBehavior& source) override;
  // True for another model class or device type, another number of values, or a value that
  // differs from the other's of its index. The process model is not compared.
  bool Differs(const CBehavior& other) const override;
  // The title with every blank made "_".
  CString GetModelSpiceName() const override;

  CString m_text;  // the "text" property of its block
  CString m_paramMacroSpare;

 private:
  void CopyOwnFields(const CBehavior& source);
};

// The kinds: one class per device type, so that a copy is of the same kind.
template <int DeviceType>
class CParamMacroKind : public CParamMacroBehavior {
 public:
  static constexpr int kDeviceType = DeviceType;
  CParamMacroKind* Clone() const override { return new CParamMacroKind(*this); }
};
using COpampBehavior = CParamMacroKind<28>;
using COpamp3Behavior = CParamMacroKind<53>;
using CZFFMBehavior = CParamMacroKind<44>;
using CPEAKBehavior = CParamMacroKind<45>;
using CAPPLBehavior = CParamMacroKind<46>;
using CCFFMBehavior = CParamMacroKind<47>;
using CSAMPLEBehavior = CParamMacroKind<48>;
using CSCHMITTBehavior = CParamMacroKind<49>;
using CVNOISEBehavior = CParamMacroKind<50>;
using CANOISEBehavior = CParamMacroKind<51>;
using CPWLMBehavior = CParamMacroKind<52>;

// A new parameterised macro-model (no holders) of the kind of the device type; null for a
// device type that is not one (28, 44 to 53).
CParamMacroBehavior* NewParamMacroKind(int deviceType);

}  // namespace zantrax
