#pragma once
// TFrameSmRecorder: the view of a project's transient signal recorder in the instrument holder.
// Its chart holds the recording: one fast line series per trace, to which each sample the
// model hands it adds a point through the capture mode, the point limit, the vertical fit and
// the time axis's view rules. The pages set the traces' nodes, colours, gains and offsets, the
// capture ("Storage") and interactive view ("I-View") rules and the graph's axes, and export
// the chart. When the frame goes while the project holds the recorder, the points and the
// chart's look go back to the model for the next frame. Main thread only.
#include <memory>

#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instruments/SmallRecorder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace zantrax {

namespace charts {
class CChart;
class CChartAxis;
class CChartSeriesQt;
class CCursorTool;
}  // namespace charts
class CCircuitProject;
class TFrameInputOld;

class TFrameSmRecorder final : public TInstrumentFrameBase, public RecorderFrame {
 public:
  explicit TFrameSmRecorder(QWidget* parent = nullptr);
  ~TFrameSmRecorder() override;

  // The model; null until the holder links it.
  TSmallRecInstrument* GetInstrument() const;

  // ---- InstrumentFrame.
  void LoadFromModel() override;
  // "0", then the project's other nets in ascending lower-case order, in all four lists; each
  // selects its node of the model (none when the list lacks it, the model keeping the node).
  void FillNodeLists() override;
  void SelectListItem(FrameList list, std::string_view text) override;
  void ReleaseProbeButtons() override;

  // ---- RecorderFrame.
  void LoadFromInstrument(CCircuitProject* project) override;
  void AddSample(double time, double trace1, double trace2) override;
  void ClearTraces() override;
  bool ReadRecorderControls(RecorderControls& controls) const override;

  // One point of a trace at the plotted time: the vertical growth, the gain and offset, the
  // capture mode, the point limit and the time axis's view mode.
  void AddTracePoint(charts::CChartSeriesQt* series, double t, double value);
  // The time axis by the interactive view mode (I-View page).
  void ApplyViewMode();
  // Either pair of "Use I-View Settings" / "Use Graph Settings" changed.
  void ApplyViewSource(bool graph);
  // Each axis's desired increment: a fifth of its span.
  void SetAxisIncrements();
  // The Graph page's four limit entries show the axes' limits.
  void ShowAxisLimits();

  // ---- Event handlers.
  void NodeListChange(int trace, bool input);
  void ShowBoxChange(int trace);
  void ColorBoxChange(int trace);
  void WidthListChange(int trace);
  // A gain or offset entry accepted: the model takes it and shows its newest sample again.
  void TraceEntryAccepted(int trace, bool gain);
  void ProbeClick(QToolButton* button, int trace, int terminal);
  void CaptureRadioClick();
  void CaptureEntryAccepted(bool start);
  void MaxCountAccepted();
  void ViewRadioClick();
  void ViewEntryAccepted(bool start);
  void AutoVClick();
  void FastClick();
  // The Graph page.
  void ExpandAxis(bool horizontal);
  void ContractAxis(bool horizontal);
  void FitAll();
  void FitHorz();
  void FitVert();
  void ZoomClick();
  void VertLimitAccepted();
  void TimeLimitAccepted();
  void CheckBoxVertChange();
  void CheckBoxHorzChange();
  void ShowYCaliperReadout();
  void ShowXCaliperReadout();
  void ChartMouseMove(const QPoint& pixel);
  // The title bar.
  void LMDButtonResetClick();
  void SpdBtnSetupClick();
  void TitleDoubleClick();
  // The Export page.
  void CopyToClipboardClick();
  void SaveToFileClick();
  void CopyGraphClick();

