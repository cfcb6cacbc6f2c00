/*
 * Two modal dialogs keep the table that pairs a partner program's part and pin names with those of
 * the parts database. The first lists the part pairs of one partner and opens the second to add or
 * edit a pair and its pins. Both go through one shared record set, which is opened with a filter
 * for each task and closed again, after errors as well. Pin edits stay in memory until OK, when
 * the pair's old rows are deleted and its new ones added in one transaction. The list is then read
 * afresh from the table.
 */
#include "kettrin/PartnerMapDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/PartnerRows.h"
#include "common/PartsRecordSets.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "platform/Database.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/NumberText.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/ParamListEditor.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// Tab stops of the two-column lists, in the units that skemora::TabStopPixels turns into pixels.
// The second column starts at the first stop, and the list is made wide enough to reach the
// second.
constexpr int kPartnerNameStop = 75;
constexpr int kPartnerListEnd = 230;

// Both dialogs get the same set object, so its filter, sort and open state carry over from one use
// to the next. That is why the code below goes through SelectMapRows and CloseMapRows.
common::CEaglePartPinMapSet& MapSet() { return *KettrinContext::Get().Sets().GetEaglePartPinMapSet(); }

// Reopens the shared set on the rows that meet the condition. The id order matters to callers that
// fill a map from the rows: of two rows with the same key, the one with the higher id wins.
void SelectMapRows(db::Condition where) {
  common::CEaglePartPinMapSet& set = MapSet();
  // The set may still be open from an earlier selection: accept() selects twice without closing in
  // between.
  set.CloseIfOpen();
  set.m_filter = std::move(where);
  set.m_sort = "[id]";
  set.Open();
}

// Clears the filter and sort too, so that the next user of the shared set does not inherit them.
// The catch blocks call it as well, when the set may or may not have been opened.
void CloseMapRows() {
  common::CEaglePartPinMapSet& set = MapSet();
  set.CloseIfOpen();
  set.m_filter = {};
  set.m_sort.clear();
}

// One pair can match several rows: accept() writes one row for each pin pair, or a single row with
// empty pin names when there are none.
db::Condition PairRows(const std::string& partnerPart, const std::string& databasePart, const std::string& partner) {
  return db::Condition::Eq("[eagle part name]", partnerPart) && db::Condition::Eq("[qv part name]", databasePart) &&
         common::PartnerRows(partner);
}

// A row "a\tb" split at its first tab; both empty without one or with one first.
std::pair<std::string, std::string> SplitRow(const std::string& row) {
  // "R1\tRES" gives R1 and RES, while "\tRES" gives two empty texts, the same result as no
  // selection. Text after a second tab stays in the second part.
  const std::size_t tab = row.find('\t');
  if (tab == std::string::npos || tab == 0) return {};
  return {row.substr(0, tab), row.substr(tab + 1)};
}

void SetPartnerListStops(QListWidget& list) {
  skemora::SetListTabStops(list, {kPartnerNameStop, kPartnerListEnd});
  // Room for text up to the end stop, the frame on both sides and 8 pixels to spare.
  list.setMinimumWidth(skemora::TabStopPixels(list, {kPartnerListEnd})[0] + 2 * list.frameWidth() + 8);
}

// The object name is "c" followed by the control id, and lookups with findChild depend on it. With
// a null layout the caller has to place the button itself.
QPushButton* PartnerButton(QWidget* parent, QLayout* layout, const char* text, int id) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QStringLiteral("c%1").arg(id));
  // Qt makes push buttons in a dialog auto-default, so Return could press whichever has the focus
  // or comes first. Without it, Return goes to the button marked as default.
  button->setAutoDefault(false);
  if (layout) layout->addWidget(button);
  return button;
}

// Gives an empty text when the list has no current row, which SplitRow then turns into two empty
// names.
std::string SelectedText(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item ? item->text().toStdString() : std::string();
}

}  // namespace

// ---- part map dialog ----

