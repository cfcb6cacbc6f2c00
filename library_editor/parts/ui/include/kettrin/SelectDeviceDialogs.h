#pragma once
// The library editor's device choosers over the application's Parts set: "Select Device" as a
// tree grouped by first letter or by category and filled as groups open (CSelectDeviceDlg,
// 152), "Select Device" as a list under the control's device filter (CSelectDeviceFilterDlg,
// 350) and the several-choice "Select Devices" (CSelectDevicesDlg, 331). The two single-choice
// dialogs share CDeviceChooserBase: the use code and its buttons, the selected device, its
// preview and the actions (Edit, New Device..., Delete, Duplicate, Duplicate with Models).
// Each control's object name is its id; list and tree entries keep the whole device name in
// their data.
//
//   kettrin::CSelectDeviceDlg dialog(&app, kettrin::kDeviceUseChoose, parent);
//   if (dialog.exec() == QDialog::Accepted && dialog.SelectedDevice()) ...
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CPartTemplate.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace common {
class CCategoryTree;
}

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kSelChangeError = "Error in SelChangePartsBin";

// The use codes: which action buttons show and what a double click on a device does.
inline constexpr int kDeviceUseChoose = 0;     // OK; double click OK
inline constexpr int kDeviceUseEdit = 1;       // Edit; double click Edit
inline constexpr int kDeviceUseDelete = 3;     // Delete; double click Delete
inline constexpr int kDeviceUseCopy = 4;       // the two duplicates; double click nothing
inline constexpr int kDeviceUseBrowse = 6;     // all but OK; double click Edit
inline constexpr int kDeviceUseChooseOnly = 9; // OK; double click nothing

// The Edit Device dialog as the choosers run it: mode 1 on the part given, mode 2 with none
// (part null on entry); true on OK with part holding the edited or new device. subPartForm
// asks for the sub-part form (the filtered chooser's). Empty: Edit and New Device... do nothing.
using EditDeviceRunner = std::function<bool(QWidget* parent, int mode, bool subPartForm,
                                            std::unique_ptr<skemora::CPartTemplate>& part)>;
EditDeviceRunner& DeviceEditorRunner();

class CDeviceChooserBase : public QDialog {
 public:
  static constexpr int kOkButton = 1;
  static constexpr int kCloseButton = 2;
  static constexpr int kEditButton = 1010;
  static constexpr int kNewDeviceButton = 1039;
  static constexpr int kDeleteButton = 1135;
  static constexpr int kDuplicateButton = 1037;
  static constexpr int kDuplicateModelsButton = 1260;
  static constexpr int kPreviewFrame = 1011;
  static constexpr int kSymbolText = 1038;
  static constexpr int kModelText = 1036;
  static constexpr int kDescriptionText = 1040;

  CDeviceChooserBase(CKettrinApp* app, int use, QWidget* parent);
  ~CDeviceChooserBase() override;

  int Use() const { return use_; }
  // The device shown, owned by the dialog; null when none.
  skemora::CPartTemplate* SelectedDevice() const { return selected_.get(); }
  std::unique_ptr<skemora::CPartTemplate> TakeSelectedDevice() { return std::move(selected_); }

  // The device of that name restored from the application's Parts set and shown; a failure
  // shows "Error in SelChangePartsBin" and leaves no device.
  void ShowDevice(const std::string& name);
  // No device; the description and model texts emptied.
  void ClearDevice();
  // The preview area: the frame less 5 pixels each side, in the frame's coordinates.
  QRect PreviewRect() const;

  void OnEdit();
  void OnNewDevice();
  void OnDelete();
  void OnDuplicate();
  void OnDuplicateWithModels();
  // A double click on a device, by the use code.
  void OnDeviceDoubleClicked();

  std::string m_symbolName, m_modelName, m_description;

 protected:
  // The controls of the preview and the actions, for the layout of the dialog that owns them.
  QWidget* PreviewFrame() const { return preview_; }
  QWidget* PreviewTexts() const { return texts_; }
  QWidget* ActionButtons() const { return buttons_; }
  // The buttons the use code shows, the others hidden.
  void SetButtonsByUse();
  // Whether the database is open; else "Open the database first".
  bool CheckDatabase();
  // The device the actions work on: a copy of the shown one; null when none.
  virtual std::unique_ptr<skemora::CPartTemplate> ActionDevice();
  // After a store or a deletion: the tree rebuilt or the filter applied again.
  virtual void RebuildView() = 0;
  virtual bool SubPartForm() const { return false; }
  void RefreshTexts();

