#pragma once
// The device chooser "Select Device": finds a device (a row of the "Parts" table, through the
// data module's ADOTableParts and DataSource1) as TChooserDialog does, also by whether it has
// a package and a simulation model; shows its symbol, model, package, category and
// manufacturer in the preview half; may open the curve tracer on it; and returns its name.
// The caller has the schematic control place the device.
//
// One instance serves the program (SelectDeviceDialog); its category, filter texts and filter
// button survive between showings. Each showing resolves the level lists from m_categoryId
// again, takes the check boxes from the application's two flags and closes the preview.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "zantrax/partspanel/ChooserDialog.h"

class QCheckBox;

namespace zantrax {

class SymbolPreview;

class TSelectDeviceDialog final : public TChooserDialog, public DeviceChooser {
 public:
  // The dialog's topic of the program's help file, shown by F1.
  static constexpr std::uint32_t kHelpTopic = 123;

  explicit TSelectDeviceDialog(QWidget* owner = nullptr);
  ~TSelectDeviceDialog() override;

  // DeviceChooser: shown modally; 1 when closed with "Select &Device".
  int ShowModal() override;

  void FormShow();
  void CheckBoxPackageChange();
  void CheckBoxSimModelChange();
  // The current row's category; "Curve Tracer..." for a modelled passive part, diode or
  // transistor; the preview refreshed when open.
  void DBGrid2CellClick();
  void LMDListBoxPartsClick();
  void ListClick() override { LMDListBoxPartsClick(); }
  void LMDButtonPreviewClick();
  void LMDButtonRefreshClick();
  void LMDButtonCurveTracerClick();
  void LMDButtonSelectDeviceClick();
  void LMDButtonCancelClick();
  // The symbol text into the preview's symbol control.
  void LoadSymbolPreview(std::string_view text);

  // The dialog's width for a closed and an open preview at the display scale.
  static int NarrowWidth();
  static int WideWidth();

  // ---- Controls besides the chooser's.
  QCheckBox *CheckBoxPackage = nullptr, *CheckBoxSimModel = nullptr;
  QListWidget* LMDListBoxParts = nullptr;
  QLabel *LabelDescription = nullptr, *DBText1 = nullptr, *LabelPackage = nullptr,
         *DBText3 = nullptr;
  QPushButton *LMDButtonPreview = nullptr, *LMDButtonCurveTracer = nullptr,
              *LMDButtonSelectDevice = nullptr, *LMDButtonCancel = nullptr,
              *LMDButtonRefresh = nullptr;
  QLineEdit *EditPreviewName = nullptr, *EditModel = nullptr, *EditPackage = nullptr,
            *EditCategory = nullptr, *EditManufacturer = nullptr, *EditDescription = nullptr;
  SymbolPreview* m_ctlSymbol = nullptr;
  QWidget* m_previewHalf = nullptr;

  bool m_initialising = false;
  bool m_previewShown = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  TADOTable* Table() const override;
  TDataSource* Source() const override;
  void AddOwnConditions(CategoryClause& filter, int& d) override;
  void ShowRowTexts(bool shown) override;
  void CurrentRowChanged() override;
  void RowChosen() override { DBGrid2CellClick(); }
  bool KeywordRunsFilter() const override { return true; }

 private:
  void BuildDevicePart();
  void ClosePreview();
  // The preview half open, with the current row's details and symbol.
  void FillPreview();
};

// Whether the curve tracer serves a device: a model ("ModelID" above 0) and a category path that
// names, in any case, a capacitor, inductor, resistor, diode or transistor.
bool CurveTracerServes(long long modelId, std::string_view categoryPath);

// The one device chooser, made on first use as the owner's child.
TSelectDeviceDialog* SelectDeviceDialog(QWidget* owner = nullptr);
// The device chooser when it has been made; null otherwise.
TSelectDeviceDialog* MadeDeviceDialog();

inline constexpr const char* kDeviceDialogDocument = "SelectDeviceDialog";

}  // namespace zantrax
