// "Map CADSTAR parts to Zantrax models": the two part lists, the filter and what a selection
// shows. The mapping buttons' own work is in MapCadstarPartsActions.cpp.
#include "kettrin/MapCadstarPartsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "CadstarSymbolFrame.h"
#include "common/PartSets.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace db = platform::db;

namespace {

constexpr const char* kMapNoDatabase = "Open the database first";
constexpr std::size_t kDbListNameLength = 49;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Without a current item the result is an empty text, so callers need no null test.
std::string SelectedListText(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item ? item->text().toStdString() : std::string();
}

}  // namespace

// Takes the name after a fixed 12 characters and up to the closing quote and parenthesis:
// @qvsymbol ("RES") has exactly 12 characters before the name and gives RES. A line of 12
// characters or fewer gives an empty name, and one without the closing pair gives its whole rest.
std::string MappedSymbolFromLine(const std::string& line) {
  if (line.size() < 13) return {};
  const std::string rest = line.substr(12);
  const std::size_t end = rest.find("\")");
  return end == std::string::npos ? rest : rest.substr(0, end);
}

// A text in double quotes wins: @x ("SO 8") gives SO 8, inner blank included. Without a closed
// pair of quotes the name is what follows the first blank, trimmed and freed of one pair of
// parentheses, so @x (SO8) gives SO8. A line with neither quotes nor a blank, the empty line among
// them, gives an empty name.
std::string MappedNameFromLine(const std::string& line) {
  const std::size_t open = line.find('"');
  if (open != std::string::npos) {
    const std::size_t close = line.find('"', open + 1);
    if (close != std::string::npos) return line.substr(open + 1, close - open - 1);
  }
  const std::size_t blank = line.find_first_of(" \t");
  if (blank == std::string::npos) return {};
  std::string rest(platform::Trim(std::string_view(line).substr(blank + 1)));
  // The length test keeps a lone parenthesis from counting as both the opening and the closing
  // one.
  if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')')
    rest = std::string(platform::Trim(std::string_view(rest).substr(1, rest.size() - 2)));
  return rest;
}

// Drops one leading dot and everything from the first semicolon on, so ".74LS00;N" becomes
// "74LS00".
std::string CadstarTextForFilter(const std::string& text) {
  std::string result = !text.empty() && text.front() == '.' ? text.substr(1) : text;
  const std::size_t semicolon = result.find(';');
  if (semicolon != std::string::npos) result.erase(semicolon);
  return result;
}

