#pragma once
// The parts panel, the "Add Part" side page's form: four pages that find a part of the parts
// database by the first character of its name, by manufacturer, by function category (with
// the four component menus) and from the user's palette; the two filter boxes; and the ways a
// part found goes into the active schematic. The panel never inserts a part: it arms the
// active schematic control's place-part tool (ChoosePartByName, ChoosePartByNameWithValue)
// and presets the next part's value or tolerance, and the user places the part with the mouse.
//
// Each page lists from its own view of the "Parts" table of the data module (DataMod1.h):
// Name ADOTableParts1, Manufacturer ADOTableParts2, Function ADOTableParts3, Palette
// ADOTableParts4. A page's filter is kept twice: its text in the old filter notation
// (FilterText, for showing and tests) and the record-set condition that runs, with every value
// bound. The active project, schematic window and document are the application's
// (ProjectsContext): the workspace's active project, the form of the active tab.
//
// Every handler runs on the UI thread. A database error met by a handler ends it with the
// cursor restored and the error's text shown (caption "Error"); none leaves the handler.
#include <QColor>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partspanel/ComponentMenus.h"
#include "zantrax/partspanel/PartsPanelContext.h"
#include "zantrax/side_forms/SideToolForm.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace common {
class CCategory;
}  // namespace common

namespace zantrax {

using common::CCategory;

class CCircuitProject;
class CCktDoc;
class SchematicForm;
class SymbolPreview;
class TADOTable;
class TDataModule1;

inline constexpr const char* kOpenDatabaseFirst =
    "You need to explicitly open the database using File | Open Database....";
inline constexpr const char* kPartNotFound = "Part not found";
inline constexpr const char* kSetFilterCaption = "Set Filter...";

// A list entry back to the part name: "* R1 *" -> "R1"; an entry of 4 characters or less, or
// not marked at both ends, is the name ("*ab*").
std::string StripNoModelMarks(std::string_view entry);

class TFormSelectParts2 final : public PartBrowserForm {
 public:
  // Clears the page and first-show flags; the control of the active schematic window, if any,
  // becomes m_schematicCtl. The panel becomes FormSelectParts.
  explicit TFormSelectParts2(QWidget* owner = nullptr);
  ~TFormSelectParts2() override;

  // ---- PartBrowserForm: each time the main window shows the page.
  // The palette list (ListBoxPartPalette) takes the entries, one a line.
  void SetPaletteEntries(std::string_view entries) override;
  void SetTargetControl(SchematicControl* control) override { m_schematicCtl = control; }
  // The preview counts as hidden; an open preview area closes.
  void ClearSymbolRequest() override;
  // "Preview" visible and enabled, when there is a preview to show.
  void ShowPreview() override;
  // The check boxes from the application's flags, " 0 " selected, the manufacturers and both
  // category combo boxes read again.
  void ReloadFromDatabase() override;

  // The first show: the preview's document, ReloadFromDatabase, the preview buttons, then the
  // active page's show handler (the Function page's at first).
  void FormShow();
  // Rebuilds the list of the page whose refresh flag is set.
  void RefreshPartLists();
  // Both category combo boxes refilled with every category path below the root, sorted.
  void FillCategoryCombos();
  // The condition of the two check boxes; n is how many conditions come before it (n > 0: the
  // text starts " AND ").
  CategoryClause ModelAndFootprintFilter(int n) const;
  // "Set Filter...": the Function page filtered by the category of that ID.
  void PerformFilterUsingCategoryID(int categoryId);
  // The filter text of the page on view, and of a page, as last built; empty: every part.
  std::string FilterText() const { return FilterText(ActivePage()); }
  std::string FilterText(PartsPage page) const {
    return m_filterText[static_cast<std::size_t>(page)];
  }

  PartsPage ActivePage() const { return m_activePage; }
  // Shows the page and runs its show handler.
  void SetActivePage(PartsPage page);

