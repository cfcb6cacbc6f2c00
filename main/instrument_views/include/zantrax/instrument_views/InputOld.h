#pragma once
// TFrameInputOld: the value entry frame of the small set-up forms: an edit, the multiplier
// list (" f" to " T", " µ" for micro and " —" for none), an optional unit label and the Enter
// button; no step buttons. A multiplier letter typed into the edit moves into the list at once
// ("5u" leaves "5" and " µ"), and the unit s may follow the number ("1ms"). The Enter button,
// Enter in the edit, a new multiplier and focus leaving the edit or the frame accept the
// entry; SetValue shows a value as TInputVFrame1 does (mantissa above 0.1 and at most 100).
// A refused entry (no number, or zero or a negative number where the frame allows none) gets
// the value entries' message in an error box, and the frame keeps and shows its last accepted
// value. Zero and negative numbers pass by default. Main thread only.
#include <QFrame>
#include <QString>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zantrax {

class TFrameInputOld : public QFrame {
 public:
  // The multiplier list, f (1e-15) to T (1e12) by factors of 1000.
  static constexpr const char* kMultipliers[] = {" f", " p", " n", " \xC2\xB5", " m",
                                                 " \xE2\x80\x94", " k", " M", " G", " T"};

  explicit TFrameInputOld(QWidget* parent = nullptr);
  ~TFrameInputOld() override;

  // The last accepted value (m_value).
  double Value() const { return m_value; }
  // Shows the value as mantissa and multiplier and takes it as the value; nothing for 0 when
  // zero is not allowed, or a negative number when negatives are not allowed.
  void SetValue(double value);
  // The edit's text and the multiplier SPICE reads ("10u", "1.5Meg", "20"); the edit's text
  // is kept in m_text.
  std::string GetValueText();
  // Disables (true) or enables the edit, the list and the Enter button; SetInputsEnabled
  // enables them when true.
  void SetReadOnly(bool readOnly) { SetInputsEnabled(!readOnly); }
  void SetInputsEnabled(bool enabled);
  // Takes the typed text as the Enter button does; false after a refusal.
  bool AcceptEntry();
  // The unit shown after the multiplier ("s"); none by default.
  void SetUnit(const QString& unit);

  // The Enter button's style: 2 while the text is being edited, 3 once it is accepted.
  int EnterButtonStyle() const { return m_enterStyle; }

  double m_value = 1.0;
  bool m_allowZero = true;
  bool m_allowNegative = true;
  bool m_editing = false;
  // After every accepted entry.
  std::function<void()> OnAccepted;
  // The text of the last acceptance or read-out.
  QString m_text;

  QLineEdit* LMDEditInput = nullptr;
  QComboBox* LMDComboBoxExp = nullptr;
  QToolButton* LMDSpeedButtonEnter = nullptr;
  QLabel* LabelUnit = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MoveSuffix();
  void SetEnterStyle(int style);

  int m_enterStyle = 3;
  bool m_showing = false;    // the frame is writing its own controls
  bool m_accepting = false;  // an acceptance is under way (its message box takes the focus)
  QMetaObject::Connection m_focusWatch;
};

}  // namespace zantrax
