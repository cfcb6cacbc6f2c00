/*
 * Lets the user choose, add, change and delete categories, kept as rows of "categories" and as
 * parent and child links in "category parents". A list line becomes a node in three steps: the
 * lines above it give its colon path, the lookup turns the path into an ID, and the dialog's own
 * tree gives the node of that ID. The entry dialog only collects a name and a parent; Add and Edit
 * check them, store them in a transaction and then build the trees again. Delete instead takes the
 * one node out of the dialog's tree and rebuilds the shared tree.
 */
#include "kettrin/CategoryDialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "common/CategorySets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/CategoryWidgets.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Recordset.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

namespace db = platform::db;
using db::Condition;

QString CategoryText(const std::string& s) { return QString::fromStdString(s); }

// A row outside the list has no item and gives an empty line, which the line functions below read
// as level 0 with an empty name.
std::string LineOfRow(const QListWidget& list, int row) {
  const QListWidgetItem* item = list.item(row);
  return item ? item->text().toStdString() : std::string();
}

void ShowCategoryDatabaseError(const db::DbError& error) {
  platform::ShowMessage(platform::FormatC("%s   (%d)", error.description().c_str(), error.code()),
                        "Alert", platform::Buttons::Ok, platform::Icon::Error);
}

db::Database* OpenDatabase() { return KettrinContext::Get().GetDatabase(); }

// The first row of a table under the condition, opened on the open database.
struct RowQuery {
  RowQuery(db::Database& database, const char* table, Condition condition, const char* sort = "")
      : rs(&database) {
    // The filter and the sort must be set before Open, which runs the query with them.
    rs.m_filter = std::move(condition);
    rs.m_sort = sort;
    rs.Open(db::OpenType::Dynaset, table);
  }
  bool Found() const { return !rs.IsEOF(); }
  db::Recordset rs;
};

// No value means there is no such row, which callers keep apart from a row whose name is empty.
std::optional<std::string> CategoryNameOf(db::Database& database, std::int64_t id) {
  RowQuery q(database, "categories", Condition::Eq("id", id));
  if (!q.Found()) return std::nullopt;
  return q.rs.GetFieldValue("name").AsText();
}

// The parent a Category Entry dialog names: the row of the chosen ID when it carries the
// parent text as its name, else the first row of that (not blank) name, else the tree's root
// row; -1 when there is none of them (the category then hangs under the root without a link).
std::int64_t ParentRowID(db::Database& database, const common::CCategoryTree& tree,
                         std::int64_t chosenID, const std::string& parentText) {
  // The parent text can be typed over after a line was chosen, so the ID counts only while its row
  // carries that text. With Passive chosen and Analog then typed, the ID of Passive is dropped and
  // the name decides.
  if (chosenID >= 0) {
    RowQuery q(database, "categories", Condition::Eq("id", chosenID) && Condition::Eq("name", parentText));
    if (q.Found()) return chosenID;
  }
  if (!platform::Trim(parentText).empty()) {
    // Several categories may share a name; sorting by ID makes the lowest one win each time.
    RowQuery q(database, "categories", Condition::Eq("name", parentText), "id");
    if (q.Found()) return q.rs.GetLong("id");
  }
  // The tree's root ID is checked against the table, so that a link is never made to a root that
  // has no row.
  if (tree.RootID() > 0 && CategoryNameOf(database, tree.RootID())) return tree.RootID();
  return -1;
}

// A link row of the child under the parent, after the parent's other children.
void AddLink(db::Database& database, std::int64_t childID, std::int64_t parentID) {
  // Positions count from 0, so the number of links already there is the next position: a parent
  // with three children gives the new one 3. Edit deletes the old links first, so a category that
  // stays under its parent does not count itself.
  int position = 0;
  {
    RowQuery q(database, "category parents", Condition::Eq("parentID", parentID));
    for (; !q.rs.IsEOF(); q.rs.MoveNext()) ++position;
  }
  db::Recordset rs(&database);
  rs.Open(db::OpenType::Dynaset, "category parents");
  rs.AddNew();
  rs.SetFieldValue("parentID", parentID);
  rs.SetFieldValue("childID", childID);
  rs.SetFieldValue("position", position);
  rs.Update();
}

// Removes the links that lead up from the category, to however many parents. Links to its own
// children have it as parentID and stay, so a moved category keeps its subtree.
void DeleteLinksOf(db::Database& database, std::int64_t childID) {
  RowQuery q(database, "category parents", Condition::Eq("childID", childID));
  while (!q.rs.IsEOF()) {
    q.rs.Delete();
    q.rs.MoveNext();
  }
}

