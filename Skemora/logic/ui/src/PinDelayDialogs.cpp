/*
 * Runs two modal dialogs that step through a digital model's pins, one for propagation delays and
 * one for initial values. Both keep a list on the left and the details of one pin on the right,
 * with shown_ holding the row whose details are in the controls. Changing the row first stores the
 * controls into the pin shown so far and then loads the new one, so edits reach the model while
 * the dialog is still open. List rows and shown_ are both indexes into PinDelayPinsOf, which has
 * to give the same order each time.
 */
#include "skemora/PinDelayDialogs.h"

#include "PinFormWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelTypes.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PinFormTexts.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

QString PinDelayQ(const std::string& text) { return QString::fromStdString(text); }

QPushButton* PinDelayButton(const char* text, const char* id) {
  auto* button = new QPushButton(text);
  button->setObjectName(id);
  // Without this, a button in a dialog becomes the default one when it gets the focus. Accept is
  // made the default explicitly, so Return moves on to the next pin.
  button->setAutoDefault(false);
  return button;
}

QListWidget* PinListBox() {
  auto* list = new QListWidget;
  list->setObjectName("list2009");
  list->setMinimumWidth(160);
  return list;
}

// Drops null entries, so an index here can differ from the one in LogicPins: with a null in second
// place, the third logic pin is row 1. Use this function wherever a row is turned into a pin.
std::vector<TModelPin*> PinDelayPinsOf(const CDigitalModel& model) {
  std::vector<TModelPin*> out;
  for (TModelPin* pin : model.LogicPins())
    if (pin) out.push_back(pin);
  return out;
}

// Selects the next line, wrapping to the first; on a one-line list shows it again.
void SelectNext(QListWidget& list, const std::function<void()>& showAgain) {
  // With three lines, row 2 leads to (2 + 1) % 3 = 0. With no current row, -1 leads to 0. The
  // early return on an empty list also avoids a division by zero.
  const int count = list.count();
  if (count == 0) return;
  const int next = (list.currentRow() + 1) % count;
  // Setting the row that is already current emits no currentRowChanged, so the handler has to be
  // called directly for a one-line list.
  if (next == list.currentRow())
    showAgain();
  else
    list.setCurrentRow(next);
}

}  // namespace

// ---- Edit Pin Properties (delays) -----------------------------------------------------------

