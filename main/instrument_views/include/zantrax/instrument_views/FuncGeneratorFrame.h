#pragma once
// TFrameFuncGenerator: the view of a function generator in the instrument holder: the two
// node boxes with their probe buttons, the waveform buttons, the frequency, amplitude, offset
// and rise-time entries and the "?" buttons. Every accepted value goes into the generator at
// once, to its schematic part when it is bound and to the engine during a live run. Node
// changes are refused while the application simulates. Main thread only.
#include "zantrax/instrument_views/InstrumentFrameBase.h"

class QComboBox;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TFrameInputOld;
class TFuncGeneratorInstrument;
class TInputVFrame1;

class TFrameFuncGenerator final : public TInstrumentFrameBase {
 public:
  explicit TFrameFuncGenerator(QWidget* parent = nullptr);
  ~TFrameFuncGenerator() override;

  TFuncGeneratorInstrument* Generator() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override;
  // "0" first in the negative box, last in the positive box; each box selects its node.
  void FillNodeLists() override;
  void SelectListItem(FrameList list, std::string_view text) override;
  bool ReadSourceControls(SourceControls& controls) const override;
  void ReleaseProbeButtons() override;

  void RefreshTitle();

  // ---- Event handlers.
  void LMDSpeedButtonSinClick();
  void LMDSpeedButtonSquareClick();
  void LMDSpeedButtonTriangleClick();
  void SpdBtnSetupClick();
  void LabelTitleDblClick();
  void CmbBxNodeChange() { NodeChange(true); }
  void CmbBxRefChange() { NodeChange(false); }
  void InputVFrameFreqAccepted();
  void TInputVFrameOffsetAccepted();
  void InputVFrameRiseTimeAccepted();
  void TFrameInputOldAmplitudeAccepted();
  void SpeedButtonProbePosClick() { ProbeClick(SpeedButtonProbePos, 1); }
  void SpeedButtonProbeRefClick() { ProbeClick(SpeedButtonProbeRef, 2); }

  QToolButton* SpdBtnSetup;
  QComboBox *CmbBxNode, *CmbBxRef;
  QToolButton *SpeedButtonProbePos, *SpeedButtonProbeRef;
  QToolButton *LMDSpeedButtonSin, *LMDSpeedButtonSquare, *LMDSpeedButtonTriangle;
  TInputVFrame1 *InputVFrameFreq, *TInputVFrameOffset, *InputVFrameRiseTime;
  TFrameInputOld* TFrameInputOldAmplitude;
  QLabel* LabelRiseTime;
  QToolButton *LMDSpdBtnNodes, *LMDSpdBtnOffset, *LMDSpdBtnRiseTime;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void NodeChange(bool positive);
  void ProbeClick(QToolButton* button, int terminal);
  // The generator's part (when bound) and, during a live run, the engine take its settings.
  void SendSettings(bool toPart);
  // Loading sets the controls; the handlers then take nothing back.
  bool m_loading = false;
};

extern const char* const kFuncGenNodesHelp;
extern const char* const kFuncGenOffsetHelp;
extern const char* const kFuncGenRiseTimeHelp;

}  // namespace zantrax
