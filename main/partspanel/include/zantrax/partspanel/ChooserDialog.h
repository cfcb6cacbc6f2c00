#pragma once
// What the device chooser (SelectDevice1.h) and the model chooser (SelectModel1.h) share: a
// modal dialog that finds a row of its table of the parts database by name, by function
// category in four cascading level lists ("*" standing for any category at its level), by
// keyword in its description and by manufacturer, and returns the chosen row's name.
//
// The filter runs as a record-set condition with every typed value bound: name and keyword
// match the typed text anywhere ("%", "_" and quotes match themselves), the manufacturer is a
// number. Its text in the old filter notation (FilterText) is kept for showing and tests, with
// the typed quotes doubled. The grid and the list of filtered names are two pages of one stack;
// both, and the dialog's texts of the current row, follow the table's current row.
//
// Every handler runs on the UI thread. A failed filter is said in an "Error" box; the dialog's
// controls are enabled again and the cursor restored.
#include <QDialog>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partspanel/PartsPanelContext.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace common {
class CCategory;
}  // namespace common

namespace zantrax {

using common::CCategory;

class TADOTable;
class TDataSource;

// The choosers' fixed list of manufacturers: "All Manufacturers" first, then the 63 names the
// "Manufacturer" table is asked for.
std::span<const char* const> ChooserManufacturers();

class TChooserDialog : public QDialog, public virtual ChooserChoice {
 public:
  ~TChooserDialog() override;

  // ---- The level lists.
  // The level names and nodes from m_categoryId's path, and the four lists filled from them.
  void InitCategoryCombos();
  // The level names from a full path ("Root:Analog:Passive"): its first name dropped, the next
  // up to four taken in order, the others "*".
  void SplitCategoryPath(std::string_view path);
  // The list holds "*" and the node's children, sorted; the level name is selected, or "*" when
  // the list lacks it (the name then becomes "*"). Without a node "*" alone.
  void FillCategoryCombo(QComboBox* list, CCategory* node, std::string& levelName);
  void CmbBxCat1Change();
  void CmbBxCat2Change();
  void ComboBoxCat3Change();
  void ComboBoxCat4Change();

  // The "id" of the first "Manufacturer" row equal to the name ignoring case, else of the first
  // that begins with it; -1 when none does.
  std::int64_t GetManufacturerID(std::string_view name);

  // ---- The filter and the look-ups.
  void SpdBtnFilterDBClick();
  // The filter's text as last built; empty: none.
  const std::string& FilterText() const { return m_filterText; }
  // "Find": the table moved to the first row whose name begins with EditName's text.
  virtual void SpeedButtonFindClick();
  // The row of the list entry clicked.
  virtual void ListClick() = 0;
  // The row of the grid's row clicked.
  void GridClick(int row);

  // ---- Controls.
  QLineEdit *EditName = nullptr, *EditNameFilter = nullptr, *EditKeyWord = nullptr;
  QPushButton* SpeedButtonFind = nullptr;
  QComboBox *CmbBxCat1 = nullptr, *CmbBxCat2 = nullptr, *ComboBoxCat3 = nullptr,
            *ComboBoxCat4 = nullptr, *CmbBxManufacturer = nullptr;
  QPushButton* SpdBtnFilterDB = nullptr;
  QLabel* Label2 = nullptr;
  QTableView* DBGrid2 = nullptr;
  // LMDListBoxParts or LMDListBoxModels.
  QListWidget* m_list = nullptr;
  QStackedWidget* m_listStack = nullptr;

  // ---- Fields.
  std::array<std::string, 4> m_levelNames;
  std::array<CCategory*, 4> m_levelNodes{};

 protected:
  // What tells one chooser from the other.
  struct Kind {
    const char* nameColumn;     // "Device Name", "Name"
    const char* nameFilter;     // the name column as the filter text writes it
    const char* noun;           // "Devices", "Models"
    const char* sort;           // the sort while filtered
    bool quotedManufacturer;    // "ManufacturerID = '6'" rather than "ManufacturerID = 6"
    const char* nameGroup;      // " Device "
    const char* filterGroup;    // " Filter Device Database "
    const char* listCaption;    // " &List of Available Devices "
  };
  TChooserDialog(QWidget* owner, const Kind& kind);

  virtual TADOTable* Table() const = 0;
  virtual TDataSource* Source() const = 0;
  // Conditions after the manufacturer's; d counts the conditions so far.
  virtual void AddOwnConditions(CategoryClause& filter, int& d) {
    (void)filter;
    (void)d;
  }
  // A grid row was clicked and has become the current row.
  virtual void RowChosen() {}
  // The texts shown beside the grid while no filter holds (the device chooser's description
  // and package).
  virtual void ShowRowTexts(bool shown) { (void)shown; }
  // The table's current row changed: the texts and selections that follow it.
  virtual void CurrentRowChanged();
  // The typed text edits whose change runs the filter.
  virtual bool KeywordRunsFilter() const = 0;

  // The opened table moved to its row equal to the name, ignoring case; a warning when none.
  bool LocateListEntry(const QString& entry, const char* notFound);
  // Shows and fills the list, or the grid, as the filter left the table.
  void ShowFilteredList(bool filtered, long long count);
  // The names of the level names 1 to n joined by ":" and their category's ID.
  int LevelID(int n) const;
  // The root's node of the ID; null for none.
  static CCategory* NodeOfID(int id);
  bool Connected() const;

  QVBoxLayout* m_column = nullptr;     // the chooser's half
  QGridLayout* m_filterGrid = nullptr;  // the filter group's rows
  int m_filterRows = 0;
  std::string m_filterText;
  bool m_updating = false;
  Kind m_kind;

 private:
  void BuildChooser();
  void LevelChanged(int level);
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zantrax
