#pragma once
// The input parts: a toggle switch (TToggle), a hexadecimal keypad of 16 keys driving four data
// pins (TKeypadPort), the keypad that also pulses a fifth pin, the strobe, at every key press
// (TKeypadPortNew) and an eight-switch DIP switch (TDIP8). Each is a port part whose model is an
// input device model (InputDeviceModels.h). With the built-in appearance (a port read from an
// archive of file version 100 or lower) they take clicks on their switches and keys; cells are
// one grid spacing of the circuit wide and high.
#include <string_view>

#include "skemora/PortParts.h"

namespace skemora {

inline constexpr std::string_view kStrobeTimeExceeded = "Maximum time exceeded.";
inline constexpr std::string_view kDefaultStrobeWidth = "50n";

// The shared click frame of the input parts: outside the click area, or on a selected part,
// the click is not handled; changed when the model's port value moved.
class TInputPart : public TPort {
 public:
  using TPort::TPort;
  bool IsDriving() const override { return true; }
  void EditProperties(QPainter* dc, CCktDoc*) override { EditModelProperties(dc, 0); }
  void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) override {
    CPart::EditModelProperties(dc, keepRunStopped);
  }
  void OnPortClick(QPainter* dc, int x, int y, bool& notHandled, bool& changed, int outsideCheck,
                   CCktView* view) override;

  // The built-in click area, part-relative.
  virtual CRect ClickArea() const = 0;

 protected:
  // The click inside the area of the unselected part, the point in logical units.
  virtual void ClickInside(TPortModel& model, int x, int y, bool& changed) = 0;
  // Run after every click, handled or not.
  virtual void AfterClick(TPortModel&) {}
  // The model code, bounds, body, isDriving and (for the keypads and the toggle) the input
  // port's boxes.
  void Layout(int boundsBottom, int bodyBottom, bool inputBoxes);
  // The keypads' drawing: vertical grid lines ending gridEnd above the bottom, horizontal ones
  // at rows 1 to lastRow, leads at rows firstLead to firstLead + leads - 1.
  void DrawKeypad(QPainter* dc, CCktDoc* doc, int gridEnd, int lastRow, int firstLead, int leads);
};

class TToggle : public TInputPart {
  SKEMORA_DECLARE_CLASS(TToggle)

 public:
  TToggle();
  explicit TToggle(CCktDoc* doc);
  TToggle(const CPartTemplate& source, CCktDoc* doc);
  TToggle(const TToggle& other);
  CElementInList* Clone() const override { return new TToggle(*this); }
  void SetModelCode() override { modelCode = kToggleModelCode; }
  CRect ClickArea() const override { return CRect{0, kPortGrid, 2 * kPortGrid, 2 * kPortGrid}; }
  // The name, the switch's frame, its lead and the lever: to the right end at value 1.
  void DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) override;

 protected:
  // Pin 0 flips its current level and keeps the old one stored: the model commits it.
  void ClickInside(TPortModel& model, int x, int y, bool& changed) override;
};

class TKeypadPort : public TInputPart {
  SKEMORA_DECLARE_CLASS(TKeypadPort)

 public:
  TKeypadPort();
  explicit TKeypadPort(CCktDoc* doc);
  TKeypadPort(const CPartTemplate& source, CCktDoc* doc);
  TKeypadPort(const TKeypadPort& other);
  CElementInList* Clone() const override { return new TKeypadPort(*this); }
  void SetModelCode() override { modelCode = kKeypadModelCode; }
  void ResetPortSettings() override {}
  CRect ClickArea() const override {
    return CRect{0, kPortGrid, 4 * kPortGrid, 5 * kPortGrid};
  }
  // The key under the point: column + 4 * row of the area's cells, complemented within four
  // bits for an assert-low keypad whose levels show as 1 and 0.
  int KeyAt(int x, int y) const;
  // The 16 keys in four rows under the name, the key of the value filled black with a white
  // digit, and the output leads.
  void DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) override;

 protected:
  void ClickInside(TPortModel& model, int x, int y, bool& changed) override;
};

class TKeypadPortNew : public TKeypadPort {
  SKEMORA_DECLARE_CLASS(TKeypadPortNew)

 public:
  TKeypadPortNew();
  explicit TKeypadPortNew(CCktDoc* doc);
  TKeypadPortNew(const CPartTemplate& source, CCktDoc* doc);
  TKeypadPortNew(const TKeypadPortNew& other);
  CElementInList* Clone() const override { return new TKeypadPortNew(*this); }
  // The port's record, then strobeWidth.
  void Serialize(platform::Archive& ar) override;
  // The keypad with its grid one row longer and five leads, the strobe's last.
  void DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) override;

 protected:
  // The key into the data pins and a strobe pulse of strobeWidth on the fifth pin, posted as
  // its two changes; a model of fewer than five pins takes the key in the pins it has.
  void ClickInside(TPortModel& model, int x, int y, bool& changed) override;

 private:
  void Layout();
};

class TDIP8 : public TInputPart {
  SKEMORA_DECLARE_CLASS(TDIP8)

 public:
  TDIP8();
  explicit TDIP8(CCktDoc* doc);
  TDIP8(const CPartTemplate& source, CCktDoc* doc);
  TDIP8(const TDIP8& other);
  CElementInList* Clone() const override { return new TDIP8(*this); }
  void SetModelCode() override { modelCode = kDIP8ModelCode; }
  CRect ClickArea() const override {
    return CRect{0, kPortGrid, 4 * kPortGrid, 10 * kPortGrid};
  }
  // The switch under the point's height, 0 to 7.
  int SwitchAt(int y) const;
  // A slot per pin with its knob at the left for a pin at 1, at the right for 0, and leads.
  void DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) override;

 protected:
  void ClickInside(TPortModel& model, int x, int y, bool& changed) override;
  // Every internal pin's model pin drives (or reads) as isDriving says.
  void AfterClick(TPortModel& model) override { ApplyDriveToPins(model); }
};

}  // namespace skemora
