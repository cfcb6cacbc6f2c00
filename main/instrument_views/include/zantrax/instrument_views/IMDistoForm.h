#pragma once
// TIMDistoForm: the view of an intermodulation distortion meter in the instrument holder. Its
// title bar, "Run Test", the chosen frequency and the bar of the reading in percent of the peak
// or in dB with its full scale, the measured frequencies to choose from and the bars of their
// magnitudes; below them, in the set-up height, "Input / Output" (the input and output nodes;
// both references are ground), "Source" (the two tones FA and FB with amplitudes A and B, the
// offset, the SMPTE and CCIF presets), "Test Setup" (the frequencies to measure, with the SMPTE
// and CCIF presets, Add and Remove), "Graph" (the axes of the spectrum chart, whose mode is not
// available) and "Export".
// "Run Test" runs the meter's test: the circuit without a source at the input node, two sines
// in series there, a transient over four periods of the lower tone and one Fourier analysis of
// the output per listed frequency; the magnitudes arrive through the meter. Main thread only.
#include <string>
#include <vector>

#include "zantrax/instrument_views/InstrumentFrameBase.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zantrax {

namespace charts {
class CChart;
class CChartSeriesQt;
}  // namespace charts

class CCircuitProject;
class TIMDistoMeterInstrument;
class TInputVFrame1;
class TProgressFill;

class TIMDistoForm final : public TInstrumentFrameBase {
 public:
  explicit TIMDistoForm(QWidget* parent = nullptr);
  ~TIMDistoForm() override;

  TIMDistoMeterInstrument* Meter() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override;
  // Every net of the project's net map but "0", in its order, in both node lists; each
  // selects the meter's node.
  void FillNodeLists() override;
  // From: the input list; From2: the output list.
  void SelectListItem(FrameList list, std::string_view text) override;
  void ShowReading(double rangeMax, double reading) override;
  // The node lists' texts (from, from2), the graph page's "Auto" buttons and the spectrum
  // analyzer's button.
  bool ReadControls(FrameControls& controls) const override;
  // FA and A (frequency, amplitude), FB and B (frequency2, amplitude2) and the offset as the
  // entries hold them.
  bool ReadSourceControls(SourceControls& controls) const override;
  void AddMeasuredBar(double x, double height) override { AddBar(x, height); }

  // Every control from the meter; with a project, the node lists refilled from its nets.
  void Attach(CCircuitProject* project);
  // A measured magnitude as a bar at its frequency, the chart's axes kept.
  void AddBar(double frequency, double magnitude);
  // The reading, its full scale, the bar and the chart, from the meter.
  void Redraw();
  // ListBoxFreq2 refilled with the frequencies of ListBoxFrequencies, ascending.
  void FillMeasuredFrequencies();
  // The list item of a frequency: its text "%5.2f" with the multiplier letter, its exact value
  // kept with it.
  static QString FrequencyText(double frequency);
  // The value of an item of either frequency list.
  double ItemFrequency(int row, bool measured) const;

  // ---- Event handlers.
  void ChangeSettings();
  void SourcePresetClick(bool smpte);
  void ListPresetClick(bool smpte);
  void AddFreqClick();
  void RemoveFreqClick();
  // The test run; returns when the engine has ended or paused it.
  void SpeedButtonRunClick();
  void ListBoxFreq2Click();
  void SpdBtnPercentClick();
  void LMDSpinEditRangeChange();
  void LMDSpeedButtonAutoBarsClick();
  void YAutoClick();
  void YApplyClick();
  void XAutoClick();
  void XApplyClick();
  void XScaleClick();
  void YUnitClick();
  void SpdBtnSetupClick();
  void LabelTitleDblClick();
  void CopyToGraphClick();
  void CopyToClipboardClick();
  void SaveToFileClick();

  QToolButton *SpdBtnSetup, *SpeedButtonRun;
  QLabel *LabelMeter, *Label12, *LabelMax, *LabelUnits;
  QListWidget* ListBoxFreq2;
  TProgressFill* LMDProgressFill;
  charts::CChart* Chart2;
  charts::CChartSeriesQt* Series1;
  QToolButton *SpdBtnPercent, *LMDSpdBtndB, *LMDSpeedButtonAutoBars;
  QSpinBox* LMDSpinEditRange;
  QTabWidget* PageControl;
  QWidget *TabSheetInOut, *TabSheetSource, *TabSheetTest, *TabSheetGraph, *TabSheetExport;
  QComboBox *CmbBxInPos, *CmbBxOutPos, *CmbBxInRef, *CmbBxOutRef, *CmbBxSource;
  QRadioButton* LMDRadioButtonUseNodes;
  QToolButton *LMDSpeedButtonSMPTEsource, *LMDSpeedButtonCCIFsource;
  TInputVFrame1 *InputVFrameFreqA, *InputVFrameFreqB, *InputVFrameAmpA, *InputVFrameAmpB,
      *InputVFrameOffset;
  QToolButton *LMDSpeedButtonSMPTE, *LMDSpeedButtonCCIF, *LMDSpeedButton4;
  QRadioButton *LMDRadioButton1, *LMDRadioButtonFFT;
  QListWidget* ListBoxFrequencies;
  TInputVFrame1* InputVFrameNewFreq;
  QToolButton *LMDSpeedButtonAddFreq, *LMDSpeedButtonRemoveFreq;
  TInputVFrame1* FrameInputOldFundamentalFreq;
  QComboBox* ComboBoxNumIntervals;
  QToolButton *SpeedButtonDB, *SpeedButtonYLinear, *LMDSpeedButtonAuto, *LMDSpeedButtonManual;
  QLineEdit *LMDEditMin, *LMDEditMax, *LMDEditFreqMin, *LMDEditFreqMax;
  QToolButton *LMDSpeedButtonEditMinMax, *SpeedButtonLog, *SpeedButtonXLinear;
  QToolButton *LMDSpeedButtonXauto, *LMDSpeedButton3, *LMDSpeedButtonXminmaxApply;
  charts::CChart* Chart1;
  charts::CChartSeriesQt *SeriesBar, *SeriesLine;
  QToolButton* ButtonSpectrum;
  QToolButton *SpdBtnCopyGraph, *SpdBtnSaveFile, *SpdBtnClipboard;
  // The "?" buttons: input, output, FA, FB, A, B, offset, Y axis, X axis.
  std::vector<QToolButton*> HelpButtons;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The meter's project, else the workspace's active one.
  CCircuitProject* Project() const;
  void ShowRangeSpin();
  bool m_busy = false;
  bool m_testing = false;  // its test run is under way
};

// The texts of the nine "?" buttons, in the order of HelpButtons.
extern const char* const kIMDistoHelp[9];

}  // namespace zantrax
