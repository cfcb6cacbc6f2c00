#pragma once
// The digital port parts: the schematic parts through which a logic circuit meets the user and
// the host. TPort is the general port and the base of them all: the input port (TInPort), the
// output port (TOutPort) and the probe (TProbe), the bidirectional port (TBiDirect), the clock
// (TClock) and the input parts of InputParts.h. The part owns the schematic side (appearance,
// clicks, stored geometry, flags); its port model (PortModels.h) owns the value and the pins.
//
// A port is drawn with its part symbol, except a port read from an archive of file version 100
// or lower: that one keeps the built-in appearance (useSymbol 0), boxes for the name and the
// value with increment and decrement arrows (and a drive button on the bidirectional port), and
// only such a port takes clicks on its boxes (OnPortClick, called by the view). Geometry is in
// logical units relative to the part's position, on the grid of kPortGrid units.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CPart.h"
#include "skemora/CValue.h"
#include "common/fonts/FontChoice.h"
#include "skemora/PortPartAccess.h"

namespace skemora {

class CCktView;
class TClockModel;
class TModelPin;
class TPortModel;

inline constexpr int kPortGrid = 96;
inline constexpr std::string_view kCantEditPortSymbol = "can't edit custom symbol for digital port";
inline constexpr int kDigitalProbeDeviceType = 88;
// The last file version whose archives hold port rectangles in grid units.
inline constexpr int kLastGridUnitVersion = 100;

// The model codes the classes store (SetModelCode): the class IDs their models are made for.
inline constexpr int kPortModelCode = 165;
inline constexpr int kInPortModelCode = 15;
inline constexpr int kOutPortModelCode = 16;
inline constexpr int kBiDirectModelCode = 105;
inline constexpr int kClockModelCode = 7;
inline constexpr int kKeypadModelCode = 126;
inline constexpr int kToggleModelCode = 127;
inline constexpr int kDIP8ModelCode = 128;

// The text a port shows for a value of its bit count: assert low with levels shown as 1 and 0
// complements it within the bits; "?" for an unknown value; decimal below 2^32, else
// hexadecimal; with level letters one bit shows "L" or "H".
std::string FormatPortValue(std::int64_t value, int bits, bool levelLetters, bool inverted);

// The point lies in the rectangle (left and top edges in, right and bottom out).
bool PointInRect(const CRect& rect, int x, int y);

// The document's text font (the control's default without one), its height and width times 8
// and then times the scale, each truncated toward zero.
common::LogFont PortDocumentFont(const CCktDoc* doc, double scale);
// The value text's font: the document font at 1.0 for up to 4 pins, 0.9 up to 12, else 0.8.
common::LogFont PortValueFont(const CCktDoc* doc, int pinCount);
// The width of the text in the font, in logical units.
int PortTextWidth(const common::LogFont& font, const std::string& text);

class TPort : public CPart, public PortPartAccess {
  SKEMORA_DECLARE_CLASS(TPort)

 public:
  // Loading: the part base's, then ResetPortSettings.
  TPort();
  explicit TPort(CCktDoc* doc);
  // Placing: the part base's template construction, model code 165, ResetPortSettings.
  TPort(const CPartTemplate& source, CCktDoc* doc);
  // The part base's copy, then the flags and rectangles (not showLabels; strobeWidth empty).
  TPort(const TPort& other);
  TPort& operator=(const TPort&) = delete;
  ~TPort() override;

  CElementInList* Clone() const override { return new TPort(*this); }
  // After the part base's record: the port's flags, rectangles and bit count as 32-bit ints;
  // a file of version 100 or lower gives the built-in appearance and rectangles in grid units.
  void Serialize(platform::Archive& ar) override;
  // The port's own record, which follows the part base's.
  void SerializePortRecord(platform::Archive& ar);

  // The model's port test.
  bool IsPortPart() const override;
  PortPartAccess* AsPortPart() override { return this; }
  // Edit Part: the part base's, only after a click the boxes did not take (passClick).
  void EditProperties(QPainter* dc, CCktDoc* doc) override;
  // The model's own form, only while passClick.
  void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) override;
  // "can't edit custom symbol for digital port" for a port with the built-in appearance.
  void EditSymbol() override;
  // With the built-in appearance the body rectangle at the part's position; otherwise the
  // symbol's bounds.
  CRect GetSymbolBounds() const override;
  CRect GetDrawBounds() const override;

