#pragma once
// A model pin: one terminal of a behaviour's simulation model, the node a SPICE device,
// subcircuit or code model connects to. It carries its name and the symbol pin it maps to,
// its class (1 analog, 2 digital, 0 not said), ordering data from the parts database, the
// pin's device defects, and the wires of the schematic it is on.
//
// Declared here for the wiring code; implemented by the behaviour library (Skemora/behaviors).
//
// Wires: a wire that takes the pin lists it in its model-pin list and the pin lists the wire in
// `wires` (CWire::AddModelPin). A destroyed pin leaves every wire that still lists it, and a
// destroyed wire leaves its pins; after destruction a pin's name reads "FFFF", the mark other
// code takes for a dead pin.
//
// Text block (inside the owning behaviour's block):
//   " (modelpin(prop name \"A\") (prop ordinal 0) (prop symbolPin \"IN\") (prop active 1)"
//   "(prop groupClass 0)(prop bitNumber -1) (prop pinclass 0) (prop direction 3))\n"
// " (prop active 1)" only when active, " (prop isBeginPair 1)" and " (prop isEndPair 1)" after
// the group class only when set; the defects, id, num and parentID are not written.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"

namespace common {
struct PinsFields;
}

namespace skemora {

class CBehavior;
class CMiniPartPin;
class CPart;
class CWire;

class CBehPin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CBehPin)

 public:
  // Empty names; id, num, bit number and legacy word -1; ordinal, parent id, group and class 0;
  // active; direction 3 (unspecified); no wires, no owner, no defects.
  CBehPin();
  // As the default pin, with name and symbol pin both the name.
  CBehPin(std::string pinName, std::int32_t pinNum, std::int32_t pinParentID,
          std::int32_t pinOrdinal);
  // As the default pin, with a name, a symbol pin name and the active flag.
  explicit CBehPin(std::string pinName, std::string pinSymbolPin = {}, std::int16_t isActive = 1);
  // Every data field, the owner included; the copy is on no wire, its legacy words are -1.
  CBehPin(const CBehPin& other);
  // Leaves its wires (see above) and marks itself dead.
  ~CBehPin() override;

  CElementInList* Clone() const override { return new CBehPin(*this); }
  bool IsModelPin() const override { return true; }

  // Legacy record (no element base), gated by the file version V: active (word), id, name, num,
  // ordinal, parentID; symbolPin (V > 14); legacy word (V >= 30); group class (V >= 50); pin
  // class and direction (words, V > 50); the four defect flags (words) and the fixed voltage
  // (V > 55); the pair flags (words, V > 57); the bit number (word, V > 70). Below version 130
  // a stored direction is one more than today's, 0 meaning not said. A failure shows
  // "exception in TModelPin::Serialize" once, sets the load error flag and is passed on.
  // Stored at the write version.
  void Serialize(platform::Archive& ar) override;
  // The library editor's record (Serialize while ModelContext::libraryForms is set), by the
  // read version V: active (word), id, name, num, ordinal, parentID, symbolPin (V > 14), group
  // class (word, V > 49), pin class and direction (words, V > 50; older pins are inputs of
  // class 0), the pair flags (words, V > 56; non-zero is set). Written with every field.
  // After reading, id is -1. Archive errors are passed on.
  void SerializeLibraryRecord(platform::Archive& ar);

  // The block of the text form (see above).
  virtual std::string GetText() const;
  // The pin with its owner and its wires, indented by level.
  virtual std::string GetListing(int level) const;
  // The data fields and the linked wire of another pin; not its wire list.
  virtual void CopyValuesFrom(const CBehPin& other);

  bool IsDigital() const { return pinClass == 2; }
  bool IsAnalog() const { return pinClass == 1; }
  // Whether a wire's logic value resolution and distribution take the pin: only a digital model
  // pin (TModelPin) with a model that is no marker; never a plain model pin.
  virtual bool IsLogicPin() const { return false; }

  // The first wire of the list; null when there is none.
  CWire* GetWire() const;
  bool HasWire(const CWire* w) const;
  // Adds the wire to the list unless it is there.
  void AddWire(CWire* w);
  // Takes the wire off the list; clears the linked wire when it is that wire.
  void RemoveWire(CWire* w);
  // Exactly one wire: a pin already on it stays as it is, else its old links go and it is
  // listed both ways; null takes it off every wire.
  void SetWire(CWire* w);
  // On the wire by its list or by its single link.
  bool IsLinkedTo(const CWire* w) const { return w && (wire == w || HasWire(w)); }
  // Leaves the model-pin list of every listed wire that still holds it; then the list is empty.
  void DisconnectWires();

  // The part pin of the part for this model pin: the first whose model pin number is this
  // pin's ordinal, else the first whose model pin name is this pin's name in any letter case
  // (that part pin then takes the ordinal as its number). The found part pin's list index
  // becomes its position. Null without an owner or a part, or when none matches.
  CMiniPartPin* FindPartPin(CPart* forPart) const;
  int GetPartPinIndex(CPart* forPart) const;
  // True when the names (in any letter case), ordinal, active flag, group, direction, class,
  // defects or fixed voltage differ.
  bool Differs(const CBehPin& other) const;

  // From the current record of a Pins set. "A;IN" gives name A and symbol pin IN and clears
  // noAlias; a name without ";" is both names and sets it. Stored direction 0 is 3 (not said),
  // any other is one less.
  void SetFromPinsRecord(const common::PinsFields& record, int& noAlias);
  // The inverse, into a record: name "A;IN"; direction 3 stored as 0, others one more.
  void StoreToPinsRecord(common::PinsFields& record) const;

  // Appends first, then second.
  static void AppendPair(std::vector<CBehPin*>& list, CBehPin* first, CBehPin* second);

  // The device defects as the defects dialog sets them, in order: open (high impedance),
  // grounded, fixed voltage, shorted with the device's other shorted pins.
  enum Defect { kDefectOpen, kDefectGrounded, kDefectFixedVoltage, kDefectShorted, kDefectCount };

  std::int32_t spare = 0;
  std::uint8_t defectFlags[kDefectCount] = {0, 0, 0, 0};
  std::uint8_t extraFlag = 0;
  std::uint8_t spareFlag = 0;
  double fixedVoltage = 0.0;
  std::int32_t legacyWord = -1;
  std::int32_t legacyWord2 = -1;
  // Bit within a bus-like group; -1 when none.
  std::int16_t bitNumber = -1;
  // The Pins record id (the position when read from a legacy file); -1 when none.
  std::int32_t id = -1;
  std::int32_t stored = 0;
  std::string name;
  std::int32_t ordinal = 0;
  std::int32_t parentID = 0;
  std::int32_t num = -1;
  std::int16_t active = 1;
  std::int16_t groupClass = 0;
  std::uint8_t isBeginPair = 0;
  std::uint8_t isEndPair = 0;
  // The symbol pin this model pin is drawn at (its alias); "name:bit" for a bus bit.
  std::string symbolPin;

  // What the parts and the digital models add.
  std::uint8_t isTriState = 0;
  // Set by the pin-order repair; no text form.
  std::int32_t positionNumber = 0;
  // Set by the deck for port parts: 1 first of the part's model pins, 2 last, 3 the only one;
  // 0 when never set.
  std::int16_t positionMark = 0;
  CPart* part = nullptr;  // part of the owning behaviour, not owned
  // Position in the part's first internal-pin list; -1 when not bound to an internal pin.
  std::int16_t intPinIndex = -1;

  // What every step of a logic run reads, last and together, so that they share their cache
  // lines with the run fields a digital model pin adds right after them (TModelPinFields).
  CWire* wire = nullptr;      // the linked wire, not owned
  std::vector<CWire*> wires;  // every wire the pin is on, not owned
  // A port pin of a digital subcircuit model: the subcircuit's inner wire the port joins (not
  // owned, never copied). The logic run reads and queues it before the pin's own wire.
  CWire* subWire = nullptr;
  // 1 analog, 2 digital, 0 not said.
  std::int16_t pinClass = 0;
  std::uint8_t isOpenCollector = 0;
  // From the owner on, what resolving and distributing a wire reads of each of its pins, with
  // the levels a digital model pin keeps right after them: in one 64-byte line of a pin in the
  // logic objects' memory (LogicObjectMemory.h), whose objects start on a line.
  CBehavior* owner = nullptr;  // not owned
  // Set by a digital model whose pins' drive and input are the pins' plain level pairs (see
  // CDigitalModel::HasPlainLogicPins): a wire then reads and writes them without asking the
  // model. It counts only while it is still the pin's owner; never copied.
  const CBehavior* plainLogicOwner = nullptr;
  // 0 in, 1 out, 2 in-out, 3 not said.
  std::int32_t direction = 3;
  // The logic value stored at the pin by its wire: level -2..1, strength 0..4.
  std::int16_t logicLevel = -2;
  std::int16_t logicStrength = 0;
};

// Asks the memory, ahead of use, for what a logic run step reads of every model pin it passes:
// the fields from the owner to the end of the pin and the levels a digital model pin keeps
// right after them.
inline void PrefetchLogicFields(const CBehPin* pin) {
  __builtin_prefetch(&pin->owner);
  __builtin_prefetch(&pin->logicStrength + 1);
}

}  // namespace skemora
