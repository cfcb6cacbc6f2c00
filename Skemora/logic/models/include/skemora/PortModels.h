#pragma once
// The digital port models: where a value enters or leaves the logic circuit as a number. An
// input port drives its pins with the bits of the value the user set, an output port reads its
// pins' wires and shows their value, a bidirectional port does either (isInput), and the general
// port reads or drives by its pins' directions. Pin 0 carries bit 0.
//
// A port has 1 to 63 bits: values are 64-bit signed with -1 for unknown, so masks and
// complements are computed unsigned. The models reach their part through PortPartAccess.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/PartLiveValues.h"
#include "skemora/TDevModel.h"

namespace skemora {

class CPrimitiveModel;
class PortPartAccess;

inline constexpr int kPortDeviceType = 96;
inline constexpr int kInPortDeviceType = 86;
inline constexpr int kOutPortDeviceType = 87;
inline constexpr int kBiDirectDeviceType = 89;
inline constexpr int kMaxPortBits = 63;
inline constexpr std::string_view kDigitalSourceModel = "digital_source";

// 2^bits - 1 for 1 to 63 bits (bits outside taken as the nearest).
std::uint64_t PortMask(int bits);
// The bit count a form's "# of Bits" gives: above 63 is 63, 0 is 1.
int ClampPortBits(unsigned bits);

class TPortModel : public TDevModel {
  SKEMORA_DECLARE_CLASS(TPortModel)

 public:
  TPortModel();
  TPortModel(const TPortModel& other);
  // Leaves the document's settled reports.
  ~TPortModel() override;
  CElementInList* Clone() const override { return new TPortModel(*this); }

  bool IsPortModel() const override { return true; }
  bool IsPortLike() const override { return true; }
  // Ports write no EDIF cell and no instance line; a subcircuit's port no instance element.
  void WriteEdifCell(std::string&) const override {}
  void WriteEdifInstance(std::string&) const override {}
  std::string GetEdifInstanceText(std::string_view prefix) const override {
    return useAsSubcircuitPort ? std::string() : TDevModel::GetEdifInstanceText(prefix);
  }
  // A general port drives when a pin drives and reads when a pin reads.
  bool DrivesPort() const override { return HasOutputPins(); }
  bool ReadsPort() const override { return HasInputPins(); }
  // A pin of direction 1 or 2; of direction 0 or 2.
  virtual bool HasOutputPins() const;
  bool HasInputPins() const override;

  std::int64_t GetPortValue() const override { return DrivesPort() ? portValue : readValue; }
  std::int64_t GetAppliedValue() const override { return portValue; }
  std::int32_t GetPortStrength() const override { return readStrength; }
  bool IsPortInverted() const override { return isNegative != 0; }
  // A port event: the port value and every pin from it.
  void SetPinsFromValue(std::int64_t value) override;
  // The current levels of the pins from index last down to first take the value's bits (only
  // the current levels change); of a value wider than the pins only the low bits count.
  void SetPinsFromValue(std::int64_t value, int first, int last);
  // Current strength of the pins from index from up to, not including, to.
  void SetPinsStrength(std::int32_t strength, int from, int to);
  // The model's own pins made up to (or cut down to) count, each new one of the port's
  // direction; the part's pins are its own business (PortPartAccess::ResizePins).
  void SetPortPinCount(int count);
  int GetPortPinCount() const;
  // The value of the pins' stored levels, pin 0 bit 0; -1 when one is not 0 or 1.
  std::int64_t StoredValue() const;

  // Reads the pins, fires InsertDigitalPortChange and shows the value (general port).
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // "(DigitalPortModel " block of the circuit text; the port value when one was set.
  std::string GetText() override;
  // The block's own keys ("isnegative", "isinput", "format": "hexadecimal" 2, "decimal" 1, any
  // other text 0; "portvalue": a whole number, no wider than the pins), then the digital
  // model's.
  bool SetTextProperty(std::string_view key, const std::string& text) override;
  // The digital model's record, then useAsSubcircuitPort (a word, version above 40),
  // auxPortFlag (a word, above 102) and the port value (from version 162 64 bits, from 106 its
  // low 32 bits, sign-extended).
  void Serialize(platform::Archive& ar) override;
  // The deck's model reference of a driving port: " " and its "digital_source" process model's
  // name (restored from the parts database, else made here), whose card the deck writes from
  // the document's models.
  virtual std::string GetSourceModelText();
  // The name of the source model of a port part so named.
  static std::string SourceModelName(const std::string& partName) { return partName + "_model"; }
  // The name, and the source model named after the old one takes the new one (settled against
  // the document's models), so a renamed part's deck and circuit text name it after the part.
  void SetRefName(const std::string& text) override;
  std::string WriteDeviceParams(int titleOption, bool evaluate, bool report) override;
  // Ports estimate no power and load nothing.
  void EstimatePower(double&, double&, double&, std::int64_t) const override {}
  void SumInputLoads(const TModelPin&, double&, double&) const override {}
  void GetPinCurrents(const TModelPin&, double&, double&) const override {}
  bool CheckFanOut() override { return false; }
  void CopyDeviceData(const CDigitalModel& other) override;

