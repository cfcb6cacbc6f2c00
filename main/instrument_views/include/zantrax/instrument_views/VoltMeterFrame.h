#pragma once
// TFrameVoltMeter: the view of a voltmeter in the instrument holder. Its title bar, a bar graph
// of the reading with the range at its ends, and two set-up pages: "General" with the two node
// lists, their probe buttons and the graph range; "Functionality" with the coupling, the
// function and the sample period. Every handler writes into the voltmeter at once; the model
// loads the frame and shows its readings through the InstrumentFrame calls. While the
// project's run is live the node lists refuse a change. Main thread only.
#include "zantrax/instrument_views/MeterFrameBase.h"

class QComboBox;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TVoltmeterInstrument;
class VisRadioGroup;

class TFrameVoltMeter final : public TMeterFrameBase {
 public:
  explicit TFrameVoltMeter(QWidget* parent = nullptr);
  ~TFrameVoltMeter() override;

  // The voltmeter shown; null when the frame has none.
  TVoltmeterInstrument* Voltmeter() const;

  // ---- InstrumentFrame.
  // Loads every control from the voltmeter of its own project.
  void LoadFromModel() override { LoadFromModel(MeterProject()); }
  // "0" and then every other node of the project's node list, in its order, in both lists;
  // each selects its node.
  void FillNodeLists() override;
  void SelectListItem(FrameList list, std::string_view text) override;
  // The bar and the labels against the range (rangeMax and the voltmeter's range minimum in
  // Auto, the manual limits otherwise).
  void ShowReading(double rangeMax, double reading) override;
  // The settings shown; the nodes are the voltmeter's, which every change of a list set at
  // once, so that a list refilled without its node never moves the meter at the next run.
  bool ReadControls(FrameControls& controls) const override;
  // Both probe buttons up; the voltmeter no longer takes the schematic's probe.
  void ReleaseProbeButtons() override;

  // Node lists (shown with a project, hidden for a voltmeter part), probe buttons (disabled
  // for a voltmeter part), range mode and entries, sample period, function and coupling, the
  // reading, and the title.
  void LoadFromModel(CCircuitProject* project);

  // ---- Event handlers.
  void CmbBxFromChange();
  void CmbBxToChange();
  // An accepted range limit is the voltmeter's, then it shows its reading against it.
  void InputVFrameMaxAccepted();
  void InputVFrameMinAccepted();
  void LMDRadioGroupDisplayChange(int index);
  void LMDRadioGroupFunctionChange(int index);
  // Down: every instrument's probe buttons come up, this one goes down again, the schematic
  // takes its signal probe, the voltmeter becomes the project's probing instrument for its
  // positive (1) or reference (2) terminal and the main window's tool buttons come up. Up: the
  // schematic's select tool, no terminal.
  void SpeedButtonProbePosClick() { ProbeClick(SpeedButtonProbePos, 1); }
  void SpeedButtonProbeRefClick() { ProbeClick(SpeedButtonProbeRef, 2); }
  void ButtonResetClick();

  QToolButton* ButtonReset;
  QWidget *TabSheetGeneral, *TabSheetFunctionality;
  QComboBox *CmbBxFrom, *CmbBxTo;
  QLabel *LabelVmFrom, *LabelVmTo, *LabelVmPlus, *LabelVmMinus;
  QToolButton *SpeedButtonProbePos, *SpeedButtonProbeRef;
  QToolButton *LMDSpdBtnFromTo, *LMDSpdBtnRange, *LMDButtonCoupling, *LMDButtonFunction,
      *LMDButtonSample;
  VisRadioGroup *LMDRadioGroupDisplay, *LMDRadioGroupFunction;


 protected:
  // The title click loads the frame for the active project.
  void LabelTitleClick() override { LoadFromModel(ActiveProject()); }

 private:
  void ProbeClick(QToolButton* button, int terminal);
  // The node chosen in the list, unless the run refuses it.
  void NodeChange(QComboBox* box, bool positive);
  // The range labels as the reading shows them: the maximum in volts AC with AC coupling,
  // else signed volts, the minimum signed.
  void ShowLimits(double max, double min) override;
  bool Ac() const;
};

// The help texts of the "?" buttons.
extern const char* const kVoltmeterRangeHelp;
extern const char* const kVoltmeterNodesHelp;
extern const char* const kVoltmeterFunctionHelp;
extern const char* const kVoltmeterSampleHelp;

}  // namespace zantrax
