#pragma once
// TFrameFreqSweep: the frequency plotter's frame in the instrument holder. A chart of the
// output's amplitude (left axis, dB or linear) and phase (right axis) against frequency, and
// four pages: "Input / Output" (output node pair; an input part the sweep replaces, or input
// nodes it drives), "Sweep" (test amplitude and offset, the sweep entry frame, the mode and the
// transient resolution), "Graph Settings" (dB or linear, log or linear frequency, each axis
// automatic or its limits applied) and "Export". "Run Sweep" runs one AC analysis with the
// plotter's own AC source ("Small Signal"), one open-ended transient run whose sine the engine
// session retunes ("Large Signal"), or the engine's large-signal AC analysis (any other mode
// text). Points arrive through the model's ComputeAndShow, after the handler has returned as
// well. Main thread only.
#include <QString>

#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instruments/FreqSweep.h"

class QComboBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TFrameFrequencySweep;
class TInputVFrame1;
namespace charts {
class CChart;
class CChartSeriesQt;
}  // namespace charts

class TFrameFreqSweep final : public TInstrumentFrameBase, public FreqSweepFrame {
 public:
  explicit TFrameFreqSweep(QWidget* parent = nullptr);
  // The curves and the chart's look go back into the plotter.
  ~TFrameFreqSweep() override;

  TFreqSweepInstrument* Plotter() const;

  // ---- FreqSweepFrame.
  void LoadFromInstrument(CCircuitProject* project) override;
  // One point: Series3 the raw magnitude, Series1 the amplitude drawn (a positive m as
  // 20·log10 m in dB, as m in linear; 0 and below at -99999), Series2 the phase unwrapped
  // against the last one (the first against 0); nothing for a negative frequency.
  void SetValue(double frequency, double phase, double magnitude) override;
  bool ReadSweepControls(FreqSweepControls& controls) const override;
  void SelectSourcePart(std::string_view name) override;
  void EnableRun() override;

  // ---- InstrumentFrame.
  void LoadFromModel() override { LoadFromInstrument(PlotterProject()); }
  // "0" first in the reference lists, last in the node lists, the project's other nets
  // between; each selects the plotter's node.
  void FillNodeLists() override;

  // The input and output lists, part and choice into the plotter; its title follows.
  void ChangeSettings();
  // Runs the sweep (see the file's comment); refuses a missing input or output and a range
  // that would never end.
  void SpeedButtonRunClick();
  void SpdBtnAmplitudeClick();
  void SpdBtnSetupClick();
  // Every amplitude from the raw magnitudes in the unit now chosen.
  void SpeedButtonDBClick();
  void SpeedButtonYLinearClick();
  void SpeedButtonLogClick();
  void AmplitudeApplyClick();
  void PhaseApplyClick();
  void FrequencyApplyClick();
  void CopyToGraphClick();
  // The read-out at the mouse, as the chart's hint.
  QString ReadOut(int x, int y) const;

  QPushButton* SpeedButtonRun;
  QToolButton *SpdBtnAmplitude, *SpdBtnPhase, *SpdBtnSetup;
  charts::CChart* Chart1;
  charts::CChartSeriesQt *Series1, *Series2, *Series3;
  QTabWidget* PageControl1;
  QComboBox *CmbBxOutPos, *CmbBxOutRef, *CmbBxInPos, *CmbBxInRef, *CmbBxSource;
  QRadioButton *LMDRadioButtonSource, *LMDRadioButtonUseNodes;
  TInputVFrame1 *TInputVFrameAmplitude, *InputVFrameOffset;
  TFrameFrequencySweep* TFrameFrequencySweep1;
  QComboBox* ComboBoxMode;
  QSpinBox* CSpinEditResolution;
  QToolButton *SpeedButtonDB, *SpeedButtonYLinear;
  QToolButton *LMDSpeedButtonAuto, *LMDSpeedButtonManual;
  QLineEdit *LMDEditMin, *LMDEditMax;
  QToolButton* LMDSpeedButtonEditMinMax;
  QToolButton *LMDSpeedButtonPhAuto, *LMDSpeedButtonPhManual;
  QLineEdit *LMDEditPhMin, *LMDEditPhMax;
  QToolButton* LMDSpeedButtonPhEditMinMax;
  QToolButton *SpeedButtonLog, *SpeedButtonXLinear;
  QToolButton *LMDSpeedButtonXauto, *LMDSpeedButton3;
  QLineEdit *LMDEditFreqMin, *LMDEditFreqMax;
  QToolButton* LMDSpeedButtonXminmaxApply;
  QToolButton *LMDSpeedButtonCopyGraph, *LMDSpeedButtonSave, *LMDSpeedButtonCopy;

  bool m_busy = false;

 protected:
  // The buttons under the title bar, the chart to the readout's height, the pages below it.
  void resizeEvent(QResizeEvent* event) override;

 private:
  CCircuitProject* PlotterProject() const;
  void AutoClick(QToolButton* autoButton, QLineEdit* min, QLineEdit* max, QToolButton* apply,
                 int axis);
  void RunSmallSignal(TFreqSweepInstrument& plotter, CCircuitProject& project,
                      const CString& body, const CString& inPos, const CString& inRef);
  void RunLargeSignal(TFreqSweepInstrument& plotter, CCircuitProject& project,
                      const CString& body, const CString& inPos, const CString& inRef);
  void RunLargeSignalAC(TFreqSweepInstrument& plotter, CCircuitProject& project);
  void SaveChart(TFreqSweepInstrument& plotter) const;
  void RestoreChart(const SavedSweepChart& saved);
};

// The help texts of the "?" buttons, by button name.
extern const char* const kSweepSignalVpkHelp;
extern const char* const kSweepOffsetHelp;
extern const char* const kSweepOutputHelp;
extern const char* const kSweepInputHelp;
extern const char* const kSweepSaveHelp;
extern const char* const kSweepRangeHelp;
extern const char* const kSweepStepsHelp;
extern const char* const kSweepStepTypeHelp;
extern const char* const kSweepSmallSignalHelp;
extern const char* const kSweepModeHelp;
extern const char* const kSweepResolutionHelp;
extern const char* const kSweepAmplitudeAxisHelp;
extern const char* const kSweepXAxisHelp;

// The sweep run's messages.
extern const char* const kSweepNoInput;
extern const char* const kSweepNoOutput;
extern const char* const kSweepRangeInvalid;

}  // namespace zantrax
