#include "kettrin/ModelGeneralDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "glyfedx/CSymbol.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/BoxSymbol.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelTypes.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PinNamingDialogs.h"
#include "kettrin/SmallModelDialogs.h"
#include "kettrin/SymbolDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Messages.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalDeviceKinds.h"
#include "skemora/MemoryModels.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"

namespace kettrin {

using skemora::CDigitalModel;

namespace {

constexpr const char* kNullModel = "Can't edit a NULL model";
constexpr const char* kNoModelPins = "Can't set model pins if there is no simulation model selected.";
constexpr const char* kUnnamedSymbol = "You must name the model before creating a symbol for it.";
constexpr const char* kUnnamedModel = "name is empty.  can't save";

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

CDigitalModel* DigitalCopy(const CDigitalModel& model) {
  return static_cast<CDigitalModel*>(LibraryCopy(model));
}

bool IsRomModel(const CDigitalModel& model) { return dynamic_cast<const skemora::TROM*>(&model); }
bool IsPldModel(const CDigitalModel& model) { return dynamic_cast<const skemora::TPLDmodel*>(&model); }

// The pins of the library editor's kind record, by name in pin-number order, where the
// control's device table (which the library editor does not load) gave none.
void AddKindPins(CDigitalModel& model, int code) {
  if (model.pins.GetSize() > 0 || code < 0 || code > 0xFFFF) return;
  const skemora::DigitalDeviceKind* kind =
      skemora::FindDigitalKind(KettrinContext::Get().digitalKinds, static_cast<std::uint16_t>(code));
  if (!kind) return;
  for (int i = 0; i < kind->pinCount; ++i) {
    auto* pin = new skemora::TModelPin;
    pin->name = std::string(kind->pinNames[static_cast<std::size_t>(i)]);
    pin->symbolPin = pin->name;
    pin->ordinal = i;
    pin->active = 1;
    pin->pinClass = 2;
    pin->owner = &model;
    pin->Retain();
    pin->SetListIndex(model.pins.Add(pin));
  }
  model.InvalidatePins();
}

}  // namespace

std::string DigitalKindName(int code) {
  if (code < 0 || code > 0xFFFF) return "error";
  const skemora::DigitalDeviceKind* kind =
      skemora::FindDigitalKind(KettrinContext::Get().digitalKinds, static_cast<std::uint16_t>(code));
  return kind ? std::string(kind->name) : std::string("error");
}

int DigitalKindCode(const std::string& name) {
  const skemora::DigitalDeviceKind* kind =
      skemora::FindDigitalKindByName(KettrinContext::Get().digitalKinds, name);
  return kind ? kind->digitalClass : -1;
}

CModelGeneralDlg::CModelGeneralDlg(CKettrinApp& app, const CDigitalModel* model, int mode,
                                   QWidget* parent)
    : skemora::CDigitalModelGeneralDlg(LibraryForm{}, mode, parent ? parent : app.MainWindow()),
      app_(app) {
  app_.FillManufacturerCombo(*Manufacturer());
  app_.FillCategoryCombo(*Category());
  app_.FillDigitalLibraryCombo(*Technology());
  std::vector<std::string> kinds;
  for (const auto& [name, kind] : KettrinContext::Get().digitalKinds.byName) kinds.push_back(name);
  std::sort(kinds.begin(), kinds.end());
  for (const std::string& name : kinds) ModelTypeBox()->addItem(Q(name));

  if (mode != kNew && model) Model().reset(DigitalCopy(*model));
  CDigitalModel* working = WorkingModel();
  std::string kindName = DigitalKindName(working ? working->classID : kNewModelKind);
  if (mode == kEdit) {
    if (!working) {
      refused_ = true;
      return;
    }
    digitalClass_ = working->behaviorKind;
    Category()->setEditText(Q(working->categoryID >= 0 ? CategoryIDtoName(working->categoryID) : ""));
    Manufacturer()->setEditText(
        Q(working->manufacturerID >= 0 ? ManufacturerIDtoName(working->manufacturerID) : ""));
    Description()->setPlainText(Q(working->description));
    ModelName()->setText(Q(working->title));
    Technology()->setEditText(Q(working->libraryName));
  } else {
    Category()->setEditText({});
    Manufacturer()->setEditText({});
    Technology()->setEditText("Generic");
    if (!working) CreateModelForKind(kindName);
  }
  ModelTypeBox()->setCurrentIndex(ModelTypeBox()->findText(Q(kindName), Qt::MatchExactly));
  EnableMoreProperties();
}

CModelGeneralDlg::~CModelGeneralDlg() = default;

int CModelGeneralDlg::exec() {
  if (refused_) {
    platform::Alert(kNullModel);
    return QDialog::Rejected;
  }
  return skemora::CDigitalModelGeneralDlg::exec();
}

void CModelGeneralDlg::EnableMoreProperties() {
  const CDigitalModel* model = WorkingModel();
  MorePropertiesButton()->setEnabled(
      model && (dynamic_cast<const skemora::TDynDevModel*>(model) || IsPldModel(*model) ||
                IsRomModel(*model) || model->IsDigitalSubckt()));
}

void CModelGeneralDlg::CreateModelForKind(const std::string& kindName) {
  const std::int32_t keptID = WorkingModel() ? WorkingModel()->dbID : -1;
  Model().reset();
  const int code = DigitalKindCode(kindName);
  digitalClass_ = DigitalKindToClass(code);
  // The classes as the model's restore makes them, so that a stored model reads back as made.
  std::unique_ptr<CDigitalModel> made(CreateDigitalModelForClass(code));
  made->InitDefaults();
  made->classID = code;
  made->CreatePinsForClass();
  AddKindPins(*made, code);
  made->behaviorKind = static_cast<std::int16_t>(digitalClass_);
  made->dbID = keptID;
  Model() = std::move(made);
}

void CModelGeneralDlg::ModelTypeChosen() {
  const std::string name = S(ModelTypeBox()->currentText());
  const int code = DigitalKindCode(name);
  if (code < 0) return;
  if (WorkingModel() && WorkingModel()->classID == code) return;
  CreateModelForKind(name);
  SetMode(kNew);
  EnableMoreProperties();
}

void CModelGeneralDlg::OnOk() {
  CDigitalModel* model = WorkingModel();
  if (!model) return;
  const std::string name = S(ModelName()->text());
  if (name.empty()) {
    platform::Alert(kUnnamedModel);
    return;
  }
  const std::string category = S(Category()->currentText());
  const std::string manufacturer = S(Manufacturer()->currentText());
  model->title = name;
  model->description = S(Description()->toPlainText());
  model->category = category;
  model->manufacturer = manufacturer;
  model->libraryName = S(Technology()->currentText());
  // An empty name is no category or manufacturer; it is never added.
  std::int64_t categoryID = category.empty() ? -1 : app_.CategoryPathToID(category);
  if (categoryID < 0 && !category.empty()) categoryID = GetOrAddCategoryID(category);
  std::int64_t manufacturerID = manufacturer.empty() ? -1 : ManufacturerNameToID(manufacturer);
  if (manufacturerID < 0 && !manufacturer.empty()) manufacturerID = GetOrAddManufacturerID(manufacturer);
  model->categoryID = static_cast<std::int32_t>(categoryID);
  model->manufacturerID = static_cast<std::int32_t>(manufacturerID);
  accept();
}

void CModelGeneralDlg::EditPinProperties() {
  CDigitalModel* model = WorkingModel();
  if (!model) {
    platform::Alert(kNoModelPins);
    return;
  }
  std::unique_ptr<CDigitalModel> copy(DigitalCopy(*model));
  std::vector<skemora::TModelPin*> pins;
  for (skemora::TModelPin* pin : copy->LogicPins())
    if (pin) pins.push_back(pin);
  skemora::CEditModelPinsDlg dialog(pins, this);
  if (dialog.exec() != QDialog::Accepted) return;
  model->pins.DeleteAll();
  for (std::size_t i = 0; i < pins.size(); ++i) {
    auto* pin = new skemora::TModelPin(*pins[i]);
    pin->ordinal = static_cast<std::int32_t>(i);
    pin->owner = model;
    pin->Retain();
    pin->SetListIndex(model->pins.Add(pin));
  }
  model->InvalidatePins();
}

void CModelGeneralDlg::EditMoreProperties() {
  CDigitalModel* model = WorkingModel();
  if (!model) return;
  if (auto* subckt = dynamic_cast<skemora::TSubcktModel*>(model)) {
    std::string text = subckt->subcktText;
    if (EditSubcircuitText(this, text)) subckt->subcktText = text;
  } else if (auto* pld = dynamic_cast<skemora::TPLDmodel*>(model)) {
    CEditPLDPropsDlg dialog(this);
    dialog.text = pld->text;
    dialog.format = static_cast<std::int16_t>(pld->pldType);
    if (dialog.exec() != QDialog::Accepted) return;
    pld->text = dialog.text;
    pld->pldType = dialog.format;
  } else if (auto* rom = dynamic_cast<skemora::TROM*>(model)) {
    CEditROMTextDlg dialog(this);
    dialog.text = rom->contentsText;
    if (dialog.exec() == QDialog::Accepted) rom->contentsText = dialog.text;
  } else if (auto* clocked = dynamic_cast<skemora::TDynDevModel*>(model)) {
    EditTriggeringValues(*clocked, this);
  }
}

void CModelGeneralDlg::EditPower() {
  if (CDigitalModel* model = WorkingModel()) EditPowerValues(*model, this);
}

void CModelGeneralDlg::CreateSymbol() {
  const std::string name = S(ModelName()->text());
  if (name.empty()) {
    platform::Alert(kUnnamedSymbol);
    return;
  }
  CDigitalModel* model = WorkingModel();
  if (!model) return;
  model->title = name;
  CSpecifyPinNamesDlg names(*model, this);
  if (names.exec() != QDialog::Accepted) return;
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol =
      CreateBoxSymbolForPins(names.Model().title, BoxSymbolPinNames(names.Model()));
  if (!symbol) return;
  int mode = kSymbolMergeAsk;
  StoreDB(*symbol, &mode);
}

void CModelGeneralDlg::EditCategories() {
  const QString category = Category()->currentText();
  app_.EditCategories();
  Category()->setEditText(category);
}

void CModelGeneralDlg::EditManufacturers() {
  const QString manufacturer = Manufacturer()->currentText();
  app_.EditManufacturers(Manufacturer());
  Manufacturer()->setEditText(manufacturer);
}

}  // namespace kettrin
