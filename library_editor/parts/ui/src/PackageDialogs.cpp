// The package list, the package chooser, the package editor and the alias pin matching dialog.
#include "kettrin/PackageDialogs.h"


#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/ParamListEditor.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CPackage;
using skemora::CPackageAlias;

namespace {

// Widgets carry their numeric control id as a decimal object name, so code holding the id can find
// the widget with findChild. OK and Cancel use "1" and "2" in the same way.
QString PackageControlId(int id) { return QString::number(id); }

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The parent owns the returned edit. A read-only edit still lets its text be selected and copied,
// which suits the fields that just show the caller's values.
QLineEdit* PackageEdit(QWidget* parent, int id, bool readOnly = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(PackageControlId(id));
  edit->setReadOnly(readOnly);
  return edit;
}

QPushButton* PackageButton(QWidget* parent, const char* text, int id) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(PackageControlId(id));
  // Qt makes a push button inside a dialog auto-default, so Enter could press whichever button was
  // last focused. With that off, Enter goes to the button a constructor names with setDefault.
  button->setAutoDefault(false);
  return button;
}

// The OK and Cancel buttons (object names 1 and 2) in a row.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("1");
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("2");
  // Neither button is the default here, because the dialogs differ: the pin matching dialog gives
  // that role to its Accept button, the others look up "1" and make OK the default.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  // The connection names QDialog::accept, but accept is virtual, so a dialog that overrides it has
  // its own version run when OK is pressed. That is how the package properties get stored.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// A dialog's size in dialog units of its font.
void SizeInDialogUnits(QDialog* dialog, int width, int height) {
  // A dialog unit is a quarter of the average character width across and an eighth of the
  // character height down. With characters 7 wide and 16 high, 260 by 250 units become 260 * 7 / 4
  // = 455 by 250 * 16 / 8 = 500 pixels. Multiplying before dividing keeps the rounding to the last
  // step.
  const QFontMetrics metrics(dialog->font());
  // The lower bound of 1 keeps a font that reports no width or height from collapsing the dialog
  // to nothing.
  const int x = std::max(1, metrics.averageCharWidth());
  const int y = std::max(1, metrics.height());
  dialog->resize(width * x / 4, height * y / 8);
}

// The frame is a plain widget with no drawing of its own. The filter object, here the owning
// dialog, catches its Paint events in eventFilter and draws the symbol there.
QWidget* PreviewFrameWidget(QWidget* parent, int id, QObject* filter) {
  auto* frame = new QWidget(parent);
  frame->setObjectName(PackageControlId(id));
  frame->setMinimumSize(120, 90);
  frame->installEventFilter(filter);
  return frame;
}

// Qt keeps a current item even after the selection has been cleared, so both are tested. The
// result is -1 when no row is really selected, and callers rely on that to tell "change this row"
// from "no row".
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

std::string Trimmed(const std::string& text) { return std::string(platform::Trim(text)); }

// Only ASCII letters are folded: "DIP8" equals "dip8", while accented letters have to match
// exactly.
bool EqualNoCase(const std::string& a, const std::string& b) { return platform::AsciiLower(a) == platform::AsciiLower(b); }

// The package's symbol by its name, when it names one.
std::unique_ptr<glyfedx::CSymbolTemplate> SymbolNamed(const std::string& name) {
  // An empty name, a closed database, a missing row and a database error all end in null. The
  // callers run while painting, so a failed lookup shows up as a preview without a symbol and not
  // as a message box.
  if (name.empty() || !KettrinContext::Get().GetDatabase()) return nullptr;
  auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(name);
  try {
    if (!RestoreDBByName(*symbol, name)) return nullptr;
  } catch (const db::DbError&) {
    return nullptr;
  }
  return symbol;
}

// The number of Parts rows naming the package (the column ignores letter case).
std::int64_t PartsUsingPackage(const std::string& name) {
  // The Parts set is shared across the application, so it may still be open with another caller's
  // filter. It has to be closed before the filter and sort are replaced, because the new selection
  // takes effect with Open.
  common::CParts& parts = *KettrinContext::Get().Sets().GetPartsSet();
  parts.CloseIfOpen();
  parts.m_filter = db::Condition::Eq("Package", name);
  parts.m_sort.clear();
  parts.Open();
  std::int64_t count = 0;
  // The rows are counted by walking the filtered set to its end, so the cost grows with the number
  // of parts that use the package.
  for (; !parts.IsEOF(); parts.MoveNext()) ++count;
  parts.CloseIfOpen();
  return count;
}

