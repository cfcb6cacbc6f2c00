/*
 * Lets the user filter the parts database, pick a device from a list and leave with a
 * reference-counted part template. RunSelectDeviceDialog sets the dialog's members before exec;
 * the first show then runs OnInitDialog, which fills the combo boxes and the first list.
 * UpdateData carries values between widgets and members, so handlers read the widgets first and
 * the filters are built from the members. A list fill ends in FinishFill, which selects the first
 * row and loads its preview. Single-row look-ups use recordsets shared through CPartsDatabase, so
 * fields are copied out and the set is closed before the values are used. OnOK turns the chosen
 * row into m_pPartTemplate.
 */
#include "skemora/CSelectDeviceDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>
#include <memory>

#include "skemora/SymbolPreview.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CategoryTrees.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartChoice.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/PartsRecordsetBase.h"
#include "DialogText.h"

namespace skemora {

namespace {

namespace db = platform::db;
using db::Condition;

constexpr int kTextLimit = 50;
// The name field takes a whole stored device name, however long: OK falls back to it for a name
// the list shows shortened.
constexpr int kNameLimit = 255;
// A longer device name is cut to this length in the list, so its row text no longer equals the
// stored name and PartsRow finds nothing for it.
constexpr std::size_t kListedLength = 49;
constexpr const char* kDeviceNameColumn = "[Device Name]";

// Replaces only the first %s and inserts the value as plain text, so a percent sign inside a
// device name is not read as a format. A format without %s comes back unchanged.
std::string Formatted(const char* format, const std::string& value) {
  std::string text(format);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// A field that filters: not empty and not exactly "Unspecified".
bool Filters(const std::string& text) { return !text.empty() && text != "Unspecified"; }

// The list's text of a device name: its first 49 characters without trailing blanks.
std::string ListedName(const std::string& name) {
  // Cutting comes before trimming: a name whose 49th character is a blank is listed with 48
  // characters or fewer, with no blank at its end.
  return std::string(platform::TrimRight(name.substr(0, kListedLength)));
}

// 0 digital, 1 analog, 2 schematic; a dialog without a document is in schematic mode.
int DocumentMode(const CCktDoc* doc) {
  // Both simulation flags set, or neither, also gives 2; only exactly one flag selects digital or
  // analog.
  if (!doc || !doc->m_bSimulated) return 2;
  if (doc->m_bDigitalSim && !doc->m_bAnalogSim) return 0;
  if (doc->m_bAnalogSim && !doc->m_bDigitalSim) return 1;
  return 2;
}

// Puts the control's library-name switch back when a fill ends.
class LibrarySwitchScope {
 public:
  explicit LibrarySwitchScope(bool during) : saved_(GetLibraryNameSwitch()) {
    SetLibraryNameSwitch(during);
  }
  ~LibrarySwitchScope() { SetLibraryNameSwitch(saved_); }
  LibrarySwitchScope(const LibrarySwitchScope&) = delete;
  LibrarySwitchScope& operator=(const LibrarySwitchScope&) = delete;

 private:
  bool saved_;
};

// The shared Parts set opened on the row of that device name; null when there is none.
CParts* PartsRow(const std::string& name) {
  // On success the set is left open on its row and the caller must close it after copying the
  // fields it needs. An empty name, a missing connection and a failed Open all give null, with the
  // set not left open. The name must equal the stored one; no prefix match is tried.
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CParts* parts = pdb.IsConnected() ? pdb.GetPartsSet() : nullptr;
  if (!parts || name.empty()) return nullptr;
  parts->CloseIfOpen();
  // The set is shared, so a filter or sort left by an earlier user has to be replaced before it is
  // opened.
  parts->m_filter = Condition::Eq(kDeviceNameColumn, name);
  parts->m_sort.clear();
  try {
    parts->Open();
  } catch (const db::DbError&) {
    parts->CloseIfOpen();
    return nullptr;
  }
  if (parts->IsEOF()) {
    parts->Close();
    return nullptr;
  }
  return parts;
}

// The name column of the record of that id in a shared set, trailing blanks removed; empty
// when there is none.
template <class Set, class Field>
std::string NameByID(Set* set, std::int64_t id, Field field) {
  // A negative id means no record, so no query is made for it. The set is closed whether or not
  // the record was found, which leaves it ready for its next user.
  if (!set || id < 0) return {};
  std::string name;
  if (SeekRecordByID(*set, id)) name = std::string(platform::TrimRight(set->*field));
  set->CloseIfOpen();
  return name;
}

}  // namespace

CSelectDeviceDlg::CSelectDeviceDlg(CCktDoc* document, DeviceDialogSources sources,
                                   QWidget* parent)
    : QDialog(parent), m_pDocument(document), sources_(std::move(sources)) {
  setWindowTitle("Select Device");
  // The control id, written as a decimal number, becomes the object name, so a widget can be found
  // by its id. The widget is returned to let the call sit inside the tables below.
  const auto named = [](QWidget* w, int id) {
    w->setObjectName(QString::number(id));
    return w;
  };
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  layout->addLayout(left, 1);
  auto* fields = new QGridLayout;
  left->addLayout(fields);
  name_ = new QLineEdit(this);
  name_->setMaxLength(kNameLimit);
  category_ = new QComboBox(this);
  category_->setEditable(true);
  category_->setInsertPolicy(QComboBox::NoInsert);
  category_->lineEdit()->setMaxLength(kTextLimit);
  keyword_ = new QLineEdit(this);
  keyword_->setMaxLength(kTextLimit);
  manufacturer_ = new QComboBox(this);
  manufacturer_->setEditable(true);
  manufacturer_->setInsertPolicy(QComboBox::NoInsert);
  manufacturer_->lineEdit()->setMaxLength(kTextLimit);
  const std::pair<const char*, QWidget*> rows[] = {{"Name", named(name_, kNameEdit)},
                                                   {"Category", named(category_, kCategoryCombo)},
                                                   {"Keyword", named(keyword_, kKeywordEdit)},
                                                   {"Manufacturer",
                                                    named(manufacturer_, kManufacturerCombo)}};
  int row = 0;
  for (const auto& [label, field] : rows) {
    fields->addWidget(new QLabel(label, this), row, 0);
    fields->addWidget(field, row++, 1);
  }
  hasPackage_ = new QCheckBox("Has Package", this);
  hasAnalog_ = new QCheckBox("Has Analog Mode Simulation Model", this);
  hasDigital_ = new QCheckBox("Has Digital Mode Simulation Model", this);
  for (auto [box, id] : {std::pair{hasPackage_, kHasPackageBox}, std::pair{hasAnalog_, kHasAnalogBox},
                         std::pair{hasDigital_, kHasDigitalBox}}) {
    named(box, id);
    left->addWidget(box);
  }
  auto* apply = new QPushButton("Apply Filter", this);
  named(apply, kApplyFilterButton);
  left->addWidget(apply);
  left->addWidget(new QLabel("Device List", this));
  list_ = new QListWidget(this);
  named(list_, kDeviceList);
  left->addWidget(list_, 1);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  auto* group = new QGroupBox("Device Preview", this);
  auto* groupLayout = new QVBoxLayout(group);
  preview_ = new PreviewFrame([this](QWidget& frame) { PaintPreview(frame); }, group);
  named(preview_, kPreviewFrame);
  groupLayout->addWidget(preview_, 1);
  right->addWidget(group, 1);
  auto* texts = new QGridLayout;
  right->addLayout(texts);
  modelName_ = new QLabel(this);
  previewCategory_ = new QLabel(this);
  previewManufacturer_ = new QLabel(this);
  previewPackage_ = new QLabel(this);
  const std::pair<const char*, QLabel*> shown[] = {
      {"Model Name", static_cast<QLabel*>(named(modelName_, kModelNameText))},
      {"Category", static_cast<QLabel*>(named(previewCategory_, kCategoryText))},
      {"Manufacturer", static_cast<QLabel*>(named(previewManufacturer_, kManufacturerText))},
      {"Package", static_cast<QLabel*>(named(previewPackage_, kPackageText))}};
  row = 0;
  for (const auto& [label, text] : shown) {
    texts->addWidget(new QLabel(label, this), row, 0);
    texts->addWidget(text, row++, 1);
  }
  previewDescription_ = new QLabel(this);
  named(previewDescription_, kDescriptionText);
  previewDescription_->setWordWrap(true);
  right->addWidget(previewDescription_);
  showSymbol_ = new QCheckBox("Show Symbol", this);
  named(showSymbol_, kShowSymbolBox);
  // The box stays hidden and disabled, yet it still carries a value: UpdateData writes
  // m_bShowSymbol into it and reads it back, so a value set before exec survives each round trip.
  showSymbol_->setEnabled(false);
  showSymbol_->hide();
  auto* buttons = new QHBoxLayout;
  right->addLayout(buttons);
  auto* select = new QPushButton("Select", this);
  named(select, kSelectButton);
  select->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  named(cancel, kCancelButton);
  buttons->addStretch();
  buttons->addWidget(select);
  buttons->addWidget(cancel);

  connect(apply, &QPushButton::clicked, this, [this] { OnApplyFilter(); });
  connect(hasAnalog_, &QCheckBox::clicked, this, [this] { OnModelKindChanged(); });
  connect(hasDigital_, &QCheckBox::clicked, this, [this] { OnModelKindChanged(); });
  connect(showSymbol_, &QCheckBox::clicked, this, [this] { OnShowSymbol(); });
  // List fills block this signal and call the handler once themselves at the end; otherwise the
  // handler would query the database while rows are still being changed.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeDeviceList(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  connect(select, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CSelectDeviceDlg::~CSelectDeviceDlg() {
  // Gives up only the dialog's own reference. RunSelectDeviceDialog has taken another one for its
  // caller by then, so an accepted template outlives the dialog.
  if (m_pPartTemplate) m_pPartTemplate->Release();
  DropPreview();
  delete symbolTemplate_;
}

void CSelectDeviceDlg::showEvent(QShowEvent* event) {
  // Filling waits for the first show so that members set after construction take part in the first
  // filter. The flag keeps a later show from refilling the list and dropping the user's choice.
  if (!initialised_) OnInitDialog();
  QDialog::showEvent(event);
}

// True reads the widgets into the members, false writes the members out. Two groups go one way
// only: the selected row is read but never written, and the preview texts are written but never
// read. A handler that ends with false must start with true, or text typed since the last call is
// overwritten by old member values.
void CSelectDeviceDlg::UpdateData(bool save) {
  if (save) {
    m_strName = S(name_->text());
    m_strCategory = S(category_->currentText());
    m_strKeyword = S(keyword_->text());
    m_strManufacturer = S(manufacturer_->currentText());
    m_bHasPackage = hasPackage_->isChecked();
    m_bHasAnalogModel = hasAnalog_->isChecked();
    m_bHasDigitalModel = hasDigital_->isChecked();
    m_bShowSymbol = showSymbol_->isChecked();
    const QListWidgetItem* item = list_->currentItem();
    // With no current row the text is empty, which PartsRow answers with null.
    m_strDeviceList = item ? S(item->text()) : std::string();
    return;
  }
  name_->setText(Q(m_strName));
  category_->setEditText(Q(m_strCategory));
  keyword_->setText(Q(m_strKeyword));
  manufacturer_->setEditText(Q(m_strManufacturer));
  hasPackage_->setChecked(m_bHasPackage);
  hasAnalog_->setChecked(m_bHasAnalogModel);
  hasDigital_->setChecked(m_bHasDigitalModel);
  showSymbol_->setChecked(m_bShowSymbol);
  modelName_->setText(Q(m_strModelName));
  previewCategory_->setText(Q(m_strPreviewCategory));
  previewManufacturer_->setText(Q(m_strPreviewManufacturer));
  previewPackage_->setText(Q(m_strPreviewPackage));
  previewDescription_->setText(Q(m_strPreviewDescription));
}

// Fills the manufacturer combo box from the database and the categories from the sources, clears
// what an earlier selection left, and lists the devices that match the preset members. A failed
// manufacturer query raises an alert, and the dialog goes on with the names read so far.
void CSelectDeviceDlg::OnInitDialog() {
  initialised_ = true;
  // The edit texts of the combo boxes survive their refills.
  const std::string manufacturer = m_strManufacturer;
  const std::string category = m_strCategory;
  manufacturer_->clear();
  if (CManufacturerSet* set = CPartsDatabase::Current().IsConnected()
                                  ? CPartsDatabase::Current().GetManufacturerSet()
                                  : nullptr) {
    try {
      // The shared set may still hold another user's filter or be open, so it is reset and closed
      // before all manufacturers are read.
      set->m_filter = {};
      set->m_sort.clear();
      set->CloseIfOpen();
      set->Open();
      for (; !set->IsEOF(); set->MoveNext())
        if (!set->m_Manufacturer.empty()) manufacturer_->addItem(Q(set->m_Manufacturer));
      set->Close();
    } catch (const db::DbError&) {
      set->CloseIfOpen();
      platform::Alert(kManufacturerListFailed);
    }
  }
  const int mode = DocumentMode(m_pDocument);
  FillCategoryCombo(mode);
  m_strManufacturer = manufacturer;
  m_strCategory = category;
  DropPreview();
  delete symbolTemplate_;
  symbolTemplate_ = nullptr;
  if (m_pPartTemplate) m_pPartTemplate->Release();
  m_pPartTemplate = nullptr;
  UpdateData(false);
  // The document's mode only switches a model box on; it never clears one set by the caller. The
  // second UpdateData shows the result, and the flags must be set before the filters below are
  // built from them.
  if (mode == 1) m_bHasAnalogModel = true;
  if (mode == 0) m_bHasDigitalModel = true;
  UpdateData(false);
  FillDeviceList(GenerateFilter(), GenerateQueryFilter());
}

// Only kind 1 takes the analog categories; kinds 0 and 2 both take the digital ones. The typed
// text is saved first and put back last, because clearing and refilling an editable combo box
// changes its edit text.
void CSelectDeviceDlg::FillCategoryCombo(int kind) {
  const QString edit = category_->currentText();
  category_->clear();
  const std::vector<std::string>& names =
      kind == 1 ? sources_.analogCategories : sources_.digitalCategories;
  for (const std::string& name : names) category_->addItem(Q(name));
  category_->model()->sort(0);
  category_->setEditText(edit);
}

// Adapts the category choices to the model boxes; both boxes or neither give kind 2. The device
// list itself stays as it is until the filter is applied.
void CSelectDeviceDlg::OnModelKindChanged() {
  UpdateData(true);
  int kind = 2;
  if (m_bHasAnalogModel && !m_bHasDigitalModel) kind = 1;
  if (m_bHasDigitalModel && !m_bHasAnalogModel) kind = 0;
  FillCategoryCombo(kind);
  UpdateData(false);
}

// Unlike Filters, this ignores letter case and also treats "root" as no filter, since the root of
// the tree covers every category.
bool CategoryFilters(const std::string& category) {
  return !category.empty() && !platform::IEquals(category, "Unspecified") &&
         !platform::IEquals(category, "root");
}

// Builds the clauses for the four text fields; an empty or unspecified field adds none. The name
// must match from its start, while the keyword may stand anywhere in the description. The tree
// must already be built when the category filters, as BuildFilter sees to with the same
// CategoryFilters test.
std::vector<Condition> DeviceFilterClauses(const DeviceFilterTexts& texts,
                                           const std::string& manufacturerColumn,
                                           const CCategoryTree& tree) {
  std::vector<Condition> clauses;
  if (Filters(texts.name)) clauses.push_back(Condition::StartsWith(kDeviceNameColumn, texts.name));
  if (Filters(texts.manufacturer)) {
    std::int64_t id = -1;
    ManufacturerNameToID(texts.manufacturer, id);
    clauses.push_back(Condition::Eq(manufacturerColumn, id));
  }
  if (CategoryFilters(texts.category)) {
    // A category name the tree does not know adds no clause, so it does not narrow the list.
    if (const CCategory* node = tree.FindByName(texts.category))
      clauses.push_back(node->GetFilterText("CategoryID"));
  }
  if (Filters(texts.keyword)) clauses.push_back(Condition::Contains("[Description]", texts.keyword));
  return clauses;
}

Condition CSelectDeviceDlg::GenerateFilter() { return BuildFilter(false); }
Condition CSelectDeviceDlg::GenerateQueryFilter() { return BuildFilter(true); }

// Builds the filter for the Parts table, or with forQueries the one for the two mixed-mode
// queries, which name the manufacturer column without its table and get no [Internal Type]
// clauses. It reads only members, so UpdateData(true) has to come first when the widgets may have
// changed.
Condition CSelectDeviceDlg::BuildFilter(bool forQueries) {
  std::vector<Condition> clauses;
  try {
    CCategoryTree tree;
    // Building the tree is skipped when no category filters. If this or the manufacturer look-up
    // throws, clauses is still empty, and after the alert the result is built from no clauses at
    // all.
    if (CategoryFilters(m_strCategory)) BuildCategoryTree(tree, "root");
    clauses = DeviceFilterClauses({m_strName, m_strManufacturer, m_strCategory, m_strKeyword},
                                  forQueries ? "ManufacturerID" : "Parts.ManufacturerID", tree);
    // Without a document only the four text fields count; the check boxes and the library are
    // ignored.
    if (m_pDocument) {
      if (m_bHasPackage) clauses.push_back(Condition::Gt("[Package]", std::string()));
      // With both model boxes checked these clauses combine: the digital one allows 1, 43, 54 and
      // 55, the analog one removes 54 and 55, and types 1 and 43 remain.
      if (!forQueries && m_bHasDigitalModel)
        clauses.push_back(Condition::In("[Internal Type]", {std::int64_t{1}, std::int64_t{43},
                                                            std::int64_t{54}, std::int64_t{55}}));
      if (!forQueries && m_bHasAnalogModel) {
        clauses.push_back(Condition::Ne("[Internal Type]", std::int64_t{54}));
        clauses.push_back(Condition::Ne("[Internal Type]", std::int64_t{55}));
      }
      // The switch is read when the filter is built, not when it is used. FillDeviceList relies on
      // this: it turns the switch off and builds the filter again to get one without the library
      // clause.
      if (!sources_.currentLibrary.empty() && GetLibraryNameSwitch())
        clauses.push_back(Condition::Eq("[library Name]", sources_.currentLibrary));
    }
  } catch (const std::exception&) {
    platform::Alert(kFilterFailed);
  }
  return Condition::And(std::move(clauses));
}

// The library must stand in the name with a digit or the end of the name on each side. For library
// "LS", "74LS00" passes because 4 and 0 surround it, while "74ALS00" fails because an A comes
// before it. Only the first occurrence is tested, letter case counts, and an empty library accepts
// every name.
bool CSelectDeviceDlg::IsInCurrentLibrary(const std::string& deviceName) const {
  const std::string& library = sources_.currentLibrary;
  if (library.empty()) return true;
  const std::size_t at = deviceName.find(library);
  if (at == std::string::npos) return false;
  const std::size_t after = at + library.size();
  const bool endOk =
      after == deviceName.size() || std::isdigit(static_cast<unsigned char>(deviceName[after]));
  const bool startOk = at == 0 || std::isdigit(static_cast<unsigned char>(deviceName[at - 1]));
  return endOk && startOk;
}

std::vector<std::string> CSelectDeviceDlg::Entries() const {
  std::vector<std::string> out;
  for (int i = 0; i < list_->count(); ++i) out.push_back(S(list_->item(i)->text()));
  return out;
}

void CSelectDeviceDlg::AddSorted(const std::string& text) {
  // The place a sorted list box gives a new entry: after every entry that sorts before or
  // with it, letter case ignored, found by halving.
  const QString entry = Q(text);
  // The list must already be in this order. Adding "7404" to 7400, 7404, 7408: mid 1 is equal, so
  // low becomes 2; mid 2 is greater, so high becomes 2; the entry goes in at 2, after its equal.
  int low = 0;
  int high = list_->count();
  while (low < high) {
    const int mid = (low + high) / 2;
    if (QString::compare(list_->item(mid)->text(), entry, Qt::CaseInsensitive) <= 0)
      low = mid + 1;
    else
      high = mid;
  }
  list_->insertItem(low, entry);
}

// Appends without searching, so the rows keep the order in which the recordset delivers them.
void CSelectDeviceDlg::AddAt(const std::string& text) { list_->addItem(Q(text)); }

// Turns repainting back on after a fill and selects the first row. The signal is blocked and the
// handler called directly, so it runs exactly once, and also for an empty list, where it clears
// the old preview.
void CSelectDeviceDlg::FinishFill() {
  list_->setUpdatesEnabled(true);
  if (list_->count() > 0) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(0);
  }
  OnSelchangeDeviceList();
}

// Lists the parts that match filter1, then merges in devices from the two mixed-mode queries by
// filter2. A failed step raises an alert and keeps the rows already listed.
void CSelectDeviceDlg::FillDeviceList(const Condition& filter1, const Condition& filter2) {
  LibrarySwitchScope librarySwitch(m_bRestrictToLibrary);
  list_->setUpdatesEnabled(false);
  {
    const QSignalBlocker quiet(list_);
    list_->clear();
  }
  CPartsDatabase& pdb = CPartsDatabase::Current();
  db::Database* database = pdb.IsConnected() ? pdb.GetDatabase() : nullptr;
  if (!database) {
    FinishFill();
    return;
  }
  // Holds the shortened texts already in the list, so the queries below do not add a device a
  // second time. Rows from Parts are recorded but not tested: two long names that share their
  // first 49 characters make two rows.
  std::set<std::string> listed;
  const QSignalBlocker quiet(list_);
  try {
    CPartsWithModelClass parts(database);
    parts.m_filter = filter1;
    parts.m_sort = kDeviceNameColumn;
    parts.Open();
    for (; !parts.IsEOF(); parts.MoveNext()) {
      if (parts.m_Device_Name.empty()) continue;
      const std::string text = ListedName(parts.m_Device_Name);
      // In digital mode rows are placed by the dialog's own case-blind order; otherwise the order
      // of the sorted recordset is kept.
      if (m_bHasDigitalModel)
        AddSorted(text);
      else
        AddAt(text);
      listed.insert(text);
    }
    parts.Close();
  } catch (const db::DbError&) {
    platform::Alert(kOldDatabase);
  }

  // The devices of one of the two mixed-mode queries, merged in sorted position.
  const auto merge = [&](auto* made, const char* failure, bool libraryTest) {
    using Set = std::remove_pointer_t<decltype(made)>;
    Condition filter = filter2;
    auto set = std::make_unique<Set>(database);
    set->m_filter = filter;
    set->m_sort = kDeviceNameColumn;
    try {
      set->Open();
    } catch (const db::DbError&) {
      platform::Alert(failure);
      // The retry drops the library condition: with the switch off, GenerateQueryFilter leaves
      // that clause out. A new set replaces the one that failed, and a second failure ends this
      // merge without another alert. LibrarySwitchScope puts the switch back when the fill
      // returns.
      SetLibraryNameSwitch(false);
      set = std::make_unique<Set>(database);
      set->m_filter = GenerateQueryFilter();
      set->m_sort = kDeviceNameColumn;
      try {
        set->Open();
      } catch (const db::DbError&) {
        return;
      }
    }
    try {
      for (; !set->IsEOF(); set->MoveNext()) {
        if (set->m_Device_Name.empty()) continue;
        const std::string text = ListedName(set->m_Device_Name);
        // The library test sees the shortened text, as the user does, and applies only to the
        // query whose call asks for it.
        if (listed.count(text) || (libraryTest && !IsInCurrentLibrary(text))) continue;
        listed.insert(text);
        AddSorted(text);
      }
      set->Close();
    } catch (const db::DbError&) {
      set->CloseIfOpen();
    }
  };
  // A database need not contain these queries, so each is looked for before it is opened, and a
  // missing one is passed over without an alert.
  if (m_bHasAnalogModel && database->QueryExists("AD Parts pure Digital"))
    merge(static_cast<CADpartsPureDigital*>(nullptr), kBinFailed, true);
  if (m_bHasDigitalModel && database->QueryExists("AD Parts Analog"))
    merge(static_cast<CADpartsAnalog*>(nullptr), kOldDatabase, false);
  FinishFill();
}

// Used when neither model box is checked: it reads Parts alone, without the mixed-mode queries,
// and skips rows marked m_IsNotDevice.
void CSelectDeviceDlg::FillDeviceListFromParts(const Condition& filter1) {
  list_->setUpdatesEnabled(false);
  {
    const QSignalBlocker quiet(list_);
    list_->clear();
  }
  CPartsDatabase& pdb = CPartsDatabase::Current();
  if (db::Database* database = pdb.IsConnected() ? pdb.GetDatabase() : nullptr) {
    const QSignalBlocker quiet(list_);
    try {
      CPartsWithModelClass parts(database);
      parts.m_filter = filter1;
      parts.m_sort = kDeviceNameColumn;
      parts.Open();
      for (; !parts.IsEOF(); parts.MoveNext())
        if (!parts.m_Device_Name.empty() && !parts.m_IsNotDevice)
          AddAt(ListedName(parts.m_Device_Name));
      parts.Close();
    } catch (const db::DbError&) {
      platform::Alert(kOldDatabase);
    }
  }
  FinishFill();
}

void CSelectDeviceDlg::OnApplyFilter() {
  // The members must be current before the filters are generated, since these read no widgets.
  UpdateData(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Condition filter1 = GenerateFilter();
  if (m_bHasAnalogModel || m_bHasDigitalModel)
    FillDeviceList(filter1, GenerateQueryFilter());
  else
    FillDeviceListFromParts(filter1);
  QApplication::restoreOverrideCursor();
}

// Loads the preview data for the current row. It also runs after each fill, so it must cope with
// an empty list, where PartsRow returns null and all preview data is cleared.
void CSelectDeviceDlg::OnSelchangeDeviceList() {
  UpdateData(true);
  CParts* parts = PartsRow(m_strDeviceList);
  if (!parts) {
    // A line of no device (a shortened long name) shows no preview, not the last one.
    m_strModelName.clear();
    m_strPreviewCategory.clear();
    m_strPreviewDescription.clear();
    m_strPreviewManufacturer.clear();
    m_strPreviewPackage.clear();
    m_strSymbolName.clear();
    DropPreview();
    delete symbolTemplate_;
    symbolTemplate_ = nullptr;
    preview_->update();
    UpdateData(false);
    return;
  }
  const std::string deviceName = parts->m_Device_Name;
  const std::int64_t symbolID = parts->m_SymbolID;
  const std::int64_t modelID = parts->m_modelID;
  const std::int64_t categoryID = parts->m_CategoryID;
  const std::int64_t manufacturerID = parts->m_ManufacturerID;
  m_strPreviewPackage = parts->m_Package;
  m_strPreviewDescription = parts->m_Description;
  // The set is shared, so it is closed as soon as the fields are copied; everything below works on
  // the copies.
  parts->Close();
  if (symbolID < 0) platform::Alert(Formatted(kNoSymbolFormat, deviceName));

  CPartsDatabase& pdb = CPartsDatabase::Current();
  // A look-up that finds nothing shows nothing rather than its placeholder.
  m_strPreviewCategory.clear();
  CategoryIDtoName(categoryID, m_strPreviewCategory);
  if (m_strPreviewCategory == kNotFoundName) m_strPreviewCategory.clear();
  m_strPreviewManufacturer.clear();
  ManufacturerIDtoName(manufacturerID, m_strPreviewManufacturer);
  if (m_strPreviewManufacturer == kNotFoundName) m_strPreviewManufacturer.clear();
  // A negative model id shows a fixed text for having no model, while a negative symbol id gives
  // an empty name, and then no template is created below.
  m_strModelName = modelID < 0 ? std::string(kNullModelName)
                               : NameByID(pdb.GetSimModSet(), modelID, &CSimModSet::m_Name);
  m_strSymbolName =
      symbolID < 0 ? std::string() : NameByID(pdb.GetSymbSet(), symbolID, &CSymbSet::m_symbol_name);

  DropPreview();
  delete symbolTemplate_;
  symbolTemplate_ = nullptr;
  symbolGraphicsLoaded_ = false;
  if (!m_strSymbolName.empty()) {
    symbolTemplate_ = new CSymbolTemplate(m_strSymbolName);
    // The template starts with its name only. Its graphics are read from the database just when
    // they are to be shown, and the flag records whether that succeeded.
    if (m_bShowSymbol) symbolGraphicsLoaded_ = symbolTemplate_->Restore(symbolID);
  }
  UpdatePreviewSymbol();
  UpdateData(false);
}

// Rebuilds the preview symbol from the current template and asks for a repaint. Without a template
// the preview becomes empty; without a current row nothing changes.
void CSelectDeviceDlg::UpdatePreviewSymbol() {
  if (!list_->currentItem()) return;
  DropPreview();
  if (symbolTemplate_) previewSymbol_ = new CSymbol(*symbolTemplate_);
  preview_->update();
}

void CSelectDeviceDlg::OnShowSymbol() {
  UpdateData(true);
  if (!symbolTemplate_) symbolTemplate_ = new CSymbolTemplate(m_strSymbolName);
  // The flag keeps graphics already loaded from being read again. After a failed Restore it stays
  // false, so the next check of the box tries once more.
  if (m_bShowSymbol && !symbolGraphicsLoaded_) {
    symbolGraphicsLoaded_ = symbolTemplate_->Restore(m_strSymbolName);
    UpdatePreviewSymbol();
  } else if (!m_bShowSymbol) {
    UpdatePreviewSymbol();
  }
}

void CSelectDeviceDlg::DropPreview() {
  delete previewSymbol_;
  // Resetting the pointer makes repeated calls harmless and keeps a later paint from reaching a
  // deleted symbol.
  previewSymbol_ = nullptr;
}

void CSelectDeviceDlg::PaintPreview(QWidget& frame) {
  PaintSymbolPreview(frame, previewSymbol_, 10);
}

// Resolves the device, obtains its template and closes the dialog only when that template passes
// the checks. The selected row is tried first; the name field comes second, which is how a name
// too long for the list can be chosen by typing it in full.
void CSelectDeviceDlg::OnOK() {
  UpdateData(true);
  std::string matched = m_strDeviceList;
  CParts* parts = PartsRow(matched);
  if (!parts) {
    matched = m_strName;
    parts = PartsRow(matched);
  }
  if (!parts) {
    platform::Alert(kNoPartSpecified);
    return;
  }
  const std::int64_t id = parts->m_id;
  const std::string deviceName = parts->m_Device_Name;
  parts->Close();
  if (matched.empty()) {
    platform::Alert(kNoDeviceSpecified);
    return;
  }
  DropPreview();
  if (!m_pPartTemplate) {
    // The dialog ends up holding one reference of its own either way: a cached definition is
    // retained, and a new one is retained before it goes into the cache.
    CPartTemplate* cached = DefinitionCacheOn() ? FindCachedDefinition(deviceName) : nullptr;
    if (cached) {
      cached->Retain();
      m_pPartTemplate = cached;
    } else {
      auto* definition = new CPartTemplate();
      definition->RestoreFull(id, true, true);
      definition->Retain();
      m_pPartTemplate = definition;
      if (DefinitionCacheOn()) AddCachedDefinition(definition);
    }
  }
  if (!m_pPartTemplate->GetSymbol()) return;
  previewSymbol_ = new CSymbol(*m_pPartTemplate->GetSymbol());
  // Pin names are checked only for a part with a behavior. On failure the template is released and
  // the pointer cleared, because OnOK looks up a template only while the pointer is null and would
  // otherwise keep using the refused one for the next device.
  if (m_pPartTemplate->GetBehavior() && !m_pPartTemplate->CheckPinNames()) {
    platform::Alert(Formatted(kIllegalPartFormat, m_pPartTemplate->GetDeviceName()));
    m_pPartTemplate->Release();
    m_pPartTemplate = nullptr;
    DropPreview();
    preview_->update();
    return;
  }
  m_bSelected = true;
  accept();
}

// Returns null when the dialog is cancelled. Otherwise the caller gets a reference of its own and
// must release it.
CPartTemplate* RunSelectDeviceDialog(CCktDoc& document, const SelectDeviceRequest& request,
                                     DeviceDialogSources sources) {
  // Has to be read before the next line moves sources away.
  const bool library = !sources.currentLibrary.empty();
  CSelectDeviceDlg dialog(&document, std::move(sources));
  if (request.nameGiven) dialog.m_strName = request.filter.title;
  dialog.m_strManufacturer = request.filter.manufacturer;
  dialog.m_strCategory = request.filter.category;
  dialog.m_strKeyword = request.filter.keyword;
  dialog.m_bShowSymbol = true;
  dialog.m_bRestrictToLibrary = library;
  if (dialog.exec() != QDialog::Accepted || !dialog.m_pPartTemplate) return nullptr;
  // The filter texts are remembered only after an accepted choice; OnOK has just read them from
  // the widgets.
  SetBrowserFilter(PartBrowserFilter{dialog.m_strName, dialog.m_strManufacturer,
                                     dialog.m_strCategory, dialog.m_strKeyword});
  CPartTemplate* chosen = dialog.m_pPartTemplate;
  // Taken before the dialog goes out of scope, since its destructor releases the reference it
  // holds.
  chosen->Retain();
  return chosen;
}

}  // namespace skemora
