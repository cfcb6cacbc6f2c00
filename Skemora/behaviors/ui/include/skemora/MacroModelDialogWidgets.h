#pragma once
// The Qt form of the parameterised macro-models' dialog (MacroModelDialogs.h).
#include <QDialog>

#include "skemora/PropertiesDialog.h"
#include "skemora/MacroModelDialogs.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

// "Parameterized Macro-model Properties" (613): the part title, the working copy's parameter
// list and the value of the chosen row, its title under "Model Title", "*SHARED MODEL*" when
// two or more parts use the model, "Make Model Unique" and "Rename Model". Everything it does
// lands on the working copy; the behaviour in the circuit is changed by its edit operation
// after OK.
class ParamMacroModelDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit ParamMacroModelDlg(ParamMacroEdit& edit, QWidget* parent = nullptr);
  // The part title into the edit record.
  void Apply();
  QLineEdit* PartTitleEdit() const { return partTitle_; }
  QListWidget* ParamList() const { return list_; }
  QLineEdit* ValueEdit() const { return value_; }
  // The chosen parameter's description.
  QLabel* DescriptionLabel() const { return description_; }
  QLabel* ModelTitleLabel() const { return modelTitle_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* RenameButton() const { return rename_; }

 private:
  void Refill();
  void ShowRow(int row);
  void StoreValue();
  void MakeUnique();
  void Rename();

  ParamMacroEdit& edit_;
  QLineEdit* partTitle_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* value_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* modelTitle_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* rename_ = nullptr;
};

// Runs the dialog modally over the parent (may be null).
class QtMacroModelDialogs final : public MacroModelDialogs {
 public:
  explicit QtMacroModelDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  bool EditParamMacro(ParamMacroEdit& edit) override;
  // CEditSubcktTextDlg.
  bool EditSubcktText(SubcktTextEdit& edit) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