// Builds the widgets and files them by control id in edits_, checks_, combos_ and buttons_.
// UpdateData and the connections below look them up by id and use them without a test, so an id
// bound there has to be created here with the matching helper.
CMapCadstarPartsDlg::CMapCadstarPartsDlg(CKettrinApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setWindowTitle(QString::fromUtf8(kMapCadstarPartsCaption));
  setObjectName(QStringLiteral("dialog226"));
  auto named = [](QWidget* widget, int id) {
    widget->setObjectName(QStringLiteral("c%1").arg(id));
    return widget;
  };
  // Boxes are read-only unless asked otherwise; the title and keyword filters are the ones the
  // user can type into.
  auto edit = [&](int id, bool readOnly = true) {
    auto* box = new QLineEdit(this);
    named(box, id);
    box->setReadOnly(readOnly);
    edits_[id] = box;
    return box;
  };
  auto check = [&](int id, const char* text) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    named(box, id);
    checks_[id] = box;
    return box;
  };
  auto combo = [&](int id) {
    auto* box = new QComboBox(this);
    named(box, id);
    box->setEditable(true);
    // Sized by a short name, not by the longest category path or symbol name.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    combos_[id] = box;
    return box;
  };
  auto button = [&](int id, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    named(b, id);
    // Push buttons in a QDialog are auto-default by themselves, so Enter in a filter edit would
    // click one of them.
    b->setAutoDefault(false);
    if (std::string_view(text) == "?") b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
    buttons_[id] = b;
    return b;
  };
  // The two part lists are sorted, so a row number says nothing about a part's place in m_parts
  // and selections are looked up by text. The pin lists keep the order in which RefreshPinLists
  // adds their rows.
  auto list = [&](int id, bool sorted) {
    auto* l = new QListWidget(this);
    named(l, id);
    l->setSortingEnabled(sorted);
    return l;
  };

  auto* top = new QHBoxLayout(this);

  // The CADSTAR side.
  auto* left = new QVBoxLayout;
  top->addLayout(left);
  left->addWidget(new QLabel(QStringLiteral("CADSTAR parts"), this));
  cadstarList_ = list(kCadstarList, true);
  left->addWidget(cadstarList_);
  left->addWidget(check(kUseValueCheck, "Use Value Attribute for Part Title"));
  auto* libraryRow = new QHBoxLayout;
  left->addLayout(libraryRow);
  libraryRow->addWidget(button(kStoreLibraryButton, "Store C* Library"));
  libraryRow->addWidget(button(kHelpStoreLibraryButton, "?"));
  libraryRow->addWidget(button(kCloseButton, "Close"));

  auto* middle = new QGridLayout;
  top->addLayout(middle);
  int row = 0;
  // Puts a caption, its widget and an optional button on one grid row and then moves row on; the
  // direct addWidget calls below have to advance row themselves.
  auto labelled = [&](const char* label, QWidget* widget, QWidget* extra = nullptr) {
    middle->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    middle->addWidget(widget, row, 1);
    if (extra) middle->addWidget(extra, row, 2);
    ++row;
  };
  labelled("Part Title", edit(kPartTitleEdit));
  labelled("Mapped Part Title", edit(kMappedPartTitleEdit), button(kApplyTitleFilterButton, "Apply Part Title Filter"));
  labelled("Alt Part Title", edit(kAltPartTitleEdit));
  labelled("Description", edit(kDescriptionEdit));
  labelled("Symbol", edit(kSymbolEdit));
  labelled("Mapped Symbol", edit(kMappedSymbolEdit), button(kApplySymbolFilterButton, "Apply Symbol Filter"));
  middle->addWidget(button(kGenerateSymbolMapButton, "Generate C* Symbol Map"), row++, 2);
  labelled("Package", edit(kPackageEdit));
  labelled("Mapped Package", edit(kMappedPackageEdit), button(kApplyPackageFilterButton, "Apply Package Filter"));
  labelled("Elec. Type", edit(kElecTypeEdit));
  labelled("Model", edit(kModelEdit));
  labelled("# Pins", edit(kPinCountEdit));
  // The tabs match the rows that RefreshPinLists writes: pin number, pin name, model pin.
  middle->addWidget(new QLabel(QStringLiteral("Pkg\t PNM\tModel"), this), row++, 0, 1, 3);
  cadstarPinList_ = list(kCadstarPinList, false);
  middle->addWidget(cadstarPinList_, row++, 0, 1, 3);
  middle->addWidget(edit(kMappedStateEdit), row++, 0, 1, 3);
  auto* mapRow = new QHBoxLayout;
  middle->addLayout(mapRow, row++, 0, 1, 3);
  mapRow->addWidget(button(kManualMapPinsButton, "<- Manual Map Pins"));
  mapRow->addWidget(button(kAutoMapPinsButton, "<-- Auto Map Pins"));
  mapRow->addWidget(button(kStorePartMappingButton, "Store Part Mapping to Database"));
  mapRow->addWidget(button(kHelpStorePartMappingButton, "?"));

  // The database part.
  auto* right = new QGridLayout;
  top->addLayout(right);
  int rrow = 0;
  right->addWidget(new QLabel(QStringLiteral("ZX part properties"), this), rrow, 0);
  right->addWidget(edit(kDbTitleEdit), rrow++, 1);
  // The rows below the title carry the left side's captions, so that a newcomer reads them.
  auto rowLabel = [&](const char* text) { right->addWidget(new QLabel(QString::fromUtf8(text), this), rrow, 0); };
  rowLabel("Description");
  right->addWidget(edit(kDbDescriptionEdit), rrow++, 1);
  // The frame fetches the symbol through the callback, so previewSymbol_ can be replaced at any
  // time and a repaint is enough to show the new one.
  preview_ = new CadstarSymbolFrame([this] { return previewSymbol_.get(); }, this);
  named(preview_, kPreviewFrame);
  preview_->setMinimumSize(160, 120);
  right->addWidget(preview_, rrow++, 0, 1, 3);
  rowLabel("Symbol");
  right->addWidget(edit(kDbSymbolEdit), rrow++, 1);
  rowLabel("Package");
  right->addWidget(edit(kDbPackageEdit), rrow, 1);
  right->addWidget(button(kAssignPackageButton, "Assign Zantrax Pkg"), rrow, 2);
  right->addWidget(button(kHelpAssignPackageButton, "?"), rrow++, 3);
  right->addWidget(new QLabel(QStringLiteral("Category"), this), rrow, 0);
  right->addWidget(edit(kDbCategoryEdit), rrow++, 1);
  rowLabel("Model");
  right->addWidget(edit(kDbModelEdit), rrow++, 1);
  rowLabel("# Pins");
  right->addWidget(edit(kDbPinCountEdit), rrow++, 1);
  right->addWidget(new QLabel(QStringLiteral("Pkg\tSymbol\tModel"), this), rrow++, 0, 1, 3);
  dbPinList_ = list(kDbPinList, false);
  right->addWidget(dbPinList_, rrow++, 0, 1, 3);
  right->addWidget(button(kAssignPackagePinsButton, "Assign Zantrax Pkg Pins"), rrow, 1);
  right->addWidget(button(kHelpAssignPackagePinsButton, "?"), rrow++, 2);

  auto* chooser = new QGroupBox(QStringLiteral("Choose Zantrax Part"), this);
  top->addWidget(chooser);
  auto* chooserLayout = new QGridLayout(chooser);
  dbPartList_ = list(kDbPartList, true);
  chooserLayout->addWidget(dbPartList_, 0, 0, 1, 2);
  int crow = 1;
  chooserLayout->addWidget(check(kHasModelCheck, "Has Model"), crow++, 0);
  auto filterRow = [&](int checkID, const char* text, QWidget* box) {
    chooserLayout->addWidget(check(checkID, text), crow, 0);
    chooserLayout->addWidget(box, crow++, 1);
  };
  filterRow(kTitleFilterCheck, "Part Name", edit(kTitleFilterEdit, false));
  filterRow(kSymbolFilterCheck, "Symbol", combo(kSymbolFilterCombo));
  filterRow(kPackageFilterCheck, "Package", combo(kPackageFilterCombo));
  filterRow(kManufacturerFilterCheck, "Manufacturer", combo(kManufacturerFilterCombo));
  filterRow(kKeywordFilterCheck, "Keyword", edit(kKeywordFilterEdit, false));
  filterRow(kCategoryFilterCheck, "Functional Category", combo(kCategoryFilterCombo));
  chooserLayout->addWidget(button(kApplyFilterButton, "Apply Filter"), crow++, 0, 1, 2);
  chooserLayout->addWidget(check(kAutoTitleFilterCheck, "Automatic Part Title Filter"), crow++, 0, 1, 2);
  chooserLayout->addWidget(check(kAutoSymbolFilterCheck, "Automatic Symbol Filter"), crow++, 0, 1, 2);
  chooserLayout->addWidget(check(kAutoPackageFilterCheck, "Automatic Package Filter"), crow++, 0, 1, 2);

  // currentRowChanged also fires when code moves the row, which is why the methods that fill or
  // position the lists block their signals.
  connect(cadstarList_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeCadstarParts(); });
  connect(dbPartList_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeDbParts(); });
  // clicked, unlike toggled, stays silent on setChecked, so UpdateData(true) doesn't rebuild the
  // list through this connection.
  connect(checks_[kUseValueCheck], &QCheckBox::clicked, this, [this] { OnUseValueAttribute(); });
  connect(buttons_[kApplyFilterButton], &QPushButton::clicked, this, [this] { OnApplyFilter(); });
  connect(buttons_[kApplyTitleFilterButton], &QPushButton::clicked, this, [this] { OnApplyPartTitleFilter(); });
  connect(buttons_[kApplySymbolFilterButton], &QPushButton::clicked, this, [this] { OnApplySymbolFilter(); });
  connect(buttons_[kApplyPackageFilterButton], &QPushButton::clicked, this, [this] { OnApplyPackageFilter(); });
  connect(buttons_[kHelpStoreLibraryButton], &QPushButton::clicked, this, [this] { OnHelpStoreLibrary(); });
  connect(buttons_[kHelpAssignPackageButton], &QPushButton::clicked, this, [this] { OnHelpAssignPackage(); });
  connect(buttons_[kHelpAssignPackagePinsButton], &QPushButton::clicked, this,
          [this] { OnHelpAssignPackagePins(); });
  connect(buttons_[kHelpStorePartMappingButton], &QPushButton::clicked, this,
          [this] { OnHelpStorePartMapping(); });
  connect(buttons_[kAutoMapPinsButton], &QPushButton::clicked, this, [this] { OnAutoMapPins(); });
  connect(buttons_[kManualMapPinsButton], &QPushButton::clicked, this, [this] { OnManualMapPins(); });
  connect(buttons_[kAssignPackageButton], &QPushButton::clicked, this, [this] { OnAssignPackage(); });
  connect(buttons_[kAssignPackagePinsButton], &QPushButton::clicked, this, [this] { OnAssignPackagePins(); });
  connect(buttons_[kStorePartMappingButton], &QPushButton::clicked, this, [this] { OnStorePartMapping(); });
  connect(buttons_[kGenerateSymbolMapButton], &QPushButton::clicked, this, [this] { OnGenerateSymbolMap(); });
  connect(buttons_[kStoreLibraryButton], &QPushButton::clicked, this, [this] { OnStoreCadstarLibrary(); });
  // Close ends in reject, so exec returns Rejected even after mappings have been stored.
  connect(buttons_[kCloseButton], &QPushButton::clicked, this, &QDialog::reject);
}

