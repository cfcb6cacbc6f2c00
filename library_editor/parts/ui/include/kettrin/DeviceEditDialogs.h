#pragma once
// "Edit Device" of the library editor (160): one part definition's catalogue texts, package and
// sections per package, symbol with its alternates, simulation model and the connections
// between symbol, model and package pins, on the schematic control's Edit Device in its library
// form. The dialog works on its own copy of the part and never stores it; some of its steps
// write at once (a model edited through "Edit...", the alternate symbol links, the category
// and manufacturer lists). Each control's object name is its id.
//
//   kettrin::CDeviceEditDlg dialog(app, kettrin::CDeviceEditDlg::kEditMode, &part, parent);
//   if (dialog.exec() == QDialog::Accepted) { int mode = 1; kettrin::Save(*dialog.Part(), mode); }
#include <functional>
#include <memory>
#include <string>

#include "skemora/CEditDeviceDlg.h"
#include "skemora/CPartTemplate.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skemora {
class CBehavior;
}

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kSelectModelFirst = "Select a model before editing it.";
inline constexpr const char* kSelectPrimaryFirst = "Select primary symbol before selecting alternate symbols.";
inline constexpr const char* kSelectPackageAndSymbolFirst =
    "Select a package and a symbol before setting package pins.";
inline constexpr const char* kAlternateNotFound = "Alternate symbol name not found.";
inline constexpr const char* kNeedOneCharacter = "Illegal name.  Need at least one character";
inline constexpr const char* kIllegalNameCharacters = "Illegal name.  Numbers, Letters, and _,/, - are OK.";
inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kNullModelName = "NULL_MODEL";

// The model chooser of "Select...": true with the chosen model (one reference for the caller)
// and its name; empty: the library editor's "Select Simulation Model" in mode 0.
using DeviceModelChooser = std::function<bool(std::string& name, skemora::CBehavior*& chosen, QWidget* parent)>;
DeviceModelChooser& DeviceModelChooserHook();

class CDeviceEditDlg : public skemora::CEditDeviceDlg {
 public:
  static constexpr int kNewMode = 2;
  static constexpr int kEditMode = 1;

  static constexpr int kDeviceNameEdit = 1018;
  static constexpr int kCategoryCombo = 1016;
  static constexpr int kCategoryButton = 1163;
  static constexpr int kManufacturerCombo = 1035;
  static constexpr int kManufacturerButton = 1164;
  static constexpr int kDescriptionEdit = 1036;
  static constexpr int kEdifNameEdit = 1019;
  static constexpr int kPrefixEdit = 1015;
  static constexpr int kFamilyNameEdit = 1020;
  static constexpr int kSymbolFrame = 1011;
  static constexpr int kSymbolNameText = 1044;
  static constexpr int kSelectPrimaryButton = 1083;
  static constexpr int kSelectAlternatesButton = 1085;
  static constexpr int kSymbolEditButton = 1025;
  static constexpr int kModelNameText = 1017;
  static constexpr int kModelText = 1041;
  static constexpr int kSelectModelButton = 1084;
  static constexpr int kEditModelButton = 1024;
  static constexpr int kPackageCombo = 1181;
  static constexpr int kIncludeAliasesBox = 1298;
  static constexpr int kPartsPerPackageEdit = 1037;
  static constexpr int kValueNameEdit = 1257;
  static constexpr int kPackagePinsButton = 1144;
  static constexpr int kModelPinsButton = 1146;
  static constexpr int kDefinePinsButton = 1143;

  // Mode 2: a new part; else a copy of the part given (its manufacturer and category names
  // looked up by their IDs when empty).
  CDeviceEditDlg(CKettrinApp& app, int mode, const skemora::CPartTemplate* part, QWidget* parent = nullptr);
  ~CDeviceEditDlg() override;

  int exec() override;
  void OnInitDialog();
  // Controls into the values (true) or back. Reading stops at a "Parts Per Pkg" text that is
  // not an integer, after "Please enter an integer."; false then.
  bool UpdateData(bool save);

