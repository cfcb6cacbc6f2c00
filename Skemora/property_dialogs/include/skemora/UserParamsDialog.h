#pragma once
// "Edit user-defined parameters" (3176): the circuit's named values, each with a description
// and a data type (Number, Flag, String), one list line each, and the fields of the one shown.
// Leaving a line commits its fields; a name with a period is refused, and an empty name when
// another line is chosen. The dialog edits its own copies of the lists.
#include <QDialog>

#include "skemora/UserParameters.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace skemora {

inline constexpr const char* kEmptyParamName = "Can't accept a parameter with an empty name";
inline constexpr const char* kPeriodOnLeaving =
    "Parameter name can't include period character.  Please rename it.";
inline constexpr const char* kPeriodOnAccept =
    "Parameter name can't include period.  Please rename it.";

class CUserParamsDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CUserParamsDlg(const UserParamsEdit& edit, QWidget* parent = nullptr);
  // "Accept Parameter", then the dialog closes whatever it did.
  void accept() override;
  const UserParamsEdit& Params() const { return edit_; }

  QListWidget* List() const { return list_; }
  QLineEdit* NameEdit() const { return name_; }
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QComboBox* DataTypeBox() const { return dataType_; }
  QLineEdit* ValueEdit() const { return value_; }
  QComboBox* FlagBox() const { return flag_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* AcceptButton() const { return accept_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  enum DataType { kNumber = 0, kFlag = 1, kString = 2 };
  bool Valid(int row) const { return row >= 0 && row < static_cast<int>(edit_.defs.size()); }
  QString Line(int row) const;
  void Select(int row);
  void SelectionChanged(int row);
  void Load(int row);
  void Commit(int row);
  void ShowValueControl();
  // False when the name was refused.
  bool AcceptParameter();
  void NewParameter();
  void DeleteParameter();
  QString TrimmedName() const;

  UserParamsEdit edit_;
  int listSel_ = -1;
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QComboBox* dataType_ = nullptr;
  QLineEdit* value_ = nullptr;
  QComboBox* flag_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* accept_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Runs the dialog modally over the parent (may be null); the edit takes its lists on OK.
class QtUserParamsDialogs final : public UserParamsDialogs {
 public:
  explicit QtUserParamsDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  bool EditUserParams(UserParamsEdit& edit) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
