#pragma once
// The clocked device base: a device model with memory that reacts to clock edges (flip-flops,
// latches, counters, registers). It keeps the device's four timing limits with their modes,
// the times of the last clock edge, clock change and data change that the timing checks
// compare against, and the run's start time. A model detects an edge by comparing a pin's
// input level with its previous input level, which LatchInputs sets at the end of every
// evaluation (the document evaluates a model only when an input changed).
//
// Times are 64-bit ticks of 0.1 ns. After a reset the three times lie 5 us before the run's
// start, so the run's first edge violates no limit.
//
// The timing checks, called from a model's evaluation, each in these steps:
//   1. every data pin whose input level differs from its previous one marks the data changed
//      and takes the time into the last data change (a dynamic pin does not, except in
//      CheckTimingListed);
//   2. the active edge: the clock's raw level from 0 to 1, or from 1 to 0 when falling;
//   3. a clock change sooner than the pulse width after the last one: "max. clock freq. ";
//   4. an active edge sooner than the setup time after the last data change: "setup";
//   5. (CheckTimingInputs and CheckTimingListed stop here when the run was aborted)
//   6. changed data sooner than the hold time after the last clock edge: "hold";
//   7. a clock change takes the time into the last clock change.
// A violation is reported (ReportViolation) only after the run's start time; a limit of 0
// never gives one.
#include <cstdint>
#include <string>

#include "skemora/CValue.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::int64_t kTimingRestTicks = -50000;

// What a check found.
struct TimingCheck {
  bool setup = false;
  bool hold = false;
  bool maxFrequency = false;
  bool activeEdge = false;
  bool Any() const { return setup || hold || maxFrequency; }
};

class TDynDevModel : public TDevModel {
  SKEMORA_DECLARE_CLASS(TDynDevModel)

 public:
  // Modes 1, the four values "0", run start -1; modelClass 2 (0 under the library editor's
  // rules, where ResetDefaults gives 2).
  TDynDevModel();
  TDynDevModel(const TDynDevModel& other) = default;

  CElementInList* Clone() const override { return new TDynDevModel(*this); }
  void InitDefaults() override;
  // The digital model's property lines, then the given setup, hold and maximum clock
  // frequency ("setup", "hold", "maxFreq").
  std::string GetEdifProperties() const override;
  bool IsClocked() const override { return true; }
  // The run start time, the device base's data, the four values and the three modes.
  virtual void CopyClockedData(const CDigitalModel& other);
  void CopyDeviceData(const CDigitalModel& other) override { CopyClockedData(other); }
  // The device base's reset; the run starts at the document's time, the three times at rest.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  // "Edit Triggering Parameters" on the four texts; OK stores them back. The run goes on and
  // the document stays as it was.
  void EditTriggering() override;

  void SetSetupTime(const std::string& text) override { setupTime.SetText(text); }
  void SetHoldTime(const std::string& text) override { holdTime.SetText(text); }
  void SetMaxFrequency(const std::string& text) override { maxFrequency.SetText(text); }
  // The four limits in the text block after digitalDevClass: "setup", "hold", "maxFreq" and
  // "pulseWidth", read back by the same keys.
  std::string ExtraPropertyText() const override;
  bool SetTextProperty(std::string_view key, const std::string& text) override;
  // The digital model's record, then hold, maximum frequency, pulse width and setup (values).
  void Serialize(platform::Archive& ar) override;
  // The device record, then setup, hold and maximum frequency (value records) and a line x:
  // the pulse width is 2x.
  bool ReadLegacyText(std::istream& in) override;

  // Unless the run was aborted, every pin's previous input level takes its input level.
  void LatchInputs();
  // The limits in ticks: the value's ticks when its mode is 1 or 3 and it is given, else 0.
  // The pulse width is under the clock mode.
  std::int64_t GetSetupTicks() const;
  std::int64_t GetHoldTicks() const;
  std::int64_t GetPulseWidthTicks() const;
  // The maximum clock frequency with the clock mode 1, or 3 when it is given; else an empty
  // value.
  CValue GetMaxFrequency() const;

  // The data pins: the inputs (direction 0) other than the clock and the excluded pins.
  TimingCheck CheckTimingInputs(const TModelPin& clock, bool falling, std::int64_t lastEdge,
                                std::int64_t now, std::int64_t& lastDataChange,
                                std::int64_t& lastClockChange, const TModelPin* exclude1 = nullptr,
                                const TModelPin* exclude2 = nullptr,
                                const TModelPin* exclude3 = nullptr);
  // The data pins: the pins at the indexes first..last other than the clock; the active edge
  // is the falling one. Gives whether any check found a violation, and the edge.
  TimingCheck CheckTimingRange(const TModelPin& clock, int first, int last, std::int64_t lastEdge,
                               std::int64_t now, std::int64_t& lastDataChange,
                               std::int64_t& lastClockChange);
  // The data pins: the listed ones (null matches nothing); each changed one takes the time.
  TimingCheck CheckTimingListed(const TModelPin& clock, bool falling, std::int64_t lastEdge,
                                std::int64_t now, std::int64_t& lastDataChange,
                                std::int64_t& lastClockChange, const TModelPin* data1,
                                const TModelPin* data2 = nullptr, const TModelPin* data3 = nullptr);
  // The data pins: every pin but the clock.
  TimingCheck CheckTimingAll(const TModelPin& clock, bool falling, std::int64_t lastEdge,
                             std::int64_t now, std::int64_t& lastDataChange,
                             std::int64_t& lastClockChange);

  // 1 or 3: the check is on.
  std::int32_t setupMode = 1;
  std::int32_t holdMode = 1;
  std::int32_t clockMode = 1;
  std::int64_t lastClockEdge = kTimingRestTicks;
  std::int64_t lastDataChange = kTimingRestTicks;
  std::int64_t lastClockChange = kTimingRestTicks;
  std::int64_t runStartTime = -1;
  CValue setupTime{"0", kTypeReal, -1};
  CValue holdTime{"0", kTypeReal, -1};
  CValue maxFrequency{"0", kTypeReal, -1};
  CValue pulseWidth{"0", kTypeReal, -1};

 protected:
  // The seven electrical values, then HoldTime, MaxFreq, PulseWidthD2, SetupTime.
  std::vector<StoredProperty> StoredProperties() override;
  // Set Outputs to Conflict Value after Violation: a violation found makes the outputs -1.
  bool ConflictAfter(const TimingCheck& check) const;
  // The document's time (0 without a document).
  std::int64_t Now(const CCktDoc* doc) const;

 private:
  enum class DataPins { kInputs, kRange, kListed, kAll };
  TimingCheck Check(const TModelPin& clock, bool falling, std::int64_t lastEdge, std::int64_t now,
                    std::int64_t& lastData, std::int64_t& lastClock, DataPins which,
                    const TModelPin* const* listed, int first, int last);
};

}  // namespace skemora