CMapCadstarPartsDlg::~CMapCadstarPartsDlg() = default;

// The set-up runs before each modal run and lists what m_parts holds at that moment, so the caller
// fills m_parts first. Opening the dialog with show() would skip it.
int CMapCadstarPartsDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CMapCadstarPartsDlg::OnInitDialog() {
  FillCadstarPartList();
  // The selection handlers use m_pWorkPart without a null test, so it is created before the early
  // return below. Without a database the dialog still opens, with the CADSTAR parts listed and the
  // database side left unfilled.
  m_pWorkPart = std::make_unique<CCadstarPart>();
  m_bPackageChanged = false;
  m_pDbPart.reset();
  if (!app_.GetDatabase()) {
    platform::Alert(kMapNoDatabase);
    return;
  }
  app_.FillManufacturerCombo(*combos_[kManufacturerFilterCombo]);
  app_.FillCategoryCombo(*combos_[kCategoryFilterCombo]);
  app_.FillPackageCombo(*combos_[kPackageFilterCombo], false);
  app_.FillSymbolCombo(*combos_[kSymbolFilterCombo]);
  // Filling leaves the first name in an editable combo's text; the filter texts start empty.
  for (auto& [id, combo] : combos_) combo->setCurrentIndex(-1);
  // Has to come before the filter members are set, since it overwrites them with the controls'
  // texts. A title still in its edit from an earlier run is kept; manufacturer, category and
  // keyword are taken from the program's filters each time.
  UpdateData(false);
  if (m_filter.title.empty()) m_filter.title = app_.filters[0];
  m_filter.manufacturer = app_.filters[1];
  m_filter.category = app_.filters[2];
  m_filter.keyword = app_.filters[3];
  // The list starts from a default condition: the filter texts just loaded take effect only when a
  // filter is applied.
  FillDbPartList(db::Condition());
  UpdateData(true);
}

