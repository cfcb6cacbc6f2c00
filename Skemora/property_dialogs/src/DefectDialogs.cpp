#include "skemora/DefectDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "DialogParts.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CValue.h"
#include "skemora/CWireValue.h"
#include "skemora/TModelPin.h"
#include "DialogText.h"

namespace skemora {

namespace {

QString Name(const char* kind, int id) { return QStringLiteral("%1%2").arg(kind).arg(id); }

QLineEdit* MaskedEdit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(Name("edit", id));
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// The pin list under its heading ("Device Pins" or "Output Pins").
QListWidget* PinListBox(QBoxLayout& layout, const char* heading) {
  auto* group = new QGroupBox(heading);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(new QLabel("Name "));
  auto* list = new QListWidget;
  list->setObjectName("list2009");
  inner->addWidget(list);
  layout.addWidget(group);
  return list;
}

// The list refilled with the names, its selected entry kept where it still exists.
void RefillList(QListWidget& list, const std::vector<std::string>& names) {
  const QSignalBlocker quiet(&list);
  const int row = list.currentRow();
  list.clear();
  for (const std::string& name : names) list.addItem(Q(name));
  if (row >= 0 && row < list.count()) list.setCurrentRow(row);
}

// The bottom row both defect dialogs end with: their switch (checked as the edit has it),
// "Set Password" and the numbered OK and Cancel.
QHBoxLayout* SwitchAndPasswordRow(QDialog& dialog, const char* caption, bool on,
                                  QCheckBox*& useSwitch, QPushButton*& setPassword) {
  auto* bottom = new QHBoxLayout;
  useSwitch = new QCheckBox(caption);
  useSwitch->setObjectName("check2829");
  useSwitch->setChecked(on);
  bottom->addWidget(useSwitch);
  setPassword = dialog_parts::Button("Set Password", "button2867");
  bottom->addWidget(setPassword);
  bottom->addStretch(1);
  bottom->addWidget(dialog_parts::NumberedOkCancel(dialog));
  return bottom;
}

// The list's first pin selected without its signal: the dialog shows the selection itself.
void SelectFirstPin(QListWidget& list) {
  if (list.count() == 0) return;
  const QSignalBlocker quiet(&list);
  list.setCurrentRow(0);
}

// Output and bidirectional pins take a forced value.
bool Drives(const TModelPin& pin) { return pin.direction == 1 || pin.direction == 2; }

}  // namespace

// ---- Set Password ----------------------------------------------------------------------------

CSetPasswordDlg::CSetPasswordDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Set Password");
  setObjectName("dialog3186");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Password used for hiding device defects and model internals"));
  auto* form = new QFormLayout;
  password_ = MaskedEdit(2150);
  confirm_ = MaskedEdit(2157);
  form->addRow("Password:", password_);
  form->addRow("Confirm", confirm_);
  layout->addLayout(form);
  layout->addWidget(new QLabel("(Type in the password a second time for confirmation)"));
  // Kept for the form's layout; its value is never used.
  auto* protection = new QCheckBox("Enable Password protection");
  protection->setObjectName("check2948");
  protection->setEnabled(false);
  protection->hide();
  layout->addWidget(protection);
  layout->addWidget(dialog_parts::NumberedOkCancel(*this));
  password_->setFocus();
}

PasswordEntry CSetPasswordDlg::Entry() const {
  return {password_->text().toStdString(), confirm_->text().toStdString()};
}

void CSetPasswordDlg::accept() {
  const PasswordEntry entry = Entry();
  if (!entry.password.empty() && !entry.confirm.empty() && entry.password != entry.confirm) {
    platform::Alert(kPasswordConfirmationMismatch);
    return;
  }
  QDialog::accept();
}

