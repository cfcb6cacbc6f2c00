#pragma once
// A digital model pin: the model pin of a digital device model (its model is CBehPin::owner)
// with its logic state in the control's logic simulator, its drive flags, its propagation
// delays, a forced (defect) value and an initial value.
//
// Levels: 1, 0, -1 unknown, -2 undriven. Strengths: 0 none, 1 high impedance, 2 resistive,
// 3 strong. In the forced and initial values the level is a byte: 255 unknown, 254 undriven.
// Times are ticks of 1e-10 s. The input level and strength (the wire's value at the pin, as
// last distributed to it) are CBehPin::logicLevel and logicStrength; the three-state and
// open-collector marks and the direction are CBehPin's too.
//
// How a pin moves through a step: the model's evaluation writes the output level and
// strength; committing copies them into the stored pair and schedules an event with the pin's
// delay (scheduledTime); applying the event copies its level and strength into the current
// pair; the wire resolves from the current pairs of its logic pins and distributes into each
// pin's input pair; clocked models keep the input level of their previous evaluation.
//
// Text block (GetModelPinText), read back by the circuit text reader ("digitalmodelpin"):
//   (DigitalModelPin (prop name "A") (prop ordinal 0) (prop symbolPin "1")(prop groupClass 0)
//   (prop bitNumber -1) (prop pinclass 2) (prop direction 0)(prop fallMax "0")...
//   (prop customFallTime "10e-9")(prop direction 0) (prop isDynamic 0) (prop isTriState 0)
//   (prop isOpenCollector 0) (prop isInverted 0)(prop delayCat 1)(prop forcedLevel 254)
//   (prop forcedStrength 0) (prop forcedGiven 0))\n
// on one line, with " (prop active 1)" after the symbol pin, " (prop isBeginPair 1)" and
// " (prop isEndPair 1)" after the group class when set, and (prop wire "N1") and
// (prop subwire "S1") before the close when the pin is linked to a wire or has a sub-wire.
//
// The delay choice (GetRiseDelay, GetFallDelay) and the pin's [DigitalModelPins] row
// (WriteToRecord, ReadFromRecord) are implemented by the logic library (Skemora/logic), which
// reaches the model's part and the parts database; a program that calls them links it.
#include <cstdint>
#include <istream>
#include <string>

#include "skemora/CBehPin.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CValue.h"
#include "skemora/CWireValue.h"
#include "skemora/DigitalPinDelays.h"
#include "skemora/LogicObjectMemory.h"

namespace common {
class CDigModelPinSet;
}  // namespace common

namespace skemora {

using common::CDigModelPinSet;

// The fields a digital model pin adds to the model pin, at their built values. Kept apart so
// that a copy takes every one of them.
struct TModelPinFields {
  // What the pin drives now, what it last committed, what the model just computed.
  std::int32_t currentLevel = -1;
  std::int32_t currentStrength = 1;
  std::int32_t storedLevel = -1;
  std::int32_t storedStrength = 1;
  std::int32_t outputLevel = -1;
  std::int32_t outputStrength = 1;
  // The input level at the model's previous evaluation (clocked models).
  std::int32_t previousInputLevel = -1;
  // Time of the pin's last scheduled change; -1 none.
  std::int64_t scheduledTime = -1;
  std::int32_t forcedGiven = 0;
  std::int32_t isInverted = 0;
  // Where the document's event list keeps the pin's pending events (CLogicEventList).
  mutable LogicEventLink eventLink;
  // The delay choice below in ticks as the run last scheduled by it (see GetScheduleDelays).
  mutable ScheduleDelayCache scheduleDelays;
  // Digital subcircuits: the enclosing subcircuit's net the pin joins and, for a port pin of a
  // subcircuit model, the inner net the port joins; their numbers, -1 none.
  std::string netName;
  std::string subNetName;
  std::int32_t netIndex = -1;
  std::int32_t subNetIndex = -1;
  // The defect value that overrides the pin's drive while the model's defects are on; level
  // 254 (undriven), strength 0, not given.
  std::uint8_t forcedLevel = 254;
  std::uint8_t forcedStrength = 0;
  // The pin's own initial condition, used at reset when the model overrides the document's.
  CWireValue initialValue{254, 0, false};
  // Minimum, typical and maximum rise and fall delays ("0"), the pin's own times for the custom
  // category ("10e-9") and the delay category: delays.selection is the pin's delayCat (0
  // minimum, 1 typical, 2 maximum, 3 custom).
  DigitalPinDelays delays = BuiltDelays();
  // Kept and written; the custom category reads delays.riseTime and fallTime.
  CValue customRiseTime{"10e-9", kTypeReal, -1};
  CValue customFallTime{"10e-9", kTypeReal, -1};
  // The model reads and writes the pin through logic inversion.
  // A clock (edge) input.
  std::int32_t isDynamic = 0;

