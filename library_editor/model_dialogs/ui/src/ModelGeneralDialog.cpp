/*
 * Edits a digital model's general data and its pins in two dialogs, each on its own copies. The
 * general dialog owns a working model, replaces it with a fresh one when another kind is chosen,
 * and writes its texts into it on OK; storing is left to the caller. The pin dialog holds a list
 * of pin copies whose positions match the rows of the list box, with current_ marking the pin
 * shown in the controls. A pin's controls are saved when another pin is selected, when it is moved
 * or on OK, and TakeDigitalPins then replaces the model's pins with the result.
 */
#include "kettrin/ModelGeneralDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "kettrin/BehaviorFactory.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/LibraryValues.h"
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
#include "skemora/ParamListEditor.h"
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

// A copy has the class of its source, so the cast back to a digital model holds. The caller owns
// it.
CDigitalModel* DigitalCopy(const CDigitalModel& model) {
  return static_cast<CDigitalModel*>(LibraryCopy(model));
}

bool IsRomModel(const CDigitalModel& model) { return dynamic_cast<const skemora::TROM*>(&model); }
bool IsPldModel(const CDigitalModel& model) { return dynamic_cast<const skemora::TPLDmodel*>(&model); }

// The pins of the library editor's kind record, by name in pin-number order, where the
// control's device table (which the library editor does not load) gave none.
void AddKindPins(CDigitalModel& model, int code) {
  // Pins that are already there win. The range test comes before the cast to 16 bits, which would
  // turn -1 into 65535 and 65536 into 0 and so look up a wrong kind.
  if (model.pins.GetSize() > 0 || code < 0 || code > 0xFFFF) return;
  const skemora::DigitalDeviceKind* kind =
      skemora::FindDigitalKind(KettrinContext::Get().digitalKinds, static_cast<std::uint16_t>(code));
  if (!kind) return;
  for (int i = 0; i < kind->pinCount; ++i) {
    auto* pin = new skemora::TModelPin;
    // The symbol pin starts with the same name as the model pin, and ordinals count from 0 in the
    // record's order.
    pin->name = std::string(kind->pinNames[static_cast<std::size_t>(i)]);
    pin->symbolPin = pin->name;
    pin->ordinal = i;
    pin->active = 1;
    pin->pinClass = 2;
    pin->owner = &model;
    pin->Retain();
    pin->SetListIndex(model.pins.Add(pin));
  }
  // The list was filled directly, so the model is told that what it derived from its pins is out
  // of date.
  model.InvalidatePins();
}

}  // namespace

// A code out of range or without a record gives "error", a name rather than an empty text, so
// callers need no separate test.
std::string DigitalKindName(int code) {
  if (code < 0 || code > 0xFFFF) return "error";
  const skemora::DigitalDeviceKind* kind =
      skemora::FindDigitalKind(KettrinContext::Get().digitalKinds, static_cast<std::uint16_t>(code));
  return kind ? std::string(kind->name) : std::string("error");
}

// The way back from a name to its code; -1 stands for an unknown name, and ModelTypeChosen relies
// on that to ignore it.
int DigitalKindCode(const std::string& name) {
  const skemora::DigitalDeviceKind* kind =
      skemora::FindDigitalKindByName(KettrinContext::Get().digitalKinds, name);
  return kind ? kind->digitalClass : -1;
}