void CMapCadstarPartsDlg::FillCadstarPartList() {
  // Clearing the list can change its current row, which would start OnSelchangeCadstarParts in the
  // middle of the refill.
  const QSignalBlocker blocker(cadstarList_);
  cadstarList_->clear();
  const bool byValue = checks_[kUseValueCheck]->isChecked();
  for (CCadstarPart* part : m_parts) {
    int index = 0;
    cadstarList_->addItem(Q(byValue ? part->GetValue(index) : part->GetPartName()));
  }
}

// The list texts are also the keys FindSelectedPart searches by, so switching between names and
// values calls for a rebuilt list.
void CMapCadstarPartsDlg::OnUseValueAttribute() {
  UpdateData(false);
  FillCadstarPartList();
}

// With duplicate names the first in m_parts wins. The result points into m_parts and is not the
// caller's to delete; null means no match.
CCadstarPart* CMapCadstarPartsDlg::FindPartByName(const std::string& text) const {
  for (CCadstarPart* part : m_parts)
    if (part->GetPartName() == text) return part;
  return nullptr;
}

CCadstarPart* CMapCadstarPartsDlg::FindPartByValue(const std::string& text) const {
  for (CCadstarPart* part : m_parts) {
    int index = 0;
    if (part->GetValue(index) == text) return part;
  }
  return nullptr;
}

// The check box decides whether the selected text is a value or a part name, just as it did when
// the list was filled. at() is used because operator[] of a map can't be called in a const method.
CCadstarPart* CMapCadstarPartsDlg::FindSelectedPart() const {
  const std::string text = SelectedListText(*cadstarList_);
  return checks_.at(kUseValueCheck)->isChecked() ? FindPartByValue(text) : FindPartByName(text);
}

// Lists the names of the parts that pass the filter and leaves no row current. It works on the
// application's shared parts set, which it closes at the end but which keeps this filter and sort.
// The database must be open.
void CMapCadstarPartsDlg::FillDbPartList(const db::Condition& filter) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QSignalBlocker blocker(dbPartList_);
  dbPartList_->clear();
  // Qt stacks override cursors, so each one set needs one restore; the destructor also gives it
  // back when opening or reading the set throws.
  struct CursorBack {
    ~CursorBack() { QApplication::restoreOverrideCursor(); }
  } cursorBack;
  common::CParts* parts = app_.GetPartsSet();
  parts->m_filter = filter;
  parts->m_sort = "[Device Name]";
  // A set left open by someone else is closed first, so that Open runs with the new filter and
  // sort.
  if (parts->IsOpen()) parts->Close();
  parts->Open();
  for (; !parts->IsEOF(); parts->MoveNext()) {
    if (parts->m_Device_Name.empty()) continue;
    // The listed text is also what OnSelchangeDbParts passes to RestoreByName, so this cut and the
    // trimming below decide the name looked up.
    std::string name = parts->m_Device_Name.substr(0, kDbListNameLength);
    // For "BC547  " the last non-blank is at 4 and the text is erased from 5 on. For a name of
    // blanks alone, npos + 1 wraps to 0 and the whole text goes.
    name.erase(name.find_last_not_of(' ') + 1);
    dbPartList_->addItem(Q(name));
  }
  dbPartList_->setCurrentRow(-1);
  parts->Close();
}

