/*
 * Shows the stored analog-to-digital model maps in one dialog and edits the pin pairs of a single
 * map in another. The list dialog reads the map rows itself, leaves adding and editing to its
 * editMap callback and reads the rows again afterwards. The editor holds both models, the pairs
 * and the unpaired pins in memory, refills its list boxes from them after a change, and writes to
 * the database only in accept. Handlers in both dialogs parse the text of the selected line (a tab
 * between two names, a semicolon after a pin name), so the code that builds a line and the code
 * that splits it must change together.
 */
#include "kettrin/ADModelMapDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "common/ModelTextSets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelMaps.h"
#include "kettrin/NameLookups.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/ParamListEditor.h"
#include "skemora/SimModelDialogs.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// The lists' tab stops in dialog units: the digital name's, the pairs' digital pin's and
// the end of the line.
constexpr int kMapNameStop = 75;
constexpr int kMapPinStop = 50;
constexpr int kMapListEnd = 230;

// The list's stops set and its width the whole line's.
void SetMapListStops(QListWidget& list, int first) {
  skemora::SetListTabStops(list, {first, kMapListEnd});
  // The stops are dialog units, so the end of the line is converted to pixels for this list's font
  // before the frame on both sides and a little spare room are added.
  list.setMinimumWidth(skemora::TabStopPixels(list, {kMapListEnd})[0] + 2 * list.frameWidth() +
                       8);
}

// A null layout leaves the placing to the caller, as the editor does for the buttons it puts into
// its grid. The object name is "c" and the id, so id 2 gives "c2".
QPushButton* MapsButton(QWidget* parent, QLayout* layout, const char* text, int id) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QStringLiteral("c%1").arg(id));
  // QDialog makes its push buttons auto-default, and Enter in a line edit could then press one of
  // these instead of the default button.
  button->setAutoDefault(false);
  if (layout) layout->addWidget(button);
  return button;
}

}  // namespace

// The database may be null: the list then stays empty and OnDeleteMap deletes nothing.
CADModelMapsDlg::CADModelMapsDlg(db::Database* database, QWidget* parent)
    : QDialog(parent), database_(database) {
  setWindowTitle(QStringLiteral("Analog To Digital Model Mappings"));
  setObjectName(QStringLiteral("dialog23069"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Analog Model name / Digital Model name"), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("c%1").arg(kMapList));
  // Sorted rows do not follow the order of the database rows, so the handlers identify a map by
  // its line's text, never by its row number.
  list_->setSortingEnabled(true);
  SetMapListStops(*list_, kMapNameStop);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  connect(MapsButton(this, buttons, "Add Model-map...", kAddButton), &QPushButton::clicked, this,
          [this] { OnAddMap(); });
  connect(MapsButton(this, buttons, "Edit Model-map...", kEditButton), &QPushButton::clicked,
          this, [this] { OnEditMap(); });
  connect(MapsButton(this, buttons, "Delete Model-map", kDeleteButton), &QPushButton::clicked,
          this, [this] { OnDeleteMap(); });
  // Close can be a plain reject because a deletion is already committed when it is pressed; there
  // is nothing left to confirm.
  connect(MapsButton(this, buttons, "Close", kCloseButton), &QPushButton::clicked, this,
          &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeMapList(); });
  RefreshList();
}

// Reads the whole table again and lists each model pair once. The table has a row for each pin
// pair, so rows (5, 9, A, 1), (5, 9, B, 2) and (5, 12, A, 1) give two lines, one for 5 and 9 and
// one for 5 and 12.
void CADModelMapsDlg::RefreshList() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Clearing and filling would otherwise report row changes and run OnSelchangeMapList halfway
  // through. Since the signal is held back, the two names are cleared by hand, and no map counts
  // as selected after a refresh.
  const QSignalBlocker blocker(list_);
  list_->clear();
  analogName.clear();
  digitalName.clear();
  if (database_) {
    std::set<std::pair<std::int64_t, std::int64_t>> seen;
    common::CADmodelMapSet set(database_);
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
      // The insertion fails for a pair of ids that has been listed already; the other pin rows of
      // that map are passed over here.
      if (!seen.insert({set.m_Analog_ID, set.m_Digital_ID}).second) continue;
      const std::string line =
          SimModelIDToName(set.m_Analog_ID) + "\t" + SimModelIDToName(set.m_Digital_ID);
      list_->addItem(QString::fromStdString(line));
    }
    set.Close();
  }
  QApplication::restoreOverrideCursor();
}

