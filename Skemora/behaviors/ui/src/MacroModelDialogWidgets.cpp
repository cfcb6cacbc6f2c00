#include "skemora/MacroModelDialogWidgets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ModelDialogs.h"
#include "DialogParts.h"

namespace skemora {

using dialog_parts::ListWidgetRows;
using dialog_parts::Q;
using dialog_parts::S;

namespace {

constexpr const char* kAlreadyUnique = "This model is already unique.";
constexpr const char* kMustClose =
    "This dialog must close itself before it can make the model unique.  OK?";
constexpr const char* kNameTaken = "That name is already in use.  You must enter an unused name.";
constexpr const char* kInvalidName = "Invalid Model Name";

}  // namespace

ParamMacroModelDlg::ParamMacroModelDlg(ParamMacroEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent), edit_(edit) {
  setWindowTitle("Parameterized Macro-model Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  partTitle_ = new QLineEdit(Q(edit.partTitle));
  partTitle_->setObjectName("partTitle");
  form->addRow("Part Title", partTitle_);

  auto* group = new QGroupBox("Macro-model parameters");
  auto* groupLayout = new QVBoxLayout(group);
  list_ = new QListWidget;
  list_->setObjectName("params");
  groupLayout->addWidget(list_);
  auto* valueForm = new QFormLayout;
  value_ = new QLineEdit;
  value_->setObjectName("value");
  valueForm->addRow("Value", value_);
  description_ = new QLabel;
  description_->setObjectName("description");
  valueForm->addRow("Description", description_);
  groupLayout->addLayout(valueForm);
  layout->addWidget(group);

  auto* modelForm = new QFormLayout;
  modelTitle_ = new QLabel(edit.workCopy ? Q(edit.workCopy->title) : QString());
  modelTitle_->setObjectName("modelTitle");
  modelForm->addRow("Model Title", modelTitle_);
  layout->addLayout(modelForm);
  shared_ = new QLabel("*SHARED MODEL*");
  shared_->setObjectName("shared");
  shared_->setVisible(edit.shared);
  layout->addWidget(shared_);

  auto* row = new QHBoxLayout;
  makeUnique_ = new QPushButton("Make Model Unique");
  makeUnique_->setObjectName("makeUnique");
  rename_ = new QPushButton("Rename Model");
  rename_->setObjectName("rename");
  row->addWidget(makeUnique_);
  row->addWidget(rename_);
  layout->addLayout(row);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
    StoreValue();
    accept();
  });
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);

  Refill();
  connect(list_, &QListWidget::currentRowChanged, this, [this](int at) { ShowRow(at); });
  connect(value_, &QLineEdit::editingFinished, this, [this] { StoreValue(); });
  connect(makeUnique_, &QPushButton::clicked, this, [this] { MakeUnique(); });
  connect(rename_, &QPushButton::clicked, this, [this] { Rename(); });
  if (list_->count() > 0) {
    list_->setCurrentRow(0);
    ShowRow(0);
  }
}

void ParamMacroModelDlg::ShowRow(int row) {
  CParamMacroBehavior* copy = edit_.workCopy;
  const bool valid = copy && row >= 0;
  value_->setText(valid ? Q(copy->GetParamListValue(row)) : QString());
  description_->setText(valid ? Q(std::string(CParamMacroBehavior::ParamDescription(
                                    copy->deviceType, copy->GetParamText(row))))
                              : QString());
}

void ParamMacroModelDlg::Refill() {
  const int at = list_->currentRow();
  list_->blockSignals(true);
  list_->clear();
  if (edit_.workCopy) {
    ListWidgetRows rows(list_);
    edit_.workCopy->FillParamList(rows);
  }
  if (at >= 0 && at < list_->count()) list_->setCurrentRow(at);
  list_->blockSignals(false);
}

void ParamMacroModelDlg::StoreValue() {
  const int at = list_->currentRow();
  CValue* v = edit_.workCopy ? edit_.workCopy->GetParamListEntry(at) : nullptr;
  if (!v) return;
  const std::string text = S(value_->text().trimmed());
  if (text == edit_.workCopy->GetParamListValue(at)) return;
  // "x" stands for a value not given.
  if (text.empty() || text == "x") {
    v->SetGiven(false);
  } else {
    v->SetText(text);
    v->SetGiven(true);
  }
  Refill();
}

void ParamMacroModelDlg::MakeUnique() {
  if (!edit_.shared) {
    platform::Alert(kAlreadyUnique);
    return;
  }
  if (platform::ShowMessage(kMustClose, "Confirm", platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes)
    return;
  edit_.makeUnique = true;
  StoreValue();
  Apply();
  accept();
}

void ParamMacroModelDlg::Rename() {
  CParamMacroBehavior* copy = edit_.workCopy;
  if (!copy) return;
  const std::string old = copy->modelname;
  std::string name;
  if (!AskModelName(copy->title, name)) return;
  copy->modelname = name;
  CBehavior* found = nullptr;
  if (edit_.document && copy->FindOtherSameModelName(edit_.document->m_sharedBehaviors, found) &&
      found) {
    platform::Alert(kNameTaken);
    copy->modelname = old;
  } else if (name.empty()) {
    platform::Alert(kInvalidName);
    copy->modelname = old;
  } else {
    copy->SetTitle(name);
    modelTitle_->setText(Q(name));
  }
}

void ParamMacroModelDlg::Apply() { edit_.partTitle = S(partTitle_->text()); }

bool QtMacroModelDialogs::EditParamMacro(ParamMacroEdit& edit) {
  ParamMacroModelDlg dialog(edit, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply();
  return true;
}

}  // namespace skemora