  // ---- Handlers of the pages and lists.
  void TabSheetNameShow();
  void TabSheetMfrShow();
  void TabSheetFnShow();
  void TabSheetPaletteShow();
  void ListBoxNameClick() { RefreshPartLists(); }
  void ListBoxMfrClick() { RefreshPartLists(); }
  void ComboBoxDbFilterChange();
  void CmbBxDbFilter2Change() { ComboBoxDbFilterChange(); }
  void LMDCheckBoxModelFilterChange();
  void LMDCheckBoxFootprintFilterChange();
  void LMDListBoxPartsNameClick() { ListClick(PartsPage::Name, false); }
  void LMDListBoxPartsMfrClick() { ListClick(PartsPage::Manufacturer, false); }
  void LMDListBoxPartsCatClick() { ListClick(PartsPage::Function, false); }
  void LMDListBoxPartSourceClick() { ListClick(PartsPage::Palette, false); }
  void LMDListBoxPartsNameDblClick() { ListClick(PartsPage::Name, true); }
  void LMDListBoxPartsMfrDblClick() { ListClick(PartsPage::Manufacturer, true); }
  void LMDListBoxPartsCatDblClick() { ListClick(PartsPage::Function, true); }
  void LMDListBoxPartSourceDblClick() { ListClick(PartsPage::Palette, true); }
  // The font colour of a grid's row: red for a part without a SPICE model, else white when the
  // cell has the focus, else black.
  QColor DBGrid3DrawColumnCell(int row, bool focused) const;
  QColor GridFontColor(const QTableView* grid, int row, bool focused) const;
  void LMDButtonCloseClick();

  // ---- Placing parts.
  // "Place Part": the part of the selected entry of the page on view (of the grid's current
  // row while the grid shows, of the palette entry on the Palette page); nothing without one.
  void LMDSpeedButton1Click();
  void DBGrid1DblClick() { GridDblClick(PartsPage::Name); }
  void DBGrid2DblClick() { GridDblClick(PartsPage::Manufacturer); }
  void DBGrid3DblClick() { GridDblClick(PartsPage::Function); }
  void LMDSpeedButtonExtendedFilterClick();
  void OpenDeviceChooser(int categoryId);
  // The active schematic document's ChoosePartByName; nothing without one.
  void PlaceByName(std::string_view name);
  // A fixed entry of the Virtual Components menu by its handler name ("VoltageProbeClick").
  void RunVirtualEntry(std::string_view handler);
  // The multiplier entries of the Passive Components menu; the value is the parent's caption
  // times ten to the entry's tag.
  void PlaceActualResistor(const QAction* multiplier);
  void PlaceIdealResistor(const QAction* multiplier);
  void PlaceIdealInductor(const QAction* multiplier);
  void PlaceCapacitor(const QAction* multiplier, const CapacitorFamily& family, bool polarized);
  void PlaceIdealCapacitor(const QAction* multiplier, bool polarized);
  void UserDefinedCapClick() { PlaceUserDefined(*FindUserDefinedPart("UserDefinedCapClick")); }
  void UserDefinedResistor1Click() {
    PlaceUserDefined(*FindUserDefinedPart("UserDefinedResistor1Click"));
  }
  void UserDefinedInductor1Click() {
    PlaceUserDefined(*FindUserDefinedPart("UserDefinedInductor1Click"));
  }

  // ---- The component menus, built on each button's first click.
  void LMDSpeedButtonActiveClick();
  void LMDSpeedButtonDigitalClick();
  void LMDSpeedButtonPassiveClick();
  void LMDSpeedButtonVirtualClick();
  // The category's sub-categories as a cascade: with a button, a new menu that becomes the
  // button's; under the entry's menu (null: the menu's top level) a "Set Filter..." for the
  // category, then an entry per sub-category. Null without the category or without
  // sub-categories when a new menu was asked for.
  QMenu* BuildCategoryMenu(CCategory* category, QToolButton* button, QMenu* menu, QMenu* entry);
  void BuildPassiveMenu();
  void BuildVirtualMenu();
  void AddResistorMultipliers(QMenu* value, bool actual);
  void AddInductorMultipliers(QMenu* digit);
  void AddCapacitorMultipliers(QMenu* digit, const CapacitorFamily& family, bool polarized);

  // ---- The palette and the preview (their handlers are the preview's, PartPreview).
  // The symbol text into the preview's symbol control.
  void LoadPreviewSymbol(std::string_view text);
  // The simulator's refusal shown when the active project's run is live.
  static bool SimulatorRefuses();
  QPushButton *LMDSpeedButtonAddPart = nullptr, *LMDSpeedButtonRemovePart = nullptr,
              *LMDSpeedButtonHidePreview = nullptr, *LMDButtonRefresh = nullptr;
  // The preview area at the right of the pages.
  QWidget* PanelPreview = nullptr;
  QLineEdit *EditName = nullptr, *EditPackage = nullptr, *EditModel = nullptr,
            *EditCategory = nullptr, *EditManufacturer = nullptr;
  QPlainTextEdit* EditDescription = nullptr;
  QLabel *Label3 = nullptr, *Label21 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
         *Label17 = nullptr;
  SymbolPreview* m_ctlSymbol = nullptr;

