/*
 * Edits one simulation model in a tabbed sheet that works on its own copy, and runs the commands
 * that create new models. The sheet holds the working model, the type code and the behaviour kind;
 * its pages reach them through the sheet, and the kind decides which page stands in the second
 * tab. A type chosen on the General page goes to the sheet, then to the Guts page, which can
 * replace the working model, and last to the second tab. Applying copies the page fields into the
 * working model but does not store it; the caller stores it after the dialog is accepted.
 */
#include "kettrin/ModelEditSheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "ModelDialogControls.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/Commands.h"
#include "kettrin/SmallModelDialogs.h"
#include "kettrin/ModelListDialogs.h"
#include "kettrin/ModelTypes.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/ParamSubSheet.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/NameLookups.h"
#include "kettrin/SourceConversions.h"
#include "kettrin/SubcircuitChecks.h"
#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ParamListEditor.h"
#include "skemora/TSubcktModel.h"

namespace kettrin {

using namespace model_dialogs;
using skemora::CBehavior;

namespace {

// The page that belongs in the sheet for a behaviour kind: 13 non-linear, 7 the file page,
// else the Guts page.
bool IsNonLinearKind(int kind) { return kind == kKindNonLinear; }

constexpr int kTypeXSpice = 56;

}  // namespace

// Clones the model, then puts back by hand what the clone leaves out, so that the copy still
// stands for the same stored model. The caller owns the result.
CBehavior* LibraryCopy(const CBehavior& model) {
  auto* copy = static_cast<CBehavior*>(model.Clone());
  copy->CopyLibraryData(model);
  // The library's plain copy of a digital subcircuit is a new model from no file; this copy is
  // the same model, and its store writes the path.
  if (model.IsDigitalSubckt()) copy->pathName = model.pathName;
  // The same model: whether it takes a process model stays (Select Process asks it).
  copy->modelAvailable = model.modelAvailable;
  copy->modelRequired = model.modelRequired;
  // The process model's plain copy has no row either: the model's update, which updates its
  // process model too, would tell "Record not found to edit.".
  if (const skemora::CPrimitiveModel* process = model.GetProcessModel())
    if (skemora::CPrimitiveModel* copied = copy->GetProcessModel()) copied->databaseID = process->databaseID;
  return copy;
}

// ---- The sheet ------------------------------------------------------------------------------

CEditModelSheet::CEditModelSheet(CKettrinApp& app, int mode, const std::string& caption,
                                 QWidget* parent, int firstPage, const CBehavior* model)
    : CModelSheetFrame(app, mode, caption, parent) {
  // An edit works on a private copy, so the caller's model stays as it was whatever becomes of the
  // sheet. A new model starts from type 4 with no row (-1), and model_ stays null until the Guts
  // page makes one below.
  if (Mode() == kEdit) {
    if (model) {
      model_ = LibraryCopy(*model);
      modelID_ = model_->dbID;
      typeCode_ = model_->deviceType;
      kind_ = model_->behaviorKind;
    } else {
      Refuse();
    }
  } else {
    modelID_ = -1;
    typeCode_ = 4;
  }
  // The pages come after the model copy, type code and kind are set, since they are handed the
  // sheet these are read from.
  nonLinear_ = std::make_unique<CNonLinearPage>(Mode(), *this);
  general_ = std::make_unique<CModelDescPage>(App(), Mode(), *this);
  guts_ = std::make_unique<CSimModelComboEdit>(Mode(), *this);
  filename_ = std::make_unique<CFilenamePage>();
  filename_->sheet = this;
  if (Mode() == kNew) guts_->ChangeModelType();  // the resistor, its pins and values
  // The kind is first derived from the type code, which gives a new model its kind. An edited
  // model then overrides it with the kind it carries, so a digital subcircuit gets its file page
  // even if its type code maps elsewhere.
  kind_ = ModelTypeToBehaviorKind(static_cast<unsigned>(typeCode_));
  if (model_ && Mode() == kNew) model_->behaviorKind = static_cast<std::int16_t>(kind_);
  if (Mode() == kEdit && model_) kind_ = model_->behaviorKind;

  // General must be the first tab: ShowPageForKind treats index 1 as the place it may exchange.
  Tabs()->addTab(general_.get(), "General");
  ShowPageForKind(kind_);
  AddButtons(firstPage);
}

CEditModelSheet::~CEditModelSheet() {
  // The pages leave first: hiding the Guts page writes its text into the model.
  Tabs()->clear();
  // The model goes last, because the pages work on it through the sheet.
  filename_.reset();
  guts_.reset();
  general_.reset();
  nonLinear_.reset();
  delete model_;
}

// Takes ownership of the new model and deletes the old one, so pointers fetched earlier from
// WorkingModel are dead after this call. Passing the current model again is harmless thanks to the
// first test; without it the model would be deleted and then kept.
void CEditModelSheet::ReplaceWorkingModel(CBehavior* model) {
  if (model == model_) return;
  delete model_;
  model_ = model;
}

// The test allows a page to report a change when there is no Apply button.
void CEditModelSheet::SetModified() {
  if (ApplyButton()) ApplyButton()->setEnabled(true);
}

CModelGeneralPage& CEditModelSheet::GeneralPage() const { return *general_; }

// Puts the page for the kind into the second tab. The exchanged page is not destroyed, as
// removeTab leaves the widget alive and the sheet's own pointers hold it, so its contents are
// still there when the kind changes back.
void CEditModelSheet::ShowPageForKind(int kind) {
  QWidget* wanted = guts_.get();
  QString caption = "Simulation Guts";
  if (IsNonLinearKind(kind)) {
    wanted = nonLinear_.get();
    caption = "Non-linear properties";
  } else if (kind == kKindDigitalSubcircuit) {
    wanted = filename_.get();
    caption = CFilenamePage::kCaption;
  }
  QTabWidget& tabs = *Tabs();
  // With the right page already in place nothing is touched, which spares it a needless hide and
  // show.
  if (tabs.count() > 1 && tabs.widget(1) == wanted) return;
  if (tabs.count() > 1) tabs.removeTab(1);
  tabs.addTab(wanted, caption);
}

// Writes the pages' values into the working model and returns false, leaving the model as it was,
// when there is no model or no name. The General page's fields are read as they stand, not its
// controls, so UpdateData(false) must have run on that page before; ApplyShownValues does this.
bool CEditModelSheet::OnApplyNow() {
  if (!model_) return false;
  CModelDescPage& page = *general_;
  if (page.modelName.empty()) {
    platform::Alert("name is empty.  can't save");
    return false;
  }
  model_->title = page.modelName;
  model_->description = page.description;
  model_->keywords = page.keywords;
  // A lookup below 0 means the box names no type, and the model keeps the one it has.
  model_->deviceType = ComboIndexToModelType(page.modelTypeIndex) >= 0
                           ? ComboIndexToModelType(page.modelTypeIndex)
                           : model_->deviceType;
  if (kind_ == kKindSubcircuit && guts_->SubcktEdit()) {
    // A text typed and confirmed at once still rebuilds the pins.
    const std::string text = FromQ(guts_->SubcktEdit()->toPlainText());
    // Without the line-end step an untouched text would count as changed: "R1 1 2\r\n" in the
    // model is shown as "R1 1 2\n". Pins are rebuilt just for a real difference, so pins edited by
    // hand survive an apply that leaves the text alone.
    std::string stored = model_->GetSubcktText();
    std::erase(stored, '\r');  // the page shows CR LF as a line break
    if (text != stored) {
      model_->SetSubcktText(text);
      model_->RebuildPinsFromText();
    }
  }
  // Both texts must be in the model before ResolveCategoryAndManufacturer, which derives the IDs
  // from them.
  model_->category = page.categoryText;
  model_->manufacturer = page.manufacturerText;
  if (kind_ == kKindDigitalSubcircuit && filename_->Initialised()) {
    // A page never shown holds nothing yet: the model keeps its own path and text.
    filename_->UpdateData(false);
    model_->pathName = filename_->pathName;
    if (auto* digital = dynamic_cast<skemora::TSubcktModel*>(model_)) digital->SetText(filename_->text);
    else model_->subcircuitText = filename_->text;
  }
  if (kind_ == kKindNonLinear)
    if (auto* nl = dynamic_cast<skemora::CPrimitiveBehaviorNL*>(model_)) {
      // UpdateData(false) is the direction that takes the controls into the page's fields; ApplyTo
      // then carries the fields into the model.
      nonLinear_->UpdateData(false);
      nonLinear_->ApplyTo(*nl);
    }
  ResolveCategoryAndManufacturer(App(), *model_);
  // The process model's name is refreshed from the control first, since the ID is looked up from
  // the page's field.
  guts_->UpdateData(false);
  model_->processModelID = static_cast<std::int32_t>(ProcessModelNameToID(guts_->processModelName));
  // Model and pages agree again, so the change mark and the Apply button are both reset. The early
  // returns above skip this and leave Apply as it was.
  page.SetModified(false);
  ApplyButton()->setEnabled(false);
  return true;
}

// Checks or fixes the subcircuit text as it stands in the edit, not as last applied. It returns
// true when the operation ran, whether or not problems turned up, and false for another kind of
// model or an unknown button.
bool CEditModelSheet::RunSubcircuitOperation(int button) {
  if (kind_ != kKindSubcircuit || !model_) {
    platform::Alert("Operation valid only on subcircuit models");
    return false;
  }
  guts_->UpdateData(false);
  const std::string text = FromQ(guts_->SubcktEdit()->toPlainText());
  model_->SetSubcktText(text);
  const std::string name = model_->title;
  std::string output;
  std::int32_t error = 0;
  switch (button) {
    case CModelDescPage::kCheckModels:
      // The checks return false when they found nothing, and that is the case told here.
      if (!CheckModelsOfText(text, name)) platform::Alert("No problems found");
      return true;
    case CModelDescPage::kCheckSources:
      if (!CheckControlledSources(text, name)) platform::Alert("No problems found");
      return true;
    case CModelDescPage::kFixModels:
      FixModelsOfText(text, output, name);
      break;
    case CModelDescPage::kFixSources:
      FixControlledSources(text, output, error, name);
      break;
    default:
      return false;
  }
  // The fixed text goes to the page's field, the edit and the model together. If one were left
  // out, the next UpdateData or apply could bring the unfixed text back.
  guts_->subcktText = output;
  guts_->SubcktEdit()->setPlainText(ToQ(output));
  model_->SetSubcktText(output);
  return true;
}

// The result tells whether this type has its pins edited here, not whether they changed:
// cancelling the dialog still returns true. The model gets the dialog's pins on acceptance.
bool CEditModelSheet::EditPinList(CBehavior& model) {
  if (model.deviceType != kTypeXSpice) return false;
  CEditModelPinsDlg pins(model, this);
  if (pins.exec() == QDialog::Accepted) TakeModelPins(model, pins.Pins());
  return true;
}

// Brings in what is still in the controls, then applies. The parameter editor needs a commit just
// while the Guts page is in front, because hiding that page has already written its text into the
// model. Both steps must precede OnApplyNow, which reads the results.
bool CEditModelSheet::ApplyShownValues() {
  general_->UpdateData(false);
  if (guts_->Editor() && Tabs()->currentWidget() == guts_.get()) guts_->Editor()->Commit();
  return OnApplyNow();
}

// ---- The frame's command ----

void RunNewSimModel(CKettrinApp& app) {
  // The kind is asked for before the database is tested, so without an open database the user gets
  // the message after choosing.
  CNewSimModelTypeDlg kinds;
  if (kinds.exec() != QDialog::Accepted) return;
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  const std::string& kind = kinds.kindText;
  // Kinds are told apart by a piece of their text and the first branch that matches wins, so a new
  // kind must not contain a phrase tested earlier.
  const auto has = [&kind](const char* text) { return kind.find(text) != std::string::npos; };
  std::int16_t mode = 2;
  if (has("Spice or XSpice model") || has("Spice or XSpice subcircuit")) {
    CEditModelSheet sheet(app, CEditModelSheet::kNew,
                          has("Spice or XSpice model") ? "Edit Model" : "Edit Subcircuit", nullptr,
                          0, nullptr);
    // The store must happen inside this block: the sheet owns the working model and deletes it
    // when it goes out of scope.
    if (sheet.exec() == QDialog::Accepted && sheet.WorkingModel())
      sheet.WorkingModel()->StoreDBGuarded(mode);
  } else if (has("Spice or XSpice parameterized subcircuit")) {
    CParamSubSheet sheet(app, CParamSubSheet::kNew, "Edit Model", nullptr, 0, nullptr);
    if (sheet.exec() == QDialog::Accepted && sheet.WorkingModel())
      sheet.WorkingModel()->StoreDBGuarded(mode);
  } else if (has("Digital")) {
    CModelGeneralDlg general(app, nullptr, CModelGeneralDlg::kNew);
    if (general.exec() == QDialog::Accepted && general.WorkingModel())
      general.WorkingModel()->StoreDBGuarded(mode);
  } else if (has("Bus")) {
    CEditBusModelDlg bus(2);
    if (bus.exec() == QDialog::Accepted && bus.busModel) bus.busModel->StoreDBGuarded(mode);
  }
}

// The command keeps a reference to the app, which must therefore outlive the registration.
void InstallModelEditorCommands(CKettrinApp& app) {
  RegisterCommand(32784, [&app] { RunNewSimModel(app); });
  // Select Simulation Model's Edit and New Model run the parameterised subcircuit sheet.
  ParamSubSheetEditor() = [](CKettrinApp& owner, int mode, const CBehavior* model,
                             QWidget* parent) -> std::unique_ptr<CBehavior> {
    CParamSubSheet sheet(owner, mode, "Edit Model", parent, 0, model);
    if (sheet.exec() != QDialog::Accepted || !sheet.WorkingModel()) return nullptr;
    // The sheet ends with this call, so the caller is given a copy of its own rather than the
    // sheet's model. A cancelled sheet gives null.
    return std::unique_ptr<CBehavior>(LibraryCopy(*sheet.WorkingModel()));
  };
}

// ---- General --------------------------------------------------------------------------------

CModelDescPage::CModelDescPage(CKettrinApp& app, int mode, CEditModelSheet& sheet, QWidget* parent)
    : CModelGeneralPage(app, mode, "c157", parent), sheet_(sheet) {
  // The box is filled in the order of ModelTypeEntries, and it starts with no choice so that
  // InitModelFields and ShowModelType decide what is shown.
  QComboBox& types = TypeBox();
  for (const ModelTypeEntry& entry : ModelTypeEntries())
    types.addItem(QString::fromUtf8(entry.text.data(), static_cast<int>(entry.text.size())));
  types.setCurrentIndex(-1);
  auto* row = new QHBoxLayout;
  row->addWidget(MakeButton(this, "Create Symbol", kCreateSymbol));
  row->addWidget(MakeButton(this, "Set Model Pins...", kSetModelPins));
  // The shared general fields take rows 0 to 5 of the grid, so the page's own buttons go into rows
  // 6 and 7.
  Grid().addLayout(row, 6, 1);
  auto* checks = new QHBoxLayout;
  checks->addWidget(MakeButton(this, "Check Models", kCheckModels));
  checks->addWidget(MakeButton(this, "Check Controlled Sources", kCheckSources));
  checks->addWidget(MakeButton(this, "Fix Models", kFixModels));
  checks->addWidget(MakeButton(this, "Fix Controlled Sources", kFixSources));
  QPushButton* dependencies = MakeButton(this, "GenerateDependenciesFromSub", kGenerateDependencies);
  QPushButton* refix = MakeButton(this, "Re-Fix Controlled Sources", kReFixSources);
  checks->addWidget(dependencies);
  checks->addWidget(refix);
  // UpdateData(false) comes first so that the page's fields hold what is typed when the sheet
  // starts the operation.
  for (int id : {kCheckModels, kCheckSources, kFixModels, kFixSources})
    connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this, [this, id] {
      UpdateData(false);
      sheet_.RunSubcircuitOperation(id);
    });
  connect(static_cast<QPushButton*>(Control(kCreateSymbol)), &QPushButton::clicked, this,
          [this] { sheet_.OnCreateSymbol(); });
  connect(static_cast<QPushButton*>(Control(kSetModelPins)), &QPushButton::clicked, this,
          [this] { sheet_.OnSetModelPins(); });
  MakeInert(dependencies);
  MakeInert(refix);
  Grid().addLayout(checks, 7, 0, 1, 3);
}