// The package row of the name, its alias rows and their pad rows, in one transaction; false
// when no row has the name.
bool DeletePackageRows(const std::string& name) {
  common::CPartsRecordSets& sets = KettrinContext::Get().Sets();
  common::CPackageNewSet& packages = *sets.GetPackageSet();
  db::Database* database = KettrinContext::Get().GetDatabase();
  if (!database) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  // The transaction starts before the first row is read and is committed after the last pad row is
  // gone. The early return for an unknown name leaves without Commit, at a point where no row has
  // been changed.
  db::Transaction transaction(*database);
  packages.CloseIfOpen();
  packages.m_filter = db::Condition::Eq("Name", name);
  packages.m_sort.clear();
  packages.Open();
  if (packages.IsEOF()) {
    packages.CloseIfOpen();
    return false;
  }
  // The id is read while the package row is still the current one. After Delete it would no longer
  // be available, and the alias rows can be found only through it.
  const std::int64_t packageID = packages.m_id;
  packages.Delete();
  packages.CloseIfOpen();
  common::CPackageAliasSet& aliases = *sets.GetPackageAliasSet();
  common::CMapPkgPinsSet& pads = *sets.GetMapPkgPinsSet();
  aliases.CloseIfOpen();
  // Alias rows refer to their package by packageID and pad rows refer to their alias by AliasID,
  // so the deletion follows those two links down from the package.
  aliases.m_filter = db::Condition::Eq("packageID", packageID);
  aliases.m_sort.clear();
  aliases.Open();
  for (; !aliases.IsEOF(); aliases.MoveNext()) {
    // Every alias's pad rows go, also those of a row whose flag says it has none.
    pads.CloseIfOpen();
    // The pad set is opened again for every alias. This has to happen before the alias row is
    // deleted, since the filter takes its m_ID from that row.
    pads.m_filter = db::Condition::Eq("AliasID", aliases.m_ID);
    pads.m_sort.clear();
    pads.Open();
    for (; !pads.IsEOF(); pads.MoveNext()) pads.Delete();
    pads.CloseIfOpen();
    aliases.Delete();
  }
  aliases.CloseIfOpen();
  // Everything above takes effect together here. An exception thrown earlier skips this line and
  // reaches the caller, which reports that the deletion failed.
  transaction.Commit();
  return true;
}

}  // namespace

// ---- Match Package Pins to Package Alias Pins (348) -----------------------------------------

CMatchAliasPinsDlg::CMatchAliasPinsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Match Package Pins to Package Alias Pins");
  auto* layout = new QGridLayout(this);
  packageName_ = PackageEdit(this, kPackageNameEdit, true);
  aliasName_ = PackageEdit(this, kAliasNameEdit, true);
  language_ = PackageEdit(this, kLanguageEdit, true);
  library_ = PackageEdit(this, kLibraryEdit, true);
  layout->addWidget(new QLabel("Standard Package Name", this), 0, 0);
  layout->addWidget(packageName_, 0, 1);
  layout->addWidget(new QLabel("Package Alias Name", this), 1, 0);
  layout->addWidget(aliasName_, 1, 1);
  layout->addWidget(new QLabel("PCB Language", this), 2, 0);
  layout->addWidget(language_, 2, 1);
  layout->addWidget(new QLabel("Library file", this), 3, 0);
  layout->addWidget(library_, 3, 1);
  layout->addWidget(new QLabel("Standard Package Pin and Alias Pin Name", this), 4, 0, 1, 2);
  list_ = new QListWidget(this);
  list_->setObjectName(PackageControlId(kPinList));
  // Each list line is "pin, tab, alias pin", and the single tab stop lines up the second column.
  skemora::SetListTabStops(*list_, {40});
  layout->addWidget(list_, 5, 0, 1, 2);
  layout->addWidget(new QLabel("Standard Package Pin", this), 6, 0);
  pinNumber_ = new QLabel(this);
  pinNumber_->setObjectName(PackageControlId(kPinNumberText));
  layout->addWidget(pinNumber_, 6, 1);
  layout->addWidget(new QLabel("Alias Package Pin", this), 7, 0);
  aliasPin_ = PackageEdit(this, kAliasPinEdit);
  layout->addWidget(aliasPin_, 7, 1);
  auto* row = new QHBoxLayout();
  auto* acceptButton = new QPushButton("Accept...", this);
  acceptButton->setObjectName(PackageControlId(kAcceptButton));
  // Enter presses Accept, not OK, so a user can type a pin name, press Enter, and go on typing the
  // name for the next pin.
  acceptButton->setDefault(true);
  row->addWidget(acceptButton);
  row->addStretch();
  row->addWidget(OkCancel(this));
  layout->addLayout(row, 8, 0, 1, 2);
  connect(acceptButton, &QPushButton::clicked, this, &CMatchAliasPinsDlg::OnAccept);
  connect(list_, &QListWidget::itemSelectionChanged, this, &CMatchAliasPinsDlg::OnSelchangePinList);
  SizeInDialogUnits(this, 260, 250);
}

// Saving reads back just the alias pin and the selected row, because the other edits are
// read-only. Loading writes all the texts but leaves the list's selection alone.
void CMatchAliasPinsDlg::UpdateData(bool save) {
  if (save) {
    m_aliasPinName = S(aliasPin_->text());
    m_selected = SelectedRow(list_);
    return;
  }
  packageName_->setText(Q(m_packageName));
  aliasName_->setText(Q(m_aliasName));
  language_->setText(Q(m_pcbLanguage));
  library_->setText(Q(m_library));
  aliasPin_->setText(Q(m_aliasPinName));
  pinNumber_->setText(Q(m_pinNumberText));
}

void CMatchAliasPinsDlg::FillPinList() {
  // Clearing the list can change its selection, which would run OnSelchangePinList in the middle
  // of the refill and overwrite the fields. The blocker holds those signals back until the
  // function returns.
  const QSignalBlocker quiet(list_);
  list_->clear();
  const std::vector<std::string> none;
  const std::vector<std::string>& pads = m_pAlias ? m_pAlias->m_remapPins : none;
  // Row i - 1 shows pin i, and the other methods depend on that. With three pins and the stored
  // names "A" and "K" the lines are "1 A", "2 K" and "3 -", the dash marking a pin beyond the end
  // of the stored list.
  for (int i = 1; i <= m_nPins; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    list_->addItem(QString::number(i) + "\t" + (k < pads.size() ? Q(pads[k]) : QString("-")));
  }
}

