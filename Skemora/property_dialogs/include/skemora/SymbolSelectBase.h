#pragma once
// The one list-filter-preview body of the "Select Symbol" dialogs over a parts database's
// Symbols table: the list of symbol names under a name prefix, a description keyword and a
// category, the preview frame and the shown symbol's description. Each program's dialog says
// where the Symbols set is, how a symbol of a name is restored and drawn, and how a category
// path becomes its ID; the buttons beyond "Apply Filter", Select and Close are its own.
#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DbCondition.h"

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace common {
class CSymbSet;
}  // namespace common

namespace skemora {

class CSymbolSelectBase : public QDialog {
 public:
  // The control ids of the dialog's resource; each control's object name is its id.
  struct ControlIds {
    int list, nameEdit, categoryEdit, categoryButton, keywordEdit, applyFilter, preview,
        description;
  };
  // How the list orders its names: as the set reads them, or sorted by name without case.
  enum class ListOrder { Record, Sorted };

  CSymbolSelectBase(const ControlIds& ids, std::string initialName, QWidget* parent,
                    ListOrder order = ListOrder::Record);
  ~CSymbolSelectBase() override;

  // The filter texts as a selection: the category's id, a name prefix, a keyword anywhere in
  // the description ("Unspecified", exactly, is none), joined by AND; every text a bound value,
  // so typed wildcards keep their meaning and quotes need no doubling.
  platform::db::Condition ApplyFilter();
  // The list emptied and refilled with every trimmed name under the selection, the first
  // selected.
  void FillList(const platform::db::Condition& selection);
  void OnSelchangeSymbolList();
  void OnApplyFilter();
  void OnChooseCategory();
  // Controls into the fields (true) or fields into the controls.
  void UpdateData(bool toFields);

  std::string m_nameFilter, m_categoryFilter, m_keywordFilter;
  std::string m_description;
  std::string m_selected;
  std::int64_t m_recordID = -1;

  QListWidget* SymbolList() const { return list_; }
  QWidget* Preview() const { return preview_; }
  const std::string& InitialName() const { return initialName_; }

 protected:
  // Where the names come from; null without a database.
  virtual common::CSymbSet* SymbolSet() = 0;
  // Shows the symbol of the name (its Symbols row's [id] into id, its description into
  // description); false when the table cannot be read, which leaves the state as it was. An
  // absent row shows nothing and is not a failure.
  virtual bool ShowSymbol(const std::string& name, std::int64_t& id,
                          std::string& description) = 0;
  // Shows nothing.
  virtual void ClearShown() = 0;
  // Draws the shown symbol (if any) into the frame.
  virtual void PaintPreview(QWidget& frame) = 0;
  virtual std::int64_t CategoryID(const std::string& path) = 0;
  // The chosen category list line, or none for Cancel.
  virtual std::optional<std::string> ChooseCategory() = 0;

  // Fills the list under the filters and selects the first entry beginning with the initial
  // name (letter case ignored), else the first; then shows it. The derived dialog calls it
  // once its own state is ready.
  void Start();

  // The column of buttons under the description, where the derived dialog adds its own.
  QVBoxLayout* ButtonColumn() const { return buttonColumn_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  std::string initialName_;
  ListOrder order_;
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* category_;
  QLineEdit* keyword_;
  QPlainTextEdit* description_;
  QWidget* preview_;
  QVBoxLayout* buttonColumn_;
  QDialogButtonBox* buttons_;
  QPushButton* select_;
  QPushButton* close_;
};

// The Symbols selection of a category's id (when given), a name prefix and a keyword anywhere
// in the description ("Unspecified", exactly, is none), joined by AND; the texts bound, their
// wildcards kept.
platform::db::Condition SymbolFilter(std::optional<std::int64_t> categoryID,
                                     const std::string& name, const std::string& keyword);

// The names, trimmed, in the set's order or sorted by name without case (equal names in the
// set's order).
std::vector<std::string> SortedNames(std::vector<std::string> names);

// The first row whose text begins with the text, letter case ignored; -1 when none does.
int FirstRowBeginningWith(const QListWidget* list, const std::string& text);

}  // namespace skemora