CPinDelaysDlg::CPinDelaysDlg(CDigitalModel* model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle("Edit Pin Properties");
  setObjectName("dialog3045");
  auto* layout = new QHBoxLayout(this);
  list_ = PinListBox();
  layout->addWidget(list_, 1);
  auto* right = new QVBoxLayout;
  layout->addLayout(right, 2);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel("Pin Name"), 0, 0);
  pinName_ = PinStatic("static2430");
  top->addWidget(pinName_, 0, 1);
  top->addWidget(new QLabel("Pin Type"), 1, 0);
  pinType_ = PinStatic("static2528");
  top->addWidget(pinType_, 1, 1);
  right->addLayout(top);

  const PinDelayBox box = MakePinDelayBox(this);
  QGroupBox* delays = box.box;
  QGridLayout* grid = box.grid;
  kinds_ = box.kinds;
  tplh_ = box.tplh;
  tphl_ = box.tphl;
  grid->addWidget(new QLabel("Actual Tplh"), 0, 2);
  actualTplh_ = PinStatic("static2651");
  grid->addWidget(actualTplh_, 1, 2);
  grid->addWidget(new QLabel("Actual Tphl"), 0, 4);
  actualTphl_ = PinStatic("static2650");
  grid->addWidget(actualTphl_, 1, 4);
  right->addWidget(delays);

  auto* initialRow = new QHBoxLayout;
  initialRow->addWidget(new QLabel("Initial Pin Value"));
  initial_ = new QLineEdit;
  initial_->setObjectName("edit2667");
  initialRow->addWidget(initial_);
  initialRow->addWidget(new QLabel("e.g. 1, r for\nResistive High"));
  right->addLayout(initialRow);

  overrideDelays_ = new QCheckBox("Override Circuit Default Propagation Delays");
  overrideDelays_->setObjectName("check2920");
  overrideInitial_ = new QCheckBox("Override Circuit Default Pin Initial Condition");
  overrideInitial_->setObjectName("check2921");
  right->addWidget(overrideDelays_);
  right->addWidget(overrideInitial_);

  auto* buttons = new QHBoxLayout;
  accept_ = PinDelayButton("&Accept", "button2620");
  accept_->setDefault(true);
  setAll_ = PinDelayButton("Set All To This Delay", "button2214");
  underlying_ = PinDelayButton("Set Underlying Model Pins...", "button2442");
  ok_ = PinDelayButton("OK", "button1");
  cancel_ = PinDelayButton("Cancel", "button2");
  for (QPushButton* b : {accept_, setAll_, underlying_, ok_, cancel_}) buttons->addWidget(b);
  right->addLayout(buttons);

  // The boxes are only read from the model here. The caller fetches them through OverrideDelays
  // and OverrideInitialConditions after OK.
  if (model_) {
    overrideDelays_->setChecked(model_->OverrideDefaultDelays != 0);
    overrideInitial_->setChecked(model_->OverrideDefaultICs != 0);
  }
  // The signals are connected before the list gets its first row below, so selecting row 0 runs
  // ShowSelectedPin and fills the right side.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowSelectedPin(); });
  connect(kinds_, &QButtonGroup::idClicked, this, [this](int kind) { ShowKind(kind); });
  // Typed delays go into the pin as soon as an edit is finished. ShowKind relies on this, since
  // clicking Custom loads the edits from the pin again.
  connect(tplh_, &QLineEdit::editingFinished, this, [this] { StoreCustomTexts(); });
  connect(tphl_, &QLineEdit::editingFinished, this, [this] { StoreCustomTexts(); });
  connect(accept_, &QPushButton::clicked, this, [this] { Advance(); });
  connect(setAll_, &QPushButton::clicked, this, [this] { SetAll(); });
  connect(underlying_, &QPushButton::clicked, this, [this] { EditUnderlyingPins(); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    StoreShownPin();
    // StoreShownPin skips inputs and does not touch the initial value, so that text is parsed
    // separately, whatever the pin's direction.
    if (TModelPin* pin = Shown()) pin->initialValue.Parse(initial_->text().toStdString());
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  FillList();
  if (list_->count() > 0) list_->setCurrentRow(0);
}

QAbstractButton* CPinDelaysDlg::KindButton(int kind) const { return kinds_->button(kind); }

bool CPinDelaysDlg::OverrideDelays() const { return overrideDelays_->isChecked(); }
bool CPinDelaysDlg::OverrideInitialConditions() const { return overrideInitial_->isChecked(); }

// Turns shown_ into a pin and gives null when there is no model, nothing is shown yet or the index
// is past the end. The pins are collected anew on each call, so no pointer is kept between events.
TModelPin* CPinDelaysDlg::Shown() const {
  if (!model_ || shown_ < 0) return nullptr;
  const std::vector<TModelPin*> pins = PinDelayPinsOf(*model_);
  return shown_ < static_cast<int>(pins.size()) ? pins[static_cast<std::size_t>(shown_)] : nullptr;
}

// Rebuilds all lines and puts the current row back if it still exists. Signals are blocked because
// clearing and reselecting would otherwise call ShowSelectedPin, which calls this method again.
void CPinDelaysDlg::FillList() {
  const int row = list_->currentRow();
  const QSignalBlocker block(list_);
  list_->clear();
  if (!model_) return;
  for (TModelPin* pin : PinDelayPinsOf(*model_)) {
    // An input has no delays to list and shows x in both columns. A pin named A with delays 5n and
    // 7n reads A, 5n, 7n, separated by tabs.
    const std::string line =
        pin->direction == 0
            ? pin->name + "\tx\tx"
            : pin->name + "\t" + pin->delays.riseTime.GetText() + "\t" +
                  pin->delays.fallTime.GetText();
    list_->addItem(PinDelayQ(line));
  }
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}

// Stores the custom texts without changing which choice is in effect. For inputs the edits are
// kept blank, so they are skipped here.
void CPinDelaysDlg::StoreCustomTexts() {
  TModelPin* pin = Shown();
  if (!pin || pin->direction == 0) return;
  pin->customRiseTime.SetText(tplh_->text().toStdString());
  pin->customFallTime.SetText(tphl_->text().toStdString());
}

// The custom texts have to be stored first: with choice 3, ApplyDelayChoice copies the pin's
// custom values into its effective delays and would otherwise pick up the previous ones. With no
// choice checked the id is -1 and only the custom texts are saved.
void CPinDelaysDlg::StoreShownPin() {
  TModelPin* pin = Shown();
  if (!pin || pin->direction == 0) return;
  StoreCustomTexts();
  ApplyDelayChoice(*pin, kinds_->checkedId());
}

void CPinDelaysDlg::ShowSelectedPin() {
  // The controls still belong to the previous pin here, so they are saved before shown_ moves on.
  // FillList keeps the list's new current row, which is read just after this block.
  if (TModelPin* pin = Shown()) {
    if (pin->direction != 0) {
      StoreShownPin();
      FillList();
    }
    pin->initialValue.Parse(initial_->text().toStdString());
  }
  const std::vector<TModelPin*> pins = model_ ? PinDelayPinsOf(*model_) : std::vector<TModelPin*>{};
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(pins.size())) return;
  shown_ = row;
  TModelPin& pin = *pins[static_cast<std::size_t>(row)];
  pinType_->setText(PinDelayQ(PinDirectionText(pin.direction)));
  pinName_->setText(PinDelayQ(pin.name));
  initial_->setText(PinDelayQ(pin.initialValue.GetText()));
  const int choice = pin.delays.selection;
  if (QAbstractButton* radio = kinds_->button(choice)) {
    radio->setChecked(true);
  } else if (QAbstractButton* checked = kinds_->checkedButton()) {
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted for
    // a moment. Otherwise a pin whose selection is outside 0 to 3 would appear with the previous
    // pin's choice, which would then be stored into it.
    kinds_->setExclusive(false);
    checked->setChecked(false);
    kinds_->setExclusive(true);
  }
  if (pin.direction == 0) {
    for (QLineEdit* e : {tplh_, tphl_}) e->clear();
    for (QLabel* l : {actualTplh_, actualTphl_}) l->clear();
    return;
  }
  tplh_->setText(PinDelayQ(pin.customRiseTime.GetText()));
  tphl_->setText(PinDelayQ(pin.customFallTime.GetText()));
  // For the custom choice the actual delays come from the values in effect, riseTime and fallTime.
  // Other choices read their own pair, and an unknown one gives null pointers and blank labels.
  const auto [rise, fall] = choice == 3 ? std::pair<CValue*, CValue*>{&pin.delays.riseTime,
                                                                      &pin.delays.fallTime}
                                        : ChoiceDelays(pin, choice);
  actualTplh_->setText(rise ? PinDelayQ(rise->GetText()) : QString());
  actualTphl_->setText(fall ? PinDelayQ(fall->GetText()) : QString());
}