CEaglePartMapDlg::CEaglePartMapDlg(CKettrinApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setWindowTitle(QStringLiteral("Eagle to Zantrax Part Map"));
  setObjectName(QStringLiteral("dialog214"));
  auto* layout = new QVBoxLayout(this);
  header_ = new QLabel(QStringLiteral("Eagle part name / Zantrax part name"), this);
  header_->setObjectName(QStringLiteral("c%1").arg(kHeaderLabel));
  layout->addWidget(header_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("c%1").arg(kList));
  // The list orders its rows itself, so a row number says nothing about the place in m_pairMap.
  // The handlers work from the row's text instead.
  list_->setSortingEnabled(true);
  SetPartnerListStops(*list_);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  connect(PartnerButton(this, buttons, "Add Part-map...", kAddButton), &QPushButton::clicked, this,
          [this] { OnAddMap(); });
  connect(PartnerButton(this, buttons, "Edit Part-map...", kEditButton), &QPushButton::clicked, this,
          [this] { OnEditMap(); });
  connect(PartnerButton(this, buttons, "Delete Part-map", kDeleteButton), &QPushButton::clicked, this,
          [this] { OnDeleteMap(); });
  // There is nothing to confirm or undo here: additions, edits and deletions have been stored by
  // the time the list shows them.
  connect(PartnerButton(this, buttons, "Close", kCloseButton), &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeList(); });
}

// Runs from exec() rather than the constructor, because the caller sets m_partnerName between the
// two.
void CEaglePartMapDlg::OnInitDialog() {
  if (platform::IEquals(m_partnerName, common::kCadstarPartner)) {
    setWindowTitle(QStringLiteral("Cadstar to Zantrax Part Map"));
    header_->setText(QStringLiteral("Cadstar part name / Zantrax part name"));
  }
  FillList();
}

int CEaglePartMapDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// Reads the partner's rows into m_pairMap and shows one line for each entry. The rows of a pair's
// pins fall together: three pin rows of R1 with RES make one line. The map is keyed by the partner
// part alone, so a partner part stored with two database parts shows the one read last.
void CEaglePartMapDlg::FillList() {
  m_pairMap.clear();
  // Clearing the list could otherwise run OnSelchangeList, with a query of its own, for a change
  // the user did not make.
  const QSignalBlocker blocker(list_);
  list_->clear();
  // The selection handler does not run while signals are blocked, so the pair it kept is dropped
  // by hand. Otherwise Edit and Delete could still act on a line that is gone.
  m_selectedRow.clear();
  m_selectedPartnerPart.clear();
  m_selectedDatabasePart.clear();
  m_selectedPartnerPackage.clear();
  try {
    SelectMapRows(common::PartnerRows(m_partnerName));
    common::CEaglePartPinMapSet& set = MapSet();
    for (; !set.IsEOF(); set.MoveNext()) {
      if (!common::IsRowOfPartner(set.m_partner_name, m_partnerName)) continue;
      m_pairMap[set.m_eagle_part_name] = set.m_qv_part_name;
    }
    CloseMapRows();
  } catch (const db::DbError& error) {
    CloseMapRows();
    ReportDatabaseError(error);
  }
  // Reached after a database error too, in which case the pairs read up to then are shown.
  for (const auto& [partner, database] : m_pairMap)
    list_->addItem(QString::fromStdString(partner + "\t" + database));
}

// Keeps the current pair for Edit and Delete. The partner package is not in the list text, so it
// is read from the table; the first row is enough, as accept() writes the same package into each
// row of a pair.
void CEaglePartMapDlg::OnSelchangeList() {
  m_selectedRow = SelectedText(*list_);
  std::tie(m_selectedPartnerPart, m_selectedDatabasePart) = SplitRow(m_selectedRow);
  m_selectedPartnerPackage.clear();
  if (m_selectedPartnerPart.empty()) return;
  try {
    SelectMapRows(PairRows(m_selectedPartnerPart, m_selectedDatabasePart, m_partnerName));
    if (!MapSet().IsEOF()) m_selectedPartnerPackage = MapSet().m_partner_package;
    CloseMapRows();
  } catch (const db::DbError& error) {
    CloseMapRows();
    ReportDatabaseError(error);
  }
}

// Both part names stay empty, which the edit dialog takes as a new pair, so it lets the partner
// part be typed. The list is refilled whether the dialog ends with OK or Cancel.
void CEaglePartMapDlg::OnAddMap() {
  CEditPartnerMapDlg dialog(app_, this);
  dialog.m_partnerName = m_partnerName;
  dialog.exec();
  FillList();
}

