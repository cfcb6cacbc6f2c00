#pragma once
// The simulator options form: the three pages of option grids (convergence, mixed mode,
// miscellaneous) over a list of option values the caller owns, and the signal coverage page's
// three check boxes. The form edits only that list; the grids go into it on OK. The store and
// restore buttons write and read the settings section "Settings\Sim Options" at once.
//
// A grid lists the settable entries of its group in table order: keyword, description and the
// value's text ("x" when the option has no value or is not given). A flag option is edited with
// the page's True/False box, shown over its value cell only while that cell is selected.
#include <QDialog>
#include <array>
#include <span>
#include <vector>

#include "common/SimulatorOptions.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/objdef.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace platform {
class Settings;
}

namespace zantrax {

class CCircuitProject;
namespace shell {
class TApp;
}

inline constexpr const char* kSimOptionsCaption = "Spice Simulation Options";
inline constexpr const char* kUnspecifiedNote =
    "\"X\" is unspecified. The spice engine will either ignore this parameter or generate a value "
    "for it internally.";

class TFormSpiceSimOpts : public QDialog {
 public:
  // values: the option values edited, one per settable option in table order (an entry finds
  // its value by its keyword's place, else by its id); settings: the program's settings.
  TFormSpiceSimOpts(CTypedPtrArray<CValue>& values, platform::Settings& settings,
                    QWidget* owner);

  // Hides the True/False boxes and fills the three grids from the values.
  void FormShow();
  // Cell selection in the grid of a group (rows from 0, the header not counted).
  void SelectCell(common::OptionGroup group, int row, int column);
  // The True/False box's text into the value cell of the selected entry.
  void ComboBoxBoolChange(common::OptionGroup group);

  void ButtonRestoreConvClick();
  void LMDButtonStoreToRegConvClick();
  void LMDButtonRestoreFromRegMixedClick();
  void LMDButtonStoreToRegMixedClick();
  // Every grid and its values from the option table's defaults.
  void BtnRestoreAllDefaultsClick();
  // The three grids and the three flags into the settings; false (with a message) when a value
  // cell holds no number or the settings could not be saved.
  bool LMDButtonStoreDefaultsClick();
  void LMDButtonRestoreAllClick();
  // The grids into the values and the form closed with OK; a value cell that holds no number
  // is refused with a message, and the form stays open on it.
  void LMDButton2Click();

  QTableWidget* Grid(common::OptionGroup group) const;
  QComboBox* BoolBox(common::OptionGroup group) const;
  QLabel* DefaultLabel(common::OptionGroup group) const;
  QLabel* UnitsLabel(common::OptionGroup group) const;
  // The settable entries the group's grid lists, row by row.
  std::span<const common::OptionEntry* const> Shown(common::OptionGroup group) const;

  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr;
  QTableWidget *StringGridConv = nullptr, *StringGridMixed = nullptr, *StringGridMisc = nullptr;
  QLabel *LabelConvDefault = nullptr, *LabelConvUnits = nullptr, *LabelMixedDefault = nullptr,
         *LabelMixedUnits = nullptr, *LabelMiscDefault = nullptr, *LabelMiscUnits = nullptr;
  QComboBox *ComboBoxConvBool = nullptr, *ComboBoxMixedBool = nullptr,
            *ComboBoxMiscBool = nullptr;
  QPushButton *ButtonRestoreConv = nullptr, *LMDButtonStoreToRegConv = nullptr,
              *LMDButtonRestoreFromRegMixed = nullptr, *LMDButtonStoreToRegMixed = nullptr,
              *BtnRestoreAllDefaults = nullptr, *LMDButtonStoreDefaults = nullptr,
              *LMDButtonRestoreAll = nullptr, *LMDButton2 = nullptr, *LMDButton3 = nullptr,
              *LMDButton4 = nullptr;
  QCheckBox *LMDCheckBoxExtraSigs = nullptr, *LMDCheckBoxDeepResults = nullptr,
            *LMDCheckBoxTopLevelCur = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Page {
    QTableWidget* grid = nullptr;
    QLabel* defaultLabel = nullptr;
    QLabel* unitsLabel = nullptr;
    QComboBox* boolBox = nullptr;
    QHBoxLayout* buttons = nullptr;  // the page's own buttons, at the right under the labels
    std::vector<const common::OptionEntry*> shown;
    // The entry of the selected cell and its row; -1: none.
    int selectedRow = -1;
  };

  QWidget* MakePage(common::OptionGroup group, const char* gridName, const char* defaultName,
                    const char* unitsName, const char* boxName);
  Page& PageOf(common::OptionGroup group) { return m_pages[static_cast<std::size_t>(group)]; }
  const Page& PageOf(common::OptionGroup group) const {
    return m_pages[static_cast<std::size_t>(group)];
  }
  CValue* ValueOf(const common::OptionEntry& entry) const;
  QString CellText(const Page& page, int row) const;
  void SetCellText(Page& page, int row, const QString& text);
  void FillGrid(common::OptionGroup group);
  void HideBox(Page& page);
  void TakeGrid(common::OptionGroup group);
  bool StoreGrid(common::OptionGroup group);
  void RestoreGridFromSettings(common::OptionGroup group);
  void RestoreGridFromDefaults(common::OptionGroup group);
  // The first value cell of the groups that holds no number, selected with a message; true
  // when there is none.
  bool CheckNumbers(std::span<const common::OptionGroup> groups);

  CTypedPtrArray<CValue>& m_values;
  platform::Settings& m_settings;
  std::array<Page, common::kOptionGroupCount> m_pages;
};

// The "Spice Simulation Options..." command on the project: the form over copies of its option
// values and its three output flags, shown modally. On OK the project takes the values and
// flags and is marked changed, the flags become the application's defaults, and values and
// flags are stored as the defaults new projects start from. True when OK was chosen.
bool EditSimulatorOptions(shell::TApp& app, CCircuitProject& project, QWidget* owner);

}  // namespace zantrax