  // PortPartAccess.
  // The model drives its pins (a pin of direction 1 or 2); stored into isDriving.
  bool DrivesCircuit() const override;
  int GetInternalPinCount() const override;
  // The part's bit pins for the new width (SetBusWidth in the direction of the class's pins),
  // then the first pin's mark and the built-in boxes.
  void ResizePins(int bits) override;
  void SetNegativeMark(bool negative) override;
  bool HasValueBox() const override { return useSymbol == 0 && showBox != 0; }
  bool OffersFullPicture() const override { return false; }
  bool UsesFullPicture() const override { return !HasValueBox(); }
  void SetUseFullPicture(bool) override {}
  void RedrawValueBox(QPainter* dc, const std::string& text) override;
  void RedrawPart(QPainter* dc) override;
  // The boxes laid out again (the name or the pins may have changed), then the part redrawn.
  void Refresh() override;

  // With the symbol (useSymbol and showBox set) the part base's drawing; otherwise the
  // built-in drawing of the class. Drawing reads the model and the part, and changes neither.
  void Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) override;
  // The built-in drawing of the class (the general port has none of its own).
  virtual void DrawBuiltIn(QPainter* /*dc*/, CCktDoc* /*doc*/, int /*mode*/, int /*pass*/) {}
  // The built-in drawing is followed by the part base's pin and pad names (not the output
  // port's and the probe's).
  virtual bool EndsWithPinNames() const { return true; }
  // The boxes laid out again for the new font and the part redrawn.
  void DocumentFontChanged() override { Refresh(); }
  // The value into the value box at the part's position (nothing for the general port).
  virtual void DrawValue(QPainter* /*dc*/) {}
  // The bit width of the first external pin beside it, when the class shows it.
  virtual void DrawPinLabels(QPainter* /*dc*/, int /*mode*/, int /*pass*/) {}
  // The built-in appearance's boxes from the name, the pin count and the document font; the
  // value box's right end and the first pin keep their place when the boxes were laid out
  // before (the part moves). Run when one of them changes, never while painting.
  virtual void LayOutBoxes() {}
  bool UsesBuiltInAppearance() const override { return useSymbol == 0; }
  // The model's pins made as many as the internal pins and linked with their wires.
  void RebuildPortPins() override;
  // A port without an external pin refuses the record; otherwise the part's rebuild.
  bool RebuildFromPartRecord(const PartDefinitionRecord& record) override;
  void EnsureFirstPin() override;
  // The built-in appearance's click: the increment and decrement arrows step the value of a
  // driving port, the drive button switches the drive. notHandled when the click was not the
  // port's (outside the boxes, the part selected, a clock); changed when the value or the
  // drive changed.
  void OnPortClick(QPainter* dc, int x, int y, bool& notHandled, bool& changed, int outsideCheck,
                   CCktView* view) override;

  // The port's own operations.
  // The model pin direction of the bits a width change makes: 1, the pins drive the circuit.
  virtual int BitDirection() const { return 1; }
  virtual void SetModelCode() { modelCode = kPortModelCode; }
  // Whether the port drives its pins now.
  virtual bool IsDriving() const { return DrivesCircuit(); }
  // Every rectangle empty and the flags at their defaults.
  virtual void ResetPortSettings();
  // With the built-in appearance, each external pin one grid row below the one before.
  virtual void PlacePortPins();
  // The bidirectional port takes its direction's pins and values (keep: nothing).
  virtual void ApplyDirection(CCktDoc* /*doc*/, int /*keep*/) {}
  virtual bool IsClockPart() const;
  // The model reads pins of the circuit.
  virtual bool ReadsCircuit() const;

  // The port's model, null when the behaviour is none.
  TPortModel* Model() const;
  // The value as the port shows it: the model's port value while driving, else its read value.
  // In a probing window the port drives nothing and shows what its pins read of the run.
  std::string GetValueText() const;
  // Whether the port's value shown is the model's port value rather than what its pins read.
  bool ShowsDrivenValue() const;
  // The value of the model pins' stored levels, pin 0 bit 0; -1 when one is not 0 or 1.
  std::int64_t ReadStoredBits() const;
  // The rectangle at the part's position.
  CRect Placed(const CRect& rect) const;
  // The first external pin's assert-low mark set from inverted; run wherever either changes
  // (a read, the negative mark, new pins, the settle's refresh), never while painting.
  void MarkFirstPinInverted();
  int GetModelCode() const { return modelCode; }

  // Fields, in order.
  std::uint8_t useSymbol = 1;
  CRect valueRect;
  CRect upRect;
  CRect downRect;
  CRect nameRect;
  CRect driveRect;
  std::int32_t bitCount = 0;
  std::int32_t showBox = 1;
  CValue strobeWidth{kTypeReal, -1};
  std::int32_t inverted = 0;
  mutable std::int32_t isDriving = 0;
  std::int32_t reserved = 1;
  std::int32_t showLabels = 1;
  std::int32_t passClick = 1;
  std::int32_t modelCode = kPortModelCode;

 protected:
  // The grid spacing of the part's document (96 without one).
  int GridSpacing() const;
  // The rectangle at the part's position redrawn in the document's view.
  void InvalidatePlaced(const CRect& rect) const;
  // Every internal pin's model pin driving (output, strength 3, its wires queued) or reading
  // (input, strength 0, level -2; the read value -2), as isDriving says.
  void ApplyDriveToPins(TPortModel& model);
  // A part without internal pins gets one: its first external pin one bit wide, an internal
  // pin, a model pin named after the symbol's first pin ("out" without one) and a part pin.
  void MakeFirstPin(TPortModel& model);
  // The input layout (TInPort) with the drive button given: the boxes one grid unit further
  // right for more than 8 pins.
  void SetBoxLayout(int boundsRight, int bodyRight, const CRect& drive);
  // The boxes of the input and the bidirectional ports: the value box from nameRight, the
  // step boxes, the drive button (bidirectional) and the body, one grid unit wider for more
  // than 8 pins; the part moved so that the value box's right end stays, and the first pin
  // at the bounds' right edge.
  void LayOutDrivingBoxes(int nameRight, bool driveButton);
  // The painter's pen: black, or red for a marked part outside passes 1 and 2; the raster
  // operation of the part base. False: the part is not drawn in this pass.
  bool PreparePainter(QPainter* dc, CCktDoc* doc, int mode, int pass) const;
  // The step arrows in the placed increment and decrement boxes.
  void DrawStepArrows(QPainter* dc) const;
  // The body outline, the output lead and the two value box edges of the driving ports.
  void DrawDrivingFrame(QPainter* dc) const;
  // Text with its top-left corner at the point.
  static void DrawTextAt(QPainter* dc, const common::LogFont& font, int x, int y, const std::string& text);
  // The bits shown: the internal pins, at least the model's.
  int ShownBits() const;
  // The name's width in the document font (0 in pass 1).
  int NameWidth() const;
};