// With no line selected the names passed are empty, and the dialog opens as it does for a new
// pair.
void CEaglePartMapDlg::OnEditMap() {
  CEditPartnerMapDlg dialog(app_, this);
  dialog.m_partnerName = m_partnerName;
  dialog.m_partnerPartName = m_selectedPartnerPart;
  dialog.m_databasePartName = m_selectedDatabasePart;
  dialog.m_partnerPackageName = m_selectedPartnerPackage;
  dialog.exec();
  FillList();
}

// Removes the part pair together with its pin pairs, since they are the same rows of the table.
void CEaglePartMapDlg::OnDeleteMap() {
  if (!platform::Confirm(platform::FormatC(kDeletePartMapFormat, m_selectedPartnerPart.c_str(),
                                           m_selectedDatabasePart.c_str())))
    return;
  try {
    db::Transaction transaction(*MapSet().GetDatabase());
    SelectMapRows(PairRows(m_selectedPartnerPart, m_selectedDatabasePart, m_partnerName));
    for (common::CEaglePartPinMapSet& set = MapSet(); !set.IsEOF(); set.MoveNext()) set.Delete();
    CloseMapRows();
    // Reached only when the last row has been deleted; an exception on the way leaves the block
    // without a commit.
    transaction.Commit();
  } catch (const db::DbError& error) {
    CloseMapRows();
    ReportDatabaseError(error);
  }
  FillList();
}

// ---- edit dialog ----