  // ---- Controls.
  QCheckBox *LMDCheckBoxModelFilter = nullptr, *LMDCheckBoxFootprintFilter = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* PageControl1 = nullptr;
  QStackedWidget* m_pageStack = nullptr;
  std::array<QToolButton*, 4> m_pageTabs{};
  QWidget *TabSheetName = nullptr, *TabSheetMfr = nullptr, *TabSheetFn = nullptr,
          *TabSheetPalette = nullptr;
  QListWidget *ListBoxName = nullptr, *LMDListBoxPartsName = nullptr, *ListBoxMfr = nullptr,
              *LMDListBoxPartsMfr = nullptr, *LMDListBoxPartsCat = nullptr,
              *LMDListBoxPartSource = nullptr, *ListBoxPartPalette = nullptr;
  QComboBox *CmbBxDbFilter = nullptr, *CmbBxDbFilter2 = nullptr;
  QTableView *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr,
             *DBGridPartsPalette = nullptr;
  QToolButton *LMDSpeedButtonActive = nullptr, *LMDSpeedButtonDigital = nullptr,
              *LMDSpeedButtonPassive = nullptr, *LMDSpeedButtonVirtual = nullptr;
  QPushButton *LMDSpeedButton1 = nullptr, *LMDSpeedButtonExtendedFilter = nullptr,
              *LMDSpeedButtonPreview = nullptr, *LMDButtonClose = nullptr;
  // The designed menus, made on their buttons' first clicks.
  QPointer<QMenu> PopupMenuPassiveParts, PopupMenuVirtualParts;

  // ---- Fields.
  SchematicControl* m_schematicCtl = nullptr;  // not owned
  bool m_previewShown = false;
  // The page refresh flags; a page's show handler sets its own only.
  bool m_refreshName = false, m_refreshFn = false, m_refreshPalette = false, m_refreshMfr = false;
  // The Name and Manufacturer pages have been shown.
  bool m_nameShown = false, m_mfrShown = false;
  // The menu of each component button has been built.
  bool m_activeBuilt = false, m_digitalBuilt = false, m_passiveBuilt = false,
       m_virtualBuilt = false;
  std::unique_ptr<PartPreview> m_preview;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildForm();
  // Every caption shows whole at the panel's width; the font made smaller until it does.
  bool CaptionsFit() const;
  void FitCaptions();
  // The grids show the data module's views once there is a module.
  void BindGrids();
  // The buttons whose callees are missing (no device chooser, no Active or Digital category)
  // are disabled, so that none is pressed for nothing.
  void EnableCallers();
  QWidget* BuildNamePage();
  QWidget* BuildManufacturerPage();
  QWidget* BuildFunctionPage();
  QWidget* BuildPalettePage();
  // Runs the step, a database error shown as its text (caption "Error").
  template <typename Step>
  void Guarded(Step step);
  void RefreshNamePage();
  void RefreshCategoryPage(PartsPage page);
  void RefreshManufacturerPage();
  // The table walked from its current row to its end, one entry per row.
  void FillList(TADOTable& table, QListWidget* list);
  void SetBoxesFromFlags();
  void OnlyRefresh(PartsPage page);
  void ListClick(PartsPage page, bool dblClick);
  void GridClick(PartsPage page, int row);
  void GridDblClick(PartsPage page);
  // The "Device Name" of the grid's row; empty when there is none.
  std::string GridDeviceName(const QTableView* grid, int row) const;
  // The button's menu built once and shown beside it.
  void ComponentButtonClick(QToolButton* button, bool& built, const char* category);
  void AddCategoryEntry(QMenu* menu, QMenu* under, CCategory& category);
  // The entries and families whose part the open database lacks are disabled, each saying why.
  void OfferStoredParts(QMenu* menu);
  QAction* AddSetFilter(QMenu* under, const char* name);
  void PlaceUserDefined(const UserDefinedPart& entry);
  // The value a multiplier entry stands for, or none when its parent's caption is no number.
  static std::optional<double> EntryValue(const QAction* multiplier);

  TADOTable* PageTable(PartsPage page) const;
  QListWidget* PageList(PartsPage page) const;
  QTableView* PageGrid(PartsPage page) const;
  QComboBox* PageCombo(PartsPage page) const;
  static bool Connected();
  static CCircuitProject* ActiveProject();
  static SchematicForm* ActiveSchematicForm();
  static CCktDoc* ActiveCktDoc();
  QWidget* BuildPreviewArea();
  bool eventFilter(QObject* watched, QEvent* event) override;

  PartsPage m_activePage = PartsPage::Function;
  std::array<std::string, 4> m_filterText;
  bool m_updating = false;
  bool m_formShown = false;
  QPointer<TDataModule1> m_boundModule;
  QLabel* m_noManufacturers = nullptr;
  // The pages' column, at the left of the preview area.
  QWidget* m_pagesColumn = nullptr;
};

}  // namespace zantrax
