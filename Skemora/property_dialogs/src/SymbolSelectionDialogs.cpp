/*
 * Lets the user pick a symbol from the parts database, in one dialog with filters and one with a
 * plain list, both with a preview and a description. A selected name is looked up with
 * RestoreNamed(), which loads a template, and a CSymbol built from that is what the preview
 * paints. The lookups share the record set of the current database, so each helper closes it
 * before handing control back. Signals of the list are blocked while it is filled by code, so that
 * only the user's selection loads a symbol.
 */
#include "skemora/SymbolSelectionDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "DialogParts.h"
#include "skemora/SymbolPreview.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CategoryDialogs.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "DialogText.h"

namespace skemora {

namespace {

namespace db = platform::db;

QString Id(int id) { return QString::number(id); }

// Every name of the Symbols set under the selection, trimmed, in record order; the first
// selected.
void ListSymbols(QListWidget* list, const db::Condition& selection) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Puts the cursor back on every way out, including the early return when there is no set.
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  // Otherwise clear() and setCurrentRow() would run the dialog's selection handler, which goes to
  // the database for a symbol.
  const QSignalBlocker quiet(list);
  list->clear();
  CSymbSet* set = CPartsDatabase::Current().GetSymbSet();
  if (!set) return;
  set->m_filter = selection;
  set->m_sort.clear();
  // The filter and sort take effect when the set is opened, so one left open by an earlier use is
  // closed first.
  if (set->IsOpen()) set->Close();
  // A database error ends the listing quietly: the names read so far stay, and the set is still
  // closed below.
  try {
    set->Open();
    for (; !set->IsEOF(); set->MoveNext())
      list->addItem(Q(std::string(platform::TrimRight(set->m_symbol_name))));
  } catch (const db::DbError&) {
  }
  CloseSymbolRow(set);
  if (list->count() > 0) list->setCurrentRow(0);
}

// Empty text stands for no selection.
std::string SelectedText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item ? item->text().toStdString() : std::string();
}

// The template of the Symbols row of that name, fully restored into out (null when there is no
// such row); false when the Symbols table cannot be read.
bool RestoreNamed(const std::string& name, std::int64_t* id,
                  std::unique_ptr<CSymbolTemplate>& out) {
  // Cleared first, so that each return without a template leaves out null.
  out.reset();
  CSymbSet* set = OpenSymbolRow(name);
  if (!set) return false;
  if (set->IsEOF()) {
    CloseSymbolRow(set);
    return true;
  }
  // The id is taken while the row is still open; Restore() then runs with the set already closed.
  const std::int64_t recordID = set->m_id;
  CloseSymbolRow(set);
  auto restored = std::make_unique<CSymbolTemplate>(name);
  restored->SetID(static_cast<int>(recordID));
  // A failed restore also returns true with out left null, so callers must test the pointer as
  // well as the result. The id is written only on full success.
  if (!restored->Restore(recordID)) return true;
  if (id) *id = recordID;
  out = std::move(restored);
  return true;
}

QPlainTextEdit* DescriptionEdit(int id) {
  auto* edit = new QPlainTextEdit;
  edit->setObjectName(Id(id));
  edit->setReadOnly(true);
  edit->setMaximumHeight(70);
  return edit;
}

}  // namespace

// ---- 3119 ------------------------------------------------------------------------------------