void SetFullPath(db::Database& database, std::int64_t id, const std::string& path) {
  RowQuery q(database, "categories", Condition::Eq("id", id));
  if (!q.Found()) return;
  q.rs.Edit();
  q.rs.SetFieldValue("fullPath", path);
  q.rs.Update();
}

// The colon paths of a node's subtree written, the node's own path given.
void SetSubtreePaths(db::Database& database, const CCategory& node, const std::string& path) {
  // The path is handed in and not made from the node's name, because after a rename the node still
  // has the old one. Renaming Analog to Linear writes "Linear" here and "Linear:Passive" for its
  // child.
  SetFullPath(database, node.ID, path);
  for (const CCategory* child : node.children)
    SetSubtreePaths(database, *child, path + ":" + child->name);
}

std::string PathUnder(const common::CCategoryTree& tree, std::int64_t parentID, const std::string& name) {
  // With no parent, or one whose path is empty, the name stands alone without a leading colon.
  const std::string above = parentID >= 0 ? tree.IDToPath(parentID) : std::string();
  return above.empty() ? name : above + ":" + name;
}

bool BlankName(const std::string& name) { return platform::Trim(name).empty(); }

// The first row of a table whose CategoryID is one of the subtree's: its name column.
std::optional<std::string> FirstUser(db::Database& database, const char* table, const CCategory& node,
                                     const char* nameColumn) {
  // No sort is given, so which of several users gets named is up to the database; callers need
  // only one example.
  RowQuery q(database, table, node.GetFilterText("CategoryID"));
  if (!q.Found()) return std::nullopt;
  return q.rs.GetFieldValue(nameColumn).AsText();
}

// Measures in QString characters and not in bytes, as the edit fields do. In UTF-8 a letter such
// as "ü" takes two bytes, and a cut at a byte count could split it.
std::string CutToField(std::string text) {
  const QString q = CategoryText(text);
  if (q.size() <= CCategoryEntryDlg::kFieldLength) return text;
  return q.left(CCategoryEntryDlg::kFieldLength).toStdString();
}

}  // namespace

// Only tabs at the start count: "\t\t+Passive" has level 2.
int CategoryLineLevel(const std::string& line) {
  int level = 0;
  while (level < static_cast<int>(line.size()) && line[level] == '\t') ++level;
  return level;
}

// At most one marker goes, so a name that itself starts with a sign keeps it behind a marker:
// "\t+-5V" becomes "-5V".
std::string CategoryLineName(const std::string& line) {
  std::string name(platform::Trim(line));
  if (!name.empty() && (name.front() == '+' || name.front() == '-')) name.erase(0, 1);
  return name;
}

std::string CategoryLinePath(const QListWidget& list, int row) {
  const std::string line = LineOfRow(list, row);
  int level = CategoryLineLevel(line);
  std::string path = CategoryLineName(line);
  // Walks upwards and takes the nearest line of lower level each time, passing over siblings and
  // their children. From Resistor at level 3, Passive at level 2 and then Analog at level 1 are
  // put in front, giving "Analog:Passive:Resistor". The walk ends at level 1, before the root's
  // line could be taken.
  for (int above = row - 1; above >= 0 && level > 1; --above) {
    const std::string upper = LineOfRow(list, above);
    if (CategoryLineLevel(upper) < level) {
      path = CategoryLineName(upper) + ":" + path;
      --level;
    }
  }
  return path;
}

void ToggleCategoryOpen(CCategory& node) {
  // The node changes first and keeps its new state even if nothing can be stored, so the list
  // still opens or closes the branch when it is filled again.
  node.open = !node.open;
  db::Database* database = OpenDatabase();
  if (!database || node.ID < 0) return;
  try {
    // The name is matched along with the ID, so a row that has since been renamed, or whose ID now
    // belongs to another category, is left alone.
    RowQuery q(*database, "categories", Condition::Eq("id", node.ID) && Condition::Eq("name", node.name));
    if (!q.Found()) return;
    q.rs.Edit();
    q.rs.SetFieldValue("bOpen", node.open);
    q.rs.Update();
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
  }
}

CCategoryEntryDlg::CCategoryEntryDlg(QWidget* parent, CategoryLookups lookups, std::string root)
    : QDialog(parent), rootName(std::move(root)), lookups_(std::move(lookups)) {
  Build();
}

