#pragma once
// The clock source's model: a one-pin port model that drives a square wave of a period and a
// pulse width (the high time) into the circuit while the control's logic run goes on, and
// reports every edge to the host. Its two times are the first two entries of its parameter
// list ("100n" and "50n" as built).
//
// Pin 0 is the clock pin. An edge is a pin event of the pin (kind 0): the document hands it to
// ApplyEvent, which drives the new level and schedules the next edge, high for the pulse width
// and low for the rest of the period. Times are 64-bit ticks of 0.1 ns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "skemora/LogicDialogs.h"
#include "skemora/PortModels.h"

namespace skemora {

inline constexpr int kClockDeviceType = 85;
inline constexpr int kClockClassID = 7;
inline constexpr std::string_view kClockParameterDescription = "CLOCK";
inline constexpr std::string_view kDefaultClockPeriod = "100n";
inline constexpr std::string_view kDefaultClockPulseWidth = "50n";
inline constexpr std::string_view kIllegalPeriod = "Illegal value for period.";
inline constexpr std::string_view kClockTimeExceeded = "Maximum time exceeded";

class TClockModel : public TPortModel {
  SKEMORA_DECLARE_CLASS(TClockModel)

 public:
  TClockModel();
  TClockModel(const TClockModel& other);
  ~TClockModel() override;
  CElementInList* Clone() const override { return new TClockModel(*this); }
  // The port model's record, whose first two values are the period and the pulse width (two
  // more times of files below 72 dropped); device type 85 after every read.
  void Serialize(platform::Archive& ar) override;

  bool HasOutputPins() const override { return true; }
  bool IsClock() const override { return true; }
  // Only the given period and pulse width ("period", "pulseWidth").
  std::string GetEdifProperties() const override {
    std::string out;
    AppendEdifProperty(out, "period", *period);
    AppendEdifProperty(out, "pulseWidth", *pulseWidth);
    return out;
  }
  CPrimitiveModel* GetProcessModel() const override { return processModel; }

  // Number texts into the two times (the circuit text's "period" and "pulseWidth").
  void SetPeriodText(std::string_view text);
  void SetPulseWidthText(std::string_view text);
  // Points the parameter description at "CLOCK"; true.
  bool SetUpDeviceType(int deviceType);
  const std::string& GetParameterDescription() const { return parameterDescription; }

  // Pin 0 low and strong, its first change due at the document time.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  // Starts the next edge unless one is pending within a period.
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // A due edge of pin 0: the new level driven, the next edge scheduled and posted, the host
  // told. Illegal times take their defaults first.
  void ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter* dc) override;
  bool HasPlainApplyEvent() const override { return false; }
  // After the part's form: the edge rescheduled when it is due or lies more than a period
  // ahead, then posted and reported.
  void Restart(CCktDoc* doc);
  // Every pin whose stored pair differs from its output pair takes it and is posted.
  void PostChangedPins(CCktDoc* doc);

  // "Clock Properties" on the model: OK stores the times (illegal ones take their defaults),
  // resets the clock when either changed and gives the part the form's name.
  void EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) override;
  // The deck's model reference: the "digital_source" process model named after the part, its
  // first parameter "0 0", then the period with 1, then the pulse width with 0, a line each.
  std::string GetSourceModelText() override;

  // A pulse width of the period or more: "Illegal value for pulse width." and half the period.
  // True when it had to be mended.
  bool MendPulseWidth();
  // Times of 0 or less ticks (1 s and more count so): their message and default.
  void MendTimes();
  std::int64_t PeriodTicks() const { return period->GetTicks(); }
  std::int64_t PulseWidthTicks() const { return pulseWidth->GetTicks(); }

  std::unique_ptr<CValue> period;
  std::unique_ptr<CValue> pulseWidth;
  std::string parameterDescription{kClockParameterDescription};

 private:
  TModelPin* ClockPin() const { return GetLogicPin(0); }
  // The pin's next change at the document time plus the phase's length for level v.
  void ScheduleNext(TModelPin& pin, std::int32_t v, const CCktDoc* doc) const;
  void Post(TModelPin& pin, std::int32_t level, std::int32_t strength, CCktDoc* doc) const;
  void Report(const TModelPin& pin, CCktDoc* doc) const;
  void AppendTimes();
};

}  // namespace skemora
