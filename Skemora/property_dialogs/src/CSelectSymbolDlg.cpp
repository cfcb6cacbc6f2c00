/*
 * Shows a list of symbol names, either the alternates of the current symbol or the whole symbol
 * table, with a picture and description of the selected one. symbol_ is the centre of it: it
 * starts as the caller's symbol, supplies the chain of alternates, is painted in the preview and
 * is replaced by OnSelchangeSymbol when the user picks another row. The fills block the list's
 * signals so that symbol_ changes only through such a pick. RunSelectSymbolDialog hands the symbol
 * to the caller on OK.
 */
#include "skemora/CSelectSymbolDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <unordered_set>

#include "skemora/SymbolPreview.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "DialogText.h"

namespace skemora {

namespace {

}  // namespace

CSelectSymbolDlg::CSelectSymbolDlg(std::unique_ptr<CSymbol> current, CCktDoc* document,
                                   QWidget* parent)
    : QDialog(parent), symbol_(std::move(current)), document_(document) {
  setWindowTitle("Select Symbol");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 1);
  left->addWidget(new QLabel("Symbol Bin", this));
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kSymbolList));
  // The widget sorts its rows itself, so their order differs from names_, which keeps the order of
  // insertion.
  list_->setSortingEnabled(true);
  left->addWidget(list_, 1);
  auto* mode = new QGroupBox(this);
  auto* modeLayout = new QVBoxLayout(mode);
  alternates_ = new QRadioButton("Only show pre-defined alternates", mode);
  alternates_->setObjectName(QString::number(kAlternatesRadio));
  allSymbols_ = new QRadioButton("Show All Symbols", mode);
  allSymbols_->setObjectName(QString::number(kAllSymbolsRadio));
  modeLayout->addWidget(alternates_);
  modeLayout->addWidget(allSymbols_);
  left->addWidget(mode);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  right->addWidget(new QLabel("Symbol Picture", this));
  preview_ = new PreviewFrame([this](QWidget& frame) { PaintPreview(frame); }, this);
  preview_->setObjectName(QString::number(kPreviewFrame));
  right->addWidget(preview_, 1);
  right->addWidget(new QLabel("Description", this));
  description_ = new QPlainTextEdit(this);
  description_->setObjectName(QString::number(kDescriptionEdit));
  description_->setReadOnly(true);
  description_->setMaximumHeight(70);
  right->addWidget(description_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  right->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(alternates_, &QRadioButton::clicked, this, [this] { OnShowAlternates(); });
  connect(allSymbols_, &QRadioButton::clicked, this, [this] { OnShowAllSymbols(); });
  connect(list_, &QListWidget::currentTextChanged, this, [this] { OnSelchangeSymbol(); });

  showMode_ = 0;
  alternates_->setChecked(true);
  // Comes last because the fill uses the list, symbol_ and document_, which must all be set by
  // then.
  OnShowAlternates();
}

// Defined here, where CSymbol is a complete type, as the unique_ptr member needs to delete it.
CSelectSymbolDlg::~CSelectSymbolDlg() = default;

void CSelectSymbolDlg::ListName(const std::string& name) {
  names_.push_back(name);
  // A signal here could run OnSelchangeSymbol and replace symbol_ while OnShowAlternates is still
  // reading its chain.
  const QSignalBlocker quiet(list_);
  list_->addItem(Q(name));
}

// The match covers the whole text but ignores letter case. A name that is not listed leaves the
// selection alone, and the blocked signal leaves symbol_ alone.
void CSelectSymbolDlg::SelectName(const std::string& name) {
  const QList<QListWidgetItem*> found = list_->findItems(Q(name), Qt::MatchFixedString);
  if (found.isEmpty()) return;
  const QSignalBlocker quiet(list_);
  list_->setCurrentItem(found.front());
}

