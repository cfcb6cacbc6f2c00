/*
 * Shows the part categories as tree lines in a list, either for picking one or for editing the
 * tree, and asks for the grid scale of an import. One dialog class serves both category uses: with
 * editing_ null it fills the list from tree_ itself, otherwise it hands filling, resolving and
 * changing lines to the CategoryEditing object. After a change to the tree the list is rebuilt
 * from tree_ and the selection is found again by name or line text, since rows may have moved.
 * Database errors raised while the tree is loaded are caught, so the dialog still opens, with an
 * empty list.
 */
#include "skemora/CategoryDialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "DialogText.h"

namespace skemora {

namespace {

namespace db = platform::db;

// The tree's lines into the list widget, the tab stop in dialog units (4 per average
// character width) as pixels.
class CategoryListWidget : public CategoryListBox {
 public:
  explicit CategoryListWidget(QListWidget& list) : list_(list) {}
  void ResetContent() override { list_.clear(); }
  // A tab is shown as blanks, two per four dialog units.
  void SetTabStops(const std::vector<int>& dialogUnits) override {
    // Uses the first stop alone, at half its units and at least one blank: a stop of 8 gives four
    // blanks, a stop of 1 gives one. Lines already added keep the width they were built with.
    if (!dialogUnits.empty()) tab_ = QString(std::max(1, dialogUnits.front() / 2), ' ');
  }
  void AddString(const std::string& line) override {
    QString text = Q(line);
    text.replace('\t', tab_);
    auto* item = new QListWidgetItem(text);
    // The shown text has lost its tabs, so the untouched line is kept beside it; selection and
    // name look-up read this copy.
    item->setData(Qt::UserRole + 1, Q(line));
    list_.addItem(item);
  }

 private:
  QListWidget& list_;
  QString tab_ = "    ";
};

// The line's category name: blanks trimmed and one leading tree mark removed.
std::string LineName(const std::string& line) {
  std::string name(platform::Trim(line));
  // One mark goes and no more, so "  +Analog" gives "Analog" and "+-5V" gives "-5V".
  if (!name.empty() && (name.front() == '+' || name.front() == '-')) name.erase(0, 1);
  return name;
}

// Flips the stored open flag of the categories row of that name; the name is a bound value.
void StoreOpenFlag(const std::string& name) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CCategoryName* set = pdb.IsConnected() ? pdb.GetCategoryNameSet() : nullptr;
  if (!set) return;
  try {
    // The record set may still be open from an earlier use with another filter. It is closed first
    // so that the new condition and the cleared sort order apply to the Open() below.
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("name", name);
    set->m_sort.clear();
    set->Open();
    // No row of that name means nothing to flip, and the set is just closed again.
    if (!set->IsEOF()) {
      set->Edit();
      set->m_bOpen = !set->m_bOpen;
      set->Update();
    }
    set->Close();
  } catch (const db::DbError&) {
    // The error is swallowed: the branch has already been toggled in the dialog's tree, and what
    // fails is remembering that state in the database.
    set->CloseIfOpen();
  }
}

}  // namespace

