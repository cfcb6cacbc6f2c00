/*
 * Lets the user name a part or browse for one, loads its template and hands it to the caller with
 * a reference. Text moves between controls and members through UpdateData(), so handlers save the
 * controls before working and show the members afterwards. Both the browser and a typed name end
 * in OnOK(), which settles chosen_, checks it and closes. While the dialog is open the database
 * may be switched for this part alone; Finish() goes back to the earlier one on OK as well as on
 * Cancel. The services are optional callbacks, tested before they are called.
 */
#include "skemora/ChoosePartDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartChoice.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "DialogText.h"

namespace skemora {

namespace {

QString Id(int id) { return QString::number(id); }

// Blank names are left out, so an empty filter matches no entry and shows as no selection.
void Fill(QComboBox* list, const std::vector<std::string>& names) {
  list->clear();
  for (const std::string& name : names)
    if (!name.empty()) list->addItem(Q(name));
}

// Closes the parts record set, which is reached through the current database and may have been
// left open by a look-up. A missing or closed set is fine.
void CloseParts() {
  if (CParts* parts = CPartsDatabase::Current().GetPartsSet(); parts && parts->IsOpen())
    parts->Close();
}

}  // namespace

ChoosePartDialog::ChoosePartDialog(CCktDoc* document, ChoosePartServices services, QWidget* parent)
    : QDialog(parent), document_(document), services_(std::move(services)) {
  setWindowTitle("Choose Part");
  auto* layout = new QVBoxLayout(this);

  auto* select = new QGroupBox("Select Part");
  auto* selectLayout = new QVBoxLayout(select);
  partName_ = new QLineEdit;
  partName_->setObjectName(Id(kPartNameEdit));
  selectLayout->addWidget(partName_);
  auto* note = new QLabel("* The part name will be used as an initial filter for Browse...");
  note->hide();
  note->setEnabled(false);
  selectLayout->addWidget(note);
  auto* displayAll = new QCheckBox("Display all parts initially In browser");
  displayAll->setObjectName("2440");
  displayAll->hide();
  displayAll->setEnabled(false);
  selectLayout->addWidget(displayAll);
  layout->addWidget(select);

  auto* browse = new QGroupBox("Browse for Part - Initial Filter");
  auto* grid = new QGridLayout(browse);
  nameFilter_ = new QLineEdit;
  nameFilter_->setObjectName(Id(kNameFilterEdit));
  keyword_ = new QLineEdit;
  keyword_->setObjectName(Id(kKeywordEdit));
  category_ = new QComboBox;
  category_->setObjectName(Id(kCategoryList));
  manufacturer_ = new QComboBox;
  manufacturer_->setObjectName(Id(kManufacturerList));
  grid->addWidget(new QLabel("Name"), 0, 0);
  grid->addWidget(nameFilter_, 0, 1);
  grid->addWidget(new QLabel("Category"), 0, 2);
  grid->addWidget(category_, 0, 3);
  grid->addWidget(new QLabel("Keyword"), 1, 0);
  grid->addWidget(keyword_, 1, 1);
  grid->addWidget(new QLabel("Manufacturer"), 1, 2);
  grid->addWidget(manufacturer_, 1, 3);
  QPushButton* browseButton = dialog_parts::Button("Browse for part...", "2453");
  grid->addWidget(browseButton, 2, 3);
  QPushButton* filterButton = dialog_parts::Button("Set Initial Filter...", "2211");
  filterButton->hide();
  filterButton->setEnabled(false);
  grid->addWidget(filterButton, 2, 0);
  layout->addWidget(browse);

  auto* database = new QGroupBox("Database");
  auto* dbLayout = new QGridLayout(database);
  dbLayout->addWidget(new QLabel("Current Database :"), 0, 0);
  database_ = new QLabel;
  database_->setObjectName(Id(kDatabaseText));
  database_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  dbLayout->addWidget(database_, 0, 1, 1, 2);
  QPushButton* thisPart = dialog_parts::Button("Select New Database for this part only", "2593");
  QPushButton* newDatabase = dialog_parts::Button("Select  New Database", "2594");
  dbLayout->addWidget(thisPart, 1, 0);
  dbLayout->addWidget(newDatabase, 1, 1);
  dbLayout->addWidget(new QLabel("(for this part and for future parts)"), 2, 1);
  layout->addWidget(database);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
  connect(browseButton, &QPushButton::clicked, this, [this] { OnBrowse(); });
  connect(newDatabase, &QPushButton::clicked, this, [this] { OnSelectNewDatabase(); });
  connect(thisPart, &QPushButton::clicked, this, [this] { OnSelectDatabaseForThisPart(); });

  // Opening: the module's database, its manufacturers and categories.
  m_thisPartOnly = 0;
  m_currentDatabase = services_.databasePath ? services_.databasePath() : std::string();
  FillLists();
  // Has to follow FillLists(): Qt makes the first entry added to an empty combo box current, and
  // without this step that entry would be read back as a filter nobody chose.
  UpdateData(false);
}

ChoosePartDialog::~ChoosePartDialog() {
  // Gives up the dialog's reference when nobody took the part, for instance after Cancel.
  if (chosen_) chosen_->Release();
}

// Passes the dialog's reference to the caller, who must release it. Clearing chosen_ keeps the
// destructor from releasing it too.
CPartTemplate* ChoosePartDialog::TakeChosen() {
  CPartTemplate* chosen = chosen_;
  chosen_ = nullptr;
  return chosen;
}

void ChoosePartDialog::FillLists() {
  Fill(manufacturer_,
       services_.manufacturers ? services_.manufacturers() : std::vector<std::string>());
  Fill(category_, services_.categories ? services_.categories() : std::vector<std::string>());
}

// With save true the controls are copied into the members, with false the members into the
// controls.
void ChoosePartDialog::UpdateData(bool save) {
  if (save) {
    m_partName = S(partName_->text());
    m_nameFilter = S(nameFilter_->text());
    m_keywordFilter = S(keyword_->text());
    m_categoryFilter = S(category_->currentText());
    m_manufacturerFilter = S(manufacturer_->currentText());
    m_currentDatabase = S(database_->text());
    return;
  }
  partName_->setText(Q(m_partName));
  nameFilter_->setText(Q(m_nameFilter));
  keyword_->setText(Q(m_keywordFilter));
  // A name the list does not hold gives index -1 and a blank box. The next save then reads an
  // empty filter, as happens to a category that a newly chosen database lacks.
  category_->setCurrentIndex(category_->findText(Q(m_categoryFilter)));
  manufacturer_->setCurrentIndex(manufacturer_->findText(Q(m_manufacturerFilter)));
  database_->setText(Q(m_currentDatabase));
}

void ChoosePartDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog gets a show event each time it is shown again; the check and the automatic browse
  // belong to the first one.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (!CPartsDatabase::Current().IsConnected()) {
    platform::Alert(kChoosePartDatabaseNotOpen);
    // Posted with a zero timer so that the show event finishes before the dialog closes. The base
    // reject() is called directly, without Finish().
    QTimer::singleShot(0, this, [this] { QDialog::reject(); });
    return;
  }
  if (m_browseAtOnce) QTimer::singleShot(0, this, [this] { OnBrowse(); });
}

