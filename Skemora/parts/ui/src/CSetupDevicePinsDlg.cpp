/*
 * Edits which symbol pin of a part package is wired to which package pad, working directly on the
 * pins of working_. The handlers mostly follow one pattern: Read() copies the widgets into fields,
 * the handler changes fields or pins, and Write() puts the fields back with signals held off. The
 * Fill methods rebuild the three lists from the pins, and the list texts serve as keys: a selected
 * line is parsed, or formatted again, to find its pin. Changing the pin set replaces the pin
 * objects, so pins are looked up afresh after each change.
 */
#include "skemora/CSetupDevicePinsDlg.h"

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
#include <memory>
#include <set>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CAddPinDlg.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartsContext.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSymbol.h"
#include "skemora/SectionLetters.h"
#include "PinSetupWidgets.h"

namespace skemora {

namespace {

using namespace pin_setup;

using PinIndex = std::map<std::string, CPackagePin*>;

}  // namespace

// Builds and wires the widgets but fills in no data; that happens in OnInitDialog(), which exec()
// calls. The doc pointer is kept for the parts that DefinitionPart() creates.
CSetupDevicePinsDlg::CSetupDevicePinsDlg(CPartPackage& working, CCktDoc* doc, QWidget* parent)
    : QDialog(parent), working_(working), doc_(doc) {
  setWindowTitle("Set up Device Pins");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QGridLayout();
  top->addWidget(new QLabel("Active Part", this), 0, 0);
  activePartList_ = new QComboBox(this);
  activePartList_->setObjectName(QString::number(kActivePartList));
  top->addWidget(activePartList_, 0, 1);
  top->addWidget(new QLabel("Parts Per Pkg:", this), 0, 2);
  partsPerPackageEdit_ = Edit(this, kPartsPerPackageEdit, true);
  top->addWidget(partsPerPackageEdit_, 0, 3);
  top->addWidget(new QLabel("Package:", this), 1, 0);
  packageEdit_ = Edit(this, kPackageEdit, true);
  top->addWidget(packageEdit_, 1, 1);
  top->addWidget(new QLabel("Device Name", this), 1, 2);
  deviceNameEdit_ = Edit(this, kDeviceNameEdit, true);
  top->addWidget(deviceNameEdit_, 1, 3);
  layout->addLayout(top);

  auto* pictures = new QHBoxLayout();
  // The frames are plain boxes; paintEvent() draws the pictures into their geometry. They are
  // direct children of the dialog so that this geometry is in the dialog's own coordinates.
  for (QWidget** frame : {&symbolFrame_, &packageFrame_}) {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::Box);
    f->setMinimumSize(180, 120);
    pictures->addWidget(f);
    *frame = f;
  }
  symbolFrame_->setObjectName(QString::number(kSymbolFrame));
  packageFrame_->setObjectName(QString::number(kPackageFrame));
  layout->addLayout(pictures);

  auto* lists = new QGridLayout();
  lists->addWidget(new QLabel("Symbol Pins", this), 0, 0);
  lists->addWidget(new QLabel("Package Pins", this), 0, 2);
  lists->addWidget(new QLabel("Connections", this), 0, 4);
  symbolPins_ = List(this, kSymbolPinList);
  pads_ = List(this, kPadList);
  connections_ = List(this, kConnectionList);
  lists->addWidget(symbolPins_, 1, 0);
  lists->addWidget(pads_, 1, 2);
  lists->addWidget(connections_, 1, 4);
  auto* arrows = new QVBoxLayout();
  auto* connect = Button(this, kConnectButton, "==>");
  auto* disconnect = Button(this, kDisconnectButton, "<==");
  arrows->addStretch();
  arrows->addWidget(connect);
  arrows->addWidget(disconnect);
  arrows->addStretch();
  lists->addLayout(arrows, 1, 3);
  lists->addWidget(new QLabel("(...) - already matched", this), 2, 0);
  showMatched_ = new QCheckBox("Show Matched Pins", this);
  showMatched_->setObjectName(QString::number(kShowMatchedCheck));
  lists->addWidget(showMatched_, 3, 0);
  showAllPotential_ = new QCheckBox("Show all potential part pins", this);
  showAllPotential_->setObjectName(QString::number(kShowAllPotentialCheck));
  lists->addWidget(showAllPotential_, 4, 0);
  lineOrderButton_ = Button(this, kLineOrderButton, "Package Pin / Part Pin");
  lists->addWidget(lineOrderButton_, 2, 4);
  auto* addSpecial = Button(this, kAddSpecialPinButton, "Add Special Pin...");
  lists->addWidget(addSpecial, 3, 4);
  layout->addLayout(lists);

