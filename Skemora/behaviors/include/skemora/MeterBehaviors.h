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

// What the "Marker Properties" dialog (578) shows and hands back.
struct MarkerEdit {
  std::string partTitle;
  // The reading in engineering form; not shown.
  std::string reading;
  bool isProbe = false;
  bool enableIC = false;
  std::string ic;
  bool enableNodeset = false;
  std::string nodeSet;
  bool isSubcktPort = false;
  bool isPageConnector = false;
  bool isNetName = false;
};

// What the "Digital Probe Properties" dialog (3151) shows and hands back.
struct DigitalProbeEdit {
  std::string partTitle;
  bool useAsPort = false;
};

// The marker and digital probe editors; the control installs its Qt forms, tests a double.
class MarkerDialogs {
 public:
  virtual ~MarkerDialogs() = default;
  // True on OK; the dialog has checked the part title (MarkerNameError).
  virtual bool EditMarkerProperties(MarkerEdit& edit) = 0;
  virtual bool EditDigitalProbeProperties(DigitalProbeEdit& edit) = 0;
};

// The message that refuses a marker name, checked in this order: a blank, a semicolon, a
// colon, a parenthesis, a brace, one of "+-*/", "0", the empty name; empty when the name will
// do.
std::string MarkerNameError(const std::string& name);

// The analog probe: which quantities of its part are shown. Writes no device.
class CProbeBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CProbeBehavior)

 public:
  // The flags start clear.
  CProbeBehavior() = default;
  explicit CProbeBehavior(const CPrimitiveBehaviorTemplate& source) : CPrimitiveBehavior(source) {}
  // The primitive copy and the seven flags; vname stays empty.
  CProbeBehavior(const CProbeBehavior& other);
  CElementInList* Clone() const override { return new CProbeBehavior(*this); }
  bool IsProbe() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  std::string WriteDeviceParams(int, bool, bool) override { return {}; }
  // No process model, every flag clear.
  void ResetDefaults() override;
  int SetDefaultPinClasses() override;
  // "(ProbeBehavior ", the flags set (isMag before isDb), then vname when there is one.
  std::string GetText() override;

  std::string vname;
  std::uint8_t isVoltage = 0;
  std::uint8_t isCurrent = 0;
  std::uint8_t isPower = 0;
  std::uint8_t isDb = 0;
  std::uint8_t isMag = 0;
  std::uint8_t isPhase = 0;
  std::uint8_t isPhaseDeg = 0;
};

// The circuit text's names of the probe's flags, in the order they are written.
struct ProbeFlagName {
  const char* name;
  std::uint8_t CProbeBehavior::*flag;
};
inline constexpr ProbeFlagName kProbeFlags[] = {{"isVoltage", &CProbeBehavior::isVoltage},
                                                {"isCurrent", &CProbeBehavior::isCurrent},
                                                {"isPower", &CProbeBehavior::isPower},
                                                {"isMag", &CProbeBehavior::isMag},
                                                {"isDb", &CProbeBehavior::isDb},
                                                {"isPhase", &CProbeBehavior::isPhase},
                                                {"isPhaseDeg", &CProbeBehavior::isPhaseDeg}};

