#pragma once
// TFrameDistoMeter: the view of a harmonic distortion meter in the instrument holder. Its
// title bar, the measured quantity, "Go" and the bar of the reading in percent or dB with its
// range labels; below them, in the set-up height, "Test Setup" (input and output nodes, test
// frequency, amplitude and offset), "Meter Options" (2nd to 5th or THD, percent or dB, the
// range with "Auto"), "Harmonics" (the chart of harmonics 2 to 9 against the fundamental) and
// "Export".
// "Go" runs the meter's test: the circuit without a source at the input node, the meter's
// sine there, a transient over four periods and the Fourier analysis of the output; the
// readings arrive through the meter. Main thread only.
#include <string>

#include "zantrax/instrument_views/InstrumentFrameBase.h"

class QComboBox;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zantrax {

namespace charts {
class CChart;
class CChartSeriesQt;
}  // namespace charts

class CCircuitProject;
class TDistoMeterInstrument;
class TInputVFrame1;
class TProgressFill;

class TFrameDistoMeter final : public TInstrumentFrameBase {
 public:
  explicit TFrameDistoMeter(QWidget* parent = nullptr);
  // Leaves the chart with its meter and forgets it.
  ~TFrameDistoMeter() override;

  TDistoMeterInstrument* DistoMeter() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override;
  // Every net of the project's net map but "0", in its order, in both lists; each selects the
  // meter's node.
  void FillNodeLists() override;
  // From: the input list; From2: the output list.
  void SelectListItem(FrameList list, std::string_view text) override;
  void ShowReading(double rangeMax, double reading) override;
  // The node lists' texts (from, from2) and the range spin's value (maxRange).
  bool ReadControls(FrameControls& controls) const override;
  // The test frequency, amplitude and offset as the entries hold them.
  bool ReadSourceControls(SourceControls& controls) const override;
  void ShowTestRunning(bool running) override;

  // Every control from the meter; with a project, the node lists refilled from its nets.
  void Attach(CCircuitProject* project);
  // The reading, its range and labels, the bar and the chart, from the meter.
  void Redraw();

  // ---- Event handlers.
  void CmbBxInputChange() { NodeChange(true); }
  void CmBxOutputChange() { NodeChange(false); }
  void MeasureClick();
  void UnitClick();
  void LMDSpeedButtonAutoClick();
  void LMDSpinEditRangeChange();
  void SpdBtnSetupClick();
  void LabelTitleDblClick();
  // The test run; returns when the engine has ended or paused it.
  void SpdBtnRunTestClick();
  void CopyToClipboardClick();
  void SaveToFileClick();
  // The harmonics' bars into a new graph of the active project, over the chart's frequencies.
  void CopyToGraphClick();

  // The source line of the test, "VSwp1 <input> 0 sin(<offset> <amp> <freq> 0 0)\r\n".
  static std::string SourceLine(std::string_view input, double offset, double amp, double freq);

  QToolButton *SpdBtnSetup, *SpdBtnRunTest;
  QToolButton* ButtonWait;
  TProgressFill* LMDProgressFill;
  QLabel *LabelMeter, *LabelMin, *LabelMax, *LabelUnits;
  QTabWidget* PageControl;
  QWidget *TabSheetSetup, *TabSheetOptions, *TabSheetHarmonics, *TabSheetExport;
  QComboBox *CmbBxInput, *CmBxOutput;
  TInputVFrame1 *TInputVFrameFreq, *InputVFrameAmp, *InputVFrameOffset;
  QToolButton *LMDSpdBtn2nd, *LMDSpdBtn3rd, *LMDSpdBtn4th, *LMDSpdBtn5th, *LMDSpdBtnTHD;
  QToolButton *SpdBtnPercent, *LMDSpdBtndB, *LMDSpeedButtonAuto;
  QSpinBox* LMDSpinEditRange;
  QToolButton *SpdBtnCopyGraph, *SpdBtnSaveFile, *SpdBtnClipboard;
  QToolButton *HelpNodes, *HelpFrequency, *HelpAmplitude, *HelpOffset, *HelpMeasure,
      *HelpDisplay, *HelpRange;
  charts::CChart* Chart1;
  charts::CChartSeriesQt* Series1;

  double m_shownReading = 0.0;
  // Full scale of the bar and the chart: a ratio in percent, dB in dB.
  double m_barRange = 5.0;
  // The bar's scale ends as the automatic range sets them (percent or dB).
  double m_fillMin = 0.0, m_fillMax = 100.0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void NodeChange(bool input);
  // The meter's project, else the workspace's active one.
  CCircuitProject* Project() const;
  void ShowRangeSpin();
  bool m_busy = false;
  bool m_testing = false;  // its test run is under way
};

// The texts of the seven "?" buttons.
extern const char* const kDistoNodesHelp;
extern const char* const kDistoFrequencyHelp;
extern const char* const kDistoAmplitudeHelp;
extern const char* const kDistoOffsetHelp;
extern const char* const kDistoMeasureHelp;
extern const char* const kDistoDisplayHelp;
extern const char* const kDistoRangeHelp;

}  // namespace zantrax