CModelGeneralDlg::CModelGeneralDlg(CKettrinApp& app, const CDigitalModel* model, int mode,
                                   QWidget* parent)
    : skemora::CDigitalModelGeneralDlg(LibraryForm{}, mode, parent ? parent : app.MainWindow()),
      app_(app) {
  // The boxes are filled before any text is set, so that filling them cannot disturb the model's
  // values.
  app_.FillManufacturerCombo(*Manufacturer());
  app_.FillCategoryCombo(*Category());
  app_.FillDigitalLibraryCombo(*Technology());
  // The names are sorted here so that the box does not depend on the order the kind table yields
  // them in.
  std::vector<std::string> kinds;
  for (const auto& [name, kind] : KettrinContext::Get().digitalKinds.byName) kinds.push_back(name);
  std::sort(kinds.begin(), kinds.end());
  for (const std::string& name : kinds) ModelTypeBox()->addItem(Q(name));

  // A model passed with kNew is ignored. Otherwise the dialog edits a copy, and the caller's model
  // is left alone.
  if (mode != kNew && model) Model().reset(DigitalCopy(*model));
  CDigitalModel* working = WorkingModel();
  std::string kindName = DigitalKindName(working ? working->classID : kNewModelKind);
  if (mode == kEdit) {
    if (!working) {
      // A constructor cannot turn the caller away, so the refusal is noted and exec answers with
      // it. The rest of the setup is skipped, as it needs a model.
      refused_ = true;
      return;
    }
    digitalClass_ = working->behaviorKind;
    // A negative ID means no category, shown as an empty text; OnOk turns an empty text back into
    // -1.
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
  // findText gives -1 for a name the box lacks, which leaves the box without a choice.
  ModelTypeBox()->setCurrentIndex(ModelTypeBox()->findText(Q(kindName), Qt::MatchExactly));
  EnableMoreProperties();
}

CModelGeneralDlg::~CModelGeneralDlg() = default;

// A dialog opened to edit without a model tells so and returns Rejected without being shown, so
// callers treat it like a cancel.
int CModelGeneralDlg::exec() {
  if (refused_) {
    platform::Alert(kNullModel);
    return QDialog::Rejected;
  }
  return skemora::CDigitalModelGeneralDlg::exec();
}

// Enabled for the model classes EditMoreProperties has an editor for: clocked devices, PLDs, ROMs
// and subcircuits. The two must be kept in step. It has to be called again whenever the working
// model is replaced.
void CModelGeneralDlg::EnableMoreProperties() {
  const CDigitalModel* model = WorkingModel();
  MorePropertiesButton()->setEnabled(
      model && (dynamic_cast<const skemora::TDynDevModel*>(model) || IsPldModel(*model) ||
                IsRomModel(*model) || model->IsDigitalSubckt()));
}

// Replaces the working model with a new one of the named kind. The row ID is read before the old
// model is dropped and given to the new one: if row 42 was being edited, the new model still
// carries 42. Name, description and the other texts live in the controls meanwhile, and OnOk
// writes them into whichever model is there.
void CModelGeneralDlg::CreateModelForKind(const std::string& kindName) {
  const std::int32_t keptID = WorkingModel() ? WorkingModel()->dbID : -1;
  Model().reset();
  const int code = DigitalKindCode(kindName);
  digitalClass_ = DigitalKindToClass(code);
  // The classes as the model's restore makes them, so that a stored model reads back as made.
  std::unique_ptr<CDigitalModel> made(CreateDigitalModelForClass(code));
  // The order matters: the defaults come first so that they cannot overwrite the code, and the
  // code is set before CreatePinsForClass, which takes no argument. AddKindPins then fills in just
  // where that gave no pins.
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
  // Choosing the kind the model already has keeps it, along with its pins and values; a rebuild
  // would discard them.
  if (WorkingModel() && WorkingModel()->classID == code) return;
  CreateModelForKind(name);
  SetMode(kNew);
  EnableMoreProperties();
}

// Writes the controls into the working model and closes the dialog. Without a name it tells so and
// stays open with the model unchanged.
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
  // The store names the row by the model name when there is one: a rename must reach it.
  if (!model->modelname.empty()) model->modelname = name;
  model->description = S(Description()->toPlainText());
  model->category = category;
  model->manufacturer = manufacturer;
  model->libraryName = S(Technology()->currentText());
  // An empty name is no category or manufacturer; it is never added.
  std::int64_t categoryID = category.empty() ? -1 : app_.CategoryPathToID(category);
  // A name the lists lack is added here. For "Gates" not yet known the lookup gives -1 and the new
  // category's ID takes its place; an empty name skips both steps and stays -1.
  if (categoryID < 0 && !category.empty()) categoryID = GetOrAddCategoryID(category);
  std::int64_t manufacturerID = manufacturer.empty() ? -1 : ManufacturerNameToID(manufacturer);
  if (manufacturerID < 0 && !manufacturer.empty()) manufacturerID = GetOrAddManufacturerID(manufacturer);
  model->categoryID = static_cast<std::int32_t>(categoryID);
  model->manufacturerID = static_cast<std::int32_t>(manufacturerID);
  accept();
}

// The pins are edited apart from the working model and taken over on acceptance, so a cancel
// leaves them as they were.
void CModelGeneralDlg::EditPinProperties() {
  CDigitalModel* model = WorkingModel();
  if (!model) {
    platform::Alert(kNoModelPins);
    return;
  }
  std::unique_ptr<CDigitalModel> copy(DigitalCopy(*model));
  CEditPinPropsDlg dialog(*copy, this);
  if (dialog.exec() == QDialog::Accepted) TakeDigitalPins(*model, dialog.Pins());
}

