/*
 * Edits one subcircuit model on two tabs, General and parameters, through a working model that the
 * sheet owns. In edit mode that model is a library copy of the one passed in; in new mode it
 * starts blank with no definition. Choosing a type on the General tab hands the definition to the
 * sheet, and the parameter page then builds a new model on it, which comes back through
 * ReplaceBehavior(). Applying checks the name and the definition before it writes the page's
 * fields into the working model.
 */
#include "kettrin/ParamSubSheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "ModelDialogControls.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelTypes.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"

namespace kettrin {

using namespace model_dialogs;
using skemora::CBehavior;
using skemora::CParamSubBehavior;
using skemora::CParamSubModelType;

namespace {

// A model with no definition has no text, pins or parameters: its row would restore as nothing.
constexpr const char* kNoDefinitionChosen = "Choose a model type before saving the model.";

// Both fields carry the same constant. It is set on the model made in the constructor and again on
// each one that ReplaceBehavior() takes in, so a change of definition does not lose the mark.
void MarkParamSubKind(CBehavior& model) {
  model.behaviorKind = kKindParamSubcircuit;
  model.classCode = kKindParamSubcircuit;
}

}  // namespace

// ---- The sheet ------------------------------------------------------------------------------

CParamSubSheet::CParamSubSheet(CKettrinApp& app, int mode, const std::string& caption,
                               QWidget* parent, int firstPage, const CBehavior* model)
    : CModelSheetFrame(app, mode, caption, parent) {
  // A null model, or one of another class, makes the cast yield null and ends in Refuse() with no
  // working model made. That is why later code tests model_ before using it.
  if (Mode() == kEdit) {
    const auto* edited = dynamic_cast<const CParamSubBehavior*>(model);
    if (edited) {
      model_ = static_cast<CParamSubBehavior*>(LibraryCopy(*edited));
      // Remembered apart from the model, because ReplaceBehavior() deletes the model but must give
      // its successor the same id.
      modelID_ = model_->dbID;
      chosen_ = model_->GetDefinition();
    } else {
      Refuse();
    }
  } else {
    model_ = new CParamSubBehavior;
    model_->dbID = -1;
    model_->InitParameters();  // nothing while it has no definition
  }
  // Marked before the pages are built, since they reach the working model through the sheet.
  if (model_) MarkParamSubKind(*model_);
  general_ = std::make_unique<CParamSubGeneralPage>(App(), Mode(), *this);
  params_ = std::make_unique<CParamSubParamEditPage>(*this, Mode() == kEdit
                                                                ? CParamSubParamEditPage::kEditMode
                                                                : CParamSubParamEditPage::kNewMode);
  Tabs()->addTab(general_.get(), "General");
  Tabs()->addTab(params_.get(), CParamSubParamEditPage::kCaption);
  AddButtons(firstPage);
}

CParamSubSheet::~CParamSubSheet() {
  // QTabWidget::clear() takes the pages out without deleting them, which leaves that to the two
  // resets. The model goes last because the pages can still reach it through the sheet.
  Tabs()->clear();
  params_.reset();
  general_.reset();
  delete model_;
}

// Takes ownership of the new model and deletes the old one. Null is accepted and leaves the sheet
// with no model, in which case OnApplyNow() returns false.
void CParamSubSheet::ReplaceBehavior(CParamSubBehavior* behavior) {
  // Without this test, passing the current model would delete it below and then keep the dead
  // pointer.
  if (behavior == model_) return;
  if (behavior) {
    // The same model on another definition: its store updates the rows the old one had.
    behavior->dbID = static_cast<std::int32_t>(modelID_);
    // Must be read before the old model is deleted.
    if (model_) behavior->primRecordID = model_->primRecordID;
    MarkParamSubKind(*behavior);
  }
  delete model_;
  model_ = behavior;
}

void CParamSubSheet::SetModified() {
  // The pages are built before AddButtons() runs, so the button is tested before use.
  if (ApplyButton()) ApplyButton()->setEnabled(true);
}

CModelGeneralPage& CParamSubSheet::GeneralPage() const { return *general_; }

CBehavior* CParamSubSheet::SheetModel() const { return model_; }

// Works from the page's fields, not its controls, so UpdateData(false) has to run first, as
// ApplyShownValues() does. The refusals come before the first write and leave the model as it was.
bool CParamSubSheet::OnApplyNow() {
  if (!model_) return false;
  CParamSubGeneralPage& page = *general_;
  if (page.modelName.empty()) {
    platform::Alert("name is empty.  can't save");
    return false;
  }
  if (!model_->GetDefinition()) {
    platform::Alert(kNoDefinitionChosen);
    return false;
  }
  model_->title = page.modelName;
  model_->description = page.description;
  model_->keywords = page.keywords;
  model_->category = page.categoryText;
  model_->manufacturer = page.manufacturerText;
  // Runs after the category and manufacturer texts are in the model, because it is given just the
  // app and the model to work from.
  ResolveCategoryAndManufacturer(App(), *model_);
  page.SetModified(false);
  params_->SetModified(false);
  ApplyButton()->setEnabled(false);
  return true;
}

bool CParamSubSheet::ApplyShownValues() {
  general_->UpdateData(false);
  return OnApplyNow();
}

// ---- General --------------------------------------------------------------------------------

CParamSubGeneralPage::CParamSubGeneralPage(CKettrinApp& app, int mode, CParamSubSheet& sheet,
                                           QWidget* parent)
    : CModelGeneralPage(app, mode, "c344", parent), sheet_(sheet) {
  auto* row = new QHBoxLayout;
  QPushButton* create = MakeButton(this, "Create Symbol", kCreateSymbol);
  QPushButton* pins = MakeButton(this, "Set Model Pins...", kSetModelPins);
  QPushButton* check = MakeButton(this, "Check Models", kCheckModels);
  row->addWidget(create);
  row->addWidget(pins);
  row->addWidget(check);
  MakeInert(check);
  Grid().addLayout(row, 6, 1);
  Grid().setRowStretch(7, 1);
  connect(create, &QPushButton::clicked, this, [this] { sheet_.OnCreateSymbol(); });
  connect(pins, &QPushButton::clicked, this, [this] { sheet_.OnSetModelPins(); });
}

void CParamSubGeneralPage::SheetModified() { sheet_.SetModified(); }

// Loads the types before listing them and clears the box first, so that a second call does not
// double the entries. A new model starts with blank texts and no type name, even though the sheet
// already holds a working model.
void CParamSubGeneralPage::InitModelFields() {
  App().LoadParamSubModelTypes();
  QComboBox& types = TypeBox();
  types.clear();
  for (const CParamSubModelType* type : KettrinContext::Get().modelTypes.ParamSubTypes())
    if (type) types.addItem(ToQ(type->name));
  const CParamSubBehavior* model = sheet_.WorkingModel();
  const bool edited = Mode() == CParamSubSheet::kEdit && model;
  ReadModelTexts(edited ? model : nullptr);
  modelTypeText = edited && model->GetDefinition() ? model->GetDefinition()->name : std::string();
}

void CParamSubGeneralPage::ShowModelType() {
  // The first entry that begins with the type's name; none for no name.
  QComboBox& types = TypeBox();
  types.setCurrentIndex(modelTypeText.empty() ? -1 : types.findText(ToQ(modelTypeText), Qt::MatchStartsWith));
}

void CParamSubGeneralPage::TakeModelType() {
  const QComboBox& types = TypeBox();
  // With nothing selected the index is -1 and the name becomes empty, which ShowModelType() turns
  // back into no selection.
  modelTypeText = types.currentIndex() >= 0 ? FromQ(types.currentText()) : std::string();
}

// Acts on a real change of type. An unknown name is ignored, and picking the type the model
// already has, compared without regard to case, returns early so that the parameter values
// survive.
void CParamSubGeneralPage::OnModelTypeChange() {
  UpdateData(false);
  CParamSubModelType* found = KettrinContext::Get().modelTypes.FindParamSubByName(modelTypeText);
  if (!found) return;
  const CParamSubBehavior* model = sheet_.WorkingModel();
  if (model && model->GetDefinition() && platform::IEquals(model->GetDefinition()->name, found->name))
    return;
  // Must come before ChangeDefinition(), which is passed no definition of its own.
  sheet_.SetChosenDefinition(found);
  // A new model on a copy of the definition; the values of the old one go with it.
  sheet_.Parameters()->ChangeDefinition();
  // Applies in an edit sheet too, since the parameters now belong to a freshly made model.
  sheet_.Parameters()->SetEditMode(CParamSubParamEditPage::kNewMode);
  SetModified(true);
}

}  // namespace kettrin