// Reads the controls first, so the condition follows what is on the screen; a filter member set in
// code must have been written to its control before this call.
db::Condition CMapCadstarPartsDlg::BuildFilter() {
  UpdateData(false);
  return BuildCadstarPartFilter(m_filter, CadstarPartFilterLookups::Application());
}

void CMapCadstarPartsDlg::OnApplyFilter() {
  FillDbPartList(BuildFilter());
  if (dbPartList_->count() > 0) {
    // With the signal blocked, the part is restored once, by the call below, and not a second time
    // through the connection. That call also runs when nothing matched, so the former part doesn't
    // stay on display.
    const QSignalBlocker blocker(dbPartList_);
    dbPartList_->setCurrentRow(0);
  }
  OnSelchangeDbParts();
}

// The mapped title is preferred; without one the selected CADSTAR text is used, less its dot and
// semicolon part. The other filter checks stay as they are, so they still count in the query.
void CMapCadstarPartsDlg::OnApplyPartTitleFilter() {
  UpdateData(false);
  const std::string text = !m_mappedPartTitle.empty() ? m_mappedPartTitle
                                                       : CadstarTextForFilter(SelectedListText(*cadstarList_));
  m_filter.title = std::string(platform::Trim(text));
  m_filter.useTitle = true;
  // BuildFilter reads the controls back, so without this write the title and its check would be
  // lost before the query.
  UpdateData(true);
  OnApplyFilter();
}

void CMapCadstarPartsDlg::OnApplySymbolFilter() {
  UpdateData(false);
  // The fallback m_symbol is already in lower case, as OnSelchangeCadstarParts stores it.
  const std::string text = !m_mappedSymbol.empty() ? m_mappedSymbol : CadstarTextForFilter(m_symbol);
  m_filter.symbol = std::string(platform::Trim(text));
  m_filter.useSymbol = true;
  UpdateData(true);
  OnApplyFilter();
}

void CMapCadstarPartsDlg::OnApplyPackageFilter() {
  UpdateData(false);
  // Unlike the symbol, the fallback package name keeps the spelling of the CADSTAR part.
  const std::string text = !m_mappedPackage.empty() ? m_mappedPackage : CadstarTextForFilter(m_package);
  m_filter.package = std::string(platform::Trim(text));
  m_filter.usePackage = true;
  UpdateData(true);
  OnApplyFilter();
}

