#pragma once
// The models of the seven-segment displays. The older display's model (TSevenSegModel) is a
// plain digital model that redraws its part when a segment pin changes; the newer one
// (TSevenSegModelNew) is a port model that reads its eight pins "0" to "7" (segments a to g
// and the decimal point). The common-anode display (class 125) is the newer model with
// inverted segment pins. Both keep device type 90 and store the plain digital model's record.
#include <span>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/PortModels.h"

namespace skemora {

inline constexpr int kSevenSegDeviceType = 90;
inline constexpr int kSevenSegAnodeDeviceType = 91;
inline constexpr int kSevenSegClassID = 115;
inline constexpr int kSevenSegAnodeClassID = 125;

class TSevenSegModel : public CDigitalModel {
  SKEMORA_DECLARE_CLASS(TSevenSegModel)

 public:
  TSevenSegModel();
  CElementInList* Clone() const override { return new TSevenSegModel(*this); }
  bool IsSevenSegment() const override { return true; }
  // The digital model's record; device type 90 after reading.
  void Serialize(platform::Archive& ar) override;
  // The part's area redrawn in its document's view.
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TSevenSegModelNew : public TPortModel {
  SKEMORA_DECLARE_CLASS(TSevenSegModelNew)

 public:
  TSevenSegModelNew();
  CElementInList* Clone() const override { return new TSevenSegModelNew(*this); }
  bool IsSevenSegment() const override { return true; }
  bool HasInputPins() const override { return true; }
  bool DrivesPort() const override { return false; }
  bool ReadsPort() const override { return true; }
  // The plain digital model's record, nothing of the port's; device type 90 after reading.
  void Serialize(platform::Archive& ar) override;
  // Reads the pins; a change is reported after the settle and the part redrawn.
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The settled read value is reported like an output port's.
  void ReportSettledValue(CCktDoc* doc) override { ReportRead(doc, false); }
};

// The device table rows of the two displays: "SevenSeg" (115) and "SevenSegAnode" (125), the
// latter with its seven segment pins inverted.
std::span<const DigitalDeviceRow> SevenSegmentDeviceRows();

}  // namespace skemora