  void OnSelectPrimary();
  void OnSelectModel();
  void OnEditModel();
  void OnSelectAlternates();
  virtual void OnMatchModelPins();
  virtual void OnConnectPackagePins();
  void OnPackageLeft();
  void OnIncludeAliases();
  void OnEditManufacturers();
  void OnEditCategories();
  void accept() override;

  skemora::CPartTemplate* Part() const { return part_.get(); }
  std::unique_ptr<skemora::CPartTemplate> TakePart() { return std::move(part_); }
  QWidget* SymbolFrame() const { return symbolFrame_; }

  int m_mode;
  std::string m_deviceName, m_category, m_manufacturer, m_description, m_prefix, m_familyName,
      m_symbolName, m_modelName, m_modelText, m_packageName, m_valueName;
  int m_partsPerPackage = 0;
  bool m_includeAliases = false;

 protected:
  // The part the symbol, model, alternates, preview and pin matching work on: the part here,
  // the active part in the sub-part form.
  virtual skemora::CPartTemplate& Active() { return *part_; }
  // OK's writing: the texts into the device part, the shown symbol and model names (and
  // NULL_MODEL for none) into named, the sections per package into sections; then the IDs by
  // the names and the validation's findings.
  void WriteFields(skemora::CPartTemplate& named, skemora::CPartTemplate& sections);

  CKettrinApp& app_;
  std::unique_ptr<skemora::CPartTemplate> part_;
  QLineEdit* name_;
  QComboBox* package_;
  QCheckBox* aliases_;
  QLineEdit* perPackage_;

 private:
  void PaintSymbol(QWidget& frame);
  void ModelStored(skemora::CBehavior* edited, bool rebuildBefore, bool rebuildAfter);

  QComboBox* categoryCombo_;
  QComboBox* manufacturerCombo_;
  QPlainTextEdit* descriptionEdit_;
  QLineEdit* prefix_;
  QLineEdit* family_;
  QLabel* symbolName_;
  QWidget* symbolFrame_;
  QLabel* modelName_;
  QLabel* modelText_;
  QLineEdit* value_;
};

inline constexpr const char* kCannotDeleteDefaultPart = "Cannot delete the default part fot this device.";
inline constexpr const char* kNewPartName = "new part";

// "Edit Device" (23067) of a device made of sub-parts: the device part holds the catalogue
// texts and the package; it and each sub-part have their own symbol, model, template pins and
// sections per package, shown for the active part chosen in "Active Sub-Part". OK always ends
// it, the shown symbol and model names written into the active part.
class CDeviceSubPartEditDlg : public CDeviceEditDlg {
 public:
  static constexpr int kActivePartList = 1334;
  static constexpr int kNewSubPartButton = 1332;
  static constexpr int kDeleteSubPartButton = 1333;

  CDeviceSubPartEditDlg(CKettrinApp& app, int mode, const skemora::CPartTemplate* part, QWidget* parent = nullptr);

  int exec() override;
  // The device part active, every field from it, the list filled.
  void InitSubParts();
  void FillSubPartList();
  void OnSelectActivePart();
  void OnNewSubPart();
  void OnDeleteSubPart();
  void OnPartsPerPackageChanged();
  void OnDeviceNameChanged();
  void OnConnectPackagePins() override;
  // The active part takes the matched template pins; the device part's part pins follow
  // (they cover every sub-part's).
  void OnMatchModelPins() override;
  void accept() override;

  skemora::CPartTemplate* ActivePart() const { return active_; }
  QComboBox* ActivePartList() const { return list_; }

 protected:
  skemora::CPartTemplate& Active() override { return active_ ? *active_ : *part_; }

 private:
  skemora::CPartTemplate* active_ = nullptr;
  QComboBox* list_;
};

// The Edit Device dialog as the device choosers and the New Device command run it (the
// sub-part form when asked).
bool RunDeviceEditDialog(CKettrinApp& app, QWidget* parent, int mode, std::unique_ptr<skemora::CPartTemplate>& part,
                         bool subPartForm = false);

}  // namespace kettrin
