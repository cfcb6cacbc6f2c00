/*
 * Lets the user edit the parameters of a macro-model's working copy, along with the part title,
 * tolerances and model name. A row adapter turns the behaviour's parameters into lines for the
 * list editor, adding descriptions, units and defaults from the device tables. The list editor and
 * the rename act on the working copy, while the part title and the wish for a unique model stay in
 * the dialog until Apply hands them back. Confirming runs through accept, which commits the list
 * editor before the dialog closes.
 */
#include "skemora/ParamMacroModelDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "common/DeviceParams.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamMacroBehavior.h"
#include "skemora/ModelButtons.h"
#include "skemora/ToleranceDialog.h"
#include "DialogText.h"

namespace skemora {

namespace {

}  // namespace

ParamMacroRows::ParamMacroRows(CParamMacroBehavior* behavior)
    : behavior_(behavior), rows_(behavior) {}

// The wrapped rows fill the basic texts first, because the lookups below need out.name. Units and
// default come from the first settable entry of the device record with that keyword; an entry of
// the same keyword that is not settable is passed over. Without a record or a match, both keep
// what the wrapped rows wrote.
bool ParamMacroRows::Texts(int row, ParamRowTexts& out) const {
  if (!behavior_ || !rows_.Texts(row, out)) return false;
  out.description = std::string(CParamMacroBehavior::ParamDescription(behavior_->deviceType,
                                                                       out.name));
  if (behavior_->deviceRecord)
    for (const common::DeviceParam& entry : behavior_->deviceRecord->params)
      if (entry.IsSettable() && entry.keyword == out.name) {
        out.units = std::string(entry.unit);
        out.defaultText = std::string(entry.defaultText);
        break;
      }
  return true;
}

CParamMacroModelDlg::CParamMacroModelDlg(const ParamMacroEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle("Parameterized Macro-model Properties");
  CParamMacroBehavior* copy = edit.workCopy;
  // Model classes other than 0 and 3 list nothing.
  const bool listed = copy && (copy->GetModelClass() == 0 || copy->GetModelClass() == 3);
  // The editor is given this raw pointer further down, so the rows must exist before it and the
  // dialog keeps ownership of them.
  rows_ = std::make_unique<ParamMacroRows>(listed ? copy : nullptr);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  layout->addLayout(top);
  partTitle_ = dialog_parts::PartTitleRow(top, edit.partTitle);

  auto* params = new QGroupBox("Macro-model parameters");
  params->setObjectName("paramsGroup");
  auto* paramsLayout = new QVBoxLayout(params);
  editor_ = new ParamListEditor(rows_.get());
  editor_->SetTabStops({75, 200});
  paramsLayout->addWidget(editor_, 1);
  tolerance_ = dialog_parts::ToleranceRow(paramsLayout);
  layout->addWidget(params, 1);

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel("Model Title"));
  // The label shows at most 50 characters of the title; a title of 60 loses its last 10 here but
  // stays whole in the copy.
  modelTitle_ = new QLabel(copy ? Q(copy->title.substr(0, 50)) : QString());
  modelTitle_->setObjectName("modelTitle");
  titleRow->addWidget(modelTitle_, 1);
  shared_ = new QLabel("*SHARED MODEL*");
  shared_->setObjectName("shared");
  shared_->setVisible(edit.shared);
  titleRow->addWidget(shared_);
  layout->addLayout(titleRow);

  auto* modelButtons = new QHBoxLayout;
  makeUnique_ = new QPushButton("Make Model Unique");
  makeUnique_->setObjectName("makeUnique");
  renameModel_ = new QPushButton("Rename Model");
  renameModel_->setObjectName("renameModel");
  // A push button in a QDialog is auto-default unless told otherwise, so Return could press one of
  // these while the user is typing.
  for (QPushButton* button : {makeUnique_, renameModel_}) {
    button->setAutoDefault(false);
    modelButtons->addWidget(button);
  }
  // Buttons the form has and never uses.
  for (const char* label : {"Select Model...", "Include Fixed Attributes",
                            "Edit Selected Attribute Display...", "Edit Title Display...",
                            "Edit Model Display..."}) {
    auto* unused = new QPushButton(label);
    unused->setObjectName("unused");
    unused->setEnabled(false);
    unused->hide();
    modelButtons->addWidget(unused);
  }
  modelButtons->addStretch(1);
  layout->addLayout(modelButtons);

  buttons_ = dialog_parts::ModelOkCancel(*this);
  layout->addWidget(buttons_);

  // RenameModel and MakeUnique dereference the working copy without a test, so their buttons are
  // connected just when there is one.
  if (copy) {
    connect(tolerance_, &QPushButton::clicked, this, [this] {
      if (EditValueTolerance(editor_->CurrentValue(), this)) editor_->Refill();
    });
    connect(renameModel_, &QPushButton::clicked, this, [this] { RenameModel(); });
    connect(makeUnique_, &QPushButton::clicked, this, [this] { MakeUnique(); });
  }
  resize(620, 560);
}

CParamMacroModelDlg::~CParamMacroModelDlg() = default;

void CParamMacroModelDlg::RenameModel() {
  CParamMacroBehavior* copy = edit_.workCopy;
  CCktDoc* doc = edit_.document;
  // The callback tells the rename whether another shared behaviour already has the name. With no
  // document there is nothing to compare with, and it answers that there is no clash.
  const bool renamed = RenameSharedBehavior(*copy, [copy, doc] {
    CBehavior* found = nullptr;
    return doc && copy->FindOtherSameModelName(doc->m_sharedBehaviors, found) && found;
  });
  if (renamed) modelTitle_->setText(Q(copy->title.substr(0, 50)));
}

void CParamMacroModelDlg::MakeUnique() {
  // The working copy carries the shared behaviour's reference count.
  const int users = edit_.workCopy->GetRefCount() <= 1 || !edit_.shared ? 1 : 2;
  if (!AskCloseToMakeUnique(true, users)) return;
  // Set before accept, since Apply reads it once the dialog has closed; the dialog does not split
  // the model itself.
  makeUniqueAsked_ = true;
  accept();
}

void CParamMacroModelDlg::accept() {
  editor_->Commit();
  QDialog::accept();
}

// Parameter values and the model title are not written here, as they were changed through the
// working copy that the edit already points to.
void CParamMacroModelDlg::Apply(ParamMacroEdit& edit) const {
  edit.partTitle = partTitle_->text().toStdString();
  edit.makeUnique = makeUniqueAsked_;
}

bool RunParamMacroModelDialog(ParamMacroEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CParamMacroModelDlg>(edit, parent);
}

}  // namespace skemora
