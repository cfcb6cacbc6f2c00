#pragma once
// The dialogs of the diode (3133), the BJT (3134), JFET (3135) and MESFET (3140) transistors
// and the uniform distributed RC line (3136): the shared process model in the parameter list
// editor with Make Model Unique, Rename Model and Select Model, and the part's own instance
// values. Filled from and read back into a DeviceModelEdit; the list edits the model at once.
#include <QDialog>
#include <memory>

#include "skemora/ParamListEditor.h"
#include "skemora/PrimitiveDialogs.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skemora {

class CDeviceModelDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CDeviceModelDlg(const DeviceModelEdit& edit, QWidget* parent = nullptr);
  ~CDeviceModelDlg() override;
  // The shown value committed first.
  void accept() override;
  void Apply(DeviceModelEdit& edit) const;

  ParamListEditor* Editor() const { return editor_; }
  QLineEdit* PartTitleEdit() const { return partTitle_; }
  QLabel* ModelNameLabel() const { return modelName_; }
  QLabel* SharedLabel() const { return shared_; }
  // Null for a field the device lacks.
  QLineEdit* FieldEdit(DeviceModelEdit::Field field) const { return fields_[field]; }
  QCheckBox* OffCheck() const { return off_; }
  QCheckBox* LumpsGivenCheck() const { return lumpsGiven_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* RenameModelButton() const { return renameModel_; }
  QPushButton* SelectModelButton() const { return selectModel_; }
  // "Set Tolerance..." of the parameter shown.
  QPushButton* ToleranceButton() const { return tolerance_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  int CountUsers() const;
  void RenameModel();
  void MakeUnique();
  void SelectModel();

  DeviceModelEdit edit_;
  std::unique_ptr<ProcessModelRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLineEdit* partTitle_ = nullptr;
  QLabel* modelName_ = nullptr;
  QLabel* shared_ = nullptr;
  QLineEdit* fields_[DeviceModelEdit::kFieldCount] = {};
  QCheckBox* off_ = nullptr;
  QCheckBox* lumpsGiven_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* renameModel_ = nullptr;
  QPushButton* selectModel_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  bool makeUniqueAsked_ = false;
  bool selectAsked_ = false;
};

// Runs the dialog modally over the parent; true for OK, the record then read back.
bool RunDeviceModelDialog(DeviceModelEdit& edit, QWidget* parent);

}  // namespace skemora
