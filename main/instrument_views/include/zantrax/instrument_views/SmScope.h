#pragma once
// TFrameSmScope: the view of a project's oscilloscope in the instrument holder. A black screen
// with a teal graticule of 10 x 8 divisions and the two traces, the run bar (Reset, Run,
// Single) and the settings pages; the frame owns the acquisition that turns the model's
// samples into the traces and binds it to its chart (ScopeView). Every choice goes into the
// model at once; the model reads the rest at FrameToModel. Main thread only.
#include <cstdint>
#include <memory>

#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instrument_views/SmScopeAcquisition.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace zantrax {

namespace charts {
class CChart;
class CChartSeriesQt;
class CCursorTool;
}  // namespace charts
class CCircuitProject;
class TInputVFrame1;
class TSmallScopeInstrument;

class TFrameSmScope final : public TInstrumentFrameBase, public ScopeView {
 public:
  // F1 anywhere in the frame opens this topic of the help.
  static constexpr std::uint32_t kHelpContext = 604;

  explicit TFrameSmScope(QWidget* parent = nullptr);
  // While someone besides the frame holds the model, the model keeps the traces and the
  // chart's settings for the next frame.
  ~TFrameSmScope() override;

  // The model; null until the holder links it.
  TSmallScopeInstrument* GetInstrument() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override;
  // The reference lists "0" then the project's other nets; the input lists those nets then
  // "0"; each selects the model's node.
  void FillNodeLists() override;
  void SelectListItem(FrameList list, std::string_view text) override;
  void AddScopeSample(double time, double ch1, double ch2) override;
  void RestartScopeSweep() override;
  void ClearScopeTraces() override;
  bool ReadScopeControls(ScopeControls& controls) const override;
  void ReleaseProbeButtons() override;

  // ---- ScopeView.
  ScopeSeries& Series(int trace) override;
  ScopeAxis& TimeAxis() override;
  ScopeAxis& VoltAxis() override;
  void ShowTimeBase(double secondsPerDivision) override;
  void ShowStorage(double seconds) override;
  void SetStorageReadOnly(bool readOnly) override;
  void ShowVoltsPerDivision(double volts) override;
  void SetWidthLabel(const CString& text) override;
  void UncheckCalipers() override;
  void MoveTimeCalipers(double shift) override;
  bool RunDown() const override;
  bool SingleDown() const override;
  void ReleaseSingle() override;
  // The main window's Pause: the running simulation pauses.
  void PauseRun() override;

  // ---- Event handlers.
  // Input or reference node of a channel chosen: the model takes it and starts again.
  void NodeListChange(int channel, bool input);
  void ShowBoxChange(int trace);
  void WidthListChange(int trace);
  void ColorBoxChange(int trace);
  // DC or AC of a trace: the model takes it and the trace starts again.
  void InputModeClick(int trace);
  // Gain, vertical offset or horizontal offset of a trace accepted: the model takes it and
  // the newest sample shows again with it.
  enum class TraceEntry { Gain, Offset, HorzOffset };
  void TraceEntryAccepted(TraceEntry entry, int trace);
  // A probe button of a channel's input (terminal 1) or reference (terminal 2).
  void ProbeClick(QToolButton* button, int channel, int terminal);
  // Run down: both traces cleared and the sweep starts again; Single releases Run.
  void RunSingleClick(bool single);
  void LMDButtonResetClick();
  // Set-up height with the pages, or the normal height with the screen alone.
  void SpdBtnSetupClick();
  // Vertical page: 0 V at the top, centre or bottom of eight divisions of the entry's volts.
  void ZeroVoltsClick(int where);  // -1 bottom, 0 centre, 1 top
  void VertAutoClick();
  void TInputVFrameVertAccepted();
  void VertSourceChange(int index);
  // The Y calipers shown one division inside the axis, or hidden.
  void CheckBoxVertChange();
  void VoltsPercentClick();
  void LMDCheckBoxVertChange();
  void UpDownVertClick(bool up);
  void VertLabelsChange();
  // Time base page.
  void TimeBaseAutoClick();
  void EditTimeBaseAccepted();
  void StorageAutoClick();
  void CaptureDurationAccepted();
  void TimeSourceChange(int index);
  void CursorModeClick(QToolButton* button);
  // The X calipers shown one division inside the screen's edges, or hidden.
  void CheckBoxHorzChange();
  // The caliper Time or Frequency button: the read-out follows at once.
  void CaliperUnitClick();
  void LMDCheckBoxHorzChange();
  void UpDownHorzClick(bool right);
  void LabelsXClick();
  // Trigger page.
  void TriggerModeClick();
  void TrigLevelAccepted(bool above);
  void TriggerSourceChange(int index);
  void CouplingChange(int index);
  // ---- Read-outs.
  // The pointer over the chart at that pixel of its plotting widget.
  void ChartMouseMove(const QPoint& pixel);
  void ShowYCaliperReadout();
  void ShowXCaliperReadout();
  // ---- Export page.
  // The chart to the clipboard as an image and as PDF.
  void CopyToClipboardClick();
  // The graph windows' picture export of the chart.
  void SaveToFileClick();
  // The traces into a new graph document of the active project.
  void CopyGraphClick();

