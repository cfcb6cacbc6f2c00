#pragma once
// "Select Category": a category picked from the parts database's tree under "root", shown as
// an indented list whose branches open and close on a double click (the open state stored in
// the database); and "Import From CADSTAR", the coordinate points that make one grid point.
#include <QDialog>

#include <optional>
#include <string>

#include "skemora/CategoryTrees.h"

class QLineEdit;
class QListWidget;

namespace skemora {

class CSelectCategoryDlg : public QDialog {
 public:
  static constexpr int kCategoryList = 2268;
  static constexpr int kSelectButton = 500;
  static constexpr int kCancelButton = 2;

  explicit CSelectCategoryDlg(std::string initialCategory = {}, QWidget* parent = nullptr);

  // The line's name trimmed, without its "+" or "-" mark; a leaf closes the dialog with OK,
  // a branch opens or closes and its flag is stored.
  void OnDblclkCategory(int row);
  // The selected line's text as listed (the choice after OK).
  const std::string& Selection() const { return selection_; }
  QListWidget* List() const { return list_; }
  const CCategoryTree& Tree() const { return tree_; }

 private:
  void Refill();

  CCategoryTree tree_;
  std::string initial_;
  std::string selection_;
  QListWidget* list_;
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
