/*
 * Lets the user name and switch off simulation pins before a box symbol is made from a model, and
 * applies matched pins to a part. The naming dialog changes a clone of the model: Accept writes
 * the shown pin, refills the list, steps to the next row and rebuilds the preview. Preview and
 * stored symbol get their pin names from the same function, BoxSymbolPinNames(). EditPartPins() is
 * separate and swaps a part's template pins for those its matching dialog returns.
 */
#include "kettrin/PinNamingDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ModelDialogControls.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/BoxSymbol.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SymbolStore.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMatchModelPinsDlg.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/ParamListEditor.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

// The preview area: white, the symbol drawn by its owner's painter.
class NamingPreview : public QWidget {
 public:
  explicit NamingPreview(const CSpecifyPinNamesDlg& dialog, QWidget* parent)
      : QWidget(parent), dialog_(dialog) {
    setMinimumSize(200, 150);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The symbol is asked for on each paint, so a rebuilt one appears after update() alone. Once
    // TakePreviewSymbol() has moved it out the pointer is null and the area stays white.
    if (auto* symbol = const_cast<glyfedx::CSymbolTemplate*>(dialog_.PreviewSymbol()))
      symbol->DrawPreview(&painter, rect().adjusted(5, 5, -5, -5));
  }

 private:
  const CSpecifyPinNamesDlg& dialog_;
};

}  // namespace

// An inactive pin IN with symbol pin VIN gives "* IN", a tab and "VIN"; an active one has no star.
std::string PinNameRow(const skemora::CBehPin& pin) {
  return (pin.active ? "" : "* ") + pin.name + "\t" + pin.symbolPin;
}

// Keeps the pin order of the model. With A named IN, B without a symbol name and C inactive, the
// result is IN, B.
std::vector<std::string> BoxSymbolPinNames(const skemora::CBehavior& model) {
  std::vector<std::string> names;
  for (int k = 0; k < model.pins.GetSize(); ++k)
    if (const skemora::CBehPin* pin = model.pins.GetAt(k); pin && pin->active)
      names.push_back(pin->symbolPin.empty() ? pin->name : pin->symbolPin);
  return names;
}