// Splits the selected line at its first tab, so "AMP1\tGATE1" gives "AMP1" and "GATE1". Without a
// selection, or with nothing before the tab, both names become empty, which OnDeleteMap takes as
// no map chosen.
void CADModelMapsDlg::OnSelchangeMapList() {
  const QListWidgetItem* item = list_->currentItem();
  const std::string line = item ? item->text().toStdString() : std::string();
  const std::size_t tab = line.find('\t');
  if (tab != std::string::npos && tab > 0) {
    analogName = line.substr(0, tab);
    digitalName = line.substr(tab + 1);
  } else {
    analogName.clear();
    digitalName.clear();
  }
}

// Empty names make the editor start without models. The list is read again whatever the editor
// did, because the callback's outcome is not looked at.
void CADModelMapsDlg::OnAddMap() {
  if (editMap) editMap("", "");
  RefreshList();
}

// With no map selected both names are empty, and this does the same as OnAddMap.
void CADModelMapsDlg::OnEditMap() {
  if (editMap) editMap(analogName, digitalName);
  RefreshList();
}

// Deletes all rows of the selected map, one for each pin pair, inside one transaction. The line
// holds only names, so they are turned back into ids for the filter.
void CADModelMapsDlg::OnDeleteMap() {
  if (database_ && !analogName.empty()) {
    const std::int64_t analogID = SimModelNameToID(analogName);
    const std::int64_t digitalID = SimModelNameToID(digitalName);
    common::CADmodelMapSet& set = *KettrinContext::Get().Sets().GetADmodelMapSet();
    db::Transaction transaction(*database_);
    // This record set is shared through the context and may still be open from another use, so it
    // is closed before its filter and sort are replaced.
    set.CloseIfOpen();
    set.m_filter = db::Condition::And(
        {db::Condition::Eq("Analog ID", analogID), db::Condition::Eq("Digital ID", digitalID)});
    set.m_sort.clear();
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) set.Delete();
    set.Close();
    // The filter is taken off again so that the next user of the shared set does not see only the
    // rows of this map.
    set.m_filter = db::Condition();
    transaction.Commit();
  }
  RefreshList();
}

namespace {

// A pin named "CLK" with symbol pin "3" is listed as "CLK;3"; the pairs hold the name alone.
std::string PinEntry(const skemora::CBehPin& pin) { return pin.name + ";" + pin.symbolPin; }

// The text before the first ";" when that comes after the first character.
std::string CutAtSemicolon(const std::string& entry) {
  // "CLK;3" gives "CLK". An entry without a semicolon, or with one as its first character, comes
  // back whole, so a non-empty entry never yields an empty name.
  const std::size_t at = entry.find(';');
  return at != std::string::npos && at > 0 ? entry.substr(0, at) : entry;
}

// Clearing also drops the selection, so after each refill the user has to select again before
// pairing or unpairing.
void FillList(QListWidget& list, const std::vector<std::string>& lines) {
  list.clear();
  for (const std::string& line : lines) list.addItem(QString::fromStdString(line));
}

// The current item can be unselected, so both conditions are tested; the empty result tells the
// callers that nothing is selected.
std::string SelectedText(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item && item->isSelected() ? item->text().toStdString() : std::string();
}

// Returns null for a missing model as well as for an unknown name. The pin still belongs to the
// model, so the pointer must not be kept once that model is replaced.
const skemora::CBehPin* FindModelPin(const skemora::CBehavior* model, const std::string& name) {
  if (!model) return nullptr;
  for (int i = 0; i < model->pins.GetSize(); ++i)
    if (const skemora::CBehPin* pin = model->pins.GetAt(i); pin && pin->name == name) return pin;
  return nullptr;
}

QListWidget* PinList(QWidget* parent, int id) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QStringLiteral("c%1").arg(id));
  list->setSortingEnabled(true);
  return list;
}

}  // namespace

