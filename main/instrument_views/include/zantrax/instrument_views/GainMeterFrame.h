#pragma once
// TFrameGainMeter: the view of a gain meter in the instrument holder. Its title bar, a bar of the
// gain (in dB or as a ratio) with its own automatic range, and two set-up pages: "General" with
// the input and output node lists and their references, four probe buttons, the graph range and
// the unit; "Functionality" with the function, the coupling and the sample period. Every handler
// writes into the gain meter at once. Main thread only.
#include "zantrax/instrument_views/MeterFrameBase.h"

class QComboBox;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TGainMeterInstrument;
class VisRadioGroup;

class TFrameGainMeter final : public TMeterFrameBase {
 public:
  explicit TFrameGainMeter(QWidget* parent = nullptr);
  ~TFrameGainMeter() override;

  TGainMeterInstrument* GainMeter() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override { Attach(MeterProject()); }
  // The reference lists begin with "0", the node lists end with it; every other net of the
  // project's net map in its order between; each list selects its node.
  void FillNodeLists() override;
  void SelectListItem(FrameList list, std::string_view text) override;
  // The frame keeps its own range: rangeMax is not used.
  void ShowReading(double rangeMax, double reading) override;
  bool ReadControls(FrameControls& controls) const override;
  void ReleaseProbeButtons() override;

  // Every control from the gain meter; the lists refilled from the project's nets.
  void Attach(CCircuitProject* project);
  // The reading in the unit shown against the bar's range; in Auto the range shrinks by 1 % of
  // its span at each end and grows past a reading by 10 %.
  void ShowReading(double x);
  // The meter's range mode from "Auto"; the labels show the entries (Manual) or the range.
  void ShowRangeLabels();

  // ---- Event handlers.
  void CmBxInputChange() { NodeChange(CmBxInput, 1); }
  void CmBxInRefChange() { NodeChange(CmBxInRef, 2); }
  void CmBxOutputChange() { NodeChange(CmBxOutput, 3); }
  void CmBxOutRefChange() { NodeChange(CmBxOutRef, 4); }
  void LMDSpeedButtonAutoClick();
  // "dB" and "Linear": the labels, then the last reading in the new unit.
  void CmbBxdBChange();
  void RangeEntryAccepted(TInputVFrame1* entry);
  void InputFrameSamplePeriodAccepted();
  void LMDRadioGroupFunctionChange(int index);
  void LMDRadioGroupDisplayChange(int index);
  void ProbeClick(QToolButton* button, int terminal);

  QWidget *TabSheetGeneral, *TabSheetFunctionality;
  QComboBox *CmBxInput, *CmBxInRef, *CmBxOutput, *CmBxOutRef;
  QToolButton *SpeedButtonProbePos, *SpeedButtonProbeRef, *SpeedButtonProbeOutPos,
      *SpeedButtonProbeOutRef;
  QToolButton *SpdBtnDB, *SpdBtnLin;
  QToolButton *LMDSpdBtnInput, *LMDSpdBtnOutput, *LMDSpdBtnRange, *LMDSpdBtnDisplay,
      *LMDButtonFunction, *LMDButtonSample, *LMDButtonCoupling;
  VisRadioGroup *LMDRadioGroupFunction, *LMDRadioGroupDisplay;

  double m_lastValue = 0.0;
  double m_shownValue = 0.0;  // in the unit shown
  double m_scaleMax = 30.0, m_scaleMin = 0.0;
  bool m_busy = false;

 protected:
  void LabelTitleClick() override { Attach(ActiveProject()); }

 private:
  void NodeChange(QComboBox* box, int terminal);
  bool Db() const;
};

// The help texts of the "?" buttons.
extern const char* const kGainInputHelp;
extern const char* const kGainOutputHelp;
extern const char* const kGainRangeHelp;
extern const char* const kGainDisplayHelp;
extern const char* const kGainFunctionHelp;
extern const char* const kGainSampleHelp;
extern const char* const kGainCouplingHelp;

}  // namespace zantrax