// The model's class picks the editor, and the first match in this chain wins. Except for clocked
// devices, the text is edited in a copy and written back on acceptance.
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

// The name is taken from the box because the model's title is otherwise not set until OK. It is
// written into the working model right away, before the symbol is built from that model.
void CModelGeneralDlg::CreateSymbol() {
  const std::string name = S(ModelName()->text());
  if (name.empty()) {
    platform::Alert(kUnnamedSymbol);
    return;
  }
  CDigitalModel* model = WorkingModel();
  if (!model) return;
  model->title = name;
  StoreBoxSymbolFromPinNames(*model, this, kSymbolMergeAsk);
}

// The text is kept aside and put back, so that a category typed but not yet confirmed survives the
// editing of the list.
void CModelGeneralDlg::EditCategories() {
  const QString category = Category()->currentText();
  app_.EditCategories();
  Category()->setEditText(category);
}

// As for the categories, with the box itself passed along; the text in it is restored afterwards.
void CModelGeneralDlg::EditManufacturers() {
  const QString manufacturer = Manufacturer()->currentText();
  app_.EditManufacturers(Manufacturer());
  Manufacturer()->setEditText(manufacturer);
}

// ---- Edit Pin Properties ---------------------------------------------------------------------

namespace {

constexpr int kPinInput = 0;
constexpr int kPinOutput = 1;
constexpr int kPinBidirectional = 2;
constexpr int kPinUnspecified = 3;

// The order here is a contract: index i is also the number of the delay's edit box, so 0 is the
// least rise time and 5 the greatest fall time. The const form below must use the same order, as
// SetAllPressed pairs the two by index. The pointers lead into the pin and last no longer than it
// does.
std::array<skemora::CValue*, skemora::kModelPinDelayCount> DelayValues(skemora::TModelPin& pin) {
  skemora::DigitalPinDelays& d = pin.delays;
  return {&d.riseMin, &d.riseTyp, &d.riseMax, &d.fallMin, &d.fallTyp, &d.fallMax};
}

std::array<const skemora::CValue*, skemora::kModelPinDelayCount> DelayValues(const skemora::TModelPin& pin) {
  const skemora::DigitalPinDelays& d = pin.delays;
  return {&d.riseMin, &d.riseTyp, &d.riseMax, &d.fallMin, &d.fallTyp, &d.fallMax};
}

// The type box takes free text, and the match is exact: "input" in small letters counts as
// unspecified, as does an empty text.
int DirectionOfTypeText(const std::string& text) {
  if (text == "Input") return kPinInput;
  if (text == "Output") return kPinOutput;
  if (text == "Bidirectional") return kPinBidirectional;
  return kPinUnspecified;
}

// An unspecified direction is shown as an empty text, which DirectionOfTypeText reads back as
// unspecified.
const char* TypeTextOfDirection(int direction) {
  switch (direction) {
    case kPinInput: return "Input";
    case kPinOutput: return "Output";
    case kPinBidirectional: return "Bidirectional";
    default: return "";
  }
}

// Decides which pins have delays to show and to receive from SetAllPressed; a bidirectional pin
// counts, since it also drives.
bool DrivesOutput(const skemora::TModelPin& pin) {
  return pin.direction == kPinOutput || pin.direction == kPinBidirectional;
}

}  // namespace

// Copies the pins, so the model passed in is not changed; the caller fetches the result with
// Pins(). The closing OnSelchangePinList call is needed because the quiet selection does not load
// the first pin into the controls.
CEditPinPropsDlg::CEditPinPropsDlg(const CDigitalModel& model, QWidget* parent)
    : skemora::CEditModelPinsDlg(LibraryForm{}, parent) {
  for (int k = 0; k < model.pins.GetSize(); ++k)
    if (const auto* pin = dynamic_cast<const skemora::TModelPin*>(model.pins.GetAt(k)))
      pins_.push_back(std::make_unique<skemora::TModelPin>(*pin));
  skemora::SetListTabStops(*PinList(), {48});
  FillPinList();
  SelectQuietly(pins_.empty() ? -1 : 0);
  OnSelchangePinList();
}

CEditPinPropsDlg::~CEditPinPropsDlg() = default;