  auto* fields = new QGridLayout();
  fields->addWidget(new QLabel("Group", this), 0, 0);
  groupEdit_ = Edit(this, kGroupEdit, true);
  fields->addWidget(groupEdit_, 1, 0);
  fields->addWidget(new QLabel("Symbol Pin Name", this), 0, 1);
  symbolPinNameEdit_ = Edit(this, kSymbolPinNameEdit, true);
  fields->addWidget(symbolPinNameEdit_, 1, 1);
  fields->addWidget(new QLabel("Part", this), 0, 2);
  partEdit_ = Edit(this, kPartEdit, true);
  fields->addWidget(partEdit_, 1, 2);
  fields->addWidget(new QLabel("Package Pin #", this), 0, 3);
  packagePinEdit_ = Edit(this, kPackagePinEdit, true);
  fields->addWidget(packagePinEdit_, 1, 3);
  fields->addWidget(new QLabel("Device Pin Name", this), 0, 4);
  devicePinNameEdit_ = Edit(this, kDevicePinNameEdit, false);
  fields->addWidget(devicePinNameEdit_, 1, 4);
  auto* accept = Button(this, kAcceptChangeButton, "Accept Change");
  fields->addWidget(accept, 1, 5);
  auto* note = new QLabel(
      "The device pin name is optional: left empty, it is made from the group and the symbol "
      "pin.",
      this);
  note->setWordWrap(true);
  fields->addWidget(note, 2, 0, 1, 6);
  layout->addLayout(fields);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons);

  QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QObject::connect(activePartList_, &QComboBox::currentIndexChanged, this,
                   [this] { OnSelChangeActivePart(); });
  // Write() sets this text too. The writing_ test keeps the handler out at that moment, because
  // its Read() would fetch widgets that are not yet updated.
  QObject::connect(partsPerPackageEdit_, &QLineEdit::textChanged, this, [this] {
    if (!writing_) OnChangePartsPerPackage();
  });
  QObject::connect(symbolPins_, &QListWidget::currentRowChanged, this,
                   [this] { OnSelChangeSymbolPins(); });
  QObject::connect(pads_, &QListWidget::currentRowChanged, this, [this] { OnSelChangePads(); });
  QObject::connect(connections_, &QListWidget::currentRowChanged, this,
                   [this] { OnSelChangeConnections(); });
  QObject::connect(lineOrderButton_, &QPushButton::clicked, this, [this] { OnToggleLineOrder(); });
  // The check boxes use clicked, which setChecked() does not emit. Their handlers flip a flag, so
  // a signal raised by the setChecked() calls in Write() would flip it back.
  QObject::connect(showMatched_, &QCheckBox::clicked, this, [this] { OnShowMatchedPins(); });
  QObject::connect(showAllPotential_, &QCheckBox::clicked, this,
                   [this] { OnShowAllPotentialPins(); });
  QObject::connect(connect, &QPushButton::clicked, this, [this] { OnConnect(); });
  QObject::connect(disconnect, &QPushButton::clicked, this, [this] { OnDisconnect(); });
  QObject::connect(accept, &QPushButton::clicked, this, [this] { OnAcceptChange(); });
  QObject::connect(addSpecial, &QPushButton::clicked, this, [this] { OnAddSpecialPin(); });
}

// Gives back the reference that DefinitionPart() took on each part it made. Titles without a
// definition are stored as null and skipped.
CSetupDevicePinsDlg::~CSetupDevicePinsDlg() {
  for (auto& [title, part] : definitionParts_)
    if (part) part->Release();
}

// Returns a part made from the definition of this title, or null if there is none. The result is
// cached under the upper-cased title, so "Abc" and "ABC" share one entry, and a null result is
// cached as well, which spares a second search. The dialog holds the reference until its
// destructor, so callers must not release the part.
const CPart* CSetupDevicePinsDlg::DefinitionPart(const std::string& title) {
  const std::string key = platform::AsciiUpper(title);
  if (const auto it = definitionParts_.find(key); it != definitionParts_.end()) return it->second;
  CPart* part = nullptr;
  const auto& find = DocContext().findPartTemplate;
  // The lookup hook may be unset and the title may be empty; both count as having no definition.
  if (const CPartTemplate* definition = find && !title.empty() ? find(title) : nullptr) {
    part = new CPart(*definition, doc_);
    part->Retain();
  }
  definitionParts_[key] = part;
  return part;
}

int CSetupDevicePinsDlg::PadCount() const { return working_.GetFootprintPinCount(); }

// Adds up the parts per package of the placed parts: two parts with 2 and 1 give 3. A sum above 1
// makes the lists put the section letter before pin names, so "IN" becomes "B.IN".
int CSetupDevicePinsDlg::CountSections() const {
  int count = 0;
  for (const CPart* part : working_.Parts())
    if (part) count += part->m_partsPerPkg;
  return count;
}

// Overwrites the fields below with what the widgets show. A field changed but not yet passed to
// Write() is lost here, so handlers call this before they change anything.
void CSetupDevicePinsDlg::Read() {
  packageName_ = S(packageEdit_->text());
  symbolPinName_ = S(symbolPinNameEdit_->text());
  packagePinNumber_ = S(packagePinEdit_->text());
  selectedConnection_ = connections_->currentRow();
  group_ = S(groupEdit_->text());
  partsPerPackage_ = LeadingNumber(S(partsPerPackageEdit_->text()));
  selectedSymbolPinLine_ = SelectedText(symbolPins_);
  selectedPadLine_ = SelectedText(pads_);
  devicePinName_ = S(devicePinNameEdit_->text());
  deviceName_ = S(deviceNameEdit_->text());
  part_ = S(partEdit_->text());
  activePartIndex_ = activePartList_->currentIndex();
}