CSelectCategoryDlg::CSelectCategoryDlg(std::string initialCategory, QWidget* parent)
    : QDialog(parent), initial_(std::move(initialCategory)) {
  setWindowTitle("Select Category");
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kCategoryList));
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  // Editing the tree is not offered here.
  for (const auto& [text, id] : {std::pair{"Add", 2266}, std::pair{"Delete", 502},
                                 std::pair{"Rename", 2209}, std::pair{"Move Up", 2270},
                                 std::pair{"Move Down", 2273}}) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::number(id));
    b->setEnabled(false);
    b->hide();
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* select = new QPushButton("Select", this);
  select->setObjectName(QString::number(kSelectButton));
  select->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(QString::number(kCancelButton));
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  connect(select, &QPushButton::clicked, this, [this] {
    const QListWidgetItem* item = list_->currentItem();
    // Takes the raw line, tree mark and indentation included. Without a current row the dialog is
    // still accepted, with an empty selection.
    selection_ = item ? item->data(Qt::UserRole + 1).toString().toStdString() : std::string();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Queued: the list is refilled, and its items deleted, after the view's own handling.
  connect(
      list_, &QListWidget::itemDoubleClicked, this,
      [this](QListWidgetItem* item) {
        // The row number is captured instead of the item pointer, because a refill before the
        // queued call would delete the item. OnDblclkCategory() checks that the row still exists.
        const int row = list_->row(item);
        QMetaObject::invokeMethod(this, [this, row] { OnDblclkCategory(row); }, Qt::QueuedConnection);
      });

  try {
    BuildCategoryTree(tree_, "root");
  } catch (const db::DbError&) {
    // Drops whatever part of the tree was read before the error, so no incomplete tree is shown.
    tree_.Clear();
  }
  Refill();
}

// Editor form: the caller keeps ownership of editing, which must outlive the dialog because a
// pointer to it is held. The controls are built first since FillList() writes into list_.
CSelectCategoryDlg::CSelectCategoryDlg(CategoryEditing& editing, std::string rootName, QWidget* parent)
    : QDialog(parent), editing_(&editing), rootName_(std::move(rootName)) {
  BuildEditorControls();
  try {
    editing_->BuildTree(tree_);
  } catch (const db::DbError& e) {
    tree_.Clear();
    platform::Alert(e.description());
  }
  editing_->FillList(tree_, *list_);
}

void CSelectCategoryDlg::BuildEditorControls() {
  setWindowTitle("Select Category");
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kEditorCategoryList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_, 1);
  auto* buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  auto button = [&](const char* text, int id) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::number(id));
    // Qt makes push buttons in a dialog auto-default, so a focused one would take over the Enter
    // key. Turning that off leaves Enter with Select.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* add = button("Add", kEditorAddButton);
  QPushButton* edit = button("Edit", kEditorEditButton);
  QPushButton* remove = button("Delete", kEditorDeleteButton);
  buttons->addStretch();
  QPushButton* select = button("Select", kEditorSelectButton);
  select->setDefault(true);
  QPushButton* close = button("Close", kEditorCloseButton);
  connect(add, &QPushButton::clicked, this, &CSelectCategoryDlg::OnAdd);
  connect(edit, &QPushButton::clicked, this, &CSelectCategoryDlg::OnEdit);
  connect(remove, &QPushButton::clicked, this, &CSelectCategoryDlg::OnDelete);
  connect(select, &QPushButton::clicked, this, &CSelectCategoryDlg::OnSelect);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Queued: the list may be refilled, and its items deleted, after the view's own handling.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    QMetaObject::invokeMethod(this, [this] { OnDblclkCategoryList(); }, Qt::QueuedConnection);
  });
  resize(360, 320);
}

// Gives the line in the form the current mode works with: the item's text when editing, the stored
// raw line when picking. An unknown row gives an empty string.
std::string CSelectCategoryDlg::LineAt(int row) const {
  const QListWidgetItem* item = list_->item(row);
  if (!item) return {};
  return (editing_ ? item->text() : item->data(Qt::UserRole + 1).toString()).toStdString();
}

void CSelectCategoryDlg::OnSelect() {
  if (!editing_) return;
  const int row = list_->currentRow();
  // A current row need not be selected, as a list can keep its current item after the selection is
  // taken off. Both are required here.
  if (row < 0 || !list_->item(row)->isSelected()) return;
  try {
    // If resolving the line fails, the dialog stays open and neither selectedID_ nor selection_
    // has changed.
    selectedID_ = editing_->ResolveLine(*list_, row);
  } catch (const db::DbError& e) {
    platform::Alert(e.description());
    return;
  }
  selection_ = LineAt(row);
  accept();
}

void CSelectCategoryDlg::OnDblclkCategoryList() {
  if (!editing_) return;
  const int row = list_->currentRow();
  if (row < 0) return;
  CCategory* node = nullptr;
  try {
    node = tree_.FindByID(editing_->ResolveLine(*list_, row));
  } catch (const db::DbError& e) {
    platform::Alert(e.description());
    return;
  }
  if (!node) return;
  // A leaf has nothing to open or close, so a double click edits it; a branch is toggled and the
  // list rebuilt.
  if (node->children.empty()) {
    OnEdit();
    return;
  }
  editing_->ToggleOpen(*this, *node);
  // The lines above the branch stay, so its line keeps its row.
  editing_->FillList(tree_, *list_);
  list_->setCurrentRow(row);
}

void CSelectCategoryDlg::OnAdd() {
  if (editing_ && editing_->Add(*this)) RefillKeepingSelection();
}

