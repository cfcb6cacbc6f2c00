/*
 * Edits the properties of voltage controlled and current controlled switches in two dialogs that
 * share a base. The base constructor lays out the title, the derived constructor adds its own
 * controlling inputs, and then Finish() appends the initial state, the model parameters and the OK
 * and Cancel buttons. Finish() has to run before the state, the model edits or ApplyModel() are
 * used, since it creates the widgets they read. The dialogs take the edit as const and write
 * results back only in Apply(); renaming the model is the exception, as it works on the model
 * directly.
 */
#include "skemora/SwitchDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DocumentRenames.h"
#include "skemora/ModelButtons.h"
#include "skemora/ToleranceDialog.h"
#include "DialogText.h"

namespace skemora {

namespace {

// An editable drop-down list of the candidates in their order, showing the text.
QComboBox* Choices(const std::vector<std::string>& items, const std::string& text,
                   const char* objectName) {
  auto* box = new QComboBox;
  box->setObjectName(objectName);
  box->setEditable(true);
  // Without this, pressing Enter on a typed name would add it to the candidates.
  box->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : items) box->addItem(Q(item));
  // In an editable box this sets the text itself, so a name that is not among the candidates is
  // still shown and read back.
  box->setCurrentText(Q(text));
  return box;
}

// The order the model values are shown in: threshold, hysteresis, on, off.
constexpr int kShownOrder[4] = {2, 3, 0, 1};

}  // namespace

// The four model values with their tolerance buttons; the value copies carry the tolerances.
class SwitchModelGroup {
 public:
  // The index i is the storage slot, not the row: the first row has i = 2 and so takes labels[2],
  // the threshold, along with texts[2] and values[2]. Labels must therefore be passed in storage
  // order: on, off, threshold, hysteresis.
  SwitchModelGroup(QWidget* dialog, QFormLayout* form, const SwitchModelValues& values,
                   const char* const (&labels)[4])
      : values_(values) {
    for (int i : kShownOrder) {
      auto* row = new QHBoxLayout;
      edits_[i] = new QLineEdit(Q(values.texts[i]));
      edits_[i]->setObjectName(QString("modelValue%1").arg(i));
      edits_[i]->setEnabled(values.present);
      tolerance_[i] = new QPushButton("Set Tolerance...");
      tolerance_[i]->setObjectName(QString("setTolerance%1").arg(i));
      // A push button in a dialog is an auto-default one unless told otherwise, and Enter in an
      // edit could then open the tolerance dialog instead of pressing OK.
      tolerance_[i]->setAutoDefault(false);
      tolerance_[i]->setEnabled(values.present);
      // The handler writes into this group's own values_, through the captured this. The group
      // must stay at its address while the buttons can be clicked, so it must not be copied or
      // moved.
      QObject::connect(tolerance_[i], &QPushButton::clicked, dialog,
                       [this, dialog, i] { EditValueTolerance(&values_.values[i], dialog); });
      row->addWidget(edits_[i], 1);
      row->addWidget(tolerance_[i]);
      form->addRow(labels[i], row);
    }
  }
  // The whole copy goes first, bringing the edited tolerances and the fields that have no widget.
  // The texts must follow it, because values_.texts still holds what the dialog was opened with.
  void Apply(SwitchModelValues& out) const {
    out = values_;
    for (int i = 0; i < 4; ++i) out.texts[i] = S(edits_[i]->text());
  }
  QLineEdit* Edit(int i) const { return edits_[i]; }
  QPushButton* Tolerance(int i) const { return tolerance_[i]; }

 private:
  // Tolerance changes collect here and reach the caller only through Apply().
  SwitchModelValues values_;
  QLineEdit* edits_[4] = {};
  QPushButton* tolerance_[4] = {};
};

CSwitchDlgBase::CSwitchDlgBase(const char* caption, const std::string& title, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  layout_ = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  title_ = new QLineEdit(Q(title));
  title_->setObjectName("title");
  top->addRow("Part Title", title_);
  layout_->addLayout(top);
}

// The group is a plain object without a Qt parent, so it is deleted by hand. Its edits and buttons
// belong to the dialog's widgets and go with them.
CSwitchDlgBase::~CSwitchDlgBase() { delete model_; }

