/*
 * Edits the general properties of a digital model on a private copy. One constructor clones or
 * creates that copy, Build makes the controls, and the buttons open further forms for pins, power,
 * triggering and initial state whose results go into the copy. OnOk moves the texts into the copy
 * and resolves its catalogue ids before closing. EditDigitalModel then copies the result onto the
 * caller's model, so Cancel leaves that model as it was, whatever the inner forms changed.
 */
#include "skemora/DigitalModelGeneralDialog.h"

#include "skemora/MemoryDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DefectDialogs.h"
#include "skemora/DigitalModelTypes.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PinDelayDialogs.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

// The type offered when there is no model to clone: its name fills the type field, and
// CreateModelOfType builds the model from that text.
inline constexpr int kNewModelTypeId = 58;
inline constexpr const char* kEmptyName = "name is empty.  can't save";
inline constexpr const char* kNoPart = "Can't set pins if there is no part selected.";

// Both conversions use UTF-8, so valid UTF-8 texts beyond ASCII survive the trip through the
// controls.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

QPushButton* Button(const char* text, const char* id) {
  auto* button = new QPushButton(text);
  button->setObjectName(id);
  // Push buttons in a QDialog are auto-default, so Enter could press one of the command buttons;
  // with this off, only OK is made the default.
  button->setAutoDefault(false);
  return button;
}

// The user may type a name that is not listed. NoInsert keeps Enter from adding it to the list,
// and OnOk reads the text itself rather than the selected entry.
QComboBox* DropDown(const char* id) {
  auto* box = new QComboBox;
  box->setObjectName(id);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

void Fill(QComboBox& box, const std::vector<std::string>& names) {
  for (const std::string& name : names) box.addItem(Q(name));
}

// The cast is unchecked and relies on Clone returning a CDigitalModel. The caller owns the result.
std::unique_ptr<CDigitalModel> CloneOf(const CDigitalModel& model) {
  return std::unique_ptr<CDigitalModel>(static_cast<CDigitalModel*>(model.Clone()));
}

// The order is a contract with PowerTexts: index 2, for example, is staticI here and icc in
// EditPowerTexts. The pointers lead into the model and are good only while it lives.
std::array<CValue*, 7> PowerValues(CDigitalModel& m) {
  return {&m.CapIn, &m.CPD, &m.staticI, &m.Iih, &m.Iil, &m.Ioh, &m.Iol};
}

// The model's pins in order (holes and plain pins skipped).
std::vector<TModelPin*> PinsOf(const CDigitalModel& model) {
  // The pointers still belong to the model. Leaving out holes closes up the indexes: slots A,
  // null, B give A at 0 and B at 1, which is how a model and its clone are paired pin by pin.
  std::vector<TModelPin*> out;
  for (TModelPin* pin : model.LogicPins())
    if (pin) out.push_back(pin);
  return out;
}

// The seven power texts in "Edit Power Parameters", where no other power form is given.
bool EditPowerTexts(PowerTexts& texts, QWidget* parent) {
  CEditPowerDlg dialog(PowerEdit{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]},
                       parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  const PowerEdit e = dialog.Edit();
  texts = {e.cin, e.cpd, e.icc, e.iih, e.iil, e.ioh, e.iol};
  return true;
}

}  // namespace

// Picks the C++ class by the kind of the type name, and hands that kind back through classKind. A
// kind that is neither clocked nor device gets a plain CDigitalModel.
std::unique_ptr<CDigitalModel> CDigitalModelGeneralDlg::CreateModelOfType(
    const std::string& typeName, int& classKind) {
  classKind = DigitalModelClassOfTypeName(typeName);
  std::unique_ptr<CDigitalModel> model;
  if (classKind == kDigitalKindClocked)
    model = std::make_unique<TDynDevModel>();
  else if (classKind == kDigitalKindDevice)
    model = std::make_unique<TDevModel>();
  else
    model = std::make_unique<CDigitalModel>();
  // The defaults come first so that they cannot overwrite the type id set next.
  model->InitDefaults();
  model->classID = DigitalModelTypeId(typeName);
  model->CreatePinsForClass();
  // modelClass is the kind's distance from kDigitalKindPlain, so a plain model gets 0. The range
  // check keeps any other kind from being wrapped into the unsigned byte.
  if (classKind >= kDigitalKindPlain && classKind <= kDigitalKindClocked)
    model->modelClass = static_cast<std::uint8_t>(classKind - kDigitalKindPlain);
  return model;
}

