/*
 * Builds the symbol selection dialog and keeps its list, filters, description and preview in step.
 * Start() or the Apply Filter button turns the filter texts into a database condition, FillList()
 * reads the matching names, and OnSelchangeSymbolList() then shows the current one. UpdateData()
 * moves values between the controls and the m_ members, and the other steps work on those members,
 * so the controls must be read before filtering and written after a change. FillList() keeps the
 * list's signals blocked, which is why its callers run the selection handler themselves.
 */
#include "skemora/SymbolSelectBase.h"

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

#include <algorithm>
#include <functional>
#include <vector>

#include "common/PartSets.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace skemora {

namespace {

namespace db = platform::db;

inline constexpr const char* kSelchangeFailed =
    "exception in CSymbolSelectDlg::OnSelchangeSymbolList";

QString IdName(int id) { return QString::number(id); }

// Hands its painting to a callback, so the dialog can draw the preview without a widget class of
// its own for it.
class SelectPreviewFrame : public QWidget {
 public:
  SelectPreviewFrame(std::function<void(QWidget&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    setMinimumSize(180, 140);
  }

 protected:
  void paintEvent(QPaintEvent*) override { paint_(*this); }

 private:
  std::function<void(QWidget&)> paint_;
};

// Gives an empty string when no row is current, which the selection handler takes as "nothing
// selected".
std::string CurrentText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item ? item->text().toStdString() : std::string();
}

}  // namespace

// Joins only the criteria that are set; with none, the empty condition selects every symbol.
// Category 3, name "R" and keyword "Unspecified" give CategoryID = 3 And a symbol name starting
// with "R", as that keyword counts as no keyword.
db::Condition SymbolFilter(std::optional<std::int64_t> categoryID, const std::string& name,
                           const std::string& keyword) {
  std::vector<db::Condition> parts;
  if (categoryID) parts.push_back(db::Condition::Eq("CategoryID", *categoryID));
  if (!name.empty()) parts.push_back(db::Condition::StartsWith("[symbol name]", name));
  if (!keyword.empty() && keyword != "Unspecified")
    parts.push_back(db::Condition::Contains("[Description]", keyword));
  if (parts.empty()) return {};
  if (parts.size() == 1) return parts.front();
  return db::Condition::And(std::move(parts));
}

// The sort is stable, so names that differ only in case keep the order in which they were read.
std::vector<std::string> SortedNames(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
  });
  return names;
}

// Takes the first hit in list order: with the rows CAP, RES and RESISTOR, the text "RES" gives 1.
// The answer is -1 if no row fits.
int FirstRowBeginningWith(const QListWidget* list, const std::string& text) {
  for (int row = 0; row < list->count(); ++row)
    if (platform::IStartsWith(list->item(row)->text().toStdString(), text)) return row;
  return -1;
}