class TInPort : public TPort {
  SKEMORA_DECLARE_CLASS(TInPort)

 public:
  TInPort();
  explicit TInPort(CCktDoc* doc);
  TInPort(const CPartTemplate& source, CCktDoc* doc);
  TInPort(const TInPort& other);
  CElementInList* Clone() const override { return new TInPort(*this); }
  void SetModelCode() override { modelCode = kInPortModelCode; }
  bool IsDriving() const override { return isDriving != 0; }
  void ResetPortSettings() override {}
  void EditProperties(QPainter* dc, CCktDoc* doc) override;
  void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) override;
  void DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) override;
  void DrawPinLabels(QPainter* dc, int mode, int pass) override;
  void LayOutBoxes() override;
  // The port's rebuild, then one bus of the record's model pin count behind the first pin.
  bool RebuildFromPartRecord(const PartDefinitionRecord& record) override;

 private:
  void Layout();
};

class TOutPort : public TPort {
  SKEMORA_DECLARE_CLASS(TOutPort)

 public:
  TOutPort();
  explicit TOutPort(CCktDoc* doc);
  TOutPort(const CPartTemplate& source, CCktDoc* doc);
  TOutPort(const TOutPort& other);
  CElementInList* Clone() const override { return new TOutPort(*this); }
  void SetModelCode() override { modelCode = kOutPortModelCode; }
  bool IsDriving() const override { return false; }
  bool ReadsCircuit() const override { return true; }
  void ResetPortSettings() override {}
  void EditProperties(QPainter* dc, CCktDoc* doc) override;
  void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) override;
  void DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) override;
  // The model's read value ("Z" at strength 1, "?" at 0) in the value box.
  void DrawValue(QPainter* dc) override;
  void DrawPinLabels(QPainter* dc, int mode, int pass) override;
  // The value box 3 to 6 grid units wide by the pins, the name box after it.
  void LayOutBoxes() override;
  // The value box's width in grid units for the pin count.
  static int ValueBoxUnits(int pins);
  bool EndsWithPinNames() const override { return false; }

 protected:
  void Layout();
};