// A marker names the node its pin touches; markers of one name are joined. Its six flags
// mirror its parameters by identifier: 1 isprobe, 2 isport, 3 isconnector, 4 en_ic,
// 5 en_nodeset, 6 isalias; the parameter of identifier 99 ("value") carries the reading.
class CMarkerBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CMarkerBehavior)

 public:
  CMarkerBehavior() { ResetDefaults(); }
  explicit CMarkerBehavior(const CPrimitiveBehaviorTemplate& source) : CPrimitiveBehavior(source) {
    ResetDefaults();
  }
  // Every marker field but the name and the spare text.
  CMarkerBehavior(const CMarkerBehavior& other);
  CElementInList* Clone() const override { return new CMarkerBehavior(*this); }
  bool IsMarker() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  std::string WriteDeviceParams(int, bool, bool) override { return {}; }
  // No process model; texts empty, isNetName the only flag set, no reading. The name stays.
  void ResetDefaults() override;
  // Every model pin of class 0, neither analog nor digital.
  int SetDefaultPinClasses() override;
  bool IsPortLike() const override { return isSubcktPort != 0; }
  // A marker flagged as a port is a pin of the circuit made into a subcircuit.
  bool IsSubcktPort() const override { return isSubcktPort != 0; }
  // Parameter 6, which isNetName takes; false, the flag left, when the marker has no such
  // value.
  bool IsNetMarker() const override;
  // A marker whose wires are all digital is digital.
  bool IsDigital() const override { return IsAllDigitalPins(); }
  // 97 for a page connector (its text still says MARKER), else 43.
  int GetDeviceType() const override { return isPageConnector ? 97 : 43; }
  // The settable values and, after them, the reading's value of identifier 99.
  void RebuildValues() override;
  // "(MarkerBehavior ", the flags set, the name, then ic, nodeSet and vname when not empty.
  std::string GetText() override;
  // "Marker Properties" (MarkerDialogs): OK sets the flags and their parameters, fires
  // NotifyNewPartName (also without a change), renames the part and marks the wires dirty.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // The base restore, then the flags from the restored parameters by keyword.
  using CPrimitiveBehavior::RestoreDB;
  bool RestoreDB(std::int64_t ownerID, bool positioned) override;
  // The base settings, then the six flags read again from their parameters.
  void SetParamValue(int id, const CValue& value);
  void SetParamValue(std::string_view paramName, const std::string& text) override;

  double GetReading() const override { return reading; }
  // Also the value of identifier 99, as a real.
  void SetReading(double value) override;
  // The node voltage of the part's first pin; nothing without pins.
  void UpdateReading() override;
  int GetReadingState() const override { return readingState; }
  void SetReadingState(int state) override { readingState = state; }

  // True when a wire is found on the pins and every one is digital (analog).
  bool IsAllDigitalPins() const;
  bool IsAllAnalogPins() const;
  // A marker never drives a digital wire: level -2, strength 0.
  void GetLogicContribution(std::int16_t& level, std::int16_t& strength) const {
    level = -2;
    strength = 0;
  }
  std::int64_t GetLogicBusValue(std::int16_t* strongest = nullptr) const override;

  // The flag of the parameter of that identifier; false when the marker lacks it.
  bool ParamFlag(int id) const;
  // The flags into parameters 6, 1, 2, 3, 4, 5; and back from them.
  void WriteFlagsToParams();
  void ReadFlagsFromParams();
  // Stored: the primitive record, enableIC, enableNodeset, isSubcktPort and isProbe (dwords),
  // then name, ic, nodeSet and vname. Read: the primitive record; from file version 15 the four
  // dwords and four texts, from 21 to 68 two more dwords, the second giving the name in
  // decimal; then isNetName is 1 unless the marker only holds an initial condition (neither
  // port nor probe, ic or nodeset enabled), and the flags go into their parameters.
  void Serialize(platform::Archive& ar) override;

  std::string vname;
  std::int32_t isProbe = 0;
  std::string ic;
  std::string nodeSet;
  std::int32_t enableNodeset = 0;
  std::int32_t enableIC = 0;
  std::string name;
  std::int32_t isSubcktPort = 0;
  std::uint8_t isPageConnector = 0;
  std::uint8_t isNetName = 1;
  std::string spareText;
  double reading = kNoReading;
  std::int32_t readingState = 0;
};

// Watches a digital signal; may be a port of a digital subcircuit. Written as a
// "(PrimitiveBehavior " block; a cleared port flag as "(prop useAsPort 0)".
class CDigProbeBehavior : public CPrimitiveBehavior {
  SKEMORA_DECLARE_CLASS(CDigProbeBehavior)

 public:
  // The port flag starts set, without a reading.
  CDigProbeBehavior() = default;
  explicit CDigProbeBehavior(const CPrimitiveBehaviorTemplate& source)
      : CPrimitiveBehavior(source) {}
  // The process model, port flag, isProbe, ic and nodeSet, reading and reading state.
  CDigProbeBehavior(const CDigProbeBehavior& other);
  CElementInList* Clone() const override { return new CDigProbeBehavior(*this); }
  bool IsDigitalProbe() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
  std::string WriteDeviceParams(int, bool, bool) override { return {}; }
  bool IsPortLike() const override { return useAsPort != 0; }
  void ResetDefaults() override;
  // Every model pin of class 2 (digital).
  int SetDefaultPinClasses() override;
  std::string GetText() override;
  // "Digital Probe Properties": the part's name and the port flag; a changed name fires
  // NotifyNewPartName.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;

  double GetReading() const override { return reading; }
  void SetReading(double value) override { reading = value; }
  void UpdateReading() override;
  int GetReadingState() const override { return readingState; }
  void SetReadingState(int state) override { readingState = state; }
  std::int64_t GetLogicBusValue(std::int16_t* strongest = nullptr) const override;
  // Both ways: the primitive record (stored as if the device had no record, so its pins keep
  // their order), the port flag (a word), isProbe, ic, nodeSet, isSubcktPort and the
  // connector and net-name flags as one dword (connector in the low byte, net name in the
  // next).
  void Serialize(platform::Archive& ar) override;

  std::int32_t isProbe = 0;
  std::string ic;
  std::string nodeSet;
  double reading = kNoReading;
  std::int32_t readingState = 0;
  std::int16_t useAsPort = 1;
  // Carried by the record; no operation of the probe reads them.
  std::int32_t isSubcktPort = 0;
  std::uint8_t isPageConnector = 0;
  std::uint8_t isNetName = 1;
};

// The value of the pins' wires as a binary number (pin i's level times 2 to the i); all ones
// without pins or when a wire holds no level (-2) or a conflict (-1). strongest takes the
// largest strength of the wires, 0 without any.
std::int64_t LogicBusValueOf(const CBehavior& behavior, std::int16_t* strongest);

}  // namespace skemora