// Derives both ids from the names, so the names must be up to date before the call. An empty name
// ends as id -1, which the constructor takes as having no id.
void SetCatalogueIDsFromNames(CDigitalModel& model) {
  // A category is offered as its path in the tree; a new name is added, an empty one left out.
  std::int64_t id = -1;
  if (!model.category.empty()) {
    id = CPartsDatabase::Current().IsConnected()
             ? CPartsDatabase::Current().CategoryPathToID(model.category)
             : -1;
    // Reached with -1 when there is no connection or the path is unknown. The text is then tried
    // as a plain name, and only if that fails too is a category added.
    if (id < 0 && CategoryNameToID(model.category, id) < 0) GetOrAddCategoryID(model.category, id);
  }
  model.categoryID = static_cast<std::int32_t>(id);
  // Without this reset, a model with no manufacturer would be given the category's id.
  id = -1;
  if (!model.manufacturer.empty() && ManufacturerNameToID(model.manufacturer, id) < 0)
    GetOrAddManufacturerID(model.manufacturer, id);
  model.manufacturerID = static_cast<std::int32_t>(id);
}

// Mode 2 ignores the given model and starts a new one, as does a null model in any mode. Mode 1
// shows all the texts of the clone. Another mode with a model keeps the clone's type, technology
// and pins but blanks its name, description, category and manufacturer.
CDigitalModelGeneralDlg::CDigitalModelGeneralDlg(const CDigitalModel* model, int mode,
                                                 std::vector<std::string> technologies,
                                                 const std::string& refName, QWidget* parent)
    : QDialog(parent), mode_(mode) {
  if (mode != 2 && model) model_ = CloneOf(*model);
  CPartsDatabase& db = CPartsDatabase::Current();
  if (model_) {
    // Fills in names the clone lacks but has ids for; mode 1 later shows the clone's category text
    // directly.
    if (model_->manufacturer.empty() && model_->manufacturerID >= 0)
      ManufacturerIDtoName(model_->manufacturerID, model_->manufacturer);
    if (model_->category.empty() && model_->categoryID >= 0)
      CategoryIDtoName(model_->categoryID, model_->category);
  }
  Build(false);

  // Opening.
  refName_->setText(Q(refName));
  if (db.IsConnected()) {
    std::vector<std::string> names;
    db.FillCategoryTree(names);
    Fill(*category_, names);
    FillManufacturerCombo(names);
    Fill(*manufacturer_, names);
  }
  Fill(*technology_, technologies);
  if (model_) {
    technology_->setEditText(Q(model_->libraryName));
    std::string manufacturer = model_->manufacturer;
    if (model_->manufacturerID >= 0) ManufacturerIDtoName(model_->manufacturerID, manufacturer);
    // The catalogue's name for the id is preferred; if the lookup finds none, the text kept in the
    // model is shown instead.
    if (manufacturer == kNotFoundName) manufacturer = model_->manufacturer;
    manufacturer_->setEditText(Q(manufacturer));
    more_->setEnabled(model_->IsClocked());
    type_->setText(Q(DigitalModelTypeName(model_->classID)));
    std::string category = model_->category;
    if (model_->categoryID >= 0) CategoryIDtoName(model_->categoryID, category);
    if (category == kNotFoundName) category = model_->category;
    category_->setEditText(Q(category));
  } else {
    // Filling an empty combo box selects its first entry, so without this a new model would start
    // with the first manufacturer listed.
    manufacturer_->setEditText({});
    more_->setEnabled(false);
    type_->setText(Q(DigitalModelTypeName(kNewModelTypeId)));
  }
  if (mode_ == 1 && model_) {
    category_->setEditText(Q(model_->category));
    description_->setPlainText(Q(model_->description));
    name_->setText(Q(model_->title));
    edif_->setText(Q(model_->edifName));
  } else {
    category_->setEditText({});
    description_->clear();
    name_->clear();
    manufacturer_->setEditText({});
    if (!model_) model_ = CreateModelOfType(S(type_->text()), classKind_);
  }

}

// Builds the library editor's controls but fills none and loads no model. Until model_ is set, the
// handlers below that need it do nothing, or only show an alert.
CDigitalModelGeneralDlg::CDigitalModelGeneralDlg(LibraryForm, int mode, QWidget* parent)
    : QDialog(parent), mode_(mode) {
  Build(true);
}