class TProbe : public TOutPort {
  SKEMORA_DECLARE_CLASS(TProbe)

 public:
  TProbe();
  explicit TProbe(CCktDoc* doc);
  TProbe(const CPartTemplate& source, CCktDoc* doc);
  TProbe(const TProbe& other);
  CElementInList* Clone() const override { return new TProbe(*this); }
  // Device type 88 after every load.
  void Serialize(platform::Archive& ar) override;

 private:
  void Layout();
};

class TBiDirect : public TOutPort {
  SKEMORA_DECLARE_CLASS(TBiDirect)

 public:
  TBiDirect();
  explicit TBiDirect(CCktDoc* doc);
  TBiDirect(const CPartTemplate& source, CCktDoc* doc);
  TBiDirect(const TBiDirect& other);
  CElementInList* Clone() const override { return new TBiDirect(*this); }
  void SetModelCode() override { modelCode = kBiDirectModelCode; }
  bool IsDriving() const override { return DrivesCircuit(); }
  bool ReadsCircuit() const override { return isDriving == 0; }
  // Named "Bi", driving, not inverted.
  void ResetPortSettings() override;
  // The value 0; driving: read value 0, strength 3; reading: strength 0, read value -1; every
  // pin takes the level and strength and its wires are queued.
  void ApplyDirection(CCktDoc* doc, int keep) override;
  void DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) override;
  // The model's port value in the value box.
  void DrawValue(QPainter* dc) override;
  void DrawPinLabels(QPainter*, int, int) override {}
  bool EndsWithPinNames() const override { return true; }
  void LayOutBoxes() override;
  // The drive button's arrow outline, pointing right when driving.
  std::vector<CPoint> DirectionArrow() const;
  // Bits both drive and read.
  int BitDirection() const override { return 2; }
  // The port's rebuild; the record's enable flag is kept, and when set the port takes one bus
  // of the record's model pin count.
  bool RebuildFromPartRecord(const PartDefinitionRecord& record) override;

  // The part-definition record's enable flag of the port's pins.
  std::uint8_t pinsEnabled = 0;

 private:
  void Layout();
};

class TClock : public TPort {
  SKEMORA_DECLARE_CLASS(TClock)

 public:
  TClock();
  explicit TClock(CCktDoc* doc);
  TClock(const CPartTemplate& source, CCktDoc* doc);
  TClock(const TClock& other);
  CElementInList* Clone() const override { return new TClock(*this); }
  void SetModelCode() override { modelCode = kClockModelCode; }
  bool IsDriving() const override { return true; }
  // The model is a port that drives; isDriving is left alone.
  bool DrivesCircuit() const override;
  bool IsClockPart() const override { return true; }
  // A clock model: the part's "Clock Properties"; else the port's.
  void EditProperties(QPainter* dc, CCktDoc* doc) override;
  // "Clock Properties" on the part: the run paused; OK takes the name (made unique), both
  // times and the subcircuit-port flag, fires ChangeDigitalSignalName for a new name and
  // restarts the clock; the run mode comes back after.
  void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) override;

  TClockModel* ClockModel() const;

 private:
  void Layout();
};

// Every port and input part class into the part-class registry by its name.
void RegisterPortParts();

}  // namespace skemora
