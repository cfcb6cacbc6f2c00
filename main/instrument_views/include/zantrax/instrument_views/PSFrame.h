#pragma once
// TFramePS: the view of a power supply in the instrument holder: the +V and -V node boxes with
// their probe buttons, the voltage, Regulated or Unregulated, and for an unregulated supply the
// rated current, the regulation and the noise (waveform, peak voltage, frequency), with the
// readouts of the output voltage and the two currents. Every accepted value goes into the
// supply at once, and to the engine during a live run; node changes are refused while the
// project's run is live. Main thread only.
#include <vector>

#include "zantrax/instrument_views/InstrumentFrameBase.h"

class QComboBox;
class QSpinBox;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TFrameInputOld;
class TInputVFrame1;
class TPSInstrument;

class TFramePS final : public TInstrumentFrameBase {
 public:
  explicit TFramePS(QWidget* parent = nullptr);
  ~TFramePS() override;

  TPSInstrument* Supply() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override;
  // The -V box begins "NC", "0"; the +V box ends "0", "NC"; each shows its node, also one the
  // project's net map does not list.
  void FillNodeLists() override;
  void SelectListItem(FrameList list, std::string_view text) override;
  bool ReadSourceControls(SourceControls& controls) const override;
  void ReleaseProbeButtons() override;
  void ShowSupplyReadings(double voltage, double positive, double negative) override {
    ShowReadings(voltage, positive, negative);
  }

  void RefreshTitle();
  // "Vdc" and "A" after the engineering numbers.
  void ShowReadings(double voltage, double positiveCurrent, double negativeCurrent);

  // ---- Event handlers.
  void LMDSpdBtnSineClick();
  void LMDSpdBtnRegulatedClick();
  void TFrameInputOldVoltageAccepted();
  void FrameInputOldCurrentAccepted();
  void LMDSpinEditRegulationChange();
  void InputVFramePkVAccepted();
  void InputVFrameFreqAccepted();
  void CmbBxPlusVChange() { NodeChange(true); }
  void CmbBxNegativeVChange() { NodeChange(false); }
  void SpdBtnSetupClick();
  void LabelTitleDblClick();
  void SpeedButtonProbePosClick() { ProbeClick(SpeedButtonProbePos, 1); }
  void SpeedButtonProbeRefClick() { ProbeClick(SpeedButtonProbeRef, 2); }

  QToolButton* SpdBtnSetup;
  QComboBox *CmbBxPlusV, *CmbBxNegativeV;
  QToolButton *SpeedButtonProbePos, *SpeedButtonProbeRef;
  QToolButton *LMDSpdBtnRegulated, *LMDSpdBtnUnregulated;
  TFrameInputOld *TFrameInputOldVoltage, *FrameInputOldCurrent;
  QSpinBox* LMDSpinEditRegulation;
  QToolButton *LMDSpdBtnSine, *LMDSpdBtnSquare, *LMDSpdBtnTriangle;
  TInputVFrame1 *InputVFramePkV, *InputVFrameFreq;
  QLabel *LMDLabelVout, *LMDLabelPosI, *LMDLabelNegI;
  QToolButton *LMDSpdBtnConnection, *LMDSpdBtnVoltage, *LMDSpdBtnType, *LMDSpdBtnCurrent,
      *LMDSpdBtnReg, *LMDSpdBtnWaveform, *LMDSpdBtnPeakV, *LMDSpdBtnFreq;
  // What Unregulated enables: the captions, the group, the waveform buttons, the spin edit.
  std::vector<QWidget*> m_noiseGroup;
  // The frame's copy of the last voltage.
  double m_voltage = 15.0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void NodeChange(bool positive);
  void ProbeClick(QToolButton* button, int terminal);
  void ShowNode(QComboBox* box, const CString& node);
  void Alter();
  bool m_loading = false;
};

extern const char* const kSupplyHelpTexts[8];

}  // namespace zantrax