// The counterpart of Read(): shows the fields in the widgets without setting off the selection
// handlers.
void CSetupDevicePinsDlg::Write() {
  const QString perPackage = QString::number(partsPerPackage_);
  // Compared before the text is set, since afterwards the two would be equal and the change would
  // go unnoticed.
  const bool perPackageChanged = partsPerPackageEdit_->text() != perPackage;
  {
    writing_ = true;
    // Without the blockers, selecting a row would run a handler whose Read() replaces fields not
    // yet written with old widget texts.
    const QSignalBlocker b1(symbolPins_), b2(pads_), b3(connections_), b4(activePartList_);
    packageEdit_->setText(Q(packageName_));
    symbolPinNameEdit_->setText(Q(symbolPinName_));
    packagePinEdit_->setText(Q(packagePinNumber_));
    // The list may have become shorter since the row was read. A row outside it clears the
    // selection.
    if (selectedConnection_ >= 0 && selectedConnection_ < connections_->count())
      connections_->setCurrentRow(selectedConnection_);
    else
      connections_->setCurrentRow(-1);
    groupEdit_->setText(Q(group_));
    partsPerPackageEdit_->setText(perPackage);
    // An empty line text leaves the list's present selection alone.
    if (!selectedSymbolPinLine_.empty()) SelectPrefix(symbolPins_, selectedSymbolPinLine_);
    if (!selectedPadLine_.empty()) SelectPrefix(pads_, selectedPadLine_);
    devicePinNameEdit_->setText(Q(devicePinName_));
    deviceNameEdit_->setText(Q(deviceName_));
    partEdit_->setText(Q(part_));
    activePartList_->setCurrentIndex(activePartIndex_ < activePartList_->count() ? activePartIndex_
                                                                                 : -1);
    showMatched_->setChecked(showMatchedPins_);
    showAllPotential_->setChecked(showAllPotentialPins_);
    writing_ = false;
  }
  // Runs after the block because the handler starts with Read(), which needs the widgets complete.
  // The textChanged signal was ignored while writing_ was set, so this call takes its place. The
  // handler does not call Write() itself, so the two do not loop.
  if (perPackageChanged) OnChangePartsPerPackage();
}

// Sets the starting state, fills the lists from working_ and picks the first placed part as the
// active one. The order matters, because the selection handlers read the fields back from the
// widgets.
void CSetupDevicePinsDlg::OnInitDialog() {
  showMatchedPins_ = false;
  showAllPotentialPins_ = false;
  lineOrder_ = 0;
  FillPadList();
  FillSymbolPinList();
  FillConnectionList();
  {
    const QSignalBlocker block(activePartList_);
    activePartList_->clear();
    for (const std::string& title : working_.m_groupTitles) activePartList_->addItem(Q(title));
    // Adding the first item to an empty combo box makes it current; this undoes that until the
    // active part is known.
    activePartList_->setCurrentIndex(-1);
  }
  activePart_ = nullptr;
  for (CPart* part : working_.Parts())
    if (part) {
      activePart_ = part;
      break;
    }
  // Stays -1, which shows no selection, when there is no placed part or its title is not among the
  // group titles.
  activePartIndex_ = -1;
  if (activePart_) {
    for (std::size_t i = 0; i < working_.m_groupTitles.size(); ++i)
      if (platform::IEquals(working_.m_groupTitles[i], activePart_->m_parttitle)) {
        activePartIndex_ = static_cast<int>(i);
        break;
      }
    partsPerPackage_ = activePart_->m_partsPerPkg;
  }
  {
    // Blocked so that OnSelChangePads() does not run yet: its Read() would take the package and
    // device names from widgets that do not show them yet.
    const QSignalBlocker block(pads_);
    if (pads_->count() > 0) pads_->setCurrentRow(0);
  }
  deviceName_ = working_.GetDeviceTitle();
  if (const CPackage* package = working_.GetPackage()) packageName_ = package->GetName();
  // Fetched now so that the Write() below selects the same row again.
  selectedPadLine_ = SelectedText(pads_);
  // Brings the names and the active part into the widgets before the handlers below start with
  // Read(); otherwise the empty edits would overwrite them.
  Write();
  {
    const QSignalBlocker block(symbolPins_);
    if (symbolPins_->count() > 0) symbolPins_->setCurrentRow(0);
  }
  // The rows were selected with signals blocked, so the handlers are called by hand to fill the
  // detail fields.
  OnSelChangeSymbolPins();
  OnSelChangePads();
  OnSelChangeConnections();
  Write();
}

// Lists pads 1 to PadCount(). A pad is matched when some device pin carries its number; matched
// pads are left out, or shown in parentheses while matched pins are shown.
void CSetupDevicePinsDlg::FillPadList() {
  const QSignalBlocker block(pads_);
  pads_->clear();
  const std::vector<CPackagePin*> pins = working_.GetPackagePins();
  for (int p = 1; p <= PadCount(); ++p) {
    const std::string plain = std::to_string(p);
    bool matched = false;
    // Compares with the plain decimal number, the form in which Connect() stores pads, and not
    // with the PadText() form used for display.
    for (const CPackagePin* pin : pins)
      if (pin && platform::IEquals(pin->m_padName, plain)) matched = true;
    if (matched && !showMatchedPins_) continue;
    const std::string line = matched ? "(" + PadText(p) + ")" : PadText(p);
    AddSorted(pads_, Q(line));
  }
}