// Only builds the controls. The caller sets analogName and digitalName after construction, so the
// models are loaded at the first show. In the grid, column 0 is the analog side, column 2 the
// digital side, and the pairing buttons stand between them.
CEditADModelMapDlg::CEditADModelMapDlg(CKettrinApp& app, QWidget* parent)
    : QDialog(parent), app_(app) {
  setWindowTitle(QStringLiteral("Edit Analog To Digital Model Map"));
  setObjectName(QStringLiteral("dialog23070"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Analog Model Name"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Digital Model Name"), this), 0, 2);
  analogEdit_ = new QLineEdit(this);
  analogEdit_->setObjectName(QStringLiteral("c%1").arg(kAnalogName));
  digitalEdit_ = new QLineEdit(this);
  digitalEdit_->setObjectName(QStringLiteral("c%1").arg(kDigitalName));
  layout->addWidget(analogEdit_, 1, 0);
  layout->addWidget(digitalEdit_, 1, 2);
  QPushButton* selectAnalog = MapsButton(this, nullptr, "Select model...", kSelectAnalog);
  QPushButton* selectDigital = MapsButton(this, nullptr, "Select model...", kSelectDigital);
  layout->addWidget(selectAnalog, 2, 0);
  layout->addWidget(selectDigital, 2, 2);
  layout->addWidget(new QLabel(QStringLiteral("Analog Pin Names"), this), 3, 0);
  layout->addWidget(new QLabel(QStringLiteral("Digital Pin Names"), this), 3, 2);
  analogList_ = PinList(this, kAnalogPins);
  digitalList_ = PinList(this, kDigitalPins);
  layout->addWidget(analogList_, 4, 0);
  layout->addWidget(digitalList_, 4, 2);
  auto* middle = new QVBoxLayout;
  layout->addLayout(middle, 4, 1);
  QPushButton* pair = MapsButton(this, middle, "==>", kPair);
  QPushButton* unpair = MapsButton(this, middle, "<==", kUnpair);
  layout->addWidget(new QLabel(QStringLiteral("Analog Pin /Digital Pin"), this), 5, 0);
  pairList_ = PinList(this, kPairs);
  SetMapListStops(*pairList_, kMapPinStop);
  layout->addWidget(pairList_, 6, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons, 7, 0, 1, 3);
  QPushButton* ok = MapsButton(this, buttons, "OK", 1);
  ok->setDefault(true);
  QPushButton* cancel = MapsButton(this, buttons, "Cancel", 2);
  connect(selectAnalog, &QPushButton::clicked, this, [this] { OnSelectAnalogModel(); });
  connect(selectDigital, &QPushButton::clicked, this, [this] { OnSelectDigitalModel(); });
  connect(pair, &QPushButton::clicked, this, [this] { OnPairPins(); });
  connect(unpair, &QPushButton::clicked, this, [this] { OnUnpairPins(); });
  // accept is virtual, so this connection reaches the override below, which can refuse to close.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // textEdited reports the user's typing but not setText, so OnInitDialog and ChooseModel can fill
  // the fields without restoring the models again.
  connect(analogEdit_, &QLineEdit::textEdited, this, [this] { OnChangeAnalogName(); });
  connect(digitalEdit_, &QLineEdit::textEdited, this, [this] { OnChangeDigitalName(); });
}

CEditADModelMapDlg::~CEditADModelMapDlg() = default;