// The dialog starts with no row selected, so the pin fields show what the caller put in the
// members until the user picks a pin.
void CMatchAliasPinsDlg::OnInitDialog() {
  UpdateData(false);
  FillPinList();
  list_->setCurrentRow(-1);
  list_->clearSelection();
}

// Picking a row replaces whatever stands in the alias pin edit, so a name typed without pressing
// Accept is dropped. Row 2 gives pin number "3" and that pin's stored name, or "-" if the list of
// names is shorter. With no row selected the fields keep their values.
void CMatchAliasPinsDlg::OnSelchangePinList() {
  UpdateData(true);
  if (m_selected >= 0) {
    const std::size_t k = static_cast<std::size_t>(m_selected);
    m_aliasPinName = m_pAlias && k < m_pAlias->m_remapPins.size() ? m_pAlias->m_remapPins[k] : "-";
    m_pinNumberText = std::to_string(m_selected + 1);
  }
  UpdateData(false);
  aliasPin_->setFocus();
  // What the user types next replaces the shown name (often "-").
  aliasPin_->selectAll();
}

// Stores the typed name for the selected pin and moves on to the next one. The name goes into the
// caller's alias at once, not when OK is pressed.
void CMatchAliasPinsDlg::OnAccept() {
  UpdateData(true);
  // The row is remembered now because FillPinList clears the list and with it the selection.
  const int k = m_selected;
  if (k >= 0 && m_pAlias) {
    std::vector<std::string> pads = m_pAlias->m_remapPins;
    // The list grows just far enough to hold this pin. Accepting row 4 when two names are stored
    // makes it five long, and the skipped entries 2 and 3 become empty strings.
    if (pads.size() <= static_cast<std::size_t>(k)) pads.resize(static_cast<std::size_t>(k) + 1);
    pads[static_cast<std::size_t>(k)] = m_aliasPinName;
    // The setter keeps the alias's pad map in step.
    m_pAlias->SetPadList(std::move(pads));
  }
  FillPinList();
  // The step wraps round: with three pins, row 1 leads to row 2 and row 2 leads back to row 0.
  // With no row selected k is -1, so the first pin is picked.
  const int next = k + 1 < list_->count() ? k + 1 : 0;
  if (list_->count() == 0) return;
  list_->setCurrentRow(next);
  // SelectedRow ignores a current row that isn't selected, so the selection is made certain before
  // the fields are loaded from it. The handler may already have run through the signal, and
  // running it again gives the same fields.
  if (!list_->item(next)->isSelected()) list_->item(next)->setSelected(true);
  OnSelchangePinList();
}

// The caller sets the members before this call. They are copied into the widgets here, once, so
// changing them later needs an UpdateData(false) to be seen.
int CMatchAliasPinsDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// ---- Package properties (316) ----------------------------------------------------------------

CPackagePropertiesDlg::CPackagePropertiesDlg(QWidget* parent) : QDialog(parent), m_editMode(kPackageEditExisting) {
  setWindowTitle("Package properties");
  auto* layout = new QGridLayout(this);
  name_ = PackageEdit(this, kNameEdit);
  pins_ = PackageEdit(this, kPinCountEdit);
  description_ = PackageEdit(this, kDescriptionEdit);
  symbolName_ = PackageEdit(this, kSymbolNameEdit);
  layout->addWidget(new QLabel("Package Name", this), 0, 0);
  layout->addWidget(name_, 0, 1);
  layout->addWidget(new QLabel("Number of Pins", this), 1, 0);
  layout->addWidget(pins_, 1, 1);
  layout->addWidget(new QLabel("Description", this), 2, 0);
  layout->addWidget(description_, 2, 1);
  layout->addWidget(new QLabel("Symbol Name", this), 3, 0);
  layout->addWidget(symbolName_, 3, 1);
  QPushButton* choose = PackageButton(this, "Choose Symbol", kChooseSymbolButton);
  layout->addWidget(choose, 4, 1, Qt::AlignLeft);
  preview_ = PreviewFrameWidget(this, kPreviewFrame, this);
  layout->addWidget(preview_, 0, 2, 5, 1);

  auto* group = new QGroupBox("Names in other PCB languages", this);
  auto* aliasLayout = new QGridLayout(group);
  aliases_ = new QListWidget(group);
  aliases_->setObjectName(PackageControlId(kAliasList));
  // Two stops give the three columns that AliasLine separates with tabs: alias, language and
  // library.
  skemora::SetListTabStops(*aliases_, {65, 130});
  aliasLayout->addWidget(aliases_, 0, 0, 5, 1);
  alias_ = PackageEdit(group, kAliasEdit);
  language_ = PackageEdit(group, kLanguageEdit);
  library_ = PackageEdit(group, kLibraryEdit);
  // The limit also applies to setText, so a longer library name loaded from an alias is cut to
  // this length in the edit and is read back cut.
  library_->setMaxLength(kLibraryLimit);
  primary_ = new QCheckBox("Primary Alias for Language", group);
  primary_->setObjectName(PackageControlId(kPrimaryCheck));
  aliasLayout->addWidget(new QLabel("Alias", group), 0, 1);
  aliasLayout->addWidget(alias_, 0, 2);
  aliasLayout->addWidget(new QLabel("PCB Language", group), 1, 1);
  aliasLayout->addWidget(language_, 1, 2);
  aliasLayout->addWidget(new QLabel("Library file", group), 2, 1);
  aliasLayout->addWidget(library_, 2, 2);
  aliasLayout->addWidget(primary_, 3, 1, 1, 2);
  auto* buttons = new QHBoxLayout();
  QPushButton* acceptButton = PackageButton(group, "Accept", kAcceptButton);
  QPushButton* remove = PackageButton(group, "Remove", kRemoveButton);
  QPushButton* add = PackageButton(group, "New", kNewButton);
  QPushButton* remap = PackageButton(group, "Remap Pins", kRemapPinsButton);
  for (QPushButton* b : {acceptButton, remove, add, remap}) buttons->addWidget(b);
  aliasLayout->addLayout(buttons, 4, 1, 1, 2);
  aliasLayout->setColumnStretch(0, 3);
  aliasLayout->setColumnStretch(2, 2);
  layout->addWidget(group, 5, 0, 1, 3);
  QDialogButtonBox* okCancel = OkCancel(this);
  // OkCancel leaves both buttons without the default role, so OK is looked up by its object name
  // and given it here.
  okCancel->findChild<QPushButton*>("1")->setDefault(true);
  layout->addWidget(okCancel, 6, 0, 1, 3);

  connect(choose, &QPushButton::clicked, this, &CPackagePropertiesDlg::OnChooseSymbol);
  connect(acceptButton, &QPushButton::clicked, this, &CPackagePropertiesDlg::OnAcceptAlias);
  connect(remove, &QPushButton::clicked, this, &CPackagePropertiesDlg::OnRemoveAlias);
  connect(add, &QPushButton::clicked, this, &CPackagePropertiesDlg::OnNewAlias);
  connect(remap, &QPushButton::clicked, this, &CPackagePropertiesDlg::OnRemapPins);
  // This fires for changes made by code too, which is why the methods below that alter the list
  // block its signals first.
  connect(aliases_, &QListWidget::itemSelectionChanged, this, &CPackagePropertiesDlg::OnSelchangeAliasList);
  SizeInDialogUnits(this, 391, 233);
}