CCategoryEntryDlg::CCategoryEntryDlg(QWidget* parent, CategoryLookups lookups, std::string root,
                                     std::string parentName, std::int32_t givenParentID,
                                     std::string categoryName, std::int32_t categoryID)
    : QDialog(parent),
      rootName(std::move(root)),
      name(std::move(categoryName)),
      parentCategory(std::move(parentName)),
      ownID(categoryID),
      parentID(givenParentID),
      lookups_(std::move(lookups)) {
  Build();
}

CCategoryEntryDlg::~CCategoryEntryDlg() = default;

// Called at the end of both constructors, when the name and parent members are set, since
// ShowFields copies them into the edits. The tree and the list have to wait for OnInitDialog.
void CCategoryEntryDlg::Build() {
  setWindowTitle("Category Entry");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  auto edit = [&](int row, const char* label, int id) {
    auto* e = new QLineEdit(this);
    // Object names hold the control numbers, including "1" for OK and "2" for Cancel, so that a
    // control can be found by its number.
    e->setObjectName(QString::number(id));
    e->setMaxLength(kFieldLength);
    auto* text = new QLabel(label, this);
    text->setBuddy(e);
    grid->addWidget(text, row, 0);
    grid->addWidget(e, row, 1);
    return e;
  };
  nameEdit_ = edit(0, "Name", kNameEdit);
  parentEdit_ = edit(1, "Parent Category", kParentEdit);
  layout->addWidget(new QLabel("Choose Parent", this));
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kParentList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_, 1);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("1");
  ok->setDefault(true);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("2");
  connect(buttons, &QDialogButtonBox::accepted, this, &CCategoryEntryDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Filling the list changes its selection too. Without the flag such a change would count as the
  // user's choice and overwrite the parent.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!filling_) OnSelchangeParentList();
  });
  // Queued: the list is filled again, and its items deleted, after the view's own handling.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    QMetaObject::invokeMethod(this, [this] { OnDblclkParentList(); }, Qt::QueuedConnection);
  });
  resize(340, 360);
  ShowFields();
}

void CCategoryEntryDlg::showEvent(QShowEvent* event) {
  // A dialog can be shown more than once; the flag keeps a later show from building the tree again
  // and resetting the list.
  if (!initialised_) OnInitDialog();
  QDialog::showEvent(event);
}

void CCategoryEntryDlg::OnInitDialog() {
  initialised_ = true;
  // The dialog has a tree of its own because a path lookup may replace the shared one, which would
  // leave nodes taken from there dangling. If Build fails, the error is shown and the list gets
  // whatever the tree holds.
  tree_ = MakeCategoryTree();
  try {
    tree_->Build();
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
  }
  FillList();
  ShowFields();
}

void CCategoryEntryDlg::FillList() {
  filling_ = true;
  CategoryListWidget box(*list_);
  tree_->FillListBox(box);
  filling_ = false;
}

CCategory* CCategoryEntryDlg::SelectedNode() {
  const int row = list_->currentRow();
  if (row < 0 || !tree_ || !lookups_.pathToID) return nullptr;
  try {
    // The ID comes from the lookup but the node from this dialog's tree, so the pointer stays good
    // until tree_ itself changes. A negative ID means the path is unknown.
    const std::int64_t id = lookups_.pathToID(CategoryLinePath(*list_, row));
    return id < 0 ? nullptr : tree_->FindByID(id);
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
    return nullptr;
  }
}

void CCategoryEntryDlg::OnSelchangeParentList() {
  // Typed text is taken into the members first, because ShowFields writes both edits back from
  // them and would otherwise wipe out a name just typed.
  TakeFields();
  if (CCategory* node = SelectedNode()) {
    parentCategory = node->name;
    parentID = node->ID;
    parentChosen = true;
    ShowFields();
  }
}

void CCategoryEntryDlg::OnDblclkParentList() {
  TakeFields();
  const int row = list_->currentRow();
  CCategory* node = SelectedNode();
  // A category without children has nothing to open or close.
  if (!node || node->children.empty()) return;
  ToggleCategoryOpen(*node);
  FillList();
  // Opening or closing a branch changes only the lines below it, so the same row number finds the
  // same line again. FillList has cleared the flag, so it is set once more to keep this selection
  // from counting as a choice of parent.
  filling_ = true;
  list_->setCurrentRow(row);
  filling_ = false;
  ShowFields();
}

void CCategoryEntryDlg::ShowFields() {
  nameEdit_->setText(CategoryText(name));
  parentEdit_->setText(CategoryText(parentCategory));
}

void CCategoryEntryDlg::TakeFields() {
  name = CutToField(nameEdit_->text().toStdString());
  parentCategory = CutToField(parentEdit_->text().toStdString());
}

