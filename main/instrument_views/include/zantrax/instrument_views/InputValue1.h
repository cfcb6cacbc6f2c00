#pragma once
// TInputFrame: the value entry frame of the wizards: an edit and six step buttons, no
// multiplier list; a multiplier letter is typed after the number ("4.7k", "2meg"; m is milli
// and M mega). The steps add or subtract 0.1, 1 and 10 from the edit's number. The Enter
// button, Enter in the edit and focus leaving the edit or the frame accept the entry; a
// refused entry (no number, or zero or a negative number where the frame allows none) changes
// nothing and shows no message. An accepted entry stays as typed, letter kept, so accepting
// it again gives the same value. Main thread only.
#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace zantrax {

class TInputFrame : public QFrame {
 public:
  explicit TInputFrame(QWidget* parent = nullptr);
  ~TInputFrame() override;

  // Shows the value with at most three decimals and no multiplier and takes it as m_value;
  // nothing for 0 when zero is not allowed, or a negative value when negatives are not.
  void SetValue(double value);
  // The text with every letter taken out, read as a number; none when it is no number.
  static std::optional<double> ParseValue(const QString& text);
  // Accepts the edit's text as the Enter button does; false when it was refused.
  bool AcceptEntry();
  // Adds (up) or subtracts the step (0.1, 1 or 10) from the edit's number.
  void StepValue(double step, bool up);

  int EnterButtonStyle() const { return m_enterStyle; }

  double m_value = 1.0;
  bool m_allowZero = false;
  bool m_allowNegative = false;
  bool m_editing = false;
  // After every accepted entry.
  std::function<void()> OnAccepted;

  QLineEdit* LMDEditInput;
  QToolButton *LMDSpeedButton1, *LMDSpeedButton2, *LMDSpeedButton3, *LMDSpeedButton4,
      *LMDSpeedButton5, *LMDSpeedButton6;
  QToolButton* LMDSpeedButtonEnter;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetEnterStyle(int style);

  int m_enterStyle = 3;
  bool m_accepting = false;
  QMetaObject::Connection m_focusWatch;
};

}  // namespace zantrax