void CModelDescPage::SheetModified() { sheet_.SetModified(); }

// Sets the fields from the sheet and brings sheet, model and second tab to one kind. A digital
// subcircuit has no entry in the type box, hence index -1 and a disabled box.
void CModelDescPage::InitModelFields() {
  CBehavior* model = sheet_.WorkingModel();
  if (sheet_.BehaviorKind() == kKindDigitalSubcircuit) {
    modelTypeIndex = -1;
    if (model) model->behaviorKind = kKindDigitalSubcircuit;
    TypeBox().setEnabled(false);
  } else {
    // For the other kinds the type code decides: the kind derived from it replaces the one in the
    // sheet and in the model, and the second tab follows.
    modelTypeIndex = ModelTypeToComboIndex(sheet_.ModelType());
    const int kind = ModelTypeToBehaviorKind(static_cast<unsigned>(sheet_.ModelType()));
    sheet_.SetBehaviorKind(kind);
    if (model) model->behaviorKind = static_cast<std::int16_t>(kind);
    sheet_.ShowPageForKind(kind);
  }
  // An edit takes texts and type from the model. A new model has no texts to read, so null is
  // passed and the type comes from the sheet.
  const bool edited = Mode() == CEditModelSheet::kEdit && model;
  ReadModelTexts(edited ? model : nullptr);
  if (edited)
    modelTypeIndex = sheet_.BehaviorKind() == kKindDigitalSubcircuit
                         ? -1
                         : ModelTypeToComboIndex(model->deviceType);
  else
    modelTypeIndex = ModelTypeToComboIndex(sheet_.ModelType());
  modelTypeText = modelTypeIndex >= 0 ? FromQ(TypeBox().itemText(modelTypeIndex)) : std::string();
}

