#pragma once
// Internal pin of a part: where the electrical model connects. It belongs to one net, carries
// the node number and name, and keeps the live values shown at the pin.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class CPart;
class CWire;

class CIntPin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CIntPin)

 public:
  static constexpr double kNoValue = -99999.0;

  CIntPin();
  // Copies currents, sign flag, extremes, run mark, node-voltage values, modelled flag, node
  // number and name, external-pin index and part; no net; count 0.
  CIntPin(const CIntPin& other);
  // Leaves the net that lists it.
  ~CIntPin() override;

  // Net reference (v >= 24) or pending net index; external-pin index; node number; dropped
  // fields of versions 24-33; part (v >= 24); node name (v >= 69, else the node number's
  // digits); modelled flag (v >= 93, else 1). A failure is reported and reading goes on. While
  // ModelContext::libraryForms is set, the library editor's record: the list index (dword), then
  // the pending net index (its pin number), the external-pin index and the node number (words).
  void Serialize(platform::Archive& ar) override;
  CElementInList* Clone() const override;
  // The library editor's flat forms carry the pin number (the pending net index) in place of
  // the list index: a word, or a decimal line.
  void ReadCompact(platform::Archive& ar) override;
  void WriteCompact(platform::Archive& ar) const override;
  void ReadIndexText(std::istream& in) override;
  void WriteIndexText(std::ostream& out) const override;

  void Reset();
  // Only the link; the old net's list is not touched.
  void SetWire(CWire* net) { net_ = net; }
  // Leaves the old net (which lists it), then links the new one.
  void MoveToWire(CWire* net);
  // The link when it names a CWire, else null.
  CWire* GetWire() const;
  CPart* GetPart() const { return part_; }
  void SetPart(CPart* part) { part_ = part; }

  void SetBranchDisplay(double valueColour, double minColour, double maxColour, double valueSize,
                        double minSize, double maxSize);
  // Latest current; negated when applySign and the reverse-sign flag are set, -99999 kept.
  double GetCurrent(bool applySign) const;
  void PushValue(double value);
  void UpdateExtremes();

  double displayValue = kNoValue;
  // The node voltage the host handed in last, and the one before it.
  double voltage = kNoValue;
  double previousVoltage = kNoValue;
  std::uint32_t lastNodeColour = 0;
  double current = kNoValue;
  double previousCurrent = kNoValue;
  std::uint8_t reverseSign = 0;
  double lastLinear = -999.0;
  double lastLog = -999.0;
  std::int16_t modelled = 0;
  std::int16_t extPinIndex = -1;
  // Set when the pin was matched to a symbol pin; symbolPinIndex is that pin's position in
  // the symbol (-1 for none). Not part of the binary record.
  std::uint8_t tiedToSymbolPin = 0;
  std::int16_t symbolPinIndex = -1;
  // Position among the behaviour's active model pins; -1 when the pin has none.
  std::int16_t modelPinOrdinal = -1;
  std::int16_t nodeNumber = -1;
  std::string nodeName;
  // The node name before the rebuild in progress (names survive rebuilds through it).
  std::string previousNodeName;
  // Set when nodeName was given by the user (a wire named by hand), not made by the rebuild.
  std::uint8_t explicitName = 0;
  std::string secondString;
  std::int32_t runMark = 0;
  std::int16_t pendingNetIndex = -1;
  std::int32_t spare = 0;
  double largestCurrent = 0.0;
  double smallestCurrent = 0.0;
  // Value colour, minimum colour, maximum colour, value size, minimum size, maximum size.
  double branchDisplay[6] = {kNoValue, 0, 0, 0, 0, 0};

 private:
  CWire* net_ = nullptr;
  CPart* part_ = nullptr;
};

}  // namespace skemora
