/*
 * Assigns package pads to the pins of a part template, in one form for a device with sub-parts and
 * another for a single part. exec() fills the controls; after that a handler's usual path is
 * Read() from controls into fields, a change to the fields or to the working part's pins, a refill
 * of the lists from those pins, and Write() back to the controls. List entries are plain text, so
 * a selected connection is traced to its pin by formatting the pins again and comparing.
 * Connecting, disconnecting and accepting a change alter the working part at once, not on OK. The
 * writing_ flag and signal blockers keep programmatic updates from being taken for user choices.
 */
#include "skemora/CDevicePinsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CAddPinDlg.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/SectionLetters.h"
#include "PinSetupWidgets.h"

namespace skemora {

namespace {

using namespace pin_setup;

// A pad text as the lists show it: "01" ... "09" for pads 1 to 9, else as stored.
std::string ListedPad(const std::string& pad) {
  // Two digits keep text order equal to number order up to 99: "02" sorts before "10", while "2"
  // would sort after it.
  const int n = LeadingNumber(pad);
  return n >= 1 && n <= 9 ? PadText(n) : pad;
}

// Groups "COMMON" (any case) become "COM", empty ones "A", on the pin itself.
void NormaliseGroup(CPartPin& pin) {
  // The change stays in the working part; it is not just for display. The used checks compare keys
  // built from the group, so a pin stored with "common" has to read "COM" before its key is made.
  if (platform::IEquals(pin.m_group, "COMMON")) pin.m_group = "COM";
  if (pin.m_group.empty()) pin.m_group = "A";
}

// Two pad texts name one pad when equal ignoring case or when both read as the same number.
bool SamePad(const std::string& a, const std::string& b) {
  // "7" and "07" are one pad, and so are "a7" and "A7". "7A" and "7" are not: the digits-only test
  // keeps a shared leading number from being enough. Zero does not count as a number here.
  if (platform::IEquals(a, b)) return true;
  const int n = LeadingNumber(a);
  return n > 0 && n == LeadingNumber(b) && a.find_first_not_of("0123456789") == std::string::npos &&
         b.find_first_not_of("0123456789") == std::string::npos;
}

// Takes two grid rows, the label in the given one and the edit below it, so the next group of
// fields in the same column starts at row + 2.
QLineEdit* Field(QWidget* parent, QGridLayout* grid, int row, int column, const char* label,
                 int id, bool readOnly) {
  grid->addWidget(new QLabel(label, parent), row, column);
  QLineEdit* edit = Edit(parent, id, readOnly);
  grid->addWidget(edit, row + 1, column);
  return edit;
}

}  // namespace

// Takes ownership of the working part. Some controls exist in one form only: the active part list,
// device name and part fields belong to the device form, the part name field to the single-part
// form. Code shared by both forms therefore tests those pointers before using them.
CDevicePinsDlg::CDevicePinsDlg(Form form, std::unique_ptr<CPartTemplate> working, QWidget* parent)
    : QDialog(parent), form_(form), working_(std::move(working)) {
  setObjectName(QString::number(IsDevice() ? kDeviceFormId : kSinglePartFormId));
  setWindowTitle("Set up Device Pins");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QGridLayout;
  if (IsDevice()) {
    top->addWidget(new QLabel("Active Part", this), 0, 0);
    activePartList_ = new QComboBox(this);
    activePartList_->setObjectName(QString::number(kActivePartList));
    top->addWidget(activePartList_, 1, 0);
    partsPerPackageEdit_ = Field(this, top, 0, 1, "Parts Per Pkg:", kPartsPerPackageEdit, true);
  } else {
    partNameEdit_ = Field(this, top, 0, 0, "Part Name", kActivePartList, true);
    partsPerPackageEdit_ =
        Field(this, top, 0, 1, "Parts Per Package:", kPartsPerPackageEdit, false);
  }
  packageEdit_ = Field(this, top, 0, 2, "Package:", kPackageEdit, true);
  if (IsDevice()) deviceNameEdit_ = Field(this, top, 0, 3, "Device Name", kDeviceNameEdit, true);
  layout->addLayout(top);

  auto* pictures = new QHBoxLayout;
  // The frames only draw a box and reserve space. The pictures are painted by paintEvent on the
  // dialog itself, at the place these frames take up.
  for (QWidget** frame : {&symbolFrame_, &packageFrame_}) {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::Box);
    f->setMinimumSize(160, 120);
    *frame = f;
  }
  symbolFrame_->setObjectName(QString::number(kSymbolFrame));
  packageFrame_->setObjectName(QString::number(kPackageFrame));
  pictures->addWidget(symbolFrame_);
  pictures->addWidget(packageFrame_);
  layout->addLayout(pictures);

  auto* lists = new QGridLayout;
  symbolPins_ = List(this, kSymbolPinList);
  pads_ = List(this, kPadList);
  lineOrderButton_ = Button(this, kLineOrderButton, "Package Pin / Part Pin");
  connections_ = List(this, kConnectionList);
  auto* connect = Button(this, kConnectButton, "==>");
  auto* disconnect = Button(this, kDisconnectButton, "<==");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(connect);
  buttons->addWidget(disconnect);
  lists->addWidget(symbolPins_, 1, 0);
  lists->addWidget(pads_, 1, 1);
  lists->addLayout(buttons, 1, 2);
  lists->addWidget(lineOrderButton_, 0, 3);
  lists->addWidget(connections_, 1, 3);
  auto* addSpecial = Button(this, kAddSpecialPinButton, "Add Special Pin...");
  showUsedCheck_ = new QCheckBox("Show used pins", this);
  showUsedCheck_->setObjectName(QString::number(kShowUsedCheck));
  lists->addWidget(addSpecial, 2, 3);
  lists->addWidget(showUsedCheck_, 2, 0);
  lists->addWidget(new QLabel("(...) - in use already", this), 2, 1);
  layout->addLayout(lists);

