#pragma once
// The dialogs of shared-model conflicts and model naming: 623 "Macromodel Conflict" and 625
// "Process Model Conflict" (three choices, OK only), 626 "Set Model Name" (OK only), 609
// "Change Model Name" and 3039 "Choose Existing Model by Name" (OK and Cancel); and the model
// dialogs seam that runs them modally, with 603 "Edit Text Field" of platform/qtui.
#include <QDialog>
#include <QString>

#include "skemora/ModelDialogs.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace skemora {

class ModelConflictDialog : public QDialog {
  Q_OBJECT
 public:
  // dialog is 623 or 625; "replace" is preselected.
  ModelConflictDialog(int dialog, const QString& newTitle, QWidget* parent = nullptr);
  int Choice() const;
  QRadioButton* ChoiceButton(int choice) const { return choices_[choice]; }
  QLabel* TitleLabel() const { return title_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLabel* title_ = nullptr;
  QRadioButton* choices_[3] = {};
  QDialogButtonBox* buttons_ = nullptr;
};

class ModelNameDialog : public QDialog {
  Q_OBJECT
 public:
  // dialog is 626, 609 or 3039; 626 has no Cancel.
  ModelNameDialog(int dialog, const QString& oldName, QWidget* parent = nullptr);
  QString NewName() const;
  QLineEdit* OldNameEdit() const { return old_; }
  QLineEdit* NewNameEdit() const { return new_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* old_ = nullptr;
  QLineEdit* new_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Runs the dialogs above modally over the parent (may be null).
class QtModelDialogs final : public ModelDialogs {
 public:
  explicit QtModelDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<int> AskConflict(int dialog, const std::string& newTitle) override;
  std::optional<std::string> AskName(int dialog, const std::string& oldName) override;
  std::optional<std::string> EditText(const std::string& text) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