CSymbolSelectDlg::CSymbolSelectDlg(std::string initialName, int, QWidget* parent)
    : CSymbolSelectBase({kSymbolList, kNameEdit, kCategoryEdit, kCategoryButton, kKeywordEdit,
                         kApplyFilterButton, kPreviewFrame, kDescriptionEdit},
                        std::move(initialName), parent) {
  connect(SymbolList(), &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  // Start: the list under the filters, the item of the initial name selected.
  Start();
}

CSymbolSelectDlg::~CSymbolSelectDlg() = default;

// Hands over ownership; Template() has nothing to show afterwards.
std::unique_ptr<CSymbolTemplate> CSymbolSelectDlg::TakeTemplate() { return std::move(template_); }

common::CSymbSet* CSymbolSelectDlg::SymbolSet() { return CPartsDatabase::Current().GetSymbSet(); }

// False leaves the symbol shown before in place. A name without a row returns true instead, with
// the template, description and preview symbol all emptied.
bool CSymbolSelectDlg::ShowSymbol(const std::string& name, std::int64_t& id,
                                  std::string& description) {
  std::unique_ptr<CSymbolTemplate> restored;
  if (!RestoreNamed(name, &id, restored)) return false;
  template_ = std::move(restored);
  description = template_ ? template_->description : std::string();
  shown_ = template_ ? std::make_unique<CSymbol>(*template_) : nullptr;
  return true;
}

// Both are dropped together, so the preview never shows a symbol whose template is gone.
void CSymbolSelectDlg::ClearShown() {
  template_.reset();
  shown_.reset();
}

void CSymbolSelectDlg::PaintPreview(QWidget& frame) { PaintSymbolPreview(frame, shown_.get()); }

// The -1 stands if CategoryNameToID() stores no id.
std::int64_t CSymbolSelectDlg::CategoryID(const std::string& path) {
  std::int64_t id = -1;
  CategoryNameToID(path, id);
  return id;
}

std::optional<std::string> CSymbolSelectDlg::ChooseCategory() { return RunSelectCategoryDialog(); }

// On Cancel neither argument is touched. After OK the name may come with a null chosen, when no
// template was loaded for it.
bool RunSymbolSelectDialog(std::string& name, std::unique_ptr<CSymbolTemplate>& chosen) {
  CSymbolSelectDlg dialog(name);
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.m_selected.empty() ? SelectedText(dialog.SymbolList()) : dialog.m_selected;
  const CSymbolTemplate* shown = dialog.Template();
  // A copy, because the shown template belongs to the dialog and is destroyed with it on return.
  chosen = shown ? std::make_unique<CSymbolTemplate>(*shown) : nullptr;
  return true;
}

// ---- 3057 ------------------------------------------------------------------------------------

CSymbolChoiceDlg::CSymbolChoiceDlg(std::unique_ptr<CSymbol> current, QWidget* parent)
    : QDialog(parent), symbol_(std::move(current)) {
  setWindowTitle("Select Symbol");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 1);
  left->addWidget(new QLabel("Symbol Bin"));
  list_ = new QListWidget;
  list_->setObjectName(Id(kSymbolList));
  left->addWidget(list_, 1);
  // These three buttons are created but kept hidden and disabled, and no handler is connected to
  // them.
  for (const auto& [text, id] : {std::pair<const char*, const char*>{"Delete Symbol", "2415"},
                                 {"Edit Picture...", "2057"},
                                 {"Add Symbol...", "2239"}}) {
    QPushButton* hidden = dialog_parts::Button(text, id);
    hidden->hide();
    hidden->setEnabled(false);
    left->addWidget(hidden);
  }
  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  // The painter looks at symbol_ each time it runs, so replacing the symbol needs only a repaint,
  // not a new frame.
  preview_ =
      new PreviewFrame([this](QWidget& frame) { PaintSymbolPreview(frame, symbol_.get()); }, this);
  preview_->setObjectName(Id(kPreviewFrame));
  right->addWidget(preview_, 1);
  right->addWidget(new QLabel("Description"));
  description_ = DescriptionEdit(kDescriptionEdit);
  right->addWidget(description_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  right->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeSymbolList(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkSymbolList(); });

  FillList();
  // Selecting the row of the caller's symbol must not run OnSelchangeSymbolList(), which would
  // replace that symbol with the one stored in the database.
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(symbol_ ? FirstRowBeginningWith(list_, symbol_->GetTitle()) : -1);
  // With the signals blocked the handler has not set this, so it is brought in line with the row
  // by hand.
  m_selected = SelectedText(list_);
  // The list taking the focus would select its first line: OK has it, so the caller's symbol
  // (or none) shows until the user selects.
  buttons->button(QDialogButtonBox::Ok)->setFocus();
}

CSymbolChoiceDlg::~CSymbolChoiceDlg() = default;

// The result is null when the dialog was opened without a symbol and none was selected, or when
// the last selection could not be restored.
std::unique_ptr<CSymbol> CSymbolChoiceDlg::TakeSymbol() { return std::move(symbol_); }

void CSymbolChoiceDlg::FillList() {
  // An empty condition lists all symbols. ListSymbols() ends by selecting row 0, which is undone
  // below.
  ListSymbols(list_, db::Condition{});
  // The caller's symbol shows until the user selects another.
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(-1);
}

void CSymbolChoiceDlg::Refresh() { preview_->update(); }

// The old symbol and description go first, so a name that cannot be restored shows an empty
// preview rather than the previous symbol under the new name.
void CSymbolChoiceDlg::OnSelchangeSymbolList() {
  m_selected = SelectedText(list_);
  symbol_.reset();
  m_description.clear();
  std::unique_ptr<CSymbolTemplate> restored;
  if (!m_selected.empty() && RestoreNamed(m_selected, nullptr, restored) && restored) {
    symbol_ = std::make_unique<CSymbol>(*restored);
    m_description = restored->description;
  }
  Refresh();
  description_->setPlainText(Q(m_description));
}

// No symbol is loaded here: clicking another row has already done that through currentRowChanged,
// and on the current row symbol_ stays as it is.
void CSymbolChoiceDlg::OnDblclkSymbolList() {
  m_selected = SelectedText(list_);
  accept();
}

}  // namespace skemora
