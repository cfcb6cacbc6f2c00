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
  From2,   // the scope's channel 2 input node (From and To are channel 1's)
  To2,     // its channel 2 reference node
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
  CString from2, to2;  // the gain meter's output node lists' texts
  bool db = false;     // the gain meter's "dB" button is down
  // The intermodulation meter's graph page: its Y and X "Auto" buttons, and the spectrum
  // analyzer's radio button.
  bool autoY = false, autoX = false, spectrum = false;
};

// The oscilloscope's trigger: exactly one is in force.
enum class ScopeTriggerMode { NoTrigger, RisingEdge, FallingEdge, VoltageAbove, VoltageBelow };

// What the user set in a scope's frame, for the model's FrameToModel.
struct ScopeControls {
  int timeSource = 0, vertSource = 0;  // the automatic time-base and vertical source choices
  bool triggerAC = true;               // the trigger coupling choice is "AC"
  bool hAuto = true, vAuto = true;     // the time-base and vertical Auto buttons
  int color1 = 255, color2 = 16711680;
  bool show1 = true, show2 = false;
  bool dc1 = false, dc2 = false;  // the DC buttons
  double gain1 = 1, gain2 = 1, offset1 = 0, offset2 = 0, horzOffset1 = 0, horzOffset2 = 0;
  int widthIndex1 = 0, widthIndex2 = 0;  // the width lists' item indices
  double voltsDiv = 1, timeBaseDiv = 0.001;
  double xMin = 0, xMax = 0.01, yMin = -4, yMax = 4;  // the chart's axes
  CString cursorMode = "Time";                         // "Phase", "Time" or "Freq."
  bool yCalipers = false, xCalipers = false;
  bool yCaliperVolts = false, xCaliperTime = false;  // the Volts and Time read-out buttons
  int triggerChannel = 0;
  ScopeTriggerMode triggerMode = ScopeTriggerMode::RisingEdge;
  double trigAbove = 0, trigBelow = 0;
};

// What the user set in a source's frame: the function generator's or the power supply's.
struct SourceControls {
  CString from, to;  // the node boxes' texts (positive, negative)
  // The generator's waveform, or the supply's noise; each number as its entry holds it.
  double frequency = 1000.0;
  double amplitude = 1.0;  // the generator's peak, or the supply's peak noise voltage
  double offset = 0.0;
  // The intermodulation meter's second tone.
  double frequency2 = 0.0, amplitude2 = 0.0;
  double riseTime = 1e-9;
  // The waveform button that is down: "sin", "square" or "triangle"; empty when none is.
  CString waveform;
  // The power supply's output.
  double voltage = 15.0;
  double current = 1.0;  // rated
  int regulation = 5;    // percent
  bool regulated = true;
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

  // ---- What the source and switch frames do for their models.
  // What a source frame's controls hold; false when it has none to read.
  virtual bool ReadSourceControls(SourceControls& controls) const {
    (void)controls;
    return false;
  }
  // Its probe buttons come up; the probing instrument of the project is no longer its own.
  virtual void ReleaseProbeButtons() {}
  // The power supply's readouts: its output voltage and the currents of its two outputs.
  virtual void ShowSupplyReadings(double voltage, double positiveCurrent, double negativeCurrent) {
    (void)voltage, (void)positiveCurrent, (void)negativeCurrent;
  }
  // ---- What a frame whose instrument runs tests of its own does: a test is under way (busy
  // cursor, its wait button shown) or over.
  virtual void ShowTestRunning(bool running) { (void)running; }
  // One measured bar of a test: its height at x, added to the bars shown.
  virtual void AddMeasuredBar(double x, double height) { (void)x, (void)height; }
  // The switch frame's state group: 0 "Closed", 1 "Open"; -1 without one.
  virtual int StateIndex() const { return -1; }
  virtual void SetStateIndex(int index) { (void)index; }

  // ---- What a scope frame does for its model.
  // One sample of both channels at the simulation time, for its acquisition.
  virtual void AddScopeSample(double time, double ch1, double ch2) {
    (void)time, (void)ch1, (void)ch2;
  }
  // Its sweep starts again at the next sample.
  virtual void RestartScopeSweep() {}
  // Both chart traces lose their points.
  virtual void ClearScopeTraces() {}
  // What a scope frame's controls hold; false when it has none to read.
  virtual bool ReadScopeControls(ScopeControls& controls) const {
    (void)controls;
    return false;
  }
};

}  // namespace zantrax