  QToolButton *SpdBtnSetup, *LMDButtonReset;
  QLabel *LMDLabelT, *LMDLabelV, *LMDLabelHorz, *LMDLabelVert;
  charts::CChart* ChartREC;
  charts::CChartSeriesQt *Series1, *Series2;
  charts::CCursorTool *ChartToolTop, *ChartToolBottom, *ChartToolLeft, *ChartToolRight;
  QTabWidget *PageControl1, *PageControlTraces;
  // ---- Traces.
  QCheckBox *LMDCheckBoxRecShow1, *LMDCheckBoxRecShow2;
  QComboBox *LMDComboBoxRecInput1, *LMDComboBoxRecInput2, *LMDComboBoxRecRef1,
      *LMDComboBoxRecRef2;
  QToolButton *SpeedButtonProbe1Pos, *SpeedButtonProbe2Pos, *SpeedButtonProbe1Ref,
      *SpeedButtonProbe2Ref;
  QComboBox *LMDColorComboBoxRecColor1, *LMDColorComboBoxRecColor2;
  TFrameInputOld *FrameInputOldRecGain1, *TFrameInputOldRecGain2, *FrameInputOldRecVoffset1,
      *FrameInputOldRecVoffset2;
  QComboBox *LMDComboBoxPlotWidth, *LMDComboBoxPlotWidth2;
  QToolButton *LMDButton1, *LMDButton4;
  // ---- Storage.
  QRadioButton *RadioButtonAll, *RadioButtonMostRecent, *RadioButtonFixed;
  TFrameInputOld *FrameInputOldCaptureTimeStart, *FrameInputOldCaptureDuration,
      *FrameInputOldMaxCount;
  QToolButton *LMDButtonCaptureHelp, *LMDButtonHelpMaxCount;
  // ---- I-View.
  QRadioButton *RadioButtonIViewAll, *RadioButtonIViewMostRecent, *RadioButtonIViewFixed;
  TFrameInputOld *InputOldStart, *InputOldInterval;
  QToolButton* LMDButtonHelpIView;
  QCheckBox *CheckBoxAutoV, *CheckBoxFast;
  QRadioButton *RadioButtonIView2, *RadioButtonGraph2;
  // ---- Graph.
  QRadioButton *RadioButtonIView, *RadioButtonGraph;
  TFrameInputOld *FrameInputOldRecVertStart, *FrameInputOldRecVert, *FrameInputOldRecHorzStart,
      *FrameInputOldRecHorz;
  QToolButton *LMDSpdBtnFitAll, *LMDSpdBtnFitHorz, *LMDSpdBtnFitVert;
  QToolButton *LMDSpeedButtonExpandHorzAxis, *LMDSpeedButtonContractHorzAxis,
      *LMDSpeedButtonExpandVertAxis, *LMDSpeedButtonContractVertAxis;
  QToolButton* LMDSpeedButtonZoomGraph;
  QCheckBox *LMDCheckBoxHorz, *CheckBoxVert;
  QToolButton *SpeedButtonTime, *SpeedButtonFreq, *LMDSpeedButtonVoltage, *LMDSpeedButtonPercent;
  QCheckBox *LMDCheckBoxVertLabels, *LMDCheckBoxLabelsX;
  // ---- Export.
  QToolButton *LMDSpeedButtonCopy, *LMDSpeedButtonSave, *LMDSpeedButtonCopyGraph;

  // Whole seconds taken off every sample time before it is plotted (Reset sets it).
  int m_timeOrigin = 0;
  int m_lastWholeSecond = 0;

 protected:
  // Entering a node list rebuilds the project's nets and refills the lists; a double click on
  // the title collapses or expands.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CCircuitProject* Project() const;
  void SaveChartSettings();
  void CopySeriesToModel();
  void EnableCaptureEntries();
  void EnableViewEntries();
  // The bottom axis follows the data only without "Speed before Looks" and with the All view.
  void ApplyBottomAutomatic();
  void Redraw();
  std::unique_ptr<charts::CCursorTool> m_tools[4];
  bool m_inViewSwitch = false;
  bool m_inEntry = false;
  bool m_loading = false;
  bool m_redrawPending = false;
  // The model's kept points are in the series (the first loading takes them).
  bool m_pointsTaken = false;
};

}  // namespace zantrax