// Edits go to a clone, so cancelling leaves the caller's model as it was. The dialog holds one
// reference on it from here to the destructor.
CSpecifyPinNamesDlg::CSpecifyPinNamesDlg(const skemora::CBehavior& model, QWidget* parent)
    : QDialog(parent), copy_(static_cast<skemora::CBehavior*>(model.Clone())) {
  copy_->Retain();
  setWindowTitle("Specify Pin Names for Symbol Creation");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  grid->addWidget(new QLabel("Sim Model Name", this), 0, 0);
  modelName_ = new QLineEdit(this);
  modelName_->setObjectName(ControlName(kModelName));
  modelName_->setReadOnly(true);
  grid->addWidget(modelName_, 0, 1);
  grid->addWidget(new QLabel("Model Text Content", this), 1, 0);
  modelText_ = new QPlainTextEdit(this);
  modelText_->setObjectName(ControlName(kModelText));
  modelText_->setReadOnly(true);
  modelText_->setMaximumHeight(60);
  grid->addWidget(modelText_, 1, 1);

  auto* middle = new QHBoxLayout;
  layout->addLayout(middle, 1);
  auto* left = new QVBoxLayout;
  middle->addLayout(left, 1);
  left->addWidget(new QLabel("Sim-Pin And Corresponding Symbol-Pin Name", this));
  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(kPinList));
  skemora::SetListTabStops(*list_, {55});
  left->addWidget(list_, 1);
  left->addWidget(new QLabel("* inactive", this));
  auto* fields = new QGridLayout;
  left->addLayout(fields);
  fields->addWidget(new QLabel("Simulation Pin Name", this), 0, 0);
  pinName_ = new QLabel(this);
  pinName_->setObjectName(ControlName(kPinName));
  fields->addWidget(pinName_, 0, 1);
  fields->addWidget(new QLabel("Symbol Pin Name", this), 1, 0);
  alias_ = new QLineEdit(this);
  alias_->setObjectName(ControlName(kSymbolPinName));
  fields->addWidget(alias_, 1, 1);
  active_ = MakeCheck(this, "Active", kActive);
  fields->addWidget(active_, 2, 0);
  auto* accept = new QPushButton("Accept...", this);
  accept->setObjectName(ControlName(kAccept));
  // Enter accepts the shown pin instead of pressing OK, so a list of pins can be named from the
  // keyboard.
  accept->setDefault(true);
  fields->addWidget(accept, 2, 1);

  auto* right = new QVBoxLayout;
  middle->addLayout(right, 1);
  right->addWidget(new QLabel("Symbol Preview", this));
  frame_ = new NamingPreview(*this, this);
  frame_->setObjectName(ControlName(kPreview));
  right->addWidget(frame_, 1);
  // Kept on the form; the symbol is rebuilt on every Accept instead.
  right->addWidget(MakeButton(this, "Update Symbol", kUpdateSymbol));

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  buttons->addStretch(1);
  auto* ok = MakeButton(this, "OK", 1);
  auto* cancel = MakeButton(this, "Cancel", 2);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangePinList(); });
  connect(accept, &QPushButton::clicked, this, [this] { OnAccept(); });
  connect(active_, &QCheckBox::clicked, this, [this] { OnActive(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The list must be filled before a row can be selected. OnSelchangePinList() is then called
  // directly, so the fields are loaded whether or not the selection signalled a change.
  FillPinList();
  SelectLine(*list_, 0);
  OnSelchangePinList();
  modelName_->setText(ToQ(copy_->GetName()));
  modelText_->setPlainText(ToQ(copy_->GetNameAndPins()));
  BuildPreview();
  resize(620, 470);
}

CSpecifyPinNamesDlg::~CSpecifyPinNamesDlg() { copy_->Release(); }

// Hands the symbol to the caller. update() merely schedules a repaint, which runs later and finds
// no symbol to draw.
std::unique_ptr<glyfedx::CSymbolTemplate> CSpecifyPinNamesDlg::TakePreviewSymbol() {
  frame_->update();
  return std::move(preview_);
}

// Null when no row is current, which happens with an empty list; the callers test for it.
skemora::CBehPin* CSpecifyPinNamesDlg::SelectedPin() const {
  return selected_ >= 0 ? copy_->pins.GetAt(selected_) : nullptr;
}

void CSpecifyPinNamesDlg::FillPinList() {
  // Clearing and refilling would otherwise run OnSelchangePinList() on half-built rows and
  // overwrite the fields.
  const QSignalBlocker quiet(*list_);
  list_->clear();
  for (int k = 0; k < copy_->pins.GetSize(); ++k)
    if (const skemora::CBehPin* pin = copy_->pins.GetAt(k)) list_->addItem(ToQ(PinNameRow(*pin)));
}

void CSpecifyPinNamesDlg::OnSelchangePinList() {
  // The current row changes before the list marks it selected.
  selected_ = list_->currentRow();
  if (const skemora::CBehPin* pin = SelectedPin()) {
    pinName_->setText(ToQ(pin->name));
    alias_->setText(ToQ(pin->symbolPin));
    active_->setChecked(pin->active != 0);
  }
  // Focus and a full selection let the user type the next name straight over the old one.
  alias_->setFocus();
  alias_->selectAll();
}

// Writes the fields into the pin before the list is refilled, because the refill takes its rows
// from the pins.
void CSpecifyPinNamesDlg::OnAccept() {
  selected_ = list_->currentRow();
  if (skemora::CBehPin* pin = SelectedPin()) {
    pin->symbolPin = FromQ(alias_->text());
    pin->active = active_->isChecked() ? 1 : 0;
  }
  const int from = selected_;
  FillPinList();
  const int count = list_->count();
  // Steps on and wraps: with four rows, row 1 goes to 2 and row 3 goes to 0. An empty list gets
  // -1, no selection.
  SelectLine(*list_, count == 0 ? -1 : (from + 1 < count ? from + 1 : 0));
  OnSelchangePinList();
  BuildPreview();
}

// Changes the clone's flag at once, while the star in the list and the preview follow at the next
// Accept.
void CSpecifyPinNamesDlg::OnActive() {
  selected_ = list_->currentRow();
  if (skemora::CBehPin* pin = SelectedPin()) pin->active = active_->isChecked() ? 1 : 0;
}

void CSpecifyPinNamesDlg::BuildPreview() {
  preview_ = CreateBoxSymbolForPins(copy_->GetName(), BoxSymbolPinNames(*copy_));
  const glyfedx::Rect bounds = preview_->GetTemplateBounds();
  // Shifts the template's top left corner to the origin: bounds starting at (-20, 10) are moved by
  // (20, -10).
  preview_->MoveBy(-bounds.left, -bounds.top);
  frame_->update();
}

// Returns whether the user pressed OK, not whether a symbol was stored. The model passed in keeps
// its own pin names, since the edited ones live in the dialog's clone.
bool StoreBoxSymbolFromPinNames(const skemora::CBehavior& model, QWidget* parent, int storeMode) {
  CSpecifyPinNamesDlg names(model, parent);
  if (names.exec() != QDialog::Accepted) return false;
  // Built afresh under the model's title instead of taking the preview, which was made under
  // GetName() and shifted for display.
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol =
      CreateBoxSymbolForPins(names.Model().title, BoxSymbolPinNames(names.Model()));
  if (symbol) StoreDB(*symbol, &storeMode);
  return true;
}

bool EditPartPins(skemora::CPartTemplate& part, QWidget* parent) {
  skemora::CTypedElementList<skemora::CMiniPartPin> edited;
  if (!skemora::RunMatchModelPinsForDefinition(part, edited, parent)) return false;
  // Reached after the user has accepted; a cancelled dialog leaves the old pins in place.
  part.templatePins.DeleteAll();
  for (int k = 0; k < edited.GetSize(); ++k) {
    skemora::CMiniPartPin* pin = edited.GetAt(k);
    if (!pin) continue;
    // Each pin is tied to its new part in three ways: the back pointer, a reference held for the
    // part's list, and the index that Add() returned.
    pin->m_template = &part;
    pin->Retain();
    pin->SetListIndex(part.templatePins.Add(pin));
  }
  edited.RemoveAll();
  // Runs last, when the part's template pins are complete.
  SyncPartPins(part);
  return true;
}

}  // namespace kettrin
