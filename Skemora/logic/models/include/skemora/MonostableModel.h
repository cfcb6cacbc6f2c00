#pragma once
// The retriggerable monostable of the 74123 (Q Q' Clr A B): A falling while B is 1, B rising
// while A is 0, or Clr rising with A 0 and B 1 starts a pulse; Q rises after its rise delay
// and, once it is high, the model posts its own end of the pulse one pulse width later (Q' 8
// ticks after Q). A trigger during the pulse measures the pulse anew from Q's next rise;
// Clr 0 ends it at once (after Q's fall delay). The pulse width is the clocked base's fourth
// timing value ("100ns" when made), in ticks.
#include <cstdint>
#include <span>
#include <string_view>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/LogicDialogs.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

inline constexpr std::string_view kPulseWidthOutOfRange = "Pulse Width value out of range.";
inline constexpr std::string_view kFallbackPulseWidth = "50n";
inline constexpr std::string_view kMonostablePinsMissing =
    "One or more pins on 74123 are not defined.";
// Between Q's fall at the pulse's end and Q''s rise.
inline constexpr std::int64_t kComplementLagTicks = 8;

class T74123 : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(T74123)

 public:
  T74123();
  CElementInList* Clone() const override { return new T74123(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The base's; then, for Q's event while a pulse is triggered and Q is high, the model again
  // (which posts the pulse's end).
  void ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter* dc) override;
  bool HasPlainApplyEvent() const override { return false; }
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  // The pulse-width dialog (LogicDialogs) on the pulse width's text; OK sets the edited text,
  // or "50n" with "Illegal value for pulse width." when its ticks are not positive; a changed
  // width resets the model. The model's document is marked modified. Cancel changes nothing.
  void EditTriggering() override;
  // The same for a part's command: the message is the one given, the reset is on the given
  // document. Whether OK was pressed.
  bool EditPulseWidth(CCktDoc* doc, std::string_view illegal);
  // The run start time, the clocked data, the triggered flag.
  virtual void CopyMonostableData(const CDigitalModel& other);
  void CopyDeviceData(const CDigitalModel& other) override { CopyMonostableData(other); }

  // 1 from a trigger until the pulse's end has been posted.
  std::int32_t triggered = 0;
};

// The 74123's row in the device table.
std::span<const DigitalDeviceRow> MonostableDeviceRows();

}  // namespace skemora
