#pragma once
// "Parameterized Macro-model Properties" (613): the working copy of a shared macro-model
// (ParamMacroEdit) in the parameter list editor, its title under "Model Title" with Rename
// Model, Make Model Unique and "*SHARED MODEL*". Everything lands on the working copy; the
// macro-model's edit operation copies it into the circuit's behaviour after OK.
#include <QDialog>
#include <memory>

#include "skemora/MacroModelDialogs.h"
#include "skemora/ParamListEditor.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skemora {

class CParamMacroBehavior;

// The working copy's own rows (PrimitiveBehaviorRows) with each entry's description for its
// kind (CParamMacroBehavior::ParamDescription), its unit and its default text.
class ParamMacroRows final : public ParamRowSource {
 public:
  explicit ParamMacroRows(CParamMacroBehavior* behavior);
  int RowCount() const override { return rows_.RowCount(); }
  std::string Line(int row) const override { return rows_.Line(row); }
  bool Texts(int row, ParamRowTexts& out) const override;
  CValue* Value(int row) const override { return rows_.Value(row); }
  std::string ActualValue(int row, const std::string& valueText, bool given,
                          const std::string& flagText) const override {
    return rows_.ActualValue(row, valueText, given, flagText);
  }

 private:
  CParamMacroBehavior* behavior_;
  PrimitiveBehaviorRows rows_;
};

class CParamMacroModelDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CParamMacroModelDlg(const ParamMacroEdit& edit, QWidget* parent = nullptr);
  ~CParamMacroModelDlg() override;
  // The shown value committed first.
  void accept() override;
  // The part title and the make-unique request into the record.
  void Apply(ParamMacroEdit& edit) const;

  ParamListEditor* Editor() const { return editor_; }
  QLineEdit* PartTitleEdit() const { return partTitle_; }
  QLabel* ModelTitleLabel() const { return modelTitle_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* ToleranceButton() const { return tolerance_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* RenameModelButton() const { return renameModel_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  void RenameModel();
  void MakeUnique();

  ParamMacroEdit edit_;
  std::unique_ptr<ParamMacroRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLineEdit* partTitle_ = nullptr;
  QLabel* modelTitle_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* renameModel_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  bool makeUniqueAsked_ = false;
};

// Runs the dialog modally over the parent; true for OK, the record then read back.
bool RunParamMacroModelDialog(ParamMacroEdit& edit, QWidget* parent);

}  // namespace skemora
