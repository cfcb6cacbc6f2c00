#pragma once
// The dialogs of the passive parts, each value in a labelled field of its own: "Capacitor
// Properties" (3125), "Inductor Properties" (3127), "Resistor Properties" (3128) and the
// resistor with a shared model (3155). Filled from and read back into PassiveEdit and
// SharedResistorEdit; a dialog changes its record only in Apply, called after OK. "Set
// Tolerance..." edits the dialog's own value copy.
#include <QDialog>
#include <QString>

#include "skemora/PrimitiveDialogs.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace skemora {

// What the three plain passive dialogs share: the value with its tolerance, the part's name and
// the model title.
class CPassiveDlg : public QDialog {
  Q_OBJECT
 public:
  // A value or initial condition changed to a text that is no number nor formula of the
  // circuit's parameters is refused with its message and the dialog stays open (the initial
  // condition may be empty). A capacitance read with the femto suffix asks first whether femto
  // is meant; No keeps the dialog open.
  void accept() override;
  void Apply(PassiveEdit& edit) const;

  QLineEdit* ValueEdit() const { return value_; }
  // Null for the resistor.
  QLineEdit* InitialConditionEdit() const { return ic_; }
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* ModelTitleEdit() const { return modelTitle_; }
  QPushButton* ToleranceButton() const { return tolerance_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  const CValue& ValueCopy() const { return copy_; }

  // What each of the three shows.
  struct Kind {
    const char* caption;
    const char* field;  // the value's name in messages
    const char* valueLabel;
    const char* valueHint;  // may be null
    const char* icField;    // null: no initial condition
    const char* icLabel;
    const char* icHint;
    const char* nameHint;  // may be null
    bool showModelTitle;
    bool femto;
  };

 protected:
  CPassiveDlg(const Kind& kind, const PassiveEdit& edit, QWidget* parent);

 private:
  const Kind& kind_;
  QLineEdit* value_ = nullptr;
  QLineEdit* ic_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* modelTitle_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  CValue copy_;
  CCktDoc* document_ = nullptr;
  QString valueAtStart_, icAtStart_;
};

class CCapacitorDlg final : public CPassiveDlg {
  Q_OBJECT
 public:
  explicit CCapacitorDlg(const PassiveEdit& edit, QWidget* parent = nullptr);
};

class CInductorDlg final : public CPassiveDlg {
  Q_OBJECT
 public:
  explicit CInductorDlg(const PassiveEdit& edit, QWidget* parent = nullptr);
};

// The model title field and its label are hidden and disabled.
class CResistorDlg final : public CPassiveDlg {
  Q_OBJECT
 public:
  explicit CResistorDlg(const PassiveEdit& edit, QWidget* parent = nullptr);
};

// The dialog of the edit's template: 3125 capacitor, 3127 inductor, else the resistor. Runs it
// modally over the parent; true for OK, the record then read back.
bool RunPassiveDialog(PassiveEdit& edit, QWidget* parent);

// "Resistor Properties" over a shared model: the instance's resistance and temperature, the
// model's TC1, TC2 and title with Make Model Unique, Rename Model and Select Model; "Set
// Tolerance..." edits the copy of the model's "res".
class CResistorModelDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CResistorModelDlg(const SharedResistorEdit& edit, QWidget* parent = nullptr);
  // The resistance, temperature, TC1 and TC2 checked as the plain dialog checks its value (only
  // the resistance must be given).
  void accept() override;
  void Apply(SharedResistorEdit& edit) const;

  QLineEdit* ResistanceEdit() const { return resistance_; }
  QLineEdit* TemperatureEdit() const { return temperature_; }
  QLineEdit* Tc1Edit() const { return tc1_; }
  QLineEdit* Tc2Edit() const { return tc2_; }
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* ModelNameEdit() const { return modelName_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* RenameModelButton() const { return renameModel_; }
  QPushButton* SelectModelButton() const { return selectModel_; }
  QPushButton* ToleranceButton() const { return tolerance_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  const CValue& ModelToleranceCopy() const { return modelTolerance_; }

 private:
  SharedResistorEdit edit_;
  CValue modelTolerance_;
  QLineEdit* resistance_ = nullptr;
  QLineEdit* temperature_ = nullptr;
  QLineEdit* tc1_ = nullptr;
  QLineEdit* tc2_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* modelName_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* renameModel_ = nullptr;
  QPushButton* selectModel_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QString atStart_[4];
  bool makeUniqueAsked_ = false;
  bool selectAsked_ = false;
};

bool RunResistorModelDialog(SharedResistorEdit& edit, QWidget* parent);

}  // namespace skemora
