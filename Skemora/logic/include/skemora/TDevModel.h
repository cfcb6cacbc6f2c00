#pragma once
// The base of the built-in device models (gates, decoders, arithmetic, memories, ports, the
// 74xx families): a digital model of kind 1 with the operations by which a model reads its
// inputs and drives its outputs. Each device overrides Evaluate, which reads its pins, sets
// the output level and strength of each output pin and ends with UpdateOutputs.
//
// Levels are 1, 0, -1 unknown, -2 undriven; an inverted pin is read and written through
// LogicNot. In every pin list read or written as a number the first pin is bit 0.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CDigitalModel.h"

namespace skemora {

class TModelPin;

// The pins a model evaluates by, one for each name of its list, in the list's order.
struct NamedPins {
  // Null for a name the model has no pin of.
  std::vector<TModelPin*> pins;
  // Every name has its pin.
  bool complete = false;

  TModelPin* operator[](std::size_t i) const { return pins[i]; }
  std::span<TModelPin* const> Slice(std::size_t first, std::size_t count) const {
    return std::span<TModelPin* const>(pins).subspan(first, count);
  }
};

class TDevModel : public CDigitalModel {
  SKEMORA_DECLARE_CLASS(TDevModel)

 public:
  // The digital model's built values, model kind 1 (0 under the library editor's rules, where
  // ResetDefaults gives 1).
  TDevModel();
  TDevModel(const TDevModel& other) = default;

  CElementInList* Clone() const override { return new TDevModel(*this); }
  // Its run-time class: "TDevModel", "TAnd", ...
  std::string GetModelClassName() const override { return GetRuntimeClass().name; }
  using CDigitalModel::CopyFrom;
  CBehavior* CopyFrom(const CBehavior& other) override;
  void InitDefaults() override;
  // CopyModelData; devices with data of their own add it.
  virtual void CopyDeviceData(const CDigitalModel& other) { CopyModelData(other); }
  // The timing limits' texts of a clocked device; ignored here.
  virtual void SetSetupTime(const std::string& /*text*/) {}
  virtual void SetHoldTime(const std::string& /*text*/) {}
  virtual void SetMaxFrequency(const std::string& /*text*/) {}
  // The legacy data file's device record: the digital model's part, the pin count and the
  // pin-table size (a count above the size is refused before a pin is made), each pin's flag
  // line and, when it is 0 or more, its entry; CapIn, CPD, staticI, Iil, Iih, Iol and Ioh as
  // value records, devID, auxValue; the pins take the device table's names.
  bool ReadLegacyText(std::istream& in) override;

  // The class's default record in the parts database: the SimModels row of internal type 54
  // whose [digital Class] is the class ID. Its name ("" when there is none or nothing is
  // connected); database failures pass on.
  static std::string FindClassDefaultRecord(std::int32_t classID);
  // From the default record of the model's class: its pins (RestoreDigitalPins; with
  // replacePins the model's pins give way to the record's when it has any), its values
  // (RestoreModelProperties, nothing without a record). RestoreClassDefaults is
  // RestoreClassParameters under the name of the clocked and combinational forms.
  virtual void RestoreClassPins(bool replacePins);
  virtual void RestoreClassParameters();
  virtual void RestoreClassDefaults() { RestoreClassParameters(); }
  // The library editor's digital model editor, when a new model is given a class: the pins
  // (kept when no record has any) and the values of the class's default record.
  void RestoreClassPins() override { RestoreClassPins(false); }
  void RestoreClassProperties() override { RestoreClassParameters(); }

  // The pin's input level, through LogicNot when the pin is inverted.
  static std::int32_t ReadInput(const TModelPin& pin);
  // ReadInput of the pin of that name (any letter case, else its symbol pin); -1 when there is
  // none.
  std::int32_t ReadInputByName(std::string_view name) const;
  // Output level (through LogicNot when the pin is inverted) and output strength.
  static void SetOutput(TModelPin& pin, std::int32_t level, std::int32_t strength);
  static void SetOutputLevel(TModelPin& pin, std::int32_t level);
  // Over the pins that are no outputs, the raw input levels (no inversion) that are 1, 0 and
  // anything else.
  void CountInputLevels(int& ones, int& zeros, int& others) const;
  // The value onto the pins' outputs, first pin bit 0, strength 3: -1 makes every pin -1, any
  // other negative value writes nothing, a value of 2^n or more every pin 1.
  static void WriteBus(std::int64_t value, std::span<TModelPin* const> pins);
  // Sum of current level * 2^k (64-bit); -1 when a pin is unknown or there is none.
  static std::int64_t ReadBusCurrent(std::span<TModelPin* const> pins);
  // Commits each output whose output pair differs from its stored pair (the forced value while
  // defects are on) and schedules its change.
  void UpdateOutputs(CCktDoc* doc);
  // CDigitalModel::Reset; the missing-pin report may be shown again. A device that resets on
  // its own terms and reports missing pins calls this one.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;

 protected:
  // The seven electrical values: CPD, IIH, IIL, IOH, IOL, StaticI, CapIn.
  std::vector<StoredProperty> StoredProperties() override;
  // The digital model pins of the names (FindModelPin: any letter case, else the symbol pin),
  // found at the first call and kept until the pin list changes or is renamed
  // (InvalidatePins). The names are a table that outlives the model: its address keys what
  // was found.
  const NamedPins& FindModelPins(std::span<const std::string_view> names) const;
  // Shows the text of a missing pin once: at the first call after a reset or a change of the
  // pins, and not again until the next. A run stepped every millisecond would otherwise show
  // a box after every box.
  void ReportMissingPins(std::string_view text);

 private:
  // What was found and reported; a copy starts empty and finds its own pins.
  struct PinCache {
    struct Entry {
      const std::string_view* names = nullptr;
      std::size_t count = 0;
      NamedPins found;
    };
    PinCache() = default;
    PinCache(const PinCache&) {}
    PinCache& operator=(const PinCache&) {
      entries.clear();
      missingReported = false;
      return *this;
    }
    std::deque<Entry> entries;
    std::uint32_t lookups = 0;
    bool missingReported = false;
    std::uint32_t reportedAt = 0;
  };
  mutable PinCache pinCache_;
};

// Each pin's input level refreshed from its sub-wire's level, else its wire's (neither: kept),
// then the sum of input level * 2^k (64-bit); -1 when a level is -1 or there is no pin.
std::int64_t PinsToWordValue(std::span<TModelPin* const> pins);

}  // namespace skemora