void ChoosePartDialog::OnBrowse() {
  if (!CPartsDatabase::Current().IsConnected()) {
    platform::Alert(kBrowseDatabaseNotOpen);
    return;
  }
  UpdateData(true);
  const DocumentContext& c = DocContext();
  CPartTemplate* picked = nullptr;
  if (c.selectDevice && document_) {
    SelectDeviceRequest request;
    request.filter =
        PartBrowserFilter{m_nameFilter, m_manufacturerFilter, m_categoryFilter, m_keywordFilter};
    request.nameGiven = !m_nameFilter.empty();
    picked = c.selectDevice(*document_, request);
  }
  if (picked) {
    // The browser leaves its filters with the module.
    const PartBrowserFilter filter = GetBrowserFilter();
    // The filters used in the browser are taken over and shown, because OnOK() reads the controls
    // again and would otherwise bring back the old ones.
    m_nameFilter = filter.title;
    m_manufacturerFilter = filter.manufacturer;
    m_categoryFilter = filter.category;
    m_keywordFilter = filter.keyword;
    UpdateData(false);
    // A part from an earlier browse is released before its pointer is replaced. The picked one is
    // not retained here: its reference passes to the dialog.
    if (chosen_) chosen_->Release();
    chosen_ = picked;
    QTimer::singleShot(0, this, [this] { OnOK(); });
    return;
  }
  // When browsing was the dialog's purpose from the start, picking nothing cancels it; otherwise
  // it stays open for another try.
  if (m_browseAtOnce) QTimer::singleShot(0, this, [this] { reject(); });
}