  auto* fields = new QGridLayout;
  groupEdit_ = Field(this, fields, 0, 0, "Group", kGroupEdit, true);
  symbolPinNameEdit_ = Field(this, fields, 0, 1, "Symbol Pin Name", kSymbolPinNameEdit, true);
  if (IsDevice()) partEdit_ = Field(this, fields, 0, 2, "Part", kPartEdit, true);
  packagePinEdit_ = Field(this, fields, 0, 3, "Package Pin #", kPackagePinEdit, true);
  devicePinNameEdit_ = Field(this, fields, 0, 4, "Device Pin Name", kDevicePinNameEdit, false);
  auto* accept = Button(this, kAcceptChangeButton, "Accept Change");
  fields->addWidget(accept, 1, 5);
  auto* note = new QLabel(
      "Part pin name is optional- if not specified, then [symbol pin].group is used", this);
  fields->addWidget(note, 2, 0, 1, 6);
  layout->addLayout(fields);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setText("OK");
  box->button(QDialogButtonBox::Ok)->setDefault(true);
  box->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(box);

  // The fields are read once more so that they hold what the controls show at the moment of OK.
  // The pins need no such step, since they were changed in the working part as the user went
  // along.
  QObject::connect(box, &QDialogButtonBox::accepted, this, [this] {
    Read();
    QDialog::accept();
  });
  QObject::connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // currentRowChanged also fires when code clears a list or moves its current row, not just on a
  // click. That is why the fill methods block signals around their work.
  QObject::connect(pads_, &QListWidget::currentRowChanged, this, [this] { OnSelChangePads(); });
  QObject::connect(symbolPins_, &QListWidget::currentRowChanged, this,
                   [this] { OnSelChangeSymbolPins(); });
  QObject::connect(connections_, &QListWidget::currentRowChanged, this,
                   [this] { OnSelChangeConnections(); });
  QObject::connect(connect, &QPushButton::clicked, this, [this] { OnConnect(); });
  QObject::connect(disconnect, &QPushButton::clicked, this, [this] { OnDisconnect(); });
  QObject::connect(accept, &QPushButton::clicked, this, [this] { OnAcceptChange(); });
  if (activePartList_)
    QObject::connect(activePartList_, &QComboBox::activated, this,
                     [this] { OnSelChangeActivePart(); });
  QObject::connect(partsPerPackageEdit_, &QLineEdit::textEdited, this,
                   [this] { OnChangePartsPerPackage(); });
  QObject::connect(addSpecial, &QPushButton::clicked, this, [this] { OnAddSpecialPin(); });
  QObject::connect(lineOrderButton_, &QPushButton::clicked, this, [this] { OnToggleLineOrder(); });
  QObject::connect(showUsedCheck_, &QCheckBox::clicked, this, [this] { OnShowUsedPins(); });
}

CDevicePinsDlg::~CDevicePinsDlg() = default;

void CDevicePinsDlg::Read() {
  // Overwrites every field that has a control, so a handler must call this before it computes new
  // values; a value computed earlier and not yet written back would be lost.
  symbolPinName_ = S(symbolPinNameEdit_->text());
  padText_ = S(packagePinEdit_->text());
  selectedConnection_ = connections_->currentRow();
  group_ = S(groupEdit_->text());
  // The sections field takes only an unsigned whole number; anything else keeps the value.
  bool ok = false;
  const uint sections = partsPerPackageEdit_->text().trimmed().toUInt(&ok);
  // "2" is taken, while an empty text, "-2" or "1.5" leaves the old count. The upper limit also
  // bounds the section loop in FillSymbolPinList, which runs once per section. Zero is accepted
  // and gives no sections.
  if (ok && sections <= 100000) partsPerPackage_ = static_cast<int>(sections);
  selectedSymbolLine_ = SelectedText(symbolPins_);
  selectedPadLine_ = SelectedText(pads_);
  showUsed_ = showUsedCheck_->isChecked();
  devicePinName_ = S(devicePinNameEdit_->text());
  if (activePartList_) activePartName_ = S(activePartList_->currentText());
}

void CDevicePinsDlg::Write() {
  // Handlers for selection changes return at once while this is set, so they cannot read
  // half-written controls back into the fields. The blockers below stop the lists' own signals as
  // well.
  writing_ = true;
  const QSignalBlocker b1(symbolPins_), b2(pads_), b3(connections_);
  packageEdit_->setText(Q(packageName_));
  symbolPinNameEdit_->setText(Q(symbolPinName_));
  packagePinEdit_->setText(Q(padText_));
  // After a refill the remembered row may lie past the end: row 5 in a list that now has 4 entries
  // becomes -1, no selection.
  connections_->setCurrentRow(selectedConnection_ < connections_->count() ? selectedConnection_
                                                                          : -1);
  groupEdit_->setText(Q(group_));
  partsPerPackageEdit_->setText(QString::number(partsPerPackage_));
  if (!selectedSymbolLine_.empty()) SelectPrefix(symbolPins_, selectedSymbolLine_);
  if (!selectedPadLine_.empty()) SelectPrefix(pads_, selectedPadLine_);
  showUsedCheck_->setChecked(showUsed_);
  devicePinNameEdit_->setText(Q(devicePinName_));
  if (deviceNameEdit_) deviceNameEdit_->setText(Q(deviceName_));
  if (partEdit_) partEdit_->setText(Q(partName_));
  if (partNameEdit_) partNameEdit_->setText(Q(activePartName_));
  if (activePartList_) {
    const QSignalBlocker b4(activePartList_);
    // MatchFixedString ignores case, in line with the case-blind comparison of device names in
    // OnSelChangeActivePart. A name not in the list gives -1 and clears the selection.
    activePartList_->setCurrentIndex(
        activePartList_->findText(Q(activePartName_), Qt::MatchFixedString));
  }
  writing_ = false;
}

