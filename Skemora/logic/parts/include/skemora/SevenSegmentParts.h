#pragma once
// The seven-segment display parts. The older display (TSevenSeg, a plain part) draws its
// symbol and, with useSymbol 0, the seven segments over it; the newer display (TSevenSegNew, a
// port part reading its eight pins) draws its symbol and then the segments. A segment shows
// its model pin: black when lit, the background colour when dark, grey when the pin's drive is
// neither strong nor resistive or its level unknown; an inverted pin (common anode) lights at 0.
#include <cstdint>

#include "skemora/CPart.h"
#include "skemora/PortParts.h"

namespace skemora {

class CBehavior;

// The seven segments of the display at (x, y) from the model's pins 0 to 6, lines of width 2.
void DrawSevenSegments(QPainter* dc, const CBehavior& model, int x, int y);

class TSevenSeg : public CPart {
  SKEMORA_DECLARE_CLASS(TSevenSeg)

 public:
  TSevenSeg();
  explicit TSevenSeg(CCktDoc* doc);
  TSevenSeg(const CPartTemplate& source, CCktDoc* doc);
  TSevenSeg(const TSevenSeg& other);
  CElementInList* Clone() const override { return new TSevenSeg(*this); }
  // The part base's record.
  void Serialize(platform::Archive& ar) override { CPart::Serialize(ar); }
  // The symbol; with useSymbol 0 and unmarked, the segments over it.
  void Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) override;
  // The part base's pin creation with reporting.
  void RebuildPins() { CreatePins(1); }

  std::uint8_t useSymbol = 1;
};

class TSevenSegNew : public TPort {
  SKEMORA_DECLARE_CLASS(TSevenSegNew)

 public:
  TSevenSegNew();
  explicit TSevenSegNew(CCktDoc* doc);
  TSevenSegNew(const CPartTemplate& source, CCktDoc* doc);
  TSevenSegNew(const TSevenSegNew& other) = default;
  CElementInList* Clone() const override { return new TSevenSegNew(*this); }
  bool ReadsCircuit() const override { return true; }
  bool IsPortPart() const override { return true; }
  bool IsDriving() const override { return false; }
  // The port's record; device type 90 after reading.
  void Serialize(platform::Archive& ar) override;
  // The symbol, then (unmarked) the segments.
  void Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) override;
};

// The two display classes into the part-class registry.
void RegisterSevenSegmentParts();

}  // namespace skemora