namespace {

// The device pins by key: group "." part pin name with several sections, else the part pin
// name, upper-cased; a later pin of the same key wins. Groups "COMMON" become "COM" and empty
// ones "A" on the pins themselves.
PinIndex IndexDevicePins(const CPartPackage& working, bool several) {
  PinIndex index;
  for (CPackagePin* pin : working.GetPackagePins()) {
    if (!pin) continue;
    // Done before the key is built, so a pin "IN" without a group is indexed as "A.IN" when there
    // are several sections. The change stays on the pin, and later comparisons of groups see it.
    if (platform::IEquals(pin->m_group, "COMMON")) pin->m_group = "COM";
    if (pin->m_group.empty()) pin->m_group = "A";
    const std::string key = several ? pin->m_group + "." + pin->m_partPinName : pin->m_partPinName;
    index[platform::AsciiUpper(key)] = pin;
  }
  return index;
}

// The first key the index holds; empty when none.
std::string FirstKey(const PinIndex& index, const std::vector<std::string>& keys) {
  // The order of the keys decides: callers put the most specific name first.
  for (const std::string& key : keys)
    if (index.count(key)) return key;
  return {};
}

// One symbol pin's line: "(pad key)" when one of its keys names a device pin (listed only while
// matched pins are shown), else its shared or sectioned name; each line once, the part's title
// beside it when the part is not the active one.
void ListSymbolPin(QListWidget* list, const PinIndex& index, const CMiniPartPin& pin,
                   std::vector<std::string> keys, const std::string& unmatched, const CPart& part,
                   const CPart* activePart, bool showMatched, std::set<std::string>& shown) {
  // The shared names go to the end, so a pin's own sectioned name is tried before them.
  if (pin.m_isShared) {
    keys.push_back("COM." + pin.m_symbolPinName);
    keys.push_back("COM." + pin.m_name);
  }
  const std::string key = FirstKey(index, keys);
  const bool matched = !key.empty();
  if (matched && !showMatched) return;
  const std::string display = matched          ? "(" + key + ")"
                              : pin.m_isShared ? "COM." + pin.m_symbolPinName
                                               : unmatched;
  // The text alone decides what counts as a repeat. A shared pin "VCC" found in four sections
  // gives "COM.VCC" four times and is listed once, with the title of the part that came first.
  if (!shown.insert(display).second) return;
  std::string line = display;
  // The tab separates the pin from the title; OnSelChangeSymbolPins() splits the line there.
  if (&part != activePart) line += "\t" + part.m_parttitle;
  AddSorted(list, Q(line));
}

}  // namespace

// Lists the pins of the placed parts, or hands over to FillAllPotentialPins() when that option is
// on. Selection signals are blocked for both, so callers that want the detail fields renewed must
// run the handler themselves.
void CSetupDevicePinsDlg::FillSymbolPinList() {
  const QSignalBlocker block(symbolPins_);
  symbolPins_->clear();
  if (showAllPotentialPins_) {
    FillAllPotentialPins();
    return;
  }
  const bool several = CountSections() > 1;
  // Built anew at each fill, because the pins it points to are replaced when connections are
  // removed.
  const PinIndex index = IndexDevicePins(working_, several);
  std::set<std::string> shown;
  for (const CPart* part : working_.Parts()) {
    if (!part) continue;
    const std::string& section = part->m_sectionLetter;
    const auto& partPins = part->GetPartPins();
    for (int i = 0; i < partPins.GetSize(); ++i) {
      const CMiniPartPin* pin = partPins.GetElement(i);
      // A pin without a symbol pin name has nothing to list or connect by.
      if (!pin || pin->m_symbolPinName.empty()) continue;
      const std::string& sym = pin->m_symbolPinName;
      const std::string& name = pin->m_name;
      // For section "B", symbol pin "IN" and name "2" with several sections, the keys are tried as
      // "B.IN", "B.2" and then "2"; if none names a device pin, the line reads "B.IN".
      ListSymbolPin(
          symbolPins_, index, *pin,
          {platform::AsciiUpper(several ? section + "." + sym : sym),
           platform::AsciiUpper(several ? section + "." + name : name), platform::AsciiUpper(name)},
          several ? section + "." + sym : sym, *part, activePart_, showMatchedPins_, shown);
    }
  }
}

