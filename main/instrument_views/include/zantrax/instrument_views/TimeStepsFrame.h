#pragma once
// TFrameTimeSteps: the four times of a transient analysis (start, stop, linearization step,
// step ceiling), each a TFrameInputOld with its label and "?" button, kept as numbers in
// seconds that follow every edit and multiplier change. Main thread only.
#include <QFrame>

class QLabel;
class QToolButton;

namespace zantrax {

class TFrameInputOld;

// The help every "?" button of the frame shows.
extern const char* const kTimeStepsHelp;

class TFrameTimeSteps : public QFrame {
 public:
  explicit TFrameTimeSteps(QWidget* parent = nullptr);

  // Each stores the value and shows it in its entry.
  void SetStartTime(double seconds);
  void SetStopTime(double seconds);
  void SetLinearizeStep(double seconds);
  void SetStepCeiling(double seconds);
  // Every entry accepts its text as its Enter button would: linearization step, step ceiling,
  // stop time, start time.
  void CommitEntries();

  double m_startTime = 0.0;
  double m_stopTime = 0.001;
  double m_linearizeStep = 0.0001;
  double m_stepCeiling = 0.00001;

  QLabel *Label39, *Label40, *Label41, *Label42;
  TFrameInputOld *TFrameInputOldStartTime, *FrameInputOldStopTime, *FrameInputOldLinTime,
      *FrameInputOldStepCeiling;
  QToolButton *LMDSpdBtnStart, *LMDSpeedButton43, *LMDSpeedButton44, *LMDSpeedButton45;

 private:
  // The entry's text read into its value and the field, silently: text that does not read
  // leaves both.
  void ReadEntry(TFrameInputOld* entry, double& field);
  bool m_setting = false;
};

}  // namespace zantrax