// Rebuilds the rows in the order of pins_, on which the use of a row as an index rests. An
// inactive pin 3 named CLK reads "* 3", a tab and "CLK". Signals are blocked because clearing and
// filling would report selection changes halfway through; the selection is lost, so callers set it
// again.
void CEditPinPropsDlg::FillPinList() {
  const QSignalBlocker quiet(PinList());
  PinList()->clear();
  for (const auto& pin : pins_)
    PinList()->addItem(Q((pin->active ? "" : "* ") + std::to_string(pin->ordinal) + "\t" + pin->name));
}

// Moves the selection without a signal, so the caller decides whether and when OnSelchangePinList
// runs.
void CEditPinPropsDlg::SelectQuietly(int row) {
  const QSignalBlocker quiet(PinList());
  PinList()->setCurrentRow(row);
}

// Takes the controls into the pin but does not refresh its row in the list; callers that change
// the name on show refill the list themselves.
void CEditPinPropsDlg::SaveControls(skemora::TModelPin& pin) const {
  pin.name = S(PinNameEdit()->text());
  pin.direction = DirectionOfTypeText(S(PinType()->currentText()));
  const auto values = DelayValues(pin);
  for (std::size_t i = 0; i < values.size(); ++i)
    SetText(*values[i], S(DelayEdit(static_cast<int>(i))->text()));
  pin.isInverted = Inverted()->isChecked() ? 1 : 0;
  pin.isTriState = TriState()->isChecked() ? 1 : 0;
  pin.isOpenCollector = OpenCollector()->isChecked() ? 1 : 0;
  pin.isDynamic = Dynamic()->isChecked() ? 1 : 0;
}

// A pin that drives nothing shows "x" in its six delay boxes. For the others the text is shown as
// it was given.
void CEditPinPropsDlg::LoadControls(const skemora::TModelPin& pin) {
  PinNameEdit()->setText(Q(pin.name));
  const auto values = DelayValues(pin);
  for (std::size_t i = 0; i < values.size(); ++i)
    DelayEdit(static_cast<int>(i))->setText(DrivesOutput(pin) ? Q(values[i]->GetGivenText()) : "x");
  PinType()->setEditText(TypeTextOfDirection(pin.direction));
  Inverted()->setChecked(pin.isInverted != 0);
  TriState()->setChecked(pin.isTriState != 0);
  OpenCollector()->setChecked(pin.isOpenCollector != 0);
  Dynamic()->setChecked(pin.isDynamic != 0);
}

void CEditPinPropsDlg::ClearControls() {
  PinNameEdit()->clear();
  PinType()->setEditText({});
  for (int i = 0; i < skemora::kModelPinDelayCount; ++i) DelayEdit(i)->clear();
  for (QCheckBox* box : {Inverted(), TriState(), OpenCollector(), Dynamic()}) box->setChecked(false);
}

// Saves the pin shown so far and shows the selected one. With pin 0 on show and row 2 clicked, the
// controls go into pin 0, current_ becomes 2, the list is rebuilt in case pin 0 was renamed, and
// pin 2 is loaded. The row is read first because the rebuild clears it.
void CEditPinPropsDlg::OnSelchangePinList() {
  const int selected = PinList()->currentRow();
  const int count = static_cast<int>(pins_.size());
  if (current_ > -1 && current_ < count) {
    SaveControls(*pins_[static_cast<std::size_t>(current_)]);
    current_ = selected;
    FillPinList();
    SelectQuietly(current_);
  } else {
    // No pin was on show, so there is nothing to save; this is the path at the start and after a
    // deletion.
    current_ = selected;
  }
  if (current_ > -1 && current_ < count)
    LoadControls(*pins_[static_cast<std::size_t>(current_)]);
  else
    ClearControls();
}

// Goes on to the next pin and wraps round: with 4 pins row 3 leads to (3 + 1) % 4 = 0, and no
// selection (-1) leads to row 0. An empty list returns first, as the remainder by 0 is undefined.
void CEditPinPropsDlg::AcceptPressed() {
  const int count = PinList()->count();
  if (count == 0) return;
  SelectQuietly((PinList()->currentRow() + 1) % count);
  OnSelchangePinList();
}

// The pin on show has not been saved by a change of selection, so its controls are taken before
// closing.
void CEditPinPropsDlg::OkPressed() {
  if (current_ > -1 && current_ < static_cast<int>(pins_.size()))
    SaveControls(*pins_[static_cast<std::size_t>(current_)]);
  accept();
}

