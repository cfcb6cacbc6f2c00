#pragma once
// The behaviours of the schematic's special parts: ground, fuse, the meters and instruments,
// probes and markers. Only the fuse, voltmeter and ammeter are ordinary devices whose line the
// part writes; the others write their own lines or none.
#include <cstdint>
#include <string>

#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

// What the "Meter  Properties" dialog shows and hands back.
struct MeterPropertiesEdit {
  // The part's reference name; the dialog's title field.
  std::string title;
  // The reading in engineering form, read only.
  std::string operatingPointValue;
};

// The meter editor (dialog 574); the control installs its form, tests a double.
class MeterDialogs {
 public:
  virtual ~MeterDialogs() = default;
  // True on OK.
  virtual bool EditMeterProperties(MeterPropertiesEdit& edit) = 0;
};

// Marks node 0: writes no line, has no model properties.
class CGroundBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CGroundBehavior)

 public:
  CGroundBehavior() { deviceType = 3; }
  explicit CGroundBehavior(const CPrimitiveBehaviorTemplate& source) : CPrimitiveBehavior(source) {}
  CElementInList* Clone() const override { return new CGroundBehavior(*this); }
  bool IsGround() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  std::string WriteDeviceParams(int, bool, bool) override { return {}; }
  // Shows "No model properties for ground".
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  void ResetDefaults() override;
};

inline constexpr const char* kNoGroundProperties = "No model properties for ground";

// The interactive fuse: an ordinary device with R_intact, R_broken and I_threshold.
class CFuseBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CFuseBehavior)

 public:
  CFuseBehavior() { deviceType = 81; }
  explicit CFuseBehavior(const CPrimitiveBehaviorTemplate& source) : CPrimitiveBehavior(source) {}
  CElementInList* Clone() const override { return new CFuseBehavior(*this); }
  void ResetDefaults() override;
};

// The instruments. Each keeps its latest reading (kNoReading when there is none); a copy
// starts without one. Only the voltmeter and the ammeter write a line (their zero-valued
// source, through the part); the watt meter's sense source is the part's, and the others'
// sources come from the main program's instruments.
class CMeterBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CMeterBehavior)

 public:
  CMeterBehavior() { ClearReading(); }
  // The primitive construction from the template, the base reset, no process model and no
  // reading.
  explicit CMeterBehavior(const CPrimitiveBehaviorTemplate& source);
  // The primitive copy, without the reading.
  CMeterBehavior(const CMeterBehavior& other);
  CElementInList* Clone() const override { return new CMeterBehavior(*this); }

  int GetParamCount() const override { return 0; }
  bool IsMeter() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  std::string WriteDeviceParams(int, bool, bool) override { return {}; }
  // The "Meter  Properties" dialog (MeterDialogs): the part's reference name and the reading;
  // on OK the document is marked modified and its circuit and operating-point states stale,
  // NotifyNewPartName fired, the part renamed as typed and the behaviour marked changed.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // The base reset, no process model, no reading, then the class's device type code.
  void ResetDefaults() override;

  double GetReading() const override { return reading; }
  // Stores the reading; a "value" parameter (identifier 99) takes it as a real, given.
  void SetReading(double value) override;
  // Voltmeters read the first pin's node voltage less the second's, ammeters the first pin's
  // branch current as the part holds it; the others keep their reading. A part without pins,
  // or a voltmeter with one, leaves the reading as it is.
  void UpdateReading() override;
  int GetReadingState() const override { return readingState; }
  void SetReadingState(int state) override { readingState = state; }

  std::string readingText;
  double reading = kNoReading;
  double secondValue = kNoReading;
  std::int32_t readingState = 0;

 protected:
  void ClearReading();
  // The device type code the class's reset gives; -1 leaves it.
  virtual int OwnDeviceType() const { return -1; }
};

#define SKEMORA_METER_CLASS(cls, code, tests)                                \
  class cls : public CMeterBehavior {                                        \
    SKEMORA_DECLARE_CLASS(cls)                                               \
                                                                             \
   public:                                                                   \
    cls() { deviceType = code; }                                             \
    explicit cls(const CPrimitiveBehaviorTemplate& s) : CMeterBehavior(s) {} \
    CElementInList* Clone() const override { return new cls(*this); }        \
    tests                                                                    \
                                                                             \
        protected : int                                                      \
                    OwnDeviceType() const override {                         \
      return code;                                                           \
    }                                                                        \
  };

// The voltmeter and the ammeter write "0" after their nodes (a zero-valued current or voltage
// source).
class CVoltmeterBehavior : public CMeterBehavior {
  SKEMORA_DECLARE_CLASS(CVoltmeterBehavior)