void CDevicePinsDlg::OnInitDialog() {
  // The working part itself is the first active part; its sub-parts can replace it later through
  // the active part list.
  activePart_ = working_.get();
  showUsed_ = false;
  lineOrder_ = 0;
  if (IsDevice()) {
    // Pins without a pad are dropped from the device form's part.
    if (working_->GetPackage())
      for (int i = working_->partPins.GetSize() - 1; i >= 0; --i) {
        CPartPin* pin = working_->partPins.GetElement(i);
        if (pin && pin->m_packagePins.empty()) {
          working_->partPins.RemoveAt(i);
          pin->Release();
        }
      }
    FillPadList();
    FillConnectionList();
    FillSymbolPinList();
    {
      const QSignalBlocker block(activePartList_);
      activePartList_->clear();
      activePartList_->addItem(Q(working_->GetDeviceName()));
      for (const auto& sub : working_->subParts)
        if (sub) activePartList_->addItem(Q(sub->GetDeviceName()));
    }
    activePartName_ = deviceName_ = working_->GetDeviceName();
  } else {
    FillPadList();
    FillConnectionList();
    FillSymbolPinList();
    activePartName_ = working_->GetDeviceName();
  }
  if (const auto* package = dynamic_cast<const CPackage*>(working_->GetPackage()))
    packageName_ = package->GetName();
  {
    const QSignalBlocker b1(pads_), b2(symbolPins_);
    if (pads_->count() > 0) pads_->setCurrentRow(0);
    if (symbolPins_->count() > 0) symbolPins_->setCurrentRow(0);
  }
  // The rows were set with signals blocked, so no handler has copied the selection into the
  // fields. Write() uses these two lines to select entries, hence they are read here first.
  selectedPadLine_ = SelectedText(pads_);
  selectedSymbolLine_ = SelectedText(symbolPins_);
  Write();
  // The fields follow the selections shown, so the first symbol pin connects without a click.
  OnSelChangeSymbolPins();
  OnSelChangePads();
  if (IsDevice()) OnSelChangeConnections();
}

// An unnamed pin A of group C on pad 7 gives "07", a tab and "C.A" in the device form, but "07", a
// tab and "A" in the single-part form. Line order 1 swaps the two columns. GetSelectedConnection
// compares against this exact text, so any change of format affects both the list and the lookup.
std::string CDevicePinsDlg::FormatConnection(const CPartPin& pin) const {
  const std::string pad = ListedPad(pin.m_packagePins);
  std::string name = pin.m_name;
  if (name.empty())
    name = IsDevice() ? pin.m_group + "." + pin.m_symbolPinName : pin.m_symbolPinName;
  return lineOrder_ == 0 ? pad + "\t" + name : name + "\t" + pad;
}

// Finds the pin by comparing text, ignoring case, and returns the first match. An entry that
// matches no pin gives null, which is how OnSelChangeConnections recognises a free pad. The list
// must have been filled with the current line order and pin names for the match to work.
CPartPin* CDevicePinsDlg::GetSelectedConnection() const {
  const QListWidgetItem* item = connections_->currentItem();
  if (!item) return nullptr;
  const std::string entry = S(item->text());
  for (int i = 0; i < working_->partPins.GetSize(); ++i) {
    CPartPin* pin = working_->partPins.GetElement(i);
    if (pin && platform::IEquals(FormatConnection(*pin), entry)) return pin;
  }
  return nullptr;
}

void CDevicePinsDlg::FillPadList() {
  const QSignalBlocker block(pads_);
  pads_->clear();
  // With pad 7 taken, the list shows "(07)" when used pins are shown and skips the pad otherwise.
  // The comparison is with the plain number "7", the form in which Connect and ConnectInDevice
  // store a pad.
  for (int k = 1; k <= padCount_; ++k) {
    const std::string plain = std::to_string(k);
    bool used = false;
    for (int i = 0; i < working_->partPins.GetSize() && !used; ++i) {
      const CPartPin* pin = working_->partPins.GetElement(i);
      used = pin && platform::IEquals(pin->m_packagePins, plain);
    }
    if (used && !showUsed_) continue;
    AddSorted(pads_, Q(used ? "(" + PadText(k) + ")" : PadText(k)));
  }
  if (!IsDevice()) pads_->addItem(kNoConnection);
}