  // ---- Traces page; index 0 trace 1, 1 trace 2.
  QToolButton *SpeedButtonProbe1Pos, *SpeedButtonProbe2Pos, *SpeedButtonProbe1Ref,
      *SpeedButtonProbe2Ref;
  QComboBox *LMDColorComboBoxTrace, *LMDColorComboBoxTrace2;
  QToolButton *SpeedButtonDC, *SpeedButtonAC, *SpeedButtonDC2, *SpeedButtonAC2;
  TInputVFrame1 *TInputFrameGain, *InputFrameGain2, *InputFrameOffset, *InputFrameOffset2,
      *InputFrameHorzOffset, *InputFrameHorzOffset2;
  QToolButton *LMDSpdBtnInput, *LMDButton1;
  // ---- Vertical page.
  TInputVFrame1* TInputVFrameVert;
  QToolButton *LMDSpeedButtonVertAuto, *LMDSpeedButtonVertManual;
  QToolButton *SpeedButtonTop, *SpeedButtonCenter, *SpeedButtonBottom;
  QButtonGroup* LMDRadioGroupAutoVert;
  QCheckBox* CheckBoxVert;
  QToolButton *LMDSpeedButtonVoltage, *LMDSpeedButtonPercent;
  QCheckBox *LMDCheckBoxVert, *LMDCheckBoxVertLabels;
  QToolButton* LMDSpeedButtonSizeToFitV;
  // ---- Time base page.
  TInputVFrame1* EditTimeBase;
  QToolButton *LMDSpeedButtonHorzAuto, *LMDSpeedButtonHManual;
  QLabel* LMDLblTimeBaseFreq;
  TInputVFrame1* FrameInputOldCaptureDuration;
  QToolButton *LMDSpeedButtonStorageAuto, *LMDSpeedButtonStorageManual;
  QButtonGroup* LMDRadioGroupAutoTime;
  QToolButton *LMDSpeedButtonPhase, *LMDSpeedButtonTime, *LMDSpeedButtonFreq;
  QCheckBox* CheckBoxHorz;
  QToolButton *SpeedButtonTime, *SpeedButtonFreq;
  QCheckBox *LMDCheckBoxHorz, *LMDCheckBoxShowLabelsX;
  QToolButton *LMDButtonTime, *LMDButtonHelpStorageTime;
  // ---- Trigger page.
  QToolButton *LMDSpeedButtonTrigNone, *LMDSpdBtnRising, *LMDSpdBtnFalling, *LMDSpdBtnVabove,
      *LMDSpdBtnVbelow;
  TInputVFrame1 *InputVFrameTrigAbove, *InputVFrameTrigBelow;
  QButtonGroup *LMDRadioGroupTrigger, *LMDRadioGroupCoupling;
  QLabel *ImageRising, *ImageFalling, *ImageAbove, *ImageBelow;
  // ---- Export page.
  QToolButton *LMDSpeedButton1, *LMDSpeedButton2, *LMDSpeedButtonCopyGraph;

  charts::CChart* ChartDSO;
  charts::CChartSeriesQt *Series1, *Series2;
  // Y calipers (blue), X calipers (red); owned by the frame.
  charts::CCursorTool *ChartToolTop, *ChartToolBottom, *ChartToolLeft, *ChartToolRight;
  // The scroll arrows over the chart: the time axis (left, right), the voltage axis (up,
  // down); hidden until their check boxes show them.
  QWidget *UpDownHorz, *UpDownVert;
  // The pointer's and the calipers' read-outs.
  QLabel *LMDLabelT, *LMDLabelCursor, *LMDLabelHorz, *LMDLabelVert;
  QToolButton *LMDButtonReset, *SpeedButtonRun, *LMDSpeedButtonSingle, *SpdBtnSetup;
  QTabWidget* PageControl1;
  QComboBox *LMDCmbBxSource, *LMDCmbBxSource2, *LMDCmbBxRef1, *LMDCmbBxRef2;
  QComboBox *LMDComboBoxPlotWidth, *LMDComboBoxPlotWidth2;
  QCheckBox *LMDCheckBoxTrace1, *LMDCheckBoxTrace2;

  // The acquisition; null until a model is linked and loaded.
  SmScopeAcquisition* Acquisition() const { return m_acquisition.get(); }

 protected:
  // Entering a node list rebuilds the project's nets and refills the lists.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // F1 is the frame's help, not the main window's.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class SeriesAdapter;
  class AxisAdapter;
  CCircuitProject* Project() const;
  // The channel items of the trigger source choice, enabled by their channel's lists.
  void EnableTriggerSources();
  QToolButton* TriggerButton(ScopeTriggerMode mode) const;
  std::unique_ptr<charts::CCursorTool> m_tools[4];
  std::unique_ptr<SeriesAdapter> m_series1, m_series2;
  std::unique_ptr<AxisAdapter> m_timeAxis, m_voltAxis;
  // Made at the first loading: the acquisition refers to its model.
  std::unique_ptr<SmScopeAcquisition> m_acquisition;
  bool m_loading = false;
  // The model's kept traces are in the series (the first loading takes them).
  bool m_tracesTaken = false;
  bool m_redrawPending = false;
  // The chart laid out again with its settings, once the events in hand are done.
  void Redraw();
  // The chart's settings for the model to keep.
  void SaveChartSettings();
  // Guards the accept handlers of the trace, volts-per-division and trigger level entries.
  bool m_inEntry = false;
};

}  // namespace zantrax
