#pragma once
// "Model properties" (3147) of a parameterised subcircuit: the behaviour's own values in the
// parameter list editor, one row per shown definition; the model's name with Rename Model,
// Make Unique and "*SHARED MODEL*" (two or more parts bear the behaviour's title); View
// Subcircuit over the shared definition's text. Values, names and the text change at once;
// OK and Cancel differ only in whether the caller applies the part title and the make-unique
// request (ParamSubEdit).
#include <QDialog>
#include <memory>

#include "skemora/MacroModelDialogs.h"
#include "skemora/ParamListEditor.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skemora {

class CParamSubBehavior;

// Row n is the n-th definition whose shown flag is set; its value the behaviour's value at
// that definition's position.
class ParamSubRows final : public ParamRowSource {
 public:
  explicit ParamSubRows(CParamSubBehavior* behavior) : behavior_(behavior) {}
  int RowCount() const override;
  std::string Line(int row) const override;
  bool Texts(int row, ParamRowTexts& out) const override;
  CValue* Value(int row) const override;
  std::string ActualValue(int row, const std::string& valueText, bool given,
                          const std::string& flagText) const override;

 private:
  int DefinitionIndex(int row) const;
  CParamSubBehavior* behavior_;
};

class CParamSubModelDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CParamSubModelDlg(const ParamSubEdit& edit, QWidget* parent = nullptr);
  ~CParamSubModelDlg() override;
  // The shown value committed first.
  void accept() override;
  // The part title and the make-unique request into the record.
  void Apply(ParamSubEdit& edit) const;

  ParamListEditor* Editor() const { return editor_; }
  QLineEdit* PartTitleEdit() const { return partTitle_; }
  QLineEdit* ModelNameEdit() const { return modelName_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* ToleranceButton() const { return tolerance_; }
  QPushButton* RenameModelButton() const { return renameModel_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* ViewSubcircuitButton() const { return viewSubcircuit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  int CountUsers() const;
  void RenameModel();
  void MakeUnique();
  void ViewSubcircuit();

  ParamSubEdit edit_;
  std::unique_ptr<ParamSubRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLineEdit* partTitle_ = nullptr;
  QLineEdit* modelName_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  QPushButton* renameModel_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* viewSubcircuit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  bool makeUniqueAsked_ = false;
};

// Runs the dialog modally over the parent; true for OK, the record then read back.
bool RunParamSubModelDialog(ParamSubEdit& edit, QWidget* parent);

}  // namespace skemora