void CDevicePinsDlg::FillConnectionList() {
  {
    const QSignalBlocker block(connections_);
    connections_->clear();
    std::set<int> listed;
    int highest = 0;
    // The single-part form without a pad count takes it from the pins; none is beyond it.
    const bool padsKnown = IsDevice() || padCount_ > 0;
    for (int i = 0; i < working_->partPins.GetSize();) {
      CPartPin* pin = working_->partPins.GetElement(i);
      if (!pin) {
        ++i;
        continue;
      }
      const int pad = LeadingNumber(pin->m_packagePins);
      // With 14 pads, a pin on pad 16 is reported and then removed from the working part
      // altogether, not merely left out of the list. The index stays put because the following pin
      // moves into the gap.
      if (padsKnown && pad > padCount_) {
        platform::Alert("Pin name: " + pin->m_name + ", Pad: " + pin->m_packagePins +
                        ".   This pin's pad number is greater than the package's number of "
                        "pads.  This pin-pad relation will be cleared.");
        working_->partPins.RemoveAt(i);
        pin->Release();
        continue;  // the next pin now holds this place
      }
      // Pins without a positive pad number get no line here, though they stay in the working part.
      if (pad > 0) {
        AddSorted(connections_, Q(FormatConnection(*pin)));
        listed.insert(pad);
        highest = std::max(highest, pad);
      }
      ++i;
    }
    if (!IsDevice()) {
      // The free pads are listed too, so a pad can be chosen from the connections.
      if (padCount_ <= 0) padCount_ = highest;
      for (int k = 1; k <= padCount_; ++k)
        if (!listed.count(k)) AddSorted(connections_, Q((lineOrder_ == 1 ? "\t" : "") + PadText(k)));
    }
  }
  // Done after the blocker's scope ends; it restores the selected row, which clearing the list has
  // dropped, and blocks signals for itself.
  Write();
}

// Besides filling the list this tidies the pins: groups are normalised, and an empty name is
// filled in from the symbol pin and group. In the single-part form a symbol pin IN in group A gets
// the name "IN.A". Lists that show pin names therefore depend on this having run.
void CDevicePinsDlg::FillSymbolPinList() {
  const QSignalBlocker block(symbolPins_);
  symbolPins_->clear();
  std::set<std::string> shown;
  // Hidden used entries are dropped before they reach the set. Every other entry appears once,
  // compared without regard to case, even when several sections or parts produce it.
  const auto add = [&](const std::string& entry, const std::string& line, bool used) {
    if (used && !showUsed_) return;
    if (!shown.insert(platform::AsciiUpper(entry)).second) return;
    AddSorted(symbolPins_, Q(line));
  };
  auto& pins = working_->partPins;
  if (!IsDevice()) {
    for (int s = 0; s < partsPerPackage_; ++s) {
      const std::string letters = SectionIndexToLetter(s);
      for (int t = 0; t < working_->templatePins.GetSize(); ++t) {
        const CMiniPartPin* tp = working_->templatePins.GetElement(t);
        if (!tp || tp->m_active == 0) continue;
        std::string candidate;
        bool used = false;
        for (int i = 0; i < pins.GetSize() && !used; ++i) {
          CPartPin* pin = pins.GetElement(i);
          if (!pin) continue;
          NormaliseGroup(*pin);
          const std::string key = pin->m_symbolPinName + "." + pin->m_group;
          if (!pin->m_symbolPinName.empty() && pin->m_name.empty()) pin->m_name = key;
          // A connection in group COM serves all sections, so the candidate leaves the section
          // letter out. Each section then yields the same "(VCC.COM)" for a symbol pin VCC, and
          // the set above reduces these to one line.
          candidate = platform::IEquals(pin->m_group, "COM") ? tp->m_symbolPinName + ".COM"
                                                             : tp->m_symbolPinName + "." + letters;
          used = platform::IEquals(candidate, key);
        }
        const std::string entry = used ? "(" + candidate + ")" : tp->m_symbolPinName + "." + letters;
        add(entry, entry, used);
      }
    }
    symbolPins_->addItem(kNoConnection);
    return;
  }
  if (!activePart_) return;
  // Keys carry the group only when the device has more than one section; with a single one the
  // symbol pin name is enough to identify a pin.
  const bool several = working_->CountSections() > 1;
  std::map<std::string, CPartPin*> index;  // by upper-cased key; a later pin wins
  for (int i = 0; i < pins.GetSize(); ++i) {
    CPartPin* pin = pins.GetElement(i);
    if (!pin) continue;
    NormaliseGroup(*pin);
    std::string key = pin->m_name;
    if (!pin->m_symbolPinName.empty()) {
      key = several ? pin->m_group + "." + pin->m_symbolPinName : pin->m_symbolPinName;
      if (pin->m_name.empty()) pin->m_name = key;
    }
    index[platform::AsciiUpper(key)] = pin;
  }
  std::vector<CPartTemplate*> parts{working_.get()};
  for (const auto& sub : working_->subParts)
    if (sub) parts.push_back(sub.get());
  int section = 0;
  // The section index runs on across parts. With two sections in the working part and one in the
  // first sub-part, the sub-part gets index 2, not 0, so the order of the parts decides the
  // letters.
  for (CPartTemplate* part : parts)
    for (int s = 0; s < part->partsPerPackage; ++s, ++section) {
      const std::string letters = SectionIndexToLetter(section);
      for (int t = 0; t < part->templatePins.GetSize(); ++t) {
        const CMiniPartPin* tp = part->templatePins.GetElement(t);
        if (!tp || tp->m_symbolPinName.empty()) continue;
        // A template pin counts as used when any of these spellings is the key of a connected pin:
        // group and symbol pin, the pin's own name, or group and name. The first hit is also the
        // text shown in parentheses. Shared pins are looked up under COM as well.
        std::vector<std::string> keys{
            several ? letters + "." + tp->m_symbolPinName : tp->m_symbolPinName, tp->m_name,
            letters + "." + tp->m_name};
        if (tp->m_isShared) {
          keys.push_back("COM." + tp->m_symbolPinName);
          keys.push_back("COM." + tp->m_name);
        }
        std::string found;
        for (const std::string& key : keys)
          if (index.count(platform::AsciiUpper(key))) {
            found = key;
            break;
          }
        const bool used = !found.empty();
        const std::string entry = used           ? "(" + found + ")"
                                  : tp->m_isShared ? "COM." + tp->m_symbolPinName
                                                   : letters + "." + tp->m_symbolPinName;
        // A sub-part's entry carries its device name after a tab. Duplicates are judged on the
        // entry without that name, so a shared pin of two parts appears under the part listed
        // first.
        add(entry, part == working_.get() ? entry : entry + "\t" + part->GetDeviceName(), used);
      }
    }
}