CPackagePropertiesDlg::~CPackagePropertiesDlg() = default;

std::string CPackagePropertiesDlg::AliasLine(const CPackageAlias& alias) {
  return Trimmed(alias.m_alias) + "\t" + Trimmed(alias.m_pcbLanguage) + "\t" + Trimmed(alias.m_pcbLibrary);
}

// Loading can't fail. Saving returns false, after a message, when the pin count is not a whole
// number from 0 to kMaxPins, and each caller that saves stops at that point.
bool CPackagePropertiesDlg::UpdateData(bool save) {
  if (!save) {
    name_->setText(Q(m_name));
    pins_->setText(QString::number(m_nPins));
    description_->setText(Q(m_description));
    symbolName_->setText(Q(m_symbolName));
    alias_->setText(Q(m_alias));
    language_->setText(Q(m_pcbLanguage));
    library_->setText(Q(m_library));
    primary_->setChecked(m_primary);
    return true;
  }
  // The count is checked before any member is assigned, so a bad value leaves all the members as
  // they were.
  const std::string pinText = Trimmed(S(pins_->text()));
  std::uint32_t pins = 0;
  const auto [end, error] = std::from_chars(pinText.data(), pinText.data() + pinText.size(), pins);
  // from_chars stops at the first character it can't use, so the end has to be compared as well:
  // "14" passes, "14a" stops early and is refused, "-1" has no valid start for an unsigned type,
  // and 4294967296 overflows it.
  if (pinText.empty() || error != std::errc() || end != pinText.data() + pinText.size() || pins > kMaxPins) {
    platform::ShowMessage(kPinCountRange, "Alert", platform::Buttons::Ok, platform::Icon::Warning);
    pins_->setFocus();
    pins_->selectAll();
    return false;
  }
  m_nPins = pins;
  m_name = S(name_->text());
  m_description = S(description_->text());
  m_symbolName = S(symbolName_->text());
  m_alias = S(alias_->text());
  m_pcbLanguage = S(language_->text());
  m_library = S(library_->text());
  m_primary = primary_->isChecked();
  return true;
}

void CPackagePropertiesDlg::OnInitDialog() {
  UpdateData(false);
  {
    const QSignalBlocker quiet(aliases_);
    aliases_->clear();
  }
  if (m_pPackage) {
    m_description = m_pPackage->m_description;
    // List rows and alias indexes have to stay equal, because the other methods use the row to
    // index Aliases(). A null entry therefore gets a blank line instead of being left out.
    for (const auto& alias : m_pPackage->Aliases())
      aliases_->addItem(alias ? Q(AliasLine(*alias)) : QString("\t\t"));
  }
  UpdateData(false);
}

