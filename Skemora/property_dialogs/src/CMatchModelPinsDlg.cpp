/*
 * Pairs the pins of a simulation model with the pins of a symbol, as a list of connections that
 * each carry a bit number, a pin type and a shared flag. One class serves two forms: a placed
 * part, and a library part template, where IsLibraryForm() switches to other search and listing
 * rules. Both clone the part's connections, and the buttons edit the clones, which TakeConnections
 * hands to the caller after OK. Handlers follow one cycle: ReadControls copies the controls into
 * fields, the handler changes fields or connections, the lists are refilled, and WriteControls
 * shows the fields again. While lists are refilled or written, exchanging_ keeps their signals
 * from starting the handlers.
 */
#include "skemora/CMatchModelPinsDlg.h"

#include "skemora/SymbolPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ParamListEditor.h"
#include "DialogText.h"

namespace skemora {

namespace {

constexpr const char* kPinTypes[] = {"Passive",
                                     "Power (+)",
                                     "Power (-)",
                                     "Input",
                                     "Output",
                                     "Input/Output",
                                     "Tri-State Output",
                                     "High Impedance Output",
                                     "Open Collector Output",
                                     "Vcc",
                                     "Vdd",
                                     "Ground"};

QLineEdit* ReadOnlyEdit(int id, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  return edit;
}

QListWidget* List(int id, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::number(id));
  return list;
}

QPushButton* Button(const char* text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

// A model pin as the lists show it: its name, and "::" with its alias when that says more.
std::string PinText(const CBehPin& pin) {
  // A pin "1" with alias "IN" gives "1::IN", while a pin "IN" with alias "in" gives just "IN". The
  // choice handlers split the text at "::" again, so the separator must stay the same in both
  // places.
  if (!pin.symbolPin.empty() && !platform::IEquals(pin.symbolPin, pin.name))
    return pin.name + "::" + pin.symbolPin;
  return pin.name;
}

std::string WithoutParentheses(const std::string& text) {
  // Undoes the mark of a used pin: "(A)" becomes "A". Both ends must match, so a lone "(" stays as
  // it is.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
    return text.substr(1, text.size() - 2);
  return text;
}

// The row of the list holding exactly the text; -1 when none.
int RowOf(const QListWidget& list, const std::string& text) {
  const QString wanted = Q(text);
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->text() == wanted) return row;
  return -1;
}

// Whole numbers up to the top; a keystroke that would pass it is refused, not kept for later.
class BitNumberValidator : public QIntValidator {
 public:
  BitNumberValidator(int top, QObject* parent) : QIntValidator(0, top, parent) {}
  State validate(QString& input, int& pos) const override {
    const State state = QIntValidator::validate(input, pos);
    // For a top of 10000, QIntValidator rates 99999 as Intermediate because it has no more digits
    // than the top; here that becomes Invalid and the keystroke is dropped. Empty input stays
    // Intermediate so that the field can be cleared.
    return state == Intermediate && !input.isEmpty() ? Invalid : state;
  }
};

// The list's selection moved to the first entry beginning with the text in any letter case (an
// empty text: the first entry); without one the selection stays.
void SelectByPrefix(QListWidget& list, const std::string& text) {
  const QString prefix = Q(text);
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->text().startsWith(prefix, Qt::CaseInsensitive)) {
      list.setCurrentRow(row);
      return;
    }
}

const std::string& PinName(const TGraphicObject* pin) {
  // The cast is unchecked and null is not handled: callers pass objects from the symbol's pin
  // lookups and test a lookup that may fail first.
  return static_cast<const CPin*>(pin)->GetName();
}

}  // namespace

// Form for a placed part. The pins are cloned, so Cancel drops the edits along with the dialog.
// BuildControls has to run before OnInitDialog, which fills the widgets it creates.
CMatchModelPinsDlg::CMatchModelPinsDlg(CPart& part, QWidget* parent) : QDialog(parent) {
  for (CElementInList* e : part.GetPartPins().Slots())
    if (e) connections_.push_back(std::make_unique<CMiniPartPin>(*static_cast<CMiniPartPin*>(e)));
  partName_ = part.m_parttitle;
  auto symbol = std::make_unique<CSymbol>();
  // When the symbol cannot be loaded symbol_ stays null. The symbol pin list is then empty, and
  // FillConnectionList lists no connection, since no symbol pin is found.
  if (part.LoadSymbol(*symbol)) {
    symbol->SetMark(0);
    symbol_ = std::move(symbol);
  }
  behavior_ = part.GetBehavior();
  BuildControls();
  OnInitDialog();
}

// Form for a library part. The template is copied first, in the initializer list, because the
// behaviour, the symbol and the later pin searches are all taken from partCopy_ and not from the
// caller's template.
CMatchModelPinsDlg::CMatchModelPinsDlg(const CPartTemplate& part, QWidget* parent)
    : QDialog(parent), partCopy_(std::make_unique<CPartTemplate>(part)) {
  for (CElementInList* e : part.templatePins.Slots())
    if (e) connections_.push_back(std::make_unique<CMiniPartPin>(*static_cast<CMiniPartPin*>(e)));
  partName_ = partCopy_->deviceName;
  behavior_ = partCopy_->GetBehavior();
  templateSymbol_ = partCopy_->GetSymbol();
  BuildControls();
  OnInitDialog();
}