void CDevicePinsDlg::OnSelChangePads() {
  if (writing_) return;
  Read();
  padText_ = Unparenthesised(selectedPadLine_);
  // An empty pad makes a later connect stop with its message that the package pin needs a value.
  if (platform::IEquals(padText_, kNoConnection)) padText_.clear();
  Write();
}

void CDevicePinsDlg::OnToggleLineOrder() {
  lineOrder_ = lineOrder_ == 1 ? 0 : 1;
  FillConnectionList();
  lineOrderButton_->setText(lineOrder_ == 1 ? "Symbol Pin / Package Pin"
                                            : "Package Pin / Symbol Pin");
}

void CDevicePinsDlg::OnShowUsedPins() {
  Read();
  FillSymbolPinList();
  FillPadList();
  Write();
}

// Symbol pins come first because filling them may give a name to an unnamed pin or change its
// group, and the connection lines show both.
void CDevicePinsDlg::RebuildLists() {
  FillSymbolPinList();
  FillPadList();
  FillConnectionList();
}

std::vector<CPartTemplate*> CDevicePinsDlg::Parts() const {
  std::vector<CPartTemplate*> parts{working_.get()};
  for (const auto& sub : working_->subParts)
    if (sub) parts.push_back(sub.get());
  return parts;
}

// An empty name means that no part of the device owns the group.
std::string CDevicePinsDlg::SectionOwnerName(const std::string& group) const {
  const CPartTemplate* owner = working_->FindSection(group);
  return owner ? owner->GetDeviceName() : std::string();
}

void CDevicePinsDlg::OnSelChangeSymbolPins() {
  if (writing_) return;
  if (IsDevice()) {
    SymbolPinChosenInDevice();
    return;
  }
  // The single-part form reads symbol pin first: "(IN.A)" loses its parentheses and splits at the
  // first dot into symbol pin IN and group A. The template pin then proposes a device pin name,
  // and an existing connection, if there is one, supplies the pad and the selected line. A pin
  // without a symbol pin is matched by its name instead.
  Read();
  group_.clear();
  partName_.clear();
  std::string text = selectedSymbolLine_;
  text = Unparenthesised(text.substr(0, text.find('\t')));
  symbolPinName_ = text;
  if (const auto dot = text.find('.'); dot != std::string::npos) {
    symbolPinName_ = text.substr(0, dot);
    group_ = text.substr(dot + 1);
  }
  if (platform::IEquals(symbolPinName_, kNoConnection)) symbolPinName_.clear();
  for (int t = 0; t < working_->templatePins.GetSize(); ++t) {
    const CMiniPartPin* tp = working_->templatePins.GetElement(t);
    if (tp && platform::IEquals(tp->m_symbolPinName, symbolPinName_)) {
      devicePinName_ = tp->m_name;
      break;
    }
  }
  for (int i = 0; i < working_->partPins.GetSize(); ++i) {
    const CPartPin* pin = working_->partPins.GetElement(i);
    if (!pin) continue;
    const bool same = (platform::IEquals(pin->m_symbolPinName, symbolPinName_) &&
                       platform::IEquals(pin->m_group, group_)) ||
                      (pin->m_symbolPinName.empty() && platform::IEquals(pin->m_name, symbolPinName_));
    if (!same) continue;
    // Write, select, then read, in that order: the read replaces the fields with what the controls
    // hold, so the values worked out above must be in the controls first. It also picks up the
    // newly selected connection row.
    Write();
    {
      const QSignalBlocker block(connections_);
      SelectPrefix(connections_, FormatConnection(*pin));
    }
    Read();
    if (pin->m_packagePins.empty()) {
      selectedPadLine_ = kNoConnection;
      padText_.clear();
    } else {
      selectedPadLine_ = "(" + ListedPad(pin->m_packagePins) + ")";
      padText_ = pin->m_packagePins;
    }
    break;
  }
  Write();
}

