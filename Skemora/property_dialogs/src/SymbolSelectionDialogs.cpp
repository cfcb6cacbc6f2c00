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

namespace skemora {

namespace {

namespace db = platform::db;

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Id(int id) { return QString::number(id); }

inline constexpr const char* kSelchangeFailed =
    "exception in CSymbolSelectDlg::OnSelchangeSymbolList";

// Every name of the Symbols set under the selection, trimmed, in record order; the first
// selected.
void ListSymbols(QListWidget* list, const db::Condition& selection) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  const QSignalBlocker quiet(list);
  list->clear();
  CSymbSet* set = CPartsDatabase::Current().GetSymbSet();
  if (!set) return;
  set->m_filter = selection;
  set->m_sort.clear();
  if (set->IsOpen()) set->Close();
  try {
    set->Open();
    for (; !set->IsEOF(); set->MoveNext())
      list->addItem(Q(std::string(platform::TrimRight(set->m_symbol_name))));
  } catch (const db::DbError&) {
  }
  CloseSymbolRow(set);
  if (list->count() > 0) list->setCurrentRow(0);
}

std::string SelectedText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item ? item->text().toStdString() : std::string();
}

// The first item beginning with the text, ignoring case; -1 when none does.
int FirstBeginningWith(const QListWidget* list, const std::string& text) {
  for (int row = 0; row < list->count(); ++row)
    if (platform::IStartsWith(list->item(row)->text().toStdString(), text)) return row;
  return -1;
}