void CCategoryEntryDlg::accept() {
  // Callers read name and parentCategory after exec returns, so the edits must be copied before
  // the dialog closes.
  TakeFields();
  QDialog::accept();
}

LibraryCategoryEditing::LibraryCategoryEditing(CategoryLookups lookups) : lookups_(std::move(lookups)) {}

void LibraryCategoryEditing::BuildTree(common::CCategoryTree& tree) {
  // Without a database there is nothing to list.
  if (!OpenDatabase()) {
    tree.Clear();
    return;
  }
  common::CPartsRecordSets& sets = KettrinContext::Get().Sets();
  // The tree belongs to the dialog and may not know the application's sets yet, so they are bound
  // before Build reads them.
  tree.BindSets(sets.GetCategorySet(), sets.GetCategoryRelationSet());
  tree.Build();
  // The shared tree is replaced as well, so that lookups through it agree with the list on show.
  // Database errors are not caught here; RebuildTrees does that for Add and Edit.
  RebuildApplicationCategoryTree();
}

void LibraryCategoryEditing::FillList(common::CCategoryTree& tree, QListWidget& list) {
  CategoryListWidget box(list);
  tree.FillListBox(box);
}

std::int64_t LibraryCategoryEditing::ResolveLine(const QListWidget& list, int row) {
  // Returns -1 for a missing line or lookup. Database errors pass through to the caller, and Edit
  // and Delete call this inside their own try blocks.
  if (!list.item(row) || !lookups_.pathToID) return -1;
  return lookups_.pathToID(CategoryLinePath(list, row));
}

bool LibraryCategoryEditing::Add(skemora::CSelectCategoryDlg& dialog) {
  db::Database* database = OpenDatabase();
  if (!database) return false;
  CCategoryEntryDlg entry(&dialog, lookups_, dialog.RootName());
  // Cancel and a blank name both end here, before anything is written.
  if (entry.exec() != QDialog::Accepted || BlankName(entry.name)) return false;
  common::CCategoryTree& tree = dialog.EditedTree();
  try {
    // Covers the category row and its link together. An error before Commit leaves neither, so no
    // category is stored without its link.
    db::Transaction transaction(*database);
    const std::int64_t parent = ParentRowID(*database, tree, entry.parentID, entry.parentCategory);
    std::int64_t id = -1;
    {
      db::Recordset rs(database);
      rs.Open(db::OpenType::Dynaset, "categories");
      rs.AddNew();
      rs.SetFieldValue("name", entry.name);
      rs.SetFieldValue("fullPath", PathUnder(tree, parent, entry.name));
      rs.SetFieldValue("bCategory", true);
      rs.SetFieldValue("bOpen", false);
      rs.Update();
      // Read before AddLink inserts a row of its own, as the last inserted ID would then be that
      // of the link.
      id = rs.GetLastInsertId();
    }
    if (parent >= 0) AddLink(*database, id, parent);
    transaction.Commit();
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
    return false;
  }
  // Runs after the commit and outside the try block: a failed rebuild is reported by RebuildTrees,
  // and Add still returns true because the category is stored.
  RebuildTrees(tree);
  return true;
}