// Shows what a choice would give without applying it; StoreShownPin does that on a row change, OK
// or Set All. Inputs and the no-pin case get blank labels.
void CPinDelaysDlg::ShowKind(int kind) {
  TModelPin* pin = Shown();
  if (!pin || pin->direction == 0) {
    actualTplh_->clear();
    actualTphl_->clear();
    return;
  }
  const auto [rise, fall] = ChoiceDelays(*pin, kind);
  if (!rise) return;
  actualTplh_->setText(PinDelayQ(rise->GetText()));
  actualTphl_->setText(PinDelayQ(fall->GetText()));
  if (kind == 3) {
    tplh_->setText(PinDelayQ(rise->GetText()));
    tphl_->setText(PinDelayQ(fall->GetText()));
  }
}

// Needs no storing of its own, as ShowSelectedPin saves the current pin before it loads the next.
void CPinDelaysDlg::Advance() {
  SelectNext(*list_, [this] { ShowSelectedPin(); });
}

// Spreads the shown choice and custom texts over the model's pins. With choice 0 each pin takes
// its own minimum pair, so delays may still differ between pins; only choice 3 gives them the same
// values. The shown pin is stored first so that it follows the same path.
void CPinDelaysDlg::SetAll() {
  TModelPin* shown = Shown();
  if (!shown || !model_) return;
  StoreShownPin();
  const int choice = kinds_->checkedId();
  const std::string rise = tplh_->text().toStdString();
  const std::string fall = tphl_->text().toStdString();
  for (TModelPin* pin : PinDelayPinsOf(*model_)) {
    pin->customRiseTime.SetText(rise);
    pin->customFallTime.SetText(fall);
    ApplyDelayChoice(*pin, choice);
  }
  FillList();
}

