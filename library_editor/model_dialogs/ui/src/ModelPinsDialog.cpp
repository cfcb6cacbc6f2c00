/*
 * Lets the user edit a model's pin list on private copies, then hands the result back through
 * TakeModelPins. One set of members stands for the pin on show: LoadPin fills it from a pin,
 * UpdateData moves it to and from the controls, and SaveShownPin writes it into the pin. Handlers
 * start with UpdateData(false) to pick up the controls and the selection, change pins_ or the
 * members, refill the list, and end by showing the members again. Values typed for a pin reach it
 * through Accept or OK; selecting another line loads that pin over them.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

#include "ModelDialogControls.h"
#include "kettrin/ModelListDialogs.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/ParamListEditor.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

// The list's one tab stop, in dialog units.
constexpr int kPinListTabStop = 55;

// Group marks and directions as the pins keep them.
constexpr int kBeginGroupMark = 1;
constexpr int kEndGroupMark = 2;
// Directions are plain values, while the group marks and the kinds are bits that can be combined.
// A group mark of 3 therefore begins and ends a group, but both directions together is a value of
// its own, 2.
constexpr int kDirectionIn = 0;
constexpr int kDirectionOut = 1;
constexpr int kDirectionBoth = 2;
constexpr int kDirectionNone = 3;
constexpr int kKindAnalog = 1;
constexpr int kKindDigital = 2;

}  // namespace

// Gives the object name under which a control can be looked up: id 12 becomes c12.
QString ControlName(int id) { return QStringLiteral("c%1").arg(id); }

// Number and name are split by a tab, which lines up with the list's tab stop. Pin 2 named OUT
// reads "2", tab, "OUT" when active, and the same with "* " in front when inactive.
std::string ModelPinLine(const skemora::CBehPin& pin) {
  const std::string line = std::to_string(pin.ordinal) + "\t" + pin.name;
  return pin.active ? line : "* " + line;
}

CEditModelPinsDlg::CEditModelPinsDlg(const skemora::CBehavior& model, QWidget* parent)
    : QDialog(parent), modelName(model.modelname) {
  // The dialog works on clones, so Cancel leaves the model as it was. Null entries are skipped,
  // which means an index into pins_ can be lower than the pin's index in the model.
  for (int i = 0; i < model.GetModelPinCount(); ++i)
    if (const skemora::CBehPin* pin = model.GetModelPin(i))
      pins_.emplace_back(static_cast<skemora::CBehPin*>(pin->Clone()));

  setWindowTitle("Edit the list of simulation model pins");
  auto* top = new QGridLayout(this);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Simulation Model Name", this));
  modelNameEdit_ = new QLineEdit(this);
  modelNameEdit_->setObjectName(ControlName(kModelName));
  modelNameEdit_->setReadOnly(true);
  nameRow->addWidget(modelNameEdit_, 1);
  top->addLayout(nameRow, 0, 0, 1, 3);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Simulation Model Pins", this));
  auto* heading = new QHBoxLayout;
  heading->addWidget(new QLabel("Number", this));
  heading->addWidget(new QLabel("Name", this), 1);
  left->addLayout(heading);
  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(kPinList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  skemora::SetListTabStops(*list_, {kPinListTabStop});
  left->addWidget(list_, 1);
  for (const char* note : {"* indicates an inactive pin",
                           "* The pin name is used to match the simulation model pins with the symbol pins.",
                           "* order of pins determines spice netlist pin order"}) {
    auto* label = new QLabel(note, this);
    label->setWordWrap(true);
    left->addWidget(label);
  }
  top->addLayout(left, 1, 0);

  auto* listButtons = new QVBoxLayout;
  QPushButton* add = MakeButton(this, "Add Pin", kAddPin);
  QPushButton* remove = MakeButton(this, "Delete Pin", kDeletePin);
  QPushButton* up = MakeButton(this, "Move Up", kMoveUp);
  QPushButton* down = MakeButton(this, "Move Down", kMoveDown);
  for (QPushButton* b : {add, remove, up, down}) listButtons->addWidget(b);
  listButtons->addStretch();
  top->addLayout(listButtons, 1, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel("Pin Name", this));
  pinNameEdit_ = new QLineEdit(this);
  pinNameEdit_->setObjectName(ControlName(kPinName));
  right->addWidget(pinNameEdit_);
  pinNumberLabel_ = new QLabel(this);
  pinNumberLabel_->setObjectName(ControlName(kPinNumber));
  MakeInert(pinNumberLabel_);
  right->addWidget(pinNumberLabel_);
  isActiveBox_ = MakeCheck(this, "Is Active", kIsActive);
  beginGroupBox_ = MakeCheck(this, "Begin Group", kBeginGroup);
  endGroupBox_ = MakeCheck(this, "End Group", kEndGroup);
  beginPairBox_ = MakeCheck(this, "Begin Differential Pair", kBeginPair);
  endPairBox_ = MakeCheck(this, "End Differential Pair", kEndPair);
  analogBox_ = MakeCheck(this, "Analog", kAnalog);
  digitalBox_ = MakeCheck(this, "Digital", kDigital);
  inputBox_ = MakeCheck(this, "Input Direction", kInputDirection);
  outputBox_ = MakeCheck(this, "Output Direction", kOutputDirection);
  for (QCheckBox* box : {isActiveBox_, beginGroupBox_, endGroupBox_, beginPairBox_, endPairBox_,
                         analogBox_, digitalBox_, inputBox_, outputBox_})
    right->addWidget(box);
  QPushButton* acceptButton = MakeButton(this, "Accept...", kAccept);
  // Enter in the name field presses Accept, and OnAccept moves on to the next pin, so a whole list
  // can be named from the keyboard.
  acceptButton->setDefault(true);
  right->addWidget(acceptButton);
  right->addStretch();
  QPushButton* ok = MakeButton(this, "OK", kOk);
  QPushButton* cancel = MakeButton(this, "Cancel", kCancel);
  right->addWidget(ok);
  right->addWidget(cancel);
  top->addLayout(right, 1, 2);

  QWidget* order[] = {modelNameEdit_, list_, add, remove, up, down, pinNameEdit_,
                      isActiveBox_, beginGroupBox_, endGroupBox_, beginPairBox_, endPairBox_,
                      analogBox_, digitalBox_, inputBox_, outputBox_, acceptButton, ok, cancel};
  // Links each widget to the one before it, so the array above sets the tab order regardless of
  // the order of creation.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangePinList(); });
  connect(acceptButton, &QPushButton::clicked, this, [this] { OnAccept(); });
  connect(add, &QPushButton::clicked, this, [this] { OnAddPin(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDeletePin(); });
  connect(up, &QPushButton::clicked, this, [this] { OnMoveUp(); });
  connect(down, &QPushButton::clicked, this, [this] { OnMoveDown(); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(560, 420);
}

CEditModelPinsDlg::~CEditModelPinsDlg() = default;

void CEditModelPinsDlg::showEvent(QShowEvent* event) {
  if (!initialised_) OnInitDialog();
  QDialog::showEvent(event);
}

void CEditModelPinsDlg::OnInitDialog() {
  initialised_ = true;
  UpdateData(true);
  // The list needs its lines before the first can be selected. OnSelchangePinList then loads that
  // pin into the controls.
  FillPinList();
  currentPin = -1;
  listSelection = 0;
  SelectLine(*list_, 0);
  OnSelchangePinList();
}

// The list selection travels with the other values. That is how the selected line comes back after
// FillPinList: listSelection keeps the index while the list is rebuilt, and UpdateData(true)
// selects it again.
void CEditModelPinsDlg::UpdateData(bool toControls) {
  if (toControls) {
    modelNameEdit_->setText(ToQ(modelName));
    pinNameEdit_->setText(ToQ(pinName));
    pinNumberLabel_->setText(ToQ(pinNumberText));
    isActiveBox_->setChecked(isActive);
    SelectLine(*list_, listSelection);
    endGroupBox_->setChecked(endGroup);
    beginGroupBox_->setChecked(beginGroup);
    inputBox_->setChecked(inputDirection);
    outputBox_->setChecked(outputDirection);
    analogBox_->setChecked(analog);
    digitalBox_->setChecked(digital);
    beginPairBox_->setChecked(beginPair);
    endPairBox_->setChecked(endPair);
    return;
  }
  modelName = FromQ(modelNameEdit_->text());
  pinName = FromQ(pinNameEdit_->text());
  pinNumberText = FromQ(pinNumberLabel_->text());
  isActive = isActiveBox_->isChecked();
  listSelection = SelectedLine(*list_);
  endGroup = endGroupBox_->isChecked();
  beginGroup = beginGroupBox_->isChecked();
  inputDirection = inputBox_->isChecked();
  outputDirection = outputBox_->isChecked();
  analog = analogBox_->isChecked();
  digital = digitalBox_->isChecked();
  beginPair = beginPairBox_->isChecked();
  endPair = endPairBox_->isChecked();
}

void CEditModelPinsDlg::FillPinList() {
  // Clearing the list drops its selection, which would signal OnSelchangePinList, and that calls
  // this method again. Callers must restore the selection themselves.
  const QSignalBlocker quiet(*list_);
  list_->clear();
  for (const auto& pin : pins_) list_->addItem(ToQ(ModelPinLine(*pin)));
}

// Fills the members only; UpdateData(true) has to follow before the user sees the pin. A direction
// of 2 ticks both direction boxes, and 3 ticks neither.
void CEditModelPinsDlg::LoadPin(const skemora::CBehPin& pin) {
  pinName = pin.name;
  pinNumberText = std::to_string(pin.ordinal);
  isActive = pin.active != 0;
  beginGroup = (pin.groupClass & kBeginGroupMark) != 0;
  endGroup = (pin.groupClass & kEndGroupMark) != 0;
  digital = (pin.pinClass & kKindDigital) != 0;
  analog = (pin.pinClass & kKindAnalog) != 0;
  inputDirection = pin.direction == kDirectionIn || pin.direction == kDirectionBoth;
  outputDirection = pin.direction == kDirectionOut || pin.direction == kDirectionBoth;
  beginPair = pin.isBeginPair != 0;
  endPair = pin.isEndPair != 0;
}

void CEditModelPinsDlg::ClearPinFields() {
  pinName.clear();
  pinNumberText.clear();
  isActive = beginGroup = endGroup = digital = analog = false;
  inputDirection = outputDirection = beginPair = endPair = false;
}

// Reading the controls first fetches the new listSelection, along with the previous pin's values,
// which LoadPin then overwrites. With no valid selection nothing is loaded and the members keep
// what was just read. The list is refilled before UpdateData(true), since refilling loses the
// selection that UpdateData(true) sets.
void CEditModelPinsDlg::OnSelchangePinList() {
  UpdateData(false);
  currentPin = SelectedLine(*list_);
  if (listSelection >= 0 && listSelection < static_cast<int>(pins_.size()))
    LoadPin(*pins_[static_cast<std::size_t>(listSelection)]);
  FillPinList();
  UpdateData(true);
}

// Writes the members into the pin at listSelection, so UpdateData(false) must have run just
// before. Without a valid selection, as in an empty list, it does nothing.
void CEditModelPinsDlg::SaveShownPin() {
  if (listSelection < 0 || listSelection >= static_cast<int>(pins_.size())) return;
  skemora::CBehPin& pin = *pins_[static_cast<std::size_t>(listSelection)];
  pin.active = isActive ? 1 : 0;
  pin.groupClass = static_cast<std::int16_t>((beginGroup ? kBeginGroupMark : 0) |
                                             (endGroup ? kEndGroupMark : 0));
  if (inputDirection && outputDirection)
    pin.direction = kDirectionBoth;
  else if (inputDirection)
    pin.direction = kDirectionIn;
  else if (outputDirection)
    pin.direction = kDirectionOut;
  else
    pin.direction = kDirectionNone;
  // The symbol pin takes the same name, because model pins and symbol pins are matched by name.
  pin.name = pinName;
  pin.symbolPin = pinName;
  // Neither box leaves a pin's kind as it was (a pin never given one keeps 0).
  if (analog || digital)
    pin.pinClass = static_cast<std::int16_t>((analog ? kKindAnalog : 0) | (digital ? kKindDigital : 0));
  pin.isBeginPair = beginPair ? 1 : 0;
  pin.isEndPair = endPair ? 1 : 0;
}

void CEditModelPinsDlg::OnAccept() {
  UpdateData(false);
  SaveShownPin();
  FillPinList();
  const int count = static_cast<int>(pins_.size());
  // Moves to the next pin and wraps at the end: with 3 pins, accepting index 1 goes to 2, and
  // accepting index 2 goes back to 0.
  if (count > 0) listSelection = listSelection + 1 < count ? listSelection + 1 : 0;
  UpdateData(true);
  OnSelchangePinList();
}

void CEditModelPinsDlg::OnAddPin() {
  UpdateData(false);
  auto pin = std::make_unique<skemora::CBehPin>();
  // Ordinals count from 0, so the size before the push is the new pin's ordinal: the fourth pin
  // gets 3.
  pin->ordinal = static_cast<std::int32_t>(pins_.size());
  pins_.push_back(std::move(pin));
  FillPinList();
  listSelection = static_cast<int>(pins_.size()) - 1;
  UpdateData(true);
  OnSelchangePinList();
}

void CEditModelPinsDlg::OnDeletePin() {
  UpdateData(false);
  if (listSelection < 0 || listSelection >= static_cast<int>(pins_.size())) return;
  pins_.erase(pins_.begin() + listSelection);
  // Pins behind the deleted one move up a place and their ordinals follow: deleting index 1 of 4
  // turns the old 2 and 3 into 1 and 2.
  for (std::size_t i = static_cast<std::size_t>(listSelection); i < pins_.size(); ++i)
    pins_[i]->ordinal = static_cast<std::int32_t>(i);
  const int count = static_cast<int>(pins_.size());
  // Deleting the last line selects the one before it. Deleting the only pin gives -1, which stands
  // for no selection.
  if (listSelection >= count) listSelection = count - 1;
  FillPinList();
  currentPin = -1;
  // Nothing left to show: the deleted pin's values go from the controls too.
  if (listSelection < 0) ClearPinFields();
  UpdateData(true);
  OnSelchangePinList();
}

// Swaps the selected pin with the one above and lets the selection follow it: index 2 becomes 1.
// The first pin stays put, as does everything when nothing is selected.
void CEditModelPinsDlg::OnMoveUp() {
  UpdateData(false);
  if (currentPin < 1 || currentPin >= static_cast<int>(pins_.size())) return;
  std::swap(pins_[static_cast<std::size_t>(currentPin)], pins_[static_cast<std::size_t>(currentPin - 1)]);
  FillPinList();
  --currentPin;
  listSelection = currentPin;
  UpdateData(true);
}

void CEditModelPinsDlg::OnMoveDown() {
  UpdateData(false);
  // The last pin has nothing below to swap with; with 3 pins, index 2 stops here.
  if (currentPin < 0 || currentPin + 1 >= static_cast<int>(pins_.size())) return;
  std::swap(pins_[static_cast<std::size_t>(currentPin)], pins_[static_cast<std::size_t>(currentPin + 1)]);
  FillPinList();
  ++currentPin;
  listSelection = currentPin;
  UpdateData(true);
}

void CEditModelPinsDlg::OnOK() {
  UpdateData(false);
  // Saves the pin on show, so its last edits count even if Accept wasn't pressed.
  SaveShownPin();
  accept();
}

// Replaces the model's pins with clones, leaving the passed list its own pins. Ordinals are set
// from the position in that list, so the order chosen with Move Up and Move Down becomes the
// numbering, whatever ordinals the pins carried before.
void TakeModelPins(skemora::CBehavior& model, const ModelPinList& pins) {
  model.pins.DeleteAll();
  for (std::size_t i = 0; i < pins.size(); ++i) {
    auto* copy = static_cast<skemora::CBehPin*>(pins[i]->Clone());
    copy->ordinal = static_cast<std::int32_t>(i);
    copy->owner = &model;
    copy->Retain();
    copy->SetListIndex(model.pins.Add(copy));
  }
}

}  // namespace kettrin
