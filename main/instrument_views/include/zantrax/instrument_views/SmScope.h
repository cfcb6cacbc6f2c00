#pragma once
// TFrameSmScope: the view of a project's oscilloscope in the instrument holder. A black screen
// with a teal graticule of 10 x 8 divisions and the two traces, the run bar (Reset, Run,
// Single) and the settings pages; the frame owns the acquisition that turns the model's
// samples into the traces and binds it to its chart (ScopeView). Every choice goes into the
// model at once; the model reads the rest at FrameToModel. Main thread only.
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
}  // namespace charts
class CCircuitProject;
class TInputVFrame1;
class TSmallScopeInstrument;

class TFrameSmScope final : public TInstrumentFrameBase, public ScopeView {
 public:
  explicit TFrameSmScope(QWidget* parent = nullptr);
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

  // ---- ScopeView.
  ScopeSeries& Series(int trace) override;
  ScopeAxis& TimeAxis() override;
  ScopeAxis& VoltAxis() override;
  void ShowTimeBase(double secondsPerDivision) override;
  void ShowStorage(double seconds) override;
  void SetStorageReadOnly(bool readOnly) override;
  void ShowVoltsPerDivision(double volts) override;
  void SetWidthLabel(const CString& text) override;
  void UncheckCalipers() override {}
  void MoveTimeCalipers(double) override {}
  bool RunDown() const override;
  bool SingleDown() const override;
  void ReleaseSingle() override;
  void PauseRun() override {}

  // ---- Event handlers.
  // Input or reference node of a channel chosen: the model takes it and starts again.
  void NodeListChange(int channel, bool input);
  void ShowBoxChange(int trace);
  void WidthListChange(int trace);
  // Run down: both traces cleared and the sweep starts again; Single releases Run.
  void RunSingleClick(bool single);
  void LMDButtonResetClick();
  // Set-up height with the pages, or the normal height with the screen alone.
  void SpdBtnSetupClick();
  // Vertical page: 0 V at the top, centre or bottom of eight divisions of the entry's volts.
  void ZeroVoltsClick(int where);  // -1 bottom, 0 centre, 1 top
  void VertAutoClick();
  void TInputVFrameVertAccepted();
  // Time base page.
  void TimeBaseAutoClick();
  void EditTimeBaseAccepted();
  void StorageAutoClick();
  void CaptureDurationAccepted();
  // Trigger page.
  void TriggerModeClick();
  void TrigLevelAccepted(bool above);
  void TriggerSourceChange(int index);
  void CouplingChange(int index);

  // ---- Vertical page.
  TInputVFrame1* TInputVFrameVert;
  QToolButton *LMDSpeedButtonVertAuto, *LMDSpeedButtonVertManual;
  QToolButton *SpeedButtonTop, *SpeedButtonCenter, *SpeedButtonBottom;
  // ---- Time base page.
  TInputVFrame1* EditTimeBase;
  QToolButton *LMDSpeedButtonHorzAuto, *LMDSpeedButtonHManual;
  QLabel* LMDLblTimeBaseFreq;
  TInputVFrame1* FrameInputOldCaptureDuration;
  QToolButton *LMDSpeedButtonStorageAuto, *LMDSpeedButtonStorageManual;
  // ---- Trigger page.
  QToolButton *LMDSpeedButtonTrigNone, *LMDSpdBtnRising, *LMDSpdBtnFalling, *LMDSpdBtnVabove,
      *LMDSpdBtnVbelow;
  TInputVFrame1 *InputVFrameTrigAbove, *InputVFrameTrigBelow;
  QButtonGroup *LMDRadioGroupTrigger, *LMDRadioGroupCoupling;

  charts::CChart* ChartDSO;
  charts::CChartSeriesQt *Series1, *Series2;
  QToolButton *LMDButtonReset, *SpeedButtonRun, *LMDSpeedButtonSingle, *SpdBtnSetup;
  QTabWidget* PageControl1;
  QComboBox *LMDCmbBxSource, *LMDCmbBxSource2, *LMDCmbBxRef1, *LMDCmbBxRef2;
  QComboBox *LMDComboBoxPlotWidth, *LMDComboBoxPlotWidth2;
  QCheckBox *LMDCheckBoxTrace1, *LMDCheckBoxTrace2;

  // The acquisition; null until a model is linked and loaded.
  SmScopeAcquisition* Acquisition() const { return m_acquisition.get(); }

 private:
  class SeriesAdapter;
  class AxisAdapter;
  CCircuitProject* Project() const;
  // The channel items of the trigger source choice, enabled by their channel's lists.
  void EnableTriggerSources();
  QToolButton* TriggerButton(ScopeTriggerMode mode) const;
  std::unique_ptr<SeriesAdapter> m_series1, m_series2;
  std::unique_ptr<AxisAdapter> m_timeAxis, m_voltAxis;
  // Made at the first loading: the acquisition refers to its model.
  std::unique_ptr<SmScopeAcquisition> m_acquisition;
  bool m_loading = false;
  bool m_redrawPending = false;
  // The chart laid out again with its settings, once the events in hand are done.
  void Redraw();
  // Guards the accept handlers of the trace, volts-per-division and trigger level entries.
  bool m_inEntry = false;
};

}  // namespace zantrax
