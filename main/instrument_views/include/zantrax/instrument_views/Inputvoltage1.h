#pragma once
// TInputVFrame1, the value entry frame of the instrument frames and the display-option forms:
// an edit for the mantissa, a multiplier list (" f" to " T", item i standing for 10^(3i - 15),
// " -" for none) and six step buttons. A multiplier letter typed into the edit moves into the
// list at once ("4.7k" leaves "4.7" and " k"). The Enter button, Enter in the edit, a new
// multiplier and focus leaving the frame accept the entry; a step button changes the value by
// a tenth, one or ten units of its leading decade and accepts it. A refused entry (no number,
// or zero or a negative number where the frame allows none) is named in an error box and
// m_value keeps the last accepted value. The owner sets m_allowZero and m_allowNegative, shows
// a value with SetValue, reads m_value, and learns of each acceptance through OnAccepted. The
// messages are the value entries' (zantrax/core/EntryNumbers.h).
//
// The helpers below are shared with TFrameInputOld, whose list writes micro and "none" as
// " µ" and " —". Main thread only.
#include <QFrame>
#include <QString>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace zantrax {

// The list's items of TInputVFrame1, and the index of " -" (a factor of 1).
inline constexpr const char* kVFrameMultipliers[] = {" f", " p", " n", " u", " m",
                                                     " -", " k", " M", " G", " T"};
inline constexpr int kNoMultiplierIndex = 5;

// 10^(3 index - 15).
double MultiplierFactor(int index);

// A magnitude with at most three decimals, no trailing zeros, no point without decimals and
// no zero before the point (0.25 gives ".25", 4.7000 gives "4.7").
QString FormatThreeDecimals(double magnitude);

// How SetValue shows a value: the list's index and the mantissa text ("#.###": at most three
// decimals, no trailing zeros, no zero before the point, "-" in front of a negative value).
// 0.1 gives 100 and " m", 100 gives 100 and " -", 250 gives .25 and " k".
struct ShownValue {
  int index = kNoMultiplierIndex;
  QString text;
};
ShownValue ShowValueParts(double value);

// The list's index for the multiplier letter that ends the text, and the text without it,
// lower-cased; index -1 (text unchanged) when no letter ends it. m is milli and M mega only as
// typed; the other letters match in either case; a trailing blank, or a trailing "-" after
// something else, means none (but a "-" after "e" is an exponent's sign: "1e-3").
struct MovedSuffix {
  int index = -1;
  QString rest;
};
MovedSuffix MoveSuffixToExponent(const QString& text);

// The edit's text and the multiplier as SPICE reads them: "M" gives "Meg", micro "u", none
// nothing, any other letter itself ("4.7Meg", "4.7u", "4.7"). A "—" in the edit text is
// dropped.
std::string SpiceValueText(const QString& editText, const QString& multiplierText);

class TInputVFrame1 : public QFrame {
 public:
  explicit TInputVFrame1(QWidget* parent = nullptr);
  ~TInputVFrame1() override;

  // Shows the value and takes it as m_value; nothing for 0 when zero is not allowed, or a
  // negative value when negatives are not allowed. The Enter button goes to style 3.
  void SetValue(double value);
  // The value as SPICE reads it, from the edit and the list as they show it.
  std::string GetValueText() const;
  // Disables (true) or enables the edit, the list, the step buttons and the Enter button.
  void SetReadOnly(bool readOnly);
  bool ReadOnly() const;
  // A multiplier letter ending the edit's text moves into the list (the frame does it itself
  // on every change of the text; a page that reads the text on a change calls it first).
  void MoveSuffixToExponent() { MoveSuffix(); }
  // Accepts the edit's text as the Enter button does; false when it was refused.
  bool AcceptEntry();
  // Steps the value by 10^offset of its leading decade (offset -2, -1 or 0), up or down, and
  // accepts it.
  void StepValue(int decadeOffset, bool up);

  // The Enter button's style: 2 while the text is being edited, 3 once it is accepted.
  int EnterButtonStyle() const { return m_enterStyle; }

  // Event handlers.
  void LMDSpeedButtonEnterClick() { AcceptEntry(); }
  void LMDComboBoxVExpChange();
  void FrameExit();

  double m_value = 1.0;
  bool m_allowZero = false;
  bool m_allowNegative = false;
  bool m_editing = false;
  // After every accepted entry (also a step's and a new multiplier's).
  std::function<void()> OnAccepted;

  QLineEdit* LMDEditInputV;
  QComboBox* LMDComboBoxVExp;
  QToolButton *LMDSpeedButton1, *LMDSpeedButton2, *LMDSpeedButton3, *LMDSpeedButton4,
      *LMDSpeedButton5, *LMDSpeedButton6;
  QToolButton* LMDSpeedButtonEnter;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetEnterStyle(int style);
  // Runs MoveSuffixToExponent on the edit's text and shows what it leaves.
  void MoveSuffix();
  void Refuse(const char* message);

  int m_enterStyle = 3;
  bool m_showing = false;    // the frame writes its own controls
  bool m_accepting = false;  // an acceptance is under way (its message box takes the focus)
  QString m_refusedText;     // the text refused last, not named again when the frame is left
  QMetaObject::Connection m_focusWatch;
};

}  // namespace zantrax
