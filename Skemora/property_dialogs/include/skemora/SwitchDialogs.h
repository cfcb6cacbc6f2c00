#pragma once
// "Switch Properties" (601, voltage controlled) and "Current Controlled Switch Properties"
// (3126): the controlling part, nodes or source chosen from the record's candidate lists, the
// initial state, and the four shared model values (threshold, hysteresis, on and off
// resistance), each with its "Set Tolerance..."; Make Model Unique and Rename Model. A dialog
// changes its record only in Apply, called after OK.
#include <QDialog>

#include "skemora/PrimitiveDialogs.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace skemora {

class SwitchModelGroup;

// What both switch dialogs share: the title, the initial state and the model group.
class CSwitchDlgBase : public QDialog {
  Q_OBJECT
 public:
  ~CSwitchDlgBase() override;
  QLineEdit* TitleEdit() const { return title_; }
  QRadioButton* StateButton(InitialState state) const {
    return state_[static_cast<int>(state)];
  }
  // By the record's order: 0 on (closed), 1 off (open) resistance, 2 threshold, 3 hysteresis.
  QLineEdit* ModelValueEdit(int i) const;
  QPushButton* ToleranceButton(int i) const;
  QLabel* ModelNameLabel() const { return modelName_; }
  QLabel* SharedLabel() const { return shared_; }
  QGroupBox* ModelGroup() const { return modelGroup_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* RenameModelButton() const { return renameModel_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 protected:
  struct Labels {
    const char* model[4];  // by the record's order
  };
  // The title row first; the caller adds its controlling rows, then calls Finish.
  CSwitchDlgBase(const char* caption, const std::string& title, QWidget* parent);
  void Finish(InitialState state, const SwitchModelValues& values, CPrimitiveModel* model,
              CCktDoc* document, int users, const Labels& labels);
  InitialState CheckedState() const;
  void ApplyModel(SwitchModelValues& out, bool& makeUnique) const;
  QVBoxLayout* layout_ = nullptr;

 private:
  QLineEdit* title_ = nullptr;
  QRadioButton* state_[3] = {};
  SwitchModelGroup* model_ = nullptr;
  QLabel* modelName_ = nullptr;
  QLabel* shared_ = nullptr;
  QGroupBox* modelGroup_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* renameModel_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  bool makeUniqueAsked_ = false;
};

class CSwitchDlg final : public CSwitchDlgBase {
  Q_OBJECT
 public:
  explicit CSwitchDlg(const SwitchEdit& edit, QWidget* parent = nullptr);
  void Apply(SwitchEdit& edit) const;
  // 0 across the part, 1 across nodes, -1 neither chosen.
  int Mode() const;
  QRadioButton* ModeButton(int mode) const { return mode_[mode]; }
  QComboBox* ControlPartBox() const { return part_; }
  QComboBox* PosNodeBox() const { return posNode_; }
  QComboBox* RefNodeBox() const { return refNode_; }

 private:
  // Across the part enables the part list and disables the node lists; otherwise the reverse.
  void EnableForMode(int mode);

  QRadioButton* mode_[2] = {};
  QComboBox* part_ = nullptr;
  QComboBox* posNode_ = nullptr;
  QComboBox* refNode_ = nullptr;
};

class CCurrentSwitchDlg final : public CSwitchDlgBase {
  Q_OBJECT
 public:
  explicit CCurrentSwitchDlg(const CurrentSwitchEdit& edit, QWidget* parent = nullptr);
  void Apply(CurrentSwitchEdit& edit) const;
  QComboBox* ControlSourceBox() const { return source_; }

 private:
  QComboBox* source_ = nullptr;
};

// Each dialog run modally over the parent; true for OK, the record then read back.
bool RunSwitchDialog(SwitchEdit& edit, QWidget* parent);
bool RunCurrentSwitchDialog(CurrentSwitchEdit& edit, QWidget* parent);

}  // namespace skemora