std::optional<PasswordEntry> AskNewPassword(QWidget* parent) {
  CSetPasswordDlg dialog(parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Entry();
}

// ---- Edit Device Defects: the analog pins ----------------------------------------------------

CDeviceDefectsDlg::CDeviceDefectsDlg(DeviceDefectsEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle("Edit Device Defects");
  setObjectName("dialog3145");
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  list_ = PinListBox(*columns, "Device Pins");

  auto* right = new QVBoxLayout;
  columns->addLayout(right);
  auto* nameRow = new QFormLayout;
  pinName_ = new QLabel;
  pinName_->setObjectName("static2430");
  nameRow->addRow("Pin Name", pinName_);
  right->addLayout(nameRow);
  shorted_ = new QCheckBox("Shorted with other shorted pins on device");
  shorted_->setObjectName("check2180");
  right->addWidget(shorted_);
  defects_ = new QButtonGroup(this);
  const std::pair<const char*, int> radios[] = {{"No Defect", 2155},
                                                {"Open (High Impedance)", 2830},
                                                {"Grounded", 1023},
                                                {"Fixed Voltage: ", 1025}};
  for (int k = 0; k < 4; ++k) {
    auto* radio = new QRadioButton(radios[k].first);
    radio->setObjectName(Name("radio", radios[k].second));
    defects_->addButton(radio, k);
    if (k < kFixedVoltage) {
      right->addWidget(radio);
      continue;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(radio);
    fixedVoltage_ = new QLineEdit;
    fixedVoltage_->setObjectName("edit2168");
    row->addWidget(fixedVoltage_);
    right->addLayout(row);
  }
  auto* shortedRow = new QFormLayout;
  shortedPins_ = new QLineEdit;
  shortedPins_->setObjectName("edit2184");
  shortedPins_->setReadOnly(true);
  shortedRow->addRow("Shorted Pins:", shortedPins_);
  right->addLayout(shortedRow);
  accept_ = dialog_parts::Button("&Accept", "button2441");
  right->addWidget(accept_);
  right->addStretch(1);

  layout->addLayout(
      SwitchAndPasswordRow(*this, "Use Defects", edit_.useDefects, useDefects_, setPassword_));

  connect(accept_, &QPushButton::clicked, this, [this] { StoreCurrent(); });
  connect(setPassword_, &QPushButton::clicked, this, [this] { SetPassword(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { SelectionChanged(row); });

  ListPins();
  SelectFirstPin(*list_);
  SelectionChanged(list_->currentRow());
}

void CDeviceDefectsDlg::ListPins() {
  listed_.clear();
  std::vector<std::string> names;
  std::string shorted;
  if (edit_.pinOwner)
    for (CElementInList* e : edit_.pinOwner->pins.Slots()) {
      auto* pin = static_cast<CBehPin*>(e);
      if (!pin || !pin->active) continue;
      listed_.push_back(pin);
      names.push_back(pin->name);
      if (pin->defectFlags[CBehPin::kDefectShorted])
        shorted += (shorted.empty() ? "" : "; ") + pin->name;
    }
  RefillList(*list_, names);
  shortedPins_->setText(Q(shorted));
}

void CDeviceDefectsDlg::StoreCurrent() {
  if (current_ < 0 || current_ >= static_cast<int>(listed_.size())) return;
  CBehPin& pin = *listed_[static_cast<std::size_t>(current_)];
  std::fill(std::begin(pin.defectFlags), std::end(pin.defectFlags), std::uint8_t{0});
  switch (defects_->checkedId()) {
    case kOpen:
      pin.defectFlags[CBehPin::kDefectOpen] = 1;
      break;
    case kGrounded:
      pin.defectFlags[CBehPin::kDefectGrounded] = 1;
      break;
    case kFixedVoltage:
      pin.defectFlags[CBehPin::kDefectFixedVoltage] = 1;
      break;
    default:
      break;
  }
  pin.defectFlags[CBehPin::kDefectShorted] = shorted_->isChecked() ? 1 : 0;
  CValue voltage;
  voltage.SetRealFromText(fixedVoltage_->text().trimmed().toStdString());
  pin.fixedVoltage = voltage.GetDouble();
  ListPins();
}

void CDeviceDefectsDlg::SelectionChanged(int row) {
  StoreCurrent();
  current_ = row;
  if (row < 0 || row >= static_cast<int>(listed_.size())) return;
  ShowPin(*listed_[static_cast<std::size_t>(row)]);
}

void CDeviceDefectsDlg::ShowPin(const CBehPin& pin) {
  pinName_->setText(Q(pin.name));
  shorted_->setChecked(pin.defectFlags[CBehPin::kDefectShorted] != 0);
  const int defect = pin.defectFlags[CBehPin::kDefectOpen]           ? kOpen
                     : pin.defectFlags[CBehPin::kDefectGrounded]     ? kGrounded
                     : pin.defectFlags[CBehPin::kDefectFixedVoltage] ? kFixedVoltage
                                                                     : kNoDefect;
  defects_->button(defect)->setChecked(true);
  fixedVoltage_->setText(Q(platform::FormatC("%e", pin.fixedVoltage)));
}

void CDeviceDefectsDlg::SetPassword() {
  if (const std::optional<PasswordEntry> entry = AskNewPassword(this))
    TakeSetPassword(*entry, edit_);
}

void CDeviceDefectsDlg::accept() {
  StoreCurrent();
  edit_.useDefects = useDefects_->isChecked();
  QDialog::accept();
}

// ---- Edit Device Defects: the digital pins ---------------------------------------------------

COutputFaultsDlg::COutputFaultsDlg(DeviceDefectsEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle("Edit Device Defects");
  setObjectName("dialog3144");
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  list_ = PinListBox(*columns, "Output Pins");

  auto* right = new QVBoxLayout;
  columns->addLayout(right);
  auto* form = new QFormLayout;
  pinName_ = new QLabel;
  pinName_->setObjectName("static2430");
  form->addRow("Pin Name", pinName_);
  pinType_ = new QLabel;
  pinType_->setObjectName("static2528");
  form->addRow("Pin Type", pinType_);
  forcedValue_ = new QLineEdit;
  forcedValue_->setObjectName("edit2668");
  form->addRow("Forced Wire Value", forcedValue_);
  right->addLayout(form);
  for (const char* hint : {"e.g. 1, r for", "Resistive High", "* Leave blank for normal behavior"})
    right->addWidget(new QLabel(hint));
  accept_ = dialog_parts::Button("&Accept", "button2441");
  right->addWidget(accept_);
  right->addStretch(1);

  layout->addLayout(
      SwitchAndPasswordRow(*this, "Use Faults", edit_.useDefects, useFaults_, setPassword_));

  connect(accept_, &QPushButton::clicked, this, [this] { StoreCurrent(); });
  connect(setPassword_, &QPushButton::clicked, this, [this] { SetPassword(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { SelectionChanged(row); });

  ListPins();
  SelectFirstPin(*list_);
  SelectionChanged(list_->currentRow());
}

void COutputFaultsDlg::ListPins() {
  listed_.clear();
  std::vector<std::string> names;
  if (auto* model = dynamic_cast<CDigitalModel*>(edit_.pinOwner))
    for (TModelPin* pin : model->LogicPins())
      if (pin) {
        listed_.push_back(pin);
        names.push_back(pin->name);
      }
  RefillList(*list_, names);
}

bool COutputFaultsDlg::StoreCurrent() {
  if (current_ < 0 || current_ >= static_cast<int>(listed_.size())) return true;
  TModelPin& pin = *listed_[static_cast<std::size_t>(current_)];
  if (!Drives(pin)) return true;
  const std::string text = platform::AsciiLower(forcedValue_->text().trimmed().toStdString());
  CWireValue value(pin.forcedLevel, pin.forcedStrength, pin.forcedGiven != 0);
  const bool legal = value.Parse(text);
  pin.forcedGiven = value.valid;
  if (value.valid) {
    pin.forcedLevel = value.level;
    pin.forcedStrength = value.strength;
  }
  ListPins();
  return legal;
}

void COutputFaultsDlg::SelectionChanged(int row) {
  StoreCurrent();
  current_ = row;
  if (row < 0 || row >= static_cast<int>(listed_.size())) return;
  const TModelPin& pin = *listed_[static_cast<std::size_t>(row)];
  pinName_->setText(Q(pin.name));
  if (Drives(pin)) {
    forcedValue_->setEnabled(true);
    const CWireValue value(pin.forcedLevel, pin.forcedStrength, pin.forcedGiven != 0);
    forcedValue_->setText(Q(value.GetText()));
    pinType_->setText(pin.direction == 1 ? "Output" : "BiDirect");
  } else {
    forcedValue_->setEnabled(false);
    forcedValue_->clear();
    pinType_->setText("Input");
  }
}

void COutputFaultsDlg::SetPassword() {
  if (const std::optional<PasswordEntry> entry = AskNewPassword(this))
    TakeSetPassword(*entry, edit_);
}

void COutputFaultsDlg::accept() {
  // An illegal value was reported and stored as level "?": the user corrects it here.
  if (!StoreCurrent()) return;
  edit_.useDefects = useFaults_->isChecked();
  QDialog::accept();
}

bool RunDeviceDefectsDialog(DeviceDefectsEdit& edit, QWidget* parent) {
  CDeviceDefectsDlg dialog(edit, parent ? parent : QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

bool RunOutputFaultsDialog(DeviceDefectsEdit& edit, QWidget* parent) {
  COutputFaultsDlg dialog(edit, parent ? parent : QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