  CKettrinApp* app_;

 private:
  void PaintPreview(QWidget& frame);
  bool StoreNew(skemora::CPartTemplate& part);

  int use_;
  std::unique_ptr<skemora::CPartTemplate> selected_;
  QWidget* preview_;
  QWidget* texts_;
  QWidget* buttons_;
  QLabel* symbolText_;
  QLabel* modelText_;
  QLabel* descriptionText_;
  std::array<QPushButton*, 6> actions_{};
};

// "Select Device" (152): the devices as a tree, by first letter ("0-9", "A" ... "Z") or by
// category, each group read from the database once per tree, when first opened.
class CSelectDeviceDlg : public CDeviceChooserBase {
 public:
  static constexpr int kTree = 1274;
  static constexpr int kSortCombo = 1273;
  static constexpr int kRefreshButton = 1276;
  static constexpr const char* kFirstLetter = "First Letter";
  static constexpr const char* kCategory = "Category";
  static constexpr int kGroupCount = 27;

  CSelectDeviceDlg(CKettrinApp* app, int use, QWidget* parent = nullptr);
  ~CSelectDeviceDlg() override;

  void OnInitDialog();
  void FillTree();
  void OnItemExpanding(QTreeWidgetItem* item);
  void OnSelectionChanged();
  void OnSortClosed();
  int exec() override;

  QTreeWidget* Tree() const { return tree_; }
  // The group texts, "0-9" first.
  static const std::array<std::string, kGroupCount>& GroupTexts();

  std::string m_sortMode;
  std::array<std::uint16_t, kGroupCount> filled{};
  std::array<std::uint16_t, kGroupCount> opened{};

 protected:
  void RebuildView() override { FillTree(); }

 private:
  void FillLetterGroup(QTreeWidgetItem* item, int group);
  void FillCategory(QTreeWidgetItem* item);

  QTreeWidget* tree_;
  QComboBox* sort_;
  bool busy_ = false;
  std::unique_ptr<common::CCategoryTree> categories_;
};

// "Select Device" (350): the devices the filter leaves, in a list.
class CSelectDeviceFilterDlg : public CDeviceChooserBase {
 public:
  static constexpr int kList = 1275;
  static constexpr int kNameEdit = 1018;
  static constexpr int kKeywordEdit = 1034;
  static constexpr int kManufacturerCombo = 1035;
  static constexpr int kCategoryCombo = 1016;
  static constexpr int kApplyFilterButton = 1152;

  CSelectDeviceFilterDlg(CKettrinApp* app, int use, QWidget* parent = nullptr);

  void OnInitDialog();
  // The filter of the four texts (the category with every category below it), then FillList.
  void ApplyFilter();
  void FillList(const std::vector<std::string>& names);
  void OnListSelectionChanged();
  void UpdateData(bool save);
  int exec() override;

  QListWidget* List() const { return list_; }
  // The whole names listed, top to bottom.
  std::vector<std::string> Entries() const;

  // A part name or category set before exec is kept; the saved filters fill the others.
  std::string m_partName, m_keyword, m_manufacturer, m_category, m_listSelection;

 protected:
  void RebuildView() override { ApplyFilter(); }
  std::unique_ptr<skemora::CPartTemplate> ActionDevice() override;
  bool SubPartForm() const override { return true; }

 private:
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* keywordEdit_;
  QComboBox* manufacturerCombo_;
  QComboBox* categoryCombo_;
};

// "Select Devices" (331): several device names; Select hands back every selected one in list
// order, none giving an empty list.
class CSelectDevicesDlg : public QDialog {
 public:
  static constexpr int kList = 1032;

  explicit CSelectDevicesDlg(QWidget* parent = nullptr);
  void OnInitDialog();
  void accept() override;
  int exec() override;

  QListWidget* List() const { return list_; }
  std::vector<std::string> m_names;

 private:
  QListWidget* list_;
};

// The frame's device commands: Edit Device (32777, the tree chooser in mode 1 for the
// part-selection style 0, else the filtered one), Delete Device (32822, mode 3), Copy Device
// (32910, mode 4) and New Device (32783, the Edit Device dialog in mode 2, stored as new);
// "Open the database first" without a database; and the command list's "Parts" entry (the
// tree or the filtered chooser by that style, in mode 6).
void InstallDeviceCommands(CKettrinApp& app);

}  // namespace kettrin