// Goes by the group titles and counts of the package instead of its placed parts, so sections that
// are not placed are listed too. Called from FillSymbolPinList(), which has already cleared the
// list and blocked its signals.
void CSetupDevicePinsDlg::FillAllPotentialPins() {
  const bool several = CountSections() > 1;
  const PinIndex index = IndexDevicePins(working_, several);
  std::set<std::string> shown;
  const std::vector<CPart*>& parts = working_.Parts();
  const std::size_t devices =
      working_.m_groupTitles.empty() ? parts.size() : working_.m_groupTitles.size();
  // Runs on across devices and is not reset: with counts of 2 and 1, the first device has slots 0
  // and 1 and the second has slot 2, each with its own letter.
  int slot = 0;
  for (std::size_t j = 0; j < devices; ++j) {
    const std::string title = j < working_.m_groupTitles.size() ? working_.m_groupTitles[j] : "";
    const CPart* device = nullptr;
    // There is no break, so the last placed part with this title is used.
    for (const CPart* part : parts)
      if (part && platform::IEquals(part->m_parttitle, title)) device = part;
    // No placed part has this title, so the pins come from its definition.
    if (!device) device = DefinitionPart(title);
    // A group without a count takes one slot.
    const int slotCount = j < working_.m_groupCounts.size() ? working_.m_groupCounts[j] : 1;
    for (int s = 0; s < slotCount; ++s, ++slot) {
      // A device with neither part nor definition lists nothing, but its slots keep the
      // letters of later devices as in the instance.
      if (!device) continue;
      const std::string letters = SectionIndexToLetter(slot);
      const auto& partPins = device->GetPartPins();
      for (int i = 0; i < partPins.GetSize(); ++i) {
        const CMiniPartPin* pin = partPins.GetElement(i);
        if (!pin || pin->m_symbolPinName.empty()) continue;
        const std::string& sym = pin->m_symbolPinName;
        const std::string& name = pin->m_name;
        ListSymbolPin(
            symbolPins_, index, *pin,
            {several ? letters + "." + sym : sym, name, several ? letters + "." + name : name},
            several ? letters + "." + sym : sym, *device, activePart_, showMatchedPins_, shown);
      }
    }
  }
}

// Removes the given pins by copying the whole set, dropping the unwanted copies and handing back
// the rest. The remaining pins are new objects, so pointers obtained from GetPackagePins() before
// this call must not be used after it.
void CSetupDevicePinsDlg::RemoveDevicePins(const std::vector<const CPackagePin*>& gone) {
  if (gone.empty()) return;
  const std::vector<CPackagePin*> current = working_.GetPackagePins();
  std::vector<std::unique_ptr<CPackagePin>> copies;
  working_.CopyPinsTo(copies);
  std::vector<std::unique_ptr<CPackagePin>> kept;
  // Pairs each copy with its original by position, which relies on CopyPinsTo() keeping the order.
  // The originals are what is compared, since gone holds pointers to them.
  for (std::size_t i = 0; i < current.size() && i < copies.size(); ++i)
    if (std::find(gone.begin(), gone.end(), current[i]) == gone.end())
      kept.push_back(std::move(copies[i]));
  working_.SetPackagePins(std::move(kept));
}

// Rebuilds the connection lines and also cleans the pin set: a pin whose pad number is zero,
// negative or above the pad count is removed from working_. For a package of 8 pads, a pin on pad
// 9 is reported and dropped, while one on pad 0 is dropped without a message.
void CSetupDevicePinsDlg::FillConnectionList() {
  {
    const QSignalBlocker block(connections_);
    connections_->clear();
    const int padCount = PadCount();
    // Collected first and removed after the loop, because removal replaces the pins being walked.
    std::vector<const CPackagePin*> dropped;
    for (CPackagePin* pin : working_.GetPackagePins()) {
      if (!pin) continue;
      const int pad = LeadingNumber(pin->m_padName);
      if (pad > padCount) {
        const std::string former = pin->m_padName;
        pin->m_padName = "0";
        platform::Alert("Pin name: " + pin->m_partPinName + ", Pad: " + former +
                        ".   This pin's pad number is greater than the package's number of pads.  "
                        "This pin-pad relation will be cleared.");
        dropped.push_back(pin);
      } else if (pad <= 0) {
        dropped.push_back(pin);
      } else {
        AddSorted(connections_, Q(FormatConnectionLine(*pin)));
      }
    }
    RemoveDevicePins(dropped);
  }
  // Selects the former row number again if the new list still reaches that far.
  Write();
}

// Makes the text that both shows and identifies a connection. With the pad first, a nameless pin
// "IN" of group "B" reads as its pad, a tab and "B.IN". GetSelectedDevicePin() compares against
// this text, so a change of format takes effect there too.
std::string CSetupDevicePinsDlg::FormatConnectionLine(CPackagePin& pin) const {
  std::string name = pin.m_name;
  std::string pad = pin.m_padName;
  const int number = LeadingNumber(pad);
  // The method is const, yet it can change the pin passed in: a pad beyond the package becomes
  // "0". The returned line keeps the former number.
  if (number > PadCount())
    pin.m_padName = "0";
  else if (number >= 1 && number <= 9)
    pad = PadText(number);
  // A device pin name of its own wins. Otherwise the name is built from group and part pin; group
  // "A" is left out when there is just one section.
  if (name.empty()) {
    if (pin.m_group.empty() || (pin.m_group == "A" && CountSections() == 1))
      name = pin.m_partPinName;
    else
      name = pin.m_group + "." + pin.m_partPinName;
  }
  return lineOrder_ == 0 ? pad + "\t" + name : name + "\t" + pad;
}