// Builds both forms from one set of controls. Rows that the library form does not use are created
// but hidden, so code that touches their fields works in either form.
void CDigitalModelGeneralDlg::Build(bool library) {
  setWindowTitle("General");
  setObjectName(library ? "dialog319" : "dialog715");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  int row = 0;
  // A row left out of the library editor's form stays hidden.
  const auto addRow = [&](const char* caption, QWidget* field, QWidget* after = nullptr,
                          bool shown = true) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (after) grid->addWidget(after, row, 2);
    // Visibility is set after the widgets have joined the grid and so have a parent; showing a
    // widget without a parent would open it as a window of its own.
    label->setVisible(shown);
    field->setVisible(shown);
    ++row;
  };
  name_ = new QLineEdit;
  name_->setObjectName("edit2081");
  addRow("Model Name", name_);
  type_ = new QLineEdit;
  type_->setObjectName("edit2484");
  type_->setReadOnly(true);
  addRow("Model Type", type_, nullptr, !library);
  if (library) {
    typeBox_ = new QComboBox;
    typeBox_->setObjectName("combo1184");
    addRow("Model Type", typeBox_);
    // These must exist before the category and manufacturer rows are added. In the general form
    // they stay null, and addRow then leaves the third column empty.
    editCategories_ = Button("...", "button1163");
    editManufacturers_ = Button("...", "button1164");
  }
  category_ = DropDown("combo2109");
  addRow("Category", category_, editCategories_);
  description_ = new QPlainTextEdit;
  description_->setObjectName("edit2199");
  description_->setMaximumHeight(70);
  addRow("Description", description_);
  manufacturer_ = DropDown("combo2204");
  addRow("Manufacturer", manufacturer_, editManufacturers_);
  technology_ = DropDown("combo2238");
  addRow("Technology", technology_);
  refName_ = new QLineEdit;
  refName_->setObjectName("edit2286");
  addRow("Part Reference Designator", refName_, nullptr, !library);
  edif_ = new QLineEdit;
  edif_->setObjectName("edit2096");
  addRow("EDIF cell name", edif_, nullptr, !library);

  auto* commands = new QGridLayout;
  setPins_ = Button("Set Model Pins...", "button2442");
  pinProperties_ = Button("Edit Pin Properties...", "button2213");
  more_ = Button("Edit More Properties...", "button2225");
  power_ = Button("Edit Power properties...", "button2231");
  initialState_ = Button("Set Initial State", "button2745");
  if (library) {
    // Set Model Pins and Set Initial State have no place here.
    setPins_->setParent(this);
    // Both buttons are still connected below but sit in no layout, so they are given the dialog as
    // parent, which also deletes them.
    initialState_->setParent(this);
    setPins_->setVisible(false);
    setPins_->setEnabled(false);
    initialState_->setVisible(false);
    createSymbol_ = Button("Create Symbol", "button1146");
    commands->addWidget(pinProperties_, 0, 0);
    commands->addWidget(more_, 0, 1);
    commands->addWidget(power_, 1, 0);
    commands->addWidget(createSymbol_, 1, 1);
  } else {
    commands->addWidget(setPins_, 0, 0);
    commands->addWidget(pinProperties_, 0, 1);
    commands->addWidget(more_, 0, 2);
    commands->addWidget(power_, 1, 0);
    commands->addWidget(initialState_, 1, 1);
  }
  layout->addLayout(commands);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = Button("OK", "button1");
  ok_->setDefault(true);
  cancel_ = Button("Cancel", "button2");
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  connect(setPins_, &QPushButton::clicked, this, [this] { SetModelPins(); });
  connect(pinProperties_, &QPushButton::clicked, this, [this] { EditPinProperties(); });
  connect(more_, &QPushButton::clicked, this, [this] { EditMoreProperties(); });
  if (library) {
    // activated comes only from a choice by the user, so filling or setting the box in code does
    // not run the handler.
    connect(typeBox_, &QComboBox::activated, this, [this] { ModelTypeChosen(); });
    connect(createSymbol_, &QPushButton::clicked, this, [this] { CreateSymbol(); });
    connect(editCategories_, &QPushButton::clicked, this, [this] { EditCategories(); });
    connect(editManufacturers_, &QPushButton::clicked, this, [this] { EditManufacturers(); });
  }
  connect(power_, &QPushButton::clicked, this, [this] { EditPower(); });
  connect(initialState_, &QPushButton::clicked, this, [this] { SetInitialState(); });
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined where CDigitalModel is a complete type, which deleting the owned copy requires.
CDigitalModelGeneralDlg::~CDigitalModelGeneralDlg() = default;

std::string CDigitalModelGeneralDlg::RefName() const { return S(refName_->text()); }

// An empty name is refused before anything is stored, so the copy is untouched while the form
// stays open. The ids are resolved last because they come from the names just stored.
void CDigitalModelGeneralDlg::OnOk() {
  if (!model_) return;
  const std::string name = S(name_->text());
  if (name.empty()) {
    platform::Alert(kEmptyName);
    return;
  }
  model_->title = name;
  model_->libraryName = S(technology_->currentText());
  model_->edifName = S(edif_->text());
  model_->description = S(description_->toPlainText());
  model_->category = S(category_->currentText());
  model_->manufacturer = S(manufacturer_->currentText());
  SetCatalogueIDsFromNames(*model_);
  accept();
}

void CDigitalModelGeneralDlg::EditMoreProperties() {
  if (model_) model_->EditTriggering();
}