CEditPartnerMapDlg::CEditPartnerMapDlg(CKettrinApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setWindowTitle(QStringLiteral("Edit Partner to Zantrax Map"));
  setObjectName(QStringLiteral("dialog215"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // Puts a label in the given column and its box in the next, and files the box in edits_ under
  // its id. UpdateData uses those pointers without a check, so each id it names must have been
  // filed by the end of the constructor.
  auto edit = [this, grid](int row, int column, const char* label, int id, bool readOnly) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, column);
    auto* line = new QLineEdit(this);
    line->setObjectName(QStringLiteral("c%1").arg(id));
    line->setReadOnly(readOnly);
    grid->addWidget(line, row, column + 1);
    edits_[id] = line;
  };
  edit(0, 0, "Partner Name", kPartnerNameEdit, false);
  edit(1, 0, "Partner Part Name", kPartnerPartEdit, true);
  edit(2, 0, "Partner Package Name", kPartnerPackageEdit, true);
  edit(0, 2, "Zantrax Part Name", kDatabasePartEdit, false);
  grid->addWidget(new QLabel(QStringLiteral("Package Name"), this), 1, 2);
  packageName_ = new QLabel(this);
  packageName_->setObjectName(QStringLiteral("c%1").arg(kPackageNameText));
  grid->addWidget(packageName_, 1, 3);
  edit(2, 2, "Package Alias", kPackageAliasEdit, true);
  connect(PartnerButton(this, nullptr, "Select ZX Part...", kSelectPartButton), &QPushButton::clicked, this,
          [this] { OnSelectPart(); });
  // The button was handed straight to connect above, so it is found again by its object name to be
  // placed in the grid.
  grid->addWidget(findChild<QPushButton*>(QStringLiteral("c%1").arg(kSelectPartButton)), 3, 3);

  auto* note = new QLabel(QStringLiteral(
                              "If a package exists for this part, then there is no need to enter pin mappings.  "
                              "The pins will be mapped using the package pin data found in the 'partner' part and in "
                              "the zantrax part. "),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  pinList_ = new QListWidget(this);
  pinList_->setObjectName(QStringLiteral("c%1").arg(kPinList));
  pinList_->setSortingEnabled(true);
  SetPartnerListStops(*pinList_);
  // The second heading over the list's first tab stop.
  auto* heads = new QHBoxLayout;
  heads->setSpacing(0);
  auto* partnerHead = new QLabel(QStringLiteral("Partner Pin Names"), this);
  // The stop is measured from where the list's text starts, inside the frame, so the frame width
  // is added for a heading that stands outside it.
  partnerHead->setFixedWidth(skemora::TabStopPixels(*pinList_, {kPartnerNameStop})[0] + pinList_->frameWidth() + 4);
  heads->addWidget(partnerHead);
  heads->addWidget(new QLabel(QStringLiteral("Zantrax Pin Names"), this), 1);
  layout->addLayout(heads);
  layout->addWidget(pinList_);
  auto* pins = new QGridLayout;
  layout->addLayout(pins);
  pins->addWidget(new QLabel(QStringLiteral("Partner Pin Name"), this), 0, 0);
  pins->addWidget(new QLabel(QStringLiteral("Zantrax Pin Name"), this), 0, 1);
  // The two pin boxes are filed in edits_ as well, so UpdateData treats them like the boxes made
  // above.
  for (auto [id, column] : {std::pair{kPartnerPinEdit, 0}, std::pair{kDatabasePinEdit, 1}}) {
    auto* line = new QLineEdit(this);
    line->setObjectName(QStringLiteral("c%1").arg(id));
    pins->addWidget(line, 1, column);
    edits_[id] = line;
  }
  auto* rowButtons = new QHBoxLayout;
  layout->addLayout(rowButtons);
  connect(PartnerButton(this, rowButtons, "Add New", kAddNewButton), &QPushButton::clicked, this,
          [this] { OnAddNew(); });
  connect(PartnerButton(this, rowButtons, "Accept...", kAcceptButton), &QPushButton::clicked, this,
          [this] { OnAccept(); });
  connect(PartnerButton(this, rowButtons, "Delete Row", kDeleteRowButton), &QPushButton::clicked, this,
          [this] { OnDeleteRow(); });
  auto* okCancel = new QHBoxLayout;
  okCancel->addStretch();
  layout->addLayout(okCancel);
  QPushButton* ok = PartnerButton(this, okCancel, "OK", kOkButton);
  ok->setDefault(true);
  // Calls this class's own accept(), which stores the rows and closes the dialog only if that
  // worked.
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(PartnerButton(this, okCancel, "Cancel", kCancelButton), &QPushButton::clicked, this, &QDialog::reject);
  connect(pinList_, &QListWidget::currentRowChanged, this, [this] { OnSelchangePinList(); });
}

CEditPartnerMapDlg::~CEditPartnerMapDlg() = default;

// Copies members to the controls for true and controls to the members for false. Handlers read
// first, change members and then write back; without the first step, text typed since the last
// exchange would be overwritten. The package name is a label and is only written, while the
// selected pin row is only read.
void CEditPartnerMapDlg::UpdateData(bool toControls) {
  const std::pair<int, std::string*> fields[] = {
      {kPartnerNameEdit, &m_partnerName},       {kPartnerPartEdit, &m_partnerPartName},
      {kPartnerPackageEdit, &m_partnerPackageName}, {kDatabasePartEdit, &m_databasePartName},
      {kPackageAliasEdit, &m_packageAlias},     {kPartnerPinEdit, &m_partnerPinName},
      {kDatabasePinEdit, &m_databasePinName}};
  for (const auto& [id, field] : fields) {
    if (toControls)
      edits_[id]->setText(QString::fromStdString(*field));
    else
      *field = edits_[id]->text().toStdString();
  }
  if (toControls) {
    packageName_->setText(QString::fromStdString(m_packageName));
  } else {
    m_selectedPinRow = SelectedText(*pinList_);
  }
}

void CEditPartnerMapDlg::OnInitDialog() {
  m_databasePart.reset();
  if (!m_databasePartName.empty()) {
    auto part = std::make_unique<skemora::CPartTemplate>();
    try {
      if (RestoreByName(*part, *KettrinContext::Get().Sets().GetPartsSet(), m_databasePartName, true)) {
        // The package name is copied before the part is moved into m_databasePart, which leaves
        // the local pointer null. If the name is not found or the database fails, the dialog opens
        // without a part.
        m_packageName = part->packageName;
        m_databasePart = std::move(part);
      }
    } catch (const db::DbError& error) {
      ReportDatabaseError(error);
    }
  }
  // accept() finds the old rows by these names, even if the boxes have changed since. Changing R1
  // with RES to R1 with RES2 deletes the rows of RES and adds rows for RES2.
  m_initialDatabasePartName = m_databasePartName;
  m_initialPartnerPartName = m_partnerPartName;
  m_initialPartnerName = m_partnerName;
  // A new pair needs its partner part typed; an existing pair keeps its name.
  edits_[kPartnerPartEdit]->setReadOnly(!m_partnerPartName.empty());
  if (m_databasePart) {
    // The cast gives null for a missing package and for one of another type, and then no alias is
    // looked up.
    if (const auto* package = dynamic_cast<const skemora::CPackage*>(m_databasePart->GetPackage());
        package && !package->m_name.empty()) {
      // An alias equal to the pair's own partner package comes first, and the preferred alias is
      // the fallback.
      const skemora::CPackageAlias* alias = package->FindAlias("Cadstar", m_partnerPackageName);
      if (!alias) alias = package->GetPreferredAlias("Cadstar");
      if (alias) m_packageAlias = alias->m_alias;
    }
  }
  // A change of row here would run OnSelchangePinList, which reads the boxes into the members. The
  // boxes are not filled until the end of this method, so the names passed in by the caller would
  // be lost.
  const QSignalBlocker blocker(pinList_);
  pinList_->clear();
  m_pinMap.clear();
  try {
    SelectMapRows(PairRows(m_partnerPartName, m_databasePartName, m_partnerName));
    common::CEaglePartPinMapSet& set = MapSet();
    for (; !set.IsEOF(); set.MoveNext()) {
      if (!common::IsRowOfPartner(set.m_partner_name, m_partnerName)) continue;
      // The row of a pair without pins becomes an entry with an empty key and an empty value,
      // which PutPinPair and accept() recognise.
      m_pinMap[set.m_eagle_pin_name] = set.m_qv_pin_name;
      pinList_->addItem(QString::fromStdString(set.m_eagle_pin_name + "\t" + set.m_qv_pin_name));
    }
    CloseMapRows();
  } catch (const db::DbError& error) {
    CloseMapRows();
    ReportDatabaseError(error);
  }
  UpdateData(true);
}

int CEditPartnerMapDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// Rebuilds the list from m_pinMap, which holds the pin pairs; the list only shows them. Handlers
// change the map first and call this last.
void CEditPartnerMapDlg::FillPinList() {
  const QSignalBlocker blocker(pinList_);
  pinList_->clear();
  for (const auto& [partnerPin, databasePin] : m_pinMap)
    pinList_->addItem(QString::fromStdString(partnerPin + "\t" + databasePin));
}

// Overwrites both pin name members with the selected row. A caller that still needs the typed
// names must copy them first, as OnAccept does.
void CEditPartnerMapDlg::SplitSelectedRow() {
  std::tie(m_partnerPinName, m_databasePinName) = SplitRow(m_selectedPinRow);
}

void CEditPartnerMapDlg::OnSelchangePinList() {
  // Fetches the newly selected row and also saves what was typed in the other boxes, before the
  // pin boxes are replaced with that row.
  UpdateData(false);
  SplitSelectedRow();
  UpdateData(true);
}

namespace {

// The part map row read in stands for "no pin pairs": a pin pair put in replaces it.
void PutPinPair(std::map<std::string, std::string>& pins, const std::string& partnerPin,
                const std::string& databasePin) {
  // Only an entry with both names empty is dropped. With that entry in the map, putting in 1 and A
  // leaves just 1 with A.
  if (const auto none = pins.find(std::string()); none != pins.end() && none->second.empty()) pins.erase(none);
  pins[partnerPin] = databasePin;
}

}  // namespace

// Stores the typed pair whatever row is selected. If the partner pin is already in the map, its
// database pin is replaced and no second row appears.
void CEditPartnerMapDlg::OnAddNew() {
  UpdateData(false);
  PutPinPair(m_pinMap, m_partnerPinName, m_databasePinName);
  UpdateData(true);
  FillPinList();
}

// Replaces the selected pair with the typed one. With "1\tA" selected and 2 and B typed, pin 1 is
// erased and 2 is stored with B.
void CEditPartnerMapDlg::OnAccept() {
  UpdateData(false);
  const std::string typedPartner = m_partnerPinName, typedDatabase = m_databasePinName;
  SplitSelectedRow();
  // Without this, changing the partner pin name would leave the old pair beside the new one, as
  // the name is the map's key.
  m_pinMap.erase(m_partnerPinName);
  PutPinPair(m_pinMap, typedPartner, typedDatabase);
  UpdateData(true);
  FillPinList();
}

// The deleted names stay in the pin boxes, so Add New can put the pair back.
void CEditPartnerMapDlg::OnDeleteRow() {
  UpdateData(false);
  SplitSelectedRow();
  m_pinMap.erase(m_partnerPinName);
  UpdateData(true);
  FillPinList();
}

void CEditPartnerMapDlg::OnSelectPart() {
  // Text typed in the other boxes is saved first, or the write back below would undo it. That
  // write back also runs after a cancelled choice, with the members unchanged.
  UpdateData(false);
  CSelectDeviceDlg dialog(&app_, kDeviceUseChoose, this);
  if (dialog.exec() == QDialog::Accepted && dialog.SelectedDevice()) {
    m_databasePartName = dialog.SelectedDevice()->deviceName;
    m_packageName = dialog.SelectedDevice()->packageName;
  }
  UpdateData(true);
}

// Replaces the stored rows of the pair by deleting the ones it was opened with and adding rows for
// the current names and pins. One transaction spans both steps, so the deletion is not committed
// without the additions.
void CEditPartnerMapDlg::accept() {
  UpdateData(false);
  common::CEaglePartPinMapSet& set = MapSet();
  try {
    db::Transaction transaction(*set.GetDatabase());
    SelectMapRows(PairRows(m_initialPartnerPartName, m_initialDatabasePartName, m_initialPartnerName));
    for (; !set.IsEOF(); set.MoveNext()) set.Delete();
    // Leaves the filter on the old names and opens the set on an id that rows are not expected to
    // have, so that it is ready for AddNew.
    SelectMapRows(db::Condition::Eq("[id]", std::int64_t{-1}));
    auto add = [&](const std::string& partnerPin, const std::string& databasePin) {
      set.AddNew();
      set.m_qv_part_name = m_databasePartName;
      set.m_eagle_part_name = m_partnerPartName;
      set.m_eagle_pin_name = partnerPin;
      set.m_qv_pin_name = databasePin;
      set.m_partner_name = m_partnerName;
      set.m_partner_package = m_partnerPackageName;
      // Written as values too, so that empty texts are stored as texts rather than null.
      for (const auto& [column, text] : {std::pair<const char*, const std::string*>{"[qv part name]", &m_databasePartName},
                                         {"[eagle part name]", &m_partnerPartName},
                                         {"[eagle pin name]", &partnerPin},
                                         {"[qv pin name]", &databasePin},
                                         {"[partner_name]", &m_partnerName},
                                         {"[partner_package]", &m_partnerPackageName}})
        set.SetFieldValue(column, db::Value(*text));
      set.Update();
    };
    bool anyPair = false;
    for (const auto& [partnerPin, databasePin] : m_pinMap) {
      if (partnerPin.empty() && databasePin.empty()) continue;  // the part map row, not a pair
      add(partnerPin, databasePin);
      anyPair = true;
    }
    // The table knows a part pair only through its rows, so a pair without pins would vanish. One
    // row with empty pin names keeps it.
    if (!anyPair) add(std::string(), std::string());
    CloseMapRows();
    transaction.Commit();
  } catch (const db::DbError& error) {
    CloseMapRows();
    ReportDatabaseError(error);
    // The dialog stays open with its edits, so the user can try again or cancel.
    return;
  }
  QDialog::accept();
}

void OnEditEaglePartMaps(CKettrinApp& app) {
  CEaglePartMapDlg dialog(app, app.MainWindow());
  // Must be set before exec(), which fills the list for this partner.
  dialog.m_partnerName = common::kEaglePartner;
  dialog.exec();
}

void InstallPartnerMapCommands(CKettrinApp& app) {
  // The command keeps a reference to the application, which therefore has to outlive it.
  RegisterCommand(kCommandEditEaglePartMaps, [&app] { OnEditEaglePartMaps(app); });
}

}  // namespace kettrin
