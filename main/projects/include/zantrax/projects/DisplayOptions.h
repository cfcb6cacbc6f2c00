#pragma once
// The project's live-display options as the display-options panel and the display-options
// dialog show them: flags as ticks, codes and range choices as item indices, scale texts as
// texts. A range choice is item 0 for the circuit-wide range, 1 for the meter's own, 2 for
// the fixed value of its text.
#include "zantrax/core/CString.h"

namespace zantrax {

struct DisplayOptionControls {
  bool showVoltage = false, showVoltageText = false, voltageLog = false, voltCenterZero = false;
  int voltCoupling = 0, voltFunction = 0, maxVoltageChoice = 1, minVoltageChoice = 1;
  CString voltMax, voltMin;
  bool showCurrent = false, showCurrentText = false, currentColorLog = false,
       currentSizeLog = false;
  int ampCoupling = 0, ampFunction = 0, maxCurrentChoice = 1, minCurrentChoice = 1;
  CString currentMax, currentMin;
  bool showPower = false, showPowerText = false;
  int powerFunction = 0, maxPowerChoice = 1, minPowerChoice = 1;
  CString powerMax, powerMin;
  bool digitalText = false, digitalGraphics = false;
  int digitalUpdatePeriod = 1;  // 0 every state transition, 1 at update intervals
  bool showMeterText = false;
  double samplePeriod = 0.0;      // seconds
  bool autoSamplePeriod = false;  // the panel only
};

// The main window's display-options panel. Its "Auto" box is loaded on its own: a project's
// activation loads every other control and leaves the box as it is.
class DisplayOptionsPanel {
 public:
  virtual ~DisplayOptionsPanel() = default;
  virtual DisplayOptionControls Controls() const = 0;
  // Every control but "Auto" (autoSamplePeriod is not looked at).
  virtual void SetControls(const DisplayOptionControls& controls) = 0;
  virtual void SetAutoSamplePeriod(bool on) { (void)on; }
  // The period the project works out for itself while "Auto" is on (seconds).
  virtual void ShowSamplePeriod(double seconds) { (void)seconds; }
};

// The item a pair of range flags shows, and the flags an item sets.
inline int RangeChoiceItem(bool global, bool local) { return global ? 0 : local ? 1 : 2; }
inline void TakeRangeChoice(int item, bool& global, bool& local) {
  global = item == 0;
  local = item == 1;
}

}  // namespace zantrax
