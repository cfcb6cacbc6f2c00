/*
 * Shows the parameters of a subcircuit behaviour and lets the user change values and tolerances,
 * rename the model, ask for a unique one or edit the subcircuit text. The row adapter numbers the
 * settable parameters and translates each row to an index into the full definition list, which the
 * texts and values are looked up by. Rename and text edits reach the behaviour or its definition
 * directly, while the part title and the wish for a unique model wait for Apply. The number of
 * parts using the model comes from the document whenever it is needed.
 */
#include "skemora/ParamSubModelDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "DialogParts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/ModelButtons.h"
#include "skemora/ModelDialogs.h"
#include "skemora/PartTextFields.h"
#include "skemora/ToleranceDialog.h"
#include "DialogText.h"

namespace skemora {

namespace {

}  // namespace

// List rows count settable definitions, while the behaviour's definitions and values are indexed
// over all of them. If definition 1 of three is not settable, row 1 stands for definition 2. A
// null behaviour or a negative row gives -1, which the callers test before they touch behavior_.
int ParamSubRows::DefinitionIndex(int row) const {
  return behavior_ && row >= 0 ? behavior_->SettableIndexToDefnIndex(row) : -1;
}

int ParamSubRows::RowCount() const {
  return behavior_ ? behavior_->CountSettable(behavior_->GetParamDefnCount()) : 0;
}

std::string ParamSubRows::Line(int row) const {
  const int at = DefinitionIndex(row);
  // A valid index also proves that behavior_ is not null, so no second test is needed.
  return at >= 0 ? behavior_->GetParamListRow(at) : std::string();
}

bool ParamSubRows::Texts(int row, ParamRowTexts& out) const {
  const int at = DefinitionIndex(row);
  const CParmDefn* definition = at >= 0 ? behavior_->GetParamDefn(at) : nullptr;
  if (!definition) return false;
  // The initialisers are positional and must follow the field order of ParamRowTexts. On the
  // failing path above, out is left as the caller passed it.
  out = {definition->name, definition->description, definition->units, definition->defValue};
  return true;
}

CValue* ParamSubRows::Value(int row) const {
  const int at = DefinitionIndex(row);
  // The values are indexed by definition, not by row, and may be fewer than the definitions. With
  // 4 values, index 5 yields null instead of reading past the end.
  return at >= 0 && at < static_cast<int>(behavior_->values.size()) ? behavior_->values[at]
                                                                     : nullptr;
}

std::string ParamSubRows::ActualValue(int row, const std::string& valueText, bool given,
                                      const std::string& flagText) const {
  // The row goes on as it is, without DefinitionIndex, unlike in the other lookups.
  return behavior_ ? behavior_->GetSelectedParamText(row, valueText, given, flagText)
                   : std::string();
}

CParamSubModelDlg::CParamSubModelDlg(const ParamSubEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle("Model properties");
  CParamSubBehavior* behavior = edit.behavior;
  // Without a definition the list stays empty.
  rows_ = std::make_unique<ParamSubRows>(behavior && behavior->GetDefinition() ? behavior
                                                                               : nullptr);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  layout->addLayout(top);
  partTitle_ = dialog_parts::PartTitleRow(top, edit.partTitle);

  auto* params = new QGroupBox("Simulation Parameters");
  params->setObjectName("paramsGroup");
  auto* paramsLayout = new QVBoxLayout(params);
  editor_ = new ParamListEditor(rows_.get());
  editor_->SetTabStops({75, 200});
  editor_->EnableTableValues();
  paramsLayout->addWidget(editor_, 1);
  tolerance_ = dialog_parts::ToleranceRow(paramsLayout);
  layout->addWidget(params, 1);

  auto* model = new QGroupBox("Subcircuit Model");
  model->setObjectName("modelGroup");
  auto* modelLayout = new QVBoxLayout(model);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Model Name:"));
  modelName_ = new QLineEdit(behavior ? Q(behavior->title.substr(0, 50)) : QString());
  modelName_->setObjectName("modelName");
  modelName_->setReadOnly(true);
  nameRow->addWidget(modelName_, 1);
  shared_ = new QLabel("*SHARED MODEL*");
  shared_->setObjectName("shared");
  nameRow->addWidget(shared_);
  modelLayout->addLayout(nameRow);
  auto* modelButtons = new QHBoxLayout;
  renameModel_ = new QPushButton("Rename Model");
  renameModel_->setObjectName("renameModel");
  makeUnique_ = new QPushButton("Make Unique");
  makeUnique_->setObjectName("makeUnique");
  viewSubcircuit_ = new QPushButton("View Subcircuit");
  viewSubcircuit_->setObjectName("viewSubcircuit");
  // This button is disabled, hidden and connected to nothing; it just has a place in the row.
  auto* selectModel = new QPushButton("Select Model");
  selectModel->setObjectName("selectModel");
  selectModel->setEnabled(false);
  selectModel->hide();
  for (QPushButton* button : {renameModel_, makeUnique_, viewSubcircuit_, selectModel}) {
    button->setAutoDefault(false);
    modelButtons->addWidget(button);
  }
  modelButtons->addStretch(1);
  modelLayout->addLayout(modelButtons);
  layout->addWidget(model);

  buttons_ = dialog_parts::ModelOkCancel(*this);
  layout->addWidget(buttons_);

  // The rename, unique and view handlers use the behaviour without testing it, so without one the
  // buttons stay unconnected.
  if (behavior) {
    connect(tolerance_, &QPushButton::clicked, this, [this] {
      if (EditValueTolerance(editor_->CurrentValue(), this)) editor_->Refill();
    });
    connect(renameModel_, &QPushButton::clicked, this, [this] { RenameModel(); });
    connect(makeUnique_, &QPushButton::clicked, this, [this] { MakeUnique(); });
    connect(viewSubcircuit_, &QPushButton::clicked, this, [this] { ViewSubcircuit(); });
  }
  // The mark needs at least two parts on the model. CountUsers gives 0 without a document or a
  // behaviour, which hides it.
  shared_->setVisible(CountUsers() >= 2);
  resize(640, 600);
}

CParamSubModelDlg::~CParamSubModelDlg() = default;

int CParamSubModelDlg::CountUsers() const {
  return edit_.document && edit_.behavior
             ? edit_.document->CountPartsWithBehaviorName(edit_.behavior)
             : 0;
}

void CParamSubModelDlg::RenameModel() {
  CParamSubBehavior* behavior = edit_.behavior;
  CCktDoc* doc = edit_.document;
  // Reports a name clash with another shared behaviour of the document; without a document the
  // answer is no clash.
  const bool renamed = RenameSharedBehavior(*behavior, [behavior, doc] {
    CBehavior* found = nullptr;
    return doc && behavior->FindOtherSameModelName(doc->m_sharedBehaviors, found);
  });
  // The field is read-only and does not follow the behaviour, so it has to be refreshed after a
  // successful rename.
  if (renamed) modelName_->setText(Q(behavior->title.substr(0, 50)));
}

void CParamSubModelDlg::MakeUnique() {
  // Declining leaves the dialog open with the flag still unset. The first argument tells the
  // question whether the behaviour has a definition at all.
  if (!AskCloseToMakeUnique(edit_.behavior->GetDefinition() != nullptr, CountUsers())) return;
  makeUniqueAsked_ = true;
  accept();
}

// The new text goes straight into the definition, not through Apply. An empty optional from the
// editor leaves the old text alone, whereas an empty string is a result and replaces it.
void CParamSubModelDlg::ViewSubcircuit() {
  CParamSubModelType* definition = edit_.behavior->GetDefinition();
  ModelDialogs* dialogs = GetModelDialogs();
  if (!definition || !dialogs) return;
  // The editor gives its lines back with LF; the definition's text keeps CR LF.
  if (const std::optional<std::string> text = dialogs->EditText(definition->subText))
    definition->subText = ConvertToCrLf(*text);
}

void CParamSubModelDlg::accept() {
  // The list editor is committed while the dialog is still open; rejecting the dialog does not
  // pass through here.
  editor_->Commit();
  QDialog::accept();
}

// Hands back just what the dialog holds itself; the parameter edits are made on the behaviour's
// own values.
void CParamSubModelDlg::Apply(ParamSubEdit& edit) const {
  edit.partTitle = partTitle_->text().toStdString();
  edit.makeUnique = makeUniqueAsked_;
}

bool RunParamSubModelDialog(ParamSubEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CParamSubModelDlg>(edit, parent);
}

}  // namespace skemora
