#pragma once
// The library editor's category dialogs: "Select Category" (the landed skemora dialog with the
// editor's editing on, LibraryCategoryEditing) and "Category Entry" (CCategoryEntryDlg), over
// the application's record sets and category tree (kettrin/CategoryTrees.h).
//
//   kettrin::LibraryCategoryEditing editing(lookups);
//   skemora::CSelectCategoryDlg dialog(editing, "root", parent);
//   if (dialog.exec() == QDialog::Accepted) use(dialog.SelectedID(), dialog.Selection());
//
// Every name reaches SQL as a bound value. Add, Edit and Delete each run in one transaction: a
// failure shows the database error and leaves the database as it was.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/CCategoryTree.h"
#include "skemora/CategoryDialogs.h"

class QLineEdit;
class QListWidget;

namespace kettrin {

// The application's category paths (CKettrinApp::CategoryPathToID, which rebuilds the shared
// tree, and CategoryIDToPath), handed in by the caller.
struct CategoryLookups {
  std::function<std::int32_t(const std::string& path)> pathToID;
  std::function<std::string(std::int64_t id)> idToPath;
};

// A list line taken apart: its level (leading tabs) and its name (blanks and one "+" or "-"
// taken away).
int CategoryLineLevel(const std::string& line);
std::string CategoryLineName(const std::string& line);
// The colon path of the list's line at row: the line's name below level 2, else the names of
// the lines above of lower level in front of it, the root's line (level 0) left out.
std::string CategoryLinePath(const QListWidget& list, int row);

inline constexpr const char* kMoveUnderItselfMessage =
    "Can't move a category under itself or one of its children.";
inline constexpr const char* kUsedByPartsMessage = "Can't delete Category (%s).  Used by parts (e.g. %s).";
inline constexpr const char* kUsedByModelsMessage = "Can't delete Category (%s).  Used by models (e.g. %s).";
inline constexpr const char* kUsedBySymbolsMessage =
    "Can't delete Category (%s).  Used by symbols (e.g. %s).";
inline constexpr const char* kHasChildrenMessage = "Can't delete.  This category has children.";

// "Category Entry": a category's name and its parent, chosen in the list of the tree or typed.
class CCategoryEntryDlg : public QDialog {
 public:
  static constexpr int kNameEdit = 1070;
  static constexpr int kParentEdit = 1074;
  static constexpr int kParentList = 1073;
  static constexpr int kFieldLength = 50;

  // For Add: name and parent empty.
  CCategoryEntryDlg(QWidget* parent, CategoryLookups lookups, std::string rootName);
  // For Edit: the category's name and ID, its parent's name and ID.
  CCategoryEntryDlg(QWidget* parent, CategoryLookups lookups, std::string rootName,
                    std::string parentName, std::int32_t parentID, std::string name,
                    std::int32_t ownID);
  ~CCategoryEntryDlg() override;

  // Builds the dialog's tree and fills the parent list (run once, when first shown).
  void OnInitDialog();
  // The clicked line becomes the parent (name and ID); the typed name stays.
  void OnSelchangeParentList();
  // A branch of the parent list opens or closes, its flag stored.
  void OnDblclkParentList();
  void accept() override;

  QListWidget* ParentList() const { return list_; }
  QLineEdit* NameEdit() const { return nameEdit_; }
  QLineEdit* ParentEdit() const { return parentEdit_; }

  std::string rootName;
  std::string listSelection;
  std::string name;
  std::string parentCategory;
  std::int32_t ownID = -1;
  std::int32_t parentID = -1;
  // Set once a line of the list was chosen as the parent.
  bool parentChosen = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void FillList();
  // The node of the list's selected line, or null.
  common::CCategory* SelectedNode();
  void ShowFields();
  // The fields cut to kFieldLength characters.
  void TakeFields();

  CategoryLookups lookups_;
  std::unique_ptr<common::CCategoryTree> tree_;
  QListWidget* list_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QLineEdit* parentEdit_ = nullptr;
  bool initialised_ = false;
  bool filling_ = false;
};

// The editor's editing of "Select Category" over the application's sets: the dialog's tree
// built by the editor's rules (and the shared tree replaced), lines resolved through the
// lookups, Add and Edit through a Category Entry dialog, Delete refused while anything uses
// the category or it has children.
class LibraryCategoryEditing final : public skemora::CategoryEditing {
 public:
  explicit LibraryCategoryEditing(CategoryLookups lookups);

  void BuildTree(common::CCategoryTree& tree) override;
  void FillList(common::CCategoryTree& tree, QListWidget& list) override;
  std::int64_t ResolveLine(const QListWidget& list, int row) override;
  bool Add(skemora::CSelectCategoryDlg& dialog) override;
  bool Edit(skemora::CSelectCategoryDlg& dialog, int row) override;
  bool Delete(skemora::CSelectCategoryDlg& dialog, int row) override;
  void ToggleOpen(skemora::CSelectCategoryDlg& dialog, common::CCategory& node) override;

 private:
  // The dialog's tree and the application's built again (after Add and Edit).
  void RebuildTrees(common::CCategoryTree& tree);

  CategoryLookups lookups_;
};

// A category's open flag inverted on its node and on its row (of that name and ID).
void ToggleCategoryOpen(common::CCategory& node);

}  // namespace kettrin