// The edits are saved first because UpdateData(false) at the end rewrites all of them, and a newly
// typed package name or pin count would be lost. The alias fields are the ones replaced, so alias
// text that hasn't been accepted goes away when another row is picked.
void CPackagePropertiesDlg::OnSelchangeAliasList() {
  if (!UpdateData(true)) return;
  m_selectedAlias = SelectedRow(aliases_);
  if (m_selectedAlias >= 0 && m_pPackage &&
      static_cast<std::size_t>(m_selectedAlias) < m_pPackage->Aliases().size()) {
    const CPackageAlias* alias = m_pPackage->Aliases()[static_cast<std::size_t>(m_selectedAlias)].get();
    if (alias) {
      m_alias = alias->m_alias;
      m_primary = alias->m_isDefault;
      m_pcbLanguage = alias->m_pcbLanguage;
      m_library = alias->m_pcbLibrary;
    }
  }
  UpdateData(false);
}

// With a row selected this changes that alias, and with none it adds a new one. The change is made
// in the package object straight away but reaches the database only when accept() stores the
// package.
void CPackagePropertiesDlg::OnAcceptAlias() {
  if (!UpdateData(true) || !m_pPackage) return;
  if (m_alias.empty()) {
    platform::Alert(kAliasMustBeSpecified);
    return;
  }
  m_selectedAlias = SelectedRow(aliases_);
  const QString line = Q(m_alias) + "\t" + Q(m_pcbLanguage) + "\t" + Q(m_library);
  const auto& list = m_pPackage->Aliases();
  if (m_selectedAlias < 0 || static_cast<std::size_t>(m_selectedAlias) >= list.size()) {
    auto alias = std::make_shared<CPackageAlias>();
    alias->m_pcbLanguage = m_pcbLanguage;
    alias->m_pcbLibrary = m_library;
    alias->m_alias = m_alias;
    alias->m_isDefault = m_primary;
    m_pPackage->AddAlias(std::move(alias));
    // Selecting the new row would run OnSelchangeAliasList, which saves and reloads the fields.
    // They already hold the new alias, so that signal is held back.
    const QSignalBlocker quiet(aliases_);
    aliases_->addItem(line);
    // The line is added at the end: after three existing rows, 0 to 2, the new one is row 3. It
    // becomes the selected row, so pressing Accept again updates this alias instead of adding
    // another.
    m_selectedAlias = aliases_->count() - 1;
    aliases_->setCurrentRow(m_selectedAlias);
  } else {
    CPackageAlias* alias = list[static_cast<std::size_t>(m_selectedAlias)].get();
    if (alias) {
      alias->m_pcbLanguage = m_pcbLanguage;
      alias->m_pcbLibrary = m_library;
      alias->m_alias = m_alias;
      alias->m_isDefault = m_primary;
    }
    aliases_->item(m_selectedAlias)->setText(line);
  }
  UpdateData(false);
}

// The alias and its list line are removed together so that rows and alias indexes stay in step.
// The edits keep the removed alias's texts, and with no row selected a following Accept adds them
// back as a new alias.
void CPackagePropertiesDlg::OnRemoveAlias() {
  if (!UpdateData(true) || !m_pPackage) return;
  const int row = SelectedRow(aliases_);
  if (row >= 0) {
    m_pPackage->RemoveAliasAt(static_cast<std::size_t>(row));
    const QSignalBlocker quiet(aliases_);
    // takeItem hands the item over to the caller, so it has to be deleted here. Taking it out also
    // moves the current row to a neighbour, which the next two lines undo.
    delete aliases_->takeItem(row);
    aliases_->setCurrentRow(-1);
    aliases_->clearSelection();
    m_selectedAlias = -1;
  }
  UpdateData(false);
}

// The alias joins the package at once under a placeholder name and language. Its row is selected,
// so the user can type over the fields and press Accept to fill it in.
void CPackagePropertiesDlg::OnNewAlias() {
  if (!UpdateData(true) || !m_pPackage) return;
  m_alias = kNewAliasName;
  m_pcbLanguage = kNewAliasLanguage;
  m_library.clear();
  auto alias = std::make_shared<CPackageAlias>();
  alias->m_pcbLanguage = m_pcbLanguage;
  alias->m_alias = m_alias;
  m_pPackage->AddAlias(std::move(alias));
  {
    const QSignalBlocker quiet(aliases_);
    // The closing tab stands for the empty library column, so the line has the same three parts as
    // the others.
    aliases_->addItem(Q(m_alias) + "\t" + Q(m_pcbLanguage) + "\t");
    m_selectedAlias = aliases_->count() - 1;
    aliases_->setCurrentRow(m_selectedAlias);
  }
  UpdateData(false);
}

void CPackagePropertiesDlg::OnRemapPins() {
  if (!UpdateData(true) || !m_pPackage) return;
  const auto& list = m_pPackage->Aliases();
  if (m_selectedAlias < 0 || static_cast<std::size_t>(m_selectedAlias) >= list.size()) return;
  // The shared pointer is copied to keep the alias alive while the dialog works on it through a
  // plain pointer.
  const std::shared_ptr<CPackageAlias> alias = list[static_cast<std::size_t>(m_selectedAlias)];
  if (!alias) return;
  CRemapPinsDlg dialog(this);
  dialog.m_packageName = m_name;
  dialog.m_aliasName = m_alias;
  dialog.m_pcbLanguage = m_pcbLanguage;
  dialog.m_library = m_library;
  // The count typed in "Number of Pins": a new package's own stays unset until OK.
  dialog.m_nPins = static_cast<int>(m_nPins);
  dialog.m_pAlias = alias.get();
  dialog.exec();
  // The texts are copied back whichever way the dialog was closed, as the result of exec isn't
  // looked at.
  m_name = dialog.m_packageName;
  m_alias = dialog.m_aliasName;
  m_pcbLanguage = dialog.m_pcbLanguage;
  m_library = dialog.m_library;
  UpdateData(false);
}