// Follows two chains of alternates: first the database's, from the current title, then the
// document's, from the alternate stored in symbol_. Without a symbol the list stays empty.
void CSelectSymbolDlg::OnShowAlternates() {
  showMode_ = 0;
  {
    const QSignalBlocker quiet(list_);
    list_->clear();
  }
  names_.clear();
  if (!symbol_) return;
  // Each name is listed once: a chain that comes back to a name ends there.
  std::unordered_set<std::string> seen;
  const std::string current = symbol_->GetTitle();
  seen.insert(current);
  if (!current.empty()) {
    ListName(current);
    std::string name = current;
    while (!name.empty()) {
      CSymbSet* set = OpenSymbolRow(name);
      name = set && !set->IsEOF() ? std::string(platform::TrimRight(set->m_alternate_symbol)) : std::string();
      CloseSymbolRow(set);
      // If A names B and B names A, then A and B are listed and the second A ends the loop, which
      // would otherwise never stop. An unknown name or an empty alternate ends it too.
      if (name.empty() || !seen.insert(name).second) break;
      ListName(name);
    }
  }
  std::string name = symbol_->GetAlternateSymbol();
  // Shares seen with the first chain, so it stops at the first name already listed. A name is
  // listed before the document is asked for it, so one the document lacks still appears as the
  // last entry.
  while (!name.empty() && seen.insert(name).second) {
    ListName(name);
    CSymbol stored;
    name = document_ && document_->GetSymbolByName(name, stored) ? stored.GetAlternateSymbol()
                                                                 : std::string();
  }
  SelectName(current);
}

// Lists every symbol in the database. names_ stays empty in this mode, because rows go straight
// into the widget. A failed query raises no alert and keeps the rows read so far.
void CSelectSymbolDlg::OnShowAllSymbols() {
  showMode_ = 1;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    const QSignalBlocker quiet(list_);
    list_->clear();
  }
  names_.clear();
  if (CSymbSet* set = CPartsDatabase::Current().GetSymbSet()) {
    // The set is shared, so the filter of an earlier single-row look-up must go, or only that row
    // would be listed.
    set->m_filter = {};
    set->m_sort = "[symbol name]";
    if (set->IsOpen()) set->Close();
    try {
      set->Open();
      const QSignalBlocker quiet(list_);
      for (; !set->IsEOF(); set->MoveNext())
        list_->addItem(Q(std::string(platform::TrimRight(set->m_symbol_name))));
    } catch (const platform::db::DbError&) {
    }
    CloseSymbolRow(set);
  }
  if (list_->count() > 0) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(0);
  }
  if (symbol_) SelectName(symbol_->GetTitle());
  QApplication::restoreOverrideCursor();
}

// Replaces symbol_ with the one named by the current row, together with its description. When no
// row is current, or neither the document nor the database supplies the symbol, symbol_ ends up
// null and the description empty.
void CSelectSymbolDlg::OnSelchangeSymbol() {
  const QListWidgetItem* item = list_->currentItem();
  const std::string name = item ? item->text().toStdString() : std::string();
  std::string text;
  auto stored = std::make_unique<CSymbol>();
  if (document_ && !name.empty() && document_->GetSymbolByName(name, *stored)) {
    // The document's symbol of the name comes before the database's.
    text = stored->GetDescription();
    symbol_ = std::move(stored);
  } else if (!name.empty()) {
    symbol_.reset();
    CSymbSet* set = OpenSymbolRow(name);
    if (set && !set->IsEOF()) {
      // The id is copied because the row is closed before the template is restored from it.
      const std::int64_t id = set->m_id;
      CloseSymbolRow(set);
      CSymbolTemplate restored;
      if (restored.Restore(id)) {
        symbol_ = std::make_unique<CSymbol>(restored);
        text = restored.description;
      }
    }
    CloseSymbolRow(set);
  } else {
    symbol_.reset();
  }
  description_->setPlainText(Q(text));
  preview_->update();
}

void CSelectSymbolDlg::PaintPreview(QWidget& frame) { PaintSymbolPreview(frame, symbol_.get()); }

// Takes ownership of current, which is destroyed with the dialog if the user cancels; null is
// returned then.
std::unique_ptr<CSymbol> RunSelectSymbolDialog(CCktDoc& document, std::unique_ptr<CSymbol> current) {
  CSelectSymbolDlg dialog(std::move(current), &document);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return dialog.TakeSymbol();
}

}  // namespace skemora
