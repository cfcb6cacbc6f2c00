/*
 * Edits the simulation parameters of a primitive device and the process model it refers to. The
 * list editor works on rows made from the behaviour, and the buttons select, edit, clear or
 * duplicate the process model. Those buttons act at once on the behaviour, its model or the
 * document, and refresh the displayed name, while the title, typed model name and external-library
 * choice wait for Apply. The current model is fetched from the behaviour on each use, because
 * several of the buttons replace it.
 */
#include "skemora/PrimitivePropertiesDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ModelDialogs.h"
#include "skemora/ProcessModelEditing.h"
#include "DialogText.h"

namespace skemora {

namespace {

using dialog_parts::Button;

}  // namespace

CPrimitivePropertiesDlg::CPrimitivePropertiesDlg(const SimModelEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle("Simulation Model Properties");
  CPrimitiveBehavior* behavior = edit.behavior;
  // Without a behaviour the class is -1, which matches none of the tests below: the list stays
  // empty and the model name is not filled in.
  const int modelClass = behavior ? behavior->GetModelClass() : -1;
  // Only a primitive device, or one of class 3, lists its own parameters.
  rows_ = std::make_unique<PrimitiveBehaviorRows>(modelClass == 0 || modelClass == 3 ? behavior
                                                                                     : nullptr);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  title_ = new QLineEdit(Q(edit.title));
  title_->setObjectName("partTitle");
  title_->setMaxLength(100);
  top->addRow("Part Title", title_);
  layout->addLayout(top);

  editor_ = new ParamListEditor(rows_.get());
  editor_->SetFlagTypingGives(true);
  editor_->SetTabStops({kTabStops[0], kTabStops[1]});
  layout->addWidget(editor_, 1);
  syntax_ = new QLabel(behavior ? Q(behavior->WriteTerminalLine(false)) : QString());
  syntax_->setObjectName("syntax");
  layout->addWidget(syntax_);

  auto* group = new QGroupBox("Process Model");
  group->setObjectName("processGroup");
  auto* model = new QVBoxLayout(group);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Model Name:"));
  // This field can be typed in, since a model from an external library is known by its name alone;
  // Apply returns the text together with the check box.
  modelName_ = new QLineEdit;
  modelName_->setObjectName("modelName");
  nameRow->addWidget(modelName_, 1);
  model->addLayout(nameRow);
  external_ = new QCheckBox("Use Model defined in external library file");
  external_->setObjectName("externalModel");
  model->addWidget(external_);
  auto* buttons = new QHBoxLayout;
  select_ = Button("Select Process", "selectProcess");
  editTable_ = Button("Edit from table", "editFromTable");
  editText_ = Button("Edit as Text...", "editAsText");
  clear_ = Button("Clear process", "clearProcess");
  makeUnique_ = Button("Make Unique", "makeUnique");
  for (QPushButton* b : {select_, editTable_, editText_, clear_, makeUnique_}) buttons->addWidget(b);
  buttons->addStretch(1);
  model->addLayout(buttons);
  layout->addWidget(group);

  buttons_ = dialog_parts::ModelOkCancel(*this);
  layout->addWidget(buttons_);

  // For class 0 the field shows either the caller's stored name, when the model is external, or
  // the title of the process model in use. For other classes the field starts blank and the box
  // unchecked.
  if (modelClass == 0) {
    external_->setChecked(edit.useNamedModel);
    if (edit.useNamedModel)
      modelName_->setText(Q(edit.modelName));
    else
      ShowModelName();
  }
  connect(select_, &QPushButton::clicked, this, [this] { SelectProcess(); });
  connect(editTable_, &QPushButton::clicked, this, [this] { EditFromTable(); });
  connect(editText_, &QPushButton::clicked, this, [this] { EditAsText(); });
  connect(clear_, &QPushButton::clicked, this, [this] { ClearProcess(); });
  connect(makeUnique_, &QPushButton::clicked, this, [this] { MakeUnique(); });
  // The value control of line 0 takes the focus.
  if (editor_->List()->count() > 0) {
    // The dialog is not on screen yet, so isVisible would be false for both controls. isVisibleTo
    // asks whether the box would appear once the editor is shown.
    if (editor_->FlagBox()->isVisibleTo(editor_))
      editor_->FlagBox()->setFocus();
    else
      editor_->ValueEdit()->setFocus();
  }
  resize(640, 600);
}

CPrimitivePropertiesDlg::~CPrimitivePropertiesDlg() = default;

CPrimitiveModel* CPrimitivePropertiesDlg::Model() const {
  return edit_.behavior ? edit_.behavior->GetProcessModel() : nullptr;
}

void CPrimitivePropertiesDlg::ShowModelName() {
  CPrimitiveModel* model = Model();
  modelName_->setText(model ? Q(model->GetTitle()) : QString());
}

void CPrimitivePropertiesDlg::keyPressEvent(QKeyEvent* event) {
  // Return moves the list one line down, no further than the last, and loads nothing.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QListWidget* list = editor_->List();
    // With no current row Qt reports -1, so the first Return goes to row 0. On the last of 5 rows
    // next is 5, which fails the test, and the selection stays.
    const int next = list->currentRow() + 1;
    if (next < list->count()) editor_->SelectWithoutLoading(next);
    // The key must not reach QDialog, which would answer Return by pressing the default button and
    // could close the dialog.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CPrimitivePropertiesDlg::SelectProcess() {
  if (!edit_.behavior) return;
  // The behaviour asks "Select Process Model" and settles a name conflict with the document.
  edit_.behavior->SelectProcessModel();
  ShowModelName();
}

void CPrimitivePropertiesDlg::EditFromTable() {
  CPrimitiveModel* model = Model();
  if (!model) {
    platform::Alert(kSelectProcessFirst);
    return;
  }
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  // A null result leaves the model as it was. Otherwise the content is moved into the existing
  // object instead of swapping the pointer, so parts that share this model keep a valid reference
  // and see the change. A model was found, so edit_.behavior is not null here.
  if (std::unique_ptr<CPrimitiveModel> edited =
          dialogs->EditProcessModelTable(*model, edit_.behavior->deviceType))
    TakeModelContent(*model, *edited);
  ShowModelName();
}

void CPrimitivePropertiesDlg::EditAsText() {
  CPrimitiveModel* model = Model();
  if (!model) {
    platform::Alert(kSelectProcessFirst);
    return;
  }
  EditProcessModelText(*model);
  ShowModelName();
}

void CPrimitivePropertiesDlg::ClearProcess() {
  // Once the behaviour has no model, both edit buttons answer with the alert to select a process
  // first.
  modelName_->clear();
  if (edit_.behavior) edit_.behavior->SetProcessModel(nullptr);
}

void CPrimitivePropertiesDlg::MakeUnique() {
  CPrimitiveModel* model = Model();
  CCktDoc* doc = edit_.document;
  // Model() is null without a behaviour, so testing model first makes the dereference of
  // edit_.behavior valid.
  if (!model || !doc || !edit_.behavior->modelAvailable) return;
  // With one user or none the model is already unique, and the button does nothing.
  if (doc->CountPartsUsingModel(model) <= 1) return;
  std::string name;
  // At most 28 characters of the old title are offered as the starting name. An empty answer, or
  // the old name in different case, ends the action without a message.
  if (!AskModelName(model->GetTitle().substr(0, 28), name)) return;
  if (name.empty() || platform::IEquals(name, model->GetTitle())) return;
  // Two models of one name would make the deck ambiguous.
  for (CElementInList* e : doc->m_processModels.Slots())
    if (e && e->IsPrimitiveModel() &&
        platform::IEquals(static_cast<CPrimitiveModel*>(e)->GetTitle(), name)) {
      platform::Alert("Model name already in use.");
      return;
    }
  auto* copy = new CPrimitiveModel(*model);
  // The count is zeroed before Retain so that the copy does not start from a number that belongs
  // to the source model's users.
  copy->SetRefCount(0);
  copy->SetTitle(name);
  // Add returns the slot the copy was given, and the model has to know its own index. The title is
  // set before this, so the entry joins the list under its new name.
  copy->SetListIndex(doc->m_processModels.Add(copy));
  copy->Retain();
  edit_.behavior->SetProcessModel(copy);
  // The behaviour keeps the name as text besides the pointer, and both must name the same model.
  edit_.behavior->modelname = name;
  ShowModelName();
}

void CPrimitivePropertiesDlg::accept() {
  // Commits the list editor before the dialog closes, as Apply does not collect parameter values.
  editor_->Commit();
  QDialog::accept();
}

void CPrimitivePropertiesDlg::Apply(SimModelEdit& edit) const {
  // Tells the caller that the dialog was confirmed, even if no field differs from before.
  edit.edited = true;
  edit.title = S(title_->text());
  edit.useNamedModel = external_->isChecked();
  edit.modelName = S(modelName_->text());
}

bool RunPrimitivePropertiesDialog(SimModelEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CPrimitivePropertiesDlg>(edit, parent);
}

}  // namespace skemora