void CSelectCategoryDlg::OnEdit() {
  if (!editing_) return;
  const int row = list_->currentRow();
  if (row < 0 || !list_->item(row)->isSelected()) return;
  if (editing_->Edit(*this, row)) RefillKeepingSelection();
}

void CSelectCategoryDlg::OnDelete() {
  if (!editing_) return;
  const int row = list_->currentRow();
  if (row < 0 || !list_->item(row)->isSelected()) return;
  if (editing_->Delete(*this, row)) RefillKeepingSelection();
}

// Remembers the selected line by its text, because a new or deleted line above shifts the rows: a
// line at row 3 may come back at row 4. Among equal lines the first is taken, and a line whose
// text has changed is not found again.
void CSelectCategoryDlg::RefillKeepingSelection() {
  if (!editing_) {
    Refill();
    return;
  }
  const int row = list_->currentRow();
  const std::string line = row >= 0 && list_->item(row)->isSelected() ? LineAt(row) : std::string();
  editing_->FillList(tree_, *list_);
  if (line.empty()) return;
  for (int at = 0; at < list_->count(); ++at)
    if (LineAt(at) == line) {
      list_->setCurrentRow(at);
      return;
    }
}

// Rebuilds the list through a temporary adapter and selects the first line whose name matches
// initial_. Names are compared without indentation or tree mark, so a line is found again
// whichever mark it carries.
void CSelectCategoryDlg::Refill() {
  CategoryListWidget box(*list_);
  tree_.FillListBox(box);
  if (!initial_.empty())
    for (int row = 0; row < list_->count(); ++row)
      if (platform::IEquals(LineName(list_->item(row)->data(Qt::UserRole + 1).toString().toStdString()),
                            initial_)) {
        list_->setCurrentRow(row);
        break;
      }
}

void CSelectCategoryDlg::OnDblclkCategory(int row) {
  const QListWidgetItem* item = list_->item(row);
  if (!item) return;
  const std::string line = item->data(Qt::UserRole + 1).toString().toStdString();
  CCategory* category = tree_.FindByName(LineName(line));
  if (!category) return;
  // A leaf is a final choice and closes the dialog as Select would; a branch just opens or closes.
  if (category->children.empty()) {
    selection_ = line;
    accept();
    return;
  }
  category->open = !category->open;
  StoreOpenFlag(category->name);
  // Makes Refill() select the toggled branch again, since clearing the list drops the selection.
  initial_ = category->name;
  Refill();
}

// Two empty outcomes differ: nullopt means the dialog was cancelled, while an empty string means
// Select was pressed with no current line.
std::optional<std::string> RunSelectCategoryDialog() {
  CSelectCategoryDlg dialog;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Selection();
}

CCADSTARImportDlg::CCADSTARImportDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Import From CADSTAR");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(new QLabel("Coordinate points per grid point", this));
  points_ = new QLineEdit(this);
  points_->setObjectName(QString::number(kPointsEdit));
  row->addWidget(points_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CCADSTARImportDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CCADSTARImportDlg::accept() {
  const std::string text = points_->text().toStdString();
  double read = 0.0;
  // Tests the whole part, because that is what the caller uses: 0.7 truncates to 0 and is refused,
  // 2.9 passes and later counts as 2. The dialog stays open after a refusal.
  if (ReadNumberText(text, &read) != NumberText::kNumber || std::trunc(read) <= 0.0) {
    platform::Alert(kPointsPerGridRefused);
    return;
  }
  m_strPointsPerGrid = text;
  value = read;
  QDialog::accept();
}

std::optional<CadstarGridChoice> AskCadstarPointsPerGrid(int& keptPointsPerGrid) {
  CCADSTARImportDlg dialog;
  dialog.m_strPointsPerGrid = std::to_string(keptPointsPerGrid);
  dialog.findChild<QLineEdit*>(QString::number(CCADSTARImportDlg::kPointsEdit))
      ->setText(Q(dialog.m_strPointsPerGrid));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Capped at INT_MAX before the cast, as converting a larger double to int is undefined. accept()
  // has ensured a whole part of at least 1, so the division below cannot be by zero; 4 points give
  // 24.0. On Cancel the kept number stays as it was.
  keptPointsPerGrid = static_cast<int>(std::min(std::trunc(dialog.value), double{INT_MAX}));
  return CadstarGridChoice{96.0 / keptPointsPerGrid, dialog.m_nImportKind == 1};
}

}  // namespace skemora