  static DigitalPinDelays BuiltDelays();
};

class TModelPin : public CBehPin, public TModelPinFields {
  SKEMORA_DECLARE_CLASS(TModelPin)
  // Pins lie beside their models in the logic objects' memory.
  SKEMORA_LOGIC_OBJECT_MEMORY

 public:
  // The model pin's defaults (direction 3) but not active, input level -1 and strength 1, and
  // the fields above at their built values.
  TModelPin();
  // The model pin's copy (on no wire) with every field above and the input level and strength.
  TModelPin(const TModelPin& other);

  CElementInList* Clone() const override { return new TModelPin(*this); }

  // The other pin's data, every field above, its input level and strength and its drive
  // flags; the pin keeps its own model, part and wires.
  using CElementInList::CopyFrom;
  void CopyFrom(const TModelPin& other);

  // Stored level := level; returns it.
  std::int32_t SetStoredState(std::int32_t level) { return storedLevel = level; }

  // True when the pin has a model and that model is no marker.
  bool IsLogicPin() const override;

  // Delays in ticks. The document decides the category (and, for the custom one, gives its
  // own custom times, 0 when not given) when its use-circuit-delays flag is set or the model
  // does not override the default delays; otherwise the pin's category and times apply. The
  // document is the model's, else that of the model's part; with neither, the pin decides.
  std::int64_t GetRiseDelay() const;
  std::int64_t GetFallDelay() const;
  // Both, as a scheduled change takes them: worked out once per cache generation (a run reset
  // or restart, a changed delay option, a model whose pins changed move it) and kept between.
  void GetScheduleDelays(std::int64_t& rise, std::int64_t& fall) const;

  // The pin's port element of an EDIF instance element, each line ending with the netlist
  // line separator S: "(port <name>" (MakeEdifString), "(Direction In)" for direction 0,
  // "(Direction Out)" and each given delay as "(property tplhmax  <text>)" ... for direction 1,
  // the set flags ("(property inverted)", dynamic, triState, openCollector), a given initial
  // value as "(property IC  <level, strength>)", and ") ".
  std::string GetEdifPortText() const;

  // The text block above; also the pin's block in its model's common text.
  std::string GetModelPinText() const;
  std::string GetText() const override { return GetModelPinText(); }

  // Archive record, gated by the file version V: the model pin's, the six delays (values),
  // riseTime and fallTime (V > 42), direction, the four flags (V > 25); delayCat, fallTime and
  // riseTime in the embedded value form, the initial value, the wire and the model as object
  // references (V > 33); the sub-wire and legacyWord2 (V > 41); the forced value as words
  // (V > 55); the current level and strength as words (V > 101); the custom times (V > 103).
  // The model a pin names must be one read before it. A failure shows "exception in
  // TModelPin::Serialize" once, sets the load error flag and is passed on; the pin keeps what
  // it read. Stored at the write version.
  void Serialize(platform::Archive& ar) override;
  // The pin's entry of the legacy data file: riseMax and fallMax, riseTyp and fallTyp, riseMin
  // and fallMin (value records), a direction line, the name line and a "%d%s" line whose
  // number is the ordinal. The direction read is kept. Throws when the text does not read.
  void ReadLegacyText(std::istream& in);
  // The library editor's reading of the same entry (implemented in Skemora/logic): the six
  // delays take only the numbers of their records (their texts and given flags stay), the line
  // after them is read and not used, the name is a counted text, the "%d%s" line gives the
  // ordinal, and the direction becomes 1 (output). Throws when the text does not read.
  void ReadLibraryLegacyText(std::istream& in);

  // The [DigitalModelPins] row: [modelName] the model's name, [PinName] the name, [number] the
  // ordinal, [Direction], the four flags, [tplhmin]/[tplhtyp]/[tplhmax] the rise and
  // [tphlmin]/[tphltyp]/[tphlmax] the fall delays (the texts when given, else empty).
  // Writing fills the row the set is adding or editing (a new one when it is doing neither)
  // and updates it; database errors are passed on. Reading takes the fields from the current
  // row, the name also as symbol pin and [ID] as the record number (id). Under the library
  // editor's rules (BehaviorsContext::libraryEditorRules; implemented in Skemora/logic) the
  // number is written as its low 16 bits, a delay column's "-1" reads as not given ("x") and
  // the symbol pin is left as it was.
  void WriteToRecord(const std::string& modelName, CDigModelPinSet& record) const;
  void ReadFromRecord(const CDigModelPinSet& record);
};

// Asks the memory, ahead of use, for what a step reads of a digital model pin that drives, on
// top of PrefetchLogicFields: its wire list, its event link and its cached delays.
inline void PrefetchDriveFields(const TModelPin* pin) {
  __builtin_prefetch(&pin->wires);
  __builtin_prefetch(&pin->eventLink);
  __builtin_prefetch(&pin->scheduleDelays.generation);
}

}  // namespace skemora
