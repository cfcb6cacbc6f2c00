#pragma once
// The behaviours of the schematic's special parts: ground, fuse, the meters and instruments,
// probes and markers. Only the fuse, voltmeter and ammeter are ordinary devices whose line the
// part writes; the others write their own lines or none.
#include <string>

#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

class CGroundBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CGroundBehavior)

 public:
  CElementInList* Clone() const override { return new CGroundBehavior(*this); }
  bool IsGround() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

class CFuseBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CFuseBehavior)

 public:
  CElementInList* Clone() const override { return new CFuseBehavior(*this); }
};

// The instruments; each keeps its latest reading (kNoReading when there is none).
class CMeterBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CMeterBehavior)

 public:
  CElementInList* Clone() const override { return new CMeterBehavior(*this); }
  bool IsMeter() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  double GetReading() const override { return reading; }

  std::string readingText;
  double reading = kNoReading;
};

#define SKEMORA_METER_CLASS(cls, tests)                               \
  class cls : public CMeterBehavior {                                 \
    SKEMORA_DECLARE_CLASS(cls)                                        \
                                                                      \
   public:                                                            \
    CElementInList* Clone() const override { return new cls(*this); } \
    tests                                                             \
  };

SKEMORA_METER_CLASS(
    CVoltmeterBehavior, bool IsVoltmeter() const override { return true; } bool IsOrdinaryDevice()
                            const override { return true; })
SKEMORA_METER_CLASS(
    CAmmeterBehavior, bool IsAmmeter() const override { return true; } bool IsOrdinaryDevice()
                          const override { return true; })
SKEMORA_METER_CLASS(
    CWattMeterBehavior, bool IsWattMeter() const override { return true; })
SKEMORA_METER_CLASS(CDistometerBehavior, )
SKEMORA_METER_CLASS(CFrequencyPlotterBehavior, )
SKEMORA_METER_CLASS(CFuncGeneratorBehavior, )
SKEMORA_METER_CLASS(CGainMeterBehavior, )
SKEMORA_METER_CLASS(CSmallScopeBehavior, )
SKEMORA_METER_CLASS(CPowerSupplyBehavior, )
SKEMORA_METER_CLASS(CTransRecorderBehavior, )
SKEMORA_METER_CLASS(CNetworkAnalyzerBeh, )

#undef SKEMORA_METER_CLASS

class CProbeBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CProbeBehavior)

 public:
  CElementInList* Clone() const override { return new CProbeBehavior(*this); }
  bool IsProbe() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

class CMarkerBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CMarkerBehavior)

 public:
  CElementInList* Clone() const override { return new CMarkerBehavior(*this); }
  bool IsMarker() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

class CDigProbeBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CDigProbeBehavior)

 public:
  CElementInList* Clone() const override { return new CDigProbeBehavior(*this); }
  bool IsDigitalProbe() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

}  // namespace skemora
