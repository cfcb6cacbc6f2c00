// "Match CADSTAR Package Pins with Zantrax Model Pins": the connections between a CADSTAR part's
// used pins and a database part's pins, kept in the CADSTAR part's pin maps.
#include "kettrin/MatchCadstarPinsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <charconv>

#include "CadstarSymbolFrame.h"
#include "kettrin/CadstarPart.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"

namespace kettrin {

namespace {

// The limit enforced in UpdateData and OnSelchangePartPins comes from kMatchMaxBitNumber, while
// this text spells the range out. A changed limit therefore needs a changed text.
constexpr const char* kBitNumberRange = "Please enter an integer between 0 and 10000.";

QString MatchText(const std::string& text) { return QString::fromStdString(text); }

// Reads the current item, not a list index, because the sorted lists place rows in text order.
// With no current row the result is empty, and the callers treat that as nothing chosen.
std::string MatchSelectedText(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item ? item->text().toStdString() : std::string();
}

// The pin tables may be shorter than m_pinUsed, so a pin past the end of a table reads as an empty
// name, the same as an unmapped pin.
std::string EntryAt(const std::vector<std::string>& table, std::size_t n) {
  return n < table.size() ? table[n] : std::string();
}

template <typename T>
void PutAt(std::vector<T>& table, std::size_t n, const T& value) {
  // Entries between the old end and n are value-initialized, so they read as unmapped. Storing at
  // 5 in a table of 3 grows it to 6 and leaves entries 3 and 4 empty.
  if (table.size() <= n) table.resize(n + 1);
  table[n] = value;
}

// The whole text as a number from 0 to limit; false for anything else.
bool ReadWholeNumber(const std::string& text, unsigned limit, unsigned& value) {
  const std::string_view trimmed = platform::Trim(text);
  unsigned parsed = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), parsed);
  // The end check rejects text with a numeric start such as "12a", where from_chars stops after 2
  // characters without an error. A sign is rejected as well, since the target is unsigned and
  // from_chars takes no plus. On failure value keeps what the caller put there.
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() || parsed > limit)
    return false;
  value = parsed;
  return true;
}