// Entries read group first ("C.A", "(C.A)\tgate_b" for a sub-part's section).
void CDevicePinsDlg::SymbolPinChosenInDevice() {
  // "(C.A)" followed by a tab and "gate_b" becomes group C and symbol pin A, with the part name
  // taken from the owner of section C rather than from the text after the tab. Without a dot the
  // group and part stay empty.
  Read();
  group_.clear();
  partName_.clear();
  const std::string entry = selectedSymbolLine_;
  std::string text = entry;
  if (const auto tab = text.find('\t'); tab != std::string::npos)
    text = Unparenthesised(text.substr(0, tab)) + text.substr(tab);
  else
    text = Unparenthesised(text);
  symbolPinName_ = text.substr(0, text.find('\t'));
  if (const auto dot = text.find('.'); dot != std::string::npos) {
    group_ = text.substr(0, dot);
    const std::string rest = text.substr(dot + 1);
    const auto tab = rest.find('\t');
    symbolPinName_ = rest.substr(0, tab);
    partName_ = SectionOwnerName(group_);
  }
  if (platform::IEquals(symbolPinName_, kNoConnection)) symbolPinName_.clear();
  const CMiniPartPin* found = nullptr;
  for (const CPartTemplate* part : Parts()) {
    for (int t = 0; t < part->templatePins.GetSize() && !found; ++t) {
      const CMiniPartPin* tp = part->templatePins.GetElement(t);
      if (tp && platform::IEquals(tp->m_symbolPinName, symbolPinName_)) found = tp;
    }
    if (found) break;
  }
  // A known symbol pin proposes "group.pin" as device pin name, which an existing connection below
  // replaces with its own name. When no template pin matches, the old name survives only if the
  // entry was a bare pin name.
  if (found)
    devicePinName_ = group_ + "." + found->m_symbolPinName;
  else if (entry != symbolPinName_)
    devicePinName_.clear();
  for (int i = 0; i < working_->partPins.GetSize(); ++i) {
    const CPartPin* pin = working_->partPins.GetElement(i);
    if (!pin) continue;
    const bool same = (platform::IEquals(pin->m_symbolPinName, symbolPinName_) &&
                       platform::IEquals(pin->m_group, group_)) ||
                      (pin->m_symbolPinName.empty() && platform::IEquals(pin->m_name, symbolPinName_));
    if (!same) continue;
    devicePinName_ = pin->m_name;
    Write();
    {
      const QSignalBlocker block(connections_);
      SelectPrefix(connections_, FormatConnection(*pin));
    }
    Read();
    if (!pin->m_packagePins.empty()) {
      selectedPadLine_ = "(" + ListedPad(pin->m_packagePins) + ")";
      padText_ = pin->m_packagePins;
    }
    break;
  }
  Write();
}

// The reverse of choosing a symbol pin: the connection's pin fills the fields, and the matching
// entries of the other two lists are named in their used form, in parentheses. Without a selected
// row nothing changes.
void CDevicePinsDlg::OnSelChangeConnections() {
  if (writing_) return;
  Read();
  if (selectedConnection_ < 0) return;
  if (const CPartPin* pin = GetSelectedConnection()) {
    symbolPinName_ = pin->m_symbolPinName;
    if (symbolPinName_.empty())
      selectedSymbolLine_ = kNoConnection;
    else if (IsDevice())
      selectedSymbolLine_ = "(" + pin->m_group + "." + symbolPinName_ + ")";
    else
      selectedSymbolLine_ = "(" + symbolPinName_ + "." + pin->m_group + ")";
    group_ = pin->m_group;
    if (IsDevice()) partName_ = SectionOwnerName(group_);
    padText_ = pin->m_packagePins;
    devicePinName_ = pin->m_name;
    if (padText_.empty()) {
      if (!IsDevice()) selectedPadLine_ = kNoConnection;
    } else {
      padText_ = ListedPad(padText_);
      selectedPadLine_ = "(" + padText_ + ")";
    }
  } else {
    // An entry of a free pad: the pad column, whichever side it stands on.
    std::string entry = SelectedText(connections_);
    if (const auto tab = entry.find('\t'); tab != std::string::npos)
      entry = lineOrder_ == 1 ? entry.substr(tab + 1) : entry.substr(0, tab);
    if (!IsDevice()) selectedSymbolLine_ = kNoConnection;
    selectedPadLine_ = padText_ = PadText(LeadingNumber(entry));
  }
  Write();
}

void CDevicePinsDlg::OnSelChangeActivePart() {
  if (writing_ || !IsDevice()) return;
  Read();
  // The working part, then every sub-part of the name: the last of them wins.
  if (platform::IEquals(working_->GetDeviceName(), activePartName_)) activePart_ = working_.get();
  for (const auto& sub : working_->subParts)
    if (sub && platform::IEquals(sub->GetDeviceName(), activePartName_)) activePart_ = sub.get();
  // The count shown follows the part chosen, and update() asks for a repaint because the symbol
  // picture belongs to the active part.
  if (activePart_) partsPerPackage_ = activePart_->partsPerPackage;
  update();
  Write();
}

void CDevicePinsDlg::OnChangePartsPerPackage() {
  if (writing_) return;
  Read();
  if (IsDevice() && activePart_) activePart_->partsPerPackage = partsPerPackage_;
  // No Write() here: it would put the last valid count back into the field while the user is still
  // typing, for instance just after the old digit was deleted.
  FillSymbolPinList();
}

int CDevicePinsDlg::PartsPerPackage() const {
  // The single-part form answers from the field the user edits; the device form answers with the
  // working part's own count, whichever part is active.
  return IsDevice() ? working_->partsPerPackage : partsPerPackage_;
}

void CDevicePinsDlg::OnConnect() { Connect(); }

