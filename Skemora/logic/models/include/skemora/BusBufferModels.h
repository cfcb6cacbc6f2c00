#pragma once
// Octal bus transceivers and buffers.
//   TXCeiverNI (G Dir, A1..A8 B1..B8) the 74245: G asserted (through its pin's inversion),
//              Dir 0 drives B from A and Dir 1 A from B, the other side released; a driven
//              pin that is not three-state drives 1 weakly (open-collector style).
//   TQV3Sx8    (1G 2G, 1An/1Yn and 2An/2Yn from 1 upward) the 74244's two sections: enabled
//              Y follows A strongly; disabled Y goes to 0, released when it is three-state.
//   TQV541     (G1 G2, An/Yn from 1 upward) the 74541: both active-low enables at 0 pass A to
//              Y; otherwise every Y is released at -1.
// A missing pin of the 74245 is reported once per run; the buffers take the pairs they find.
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

class TXCeiverNI : public TDevModel {
  SKEMORA_DECLARE_CLASS(TXCeiverNI)

 public:
  CElementInList* Clone() const override { return new TXCeiverNI(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TQV3Sx8 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TQV3Sx8)

 public:
  CElementInList* Clone() const override { return new TQV3Sx8(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TQV541 : public TDevModel {
  SKEMORA_DECLARE_CLASS(TQV541)

 public:
  CElementInList* Clone() const override { return new TQV541(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The rows of the three in the device table.
std::span<const DigitalDeviceRow> BusBufferDeviceRows();

}  // namespace skemora
