#include "skemora/ModelPinDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "skemora/PinFormTexts.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

constexpr const char* kDelayCaptions[kModelPinDelayCount] = {"Tplh min", "Tplh typ", "Tplh max",
                                                             "Tphl min", "Tphl typ", "Tphl max"};
constexpr const char* kDelayIds[kModelPinDelayCount] = {"edit2487", "edit2491", "edit2496",
                                                        "edit2489", "edit2493", "edit2498"};

QComboBox* PinTypeBox() {
  auto* box = new QComboBox;
  box->setObjectName("combo2528");
  box->addItems({"Input", "Output", "Bidirectional"});
  return box;
}

// Sets the drop list to the text; an empty or unknown text leaves it without a choice.
void ShowType(QComboBox& box, const std::string& text) {
  box.setCurrentIndex(box.findText(QString::fromStdString(text)));
}

// The name static, the type list and the six delay edits in a grid.
QGridLayout* PinFields(QLabel*& name, QComboBox*& type,
                       std::array<QLineEdit*, kModelPinDelayCount>& delays) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Pin Name"), 0, 0);
  name = new QLabel;
  name->setObjectName("static2430");
  grid->addWidget(name, 0, 1, 1, 3);
  grid->addWidget(new QLabel("Pin Type"), 1, 0);
  type = PinTypeBox();
  grid->addWidget(type, 1, 1, 1, 3);
  for (int i = 0; i < kModelPinDelayCount; ++i) {
    const int row = 2 + i % 3;
    const int column = i < 3 ? 0 : 2;
    auto* edit = new QLineEdit;
    edit->setObjectName(kDelayIds[i]);
    auto* caption = new QLabel(kDelayCaptions[i]);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    delays[static_cast<std::size_t>(i)] = edit;
  }
  return grid;
}

QPushButton* ModelPinButton(const char* text, const char* id) {
  auto* button = new QPushButton(text);
  button->setObjectName(id);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* Flag(const char* text, const char* id) {
  auto* box = new QCheckBox(text);
  box->setObjectName(id);
  return box;
}

}  // namespace

std::array<CValue*, kModelPinDelayCount> ModelPinDelayValues(TModelPin& pin) {
  DigitalPinDelays& d = pin.delays;
  return {&d.riseMin, &d.riseTyp, &d.riseMax, &d.fallMin, &d.fallTyp, &d.fallMax};
}

CEditModelPinsDlg::CEditModelPinsDlg(std::vector<TModelPin*> pins, QWidget* parent)
    : QDialog(parent), pins_(std::move(pins)) {
  Build(false);
  for (TModelPin* pin : pins_)
    list_->addItem(QString::fromStdString(pin->name + "\t" + std::to_string(pin->ordinal)));
  if (!pins_.empty()) list_->setCurrentRow(0);
}

CEditModelPinsDlg::CEditModelPinsDlg(LibraryForm, QWidget* parent) : QDialog(parent) { Build(true); }