// Appends to the bottom of layout_, so a derived constructor must add its own widgets before
// calling this. A null model gives an empty title and disables both model buttons. The model and
// document pointers are kept by the click handlers and must outlive the dialog.
void CSwitchDlgBase::Finish(InitialState state, const SwitchModelValues& values,
                            CPrimitiveModel* model, CCktDoc* document, int users,
                            const Labels& labels) {
  auto* stateGroup = new QGroupBox("Initial State");
  stateGroup->setObjectName("stateGroup");
  auto* stateRow = new QHBoxLayout(stateGroup);
  auto* exclusive = new QButtonGroup(stateGroup);
  const char* stateLabels[3] = {"Unknown", "On (closed)", "Off (open)"};
  const char* stateNames[3] = {"stateUnknown", "stateOn", "stateOff"};
  for (int i = 0; i < 3; ++i) {
    state_[i] = new QRadioButton(stateLabels[i]);
    state_[i]->setObjectName(stateNames[i]);
    exclusive->addButton(state_[i], i);
    stateRow->addWidget(state_[i]);
  }
  // The state is used as an index and must be 0 (unknown), 1 (on) or 2 (off). CheckedState() casts
  // the index back.
  state_[static_cast<int>(state)]->setChecked(true);
  layout_->addWidget(stateGroup);

  modelGroup_ = new QGroupBox("Model Parameters -- models with same name share these parameters");
  modelGroup_->setObjectName("modelGroup");
  auto* group = new QVBoxLayout(modelGroup_);
  auto* form = new QFormLayout;
  group->addLayout(form);
  auto* nameRow = new QHBoxLayout;
  modelName_ = new QLabel(model ? Q(model->GetTitle()) : QString());
  modelName_->setObjectName("modelName");
  shared_ = new QLabel("**SHARED**");
  shared_->setObjectName("shared");
  nameRow->addWidget(modelName_, 1);
  nameRow->addWidget(shared_);
  form->addRow("Model Title", nameRow);
  model_ = new SwitchModelGroup(this, form, values, labels.model);
  auto* buttons = new QHBoxLayout;
  makeUnique_ = new QPushButton("Make Model Unique");
  makeUnique_->setObjectName("makeUnique");
  renameModel_ = new QPushButton("Rename Model");
  renameModel_->setObjectName("renameModel");
  for (QPushButton* b : {makeUnique_, renameModel_}) {
    b->setAutoDefault(false);
    b->setEnabled(model != nullptr);
    buttons->addWidget(b);
  }
  // Narrows what the loop has set: renaming needs the document as well as the model.
  renameModel_->setEnabled(model && document);
  buttons->addStretch(1);
  group->addLayout(buttons);
  layout_->addWidget(modelGroup_);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout_->addWidget(buttons_);

  // With 2 users or more, a change of these parameters reaches other parts too; with 1 the mark
  // stays hidden.
  shared_->setVisible(users >= 2);
  // The rename goes to the model itself and has no part in Apply(), so the label is read again
  // from the model afterwards.
  connect(renameModel_, &QPushButton::clicked, this, [this, model, document] {
    if (model && document && RenameModelByDialog(*document, *model))
      modelName_->setText(Q(model->GetTitle()));
  });
  // A confirmed request closes the dialog as OK does. Nothing is split off here: the flag only
  // travels through ApplyModel() to the caller, and it is set before accept() so that it is in
  // place for whatever accepting sets off.
  connect(makeUnique_, &QPushButton::clicked, this, [this, model, users] {
    if (!AskCloseToMakeUnique(model != nullptr, users)) return;
    makeUniqueAsked_ = true;
    accept();
  });
}

QLineEdit* CSwitchDlgBase::ModelValueEdit(int i) const { return model_->Edit(i); }
QPushButton* CSwitchDlgBase::ToleranceButton(int i) const { return model_->Tolerance(i); }

InitialState CSwitchDlgBase::CheckedState() const {
  for (int i = 0; i < 3; ++i)
    if (state_[i]->isChecked()) return static_cast<InitialState>(i);
  return InitialState::Unknown;
}

// Writes makeUnique in both cases, so an earlier true in the edit is reset when the button was not
// used.
void CSwitchDlgBase::ApplyModel(SwitchModelValues& out, bool& makeUnique) const {
  model_->Apply(out);
  makeUnique = makeUniqueAsked_;
}