void CModelDescPage::ShowModelType() { TypeBox().setCurrentIndex(modelTypeIndex); }

// The counterpart of ShowModelType: takes the box's choice into the fields, with an empty text for
// no choice.
void CModelDescPage::TakeModelType() {
  modelTypeIndex = TypeBox().currentIndex();
  modelTypeText = modelTypeIndex >= 0 ? FromQ(TypeBox().itemText(modelTypeIndex)) : std::string();
}

// Rebuilds the working model for the newly chosen type. No choice, or the type the model already
// has, changes nothing, so picking the same entry again does not lose the values entered.
void CModelDescPage::OnModelTypeChange() {
  UpdateData(false);
  const int code = ComboIndexToModelType(modelTypeIndex);
  if (code == -1) return;
  CBehavior* model = sheet_.WorkingModel();
  if (model && model->deviceType == code) return;
  // The old kind is read now because ChangeModelType may replace the model, and the pointer above
  // is not used after that call. The sheet must have the new code first, as ChangeModelType is
  // given none.
  const int oldKind = model ? model->behaviorKind : sheet_.BehaviorKind();
  sheet_.SetModelType(code);
  sheet_.Guts()->ChangeModelType();
  const int kind = ModelTypeToBehaviorKind(static_cast<unsigned>(code));
  sheet_.SetBehaviorKind(kind);
  // The model is fetched afresh, since it may be another object by now; type and kind are written
  // together so that they match.
  if (CBehavior* made = sheet_.WorkingModel()) {
    made->deviceType = code;
    made->behaviorKind = static_cast<std::int16_t>(kind);
  }
  // The non-linear page shows the model of the new type, not the one it first read.
  if (kind == kKindNonLinear) sheet_.NonLinear()->ReadModelAgain();
  if (kind == kKindNonLinear || (kind != oldKind && oldKind != kKindDigitalSubcircuit))
    sheet_.ShowPageForKind(kind);
  // From here on the Guts page handles the values as those of a new model, even in a sheet opened
  // to edit.
  sheet_.Guts()->SetMode(CEditModelSheet::kNew);
  SetModified(true);
}

}  // namespace kettrin