// A chooser installed in the context takes precedence. Otherwise the symbol selection dialog is
// used, which needs the application object, and with neither of them the method ends without a
// change.
void CPackagePropertiesDlg::OnChooseSymbol() {
  if (!UpdateData(true)) return;
  std::string name = m_symbolName;
  std::unique_ptr<glyfedx::CSymbolTemplate> chosen;
  bool ok = false;
  KettrinContext& context = KettrinContext::Get();
  if (context.chooseSymbol) {
    ok = context.chooseSymbol(name, chosen, this);
  } else if (CKettrinApp* app = CKettrinApp::Get()) {
    CSymbolSelectDlg dialog(*app, name, 0, this);
    if (dialog.exec() == QDialog::Accepted) {
      ok = true;
      name = dialog.m_selected;
      // The dialog is destroyed at the end of this block, so the symbol is taken as a copy that
      // the caller owns.
      chosen = dialog.CopyOfSymbol();
    }
  }
  if (!ok || !chosen) return;
  // The symbol's own name is preferred. The name picked in the dialog serves when the symbol
  // carries none.
  m_symbolName = chosen->m_strName.empty() ? name : chosen->m_strName;
  UpdateData(false);
  // The symbol's id goes into the package here, while its name stays in the dialog until accept().
  // Both are read before the move below, which leaves chosen empty.
  if (m_pPackage) m_pPackage->m_symbolID = chosen->m_nSymbolID;
  symbol_ = std::move(chosen);
  preview_->update();
}

void CPackagePropertiesDlg::LoadSymbol() {
  // The symbol is loaded at the first paint and then kept, so later paints need no database read.
  // A failed lookup leaves it null and is tried again at the next paint.
  if (symbol_ || !m_pPackage) return;
  symbol_ = SymbolNamed(m_pPackage->m_symbolName.empty() ? m_symbolName : m_pPackage->m_symbolName);
}

bool CPackagePropertiesDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == preview_ && event->type() == QEvent::Paint) {
    LoadSymbol();
    PaintSymbolInFrame(*preview_, symbol_.get());
    // Returning true ends the handling of the Paint event, so the frame's own paint handler
    // doesn't run after the symbol has been drawn.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// A bad pin count keeps the dialog open. Otherwise the fields are copied into the package and it
// is stored under the caller's edit mode. The aliases need no copying, as the alias methods worked
// on the package itself.
void CPackagePropertiesDlg::accept() {
  if (!UpdateData(true)) return;
  if (m_pPackage) {
    m_pPackage->m_name = m_name;
    m_pPackage->m_description = m_description;
    // UpdateData has already refused a count above kMaxPins, so the limit has to stay within 16
    // signed bits for this cast to keep the value.
    m_pPackage->m_nPins = static_cast<std::int16_t>(m_nPins);
    m_pPackage->m_symbolName = m_symbolName;
    // StoreDB works with a local variable, so m_editMode keeps the caller's choice whatever
    // happens to the argument.
    int mode = m_editMode;
    StoreDB(*m_pPackage, mode);
  }
  QDialog::accept();
}

int CPackagePropertiesDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// ---- Edit List (315) -------------------------------------------------------------------------

CPackageListDlg::CPackageListDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit List");
  auto* layout = new QGridLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(PackageControlId(kNameList));
  // Sorting puts the lines in an order that can differ from m_names, so a selected line is matched
  // to its entry by name and not by row number.
  list_->setSortingEnabled(true);
  layout->addWidget(list_, 0, 0, 5, 1);
  QPushButton* edit = PackageButton(this, "Edit...", kEditButton);
  QPushButton* add = PackageButton(this, "Add...", kAddButton);
  QPushButton* remove = PackageButton(this, "Delete", kDeleteButton);
  layout->addWidget(edit, 0, 1);
  layout->addWidget(add, 1, 1);
  layout->addWidget(remove, 2, 1);
  preview_ = PreviewFrameWidget(this, kPreviewFrame, this);
  layout->addWidget(preview_, 3, 1);
  QDialogButtonBox* okCancel = OkCancel(this);
  okCancel->findChild<QPushButton*>("1")->setDefault(true);
  layout->addWidget(okCancel, 5, 0, 1, 2);
  connect(edit, &QPushButton::clicked, this, &CPackageListDlg::OnEdit);
  connect(add, &QPushButton::clicked, this, &CPackageListDlg::OnAdd);
  connect(remove, &QPushButton::clicked, this, &CPackageListDlg::OnDelete);
  // A new selection just asks the frame to repaint. The package and its symbol are read when that
  // paint arrives in eventFilter, and several quick changes can share one paint.
  connect(list_, &QListWidget::itemSelectionChanged, preview_, qOverload<>(&QWidget::update));
  SizeInDialogUnits(this, 263, 218);
}

CPackageListDlg::CPackageListDlg(const std::vector<std::string>& names, QWidget* parent) : CPackageListDlg(parent) {
  for (const std::string& name : names)
    if (!name.empty()) m_names.push_back(name);
}

CPackageListDlg::~CPackageListDlg() = default;