// Works on copies of the pins, which must outlive the dialog because it is given bare pointers to
// them. On OK each copy goes back to the pin of the same index.
void CDigitalModelGeneralDlg::SetModelPins() {
  if (!model_) return;
  const std::vector<TModelPin*> pins = PinsOf(*model_);
  std::vector<std::unique_ptr<TModelPin>> copies;
  std::vector<TModelPin*> edited;
  for (TModelPin* pin : pins) {
    copies.push_back(std::make_unique<TModelPin>(*pin));
    edited.push_back(copies.back().get());
  }
  CEditModelPinsDlg dialog(edited, this);
  if (dialog.exec() != QDialog::Accepted) return;
  for (std::size_t i = 0; i < pins.size() && i < copies.size(); ++i) pins[i]->CopyFrom(*copies[i]);
  model_->InvalidatePins();
}

// The form needs a whole model, so it gets a clone of the copy. The two override flags are taken
// from the dialog, not from the clone.
void CDigitalModelGeneralDlg::EditPinProperties() {
  if (!model_) {
    platform::Alert(kNoPart);
    return;
  }
  std::unique_ptr<CDigitalModel> copy = CloneOf(*model_);
  CPinDelaysDlg dialog(copy.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<TModelPin*> mine = PinsOf(*model_);
  const std::vector<TModelPin*> edited = PinsOf(*copy);
  for (std::size_t i = 0; i < edited.size(); ++i) {
    if (i < mine.size()) {
      mine[i]->CopyFrom(*edited[i]);
    } else {
      // Pins beyond the model's own count are appended: with 14 here and 16 in the clone, indexes
      // 0 to 13 are copied over and 14 and 15 are added. The owner must be changed to this model,
      // since the source pin belongs to the clone, which is deleted on return.
      auto* added = new TModelPin(*edited[i]);
      added->owner = model_.get();
      model_->pins.Add(added);
    }
  }
  model_->InvalidatePins();
  model_->OverrideDefaultDelays = dialog.OverrideDelays() ? 1 : 0;
  model_->OverrideDefaultICs = dialog.OverrideInitialConditions() ? 1 : 0;
}

void CDigitalModelGeneralDlg::EditPower() {
  if (!model_) return;
  const auto values = PowerValues(*model_);
  PowerTexts texts;
  for (std::size_t i = 0; i < values.size(); ++i) texts[i] = values[i]->GetText();
  // An installed power editor takes precedence over the built-in form. Both work on texts alone,
  // so the values change only after OK.
  const bool ok = powerEditor_ ? powerEditor_(texts, this) : EditPowerTexts(texts, this);
  if (!ok) return;
  for (std::size_t i = 0; i < values.size(); ++i) values[i]->SetText(texts[i]);
}

// Copies whole pins back from the clone, as EditPinProperties does, but adds none and leaves the
// override flags alone.
void CDigitalModelGeneralDlg::SetInitialState() {
  if (!model_) return;
  std::unique_ptr<CDigitalModel> copy = CloneOf(*model_);
  CPinInitialConditionsDlg dialog(copy.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<TModelPin*> mine = PinsOf(*model_);
  const std::vector<TModelPin*> edited = PinsOf(*copy);
  for (std::size_t i = 0; i < mine.size() && i < edited.size(); ++i)
    mine[i]->CopyFrom(*edited[i]);
  model_->InvalidatePins();
}

bool QtDigitalModelDialogs::EditDigitalModel(DigitalModelEdit& edit) {
  if (!edit.model) return false;
  CDigitalModelGeneralDlg dialog(edit.model, 1, technologies_ ? technologies_() : std::vector<std::string>{},
                                 edit.refName, parent_);
  if (powerEditor_) dialog.SetPowerEditor(powerEditor_);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The copy exists here because the model was checked above and mode 1 clones it, and OnOk has
  // already stored the texts and ids in it.
  edit.model->CopyFrom(*dialog.ModelCopy());
  edit.refName = dialog.RefName();
  return true;
}

// Cancel gives no value at all, which a caller can tell apart from an empty text.
std::optional<std::string> QtDigitalModelDialogs::GetPassword() {
  CGetPasswordDlg dialog(parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Password();
}

std::optional<PasswordEntry> QtDigitalModelDialogs::SetPassword() {
  return AskNewPassword(parent_);
}

bool QtDigitalModelDialogs::EditDeviceDefects(DeviceDefectsEdit& edit) {
  return RunDeviceDefectsDialog(edit, parent_);
}

bool QtDigitalModelDialogs::EditDigitalDefects(DeviceDefectsEdit& edit) {
  return RunOutputFaultsDialog(edit, parent_);
}

bool QtDigitalModelDialogs::EditTriggering(TriggeringEdit& edit) {
  CEditTriggeringDlg dialog(edit, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  edit = dialog.Edit();
  return true;
}

}  // namespace skemora
