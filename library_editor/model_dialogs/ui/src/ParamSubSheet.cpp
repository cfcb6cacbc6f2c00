#include "kettrin/ParamSubSheet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ModelDialogControls.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelTypes.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PinNamingDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/SimModelDialogs.h"

namespace kettrin {

using namespace model_dialogs;
using skemora::CBehavior;
using skemora::CParamSubBehavior;
using skemora::CParamSubModelType;

namespace {

// A model with no definition has no text, pins or parameters: its row would restore as nothing.
constexpr const char* kNoDefinitionChosen = "Choose a model type before saving the model.";

void MarkParamSubKind(CBehavior& model) {
  model.behaviorKind = kKindParamSubcircuit;
  model.classCode = kKindParamSubcircuit;
}

}  // namespace

// ---- The sheet ------------------------------------------------------------------------------

CParamSubSheet::CParamSubSheet(CKettrinApp& app, int mode, const std::string& caption,
                               QWidget* parent, int firstPage, const CBehavior* model)
    : QDialog(parent), app_(app), mode_(mode) {
  setWindowTitle(ToQ(caption));
  if (mode_ == kEdit) {
    const auto* edited = dynamic_cast<const CParamSubBehavior*>(model);
    if (edited) {
      model_ = static_cast<CParamSubBehavior*>(LibraryCopy(*edited));
      modelID_ = model_->dbID;
      chosen_ = model_->GetDefinition();
    } else {
      refused_ = true;
    }
  } else {
    model_ = new CParamSubBehavior;
    model_->dbID = -1;
    model_->InitParameters();  // nothing while it has no definition
  }
  if (model_) MarkParamSubKind(*model_);
  general_ = std::make_unique<CParamSubGeneralPage>(app_, mode_, *this);
  params_ = std::make_unique<CParamSubParamEditPage>(*this, mode_ == kEdit
                                                                ? CParamSubParamEditPage::kEditMode
                                                                : CParamSubParamEditPage::kNewMode);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(general_.get(), "General");
  tabs_->addTab(params_.get(), CParamSubParamEditPage::kCaption);
  tabs_->setCurrentIndex(firstPage >= 0 && firstPage < tabs_->count() ? firstPage : 0);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                      QDialogButtonBox::Apply, this);
  apply_ = buttons_->button(QDialogButtonBox::Apply);
  apply_->setObjectName(ControlName(kApplyNow));
  apply_->setEnabled(false);
  // Apply takes what the General page shows, as OK does.
  connect(apply_, &QPushButton::clicked, this, [this] { ApplyShownValues(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons_);
}

CParamSubSheet::~CParamSubSheet() {
  if (tabs_) tabs_->clear();
  params_.reset();
  general_.reset();
  delete model_;
}

int CParamSubSheet::exec() {
  if (refused_) {
    platform::Alert("Can't edit a NULL model");
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

void CParamSubSheet::ReplaceBehavior(CParamSubBehavior* behavior) {
  if (behavior == model_) return;
  if (behavior) {
    // The same model on another definition: its store updates the rows the old one had.
    behavior->dbID = static_cast<std::int32_t>(modelID_);
    if (model_) behavior->primRecordID = model_->primRecordID;
    MarkParamSubKind(*behavior);
  }
  delete model_;
  model_ = behavior;
}

void CParamSubSheet::SetModified() {
  if (apply_) apply_->setEnabled(true);
}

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
  ResolveCategoryAndManufacturer(app_, *model_);
  page.SetModified(false);
  params_->SetModified(false);
  apply_->setEnabled(false);
  return true;
}

bool CParamSubSheet::ApplyShownValues() {
  general_->UpdateData(false);
  return OnApplyNow();
}

void CParamSubSheet::OnOK() {
  if (!ApplyShownValues()) return;
  accept();
}

void CParamSubSheet::OnCreateSymbol() {
  general_->UpdateData(false);
  if (general_->modelName.empty()) {
    platform::Alert("You must name the model before creating a symbol for it.");
    return;
  }
  if (!model_) return;
  model_->title = general_->modelName;
  StoreBoxSymbolFromPinNames(*model_, this, kSymbolEditNew);
}

void CParamSubSheet::OnSetModelPins() {
  general_->UpdateData(false);
  if (!model_) {
    platform::Alert("Can't set model pins if there is no simulation model selected.");
    return;
  }
  skemora::CModelPinActiveDlg pins(*model_, this, skemora::CModelPinActiveDlg::Form::kLibraryEditor);
  if (pins.exec() == QDialog::Accepted) pins.CopyPinsTo(*model_);
}

// ---- General --------------------------------------------------------------------------------

CParamSubGeneralPage::CParamSubGeneralPage(CKettrinApp& app, int mode, CParamSubSheet& sheet,
                                           QWidget* parent)
    : QWidget(parent), app_(app), mode_(mode), sheet_(sheet) {
  setObjectName("c344");
  setWindowTitle("General");
  auto* grid = new QGridLayout(this);
  const ModelGeneralFields fields = AddModelGeneralFields(this, *grid);
  name_ = fields.name;
  category_ = fields.category;
  description_ = fields.description;
  type_ = fields.type;
  keywords_ = fields.keywords;
  manufacturer_ = fields.manufacturer;
  QPushButton* editCategories = fields.editCategories;
  QPushButton* editManufacturers = fields.editManufacturers;
  auto* row = new QHBoxLayout;
  QPushButton* create = MakeButton(this, "Create Symbol", kCreateSymbol);
  QPushButton* pins = MakeButton(this, "Set Model Pins...", kSetModelPins);
  QPushButton* check = MakeButton(this, "Check Models", kCheckModels);
  row->addWidget(create);
  row->addWidget(pins);
  row->addWidget(check);
  MakeInert(check);
  grid->addLayout(row, 6, 1);
  grid->setRowStretch(7, 1);
  connect(create, &QPushButton::clicked, this, [this] { sheet_.OnCreateSymbol(); });
  connect(pins, &QPushButton::clicked, this, [this] { sheet_.OnSetModelPins(); });

  auto modified = [this] { SetModified(true); };
  connect(name_, &QLineEdit::textEdited, this, modified);
  connect(keywords_, &QLineEdit::textEdited, this, modified);
  connect(description_, &QPlainTextEdit::textChanged, this, [this] {
    if (initialised_) SetModified(true);
  });
  connect(manufacturer_, &QComboBox::activated, this, modified);
  connect(type_, &QComboBox::activated, this, [this] { OnModelTypeChange(); });
  type_->installEventFilter(this);
  connect(editCategories, &QPushButton::clicked, this, [this] { app_.EditCategories(); });
  connect(editManufacturers, &QPushButton::clicked, this,
          [this] { app_.EditManufacturers(manufacturer_); });
}

QWidget* CParamSubGeneralPage::Control(int id) const {
  return findChild<QWidget*>(ControlName(id));
}

void CParamSubGeneralPage::SetModified(bool modified) {
  modified_ = modified;
  if (modified) sheet_.SetModified();
}

bool CParamSubGeneralPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == type_ && event->type() == QEvent::FocusOut && !type_->view()->isVisible())
    OnModelTypeChange();
  return QWidget::eventFilter(watched, event);
}

void CParamSubGeneralPage::showEvent(QShowEvent* event) {
  if (!initialised_) OnInitDialog();
  QWidget::showEvent(event);
}

void CParamSubGeneralPage::OnInitDialog() {
  initialised_ = true;
  app_.FillManufacturerCombo(*manufacturer_);
  manufacturer_->model()->sort(0);
  app_.FillCategoryCombo(*category_);
  category_->model()->sort(0);
  app_.LoadParamSubModelTypes();
  type_->clear();
  for (const CParamSubModelType* type : KettrinContext::Get().modelTypes.ParamSubTypes())
    if (type) type_->addItem(ToQ(type->name));
  const CParamSubBehavior* model = sheet_.WorkingModel();
  if (mode_ == CParamSubSheet::kEdit && model) {
    categoryText = model->categoryID >= 0 ? CategoryIDtoName(model->categoryID) : std::string();
    description = model->description;
    modelName = model->title;
    keywords = model->keywords;
    modelTypeText = model->GetDefinition() ? model->GetDefinition()->name : std::string();
    manufacturerText =
        model->manufacturerID >= 0 ? ManufacturerIDtoName(model->manufacturerID) : std::string();
  } else {
    categoryText.clear();
    description.clear();
    modelName.clear();
    keywords.clear();
    modelTypeText.clear();
    manufacturerText.clear();
  }
  UpdateData(true);
}

void CParamSubGeneralPage::UpdateData(bool toControls) {
  if (toControls) {
    const QSignalBlocker blockDescription(description_);
    name_->setText(ToQ(modelName));
    category_->setEditText(ToQ(categoryText));
    description_->setPlainText(ToQ(description));
    keywords_->setText(ToQ(keywords));
    manufacturer_->setEditText(ToQ(manufacturerText));
    // The first entry that begins with the type's name; none for no name.
    const int at = modelTypeText.empty()
                       ? -1
                       : type_->findText(ToQ(modelTypeText), Qt::MatchStartsWith);
    type_->setCurrentIndex(at);
    return;
  }
  modelName = FromQ(name_->text());
  categoryText = FromQ(category_->currentText());
  description = FromQ(description_->toPlainText());
  keywords = FromQ(keywords_->text());
  manufacturerText = FromQ(manufacturer_->currentText());
  modelTypeText = type_->currentIndex() >= 0 ? FromQ(type_->currentText()) : std::string();
  CheckTextLength(categoryText, 100);
  CheckTextLength(description, 100);
  CheckTextLength(keywords, 50);
  CheckTextLength(manufacturerText, 100);
}

void CParamSubGeneralPage::OnModelTypeChange() {
  UpdateData(false);
  CParamSubModelType* found = KettrinContext::Get().modelTypes.FindParamSubByName(modelTypeText);
  if (!found) return;
  const CParamSubBehavior* model = sheet_.WorkingModel();
  if (model && model->GetDefinition() && platform::IEquals(model->GetDefinition()->name, found->name))
    return;
  sheet_.SetChosenDefinition(found);
  // A new model on a copy of the definition; the values of the old one go with it.
  sheet_.Parameters()->ChangeDefinition();
  sheet_.Parameters()->SetEditMode(CParamSubParamEditPage::kNewMode);
  SetModified(true);
}

}  // namespace kettrin