bool CDevicePinsDlg::Connect() {
  if (IsDevice()) return ConnectInDevice();
  Read();
  const CMiniPartPin* tp = nullptr;
  if (!symbolPinName_.empty()) {
    for (int t = 0; t < working_->templatePins.GetSize() && !tp; ++t) {
      const CMiniPartPin* candidate = working_->templatePins.GetElement(t);
      if (candidate && platform::IEquals(candidate->m_symbolPinName, symbolPinName_))
        tp = candidate;
    }
    if (!tp) {
      platform::Alert("Part pin not found.  Can't create this connection.");
      return false;
    }
  }
  // "No connection" as symbol pin gets this far with no template pin. The pad is still checked,
  // but nothing is made and the result is false.
  if (padText_.empty()) {
    platform::Alert("Package pin must have a value.");
    return false;
  }
  const int n = LeadingNumber(padText_);
  if (n < 1 || n > padCount_) {
    platform::Alert("Package pin not found.  Can't create this connection.");
    return false;
  }
  bool refused = false;
  if (tp)
    for (int i = 0; i < working_->partPins.GetSize() && !refused; ++i) {
      const CPartPin* pin = working_->partPins.GetElement(i);
      if (!pin) continue;
      const bool samePad = SamePad(pin->m_packagePins, padText_);
      // Pins are compared by symbol pin and group. The same pair on the same pad is refused, the
      // same pair on another pad only draws a warning, and another pair on the same pad is
      // refused. The device pin name is checked only while nothing has been refused, so one clash
      // does not raise two messages.
      if (platform::IEquals(pin->m_symbolPinName, tp->m_symbolPinName) &&
          platform::IEquals(pin->m_group, group_)) {
        if (samePad) {
          platform::Alert(
              "Can't have two part pins with the same symbol pin, group, and package pin name.");
          refused = true;
        } else {
          platform::Alert(
              "Two part pins with the same symbol pin and group.  This is allowed, but uncommon.  "
              "Please check your specifications.");
        }
      } else if (samePad) {
        platform::Alert(
            "Two distinct part pins with the same package pin name.  This is not allowed.  "
            "Please check your specifications.");
        refused = true;
      }
      if (!refused && !pin->m_name.empty() && platform::IEquals(pin->m_name, devicePinName_)) {
        platform::Alert("Two part pins with the same device pin name.  This is not allowed.");
        refused = true;
      }
    }
  const bool made = tp && !refused;
  if (made) {
    auto* pin = new CPartPin(*tp, group_);
    pin->m_name = devicePinName_;
    pin->m_group = group_;
    // Stored as the plain number, so "07" from the list becomes "7", which is what FillPadList
    // looks for. After Add the pin's reference stays with the array until the pin is taken out and
    // released.
    pin->m_packagePins = std::to_string(n);
    working_->partPins.Add(pin);
  }
  RebuildLists();
  return made;
}

// The template pin comes from the part named in "Part"; a pin of that symbol pin and group
// without a pad is reused; the new pin joins the working part's pins, also for a sub-part's.
bool CDevicePinsDlg::ConnectInDevice() {
  Read();
  const CMiniPartPin* tp = nullptr;
  if (!symbolPinName_.empty()) {
    CPartTemplate* target = nullptr;
    // Several parts of a device may have symbol pins of the same name, so the search is limited to
    // the first part with the name shown in the part field. If no part has it, the connection is
    // refused as not found.
    for (CPartTemplate* part : Parts())
      if (platform::IEquals(part->GetDeviceName(), partName_)) {
        target = part;
        break;
      }
    for (int t = 0; target && t < target->templatePins.GetSize() && !tp; ++t) {
      const CMiniPartPin* candidate = target->templatePins.GetElement(t);
      if (candidate && platform::IEquals(candidate->m_symbolPinName, symbolPinName_))
        tp = candidate;
    }
    if (!tp) {
      platform::Alert("Part pin not found.  Can't create this connection.");
      return false;
    }
  }
  if (padText_.empty()) {
    platform::Alert("Package pin must have a value.");
    return false;
  }
  const int n = LeadingNumber(padText_);
  if (n < 1 || n > padCount_) {
    platform::Alert("Package pin not found.  Can't create this connection.");
    return false;
  }
  bool refused = false;
  CPartPin* reused = nullptr;
  for (int i = 0; i < working_->partPins.GetSize() && !refused && !reused; ++i) {
    CPartPin* pin = working_->partPins.GetElement(i);
    if (!pin) continue;
    const bool samePad = SamePad(pin->m_packagePins, padText_);
    if (tp && platform::IEquals(pin->m_symbolPinName, tp->m_symbolPinName) &&
        platform::IEquals(pin->m_group, group_)) {
      if (pin->m_packagePins.empty()) {
        reused = pin;
        break;
      }
      if (samePad) {
        platform::Alert(
            "Can't have two part pins with the same symbol pin, group, and package pin name.");
        refused = true;
      } else {
        platform::Alert(
            "Two part pins with the same symbol pin and group.  This is allowed, but uncommon.  "
            "Please check your specifications.");
      }
    } else if (samePad) {
      platform::Alert(
          "Two distinct part pins with the same package pin name.  This is not allowed.  "
          "Please check your specifications.");
      refused = true;
    }
    // Pins without a pad are left out of the name check, since they are not connected yet and may
    // be waiting to be reused.
    if (!refused && !pin->m_name.empty() && !pin->m_packagePins.empty() &&
        platform::IEquals(pin->m_name, devicePinName_)) {
      platform::Alert("Two part pins with the same device pin name.  This is not allowed.");
      refused = true;
    }
  }
  CPartPin* pin = nullptr;
  if (tp && !refused) {
    pin = reused;
    if (!pin) {
      pin = new CPartPin(*tp, group_);
      working_->partPins.Add(pin);
    }
    pin->m_name = devicePinName_;
    pin->m_group = group_;
    pin->m_packagePins = std::to_string(n);
  }
  RebuildLists();
  return pin != nullptr;
}