// Copies the selected part into the work part and fills the form from both. A mapping is taken
// from the part's own lines first and from the remembered maps second; a part without a part line
// may also bring up its database part and have its pins mapped. Edits go to the work part, and the
// part in m_parts stays unchanged until OnStorePartMapping assigns the copy back. When the
// selected text matches no part, the form is left as it was.
void CMapCadstarPartsDlg::OnSelchangeCadstarParts() {
  UpdateData(false);
  CCadstarPart* part = FindSelectedPart();
  if (!part) return;
  m_pWorkPart->Assign(*part);
  int index = 0;
  const std::string name = part->GetPartName();
  const std::string value = part->GetValue(index);
  // Whichever of name and value is not the title is shown as the alternative title.
  m_partTitle = m_bUseValue ? value : name;
  m_altPartTitle = m_bUseValue ? name : value;
  m_description = part->GetDescription();

  // Lower case because the keys of m_symbolMap and of the program's symbol map are written in
  // lower case.
  m_symbol = platform::AsciiLower(part->GetSymbolName(index));
  m_mappedSymbol = part->GetQvSymbolLine(index);
  if (m_mappedSymbol.empty()) {
    // Mappings stored in this dialog come before the program's map. An entry found here settles
    // the matter even when its name is empty.
    if (auto it = m_symbolMap.find(m_symbol); it != m_symbolMap.end()) {
      m_mappedSymbol = it->second;
    } else {
      const auto& programMap = KettrinContext::Get().cadstarSymbolMap;
      if (auto at = programMap.find(m_symbol); at != programMap.end()) m_mappedSymbol = at->second;
    }
  } else {
    // Only a line read from the part needs the name cut out; the maps hold bare names.
    m_mappedSymbol = MappedSymbolFromLine(m_mappedSymbol);
  }

  // Package names are looked up as spelled, since m_packageMap is filled with unchanged keys.
  m_package = part->GetPackage(index);
  m_mappedPackage = MappedNameFromLine(part->GetQvFootprintLine(index));
  if (m_mappedPackage.empty()) {
    if (auto it = m_packageMap.find(m_package); it != m_packageMap.end()) {
      m_mappedPackage = it->second;
    } else {
      const auto& aliases = KettrinContext::Get().cadstarAliasMap;
      if (auto at = aliases.find(m_package); at != aliases.end()) m_mappedPackage = at->second;
    }
  }
  m_model = m_pWorkPart->GetQvModelName(index);
  // The pin tables are read before the automatic mapping further down, which writes its results
  // into the same model pin map.
  m_pWorkPart->ReadPinNames();
  m_pWorkPart->ReadModelPinMap();

  m_mappedPartTitle = m_pWorkPart->GetQvPartLine(index);
  if (m_mappedPartTitle.empty()) {
    const std::string mapped = m_pWorkPart->GetMappedPartName();
    if (!mapped.empty()) {
      for (int i = 0; i < dbPartList_->count(); ++i) {
        // Compares without regard to case and takes the first row that begins with the mapped
        // name, so "bc547" finds "BC547A". Only rows that passed the last filter are searched.
        if (platform::IStartsWith(dbPartList_->item(i)->text().toStdString(), mapped)) {
          const QSignalBlocker blocker(dbPartList_);
          dbPartList_->setCurrentRow(i);
          break;
        }
      }
      // OnSelchangeDbParts starts by reading the controls into the members, so the texts gathered
      // so far must be on the screen first or the former part's texts would replace them.
      UpdateData(true);
      OnSelchangeDbParts();
      if (m_pDbPart) {
        m_model = m_pDbPart->modelName;
        const auto* package = dynamic_cast<const skemora::CPackage*>(m_pDbPart->GetPackage());
        // OnAutoMapPins goes by package pin numbers, so it is left out when the part has no named
        // package.
        if (package && !package->GetName().empty()) OnAutoMapPins();
      }
      UpdateData(true);
    }
    m_mappedPartTitle = m_pWorkPart->GetQvPartLine(index);
  }
  m_mappedPartTitle = MappedNameFromLine(m_mappedPartTitle);
  m_elecType = part->GetElecType(index);
  m_pWorkPart->ReadSymbolPinMap();
  for (int k = 0; k < 3; ++k) {
    if (m_pWorkPart->GetPinLine(k).empty()) break;
    m_pWorkPart->ReadPinLine(k);
  }

  if (m_bAutoTitleFilter || m_bAutoSymbolFilter || m_bAutoPackageFilter) {
    m_dbTitle.clear();
    m_dbDescription.clear();
    m_dbPackage.clear();
    m_dbCategory.clear();
    m_dbModel.clear();
    m_strDbSchName.clear();
    m_dbPinCount = 0;
    // Each filter handler begins by reading the controls, so the cleared texts have to reach them
    // first or the old ones would come back.
    UpdateData(true);
    // Each handler switches its own filter on and runs the query again, so with several boxes
    // checked the later queries include the earlier filters, and the last query leaves the list
    // and the selected part.
    if (m_bAutoTitleFilter) OnApplyPartTitleFilter();
    if (m_bAutoPackageFilter) OnApplyPackageFilter();
    if (m_bAutoSymbolFilter) OnApplySymbolFilter();
  }
  // The index into m_pinUsed is the pin number, so a table of 15 entries reaches pin 14. The cast
  // comes before the subtraction: an empty table gives -1, which loses to the part's own count.
  const int used = static_cast<int>(m_pWorkPart->m_pinUsed.size()) - 1;
  // Set only after the filter handlers, because their UpdateData(false) would put the formerly
  // shown number back into m_pinCount.
  m_pinCount = std::max(m_pWorkPart->GetPinCount(index), used);
  RefreshPinLists();
  UpdateMappedState();
  UpdateData(true);
}

