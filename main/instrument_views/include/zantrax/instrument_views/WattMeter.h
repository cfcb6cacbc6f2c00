#pragma once
// TFrameWattMeter: the view of a wattmeter in the instrument holder. Its title bar, a bar graph
// of the power with its unit, and two set-up pages: "Circuit Setup" chooses the device whose
// power the engine gives, or the two nodes of the voltage and the part and pin of the current;
// "Meter Options" chooses the quantity (real, apparent or reactive power, or the power
// factor), the graph range and the sample period. Every choice binds the wattmeter at once;
// the wattmeter loads the frame and shows its readings through the InstrumentFrame calls.
// While the project's run is live the lists refuse a change. Main thread only.
#include "zantrax/instrument_views/MeterFrameBase.h"

class QComboBox;
class QRadioButton;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TWattMeterInstrument;

class TFrameWattMeter final : public TMeterFrameBase {
 public:
  explicit TFrameWattMeter(QWidget* parent = nullptr);

  TWattMeterInstrument* Wattmeter() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override { LoadFromInstrument(MeterProject()); }
  // "0" and every other node of the project's net list in both node lists; a wattmeter
  // without nodes measures from the first node to "0".
  void FillNodeLists() override;
  void SelectListItem(FrameList list, std::string_view text) override;
  // The power and its unit against the range.
  void ShowReading(double rangeMax, double reading) override;
  // The settings shown; the part, pin and nodes are the wattmeter's, which every change of a
  // list set.
  bool ReadControls(FrameControls& controls) const override;

  // The device list (parts of the device types with a power vector), the part list of the
  // current (every part but grounds, markers and net names) and its pins, the set-up (the
  // nodes-and-pin set-up bound again), the node lists, the enabled states, the range, the
  // period, the function and the reading.
  void LoadFromInstrument(CCircuitProject* project);

  // ---- Event handlers.
  // "Choose Device" and "Use Nodes and Pin": the lists of the set-up chosen enabled, the
  // wattmeter bound to its device, or to its part, pin and nodes.
  void ctlSetUpDeviceClick();
  void CmbBxPartChange();
  void ctlAmpPartChange();
  void ctlAmpPinChange();
  void CmbBxFromChange();
  void CmbBxToChange();
  // Focus entering any list: the project's part map rebuilt, the frame loaded again.
  void CmbBxEnter();
  // The four function buttons.
  void SpdBtnRealClick();
  void InputVFrameMaxAccepted();
  void InputVFrameMinAccepted();

  QWidget *TabSheetCircuit, *TabSheetOptions;
  QRadioButton *ctlSetUpDevice, *LMDRadioButtonUseNodes;
  QComboBox *CmbBxPart, *CmbBxFrom, *CmbBxTo, *ctlAmpPart, *ctlAmpPin;
  QLabel *Label5, *Label2, *LabelPos, *LabelNeg, *LabelPart, *LabelPin;
  QToolButton *SpdBtnReal, *SpdBtnApparent, *SpdBtnReact, *SpdBtnPF;
  QToolButton *LMDSpdBtnDevice, *LMDSpdBtnNodes, *LMDSpdBtnPart, *LMDSpdBtnNodePins, *LMDSpdBtnW,
      *LMDSpdBtnVA, *LMDSpdBtnVAR, *LMDSpdBtnCos, *LMDSpdBtnRange, *LMDSpdBtnSample;


 protected:
  int CollapsedAtMost() const override { return 15; }

 private:
  // " W", " VA", " VAR" or " PF" after the function button that is down.
  QString Unit() const;
  // The range labels in the engineering form, the maximum with the unit.
  void ShowLimits(double max, double min) override;
  // The enabled states of the set-up's controls.
  void EnableSetup();
  // Bound to the part, pin and nodes of the nodes-and-pin set-up.
  void BindNodesAndPin();
};

extern const char* const kWattmeterDeviceHelp;
extern const char* const kWattmeterNodesHelp;
extern const char* const kWattmeterPartHelp;
extern const char* const kWattmeterNodePinsHelp;
extern const char* const kWattmeterRealHelp;
extern const char* const kWattmeterApparentHelp;
extern const char* const kWattmeterReactiveHelp;
extern const char* const kWattmeterPowerFactorHelp;
extern const char* const kWattmeterRangeHelp;
extern const char* const kWattmeterSampleHelp;

}  // namespace zantrax
