#pragma once
// "Select Device": one device of the parts database chosen through a filter (name prefix,
// category with its sub-categories, description keyword, manufacturer, has a package, has an
// analog or a digital model), with a preview of the selected device; OK hands back its part
// definition once its symbol pins match its model pins.
#include <QDialog>

#include <set>
#include <string>
#include <vector>

#include "platform/DbCondition.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace common {
class CCategoryTree;
}

namespace skemora {

class CCktDoc;
class CPartTemplate;
class CSymbol;
class CSymbolTemplate;
struct SelectDeviceRequest;

// What the dialog reads of the control: the analog category names (listed for analog mode)
// and the others (digital mode and schematic mode), and the control's current library name
// (empty: none).
struct DeviceDialogSources {
  std::vector<std::string> analogCategories;
  std::vector<std::string> digitalCategories;
  std::string currentLibrary;
};

inline constexpr const char* kManufacturerListFailed =
    "Failed to setup manufacturer list.  Please report to tech support and try again.";
inline constexpr const char* kCategoryListFailed =
    "Failed to setup category list.  Please report to tech support and try again.";
inline constexpr const char* kFilterFailed =
    "Error in GenerateFilter.  Please report to tech support and try again.";
inline constexpr const char* kOldDatabase =
    "You might not have the latest version of the parts database.  Contact Tarnwick Software "
    "for the latest parts database.";
inline constexpr const char* kBinFailed =
    "Failed to generate bin.  You might not have the latest version of the parts database.  "
    "Contact Tarnwick Software for the latest parts database.";
inline constexpr const char* kNoSymbolFormat = "No symbol defined for part %s";
inline constexpr const char* kNullModelName = "**** NULL ****";
inline constexpr const char* kNoPartSpecified = "No part specified";
inline constexpr const char* kNoDeviceSpecified = "No device specified";
inline constexpr const char* kIllegalPartFormat =
    "Illegal part - %s- symbol pins don't match simulation model pins.";

// The filter texts every device chooser offers; empty or "Unspecified" filters nothing.
struct DeviceFilterTexts {
  std::string name, manufacturer, category, keyword;
};
// Whether a category text filters: not empty, "Unspecified" or "root" (any case).
bool CategoryFilters(const std::string& category);
// The clauses of those texts, ANDed by the caller: the name prefix, the manufacturer's ID in
// the given column (-1 for an unknown one), the category found in the tree by its path or name
// with every category below it, the keyword anywhere in the description. Every text is bound.
std::vector<platform::db::Condition> DeviceFilterClauses(const DeviceFilterTexts& texts,
                                                         const std::string& manufacturerColumn,
                                                         const common::CCategoryTree& tree);

class CSelectDeviceDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kNameEdit = 2128;
  static constexpr int kCategoryCombo = 2109;
  static constexpr int kKeywordEdit = 2196;
  static constexpr int kManufacturerCombo = 2198;
  static constexpr int kHasPackageBox = 3040;
  static constexpr int kHasAnalogBox = 3041;
  static constexpr int kHasDigitalBox = 3044;
  static constexpr int kApplyFilterButton = 2425;
  static constexpr int kDeviceList = 2192;
  static constexpr int kPreviewFrame = 2055;
  static constexpr int kModelNameText = 2213;
  static constexpr int kCategoryText = 2595;
  static constexpr int kManufacturerText = 2212;
  static constexpr int kPackageText = 2598;
  static constexpr int kDescriptionText = 2596;
  static constexpr int kShowSymbolBox = 2413;
  static constexpr int kSelectButton = 1;
  static constexpr int kCancelButton = 2;

  // The document (may be null; then schematic mode and no document-dependent clauses) must
  // outlive the dialog.
  CSelectDeviceDlg(CCktDoc* document, DeviceDialogSources sources, QWidget* parent = nullptr);
  ~CSelectDeviceDlg() override;

  // Loads the combo boxes, presets the model-kind boxes by the document's mode and fills the
  // list; run once, when the dialog is first shown.
  void OnInitDialog();
  platform::db::Condition GenerateFilter();
  platform::db::Condition GenerateQueryFilter();
  void FillDeviceList(const platform::db::Condition& filter1,
                      const platform::db::Condition& filter2);
  void FillDeviceListFromParts(const platform::db::Condition& filter1);
  void FillCategoryCombo(int kind);
  void OnModelKindChanged();
  void OnApplyFilter();
  bool IsInCurrentLibrary(const std::string& deviceName) const;
  void OnSelchangeDeviceList();
  void UpdatePreviewSymbol();
  void OnShowSymbol();
  void OnOK();

  // Members to the controls (false) or back (true).
  void UpdateData(bool save);

  QListWidget* DeviceList() const { return list_; }
  QWidget* Preview() const { return preview_; }
  const CSymbol* PreviewSymbol() const { return previewSymbol_; }
  // The listed entries, top to bottom.
  std::vector<std::string> Entries() const;

  CCktDoc* m_pDocument = nullptr;
  std::string m_strName, m_strCategory, m_strKeyword, m_strManufacturer;
  bool m_bShowSymbol = false;
  bool m_bRestrictToLibrary = false;
  // Held once by the dialog, released by its destructor.
  CPartTemplate* m_pPartTemplate = nullptr;
  bool m_bSelected = false;

  std::string m_strDeviceList;
  std::string m_strModelName, m_strPreviewCategory, m_strPreviewDescription,
      m_strPreviewManufacturer, m_strPreviewPackage, m_strSymbolName;
  bool m_bHasPackage = false, m_bHasAnalogModel = false, m_bHasDigitalModel = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  platform::db::Condition BuildFilter(bool forQueries);
  // An entry placed where a sorted list puts it, or at the end.
  void AddSorted(const std::string& text);
  void AddAt(const std::string& text);
  void FinishFill();
  void PaintPreview(QWidget& frame);
  void DropPreview();

  DeviceDialogSources sources_;
  bool initialised_ = false;
  CSymbolTemplate* symbolTemplate_ = nullptr;
  CSymbol* previewSymbol_ = nullptr;
  bool symbolGraphicsLoaded_ = false;
  QLineEdit* name_;
  QComboBox* category_;
  QLineEdit* keyword_;
  QComboBox* manufacturer_;
  QCheckBox* hasPackage_;
  QCheckBox* hasAnalog_;
  QCheckBox* hasDigital_;
  QCheckBox* showSymbol_;
  QListWidget* list_;
  QWidget* preview_;
  QLabel* modelName_;
  QLabel* previewCategory_;
  QLabel* previewManufacturer_;
  QLabel* previewPackage_;
  QLabel* previewDescription_;
};

// The dialog as the part chooser runs it: the request's filter preset (the name only when it
// was given), symbols shown, the library restriction when there is a current library; the
// chosen definition with one reference for the caller, or null for Cancel. The filter texts
// the user left go back to the module's part-browser filter.
CPartTemplate* RunSelectDeviceDialog(CCktDoc& document, const SelectDeviceRequest& request,
                                     DeviceDialogSources sources);

}  // namespace skemora