// The list keeps no pointers, so each pin is formatted again and compared with the selected line.
// Returns null if nothing is selected or nothing matches, and the first pin if two give the same
// line. The list must have been filled with the current lineOrder_.
CPackagePin* CSetupDevicePinsDlg::GetSelectedDevicePin() const {
  const std::string line = SelectedText(connections_);
  if (line.empty()) return nullptr;
  for (CPackagePin* pin : working_.GetPackagePins())
    if (pin && platform::IEquals(FormatConnectionLine(*pin), line)) return pin;
  return nullptr;
}

// Shows the pin behind the selected connection in the detail fields and points the other two lists
// at its symbol pin and pad.
void CSetupDevicePinsDlg::OnSelChangeConnections() {
  Read();
  if (selectedConnection_ < 0) {
    Write();
    return;
  }
  const std::string line = SelectedText(connections_);
  if (selectedConnection_ >= PadCount()) {
    selectedSymbolPinLine_ = kNoConnection;
    selectedPadLine_ = PadText(LeadingNumber(line));
  } else if (CPackagePin* pin = GetSelectedDevicePin()) {
    symbolPinName_ = pin->m_partPinName;
    selectedSymbolPinLine_ =
        symbolPinName_.empty() ? kNoConnection : "(" + pin->m_group + "." + symbolPinName_ + ")";
    group_ = pin->m_group;
    // "COM" is no section letter, so a shared pin takes its part from section "A".
    part_ = working_.GetGroupNameOfSlot(
        SectionLetterToIndex(platform::IEquals(group_, "COM") ? "A" : group_));
    packagePinNumber_ = pin->m_padName;
    devicePinName_ = pin->m_name;
    if (!pin->m_padName.empty()) {
      packagePinNumber_ = PadText(LeadingNumber(pin->m_padName));
      selectedPadLine_ = "(" + packagePinNumber_ + ")";
    }
  } else {
    // No pin matches the line, so just the number at its start is used.
    packagePinNumber_ = selectedPadLine_ = std::to_string(LeadingNumber(line));
  }
  Write();
}

// Takes the selected line apart: "(B.IN)", a tab and a title give part the title, group "B" and
// symbol pin "IN". If a device pin already uses that group and symbol pin, its connection and pad
// are selected as well.
void CSetupDevicePinsDlg::OnSelChangeSymbolPins() {
  Read();
  group_.clear();
  part_.clear();
  symbolPinName_ = selectedSymbolPinLine_;
  // The tab is handled before the parentheses, because they enclose the pin but not the title.
  if (const auto tab = symbolPinName_.find('\t'); tab != std::string::npos) {
    part_ = symbolPinName_.substr(tab + 1);
    symbolPinName_ = symbolPinName_.substr(0, tab);
  }
  symbolPinName_ = Unparenthesised(symbolPinName_);
  if (const auto dot = symbolPinName_.find('.'); dot != std::string::npos) {
    group_ = symbolPinName_.substr(0, dot);
    // With nothing after the dot the name is kept whole, so it does not become empty.
    if (dot + 1 < symbolPinName_.size()) symbolPinName_ = symbolPinName_.substr(dot + 1);
    const std::string section = platform::IEquals(group_, "COM") ? "A" : group_;
    // The part placed in that section takes precedence over the title found in the line.
    if (const CPart* part = working_.FindPartBySection(section)) part_ = part->m_parttitle;
  }
  if (platform::IEquals(symbolPinName_, kNoConnection)) symbolPinName_.clear();
  // Suggests the device pin name: "B.IN" with several sections, plain "IN" with one.
  devicePinName_ = CountSections() > 1 ? group_ + "." + symbolPinName_ : symbolPinName_;
  for (CPackagePin* pin : working_.GetPackagePins()) {
    if (!pin || !platform::IEquals(pin->m_partPinName, symbolPinName_) ||
        !platform::IEquals(pin->m_group, group_))
      continue;
    devicePinName_ = pin->m_partPinName;
    // The fields must reach the widgets before the Read() below, which would otherwise replace
    // them with the old texts.
    Write();
    {
      // Blocked so that OnSelChangeConnections() does not overwrite the fields being set here.
      const QSignalBlocker block(connections_);
      SelectPrefix(connections_, FormatConnectionLine(*pin));
    }
    // Picks up the row just selected in selectedConnection_, so that the last Write() keeps it.
    Read();
    if (!pin->m_padName.empty()) {
      selectedPadLine_ = "(" + PadText(LeadingNumber(pin->m_padName)) + ")";
      packagePinNumber_ = pin->m_padName;
    }
    break;
  }
  Write();
}

// Copies the pad number from the selected line, without the parentheses of a matched pad. The
// no-connection text counts as no pad.
void CSetupDevicePinsDlg::OnSelChangePads() {
  Read();
  packagePinNumber_ = Unparenthesised(selectedPadLine_);
  if (platform::IEquals(packagePinNumber_, kNoConnection)) packagePinNumber_.clear();
  Write();
}