 public:
  CVoltmeterBehavior() { deviceType = 7; }
  explicit CVoltmeterBehavior(const CPrimitiveBehaviorTemplate& source) : CMeterBehavior(source) {}
  CElementInList* Clone() const override { return new CVoltmeterBehavior(*this); }
  bool IsVoltmeter() const override { return true; }
  bool IsOrdinaryDevice() const override { return true; }
  std::string WriteDeviceParams(int, bool, bool) override { return "0"; }
  void ResetDefaults() override;

  std::int32_t extraState = 0;

 protected:
  int OwnDeviceType() const override { return 7; }
};

class CAmmeterBehavior : public CMeterBehavior {
  SKEMORA_DECLARE_CLASS(CAmmeterBehavior)

 public:
  CAmmeterBehavior() { deviceType = 8; }
  explicit CAmmeterBehavior(const CPrimitiveBehaviorTemplate& source) : CMeterBehavior(source) {}
  CElementInList* Clone() const override { return new CAmmeterBehavior(*this); }
  bool IsAmmeter() const override { return true; }
  bool IsOrdinaryDevice() const override { return true; }
  std::string WriteDeviceParams(int, bool, bool) override { return "0"; }
  void ResetDefaults() override;

  std::int32_t extraState = 0;

 protected:
  int OwnDeviceType() const override { return 8; }
};

SKEMORA_METER_CLASS(
    CWattMeterBehavior, 79, bool IsWattMeter() const override { return true; })
SKEMORA_METER_CLASS(CDistometerBehavior, 74, )
SKEMORA_METER_CLASS(CFrequencyPlotterBehavior, 75, )
SKEMORA_METER_CLASS(CFuncGeneratorBehavior, 76, )
SKEMORA_METER_CLASS(CGainMeterBehavior, 77, )
SKEMORA_METER_CLASS(CSmallScopeBehavior, 78, )
SKEMORA_METER_CLASS(CPowerSupplyBehavior, 80, )
SKEMORA_METER_CLASS(CTransRecorderBehavior, 83, )

#undef SKEMORA_METER_CLASS

// The network analyzer: its port resistance terminates both ports in the deck (1G when not
// given); its setting is -1 after construction and reset.
class CNetworkAnalyzerBeh : public CMeterBehavior {
  SKEMORA_DECLARE_CLASS(CNetworkAnalyzerBeh)

 public:
  CNetworkAnalyzerBeh() { deviceType = 65; }
  explicit CNetworkAnalyzerBeh(const CPrimitiveBehaviorTemplate& source) : CMeterBehavior(source) {}
  CElementInList* Clone() const override { return new CNetworkAnalyzerBeh(*this); }
  // True while the document's network analysis drives one of its ports.
  bool HasACStimulus() const override;
  // Only the setting; the meter's reset is not run.
  void ResetDefaults() override;

  std::int32_t setting = -1;
  CValue portResistance{kTypeReal, -1};
};

class CProbeBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CProbeBehavior)

 public:
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CElementInList* Clone() const override { return new CProbeBehavior(*this); }
  bool IsProbe() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  // Its flags say what to plot; the deck holds no element of it.
  std::string WriteDeviceParams(int, bool, bool) override { return {}; }
};

// A marker: its parameters by identifier 1 isprobe, 2 isport, 3 isconnector, 4 en_ic,
// 5 en_nodeset, 6 isalias are the flags of the circuit text's "markerbehavior" list (isProbe,
// isSubcktPort, isPageConnector, enableIC, enableNodeset, isNetName).
class CMarkerBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CMarkerBehavior)

 public:
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CElementInList* Clone() const override { return new CMarkerBehavior(*this); }
  bool IsMarker() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  // Its flags name and mark the net; the deck holds no element of it.
  std::string WriteDeviceParams(int, bool, bool) override { return {}; }
  // "(MarkerBehavior " with the common text, the flags set and the two texts when given.
  std::string GetText() override;
  // The flag of the parameter of that identifier; false when the marker lacks it.
  bool ParamFlag(int id) const;

  // The initial condition and node-set value of the marker's net, as the deck writes them.
  std::string ic;
  std::string nodeSet;
  // The switches as the initial-condition queries last read them.
  std::int32_t enableIC = 0;
  std::int32_t enableNodeset = 0;
};

// The circuit text's names of the marker's flags, by parameter identifier.
struct MarkerFlag {
  int id;
  const char* name;
};
inline constexpr MarkerFlag kMarkerFlags[] = {{1, "isProbe"},         {2, "isSubcktPort"},
                                              {3, "isPageConnector"}, {4, "enableIC"},
                                              {5, "enableNodeset"},   {6, "isNetName"}};

class CDigProbeBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CDigProbeBehavior)

 public:
  using CPrimitiveBehavior::CPrimitiveBehavior;
  CElementInList* Clone() const override { return new CDigProbeBehavior(*this); }
  bool IsDigitalProbe() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

}  // namespace skemora
