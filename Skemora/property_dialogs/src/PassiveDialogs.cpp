/*
 * Edits the properties of capacitors, inductors and resistors, and of resistors that draw on a
 * shared model. The three plain dialogs are one class driven by a constant table of captions,
 * hints and flags, and a run function picks the table by template id. The shared resistor dialog
 * adds temperature coefficients and the buttons that rename, split or replace the model. Both
 * classes work on a copy of the tolerance data and remember the number texts they opened with,
 * which accept passes to the number check. Field contents reach the caller's edit through Apply,
 * after the dialog was accepted.
 */
#include "skemora/PassiveDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "DialogParts.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DocumentRenames.h"
#include "skemora/ModelButtons.h"
#include "skemora/NumberFieldCheck.h"
#include "skemora/ToleranceDialog.h"
#include "skemora/ValueQuestions.h"
#include "DialogText.h"

namespace skemora {

namespace {

QLineEdit* Edit(const std::string& text, const char* objectName) {
  auto* edit = new QLineEdit(Q(text));
  edit->setObjectName(objectName);
  return edit;
}

// The field on a row of the form with its hint after it, when it has one; the row's label is
// returned so that a caller may hide it.
QLabel* AddRow(QFormLayout* form, const char* label, QWidget* field, const char* hint,
               QWidget* extra = nullptr) {
  auto* row = new QHBoxLayout;
  // The field takes the spare width, so a hint or an extra button beside it keeps its natural
  // size.
  row->addWidget(field, 1);
  if (hint) row->addWidget(new QLabel(hint));
  if (extra) row->addWidget(extra);
  auto* caption = new QLabel(label);
  // The widgets were made without a parent; adding the row to a form that already sits in a dialog
  // or group gives them one, and with it an owner.
  form->addRow(caption, row);
  return caption;
}

using dialog_parts::Button;

QDialogButtonBox* OkCancel(QDialog* dialog, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // QDialog::accept is virtual, so OK runs the override of the derived dialog with its number
  // checks, not just the base version.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

}  // namespace

CPassiveDlg::CPassiveDlg(const Kind& kind, const PassiveEdit& edit, QWidget* parent)
    : QDialog(parent), kind_(kind), copy_(edit.value), document_(edit.document) {
  setWindowTitle(kind.caption);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  value_ = Edit(edit.valueText, "value");
  tolerance_ = Button("Set Tolerance...", "setTolerance");
  // The tolerance dialog changes copy_, not the caller's value, so cancelling this dialog drops
  // the change.
  connect(tolerance_, &QPushButton::clicked, this, [this] { EditValueTolerance(&copy_, this); });
  AddRow(form, kind.valueLabel, value_, kind.valueHint, tolerance_);
  // The resistor's table has no initial condition, so ic_ stays null there and the later uses test
  // it first.
  if (kind.icField) {
    ic_ = Edit(edit.icText, "initialCondition");
    AddRow(form, kind.icLabel, ic_, kind.icHint);
  }
  modelTitle_ = Edit(edit.modelTitle, "modelTitle");
  modelTitle_->setReadOnly(true);
  QLabel* titleLabel = AddRow(form, "Model Title", modelTitle_, nullptr);
  // The field is hidden rather than left out because Apply reads its text back for each kind of
  // part.
  if (!kind.showModelTitle) {
    for (QWidget* w : {static_cast<QWidget*>(modelTitle_), static_cast<QWidget*>(titleLabel)}) {
      w->hide();
      w->setEnabled(false);
    }
  }
  name_ = Edit(edit.refName, "refName");
  AddRow(form, "Part Reference Name", name_, kind.nameHint);
  buttons_ = OkCancel(this, layout);
  // Taken once the fields are filled, so that accept can give the number check both the present
  // and the opening text.
  valueAtStart_ = value_->text();
  if (ic_) icAtStart_ = ic_->text();
}

// The checks run in field order and stop at the first refusal, so the user deals with one field at
// a time. Returning without QDialog::accept keeps the dialog open with its texts in place.
void CPassiveDlg::accept() {
  if (RefusedNumber(value_, valueAtStart_, kind_.field, document_, false) ||
      (ic_ && RefusedNumber(ic_, icAtStart_, kind_.icField, document_, true)))
    return;
  // A capacitance in "f" is far more often meant as farads than as femtofarads.
  if (kind_.femto && !AskFemtoQuestion(S(value_->text()))) return;
  QDialog::accept();
}

void CPassiveDlg::Apply(PassiveEdit& edit) const {
  edit.valueText = S(value_->text());
  // For a part without an initial condition the caller's icText is left unchanged.
  if (ic_) edit.icText = S(ic_->text());
  edit.refName = S(name_->text());
  edit.modelTitle = S(modelTitle_->text());
  edit.value = copy_;
}

namespace {

// The entries are positional and must keep the order of Kind's members. The last flag turns on the
// question about "f" and is true for the capacitor alone.
constexpr CPassiveDlg::Kind kCapacitor{"Capacitor Properties", "Capacitance",
                                       "Capacitance (Farads)", nullptr,
                                       "Initial Voltage", "Initial Voltage (volts)",
                                       nullptr, "Name must start with 'C'",
                                       true, true};
constexpr CPassiveDlg::Kind kInductor{"Inductor Properties", "Inductance",
                                      "Inductance (Henries)", "e.g. 10u",
                                      "Initial Current", "Initial Current (Amps)",
                                      "e.g., 1.5 mA", nullptr,
                                      true, false};
// The three null entries in a row are the initial condition's field name, label and hint. The
// first of them is what stops the constructor from making that row; the first flag hides the model
// title.
constexpr CPassiveDlg::Kind kResistor{"Resistor Properties", "Resistance", "Resistance (Ohms)",
                                      "e.g. 4.7K", nullptr, nullptr, nullptr,
                                      "Name must start with 'R'", false, false};

}  // namespace

CCapacitorDlg::CCapacitorDlg(const PassiveEdit& edit, QWidget* parent)
    : CPassiveDlg(kCapacitor, edit, parent) {}
CInductorDlg::CInductorDlg(const PassiveEdit& edit, QWidget* parent)
    : CPassiveDlg(kInductor, edit, parent) {}
CResistorDlg::CResistorDlg(const PassiveEdit& edit, QWidget* parent)
    : CPassiveDlg(kResistor, edit, parent) {}

bool RunPassiveDialog(PassiveEdit& edit, QWidget* parent) {
  // Over the window the dialog was opened from when there is no parent, so that a message the
  // dialog shows does not raise that window over it.
  QWidget* over = parent ? parent : QApplication::activeWindow();
  std::unique_ptr<CPassiveDlg> dialog;
  // Ids other than 3125 and 3127 fall through to the resistor, so 3126 would open the resistor
  // dialog too.
  if (edit.templateId == 3125)
    dialog = std::make_unique<CCapacitorDlg>(edit, over);
  else if (edit.templateId == 3127)
    dialog = std::make_unique<CInductorDlg>(edit, over);
  else
    dialog = std::make_unique<CResistorDlg>(edit, over);
  // On Cancel the function leaves before Apply, and the caller's edit keeps its old contents.
  if (dialog->exec() != QDialog::Accepted) return false;
  dialog->Apply(edit);
  return true;
}

// modelTolerance_ starts as a copy of the multiplier and is what the tolerance button edits; Apply
// writes it back.
CResistorModelDlg::CResistorModelDlg(const SharedResistorEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit), modelTolerance_(edit.multiplier) {
  setWindowTitle("Resistor Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  name_ = Edit(edit.refName, "refName");
  AddRow(form, "Part Reference Name", name_, "Name must start with 'R'");
  resistance_ = Edit(edit.resistanceText, "resistance");
  AddRow(form, "Resistance (Ohms)", resistance_, "e.g. 4.7K");
  temperature_ = Edit(edit.temperature, "temperature");
  AddRow(form, "Instance Operating Temperature (deg C)", temperature_, nullptr);

  auto* group = new QGroupBox("Shared Properties");
  group->setObjectName("modelGroup");
  auto* shared = new QVBoxLayout(group);
  // With TC1 = 0.001 and TC2 = 0 at 127 deg C the factor is 1 + 0.001 * 100 = 1.1, so 1000 ohms
  // become 1100.
  shared->addWidget(
      new QLabel("R(T) = R(T0) [1 + TC1 (T - T0) + TC2 (T-T0)^2] where T0 = 27 deg C"));
  auto* model = new QFormLayout;
  shared->addLayout(model);
  tc1_ = Edit(edit.tc1, "tc1");
  AddRow(model, "First Order Temperature Coefficient (TC1)", tc1_, nullptr);
  tc2_ = Edit(edit.tc2, "tc2");
  AddRow(model, "Second Order Temperature Coefficient (TC2)", tc2_, nullptr);
  modelName_ = Edit(edit.modelName.substr(0, 50), "modelName");
  modelName_->setReadOnly(true);
  modelName_->setMaxLength(50);
  shared_ = new QLabel("**MODEL IS SHARED**");
  shared_->setObjectName("shared");
  AddRow(model, "Shared Model Title", modelName_, nullptr, shared_);
  tolerance_ = Button("Set Tolerance...", "setTolerance");
  auto* buttons = new QHBoxLayout;
  makeUnique_ = Button("Make Model Unique", "makeUnique");
  renameModel_ = Button("Rename Model", "renameModel");
  selectModel_ = Button("Select Model", "selectModel");
  for (QPushButton* b : {makeUnique_, renameModel_, selectModel_, tolerance_}) buttons->addWidget(b);
  buttons->addStretch(1);
  shared->addLayout(buttons);
  layout->addWidget(group);
  buttons_ = OkCancel(this, layout);

  // The label is already in the layout; it is shown when at least two parts use the model.
  shared_->setVisible(edit.userCount >= 2);
  connect(tolerance_, &QPushButton::clicked, this,
          [this] { EditValueTolerance(&modelTolerance_, this); });
  // The shared model is renamed at once, as one undo command of the document; Cancel takes
  // the rename back (the behaviour's editor does).
  connect(renameModel_, &QPushButton::clicked, this, [this] {
    if (edit_.document && edit_.processModel &&
        RenameModelByDialog(*edit_.document, *edit_.processModel))
      modelName_->setText(Q(edit_.processModel->GetTitle().substr(0, 50)));
  });
  // The flag is set before accept because Apply reports it to the caller, and accept clears it
  // again if a number is refused. The select button below works in the same way.
  connect(makeUnique_, &QPushButton::clicked, this, [this] {
    if (!AskCloseToMakeUnique(edit_.processModel != nullptr, edit_.userCount)) return;
    makeUniqueAsked_ = true;
    accept();
  });
  connect(selectModel_, &QPushButton::clicked, this, [this] {
    if (!AskCloseToSelectModel()) return;
    selectAsked_ = true;
    accept();
  });
  // The order here fixes the meaning of the atStart_ indices: 0 resistance, 1 temperature, 2 TC1,
  // 3 TC2. The calls in accept use the same numbers, so both places must change together.
  const QLineEdit* fields[4] = {resistance_, temperature_, tc1_, tc2_};
  for (int i = 0; i < 4; ++i) atStart_[i] = fields[i]->text();
}

void CResistorModelDlg::accept() {
  if (RefusedNumber(resistance_, atStart_[0], "Resistance", edit_.document, false) ||
      RefusedNumber(temperature_, atStart_[1], "Temperature", edit_.document, true) ||
      RefusedNumber(tc1_, atStart_[2], "TC1", edit_.document, true) ||
      RefusedNumber(tc2_, atStart_[3], "TC2", edit_.document, true)) {
    // The dialog stays open after a refusal. Were the flags kept, a Make Model Unique click
    // stopped by a bad TC1 would still take effect when the user corrects the number and presses
    // plain OK.
    makeUniqueAsked_ = selectAsked_ = false;
    return;
  }
  QDialog::accept();
}

// Both request flags travel with the texts, so the caller learns from the edit whether to split
// the model or to let the user choose another.
void CResistorModelDlg::Apply(SharedResistorEdit& edit) const {
  edit.resistanceText = S(resistance_->text());
  edit.temperature = S(temperature_->text());
  edit.tc1 = S(tc1_->text());
  edit.tc2 = S(tc2_->text());
  edit.refName = S(name_->text());
  edit.modelName = S(modelName_->text());
  edit.multiplier = modelTolerance_;
  edit.makeUnique = makeUniqueAsked_;
  edit.selectModel = selectAsked_;
}

bool RunResistorModelDialog(SharedResistorEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CResistorModelDlg>(edit, parent);
}

}  // namespace skemora