// The template of the Symbols row of that name, fully restored into out (null when there is no
// such row); false when the Symbols table cannot be read.
bool RestoreNamed(const std::string& name, std::int64_t* id,
                  std::unique_ptr<CSymbolTemplate>& out) {
  out.reset();
  CSymbSet* set = OpenSymbolRow(name);
  if (!set) return false;
  if (set->IsEOF()) {
    CloseSymbolRow(set);
    return true;
  }
  const std::int64_t recordID = set->m_id;
  CloseSymbolRow(set);
  auto restored = std::make_unique<CSymbolTemplate>(name);
  restored->SetID(static_cast<int>(recordID));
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
    : QDialog(parent), initialName_(std::move(initialName)) {
  setWindowTitle("Select Symbol");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 1);
  left->addWidget(new QLabel("Symbol Bin"));
  list_ = new QListWidget;
  list_->setObjectName(Id(kSymbolList));
  left->addWidget(list_, 1);
  auto* filters = new QGridLayout;
  name_ = new QLineEdit;
  name_->setObjectName(Id(kNameEdit));
  category_ = new QLineEdit;
  category_->setObjectName(Id(kCategoryEdit));
  QPushButton* categoryButton = dialog_parts::Button("...", "2208");
  keyword_ = new QLineEdit;
  keyword_->setObjectName(Id(kKeywordEdit));
  auto* categoryLabel = new QLabel("Category");
  for (QWidget* hidden : {static_cast<QWidget*>(category_), static_cast<QWidget*>(categoryButton),
                          static_cast<QWidget*>(categoryLabel)}) {
    hidden->hide();
    hidden->setEnabled(false);
  }
  filters->addWidget(new QLabel("Name"), 0, 0);
  filters->addWidget(name_, 0, 1);
  filters->addWidget(categoryLabel, 1, 0);
  filters->addWidget(category_, 1, 1);
  filters->addWidget(categoryButton, 1, 2);
  filters->addWidget(new QLabel("Keyword"), 2, 0);
  filters->addWidget(keyword_, 2, 1);
  left->addLayout(filters);
  auto* apply = new QPushButton("Apply Filter");
  apply->setObjectName(Id(kApplyFilterButton));
  apply->setDefault(true);
  left->addWidget(apply);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  right->addWidget(new QLabel("Preview"));
  preview_ =
      new PreviewFrame([this](QWidget& frame) { PaintSymbolPreview(frame, shown_.get()); }, this);
  preview_->setObjectName(Id(kPreviewFrame));
  right->addWidget(preview_, 1);
  right->addWidget(new QLabel("Description"));
  description_ = DescriptionEdit(kDescriptionEdit);
  right->addWidget(description_);
  auto* buttons = new QDialogButtonBox;
  QPushButton* select = buttons->addButton("Select", QDialogButtonBox::AcceptRole);
  select->setObjectName("1");
  select->setAutoDefault(false);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName("2");
  cancel->setAutoDefault(false);
  right->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(apply, &QPushButton::clicked, this, [this] { OnApplyFilter(); });
  connect(categoryButton, &QPushButton::clicked, this, [this] { OnChooseCategory(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeSymbolList(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

  // Start: the list under the filters, the item of the initial name selected.
  UpdateData(false);
  UpdateData(true);
  FillList(ApplyFilter());
  OnSelchangeSymbolList();
  const int row = initialName_.empty() ? 0 : FirstBeginningWith(list_, initialName_);
  if (row >= 0 && list_->count() > 0) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(row);
  }
  OnSelchangeSymbolList();
}

CSymbolSelectDlg::~CSymbolSelectDlg() = default;

std::unique_ptr<CSymbolTemplate> CSymbolSelectDlg::TakeTemplate() { return std::move(template_); }

void CSymbolSelectDlg::UpdateData(bool save) {
  if (save) {
    m_nameFilter = name_->text().toStdString();
    m_categoryFilter = category_->text().toStdString();
    m_keywordFilter = keyword_->text().toStdString();
    m_selected = SelectedText(list_);
    return;
  }
  name_->setText(Q(m_nameFilter));
  category_->setText(Q(m_categoryFilter));
  keyword_->setText(Q(m_keywordFilter));
  description_->setPlainText(Q(m_description));
}

db::Condition CSymbolSelectDlg::ApplyFilter() {
  std::vector<db::Condition> parts;
  if (!m_categoryFilter.empty()) {
    std::int64_t id = -1;
    CategoryNameToID(m_categoryFilter, id);
    parts.push_back(db::Condition::Eq("CategoryID", id));
  }
  if (!m_nameFilter.empty())
    parts.push_back(db::Condition::Like("[symbol name]", m_nameFilter + "*"));
  if (!m_keywordFilter.empty() && m_keywordFilter != "Unspecified")
    parts.push_back(db::Condition::Like("[Description]", "*" + m_keywordFilter + "*"));
  if (parts.empty()) return {};
  if (parts.size() == 1) return parts.front();
  return db::Condition::And(std::move(parts));
}

void CSymbolSelectDlg::FillList(const db::Condition& selection) { ListSymbols(list_, selection); }

void CSymbolSelectDlg::Refresh() {
  shown_ = template_ ? std::make_unique<CSymbol>(*template_) : nullptr;
  preview_->update();
}

void CSymbolSelectDlg::OnSelchangeSymbolList() {
  UpdateData(true);
  if (m_selected.empty()) {
    template_.reset();
    m_description.clear();
    Refresh();
    UpdateData(false);
    return;
  }
  std::int64_t id = -1;
  std::unique_ptr<CSymbolTemplate> restored;
  if (!RestoreNamed(m_selected, &id, restored)) {
    // The list and the previous selection's state stay.
    platform::Alert(kSelchangeFailed);
    return;
  }
  template_ = std::move(restored);
  if (template_) {
    m_recordID = id;
    m_description = template_->description;
  } else {
    m_description.clear();
  }
  Refresh();
  UpdateData(false);
}

void CSymbolSelectDlg::OnApplyFilter() {
  UpdateData(true);
  FillList(ApplyFilter());
  OnSelchangeSymbolList();
}

void CSymbolSelectDlg::OnChooseCategory() {
  UpdateData(true);
  if (std::optional<std::string> chosen = RunSelectCategoryDialog()) {
    std::string text = *chosen;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.erase(0, 1);
    m_categoryFilter = text;
  }
  UpdateData(false);
}

bool RunSymbolSelectDialog(std::string& name, std::unique_ptr<CSymbolTemplate>& chosen) {
  CSymbolSelectDlg dialog(name);
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.m_selected.empty() ? SelectedText(dialog.SymbolList()) : dialog.m_selected;
  const CSymbolTemplate* shown = dialog.Template();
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
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(symbol_ ? FirstBeginningWith(list_, symbol_->GetTitle()) : -1);
  m_selected = SelectedText(list_);
  // The list taking the focus would select its first line: OK has it, so the caller's symbol
  // (or none) shows until the user selects.
  buttons->button(QDialogButtonBox::Ok)->setFocus();
}

CSymbolChoiceDlg::~CSymbolChoiceDlg() = default;

std::unique_ptr<CSymbol> CSymbolChoiceDlg::TakeSymbol() { return std::move(symbol_); }

void CSymbolChoiceDlg::FillList() {
  ListSymbols(list_, db::Condition{});
  // The caller's symbol shows until the user selects another.
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(-1);
}

void CSymbolChoiceDlg::Refresh() { preview_->update(); }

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

void CSymbolChoiceDlg::OnDblclkSymbolList() {
  m_selected = SelectedText(list_);
  accept();
}

}  // namespace skemora
