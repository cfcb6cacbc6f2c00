#pragma once
// The behaviour of a part the simulator sees as one SPICE device, and its device classes:
// each answers its own kind tests and whether the part writes the device's line
// (IsOrdinaryDevice). The factory (BehaviorFactory.h) makes them by device type code.
//
// The primitive behaviour owns its values (deleted with it) and shares its process model.
// Its text block is "(PrimitiveBehavior " and the common property sequence; the resistor,
// capacitor and inductor write blocks of their own with their full-model flag.
#include <cstdint>
#include <string>

#include "skemora/CBehavior.h"

namespace skemora {

class CPrimitiveBehavior : public CBehavior {
  SKEMORA_DECLARE_CLASS(CPrimitiveBehavior)

 public:
  CPrimitiveBehavior() = default;
  // The base copy, copies of the values and the same process model (one more reference).
  CPrimitiveBehavior(const CPrimitiveBehavior& other);
  // Deletes the values.
  ~CPrimitiveBehavior() override;

  CElementInList* Clone() const override { return new CPrimitiveBehavior(*this); }
  bool IsPrimitive() const override { return true; }
  std::string GetText() override;
};

// Resistor, capacitor and inductor carry the full-model flag the factory sets from the
// reference name; it chooses their property editor and is written with their blocks.
class CResistorBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CResistorBehavior)

 public:
  CElementInList* Clone() const override { return new CResistorBehavior(*this); }
  bool IsPassive() const override { return true; }
  bool IsResistor() const override { return true; }
  // "(ResistorBehavior ", then "(prop IsTempDependent 1)" when the flag is set.
  std::string GetText() override;

  std::int16_t fullModel = 0;
};

class CCapacitorBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CCapacitorBehavior)

 public:
  CElementInList* Clone() const override { return new CCapacitorBehavior(*this); }
  bool IsPassive() const override { return true; }
  bool IsCapacitor() const override { return true; }
  // "(CapacitorBehavior ", then "(prop IsSemi true)" when the flag is set.
  std::string GetText() override;

  std::int16_t fullModel = 0;
};

class CInductorBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CInductorBehavior)

 public:
  CElementInList* Clone() const override { return new CInductorBehavior(*this); }
  bool IsPassive() const override { return true; }
  bool IsInductor() const override { return true; }
  // "(InductorBehavior ", then "(prop IsSemi true)" when the flag is set.
  std::string GetText() override;

  std::int16_t fullModel = 0;
};

// A device class that adds nothing but its kind tests.
#define SKEMORA_PRIMITIVE_CLASS(cls, base, tests)                     \
  class cls : public base {                                           \
    SKEMORA_DECLARE_CLASS(cls)                                        \
                                                                      \
   public:                                                            \
    CElementInList* Clone() const override { return new cls(*this); } \
    tests                                                             \
  };

SKEMORA_PRIMITIVE_CLASS(
    CDiodeBehavior, CPrimitiveBehavior, bool IsDiode() const override { return true; })
SKEMORA_PRIMITIVE_CLASS(
    CBJTBehavior, CPrimitiveBehavior, bool IsBJT() const override { return true; })
SKEMORA_PRIMITIVE_CLASS(CMOSBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CJFETBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CMESFETBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(
    CSwitchBehavior, CPrimitiveBehavior, bool IsSwitch() const override { return true; })
SKEMORA_PRIMITIVE_CLASS(
    CCSwitchBehavior, CPrimitiveBehavior, bool IsCurrentSwitch() const override { return true; })
SKEMORA_PRIMITIVE_CLASS(CLossyTlineBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CURCBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CASRCBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CVCCSBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CVCVSBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CCCCSBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(CCCVSBehavior, CPrimitiveBehavior, )
SKEMORA_PRIMITIVE_CLASS(
    CXSpiceBehavior, CPrimitiveBehavior,
    bool IsCodeModel() const override { return true; } bool UsesCodeModels()
        const override { return true; })
// Transformer and coupled inductors write their lines themselves.
SKEMORA_PRIMITIVE_CLASS(
    CTransformerBehavior, CPrimitiveBehavior,
    bool IsOrdinaryDevice() const override { return false; })
SKEMORA_PRIMITIVE_CLASS(
    CIndCoupBehavior, CPrimitiveBehavior, bool IsOrdinaryDevice() const override { return false; })

// Independent sources.
SKEMORA_PRIMITIVE_CLASS(
    CSourceBehavior, CPrimitiveBehavior, bool IsSource() const override { return true; })
SKEMORA_PRIMITIVE_CLASS(
    CVSourceBehavior, CSourceBehavior, bool IsVoltageSource() const override { return true; })
SKEMORA_PRIMITIVE_CLASS(
    CCSourceBehavior, CSourceBehavior, bool IsCurrentSource() const override { return true; })

// Parameterised macro-models: the op-amps and the behavioural macromodels.
SKEMORA_PRIMITIVE_CLASS(
    CParamMacroBehavior, CPrimitiveBehavior,
    bool IsParamMacroBehavior() const override { return true; } bool IsCodeModel()
        const override { return true; })
SKEMORA_PRIMITIVE_CLASS(COpampBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(COpamp3Behavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CZFFMBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CPEAKBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CAPPLBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CCFFMBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CSAMPLEBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CSCHMITTBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CVNOISEBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CANOISEBehavior, CParamMacroBehavior, )
SKEMORA_PRIMITIVE_CLASS(CPWLMBehavior, CParamMacroBehavior, )

#undef SKEMORA_PRIMITIVE_CLASS

// Non-linear resistor, capacitor, inductor and conductor: model class 13.
class CPrimitiveBehaviorNL : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CPrimitiveBehaviorNL)

 public:
  CPrimitiveBehaviorNL() { modelClass = 13; }
  CElementInList* Clone() const override { return new CPrimitiveBehaviorNL(*this); }
};

// A parameterised subcircuit: device type 57, model class 10.
class CParamSubBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CParamSubBehavior)

 public:
  CParamSubBehavior() {
    deviceType = 57;
    modelClass = 10;
  }
  CElementInList* Clone() const override { return new CParamSubBehavior(*this); }
  bool IsParamSubBehavior() const override { return true; }
  bool IsCodeModel() const override { return true; }
};

// A two-port table model: model class 12.
class CTwoPortBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CTwoPortBehavior)

 public:
  CTwoPortBehavior() { modelClass = 12; }
  CElementInList* Clone() const override { return new CTwoPortBehavior(*this); }
};

// A macro-model: a subcircuit text, model class 2.
class CMacroBehavior : public CBehavior {
  SKEMORA_DECLARE_CLASS(CMacroBehavior)

 public:
  CMacroBehavior() { modelClass = kBehaviorMacroModel; }
  CElementInList* Clone() const override { return new CMacroBehavior(*this); }
  bool IsMacroBehavior() const override { return true; }
};

}  // namespace skemora