bool LibraryCategoryEditing::Edit(skemora::CSelectCategoryDlg& dialog, int row) {
  db::Database* database = OpenDatabase();
  QListWidget* list = dialog.List();
  if (!database || !list->item(row)) return false;
  common::CCategoryTree& tree = dialog.EditedTree();
  const std::string lineName = CategoryLineName(LineOfRow(*list, row));
  std::int64_t ownID = -1;
  std::int64_t parentID = -1;
  std::string parentName;
  try {
    ownID = ResolveLine(*list, row);
    // The line comes from a tree read earlier, so its row may be gone by now; then there is
    // nothing to edit.
    if (ownID < 0 || !CategoryNameOf(*database, ownID)) return false;
    // A category without a link, such as one directly under the root, opens with an empty parent
    // and parentID -1.
    RowQuery link(*database, "category parents", Condition::Eq("childID", ownID));
    if (link.Found()) {
      parentID = link.rs.GetLong("parentID");
      parentName = CategoryNameOf(*database, parentID).value_or(std::string());
    }
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
    return false;
  }
  CCategoryEntryDlg entry(&dialog, lookups_, dialog.RootName(), parentName,
                          static_cast<std::int32_t>(parentID), lineName,
                          static_cast<std::int32_t>(ownID));
  if (entry.exec() != QDialog::Accepted || BlankName(entry.name)) return false;
  try {
    const std::int64_t newParent = ParentRowID(*database, tree, entry.parentID, entry.parentCategory);
    // Searching from the category's own node covers its whole subtree. Moving Analog under
    // Passive, its child, finds Passive there and is refused. The check comes before the
    // transaction, so none is open while the message waits for an answer.
    CCategory* own = tree.FindByID(ownID);
    // Under itself or under one of its own would make the tree a loop.
    if (newParent == ownID || (own && newParent >= 0 && own->FindByID(newParent))) {
      platform::ShowMessage(kMoveUnderItselfMessage, "Alert", platform::Buttons::Ok);
      return false;
    }
    db::Transaction transaction(*database);
    {
      RowQuery q(*database, "categories", Condition::Eq("id", ownID));
      if (!q.Found()) return false;
      q.rs.Edit();
      q.rs.SetFieldValue("name", entry.name);
      q.rs.SetFieldValue("bCategory", true);
      q.rs.SetFieldValue("bOpen", false);
      q.rs.Update();
    }
    // The old links go before the new one is added; otherwise the category would hang under both
    // parents.
    DeleteLinksOf(*database, ownID);
    if (newParent >= 0) AddLink(*database, ownID, newParent);
    // The tree still shows the state before the edit, but the new parent's path is right: the
    // parent lies outside the moved subtree, so its path does not change. Resistor moved from
    // Passive to Analog gets "Analog:Resistor".
    const std::string path = PathUnder(tree, newParent, entry.name);
    // Each stored path contains the names above it, so a rename or move must rewrite those of all
    // descendants. Without a node the descendants are not known, and only the category's own path
    // is written.
    if (own)
      SetSubtreePaths(*database, *own, path);
    else
      SetFullPath(*database, ownID, path);
    transaction.Commit();
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
    return false;
  }
  RebuildTrees(tree);
  return true;
}

bool LibraryCategoryEditing::Delete(skemora::CSelectCategoryDlg& dialog, int row) {
  db::Database* database = OpenDatabase();
  QListWidget* list = dialog.List();
  if (!database || !list->item(row)) return false;
  common::CCategoryTree& tree = dialog.EditedTree();
  const std::string lineName = CategoryLineName(LineOfRow(*list, row));
  try {
    const std::int64_t id = ResolveLine(*list, row);
    CCategory* node = id < 0 ? nullptr : tree.FindByID(id);
    if (!node || !CategoryNameOf(*database, id)) return false;
    // Each message takes two names: the category's from the line, then that of the part, model or
    // symbol using it.
    const struct {
      const char* table;
      const char* column;
      const char* message;
    } users[] = {{"Parts", "Device Name", kUsedByPartsMessage},
                 {"SimModels", "Name", kUsedByModelsMessage},
                 {"Symbols", "symbol name", kUsedBySymbolsMessage}};
    // The search covers the categories below as well, so a parent whose child is in use gets the
    // message naming the user and not the one about children.
    for (const auto& user : users) {
      if (std::optional<std::string> used = FirstUser(*database, user.table, *node, user.column)) {
        platform::ShowMessage(platform::FormatC(user.message, lineName.c_str(), used->c_str()), "Alert",
                              platform::Buttons::Ok);
        return false;
      }
    }
    {
      // Asks the table and not the node's children, so a link stored since the tree was built also
      // prevents the deletion.
      RowQuery children(*database, "category parents", Condition::Eq("parentID", id));
      if (children.Found()) {
        platform::ShowMessage(kHasChildrenMessage, "Alert", platform::Buttons::Ok);
        return false;
      }
    }
    db::Transaction transaction(*database);
    // The links to parents go together with the row, as they would otherwise point to a category
    // that no longer exists.
    DeleteLinksOf(*database, id);
    {
      RowQuery q(*database, "categories", Condition::Eq("id", id));
      if (q.Found()) q.rs.Delete();
    }
    transaction.Commit();
    // Done only after the commit, so a failed deletion leaves the node in the dialog's tree.
    // Taking out the one node spares that tree the full rebuild that Add and Edit need; node is
    // not used after this.
    node->Unlink();
    RebuildApplicationCategoryTree();
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
    return false;
  }
  return true;
}

void LibraryCategoryEditing::ToggleOpen(skemora::CSelectCategoryDlg&, CCategory& node) {
  ToggleCategoryOpen(node);
}

void LibraryCategoryEditing::RebuildTrees(common::CCategoryTree& tree) {
  // The change is already committed when this runs, so an error is shown and not passed on; the
  // caller still reports success.
  try {
    BuildTree(tree);
  } catch (const db::DbError& e) {
    ShowCategoryDatabaseError(e);
  }
}

}  // namespace kettrin
