#pragma once
// TFrameAmmeter: the view of an ammeter in the instrument holder. Its title bar, a bar graph
// of the current with the range at its ends, and two set-up pages: "General" with the part and
// the pin whose current is read and the graph range, "Functionality" (shown first) with the
// function, the coupling and the sample period. The part, pin, coupling, function, limits and
// period go into the ammeter when they change; the ammeter loads the frame and shows its
// readings through the InstrumentFrame calls. While the project's run is live the lists refuse
// a change. Main thread only.
#include "zantrax/instrument_views/MeterFrameBase.h"

class QComboBox;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TAmmeterInstrument;
class VisRadioGroup;

class TFrameAmmeter final : public TMeterFrameBase {
 public:
  explicit TFrameAmmeter(QWidget* parent = nullptr);
  ~TFrameAmmeter() override;

  TAmmeterInstrument* Ammeter() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override { LoadFromInstrument(MeterProject()); }
  void SelectListItem(FrameList list, std::string_view text) override;
  void ShowReading(double rangeMax, double reading) override;
  // The settings shown; part and pin are the ammeter's, which every change of a list set.
  bool ReadControls(FrameControls& controls) const override;

  // With a project and a free ammeter: the part list (every part of the project's part map but
  // the grounds) and the pins of its part, an ammeter without a part or pin bound to the first;
  // a meter part's lists are disabled. Then the range mode, the period, the function, the
  // coupling, the limits, the title and the reading.
  void LoadFromInstrument(CCircuitProject* project);

  // ---- Event handlers.
  // A new part: its first pin, its current's vector, the title.
  void CmbBxPartChange();
  // A new pin: the vector is looked up again in the next results ("to_be_determined").
  void CmbBxPinChange();
  // Focus entering either list: the project's part map rebuilt, the frame loaded again.
  void CmbBxPartEnter();
  void InputVFrameMaxAccepted();
  void InputVFrameMinAccepted();
  void ctlFunctionChange(int index);
  void ctlCouplingChange(int index);
  void LMDSpeedButtonResetClick();

  QToolButton* LMDSpeedButtonReset;
  QWidget *TabSheetGeneral, *TabSheetFunctionality;
  QComboBox *CmbBxPart, *CmbBxPin;
  QLabel *LabelAmmeterSetup, *LabelAmmeterPart, *LabelAmmeterPin;
  VisRadioGroup *ctlFunction, *ctlCoupling;
  QToolButton *LMDSpdBtnSetup, *LMDSpdBtnRange, *LMDButtonSample, *LMDSpdBtnDisplay,
      *LMDButtonCoupling;


 private:
  // The range labels in amperes.
  void ShowLimits(double max, double min) override;
  bool Ac() const;
};

extern const char* const kAmmeterPartPinHelp;
extern const char* const kAmmeterRangeHelp;
extern const char* const kAmmeterSampleHelp;
extern const char* const kAmmeterFunctionHelp;

}  // namespace zantrax