// Empty fields are kept, so positions stay fixed: "7\t\t3" gives "7", "" and "3". Text without a
// tab gives one field, and empty text gives one empty field, so the result is never empty.
std::vector<std::string> SplitAtTabs(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = text.find('\t', at);
    fields.push_back(text.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

}  // namespace

CMatchCadstarPinsDlg::CMatchCadstarPinsDlg(const skemora::CPartTemplate& part, QWidget* parent)
    : QDialog(parent), m_pPart(std::make_unique<skemora::CPartTemplate>(part)) {
  // Model and symbol are taken from the dialog's own copy of the part, not from the argument, so
  // they go with the pins that the other methods walk through m_pPart.
  m_pModel = m_pPart->GetBehavior();
  m_pSymbol = m_pPart->GetSymbol();
  if (m_pSymbol) previewSymbol_ = RestorePreviewSymbol(m_pPart->symbolName);

  setWindowTitle(QString::fromUtf8(kMatchCadstarPinsCaption));
  setObjectName(QStringLiteral("dialog23074"));
  auto named = [](QWidget* widget, int id) { widget->setObjectName(QStringLiteral("c%1").arg(id)); };
  auto edit = [&](int id, bool readOnly) {
    auto* box = new QLineEdit(this);
    named(box, id);
    box->setReadOnly(readOnly);
    return box;
  };
  // A sorted list puts its rows in text order, "10" before "2", so a row number there says nothing
  // about the pin. Handlers for sorted lists have to parse the row text instead.
  auto list = [&](int id, bool sorted) {
    auto* l = new QListWidget(this);
    named(l, id);
    l->setSortingEnabled(sorted);
    return l;
  };
  auto label = [&](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

  auto* top = new QVBoxLayout(this);
  auto* names = new QGridLayout;
  top->addLayout(names);
  cadstarPartNameEdit_ = edit(kCadstarPartNameEdit, true);
  partNameEdit_ = edit(kPartNameEdit, true);
  names->addWidget(label("CADSTAR Part Name"), 0, 0);
  names->addWidget(cadstarPartNameEdit_, 0, 1);
  names->addWidget(label("Zantrax Part Name"), 1, 0);
  names->addWidget(partNameEdit_, 1, 1);

  auto* middle = new QHBoxLayout;
  top->addLayout(middle);
  auto* previewColumn = new QVBoxLayout;
  middle->addLayout(previewColumn);
  previewColumn->addWidget(label("Zantrax Symbol"));
  // The frame receives a getter rather than a pointer, so it sees what previewSymbol_ holds at the
  // moment it asks. That is null when the part has no symbol.
  preview_ = new CadstarSymbolFrame([this] { return previewSymbol_.get(); }, this);
  preview_->setMinimumSize(180, 140);
  named(preview_, kPreviewFrame);
  previewColumn->addWidget(preview_, 1);
  previewColumn->addWidget(label("Model Text Content"));
  modelTextEdit_ = new QPlainTextEdit(this);
  named(modelTextEdit_, kModelTextEdit);
  modelTextEdit_->setReadOnly(true);
  previewColumn->addWidget(modelTextEdit_);

  auto* packageColumn = new QVBoxLayout;
  middle->addLayout(packageColumn);
  packageColumn->addWidget(label("CADSTAR Package Pins"));
  packageColumn->addWidget(label("Package Pin / Symbol Pin"));
  packagePins_ = list(kPackagePinList, true);
  packageColumn->addWidget(packagePins_);
  packageColumn->addWidget(label("CADSTAR Pkg Pin"));
  cadstarPinEdit_ = edit(kCadstarPinEdit, true);
  packageColumn->addWidget(cadstarPinEdit_);

  auto* partColumn = new QVBoxLayout;
  middle->addLayout(partColumn);
  partColumn->addWidget(label("Zantrax Part Pins"));
  partColumn->addWidget(label("Package Pin / Symbol Pin  / bit number"));
  partPins_ = list(kPartPinList, true);
  partColumn->addWidget(partPins_);
  partColumn->addWidget(label("ZX Symbol Pin"));
  symbolPinEdit_ = edit(kSymbolPinEdit, true);
  partColumn->addWidget(symbolPinEdit_);
  partColumn->addWidget(label("Bit Number"));
  bitNumberEdit_ = edit(kBitNumberEdit, false);
  partColumn->addWidget(bitNumberEdit_);

  auto* buttonColumn = new QVBoxLayout;
  middle->addLayout(buttonColumn);
  auto* addNew = new QPushButton(QStringLiteral("Add New ==>"), this);
  named(addNew, kAddNewButton);
  auto* remove = new QPushButton(QStringLiteral("<== Remove"), this);
  named(remove, kRemoveButton);
  // Without auto-default, pressing Enter in the bit number box does not click a button. The same
  // is done for OK and Cancel below.
  for (QPushButton* b : {addNew, remove}) b->setAutoDefault(false);
  buttonColumn->addStretch();
  buttonColumn->addWidget(addNew);
  buttonColumn->addWidget(remove);
  buttonColumn->addStretch();

  auto* connectionColumn = new QVBoxLayout;
  middle->addLayout(connectionColumn);
  connectionColumn->addWidget(label("Connections"));
  connectionColumn->addWidget(label("CADSTAR Pkg pin / ZX Symbol pin- Bit Number"));
  // This list must stay unsorted: its row number is the index into connectionPins_, and
  // OnSelchangeConnections uses it as an index too.
  connections_ = list(kConnectionList, false);
  connectionColumn->addWidget(connections_);

  auto* bottom = new QHBoxLayout;
  top->addLayout(bottom);
  showUsedPins_ = new QCheckBox(QStringLiteral("Show used pins"), this);
  named(showUsedPins_, kShowUsedPinsCheck);
  bottom->addWidget(showUsedPins_);
  bottom->addWidget(label("* - inactive"));
  bottom->addWidget(label("(...) - in use already"));
  bottom->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  named(ok, kOkButton);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  named(cancel, kCancelButton);
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);

  connect(connections_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeConnections(); });
  connect(packagePins_, &QListWidget::currentRowChanged, this, [this] { OnSelchangePackagePins(); });
  connect(partPins_, &QListWidget::currentRowChanged, this, [this] { OnSelchangePartPins(); });
  connect(addNew, &QPushButton::clicked, this, [this] { OnAddNew(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
  // The clicked signal comes from the user only. With toggled, the setChecked call in UpdateData
  // would run OnShowUsedPins and flip the flag again.
  connect(showUsedPins_, &QCheckBox::clicked, this, [this] { OnShowUsedPins(); });
  // accept is virtual, so this connection reaches the override in this class and its bit number
  // check.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CMatchCadstarPinsDlg::~CMatchCadstarPinsDlg() = default;

// The lists are filled here and not in the constructor, so a CADSTAR part assigned between
// construction and exec is picked up. Each call starts again from the current pin maps.
int CMatchCadstarPinsDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CMatchCadstarPinsDlg::OnInitDialog() {
  m_bShowUsedPins = false;
  FillConnections();
  FillPackagePins();
  FillPartPins();
  // The row can be chosen only once FillConnections has run, because it depends on the row count;
  // -1 stands for no row.
  m_connectionIndex = connections_->count() > 0 ? 0 : -1;
  m_bitNumber = 0;
  // The controls must receive the members first: OnSelchangeConnections begins by reading the
  // controls back, which would replace the chosen row with the list's own current row.
  UpdateData(true);
  OnSelchangeConnections();
  m_partName = m_pPart->deviceName;
  m_cadstarPartName = m_pCadstarPart ? m_pCadstarPart->GetPartName() : std::string();
  if (m_pModel) m_modelText = m_pModel->GetNameAndPins();
  UpdateData(true);
}

void CMatchCadstarPinsDlg::accept() {
  // An unreadable bit number keeps the dialog open after its alert. The pin maps need no saving at
  // this point, since OnAddNew and OnRemove change them at once.
  if (!UpdateData(false)) return;
  QDialog::accept();
}

void CMatchCadstarPinsDlg::FillPackagePins() {
  // Clearing and refilling can move the current row. The blocker keeps that from running the
  // selection handler on a half-filled list.
  const QSignalBlocker blocker(packagePins_);
  packagePins_->clear();
  if (!m_pCadstarPart) return;
  const CCadstarPart& part = *m_pCadstarPart;
  // The index into m_pinUsed is itself the pin number. With pin 5 used and named A1 the row is
  // "5\tA1", which OnSelchangePackagePins takes apart again.
  for (std::size_t n = 0; n < part.m_pinUsed.size(); ++n)
    if (part.m_pinUsed[n]) packagePins_->addItem(MatchText(std::to_string(n) + "\t" + EntryAt(part.m_pinNames, n)));
}

void CMatchCadstarPinsDlg::FillPartPins() {
  const QSignalBlocker blocker(partPins_);
  partPins_->clear();
  for (const skemora::CElementInList* e : m_pPart->partPins.Slots()) {
    const auto* pin = static_cast<const skemora::CPartPin*>(e);
    // Slots can be null, so each one is tested before use; the loops in OnAddNew do the same.
    if (!pin) continue;
    // A pin without a symbol pin name is listed under its model pin name with bit 0. OnAddNew
    // finds such a row through its second search, which compares model pin names and ignores the
    // bit.
    const bool named = !pin->m_symbolPinName.empty();
    partPins_->addItem(MatchText(pin->m_packagePins + "\t" + (named ? pin->m_symbolPinName : pin->m_modelPinName) + "\t" +
                                 (named ? std::to_string(pin->m_bitNumber) : std::string("0"))));
  }
}

void CMatchCadstarPinsDlg::FillConnections() {
  const QSignalBlocker blocker(connections_);
  connections_->clear();
  m_connectionRows.clear();
  connectionPins_.clear();
  if (!m_pCadstarPart) return;
  const CCadstarPart& part = *m_pCadstarPart;
  for (std::size_t n = 0; n < part.m_pinUsed.size(); ++n) {
    if (!part.m_pinUsed[n]) continue;
    const std::string symbol = EntryAt(part.m_symbolPinMap, n);
    const std::string model = EntryAt(part.m_modelPinMap, n);
    std::string bit;
    // An unmapped pin names no part pin: an empty model name would find any pin without one.
    if (!model.empty())
      if (const skemora::CPartPin* pin = m_pPart->FindPartPinByModelName(model)) bit = std::to_string(pin->m_bitNumber);
    // An unmapped pin 3 gives the row "3"; mapped to symbol pin A with bit 2 it gives "3\tA\t2".
    // The bit stays empty when the model name is empty or matches no part pin.
    const std::string row = symbol.empty() ? std::to_string(n) : std::to_string(n) + "\t" + symbol + "\t" + bit;
    if (m_connectionRows.count(row)) continue;
    m_connectionRows[row] = static_cast<int>(n);
    connections_->addItem(MatchText(row));
    // Grows in step with the list, one entry for each row added. With used pins 1 and 3 it holds
    // {1, 3}, so row 1 leads OnRemove to pin 3. Adding a row without an entry here would shift the
    // pins of later rows.
    connectionPins_.push_back(static_cast<int>(n));
  }
}

void CMatchCadstarPinsDlg::OnSelchangeConnections() {
  if (connections_->count() == 0) return;
  UpdateData(false);
  if (m_connectionIndex < 0) {
    m_bitNumber = 0;
  } else if (m_connectionIndex < m_pPart->templatePins.GetSize()) {
    if (const skemora::CMiniPartPin* record = m_pPart->templatePins.GetAt(m_connectionIndex)) {
      const skemora::TGraphicObject* symbolPin = m_pPart->FindSymbolPin(record->m_symbolPinName);
      m_symbolPin = symbolPin ? static_cast<const skemora::CPin*>(symbolPin)->GetName() : std::string();
      // A negative bit number is raised to 0 before the cast, because -1 as unsigned would show as
      // a huge number in the box.
      m_bitNumber = static_cast<unsigned>(std::max(0, record->m_bitNumber));
    }
  }
  UpdateData(true);
}

void CMatchCadstarPinsDlg::OnSelchangePackagePins() {
  UpdateData(false);
  const std::size_t tab = m_selectedPackagePin.find('\t');
  // For "5\tA1" the tab is at 1 and the result is "5". With nothing selected the text is empty,
  // find returns npos, and substr yields an empty pin that OnAddNew refuses.
  m_cadstarPin = m_selectedPackagePin.substr(0, tab);
  UpdateData(true);
}

void CMatchCadstarPinsDlg::OnSelchangePartPins() {
  if (partPins_->count() == 0) return;
  UpdateData(false);
  // Fields follow the row layout of FillPartPins: "7\tA\t3" sets symbol pin A and bit 3. Any
  // change to that layout has to be made here as well.
  const std::vector<std::string> fields = SplitAtTabs(m_selectedPartPin);
  m_symbolPin = fields.size() > 1 ? fields[1] : std::string();
  unsigned bit = 0;
  // A failed read leaves bit at the 0 set above, so a selection never carries over the bit number
  // of the previous row.
  if (fields.size() > 2) ReadWholeNumber(fields[2], kMatchMaxBitNumber, bit);
  m_bitNumber = bit;
  UpdateData(true);
}

// Resolves the part pin, then the CADSTAR pin, then checks that the model pin is free. Nothing is
// written before all three have passed, so a refused add leaves the maps as they were.
void CMatchCadstarPinsDlg::OnAddNew() {
  UpdateData(false);
  if (!m_pCadstarPart) return;
  CCadstarPart& part = *m_pCadstarPart;

  // The part pin: by symbol pin name and bit number, else by model pin name. An empty box names
  // no pin.
  const skemora::CPartPin* found = nullptr;
  std::string model, symbol;
  if (!m_symbolPin.empty()) {
    for (const skemora::CElementInList* e : m_pPart->partPins.Slots()) {
      const auto* pin = static_cast<const skemora::CPartPin*>(e);
      if (pin && platform::IEquals(pin->m_symbolPinName, m_symbolPin) &&
          pin->m_bitNumber == static_cast<std::int32_t>(m_bitNumber)) {
        found = pin;
        model = pin->m_modelPinName;
        symbol = pin->m_symbolPinName;
        break;
      }
    }
    // This search runs only after the first has tried every slot, so an exact match of symbol pin
    // and bit wins over a model pin of the same name. A pin found here stores its model pin name
    // in both maps.
    if (!found) {
      for (const skemora::CElementInList* e : m_pPart->partPins.Slots()) {
        const auto* pin = static_cast<const skemora::CPartPin*>(e);
        if (pin && platform::IEquals(pin->m_modelPinName, m_symbolPin)) {
          found = pin;
          model = symbol = pin->m_modelPinName;
          break;
        }
      }
    }
  }
  if (!found) {
    platform::Alert(kMatchSymbolPinNotFound);
    return;
  }

  // The CADSTAR pin: a used pin number; no package pin chosen yet names none.
  unsigned n = 0;
  if (m_cadstarPin.empty() || platform::IEquals(m_cadstarPin, "_empty_") ||
      !ReadWholeNumber(m_cadstarPin, 65535, n) || n >= part.m_pinUsed.size() || !part.m_pinUsed[n]) {
    platform::Alert(kMatchPackagePinNotFound);
    return;
  }

  // A model pin serves one CADSTAR pin, this one included. A part pin without model pin
  // takes none.
  if (!model.empty()) {
    bool taken = false;
    // The loop does not skip n, so adding the same connection twice is refused until it is
    // removed. It also runs to the end, giving one alert for each pin that holds the model pin.
    for (std::size_t k = 0; k < part.m_pinUsed.size(); ++k) {
      if (!part.m_pinUsed[k] || !platform::IEquals(EntryAt(part.m_modelPinMap, k), model)) continue;
      platform::Alert(kMatchModelPinTaken);
      taken = true;
    }
    if (taken) return;
  }

  PutAt(part.m_modelPinMap, n, model);
  PutAt(part.m_symbolPinMap, n, symbol);
  // m_templatePins starts at pin 1, so pin n is kept at n - 1: pin 4 goes to entry 3. The test for
  // n > 0 keeps pin 0 from wrapping around to a huge index.
  if (!found->m_modelPinName.empty() && n > 0)
    if (const skemora::CBehPin* modelPin = m_pPart->FindModelPin(found->m_modelPinName))
      PutAt(part.m_templatePins, n - 1, static_cast<std::uint16_t>(modelPin->ordinal));

  FillPackagePins();
  FillPartPins();
  FillConnections();
  const int rows = connections_->count();
  // Moves on to the next connection so that pins can be matched one after another, and wraps at
  // the end. With 3 rows, 0 goes to 1, 2 goes back to 0, and -1 goes to 0.
  m_connectionIndex = rows == 0 ? -1 : (m_connectionIndex + 1 >= rows || m_connectionIndex < 0 ? 0 : m_connectionIndex + 1);
  UpdateData(true);
  OnSelchangeConnections();
}

// Maps the current row to its pin through connectionPins_ and empties the two name entries. The
// entries are cleared, not erased, because erasing would move the names of all higher pins down by
// one.
void CMatchCadstarPinsDlg::OnRemove() {
  UpdateData(false);
  if (!m_pCadstarPart || m_connectionIndex < 0 || m_connectionIndex >= static_cast<int>(connectionPins_.size())) return;
  CCadstarPart& part = *m_pCadstarPart;
  const auto n = static_cast<std::size_t>(connectionPins_[m_connectionIndex]);
  if (n < part.m_modelPinMap.size()) part.m_modelPinMap[n].clear();
  if (n < part.m_symbolPinMap.size()) part.m_symbolPinMap[n].clear();
  FillPackagePins();
  FillPartPins();
  FillConnections();
  // The pin is still used, so it keeps its row, now showing just the number. Refilling dropped the
  // list's current row, and this call selects it again from m_connectionIndex.
  UpdateData(true);
}

void CMatchCadstarPinsDlg::OnShowUsedPins() {
  // The click has already changed the check box, while the member still holds the old state.
  // Calling UpdateData(false) before this line would load the new state, and the flip would then
  // undo it.
  m_bShowUsedPins = !m_bShowUsedPins;
  FillPartPins();
  FillPackagePins();
}

// Moves all values one way, members to controls or controls to members. Handlers read first,
// change members, then write back; a member changed before the read would be overwritten by its
// control.
bool CMatchCadstarPinsDlg::UpdateData(bool toControls) {
  if (toControls) {
    cadstarPartNameEdit_->setText(MatchText(m_cadstarPartName));
    partNameEdit_->setText(MatchText(m_partName));
    // Replacing the text resets the cursor and scroll position, so it is set only when it differs.
    if (modelTextEdit_->toPlainText().toStdString() != m_modelText) modelTextEdit_->setPlainText(MatchText(m_modelText));
    cadstarPinEdit_->setText(MatchText(m_cadstarPin));
    symbolPinEdit_->setText(MatchText(m_symbolPin));
    bitNumberEdit_->setText(QString::number(m_bitNumber));
    showUsedPins_->setChecked(m_bShowUsedPins);
    // Without the blocker, setting the row would call OnSelchangeConnections, which calls back
    // into this method.
    const QSignalBlocker blocker(connections_);
    connections_->setCurrentRow(m_connectionIndex < connections_->count() ? m_connectionIndex : -1);
    return true;
  }
  m_cadstarPartName = cadstarPartNameEdit_->text().toStdString();
  m_partName = partNameEdit_->text().toStdString();
  m_modelText = modelTextEdit_->toPlainText().toStdString();
  m_cadstarPin = cadstarPinEdit_->text().toStdString();
  m_symbolPin = symbolPinEdit_->text().toStdString();
  m_bShowUsedPins = showUsedPins_->isChecked();
  m_selectedPackagePin = MatchSelectedText(*packagePins_);
  m_selectedPartPin = MatchSelectedText(*partPins_);
  m_connectionIndex = connections_->currentRow();
  unsigned bit = 0;
  // The bit number is read last, so on failure the other members are already up to date and only
  // m_bitNumber keeps its former value.
  if (!ReadWholeNumber(bitNumberEdit_->text().toStdString(), kMatchMaxBitNumber, bit)) {
    platform::Alert(kBitNumberRange);
    return false;
  }
  m_bitNumber = bit;
  return true;
}

}  // namespace kettrin