void CSetupDevicePinsDlg::OnSelChangeActivePart() {
  if (writing_) return;
  Read();
  // Stays null when the chosen title has no placed part; then no symbol is drawn and a changed
  // count is stored nowhere.
  activePart_ = nullptr;
  if (activePartIndex_ >= 0 && activePartIndex_ < static_cast<int>(working_.m_groupCounts.size()))
    partsPerPackage_ = working_.m_groupCounts[activePartIndex_];
  // Must be settled before Write(): if the count differs, Write() calls OnChangePartsPerPackage(),
  // which stores it in activePart_. With the old pointer the count would go to the part chosen
  // before.
  if (activePartIndex_ >= 0 && activePartIndex_ < static_cast<int>(working_.m_groupTitles.size()))
    for (CPart* part : working_.Parts())
      if (part && platform::IEquals(part->m_parttitle, working_.m_groupTitles[activePartIndex_]))
        activePart_ = part;
  // Asks for a repaint, since paintEvent() draws the symbol of the active part.
  update();
  Write();
}

// Stores the count in the active part at once. This changes CountSections(), and with it whether
// pins carry a section letter, so the symbol pins are listed again.
void CSetupDevicePinsDlg::OnChangePartsPerPackage() {
  Read();
  if (activePart_) activePart_->m_partsPerPkg = partsPerPackage_;
  FillSymbolPinList();
}

// Switches between 0, pad first, and 1, name first. The lines are rebuilt at once because a
// selected line is recognised by its full text, order included.
void CSetupDevicePinsDlg::OnToggleLineOrder() {
  lineOrder_ = 1 - lineOrder_;
  FillConnectionList();
  lineOrderButton_->setText(lineOrder_ == 1 ? "Symbol Pin / Package Pin"
                                            : "Package Pin / Symbol Pin");
}

// Flips the flag instead of reading the box; Write() sets the box from the flag, which keeps the
// two in step.
void CSetupDevicePinsDlg::OnShowMatchedPins() {
  showMatchedPins_ = !showMatchedPins_;
  FillSymbolPinList();
  FillPadList();
}

void CSetupDevicePinsDlg::OnShowAllPotentialPins() {
  showAllPotentialPins_ = !showAllPotentialPins_;
  FillSymbolPinList();
  FillPadList();
}

void CSetupDevicePinsDlg::RebuildLists() {
  FillSymbolPinList();
  FillPadList();
  FillConnectionList();
  Write();
}

void CSetupDevicePinsDlg::OnConnect() { Connect(); }

// Makes a device pin from the detail fields and returns true if one was added. A pad or device pin
// name already in use refuses it; a repeated symbol pin and group brings a message but goes
// through.
bool CSetupDevicePinsDlg::Connect() {
  Read();
  if (packagePinNumber_.empty()) {
    platform::Alert("Package pin must have a value.");
    return false;
  }
  const int pad = LeadingNumber(packagePinNumber_);
  if (pad < 1 || pad > PadCount()) {
    platform::Alert("Package pin not found.  Can't create this connection.");
    return false;
  }
  bool refused = false;
  // Pad names are kept as plain decimal: "03" typed or picked is the pad of "3".
  const std::string padName = std::to_string(pad);
  for (const CPackagePin* pin : working_.GetPackagePins()) {
    if (!pin) continue;
    // Compares with the text as entered and with its plain form, since pins may hold either.
    if (platform::IEquals(pin->m_padName, packagePinNumber_) ||
        platform::IEquals(pin->m_padName, padName)) {
      platform::Alert(
          "Two distinct part pins with the same package pin name.  This is not allowed.  Please "
          "check your specifications.");
      refused = true;
    } else if (platform::IEquals(pin->m_partPinName, symbolPinName_) &&
               platform::IEquals(pin->m_group, group_)) {
      platform::Alert(
          "Two part pins with the same symbol pin and group.  This is allowed, but uncommon.  "
          "Please check your specifications.");
    }
    // A separate test, so that a pin which brought the uncommon-but-allowed message is still
    // checked for its name.
    if (!pin->m_name.empty() && platform::IEquals(pin->m_name, devicePinName_)) {
      platform::Alert("Two part pins with the same device pin name.  This is not allowed.");
      refused = true;
    }
    if (refused) break;
  }
  // An empty symbol pin name makes no pin and gives no message; the false result is the one sign
  // of it.
  const bool made = !refused && !symbolPinName_.empty();
  if (made) {
    auto pin = std::make_unique<CPackagePin>();
    pin->m_partPinName = symbolPinName_;
    pin->m_name = devicePinName_;
    pin->m_group = group_;
    pin->m_padName = padName;
    working_.AddPackagePin(std::move(pin));
  }
  // Refusals inside the loop also reach this, but the two early returns above do not, so a caller
  // that has changed the pins must rebuild the lists itself.
  RebuildLists();
  return made;
}

