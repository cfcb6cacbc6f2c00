#pragma once
// The input device models behind the input parts: TKeypadModel for both keypads, TToggleModel
// for the toggle switch and TDIP8Model for the DIP switch. Each holds the value the user set,
// drives its pins from the start of a run, commits the levels that clicks put on its pins when
// it is evaluated, and takes a value (in hexadecimal, up to its limit) and a name in its form.
#include <cstdint>
#include <string_view>

#include "skemora/PortModels.h"

namespace skemora {

inline constexpr int kKeypadDeviceType = 92;
inline constexpr int kToggleDeviceType = 93;
inline constexpr int kDIP8DeviceType = 94;
inline constexpr std::string_view kKeypadLimitMessage = "Max value is 15 (F)";
inline constexpr std::string_view kToggleLimitMessage = "Max value is 1";
inline constexpr std::string_view kDIP8LimitMessage = "Max value is 255 (FF)";

class TInputDeviceModel : public TPortModel {
 public:
  bool HasOutputPins() const override { return true; }
  bool DrivesPort() const override { return true; }
  bool ReadsPort() const override { return false; }
  CPrimitiveModel* GetProcessModel() const override { return nullptr; }
  // With noQueue (the run's evaluate flag) evaluates; else value 0, strength 3, every pin an
  // output at the rest level (1 when assert low) and strength 3, its wires queued.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  // Commits the pins whose level differs from their stored or input level and redraws the part;
  // a part of another document (a subcircuit's) is only drawn, in its own view.
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) override;

  virtual std::int64_t ValueLimit() const = 0;
  virtual std::string_view LimitMessage() const = 0;

 protected:
  // The pins the evaluation commits: every one here.
  virtual int CommittedPinCount() const { return GetPortPinCount(); }
  // The form run on the value's hexadecimal text; true on OK.
  virtual bool RunForm(std::string& name, std::string& value, bool& subcircuitPort) = 0;
  // The name the form starts with.
  virtual std::string FormName() const { return refname; }
  virtual bool PausesRun() const { return false; }
  virtual bool SetsInputLevel() const { return false; }
  // The value follows the committed levels (the toggle, whose click only moves its pin).
  virtual bool ValueFollowsPins() const { return false; }
};

class TKeypadModel : public TInputDeviceModel {
  SKEMORA_DECLARE_CLASS(TKeypadModel)

 public:
  TKeypadModel();
  CElementInList* Clone() const override { return new TKeypadModel(*this); }
  // The port model's record, then the device type again.
  void Serialize(platform::Archive& ar) override;
  std::int64_t ValueLimit() const override { return 15; }
  std::string_view LimitMessage() const override { return kKeypadLimitMessage; }
  // As every driving port: its own "digital_source" model.
  std::string GetSourceModelText() override { return TPortModel::GetSourceModelText(); }

 protected:
  bool RunForm(std::string& name, std::string& value, bool& subcircuitPort) override;
  std::string FormName() const override { return PortName(); }
};

class TToggleModel : public TInputDeviceModel {
  SKEMORA_DECLARE_CLASS(TToggleModel)

 public:
  TToggleModel();
  CElementInList* Clone() const override { return new TToggleModel(*this); }
  // The port model's record, then the device type again.
  void Serialize(platform::Archive& ar) override;
  std::int64_t ValueLimit() const override { return 1; }
  std::string_view LimitMessage() const override { return kToggleLimitMessage; }

 protected:
  bool RunForm(std::string& name, std::string& value, bool& subcircuitPort) override;
  bool PausesRun() const override { return true; }
  bool SetsInputLevel() const override { return true; }
  bool ValueFollowsPins() const override { return true; }
  // Evaluated at the schedule restart, which commits the level its click put on its pin.
  bool HasInputPins() const override { return true; }
};

class TDIP8Model : public TInputDeviceModel {
  SKEMORA_DECLARE_CLASS(TDIP8Model)

 public:
  TDIP8Model();
  CElementInList* Clone() const override { return new TDIP8Model(*this); }
  // The port model's record, then the device type again.
  void Serialize(platform::Archive& ar) override;
  std::int64_t ValueLimit() const override { return 255; }
  std::string_view LimitMessage() const override { return kDIP8LimitMessage; }

 protected:
  bool RunForm(std::string& name, std::string& value, bool& subcircuitPort) override;
  // Only the pins the part has internal pins for.
  int CommittedPinCount() const override;
};

}  // namespace skemora