// Gives the delays stored in the current pin to the pins that drive an output; pins of other
// directions are passed over.
void CEditPinPropsDlg::SetAllPressed() {
  if (current_ < 0 || current_ >= static_cast<int>(pins_.size())) return;
  const auto from = DelayValues(std::as_const(*pins_[static_cast<std::size_t>(current_)]));
  for (const auto& pin : pins_) {
    if (!DrivesOutput(*pin)) continue;
    const auto to = DelayValues(*pin);
    // The current pin can itself be among the targets. Comparing addresses, not values, keeps it
    // from being assigned to itself.
    for (std::size_t i = 0; i < to.size(); ++i)
      if (to[i] != from[i]) *to[i] = *from[i];
  }
}

// Appends an active pin of unspecified direction, numbered by its position: the first pin gets 0.
void CEditPinPropsDlg::AddPin() {
  auto pin = std::make_unique<skemora::TModelPin>();
  pin->ordinal = static_cast<std::int32_t>(pins_.size());
  pin->direction = kPinUnspecified;
  pin->active = 1;
  pins_.push_back(std::move(pin));
  {
    // The blank row is there so that the new pin can be selected; without it the row count would
    // fall short of pins_. OnSelchangePinList then saves the pin shown before and moves on to the
    // new one.
    const QSignalBlocker quiet(PinList());
    PinList()->addItem(QString());
  }
  SelectQuietly(PinList()->count() - 1);
  OnSelchangePinList();
}

// Removes the selected pin and closes the gap in the numbers: after pin 1 of 0 to 3 is deleted,
// the former 2 and 3 become 1 and 2.
void CEditPinPropsDlg::DeletePin() {
  int selected = PinList()->currentRow();
  if (selected < 0 || selected >= static_cast<int>(pins_.size())) return;
  pins_.erase(pins_.begin() + selected);
  for (std::size_t k = static_cast<std::size_t>(selected); k < pins_.size(); ++k)
    pins_[k]->ordinal = static_cast<std::int32_t>(k);
  // The pin that moved into the gap is selected, or the new last one when the end was deleted.
  // With no pins left this gives -1, and the controls are cleared.
  if (selected >= static_cast<int>(pins_.size())) --selected;
  FillPinList();
  // Nothing is saved into the shifted list.
  current_ = -1;
  SelectQuietly(selected);
  OnSelchangePinList();
}

// Exchanges the current pin with another and keeps it on show. Both positions must be valid, and
// the controls must be saved before, since they are loaded again at the end. Ordinals travel with
// their pins; TakeDigitalPins numbers them by final position.
void CEditPinPropsDlg::Swap(int other) {
  std::swap(pins_[static_cast<std::size_t>(current_)], pins_[static_cast<std::size_t>(other)]);
  current_ = other;
  FillPinList();
  SelectQuietly(current_);
  LoadControls(*pins_[static_cast<std::size_t>(current_)]);
}

// A value below 1 covers both the first pin and no pin.
void CEditPinPropsDlg::MoveUp() {
  if (current_ < 1 || current_ >= static_cast<int>(pins_.size())) return;
  SaveControls(*pins_[static_cast<std::size_t>(current_)]);
  Swap(current_ - 1);
}

// Adding 1 before the comparison stops at the last pin, which has no lower neighbour.
void CEditPinPropsDlg::MoveDown() {
  if (current_ < 0 || current_ + 1 >= static_cast<int>(pins_.size())) return;
  SaveControls(*pins_[static_cast<std::size_t>(current_)]);
  Swap(current_ + 1);
}

// Replaces the model's pins with copies of the given ones, so the dialog keeps its own and can be
// destroyed afterwards. Position decides the number: a pin moved from 2 to 0 gets ordinal 0.
void TakeDigitalPins(CDigitalModel& model, const std::vector<std::unique_ptr<skemora::TModelPin>>& pins) {
  model.pins.DeleteAll();
  for (std::size_t i = 0; i < pins.size(); ++i) {
    auto* pin = new skemora::TModelPin(*pins[i]);
    pin->ordinal = static_cast<std::int32_t>(i);
    // A copied pin still carries the owner and list index of its source, so both are set for this
    // model; the list's hold on the pin is counted with Retain.
    pin->owner = &model;
    pin->Retain();
    pin->SetListIndex(model.pins.Add(pin));
  }
  model.InvalidatePins();
}

}  // namespace kettrin