// Only builds and connects the controls; the symbol list stays empty until Start() runs.
CSymbolSelectBase::CSymbolSelectBase(const ControlIds& ids, std::string initialName,
                                     QWidget* parent, ListOrder order)
    : QDialog(parent), initialName_(std::move(initialName)), order_(order) {
  setWindowTitle("Select Symbol");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 1);
  left->addWidget(new QLabel("Symbol Bin"));
  list_ = new QListWidget;
  list_->setObjectName(IdName(ids.list));
  left->addWidget(list_, 1);
  left->addWidget(new QLabel("Filters"));
  auto* filters = new QGridLayout;
  name_ = new QLineEdit;
  name_->setObjectName(IdName(ids.nameEdit));
  category_ = new QLineEdit;
  category_->setObjectName(IdName(ids.categoryEdit));
  auto* categoryButton = new QPushButton("...");
  categoryButton->setObjectName(IdName(ids.categoryButton));
  categoryButton->setAutoDefault(false);
  keyword_ = new QLineEdit;
  keyword_->setObjectName(IdName(ids.keywordEdit));
  auto* categoryLabel = new QLabel("Category");
  for (QWidget* hidden : {static_cast<QWidget*>(category_), static_cast<QWidget*>(categoryButton),
                          static_cast<QWidget*>(categoryLabel)}) {
    // The category controls are out of the user's reach, yet UpdateData() still passes
    // m_categoryFilter through the hidden line, so a category set before Start() does narrow the
    // list.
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
  apply->setObjectName(IdName(ids.applyFilter));
  // Enter in a filter field thus applies the filter instead of closing the dialog. The other
  // buttons have auto-default switched off so that they don't take over this role when focused.
  apply->setDefault(true);
  left->addWidget(apply);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  right->addWidget(new QLabel("Preview"));
  preview_ = new SelectPreviewFrame([this](QWidget& frame) { PaintPreview(frame); }, this);
  preview_->setObjectName(IdName(ids.preview));
  right->addWidget(preview_, 1);
  right->addWidget(new QLabel("Description"));
  description_ = new QPlainTextEdit;
  description_->setObjectName(IdName(ids.description));
  description_->setReadOnly(true);
  description_->setMaximumHeight(70);
  right->addWidget(description_);
  buttonColumn_ = new QVBoxLayout;
  right->addLayout(buttonColumn_);
  buttons_ = new QDialogButtonBox;
  select_ = buttons_->addButton("Select", QDialogButtonBox::AcceptRole);
  select_->setObjectName("1");
  select_->setAutoDefault(false);
  close_ = buttons_->addButton(QDialogButtonBox::Cancel);
  close_->setObjectName("2");
  close_->setAutoDefault(false);
  right->addWidget(buttons_);

  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(apply, &QPushButton::clicked, this, [this] { OnApplyFilter(); });
  connect(categoryButton, &QPushButton::clicked, this, [this] { OnChooseCategory(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeSymbolList(); });
}

CSymbolSelectBase::~CSymbolSelectBase() = default;

void CSymbolSelectBase::Start() {
  // Members go out to the controls before being read back; in the other order the blank controls
  // would wipe filters that were set before the start.
  UpdateData(false);
  UpdateData(true);
  FillList(ApplyFilter());
  // If no name begins with initialName_, the row is -1 and the first row, already made current by
  // FillList(), stays selected.
  const int row = initialName_.empty() ? 0 : FirstRowBeginningWith(list_, initialName_);
  if (row >= 0 && list_->count() > 0) {
    // Blocked so that the handler runs once, through the call below, which is also needed for an
    // empty list, where no row change would occur.
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(row);
  }
  OnSelchangeSymbolList();
}

// The exchange is not symmetrical: the selection is only read from the list and the description
// only written to its box.
void CSymbolSelectBase::UpdateData(bool toFields) {
  if (toFields) {
    m_nameFilter = name_->text().toStdString();
    m_categoryFilter = category_->text().toStdString();
    m_keywordFilter = keyword_->text().toStdString();
    m_selected = CurrentText(list_);
    return;
  }
  name_->setText(QString::fromStdString(m_nameFilter));
  category_->setText(QString::fromStdString(m_categoryFilter));
  keyword_->setText(QString::fromStdString(m_keywordFilter));
  description_->setPlainText(QString::fromStdString(m_description));
}

db::Condition CSymbolSelectBase::ApplyFilter() {
  std::optional<std::int64_t> category;
  // An empty category text leaves the id unset, so SymbolFilter() adds no category criterion.
  if (!m_categoryFilter.empty()) category = CategoryID(m_categoryFilter);
  return SymbolFilter(category, m_nameFilter, m_keywordFilter);
}

void CSymbolSelectBase::FillList(const db::Condition& selection) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor on every way out, including the early return for a null set. Override
  // cursors stack in Qt, so each set needs exactly one restore.
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  // Clearing the list and choosing a row would otherwise call OnSelchangeSymbolList() while the
  // list is still being rebuilt.
  const QSignalBlocker quiet(list_);
  list_->clear();
  common::CSymbSet* set = SymbolSet();
  if (!set) return;
  set->m_filter = selection;
  set->m_sort.clear();
  // An open set is closed so that the Open() below starts a new read with the filter just
  // assigned.
  if (set->IsOpen()) set->Close();
  std::vector<std::string> names;
  try {
    set->Open();
    // Trailing blanks are dropped here, so the name later passed to ShowSymbol() comes without
    // them too.
    for (; !set->IsEOF(); set->MoveNext()) names.emplace_back(platform::TrimRight(set->m_symbol_name));
  } catch (const db::DbError&) {
  }
  // Also reached after a database error; the names read up to then are still listed.
  if (set->IsOpen()) set->Close();
  // In the other order the names appear as the set delivers them, with no sort requested.
  if (order_ == ListOrder::Sorted) names = SortedNames(std::move(names));
  for (const std::string& name : names) list_->addItem(QString::fromStdString(name));
  if (list_->count() > 0) list_->setCurrentRow(0);
}

void CSymbolSelectBase::OnSelchangeSymbolList() {
  UpdateData(true);
  // Happens when the filter matches nothing: the previous symbol, its description and its preview
  // are cleared rather than left standing beside an empty list.
  if (m_selected.empty()) {
    ClearShown();
    m_description.clear();
    preview_->update();
    UpdateData(false);
    return;
  }
  std::int64_t id = -1;
  std::string description;
  // On failure the handler stops before touching the members, so m_recordID and m_description keep
  // their former values.
  if (!ShowSymbol(m_selected, id, description)) {
    platform::Alert(kSelchangeFailed);
    return;
  }
  // The id starts at -1, so a symbol shown without an id of its own leaves m_recordID as it was.
  if (id >= 0) m_recordID = id;
  m_description = description;
  preview_->update();
  UpdateData(false);
}

// The controls are read first because ApplyFilter() looks only at the members; without that, newly
// typed filters would have no effect.
void CSymbolSelectBase::OnApplyFilter() {
  UpdateData(true);
  FillList(ApplyFilter());
  OnSelchangeSymbolList();
}

void CSymbolSelectBase::OnChooseCategory() {
  // Picks up texts typed but not yet applied, which the UpdateData(false) at the end would
  // otherwise overwrite with older values. The list itself changes only with the next Apply
  // Filter.
  UpdateData(true);
  if (std::optional<std::string> chosen = ChooseCategory()) {
    std::string text(platform::TrimLeft(*chosen));
    // Removes one leading sign at most: "  +Amplifiers" becomes "Amplifiers", and "--X" becomes
    // "-X". The blanks must go first, or the sign would not be at index 0.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.erase(0, 1);
    m_categoryFilter = text;
  }
  UpdateData(false);
}

}  // namespace skemora