void CEditADModelMapDlg::showEvent(QShowEvent* event) {
  // A dialog can be shown more than once; loading a second time would throw away pairs that are
  // not stored yet.
  if (!initialised_) {
    initialised_ = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

CEditADModelMapDlg::Model CEditADModelMapDlg::Restore(const std::string& name) {
  // An empty name gives null without a lookup. Null in analog_ or digital_ means that no model is
  // chosen on that side.
  if (name.empty()) return nullptr;
  return Model(app_.RestoreSimModelByName(name, true));
}

void CEditADModelMapDlg::OnInitDialog() {
  analogEdit_->setText(QString::fromStdString(analogName));
  digitalEdit_->setText(QString::fromStdString(digitalName));
  // Both models must be there before the lists are built, which need their pins and database ids.
  analog_ = Restore(analogName);
  digital_ = Restore(digitalName);
  RebuildPinLists();
  FillListBoxes();
}

// Starts again from the stored rows, so pairs made in the dialog and not yet written are lost.
// With analog pins A and B, digital pins X and Y and one row (A, X), the pairs become A to X and
// the unpaired pins B and Y. If one model is missing there are no pairs, and all pins of the other
// one are unpaired.
void CEditADModelMapDlg::RebuildPinLists() {
  pinPairs.clear();
  // pinPairs can be searched by analog name only, so the digital names in use are collected
  // separately.
  std::set<std::string> pairedDigital;
  if (analog_ && digital_ && app_.GetDatabase()) {
    common::CADmodelMapSet set(app_.GetDatabase());
    set.m_filter = db::Condition::And({db::Condition::Eq("Analog ID", analog_->dbID),
                                       db::Condition::Eq("Digital ID", digital_->dbID)});
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
      // The row a pair without pins keeps holds no pair.
      if (set.m_Analog_pin_name.empty() && set.m_Digital_pin_name.empty()) continue;
      pinPairs[set.m_Analog_pin_name] = set.m_Digital_pin_name;
      pairedDigital.insert(set.m_Digital_pin_name);
    }
    set.Close();
  }
  unpairedAnalog.clear();
  if (analog_)
    for (int i = 0; i < analog_->pins.GetSize(); ++i)
      if (const skemora::CBehPin* pin = analog_->pins.GetAt(i); pin && !pinPairs.count(pin->name))
        unpairedAnalog.push_back(PinEntry(*pin));
  unpairedDigital.clear();
  if (digital_)
    for (int i = 0; i < digital_->pins.GetSize(); ++i)
      if (const skemora::CBehPin* pin = digital_->pins.GetAt(i);
          pin && !pairedDigital.count(pin->name))
        unpairedDigital.push_back(PinEntry(*pin));
}

// The boxes only display pinPairs and the two vectors; change those first and then call this.
void CEditADModelMapDlg::FillListBoxes() {
  std::vector<std::string> lines;
  for (const auto& [a, d] : pinPairs) lines.push_back(a + "\t" + d);
  FillList(*pairList_, lines);
  FillList(*analogList_, unpairedAnalog);
  FillList(*digitalList_, unpairedDigital);
}

// The references name one side's members, either analog_ with analogName or digital_ with
// digitalName. Cancel, or OK without a previewed model, leaves both as they were.
void CEditADModelMapDlg::ChooseModel(Model& model, std::string& name) {
  skemora::CSelectSimModelDlg chooser(-1, 0, {}, this);
  if (chooser.exec() == QDialog::Accepted) {
    Model chosen;
    if (chooser.Previewed())
      chosen.reset(static_cast<skemora::CBehavior*>(chooser.Previewed()->Clone()));
    if (chosen) {
      model = std::move(chosen);
      // The name is read through model because chosen is empty after the move.
      name = model->title;
    }
  }
  analogEdit_->setText(QString::fromStdString(analogName));
  digitalEdit_->setText(QString::fromStdString(digitalName));
  RebuildPinLists();
  FillListBoxes();
}

void CEditADModelMapDlg::OnSelectAnalogModel() { ChooseModel(analog_, analogName); }

void CEditADModelMapDlg::OnSelectDigitalModel() { ChooseModel(digital_, digitalName); }

// Runs at every keystroke. While the text names no model analog_ is null, so the analog list and
// the pairs are empty until the name is complete.
void CEditADModelMapDlg::OnChangeAnalogName() {
  analogName = analogEdit_->text().toStdString();
  analog_ = Restore(analogName);
  RebuildPinLists();
  FillListBoxes();
}

void CEditADModelMapDlg::OnChangeDigitalName() {
  digitalName = digitalEdit_->text().toStdString();
  digital_ = Restore(digitalName);
  RebuildPinLists();
  FillListBoxes();
}

// Needs a selection on both sides. "CLK;3" and "CP;1" leave the unpaired lists, and pinPairs gets
// "CLK" with "CP".
void CEditADModelMapDlg::OnPairPins() {
  const std::string analogEntry = SelectedText(*analogList_);
  const std::string digitalEntry = SelectedText(*digitalList_);
  if (analogEntry.empty() || digitalEntry.empty()) return;
  auto take = [](std::vector<std::string>& entries, const std::string& entry) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (platform::IEquals(*it, entry)) {
        entries.erase(it);
        // The erase has invalidated the iterator, so the loop must end here; it also means that
        // only one entry is taken out.
        return;
      }
  };
  take(unpairedAnalog, analogEntry);
  take(unpairedDigital, digitalEntry);
  pinPairs[CutAtSemicolon(analogEntry)] = CutAtSemicolon(digitalEntry);
  FillListBoxes();
}

// Undoes a pairing. The pair line "CLK\tCP" has no symbol pins, so both pins are looked up in
// their models to rebuild entries such as "CLK;3".
void CEditADModelMapDlg::OnUnpairPins() {
  const std::string line = SelectedText(*pairList_);
  const std::size_t tab = line.find('\t');
  if (tab == std::string::npos || tab == 0) return;
  const std::string a(platform::Trim(std::string_view(line).substr(0, tab)));
  const std::string d(platform::Trim(std::string_view(line).substr(tab + 1)));
  pinPairs.erase(a);
  // A stored pair may name a pin the model does not have; it then leaves the pairs without
  // returning to an unpaired list.
  if (const skemora::CBehPin* pin = FindModelPin(analog_.get(), a))
    unpairedAnalog.push_back(PinEntry(*pin));
  if (const skemora::CBehPin* pin = FindModelPin(digital_.get(), d))
    unpairedDigital.push_back(PinEntry(*pin));
  FillListBoxes();
}

void CEditADModelMapDlg::accept() {
  // The map is stored under both models' database ids, so neither may be missing. Returning
  // without calling the base keeps the dialog open.
  if (!analog_ || !digital_) {
    platform::ShowMessage(kChooseBothModels, "Alert", platform::Buttons::Ok);
    return;
  }
  WriteADModelMap(app_, analog_->dbID, digital_->dbID, pinPairs);
  QDialog::accept();
}

}  // namespace kettrin
