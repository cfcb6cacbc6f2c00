#pragma once
// The port forms: "Input port properties" (640, CInputPortDlg), the hexadecimal value form of
// the toggle and the DIP switch (3122, CHexPortDlg), "Keypad with hold" (3173, CKeypadDlg) and
// "Output port properties" (3049, COutputPortDlg). They carry texts and flags only; the port
// models read them back after OK. Each control is named by its identifier ("edit2286").
#include <QDialog>
#include <string_view>

#include "skemora/LogicDialogs.h"

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace skemora {

// Shown when "# of Bits" holds no unsigned number; the form stays open.
inline constexpr std::string_view kUnsignedNumberMessage = "Please enter an unsigned integer.";

class CInputPortDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CInputPortDlg(const InputPortForm& form, QWidget* parent = nullptr);
  // The fields as edited.
  InputPortForm Form() const;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* BitsEdit() const { return bits_; }
  QLineEdit* ValueEdit() const { return value_; }
  QRadioButton* AssertHigh() const { return high_; }
  QRadioButton* AssertLow() const { return low_; }
  QRadioButton* Decimal() const { return decimal_; }
  QRadioButton* Hexadecimal() const { return hex_; }
  QCheckBox* SubcircuitPort() const { return subcircuit_; }
  QCheckBox* FullPicture() const { return fullPicture_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  // OK checks "# of Bits" first.
  void accept() override;

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* bits_ = nullptr;
  QLineEdit* value_ = nullptr;
  QRadioButton* high_ = nullptr;
  QRadioButton* low_ = nullptr;
  QRadioButton* decimal_ = nullptr;
  QRadioButton* hex_ = nullptr;
  QCheckBox* subcircuit_ = nullptr;
  QCheckBox* fullPicture_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  InputPortForm form_;
};

class COutputPortDlg : public QDialog {
  Q_OBJECT
 public:
  explicit COutputPortDlg(const OutputPortForm& form, QWidget* parent = nullptr);
  OutputPortForm Form() const;
  QLineEdit* NameEdit() const { return name_; }
  QRadioButton* AssertHigh() const { return high_; }
  QRadioButton* AssertLow() const { return low_; }
  QRadioButton* Decimal() const { return decimal_; }
  QRadioButton* Hexadecimal() const { return hex_; }
  QCheckBox* SubcircuitPort() const { return subcircuit_; }
  QCheckBox* FullPicture() const { return fullPicture_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* name_ = nullptr;
  QRadioButton* high_ = nullptr;
  QRadioButton* low_ = nullptr;
  QRadioButton* decimal_ = nullptr;
  QRadioButton* hex_ = nullptr;
  QCheckBox* subcircuit_ = nullptr;
  QCheckBox* fullPicture_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  OutputPortForm form_;
};

class CHexPortDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CHexPortDlg(const HexPortForm& form, QWidget* parent = nullptr);
  HexPortForm Form() const;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* ValueEdit() const { return value_; }
  QCheckBox* SubcircuitPort() const { return subcircuit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* value_ = nullptr;
  QCheckBox* subcircuit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

class CKeypadDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CKeypadDlg(const KeypadForm& form, QWidget* parent = nullptr);
  KeypadForm Form() const;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* ValueEdit() const { return value_; }
  QLineEdit* HoldTimeEdit() const { return holdTime_; }
  QCheckBox* SubcircuitPort() const { return subcircuit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* holdTime_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* value_ = nullptr;
  QCheckBox* subcircuit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  std::string holdText_;
};

}  // namespace skemora