void CDevicePinsDlg::OnDisconnect() {
  Read();
  group_.clear();
  CPartPin* pin = GetSelectedConnection();
  if (!pin) return;
  // The array is searched for the same pointer, not for equal text, so exactly the selected pin
  // goes. Its reference is released after it has left the array.
  for (int i = 0; i < working_->partPins.GetSize(); ++i)
    if (working_->partPins.GetElement(i) == pin) {
      working_->partPins.RemoveAt(i);
      pin->Release();
      break;
    }
  FillConnectionList();
  FillSymbolPinList();
  FillPadList();
  // The device form then runs the selection handlers again, so that its fields describe the rows
  // now selected instead of the pin just removed.
  if (IsDevice()) {
    OnSelChangeSymbolPins();
    OnSelChangePads();
    OnSelChangeConnections();
  }
  Write();
}

void CDevicePinsDlg::OnAcceptChange() {
  Read();
  CPartPin* pin = GetSelectedConnection();
  if (!pin) return;
  int at = 0;
  while (at < working_->partPins.GetSize() && working_->partPins.GetElement(at) != pin) ++at;
  // The old pin must be out of the array while connecting, or it would clash with its own
  // replacement: changing only the name of a pin on pad 7 would be refused for using the same
  // symbol pin, group and pad. Its reference is held until the outcome is known.
  working_->partPins.RemoveAt(at);
  // A refused or empty connection (a mistyped pad, a special pin) keeps the old one in place.
  if (Connect()) {
    pin->Release();
    return;
  }
  // The pin returns to its former index, so a failed change leaves the order as it was. The lists
  // are built again because the attempt may have refreshed them while the pin was out.
  working_->partPins.InsertAt(at, pin);
  RebuildLists();
}

void CDevicePinsDlg::OnAddSpecialPin() {
  CAddPinDlg add(CAddPinDlg::LibraryForm{}, this);
  if (add.exec() != QDialog::Accepted) return;
  const std::string name = add.PinName();
  const std::string pad = add.PackagePin();
  // An empty pad skips the range check; one that is given must lie between 1 and the pad count, or
  // nothing is added.
  if (!pad.empty()) {
    const int n = LeadingNumber(pad);
    if (n < 1 || n > padCount_) {
      platform::Alert("Package pin not found.  Can't create this connection.");
      return;
    }
  }
  bool refused = false;
  for (int i = 0; i < working_->partPins.GetSize(); ++i) {
    const CPartPin* pin = working_->partPins.GetElement(i);
    if (!pin) continue;
    const bool samePad = SamePad(pin->m_packagePins, pad);
    // Special pins have no symbol pin, so they are compared by name. Equal names on different pads
    // only draw a warning, which allows a supply pin to appear on several pads; a pad already
    // taken is refused.
    if (platform::IEquals(pin->m_name, name)) {
      if (samePad) {
        platform::Alert("Can't have two device pins with the same name and package pin name.");
        refused = true;
      } else {
        platform::Alert(
            "Two device pins with the same pin name and different package pins.  This is "
            "allowed, but uncommon.  Please check your specifications.");
      }
    } else if (samePad) {
      platform::Alert(
          "Two device pins with the same package pin name but different symbol pins.  This is "
          "not allowed.");
      refused = true;
    }
  }
  if (!refused) {
    auto* pin = new CPartPin;
    pin->m_name = name;
    pin->m_group = add.Group();
    pin->m_type = add.PinType();  // the display name as chosen
    pin->m_packagePins = pad;
    working_->partPins.Add(pin);
  }
  RebuildLists();
}

void CDevicePinsDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // Each picture fits its frame, 5 pixels in; the device form keeps it inside.
  const auto draw = [&](const CSymbolTemplate& symbol, const QWidget* frame) {
    // Frame geometry is in the dialog's coordinates, which the painter uses too. A frame of 160 by
    // 120 leaves 150 by 110 for the picture.
    const QRect area = frame->geometry().adjusted(5, 5, -5, -5);
    if (IsDevice()) painter.setClipRect(area);
    symbol.Draw(painter, area);
    if (IsDevice()) painter.setClipping(false);
  };
  const CPartTemplate* shown = IsDevice() ? activePart_ : working_.get();
  if (shown && shown->GetSymbol()) draw(*shown->GetSymbol(), symbolFrame_);
  const auto* package = dynamic_cast<const CPackage*>(working_->GetPackage());
  if (!packagePictureLooked_ && package && !package->m_symbolName.empty()) {
    // Looked up once: a symbol the database lacks is not asked for at every paint.
    packagePictureLooked_ = true;
    auto picture = std::make_unique<CSymbolTemplate>();
    // The picture is kept only when it could be restored; otherwise the pointer stays null and the
    // package frame remains empty.
    if (picture->Restore(package->m_symbolName)) packagePicture_ = std::move(picture);
  }
  if (packagePicture_) draw(*packagePicture_, packageFrame_);
}

int CDevicePinsDlg::exec() {
  // The controls are filled here and not in the constructor, so the dialog has to be run through
  // exec(). Each run starts again from the working part's current pins.
  OnInitDialog();
  return QDialog::exec();
}

}  // namespace skemora