void CEditModelPinsDlg::Build(bool library) {
  setWindowTitle(library ? "Edit Pin Properties" : "Edit Model Pin Properties");
  setObjectName(library ? "dialog318" : "dialog3059");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 1);
  list_ = new QListWidget;
  list_->setObjectName("list2009");
  left->addWidget(list_, 1);
  auto* right = new QVBoxLayout;
  layout->addLayout(right, 2);
  QGridLayout* fields = PinFields(pinName_, pinType_, delays_);
  right->addLayout(fields);
  if (library) {
    // The name is typed, and any type text is taken.
    pinName_->hide();
    nameEdit_ = new QLineEdit;
    nameEdit_->setObjectName("edit1139");
    fields->addWidget(nameEdit_, 0, 1, 1, 3);
    pinType_->setEditable(true);
    pinType_->setInsertPolicy(QComboBox::NoInsert);
    auto* listButtons = new QGridLayout;
    addPin_ = ModelPinButton("Add Pin", "button1037");
    deletePin_ = ModelPinButton("Delete Pin", "button1213");
    moveUp_ = ModelPinButton("Move Up", "button1225");
    moveDown_ = ModelPinButton("Move Down", "button1226");
    listButtons->addWidget(addPin_, 0, 0);
    listButtons->addWidget(deletePin_, 0, 1);
    listButtons->addWidget(moveUp_, 1, 0);
    listButtons->addWidget(moveDown_, 1, 1);
    left->addLayout(listButtons);
  }
  auto* flags = new QGridLayout;
  inverted_ = Flag("Is Inverted?", "check2550");
  triState_ = Flag("Is Tri-State?", "check2558");
  dynamic_ = Flag("Is Dynamic?", "check2553");
  openCollector_ = Flag("Is Open Collector?", "check2560");
  flags->addWidget(inverted_, 0, 0);
  flags->addWidget(triState_, 0, 1);
  flags->addWidget(dynamic_, 1, 0);
  flags->addWidget(openCollector_, 1, 1);
  right->addLayout(flags);
  auto* buttons = new QHBoxLayout;
  accept_ = ModelPinButton("&Accept", "button1");
  accept_->setDefault(true);
  ok_ = ModelPinButton("OK", "button2500");
  setAll_ = ModelPinButton("Set All Pin Delays", "button2562");
  cancel_ = ModelPinButton("Cancel", "button2");
  for (QPushButton* b : {accept_, ok_, setAll_, cancel_}) buttons->addWidget(b);
  right->addLayout(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptPressed(); });
  connect(ok_, &QPushButton::clicked, this, [this] { OkPressed(); });
  connect(setAll_, &QPushButton::clicked, this, [this] { SetAllPressed(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  if (library) {
    connect(addPin_, &QPushButton::clicked, this, [this] { AddPin(); });
    connect(deletePin_, &QPushButton::clicked, this, [this] { DeletePin(); });
    connect(moveUp_, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(moveDown_, &QPushButton::clicked, this, [this] { MoveDown(); });
  }
}

void CEditModelPinsDlg::StoreShownPin() {
  if (shown_ < 0 || shown_ >= static_cast<int>(pins_.size())) return;
  TModelPin& pin = *pins_[static_cast<std::size_t>(shown_)];
  pin.direction = PinDirectionOfText(pinType_->currentText().toStdString());
  const auto values = ModelPinDelayValues(pin);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i]->SetText(delays_[i]->text().toStdString());
  pin.isInverted = inverted_->isChecked() ? 1 : 0;
  pin.isTriState = triState_->isChecked() ? 1 : 0;
  pin.isDynamic = dynamic_->isChecked() ? 1 : 0;
  pin.isOpenCollector = openCollector_->isChecked() ? 1 : 0;
}

void CEditModelPinsDlg::ShowSelectedPin() {
  StoreShownPin();
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(pins_.size())) return;
  shown_ = row;
  TModelPin& pin = *pins_[static_cast<std::size_t>(row)];
  pinName_->setText(QString::fromStdString(pin.name));
  const auto values = ModelPinDelayValues(pin);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (pin.direction == 0)
      delays_[i]->clear();
    else if (!values[i]->GetText().empty())
      delays_[i]->setText(QString::fromStdString(values[i]->GetText()));
  }
  ShowType(*pinType_, PinDirectionText(pin.direction));
  inverted_->setChecked(pin.isInverted != 0);
  triState_->setChecked(pin.isTriState != 0);
  dynamic_->setChecked(pin.isDynamic != 0);
  openCollector_->setChecked(pin.isOpenCollector != 0);
}

void CEditModelPinsDlg::Advance() {
  if (pins_.empty()) return;
  const int next = (list_->currentRow() + 1) % static_cast<int>(pins_.size());
  if (next == list_->currentRow())
    ShowSelectedPin();
  else
    list_->setCurrentRow(next);
}

void CEditModelPinsDlg::SetAllDelays() {
  if (shown_ < 0) return;
  StoreShownPin();
  const auto from = ModelPinDelayValues(*pins_[static_cast<std::size_t>(shown_)]);
  for (TModelPin* pin : pins_) {
    if (pin->direction != 1) continue;
    const auto to = ModelPinDelayValues(*pin);
    for (std::size_t i = 0; i < to.size(); ++i)
      if (to[i] != from[i]) *to[i] = *from[i];
  }
}

CEditModelPinDlg::CEditModelPinDlg(const ModelPinForm& form, QWidget* parent)
    : QDialog(parent), name_(form.name) {
  setWindowTitle("Edit Model Pin Properties");
  setObjectName("dialog3061");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(PinFields(pinName_, pinType_, delays_));
  pinName_->setText(QString::fromStdString(form.name));
  ShowType(*pinType_, form.type);
  for (std::size_t i = 0; i < delays_.size(); ++i)
    delays_[i]->setText(QString::fromStdString(form.delays[i]));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ModelPinForm CEditModelPinDlg::Form() const {
  ModelPinForm out;
  out.name = name_;
  out.type = pinType_->currentText().toStdString();
  for (std::size_t i = 0; i < delays_.size(); ++i) out.delays[i] = delays_[i]->text().toStdString();
  return out;
}

}  // namespace skemora
