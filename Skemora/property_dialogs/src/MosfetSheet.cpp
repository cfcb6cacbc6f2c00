/*
 * Shows a MOSFET's own parameters and those of its process model on two tabs, and hands the result
 * back through a MosfetEdit. CMOSSheet clones the edited behavior, and both pages read and change
 * that working copy through row sources given to a ParamListEditor. Accepting the sheet first
 * commits the pending field of both editors; Apply copies the title, the instance values and two
 * request flags into the edit. Making the model unique or selecting another one is not done here:
 * the buttons just record the request and close the sheet.
 */
#include "skemora/MosfetSheet.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DocumentRenames.h"
#include "skemora/ModelButtons.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/ToleranceDialog.h"
#include "DialogText.h"

namespace skemora {

namespace {

using dialog_parts::Button;

}  // namespace

CMOSInstancePage::CMOSInstancePage(CCktDoc*, CPrimitiveBehavior* workCopy,
                                   const std::string& partTitle, QWidget* parent)
    : QWidget(parent) {
  const int modelClass = workCopy ? workCopy->GetModelClass() : -1;
  // Classes 0 and 3 get rows. For another class, or -1 when there is no working copy, the row
  // source holds null and the list stays empty.
  rows_ = std::make_unique<PrimitiveBehaviorRows>(modelClass == 0 || modelClass == 3 ? workCopy
                                                                                     : nullptr);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  partTitle_ = dialog_parts::PartTitleRow(top, partTitle);
  layout->addLayout(top);
  editor_ = new ParamListEditor(rows_.get());
  editor_->SetTabStops({75, 200});
  // Commit then strips trailing blanks from the text before storing it.
  editor_->SetTrimOnCommit(true);
  layout->addWidget(editor_, 1);
}

CMOSInstancePage::~CMOSInstancePage() = default;

CMOSSharedPage::CMOSSharedPage(CCktDoc* document, CPrimitiveBehavior* workCopy, CMOSSheet* sheet)
    : QWidget(nullptr), document_(document), workCopy_(workCopy), sheet_(sheet) {
  CPrimitiveModel* model = workCopy ? workCopy->GetProcessModel() : nullptr;
  rows_ = std::make_unique<ProcessModelRows>(model);
  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Model Name"));
  modelName_ = new QLabel(model ? Q(model->GetTitle().substr(0, 50)) : QString());
  modelName_->setObjectName("modelName");
  nameRow->addWidget(modelName_, 1);
  shared_ = new QLabel("*MODEL IS BEING SHARED*");
  shared_->setObjectName("shared");
  nameRow->addWidget(shared_);
  layout->addLayout(nameRow);
  editor_ = new ParamListEditor(rows_.get());
  layout->addWidget(editor_, 1);
  auto* buttons = new QHBoxLayout;
  makeUnique_ = Button("Make Model Unique", "makeUnique");
  renameModel_ = Button("Rename Model", "renameModel");
  selectModel_ = Button("Select Model", "selectModel");
  tolerance_ = Button("Set Tolerance...", "setTolerance");
  for (QPushButton* b : {makeUnique_, renameModel_, selectModel_, tolerance_}) buttons->addWidget(b);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // The notice starts at two users, since a model used by one part is not shared.
  shared_->setVisible(CountUsers() >= 2);
  makeUnique_->setEnabled(model != nullptr);
  renameModel_->setEnabled(model && document_);
  connect(tolerance_, &QPushButton::clicked, this, [this] {
    // The list lines are made from the values, so they are rebuilt once the tolerance has been
    // edited.
    if (EditValueTolerance(editor_->CurrentValue(), this)) editor_->Refill();
  });
  connect(renameModel_, &QPushButton::clicked, this, [this] {
    // The model is looked up again at each click, and its new title is cut to 50 characters as in
    // the constructor.
    CPrimitiveModel* m = workCopy_ ? workCopy_->GetProcessModel() : nullptr;
    if (m && document_ && RenameModelByDialog(*document_, *m))
      modelName_->setText(Q(m->GetTitle().substr(0, 50)));
  });
  connect(makeUnique_, &QPushButton::clicked, this, [this] {
    // The parts that use the model; the working copy is none of them.
    if (!AskCloseToMakeUnique(workCopy_ && workCopy_->GetProcessModel(), CountUsers())) return;
    // The flag is kept for Apply. Closing through accept commits pending fields just as OK does,
    // so asking for this does not lose them.
    makeUniqueAsked_ = true;
    sheet_->accept();
  });
  connect(selectModel_, &QPushButton::clicked, this, [this] {
    if (!AskCloseToSelectModel()) return;
    sheet_->AskSelectModel();
    sheet_->accept();
  });
}

CMOSSharedPage::~CMOSSharedPage() = default;

int CMOSSharedPage::CountUsers() const {
  CPrimitiveModel* model = workCopy_ ? workCopy_->GetProcessModel() : nullptr;
  // Without a document from the caller, the users are counted in the working copy's own document.
  return ModelUserCount(document_ ? document_ : workCopy_->GetDocument(), model);
}

CMOSSheet::CMOSSheet(const MosfetEdit& edit, QWidget* parent) : QDialog(parent) {
  setWindowTitle("MOSFET properties");
  if (edit.behavior) {
    workCopy_ = static_cast<CPrimitiveBehavior*>(edit.behavior->Clone());
    // The destructor gives this reference back, after the pages are gone.
    workCopy_->Retain();
  }
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  pages_->setObjectName("pages");
  instance_ = new CMOSInstancePage(edit.document, workCopy_, edit.partTitle);
  shared_ = new CMOSSharedPage(edit.document, workCopy_, this);
  pages_->addTab(instance_, "Instance properties");
  pages_->addTab(shared_, "Shared Properties");
  pages_->setCurrentIndex(0);
  layout->addWidget(pages_, 1);
  buttons_ = dialog_parts::ModelOkCancel(*this);
  layout->addWidget(buttons_);
  resize(640, 600);
}

CMOSSheet::~CMOSSheet() {
  // The pages' rows read the working copy: they go first.
  delete pages_;
  if (workCopy_) workCopy_->Release();
}

void CMOSSheet::accept() {
  // An editor commits when its field loses the focus, which need not have happened when the sheet
  // is accepted, so both are committed by hand first.
  instance_->Editor()->Commit();
  shared_->Editor()->Commit();
  QDialog::accept();
}

void CMOSSheet::Apply(MosfetEdit& edit) const {
  edit.partTitle = S(instance_->PartTitleEdit()->text());
  edit.instanceValues.clear();
  // A null slot becomes an empty optional and is not dropped, so entry n still belongs to slot n:
  // {A, null, B} gives three entries. Values of the process model are not copied here.
  if (workCopy_)
    for (const CValue* value : workCopy_->values)
      edit.instanceValues.push_back(value ? std::optional<CValue>(*value) : std::nullopt);
  edit.makeUnique = shared_->MakeUniqueAsked();
  edit.selectModel = selectModel_;
}

bool RunMosfetSheet(MosfetEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CMOSSheet>(edit, parent);
}

}  // namespace skemora
