#pragma once
// TFrameInputOld: the value entry frame of the small set-up forms. A number is typed into its
// edit, with or without a multiplier letter ("5u", "1m", "20"); a plain number takes the
// multiplier chosen in the frame's list ("f" ... "T", "—" for none). The Enter button, Enter in
// the edit and a new multiplier accept the entry: the frame then shows the value again as
// mantissa and multiplier. A refused entry (no number, or zero or a negative number where the
// frame allows none) gets the value entries' message in an error box, and the frame keeps and
// shows its last accepted value. Main thread only.
#include <QFrame>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zantrax {

class TFrameInputOld : public QFrame {
 public:
  // The multiplier list, f (1e-15) to T (1e12) by factors of 1000.
  static constexpr const char* kMultipliers[] = {"f", "p", "n", "\xC2\xB5", "m",
                                                 "\xE2\x80\x94", "k", "M", "G", "T"};

  explicit TFrameInputOld(QWidget* parent = nullptr);

  // The last accepted value.
  double Value() const { return m_value; }
  // Shows the number as mantissa and multiplier and takes it as the value; nothing for 0 when
  // zero is not allowed, or a negative number when negatives are not allowed.
  void SetValue(double value);
  // The value as mantissa and the multiplier SPICE reads ("10u", "1.5Meg", "20").
  std::string GetValueText() const;
  // Takes the typed text as if the Enter button were pressed; false after a refusal.
  bool Accept();
  // The unit shown after the multiplier ("s"); none by default.
  void SetUnit(const QString& unit);

  bool m_zeroAllowed = true;
  bool m_negativeAllowed = true;

  QLineEdit* Edit = nullptr;
  QComboBox* ComboBoxMultiplier = nullptr;
  QToolButton* ButtonEnter = nullptr;
  QLabel* LabelUnit = nullptr;

 private:
  double m_value = 0.0;
  bool m_showing = false;  // the frame is writing its own controls
};

}  // namespace zantrax
