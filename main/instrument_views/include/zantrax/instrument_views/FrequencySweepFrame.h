#pragma once
// TFrameFrequencySweep: the entry block of a frequency sweep's range: start and stop
// frequency, the interval type ("Decade", "Linear", "Octave") and the steps per interval, or
// for a linear sweep the step size, whose entry lies on top of the steps spin box. Owners fill
// it through the setters and, after CommitEntries, read the five fields; each field holds the
// last value its entry accepted. Main thread only.
#include <QFrame>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace zantrax {

class TFrameInputOld;

class TFrameFrequencySweep : public QFrame {
 public:
  explicit TFrameFrequencySweep(QWidget* parent = nullptr);
  ~TFrameFrequencySweep() override;

  void SetStartFrequency(double f);
  void SetStopFrequency(double f);
  void SetStepsPerInterval(int n);
  void SetStepSize(double s);
  // "d…", "o…" and "l…" (any case) become "Decade", "Octave" and "Linear"; any other text is
  // kept as it is. The type list selects the item of that text, none when it has none; the
  // label and the visible steps control stay as they are.
  void SetSweepType(const QString& text);
  // Each of the three entries accepts its text.
  void CommitEntries();
  // The type list's change: "Linear" shows "Step Size" and the step entry, any other type
  // "Steps / Interval" and the spin box.
  void ComboBoxStepIntervalChange();

  // The steps spin box's change: once a key press has brought it to 0, the next value that
  // is not 0 is divided by ten (typing after the 0 an owner's digit appends).
  void LMDSpinEditStepsPerIntChange();

  double m_startFrequency = 20.0;
  double m_stopFrequency = 20000.0;
  double m_stepsPerInterval = 30.0;
  double m_stepSize = 1000.0;
  QString m_stepBy = "Decade";
  bool m_keyTyped = false;

  // The owner's handlers, each run after the frame's own.
  std::function<void()> onStepByChange, onStepsChange, onStartChange, onStopChange;

  QLabel *Label19, *Label22, *LabelStep, *LabelIntervalType;
  QComboBox* ComboBoxStepInterval;
  TFrameInputOld *TFrameInputOldStartFreq, *FrameInputOldEndFreq, *FrameInputOldStep;
  QSpinBox* LMDSpinEditStepsPerInt;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool m_setting = false;
};

// The shared pending-zero mark of every sweep entry frame (tests reset it).
extern bool g_sweepStepsPendingZero;

}  // namespace zantrax