void CMapCadstarPartsDlg::OnSelchangeDbParts() {
  UpdateData(false);
  // Each selection starts with a new template, and a package or pins assigned to the former one
  // but not stored go with it. m_pDbPart is no longer null afterwards, even if the restore fails.
  m_pDbPart = std::make_unique<skemora::CPartTemplate>();
  try {
    RestoreByName(*m_pDbPart, *app_.GetPartsSet(), SelectedListText(*dbPartList_), true);
  } catch (const std::exception&) {
    // After the message the method goes on and shows whatever the template holds, so the right
    // side never keeps the former part's properties.
    platform::Alert(kDbPartRestoreError);
  }
  const skemora::CPartTemplate& part = *m_pDbPart;
  m_dbTitle = part.deviceName;
  m_dbSymbol = part.symbolName;
  m_dbPackage = part.packageName;
  m_dbCategory = part.category;
  m_dbModel = part.modelName;
  m_dbDescription = part.description;
  m_strDbSchName = part.refRoot;
  m_dbPinCount = part.templatePins.GetSize();
  // The preview has a symbol of its own, restored by name; a part without a symbol sets it to
  // null, so the former drawing is let go.
  previewSymbol_ = part.GetSymbol() ? RestorePreviewSymbol(part.symbolName) : nullptr;
  RefreshPinLists();
  preview_->update();
  UpdateMappedState();
  UpdateData(true);
}

// Rebuilds both pin lists from the work part and the database part, so it has to follow any change
// to either. On the CADSTAR side only used pins are listed, and without a database part the right
// list stays empty.
void CMapCadstarPartsDlg::RefreshPinLists() {
  cadstarPinList_->clear();
  dbPinList_->clear();
  const CCadstarPart& work = *m_pWorkPart;
  for (std::size_t n = 0; n < work.m_pinUsed.size(); ++n) {
    if (!work.m_pinUsed[n]) continue;
    // The tables can be shorter than m_pinUsed, and a missing entry shows as empty: used pin 3
    // named CLK without a model pin gives 3, CLK and an empty last column.
    const std::string pnm = n < work.m_pinNames.size() ? work.m_pinNames[n] : std::string();
    const std::string model = n < work.m_modelPinMap.size() ? work.m_modelPinMap[n] : std::string();
    cadstarPinList_->addItem(Q(std::to_string(n) + "\t" + pnm + "\t" + model));
  }
  if (!m_pDbPart) return;
  const auto* package = dynamic_cast<const skemora::CPackage*>(m_pDbPart->GetPackage());
  // Without a named package the pin numbers are left blank, while the symbol and model names are
  // still shown.
  const bool hasPackage = package && !package->GetName().empty();
  for (int i = 0; i < m_pDbPart->partPins.GetSize(); ++i) {
    const skemora::CPartPin* pin = m_pDbPart->partPins.GetAt(i);
    if (!pin) continue;
    dbPinList_->addItem(Q((hasPackage ? pin->m_packagePins : std::string()) + "\t" + pin->m_symbolPinName + "\t" +
                          pin->m_modelPinName));
  }
}

// Works out the mapped state and which mapping buttons make sense, and is called after each change
// to the work part or the database part. It ends by writing the members to the controls, so a text
// the user has typed must have been read with UpdateData(false) before.
void CMapCadstarPartsDlg::UpdateMappedState() {
  const bool mapped = m_pWorkPart->IsMapped();
  m_mappedState = mapped ? "Mapped" : "Not Mapped";
  const CCadstarPart* selected = FindSelectedPart();
  // There is something to store when the work part differs from the selected part, and also when
  // no part is selected.
  buttons_[kStorePartMappingButton]->setEnabled(!(selected && selected->IsEqual(*m_pWorkPart)));
  const auto* package = m_pDbPart ? dynamic_cast<const skemora::CPackage*>(m_pDbPart->GetPackage()) : nullptr;
  const bool namedPackage = package && !package->GetName().empty();
  // Automatic mapping needs package pins to go by and is offered only while the part is unmapped;
  // manual mapping needs just a database part.
  buttons_[kAutoMapPinsButton]->setEnabled(m_pDbPart && namedPackage && !mapped);
  buttons_[kManualMapPinsButton]->setEnabled(m_pDbPart != nullptr);
  bool anyModelPin = false;
  // OnAssignPackagePins copies pin numbers from this map, so with no model pin in it there would
  // be nothing to assign.
  for (const std::string& pin : m_pWorkPart->m_modelPinMap) anyModelPin = anyModelPin || !pin.empty();
  buttons_[kAssignPackagePinsButton]->setEnabled(!m_dbPackage.empty() && anyModelPin);
  UpdateData(true);
}

void CMapCadstarPartsDlg::OnAcceptPart() {
  if (!m_pDbPart) return;
  m_dbTitle = m_pDbPart->deviceName;
  m_dbSymbol = m_pDbPart->symbolName;
  m_dbPackage = m_pDbPart->packageName;
  m_dbModel = m_pDbPart->modelName;
  UpdateData(true);
}

