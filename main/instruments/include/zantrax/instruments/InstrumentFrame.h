#pragma once
// An instrument's frame in the instrument holder, as the instrument models reach it. The holder
// implements it; an instrument's m_frame (its take record's frame pointer) points at one.
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

// The lists of a meter's frame that the model selects an item of.
enum class FrameList {
  From,    // the positive node
  To,      // the negative (reference) node
  Part,    // the measured part (the wattmeter's part of the current)
  Pin,     // its pin
  Device,  // the wattmeter's device of the device set-up
};

// What the user set in a meter's frame, for the model's FrameToModel.
struct FrameControls {
  bool autoScale = true;       // the range's "Auto" button is down
  bool autoPeriod = true;      // the sample period's "Auto" check box
  int function = 0;            // the "Function" group's index, or the power button down
  bool ac = false;             // the "Coupling" group's index is not 0
  double samplePeriod = 0.001;
  double maxRange = 1.0, minRange = -1.0;
  CString from, to;  // the node lists' texts
  CString part, pin;  // the part and pin lists' texts
};

class InstrumentFrame {
 public:
  virtual ~InstrumentFrame() = default;
  // In pixels.
  virtual int Height() const = 0;
  virtual void SetHeight(int height) = 0;
  // As wide as the holder's column it sits in.
  virtual void FitParentWidth() = 0;
  // Its title label.
  virtual CString Title() const = 0;
  virtual void SetTitle(std::string_view title) = 0;
  // Takes the frame out of the holder and deletes it.
  virtual void Destroy() = 0;
  // Its instrument is going: the frame no longer refers to it.
  virtual void ForgetInstrument() = 0;

  // ---- What a meter's frame does for its model; a frame without such controls does nothing.
  // Loads every control from its instrument, its lists refilled.
  virtual void LoadFromModel() {}
  // Refills its node lists from the project and selects the instrument's nodes.
  virtual void FillNodeLists() {}
  // The list selects the item of that text; none when it has no such item.
  virtual void SelectListItem(FrameList list, std::string_view text) {
    (void)list;
    (void)text;
  }
  // Shows the reading against the display range, whose maximum is given.
  virtual void ShowReading(double rangeMax, double reading) {
    (void)rangeMax;
    (void)reading;
  }
  // What its controls hold; false when it has none to read.
  virtual bool ReadControls(FrameControls& controls) const {
    (void)controls;
    return false;
  }
  // Its probe buttons come up; the probing instrument of the project is no longer its own.
  virtual void RaiseProbeButtons() {}
};

}  // namespace zantrax