  // The value as the port shows it: "?" for an unknown value, complemented within the bit count
  // when assert low, "L"/"H" for one bit when the document shows level letters, else decimal
  // or (format 2) hexadecimal.
  std::string ValueText(std::int64_t value, const CCktDoc* doc) const;
  // "Z" for strength 1, "?" for strength 0, else ValueText.
  std::string ShownText(std::int64_t value, std::int32_t strength, const CCktDoc* doc) const;
  // What a part's "[value]" field shows of this port; in a probing window what its pins read.
  PortValue GetShownPortValue() const;
  // The part's port side, null without a port part.
  PortPartAccess* PortPart() const;
  // The port's name: its part's, else its own reference name.
  std::string PortName() const;

  // Fields after the digital model's, in order.
  std::int64_t readValue = -1;
  std::int64_t portValue = -1;
  std::int32_t readStrength = 0;
  std::uint8_t useAsSubcircuitPort = 0;
  std::uint8_t auxPortFlag = 1;
  std::int32_t isNegative = 0;
  std::int32_t isInput = 1;
  // 1 decimal, 2 hexadecimal, any other binary.
  std::int32_t format = 1;

 private:
  CCktDoc* reportQueuedIn_ = nullptr;  // never copied

 public:

  // The read value and strength last told the host after a settled time (-3 and -1: none).
  std::int64_t reportedValue = -3;
  std::int32_t reportedStrength = -1;

  // The run paused for a form, and put back after it (timer 3 re-armed) while still paused.
  static int PauseRun(CCktDoc* doc);
  static void ResumeRun(CCktDoc* doc, int mode);

  // Reads the pins' value and strength; true when either changed.
  bool ReadPins();

 protected:
  // The settled read value told the host when it moved since the last time: name, bits 16-31,
  // bits 0-15, assert low, the read strength and forced.
  void ReportRead(CCktDoc* doc, bool forced);
  // Into the document's settled reports.
  void QueueReport(CCktDoc* doc);
  // The driving side (input port, bidirectional port reading in): pins whose current level
  // differs from their stored or input level are committed and their wires queued.
  void DrivePins(CCktDoc* doc, int count);
  // The process model "digital_source" made or restored and handed to the document.
  CPrimitiveModel* EnsureSourceModel();
  // The form's name given to the part (and the model); ChangeDigitalSignalName when it changed
  // other than in letter case.
  void Rename(CCktDoc* doc, const std::string& oldName, const std::string& newName);
  // InsertDigitalPortChange of the value: name, bits 16-31, bits 0-15, assert low, strength,
  // forced.
  void FirePortChange(CCktDoc* doc, const std::string& name, std::int64_t value,
                      std::int32_t strength, bool forced) const;
  // The input port's form (640) and its value rule; bidirectional adds its own marks.
  bool EditAsInputPort(CCktDoc* doc, bool hexWhenNotDecimal, bool bidirectional);
  // The output port's form (3049).
  bool EditAsOutputPort(CCktDoc* doc, bool hexWhenNotDecimal, bool bidirectional);
};

class TInPortModel : public TPortModel {
  SKEMORA_DECLARE_CLASS(TInPortModel)

 public:
  TInPortModel();
  CElementInList* Clone() const override { return new TInPortModel(*this); }
  // The port model's record; whatever the file holds, the model then has device type 86
  // and every pin an output.
  void Serialize(platform::Archive& ar) override;
  bool HasOutputPins() const override { return true; }
  bool DrivesPort() const override { return true; }
  bool ReadsPort() const override { return false; }
  CPrimitiveModel* GetProcessModel() const override { return processModel; }
  std::string GetSourceModelText() override;
  void EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) override;
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
};

class TOutPortModel : public TPortModel {
  SKEMORA_DECLARE_CLASS(TOutPortModel)

 public:
  TOutPortModel();
  CElementInList* Clone() const override { return new TOutPortModel(*this); }
  // The port model's record; whatever the file holds, the model then has device type 87.
  void Serialize(platform::Archive& ar) override;
  bool HasInputPins() const override { return true; }
  bool DrivesPort() const override { return false; }
  bool ReadsPort() const override { return true; }
  CPrimitiveModel* GetProcessModel() const override { return nullptr; }
  void EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) override;
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The settled read value: name, bits 16-31, bits 0-15, assert low, read strength, 0.
  void ReportSettledValue(CCktDoc* doc) override { ReportRead(doc, false); }
};

class TBiDirectModel : public TPortModel {
  SKEMORA_DECLARE_CLASS(TBiDirectModel)

 public:
  TBiDirectModel();
  CElementInList* Clone() const override { return new TBiDirectModel(*this); }
  // The port model's record; whatever the file holds, the model then has device type 89.
  void Serialize(platform::Archive& ar) override;
  bool DrivesPort() const override { return isInput != 0; }
  bool ReadsPort() const override { return isInput == 0; }
  CPrimitiveModel* GetProcessModel() const override { return nullptr; }
  void EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) override;
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  // While reading.
  void ReportSettledValue(CCktDoc* doc) override;
};

// The port devices of the device table, each with the one pin "port": input 15, output 16,
// signal probe 97, bidirectional 105, clock 7 and the general port 165.
std::span<const DigitalDeviceRow> PortDeviceRows();

// Parts().portValue: a port model's shown value, none for any other behaviour.
std::optional<PortValue> LivePortValue(const CBehavior& behavior);

}  // namespace skemora