// Lets a second dialog edit copies of the pins, so that its Cancel leaves the model alone. Models
// whose class is not the plain kind are ignored.
void CPinDelaysDlg::EditUnderlyingPins() {
  if (!model_ || DigitalModelClassOfType(model_->classID) != kDigitalKindPlain) return;
  std::vector<std::unique_ptr<TModelPin>> copies;
  std::vector<TModelPin*> edited;
  for (TModelPin* pin : PinDelayPinsOf(*model_)) {
    // The copies own the pins and the edited list only points to them. Each pin has its own heap
    // allocation, so those pointers stay valid when the vector grows.
    copies.push_back(std::make_unique<TModelPin>(*pin));
    edited.push_back(copies.back().get());
  }
  CEditModelPinsDlg dialog(edited, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Copies go back by position, so the model's pins must keep their order while the dialog is
  // open. The double bound covers a change in their number.
  const std::vector<TModelPin*> pins = PinDelayPinsOf(*model_);
  for (std::size_t i = 0; i < pins.size() && i < copies.size(); ++i) pins[i]->CopyFrom(*copies[i]);
  model_->InvalidatePins();
  FillList();
  const int row = shown_;
  // Forgetting the shown pin makes ShowSelectedPin skip its storing step. Otherwise the old texts
  // still in the controls would overwrite the values just copied in.
  shown_ = -1;
  if (row >= 0) {
    // Blocking the signal keeps the row change from loading the pin as well, so the explicit call
    // below does it once.
    const QSignalBlocker block(list_);
    list_->setCurrentRow(row);
  }
  ShowSelectedPin();
}

// ---- Edit Pin Initial Conditions ------------------------------------------------------------

CPinInitialConditionsDlg::CPinInitialConditionsDlg(CDigitalModel* model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle("Edit Pin Initial Conditions");
  setObjectName("dialog3055");
  auto* layout = new QHBoxLayout(this);
  list_ = PinListBox();
  layout->addWidget(list_, 1);
  auto* right = new QVBoxLayout;
  layout->addLayout(right, 2);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Pin Name"), 0, 0);
  pinName_ = PinStatic("static2430");
  grid->addWidget(pinName_, 0, 1);
  grid->addWidget(new QLabel("Pin Type"), 1, 0);
  pinType_ = PinStatic("static2528");
  grid->addWidget(pinType_, 1, 1);
  grid->addWidget(new QLabel("Initial Pin Value"), 2, 0);
  initial_ = new QLineEdit;
  initial_->setObjectName("edit2667");
  grid->addWidget(initial_, 2, 1);
  grid->addWidget(new QLabel("* Leave blank to use default"), 3, 1);
  right->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  accept_ = PinDelayButton("&Accept", "button2441");
  accept_->setDefault(true);
  setAll_ = PinDelayButton("Set All Pins To This Initial Condition", "button2214");
  ok_ = PinDelayButton("OK", "button1");
  cancel_ = PinDelayButton("Cancel", "button2");
  for (QPushButton* b : {accept_, setAll_, ok_, cancel_}) buttons->addWidget(b);
  right->addLayout(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowSelectedPin(); });
  connect(accept_, &QPushButton::clicked, this,
          [this] { SelectNext(*list_, [this] { ShowSelectedPin(); }); });
  // Writes the text to the pins that are not inputs, as an input has no editable initial value in
  // this dialog.
  connect(setAll_, &QPushButton::clicked, this, [this] {
    if (!model_) return;
    const std::string text = initial_->text().toStdString();
    for (TModelPin* pin : PinDelayPinsOf(*model_))
      if (pin->direction != 0) pin->initialValue.Parse(text);
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    StoreShownPin();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  FillList();
  if (list_->count() > 0) list_->setCurrentRow(0);
}

// Same scheme as the delay list: signals stay blocked while the lines are replaced and the row
// restored, so that no pin is stored or loaded halfway through.
void CPinInitialConditionsDlg::FillList() {
  const int row = list_->currentRow();
  const QSignalBlocker block(list_);
  list_->clear();
  if (!model_) return;
  for (TModelPin* pin : PinDelayPinsOf(*model_))
    list_->addItem(PinDelayQ(pin->direction == 0 ? pin->name + "\tx"
                                         : pin->name + "\t" + pin->initialValue.GetText()));
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}

// Saves the edit text into the pin at shown_ and does nothing before a first pin is shown. The
// list is rebuilt only for other pins than inputs, since an input's line reads x whatever its
// value.
void CPinInitialConditionsDlg::StoreShownPin() {
  if (!model_ || shown_ < 0) return;
  const std::vector<TModelPin*> pins = PinDelayPinsOf(*model_);
  if (shown_ >= static_cast<int>(pins.size())) return;
  TModelPin& pin = *pins[static_cast<std::size_t>(shown_)];
  pin.initialValue.Parse(initial_->text().toStdString());
  if (pin.direction != 0) FillList();
}

// Storing comes first, while shown_ and the edit still refer to the previous pin. Without a valid
// row the details stay as they are.
void CPinInitialConditionsDlg::ShowSelectedPin() {
  StoreShownPin();
  const std::vector<TModelPin*> pins = model_ ? PinDelayPinsOf(*model_) : std::vector<TModelPin*>{};
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(pins.size())) return;
  shown_ = row;
  const TModelPin& pin = *pins[static_cast<std::size_t>(row)];
  pinName_->setText(PinDelayQ(pin.name));
  const bool input = pin.direction == 0;
  initial_->setEnabled(!input);
  initial_->setText(input ? QString() : PinDelayQ(pin.initialValue.GetText()));
  pinType_->setText(input ? "Input" : pin.direction == 1 ? "Output" : "BiDirect");
}

}  // namespace skemora
