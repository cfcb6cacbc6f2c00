#pragma once
// "Simulation Model Properties" (599): a primitive device without a dialog of its own, edited on
// the behaviour copy of its SimModelEdit: the part title, the copy's own parameters in the
// parameter list editor, and its process model (select, edit from the table or as text, clear,
// make unique). Model edits reach the shared model at once and stay on Cancel; the values stay
// on the copy, which the caller takes on OK.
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

inline constexpr const char* kSelectProcessFirst =
    "You must select a process model before editing it.";

class CPrimitivePropertiesDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CPrimitivePropertiesDlg(const SimModelEdit& edit, QWidget* parent = nullptr);
  ~CPrimitivePropertiesDlg() override;
  // The shown value committed first.
  void accept() override;
  void Apply(SimModelEdit& edit) const;

  ParamListEditor* Editor() const { return editor_; }
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* ModelNameEdit() const { return modelName_; }
  QCheckBox* ExternalModelCheck() const { return external_; }
  QLabel* SyntaxLabel() const { return syntax_; }
  QPushButton* SelectProcessButton() const { return select_; }
  QPushButton* EditTableButton() const { return editTable_; }
  QPushButton* EditTextButton() const { return editText_; }
  QPushButton* ClearProcessButton() const { return clear_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  // The list's tab stops, in dialog units.
  static constexpr int kTabStops[2] = {65, 187};

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CPrimitiveModel* Model() const;
  void ShowModelName();
  void SelectProcess();
  void EditFromTable();
  void EditAsText();
  void ClearProcess();
  void MakeUnique();

  SimModelEdit edit_;
  std::unique_ptr<PrimitiveBehaviorRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* modelName_ = nullptr;
  QCheckBox* external_ = nullptr;
  QLabel* syntax_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* editTable_ = nullptr;
  QPushButton* editText_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Runs the dialog modally over the parent; true for OK, the record then read back.
bool RunPrimitivePropertiesDialog(SimModelEdit& edit, QWidget* parent);

}  // namespace skemora