void CMatchModelPinsDlg::BuildControls() {
  setWindowTitle("Match Simulation Model Pins with Symbol Pins");
  auto* layout = new QVBoxLayout(this);
  auto* names = new QFormLayout;
  layout->addLayout(names);
  modelNameEdit_ = ReadOnlyEdit(kModelNameEdit, this);
  names->addRow("Model Name", modelNameEdit_);
  modelTextEdit_ = new QPlainTextEdit(this);
  modelTextEdit_->setObjectName(QString::number(kModelTextEdit));
  modelTextEdit_->setReadOnly(true);
  modelTextEdit_->setMaximumHeight(70);
  names->addRow("Model Text Content", modelTextEdit_);
  symbolNameEdit_ = ReadOnlyEdit(kSymbolNameEdit, this);
  names->addRow("Symbol Name", symbolNameEdit_);
  partNameEdit_ = ReadOnlyEdit(kPartNameEdit, this);
  names->addRow("Part Name", partNameEdit_);

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  modelPins_ = List(kModelPinList, this);
  symbolPins_ = List(kSymbolPinList, this);
  connectionList_ = List(kConnectionList, this);
  grid->addWidget(new QLabel("Model Pin Names / Aliases", this), 0, 0);
  grid->addWidget(modelPins_, 1, 0);
  grid->addWidget(new QLabel("Symbol Pin Names", this), 0, 1);
  grid->addWidget(symbolPins_, 1, 1);
  auto* buttons = new QVBoxLayout;
  auto* addNew = Button("Add New ==>", kAddNewButton, this);
  auto* remove = Button("<== Remove", kRemoveButton, this);
  auto* modify = Button("Modify Selected Pin", kModifyButton, this);
  buttons->addStretch();
  for (QPushButton* b : {addNew, remove, modify}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 2);
  auto* connectionsLabel =
      new QLabel("Connections (Model pin name or alias, Symbol pin, Bit Number)", this);
  grid->addWidget(connectionsLabel, 0, 3);
  grid->addWidget(connectionList_, 1, 3);

  auto* lower = new QHBoxLayout;
  layout->addLayout(lower);
  preview_ = new PreviewFrame([this](QWidget& frame) { PaintPreview(frame); }, this);
  preview_->setObjectName(QString::number(kPreviewFrame));
  lower->addWidget(preview_, 1);
  auto* fields = new QFormLayout;
  lower->addLayout(fields, 1);
  modelPinNameEdit_ = ReadOnlyEdit(kModelPinNameEdit, this);
  fields->addRow("Model Pin Name", modelPinNameEdit_);
  symbolPinNameEdit_ = ReadOnlyEdit(kSymbolPinNameEdit, this);
  fields->addRow("Symbol Pin Name", symbolPinNameEdit_);
  bitNumberEdit_ = new QLineEdit(this);
  bitNumberEdit_->setObjectName(QString::number(kBitNumberEdit));
  // The library form stops typing at 10000. The other form allows up to 1 << 30, or 1073741824,
  // which still fits the signed int that the bit number is cast to when it is stored.
  if (IsLibraryForm())
    bitNumberEdit_->setValidator(new BitNumberValidator(10000, bitNumberEdit_));
  else
    bitNumberEdit_->setValidator(new QIntValidator(0, 1 << 30, bitNumberEdit_));
  fields->addRow("Bit Number", bitNumberEdit_);
  pinTypeCombo_ = new QComboBox(this);
  pinTypeCombo_->setObjectName(QString::number(kPinTypeCombo));
  for (const char* type : kPinTypes) pinTypeCombo_->addItem(type);
  // The library editor's list takes any type text as well.
  pinTypeCombo_->setEditable(IsLibraryForm());
  fields->addRow("Pin Type", pinTypeCombo_);
  sharedPinCheck_ = new QCheckBox("Is Shared Pin?", this);
  sharedPinCheck_->setObjectName(QString::number(kSharedPinCheck));
  sharedPinCheck_->setToolTip("A shared pin may be used by more than 1 part per package.");
  fields->addRow(sharedPinCheck_);
  showUsedPinsCheck_ = new QCheckBox("Show used pins", this);
  showUsedPinsCheck_->setObjectName(QString::number(kShowUsedPinsCheck));
  fields->addRow(showUsedPinsCheck_);
  fields->addRow(new QLabel("* - inactive\n(...) - in use already", this));

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(box);
  // ReadControls fills the dialog's fields, not a connection: a bit number or type just typed gets
  // into connections_ through Add New or Modify Selected Pin, not through OK alone.
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    ReadControls();
    accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(addNew, &QPushButton::clicked, this, [this] { OnAddNew(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(modify, &QPushButton::clicked, this, [this] { OnModifySelectedPin(); });
  connect(showUsedPinsCheck_, &QCheckBox::clicked, this, [this] { OnShowUsedPins(); });
  // A click on the line already current changes no row but is a choice all the same.
  auto onChoice = [this](QListWidget* list, void (CMatchModelPinsDlg::*handler)()) {
    // A click on another row fires currentRowChanged and then itemClicked, so a handler can run
    // twice for one choice and must give the same result when repeated. The exchanging_ test skips
    // signals caused by the dialog's own refills.
    connect(list, &QListWidget::currentRowChanged, this, [this, handler] {
      if (!exchanging_) (this->*handler)();
    });
    connect(list, &QListWidget::itemClicked, this, [this, handler] {
      if (!exchanging_) (this->*handler)();
    });
  };
  onChoice(connectionList_, &CMatchModelPinsDlg::OnSelchangeConnections);
  onChoice(symbolPins_, &CMatchModelPinsDlg::OnSelchangeSymbolPins);
  onChoice(modelPins_, &CMatchModelPinsDlg::OnSelchangeModelPins);
  if (IsLibraryForm()) {
    SetListTabStops(*connectionList_, {40, 80, 120});
    SetListTabStops(*symbolPins_, {60, 75});
  }
}

CMatchModelPinsDlg::~CMatchModelPinsDlg() = default;

// Fills the lists, shows the first connection and then sets the name fields. The steps depend on
// each other: the row is chosen after the fill, written to the list by WriteControls, and read
// back from there by OnSelchangeConnections.
void CMatchModelPinsDlg::OnInitDialog() {
  FillLists();
  // Set after FillLists because the library form's pin list fills reset connection_ to -1.
  connection_ = lines_.empty() ? -1 : 0;
  bitNumber_ = 0;
  WriteControls();
  OnSelchangeConnections();
  partNameEdit_->setText(Q(partName_));
  // Without a behaviour the library form leaves name and text empty, while the placed part shows
  // kNoModelName.
  if (IsLibraryForm()) {
    modelName_ = behavior_ ? behavior_->GetName() : std::string();
    modelText_ = behavior_ ? behavior_->GetNameAndPins() : std::string();
  } else if (behavior_) {
    modelName_ = behavior_->GetName();
    modelText_ = behavior_->GetModelText(0);
  } else {
    modelName_ = kNoModelName;
    modelText_.clear();
  }
  modelNameEdit_->setText(Q(modelName_));
  modelTextEdit_->setPlainText(Q(modelText_));
  if (IsLibraryForm()) {
    connection_ = lines_.empty() ? -1 : 0;
    symbolName_ = templateSymbol_ ? templateSymbol_->GetName() : std::string();
  } else {
    symbolName_ = symbol_ ? symbol_->GetTitle() : std::string();
  }
  symbolNameEdit_->setText(Q(symbolName_));
  PositionPreviewSymbol();
  if (IsLibraryForm()) {
    WriteControls();
    OnSelchangeConnections();
  }
  WriteControls();
}

// The connections come first: for a placed part that step clears symbol pin names the symbol
// lacks, and the two pin lists work out which pins are used from the names left over.
void CMatchModelPinsDlg::FillLists() {
  FillConnectionList();
  FillSymbolPinList();
  FillModelPinList();
}

void CMatchModelPinsDlg::FillConnectionList() {
  if (IsLibraryForm()) {
    FillLibraryConnectionList();
    return;
  }
  exchanging_ = true;
  connectionList_->clear();
  lines_.clear();
  // A listed row is not an index into connections_, as unlisted and repeated connections are
  // skipped. Each entry of lines_ therefore keeps its text with the connection's index: if
  // connection 0 is skipped, row 0 holds index 1.
  for (int i = 0; i < static_cast<int>(connections_.size()); ++i) {
    CMiniPartPin& c = *connections_[i];
    std::string model;
    if (behavior_)
      if (const CBehPin* pin = behavior_->FindModelPin(c.m_modelPinName)) model = PinText(*pin);
    const CPin* symbolPin = symbol_ ? symbol_->FindPin(c.m_symbolPinName) : nullptr;
    if (!symbolPin) {
      // A connection to a pin the symbol lacks loses its symbol pin name and is not listed.
      c.m_symbolPinName.clear();
      continue;
    }
    // Model pin "1" with alias "IN" at symbol pin "A", bit 0, reads "1::IN", "A" and "0" parted by
    // tabs; an inactive connection gets "* " in front.
    std::string line = model + "\t" + c.m_symbolPinName + "\t" + std::to_string(c.m_bitNumber);
    if (!c.m_active) line = "* " + line;
    bool listed = false;
    // Connections with the same text share one row, which stands for the first of them.
    for (const auto& [text, index] : lines_) listed = listed || text == line;
    if (listed) continue;
    lines_.emplace_back(line, i);
    connectionList_->addItem(Q(line));
  }
  exchanging_ = false;
}

// Unlike the placed part's list, this one changes no connection and also lists those whose pins
// are not found, with the missing name left blank. With neither pin found and bit 0, the line is
// two tabs and "0".
void CMatchModelPinsDlg::FillLibraryConnectionList() {
  exchanging_ = true;
  connectionList_->clear();
  lines_.clear();
  for (int i = 0; i < static_cast<int>(connections_.size()); ++i) {
    const CMiniPartPin& c = *connections_[i];
    const CBehPin* pin = partCopy_->FindModelPin(c.m_modelPinName);
    const TGraphicObject* symbolPin = partCopy_->FindSymbolPinInGroups(c.m_symbolPinName);
    std::string line = (c.m_active ? "" : "* ") + (pin ? PinText(*pin) : std::string()) + "\t" +
                       (symbolPin ? PinName(symbolPin) : std::string()) + "\t" +
                       std::to_string(c.m_bitNumber);
    bool listed = false;
    for (const auto& [text, index] : lines_) listed = listed || text == line;
    if (listed) continue;
    lines_.emplace_back(line, i);
    connectionList_->addItem(Q(line));
  }
  exchanging_ = false;
}

// Names in the order CollectPins gives them, from the template's symbol if there is one, else from
// the loaded symbol; empty when there is neither.
std::vector<std::string> CMatchModelPinsDlg::SymbolPinNames() const {
  std::vector<std::string> names;
  if (templateSymbol_) {
    std::vector<TGraphicObject*> pins;
    templateSymbol_->CollectPins(pins);
    for (const TGraphicObject* pin : pins) names.push_back(PinName(pin));
  } else if (symbol_) {
    std::vector<CPin*> pins;
    symbol_->CollectPins(pins);
    for (const CPin* pin : pins) names.push_back(pin->GetName());
  }
  return names;
}

void CMatchModelPinsDlg::FillSymbolPinList() {
  if (IsLibraryForm()) {
    exchanging_ = true;
    symbolPins_->clear();
    for (const std::string& name : SymbolPinNames()) {
      bool used = false;
      // The library form compares pin names exactly, whereas the placed part below ignores letter
      // case. A pin counts as used as soon as a connection names it, even one without a model pin.
      for (const auto& c : connections_) used = used || c->m_symbolPinName == name;
      if (showUsedPins_ || !used) symbolPins_->addItem(Q(used ? "(" + name + ")" : name));
    }
    // A library refill drops the chosen connection, so a caller that wants to keep it must save
    // connection_ before the fill and restore it afterwards, as AddLibraryPartPin does.
    connection_ = -1;
    exchanging_ = false;
    return;
  }
  exchanging_ = true;
  symbolPins_->clear();
  if (symbol_) {
    std::vector<CPin*> pins;
    symbol_->CollectPins(pins);
    for (const CPin* pin : pins) {
      bool used = false;
      for (const auto& c : connections_)
        used = used || platform::IEquals(c->m_symbolPinName, pin->GetName());
      if (showUsedPins_ || !used)
        symbolPins_->addItem(Q(used ? "(" + pin->GetName() + ")" : pin->GetName()));
    }
  }
  exchanging_ = false;
}

void CMatchModelPinsDlg::FillModelPinList() {
  exchanging_ = true;
  modelPins_->clear();
  // The entry for no model pin is added before the behaviour is looked at, so this list is never
  // empty after a fill, even without a model.
  modelPins_->addItem(kEmptyModelPin);
  if (behavior_)
    for (CElementInList* e : behavior_->pins.Slots()) {
      const auto* pin = static_cast<const CBehPin*>(e);
      // Empty slots and inactive model pins are not offered for a choice.
      if (!pin || !pin->active) continue;
      bool used = false;
      for (const auto& c : connections_) {
        if (IsLibraryForm()) {
          // A connection may name its model pin by name or by alias, so both are compared. The
          // alias is tested for being empty first, or a pin without one would look used by any
          // connection that has no model pin.
          used = used || c->m_modelPinName == pin->name ||
                 (!pin->symbolPin.empty() && c->m_modelPinName == pin->symbolPin);
          continue;
        }
        // A connection without a symbol pin does not occupy its model pin here. When
        // FillConnectionList has cleared a symbol pin name, the model pin is thus offered as free
        // again.
        if (c->m_symbolPinName.empty()) continue;
        used = used || platform::IEquals(c->m_modelPinName, pin->name) ||
               (!pin->symbolPin.empty() && platform::IEquals(c->m_modelPinName, pin->symbolPin));
      }
      if (showUsedPins_ || !used)
        modelPins_->addItem(Q(used ? "(" + PinText(*pin) + ")" : PinText(*pin)));
    }
  if (IsLibraryForm()) connection_ = -1;
  exchanging_ = false;
}

// Overwrites the selection and edit fields with what the controls show, so a handler must call it
// before it sets fields of its own. The list texts are taken as shown, with the parentheses of
// used pins.
void CMatchModelPinsDlg::ReadControls() {
  // The current row is the selection: it changes before the list marks the row selected.
  auto selected = [](const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? S(item->text()) : std::string();
  };
  selModelPin_ = selected(modelPins_);
  selSymbolPin_ = selected(symbolPins_);
  connection_ = connectionList_->currentRow();
  modelPinName_ = S(modelPinNameEdit_->text());
  symbolPinName_ = S(symbolPinNameEdit_->text());
  // toUInt gives 0 for an empty or unreadable text, so a cleared field counts as bit 0.
  bitNumber_ = bitNumberEdit_->text().toUInt();
  pinType_ = S(pinTypeCombo_->currentText());
  sharedPin_ = sharedPinCheck_->isChecked();
  showUsedPins_ = showUsedPinsCheck_->isChecked();
}

// Shows the fields in the controls, with exchanging_ set so that moving a current row does not
// call the choice handlers and overwrite the fields halfway.
void CMatchModelPinsDlg::WriteControls() {
  exchanging_ = true;
  auto select = [](QListWidget* list, int row) {
    list->setCurrentRow(row);
    if (row < 0) list->clearSelection();
  };
  // The placed part needs a row with exactly the stored text. With used pins hidden, "(A)" has no
  // row and the selection is cleared, though the pin name field still shows "A". The library form
  // looks for a beginning instead and keeps its selection when nothing matches.
  if (IsLibraryForm()) {
    SelectByPrefix(*modelPins_, selModelPin_);
    SelectByPrefix(*symbolPins_, selSymbolPin_);
  } else {
    select(modelPins_, RowOf(*modelPins_, selModelPin_));
    select(symbolPins_, RowOf(*symbolPins_, selSymbolPin_));
  }
  // Checked against the count because a refill can leave fewer rows than connection_ was set for.
  select(connectionList_, connection_ < connectionList_->count() ? connection_ : -1);
  modelPinNameEdit_->setText(Q(modelPinName_));
  symbolPinNameEdit_->setText(Q(symbolPinName_));
  bitNumberEdit_->setText(QString::number(bitNumber_));
  const int type = pinTypeCombo_->findText(Q(pinType_));
  // A type outside kPinTypes can be shown as text in the library form's editable box. The placed
  // part's box falls back to the first entry, "Passive", which the next ReadControls then takes as
  // the type.
  if (IsLibraryForm() && type < 0)
    pinTypeCombo_->setEditText(Q(pinType_));
  else
    pinTypeCombo_->setCurrentIndex(type >= 0 ? type : 0);
  sharedPinCheck_->setChecked(sharedPin_);
  showUsedPinsCheck_->setChecked(showUsedPins_);
  exchanging_ = false;
}

// Goes from row to connection through lines_, and gives null when no valid row is chosen. The
// pointer belongs to connections_ and ends with the removal of that connection.
CMiniPartPin* CMatchModelPinsDlg::SelectedConnection() const {
  if (connection_ < 0 || connection_ >= static_cast<int>(lines_.size())) return nullptr;
  return connections_[lines_[connection_].second].get();
}

CBehPin* CMatchModelPinsDlg::ModelPinByAliasThenName(const std::string& text) const {
  if (!behavior_ || text.empty()) return nullptr;
  // All aliases are tried before any name: if "2" is the alias of one pin and the name of another,
  // the pin with the alias is found. Letter case is ignored, and an empty text finds nothing.
  for (CElementInList* e : behavior_->pins.Slots())
    if (auto* pin = static_cast<CBehPin*>(e); pin && platform::IEquals(pin->symbolPin, text))
      return pin;
  for (CElementInList* e : behavior_->pins.Slots())
    if (auto* pin = static_cast<CBehPin*>(e); pin && platform::IEquals(pin->name, text)) return pin;
  return nullptr;
}

// The pin is found by address, so it must come from this same behaviour; -1 when it does not or
// when there is no behaviour.
int CMatchModelPinsDlg::ModelPinIndex(const CBehPin* pin) const {
  for (int i = 0; behavior_ && i < behavior_->GetModelPinCount(); ++i)
    if (behavior_->GetModelPin(i) == pin) return i;
  return -1;
}

bool CMatchModelPinsDlg::SymbolHasPin(const std::string& name) const {
  if (IsLibraryForm()) return partCopy_->FindSymbolPinInGroups(name) != nullptr;
  return symbol_ && symbol_->FindPin(name);
}

// Looks at the symbol's direct pins, whereas SymbolHasPin searches the groups in the library form.
// Modify uses this narrower test, Add New the wider one.
bool CMatchModelPinsDlg::SymbolHasTopLevelPin(const std::string& name) const {
  if (!templateSymbol_) return false;
  for (int n = 0; n < templateSymbol_->GetPinCount(); ++n)
    if (platform::IEquals(PinName(templateSymbol_->GetPin(n)), name)) return true;
  return false;
}

void CMatchModelPinsDlg::SelectNextConnection() {
  const int count = connectionList_->count();
  // Wraps at the end: with three rows, 0 goes to 1 and 2 goes back to 0. From no selection, -1, it
  // goes to row 0, and an empty list gives -1.
  connection_ = count == 0 ? -1 : (connection_ + 1 < count ? connection_ + 1 : 0);
}

// Loads the chosen connection into the fields. The row is read from the list itself, so code that
// sets connection_ must call WriteControls before calling this.
void CMatchModelPinsDlg::OnSelchangeConnections() {
  if (connectionList_->count() == 0) return;
  ReadControls();
  const CMiniPartPin* c = SelectedConnection();
  if (!c) {
    bitNumber_ = 0;
    WriteControls();
    return;
  }
  if (IsLibraryForm()) {
    LoadLibraryConnection(*c);
    return;
  }
  const CBehPin* pin = behavior_ ? behavior_->FindModelPin(c->m_modelPinName) : nullptr;
  modelPinName_ = pin ? pin->name : std::string();
  // The text is built with parentheses because a connected pin is listed as used; WriteControls
  // needs it in this form to find the row.
  selModelPin_ = pin ? "(" + PinText(*pin) + ")" : std::string();
  const CPin* symbolPin = symbol_ ? symbol_->FindPin(c->m_symbolPinName) : nullptr;
  symbolPinName_ = symbolPin ? symbolPin->GetName() : std::string();
  selSymbolPin_ = symbolPin ? "(" + symbolPin->GetName() + ")" : std::string();
  active_ = c->m_active != 0;
  // A negative stored number is shown as 0, since bitNumber_ is unsigned and would otherwise turn
  // it into a huge value.
  bitNumber_ = static_cast<unsigned>(std::max(0, c->m_bitNumber));
  pinType_ = c->m_type;
  sharedPin_ = c->m_isShared != 0;
  WriteControls();
}

void CMatchModelPinsDlg::LoadLibraryConnection(const CMiniPartPin& c) {
  const CBehPin* pin = partCopy_->FindModelPin(c.m_modelPinName);
  modelPinName_ = pin ? pin->name : std::string();
  selModelPin_ = pin ? "(" + PinText(*pin) + ")" : std::string();
  const TGraphicObject* symbolPin = partCopy_->FindSymbolPinInGroups(c.m_symbolPinName);
  symbolPinName_ = symbolPin ? PinName(symbolPin) : std::string();
  selSymbolPin_ = symbolPin ? "(" + PinName(symbolPin) + ")" : std::string();
  // The pin's own name has no control in this dialog; it is kept here so that Modify can write it
  // back with the other fields.
  partPinName_ = c.m_name;
  active_ = c.m_active != 0;
  bitNumber_ = static_cast<unsigned>(std::max(0, c.m_bitNumber));
  pinType_ = c.m_type;
  sharedPin_ = c.m_isShared != 0;
  WriteControls();
}

void CMatchModelPinsDlg::OnSelchangeSymbolPins() {
  ReadControls();
  // Just the symbol pin name changes. The chosen connection and the other fields stay, so the user
  // can pair this pin with the current model pin.
  symbolPinName_ = WithoutParentheses(selSymbolPin_);
  WriteControls();
}

void CMatchModelPinsDlg::OnSelchangeModelPins() {
  if (modelPins_->count() == 0) return;
  if (IsLibraryForm()) {
    ChooseLibraryModelPin();
    return;
  }
  ReadControls();
  std::string name = WithoutParentheses(selModelPin_);
  std::string alias;
  // The entry "(1::IN)" has already lost its parentheses, so this gives alias "IN" and name "1".
  // The alias has to be cut out before name is shortened.
  if (const std::size_t at = name.find("::"); at != std::string::npos) {
    alias = name.substr(at + 2);
    name = name.substr(0, at);
  }
  modelPinName_ = name;
  for (int row = 0; row < static_cast<int>(lines_.size()); ++row) {
    const CMiniPartPin& c = *connections_[lines_[row].second];
    if (!platform::IEquals(c.m_modelPinName, name) &&
        (alias.empty() || !platform::IEquals(c.m_modelPinName, alias)))
      continue;
    connection_ = row;
    // A symbol pin already named in the field is kept, which allows a connected model pin to be
    // paired with another symbol pin. When the field is empty, the pin of the connection found is
    // filled in.
    if (symbolPinName_.empty()) {
      symbolPinName_ = c.m_symbolPinName;
      selSymbolPin_ = "(" + c.m_symbolPinName + ")";
    }
    sharedPin_ = c.m_isShared != 0;
    pinType_ = c.m_type;
    break;
  }
  WriteControls();
}

// The library form searches all connections, not just the listed rows, and replaces the symbol pin
// with that of the first match even if one was already chosen.
void CMatchModelPinsDlg::ChooseLibraryModelPin() {
  ReadControls();
  const std::string text = WithoutParentheses(selModelPin_);
  std::string name = text;
  std::string alias;
  if (const std::size_t at = text.find("::"); at != std::string::npos) {
    name = text.substr(0, at);
    alias = text.substr(at + 2);
  }
  modelPinName_ = alias.empty() ? text : name;
  for (int i = 0; i < static_cast<int>(connections_.size()); ++i) {
    const CMiniPartPin& c = *connections_[i];
    // An entry without alias also finds a connection without model pin.
    if (!platform::IEquals(c.m_modelPinName, name) && !platform::IEquals(c.m_modelPinName, alias))
      continue;
    // A connection hidden behind an equal line has no row of its own, and connection_ then keeps
    // the value that was read.
    for (int row = 0; row < static_cast<int>(lines_.size()); ++row)
      if (lines_[row].second == i) connection_ = row;
    selSymbolPin_ = "(" + c.m_symbolPinName + ")";
    sharedPin_ = c.m_isShared != 0;
    partPinName_ = c.m_name;
    symbolPinName_ = c.m_symbolPinName;
    pinType_ = c.m_type;
    break;
  }
  WriteControls();
}

// Reads just this box and refills the two pin lists. The name, bit and type fields are left as
// they are, since neither ReadControls nor WriteControls runs here.
void CMatchModelPinsDlg::OnShowUsedPins() {
  showUsedPins_ = showUsedPinsCheck_->isChecked();
  FillModelPinList();
  FillSymbolPinList();
}

// Connects the model pin and symbol pin shown in the fields. Either may be empty, but a name that
// is given must exist, and an existing pair is refused before anything changes.
void CMatchModelPinsDlg::OnAddNew() {
  if (IsLibraryForm()) {
    AddLibraryPartPin();
    return;
  }
  ReadControls();
  if (!symbolPinName_.empty() && !SymbolHasPin(symbolPinName_)) {
    platform::Alert(kSymbolPinNotFound);
    return;
  }
  CBehPin* pin = nullptr;
  if (!modelPinName_.empty()) {
    pin = ModelPinByAliasThenName(modelPinName_);
    if (!pin && modelPinName_ != kEmptyModelPin) {
      platform::Alert(kModelPinNotFound);
      return;
    }
  }
  if (pin)
    for (const auto& c : connections_)
      if (platform::IEquals(c->m_modelPinName, pin->name) &&
          platform::IEquals(c->m_symbolPinName, symbolPinName_)) {
        platform::Alert(kDuplicatePair);
        return;
      }
  // These two checks inform the user but do not stop the adding. For bit 2, two connections must
  // already share the symbol pin; with one of them, 1 < 2 brings the message about missing lower
  // bits. Bit 0 is not checked.
  if (bitNumber_ > 0) {
    unsigned sharing = 0;
    for (const auto& c : connections_) {
      if (!platform::IEquals(c->m_symbolPinName, symbolPinName_)) continue;
      ++sharing;
      if (c->m_bitNumber == static_cast<int>(bitNumber_)) platform::Alert(kSameBitTwice);
    }
    if (sharing < bitNumber_) platform::Alert(kLowerBitsMissing);
  }
  CMiniPartPin* target = nullptr;
  // A model pin that already has a connection is moved to the new symbol pin rather than connected
  // twice. A connection under the pin's name is preferred to one under its alias, which is why the
  // loops run one after the other.
  if (pin) {
    for (const auto& c : connections_)
      if (!target && platform::IEquals(c->m_modelPinName, pin->name)) target = c.get();
    for (const auto& c : connections_)
      if (!target && !pin->symbolPin.empty() &&
          platform::IEquals(c->m_modelPinName, pin->symbolPin))
        target = c.get();
  }
  // Reached with no target when the model pin has no connection yet, or when no model pin was
  // chosen; the latter adds an inactive connection holding the symbol pin alone.
  if (!target) {
    connections_.push_back(std::make_unique<CMiniPartPin>());
    target = connections_.back().get();
  }
  target->m_active = pin ? pin->active : 0;
  target->m_modelPinName = pin ? modelPinName_ : std::string();
  target->m_symbolPinName = symbolPinName_;
  if (pin) target->m_modelPinIndex = ModelPinIndex(pin);
  target->m_bitNumber = static_cast<int>(bitNumber_);
  target->m_type = pinType_;
  target->m_isShared = sharedPin_ ? 1 : 0;
  // The lists are refilled before the selection moves on, because SelectNextConnection wraps at
  // the new row count.
  FillLists();
  SelectNextConnection();
  WriteControls();
  PositionPreviewSymbol();
}

// The library form appends a new connection and does not reuse one of the same model pin, so a
// model pin can be connected to several symbol pins.
void CMatchModelPinsDlg::AddLibraryPartPin() {
  ReadControls();
  const std::string& s = symbolPinName_;
  const std::string& m = modelPinName_;
  if (!s.empty() && !SymbolHasPin(s)) {
    platform::Alert(kSymbolPinNotFound);
    return;
  }
  const CBehPin* pin = nullptr;
  // Without a behaviour there is nothing to look the name up in, and the model pin name is taken
  // as given.
  if (!m.empty() && !platform::IEquals(m, kEmptyModelPin) && behavior_) {
    pin = ModelPinByAliasThenName(m);
    if (!pin) {
      platform::Alert(kModelPinNotFound);
      return;
    }
  }
  // A repeated pair is not added, but the function goes on: the bit messages may still appear, and
  // the lists are refilled and the selection moved as after an addition.
  bool refused = false;
  if (pin)
    for (const auto& c : connections_)
      if (platform::IEquals(c->m_modelPinName, pin->name) &&
          platform::IEquals(c->m_symbolPinName, s)) {
        platform::Alert(kDuplicatePair);
        refused = true;
      }
  if (bitNumber_ > 0) {
    unsigned sharing = 0;
    for (const auto& c : connections_) {
      if (!platform::IEquals(c->m_symbolPinName, s)) continue;
      ++sharing;
      if (c->m_bitNumber == static_cast<int>(bitNumber_)) platform::Alert(kSameBitTwice);
    }
    if (sharing < bitNumber_) platform::Alert(kLowerBitsMissing);
  }
  if (!refused) {
    auto added = std::make_unique<CMiniPartPin>();
    added->m_active = pin ? pin->active : 0;
    added->m_modelPinName = platform::IEquals(m, kEmptyModelPin) ? std::string() : m;
    added->m_symbolPinName = s;
    added->m_bitNumber = static_cast<int>(bitNumber_);
    added->m_type = pinType_;
    added->m_isShared = sharedPin_ ? 1 : 0;
    connections_.push_back(std::move(added));
  }
  // Saved because FillLists sets connection_ to -1 in this form; without it the selection would go
  // back to row 0 after each addition.
  const int selected = connection_;
  FillLists();
  connection_ = selected;
  SelectNextConnection();
  WriteControls();
  PositionPreviewSymbol();
  OnSelchangeConnections();
}

void CMatchModelPinsDlg::OnRemove() {
  ReadControls();
  if (connection_ >= 0 && connection_ < static_cast<int>(lines_.size()))
    connections_.erase(connections_.begin() + lines_[connection_].second);
  FillLists();
  connection_ = -1;
  WriteControls();
  PositionPreviewSymbol();
}

// Writes the fields into the connections of the model pin named there, or, if no such model pin
// exists, into the first connection at the symbol pin. After that the selection moves to the next
// row.
void CMatchModelPinsDlg::OnModifySelectedPin() {
  if (connectionList_->count() == 0) {
    platform::Alert(kSelectToModify);
    return;
  }
  modified_ = true;
  ReadControls();
  // The library form goes on without a selected connection: nothing is changed, but the list is
  // rebuilt and the next row chosen.
  if (!SelectedConnection() && !IsLibraryForm()) return;
  const std::string symbolPinName =
      IsLibraryForm() ? WithoutParentheses(symbolPinName_) : symbolPinName_;
  // The library editor's Modify finds only pins directly on the symbol.
  const bool symbolPinExists =
      IsLibraryForm() ? SymbolHasTopLevelPin(symbolPinName) : SymbolHasPin(symbolPinName);
  // The first later connection at the symbol pin without a model pin goes: it was the slot
  // the modified connection now fills.
  auto dropLaterFree = [this, &symbolPinName](std::size_t after) {
    // With IN at A followed by an unconnected B, changing IN to B would leave two entries at B, so
    // the empty one is erased. Searching from after + 1 keeps the caller's index valid, as just
    // later entries move.
    for (std::size_t j = after + 1; j < connections_.size(); ++j)
      if (connections_[j]->m_symbolPinName == symbolPinName &&
          connections_[j]->m_modelPinName.empty()) {
        connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(j));
        return;
      }
  };
  auto update = [this](CMiniPartPin& c) {
    c.m_active = active_ ? 1 : 0;
    c.m_bitNumber = static_cast<int>(bitNumber_);
    c.m_isShared = sharedPin_ ? 1 : 0;
    c.m_type = pinType_;
    if (IsLibraryForm()) c.m_name = partPinName_;
  };
  if (!SelectedConnection()) {
    // Nothing to change; the list moves on all the same.
  } else if (const CBehPin* pin = ModelPinByAliasThenName(modelPinName_)) {
    // A symbol pin name the symbol lacks is refused before anything changes.
    const bool connected =
        std::any_of(connections_.begin(), connections_.end(),
                    [pin](const auto& c) { return c->m_modelPinName == pin->name; });
    // The refusal applies to active connections. For an inactive one the flags, bit and type are
    // still updated below, and its old symbol pin name is kept.
    if (connected && !symbolPinExists && active_) {
      platform::Alert(kSymbolPinRejected);
      return;
    }
    // Every connection with exactly this model pin name is updated, not just the selected row. The
    // size is read again on each pass because dropLaterFree can shorten the vector.
    for (std::size_t i = 0; i < connections_.size(); ++i) {
      CMiniPartPin& c = *connections_[i];
      if (c.m_modelPinName != pin->name) continue;
      update(c);
      c.m_modelPinName = pin->name;
      if (symbolPinExists) {
        c.m_symbolPinName = symbolPinName;
        dropLaterFree(i);
      }
    }
  } else if (symbolPinExists) {
    for (std::size_t i = 0; i < connections_.size(); ++i)
      if (connections_[i]->m_symbolPinName == symbolPinName) {
        update(*connections_[i]);
        dropLaterFree(i);
        break;
      }
  } else {
    platform::Alert(kBehaviorPinNotFound);
  }
  FillConnectionList();
  SelectNextConnection();
  // The new row has to be in the list before OnSelchangeConnections, which reads the row from
  // there and loads that connection's values.
  WriteControls();
  OnSelchangeConnections();
}

// Moves the symbol so that its bounds begin at the origin: bounds starting at 30, 12 are shifted
// by -30, -12. Calling it again is harmless, since the shift is then zero.
void CMatchModelPinsDlg::PositionPreviewSymbol() {
  if (templateSymbol_) {
    const CRect bounds = templateSymbol_->GetBounds();
    templateSymbol_->Offset(-bounds.left, -bounds.top);
    preview_->update();
  }
  if (!symbol_) return;
  const CRect bounds = symbol_->GetBounds();
  symbol_->Offset(-bounds.left, -bounds.top);
  preview_->update();
}

QRect CMatchModelPinsDlg::PreviewArea() const {
  // Uses the frame's geometry, so the result is in the dialog's coordinates; PaintPreview takes
  // the same margin of 5 from the frame's own rectangle.
  return preview_->geometry().adjusted(5, 5, -5, -5);
}

void CMatchModelPinsDlg::PaintPreview(QWidget& frame) {
  if (!IsLibraryForm()) {
    PaintSymbolPreview(frame, symbol_.get());
    return;
  }
  QPainter painter(&frame);
  painter.fillRect(frame.rect(), Qt::white);
  // The background is painted before this test, so a template without a symbol shows an empty
  // white frame.
  if (!templateSymbol_) return;
  const QRect area = frame.rect().adjusted(5, 5, -5, -5);
  painter.setClipRect(area);
  templateSymbol_->Draw(painter, area);
  painter.setClipping(false);
}

void CMatchModelPinsDlg::TakeConnections(CTypedElementList<CMiniPartPin>& out) {
  // Ownership passes to the list in the order of the connections. The vector is cleared afterwards
  // because release leaves null pointers in it, which the other methods would dereference.
  for (auto& c : connections_) out.Add(c.release());
  connections_.clear();
}

// After OK the edited connections are added to the caller's list; the part's own pins are not
// replaced here. After Cancel the list is untouched, and the clones go with the dialog.
bool RunMatchModelPinsDialog(CPart& part, CTypedElementList<CMiniPartPin>& edited) {
  CMatchModelPinsDlg dialog(part);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.TakeConnections(edited);
  return true;
}

// The same for a library template, which is taken as const: the dialog works on its copy, and the
// result comes back in edited alone.
bool RunMatchModelPinsForDefinition(const CPartTemplate& part,
                                    CTypedElementList<CMiniPartPin>& edited, QWidget* parent) {
  CMatchModelPinsDlg dialog(part, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.TakeConnections(edited);
  return true;
}

}  // namespace skemora