// Only the save direction has work to do: it turns the selected line into m_selectedName, or into
// an empty string when nothing is selected.
void CPackageListDlg::UpdateData(bool save) {
  if (save) {
    const QListWidgetItem* item = list_->currentItem();
    m_selectedName = item && item->isSelected() ? S(item->text()) : std::string();
  }
}

void CPackageListDlg::OnInitDialog() {
  previewPackage_.reset();
  previewSymbol_.reset();
  FillList();
  preview_->update();
}

// Reads all names afresh, so additions, renames and deletions appear without patching single
// lines. After a database error the names read up to that point are still listed.
void CPackageListDlg::FillList() {
  m_names.clear();
  try {
    common::CPackageNewSet& packages = *KettrinContext::Get().Sets().GetPackageSet();
    packages.CloseIfOpen();
    // The shared set may still carry the one-name filter of DeletePackageRows. An empty condition
    // is needed to get the whole table.
    packages.m_filter = db::Condition();
    packages.m_sort.clear();
    packages.Open();
    for (; !packages.IsEOF(); packages.MoveNext()) m_names.push_back(packages.m_Name);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const std::string& name : m_names)
    if (!name.empty()) list_->addItem(Q(name));
}

// Runs at every paint of the frame and reads the database each time, so the preview follows the
// stored package. The old package and symbol are dropped first, so nothing stale is drawn when no
// line is selected.
void CPackageListDlg::PaintPreview() {
  UpdateData(true);
  previewPackage_.reset();
  previewSymbol_.reset();
  if (m_selectedName.empty() || !KettrinContext::Get().GetDatabase()) return;
  previewPackage_ = std::make_unique<CPackage>();
  RestoreDB(*previewPackage_, m_selectedName);
  previewSymbol_ = SymbolNamed(previewPackage_->m_symbolName);
}

