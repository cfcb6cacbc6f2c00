#pragma once
// "Select Category": a category picked from the parts database's tree under "root", shown as
// an indented list whose branches open and close on a double click (the open state stored in
// the database); and "Import From CADSTAR", the coordinate points that make one grid point.
// The library editor shows the same dialog with its editing on (CategoryEditing): "Add",
// "Edit", "Delete", "Select" and "Close" over its own tree and its own database work.
#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

#include "skemora/CategoryTrees.h"

class QLineEdit;
class QListWidget;

namespace skemora {

class CSelectCategoryDlg;

// The library editor's side of "Select Category": its tree, its list lines and the database
// work of its buttons. The dialog only shows, selects and dispatches; a row of -1 is no line.
class CategoryEditing {
 public:
  virtual ~CategoryEditing() = default;
  // The dialog's tree built at initialisation (the editor also replaces its shared tree).
  virtual void BuildTree(CCategoryTree& tree) = 0;
  // The list emptied and filled from the tree, each item's text the whole line.
  virtual void FillList(CCategoryTree& tree, QListWidget& list) = 0;
  // The category ID the list's line resolves to; -1 for none.
  virtual std::int64_t ResolveLine(const QListWidget& list, int row) = 0;
  // The buttons' work; true when the tree changed and the list is to be filled again.
  virtual bool Add(CSelectCategoryDlg& dialog) = 0;
  virtual bool Edit(CSelectCategoryDlg& dialog, int row) = 0;
  virtual bool Delete(CSelectCategoryDlg& dialog, int row) = 0;
  // A branch opened or closed, its flag stored.
  virtual void ToggleOpen(CSelectCategoryDlg& dialog, CCategory& node) = 0;
};

class CSelectCategoryDlg : public QDialog {
 public:
  static constexpr int kCategoryList = 2268;
  static constexpr int kSelectButton = 500;
  static constexpr int kCancelButton = 2;
  // The library editor's controls.
  static constexpr int kEditorCategoryList = 1055;
  static constexpr int kEditorAddButton = 1054;
  static constexpr int kEditorEditButton = 1058;
  static constexpr int kEditorDeleteButton = 4;
  static constexpr int kEditorSelectButton = 3;
  static constexpr int kEditorCloseButton = 2;

  explicit CSelectCategoryDlg(std::string initialCategory = {}, QWidget* parent = nullptr);
  // The library editor's dialog: its buttons on, the tree and its changes the editing's. The
  // root name is kept for the entry dialogs the editing opens.
  CSelectCategoryDlg(CategoryEditing& editing, std::string rootName, QWidget* parent = nullptr);

  // The library editor's handlers (nothing without its editing or without a selected line).
  void OnSelect();
  void OnDblclkCategoryList();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  // The list filled again from the tree, the line that was selected selected again.
  void RefillKeepingSelection();
  // The ID chosen with Select; -1 before.
  std::int64_t SelectedID() const { return selectedID_; }
  const std::string& RootName() const { return rootName_; }
  CCategoryTree& EditedTree() { return tree_; }

  // The line's name trimmed, without its "+" or "-" mark; a leaf closes the dialog with OK,
  // a branch opens or closes and its flag is stored.
  void OnDblclkCategory(int row);
  // The selected line's text as listed (the choice after OK).
  const std::string& Selection() const { return selection_; }
  QListWidget* List() const { return list_; }
  const CCategoryTree& Tree() const { return tree_; }

 private:
  void Refill();
  void BuildEditorControls();
  std::string LineAt(int row) const;

  CCategoryTree tree_;
  std::string initial_;
  std::string selection_;
  QListWidget* list_;
  CategoryEditing* editing_ = nullptr;
  std::string rootName_;
  std::int64_t selectedID_ = -1;
};

// The dialog over the tree: the chosen line's text, nothing for Cancel.
std::optional<std::string> RunSelectCategoryDialog();

inline constexpr const char* kPointsPerGridRefused =
    "Coordinate points per grid point must be greater than 0.";
inline constexpr int kDefaultCadstarPointsPerGrid = 254000;

class CCADSTARImportDlg : public QDialog {
 public:
  static constexpr int kPointsEdit = 206;
  static constexpr int kFastImportRadio = 210;
  static constexpr int kImportAllRadio = 211;

  explicit CCADSTARImportDlg(QWidget* parent = nullptr);

  // OK takes a text that reads as a number above 0 (SI suffixes allowed); any other keeps the
  // dialog open after the refusal.
  void accept() override;

  std::string m_strPointsPerGrid;
  int m_nImportKind = 0;
  // The text's value after OK.
  double value = 0.0;

 private:
  QLineEdit* points_;
};

// What the CADSTAR import goes on with: the coordinate scale and whether all data is imported.
struct CadstarGridChoice {
  double scale = 0.0;
  bool importAll = false;
};

// The question before a CADSTAR import, opened on the points per grid kept from the last
// import (254000 for the first); after OK the integer part of the answer is kept and the scale
// is 96 divided by it. Nothing for Cancel, the kept value unchanged.
std::optional<CadstarGridChoice> AskCadstarPointsPerGrid(int& keptPointsPerGrid);

}  // namespace skemora