void CSetupDevicePinsDlg::OnDisconnect() {
  Read();
  group_.clear();
  CPackagePin* pin = GetSelectedDevicePin();
  if (!pin) return;
  pin->m_padName.clear();
  // The pin must not be used after this line, as the whole set is replaced by copies.
  RemoveDevicePins({pin});
  FillConnectionList();
  FillSymbolPinList();
  FillPadList();
  // The fills block the list signals, so the detail fields are renewed by calling the handlers
  // directly.
  OnSelChangeSymbolPins();
  OnSelChangePads();
  OnSelChangeConnections();
  Write();
}

void CSetupDevicePinsDlg::OnAcceptChange() {
  Read();
  CPackagePin* pin = GetSelectedDevicePin();
  if (!pin) return;
  // A refused or empty connection (a mistyped pad, a special pin) must not cost the old one:
  // the pins as they were come back, in their places.
  std::vector<std::unique_ptr<CPackagePin>> before;
  working_.CopyPinsTo(before);
  // The old pin goes first, or Connect() would find its pad or name in use and refuse. The lists
  // are not refilled in between, so the Read() in Connect() still gets what the user entered.
  RemoveDevicePins({pin});
  if (Connect()) return;
  working_.SetPackagePins(std::move(before));
  // Needed because Connect() may have returned before rebuilding, or rebuilt the lists without the
  // restored pin.
  RebuildLists();
}

// Adds a pin entered in CAddPinDlg instead of one taken from a symbol. The groups offered are the
// letters of the first partsPerPackage_ sections, so a count of 3 offers three.
void CSetupDevicePinsDlg::OnAddSpecialPin() {
  std::vector<std::string> groups;
  for (int s = 0; s < partsPerPackage_; ++s) groups.push_back(SectionIndexToLetter(s));
  CAddPinDlg add(groups, this);
  if (add.exec() != QDialog::Accepted) return;
  const std::string name = add.PinName();
  const std::string padText = add.PackagePin();
  // A pin without a pad would be dropped by the next fill of the connections: refused here.
  if (padText.empty()) {
    platform::Alert("Package pin must have a value.");
    return;
  }
  const int pad = LeadingNumber(padText);
  if (pad < 1 || pad > PadCount()) {
    platform::Alert("Package pin not found.  Can't create this connection.");
    return;
  }
  bool refused = false;
  // Runs through the pins without stopping at a refusal, so more than one message can appear. The
  // same name on another pad is allowed; the same pad is refused whatever the name.
  for (const CPackagePin* pin : working_.GetPackagePins()) {
    if (!pin) continue;
    if (platform::IEquals(pin->m_partPinName, name)) {
      if (!platform::IEquals(pin->m_padName, padText)) {
        platform::Alert(
            "Two device pins with the same pin name and different package pins.  This is "
            "allowed, but uncommon.  Please check your specifications.");
      } else {
        platform::Alert("Can't have two device pins with the same name and package pin name.");
        refused = true;
      }
    } else if (platform::IEquals(pin->m_padName, padText)) {
      platform::Alert(
          "Two device pins with the same package pin name but different symbol pins.  This is "
          "not allowed.");
      refused = true;
    }
  }
  if (refused) return;
  // m_name is not given here; where it is empty, FormatConnectionLine() builds the shown name from
  // the group and the pin name.
  auto pin = std::make_unique<CPackagePin>();
  pin->m_partPinName = name;
  pin->m_pinType = add.PinType();
  pin->m_padName = padText;
  pin->m_group = add.Group();
  working_.AddPackagePin(std::move(pin));
  FillSymbolPinList();
  FillPadList();
  FillConnectionList();
}

// Paints both pictures on the dialog itself, within the areas of the two frames.
void CSetupDevicePinsDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // Each picture fits its frame, 5 pixels in.
  auto draw = [&painter](CSymbol& symbol, const QWidget* frame) {
    // A frame of 180 by 120 leaves 170 by 110 for the picture. The clip set next keeps the drawing
    // from running over neighbouring widgets.
    const QRect area = frame->geometry().adjusted(5, 5, -5, -5);
    painter.setClipRect(area);
    symbol.PaintPreview(nullptr, &painter,
                        CRect{area.left(), area.top(), area.right(), area.bottom()}, nullptr, false,
                        false);
    painter.setClipping(false);
  };
  if (activePart_) {
    // Loaded again at each paint, so a new active part shows after a plain update(). If loading
    // fails, the frame stays empty.
    CSymbol symbol;
    if (activePart_->LoadSymbol(symbol)) draw(symbol, symbolFrame_);
  }
  const CPackage* package = working_.GetPackage();
  if (!packagePictureLooked_ && package && !package->m_symbolName.empty()) {
    // A missing symbol is looked for once, not at every paint.
    packagePictureLooked_ = true;
    if (const auto& lookUp = Parts().applicationSymbol)
      packagePicture_ = lookUp(package->m_symbolName);
  }
  if (packagePicture_) draw(*packagePicture_, packageFrame_);
}

// Fills the dialog before it is shown. Opening it through show() or open() would skip this and
// present empty lists.
int CSetupDevicePinsDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// Returns true for OK. The edits reach working while the dialog is open and Cancel does not take
// them back, so the caller needs the result to decide whether to keep working.
bool RunDevicePinsDialog(CPartPackage& working, CCktDoc* doc) {
  CSetupDevicePinsDlg dialog(working, doc);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