bool CPackageListDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == preview_ && event->type() == QEvent::Paint) {
    PaintPreview();
    PaintSymbolInFrame(*preview_, previewSymbol_.get());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CPackageListDlg::OnEdit() {
  UpdateData(true);
  // The package is declared before the dialog and so outlives it, which the plain pointer in
  // m_pPackage requires.
  CPackage package;
  RestoreDB(package, m_selectedName);
  if (m_selectedName.empty()) return;
  CPackagePropertiesDlg dialog(this);
  dialog.m_pPackage = &package;
  dialog.m_editMode = kPackageEditExisting;
  dialog.m_description = package.m_description;
  // A negative stored count is raised to 0 before the cast, since -1 would turn into 4294967295
  // and UpdateData would refuse it at OK.
  dialog.m_nPins = static_cast<std::uint32_t>(std::max<std::int32_t>(0, package.m_nPins));
  dialog.m_symbolName = package.m_symbolName;
  dialog.m_name = std::string(platform::TrimRight(m_selectedName));
  if (dialog.exec() == QDialog::Accepted) {
    for (std::string& name : m_names)
      if (EqualNoCase(name, dialog.m_name)) {
        name = dialog.m_name;
        break;
      }
  }
  // The list is read again after Cancel as well as after OK.
  FillList();
}

// The dialog fills the empty package and stores it itself when OK is pressed, so all that is left
// here is to bring the list up to date. On Cancel the package is simply dropped.
void CPackageListDlg::OnAdd() {
  CPackage package;
  CPackagePropertiesDlg dialog(this);
  dialog.m_pPackage = &package;
  dialog.m_editMode = kPackageEditNew;
  if (dialog.exec() != QDialog::Accepted) return;
  list_->addItem(Q(dialog.m_name));
  m_names.push_back(dialog.m_name);
  FillList();
}

// The question is asked just for a package that parts still name. An unused one is deleted without
// it, and the Parts rows themselves are not changed either way.
void CPackageListDlg::OnDelete() {
  UpdateData(true);
  const auto entry = std::find_if(m_names.begin(), m_names.end(),
                                  [this](const std::string& name) { return EqualNoCase(name, m_selectedName); });
  if (entry == m_names.end()) return;
  // The name is copied because the messages and the deletion need it independently of the entry,
  // which is erased at the end.
  const std::string name = *entry;
  try {
    const std::int64_t users = PartsUsingPackage(name);
    if (users > 0 &&
        !platform::Confirm(platform::FormatC(kPackageUsedByPartsFormat, name.c_str(), static_cast<int>(users))))
      return;
    if (!DeletePackageRows(name))
      platform::Alert(platform::FormatC(kPackageNotFoundForDeleteFormat, name.c_str()));
  } catch (const db::DbError&) {
    platform::Alert(platform::FormatC(kDeletePackageFailed, name.c_str()));
    return;
  }
  // This is reached even when no row had the name, so a line left over from a package deleted
  // elsewhere goes away after the message. A database error returns earlier and leaves the list as
  // it was.
  m_names.erase(entry);
  FillList();
}

int CPackageListDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// ---- Select Packages (351) -------------------------------------------------------------------

CSelectPackagesDlg::CSelectPackagesDlg(QWidget* parent) : skemora::CSelectPackageDlg(parent) {
  setWindowTitle("Select Packages");
  // The shared chooser's language line has no place here.
  for (QLabel* label : findChildren<QLabel*>()) label->hide();
  QListWidget* list = PackageList();
  list->setObjectName(PackageControlId(kPackageList));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // This drops every connection to the list's double click, including those made by the base
  // class, so a double click here just selects.
  disconnect(list, &QListWidget::itemDoubleClicked, nullptr, nullptr);
  if (auto* buttons = findChild<QDialogButtonBox*>()) {
    QPushButton* select = buttons->button(QDialogButtonBox::Ok);
    select->setText("Select");
    select->setObjectName("1");
    QPushButton* close = buttons->button(QDialogButtonBox::Cancel);
    close->setText("Close");
    close->setObjectName("2");
  }
  auto* side = new QWidget(this);
  auto* sideLayout = new QGridLayout(side);
  int column = 0;
  for (const auto& [text, id] : {std::pair{"Delete", kDeleteButton}, std::pair{"Edit...", kEditButton},
                                 std::pair{"New...", kNewButton}}) {
    QPushButton* button = PackageButton(side, text, id);
    button->hide();
    button->setEnabled(false);
    sideLayout->addWidget(button, 0, column++);
  }
  auto* group = new QGroupBox("Preview", side);
  auto* groupLayout = new QGridLayout(group);
  // These labels are made after the loop above has hidden all the existing ones. Created earlier,
  // they would be hidden too.
  groupLayout->addWidget(new QLabel("Name", group), 0, 0);
  nameEdit_ = PackageEdit(group, kNameEdit, true);
  groupLayout->addWidget(nameEdit_, 0, 1);
  groupLayout->addWidget(new QLabel("Description", group), 1, 0);
  descriptionEdit_ = new QPlainTextEdit(group);
  descriptionEdit_->setObjectName(PackageControlId(kDescriptionEdit));
  descriptionEdit_->setReadOnly(true);
  groupLayout->addWidget(descriptionEdit_, 1, 1);
  sideLayout->addWidget(group, 1, 0, 1, 3);
  // Inserting at count() - 1 puts the panel just before the last item of the base dialog's layout,
  // whatever the number of items.
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(box->count() - 1, side);
  connect(list, &QListWidget::itemSelectionChanged, this, &CSelectPackagesDlg::OnSelchangeList);
  SizeInDialogUnits(this, 305, 181);
}

// Without a database the user gets the message and then an empty list, since exec() shows the
// dialog in any case.
void CSelectPackagesDlg::OnInitDialog() {
  PackageList()->clear();
  if (!KettrinContext::Get().GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  FillList();
}

void CSelectPackagesDlg::FillList() {
  // Override cursors are stacked, so each one needs its restore. The database error is caught
  // inside the function so that the restore at the end is reached.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QListWidget* list = PackageList();
  const QSignalBlocker quiet(list);
  list->clear();
  try {
    common::CPackageNewSet& packages = *KettrinContext::Get().Sets().GetPackageSet();
    packages.CloseIfOpen();
    packages.m_filter = db::Condition();
    packages.m_sort = "Name";
    packages.Open();
    for (; !packages.IsEOF(); packages.MoveNext()) {
      if (packages.m_Name.empty()) continue;
      auto* item = new QListWidgetItem(Q(std::string(platform::TrimRight(packages.m_Name.substr(0, kListedLength)))));
      // The whole name: the list shows it cut short.
      item->setData(kNameRole, Q(packages.m_Name));
      list->addItem(item);
    }
    packages.CloseIfOpen();
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  QApplication::restoreOverrideCursor();
}

// The details are shown for a single selected package. With none or several selected, both fields
// are emptied.
void CSelectPackagesDlg::OnSelchangeList() {
  const QList<QListWidgetItem*> selected = PackageList()->selectedItems();
  m_name.clear();
  m_description.clear();
  if (selected.size() == 1) {
    m_name = S(selected.front()->data(kNameRole).toString());
    CPackage package;
    if (RestoreDB(package, m_name)) m_description = package.m_description;
  }
  nameEdit_->setText(Q(m_name));
  descriptionEdit_->setPlainText(Q(m_description));
}

// The whole names are collected from the item data in list order, because the visible text may be
// cut. They are added to whatever m_chosenNames already holds.
void CSelectPackagesDlg::accept() {
  QListWidget* list = PackageList();
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) m_chosenNames.push_back(S(list->item(i)->data(kNameRole).toString()));
  QDialog::accept();
}

int CSelectPackagesDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// ---- Edit Packages (32836) -------------------------------------------------------------------

void EditPackages(CKettrinApp& app, QComboBox* combo) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  CPackageListDlg dialog(app.MainWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  // The list leaves the set open on its last filter; opened once more and let go, so the next
  // user starts from the table as the dialog left it.
  try {
    common::CPackageNewSet& packages = *KettrinContext::Get().Sets().GetPackageSet();
    packages.CloseIfOpen();
    packages.Open();
    packages.CloseIfOpen();
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  if (combo) {
    // Clearing the combo box loses its text, so it is saved first and put back after the new names
    // are in.
    const QString kept = combo->currentText();
    combo->clear();
    for (const std::string& name : dialog.m_names) combo->addItem(Q(name));
    combo->setCurrentText(kept);
  }
}

void InstallPackageDialogs(CKettrinApp& app) {
  // The command keeps a reference to the application, which therefore has to live as long as the
  // command can be run.
  RegisterCommand(32836, [&app] { EditPackages(app); });
  // The application's package chooser runs Select Packages.
  app.chooserDialogs.packages = [](QWidget* parent, std::vector<std::string>& names) {
    CSelectPackagesDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    names = dialog.m_chosenNames;
    return true;
  };
}

}  // namespace kettrin