void ChoosePartDialog::OnSelectNewDatabase() {
  UpdateData(true);
  // Ends any switch made for one part, so Finish() does not go back from the database chosen here.
  m_thisPartOnly = 0;
  if (!services_.chooseDatabase || !services_.chooseDatabase()) return;
  if (services_.storeDatabasePath) services_.storeDatabasePath();
  m_currentDatabase = services_.databasePath ? services_.databasePath() : std::string();
  FillLists();
  UpdateData(false);
}

void ChoosePartDialog::OnSelectDatabaseForThisPart() {
  UpdateData(true);
  // The path is noted before the chooser runs and just for the first switch. Going from A to B and
  // then to C still leaves A as the database to return to.
  if (!m_thisPartOnly)
    m_previousDatabase = services_.databasePath ? services_.databasePath() : std::string();
  if (!services_.chooseDatabase || !services_.chooseDatabase()) return;
  m_thisPartOnly = 1;
  FillLists();
  UpdateData(false);
}

void ChoosePartDialog::Finish() {
  CloseParts();
  if (m_thisPartOnly && services_.reopenDatabase) {
    // Cleared before reopening, so a second call does not reopen the database again.
    m_thisPartOnly = 0;
    services_.reopenDatabase(m_previousDatabase);
  }
}

// Finds the template in order of preference: one already picked in the browser, then the
// definition cache, then a fresh load by name. Each refusal shows an alert, closes the parts set
// and leaves the dialog open.
void ChoosePartDialog::OnOK() {
  SetBrowserFilter(
      PartBrowserFilter{m_nameFilter, m_manufacturerFilter, m_categoryFilter, m_keywordFilter});
  UpdateData(true);
  bool fromCache = false;
  if (!chosen_ && DefinitionCacheOn())
    if (CPartTemplate* cached = FindCachedDefinition(m_partName)) {
      // The cache's entry is shared, so the dialog takes its own reference; the destructor or the
      // caller releases that one.
      cached->Retain();
      chosen_ = cached;
      fromCache = true;
    }
  if (!chosen_) {
    if (m_partName.empty()) {
      platform::Alert(kChoosePartNoDevice);
      CloseParts();
      return;
    }
    // A negative id means that the database has no part of this name, which is checked before a
    // template is created.
    if (DeviceNameToPartID(m_partName) < 0) {
      platform::Alert(kChoosePartNotFound);
      CloseParts();
      return;
    }
    auto* definition = new CPartTemplate();
    definition->Retain();
    definition->RestoreFull(m_partName);
    chosen_ = definition;
  }
  const CBehavior* model = chosen_->GetBehavior();
  // Pin names are checked for parts that have a behaviour whose device type is not 1; the others
  // pass unchecked.
  if (model && model->GetDeviceType() != 1 && !chosen_->CheckPinNames()) {
    platform::Alert(kChoosePartIllegal);
    chosen_->Release();
    // Without this, the next OK would take the refused part again instead of looking up the name
    // in the edit.
    chosen_ = nullptr;
    CloseParts();
    return;
  }
  // Looked up by the template's own name, since a browsed part need not match the name typed in
  // the edit. A cached part is not added twice.
  if (DefinitionCacheOn() && !fromCache && !FindCachedDefinition(chosen_->GetDeviceName()))
    AddCachedDefinition(chosen_);
  Finish();
  accept();
}

// Cancel comes through here as well, so a database switched for this part alone is put back even
// when no part is taken.
void ChoosePartDialog::reject() {
  Finish();
  QDialog::reject();
}

// displayAll and chosen are written on OK alone. The caller then owns one reference to chosen and
// must release it.
bool RunChoosePartDialog(CCktDoc& document, ChoosePartServices services, int& displayAll,
                         CPartTemplate*& chosen) {
  ChoosePartDialog dialog(&document, std::move(services));
  dialog.m_displayAll = displayAll;
  if (dialog.exec() != QDialog::Accepted) return false;
  displayAll = dialog.m_displayAll;
  chosen = dialog.TakeChosen();
  return true;
}

}  // namespace skemora