void CMapCadstarPartsDlg::OnHelpStoreLibrary() { platform::Alert(kHelpStoreLibraryText); }
void CMapCadstarPartsDlg::OnHelpAssignPackage() { platform::Alert(kHelpAssignPackageText); }
void CMapCadstarPartsDlg::OnHelpAssignPackagePins() { platform::Alert(kHelpAssignPackagePinsText); }
void CMapCadstarPartsDlg::OnHelpStorePartMapping() { platform::Alert(kHelpStorePartMappingText); }

// Moves the bound members to the controls or back, depending on toControls. Reading overwrites
// each bound member, the read-only texts included, so a member changed in code is lost unless
// UpdateData(true) runs before the next read. Members missing from the tables, such as
// m_strDbSchName, are left alone.
void CMapCadstarPartsDlg::UpdateData(bool toControls) {
  struct TextBinding {
    int id;
    std::string* value;
  };
  const TextBinding texts[] = {
      {kPartTitleEdit, &m_partTitle},     {kMappedPartTitleEdit, &m_mappedPartTitle},
      {kAltPartTitleEdit, &m_altPartTitle}, {kDescriptionEdit, &m_description},
      {kSymbolEdit, &m_symbol},           {kMappedSymbolEdit, &m_mappedSymbol},
      {kPackageEdit, &m_package},         {kMappedPackageEdit, &m_mappedPackage},
      {kElecTypeEdit, &m_elecType},       {kModelEdit, &m_model},
      {kMappedStateEdit, &m_mappedState}, {kDbTitleEdit, &m_dbTitle},
      {kDbDescriptionEdit, &m_dbDescription}, {kDbSymbolEdit, &m_dbSymbol},
      {kDbPackageEdit, &m_dbPackage},     {kDbCategoryEdit, &m_dbCategory},
      {kDbModelEdit, &m_dbModel},         {kTitleFilterEdit, &m_filter.title},
      {kKeywordFilterEdit, &m_filter.keyword},
  };
  struct CheckBinding {
    int id;
    bool* value;
  };
  const CheckBinding flags[] = {
      {kUseValueCheck, &m_bUseValue},           {kHasModelCheck, &m_filter.hasModel},
      {kTitleFilterCheck, &m_filter.useTitle},  {kSymbolFilterCheck, &m_filter.useSymbol},
      {kPackageFilterCheck, &m_filter.usePackage}, {kManufacturerFilterCheck, &m_filter.useManufacturer},
      {kKeywordFilterCheck, &m_filter.useKeyword}, {kCategoryFilterCheck, &m_filter.useCategory},
      {kAutoTitleFilterCheck, &m_bAutoTitleFilter}, {kAutoSymbolFilterCheck, &m_bAutoSymbolFilter},
      {kAutoPackageFilterCheck, &m_bAutoPackageFilter},
  };
  struct ComboBinding {
    int id;
    std::string* value;
  };
  const ComboBinding combos[] = {
      {kSymbolFilterCombo, &m_filter.symbol},
      {kPackageFilterCombo, &m_filter.package},
      {kManufacturerFilterCombo, &m_filter.manufacturer},
      {kCategoryFilterCombo, &m_filter.category},
  };
  if (toControls) {
    // A long text shows its beginning, as a read-only box should.
    for (const TextBinding& b : texts) {
      edits_[b.id]->setText(Q(*b.value));
      edits_[b.id]->setCursorPosition(0);
    }
    for (const CheckBinding& b : flags) checks_[b.id]->setChecked(*b.value);
    // Sets the text without choosing a row, so a name that is not in the combo's list can stand as
    // a filter; currentText below reads the same text back.
    for (const ComboBinding& b : combos) combos_[b.id]->setEditText(Q(*b.value));
    edits_[kPinCountEdit]->setText(QString::number(m_pinCount));
    edits_[kDbPinCountEdit]->setText(QString::number(m_dbPinCount));
  } else {
    for (const TextBinding& b : texts) *b.value = edits_[b.id]->text().toStdString();
    for (const CheckBinding& b : flags) *b.value = checks_[b.id]->isChecked();
    for (const ComboBinding& b : combos) *b.value = combos_[b.id]->currentText().toStdString();
    // An empty or non-numeric text gives 0.
    m_pinCount = edits_[kPinCountEdit]->text().toInt();
    m_dbPinCount = edits_[kDbPinCountEdit]->text().toInt();
  }
  // The selected texts are noted in both directions, as the lists themselves are never set from
  // here.
  m_selectedCadstarText = SelectedListText(*cadstarList_);
  m_selectedDbText = SelectedListText(*dbPartList_);
}

}  // namespace kettrin