CSwitchDlg::CSwitchDlg(const SwitchEdit& edit, QWidget* parent)
    : CSwitchDlgBase("Switch Properties", edit.title, parent) {
  auto* group = new QGroupBox("Controlling Voltage");
  group->setObjectName("controlGroup");
  auto* form = new QFormLayout(group);
  auto* modes = new QButtonGroup(group);
  const char* labels[2] = {"Voltage across part", "Voltage across nodes"};
  const char* names[2] = {"acrossPart", "acrossNodes"};
  for (int i = 0; i < 2; ++i) {
    mode_[i] = new QRadioButton(labels[i]);
    mode_[i]->setObjectName(names[i]);
    modes->addButton(mode_[i], i);
  }
  part_ = Choices(edit.parts, edit.controller, "controlPart");
  posNode_ = Choices(edit.nodes, edit.posNode, "posNode");
  refNode_ = Choices(edit.nodes, edit.negNode, "refNode");
  form->addRow(mode_[0], part_);
  form->addRow(mode_[1]);
  form->addRow("Positive node", posNode_);
  form->addRow("Reference node", refNode_);
  layout_->addWidget(group);
  // The mode doubles as an index into mode_, so an unset one must not get that far. It leaves both
  // radios unchecked, and Mode() then reports kUnset again.
  if (edit.mode == SwitchEdit::kAcrossPart || edit.mode == SwitchEdit::kAcrossNodes)
    mode_[edit.mode]->setChecked(true);
  // setChecked() does not emit clicked, so the first enabling has to be done by hand. An unset
  // mode enables the node boxes.
  EnableForMode(edit.mode);
  connect(mode_[0], &QRadioButton::clicked, this, [this] { EnableForMode(0); });
  connect(mode_[1], &QRadioButton::clicked, this, [this] { EnableForMode(1); });
  Finish(edit.state, edit.model, edit.processModel, edit.document, edit.userCount,
         {{"On Resistance (Ohms)", "Off Resistance (Ohms)", "Threshhold Voltage (V)",
           "Hysteresis Voltage (V)"}});
}

void CSwitchDlg::EnableForMode(int mode) {
  const bool acrossPart = mode == SwitchEdit::kAcrossPart;
  part_->setEnabled(acrossPart);
  posNode_->setEnabled(!acrossPart);
  refNode_->setEnabled(!acrossPart);
}

int CSwitchDlg::Mode() const {
  if (mode_[0]->isChecked()) return SwitchEdit::kAcrossPart;
  if (mode_[1]->isChecked()) return SwitchEdit::kAcrossNodes;
  return SwitchEdit::kUnset;
}

// Disabled boxes are read too, so the part name is kept while the switch is controlled by nodes,
// and the node names the other way round.
void CSwitchDlg::Apply(SwitchEdit& edit) const {
  edit.title = S(TitleEdit()->text());
  edit.mode = Mode();
  edit.controller = S(part_->currentText());
  edit.posNode = S(posNode_->currentText());
  edit.negNode = S(refNode_->currentText());
  edit.state = CheckedState();
  ApplyModel(edit.model, edit.makeUnique);
}

CCurrentSwitchDlg::CCurrentSwitchDlg(const CurrentSwitchEdit& edit, QWidget* parent)
    : CSwitchDlgBase("Current Controlled Switch Properties", edit.title, parent) {
  auto* form = new QFormLayout;
  source_ = Choices(edit.sources, edit.controller, "controlSource");
  form->addRow("Controlling Ammeter or Voltage Source", source_);
  layout_->addLayout(form);
  Finish(edit.state, edit.model, edit.processModel, edit.document, edit.userCount,
         {{"Closed Resistance (Ohms)", "Open Resistance (Ohms)", "Threshhold Current (Amps)",
           "Hysteresis Current (Amps)"}});
}

void CCurrentSwitchDlg::Apply(CurrentSwitchEdit& edit) const {
  edit.title = S(TitleEdit()->text());
  edit.controller = S(source_->currentText());
  edit.state = CheckedState();
  ApplyModel(edit.model, edit.makeUnique);
}

bool RunSwitchDialog(SwitchEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CSwitchDlg>(edit, parent);
}
bool RunCurrentSwitchDialog(CurrentSwitchEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CCurrentSwitchDlg>(edit, parent);
}

}  // namespace skemora
