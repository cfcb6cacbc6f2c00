#pragma once
// The circuit password's "Set Password" (3186) and the two "Edit Device Defects" forms that
// run it from their "Set Password" button:
//   CSetPasswordDlg    both texts masked; two different non-empty texts keep it open
//   CDeviceDefectsDlg  (3145) the open, grounded, fixed-voltage and shorted flags of an analog
//                      behaviour's active pins
//   COutputFaultsDlg   (3144) the forced wire values of a digital model's output and
//                      bidirectional pins
// The defects forms work on the edit's clone and its password fields; the caller takes them
// only after OK. Controls are named by kind and number ("edit2150", "list2009").
#include <QDialog>

#include <optional>
#include <vector>

#include "skemora/BehaviorDialogs.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

class CBehPin;
class TModelPin;

inline constexpr const char* kPasswordConfirmationMismatch =
    "Password confirmation doesn't match original.  Please try again.";

class CSetPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSetPasswordDlg(QWidget* parent = nullptr);
  PasswordEntry Entry() const;
  QLineEdit* PasswordEdit() const { return password_; }
  QLineEdit* ConfirmEdit() const { return confirm_; }
  void accept() override;

 private:
  QLineEdit* password_ = nullptr;
  QLineEdit* confirm_ = nullptr;
};

// "Set Password" over the parent, both boxes empty: the two texts, or nothing on Cancel.
std::optional<PasswordEntry> AskNewPassword(QWidget* parent);

class CDeviceDefectsDlg : public QDialog {
  Q_OBJECT
 public:
  // The radio group's defects, by their ids in the group.
  enum Defect { kNoDefect = 0, kOpen = 1, kGrounded = 2, kFixedVoltage = 3 };

  CDeviceDefectsDlg(DeviceDefectsEdit& edit, QWidget* parent = nullptr);

  QListWidget* PinList() const { return list_; }
  QLabel* PinName() const { return pinName_; }
  QLineEdit* ShortedPins() const { return shortedPins_; }
  QCheckBox* Shorted() const { return shorted_; }
  QButtonGroup* Defects() const { return defects_; }
  QLineEdit* FixedVoltage() const { return fixedVoltage_; }
  QCheckBox* UseDefects() const { return useDefects_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* SetPasswordButton() const { return setPassword_; }
  void accept() override;

 private:
  void ListPins();
  void StoreCurrent();
  void SelectionChanged(int row);
  void ShowPin(const CBehPin& pin);
  void SetPassword();

  DeviceDefectsEdit& edit_;
  // The pins the list's entries stand for, entry by entry.
  std::vector<CBehPin*> listed_;
  int current_ = -1;
  QListWidget* list_ = nullptr;
  QLabel* pinName_ = nullptr;
  QLineEdit* shortedPins_ = nullptr;
  QCheckBox* shorted_ = nullptr;
  QButtonGroup* defects_ = nullptr;
  QLineEdit* fixedVoltage_ = nullptr;
  QCheckBox* useDefects_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* setPassword_ = nullptr;
};

class COutputFaultsDlg : public QDialog {
  Q_OBJECT
 public:
  COutputFaultsDlg(DeviceDefectsEdit& edit, QWidget* parent = nullptr);

  QListWidget* PinList() const { return list_; }
  QLabel* PinName() const { return pinName_; }
  QLabel* PinType() const { return pinType_; }
  QLineEdit* ForcedValue() const { return forcedValue_; }
  QCheckBox* UseFaults() const { return useFaults_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* SetPasswordButton() const { return setPassword_; }
  void accept() override;

 private:
  void ListPins();
  // False when the forced value was illegal (reported, stored with level "?").
  bool StoreCurrent();
  void SelectionChanged(int row);
  void SetPassword();

  DeviceDefectsEdit& edit_;
  std::vector<TModelPin*> listed_;
  int current_ = -1;
  QListWidget* list_ = nullptr;
  QLabel* pinName_ = nullptr;
  QLabel* pinType_ = nullptr;
  QLineEdit* forcedValue_ = nullptr;
  QCheckBox* useFaults_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* setPassword_ = nullptr;
};

// The two defects forms on their edits, over the parent; true on OK.
bool RunDeviceDefectsDialog(DeviceDefectsEdit& edit, QWidget* parent);
bool RunOutputFaultsDialog(DeviceDefectsEdit& edit, QWidget* parent);

}  // namespace skemora
